/*
 * Adds up the bytes that a menu or entry record takes in the file: the header, the fixed-size
 * fields and each string with its closing zero. Sums are kept in 64 bits.
 */
#include "compiler/CompiledGuide.h"

#include "compiler/GuideFormat.h"

namespace lorikeet {

namespace {

namespace L = RecordLayout;

// "abc" takes 4 bytes, an empty string 1.
std::int64_t StoredSize(const std::string& s) { return static_cast<std::int64_t>(s.size()) + 1; }
constexpr auto Bytes(std::size_t n) { return static_cast<std::int64_t>(n); }

}  // namespace

std::int64_t RecordSize(const CompiledMenu& menu) {
    // Counts the title with the items: three items give n = 4, so three offsets but four of the
    // per-string fields.
    const auto n = static_cast<std::int64_t>(menu.Items.size()) + 1;
    // The item offsets, eight bytes a string that the reader skips, the strings, a closing zero.
    std::int64_t size = Bytes(GuideFormat::RecordHeaderSize) + Bytes(L::Menu::ItemOffset) * (n - 1) +
                        Bytes(L::Menu::UnreadPerString) * n + StoredSize(menu.Title) + Bytes(L::Menu::Trailer);
    for (const CompiledLink& item : menu.Items) size += StoredSize(item.Caption);
    return size;
}

std::int64_t RecordSize(const CompiledEntry& entry) {
    std::int64_t size = Bytes(GuideFormat::RecordHeaderSize);
    for (const std::string& line : entry.Lines) size += StoredSize(line);
    if (!entry.IsLong) return size + Bytes(L::Short::ItemSize) * static_cast<std::int64_t>(entry.Lines.size());
    // Without references a long entry stores not even their count.
    if (entry.SeeAlso.empty()) return size;
    size += Bytes(L::Long::SeeAlsoCount) + Bytes(L::Long::SeeAlsoOffset) * static_cast<std::int64_t>(entry.SeeAlso.size());
    for (const CompiledLink& ref : entry.SeeAlso) size += StoredSize(ref.Caption);
    return size;
}

}  // namespace lorikeet
