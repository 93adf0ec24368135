#pragma once

#include <cstddef>
#include <cstdint>

#include "guide/EntryBuffer.h"
#include "guide/GuideFile.h"
#include "guide/GuideMenu.h"
#include "guide/LinkItem.h"

namespace lorikeet {

// The file layout the compiler writes and the limits of what the reader keeps
// of it. The limits come from the reader's own buffers, so that whatever the
// compiler accepts reads back whole.
namespace GuideFormat {

inline constexpr std::size_t HeaderSize = GuideFile::HeaderSize;
inline constexpr std::size_t MenuCountAt = 6;
inline constexpr std::size_t TitleAt = 8;
inline constexpr std::size_t TitleField = 40;
inline constexpr std::size_t CreditsAt = TitleAt + TitleField;
inline constexpr std::size_t CreditField = 66;
// Every record starts with the same 26 bytes: kind, length of the rest, count, ...
inline constexpr std::size_t RecordHeaderSize = 26;

inline constexpr std::uint16_t ShortKind = 0;
inline constexpr std::uint16_t LongKind = 1;
inline constexpr std::uint16_t MenuKind = 2;

inline constexpr int TitleBytes = static_cast<int>(TitleField);
// A credit keeps its zero inside its slot; the reader's scan would run on into the next one.
inline constexpr int CreditBytes = static_cast<int>(CreditField) - 1;
inline constexpr int Credits = GuideFile::CreditCount;
inline constexpr int Menus = GuideFile::MaxMenus;
inline constexpr int MenuItems = GuideMenu::MaxItems;
inline constexpr int CaptionBytes = CaptionCapacity - 1;
inline constexpr int LineBytes = LineCapacity - 1;
inline constexpr int Lines = EntryBuffer::MaxLines;
inline constexpr int LinesBeforeSeeAlso = EntryBuffer::MaxLinesBeforeSeeAlso;
inline constexpr int SeeAlso = GuideFile::SeeAlsoSlots;
// The reader puts a blank line and "See Also:" before the references.
inline constexpr int SeeAlsoHeadingLines = 2;
// Offsets are signed 32-bit numbers.
inline constexpr std::int64_t MaxFileSize = INT32_MAX;

static_assert(CreditsAt + Credits * CreditField == HeaderSize, "five credit slots end the header");
static_assert(CreditBytes < static_cast<int>(CreditString::capacity()), "a credit fits the reader's string");
static_assert(TitleBytes < static_cast<int>(TitleString::capacity()), "a title fits the reader's string");

}  // namespace GuideFormat

}  // namespace lorikeet
