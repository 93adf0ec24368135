#pragma once

#include "base/Commands.h"

namespace lorikeet {

// What a guide window does with a command that reaches it.
enum class CommandRoute : std::uint8_t {
    Search,       // 201: Find Text
    SearchAgain,  // 202
    Previous,   // 204
    Next,       // 205
    Backward,   // 206
    Forward,    // 207
    GuideMenu,  // 501 to 2420: the guide's own menus
    Key,        // every other number below 256, ended there
    Frame,      // 208 Setup, 209 Help, 210 About, and 256 up except the guide menus
};

// What the frame does with a command that reaches it.
enum class FrameCommandRoute {
    Open,
    CloseFrame,
    CloseAll,
    Cascade,
    Tile,
    ArrangeIcons,
    Setup,
    About,
    CloseWindow,
    NextWindow,
    PreviousWindow,
    StatusBar,
    SearchAllGuides,
    // Taking text out of the active guide window.
    CopyLine,
    CopyEntry,
    SaveEntryAs,
    ExportGuide,
    PrintEntry,
    GuideDirectory,
    AddBookmark,    // for the active guide window
    EditBookmarks,
    RecentGuide,    // FirstRecentGuide to LastRecentGuide
    Bookmark,       // FirstBookmark to LastBookmark
    Help,
    Unhandled,  // commands only a guide window acts on: nothing happens
};

CommandRoute RouteGuideCommand(CommandId n);
FrameCommandRoute RouteInFrame(CommandId n);

// Where a command ends up: it goes first to the active guide window, if one
// is open, and reaches the frame only when the window hands it on.
struct CommandDestination {
    bool InGuideWindow = false;
    CommandRoute Guide = CommandRoute::Frame;                // when InGuideWindow
    FrameCommandRoute Frame = FrameCommandRoute::Unhandled;    // otherwise
};
CommandDestination RouteCommand(CommandId n, bool guideWindowOpen);

// The command a chosen menu item carries out. Menu items carry the numbers
// listed for them, and "&Exit" shares End's 1; chosen from a menu, that 1
// closes the program like "&Close". No other menu item uses a key command
// number that moves the selection, so End from the keyboard keeps its meaning.
CommandId MenuChoiceCommand(CommandId itemCommand);

}  // namespace lorikeet
