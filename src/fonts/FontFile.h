#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/Services.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"

namespace lorikeet {

// A font file (.ngf): the six entries as 58-byte little-endian records, slot 1 first, nothing else.
inline constexpr std::size_t FontRecordSize = 58;
inline constexpr std::size_t FontFileSize = FontRecordSize * FontSet::Size;
using FontFileBytes = std::array<std::uint8_t, FontFileSize>;

inline constexpr std::string_view DefaultFontFileName = "default.ngf";
inline constexpr std::string_view FontFilePattern = "*.ngf";
// Said when a font file could not be created or written.
inline constexpr std::string_view FontFileNotWrittenText = "The Font File Could not be Written.";

// Each handle slot holds the entry's current handle value.
FontFileBytes EncodeFontSet(const FontSet& set);
// Fills every description, point size and colour; the handles of `set` stay,
// since a stored handle means nothing to this run.
void DecodeFontSet(std::span<const std::uint8_t, FontFileSize> bytes, FontSet& set);

// Reads the font file `name` into `set`; when it cannot be opened, its base
// name is tried in `fontDir` (in the working directory when that is empty or
// no directory). A file shorter than 348 bytes is not read. True when `set`
// was filled; otherwise it is unchanged.
bool LoadFontFile(std::string_view name, FontSet& set, std::string_view fontDir);

// Asks for a font file in the font directory and reads it; errors 60 and 70
// are shown owned by `owner`. True when `set` was filled and `fontFileName`
// became the chosen path.
bool OpenFontFile(Services& services, WindowId owner, std::string_view fontDir, FontSet& set,
                  PathString& fontFileName);

// Asks for a file name, starting from `suggestion` in the font directory,
// asks before overwriting, and writes `set`. `fontFileName` becomes the chosen
// path only once the file is written; a failed write is reported. True when
// the file was written.
bool SaveFontFile(Services& services, WindowId owner, std::string_view fontDir, std::string_view suggestion,
                  const FontSet& set, PathString& fontFileName);

// The fonts of a new guide window: the associated font file, else
// "default.ngf", else the built-in set. Errors 100 and 110 are shown without
// an owner window; `fontFileName` is never changed.
void ChooseWindowFonts(Services& services, std::string_view fontDir, const PathString& fontFileName, FontSet& set);

// Where the font file dialogs start: `fontDir`, or the working directory
// when it is empty or no directory.
std::string FontDialogDirectory(std::string_view fontDir);

}  // namespace lorikeet
