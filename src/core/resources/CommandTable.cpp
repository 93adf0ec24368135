#include "resources/CommandTable.h"

#include "base/Translate.h"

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
    One(Command::End, {}, LK_TEXT("Commands", "Selects the last line"), Handler::Key, Always, {Vk(VK::End)}),
    One(Command::Down, {}, LK_TEXT("Commands", "Selects the next line"), Handler::Key, Always, {Vk(VK::Down)}),
    One(Command::PageDown, {}, LK_TEXT("Commands", "Moves a page down"), Handler::Key, Always, {Vk(VK::Next)}),
    One(Command::Left, {}, LK_TEXT("Commands", "Scrolls to the left"), Handler::Key, Always, {Vk(VK::Left)}),
    One(Command::Right, {}, LK_TEXT("Commands", "Scrolls to the right"), Handler::Key, Always, {Vk(VK::Right)}),
    One(Command::Home, {}, LK_TEXT("Commands", "Selects the first line"), Handler::Key, Always, {Vk(VK::Home)}),
    One(Command::Up, {}, LK_TEXT("Commands", "Selects the line before"), Handler::Key, Always, {Vk(VK::Up)}),
    One(Command::PageUp, {}, LK_TEXT("Commands", "Moves a page up"), Handler::Key, Always, {Vk(VK::Prior)}),
    One(Command::Enter, {}, LK_TEXT("Commands", "Follows the selected line"), Handler::Key, Always, {Vk(VK::Return)}),
    // LK_TEXT("Commands", "&Exit") shares End's number; chosen from the menu it closes the program.
    One(Command::Exit, LK_TEXT("Commands", "&Exit"), LK_TEXT("Commands", "Ends Lorikeet"), Handler::CloseFrame, Always, {}, CuaAt(C::File, 3, 1)),

    One(Command::Open, LK_TEXT("Commands", "&Open"), LK_TEXT("Commands", "Opens a guide"), Handler::Open, Always, {Vk(VK::F(3))},
        CuaAt(C::File, 1, 1, First), AltAt(A::Guides, 1, 1, First)),
    One(Command::GuideDirectory, LK_TEXT("Commands", "Guide &Directory..."), LK_TEXT("Commands", "Lists the guides of the guide folders"),
        Handler::GuideDirectory, Always, {Vk(VK::Letter('D'), Control | Shift)}, CuaAt(C::File, 1, 2, First),
        AltAt(A::Guides, 1, 2, First)),
    One(Command::CloseFrame, LK_TEXT("Commands", "&Close"), LK_TEXT("Commands", "Ends Lorikeet"), Handler::CloseFrame, Always, {}, CuaAt(C::File, 1, 3)),
    One(Command::CloseAll, LK_TEXT("Commands", "Close &all"), LK_TEXT("Commands", "Closes every guide window"), Handler::CloseAll, Always, {},
        CuaAt(C::File, 1, 4), AltAt(A::Guides, 1, 9)),
    One(Command::CopyLine, LK_TEXT("Commands", "Cop&y Line"), LK_TEXT("Commands", "Copies the selected line"), Handler::CopyLine, NeedsWindow,
        {Vk(VK::Letter('C'), Control), Vk(VK::Insert, Control)}, CuaAt(C::File, 2, 1, First),
        AltAt(A::Guides, 2, 1, First)),
    One(Command::CopyEntry, LK_TEXT("Commands", "Copy E&ntry"), LK_TEXT("Commands", "Copies the whole entry"), Handler::CopyEntry, NeedsWindow,
        {Vk(VK::Letter('C'), Control | Shift)}, CuaAt(C::File, 2, 2, First), AltAt(A::Guides, 2, 2, First)),
    One(Command::SaveEntryAs, LK_TEXT("Commands", "&Save Entry As..."), LK_TEXT("Commands", "Saves the entry as text, a web page or Markdown"),
        Handler::SaveEntryAs, NeedsWindow, {Vk(VK::Letter('S'), Control)}, CuaAt(C::File, 2, 3, First),
        AltAt(A::Guides, 2, 3, First)),
    One(Command::ExportGuide, LK_TEXT("Commands", "Export &Guide..."), LK_TEXT("Commands", "Writes the whole guide into a folder"), Handler::ExportGuide,
        NeedsWindow, {}, CuaAt(C::File, 2, 4), AltAt(A::Guides, 2, 4)),
    One(Command::PrintEntry, LK_TEXT("Commands", "&Print Entry..."), LK_TEXT("Commands", "Prints the entry"), Handler::PrintEntry, NeedsWindow,
        {Vk(VK::Letter('P'), Control)}, CuaAt(C::File, 2, 5, First), AltAt(A::Guides, 2, 5, First)),

    One(Command::Find, LK_TEXT("Commands", "&Search"), LK_TEXT("Commands", "Finds text in the guide"), Handler::Find, Always, {Vk(VK::F(7))},
        CuaAt(C::Search, 1, 1, First), AltAt(A::Options, 1, 1, First)),
    One(Command::SearchAgain, LK_TEXT("Commands", "S&earch Again"), LK_TEXT("Commands", "Finds the same text again"), Handler::SearchAgain, Always,
        {Vk(VK::F(4)), CtrlCharacter('L')}, CuaAt(C::Search, 1, 2, First), AltAt(A::Options, 1, 2, All)),
    One(Command::SearchAllGuides, LK_TEXT("Commands", "Search &All Guides..."), LK_TEXT("Commands", "Finds text in many guides at once"),
        Handler::SearchAllGuides, Always, {Vk(VK::Letter('F'), Control | Shift)}, CuaAt(C::Search, 1, 3, First),
        AltAt(A::Guides, 1, 3, First)),
    One(Command::GoTo, LK_TEXT("Commands", "&Go To..."), LK_TEXT("Commands", "Finds an entry by name in every guide"), Handler::GoTo, Always,
        {Vk(VK::Letter('K'), Control)}, CuaAt(C::Search, 1, 4, First), AltAt(A::Guides, 1, 4, First, LK_TEXT("Commands", "Go To &Entry..."))),

    One(Command::LastMenu, LK_TEXT("Commands", "&Last Menu"), LK_TEXT("Commands", "Goes back to the guide's menu"), Handler::Key, Always,
        {Vk(VK::Escape), Vk(VK::Clear)}, CuaAt(C::Options, 1, 1, First), AltAt(A::Options, 1, 3, First)),
    One(Command::Previous, LK_TEXT("Commands", "&Previous"), LK_TEXT("Commands", "Goes back to the entry shown before"), Handler::Previous, Always,
        {Vk(VK::Divide)}, CuaAt(C::Options, 1, 2, First), AltAt(A::Options, 1, 4, First)),
    One(Command::Next, LK_TEXT("Commands", "&Next"), LK_TEXT("Commands", "Goes forth to the entry shown after"), Handler::Next, Always, {Vk(VK::Multiply)},
        CuaAt(C::Options, 1, 3, First), AltAt(A::Options, 1, 5, First)),
    One(Command::Backward, LK_TEXT("Commands", "&Backward"), LK_TEXT("Commands", "Shows the entry before this one in the guide"), Handler::Backward, Always,
        {Vk(VK::Subtract)}, CuaAt(C::Options, 1, 4, First), AltAt(A::Options, 1, 6, First)),
    One(Command::Forward, LK_TEXT("Commands", "&Forward"), LK_TEXT("Commands", "Shows the entry after this one in the guide"), Handler::Forward, Always,
        {Vk(VK::Add)}, CuaAt(C::Options, 1, 5, First), AltAt(A::Options, 1, 7, First)),
    One(Command::Help, LK_TEXT("Commands", "&Help"), LK_TEXT("Commands", "Opens Lorikeet's help"), Handler::Help, Always, {Vk(VK::F(1))},
        CuaAt(C::Help, 1, 1, First, LK_TEXT("Commands", "&Contents")), AltAt(A::Options, 1, 8, First)),
    One(Command::About, LK_TEXT("Commands", "&About"), LK_TEXT("Commands", "Shows the guide's credits and Lorikeet's"), Handler::About, Always,
        {Vk(VK::F(10), Shift)}, CuaAt(C::Help, 1, 2), AltAt(A::Options, 1, 10, First)),
    One(Command::Setup, LK_TEXT("Commands", "Setu&p"), LK_TEXT("Commands", "Changes the settings"), Handler::Setup, Always, {Vk(VK::F(10), Shift | Alt)},
        CuaAt(C::Options, 1, 6), AltAt(A::Options, 1, 9, First)),
    One(Command::StatusBar, LK_TEXT("Commands", "S&tatus Bar"), LK_TEXT("Commands", "Shows or hides the status bar"), Handler::StatusBar,
        Availability::StatusBarShown, {}, CuaAt(C::Options, 1, 7), AltAt(A::Options, 1, 11)),
    One(Command::Outline, LK_TEXT("Commands", "O&utline"), LK_TEXT("Commands", "Shows or hides the guide's menus beside its text"), Handler::Outline,
        Availability::OutlineShown, {Vk(VK::Letter('O'), Control | Shift)}, CuaAt(C::Options, 1, 8, First),
        AltAt(A::Options, 1, 12, First)),

    One(Command::AddBookmark, LK_TEXT("Commands", "&Add Bookmark..."), LK_TEXT("Commands", "Keeps the place shown as a bookmark"), Handler::AddBookmark,
        NeedsWindow, {Vk(VK::Letter('D'), Control)}, CuaAt(C::Bookmarks, 1, 1, First),
        AltAt(A::Bookmarks, 1, 1, First)),
    One(Command::EditBookmarks, LK_TEXT("Commands", "&Edit Bookmarks..."), LK_TEXT("Commands", "Renames, orders and removes bookmarks"),
        Handler::EditBookmarks, Availability::Bookmarks, {}, CuaAt(C::Bookmarks, 1, 2), AltAt(A::Bookmarks, 1, 2)),

    One(Command::Cascade, LK_TEXT("Commands", "&Cascade"), LK_TEXT("Commands", "Cascades the guide windows"), Handler::Cascade, Always,
        {Vk(VK::F(5), Shift)}, CuaAt(C::Window, 1, 1, First), AltAt(A::Guides, 1, 5, First)),
    One(Command::Tile, LK_TEXT("Commands", "&Tile"), LK_TEXT("Commands", "Tiles the guide windows"), Handler::Tile, Always, {Vk(VK::F(4), Shift)},
        CuaAt(C::Window, 1, 2, First), AltAt(A::Guides, 1, 6, First)),
    One(Command::ArrangeIcons, LK_TEXT("Commands", "Arrange &Icons"), LK_TEXT("Commands", "Lines up the minimised guide windows"), Handler::ArrangeIcons,
        Always, {}, CuaAt(C::Window, 1, 3), AltAt(A::Guides, 1, 7)),
    // One guide window at a time, as MDI programs and the desktop close and switch them.
    One(Command::CloseWindow, LK_TEXT("Commands", "Close &Window"), LK_TEXT("Commands", "Closes the active guide window"), Handler::CloseWindow, NeedsWindow,
        {Vk(VK::F(4), Control), Vk(VK::Letter('W'), Control)}, CuaAt(C::Window, 2, 1, First),
        AltAt(A::Guides, 1, 8, First)),
    One(Command::NextWindow, {}, LK_TEXT("Commands", "Activates the next guide window"), Handler::NextWindow, NeedsWindow,
        {Vk(VK::F(6), Control), Vk(VK::Tab, Control)}),
    One(Command::PreviousWindow, {}, LK_TEXT("Commands", "Activates the guide window before"), Handler::PreviousWindow, NeedsWindow,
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
        case VK::Tab: return LK_TEXT("Keys", "Tab");
        case VK::Clear: return LK_TEXT("Keys", "Clear");
        case VK::Return: return LK_TEXT("Keys", "Enter");
        case VK::Escape: return LK_TEXT("Keys", "Esc");
        case VK::Prior: return LK_TEXT("Keys", "Page Up");
        case VK::Next: return LK_TEXT("Keys", "Page Down");
        case VK::End: return LK_TEXT("Keys", "End");
        case VK::Home: return LK_TEXT("Keys", "Home");
        case VK::Left: return LK_TEXT("Keys", "Left");
        case VK::Up: return LK_TEXT("Keys", "Up");
        case VK::Right: return LK_TEXT("Keys", "Right");
        case VK::Down: return LK_TEXT("Keys", "Down");
        case VK::Insert: return LK_TEXT("Keys", "Insert");
        case VK::Multiply: return "*";
        case VK::Add: return "+";
        case VK::Subtract: return "-";
        case VK::Divide: return "/";
        default: return nullptr;
    }
}

}  // namespace

