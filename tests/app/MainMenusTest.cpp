#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "resources/Accelerators.h"
#include "resources/MainMenus.h"
#include "view/GuideMenus.h"

namespace lorikeet {
namespace {

std::vector<std::string> PopupTexts(const MenuBarTemplate& bar) {
    std::vector<std::string> texts;
    for (const MenuPopup& p : bar.Popups) texts.emplace_back(p.Text);
    return texts;
}

std::set<CommandId> CommandsOf(const MenuBarTemplate& bar) {
    std::set<CommandId> commands;
    for (const MenuPopup& p : bar.Popups)
        for (const MenuItem& item : p.Items)
            if (!item.Separator) commands.insert(item.Command);
    return commands;
}

TEST(MainMenus, EveryItemReachesAHandler) {
    for (const MenuBarTemplate* bar : {&CuaMenuBar(), &AltMenuBar()}) {
        for (CommandId c : CommandsOf(*bar)) {
            // With a guide window open, an item goes to it or to a frame handler; the
            // frame handles its own without one too.
            const CommandDestination to = RouteCommand(c, true);
            EXPECT_NE(to.By, Handler::None) << bar->Name << " " << c;
            if (!to.InGuideWindow) {
                EXPECT_NE(RouteCommand(c, false).By, Handler::None) << c;
            }
        }
    }
    // Both bars offer every command but the CUA bar's own Close.
    std::set<CommandId> cua = CommandsOf(CuaMenuBar());
    cua.erase(Command::Close);
    EXPECT_EQ(cua, CommandsOf(AltMenuBar()));
}

TEST(MainMenus, TheWindowListAndHelpStandWhereTheFrameLooksForThem) {
    EXPECT_EQ(PopupTexts(CuaMenuBar()).at(WindowListPopup), "&File");
    EXPECT_EQ(PopupTexts(AltMenuBar()).at(WindowListPopup), "&Guides");
    // Help stands at the right end of the CUA bar, and only Help; nothing of the alternate bar does.
    const auto& cua = CuaMenuBar().Popups;
    for (std::size_t i = 0; i < cua.size(); ++i) EXPECT_EQ(cua[i].RightAligned, i + 1 == cua.size()) << i;
    EXPECT_EQ(cua.back().Text, "&Help");
    for (const MenuPopup& p : AltMenuBar().Popups) EXPECT_FALSE(p.RightAligned);
    EXPECT_EQ(PopupTexts(CuaMenuBar()).at(CuaBookmarksPopup), "&Bookmarks");
    EXPECT_EQ(PopupTexts(CuaMenuBar()).at(CuaBookmarksPopup + 1), "&Window");
    EXPECT_EQ(PopupTexts(AltMenuBar()).at(AltBookmarksPopup), "&Bookmarks");
    EXPECT_EQ(PopupTexts(AltMenuBar()).at(AltBookmarksPopup - 1), "&Options");
}

TEST(MainMenus, GuideMenusStandBetweenTheFramesMenusAndHelp) {
    // The layout counts the frame's popups: those at the left come before the
    // guide menus, the right-aligned one (Help) after them.
    for (const bool cua : {false, true}) {
        const MenuBarTemplate& bar = MainMenuBar(cua ? 1 : 0);
        int left = 0, right = 0;
        for (const MenuPopup& p : bar.Popups) (p.RightAligned ? right : left)++;
        for (const bool maximised : {false, true}) {
            const MenuBarLayout layout{cua, maximised};
            EXPECT_EQ(layout.FirstGuideMenu(), left + (maximised ? 1 : 0)) << cua;
            EXPECT_EQ(layout.ItemsAfterGuideMenus(), right + (maximised ? 1 : 0)) << cua;
        }
    }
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

// The item of `command` in `bar`.
const MenuItem& ItemOf(const MenuBarTemplate& bar, CommandId command) {
    for (const MenuPopup& p : bar.Popups)
        for (const MenuItem& item : p.Items)
            if (!item.Separator && item.Command == command) return item;
    ADD_FAILURE() << bar.Name << " has no " << command;
    static const MenuItem none;
    return none;
}

TEST(MainMenus, TheDesktopsKeysShowBesideTheClassicOnes) {
    const struct {
        CommandId command;
        std::string_view cua, alt;  // empty: not in that bar
    } cases[] = {
        {Command::Open, "&Open\tF3 or Ctrl+O", "&Open\tF3 or Ctrl+O"},
        {Command::Close, "&Close\tCtrl+W", ""},
        {Command::Exit, "E&xit\tCtrl+Q", "E&xit\tCtrl+Q"},
        {Command::SearchForward, "Search Again For&ward\tCtrl+G", "Search Again For&ward\tCtrl+G"},
        {Command::SearchBackward, "Search Again Bac&kward\tCtrl+Shift+G", "Search Again Bac&kward\tCtrl+Shift+G"},
        // The keypad's / and the typed one read alike and show once.
        {Command::Previous, "&Previous\t/ or Alt+Left", "&Previous\t/ or Alt+Left"},
        {Command::Next, "&Next\t* or Alt+Right", "&Next\t* or Alt+Right"},
        {Command::Backward, "&Backward\t-", "&Backward\t-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemOf(CuaMenuBar(), c.command).Text, c.cua);
        if (!c.alt.empty()) {
            EXPECT_EQ(ItemOf(AltMenuBar(), c.command).Text, c.alt);
        }
    }
    EXPECT_EQ(ItemOf(CuaMenuBar(), Command::Previous).Status, "Goes back to the entry shown before (/, Alt+Left, Back button)");
    // Exit ends the first popup of both bars, below a separator, where the recent guides go above it.
    for (const MenuBarTemplate* bar : {&CuaMenuBar(), &AltMenuBar()}) {
        const auto& items = bar->Popups[WindowListPopup].Items;
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items.back().Command, Command::Exit) << bar->Name;
        EXPECT_TRUE(items[items.size() - 2].Separator) << bar->Name;
    }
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
        } else if (one == "Left" || one == "Right") {
            s.Code = one == "Left" ? Key::Left : Key::Right;
        } else if (one == "/" || one == "*" || one == "-" || one == "+") {
            // The menus show the keypad's operator keys.
            s.Keypad = true;
            s.Code = one == "/" ? Key::Slash : one == "*" ? Key::Asterisk : one == "-" ? Key::Minus : Key::Plus;
        } else if (one == "=" || (one.size() == 1 && one[0] >= '0' && one[0] <= '9')) {
            // The main block's keys.
            s.Code = one == "=" ? Key::Equals : static_cast<Key>(static_cast<int>(Key::D0) + (one[0] - '0'));
        } else if (one.size() == 1 && one[0] >= 'A' && one[0] <= 'Z' && (s.Modifiers & AccelFlag::Control)) {
            // A letter's key, and the control code it types, as the platform reports them both.
            s.Code = static_cast<Key>(static_cast<int>(Key::A) + (one[0] - 'A'));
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
    int withShortcut = 0;
    for (const MenuBarTemplate* bar : {&CuaMenuBar(), &AltMenuBar()}) {
        for (const MenuPopup& p : bar->Popups) {
            for (const MenuItem& item : p.Items) {
                const std::size_t tab = item.Text.find('\t');
                if (tab == std::string_view::npos) continue;
                ++withShortcut;
                for (const KeyStroke& s : StrokesOf(item.Text.substr(tab + 1))) {
                    EXPECT_EQ(LookUpAccelerator(s), item.Command) << item.Text;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GE(checked, withShortcut);  // every shortcut text gave its strokes
}

}  // namespace
}  // namespace lorikeet
