/*
 * Holds the commands in one compile-time table and answers questions about it: which row a number
 * belongs to, and how a row's keys read in a menu or a status text. Each row ties a number, or a
 * range of them, to a handler, a rule for when it is available, its keys and its places in two
 * menu bars. Rows are searched from the top and the first that fits wins, so single commands stand
 * before the ranges and the catch-all ranges last. The accelerator table copies the keys in this
 * same order. Texts lie untranslated in the rows and are translated each time a key or status text
 * is built.
 */
#include "resources/CommandTable.h"

#include <algorithm>
#include <vector>

#include "base/Translate.h"

namespace lorikeet {
namespace {

using namespace AccelFlag;
namespace VK = VirtualKey;
using enum ShownKeys;
using C = CuaPopup;
using A = AltPopup;

// A row for one command, whose number is both ends of its range. Keys left out of the braces stay
// at key 0, which marks an unused place. A menu place left out has popup 0, so the command is not
// in that bar: Close has a place in one bar, Next Window in neither.
constexpr CommandRow One(CommandId id, std::string_view text, std::string_view name, Handler by,
                         Availability rule, std::array<KeyBinding, MaxKeysPerCommand> keys, MenuPlace cua = {},
                         MenuPlace alt = {}) {
    // The values go in by position, so this list must keep the order of CommandRow's members.
    // Neighbours of one type, the two texts or the two menu places, could be swapped without an
    // error from the compiler.
    return {id, id, text, name, by, rule, keys, cua, alt};
}
// A row for a run of numbers, both ends included. It has no keys, so it adds nothing to the
// accelerator table, and no menu places, so MenuRowOf passes over it.
constexpr CommandRow Range(CommandId first, CommandId last, Handler by) {
    return {first, last, {}, {}, by, Availability::Always, {}, {}, {}};
}

// Short names for the two rules the rows share; Status Bar, Outline and Edit Bookmarks spell out
// their own.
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

    One(Command::Open, LK_TEXT("Commands", "&Open"), LK_TEXT("Commands", "Opens a guide"), Handler::Open, Always, {Vk(VK::F(3)), Vk(VK::Letter('O'), Control)},
        CuaAt(C::File, 1, 1, All), AltAt(A::Guides, 1, 1, All)),
    One(Command::GuideDirectory, LK_TEXT("Commands", "Guide &Directory..."), LK_TEXT("Commands", "Lists the guides of the guide folders"),
        Handler::GuideDirectory, Always, {Vk(VK::Letter('D'), Control | Shift)}, CuaAt(C::File, 1, 2, First),
        AltAt(A::Guides, 1, 2, First)),
    // CUA's File > Close closes the document, which here is the guide window.
    One(Command::Close, LK_TEXT("Commands", "&Close"), LK_TEXT("Commands", "Closes the active guide window"), Handler::CloseWindow, NeedsWindow,
        {Vk(VK::Letter('W'), Control)}, CuaAt(C::File, 1, 3, First)),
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
    One(Command::Exit, LK_TEXT("Commands", "E&xit"), LK_TEXT("Commands", "Ends Lorikeet"), Handler::CloseFrame, Always, {Vk(VK::Letter('Q'), Control)},
        CuaAt(C::File, 3, 1, First), AltAt(A::Guides, 3, 1, First)),

