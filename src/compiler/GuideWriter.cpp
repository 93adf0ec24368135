/*
 * Turns a compiled guide into the bytes of its file: a plain header, then all menus, then all
 * entries, both encoded with the XOR key. WriteGuideFile appends everything to one vector, which
 * BodyWriter holds by reference. Offsets were worked out before this code runs, so each record
 * must come out exactly as long as RecordSize says and in the order of the lists, or links would
 * point into the wrong place.
 */
#include "compiler/GuideWriter.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "compiler/GuideFormat.h"

namespace lorikeet {

namespace {

// Appends the body of the file: every byte XOR the key, little-endian numbers.
class BodyWriter {
public:
    explicit BodyWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // The other methods all write through here, so the key is applied once to each byte.
    void Byte(std::uint8_t b) { out_.push_back(static_cast<std::uint8_t>(b ^ GuideFile::XorKey)); }
    void Word(std::uint16_t w) {
        Byte(static_cast<std::uint8_t>(w & 0xFF));
        Byte(static_cast<std::uint8_t>(w >> 8));
    }
    void Long(std::int32_t v) {
        // Unsigned, so that the shifts are plain bit moves: -1 becomes four FF bytes before the
        // key is applied.
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Zeros(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) Byte(0);
    }
    void String(const std::string& s) {
        for (const char c : s) Byte(static_cast<std::uint8_t>(c));
        Byte(0);
    }
    // Kind, length of the rest and count: the start every record shares.
    void RecordStart(std::uint16_t kind, std::int64_t size, std::size_t count) {
        Word(kind);
        // The stored length leaves out the 26-byte header: a record of 100 bytes stores 74.
        Word(static_cast<std::uint16_t>(size - static_cast<std::int64_t>(GuideFormat::RecordHeaderSize)));
        Word(static_cast<std::uint16_t>(count));
    }

private:
    std::vector<std::uint8_t>& out_;
};

void Header(const CompiledGuide& guide, std::vector<std::uint8_t>& out) {
    // Zeroing the whole header first gives short texts their padding and ending zero. These bytes
    // are set directly, without the key.
    out.assign(GuideFormat::HeaderSize, 0);
    out[0] = 'N';
    out[1] = 'G';
    const auto menus = static_cast<std::uint16_t>(guide.Menus.size());
    out[GuideFormat::MenuCountAt] = static_cast<std::uint8_t>(menus & 0xFF);
    out[GuideFormat::MenuCountAt + 1] = static_cast<std::uint8_t>(menus >> 8);
    const auto put = [&](const std::string& text, std::size_t at, std::size_t field) {
        std::copy_n(text.begin(), std::min(text.size(), field), out.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // A title of 40 bytes fills its field and has no zero after it; credits stop at 65 so that
    // theirs stays.
    put(guide.Title, GuideFormat::TitleAt, GuideFormat::TitleField);
    for (std::size_t c = 0; c < guide.Credits.size() && c < GuideFormat::Credits; ++c)
        put(guide.Credits[c], GuideFormat::CreditsAt + c * GuideFormat::CreditField, GuideFormat::CreditField - 1);
}

void Menu(const CompiledMenu& menu, BodyWriter& w) {
    // The count is one more than the number of items, as the title is counted too. With 3 items, n
    // is 4: three offsets follow, then 32 zero bytes, then four strings.
    const std::size_t n = menu.Items.size() + 1;
    w.RecordStart(GuideFormat::MenuKind, RecordSize(menu), n);
    // With the 6 bytes of RecordStart this completes the 26-byte record header.
    w.Zeros(20);
    for (const CompiledLink& item : menu.Items) w.Long(item.Offset);
    w.Zeros(8 * n);
    w.String(menu.Title);
    for (const CompiledLink& item : menu.Items) w.String(item.Caption);
    w.Byte(0);
}

void Entry(const CompiledEntry& entry, BodyWriter& w) {
    const std::int64_t size = RecordSize(entry);
    if (!entry.IsLong) {
        w.RecordStart(GuideFormat::ShortKind, size, entry.Lines.size());
        w.Zeros(20);
        // Six bytes for each target, all of them before the text of the lines.
        for (const std::int32_t target : entry.Targets) {
            w.Word(0);
            w.Long(target);
        }
        for (const std::string& line : entry.Lines) w.String(line);
        return;
    }
    w.RecordStart(GuideFormat::LongKind, size, entry.Lines.size());
    // Says whether a reference list follows the lines; it must agree with the early return below.
    w.Word(entry.SeeAlso.empty() ? 0 : 1);
    w.Zeros(10);
    w.Long(entry.Previous);
    w.Long(entry.Next);
    for (const std::string& line : entry.Lines) w.String(line);
    if (entry.SeeAlso.empty()) return;
    w.Word(static_cast<std::uint16_t>(entry.SeeAlso.size()));
    // All offsets come first, then all captions in the same order, so the two lists pair up by
    // position.
    for (const CompiledLink& ref : entry.SeeAlso) w.Long(ref.Offset);
    for (const CompiledLink& ref : entry.SeeAlso) w.String(ref.Caption);
}

}  // namespace

std::vector<std::uint8_t> WriteGuideFile(const CompiledGuide& guide) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(guide.Size, GuideFormat::HeaderSize)));
    Header(guide, out);
    BodyWriter w(out);
    for (const CompiledMenu& menu : guide.Menus) {
        // Catches a writer and a RecordSize that disagree at the first record they throw off, in
        // builds that keep asserts.
        assert(static_cast<std::int64_t>(out.size()) == menu.Offset);
        Menu(menu, w);
    }
    for (const CompiledEntry& entry : guide.Entries) {
        assert(static_cast<std::int64_t>(out.size()) == entry.Offset);
        Entry(entry, w);
    }
    return out;
}

}  // namespace lorikeet
