/*
 * Checks how key strokes turn into commands: which strokes a text box keeps, what the viewer's
 * table gives for the rest, and whether the table itself is consistent. No platform events are
 * needed, as small helpers build the strokes: Stroke sets a key, Typed a character, and MainKey
 * both. The larger tests run through case tables whose first field names the case in a failure
 * message. Later tests use a small table of their own for the matching order and check the control
 * characters apart.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "base/Commands.h"
#include "resources/Accelerators.h"

namespace lorikeet {
namespace {

using namespace AccelFlag;

// Sets no character, so the stroke can match only by its key. A caller that needs a key which also
// types fills in Character afterwards.
KeyStroke Stroke(Key key, std::uint8_t modifiers = 0, bool keypad = false) {
    KeyStroke s;
    s.Code = key;
    s.Modifiers = modifiers;
    s.Keypad = keypad;
    return s;
}

// Sets no key code, so the stroke can match only by its character.
KeyStroke Typed(std::uint16_t character, std::uint8_t modifiers) {
    KeyStroke s;
    s.Character = character;
    s.Modifiers = modifiers;
    return s;
}

// A main-block key that types `character`, as the platform reports it.
KeyStroke MainKey(Key key, char character, std::uint8_t modifiers = 0, bool inTextBox = false) {
    KeyStroke s = Stroke(key, modifiers);
    s.Character = static_cast<std::uint16_t>(character);
    s.InTextBox = inTextBox;
    return s;
}

// F(1) is Key::F1 and F(12) lies eleven after it, so the function keys must stay consecutive in
// the Key enum. Nothing checks the range of `n`.
Key F(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }

// True means the text box handles the stroke itself, false that it goes on to the accelerator
// table. A modifier can change the answer for the same key: Ctrl+C is kept but Ctrl+Shift+C is
// not, and Shift+Insert is kept but Insert alone is not.
TEST(Accelerators, ATextBoxKeepsItsEditingKeysAndTheTableTheRest) {
    struct Case {
        const char* what;
        KeyStroke stroke;
        bool kept;
    };
    // The keypad's slash has a table entry of its own, yet here it also types a character, and
    // inside a text box the character decides. The next test has the same key without a character,
    // and there the command wins.
    KeyStroke slash = Stroke(Key::Slash, 0, true);
    slash.Character = '/';
    const Case cases[] = {
        {"a letter", Typed('e', 0), true},
        {"a capital", Typed('E', Shift), true},
        {"the keypad's slash types one", slash, true},
        {"Home", Stroke(Key::Home), true},
        {"Shift+End selects", Stroke(Key::End, Shift), true},
        {"Ctrl+Left moves by words", Stroke(Key::Left, Control), true},
        {"Enter", Stroke(Key::Enter), true},
        {"Shift+Enter", Stroke(Key::Enter, Shift), true},
        {"Escape", Stroke(Key::Escape), true},
        {"Ctrl+C copies the box's text", Stroke(Key::C, Control), true},
        {"Ctrl+Shift+Z redoes", Stroke(Key::Z, Control | Shift), true},
        {"Shift+Insert pastes", Stroke(Key::Insert, Shift), true},
        {"Backspace", Typed(8, 0), true},
        {"Delete", Typed(0x7F, 0), true},
        {"Insert alone", Stroke(Key::Insert), false},
        {"Ctrl+Shift+C is Copy Entry's", Stroke(Key::C, Control | Shift), false},
        {"Ctrl+F", Stroke(Key::F, Control), false},
        {"Ctrl+L types a control code", Typed(12, Control), false},
        {"F3", Stroke(F(3)), false},
        {"Down moves through the entry", Stroke(Key::Down), false},
        {"Alt+Left", Stroke(Key::Left, Alt), false},
        {"Alt with a letter", Typed('x', Alt), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TextBoxKeeps(c.stroke), c.kept) << c.what;
}

// Runs strokes through the viewer's real table. Beside the keys that work stand near misses with a
// modifier too many or too few, such as Ctrl+Alt+C, which must find nothing.
TEST(Accelerators, KeysTheViewerUses) {
    struct Case {
        const char* what;
        KeyStroke stroke;
        // 0 means that no command answers the stroke. Guide-menu commands are written as numbers:
        // the hundreds are the menu plus 4 and the rest is the item, so 503 is menu 1, item 3, and
        // 711 is menu 3, item 11.
        CommandId command;
    };
    // Character entries ignore Control and Shift but not Alt: character 12 gives 202 with Ctrl and
    // with Ctrl+Shift, and nothing with Ctrl+Alt. The main-row signs work only outside a text box,
    // where they would be typed, and with Control the minus and plus keys zoom instead.
    const Case cases[] = {
        {"F3", Stroke(F(3)), 24339},
        {"Alt+F3", Stroke(F(3), Alt), 503},
        {"Alt+F4 is a guide-menu key, not Close", Stroke(F(4), Alt), 504},
        {"Shift+Alt+F10", Stroke(F(10), Shift | Alt), 208},
        {"Shift+F10", Stroke(F(10), Shift), 210},
        {"Shift+F4", Stroke(F(4), Shift), 24336},
        {"Shift+F5", Stroke(F(5), Shift), 24337},
        {"F4", Stroke(F(4)), 202},
        {"F7", Stroke(F(7)), 201},
        {"F1", Stroke(F(1)), 209},
        {"Ctrl+Alt+F1", Stroke(F(1), Control | Alt), 601},
        {"Shift+Alt+F11", Stroke(F(11), Shift | Alt), 711},
        {"Ctrl+Shift+Alt+F12", Stroke(F(12), Control | Shift | Alt), 812},
        {"keypad /", Stroke(Key::Slash, 0, true), 204},
        {"keypad *", Stroke(Key::Asterisk, 0, true), 205},
        {"keypad -", Stroke(Key::Minus, 0, true), 206},
        {"keypad +", Stroke(Key::Plus, 0, true), 207},
        {"Enter", Stroke(Key::Enter), 13},
        {"keypad Enter", Stroke(Key::Enter, 0, true), 13},
        {"Esc", Stroke(Key::Escape), 203},
        {"Clear", Stroke(Key::Clear, 0, true), 203},
        {"End", Stroke(Key::End), 1},
        {"Down", Stroke(Key::Down), 2},
        {"Page Down", Stroke(Key::PageDown), 3},
        {"Left", Stroke(Key::Left), 4},
        {"Right", Stroke(Key::Right), 6},
        {"keypad Home without Num Lock", Stroke(Key::Home, 0, true), 7},
        {"Up", Stroke(Key::Up), 8},
        {"Page Up", Stroke(Key::PageUp), 9},
        {"Ctrl+L", Typed(12, Control), 202},
        {"Ctrl+Shift+L types the same character", Typed(12, Control | Shift), 202},
        {"Ctrl+F4 closes a guide window", Stroke(F(4), Control), Command::CloseWindow},
        {"Ctrl+W is File > Close", Stroke(Key::W, Control), Command::Close},
        {"Ctrl+F6", Stroke(F(6), Control), Command::NextWindow},
        {"Ctrl+Tab", Stroke(Key::Tab, Control), Command::NextWindow},
        {"Ctrl+Shift+F6", Stroke(F(6), Control | Shift), Command::PreviousWindow},
        {"Ctrl+Shift+Tab", Stroke(Key::Tab, Control | Shift), Command::PreviousWindow},
        {"Ctrl+Shift+F", Stroke(Key::F, Control | Shift), Command::SearchAllGuides},
        {"Ctrl+F opens the find bar", Stroke(Key::F, Control), Command::FindBar},
        {"Ctrl+C", Stroke(Key::C, Control), Command::CopyLine},
        {"Ctrl+Insert", Stroke(Key::Insert, Control), Command::CopyLine},
        {"Ctrl+Shift+C", Stroke(Key::C, Control | Shift), Command::CopyEntry},
        {"Ctrl+S", Stroke(Key::S, Control), Command::SaveEntryAs},
        {"Ctrl+P", Stroke(Key::P, Control), Command::PrintEntry},
        {"Ctrl+D", Stroke(Key::D, Control), Command::AddBookmark},
        {"Ctrl+Shift+D", Stroke(Key::D, Control | Shift), Command::GuideDirectory},
        {"Ctrl+Alt+D", Stroke(Key::D, Control | Alt), 0},
        // Virtual-key entries need exactly their modifiers.
        {"plain C", Stroke(Key::C), 0},
        {"Shift+Insert", Stroke(Key::Insert, Shift), 0},
        {"Ctrl+Alt+C", Stroke(Key::C, Control | Alt), 0},
        {"Shift+F3", Stroke(F(3), Shift), 0},
        {"Ctrl+F5", Stroke(F(5), Control), 0},
        {"plain W", Stroke(Key::W), 0},
        {"Tab", Stroke(Key::Tab), 0},
        {"Shift+Down", Stroke(Key::Down, Shift), 0},
        {"Ctrl+Enter", Stroke(Key::Enter, Control), 0},
        {"F10", Stroke(F(10)), 0},
        {"a slash key that types nothing", Stroke(Key::Slash), 0},
        // The desktop's keys beside the classic ones.
        {"Ctrl+O", Stroke(Key::O, Control), Command::Open},
        {"Ctrl+Q", Stroke(Key::Q, Control), Command::Exit},
        {"Ctrl+G", Stroke(Key::G, Control), Command::SearchForward},
        {"Ctrl+Shift+G", Stroke(Key::G, Control | Shift), Command::SearchBackward},
        {"Alt+Left", Stroke(Key::Left, Alt), Command::Previous},
        {"Alt+Right", Stroke(Key::Right, Alt), Command::Next},
        {"Ctrl+Left", Stroke(Key::Left, Control), 0},
        {"mouse back", Stroke(Key::BackButton), Command::Previous},
        {"mouse forward", Stroke(Key::ForwardButton), Command::Next},
        {"main-row /", MainKey(Key::Slash, '/'), Command::Previous},
        {"main-row * (Shift+8)", MainKey(Key::Asterisk, '*', Shift), Command::Next},
        {"main-row -", MainKey(Key::Minus, '-'), Command::Backward},
        {"main-row + (Shift+=)", MainKey(Key::Plus, '+', Shift), Command::Forward},
        {"main-row / in a text box", MainKey(Key::Slash, '/', 0, true), 0},
        {"main-row - in a text box", MainKey(Key::Minus, '-', 0, true), 0},
        {"keypad / in a text box stays Previous", [] { KeyStroke k = Stroke(Key::Slash, 0, true); k.InTextBox = true; return k; }(), Command::Previous},
        {"Ctrl+- zooms out, it is no -", MainKey(Key::Minus, '-', Control), Command::ZoomOut},
        {"Ctrl+=", MainKey(Key::Equals, '=', Control), Command::ZoomIn},
        {"Ctrl++ (Shift+=)", MainKey(Key::Plus, '+', Control | Shift), Command::ZoomIn},
        {"Ctrl and the keypad's +", Stroke(Key::Plus, Control, true), Command::ZoomIn},
        {"Ctrl and the keypad's -", Stroke(Key::Minus, Control, true), Command::ZoomOut},
        {"Ctrl+0", MainKey(Key::D0, '0', Control), Command::ZoomReset},
        {"= alone", MainKey(Key::Equals, '='), 0},
        {"Alt+- is the first menu's item 11", MainKey(Key::Minus, '-', Alt), 511},
        {"= alone", MainKey(Key::Equals, '='), 0},
        {"Ctrl+L in a text box", [] { KeyStroke k = Typed(12, Control); k.InTextBox = true; return k; }(), 202},
        {"Alt+4 beside Alt+F4", MainKey(Key::D4, '4', Alt), 504},
        {"Ctrl+Alt+1 beside Ctrl+Alt+F1", MainKey(Key::D1, '1', Control | Alt), 601},
        {"Ctrl+Alt+0 is item 10", MainKey(Key::D0, '0', Control | Alt), 610},
        {"Ctrl+Alt+= is item 12", MainKey(Key::Equals, '=', Control | Alt), 612},
        {"keypad 1 with Ctrl+Alt", [] { KeyStroke k = MainKey(Key::D1, '1', Control | Alt); k.Keypad = true; return k; }(), 0},
        {"Shift+Alt+1 is no key", MainKey(Key::D1, '!', Shift | Alt), 0},
        {"Ctrl+Alt+L", Typed(12, Control | Alt), 0},
        {"plain L", Typed('l', 0), 0},
        {"nothing", Stroke(Key::Other), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LookUpAccelerator(c.stroke), c.command) << c.what;
}

// Tries all 48 pairs of menu and item, first with the function key and then with the key of the
// top row.
TEST(Accelerators, GuideMenuKeysAllReachTheirItemsButOne) {
    // In menu order, as menu - 1 is the index: Alt opens the items of menu 1, Ctrl+Alt those of
    // menu 2.
    const std::array<std::uint8_t, 4> modifiers{Alt, Control | Alt, Shift | Alt, Control | Shift | Alt};
    // In item order, as on the keyboard: item 10 is the 0 key, 11 the minus and 12 the equals
    // sign.
    const std::array<Key, 12> topRow{Key::D1, Key::D2, Key::D3, Key::D4, Key::D5, Key::D6,
                                     Key::D7, Key::D8, Key::D9, Key::D0, Key::Minus, Key::Equals};
    for (int menu = 1; menu <= 4; ++menu) {
        const std::uint8_t held = modifiers[static_cast<std::size_t>(menu - 1)];
        for (int item = 1; item <= 12; ++item) {
            const CommandId got = LookUpAccelerator(Stroke(F(item), held));
            // Shift+Alt+F10 is taken by Setup, listed earlier.
            const CommandId want = (menu == 3 && item == 10) ? Command::Setup : GuideMenuCommandId(menu, item);
            EXPECT_EQ(got, want) << menu << "/" << item;
            // The first two menus, whose Alt+F4 and Ctrl+Alt+Fn the desktop keeps, have the top row too.
            const CommandId second = LookUpAccelerator(Stroke(topRow[static_cast<std::size_t>(item - 1)], held));
            // Menus 3 and 4 have function keys only, so their top-row strokes must find no
            // command.
            EXPECT_EQ(second, menu <= 2 ? GuideMenuCommandId(menu, item) : 0) << menu << "/" << item;
        }
    }
    // The text names a second key only for the menus that have one: both keys for menus 1 and 2,
    // the function key alone for menu 4.
    EXPECT_EQ(GuideMenuKeyText(1, 4), "Alt+F4 or Alt+4");
    EXPECT_EQ(GuideMenuKeyText(2, 11), "Ctrl+Alt+F11 or Ctrl+Alt+-");
    EXPECT_EQ(GuideMenuKeyText(2, 12), "Ctrl+Alt+F12 or Ctrl+Alt+=");
    EXPECT_EQ(GuideMenuKeyText(4, 1), "Ctrl+Shift+Alt+F1");
    // An item above 12, a menu above 4 and a zero for either give an empty text.
    for (const auto& [menu, item] : {std::pair{1, 13}, {5, 1}, {0, 1}, {1, 0}}) EXPECT_EQ(GuideMenuKeyText(menu, item), "");
}

// Goes through the whole table once, checking each entry by itself and collecting counts that are
// compared at the end. Adding or removing a key usually means changing those totals too.
TEST(Accelerators, TableShape) {
    const auto table = AcceleratorTable();
    int characters = 0;
    // The strokes met so far, as pairs of flags and key, to find those listed twice.
    std::set<std::pair<int, int>> strokes;
    int noInvert = 0;
    // A set, so an item that has two keys is counted once.
    std::set<CommandId> guideMenu;
    for (const AcceleratorEntry& e : table) {
        EXPECT_NE(e.Command, 0);
        EXPECT_NE(e.Command, 5);  // there is no command 5
        // An entry without VirtKey is matched by the character typed. Just these five pairs of
        // character and command are allowed.
        if (!(e.Flags & VirtKey)) {
            ++characters;
            const std::set<std::pair<int, int>> typed{{12, 202}, {'/', 204}, {'*', 205}, {'-', 206}, {'+', 207}};
            EXPECT_TRUE(typed.count({e.Key, e.Command})) << e.Key;
        }
        if (e.Flags & NoInvert) ++noInvert;
        // Holds both ways: every guide-menu entry carries NoInvert, and no other entry does.
        EXPECT_EQ((e.Flags & NoInvert) != 0, IsGuideMenuCommand(e.Command)) << e.Command;
        if (IsGuideMenuCommand(e.Command)) guideMenu.insert(e.Command);
        // A stroke listed twice reaches only its first entry: Shift+Alt+F10 alone, on purpose.
        const bool repeated = !strokes.insert({e.Flags & (VirtKey | Modifiers), e.Key}).second;
        // The insert fails for a stroke already met. NoInvert is masked out before, because the
        // entry for 710 carries it and the earlier one for Setup does not; with it the two would
        // look different.
        EXPECT_EQ(repeated, e.Command == 710) << e.Command;
    }
    EXPECT_EQ(characters, 5);
    // 4 menus of 12 function keys make 48, and the 12 top-row keys of the first two menus add 24.
    // The set below stays at 48, since those keys lead to items already counted.
    EXPECT_EQ(noInvert, 48 + 24);
    EXPECT_EQ(guideMenu.size(), 48u);
    EXPECT_TRUE(guideMenu.count(710));  // listed, though no key reaches it
}

// Uses a table of its own, so that the order of entries can be tested apart from the viewer's
// keys. Two strokes are listed twice with different commands, and the result shows which entry was
// taken.
TEST(Accelerators, FirstMatchingEntryWins) {
    const AcceleratorEntry table[] = {
        {VirtKey, VirtualKey::F1 + 1, 11},
        {VirtKey, VirtualKey::F1 + 1, 22},
        {0, 7, 33},
        {0, 7, 44},
        {Alt, 7, 55},
    };
    EXPECT_EQ(LookUpAccelerator(table, Stroke(F(2))), 11);
    // Control does not keep the entry without flags from matching, and of the two for character 7
    // the earlier one answers.
    EXPECT_EQ(LookUpAccelerator(table, Typed(7, Control)), 33);
    // With Alt held both entries without flags are passed over, and the one that asks for Alt is
    // found although it comes last.
    EXPECT_EQ(LookUpAccelerator(table, Typed(7, Control | Alt)), 55);
    // A stroke with both a virtual key and a character: the key is matched first.
    KeyStroke both = Stroke(F(2));
    both.Character = 7;
    // Character 7 alone would give 33, so 11 shows that the key was tried first.
    EXPECT_EQ(LookUpAccelerator(table, both), 11);
}

// A letter gives its place in the alphabet, whatever its case: L is the 12th letter, so Ctrl+L
// arrives as character 12, as the cases above expect. Anything outside A to Z gives 0, an accented
// letter included.
TEST(Accelerators, ControlCharacters) {
    EXPECT_EQ(ControlCharacter(U'L'), 12);
    EXPECT_EQ(ControlCharacter(U'l'), 12);
    EXPECT_EQ(ControlCharacter(U'a'), 1);
    EXPECT_EQ(ControlCharacter(U'Z'), 26);
    EXPECT_EQ(ControlCharacter(U'1'), 0);
    EXPECT_EQ(ControlCharacter(U'\u00e9'), 0);
}

}  // namespace
}  // namespace lorikeet
