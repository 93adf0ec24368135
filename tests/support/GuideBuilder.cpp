/*
 * Collects header settings and records, and turns them into the bytes of a guide in one go. Adding
 * a record only stores it; Build first has Layout give each record its start from the sizes SizeOf
 * works out, then writes header and body while Resolve turns record numbers into those offsets.
 * That is why a link may point to a record added later. SizeOf and the cases in Build describe the
 * same layouts and must change together, or links land in the wrong place. The functions and
 * TempDir at the end do the file work around it.
 */
#include "GuideBuilder.h"

#include "guide/BodyWriter.h"

#include <fstream>
#include <sstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace lorikeet::test {

namespace {

constexpr std::uint8_t Key = 0x1A;
// The fields and title up to byte 48, then five credit slots: 48 + 5 * 66 = 378.
constexpr std::size_t HeaderSize = 378;

using Writer = BodyWriter;

// Each string takes one byte more than its text, for the closing zero: "ab" and "" together take
// 4.
std::size_t StringsSize(const std::vector<std::string>& v) {
    std::size_t n = 0;
    for (const auto& s : v) n += s.size() + 1;
    return n;
}

}  // namespace

GuideBuilder& GuideBuilder::Magic(std::string magic) {
    magic_ = std::move(magic);
    return *this;
}

GuideBuilder& GuideBuilder::Title(std::string title) {
    title_ = std::move(title);
    return *this;
}

GuideBuilder& GuideBuilder::Credit(int slot, std::string text) {
    // Slot 0 turns into a huge index here, so at() throws for it just as it does for slot 6.
    credits_.at(static_cast<std::size_t>(slot - 1)) = std::move(text);
    return *this;
}

GuideBuilder& GuideBuilder::MenuCount(std::uint16_t count) {
    menuCount_ = count;
    return *this;
}

GuideBuilder& GuideBuilder::PatchHeader(std::size_t offset, const Bytes& bytes) {
    headerPatches_.emplace_back(offset, bytes);
    return *this;
}

int GuideBuilder::Menu(std::string title, std::vector<Link> items) {
    Record r;
    r.kind = Kind::Menu;
    r.title = std::move(title);
    r.links = std::move(items);
    records_.push_back(std::move(r));
    // The index serves as the record's number in Target::To. Records are only appended, so it
    // stays valid.
    return static_cast<int>(records_.size()) - 1;
}

int GuideBuilder::ShortEntry(std::vector<ShortLine> lines) {
    Record r;
    r.kind = Kind::Short;
    r.shortLines = std::move(lines);
    records_.push_back(std::move(r));
    return static_cast<int>(records_.size()) - 1;
}

int GuideBuilder::LongEntry(std::vector<std::string> lines, LongOptions options) {
    Record r;
    r.kind = Kind::Long;
    r.lines = std::move(lines);
    r.options = std::move(options);
    records_.push_back(std::move(r));
    return static_cast<int>(records_.size()) - 1;
}

GuideBuilder::LongOptions& GuideBuilder::Options(int record) {
    // The reference points into the record vector; adding another record may move it, so don't
    // keep it across such a call.
    return records_.at(static_cast<std::size_t>(record)).options;
}

int GuideBuilder::Raw(Bytes bytes, bool encode) {
    Record r;
    r.kind = Kind::Raw;
    r.raw = std::move(bytes);
    r.encode = encode;
    records_.push_back(std::move(r));
    return static_cast<int>(records_.size()) - 1;
}

GuideBuilder& GuideBuilder::CountOverride(int record, std::uint16_t count) {
    // Changes the stored word alone: SizeOf still goes by the real lines or items, so offsets stay
    // right even when the count does not match. Build ignores it for raw records.
    records_.at(static_cast<std::size_t>(record)).count = count;
    return *this;
}

std::size_t GuideBuilder::SizeOf(const Record& r) const {
    switch (r.kind) {
        case Kind::Menu: {
            // n counts the title along with the items. Two items give 26 + 4 * 2 + 8 * 3 = 58
            // bytes, then the strings with their zeros and one closing byte.
            const std::size_t n = r.links.size() + 1;
            std::size_t strings = r.title.size() + 1;
            for (const auto& l : r.links) strings += l.caption.size() + 1;
            return 26 + 4 * (n - 1) + 8 * n + strings + 1;
        }
        case Kind::Short: {
            std::size_t strings = 0;
            for (const auto& l : r.shortLines) strings += l.text.size() + 1;
            return 26 + 6 * r.shortLines.size() + strings;
        }
        case Kind::Long: {
            std::size_t size = 26 + StringsSize(r.lines);
            // A flag that is set decides by itself: 1 without references still adds the two-byte
            // count, 0 with references leaves the block out. Build must make the same choice.
            const bool block = r.options.seeAlsoFlag ? *r.options.seeAlsoFlag != 0 : !r.options.seeAlso.empty();
            if (block) {
                size += 2 + 4 * r.options.seeAlso.size();
                for (const auto& l : r.options.seeAlso) size += l.caption.size() + 1;
            }
            return size;
        }
        case Kind::Raw: return r.raw.size();
    }
    return 0;
}

