/*
 * Finds the viewer's help guide from the program's own folder and words the message for when there
 * is none. The candidate list is the shared piece: the search walks it in order, and the message
 * prints the same list, so what the user reads matches what was tried.
 */
#include "app/HelpGuide.h"

#include <filesystem>
#include <system_error>

#include "base/Path.h"
#include "base/Translate.h"

namespace lorikeet {

std::vector<std::string> HelpGuideCandidates(std::string_view programDir) {
    if (programDir.empty()) return {};
    const std::filesystem::path dir(programDir);
    const std::string name(HelpGuideFileName);
    // Normalising works on the text alone, so neither path need exist: "/opt/bin" gives
    // "/opt/share/lorikeet/lorikeet-help.ng", then "/opt/bin/help/lorikeet-help.ng".
    return {(dir / ".." / "share" / "lorikeet" / name).lexically_normal().string(),
            (dir / "help" / name).lexically_normal().string()};
}

std::string FindHelpGuide(const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates) {
        // With an error code a missing or unreadable place counts as no file and the next is
        // tried, where the other overload would throw.
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return {};
}

std::string HelpGuideMissingText(const std::vector<std::string>& candidates) {
    if (candidates.empty()) return Filled(Tr("Help", "Lorikeet's help guide (%1) was not found."), {HelpGuideFileName});
    std::string places;
    for (const std::string& c : candidates) places += "\n" + DisplayPath(c);
    return Filled(Tr("Help", "Lorikeet's help guide (%1) was not found. It was looked for as:\n%2\n\nInstalling "
                             "Lorikeet puts it into share/lorikeet beside the program's bin folder."),
                  {HelpGuideFileName, places});
}

}  // namespace lorikeet
