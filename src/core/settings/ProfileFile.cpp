/*
 * Parses a profile file into sections of raw lines, answers lookups through two hash maps and puts
 * the lines back together as text. Parse cuts the bytes into lines, MakeLine marks those that hold
 * a key, and firstSection_ and each section's firstKey hold indexes into the vectors, so a change
 * to the lines has to keep those indexes right. Find, Entries and WriteString go by lower-cased
 * keys, while ExactEntries and AppendString work on encoded, case-sensitive ones. Save writes what
 * Text builds.
 */
#include "settings/ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "base/Ascii.h"
#include "settings/StoredFile.h"

namespace lorikeet {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The length is given because the set holds a zero byte, at which a plain literal would end.
bool HasLineBreakOrZero(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

// The name between '[' and the first ']' of a header line; nothing when the line is no header.
struct Header {
    bool isHeader = false;
    bool closed = false;
    std::string_view name;
};

// Text after the first ']' is ignored: "[A] x" is the header "A". A line with '[' but no ']' still
// counts as a header, with `closed` false and no name.
Header ParseHeader(std::string_view line) {
    std::string_view s = line;
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    if (s.empty() || s.front() != '[') return {};
    s.remove_prefix(1);
    const std::size_t close = s.find(']');
    if (close == std::string_view::npos) return {true, false, {}};
    return {true, true, Trim(s.substr(0, close))};
}

}  // namespace

ProfileFile::Line ProfileFile::MakeLine(std::string raw) {
    Line line;
    const std::string_view text = raw;
    const std::size_t eq = text.find('=');
    // A header may hold a '=', as in "[a=b]", and must not be taken for a key.
    if (eq != std::string_view::npos && !ParseHeader(text).isHeader) {
        line.isKey = true;
        line.key = AsciiLower(Trim(text.substr(0, eq)));
    }
    // `text` views `raw`, so the move has to come after the key is cut out.
    line.raw = std::move(raw);
    return line;
}

void ProfileFile::Index(Section& s, std::size_t at) {
    const Line& line = s.lines[at];
    if (line.isKey) s.firstKey.emplace(line.key, at);  // keeps the first of duplicates
}

void ProfileFile::Parse(std::string_view bytes) {
    sections_.clear();
    firstSection_.clear();
    sections_.emplace_back();  // lines before the first header belong to no section
    eol_ = "\n";
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        std::string_view raw = nl == std::string_view::npos ? bytes : bytes.substr(0, nl);
        bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
        // A last line without a line end keeps an empty one, for which Text writes eol_. When
        // "a=1" ends in CR LF and a final "b=2" has no end, eol_ is CR LF and "b=2" gets it too.
        std::string_view end = nl == std::string_view::npos ? std::string_view() : "\n";
        if (!raw.empty() && raw.back() == '\r') {
            if (first) eol_ = "\r\n";
            raw.remove_suffix(1);
            end = "\r\n";
        }
        first = false;
        const Header h = ParseHeader(raw);
        if (h.isHeader) {
            Section s;
            // An unclosed header starts a section nobody can name, so that the
            // keys under it are not taken for keys of the section before.
            s.addressable = h.closed && h.name.find('\0') == std::string_view::npos;
            s.name = AsciiLower(h.name);
            s.lines.push_back(MakeLine(std::string(raw)));
            s.lines.back().eol = end;
            // emplace keeps the first section of a name; later ones are still written back but not
            // looked up. An index is stored, not a pointer, as sections_ may move its elements
            // when it grows.
            if (s.addressable) firstSection_.emplace(s.name, sections_.size());
            sections_.push_back(std::move(s));
            continue;
        }
        Section& s = sections_.back();
        s.lines.push_back(MakeLine(std::string(raw)));
        s.lines.back().eol = end;
        Index(s, s.lines.size() - 1);
    }
}

bool ProfileFile::Load(const std::filesystem::path& path) {
    std::string bytes;
    const StoredFileRead result = ReadStoredFile(path, MaxFileSize, bytes);
    // Parse allocates and may change errno, which the caller reads after a failure.
    const int error = errno;
    Parse(bytes);
    errno = error;
    return result != StoredFileRead::Failed;
}

