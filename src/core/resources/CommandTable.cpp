#include "resources/CommandTable.h"

#include <algorithm>
#include <vector>

namespace lorikeet {
namespace {

using namespace AccelFlag;
namespace VK = VirtualKey;
using enum ShownKeys;
using C = CuaPopup;
using A = AltPopup;

constexpr CommandRow One(CommandId id, std::string_view text, std::string_view name, Handler by,
                         Availability rule, std::array<KeyBinding, MaxKeysPerCommand> keys, MenuPlace cua = {},
                         MenuPlace alt = {}) {
    return {id, id, text, name, by, rule, keys, cua, alt};
}
constexpr CommandRow Range(CommandId first, CommandId last, Handler by) {
    return {first, last, {}, {}, by, Availability::Always, {}, {}, {}};
}

constexpr Availability Always = Availability::Always;
constexpr Availability NeedsWindow = Availability::GuideWindow;

// A new command is a row here and its handler in the ui. Keys are matched
// in this order: the first row with a stroke wins (Shift+Alt+F10 is Setup's,
// before the guide-menu key listed after the table).
constexpr std::array Rows{
    // The keys the selection moves by; they stand in no menu.
    One(Command::End, {}, "Selects the last line", Handler::Key, Always, {Vk(VK::End)}),
    One(Command::Down, {}, "Selects the next line", Handler::Key, Always, {Vk(VK::Down)}),
    One(Command::PageDown, {}, "Moves a page down", Handler::Key, Always, {Vk(VK::Next)}),
    One(Command::Left, {}, "Scrolls to the left", Handler::Key, Always, {Vk(VK::Left)}),
    One(Command::Right, {}, "Scrolls to the right", Handler::Key, Always, {Vk(VK::Right)}),
    One(Command::Home, {}, "Selects the first line", Handler::Key, Always, {Vk(VK::Home)}),
    One(Command::Up, {}, "Selects the line before", Handler::Key, Always, {Vk(VK::Up)}),
    One(Command::PageUp, {}, "Moves a page up", Handler::Key, Always, {Vk(VK::Prior)}),
    One(Command::Enter, {}, "Follows the selected line", Handler::Key, Always, {Vk(VK::Return)}),

    One(Command::Open, "&Open", "Opens a guide", Handler::Open, Always, {Vk(VK::F(3)), Vk(VK::Letter('O'), Control)},
        CuaAt(C::File, 1, 1, All), AltAt(A::Guides, 1, 1, All)),
    One(Command::GuideDirectory, "Guide &Directory...", "Lists the guides of the guide folders",
        Handler::GuideDirectory, Always, {Vk(VK::Letter('D'), Control | Shift)}, CuaAt(C::File, 1, 2, First),
        AltAt(A::Guides, 1, 2, First)),
    // CUA's File > Close closes the document, which here is the guide window.
    One(Command::Close, "&Close", "Closes the active guide window", Handler::CloseWindow, NeedsWindow,
        {Vk(VK::Letter('W'), Control)}, CuaAt(C::File, 1, 3, First)),
    One(Command::CloseAll, "Close &all", "Closes every guide window", Handler::CloseAll, Always, {},
        CuaAt(C::File, 1, 4), AltAt(A::Guides, 1, 9)),
    One(Command::CopyLine, "Cop&y Line", "Copies the selected line", Handler::CopyLine, NeedsWindow,
        {Vk(VK::Letter('C'), Control), Vk(VK::Insert, Control)}, CuaAt(C::File, 2, 1, First),
        AltAt(A::Guides, 2, 1, First)),
    One(Command::CopyEntry, "Copy E&ntry", "Copies the whole entry", Handler::CopyEntry, NeedsWindow,
        {Vk(VK::Letter('C'), Control | Shift)}, CuaAt(C::File, 2, 2, First), AltAt(A::Guides, 2, 2, First)),
    One(Command::SaveEntryAs, "&Save Entry As...", "Saves the entry as text, a web page or Markdown",
        Handler::SaveEntryAs, NeedsWindow, {Vk(VK::Letter('S'), Control)}, CuaAt(C::File, 2, 3, First),
        AltAt(A::Guides, 2, 3, First)),
    One(Command::ExportGuide, "Export &Guide...", "Writes the whole guide into a folder", Handler::ExportGuide,
        NeedsWindow, {}, CuaAt(C::File, 2, 4), AltAt(A::Guides, 2, 4)),
    One(Command::PrintEntry, "&Print Entry...", "Prints the entry", Handler::PrintEntry, NeedsWindow,
        {Vk(VK::Letter('P'), Control)}, CuaAt(C::File, 2, 5, First), AltAt(A::Guides, 2, 5, First)),
    One(Command::Exit, "E&xit", "Ends Lorikeet", Handler::CloseFrame, Always, {Vk(VK::Letter('Q'), Control)},
        CuaAt(C::File, 3, 1, First), AltAt(A::Guides, 3, 1, First)),

    One(Command::Find, "&Search", "Finds text in the guide", Handler::Find, Always, {Vk(VK::F(7))},
        CuaAt(C::Search, 1, 1, First), AltAt(A::Options, 1, 1, First)),
    One(Command::SearchAgain, "S&earch Again", "Finds the same text again", Handler::SearchAgain, Always,
        {Vk(VK::F(4)), CtrlCharacter('L')}, CuaAt(C::Search, 1, 2, First), AltAt(A::Options, 1, 2, All)),
    One(Command::SearchForward, "Search Again For&ward", "Finds the same text again further on",
        Handler::SearchForward, Always, {Vk(VK::Letter('G'), Control)}, CuaAt(C::Search, 1, 3, First),
        AltAt(A::Options, 1, 2, First)),
    One(Command::SearchBackward, "Search Again Bac&kward", "Finds the same text again further back",
        Handler::SearchBackward, Always, {Vk(VK::Letter('G'), Control | Shift)}, CuaAt(C::Search, 1, 4, First),
        AltAt(A::Options, 1, 2, First)),
    One(Command::SearchAllGuides, "Search &All Guides...", "Finds text in many guides at once",
        Handler::SearchAllGuides, Always, {Vk(VK::Letter('F'), Control | Shift)}, CuaAt(C::Search, 1, 5, First),
        AltAt(A::Guides, 1, 3, First)),
    One(Command::GoTo, "&Go To...", "Finds an entry by name in every guide", Handler::GoTo, Always,
        {Vk(VK::Letter('K'), Control)}, CuaAt(C::Search, 1, 6, First), AltAt(A::Guides, 1, 4, First, "Go To &Entry...")),

    One(Command::LastMenu, "&Last Menu", "Goes back to the guide's menu", Handler::Key, Always,
        {Vk(VK::Escape), Vk(VK::Clear)}, CuaAt(C::Options, 1, 1, First), AltAt(A::Options, 1, 3, First)),
    // The operators of the main block serve as the keypad's while no text box takes them.
    One(Command::Previous, "&Previous", "Goes back to the entry shown before", Handler::Previous, Always,
        {Vk(VK::Divide), Vk(VK::Left, Alt), Typed('/'), Vk(VK::BackButton)}, CuaAt(C::Options, 1, 2, FirstTwo),
        AltAt(A::Options, 1, 4, FirstTwo)),
    One(Command::Next, "&Next", "Goes forth to the entry shown after", Handler::Next, Always,
        {Vk(VK::Multiply), Vk(VK::Right, Alt), Typed('*'), Vk(VK::ForwardButton)},
        CuaAt(C::Options, 1, 3, FirstTwo), AltAt(A::Options, 1, 5, FirstTwo)),
    One(Command::Backward, "&Backward", "Shows the entry before this one in the guide", Handler::Backward, Always,
        {Vk(VK::Subtract), Typed('-')}, CuaAt(C::Options, 1, 4, First), AltAt(A::Options, 1, 6, First)),
    One(Command::Forward, "&Forward", "Shows the entry after this one in the guide", Handler::Forward, Always,
        {Vk(VK::Add), Typed('+')}, CuaAt(C::Options, 1, 5, First), AltAt(A::Options, 1, 7, First)),
    One(Command::Help, "&Help", "Opens Lorikeet's help", Handler::Help, Always, {Vk(VK::F(1))},
        CuaAt(C::Help, 1, 1, First, "&Contents"), AltAt(A::Options, 1, 8, First)),
    One(Command::About, "&About", "Shows the guide's credits and Lorikeet's", Handler::About, Always,
        {Vk(VK::F(10), Shift)}, CuaAt(C::Help, 1, 2), AltAt(A::Options, 1, 10, First)),
    One(Command::Setup, "Setu&p", "Changes the settings", Handler::Setup, Always, {Vk(VK::F(10), Shift | Alt)},
        CuaAt(C::Options, 1, 6), AltAt(A::Options, 1, 9, First)),
    One(Command::StatusBar, "S&tatus Bar", "Shows or hides the status bar", Handler::StatusBar,
        Availability::StatusBarShown, {}, CuaAt(C::Options, 1, 7), AltAt(A::Options, 1, 11)),
    One(Command::Outline, "O&utline", "Shows or hides the guide's menus beside its text", Handler::Outline,
        Availability::OutlineShown, {Vk(VK::Letter('O'), Control | Shift)}, CuaAt(C::Options, 1, 8, First),
        AltAt(A::Options, 1, 12, First)),

    // Ctrl with the main block's = (or +, Shift held) or the keypad's +, as browsers zoom.
    One(Command::ZoomIn, "Zoom &In", "Makes the text larger", Handler::Zoom, NeedsWindow,
        {Vk(VK::Equals, Control), Vk(VK::Equals, Control | Shift), Vk(VK::Add, Control)},
        CuaAt(C::Options, 2, 1, First), AltAt(A::Options, 2, 1, First)),
    One(Command::ZoomOut, "Zoom &Out", "Makes the text smaller", Handler::Zoom, NeedsWindow,
        {Vk(VK::MainMinus, Control), Vk(VK::Subtract, Control)}, CuaAt(C::Options, 2, 2, First),
        AltAt(A::Options, 2, 2, First)),
    One(Command::ZoomReset, "&Actual Size", "Shows the text at its own size", Handler::Zoom, NeedsWindow,
        {Vk(VK::Digit0, Control)}, CuaAt(C::Options, 2, 3, First), AltAt(A::Options, 2, 3, First)),

    One(Command::AddBookmark, "&Add Bookmark...", "Keeps the place shown as a bookmark", Handler::AddBookmark,
        NeedsWindow, {Vk(VK::Letter('D'), Control)}, CuaAt(C::Bookmarks, 1, 1, First),
        AltAt(A::Bookmarks, 1, 1, First)),
    One(Command::EditBookmarks, "&Edit Bookmarks...", "Renames, orders and removes bookmarks",
        Handler::EditBookmarks, Availability::Bookmarks, {}, CuaAt(C::Bookmarks, 1, 2), AltAt(A::Bookmarks, 1, 2)),

    One(Command::Cascade, "&Cascade", "Cascades the guide windows", Handler::Cascade, Always,
        {Vk(VK::F(5), Shift)}, CuaAt(C::Window, 1, 1, First), AltAt(A::Guides, 1, 5, First)),
    One(Command::Tile, "&Tile", "Tiles the guide windows", Handler::Tile, Always, {Vk(VK::F(4), Shift)},
        CuaAt(C::Window, 1, 2, First), AltAt(A::Guides, 1, 6, First)),
    One(Command::ArrangeIcons, "Arrange &Icons", "Lines up the minimised guide windows", Handler::ArrangeIcons,
        Always, {}, CuaAt(C::Window, 1, 3), AltAt(A::Guides, 1, 7)),
    // One guide window at a time, as MDI programs and the desktop close and switch them (Ctrl+W is Close's).
    One(Command::CloseWindow, "Close &Window", "Closes the active guide window", Handler::CloseWindow, NeedsWindow,
        {Vk(VK::F(4), Control)}, CuaAt(C::Window, 2, 1, First),
        AltAt(A::Guides, 1, 8, First)),
    One(Command::NextWindow, {}, "Activates the next guide window", Handler::NextWindow, NeedsWindow,
        {Vk(VK::F(6), Control), Vk(VK::Tab, Control)}),
    One(Command::PreviousWindow, {}, "Activates the guide window before", Handler::PreviousWindow, NeedsWindow,
        {Vk(VK::F(6), Control | Shift), Vk(VK::Tab, Control | Shift)}),

    Range(Command::FirstGuideMenu, Command::LastGuideMenu, Handler::GuideMenu),
    Range(Command::FirstRecentGuide, Command::LastRecentGuide, Handler::RecentGuide),
    Range(Command::FirstBookmark, Command::LastBookmark, Handler::Bookmark),
    // What no row names: a guide window takes every number below 256 as a key
    // command, and nothing else is anyone's.
    Range(0, Command::FirstFrameCommand - 1, Handler::Key),
    Range(0, 0xFFFF, Handler::None),
};

const char* VirtualKeyName(std::uint16_t key) {
    switch (key) {
        case VK::Tab: return "Tab";
        case VK::Clear: return "Clear";
        case VK::Return: return "Enter";
        case VK::Escape: return "Esc";
        case VK::Prior: return "Page Up";
        case VK::Next: return "Page Down";
        case VK::End: return "End";
        case VK::Home: return "Home";
        case VK::Left: return "Left";
        case VK::Up: return "Up";
        case VK::Right: return "Right";
        case VK::Down: return "Down";
        case VK::Insert: return "Insert";
        case VK::Multiply: return "*";
        case VK::Add: return "+";
        case VK::Subtract: return "-";
        case VK::Divide: return "/";
        case VK::Equals: return "=";
        case VK::MainMinus: return "-";
        case VK::BackButton: return "Back button";
        case VK::ForwardButton: return "Forward button";
        default: return nullptr;
    }
}

}  // namespace

std::string KeyText(const KeyBinding& key) {
    std::string text;
    if (!(key.Flags & VirtKey)) {
        // Characters below 32 are typed with Ctrl and a letter.
        if (key.Key >= 1 && key.Key <= 26) return (key.Flags & Alt ? "Ctrl+Alt+" : "Ctrl+") + std::string(1, static_cast<char>('A' + key.Key - 1));
        return std::string(1, static_cast<char>(key.Key));
    }
    if (key.Flags & Control) text += "Ctrl+";
    if (key.Flags & Shift) text += "Shift+";
    if (key.Flags & Alt) text += "Alt+";
    if (const char* name = VirtualKeyName(key.Key)) {
        text += name;
    } else if (key.Key >= VK::F1 && key.Key <= VK::F12) {
        text += "F" + std::to_string(key.Key - VK::F1 + 1);
    } else if (key.Key >= VK::A && key.Key <= VK::Letter('Z')) {
        text += static_cast<char>('A' + (key.Key - VK::A));
    } else if (key.Key >= '0' && key.Key <= '9') {
        text += static_cast<char>(key.Key);
    } else {
        text += "key " + std::to_string(key.Key);
    }
    return text;
}

namespace {

// The texts of the first `count` keys, each once: the keypad's / and the
// typed one read alike.
std::vector<std::string> KeyTexts(const CommandRow& row, std::size_t count) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < std::min(count, row.KeyCount()); ++i)
        if (std::string text = KeyText(row.Keys[i]); std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    return texts;
}

std::string Joined(const std::vector<std::string>& texts, std::string_view between) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i > 0 ? std::string(between) : std::string()) + texts[i];
    return text;
}

}  // namespace

std::string CommandRow::ShortcutText(ShownKeys shown) const {
    const std::size_t count = shown == ShownKeys::None ? 0 : shown == ShownKeys::First ? 1 : shown == ShownKeys::FirstTwo ? 2 : MaxKeysPerCommand;
    return Joined(KeyTexts(*this, count), " or ");
}

std::string CommandRow::StatusText() const {
    const std::vector<std::string> keys = KeyTexts(*this, MaxKeysPerCommand);
    return keys.empty() ? std::string(Name) : std::string(Name) + " (" + Joined(keys, ", ") + ")";
}

std::span<const CommandRow> CommandTable() { return Rows; }

const CommandRow& RowOf(CommandId n) {
    for (const CommandRow& row : Rows)
        if (row.Holds(n)) return row;
    return Rows.back();  // the last row holds every number
}

const CommandRow* MenuRowOf(CommandId n) {
    for (const CommandRow& row : Rows)
        if (row.Holds(n) && (row.InCua.Popup != 0 || row.InAlt.Popup != 0)) return &row;
    return nullptr;
}

}  // namespace lorikeet
