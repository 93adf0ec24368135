#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

// What a second start of the viewer hands to the one that runs: the guides
// named on its command line. One message a connection:
//
//   "LKH1"                    4 bytes, the format and its version
//   count                     4 bytes, little-endian, 0 to MaxPaths (0: only
//                             come to the front)
//   count times:
//     length                  4 bytes, little-endian, 1 to MaxPathLength
//     path                    `length` bytes: absolute, no zero byte
//
// The receiver answers a whole message with HandOverAck. Paths are bytes as
// the command line gave them.
namespace HandOver {
inline constexpr std::string_view Magic = "LKH1";
inline constexpr std::size_t MaxPaths = 256;
inline constexpr std::size_t MaxPathLength = 4096;  // PATH_MAX
inline constexpr std::size_t MaxMessageSize = 8 + MaxPaths * (4 + MaxPathLength);
inline constexpr char Ack = '\x06';
}  // namespace HandOver

// A path a message may carry.
bool CanHandOver(std::string_view path);

// The message for `paths`; empty when one of them cannot be handed over or
// there are more than MaxPaths.
std::string EncodeHandOver(const std::vector<std::string>& paths);

// What the bytes received so far make.
struct HandOverParse {
    enum class Status {
        NeedMore,  // a valid start of a message
        Complete,  // exactly one whole message: `Paths` holds it
        Invalid,   // anything else, known as early as the bytes show it
    };
    Status State = Status::NeedMore;
    std::vector<std::string> Paths;
};

// Bytes past a whole message make it Invalid: a connection carries one.
HandOverParse ParseHandOver(std::string_view bytes);

// Where the running viewer listens: a socket in the user's runtime folder
// ($XDG_RUNTIME_DIR), one for each display, so that two desktop sessions of
// one user (a Wayland display, an X display) each keep their own viewer.
// `display` is $WAYLAND_DISPLAY, else $DISPLAY; its bytes other than letters,
// digits, '.', '-' and '_' become '_'. Empty when `runtimeDir` is not absolute.
std::string HandOverSocketPath(std::string_view runtimeDir, std::string_view display);

// Whether `dir` may hold the socket: an existing folder that belongs to this
// user and that nobody else may read, write or enter (mode 0700 or less),
// as the base directory rules ask of $XDG_RUNTIME_DIR. Another folder could
// let someone else listen in our place and learn the guides we open.
bool IsPrivateRuntimeDir(const std::string& dir);

}  // namespace lorikeet