ProfileFile::Section* ProfileFile::FindSection(std::string_view name) {
    const auto it = firstSection_.find(AsciiLower(name));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view name) const {
    return const_cast<ProfileFile*>(this)->FindSection(name);
}

std::optional<std::string> ProfileFile::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    const auto it = s->firstKey.find(AsciiLower(Trim(key)));
    if (it == s->firstKey.end()) return std::nullopt;
    return ValueOf(s->lines[it->second]);
}

// Needs a line with a '=', which isKey stands for. The text is trimmed again after the cut, as
// blanks before the zero byte would otherwise end the value.
std::string ProfileFile::ValueOf(const Line& line) {
    const std::string_view text = line.raw;
    std::string_view value = Trim(text.substr(text.find('=') + 1));
    const std::size_t zero = value.find('\0');
    if (zero != std::string_view::npos) value = Trim(value.substr(0, zero));
    return std::string(value);
}

std::vector<ProfileFile::KeyValue> ProfileFile::Entries(std::string_view section) const {
    std::vector<KeyValue> out;
    const Section* s = FindSection(section);
    if (!s) return out;
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        const Line& line = s->lines[i];
        if (!line.isKey) continue;
        const auto first = s->firstKey.find(line.key);
        if (first == s->firstKey.end() || first->second != i) continue;
        const std::string_view text = line.raw;
        out.push_back({std::string(Trim(text.substr(0, text.find('=')))), ValueOf(line)});
    }
    return out;
}

std::vector<ProfileFile::KeyValue> ProfileFile::ExactEntries(std::string_view section) const {
    std::vector<KeyValue> out;
    const Section* s = FindSection(section);
    if (!s) return out;
    // firstKey folds case and would merge /a/X and /a/x, so repeats are found by a set of the
    // decoded keys.
    std::unordered_set<std::string> seen;
    for (const Line& line : s->lines) {
        if (!line.isKey) continue;
        const std::string_view text = line.raw;
        std::string key = DecodeKey(Trim(text.substr(0, text.find('='))));
        if (!seen.insert(key).second) continue;
        out.push_back({std::move(key), ValueOf(line)});
    }
    return out;
}

namespace {

bool KeyReadsBack(std::string_view key) {
    // A '=' would end the key early, a leading '[' would make the line a header, and outer blanks
    // are trimmed on reading.
    return !key.empty() && key == Trim(key) && key.find('=') == std::string_view::npos && key.front() != '[' &&
           !HasLineBreakOrZero(key);
}

constexpr std::string_view HexDigits = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string ProfileFile::EncodeKey(std::string_view key) {
    // A plain key starting with '%' is encoded too, since that first character is what tells
    // DecodeKey to decode.
    if (KeyReadsBack(key) && key.front() != '%') return std::string(key);
    // The leading '%' alone hides a '[', so "[x" becomes "%[x"; "a=b" becomes "%a%3Db".
    std::string out(1, '%');
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        const bool atEnd = i == 0 || i + 1 == key.size();
        if (c == '%' || c == '=' || c < 0x20 || c == 0x7F || (atEnd && IsBlank(key[i]))) {
            out.push_back('%');
            out.push_back(HexDigits[c >> 4]);
            out.push_back(HexDigits[c & 15]);
        } else {
            out.push_back(key[i]);
        }
    }
    return out;
}

std::string ProfileFile::DecodeKey(std::string_view key) {
    if (key.empty() || key.front() != '%') return std::string(key);
    std::string out;
    for (std::size_t i = 1; i < key.size(); ++i) {
        // Both digits must be there. In "%a%3Db" the '%' at 2 is followed by 3 and D, 3 * 16 + 13
        // = 61, which is '='; `i` then skips the two digits.
        if (key[i] == '%' && i + 2 < key.size() && HexValue(key[i + 1]) >= 0 && HexValue(key[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(key[i + 1]) * 16 + HexValue(key[i + 2])));
            i += 2;
        } else {
            out.push_back(key[i]);  // a stray '%' stands for itself
        }
    }
    return out;
}

