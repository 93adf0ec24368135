#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lorikeet {

// The header: the magic ("NG", or "EH" from another maker), the count of
// menus, a title field and five credit fields.
namespace HeaderLayout {
inline constexpr std::size_t Size = 378;
inline constexpr std::size_t MenuCountAt = 6;
inline constexpr std::size_t TitleAt = 8;
inline constexpr std::size_t TitleField = 40;
inline constexpr std::size_t CreditsAt = TitleAt + TitleField;
inline constexpr std::size_t CreditField = 66;
inline constexpr std::size_t Credits = 5;
static_assert(CreditsAt + Credits * CreditField == Size, "five credit slots end the header");

constexpr bool IsGuideMagic(unsigned char first, unsigned char second) {
    return (first == 'N' && second == 'G') || (first == 'E' && second == 'H');
}

// The title in a header's bytes: its field up to its zero; a title without
// its zero ends with its field. Empty when the bytes end before the field.
inline std::string_view Title(std::span<const unsigned char> header) {
    if (header.size() < TitleAt + TitleField) return {};
    const char* field = reinterpret_cast<const char*>(header.data()) + TitleAt;
    std::size_t end = 0;
    while (end < TitleField && field[end] != 0) ++end;
    return {field, end};
}
}  // namespace HeaderLayout

// The records after the header, as far as the reader takes them. Every record
// starts with a head of the same size (guide/RecordHead.h reads and writes it);
// the fields of each head must fill it.
namespace RecordLayout {

inline constexpr std::size_t HeadSize = 26;
// Every byte after the header is stored XOR this key.
inline constexpr unsigned char XorKey = 0x1A;
// Every head starts alike: the kind, the length of the rest of the record
// (the bytes after its head) and the count of what it holds.
inline constexpr std::size_t KindBytes = 2;
inline constexpr std::size_t RestLengthBytes = 2;
inline constexpr std::size_t CountBytes = 2;
inline constexpr std::size_t CommonHead = KindBytes + RestLengthBytes + CountBytes;

// The longest stored string read on to its end. No guide compiler writes a
// line of more than a few hundred bytes; bytes without a zero for longer are
// damage, and reading on through them for every link would cost the file's
// size each time.
inline constexpr std::size_t MaxStoredString = 64 * 1024;
// Bytes of no known kind passed over between two records. A stray word or
// two is tolerated; a longer run is no guide, and reading on through it word
// by word would cost the whole file (a file of zeros, gigabytes long).
inline constexpr std::size_t MaxPassedOver = 64 * 1024;
// The largest file a guide can be: its records address each other with
// signed 32-bit offsets.
inline constexpr long long MaxGuideSize = 0x7FFFFFFF;

// A menu: the common head with n (the items + 1, the title counting as one), 20 bytes not read;
// then n - 1 item offsets, 8 x n bytes not read, n strings and one byte not read.
namespace Menu {
inline constexpr std::size_t Reserved = 20;
inline constexpr std::size_t ItemOffset = 4;
inline constexpr std::size_t UnreadPerString = 8;
inline constexpr std::size_t Trailer = 1;
static_assert(CommonHead + Reserved == HeadSize);
}  // namespace Menu

// A short entry: the common head with n lines, 20 bytes not read; then one
// 6-byte item per line (2 bytes not read, the target) and n strings.
namespace Short {
inline constexpr std::size_t Reserved = 20;
inline constexpr std::size_t ItemUnread = 2;
inline constexpr std::size_t ItemTarget = 4;
inline constexpr std::size_t ItemSize = ItemUnread + ItemTarget;
static_assert(CommonHead + Reserved == HeadSize);
static_assert(ItemSize == 6);
}  // namespace Short

// A long entry: the common head with n lines, the See Also flag, 10 bytes
// not read, the previous and the next entry; then n strings and, with the
// flag, the See Also block: m, m offsets, m captions.
namespace Long {
inline constexpr std::size_t SeeAlsoFlag = 2;
inline constexpr std::size_t Reserved = 10;
inline constexpr std::size_t Previous = 4;
inline constexpr std::size_t Next = 4;
inline constexpr std::size_t SeeAlsoCount = 2;
inline constexpr std::size_t SeeAlsoOffset = 4;
static_assert(CommonHead + SeeAlsoFlag + Reserved + Previous + Next == HeadSize);
}  // namespace Long

}  // namespace RecordLayout

// The kind word that starts every record.
namespace RecordKind {
inline constexpr unsigned ShortEntry = 0;
inline constexpr unsigned LongEntry = 1;
inline constexpr unsigned Menu = 2;
}  // namespace RecordKind

}  // namespace lorikeet
