/*
 * Checks the rules behind the frame and its guide windows as functions on plain values, with no
 * real window involved. One group covers where windows go: the cascade, window numbers, show
 * states, and the placement that is captured into saved fields and applied again from them. The
 * other covers the command line, from raw arguments to absolute paths, entry offsets and a Go To
 * name, and the messages that list guides which failed to open. Where a rule depends on an earlier
 * result, as in the cascade, the tests feed that result back in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GuideArguments.h"

#include <numeric>
#include <optional>
#include <vector>

#include "app/FrameCaption.h"
#include "app/GuideWindowCascade.h"
#include "app/Placement.h"
#include "app/WindowNumbering.h"
#include "app/WindowState.h"

namespace lorikeet {
namespace {

TEST(GuideWindowCascade, NewWindowsStepDownAndRightAndStartAgainWhenTheyNoLongerFit) {
    // A window takes two thirds of the area, here 600 by 400 of 900 by 600, and height is what
    // runs out first: at 220 the bottom would be 620, so the cascade goes back to 0. Only the
    // corner of the last place matters, so a window moved to 5, 40 and shrunk to 10 by 10 is
    // followed by a full-sized one at 25, 60.
    std::optional<ChildPlace> last;
    std::vector<int> steps;
    for (int k = 0; k < 13; ++k) {
        const ChildPlace p = NextCascadePlace(900, 600, 20, last);
        EXPECT_EQ(p.Width, 600);
        EXPECT_EQ(p.Height, 400);
        EXPECT_EQ(p.X, p.Y);
        steps.push_back(p.Y);
        last = p;
    }
    // The eleventh fits exactly (200 + 400 = 600); the twelfth would not.
    EXPECT_EQ(steps, (std::vector<int>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 0, 20}));
    // The last one's place counts, wherever the user moved it.
    EXPECT_EQ(NextCascadePlace(900, 600, 20, ChildPlace{5, 40, 10, 10}), (ChildPlace{25, 60, 600, 400}));
    // An area too small for anything still gives a place.
    EXPECT_EQ(NextCascadePlace(-5, 1, 20, std::nullopt), (ChildPlace{0, 0, 0, 0}));
}

TEST(GuideWindowCascade, CascadeGivesEveryWindowTheSizeANewOneGets) {
    // Arranging all windows at once must give the same places as opening them one after another.
    // Eleven fit before the restart, so the thirteenth is the second of the next round, at 20, 20.
    const std::vector<ChildPlace> places = CascadePlaces(13, 900, 600, 20);
    ASSERT_EQ(places.size(), 13u);
    std::optional<ChildPlace> last;
    for (const ChildPlace& p : places) {
        EXPECT_EQ(p, NextCascadePlace(900, 600, 20, last));
        last = p;
    }
    EXPECT_EQ(places.front(), (ChildPlace{0, 0, 600, 400}));
    EXPECT_EQ(places.back(), (ChildPlace{20, 20, 600, 400}));
    EXPECT_TRUE(CascadePlaces(0, 900, 600, 20).empty());
}

TEST(WindowNumbering, LowestFreeNumber) {
    struct Case {
        std::vector<int> inUse;
        int next;
    };
    // The list may be unsorted and may hold duplicates, and values below 1 take up no number: 0,
    // -4 and 1 leave 2 as the lowest free.
    const Case cases[] = {
        {{}, 1}, {{1}, 2}, {{1, 2, 3}, 4}, {{1, 3}, 2}, {{2, 3}, 1}, {{3, 1, 2, 5}, 4}, {{1, 1}, 2}, {{0, -4, 1}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(LowestFreeWindowNumber(c.inUse), c.next);
}

TEST(WindowNumbering, FreedNumberIsReusedThenCountingGoesOn) {
    std::vector<int> open{1, 2, 3};
    open.erase(open.begin() + 1);  // window 2 closes
    const int reused = LowestFreeWindowNumber(open);
    EXPECT_EQ(reused, 2);
    // The list is now 1, 3, 2; the gap is filled although the order is not ascending, so the next
    // number is 4.
    open.push_back(reused);
    EXPECT_EQ(LowestFreeWindowNumber(open), 4);
}

TEST(WindowNumbering, NoNumberBeyondSixteenBits) {
    // With every number from 1 to the highest in use, 0 is the answer for "none free", which is
    // why 0 can't be a window's number.
    std::vector<int> all(HighestWindowNumber);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(LowestFreeWindowNumber(all), 0);
    // The values start at 1, so index 99 holds number 100.
    all.erase(all.begin() + 99);
    EXPECT_EQ(LowestFreeWindowNumber(all), 100);
}

TEST(WindowState, ZoomWordsChooseTheState) {
    struct Case {
        std::uint16_t zoom1, zoom2;
        std::uint32_t style;
    };
    // The first word is tested before the second: 1 there minimises, otherwise 1 in the second
    // gives the default, and everything else maximises. Both functions must agree on each row.
    const Case cases[] = {
        {1, 0, WindowStyle::Minimize}, {0, 1, WindowStyle::Default}, {0, 0, WindowStyle::Maximize},
        {1, 1, WindowStyle::Minimize},  // every word set by hand: the first wins
        {2, 0, WindowStyle::Maximize},  // only exactly 1 counts
        {2, 1, WindowStyle::Default},   {0, 7, WindowStyle::Maximize},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserLoadedStyle(c.zoom1, c.zoom2), c.style) << c.zoom1 << "," << c.zoom2;
        EXPECT_EQ(StartupStyle(c.zoom1, c.zoom2), c.style) << c.zoom1 << "," << c.zoom2;
    }
}

// A saved record whose values differ from those the capture tests write, so a field that was kept
// can be told from one that was overwritten.
PlacementFields SavedFields() {
    PlacementFields f;
    f.KeepAppSize = 1;
    f.AreWeMax = 0;
    f.MxdX = -4;
    f.MxdY = -4;
    f.Left = 10;
    f.Top = 20;
    f.Right = 610;
    f.Bottom = 420;
    return f;
}

TEST(Placement, ApplyRestoresTheSavedPlacement) {
    PlacementFields f = SavedFields();
    PlacementPlan plan = ApplyPlacement(f);
    ASSERT_TRUE(plan.SetPlacement);
    EXPECT_EQ(plan.Placement.ShowCmd, ShowState::Normal);
    EXPECT_EQ(plan.Placement.MaxPosition, (PlacementPoint{-4, -4}));
    EXPECT_EQ(plan.Placement.NormalPosition, (PlacementRect{10, 20, 610, 420}));
    EXPECT_FALSE(plan.PostMaximise);

    // Any nonzero value asks for maximising, not just 1, unlike KeepAppSize below.
    f.AreWeMax = 1;
    EXPECT_TRUE(ApplyPlacement(f).PostMaximise);
    f.AreWeMax = 200;
    EXPECT_TRUE(ApplyPlacement(f).PostMaximise);

    // An empty rectangle read from the file goes through unchanged.
    PlacementFields empty;
    empty.KeepAppSize = 1;
    plan = ApplyPlacement(empty);
    EXPECT_TRUE(plan.SetPlacement);
    EXPECT_EQ(plan.Placement.NormalPosition, (PlacementRect{0, 0, 0, 0}));
}

TEST(Placement, ApplyWithoutKeepAppSizeLeavesThePlatformDefault) {
    // Only exactly 1 turns restoring on. With 2, as with 0, the plan stays empty even though
    // AreWeMax is set.
    for (std::uint16_t keep : {std::uint16_t{0}, std::uint16_t{2}}) {
        PlacementFields f = SavedFields();
        f.KeepAppSize = keep;
        f.AreWeMax = 1;
        const PlacementPlan plan = ApplyPlacement(f);
        EXPECT_FALSE(plan.SetPlacement) << keep;
        EXPECT_FALSE(plan.PostMaximise) << keep;
    }
}

TEST(Placement, CaptureKeepsWhatTheShowStateDoesNotGive) {
    WindowPlacement p;
    p.MaxPosition = {-8, -8};
    p.NormalPosition = {50, 60, 850, 660};

    // A maximised window updates the flag and the maximised corner only. Writing its normal
    // rectangle as well would replace the saved 10, 20, 610, 420 with 50, 60, 850, 660.
    p.ShowCmd = ShowState::Maximized;
    PlacementFields f = SavedFields();
    CapturePlacement(p, f);
    EXPECT_EQ(f.AreWeMax, 1);
    EXPECT_EQ(f.MxdX, -8);
    EXPECT_EQ(f.MxdY, -8);
    EXPECT_EQ(f.Left, 10);  // the saved normal rectangle stays
    EXPECT_EQ(f.Bottom, 420);

    for (int show : {ShowState::Normal, ShowState::Minimized}) {
        p.ShowCmd = show;
        // Capturing writes into the record in place, so each show state starts from new fields;
        // the flag is set first to prove that it gets cleared.
        f = SavedFields();
        f.AreWeMax = 1;
        CapturePlacement(p, f);
        EXPECT_EQ(f.AreWeMax, 0) << show;
        EXPECT_EQ(f.Left, 50);
        EXPECT_EQ(f.Top, 60);
        EXPECT_EQ(f.Right, 850);
        EXPECT_EQ(f.Bottom, 660);
        EXPECT_EQ(f.MxdX, -4) << show;  // the saved maximised corner stays
        EXPECT_EQ(f.MxdY, -4) << show;
    }
}

TEST(Placement, CaptureHoldsCoordinatesAtTheFieldLimits) {
    WindowPlacement p;
    // The fields hold signed 16-bit values, so coordinates are clamped rather than cut: 32768
    // becomes 32767, where plain truncation would turn it into -32768 and put the edge on the far
    // side.
    p.NormalPosition = {-40000, 32767, 32768, 100000};
    PlacementFields f;
    CapturePlacement(p, f);
    EXPECT_EQ(f.Left, -32768);
    EXPECT_EQ(f.Top, 32767);
    EXPECT_EQ(f.Right, 32767);
    EXPECT_EQ(f.Bottom, 32767);
}

TEST(Placement, CapturedPlacementIsRestoredAtTheNextStart) {
    WindowPlacement p;
    p.ShowCmd = ShowState::Normal;
    p.NormalPosition = {12, 34, 567, 890};
    PlacementFields f;
    // ApplyPlacement restores nothing unless this is 1, so the round trip needs it.
    f.KeepAppSize = 1;
    CapturePlacement(p, f);
    const PlacementPlan plan = ApplyPlacement(f);
    EXPECT_EQ(plan.Placement.NormalPosition, p.NormalPosition);
    EXPECT_FALSE(plan.PostMaximise);

    // Through the settings record: a maximised frame keeps the saved normal rectangle.
    Settings s;
    s.KeepAppSize = 1;
    CapturePlacement(p, s);
    // NormalPosition is left as constructed here; Right staying 567 below shows that it did not
    // reach the settings.
    WindowPlacement max;
    max.ShowCmd = ShowState::Maximized;
    max.MaxPosition = {-4, -4};
    CapturePlacement(max, s);
    EXPECT_EQ(s.AreWeMax, 1);
    EXPECT_EQ(s.MxdX, -4);
    EXPECT_EQ(s.Right, 567);
    const PlacementPlan again = ApplyPlacement(s);
    EXPECT_EQ(again.Placement.NormalPosition, p.NormalPosition);
    EXPECT_TRUE(again.PostMaximise);
}

TEST(FrameCaption, ShowsTheMaximisedChildsCaption) {
    // The child's caption joins the frame's title only while the child is maximised; otherwise the
    // title is the program's name alone.
    EXPECT_EQ(FrameCaption("/home/ann/ng/help.ng (2)", false), "Lorikeet");
    EXPECT_EQ(FrameCaption("/home/ann/ng/help.ng (2)", true), "Lorikeet - /home/ann/ng/help.ng (2)");
    EXPECT_EQ(FrameCaption("", false), "Lorikeet");
}

// The paths of a command line with no --goto and no offsets, none of them an existing file.
std::vector<std::string> GuidePaths(int argc, const char* const* argv, const std::string& cwd) {
    // The callback answers whether a path exists. Answering no throughout means a trailing hash
    // and digits would be read as an offset, which the loop below rules out for these inputs.
    const StartArguments a = ReadStartArguments(argc, argv, cwd, [](const std::string&) { return false; });
    EXPECT_FALSE(a.GoTo);
    std::vector<std::string> paths;
    for (const HandOverGuide& g : a.Guides) {
        EXPECT_FALSE(g.Offset) << g.Path;
        paths.push_back(g.Path);
    }
    return paths;
}

TEST(GuideArguments, BytesAsTheyCameMadeAbsolute) {
    const char* argv[] = {"lorikeet", "caf\xE9.ng", "/abs/Guide.NG", "--", "-odd.ng", "", "sub/x.ng", nullptr};
    // The count of 7 leaves out the closing null. The empty argument gives no path, and after "--"
    // a name may start with a dash. The byte E9, which is not valid UTF-8 here, must pass through
    // untouched.
    EXPECT_EQ(GuidePaths(7, argv, "/work"),
              (std::vector<std::string>{"/work/caf\xE9.ng", "/abs/Guide.NG", "/work/-odd.ng", "/work/sub/x.ng"}));
    // Only the first "--" ends the options; the second is an ordinary file name.
    const char* dashes[] = {"lorikeet", "--", "--", nullptr};
    EXPECT_EQ(GuidePaths(3, dashes, "/w"), (std::vector<std::string>{"/w/--"}));
    EXPECT_TRUE(GuidePaths(1, argv, "/work").empty());
}

TEST(GuideArguments, LeadingDotsFoldIntoTheWorkingDirectory) {
    const char* argv[] = {"lorikeet", "../shared/a.ng", "./b.ng", "../../../c.ng", "link/../d.ng", ".//../e.ng", nullptr};
    // Each leading ".." removes one folder from /work/main, and a surplus one stops at the root,
    // hence /c.ng. A ".." after a named folder stays: if link is a symbolic link, folding it away
    // could name a different file.
    EXPECT_EQ(GuidePaths(6, argv, "/work/main/"),
              (std::vector<std::string>{"/work/shared/a.ng", "/work/main/b.ng", "/c.ng", "/work/main/link/../d.ng",
                                        "/work/e.ng"}));
}

TEST(GuideArguments, GoToTakesANameAndATrailingHashAndDigitsAnEntry) {
    using Guides = std::vector<HandOverGuide>;
    const auto none = std::nullopt;
    // The offset must be digits up to 2147483647 at the very end, after a nonempty file name.
    // Anything else, such as one more than that limit, "#12x" or a bare "#12", stays part of the
    // path with no offset. A hash inside a folder name is left alone.
    const struct {
        std::vector<const char*> args;
        Guides guides;
        std::optional<std::string> goTo;
    } cases[] = {
        {{"--goto", "yield"}, {}, "yield"},
        {{"--goto=a b", "x.ng"}, {{"/w/x.ng", none}}, "a b"},
        {{"--goto"}, {}, ""},  // as a desktop action with nothing to hand starts it
        {{"--goto", "-odd"}, {}, "-odd"},
        {{"--goto", "x", "--goto=caf\xE9"}, {}, "caf\xE9"},  // the last counts
        {{"--", "--goto", "y"}, {{"/w/--goto", none}, {"/w/y", none}}, none},
        {{"clip.ng#12686", "/g/b.ng#0"}, {{"/w/clip.ng", 12686}, {"/g/b.ng", 0}}, none},
        {{"../up.ng#5", "a#1/b.ng#2"}, {{"/up.ng", 5}, {"/w/a#1/b.ng", 2}}, none},
        {{"max.ng#2147483647", "over.ng#2147483648"}, {{"/w/max.ng", 2147483647}, {"/w/over.ng#2147483648", none}},
         none},
        {{"a.ng#", "a.ng#12x", "a.ng#-3", "#12"},
         {{"/w/a.ng#", none}, {"/w/a.ng#12x", none}, {"/w/a.ng#-3", none}, {"/w/#12", none}},
         none},
        {{"real#7"}, {{"/w/real#7", none}}, none},  // an existing file is a file, whatever its name holds
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"lorikeet"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Exactly one path exists for this reader, so real#7 keeps its hash while clip.ng#12686 is
        // split.
        const StartArguments a =
            ReadStartArguments(static_cast<int>(argv.size()), argv.data(), "/w",
                               [](const std::string& path) { return path == "/w/real#7"; });
        EXPECT_EQ(a.Guides, c.guides) << c.args[0];
        EXPECT_EQ(a.GoTo, c.goTo) << c.args[0];
        EXPECT_EQ(a.Error, "") << c.args[0];
    }
    // One byte over the limit, 1025 in all, is reported as an error instead of being shortened.
    const std::string longName(HandOver::MaxNameLength + 1, 'n');
    const char* tooLong[] = {"lorikeet", "--goto", longName.c_str(), "a.ng"};
    const StartArguments a = ReadStartArguments(4, tooLong, "/w", [](const std::string&) { return false; });
    EXPECT_EQ(a.Error, "lorikeet: the name after --goto is longer than 1024 bytes");
    EXPECT_EQ(NoEntryAtText(12686), "No entry starts at offset 12686 of the guide.");
}

TEST(GuideArguments, OneMessageNamesTheGuidesThatCouldNotBeOpened) {
    EXPECT_EQ(OpenFailureText({{"/g/x.ng", Error::NotARegularFile}}),
              "This guide could not be opened:\n\n/g/x.ng: " + std::string(ErrorText(Error::NotARegularFile)));
    EXPECT_EQ(OpenFailureText({{"/g/bad.ng", Error::FileDamaged}, {"/g/gone.ng", Error::FileNotFound}}),
              "These guides could not be opened:\n"
              "\n/g/bad.ng: File Appears to be Damaged."
              "\n/g/gone.ng: Unable to Find the File.");
    // However many, the box fits a screen.
    std::vector<FailedOpen> many;
    // The message lists the first ten failures and counts the rest: 256 less 10 gives the 246
    // checked below.
    for (int i = 1; i <= 256; ++i) many.push_back({"/g/missing" + std::to_string(i) + ".ng", Error::FileNotFound});
    const std::string text = OpenFailureText(many);
    EXPECT_NE(text.find("/g/missing10.ng"), std::string::npos);
    EXPECT_EQ(text.find("/g/missing11.ng"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n... and 246 more.")) << text;
    // A path too long for a line keeps its start and its file's name.
    const std::string deep = "/top/" + std::string(400, 'd') + "/\xC3\xA9t\xC3\xA9.ng";
    const std::string line = OpenFailureText({{deep, Error::FileNotFound}});
    // Skips the heading, which ends at the blank line, leaving the path, a colon and the reason.
    const std::string shown = line.substr(line.find("\n\n") + 2);
    EXPECT_TRUE(shown.starts_with("/top/ddd")) << shown;
    EXPECT_NE(shown.find("d...d"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("/\xC3\xA9t\xC3\xA9.ng: Unable to Find the File.")) << shown;
    // The 2 stands for the colon and blank between the path and its reason.
    EXPECT_LE(shown.size(), OpenFailurePathChars + ErrorText(Error::FileNotFound).size() + 2);
}

TEST(GuideArguments, OneMessageForTheGuidesThatCouldNotBeReopened) {
    // A byte that is not valid UTF-8 is spelled out as \xE9 in the message, since the box shows
    // text; the valid two-byte letters of the previous test stay as they are.
    EXPECT_EQ(ReopenFailureText({{"/g/gone.ng", Error::FileNotFound}, {"/g/caf\xE9.ng", Error::NotAGuide}}),
              "Guides open at the last exit could not be opened again:\n"
              "\n/g/gone.ng: Unable to Find the File."
              "\n/g/caf\\xE9.ng: That does not Appear to be a Proper NG File.");
    EXPECT_EQ(ReopenFailureText({{"/g/a.ng", Error::FileDamaged}}),
              "A guide open at the last exit could not be opened again:\n\n/g/a.ng: File Appears to be Damaged.");
}

}  // namespace
}  // namespace lorikeet
