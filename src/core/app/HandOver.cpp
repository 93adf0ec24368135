#include "app/HandOver.h"

#include <sys/stat.h>
#include <unistd.h>

namespace lorikeet {

namespace {

void PutWord(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

bool CanHandOver(std::string_view path) {
    return !path.empty() && path.size() <= HandOver::MaxPathLength && path.front() == '/' &&
           path.find('\0') == std::string_view::npos;
}

std::string EncodeHandOver(const std::vector<std::string>& paths) {
    if (paths.size() > HandOver::MaxPaths) return {};
    std::string out(HandOver::Magic);
    PutWord(out, static_cast<std::uint32_t>(paths.size()));
    for (const std::string& p : paths) {
        if (!CanHandOver(p)) return {};
        PutWord(out, static_cast<std::uint32_t>(p.size()));
        out += p;
    }
    return out;
}

HandOverParse ParseHandOver(std::string_view bytes) {
    using Status = HandOverParse::Status;
    // Paths are given only with a whole message: NeedMore and Invalid carry none.
    HandOverParse result;
    std::vector<std::string> paths;
    const auto invalid = [&result] {
        result.State = Status::Invalid;
        return result;
    };
    const std::string_view magic = HandOver::Magic;
    if (bytes.substr(0, magic.size()) != magic.substr(0, bytes.size())) return invalid();
    if (bytes.size() < magic.size() + 4) return result;
    const std::uint32_t count = Word(bytes, magic.size());
    if (count > HandOver::MaxPaths) return invalid();
    std::size_t at = magic.size() + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (bytes.size() - at < 4) return result;
        const std::uint32_t length = Word(bytes, at);
        if (length == 0 || length > HandOver::MaxPathLength) return invalid();
        at += 4;
        // What has come of the path so far must already be a start of one.
        const std::string_view part = bytes.substr(at, length);
        if ((!part.empty() && part.front() != '/') || part.find('\0') != std::string_view::npos) return invalid();
        if (part.size() < length) return result;
        paths.emplace_back(part);
        at += length;
    }
    if (at != bytes.size()) return invalid();
    result.State = Status::Complete;
    result.Paths = std::move(paths);
    return result;
}

std::string HandOverSocketPath(std::string_view runtimeDir, std::string_view display) {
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
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace lorikeet
