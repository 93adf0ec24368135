#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "resources/CommandTable.h"

namespace lorikeet {

struct AcceleratorEntry {
    std::uint8_t Flags = 0;
    std::uint16_t Key = 0;
    CommandId Command = 0;
};

// "Acc_Main", in table order: the keys of the command table's rows, then
// those of the first twelve items of the first four guide menus.
std::span<const AcceleratorEntry> AcceleratorTable();

// The keys of item `item` of guide menu `menu` (both from 1), in the order
// they are matched; unused places hold key 0. Items 1 to 12 of menus 1 to 4
// have F1 to F12 with Alt, Ctrl+Alt, Shift+Alt and Ctrl+Shift+Alt. Alt+F4
// is the window manager's close and Ctrl+Alt+Fn switches virtual terminals,
// so the first two menus also have the top row's key above that F key
// (1 to 9, 0, - and =) with the same modifiers.
std::array<KeyBinding, 2> GuideMenuKeys(int menu, int item);
// The keys a guide menu item shows after its text: "Alt+F1 or Alt+1", or empty.
std::string GuideMenuKeyText(int menu, int item);

// A key as the platform reports it, before it is matched with the table.
enum class Key : std::uint8_t {
    Other,  // a key the table does not name by virtual key
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    End, Down, PageDown, Left, Clear, Right, Home, Up, PageUp,
    Slash, Asterisk, Minus, Plus,
    Equals,                    // the main block's = key
    D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,  // digits, on the main block or the keypad
    BackButton, ForwardButton,  // the mouse's
    Enter,  // Return on the main block and Enter on the keypad alike
    Escape,
    Tab,     // Shift+Tab too
    Insert,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

struct KeyStroke {
    Key Code = Key::Other;
    std::uint8_t Modifiers = 0;  // AccelFlag::Shift | Control | Alt as held
    bool Keypad = false;         // the key lies on the numeric keypad
    // The character the stroke types, 0 for none: Ctrl with a letter types
    // its control code (Ctrl+L 12), see ControlCharacter.
    std::uint16_t Character = 0;
    // A text box has the focus: the printable characters it types are its own.
    bool InTextBox = false;
};

// The virtual key of a stroke's key, 0 when it has none in the table's terms.
// The operator keys have theirs only on the keypad (the main block's / and *
// are matched as the characters they type, its + as the = key it is shifted
// on, then as its character), the digits only on the main block.
std::uint16_t VirtualKeyOf(Key key, bool keypad);

// The control code Ctrl with an ASCII letter types (either case); 0 for any
// other character.
std::uint16_t ControlCharacter(char32_t letter);

// The command of a key stroke, 0 when the table has none. A virtual-key
// entry needs exactly its modifiers; a character entry needs its character,
// with Alt held only when the entry asks for it, and a printable one also
// without Ctrl and with no text box taking it. Virtual keys are matched
// before characters, as a key-down comes before the character it types, and
// among the entries of one kind the first that matches wins: Shift+Alt+F10
// gives 208, never the 710 listed after it.
CommandId LookUpAccelerator(const KeyStroke& stroke);

// Whether a text box with the focus keeps a stroke for itself rather than
// the table giving its command: characters typed without Ctrl or Alt (and
// Backspace and Delete), the
// keys that move the caret and select (Left, Right, Home, End), the
// clipboard's and undo's keys, and Enter and Escape, which the box answers.
bool TextBoxKeeps(const KeyStroke& stroke);
CommandId LookUpAccelerator(std::span<const AcceleratorEntry> table, const KeyStroke& stroke);

}  // namespace lorikeet
