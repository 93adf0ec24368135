#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "resources/Accelerators.h"
#include "resources/MainMenus.h"

namespace lorikeet {
namespace {

std::vector<std::size_t> ItemCounts(const MenuBarTemplate& bar) {
    std::vector<std::size_t> counts;
    for (const MenuPopup& p : bar.Popups) counts.push_back(p.Items.size());
    return counts;
}

std::vector<std::string> PopupTexts(const MenuBarTemplate& bar) {
    std::vector<std::string> texts;
    for (const MenuPopup& p : bar.Popups) texts.emplace_back(p.Text);
    return texts;
}

TEST(MainMenus, CuaBar) {
    const MenuBarTemplate& bar = CuaMenuBar();
    EXPECT_EQ(bar.Name, "CUAMenu_Main");
    EXPECT_EQ(PopupTexts(bar), (std::vector<std::string>{"&File", "&Search", "&Options", "&Window", "&Help"}));
    EXPECT_EQ(ItemCounts(bar), (std::vector<std::size_t>{5, 2, 6, 3, 2}));

    const auto& file = bar.Popups[0].Items;
    EXPECT_EQ(file[0].Text, "&Open\tF3");
    EXPECT_EQ(file[0].Command, 24339);
    EXPECT_EQ(file[1].Text, "&Close");
    EXPECT_EQ(file[1].Command, 24340);
    EXPECT_EQ(file[2].Text, "Close &all");
    EXPECT_TRUE(file[3].Separator);
    EXPECT_EQ(file[4].Text, "&Exit");
    EXPECT_EQ(file[4].Command, 1);
    EXPECT_EQ(bar.Popups[1].Items[1].Text, "S&earch Again\tF4");
    EXPECT_EQ(bar.Popups[2].Items[5].Text, "Setu&p");
    EXPECT_EQ(bar.Popups[2].Items[5].Command, 208);
    EXPECT_EQ(bar.Popups[3].Items[0].Text, "&Cascade\tShift+F5");
    EXPECT_EQ(bar.Popups[3].Items[2].Command, 24335);

    // Help stands at the right end, and only Help.
    for (std::size_t i = 0; i < bar.Popups.size(); ++i) {
        EXPECT_EQ(bar.Popups[i].RightAligned, i + 1 == bar.Popups.size()) << i;
    }
    EXPECT_EQ(bar.Popups.back().Items[0].Text, "&Help\tF1");
    EXPECT_EQ(bar.Popups.back().Items[1].Command, 210);
}

TEST(MainMenus, AlternateBar) {
    const MenuBarTemplate& bar = AltMenuBar();
    EXPECT_EQ(bar.Name, "Menu_Main");
    EXPECT_EQ(PopupTexts(bar), (std::vector<std::string>{"&Guides", "&Options"}));
    EXPECT_EQ(ItemCounts(bar), (std::vector<std::size_t>{5, 10}));
    for (const MenuPopup& p : bar.Popups) EXPECT_FALSE(p.RightAligned);

    const auto& options = bar.Popups[1].Items;
    std::vector<CommandId> commands;
    for (const MenuItem& item : options) commands.push_back(item.Command);
    EXPECT_EQ(commands, (std::vector<CommandId>{201, 202, 203, 204, 205, 206, 207, 209, 208, 210}));
    EXPECT_EQ(options[1].Text, "S&earch Again\tF4 or Ctrl+L");
    EXPECT_EQ(options[8].Text, "Setu&p\tShift+Alt+F10");
    EXPECT_EQ(options[9].Text, "&About\tShift+F10");
    EXPECT_EQ(bar.Popups[0].Items[4].Text, "Close &all");
    EXPECT_EQ(bar.Popups[0].Items[4].Command, 24338);
}

TEST(MainMenus, EachCommandOnceInABar) {
    for (const MenuBarTemplate* bar : {&CuaMenuBar(), &AltMenuBar()}) {
        std::set<CommandId> seen;
        for (const MenuPopup& p : bar->Popups) {
            for (const MenuItem& item : p.Items) {
                if (item.Separator) {
                    EXPECT_TRUE(item.Text.empty());
                    continue;
                }
                EXPECT_FALSE(item.Text.empty());
                EXPECT_TRUE(seen.insert(item.Command).second) << bar->Name << " repeats " << item.Command;
                // Nothing in a frame menu is a guide-menu number.
                EXPECT_FALSE(IsGuideMenuCommand(item.Command)) << item.Command;
            }
        }
    }
}

TEST(MainMenus, ChosenByCuaMenusAndFoundByAnyCase) {
    EXPECT_EQ(&MainMenuBar(1), &CuaMenuBar());
    EXPECT_EQ(&MainMenuBar(0), &AltMenuBar());
    EXPECT_EQ(&MainMenuBar(2), &AltMenuBar());  // only exactly 1 picks CUA
    EXPECT_EQ(FindMenuBar("CUAMENU_MAIN"), &CuaMenuBar());
    EXPECT_EQ(FindMenuBar("menu_main"), &AltMenuBar());
    EXPECT_EQ(FindMenuBar("Menu_Main2"), nullptr);
    EXPECT_EQ(FindMenuBar(""), nullptr);
}

// The strokes a shortcut text after the tab names, e.g. "F4 or Ctrl+L".
std::vector<KeyStroke> StrokesOf(std::string_view shortcut) {
    std::vector<KeyStroke> strokes;
    while (!shortcut.empty()) {
        const std::size_t orAt = shortcut.find(" or ");
        std::string_view one = shortcut.substr(0, orAt);
        shortcut = orAt == std::string_view::npos ? std::string_view{} : shortcut.substr(orAt + 4);

        KeyStroke s;
        for (;;) {
            const std::size_t plus = one.find('+');
            if (plus == std::string_view::npos || one.size() == 1) break;
            const std::string_view mod = one.substr(0, plus);
            if (mod == "Shift") s.Modifiers |= AccelFlag::Shift;
            else if (mod == "Ctrl") s.Modifiers |= AccelFlag::Control;
            else if (mod == "Alt") s.Modifiers |= AccelFlag::Alt;
            else ADD_FAILURE() << "modifier " << mod;
            one.remove_prefix(plus + 1);
        }
        if (one.size() >= 2 && one[0] == 'F') {
            s.Code = static_cast<Key>(static_cast<int>(Key::F1) + std::stoi(std::string(one.substr(1))) - 1);
        } else if (one == "Esc") {
            s.Code = Key::Escape;
        } else if (one == "/" || one == "*" || one == "-" || one == "+") {
            // The menus show the keypad's operator keys.
            s.Keypad = true;
            s.Code = one == "/" ? Key::Slash : one == "*" ? Key::Asterisk : one == "-" ? Key::Minus : Key::Plus;
        } else if (one.size() == 1 && (s.Modifiers & AccelFlag::Control)) {
            s.Character = ControlCharacter(static_cast<char32_t>(one[0]));
        } else {
            ADD_FAILURE() << "key " << one;
        }
        strokes.push_back(s);
    }
    return strokes;
}

TEST(MainMenus, ShortcutTextsMatchTheAcceleratorTable) {
    int checked = 0;
    for (const MenuBarTemplate* bar : {&CuaMenuBar(), &AltMenuBar()}) {
        for (const MenuPopup& p : bar->Popups) {
            for (const MenuItem& item : p.Items) {
                const std::size_t tab = item.Text.find('\t');
                if (tab == std::string_view::npos) continue;
                for (const KeyStroke& s : StrokesOf(item.Text.substr(tab + 1))) {
                    EXPECT_EQ(LookUpAccelerator(s), item.Command) << item.Text;
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 11 + 14);  // CUA, then alternate (F4 or Ctrl+L counts twice)
}

}  // namespace
}  // namespace lorikeet
