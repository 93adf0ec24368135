#pragma once

#include <cstdint>
#include <string>

namespace lorikeet {

// Why opening a guide or loading a font file failed; 0 means success.
using ErrorCode = std::uint16_t;

namespace Error {
inline constexpr ErrorCode None = 0;
inline constexpr ErrorCode FileNotFound = 60;
inline constexpr ErrorCode AccessDenied = 62;
inline constexpr ErrorCode NotARegularFile = 64;  // a folder, a pipe, a device
inline constexpr ErrorCode FileDamaged = 70;
inline constexpr ErrorCode NotAGuide = 80;
inline constexpr ErrorCode FileCorrupt = 90;
inline constexpr ErrorCode FontFileMissing = 100;
inline constexpr ErrorCode DefaultFontFileUnloadable = 110;
}  // namespace Error

// The caption of the message box that reports an error code.
std::string ErrorCaption();

// Why a file could not be opened for reading, from the errno of the open
// (OpenRegularFile gives EISDIR and EINVAL for what is no regular file). The
// viewer tells the user so; the command-line tool keeps 60 and the system's words.
ErrorCode OpenErrorOf(int errorNumber);

// The text shown to the user for a code ("Unknown Error Occurred." for any other).
std::string ErrorText(ErrorCode code);

// Why a guide could not be opened, as a person reads it: the system's own
// words when the file could not be opened (permission denied is not "not
// found"), the reader's text otherwise.
std::string GuideErrorText(unsigned code, int systemError);

}  // namespace lorikeet
