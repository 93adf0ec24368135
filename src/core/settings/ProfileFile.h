#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lorikeet {

// A private profile file: "[Section]" lines, each followed by key=value lines.
// Section and key names match without regard to ASCII case, the first of
// duplicate keys wins, a value is the text after the first '=' with the blanks
// around it removed. Writing keeps every other line as it was: an existing key
// is rewritten in place, a new key goes to the end of its section and a new
// section to the end of the file. The whole file is read into memory and
// written back in one atomic replace.
class ProfileFile {
public:
    // Anything larger is not a settings file; reading it would only cost memory.
    static constexpr std::size_t MaxFileSize = 16u * 1024 * 1024;

    // A missing file is an empty profile and succeeds; false when the file
    // exists but cannot be read (the profile is then empty; errno says why, as ReadStoredFile's).
    bool Load(const std::filesystem::path& path);
    void Parse(std::string_view bytes);

    // The value of a key, or nothing when the section or the key is missing.
    // A value is text up to its first zero byte.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The value read as an integer (ParseInt); `fallback` only when the key is missing.
    std::int64_t GetInt(std::string_view section, std::string_view key, std::int64_t fallback) const;

    // Every key of a section in file order with its value, as Find gives them
    // (keys without their blanks); a key that Find would not reach (a later
    // duplicate) is left out.
    struct KeyValue {
        std::string Key;
        std::string Value;
    };
    std::vector<KeyValue> Entries(std::string_view section) const;
    // For sections whose keys are data (paths): every key of the section in
    // file order, decoded (EncodeKey), compared byte for byte; of keys equal
    // that way the first wins.
    std::vector<KeyValue> ExactEntries(std::string_view section) const;
    // Adds the key line at the end of its section without looking for the key
    // there: for a section of exact keys, written whole after RemoveKeys. Any
    // key but an empty one can stand (EncodeKey); false, with nothing
    // changed, when the value cannot stand on one line.
    bool AppendString(std::string_view section, std::string_view key, std::string_view value);

    // A key as a profile line can hold it: as it is when it reads back as
    // itself and starts with no '%'; otherwise '%' and the key with '%', '=',
    // control bytes and the blanks at either end as %XX. Older files, which
    // never held a key starting with '%', read the same.
    static std::string EncodeKey(std::string_view key);
    static std::string DecodeKey(std::string_view key);
    // Takes every key line out of a section; its header and other lines stay.
    void RemoveKeys(std::string_view section);

    // False, with nothing changed, when the key or the value cannot stand on
    // one profile line (a line break or a zero byte, or a key that would not
    // read back as itself).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    static bool FitsOnLine(std::string_view text);

    // The file as it will be written.
    std::string Text() const;
    // Writes a temporary file beside `path`, flushes it and renames it over
    // `path`; on any failure `path` is left as it was and the result is false.
    bool Save(const std::filesystem::path& path) const;

    // Integers as the classic profile API reads them: leading blanks skipped,
    // an optional sign, the digits up to the first non-digit; no digits give 0.
    // Far too large values stick at the int64 limits.
    static std::int64_t ParseInt(std::string_view text);

private:
    struct Line {
        std::string raw;  // without its line end ("\n" or "\r\n")
        // The end the line was read with, so that a line that still holds a
        // carriage return is written back as it was; empty: the file's own.
        std::string_view eol;
        std::string key;  // lower-cased key of a key line, empty otherwise
        bool isKey = false;
    };
    struct Section {
        std::string name;   // lower-cased; empty for the lines before the first header
        bool addressable = false;
        std::vector<Line> lines;  // the header line first, when there is one
        std::unordered_map<std::string, std::size_t> firstKey;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    static Line MakeLine(std::string raw);
    static std::string ValueOf(const Line& line);
    static void Index(Section& s, std::size_t at);

    std::vector<Section> sections_;
    // The first addressable section of each name, so that a file of many
    // sections does not make every lookup a scan.
    std::unordered_map<std::string, std::size_t> firstSection_;
    std::string_view eol_ = "\n";
};

// The keys of a numbered list, "Set001" ... "Set999", "Set1000" ...: the
// index in three digits with leading zeros, in full from 1000 on.
std::string NumberedKey(std::string_view prefix, int index);

}  // namespace lorikeet
