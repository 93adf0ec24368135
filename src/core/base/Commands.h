#pragma once

#include <cstdint>
#include <optional>

namespace lorikeet {

// Menu items and accelerator keys share one number space.
using CommandId = std::uint16_t;

namespace Command {

// Key commands 1 to 9 follow the digits of the numeric keypad keys that carry
// these functions; there is no 5.
inline constexpr CommandId End = 1;
inline constexpr CommandId Down = 2;
inline constexpr CommandId PageDown = 3;
inline constexpr CommandId Left = 4;
inline constexpr CommandId Right = 6;
inline constexpr CommandId Home = 7;
inline constexpr CommandId Up = 8;
inline constexpr CommandId PageUp = 9;
// The character code of Enter.
inline constexpr CommandId Enter = 13;

inline constexpr CommandId Find = 201;  // "&Search", F7: Find Text
inline constexpr CommandId SearchAgain = 202;
inline constexpr CommandId LastMenu = 203;
inline constexpr CommandId Previous = 204;
inline constexpr CommandId Next = 205;
inline constexpr CommandId Backward = 206;
inline constexpr CommandId Forward = 207;
inline constexpr CommandId Setup = 208;
inline constexpr CommandId Help = 209;
inline constexpr CommandId About = 210;
// Search Again forward or backward, whichever way the Find Text dialog chose.
inline constexpr CommandId SearchForward = 211;
inline constexpr CommandId SearchBackward = 212;

// A guide window takes every number below this one that it has no handler
// for as a key command, and hands the rest to the frame.
inline constexpr CommandId FirstFrameCommand = 256;

inline constexpr CommandId FirstGuideMenu = 501;
inline constexpr CommandId LastGuideMenu = 2420;

// The MDI frame's own commands.
inline constexpr CommandId ArrangeIcons = 24335;
inline constexpr CommandId Tile = 24336;
inline constexpr CommandId Cascade = 24337;
inline constexpr CommandId CloseAll = 24338;
inline constexpr CommandId Open = 24339;
inline constexpr CommandId Close = 24340;  // CUA "&Close": closes the active guide window
// One guide window: close the active one, activate the next or the previous.
inline constexpr CommandId CloseWindow = 24341;
inline constexpr CommandId NextWindow = 24342;
inline constexpr CommandId PreviousWindow = 24343;
inline constexpr CommandId StatusBar = 24344;  // shows or hides the frame's status bar
inline constexpr CommandId SearchAllGuides = 24345;
// Taking text out of the active guide window.
inline constexpr CommandId CopyLine = 24346;
inline constexpr CommandId CopyEntry = 24347;
inline constexpr CommandId SaveEntryAs = 24348;
inline constexpr CommandId ExportGuide = 24349;
inline constexpr CommandId PrintEntry = 24350;
// A home for guides.
inline constexpr CommandId GuideDirectory = 24351;
inline constexpr CommandId AddBookmark = 24352;
inline constexpr CommandId EditBookmarks = 24353;
// Finding an entry by name across guides.
inline constexpr CommandId GoTo = 24354;
// The active guide window's outline of its menus, shown or hidden.
inline constexpr CommandId Outline = 24355;
// Ends the program (Ctrl+Q), from both bars.
inline constexpr CommandId Exit = 24356;
// The active guide window's find bar: text found as it is typed.
inline constexpr CommandId FindBar = 24358;
// The active guide window's zoom: a step larger or smaller, or back to 100 %.
inline constexpr CommandId ZoomIn = 24380;
inline constexpr CommandId ZoomOut = 24381;
inline constexpr CommandId ZoomReset = 24382;
// The recent guides, newest first, and the bookmarks, in their order.
inline constexpr CommandId FirstRecentGuide = 24360;
inline constexpr CommandId LastRecentGuide = 24369;
inline constexpr CommandId FirstBookmark = 24400;
inline constexpr CommandId LastBookmark = 24899;

}  // namespace Command

// A guide has at most this many menus, each with at most this many items.
inline constexpr int GuideMenuLimit = 20;
inline constexpr int GuideMenuItemLimit = 20;

// Item `item` of guide menu `menu` (both from 1).
struct GuideMenuRef {
    int Menu = 0;
    int Item = 0;
    friend constexpr bool operator==(const GuideMenuRef&, const GuideMenuRef&) = default;
};

constexpr bool IsGuideMenuCommand(CommandId n) {
    return n >= Command::FirstGuideMenu && n <= Command::LastGuideMenu;
}

// The command of item `item` of menu `menu`: (menu + 4) x 100 + item; 0 when
// either lies outside 1..20.
constexpr CommandId GuideMenuCommandId(int menu, int item) {
    if (menu < 1 || menu > GuideMenuLimit || item < 1 || item > GuideMenuItemLimit) return 0;
    return static_cast<CommandId>((menu + 4) * 100 + item);
}

// The menu and item a guide-menu command names. Numbers in 501..2420 whose
// last two digits are 00 or 21..99 name no item (a menu has only 20 slots
// after its title), so they give nothing rather than an index past the table.
constexpr std::optional<GuideMenuRef> DecodeGuideMenuCommand(CommandId n) {
    if (!IsGuideMenuCommand(n)) return std::nullopt;
    const int item = n % 100;
    if (item < 1 || item > GuideMenuItemLimit) return std::nullopt;
    return GuideMenuRef{n / 100 - 4, item};
}

}  // namespace lorikeet