void GuideBuilder::Layout() const {
    // Worked out afresh each time, as records may have been added, or changed through Options,
    // since the last call.
    offsets_.clear();
    std::size_t at = HeaderSize;
    for (const Record& r : records_) {
        offsets_.push_back(static_cast<std::int32_t>(at));
        at += SizeOf(r);
    }
}

std::int32_t GuideBuilder::OffsetOf(int record) const {
    Layout();
    return offsets_.at(static_cast<std::size_t>(record));
}

std::int32_t GuideBuilder::Resolve(const Target& t) const {
    // A negative record number marks a raw offset, passed on as it is. Otherwise Layout must have
    // run first; a number without a record throws.
    if (t.record < 0) return t.offset;
    return offsets_.at(static_cast<std::size_t>(t.record));
}

Bytes GuideBuilder::Build() const {
    Layout();
    Bytes out(HeaderSize, 0);
    for (std::size_t i = 0; i < 2 && i < magic_.size(); ++i) out[i] = static_cast<std::uint8_t>(magic_[i]);
    std::uint16_t menus = 0;
    for (const Record& r : records_) menus += r.kind == Kind::Menu ? 1 : 0;
    const std::uint16_t count = menuCount_.value_or(menus);
    // Low byte first: a count of 300 is stored as 2C 01.
    out[6] = static_cast<std::uint8_t>(count & 0xFF);
    out[7] = static_cast<std::uint8_t>(count >> 8);
    // The title has bytes 8 to 47. A longer one is cut at 40 bytes, a shorter one is followed by
    // the zeros already there.
    for (std::size_t i = 0; i < title_.size() && 8 + i < 48; ++i) out[8 + i] = static_cast<std::uint8_t>(title_[i]);
    for (std::size_t c = 0; c < credits_.size(); ++c) {
        const std::size_t base = 48 + 66 * c;
        for (std::size_t i = 0; i < credits_[c].size() && i < 66; ++i)
            out[base + i] = static_cast<std::uint8_t>(credits_[c][i]);
    }
    // Applied last, so a patch wins over the fields above and a later patch over an earlier one.
    // Bytes past the header are dropped, which keeps the records where Layout put them.
    for (const auto& [offset, bytes] : headerPatches_)
        for (std::size_t i = 0; i < bytes.size() && offset + i < HeaderSize; ++i) out[offset + i] = bytes[i];

    // Records follow in the order Layout walked them, so each one starts at its computed offset.
    Writer w{out};
    for (const Record& r : records_) {
        switch (r.kind) {
            case Kind::Menu: {
                const auto n = static_cast<std::uint16_t>(r.links.size() + 1);
                w.Word(2);
                w.Word(0);
                w.Word(r.count.value_or(n));
                w.Zeros(20);
                for (const auto& l : r.links) w.Long(Resolve(l.target));
                w.Zeros(8u * n);
                w.String(r.title);
                for (const auto& l : r.links) w.String(l.caption);
                w.Byte(0);
                break;
            }
            case Kind::Short: {
                w.Word(0);
                w.Word(0);
                w.Word(r.count.value_or(static_cast<std::uint16_t>(r.shortLines.size())));
                w.Zeros(20);
                for (const auto& l : r.shortLines) {
                    w.Word(0);
                    w.Long(Resolve(l.target));
                }
                for (const auto& l : r.shortLines) w.String(l.text);
                break;
            }
            case Kind::Long: {
                const LongOptions& o = r.options;
                const std::uint16_t flag = o.seeAlsoFlag.value_or(o.seeAlso.empty() ? 0 : 1);
                w.Word(o.kind);
                w.Word(0);
                w.Word(r.count.value_or(static_cast<std::uint16_t>(r.lines.size())));
                w.Word(flag);
                w.Zeros(10);
                w.Long(Resolve(o.previous));
                w.Long(Resolve(o.next));
                for (const auto& line : r.lines) w.String(line);
                if (flag != 0) {
                    w.Word(static_cast<std::uint16_t>(o.seeAlso.size()));
                    for (const auto& l : o.seeAlso) w.Long(Resolve(l.target));
                    for (const auto& l : o.seeAlso) w.String(l.caption);
                }
                break;
            }
            case Kind::Raw:
                for (std::uint8_t b : r.raw) out.push_back(r.encode ? static_cast<std::uint8_t>(b ^ Key) : b);
                break;
        }
    }
    return out;
}

std::filesystem::path GuideBuilder::WriteTo(const std::filesystem::path& path) const {
    WriteBytes(path, Build());
    return path;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one check also covers a path that cannot
    // be opened.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps line ends as stored, so tests can compare exact bytes.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("lorikeet-test-" + std::to_string(rd()));
        std::error_code ec;
        // False when the name is already taken, so a directory left by another run is not shared;
        // the next round draws a new number.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace lorikeet::test
