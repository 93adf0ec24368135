/*
 * Checks two decisions made from the command line and the environment when the program starts:
 * whether to show help, the version or the viewer, and which display platform to ask Qt for. Both
 * are plain functions of their arguments, so tables of cases drive them without a window or a
 * changed environment. The platform named on the command line is read by a function of its own,
 * and its result is one of the inputs to the display choice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/StartUp.h"

namespace lorikeet {
namespace {

StartRequest RequestOf(std::vector<const char*> args) {
    // Puts the program's name first, as in main's argv, where the reading of options starts behind
    // it.
    args.insert(args.begin(), "lorikeet");
    return ReadStartRequest(static_cast<int>(args.size()), args.data());
}

TEST(StartUp, HelpAndVersionAreAskedForBeforeTheEndOfOptionsAndNotAsGoTosName) {
    using enum StartRequest;
    struct Case {
        std::vector<const char*> args;
        StartRequest expected;
    };
    const Case cases[] = {
        {{}, Viewer},
        {{"--help"}, Help},
        {{"-h"}, Help},
        {{"--version"}, Version},
        {{"guide.ng", "--version", "--help"}, Version},  // the first wins
        {{"--goto", "--help"}, Viewer},                  // Go To for the name "--help"
        {{"--goto", "--help", "--version"}, Version},
        {{"--", "--help"}, Viewer},                      // a guide of that name
        {{"--helpful.ng"}, Viewer},
    };
    // The first case has no arguments, and calling back() on an empty vector is undefined, hence
    // the test for empty.
    for (const Case& c : cases) EXPECT_EQ(RequestOf(c.args), c.expected) << (c.args.empty() ? "" : c.args.back());
    EXPECT_TRUE(StartVersionText().starts_with("lorikeet "));
    EXPECT_TRUE(StartHelpText().starts_with("Usage: lorikeet"));
}

TEST(StartUp, AWaylandSessionFallsBackToX11AndNoDisplayAtAllIsSaidSo) {
    // An empty string stands for a variable or option that is not set. A platform of nullopt
    // leaves the choice to Qt.
    struct Case {
        const char* qpa;
        const char* option;
        const char* display;
        const char* wayland;
        const char* session;
        std::optional<std::string> platform;
        bool noDisplay;
    };
    // A platform list lacks a display only if every name in it needs one: "xcb;vnc" passes because
    // of vnc, while "xcb:nomousegrab;wayland-egl" does not. What follows a colon belongs to the
    // platform's own settings.
    const Case cases[] = {
        {"", "", ":0", "", "x11", std::nullopt, false},                 // X11: Qt's own choice
        {"", "", ":0", "wayland-0", "wayland", "wayland;xcb", false},  // Wayland first, X11 behind it
        {"", "", "", "wayland-0", "", "wayland;xcb", false},
        {"", "", ":0", "", "wayland", "wayland;xcb", false},           // the compositor's socket is gone
        {"", "", "", "", "", std::nullopt, true},                      // nothing to show on
        {"", "", "", "", "wayland", "wayland;xcb", true},
        {"wayland", "", ":0", "wayland-0", "wayland", std::nullopt, false},  // the user's choice stands
        {"xcb", "", "", "", "", std::nullopt, true},
        {"xcb:nomousegrab;wayland-egl", "", "", "", "", std::nullopt, true},
        {"offscreen", "", "", "", "", std::nullopt, false},            // needs no display
        {"", "offscreen", "", "", "", std::nullopt, false},            // -platform offscreen
        {"offscreen", "xcb", "", "", "", std::nullopt, true},          // the option before the variable
        {"xcb;vnc", "", "", "", "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const DisplayChoice choice = ChooseDisplay(c.qpa, c.option, c.display, c.wayland, c.session);
        EXPECT_EQ(choice.Platform, c.platform) << c.qpa << "|" << c.option << "|" << c.display << "|" << c.wayland;
        EXPECT_EQ(choice.NoDisplay, c.noDisplay) << c.qpa << "|" << c.option << "|" << c.display << "|" << c.wayland;
    }
    const char* args[] = {"lorikeet", "guide.ng", "-platform", "offscreen", "--", "-platform", "xcb"};
    // The second -platform stands after "--", where options end, so xcb is not taken.
    EXPECT_EQ(PlatformOption(7, args), "offscreen");
    EXPECT_EQ(PlatformOption(3, args), "");  // an option without its value
}

}  // namespace
}  // namespace lorikeet
