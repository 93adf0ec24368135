/*
 * Drives SetupCommand through scripted dialogs and checks the settings it leaves and the calls it
 * makes on a recording frame. Scripts are queued on the services before Run and are used in the
 * order the dialogs open, so the Setup dialog's script comes first and that of a dialog it opens
 * comes next. The frame and the command share the fixture's Settings, which is how captured
 * placement values reach the assertions. Settings and recorded calls live on between runs in one
 * test, so later steps start from what earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedServices.h"
#include "app/Placement.h"
#include "dialogs/SetupCommand.h"
#include "resources/DialogResources.h"
#include "resources/MainMenus.h"
#include "settings/Settings.h"

namespace lorikeet::test {
namespace {

constexpr WindowId FrameId = 5;

// A frame that records what Setup asks of it; its placement switches
// between maximised and normal when told to.
class FakeFrame : public SetupHost {
public:
    explicit FakeFrame(Settings& settings) : settings_(settings) {}

    bool HasActiveGuideWindow() const override { return guideOpen; }
    void RemoveGuideMenus() override { calls.push_back("remove guide menus"); }
    void AddGuideMenus() override { calls.push_back("add guide menus"); }
    void ReplaceMenuBar(const MenuBarTemplate& bar) override { calls.push_back("bar " + std::string(bar.Name)); }
    // Runs the application's own capture on the fake placement: the settings go into a
    // PlacementFields, the free function updates it, and the results are copied back. KeepAppSize
    // is passed in but not copied back.
    void CapturePlacement() override {
        PlacementFields f{settings_.KeepAppSize, settings_.AreWeMax, settings_.MxdX,  settings_.MxdY,
                          settings_.Left,        settings_.Top,      settings_.Right, settings_.Bottom};
        // Qualified because the member of the same name hides the free function inside this class.
        lorikeet::CapturePlacement(placement, f);
        settings_.AreWeMax = f.AreWeMax;
        settings_.MxdX = f.MxdX;
        settings_.MxdY = f.MxdY;
        settings_.Left = f.Left;
        settings_.Top = f.Top;
        settings_.Right = f.Right;
        settings_.Bottom = f.Bottom;
        calls.push_back("capture");
    }
    // Changes the placement at once, so a capture that follows sees the other state.
    // PostRestoreOrMaximise records its call and leaves the placement as it is.
    void SendRestoreOrMaximise(bool restore) override {
        placement.ShowCmd = restore ? ShowState::Normal : ShowState::Maximized;
        calls.push_back(restore ? "send restore" : "send maximise");
    }
    void PostRestoreOrMaximise(bool restore) override { calls.push_back(restore ? "post restore" : "post maximise"); }
    void OpenFontSetup(WindowId owner) override { fontSetupOwners.push_back(owner); }
    void ShowDosColours(bool on) override { calls.push_back(on ? "dos colours on" : "dos colours off"); }
    void ShowDosScreen(bool on) override { calls.push_back(on ? "dos screen on" : "dos screen off"); }
    void ShowTabs(bool on) override { calls.push_back(on ? "tabs" : "windows"); }

    bool guideOpen = false;
    // The position -4, -4 is what the placement test expects in MxdX and MxdY, and 10 and 400 are
    // what it expects in Left and Bottom.
    WindowPlacement placement{ShowState::Normal, {-4, -4}, {10, 20, 300, 400}};
    std::vector<std::string> calls;
    std::vector<WindowId> fontSetupOwners;

private:
    Settings& settings_;
};

class Setup : public ::testing::Test {
protected:
    // Starts with one choice set for the menus, the see-also text and both zoom groups, so most
    // tests begin with words that need no normalising. The first test clears two of them to see
    // the command fill them in.
    Setup() {
        settings.AltMenus = 1;
        settings.SAAppended = 1;
        settings.UserZoom2 = 1;
        settings.AutoZoom1 = 1;
        settings.NGDir.assign("/home/u/guides");
    }
    void Run() { SetupCommand(services, FrameId, settings, frame); }

    // Must stay above frame, whose initialiser binds a reference to it.
    Settings settings;
    FakeFrame frame{settings};
    ScriptedServices services;
};

using namespace SetupId;

TEST_F(Setup, TheDialogShowsTheNormalisedGeneralWords) {
    settings.SAAppended = 0;
    // With neither menu word set, normalising falls back to AltMenus, which shows as the final 1,
    // control 1046. KeepAllOpen is the leading 1.
    settings.AltMenus = 0;
    settings.KeepAllOpen = 1;
    Run();  // cancelled: no script
    ASSERT_EQ(services.DialogNames(), std::vector<std::string>{"SETUP"});
    EXPECT_EQ(services.Dialogs[0].owner, FrameId);
    std::vector<std::uint16_t> shown;
    for (const TransferField& f : services.Dialogs[0].shown.Fields()) shown.push_back(f.Word);
    // In control order: DOS Colours (on by default), Page Keys Move 6 Lines, DOS Screen and Tabs (off) after the
    // two check boxes, then the menus. The see-also choice has no control but is normalised all the same.
    EXPECT_EQ(shown, (std::vector<std::uint16_t>{1, 0, 1, 0, 0, 0, 0, 1}));
    // Holds although the dialog was cancelled: normalising writes to the settings themselves, not
    // just to the values shown.
    EXPECT_EQ(settings.SAAppended, 1);
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(Setup, OkTakesTheGeneralWordsAndKeepsThoseWithoutAControl) {
    // Set together with SAAppended, so the test would notice if normalising cleared one in favour
    // of the other.
    settings.SAInMenu = 1;
    settings.SAAppended = 1;
    services.ScriptDialog().Check(1041).Check(SixLinePages).Ok();
    Run();
    EXPECT_EQ(settings.KeepAllOpen, 1);
    EXPECT_EQ(settings.SAInMenu, 1);  // stored as read: nothing shows or uses it
    EXPECT_EQ(settings.SAAppended, 1);
    EXPECT_EQ(settings.SixLinePages, 1);
    EXPECT_TRUE(frame.calls.empty());  // same menus, Keep Application Size still off
}

TEST_F(Setup, DosColoursSwitchedReachEveryWindow) {
    services.ScriptDialog().Uncheck(DosColours).Ok();
    Run();
    EXPECT_EQ(settings.DosColours, 0);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"dos colours off"});
    frame.calls.clear();
    // OK with the box untouched: the word stays 0, and the frame hears about a change of the word,
    // not about each OK.
    services.ScriptDialog().Ok();
    Run();
    EXPECT_TRUE(frame.calls.empty());
    services.ScriptDialog().Check(DosColours).Ok();
    Run();
    EXPECT_EQ(frame.calls, std::vector<std::string>{"dos colours on"});
    // Cancel switches nothing.
    frame.calls.clear();
    services.ScriptDialog().Uncheck(DosColours).Cancel();
    Run();
    EXPECT_EQ(settings.DosColours, 1);
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(Setup, TabsSwitchedTurnTheGuideWindowsIntoTabsAndBack) {
    services.ScriptDialog().Check(TabbedWindows).Ok();
    Run();
    EXPECT_EQ(settings.TabbedWindows, 1);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"tabs"});
    frame.calls.clear();
    // The cancelled Uncheck leaves the setting at 1, so the same Uncheck with OK further down
    // still has a change to report.
    services.ScriptDialog().Uncheck(TabbedWindows).Cancel();
    Run();
    EXPECT_EQ(settings.TabbedWindows, 1);
    EXPECT_TRUE(frame.calls.empty());
    services.ScriptDialog().Uncheck(TabbedWindows).Ok();
    Run();
    EXPECT_EQ(frame.calls, std::vector<std::string>{"windows"});
}

TEST_F(Setup, CancelledAfterSizesKeepsTheWindowStyleAndLosesTheRest) {
    // Boxes 1042 and 1045 stand for KeepAppSize and CUAMenus, which the outer Cancel drops. The
    // zoom words survive it because the inner dialog's OK stores them on its own.
    services.ScriptDialog().Check(1042).Check(1045).Press(Sizes).Cancel();
    // Buttons 1051 to 1053 go with UserZoom1 to UserZoom3, so checking 1053 turns 1052 off:
    // UserZoom2 goes from 1 to 0 and UserZoom3 becomes 1. In the other group 1056 likewise takes
    // over from 1054.
    services.ScriptDialog().Check(1053).Check(1056).Ok();
    Run();
    ASSERT_EQ(services.DialogNames(), (std::vector<std::string>{"SETUP", "SETUPMINMAX"}));
    // The inner dialog belongs to the Setup dialog's window, not to the frame.
    EXPECT_EQ(services.Dialogs[1].owner, services.Dialogs[0].window);
    EXPECT_EQ(services.Dialogs[1].shown.Word(1052), 1);
    EXPECT_EQ(services.Dialogs[1].shown.Word(1054), 1);
    EXPECT_EQ(settings.UserZoom2, 0);
    EXPECT_EQ(settings.UserZoom3, 1);
    EXPECT_EQ(settings.AutoZoom1, 0);
    EXPECT_EQ(settings.AutoZoom3, 1);
    EXPECT_EQ(settings.KeepAppSize, 0);
    EXPECT_EQ(settings.CUAMenus, 0);
    EXPECT_TRUE(frame.calls.empty());
}

// The reverse of the case above: OK in Setup does not bring back a choice that was dropped by
// leaving the inner dialog with Escape.
TEST_F(Setup, SizesCancelledStoresNothing) {
    services.ScriptDialog().Press(Sizes).Ok();
    services.ScriptDialog().Check(1051).Escape();
    Run();
    EXPECT_EQ(settings.UserZoom1, 0);
    EXPECT_EQ(settings.UserZoom2, 1);
}

TEST_F(Setup, SwitchingMenusTakesTheGuidesMenusAcross) {
    struct Case {
        bool guide;
        int radio;
        std::vector<std::string> calls;
    };
    // The order of the cases matters, as each starts from the menus the last one chose. AltMenus
    // is set at first, so the first three each switch; the fourth asks for the CUA menus already
    // in place and expects no calls. With a guide open, its menus come off the old bar before the
    // replacement and go onto the new one after it.
    for (const Case& c : {Case{true, 1045, {"remove guide menus", "bar CUAMenu_Main", "add guide menus"}},
                          Case{true, 1046, {"remove guide menus", "bar Menu_Main", "add guide menus"}},
                          Case{false, 1045, {"bar CUAMenu_Main"}}, Case{false, 1045, {}}}) {
        frame.calls.clear();
        frame.guideOpen = c.guide;
        services.ScriptDialog().Check(c.radio).Ok();
        Run();
        EXPECT_EQ(frame.calls, c.calls) << c.guide << " " << c.radio;
        EXPECT_EQ(settings.CUAMenus, c.radio == 1045 ? 1 : 0);
        EXPECT_EQ(settings.AltMenus, c.radio == 1046 ? 1 : 0);
    }
}

TEST_F(Setup, KeepApplicationSizeSwitchedOnRecordsBothPlacements) {
    struct Case {
        int showCmd;
        std::vector<std::string> calls;
        std::uint8_t areWeMax;
    };
    // Two captures, one in each window state, with the sent command flipping the state between
    // them and the posted one asking for the first state again. AreWeMax must describe the window
    // as it was before the switching: in the first case it ends as 1 although the second capture
    // sees a normal window.
    for (const Case& c : {Case{ShowState::Maximized, {"capture", "send restore", "capture", "post maximise"}, 1},
                          Case{ShowState::Normal, {"capture", "send maximise", "capture", "post restore"}, 0}}) {
        // The option has to be off again, since switching it on is what triggers the captures.
        // Zeroed coordinates make sure that the expected numbers come from this case and not from
        // the one before.
        settings.KeepAppSize = 0;
        settings.MxdX = settings.MxdY = settings.Left = settings.Top = settings.Right = settings.Bottom = 0;
        frame.calls.clear();
        frame.placement.ShowCmd = c.showCmd;
        services.ScriptDialog().Check(1042).Ok();
        Run();
        EXPECT_EQ(frame.calls, c.calls);
        EXPECT_EQ(settings.AreWeMax, c.areWeMax);
        EXPECT_EQ(settings.MxdX, -4);
        EXPECT_EQ(settings.MxdY, -4);
        EXPECT_EQ(settings.Left, 10);
        EXPECT_EQ(settings.Bottom, 400);
    }
    // Already on: nothing is captured.
    frame.calls.clear();
    services.ScriptDialog().Ok();
    Run();
    EXPECT_TRUE(frame.calls.empty());
}

// The typed text goes into both directory boxes, and both settings must end up as stored.
struct TidyCase {
    std::string typed;
    std::string stored;
};

class SetupDirs : public Setup, public ::testing::WithParamInterface<TidyCase> {};

TEST_P(SetupDirs, DrivesTidiesEachDirectory) {
    settings.IconDir.assign("/icons");  // no control: kept as read
    // The outer Cancel does not undo directories accepted with OK in the inner dialog.
    services.ScriptDialog().Press(Drives).Cancel();  // the directories stay, Setup cancelled or not
    services.ScriptDialog().Type(NGDir, GetParam().typed).Type(FontDir, GetParam().typed).Ok();
    Run();
    EXPECT_EQ(settings.NGDir.text(), GetParam().stored);
    EXPECT_EQ(settings.FontDir.text(), GetParam().stored);
    EXPECT_EQ(settings.IconDir.text(), "/icons");
}

// At most one trailing slash goes, and a lone slash stays: "/ng//" becomes "/ng/", "//" becomes
// "/", and "/" is kept. The 300 characters are cut to the 255 that fit in the box beside the
// closing zero.
INSTANTIATE_TEST_SUITE_P(Cases, SetupDirs,
                         ::testing::Values(TidyCase{"/home/u/guides/", "/home/u/guides"}, TidyCase{"/", "/"},
                                           TidyCase{"/ng//", "/ng/"}, TidyCase{"//", "/"}, TidyCase{"", ""},
                                           TidyCase{"ng", "ng"}, TidyCase{"c:/", "c:"},
                                           TidyCase{std::string(300, 'x'), std::string(255, 'x')}));

// Cancelling drops the typed text, yet tidying still runs over the stored directories. IconDir
// shows it: it has no control, and still loses its trailing slash.
TEST_F(Setup, DrivesTidiesAlsoWhenItsDialogIsCancelled) {
    settings.IconDir.assign("/icons/");
    services.ScriptDialog().Press(Drives).Ok();
    services.ScriptDialog().Type(NGDir, "/elsewhere").Cancel();
    Run();
    EXPECT_EQ(services.Dialogs[1].shown.Text(NGDir), "/home/u/guides");
    EXPECT_EQ(settings.NGDir.text(), "/home/u/guides");
    EXPECT_EQ(settings.IconDir.text(), "/icons");
}

TEST_F(Setup, BrowseChoosesAFolderForTheDirectoryBesideIt) {
    services.ScriptDialog().Press(Drives).Ok();
    // Two past BrowseNGDir is the button for FontDir, so the font folder is asked for first and
    // the guide folder second.
    services.ScriptDialog().Type(FontDir, "/typed").Press(BrowseNGDir + 2).Press(BrowseNGDir).Ok();
    // Answers are used in the order of the presses: the chosen folder goes to FontDir, the cancel
    // to NGDir.
    services.ChooseFile("/chosen/fonts").CancelFile();
    Run();
    const auto asked = services.CallsOf(ServiceCall::Kind::ChooseFolder);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].file.Directory, "/typed");  // where the box names, as typed
    EXPECT_EQ(asked[0].owner, services.Dialogs[1].window);
    EXPECT_EQ(asked[1].file.Directory, "/home/u/guides");
    EXPECT_EQ(settings.FontDir.text(), "/chosen/fonts");
    EXPECT_EQ(settings.NGDir.text(), "/home/u/guides");  // cancelled: as it was
}

TEST_F(Setup, FontsOpensFontSetupOnlyWithAGuide) {
    services.ScriptDialog().Press(Fonts).Ok();
    Run();
    EXPECT_TRUE(frame.fontSetupOwners.empty());
    // Without a guide the press has no effect and leaves the dialog open, so the OK that follows
    // is what ends it.
    EXPECT_EQ(services.Dialogs[0].presses, (std::vector<int>{Fonts, DialogOkId}));
    EXPECT_EQ(services.Dialogs[0].result, DialogOkId);

    frame.guideOpen = true;
    services.ScriptDialog().Press(Fonts).Cancel();
    Run();
    // Dialogs still holds the first run's entry, so index 1 is this run's Setup dialog, the
    // expected owner. The count of 2 below confirms that font setup is opened through the frame
    // and not as another scripted dialog.
    EXPECT_EQ(frame.fontSetupOwners, std::vector<WindowId>{services.Dialogs[1].window});
    EXPECT_EQ(services.Dialogs.size(), 2u);
}

}  // namespace
}  // namespace lorikeet::test
