/*
 * Turns key strokes into command numbers and says which keys belong to the items of the first four
 * guide menus. The table is built once, the command rows' keys first and the guide menus' after
 * them, and is then only read. A lookup turns the stroke's key into a virtual key and scans the
 * table for it, then scans again for the typed character; in each scan the first match wins.
 * TextBoxKeeps decides without the table whether a focused text box takes a stroke.
 */
#include "resources/Accelerators.h"

#include <array>
#include <vector>

namespace lorikeet {
namespace {

using namespace AccelFlag;
namespace VK = VirtualKey;

// The first twelve items of the first four guide menus have keys: F1 to F12
// with each of these modifiers.
constexpr std::array<std::uint8_t, 4> GuideMenuModifiers{Alt, Control | Alt, Shift | Alt, Control | Shift | Alt};
constexpr int GuideMenuKeyItems = 12;
// The menus whose F keys the desktop may keep for itself: these also have the top row's.
constexpr int TopRowMenus = 2;

std::vector<AcceleratorEntry> MakeTable() {
    std::vector<AcceleratorEntry> table;
    for (const CommandRow& row : CommandTable())
        for (std::size_t k = 0; k < row.KeyCount(); ++k) table.push_back({row.Keys[k].Flags, row.Keys[k].Key, row.First});
    // Menus 1 and 2 add two entries an item and menus 3 and 4 one, as the empty second place is
    // skipped: 48 + 24 = 72. They come after the rows, so a row wins over the same stroke here.
    for (int menu = 1; menu <= static_cast<int>(GuideMenuModifiers.size()); ++menu)
        for (int item = 1; item <= GuideMenuKeyItems; ++item)
            for (const KeyBinding& key : GuideMenuKeys(menu, item))
                if (key.Key != 0)
                    table.push_back({static_cast<std::uint8_t>(key.Flags | NoInvert), key.Key, GuideMenuCommandId(menu, item)});
    return table;
}

// Built at the first call and never changed after it, so the spans given out stay valid.
const std::vector<AcceleratorEntry>& Table() {
    static const std::vector<AcceleratorEntry> table = MakeTable();
    return table;
}

}  // namespace

std::span<const AcceleratorEntry> AcceleratorTable() { return Table(); }

// A menu or item out of range gives two empty bindings, and is caught before menu - 1 is used as
// an index. Menu 2, item 10 gives Ctrl+Alt+F10 and Ctrl+Alt+0; menu 3, item 10 gives Shift+Alt+F10
// and an empty place.
std::array<KeyBinding, 2> GuideMenuKeys(int menu, int item) {
    if (menu < 1 || menu > static_cast<int>(GuideMenuModifiers.size()) || item < 1 || item > GuideMenuKeyItems)
        return {};
    const std::uint8_t held = GuideMenuModifiers[static_cast<std::size_t>(menu - 1)];
    return {Vk(VK::F(item), held), menu <= TopRowMenus ? Vk(VK::TopRow(item), held) : KeyBinding{}};
}

std::string GuideMenuKeyText(int menu, int item) { return AlternativeKeysText(GuideMenuKeys(menu, item)); }

std::uint16_t VirtualKeyOf(Key key, bool keypad) {
    switch (key) {
        case Key::Other: return 0;
        case Key::End: return VK::End;
        case Key::Down: return VK::Down;
        case Key::PageDown: return VK::Next;
        case Key::Left: return VK::Left;
        case Key::Clear: return VK::Clear;
        case Key::Right: return VK::Right;
        case Key::Home: return VK::Home;
        case Key::Up: return VK::Up;
        case Key::PageUp: return VK::Prior;
        case Key::Slash: return keypad ? VK::Divide : 0;
        case Key::Asterisk: return keypad ? VK::Multiply : 0;
        case Key::Minus: return keypad ? VK::Subtract : VK::MainMinus;
        // The main block's + is its = key shifted: Ctrl with it zooms; alone it types the + matched below.
        case Key::Plus: return keypad ? VK::Add : VK::Equals;
        case Key::Equals: return VK::Equals;
        case Key::BackButton: return VK::BackButton;
        case Key::ForwardButton: return VK::ForwardButton;
        case Key::Enter: return VK::Return;
        case Key::Escape: return VK::Escape;
        case Key::Tab: return VK::Tab;
        case Key::Insert: return VK::Insert;
        default: break;
    }
    // Digits, letters and F keys are found by their distance from the first of their run, so each
    // run must stay unbroken and in order in Key: D7 - D0 is 7.
    const int digit = static_cast<int>(key) - static_cast<int>(Key::D0);
    if (digit >= 0 && digit < 10) return keypad ? 0 : static_cast<std::uint16_t>(VK::Digit0 + digit);
    const int letter = static_cast<int>(key) - static_cast<int>(Key::A);
    if (letter >= 0 && letter < 26) return static_cast<std::uint16_t>(VK::A + letter);
    const int f = static_cast<int>(key) - static_cast<int>(Key::F1);
    if (f >= 0 && f < 12) return VK::F(f + 1);
    return 0;
}

std::uint16_t ControlCharacter(char32_t letter) {
    if (letter >= U'a' && letter <= U'z') return static_cast<std::uint16_t>(letter - U'a' + 1);
    if (letter >= U'A' && letter <= U'Z') return static_cast<std::uint16_t>(letter - U'A' + 1);
    return 0;
}

CommandId LookUpAccelerator(std::span<const AcceleratorEntry> table, const KeyStroke& stroke) {
    const std::uint8_t held = stroke.Modifiers & Modifiers;
    // A miss here is not the end: the main block's + is looked up as = with Shift, which no entry
    // has, and is then found below as the typed +.
    if (const std::uint16_t vk = VirtualKeyOf(stroke.Code, stroke.Keypad); vk != 0) {
        for (const AcceleratorEntry& e : table) {
            if ((e.Flags & VirtKey) && e.Key == vk && (e.Flags & Modifiers) == held) return e.Command;
        }
    }
    if (stroke.Character != 0) {
        const bool altHeld = (held & Alt) != 0;
        // Ctrl with a printable key is another key (Ctrl+- is no -), and a text box types its own.
        const bool printable = stroke.Character >= 0x20;
        if (printable && ((held & Control) || stroke.InTextBox)) return 0;
        // Shift is not compared, since typing the character may need it, as * often does.
        for (const AcceleratorEntry& e : table) {
            if (!(e.Flags & VirtKey) && e.Key == stroke.Character && ((e.Flags & Alt) != 0) == altHeld) return e.Command;
        }
    }
    return 0;
}

CommandId LookUpAccelerator(const KeyStroke& stroke) { return LookUpAccelerator(Table(), stroke); }

// Alt is tested first, so Alt+Left still reaches Previous, while Left with Ctrl or Shift stays
// with the box.
bool TextBoxKeeps(const KeyStroke& stroke) {
    const bool control = (stroke.Modifiers & AccelFlag::Control) != 0;
    const bool alt = (stroke.Modifiers & AccelFlag::Alt) != 0;
    if (alt) return false;
    switch (stroke.Code) {
        case Key::Left:
        case Key::Right:
        case Key::Home:
        case Key::End: return true;
        case Key::Enter:
        case Key::Escape: return !control;
        // Shift+Insert pastes, Ctrl+Insert copies.
        case Key::Insert: return stroke.Modifiers != 0;
        case Key::A:
        case Key::C:
        case Key::V:
        case Key::X:
        case Key::Y:
        case Key::Z: return control && (stroke.Modifiers == AccelFlag::Control || stroke.Code == Key::Z);
        default: break;
    }
    // Backspace and Delete type 8 and 127.
    return !control && (stroke.Character >= 0x20 || stroke.Character == 0x08);
}

}  // namespace lorikeet
