/*
 * Reads the command line into a list of guides and an optional name for Go To, and words the
 * messages about guides that would not open. ReadStartArguments goes through argv once, makes each
 * path absolute and looks for an entry offset only when no file has the full name. Whether a file
 * exists is asked through a callback. The two failure texts differ in their first line and share
 * the rest, with long paths shortened in the middle.
 */
#include "app/GuideArguments.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "base/Ascii.h"
#include "base/Path.h"
#include "base/Translate.h"

namespace lorikeet {

namespace {

// The working directory comes from getcwd, so it holds no links and a
// leading "." or ".." of a relative name can be folded into it without
// changing which file opens; later ".." may follow a link and stay as written.
std::string Absolute(std::string_view arg, const std::string& workingDirectory) {
    std::string base = workingDirectory;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Each turn takes one leading "." or ".." off `arg`. From "/home/u", "../a/b.ng" cuts the base
    // to "/home" and leaves "a/b.ng", giving "/home/a/b.ng".
    while (!arg.empty()) {
        const size_t slash = arg.find('/');
        const std::string_view first = arg.substr(0, slash);
        if (first == ".") {
        } else if (first == "..") {
            const size_t cut = base.rfind('/');
            // The root's slash is kept: ".." from "/home" gives "/", and from "/" gives "/" again.
            base.resize(cut == 0 || cut == std::string::npos ? 1 : cut);
        } else {
            break;
        }
        arg = slash == std::string_view::npos ? std::string_view() : arg.substr(slash + 1);
        while (!arg.empty() && arg.front() == '/') arg.remove_prefix(1);
    }
    if (arg.empty()) return base;
    return base + (base.back() == '/' ? "" : "/") + std::string(arg);
}

// "name#1234" as the name and the offset; none when `arg` does not end so.
std::optional<std::pair<std::string_view, std::int32_t>> EntryOffset(std::string_view arg) {
    // The last '#' counts, so "a#b#12" is the guide "a#b" at offset 12.
    const std::size_t hash = arg.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == arg.size()) return std::nullopt;
    std::int64_t offset = 0;
    for (char c : arg.substr(hash + 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        offset = offset * 10 + (c - '0');
        // Tested after each digit, so the 64-bit number cannot overflow however many digits
        // follow. 2147483647 passes, 2147483648 does not.
        if (offset > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return std::pair{arg.substr(0, hash), static_cast<std::int32_t>(offset)};
}

}  // namespace

StartArguments ReadStartArguments(int argc, const char* const* argv, const std::string& workingDirectory,
                                  const std::function<bool(const std::string&)>& fileExists) {
    StartArguments result;
    const auto absolute = [&workingDirectory](std::string_view arg) {
        // front() needs a text that is not empty: the loop skips empty arguments, and EntryOffset
        // refuses a '#' in first place. Without a working directory a relative name stays as it
        // is.
        return arg.front() == '/' || workingDirectory.empty() ? std::string(arg) : Absolute(arg, workingDirectory);
    };
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view arg(argv[i]);
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
            continue;
        }
        if (!endOfOptions && (arg == "--goto" || arg.starts_with("--goto="))) {
            std::string_view name;
            // "--goto" alone has 6 characters. "--goto=" has 7, so its name is empty and the next
            // argument is not taken.
            if (arg.size() > 6) {
                name = arg.substr(7);
            } else if (i + 1 < argc && argv[i + 1]) {
                // Takes the next argument whatever it looks like, even "--", and moves past it so
                // that it is not read as a guide.
                name = argv[++i];
            }
            if (!CanHandOverName(name)) {
                result.Error = Filled(Tr("Start", "lorikeet: the name after --goto is longer than %1 bytes"),
                                      {std::to_string(HandOver::MaxNameLength)});
                return result;
            }
            result.GoTo = std::string(name);
            continue;
        }
        if (arg.empty()) continue;
        std::string path = absolute(arg);
        // The full name is tried first, so an existing file called "clip.ng#12" opens as itself.
        if (!fileExists(path)) {
            if (const auto at = EntryOffset(arg)) {
                result.Guides.push_back({absolute(at->first), at->second});
                continue;
            }
        }
        // A missing file is listed too; it is not dropped here.
        result.Guides.push_back({std::move(path), std::nullopt});
    }
    return result;
}

std::string NoEntryAtText(std::int32_t offset) {
    return Filled(Tr("Start", "No entry starts at offset %1 of the guide."), {std::to_string(offset)});
}

namespace {

std::string ShownPath(std::string_view path) {
    const std::string shown = DisplayPath(path);
    if (shown.size() <= OpenFailurePathChars) return shown;
    // The folders it starts with and the file's own name tell it best.
    const std::string_view head = CutUtf8(shown, OpenFailurePathChars / 3);
    // Head, dots and tail make 160 bytes at most. With a head of 53 bytes the tail gets 104, so a
    // path of 200 bytes continues from byte 96. The loop then steps over continuation bytes, so
    // the tail never starts inside a UTF-8 character.
    std::size_t tail = shown.size() - (OpenFailurePathChars - head.size() - 3);
    while (tail < shown.size() && (static_cast<unsigned char>(shown[tail]) & 0xC0) == 0x80) ++tail;
    return std::string(head) + "..." + shown.substr(tail);
}

std::string FailureLines(std::string text, const std::vector<FailedOpen>& failures) {
    // With 12 failures, 10 get a line and the last line says 2 more.
    const std::size_t shown = std::min(failures.size(), OpenFailureLines);
    for (std::size_t i = 0; i < shown; ++i) {
        text += '\n';
        text += ShownPath(failures[i].Path);
        text += ": ";
        text += ErrorText(failures[i].Error);
    }
    if (failures.size() > shown)
        text += "\n" + Filled(Tr("Start", "... and %1 more."), {std::to_string(failures.size() - shown)});
    return text;
}

}  // namespace

std::string OpenFailureText(const std::vector<FailedOpen>& failures) {
    return FailureLines(failures.size() == 1 ? Tr("Start", "This guide could not be opened:\n")
                                             : Tr("Start", "These guides could not be opened:\n"),
                        failures);
}

std::string ReopenFailureText(const std::vector<FailedOpen>& failures) {
    return FailureLines(failures.size() == 1 ? Tr("Start", "A guide open at the last exit could not be opened again:\n")
                                             : Tr("Start", "Guides open at the last exit could not be opened again:\n"),
                        failures);
}

}  // namespace lorikeet
