/*
 * Turns the command line into the guide paths to open, and words the message for guides that could
 * not be reopened.
 */
#include "app/GuideArguments.h"

#include <filesystem>
#include <string_view>

#include "base/Path.h"

namespace lorikeet {

std::vector<std::string> GuideArguments(int argc, const char* const* argv, const std::string& workingDirectory) {
    std::vector<std::string> guides;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view arg(argv[i]);
        // Only the first "--" is dropped; a later one is a path. No other option is known here, so
        // "-x" is a path even before it.
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
            continue;
        }
        if (arg.empty()) continue;
        const std::filesystem::path path(arg);
        // With "/home/u" as working directory "a.ng" becomes "/home/u/a.ng"; an absolute path
        // stays as given.
        guides.push_back(path.is_absolute() || workingDirectory.empty()
                             ? std::string(arg)
                             : (std::filesystem::path(workingDirectory) / path).string());
    }
    return guides;
}

std::string ReopenFailureText(const std::vector<FailedReopen>& failures) {
    // An empty list still gets the plural heading.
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
