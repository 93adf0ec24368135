#include <gtest/gtest.h>

#include "app/CommandRouting.h"
#include "app/CommandState.h"
#include "base/Commands.h"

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

TEST(CommandRouting, GuideWindowAndFrame) {
    struct Case {
        CommandId n;
        CommandRoute guide;
        FrameCommandRoute frame;
    };
    using G = CommandRoute;
    using F = FrameCommandRoute;
    const Case cases[] = {
        {201, G::Search, F::Unhandled},           {204, G::Previous, F::Unhandled},
        {207, G::Forward, F::Unhandled},     {208, G::Frame, F::Setup},
        {210, G::Frame, F::About},        {1, G::Key, F::Unhandled},
        {5, G::Key, F::Unhandled},       {13, G::Key, F::Unhandled},
        {202, G::SearchAgain, F::Unhandled},     {203, G::Key, F::Unhandled},
        {209, G::Frame, F::Help},        {255, G::Key, F::Unhandled},
        {256, G::Frame, F::Unhandled},    {500, G::Frame, F::Unhandled},
        {501, G::GuideMenu, F::Unhandled},      {2420, G::GuideMenu, F::Unhandled},
        {2421, G::Frame, F::Unhandled},   {24335, G::Frame, F::ArrangeIcons},
        {24336, G::Frame, F::Tile},       {24337, G::Frame, F::Cascade},
        {24338, G::Frame, F::CloseAll},   {24339, G::Frame, F::Open},
        {24340, G::Frame, F::CloseFrame}, {0, G::Key, F::Unhandled},
        {65535, G::Frame, F::Unhandled},  {24346, G::Frame, F::CopyLine},
        {24347, G::Frame, F::CopyEntry},  {24348, G::Frame, F::SaveEntryAs},
        {24349, G::Frame, F::ExportGuide}, {24350, G::Frame, F::PrintEntry},
        {24351, G::Frame, F::GuideDirectory}, {24352, G::Frame, F::AddBookmark},
        {24353, G::Frame, F::EditBookmarks},  {24359, G::Frame, F::Unhandled},
        {24360, G::Frame, F::RecentGuide},    {24369, G::Frame, F::RecentGuide},
        {24370, G::Frame, F::Unhandled},      {24399, G::Frame, F::Unhandled},
        {24400, G::Frame, F::Bookmark},       {24899, G::Frame, F::Bookmark},
        {24900, G::Frame, F::Unhandled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteGuideCommand(c.n), c.guide) << c.n;
        EXPECT_EQ(RouteInFrame(c.n), c.frame) << c.n;

        const CommandDestination withGuide = RouteCommand(c.n, true);
        EXPECT_EQ(withGuide.InGuideWindow, c.guide != G::Frame) << c.n;
        if (withGuide.InGuideWindow) {
            EXPECT_EQ(withGuide.Guide, c.guide) << c.n;
        } else {
            EXPECT_EQ(withGuide.Frame, c.frame) << c.n;
        }
        // With no guide window everything goes to the frame, and what only a
        // guide window acts on does nothing.
        const CommandDestination alone = RouteCommand(c.n, false);
        EXPECT_FALSE(alone.InGuideWindow) << c.n;
        EXPECT_EQ(alone.Frame, c.frame) << c.n;
    }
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

TEST(CommandRouting, ExitFromTheMenuClosesLikeClose) {
    EXPECT_EQ(MenuChoiceCommand(Command::Exit), Command::CloseFrame);
    EXPECT_EQ(RouteCommand(MenuChoiceCommand(Command::Exit), true).Frame, FrameCommandRoute::CloseFrame);
    // The End key is not a menu choice and stays a key command.
    EXPECT_EQ(RouteCommand(Command::End, true).Guide, CommandRoute::Key);
    for (CommandId n : {Command::Open, Command::Find, Command::About, Command::CloseAll}) {
        EXPECT_EQ(MenuChoiceCommand(n), n);
    }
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
