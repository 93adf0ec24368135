#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lorikeet::test {

using Bytes = std::vector<std::uint8_t>;

// Where a stored link points: a record of the same builder, or a raw offset.
struct Target {
    static Target To(int record) { return {record, 0}; }
    static Target At(std::int32_t offset) { return {-1, offset}; }
    int record = -1;
    std::int32_t offset = 0;
};

struct Link {
    std::string caption;
    Target target;
};

struct ShortLine {
    std::string text;
    Target target;
};

struct LongEntryOptions {
    Target previous = Target::At(0);
    Target next = Target::At(0);
    std::vector<Link> seeAlso;
    std::optional<std::uint16_t> seeAlsoFlag;  // default: 1 when there are references
    std::uint16_t kind = 1;
};

// Writes Norton Guides files byte for byte, so that every fixture is readable
// code. Records follow the header in the order they are added; links to other
// records are resolved when the file is built.
class GuideBuilder {
public:
    GuideBuilder& Title(std::string title);
    // The header's first two bytes; "NG" by default.
    GuideBuilder& Magic(std::string magic);
    // Credit slot 1 to 5, 66 bytes each; a text of 66 bytes or more fills the slot without a zero.
    GuideBuilder& Credit(int slot, std::string text);
    // The stored menu count; by default the number of menus added.
    GuideBuilder& MenuCount(std::uint16_t count);
    // Bytes written into the header as they are (no encoding) at `offset`.
    GuideBuilder& PatchHeader(std::size_t offset, const Bytes& bytes);

    int Menu(std::string title, std::vector<Link> items);
    int ShortEntry(std::vector<ShortLine> lines);
    using LongOptions = LongEntryOptions;
    int LongEntry(std::vector<std::string> lines, LongOptions options = LongOptions());
    LongOptions& Options(int record);
    // Bytes put between records as they are given; `encode` XORs them like the body.
    int Raw(Bytes bytes, bool encode = false);
    // Overrides the count word of a record (lines, or items + 1 for a menu).
    GuideBuilder& CountOverride(int record, std::uint16_t count);

    Bytes Build() const;
    // The offset at which `record` starts in the built file.
    std::int32_t OffsetOf(int record) const;

    // Builds and writes the file; returns its path.
    std::filesystem::path WriteTo(const std::filesystem::path& path) const;

private:
    enum class Kind { Menu, Short, Long, Raw };
    struct Record {
        Kind kind = Kind::Raw;
        std::string title;
        std::vector<Link> links;
        std::vector<ShortLine> shortLines;
        std::vector<std::string> lines;
        LongOptions options;
        Bytes raw;
        bool encode = false;
        std::optional<std::uint16_t> count;
    };
    std::size_t SizeOf(const Record& r) const;
    std::int32_t Resolve(const Target& t) const;
    void Layout() const;

    std::string magic_ = "NG";
    std::string title_;
    std::array<std::string, 5> credits_{};
    std::optional<std::uint16_t> menuCount_;
    std::vector<std::pair<std::size_t, Bytes>> headerPatches_;
    std::vector<Record> records_;
    mutable std::vector<std::int32_t> offsets_;
};

// Writes bytes to a file.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
// A whole file as text, and text as a whole file.
std::string ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::string& text);

// A fresh directory under the system's temporary folder, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace lorikeet::test
