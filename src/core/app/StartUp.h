#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lorikeet {

// What a start asks for before the toolkit is made: the help or the version
// (printed, exit 0, no display needed) or the viewer. "--help", "-h" and
// "--version" count anywhere before a first "--", but not as the name after
// "--goto"; the first of them wins.
enum class StartRequest { Viewer, Help, Version };
StartRequest ReadStartRequest(int argc, const char* const* argv);

std::string StartHelpText();     // the usage, a few lines ending in a line break
std::string StartVersionText();  // "lorikeet 0.91\n"

// The display the viewer is shown on, from the environment (an unset
// variable is empty) and the toolkit's "-platform NAME" option (empty for
// none). Left to itself under Wayland, the viewer asks for Wayland and then
// X11, so a session whose compositor is gone still shows it through X11.
struct DisplayChoice {
    std::optional<std::string> Platform;  // what QT_QPA_PLATFORM is to be set to; none: leave it
    bool NoDisplay = false;  // every platform asked for needs a display, and neither variable names one
};
DisplayChoice ChooseDisplay(std::string_view qpaPlatform, std::string_view platformOption, std::string_view display,
                            std::string_view waylandDisplay, std::string_view sessionType);
// The "-platform" option's value in argv, as the toolkit reads it; empty for none.
std::string PlatformOption(int argc, const char* const* argv);

// Said on standard error when there is no display, in place of the toolkit's abort.
std::string NoDisplayText();

}  // namespace lorikeet
