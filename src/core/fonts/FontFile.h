#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "base/Translate.h"
#include "fonts/FontSet.h"

namespace lorikeet {

// A font file (.ngf): the six entries as 58-byte little-endian records, slot 1 first, nothing else.
inline constexpr std::size_t FontRecordSize = 58;
inline constexpr std::size_t FontFileSize = FontRecordSize * FontSet::Size;
using FontFileBytes = std::array<std::uint8_t, FontFileSize>;

inline constexpr std::string_view DefaultFontFileName = "default.ngf";
inline constexpr std::string_view FontFileExtension = ".ngf";
// Said when a font file could not be created or written.
inline constexpr std::string_view FontFileNotWrittenText = LK_TEXT("Errors", "The Font File Could not be Written.");

// Each handle slot holds the entry's current handle value.
FontFileBytes EncodeFontSet(const FontSet& set);
// Fills every description, point size and colour; the handles of `set` stay,
// since a stored handle means nothing to this run.
void DecodeFontSet(std::span<const std::uint8_t, FontFileSize> bytes, FontSet& set);

// Reads the font file `name` into `set`; when it cannot be opened, its base
// name is tried in `fontDir` (in the working directory when that is empty or
// no directory). A file shorter than 348 bytes is not read. `set` is
// unchanged unless Loaded; Missing when neither place holds anything of that
// name, Damaged when one does but it could not be read as fonts.
enum class FontFileLoad { Loaded, Missing, Damaged };
FontFileLoad LoadFontFileFrom(std::string_view name, FontSet& set, std::string_view fontDir);
// The same, true when Loaded.
bool LoadFontFile(std::string_view name, FontSet& set, std::string_view fontDir);

// A font file the user chose: read when it opens and holds exactly one set
// of six records (348 to 695 bytes); `set` is unchanged otherwise.
enum class ChosenFontFile { Read, CannotOpen, NotOneSet };
ChosenFontFile ReadChosenFontFile(const std::string& path, FontSet& set);
// Whether a file of that path can be opened for reading.
bool FontFileExists(const std::string& path);
// Writes `set` whole or not at all: a failure leaves an old file as it was.
bool WriteFontFile(const std::string& path, const FontSet& set);
// A path that does not fit would name another file: the old name stays then.
void SetFontFileName(PathString& fontFileName, std::string_view path);

// The fonts of a new guide window: the associated font file, else
// "default.ngf", else the built-in set. Returns the errors to report, in
// order: 100 when the associated file did not load, 110 when a default.ngf
// exists but did not load (a first start has none: no error then).
// `fontFileName` is never changed.
std::vector<ErrorCode> ChooseWindowFonts(std::string_view fontDir, const PathString& fontFileName, FontSet& set);

// Where the font file dialogs start: `fontDir`, or the working directory
// when it is empty or no directory.
std::string FontDialogDirectory(std::string_view fontDir);

}  // namespace lorikeet
