#include <gtest/gtest.h>

#include <utility>

#include "app/CommandRouting.h"
#include "app/CommandState.h"
#include "base/Commands.h"
#include "resources/CommandTable.h"

namespace lorikeet {
namespace {

TEST(GuideMenuNumbers, EncodeAndDecode) {
    struct Case {
        int menu, item;
        CommandId id;
    };
    for (const Case c : {Case{1, 1, 501}, Case{1, 20, 520}, Case{2, 1, 601}, Case{4, 12, 812},
                         Case{20, 20, 2420}}) {
        EXPECT_EQ(GuideMenuCommandId(c.menu, c.item), c.id);
        ASSERT_TRUE(DecodeGuideMenuCommand(c.id));
        EXPECT_EQ(*DecodeGuideMenuCommand(c.id), (GuideMenuRef{c.menu, c.item}));
    }
    for (int menu = 1; menu <= GuideMenuLimit; ++menu) {
        for (int item = 1; item <= GuideMenuItemLimit; ++item) {
            EXPECT_EQ(DecodeGuideMenuCommand(GuideMenuCommandId(menu, item)), (GuideMenuRef{menu, item}));
        }
    }
}

TEST(GuideMenuNumbers, OutsideTheTableNameNothing) {
    EXPECT_EQ(GuideMenuCommandId(0, 1), 0);
    EXPECT_EQ(GuideMenuCommandId(21, 1), 0);
    EXPECT_EQ(GuideMenuCommandId(1, 0), 0);
    EXPECT_EQ(GuideMenuCommandId(1, 21), 0);
    // 600 is menu 2's title slot; 521 and 599 would be items past the 20 a
    // menu holds, although routing still sends them to the guide menus.
    for (CommandId n : {CommandId{500}, CommandId{600}, CommandId{521}, CommandId{599}, CommandId{2400},
                        CommandId{2421}}) {
        EXPECT_FALSE(DecodeGuideMenuCommand(n)) << n;
    }
    EXPECT_TRUE(IsGuideMenuCommand(599));
}

TEST(CommandRouting, NumbersNoRowNamesAndTheRangesEnds) {
    struct Case {
        CommandId n;
        Handler by;
    };
    const Case cases[] = {
        // Below 256 a guide window takes what no row names as a key command.
        {0, Handler::Key}, {5, Handler::Key}, {255, Handler::Key},
        {256, Handler::None}, {500, Handler::None},
        {501, Handler::GuideMenu}, {2420, Handler::GuideMenu}, {2421, Handler::None},
        {24359, Handler::None}, {24360, Handler::RecentGuide}, {24369, Handler::RecentGuide},
        {24370, Handler::None}, {24399, Handler::None}, {24400, Handler::Bookmark},
        {24899, Handler::Bookmark}, {24900, Handler::None}, {65535, Handler::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteCommand(c.n, true), (CommandDestination{IsGuideWindowHandler(c.by), c.by})) << c.n;
        // With no guide window, what only a guide window acts on does nothing.
        EXPECT_EQ(RouteCommand(c.n, false).By, IsGuideWindowHandler(c.by) ? Handler::None : c.by) << c.n;
    }
}

TEST(CommandRouting, AGuideWindowHandsTheFramesCommandsOn) {
    // Setup, Help and About lie below 256 but are the frame's, window or not.
    for (const auto& [n, by] : {std::pair{Command::Setup, Handler::Setup}, std::pair{Command::Help, Handler::Help},
                               std::pair{Command::About, Handler::About}, std::pair{Command::Open, Handler::Open}}) {
        EXPECT_EQ(RouteCommand(n, true), (CommandDestination{false, by})) << n;
        EXPECT_EQ(RouteCommand(n, false), (CommandDestination{false, by})) << n;
    }
    EXPECT_EQ(RouteCommand(Command::Find, true), (CommandDestination{true, Handler::Find}));
    EXPECT_EQ(RouteCommand(Command::LastMenu, true), (CommandDestination{true, Handler::Key}));
    EXPECT_EQ(RouteCommand(Command::Find, false).By, Handler::None);
}

TEST(CommandTable, HowKeysRead) {
    using namespace AccelFlag;
    namespace VK = VirtualKey;
    const std::pair<KeyBinding, const char*> cases[] = {
        {Vk(VK::F(3)), "F3"},
        {Vk(VK::F(12), Control | Shift | Alt), "Ctrl+Shift+Alt+F12"},
        {Vk(VK::Letter('D'), Control | Shift), "Ctrl+Shift+D"},
        {Vk(VK::Letter('K'), Control), "Ctrl+K"},
        {Vk(VK::Left, Alt), "Alt+Left"},
        {Vk(VK::Prior), "Page Up"},
        {Vk(VK::Escape), "Esc"},
        {Vk(VK::Divide), "/"},  // the keypad's: the menus show it bare
        {CtrlCharacter('L'), "Ctrl+L"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(KeyText(key), text);
    // A menu shows the first key or all of them; the status line names them all.
    const CommandRow& again = RowOf(Command::SearchAgain);
    EXPECT_EQ(again.ShortcutText(ShownKeys::First), "F4");
    EXPECT_EQ(again.ShortcutText(ShownKeys::All), "F4 or Ctrl+L");
    EXPECT_EQ(again.ShortcutText(ShownKeys::None), "");
    EXPECT_EQ(RowOf(Command::ExportGuide).ShortcutText(ShownKeys::First), "");
}

TEST(CommandState, WhatTheMenusGreyAndCheck) {
    const CommandContext none{false, true, 0};
    const CommandContext window{true, false, 2};
    struct Case {
        CommandId n;
        CommandState without, with;
    };
    const Case cases[] = {
        {Command::CloseWindow, {false, false}, {true, false}},
        {Command::NextWindow, {false, false}, {true, false}},
        {Command::AddBookmark, {false, false}, {true, false}},
        {Command::EditBookmarks, {false, false}, {true, false}},  // needs a bookmark, not a window
        {Command::StatusBar, {true, true}, {true, false}},
        {Command::GuideDirectory, {true, false}, {true, false}},
        {Command::Help, {true, false}, {true, false}},
        {Command::Open, {true, false}, {true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StateOf(c.n, none), c.without) << c.n;
        EXPECT_EQ(StateOf(c.n, window), c.with) << c.n;
    }
    EXPECT_TRUE(StateOf(Command::EditBookmarks, {false, true, 1}).Enabled);
}

TEST(CommandTable, EachNumberIsOneRowsAlone) {
    // A number shared by two rows would reach only the first: every row but
    // the catch-alls at the end holds numbers no other row holds.
    const auto rows = CommandTable();
    const std::size_t catchAlls = 2;
    for (std::size_t i = 0; i + catchAlls < rows.size(); ++i)
        for (std::size_t j = i + 1; j + catchAlls < rows.size(); ++j)
            EXPECT_TRUE(rows[i].Last < rows[j].First || rows[j].Last < rows[i].First)
                << rows[i].First << " and " << rows[j].First;
}

TEST(CommandRouting, CloseClosesTheGuideWindowAndExitTheProgram) {
    // CUA's File > Close is the document's close; Exit (Ctrl+Q) ends the program.
    EXPECT_EQ(RouteCommand(Command::Close, true), (CommandDestination{false, Handler::CloseWindow}));
    EXPECT_FALSE(StateOf(Command::Close, {false, true}).Enabled);
    EXPECT_EQ(RouteCommand(Command::Exit, true), (CommandDestination{false, Handler::CloseFrame}));
    EXPECT_EQ(RouteCommand(Command::Exit, false).By, Handler::CloseFrame);
    EXPECT_TRUE(StateOf(Command::Exit, {false, true}).Enabled);
    // End's number is the End key's alone.
    EXPECT_EQ(RouteCommand(Command::End, true).By, Handler::Key);
}

TEST(CommandState, TakingTextOutNeedsAnActiveGuideWindow) {
    for (CommandId n : {Command::CopyLine, Command::CopyEntry, Command::SaveEntryAs, Command::ExportGuide,
                        Command::PrintEntry, Command::CloseWindow}) {
        EXPECT_TRUE(StateOf(n, {true, true}).Enabled) << n;
        EXPECT_FALSE(StateOf(n, {false, true}).Enabled) << n;
        EXPECT_FALSE(StateOf(n, {true, true}).Checked) << n;
    }
    EXPECT_TRUE(StateOf(Command::Open, {false, true}).Enabled);
}

}  // namespace
}  // namespace lorikeet
