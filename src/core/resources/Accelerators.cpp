#include "resources/Accelerators.h"

#include <array>

namespace lorikeet {
namespace {

using namespace AccelFlag;
namespace VK = VirtualKey;

// Every entry in table order, each given to `add`: counted first, then stored.
template <typename Add>
constexpr void AddEntries(Add add) {
    add(VirtKey, VK::F1 + 2, Command::Open);
    add(VirtKey | Shift, VK::F1 + 3, Command::Tile);
    add(VirtKey | Shift, VK::F1 + 4, Command::Cascade);
    add(VirtKey, VK::F1 + 6, Command::Find);
    add(VirtKey, VK::F1 + 3, Command::SearchAgain);
    add(0, 12, Command::SearchAgain);  // Ctrl+L, by its character
    add(VirtKey, VK::F1, Command::Help);
    add(VirtKey | Shift, VK::F1 + 9, Command::About);
    add(VirtKey | Shift | Alt, VK::F1 + 9, Command::Setup);
    // The first twelve items of the first four guide menus.
    const std::array<std::uint8_t, 4> menuKeys{Alt, Control | Alt, Shift | Alt, Control | Shift | Alt};
    for (int menu = 1; menu <= 4; ++menu) {
        for (int item = 1; item <= 12; ++item) {
            add(static_cast<std::uint8_t>(VirtKey | NoInvert | menuKeys[static_cast<std::size_t>(menu - 1)]),
                static_cast<std::uint16_t>(VK::F1 + item - 1), GuideMenuCommandId(menu, item));
        }
    }
    add(VirtKey, VK::End, Command::End);
    add(VirtKey, VK::Down, Command::Down);
    add(VirtKey, VK::Next, Command::PageDown);
    add(VirtKey, VK::Left, Command::Left);
    add(VirtKey, VK::Clear, Command::LastMenu);
    add(VirtKey, VK::Right, Command::Right);
    add(VirtKey, VK::Home, Command::Home);
    add(VirtKey, VK::Up, Command::Up);
    add(VirtKey, VK::Prior, Command::PageUp);
    add(VirtKey, VK::Divide, Command::Previous);
    add(VirtKey, VK::Multiply, Command::Next);
    add(VirtKey, VK::Subtract, Command::Backward);
    add(VirtKey, VK::Add, Command::Forward);
    add(VirtKey, VK::Return, Command::Enter);
    add(VirtKey, VK::Escape, Command::LastMenu);
    // One guide window at a time, as MDI programs and the desktop close and switch them.
    add(VirtKey | Control, VK::F1 + 3, Command::CloseWindow);
    add(VirtKey | Control, VK::A + ('W' - 'A'), Command::CloseWindow);
    add(VirtKey | Control, VK::F1 + 5, Command::NextWindow);
    add(VirtKey | Control, VK::Tab, Command::NextWindow);
    add(VirtKey | Control | Shift, VK::F1 + 5, Command::PreviousWindow);
    add(VirtKey | Control | Shift, VK::Tab, Command::PreviousWindow);
    add(VirtKey | Control | Shift, VK::A + ('F' - 'A'), Command::SearchAllGuides);
    // Taking text out, as the desktop's programs copy, save and print.
    add(VirtKey | Control, VK::A + ('C' - 'A'), Command::CopyLine);
    add(VirtKey | Control, VK::Insert, Command::CopyLine);
    add(VirtKey | Control | Shift, VK::A + ('C' - 'A'), Command::CopyEntry);
    add(VirtKey | Control, VK::A + ('S' - 'A'), Command::SaveEntryAs);
    add(VirtKey | Control, VK::A + ('P' - 'A'), Command::PrintEntry);
    // A home for guides.
    add(VirtKey | Control | Shift, VK::A + ('D' - 'A'), Command::GuideDirectory);
    add(VirtKey | Control, VK::A + ('D' - 'A'), Command::AddBookmark);
}

constexpr std::size_t CountEntries() {
    std::size_t n = 0;
    AddEntries([&n](std::uint8_t, std::uint16_t, CommandId) { ++n; });
    return n;
}

constexpr std::size_t TableSize = CountEntries();

constexpr std::array<AcceleratorEntry, TableSize> MakeTable() {
    std::array<AcceleratorEntry, TableSize> table{};
    std::size_t n = 0;
    AddEntries([&](std::uint8_t flags, std::uint16_t key, CommandId command) { table[n++] = {flags, key, command}; });
    return table;
}

constexpr std::array<AcceleratorEntry, TableSize> Table = MakeTable();

}  // namespace

std::span<const AcceleratorEntry> AcceleratorTable() { return Table; }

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
        case Key::Minus: return keypad ? VK::Subtract : 0;
        case Key::Plus: return keypad ? VK::Add : 0;
        case Key::Enter: return VK::Return;
        case Key::Escape: return VK::Escape;
        case Key::Tab: return VK::Tab;
        case Key::Insert: return VK::Insert;
        default: break;
    }
    const int letter = static_cast<int>(key) - static_cast<int>(Key::A);
    if (letter >= 0 && letter < 26) return static_cast<std::uint16_t>(VK::A + letter);
    const int f = static_cast<int>(key) - static_cast<int>(Key::F1);
    if (f >= 0 && f < 12) return static_cast<std::uint16_t>(VK::F1 + f);
    return 0;
}

std::uint16_t ControlCharacter(char32_t letter) {
    if (letter >= U'a' && letter <= U'z') return static_cast<std::uint16_t>(letter - U'a' + 1);
    if (letter >= U'A' && letter <= U'Z') return static_cast<std::uint16_t>(letter - U'A' + 1);
    return 0;
}

CommandId LookUpAccelerator(std::span<const AcceleratorEntry> table, const KeyStroke& stroke) {
    const std::uint8_t held = stroke.Modifiers & Modifiers;
    if (const std::uint16_t vk = VirtualKeyOf(stroke.Code, stroke.Keypad); vk != 0) {
        for (const AcceleratorEntry& e : table) {
            if ((e.Flags & VirtKey) && e.Key == vk && (e.Flags & Modifiers) == held) return e.Command;
        }
    }
    if (stroke.Character != 0) {
        const bool altHeld = (held & Alt) != 0;
        for (const AcceleratorEntry& e : table) {
            if (!(e.Flags & VirtKey) && e.Key == stroke.Character && ((e.Flags & Alt) != 0) == altHeld) return e.Command;
        }
    }
    return 0;
}

CommandId LookUpAccelerator(const KeyStroke& stroke) { return LookUpAccelerator(Table, stroke); }

}  // namespace lorikeet
