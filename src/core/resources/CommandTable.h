#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Commands.h"

namespace lorikeet {

// Virtual-key codes of the keys the accelerator table names.
namespace VirtualKey {
inline constexpr std::uint16_t BackButton = 0x05;     // the mouse's back and forward buttons
inline constexpr std::uint16_t ForwardButton = 0x06;
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Clear = 0x0C;
inline constexpr std::uint16_t Return = 0x0D;
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Prior = 0x21;  // Page Up
inline constexpr std::uint16_t Next = 0x22;   // Page Down
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = 0x25;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = 0x27;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Digit0 = 0x30;  // the main block's digits, 1 to 9 follow
inline constexpr std::uint16_t A = 0x41;  // the letters' keys are their capitals, B to Z follow
inline constexpr std::uint16_t Multiply = 0x6A;  // keypad *
inline constexpr std::uint16_t Add = 0x6B;       // keypad +
inline constexpr std::uint16_t Subtract = 0x6D;  // keypad -
inline constexpr std::uint16_t Divide = 0x6F;    // keypad /
inline constexpr std::uint16_t F1 = 0x70;        // F2 to F12 follow
inline constexpr std::uint16_t F12 = 0x7B;
inline constexpr std::uint16_t Equals = 0xBB;     // the main block's = and - keys
inline constexpr std::uint16_t MainMinus = 0xBD;

// Function key `n`, 1 to 12.
constexpr std::uint16_t F(int n) { return static_cast<std::uint16_t>(F1 + n - 1); }
// The key of an ASCII capital.
constexpr std::uint16_t Letter(char capital) { return static_cast<std::uint16_t>(A + (capital - 'A')); }
// The key of the main block's top row that stands above function key `n`
// (1 to 12): the digits 1 to 9 and 0, then - and =.
constexpr std::uint16_t TopRow(int n) {
    return n <= 9 ? static_cast<std::uint16_t>(Digit0 + n) : n == 10 ? Digit0 : n == 11 ? MainMinus : Equals;
}
}  // namespace VirtualKey

// Flags of a key binding; the three modifier flags are also the modifier
// bits of a key stroke.
namespace AccelFlag {
inline constexpr std::uint8_t VirtKey = 0x01;   // Key is a virtual key, else a character code
inline constexpr std::uint8_t NoInvert = 0x02;  // using it highlights no menu-bar item
inline constexpr std::uint8_t Shift = 0x04;
inline constexpr std::uint8_t Control = 0x08;
inline constexpr std::uint8_t Alt = 0x10;
inline constexpr std::uint8_t Modifiers = Shift | Control | Alt;
}  // namespace AccelFlag

// A key that gives a command: a virtual key with exactly these modifiers, or
// a character code typed (Ctrl+L is its character 12). Key 0: no key.
struct KeyBinding {
    std::uint8_t Flags = 0;
    std::uint16_t Key = 0;
    friend constexpr bool operator==(const KeyBinding&, const KeyBinding&) = default;
};

// A virtual key with modifiers.
constexpr KeyBinding Vk(std::uint16_t key, std::uint8_t modifiers = 0) {
    return {static_cast<std::uint8_t>(AccelFlag::VirtKey | modifiers), key};
}
// The control code Ctrl with a letter types, matched as a character.
constexpr KeyBinding CtrlCharacter(char capital) { return {0, static_cast<std::uint16_t>(capital - 'A' + 1)}; }
// A printable character typed, which a text box with the focus keeps for itself.
constexpr KeyBinding Typed(char printable) { return {0, static_cast<std::uint16_t>(printable)}; }

// How a key reads in a menu and the status line: "Ctrl+Shift+D", "Esc",
// "/" for the keypad's slash and for the character, "Ctrl+L" for the
// character 12, "Back button" for the mouse's.
std::string KeyText(const KeyBinding& key);
// Keys that do the same, as a menu shows them: "F4 or Ctrl+L"; key 0 is left out.
std::string AlternativeKeysText(std::span<const KeyBinding> keys);

// Who carries a command out. The ui maps each to its code once; the first
// group is a guide window's and does nothing without one, the rest the frame's.
enum class Handler : std::uint8_t {
    Key,  // a key command the view moves by (1 to 9, 13, Last Menu, every other number below 256)
    Find,
    SearchAgain,
    SearchForward,
    SearchBackward,
    FindBar,
    Previous,
    Next,
    Backward,
    Forward,
    Zoom,       // ZoomIn, ZoomOut, ZoomReset
    GuideMenu,  // 501 to 2420: the guide's own menus
    // The frame's.
    Open,
    CloseFrame,  // ends the program
    CloseAll,
    Cascade,
    Tile,
    ArrangeIcons,
    Setup,
    About,
    Help,
    CloseWindow,
    NextWindow,
    PreviousWindow,
    StatusBar,
    SearchAllGuides,
    GoTo,
    Outline,
    CopyLine,  // taking text out of the active guide window
    CopyEntry,
    SaveEntryAs,
    ExportGuide,
    PrintEntry,
    GuideDirectory,
    AddBookmark,  // for the active guide window
    EditBookmarks,
    RecentGuide,  // FirstRecentGuide to LastRecentGuide
    Bookmark,     // FirstBookmark to LastBookmark
    None,         // no one: nothing happens
};

constexpr bool IsGuideWindowHandler(Handler h) { return h <= Handler::GuideMenu; }

// When the frame's menus offer a command.
enum class Availability : std::uint8_t {
    Always,
    GuideWindow,     // needs an active guide window
    Bookmarks,       // needs a bookmark to edit
    StatusBarShown,  // always offered, with a check mark while the status bar shows
    OutlineShown,    // needs an active guide window, checked while it shows its outline
};
// Whether the command's menu item carries a check mark.
constexpr bool IsCheckable(Availability rule) {
    return rule == Availability::StatusBarShown || rule == Availability::OutlineShown;
}

// The popups of the two bars, in their order on the bar.
enum class CuaPopup : std::uint8_t { None, File, Search, Options, Bookmarks, Window, Help };
enum class AltPopup : std::uint8_t { None, Guides, Options, Bookmarks };

// Which of the command's keys a menu item shows after its text.
enum class ShownKeys : std::uint8_t { None, First, FirstTwo, All };

// Where a command stands in one bar: its popup (0 for none), its group (a
// separator stands between groups) and its order in the group, the keys it
// shows and, where this bar says it otherwise, its own text.
struct MenuPlace {
    std::uint8_t Popup = 0;
    std::uint8_t Group = 0;
    std::uint8_t Order = 0;
    ShownKeys Keys = ShownKeys::None;
    std::string_view Text = {};
};

constexpr MenuPlace CuaAt(CuaPopup popup, int group, int order, ShownKeys keys = ShownKeys::None,
                        std::string_view text = {}) {
    return {static_cast<std::uint8_t>(popup), static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(order),
            keys, text};
}
constexpr MenuPlace AltAt(AltPopup popup, int group, int order, ShownKeys keys = ShownKeys::None,
                        std::string_view text = {}) {
    return {static_cast<std::uint8_t>(popup), static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(order),
            keys, text};
}

inline constexpr std::size_t MaxKeysPerCommand = 4;

// One command: its number (or range of numbers), what it is called, who
// carries it out, when it is offered, its keys and its place in each bar.
struct CommandRow {
    CommandId First = 0;
    CommandId Last = 0;      // the same as First but for a range
    std::string_view Text;   // the menu text, an ampersand before the mnemonic; empty for none
    std::string_view Name;   // what it does, for the status line and the accessible description
    Handler By = Handler::None;
    Availability Rule = Availability::Always;
    std::array<KeyBinding, MaxKeysPerCommand> Keys{};  // the first that matches a stroke wins
    MenuPlace InCua{};
    MenuPlace InAlt{};

    constexpr bool Holds(CommandId n) const { return n >= First && n <= Last; }
    constexpr std::size_t KeyCount() const {
        std::size_t n = 0;
        while (n < Keys.size() && Keys[n].Key != 0) ++n;
        return n;
    }
    // The keys as a menu shows them: "F4", "F4 or Ctrl+L", or nothing.
    std::string ShortcutText(ShownKeys shown) const;
    // The status line's words for it: its name and every key, each text
    // once ("Goes back ... (/, Alt+Left, Back button)").
    std::string StatusText() const;
};

// Every command, in the order its keys are matched.
std::span<const CommandRow> CommandTable();

// The row that command number `n` reaches: the first that holds it; never
// null (the numbers below 256 no row names are key commands, every other
// number reaches a row that does nothing).
const CommandRow& RowOf(CommandId n);

// The row of a menu item with command `n`; null when no menu holds it.
const CommandRow* MenuRowOf(CommandId n);

}  // namespace lorikeet
