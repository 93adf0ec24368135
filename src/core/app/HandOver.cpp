/*
 * Packs a request to open guides into one message and reads it back, and finds and checks where
 * the socket for it belongs. A message is a magic, a count and that many items, each led by its
 * length; numbers are 4 bytes, lowest first. The plain form holds bare paths, while the tagged
 * form starts each item with a kind: P for a path, E for an offset and a path, G for a Go To name.
 * The parser can be given a growing buffer again and again: it starts over each time and refuses
 * bad bytes as soon as they show.
 */
#include "app/HandOver.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace lorikeet {

namespace {

void PutWord(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down, undoing PutWord. The caller makes sure that 4 bytes are
    // there; the cast keeps bytes over 127 from turning negative.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

bool CanHandOver(std::string_view path) {
    // The path must be absolute, as a relative one would depend on the working directory of
    // whoever reads it.
    return !path.empty() && path.size() <= HandOver::MaxPathLength && path.front() == '/' &&
           path.find('\0') == std::string_view::npos;
}

bool CanHandOverName(std::string_view name) {
    return name.size() <= HandOver::MaxNameLength && name.find('\0') == std::string_view::npos;
}

std::string EncodeHandOver(const HandOverRequest& request) {
    const std::size_t items = request.Guides.size() + (request.GoTo ? 1 : 0);
    // An empty string means the request cannot be sent. A request with no items still gives a
    // message, with a count of 0.
    if (items > HandOver::MaxPaths) return {};
    // One offset or a Go To name puts the whole message in the tagged form; the two kinds of item
    // never mix.
    const bool plain = !request.GoTo && std::all_of(request.Guides.begin(), request.Guides.end(),
                                                    [](const HandOverGuide& g) { return !g.Offset; });
    std::string out(plain ? HandOver::Magic : HandOver::TaggedMagic);
    PutWord(out, static_cast<std::uint32_t>(items));
    for (const HandOverGuide& g : request.Guides) {
        if (!CanHandOver(g.Path) || (g.Offset && *g.Offset < 0)) return {};
        if (plain) {
            PutWord(out, static_cast<std::uint32_t>(g.Path.size()));
        } else {
            // The length counts the kind and the offset too: "/a.ng" at an offset is 1 + 4 + 5 =
            // 10.
            PutWord(out, static_cast<std::uint32_t>(1 + (g.Offset ? 4 : 0) + g.Path.size()));
            out += g.Offset ? 'E' : 'P';
            if (g.Offset) PutWord(out, static_cast<std::uint32_t>(*g.Offset));
        }
        out += g.Path;
    }
    if (request.GoTo) {
        if (!CanHandOverName(*request.GoTo)) return {};
        PutWord(out, static_cast<std::uint32_t>(1 + request.GoTo->size()));
        out += 'G';
        out += *request.GoTo;
    }
    return out;
}

HandOverRequest HandOverOf(const std::vector<std::string>& paths) {
    HandOverRequest request;
    for (const std::string& p : paths) request.Guides.push_back({p, std::nullopt});
    return request;
}

std::string EncodeHandOver(const std::vector<std::string>& paths) { return EncodeHandOver(HandOverOf(paths)); }

namespace {

// Whether `part`, what has come so far of a path `length` bytes long, may
// still be a start of one a message can carry.
bool PathStart(std::string_view part, std::size_t length) {
    // Judges the full length from the start, but the bytes only as far as they have come. An empty
    // part passes, as nothing in it is wrong yet.
    return length >= 1 && length <= HandOver::MaxPathLength && (part.empty() || part.front() == '/') &&
           part.find('\0') == std::string_view::npos;
}

}  // namespace

HandOverParse ParseHandOver(std::string_view bytes) {
    using Status = HandOverParse::Status;
    // The request is given only with a whole message: NeedMore and Invalid carry none.
    HandOverParse result;
    HandOverRequest request;
    const auto invalid = [&result] {
        result.State = Status::Invalid;
        return result;
    };
    // Compares only as many bytes as have come, so half a magic is waited on and a wrong first
    // byte is refused at once.
    const std::string_view head = bytes.substr(0, HandOver::Magic.size());
    const bool tagged = head == HandOver::TaggedMagic.substr(0, head.size());
    if (!tagged && head != HandOver::Magic.substr(0, head.size())) return invalid();
    if (bytes.size() < HandOver::Magic.size() + 4) return result;
    const std::uint32_t count = Word(bytes, HandOver::Magic.size());
    // Checked before any item is read, so a huge count cannot keep the parser waiting for more.
    if (count > HandOver::MaxPaths) return invalid();
    // The longest item: a kind, an offset and a path.
    const std::size_t maxLength = tagged ? 1 + 4 + HandOver::MaxPathLength : HandOver::MaxPathLength;
    std::size_t at = HandOver::Magic.size() + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        // `at` never passes the end, because an item is stepped over only once it is whole; so the
        // subtraction cannot wrap.
        if (bytes.size() - at < 4) return result;
        const std::uint32_t length = Word(bytes, at);
        // Refused on the length alone, before the bytes it promises are waited for.
        if (length == 0 || length > maxLength) return invalid();
        at += 4;
        // What has come of the item so far must already be a start of one.
        const std::string_view part = bytes.substr(at, length);
        if (!tagged) {
            if (!PathStart(part, length)) return invalid();
            if (part.size() < length) return result;
            request.Guides.push_back({std::string(part), std::nullopt});
        } else {
            if (part.empty()) return result;
            const std::string_view payload = part.substr(1);
            // The length announced for the payload, which may be more than has come.
            const std::size_t payloadLength = length - 1;
            switch (part.front()) {
                case 'P':
                    if (!PathStart(payload, payloadLength)) return invalid();
                    if (part.size() < length) return result;
                    request.Guides.push_back({std::string(payload), std::nullopt});
                    break;
                case 'E':
                    // A negative offset shows in its last byte.
                    if (payloadLength < 4 || (payload.size() >= 4 && (payload[3] & 0x80) != 0)) return invalid();
                    // The path starts after the 4 offset bytes. While fewer have come, substr
                    // starts at the end and gives an empty part, which passes. A payload of
                    // exactly 4 leaves a path of length 0 and is refused.
                    if (!PathStart(payload.substr(std::min<std::size_t>(4, payload.size())), payloadLength - 4))
                        return invalid();
                    if (part.size() < length) return result;
                    request.Guides.push_back(
                        {std::string(payload.substr(4)), static_cast<std::int32_t>(Word(payload, 0))});
                    break;
                case 'G':
                    // A second Go To name makes the message invalid.
                    if (request.GoTo || payloadLength > HandOver::MaxNameLength ||
                        payload.find('\0') != std::string_view::npos)
                        return invalid();
                    if (part.size() < length) return result;
                    request.GoTo = std::string(payload);
                    break;
                default: return invalid();
            }
        }
        at += length;
    }
    // Bytes after the last item make the message invalid, so a buffer must hold one message and no
    // more.
    if (at != bytes.size()) return invalid();
    result.State = Status::Complete;
    result.Request = std::move(request);
    return result;
}

std::string HandOverSocketPath(std::string_view runtimeDir, std::string_view display) {
    // An empty result means there is no usable directory.
    if (runtimeDir.empty() || runtimeDir.front() != '/') return {};
    std::string path(runtimeDir);
    if (path.back() != '/') path += '/';
    path += "lorikeet";
    if (!display.empty()) {
        path += '-';
        // Long display names are cut: a socket's path has room for 107 bytes.
        for (char c : display.substr(0, 32)) {
            const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                              c == '-' || c == '_';
            // Replaces other characters, a slash among them, so the display stays within one file
            // name. "/run/user/1000" and ":0" give "/run/user/1000/lorikeet-_0.socket".
            path += kept ? c : '_';
        }
    }
    path += ".socket";
    return path;
}

bool IsPrivateRuntimeDir(const std::string& dir) {
    if (dir.empty() || dir.front() != '/') return false;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    // Must be a directory of this user's with no rights for group or others: mode 0700 passes,
    // while 0750 leaves 050 under the mask and fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace lorikeet
