#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

// What a second start of the viewer hands to the one that runs: the guides
// named on its command line, each perhaps at an entry, and perhaps a name
// for Go To. One message a connection, in one of two forms:
//
//   "LKH1"                    4 bytes: guides only, as every version reads
//   count                     4 bytes, little-endian, 0 to MaxItems (0: only
//                             come to the front)
//   count times:
//     length                  4 bytes, little-endian, 1 to MaxPathLength
//     path                    `length` bytes: absolute, no zero byte
//
//   "LKH2"                    4 bytes: the same framing, each item tagged
//   count                     4 bytes, little-endian, 0 to MaxItems
//   count times:
//     length                  4 bytes, little-endian: the item's bytes
//     kind                    1 byte, then by kind:
//       'P'  path             a guide, as in LKH1
//       'E'  offset, path     a guide at the entry at `offset` (4 bytes,
//                             little-endian, 0 to INT32_MAX)
//       'G'  name             Go To with `name` typed: 0 to MaxNameLength
//                             bytes, no zero byte; at most one a message
//
// A sender uses LKH1 whenever the request holds no more than paths, so that
// a viewer older than LKH2 still takes it. The receiver answers a whole
// message with HandOverAck. Paths and names are bytes as the command line
// gave them.
namespace HandOver {
inline constexpr std::string_view Magic = "LKH1";
inline constexpr std::string_view TaggedMagic = "LKH2";
inline constexpr std::size_t MaxPaths = 256;  // items of a message, a Go To among them
inline constexpr std::size_t MaxPathLength = 4096;  // PATH_MAX
inline constexpr std::size_t MaxNameLength = 1024;
inline constexpr char Ack = '\x06';
}  // namespace HandOver

// A path a message may carry.
bool CanHandOver(std::string_view path);
// A name for Go To a message may carry.
bool CanHandOverName(std::string_view name);

// A guide to open, at its entry at `Offset` when there is one.
struct HandOverGuide {
    std::string Path;
    std::optional<std::int32_t> Offset;
    bool operator==(const HandOverGuide&) const = default;
};

// What a later start asks of the running viewer.
struct HandOverRequest {
    std::vector<HandOverGuide> Guides;
    std::optional<std::string> GoTo;  // the name for Go To's line
    bool operator==(const HandOverRequest&) const = default;
};

// A request of plain guides.
HandOverRequest HandOverOf(const std::vector<std::string>& paths);

// The message for `request`; empty when something in it cannot be handed
// over or it holds more than MaxPaths items (its guides and its Go To).
std::string EncodeHandOver(const HandOverRequest& request);
// The message for plain `paths`, as EncodeHandOver of a request of them.
std::string EncodeHandOver(const std::vector<std::string>& paths);

// What the bytes received so far make.
struct HandOverParse {
    enum class Status {
        NeedMore,  // a valid start of a message
        Complete,  // exactly one whole message: `Request` holds it
        Invalid,   // anything else, known as early as the bytes show it
    };
    Status State = Status::NeedMore;
    HandOverRequest Request;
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
