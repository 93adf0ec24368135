#include "app/GuideArguments.h"

#include <string_view>

#include "base/Path.h"

namespace lorikeet {

namespace {

// The working directory comes from getcwd, so it holds no links and a
// leading "." or ".." of a relative name can be folded into it without
// changing which file opens; later ".." may follow a link and stay as written.
std::string Absolute(std::string_view arg, const std::string& workingDirectory) {
    std::string base = workingDirectory;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    while (!arg.empty()) {
        const size_t slash = arg.find('/');
        const std::string_view first = arg.substr(0, slash);
        if (first == ".") {
        } else if (first == "..") {
            const size_t cut = base.rfind('/');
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

}  // namespace

std::vector<std::string> GuideArguments(int argc, const char* const* argv, const std::string& workingDirectory) {
    std::vector<std::string> guides;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view arg(argv[i]);
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
            continue;
        }
        if (arg.empty()) continue;
        guides.push_back(arg.front() == '/' || workingDirectory.empty() ? std::string(arg)
                                                                        : Absolute(arg, workingDirectory));
    }
    return guides;
}

std::string ReopenFailureText(const std::vector<FailedReopen>& failures) {
    std::string text = failures.size() == 1 ? "A guide open at the last exit could not be opened again:\n"
                                            : "Guides open at the last exit could not be opened again:\n";
    for (const FailedReopen& f : failures) {
        text += '\n';
        text += DisplayPath(f.Path);
        text += ": ";
        text += ErrorText(f.Error);
    }
    return text;
}

}  // namespace lorikeet
