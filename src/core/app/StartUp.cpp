/*
 * Settles what can be known from the arguments and environment before the toolkit exists: whether
 * to print help or version or show the viewer, and which display platform to ask for.
 * ChooseDisplay works only on the strings passed to it; PlatformOption extracts the one that comes
 * from argv. The platform names are then split and checked one by one to tell whether a missing
 * display rules all of them out.
 */
#include "app/StartUp.h"

#include <vector>

#include "base/Translate.h"

namespace lorikeet {

StartRequest ReadStartRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view arg(argv[i]);
        if (arg == "--") break;
        if (arg == "--goto") {
            // When --goto is the last argument this moves i to argc, and the loop ends without
            // reading past the array.
            ++i;  // the name, whatever it says
            continue;
        }
        if (arg == "--help" || arg == "-h") return StartRequest::Help;
        if (arg == "--version") return StartRequest::Version;
    }
    return StartRequest::Viewer;
}

std::string StartHelpText() {
    return Tr("Start",
              "Usage: lorikeet [--goto NAME] [GUIDE[#OFFSET]...]\n"
              "Shows Norton Guides help databases (.NG files), each guide in a window of the frame.\n"
              "\n"
              "  GUIDE          a guide to open, after those open at the last exit\n"
              "  GUIDE#OFFSET   the guide at its entry at that byte offset\n"
              "  --goto NAME    opens Go To with NAME typed\n"
              "  --help         prints this help\n"
              "  --version      prints the version\n"
              "\n"
              "A viewer already running in the desktop session is handed the guides.\n"
              "Qt's own options (-platform, -style, ...) are taken as well. See lorikeet(1).\n");
}

std::string StartVersionText() { return "lorikeet " LORIKEET_VERSION_TEXT "\n"; }

namespace {

// Splits at semicolons and drops empty names, so "wayland;;xcb" gives two. The views point into
// the caller's text, which must outlive them.
std::vector<std::string_view> Names(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const std::size_t semicolon = list.find(';');
        const std::string_view name = list.substr(0, semicolon);
        if (!name.empty()) names.push_back(name);
        // Must leave before the next line: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would never end.
        if (semicolon == std::string_view::npos) break;
        list.remove_prefix(semicolon + 1);
    }
    return names;
}

// A toolkit option is "name:options", as "xcb:nomousegrab".
bool NeedsDisplay(std::string_view platform) {
    platform = platform.substr(0, platform.find(':'));
    return platform == "xcb" || platform.starts_with("wayland");
}

}  // namespace

DisplayChoice ChooseDisplay(std::string_view qpaPlatform, std::string_view platformOption, std::string_view display,
                            std::string_view waylandDisplay, std::string_view sessionType) {
    DisplayChoice choice;
    // The option outranks the environment: "offscreen" here with "xcb" there asks for offscreen
    // alone.
    std::string asked(!platformOption.empty() ? platformOption : qpaPlatform);
    if (asked.empty()) {
        // Qt on its own would try X11 alone; in a Wayland session Wayland comes first, then X11.
        if (!waylandDisplay.empty() || sessionType == "wayland") choice.Platform = "wayland;xcb";
        // For plain X11 Platform stays unset, and "xcb" serves only the check below.
        asked = choice.Platform.value_or("xcb");
    }
    bool allNeedDisplay = true;
    // One name that needs no display is enough to clear this: "xcb;offscreen" gives false.
    for (const std::string_view name : Names(asked)) allNeedDisplay = allNeedDisplay && NeedsDisplay(name);
    choice.NoDisplay = allNeedDisplay && display.empty() && waylandDisplay.empty();
    return choice;
}

std::string PlatformOption(int argc, const char* const* argv) {
    // Stops one short of the end, since a match needs a value after it.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view arg(argv[i]);
        if (arg == "--") break;
        if ((arg == "-platform" || arg == "--platform") && argv[i + 1]) return argv[i + 1];
    }
    return {};
}

std::string NoDisplayText() {
    return Tr("Start",
              "lorikeet: there is no display to show the viewer on: neither DISPLAY nor WAYLAND_DISPLAY is set. "
              "Start it in a desktop session, or use lorikeet-cli, which needs none.");
}

}  // namespace lorikeet