std::string KeyText(const KeyBinding& key) {
    std::string text;
    if (!(key.Flags & VirtKey)) {
        // Characters below 32 are typed with Ctrl and a letter.
        if (key.Key >= 1 && key.Key <= 26)
            return Tr("Keys", key.Flags & Alt ? "Ctrl+Alt+" : "Ctrl+") + static_cast<char>('A' + key.Key - 1);
        return std::string(1, static_cast<char>(key.Key));
    }
    if (key.Flags & Control) text += Tr("Keys", "Ctrl+");
    if (key.Flags & Shift) text += Tr("Keys", "Shift+");
    if (key.Flags & Alt) text += Tr("Keys", "Alt+");
    if (const char* name = VirtualKeyName(key.Key)) {
        text += Tr("Keys", name);
    } else if (key.Key >= VK::F1 && key.Key <= VK::F12) {
        text += "F" + std::to_string(key.Key - VK::F1 + 1);
    } else if (key.Key >= VK::A && key.Key <= VK::Letter('Z')) {
        text += static_cast<char>('A' + (key.Key - VK::A));
    } else if (key.Key >= '0' && key.Key <= '9') {
        text += static_cast<char>(key.Key);
    } else {
        text += Filled(Tr("Keys", "key %1"), {std::to_string(key.Key)});
    }
    return text;
}

std::string CommandRow::ShortcutText(ShownKeys shown) const {
    const std::size_t count = shown == ShownKeys::None ? 0 : shown == ShownKeys::First ? std::min<std::size_t>(KeyCount(), 1) : KeyCount();
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text = i == 0 ? KeyText(Keys[i]) : Filled(Tr("Keys", "%1 or %2"), {text, KeyText(Keys[i])});
    return text;
}

std::string CommandRow::StatusText() const {
    std::string text = Translated("Commands", Name);
    const std::size_t count = KeyCount();
    for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? " (" : ", ") + KeyText(Keys[i]);
    if (count > 0) text += ')';
    return text;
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