    One(Command::Find, LK_TEXT("Commands", "&Search"), LK_TEXT("Commands", "Finds text in the guide"), Handler::Find, Always, {Vk(VK::F(7))},
        CuaAt(C::Search, 1, 1, First), AltAt(A::Options, 1, 1, First)),
    One(Command::SearchAgain, LK_TEXT("Commands", "S&earch Again"), LK_TEXT("Commands", "Finds the same text again"), Handler::SearchAgain, Always,
        {Vk(VK::F(4)), CtrlCharacter('L')}, CuaAt(C::Search, 1, 2, First), AltAt(A::Options, 1, 2, All)),
    One(Command::SearchForward, LK_TEXT("Commands", "Search Again For&ward"), LK_TEXT("Commands", "Finds the same text again further on"),
        Handler::SearchForward, Always, {Vk(VK::Letter('G'), Control)}, CuaAt(C::Search, 1, 3, First),
        AltAt(A::Options, 1, 2, First)),
    One(Command::SearchBackward, LK_TEXT("Commands", "Search Again Bac&kward"), LK_TEXT("Commands", "Finds the same text again further back"),
        Handler::SearchBackward, Always, {Vk(VK::Letter('G'), Control | Shift)}, CuaAt(C::Search, 1, 4, First),
        AltAt(A::Options, 1, 2, First)),
    // After the searches again in both bars.
    One(Command::FindBar, LK_TEXT("Commands", "F&ind as You Type"), LK_TEXT("Commands", "Finds text in the entry as it is typed"), Handler::FindBar,
        NeedsWindow, {Vk(VK::Letter('F'), Control)}, CuaAt(C::Search, 1, 4, First), AltAt(A::Options, 1, 2, First)),
    One(Command::SearchAllGuides, LK_TEXT("Commands", "Search &All Guides..."), LK_TEXT("Commands", "Finds text in many guides at once"),
        Handler::SearchAllGuides, Always, {Vk(VK::Letter('F'), Control | Shift)}, CuaAt(C::Search, 1, 5, First),
        AltAt(A::Guides, 1, 3, First)),
    One(Command::GoTo, LK_TEXT("Commands", "&Go To..."), LK_TEXT("Commands", "Finds an entry by name in every guide"), Handler::GoTo, Always,
        {Vk(VK::Letter('K'), Control)}, CuaAt(C::Search, 1, 6, First), AltAt(A::Guides, 1, 4, First, LK_TEXT("Commands", "Go To &Entry..."))),

    One(Command::LastMenu, LK_TEXT("Commands", "&Last Menu"), LK_TEXT("Commands", "Goes back to the guide's menu"), Handler::Key, Always,
        {Vk(VK::Escape), Vk(VK::Clear)}, CuaAt(C::Options, 1, 1, First), AltAt(A::Options, 1, 3, First)),
    // The operators of the main block serve as the keypad's while no text box takes them.
    One(Command::Previous, LK_TEXT("Commands", "&Previous"), LK_TEXT("Commands", "Goes back to the entry shown before"), Handler::Previous, Always,
        {Vk(VK::Divide), Vk(VK::Left, Alt), Typed('/'), Vk(VK::BackButton)}, CuaAt(C::Options, 1, 2, FirstTwo),
        AltAt(A::Options, 1, 4, FirstTwo)),
    One(Command::Next, LK_TEXT("Commands", "&Next"), LK_TEXT("Commands", "Goes forth to the entry shown after"), Handler::Next, Always,
        {Vk(VK::Multiply), Vk(VK::Right, Alt), Typed('*'), Vk(VK::ForwardButton)},
        CuaAt(C::Options, 1, 3, FirstTwo), AltAt(A::Options, 1, 5, FirstTwo)),
    One(Command::Backward, LK_TEXT("Commands", "&Backward"), LK_TEXT("Commands", "Shows the entry before this one in the guide"), Handler::Backward, Always,
        {Vk(VK::Subtract), Typed('-')}, CuaAt(C::Options, 1, 4, First), AltAt(A::Options, 1, 6, First)),
    One(Command::Forward, LK_TEXT("Commands", "&Forward"), LK_TEXT("Commands", "Shows the entry after this one in the guide"), Handler::Forward, Always,
        {Vk(VK::Add), Typed('+')}, CuaAt(C::Options, 1, 5, First), AltAt(A::Options, 1, 7, First)),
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

