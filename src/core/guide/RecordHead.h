#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "base/ByteCursor.h"
#include "guide/BodyWriter.h"
#include "guide/EntryBuffer.h"
#include "guide/LinkItem.h"
#include "guide/RecordLayout.h"

namespace lorikeet {

// The head every record starts with, field by field (RecordLayout): what the
// reader takes of a record and what the compiler writes. Only a long entry
// has the See Also flag and its neighbours; the other kinds keep them 0.
struct RecordHead {
    std::uint16_t Kind = 0;
    // The bytes of the record after its head. A guide may pad a record
    // beyond what it holds; no reader relies on it being right.
    std::uint16_t RestLength = 0;
    // An entry's lines; a menu's items and its title.
    std::uint16_t Count = 0;
    std::uint16_t SeeAlsoFlag = 0;
    std::int32_t Previous = 0;
    std::int32_t Next = 0;

    bool IsEntry() const { return Kind == RecordKind::ShortEntry || Kind == RecordKind::LongEntry; }

    // Reads the head from its decoded bytes; false when fewer than HeadSize.
    static bool Read(std::span<const std::uint8_t> decoded, RecordHead& head) {
        namespace L = RecordLayout;
        ByteCursor c(decoded.first(decoded.size() < L::HeadSize ? decoded.size() : L::HeadSize));
        head = {};
        head.Kind = c.Word();
        head.RestLength = c.Word();
        head.Count = c.Word();
        if (head.Kind == RecordKind::LongEntry) {
            head.SeeAlsoFlag = c.Word();
            c.Skip(L::Long::Reserved);
            head.Previous = c.SignedLong();
            head.Next = c.SignedLong();
        } else {
            c.Skip(L::HeadSize - L::CommonHead);
        }
        return c.Ok();
    }

    void Write(BodyWriter& w) const {
        namespace L = RecordLayout;
        w.Word(Kind);
        w.Word(RestLength);
        w.Word(Count);
        if (Kind == RecordKind::LongEntry) {
            w.Word(SeeAlsoFlag);
            w.Zeros(L::Long::Reserved);
            w.Long(Previous);
            w.Long(Next);
        } else {
            w.Zeros(L::HeadSize - L::CommonHead);
        }
    }

    // Where the record at `at` ends by its RestLength.
    std::int64_t End(std::int64_t at) const {
        return at + static_cast<std::int64_t>(RecordLayout::HeadSize) + RestLength;
    }
    // Where the first line of the entry at `at` starts: after the head and a
    // short entry's line items.
    std::int64_t FirstLineAt(std::int64_t at) const {
        std::int64_t p = at + static_cast<std::int64_t>(RecordLayout::HeadSize);
        if (Kind == RecordKind::ShortEntry) p += static_cast<std::int64_t>(RecordLayout::Short::ItemSize) * Count;
        return p;
    }
};

// The target of a short entry's line, from its item's decoded bytes.
inline std::int32_t LineItemTarget(ByteCursor& item) {
    item.Skip(RecordLayout::Short::ItemUnread);
    return item.SignedLong();
}

// How far the reader indents a reference's caption in the See Also lines.
inline constexpr std::size_t SeeAlsoIndent = 10;

// The lines the reader gives a long entry of `lineCount` lines for its
// `references`: a blank line, "See Also:", and each reference's caption
// indented, while the entry has room; none when it has more than
// MaxLinesBeforeSeeAlso lines or its first reference leads nowhere.
// reference(i) (from 1) gives the offset and the stored caption (its zero
// included); add(bytes, target) takes each line.
template <typename Reference, typename Add>
void AppendSeeAlsoLines(int lineCount, int references, Reference&& reference, Add&& add) {
    if (references < 1 || lineCount > EntryBuffer::MaxLinesBeforeSeeAlso || reference(1).first == 0) return;
    using namespace std::string_view_literals;
    add("\0"sv, 0);
    add("See Also:\0"sv, 0);
    lineCount += 2;
    for (int i = 1; lineCount < EntryBuffer::MaxLines && i <= references; ++i, ++lineCount) {
        const std::pair<std::int32_t, std::string_view> ref = reference(i);
        if (ref.first <= 0) break;
        std::array<char, SeeAlsoIndent + CaptionCapacity> text{};
        std::fill_n(text.begin(), SeeAlsoIndent, ' ');
        const std::size_t n = std::min(ref.second.size(), static_cast<std::size_t>(CaptionCapacity));
        std::copy_n(ref.second.begin(), n, text.begin() + SeeAlsoIndent);
        add(std::string_view(text.data(), SeeAlsoIndent + n), ref.first);
    }
}

// How many of a loaded entry's `count` lines are its own: a long entry's
// See Also lines (AppendSeeAlsoLines) are left out. A long entry's own lines
// lead nowhere, so its first line with a target is the first reference,
// after the blank line and "See Also:". stored(i) gives line i (from 1) as
// stored, target(i) its target.
template <typename Stored, typename Target>
int OwnLineCount(bool isLong, int count, Stored&& stored, Target&& target) {
    if (count <= 0 || !isLong) return count < 0 ? 0 : count;
    const auto text = [&](int i) {
        const std::string_view s = stored(i);
        return s.substr(0, s.find('\0'));
    };
    for (int i = 1; i <= count; ++i) {
        if (target(i) == 0) continue;
        if (i >= 3 && text(i - 1) == "See Also:" && text(i - 2).empty()) return i - 3;
        break;
    }
    return count;
}

}  // namespace lorikeet
