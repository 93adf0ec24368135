/*
 * Writes a laid-out guide as the bytes of its file: a fixed header, then the menus, then the
 * entries. Records are written one after another with no seeking back, so each must come out
 * exactly as long as RecordSize said when the offsets were given out. The header goes straight
 * into the vector, while the records pass through a BodyWriter that appends to it.
 */
#include "compiler/GuideWriter.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "compiler/GuideFormat.h"
#include "guide/BodyWriter.h"
#include "guide/RecordHead.h"

namespace lorikeet {

namespace {

// The head of a record of `size` bytes in all, holding `count` lines or strings.
RecordHead Head(std::uint16_t kind, std::int64_t size, std::size_t count) {
    RecordHead head;
    head.Kind = kind;
    // The length leaves out the record's own head: a record of 100 bytes with a 26-byte head
    // stores 74.
    head.RestLength = static_cast<std::uint16_t>(size - static_cast<std::int64_t>(GuideFormat::RecordHeaderSize));
    head.Count = static_cast<std::uint16_t>(count);
    return head;
}

void Header(const CompiledGuide& guide, std::vector<std::uint8_t>& out) {
    // Zeroes the whole header first, so whatever is not set below, including the rest of a short
    // title or credit, is 0.
    out.assign(GuideFormat::HeaderSize, 0);
    out[0] = 'N';
    out[1] = 'G';
    const auto menus = static_cast<std::uint16_t>(guide.Menus.size());
    // Low byte first: 3 menus are stored as 03 00.
    out[GuideFormat::MenuCountAt] = static_cast<std::uint8_t>(menus & 0xFF);
    out[GuideFormat::MenuCountAt + 1] = static_cast<std::uint8_t>(menus >> 8);
    const auto put = [&](const std::string& text, std::size_t at, std::size_t field) {
        // Cuts a text at its field so that it cannot run into the next one; a title that fills its
        // field has no zero after it.
        std::copy_n(text.begin(), std::min(text.size(), field), out.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(guide.Title, GuideFormat::TitleAt, GuideFormat::TitleField);
    for (std::size_t c = 0; c < guide.Credits.size() && c < GuideFormat::Credits; ++c)
        put(guide.Credits[c], GuideFormat::CreditsAt + c * GuideFormat::CreditField, GuideFormat::CreditField - 1);
}

void Menu(const CompiledMenu& menu, BodyWriter& w) {
    // The title is counted as a string along with the captions, so a menu of 3 items has a count
    // of 4.
    const std::size_t n = menu.Items.size() + 1;
    Head(GuideFormat::MenuKind, RecordSize(menu), n).Write(w);
    // Only the items have offsets, but the zeros after them are for all `n` strings, title
    // included.
    for (const CompiledLink& item : menu.Items) w.Long(item.Offset);
    w.Zeros(RecordLayout::Menu::UnreadPerString * n);
    w.String(menu.Title);
    for (const CompiledLink& item : menu.Items) w.String(item.Caption);
    w.Byte(0);
}

void Entry(const CompiledEntry& entry, BodyWriter& w) {
    const std::int64_t size = RecordSize(entry);
    if (!entry.IsLong) {
        Head(GuideFormat::ShortKind, size, entry.Lines.size()).Write(w);
        // All the targets come first and the texts after them, in the same order, so the two are
        // matched by position.
        for (const std::int32_t target : entry.Targets) {
            w.Zeros(RecordLayout::Short::ItemUnread);
            w.Long(target);
        }
        for (const std::string& line : entry.Lines) w.String(line);
        return;
    }
    RecordHead head = Head(GuideFormat::LongKind, size, entry.Lines.size());
    // The flag and the block after the lines must agree: with no references neither the count nor
    // the block is written.
    head.SeeAlsoFlag = entry.SeeAlso.empty() ? 0 : 1;
    head.Previous = entry.Previous;
    head.Next = entry.Next;
    head.Write(w);
    for (const std::string& line : entry.Lines) w.String(line);
    if (entry.SeeAlso.empty()) return;
    w.Word(static_cast<std::uint16_t>(entry.SeeAlso.size()));
    // All offsets come before the first caption, so they take two loops.
    for (const CompiledLink& ref : entry.SeeAlso) w.Long(ref.Offset);
    for (const CompiledLink& ref : entry.SeeAlso) w.String(ref.Caption);
}

}  // namespace

std::vector<std::uint8_t> WriteGuideFile(const CompiledGuide& guide) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(guide.Size, GuideFormat::HeaderSize)));
    // Must come before any record, because it replaces the vector's contents.
    Header(guide, out);
    BodyWriter w(out);
    for (const CompiledMenu& menu : guide.Menus) {
        // Links already hold these offsets, so a record that starts elsewhere would make them lead
        // to the wrong place.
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