    // Ctrl with the main block's = (or +, Shift held) or the keypad's +, as browsers zoom.
    One(Command::ZoomIn, LK_TEXT("Commands", "Zoom &In"), LK_TEXT("Commands", "Makes the text larger"), Handler::Zoom, NeedsWindow,
        {Vk(VK::Equals, Control), Vk(VK::Equals, Control | Shift), Vk(VK::Add, Control)},
        CuaAt(C::Options, 2, 1, First), AltAt(A::Options, 2, 1, First)),
    One(Command::ZoomOut, LK_TEXT("Commands", "Zoom &Out"), LK_TEXT("Commands", "Makes the text smaller"), Handler::Zoom, NeedsWindow,
        {Vk(VK::MainMinus, Control), Vk(VK::Subtract, Control)}, CuaAt(C::Options, 2, 2, First),
        AltAt(A::Options, 2, 2, First)),
    One(Command::ZoomReset, LK_TEXT("Commands", "&Actual Size"), LK_TEXT("Commands", "Shows the text at its own size"), Handler::Zoom, NeedsWindow,
        {Vk(VK::Digit0, Control)}, CuaAt(C::Options, 2, 3, First), AltAt(A::Options, 2, 3, First)),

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
    // One guide window at a time, as MDI programs and the desktop close and switch them (Ctrl+W is Close's).
    One(Command::CloseWindow, LK_TEXT("Commands", "Close &Window"), LK_TEXT("Commands", "Closes the active guide window"), Handler::CloseWindow, NeedsWindow,
        {Vk(VK::F(4), Control)}, CuaAt(C::Window, 2, 1, First),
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

// The name of a key, or null for F keys, letters, digits and keys unknown here, which KeyText then
// spells by their range or number. Names come back untranslated, and KeyText passes them through
// Tr.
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
        // The signs read the same whichever block the key lies on: Subtract and MainMinus both
        // give "-". Zoom Out has Ctrl with each of them, so both its keys read "Ctrl+-", and
        // KeyTexts shows that once.
        case VK::Multiply: return "*";
        case VK::Add: return "+";
        case VK::Subtract: return "-";
        case VK::Divide: return "/";
        case VK::Equals: return "=";
        case VK::MainMinus: return "-";
        case VK::BackButton: return LK_TEXT("Keys", "Back button");
        case VK::ForwardButton: return LK_TEXT("Keys", "Forward button");
        default: return nullptr;
    }
}

}  // namespace

// How one key reads to the user. Key is a character or a virtual key depending on VirtKey, so that
// flag is tested before the number is read. An unused binding, key 0 without flags, would come out
// as a text of one zero character, so callers leave those out first.
std::string KeyText(const KeyBinding& key) {
    std::string text;
    // Without VirtKey the number is the character itself: 12 gives 'A' + 12 - 1, which is L, and
    // so "Ctrl+L".
    if (!(key.Flags & VirtKey)) {
        // Characters below 32 are typed with Ctrl and a letter.
        if (key.Key >= 1 && key.Key <= 26)
            return Tr("Keys", key.Flags & Alt ? "Ctrl+Alt+" : "Ctrl+") + static_cast<char>('A' + key.Key - 1);
        // One byte is enough for the characters the rows use here, / * - and +, which are all
        // ASCII.
        return std::string(1, static_cast<char>(key.Key));
    }
    // The modifiers are bits, so they come out in this fixed order however a row lists them: Alt |
    // Shift with F10 still reads "Shift+Alt+F10". Equal bindings therefore give equal texts, which
    // KeyTexts needs to find repeats.
    if (key.Flags & Control) text += Tr("Keys", "Ctrl+");
    if (key.Flags & Shift) text += Tr("Keys", "Shift+");
    if (key.Flags & Alt) text += Tr("Keys", "Alt+");
    if (const char* name = VirtualKeyName(key.Key)) {
        text += Tr("Keys", name);
    } else if (key.Key >= VK::F1 && key.Key <= VK::F12) {
        // The F keys are numbered in a row: F10 lies 9 after F1, and 9 + 1 gives "F10".
        text += "F" + std::to_string(key.Key - VK::F1 + 1);
    } else if (key.Key >= VK::A && key.Key <= VK::Letter('Z')) {
        text += static_cast<char>('A' + (key.Key - VK::A));
    } else if (key.Key >= '0' && key.Key <= '9') {
        // The virtual keys of the main block's digits equal the digits' ASCII codes, so the number
        // is already the character to show, as in "Ctrl+0" for Actual Size.
        text += static_cast<char>(key.Key);
    } else {
        // The last resort: a key without a name shows its number, so the text never ends in a bare
        // "Ctrl+".
        text += Filled(Tr("Keys", "key %1"), {std::to_string(key.Key)});
    }
    return text;
}

