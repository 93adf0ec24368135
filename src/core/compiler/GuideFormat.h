#pragma once

#include <cstddef>
#include <cstdint>

#include "guide/EntryBuffer.h"
#include "guide/GuideFile.h"
#include "guide/GuideMenu.h"
#include "guide/LinkItem.h"
#include "guide/RecordLayout.h"

namespace lorikeet {

// The file layout the compiler writes and the limits of what the reader keeps
// of it. The limits come from the reader's own buffers, so that whatever the
// compiler accepts reads back whole.
namespace GuideFormat {

inline constexpr std::size_t HeaderSize = HeaderLayout::Size;
inline constexpr std::size_t MenuCountAt = HeaderLayout::MenuCountAt;
inline constexpr std::size_t TitleAt = HeaderLayout::TitleAt;
inline constexpr std::size_t TitleField = HeaderLayout::TitleField;
inline constexpr std::size_t CreditsAt = HeaderLayout::CreditsAt;
inline constexpr std::size_t CreditField = HeaderLayout::CreditField;
// Every record starts with the same head (guide/RecordHead.h).
inline constexpr std::size_t RecordHeaderSize = RecordLayout::HeadSize;

inline constexpr std::uint16_t ShortKind = RecordKind::ShortEntry;
inline constexpr std::uint16_t LongKind = RecordKind::LongEntry;
inline constexpr std::uint16_t MenuKind = RecordKind::Menu;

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

static_assert(Credits == static_cast<int>(HeaderLayout::Credits));
static_assert(CreditBytes < static_cast<int>(CreditString::capacity()), "a credit fits the reader's string");
static_assert(TitleBytes < static_cast<int>(TitleString::capacity()), "a title fits the reader's string");

}  // namespace GuideFormat

}  // namespace lorikeet
