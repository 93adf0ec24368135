#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/Commands.h"

namespace lorikeet {

// Virtual-key codes of the keys the accelerator table names.
namespace VirtualKey {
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
inline constexpr std::uint16_t A = 0x41;  // the letters' keys are their capitals, B to Z follow
inline constexpr std::uint16_t Multiply = 0x6A;  // keypad *
inline constexpr std::uint16_t Add = 0x6B;       // keypad +
inline constexpr std::uint16_t Subtract = 0x6D;  // keypad -
inline constexpr std::uint16_t Divide = 0x6F;    // keypad /
inline constexpr std::uint16_t F1 = 0x70;        // F2 to F12 follow
inline constexpr std::uint16_t F12 = 0x7B;
}  // namespace VirtualKey

// Flags of a table entry; the three modifier flags are also the modifier
// bits of a key stroke.
namespace AccelFlag {
inline constexpr std::uint8_t VirtKey = 0x01;   // Key is a virtual key, else a character code
inline constexpr std::uint8_t NoInvert = 0x02;  // using it highlights no menu-bar item
inline constexpr std::uint8_t Shift = 0x04;
inline constexpr std::uint8_t Control = 0x08;
inline constexpr std::uint8_t Alt = 0x10;
inline constexpr std::uint8_t Modifiers = Shift | Control | Alt;
}  // namespace AccelFlag

struct AcceleratorEntry {
    std::uint8_t Flags = 0;
    std::uint16_t Key = 0;
    CommandId Command = 0;
};

// "Acc_Main", in table order.
std::span<const AcceleratorEntry> AcceleratorTable();

// A key as the platform reports it, before it is matched with the table.
enum class Key : std::uint8_t {
    Other,  // a key the table does not name by virtual key
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    End, Down, PageDown, Left, Clear, Right, Home, Up, PageUp,
    Slash, Asterisk, Minus, Plus,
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
};

// The virtual key of a stroke's key, 0 when it has none in the table's terms.
// The operator keys have theirs only on the keypad: the main-row slash is no
// Previous.
std::uint16_t VirtualKeyOf(Key key, bool keypad);

// The control code Ctrl with an ASCII letter types (either case); 0 for any
// other character.
std::uint16_t ControlCharacter(char32_t letter);

// The command of a key stroke, 0 when the table has none. A virtual-key
// entry needs exactly its modifiers; a character entry needs its character,
// with Alt held only when the entry asks for it. Virtual keys are matched
// before characters, as a key-down comes before the character it types, and
// among the entries of one kind the first that matches wins: Shift+Alt+F10
// gives 208, never the 710 listed after it.
CommandId LookUpAccelerator(const KeyStroke& stroke);
CommandId LookUpAccelerator(std::span<const AcceleratorEntry> table, const KeyStroke& stroke);

}  // namespace lorikeet