namespace {

// The texts of the first `count` keys, each once: the keypad's / and the
// typed one read alike.
std::vector<std::string> KeyTexts(const CommandRow& row, std::size_t count) {
    std::vector<std::string> texts;
    // The limit counts keys, not texts, so a repeat within it makes the list shorter. Previous has
    // the keypad's /, Alt+Left, the typed / and the Back button: a limit of 2 gives "/" and
    // "Alt+Left", and a limit of 4 adds only "Back button". Taking the smaller of the limit and
    // KeyCount keeps the loop within the row's own keys.
    for (std::size_t i = 0; i < std::min(count, row.KeyCount()); ++i)
        if (std::string text = KeyText(row.Keys[i]); std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    return texts;
}

std::string Joined(const std::vector<std::string>& texts, std::string_view between) {
    std::string text;
    // The separator goes before each text but the first, so none leads or trails and an empty list
    // gives an empty text.
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i > 0 ? std::string(between) : std::string()) + texts[i];
    return text;
}

// "F4 or Ctrl+L", in the order a translation gives.
std::string Alternatives(const std::vector<std::string>& texts) {
    std::string text;
    // Each round puts the text so far in %1 and the next key in %2. Zoom In grows from "Ctrl+=" to
    // "Ctrl+= or Ctrl+Shift+=" and then to "Ctrl+= or Ctrl+Shift+= or Ctrl++". With the whole
    // phrase as one pattern a translation can change the order as well as the word.
    for (std::size_t i = 0; i < texts.size(); ++i) text = i == 0 ? texts[i] : Filled(Tr("Keys", "%1 or %2"), {text, texts[i]});
    return text;
}

}  // namespace

// Places with key 0 are dropped wherever they stand, so a list of nothing else gives an empty
// text. Repeats are kept, unlike in KeyTexts; a guide menu item has none, as its keys are an F key
// and a top row key. Item 12 of menu 2 gives "Ctrl+Alt+F12 or Ctrl+Alt+=".
std::string AlternativeKeysText(std::span<const KeyBinding> keys) {
    std::vector<std::string> texts;
    for (const KeyBinding& key : keys)
        if (key.Key != 0) texts.push_back(KeyText(key));
    return Alternatives(texts);
}

// The keys as alternatives, as many as `shown` asks for. Search Again gives "F4" for First and "F4
// or Ctrl+L" for All.
std::string CommandRow::ShortcutText(ShownKeys shown) const {
    // What is left after the three tests is All: it takes the most keys a row can hold, and
    // KeyTexts cuts that down to those the row has.
    const std::size_t count = shown == ShownKeys::None ? 0 : shown == ShownKeys::First ? 1 : shown == ShownKeys::FirstTwo ? 2 : MaxKeysPerCommand;
    return Alternatives(KeyTexts(*this, count));
}

// What the command does, then its keys in brackets, however few of them a menu shows. Before
// translation Previous reads "Goes back to the entry shown before (/, Alt+Left, Back button)".
std::string CommandRow::StatusText() const {
    const std::vector<std::string> keys = KeyTexts(*this, MaxKeysPerCommand);
    const std::string name = Translated("Commands", Name);
    // A command without keys, such as Export Guide, gets its name alone, with no empty brackets.
    return keys.empty() ? name : name + " (" + Joined(keys, ", ") + ")";
}

// The array has static storage, so the span stays valid for the whole run. Its order is part of
// the contract: MakeTable copies it, and a stroke that stands in two rows belongs to the earlier
// one.
std::span<const CommandRow> CommandTable() { return Rows; }

// The row that decides what handles a number. A single command's number also lies in the catch-all
// at the end, so the order settles it, and a row added after that catch-all would never be found.
// A number that no other row names gets Handler::Key below FirstFrameCommand and Handler::None
// from there on.
const CommandRow& RowOf(CommandId n) {
    for (const CommandRow& row : Rows)
        if (row.Holds(n)) return row;
    return Rows.back();  // the last row holds every number
}

// Like RowOf, but just for rows with a place in at least one of the two bars. The keys that move
// the selection, the window switches and the ranges have none and give null, so the result must be
// tested before use. The pointer leads into the constant table and is not the caller's to free.
const CommandRow* MenuRowOf(CommandId n) {
    // A row that holds the number but has no menu place does not end the search; a later row may
    // still have one.
    for (const CommandRow& row : Rows)
        if (row.Holds(n) && (row.InCua.Popup != 0 || row.InAlt.Popup != 0)) return &row;
    return nullptr;
}

}  // namespace lorikeet