bool ProfileFile::AppendString(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before anything is touched. The encoded key passes WriteString's test, so there only
    // the section name can still be refused.
    if (key.empty() || !FitsOnLine(value)) return false;
    const std::string encoded = EncodeKey(key);
    Section* s = FindSection(section);
    if (!s) {
        // WriteString makes the section, with the key at its end.
        return WriteString(section, encoded, value);
    }
    std::string raw = encoded;
    raw.append("=").append(value);
    // Stops at 1 at the latest, so the header at 0 stays first even when blank lines are all that
    // follow.
    std::size_t at = s->lines.size();
    while (at > 1 && Trim(s->lines[at - 1].raw).empty()) --at;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(raw)));
    // Only blank lines move, and they are not indexed.
    Index(*s, at);
    return true;
}

void ProfileFile::RemoveKeys(std::string_view section) {
    Section* s = FindSection(section);
    if (!s) return;
    std::erase_if(s->lines, [](const Line& line) { return line.isKey; });
    // No key lines are left, so an empty index is exact and no old position survives.
    s->firstKey.clear();
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
    auto v = Find(section, key);
    return v ? std::move(*v) : std::string(fallback);
}

std::int64_t ProfileFile::GetInt(std::string_view section, std::string_view key, std::int64_t fallback) const {
    const auto v = Find(section, key);
    return v ? ParseInt(*v) : fallback;
}

std::int64_t ProfileFile::ParseInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // Tests before multiplying, so nothing overflows: at 922337203685477580 a 7 still gives
        // the exact maximum, while for an 8 the value exceeds (limit - 8) / 10 =
        // 922337203685477579 and sticks. Further digits keep it at the limit.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

bool ProfileFile::FitsOnLine(std::string_view text) { return !HasLineBreakOrZero(text); }

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const bool keyReadsBack = KeyReadsBack(key);
    const bool sectionReadsBack = !section.empty() && section == Trim(section) &&
                                  section.find(']') == std::string_view::npos && FitsOnLine(section);
    if (!keyReadsBack || !sectionReadsBack || !FitsOnLine(value)) return false;

    std::string raw;
    raw.reserve(key.size() + 1 + value.size());
    raw.append(key).append("=").append(value);

    Section* s = FindSection(section);
    if (!s) {
        Section added;
        added.name = AsciiLower(section);
        added.addressable = true;
        std::string header(1, '[');
        header.append(section).push_back(']');
        added.lines.push_back(MakeLine(header));
        // size() is the place the section is about to take, and its name is read here before the
        // section is moved from.
        firstSection_.emplace(added.name, sections_.size());
        sections_.push_back(std::move(added));
        s = &sections_.back();
    }
    const auto it = s->firstKey.find(AsciiLower(key));
    if (it != s->firstKey.end()) {
        // The lower-cased key is the same, so firstKey stays right. The new line has no end of its
        // own and is written with eol_.
        s->lines[it->second] = MakeLine(std::move(raw));
        return true;
    }
    // After the section's last non-blank line, so that blank separators stay
    // in front of the next section.
    std::size_t at = s->lines.size();
    while (at > 1 && Trim(s->lines[at - 1].raw).empty()) --at;
    // Only blank lines move, and they are not indexed.
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(raw)));
    Index(*s, at);
    return true;
}

// Each line gets an end, so a section added after an unterminated last line still starts on a line
// of its own.
std::string ProfileFile::Text() const {
    std::string out;
    for (const Section& s : sections_)
        for (const Line& line : s.lines) out.append(line.raw).append(line.eol.empty() ? eol_ : line.eol);
    return out;
}

bool ProfileFile::Save(const std::filesystem::path& path) const { return ReplaceStoredFile(path, Text()); }

std::string NumberedKey(std::string_view prefix, int index) {
    // A 32-bit int takes at most 11 characters and the final zero, so 16 hold any index.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", index);
    return std::string(prefix) + digits;
}

}  // namespace lorikeet
