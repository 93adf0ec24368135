/*
 * Drives the font setup dialog without a real screen, by letting a scripted user press its buttons
 * against a fake guide window. A press takes the user's picks from the fake controls, changes the
 * window's six font slots or its font file, and shows the outcome on the controls again. The
 * window logs each font made or released and counts refreshes, so the tests can check handles and
 * repaints as well as values. Later tests run the dialog from opening to closing, where OK keeps
 * the changes and Escape takes them back, and then through the real host and the template runner.
 */
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeFontFactory.h"
#include "FakeSurface.h"
#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/FontSetup.h"
#include "dialogs/FontSetupRunner.h"
#include "fonts/FontFile.h"
#include "settings/Settings.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

using test::FakeFontFactory;
using test::ScriptedServices;
using test::ServiceCall;
using test::TempDir;

// An owner no other part of these tests uses, so a chooser or message box carrying it must have
// got it from the controls' Window().
constexpr WindowId DialogWindow = 0x77;
// The capital G matters: entries in the font file list are compared with this exact spelling, and
// the name suggested for saving keeps it.
constexpr char GuidePath[] = "/home/user/ng/Guide.ng";

// Every slot different in face, size and colour, so a copy or swap shows.
FontSet DistinctFonts() {
    // Slot 3, for example, becomes Face3 with height -13, 13 points and colour RGB(3, 0, 0). The
    // slots' handles are not made here; FakeWindow does that.
    FontSet set;
    MakeDefaultFontSet(set);
    for (int k = 1; k <= 6; ++k) {
        FontEntry& e = set.Slot(k);
        SetFaceName(e.Font, "Face" + std::to_string(k));
        e.Font.lfHeight = static_cast<std::int16_t>(-10 - k);
        e.PointSize = static_cast<std::int16_t>(10 + k);
        e.Colour = RGB(static_cast<std::uint8_t>(k), 0, 0);
    }
    return set;
}

// A guide window reduced to plain members, which the tests set before a press and read after it.
class FakeWindow : public FontSetupHost {
public:
    // Tests that need six equal fonts overwrite this set with MakeDefaultFontSet before they build
    // the dialog.
    FontSet fonts = DistinctFonts();
    PathString fontFileName;
    std::string guidePath = GuidePath;
    std::uint8_t mode = EntryView::Quick;
    // Counts the Refresh calls, so a test can tell one repaint from two or from none.
    int refreshes = 0;
    FakeFontFactory factory;
    ScriptedServices services;
    std::string fontDir;
    SortedStringList fileFonts{100};
    CustomColours custom = StartingCustomColours();

    FakeWindow() {
        // The six fonts get handles 1 to 6 here, which is why the first font a press makes is
        // expected as "create 7". Clearing the log afterwards leaves in it just what the dialog
        // itself does.
        CreateFonts(factory, fonts);
        factory.Log.clear();
    }

    // The accessors hand out references to the members themselves, so what the dialog changes
    // through the interface is what a test reads from the fields.
    FontSet& Fonts() override { return fonts; }
    PathString& FontFileName() override { return fontFileName; }
    std::string_view GuidePathName() const override { return guidePath; }
    std::uint8_t PaintingMode() const override { return mode; }
    void SetPaintingMode(std::uint8_t m) override { mode = m; }
    void Refresh() override { ++refreshes; }
    FontFactory& Factory() override { return factory; }
    Services& ModalServices() override { return services; }
    std::string_view FontDir() const override { return fontDir; }
    SortedStringList& FileFonts() override { return fileFonts; }
    CustomColours& CustomColourTable() override { return custom; }
};

// The dialog's controls: what the user sees and changes between presses.
class FakeControls : public FontSetupControls {
public:
    // What is on the screen, kept apart from the dialog's own record. The two differ whenever the
    // user has changed something that no press has read yet.
    FontSetupTransfer screen;
    int writes = 0;

    void ReadControls(FontSetupTransfer& record) override { record = screen; }
    // Counting the writes tells a press that left the screen alone from one that wrote the same
    // values again.
    void WriteControls(const FontSetupTransfer& record) override {
        screen = record;
        ++writes;
    }
    WindowId Window() const override { return DialogWindow; }

    // The user picks a slot in a column, as a radio group does.
    void Pick(std::array<std::uint16_t, 6>& column, int slot) {
        // The column is cleared first so that exactly one button is on, as in a real radio group.
        // Slots count from 1 and the array from 0, so slot must be 1 to 6: slot 6 sets index 5.
        column.fill(0);
        column[static_cast<std::size_t>(slot - 1)] = 1;
    }
    void PickSource(int slot) { Pick(screen.Sources, slot); }
    void PickDestination(int slot) { Pick(screen.Destinations, slot); }
};

// Fixture for tests of single presses: a window with distinct fonts and a dialog already attached
// to filled controls.
class FontSetupTest : public ::testing::Test {
protected:
    FontSetupTest() : dialog(window) {
        // Without this copy the screen would be an empty record, with no source, destination or
        // speed chosen, and the first press would work from that.
        controls.screen = dialog.Record();  // as the runner fills the controls
        dialog.Attach(&controls);
    }

    // An answer for the font chooser. The size is in tenths of a point, so 125 means 12.5 points.
    FontChoice Chosen(std::string_view face, int tenths, COLORREF colour) {
        FontChoice c;
        SetFaceName(c.Font, face);
        c.Font.lfHeight = -16;
        c.Font.lfWeight = FW_BOLD;
        c.Colour = colour;
        c.PointSizeTenths = tenths;
        return c;
    }

    // Must stay declared before dialog: members are constructed in this order, and the dialog
    // fills its record from the window's fonts and mode while it is being constructed.
    FakeWindow window;
    FontSetupDialog dialog;
    FakeControls controls;
};

// Painting modes 1, 2 and 3 turn on Quick, Medium and Slow in turn. The columns open at source 1
// and destination 2, so the dialog never starts with both on one slot.
TEST(FontSetupOpening, RecordShowsTheWindow) {
    struct Case {
        std::uint8_t mode;
        std::uint16_t quick, medium, slow;
    };
    for (const Case c : {Case{1, 1, 0, 0}, Case{2, 0, 1, 0}, Case{3, 0, 0, 1}}) {
        FakeWindow window;
        // Replaces the distinct fonts, so that one summary text is right for all six slots.
        MakeDefaultFontSet(window.fonts);
        window.mode = c.mode;
        const FontSetupDialog dialog(window);
        const FontSetupTransfer& r = dialog.Record();
        EXPECT_EQ((std::vector<int>{r.Quick, r.Medium, r.Slow}), (std::vector<int>{c.quick, c.medium, c.slow}));
        EXPECT_EQ(r.Sources, (std::array<std::uint16_t, 6>{1, 0, 0, 0, 0, 0}));
        EXPECT_EQ(r.Destinations, (std::array<std::uint16_t, 6>{0, 1, 0, 0, 0, 0}));
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.Summary(k), "Courier New (10)") << k;
        // Building the dialog has to be free of side effects: it asks the user nothing and
        // repaints nothing.
        EXPECT_TRUE(window.services.Calls.empty());
        EXPECT_EQ(window.refreshes, 0);
    }
}

TEST(FontSetupOpening, NothingWithoutAnActiveGuideWindow) {
    int runs = 0;
    // The runner would answer true, so a false result can come from nowhere but the check for a
    // missing window. The counter confirms that the runner was not called at all.
    EXPECT_FALSE(OpenFontSetup(nullptr, [&](FontSetupDialog&) { return ++runs, true; }));
    EXPECT_EQ(runs, 0);
}

TEST(FontSetupOpening, SummaryIsFaceAndPoints) {
    FontEntry e;
    SetFaceName(e.Font, "Liberation Mono");
    e.PointSize = 12;
    EXPECT_EQ(FontSummary(e), "Liberation Mono (12)");
    // The face is cut to 31 characters. With the nine of " (-32768)", the longest size a 16-bit
    // value can give, the summary has 40, well within the 60 that a record's summary field holds.
    SetFaceName(e.Font, std::string(40, 'W'));  // the longest face still fits with any size
    e.PointSize = -32768;
    EXPECT_EQ(FontSummary(e), std::string(31, 'W') + " (-32768)");
}

// Copy replaces the destination's font and point size but leaves its colour, then moves the
// destination on so that repeated presses fill one slot after another.
TEST(FontSetupCopy, GivesTheDestinationTheSourceFontAndMovesOn) {
    struct Case {
        int source, destination, next;
    };
    // The next destination is the following slot, going from 6 round to 1 and stepping over the
    // source. From source 1 and destination 6 it wraps to 1, which is the source, and so ends at
    // 2; from source 3 and destination 2 it skips 3 and gives 4.
    const Case cases[] = {{1, 2, 3}, {3, 2, 4}, {6, 5, 1}, {1, 6, 2}, {4, 3, 5}, {2, 1, 3}};
    for (const Case c : cases) {
        FakeWindow window;
        FontSetupDialog dialog(window);
        FakeControls controls;
        controls.screen = dialog.Record();
        controls.PickSource(c.source);
        controls.PickDestination(c.destination);
        dialog.Attach(&controls);
        // A full copy taken before the press, because the destination's old handle and description
        // are gone from the window afterwards.
        const FontSet before = window.fonts;
        const FontHandle oldHandle = before.Slot(c.destination).Handle;

        ASSERT_TRUE(dialog.PressButton(FontSetupId::CopyButton));

        SCOPED_TRACE(testing::Message() << "source " << c.source << " destination " << c.destination);
        const FontEntry& d = window.fonts.Slot(c.destination);
        EXPECT_EQ(d.Font, before.Slot(c.source).Font);
        EXPECT_EQ(d.PointSize, before.Slot(c.source).PointSize);
        EXPECT_EQ(d.Colour, before.Slot(c.destination).Colour);
        EXPECT_NE(d.Handle, oldHandle);
        // The order counts: the old font is released before the new one is made. The new handle is
        // 7 because the window already made six.
        EXPECT_EQ(window.factory.Log, (std::vector<std::string>{"delete " + std::to_string(oldHandle),
                                                                "create 7 Face" + std::to_string(c.source)}));
        EXPECT_EQ(window.factory.BadDeletes, 0);
        for (int k = 1; k <= 6; ++k)
            if (k != c.destination) {
                // The slots other than the destination must match in every compared field, the
                // handle included, so a copy may not remake the whole set.
                EXPECT_EQ(window.fonts.Slot(k), before.Slot(k)) << k;
            }
        const FontSetupTransfer& shown = controls.screen;
        EXPECT_EQ(shown.Summary(c.destination), shown.Summary(c.source));
        // The destination has moved on while the source stays, and the button of the slot just
        // filled is off again, so the column still has one choice.
        EXPECT_EQ(DestinationSlot(shown), c.next);
        EXPECT_EQ(shown.Destination(c.destination), 0);
        EXPECT_EQ(SourceSlot(shown), c.source);
        EXPECT_EQ(window.refreshes, 1);
    }
}

TEST(FontSetupSlots, ColumnWithoutAChoiceMeansSlotSix) {
    // A fresh record has nothing on in either column. The search then ends at slot 6 instead of
    // reporting that nothing was found, so callers get a usable slot number in any case.
    FontSetupTransfer r;
    EXPECT_EQ(SourceSlot(r), 6);
    EXPECT_EQ(DestinationSlot(r), 6);
    // With both 3 and 5 on, the lower slot wins, as the check for source 3 shows.
    r.Source(3) = 1;
    r.Source(5) = 1;
    r.Destination(2) = 2;  // only exactly 1 is on
    EXPECT_EQ(SourceSlot(r), 3);
    EXPECT_EQ(DestinationSlot(r), 6);
}

// Swap exchanges the two slots whole, unlike Copy, which leaves the colour behind. The pairs run
// in both directions, so the result may not depend on which slot number is lower.
TEST(FontSetupSwap, TradesWholeSlotsAndChoices) {
    struct Case {
        int source, destination;
    };
    for (const Case c : {Case{1, 4}, Case{4, 1}, Case{2, 6}, Case{5, 3}}) {
        FakeWindow window;
        FontSetupDialog dialog(window);
        FakeControls controls;
        controls.screen = dialog.Record();
        controls.PickSource(c.source);
        controls.PickDestination(c.destination);
        dialog.Attach(&controls);
        const FontSet before = window.fonts;
        const FontSetupTransfer shownBefore = controls.screen;

        ASSERT_TRUE(dialog.PressButton(FontSetupId::SwapButton));

        SCOPED_TRACE(testing::Message() << "source " << c.source << " destination " << c.destination);
        // Descriptions, sizes, colours and handles all change places.
        EXPECT_EQ(window.fonts.Slot(c.source), before.Slot(c.destination));
        EXPECT_EQ(window.fonts.Slot(c.destination), before.Slot(c.source));
        // The handles travel with their descriptions, so each still fits its slot and no font has
        // to be released or made.
        EXPECT_TRUE(window.factory.Log.empty());
        const FontSetupTransfer& shown = controls.screen;
        EXPECT_EQ(shown.Summary(c.source), shownBefore.Summary(c.destination));
        EXPECT_EQ(shown.Summary(c.destination), shownBefore.Summary(c.source));
        // The choices trade places too, so each one stays with the font it pointed at: source 1
        // and destination 4 become source 4 and destination 1.
        EXPECT_EQ(SourceSlot(shown), c.destination);
        EXPECT_EQ(DestinationSlot(shown), c.source);
        EXPECT_EQ(shown.Source(c.source), 0);
        EXPECT_EQ(shown.Destination(c.destination), 0);
        EXPECT_EQ(window.refreshes, 1);
    }
}

// With source and destination equal, Copy would otherwise release and remake the same font and
// move the destination on. Nothing may happen instead, not even a write of unchanged controls.
TEST_F(FontSetupTest, CopyOrSwapOntoItselfDoesNothingAtAll) {
    for (int button : {FontSetupId::CopyButton, FontSetupId::SwapButton}) {
        for (int slot : {1, 3, 6}) {
            controls.PickSource(slot);
            controls.PickDestination(slot);
            const FontSetupTransfer shown = controls.screen;
            const FontSet before = window.fonts;
            // Compared with the count after the press, not with zero, so the check holds for every
            // round of the loops.
            const int writes = controls.writes;
            dialog.PressButton(button);
            EXPECT_EQ(window.fonts, before);
            EXPECT_EQ(controls.screen, shown);
            EXPECT_EQ(controls.writes, writes);
            EXPECT_TRUE(window.factory.Log.empty());
            EXPECT_EQ(window.refreshes, 0);
        }
    }
}

TEST_F(FontSetupTest, FontChosenForTheSourceSlot) {
    controls.PickSource(5);
    // Copied by value, since the press overwrites the slot and the old handle is needed for the
    // log check.
    const FontEntry before = window.fonts.Slot(5);
    window.services.FontAnswers.push_back(Chosen("Liberation Mono", 125, RGB(0, 128, 0)));

    ASSERT_TRUE(dialog.PressButton(FontSetupId::FontButton));

    const auto asked = window.services.CallsOf(ServiceCall::Kind::ChooseFont);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, DialogWindow);
    // The chooser must open on the slot's present font and colour. CF_INITTOLOGFONTSTRUCT makes it
    // start from the font passed in, and CF_EFFECTS lets it offer the colour.
    EXPECT_EQ(asked[0].font.Font, before.Font);
    EXPECT_EQ(asked[0].font.Colour, before.Colour);
    EXPECT_EQ(asked[0].font.Flags, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);

    const FontEntry& e = window.fonts.Slot(5);
    EXPECT_EQ(FaceName(e.Font), "Liberation Mono");
    EXPECT_EQ(e.Font.lfWeight, FW_BOLD);
    EXPECT_EQ(e.Colour, RGB(0, 128, 0));
    EXPECT_EQ(e.PointSize, 12);  // 12.5 points, truncated
    EXPECT_EQ(window.factory.Log,
              (std::vector<std::string>{"delete " + std::to_string(before.Handle), "create 7 Liberation Mono"}));
    // The slot must hold the newly made handle, not the released one.
    EXPECT_EQ(e.Handle, 7);
    EXPECT_EQ(controls.screen.Summary(5), "Liberation Mono (12)");
    // Another slot's summary is unchanged, so the choice went to the source slot alone.
    EXPECT_EQ(controls.screen.Summary(1), "Face1 (11)");
    EXPECT_EQ(SourceSlot(controls.screen), 5);  // the user's choice is kept
    EXPECT_EQ(window.refreshes, 1);
}

TEST_F(FontSetupTest, CancelledChoosersChangeNothing) {
    controls.PickSource(2);
    controls.PickDestination(4);
    // A speed the user has just picked on the screen. A cancelled chooser must not put the opening
    // choice back over it.
    controls.screen.Medium = 1;
    controls.screen.Quick = 0;
    const FontSetupTransfer shown = controls.screen;
    const FontSet before = window.fonts;
    // An empty answer stands for a chooser that the user cancelled.
    window.services.FontAnswers.push_back(std::nullopt);
    window.services.ColourAnswers.push_back(std::nullopt);

    dialog.PressButton(FontSetupId::FontButton);
    dialog.PressButton(FontSetupId::ColourButton);

    // Both choosers were opened, so it is the cancelling that left everything unchanged and not a
    // press that went nowhere.
    EXPECT_EQ(window.services.Calls.size(), 2u);
    EXPECT_EQ(window.fonts, before);
    EXPECT_EQ(controls.screen, shown);
    EXPECT_TRUE(window.factory.Log.empty());
    EXPECT_EQ(window.refreshes, 0);
}

TEST_F(FontSetupTest, ColourChosenWithTheRunsCustomColours) {
    controls.PickSource(3);
    const FontEntry before = window.fonts.Slot(3);
    window.services.ColourAnswers.push_back(RGB(10, 20, 30));

    ASSERT_TRUE(dialog.PressButton(FontSetupId::ColourButton));

    const auto asked = window.services.CallsOf(ServiceCall::Kind::ChooseColor);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, DialogWindow);
    EXPECT_EQ(asked[0].colour.Colour, before.Colour);
    // The address is compared, not the contents: the chooser gets the window's own table, so
    // custom colours edited there are still present the next time it opens.
    EXPECT_EQ(asked[0].colour.Custom, &window.custom);
    EXPECT_EQ(asked[0].colour.Flags, CC_RGBINIT | CC_FULLOPEN);
    EXPECT_EQ(window.fonts.Slot(3).Colour, RGB(10, 20, 30));
    EXPECT_EQ(window.fonts.Slot(3).Font, before.Font);
    // Colour is not part of the font itself, so the handle stays and nothing is remade; the window
    // still has to repaint once.
    EXPECT_EQ(window.fonts.Slot(3).Handle, before.Handle);
    EXPECT_TRUE(window.factory.Log.empty());
    EXPECT_EQ(window.refreshes, 1);
}

// The custom colours a run starts with are sixteen different colours a
// colour chooser can show: the user can tell every slot apart.
TEST(FontSetupColours, TheRunStartsWithSixteenDifferentColours) {
    const CustomColours c = StartingCustomColours();
    std::set<COLORREF> seen(c.begin(), c.end());
    // A set keeps equal colours once, so any repeated colour would make it smaller than the table.
    EXPECT_EQ(seen.size(), CustomColourCount);
    for (COLORREF colour : c) EXPECT_EQ(colour >> 24, 0u) << colour;  // red, green, blue and nothing else
}

// Unlike the other buttons, Load puts the radio buttons back to their opening state as well as
// replacing the fonts and remembering the file.
TEST_F(FontSetupTest, LoadReplacesTheFontsAndResetsTheControlsFromTheRecord) {
    TempDir dir;
    window.fontDir = dir.path().string();
    // Slot 4 alone differs from the defaults, so a set read in the wrong slot order would show.
    FontSet stored;
    MakeDefaultFontSet(stored);
    SetFaceName(stored.Slot(4).Font, "Stored");
    stored.Slot(4).PointSize = 14;
    const FontFileBytes bytes = EncodeFontSet(stored);
    test::WriteBytes(dir / "mine.ngf", test::Bytes(bytes.begin(), bytes.end()));
    const std::string path = (dir / "mine.ngf").string();
    window.services.ChooseFile(path);
    // Changes on the screen that no press has read yet.
    controls.screen.Quick = 0;
    controls.screen.Slow = 1;
    // The screen now says Slow and source 3, while the record still has Quick and source 1 from
    // the opening. The press must end with the record's values on the screen.
    controls.PickSource(3);

    ASSERT_TRUE(dialog.PressButton(FontSetupId::LoadButton));

    const auto asked = window.services.CallsOf(ServiceCall::Kind::OpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, DialogWindow);
    EXPECT_EQ(asked[0].file.Directory, dir.path().string());
    EXPECT_EQ(asked[0].file.Pattern, "Lorikeet font files (*.ngf)");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(window.fonts.Slot(k).Font, stored.Slot(k).Font) << k;
        EXPECT_EQ(window.fonts.Slot(k).Colour, stored.Slot(k).Colour) << k;
    }
    EXPECT_EQ(window.fontFileName.text(), path);
    ASSERT_EQ(window.fileFonts.size(), 1u);
    // An entry is the guide's path, a comma, and the font file's path.
    EXPECT_EQ(window.fileFonts[0], "/home/user/ng/Guide.ng," + path);
    // All six released, then all six made again, in slot order.
    ASSERT_EQ(window.factory.Log.size(), 12u);
    // For k = 0 this expects entry 0 to be "delete 1" and entry 6 to begin with "create 7".
    // Searching with rfind at position 0 compares just the beginning, which leaves the face name
    // open.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(window.factory.Log[static_cast<std::size_t>(k)], "delete " + std::to_string(k + 1));
        EXPECT_EQ(window.factory.Log[static_cast<std::size_t>(k) + 6].rfind("create " + std::to_string(k + 7), 0), 0u);
    }
    EXPECT_EQ(window.factory.Live.size(), 6u);
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(controls.screen.Summary(4), "Stored (14)");
    EXPECT_EQ(controls.screen.Summary(1), "Courier New (10)");
    // The radio buttons are back as the opening left them.
    EXPECT_EQ(controls.screen.Quick, 1);
    EXPECT_EQ(controls.screen.Slow, 0);
    EXPECT_EQ(SourceSlot(controls.screen), 1);
}

// A load that fails or is cancelled still releases and remakes the fonts, repaints and records the
// association; what must survive are the descriptions, colours and font file name.
TEST_F(FontSetupTest, FailedOrCancelledLoadKeepsTheFonts) {
    TempDir dir;
    test::WriteBytes(dir / "short.ngf", test::Bytes(347, 0x41));
    window.fontFileName.assign("old.ngf");
    struct Case {
        std::optional<std::string> chosen;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {(dir / "short.ngf").string(), {"File Appears to be Damaged."}},
        {(dir / "missing.ngf").string(), {"Unable to Find the File."}},
        {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("cancelled"));
        // All the cases share the fixture's window and dialog, so calls and refreshes are reset
        // each round. The file list is not reset, which also shows that recording the same
        // association again adds no second entry.
        window.services.Calls.clear();
        window.services.FileAnswers.push_back(c.chosen);
        window.refreshes = 0;
        const FontSet before = window.fonts;

        dialog.PressButton(FontSetupId::LoadButton);

        EXPECT_EQ(window.services.MessageTexts(), c.boxes);
        for (const ServiceCall& box : window.services.CallsOf(ServiceCall::Kind::MessageBox))
            EXPECT_EQ(box.owner, DialogWindow);
        // Handles are left out of the comparison, because the fonts are made anew even when the
        // file could not be read.
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(window.fonts.Slot(k).Font, before.Slot(k).Font);
            EXPECT_EQ(window.fonts.Slot(k).Colour, before.Slot(k).Colour);
        }
        // Made again from the same descriptions.
        EXPECT_EQ(window.factory.Live.size(), 6u);
        EXPECT_EQ(window.factory.BadDeletes, 0);
        EXPECT_EQ(window.fontFileName.text(), "old.ngf");
        ASSERT_EQ(window.fileFonts.size(), 1u);
        EXPECT_EQ(window.fileFonts[0], "/home/user/ng/Guide.ng,old.ngf");
        EXPECT_EQ(window.refreshes, 1);
    }
}

// The suggestion is the last part of the path with an f added, whatever its extension: README
// gives READMEf, and a dot in a folder's name plays no part.
TEST(FontSetupSave, SuggestionIsTheGuidesNameWithF) {
    EXPECT_EQ(SuggestedFontFileName("/home/user/ng/guide.ng"), "guide.ngf");
    EXPECT_EQ(SuggestedFontFileName("guide.ng"), "guide.ngf");
    EXPECT_EQ(SuggestedFontFileName("/ng.d/README"), "READMEf");
    EXPECT_EQ(SuggestedFontFileName("/ng/Mixed.NG"), "Mixed.NGf");
}

TEST_F(FontSetupTest, SaveSuggestsInTheFontDirectoryAndRecords) {
    TempDir dir;
    window.fontDir = dir.path().string();
    const std::string path = (dir / "kept.ngf").string();
    window.services.ChooseFile(path);
    const FontSet before = window.fonts;

    ASSERT_TRUE(dialog.PressButton(FontSetupId::SaveButton));

    const auto asked = window.services.CallsOf(ServiceCall::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, DialogWindow);
    EXPECT_EQ(asked[0].file.FileName, "Guide.ngf");
    EXPECT_EQ(asked[0].file.Directory, dir.path().string());
    // Read back through the loader, so the check covers what was really written to disk and not
    // just the call that asked for a name.
    FontSet loaded;
    ASSERT_TRUE(LoadFontFile(path, loaded, ""));
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(loaded.Slot(k).Font, before.Slot(k).Font) << k;
    EXPECT_EQ(window.fontFileName.text(), path);
    ASSERT_EQ(window.fileFonts.size(), 1u);
    EXPECT_EQ(window.fileFonts[0], "/home/user/ng/Guide.ng," + path);
    EXPECT_EQ(window.fonts, before);
    // Saving changes no font, so there is nothing to repaint.
    EXPECT_EQ(window.refreshes, 0);

    // Cancelled: nothing written, the association recorded all the same.
    window.fileFonts.Clear();
    window.services.CancelFile();
    dialog.PressButton(FontSetupId::SaveButton);
    ASSERT_EQ(window.fileFonts.size(), 1u);
    EXPECT_EQ(window.fileFonts[0], "/home/user/ng/Guide.ng," + path);
}

TEST_F(FontSetupTest, OtherButtonsAreNotTheHooks) {
    // These ids include OK (1), Cancel (2), the first summary and the first source button. For
    // each the result is false, and neither a service nor the controls may be touched.
    for (int id : {1, 2, 1130, 1137, 1101, 1111}) EXPECT_FALSE(dialog.PressButton(id)) << id;
    EXPECT_TRUE(window.services.Calls.empty());
    EXPECT_EQ(controls.writes, 0);
}

// The runner as the dialog machinery drives it: fills the controls, lets
// the user act, and on OK reads the controls back.
struct ScriptedRun {
    std::function<void(FontSetupDialog&, FakeControls&)> user;
    bool ok = false;

    bool operator()(FontSetupDialog& dialog) {
        FakeControls controls;
        controls.screen = dialog.Record();
        dialog.Attach(&controls);
        user(dialog, controls);
        // The record gets the screen's values on OK alone. After Escape it keeps what it held, so
        // the user's last changes do not reach it.
        if (ok) dialog.Record() = controls.screen;
        return ok;
    }
};

TEST(FontSetupClosing, EscapePutsTheFontsTheFontFileAndTheAssociationBack) {
    TempDir dir;
    FakeWindow window;
    window.fontDir = dir.path().string();
    window.mode = EntryView::Medium;
    window.fontFileName.assign("before.ngf");
    // Written with a small g, unlike GuidePath, so the last check shows that the very entry from
    // before returns and not a new one made from the window's path.
    window.fileFonts.Insert("/home/user/ng/guide.ng,before.ngf");
    FontSet stored;
    MakeDefaultFontSet(stored);
    SetFaceName(stored.Slot(5).Font, "Stored");
    const FontFileBytes bytes = EncodeFontSet(stored);
    test::WriteBytes(dir / "other.ngf", test::Bytes(bytes.begin(), bytes.end()));
    window.services.ChooseFile((dir / "other.ngf").string());
    window.services.FontAnswers.push_back(FontChoice{});
    window.services.ColourAnswers.push_back(RGB(1, 2, 3));
    // Load resets the columns to source 1 and destination 2. Font then changes slot 1, Copy fills
    // slot 2 and moves the destination to 3, Colour changes slot 1 again, and Swap exchanges 1 and
    // 3.
    ScriptedRun run{[](FontSetupDialog& dialog, FakeControls& controls) {
                        controls.screen.Medium = 0;
                        controls.screen.Slow = 1;
                        dialog.PressButton(FontSetupId::LoadButton);
                        dialog.PressButton(FontSetupId::FontButton);
                        dialog.PressButton(FontSetupId::CopyButton);
                        dialog.PressButton(FontSetupId::ColourButton);
                        dialog.PressButton(FontSetupId::SwapButton);
                    },
                    false};
    const FontSet before = window.fonts;
    // Each of the five presses succeeds and repaints once; putting the fonts back adds one more.
    const int refreshesOfTheChanges = 5;

    // The result is true although the user left with Escape: it says that the dialog was shown,
    // not that its changes were accepted.
    EXPECT_TRUE(OpenFontSetup(&window, std::ref(run)));

    // Handles are not compared, since the old ones were released during the presses and the
    // restored fonts are made again.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(window.fonts.Slot(k).Font, before.Slot(k).Font) << k;
        EXPECT_EQ(window.fonts.Slot(k).PointSize, before.Slot(k).PointSize) << k;
        EXPECT_EQ(window.fonts.Slot(k).Colour, before.Slot(k).Colour) << k;
    }
    // Every font is one that is made: none of a handle released on the way.
    EXPECT_EQ(window.factory.Live.size(), 6u);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(window.factory.Live.count(window.fonts.Slot(k).Handle)) << k;
    EXPECT_EQ(window.refreshes, refreshesOfTheChanges + 1);
    EXPECT_EQ(window.mode, EntryView::Medium);
    EXPECT_EQ(window.fontFileName.text(), "before.ngf");
    ASSERT_EQ(window.fileFonts.size(), 1u);
    EXPECT_EQ(window.fileFonts[0], "/home/user/ng/guide.ng,before.ngf");

    // Nothing changed: nothing is made again.
    window.factory.Log.clear();
    // A user who only looks and leaves. Escape must then see that there is nothing to put back,
    // and so neither remake fonts nor repaint.
    ScriptedRun look{[](FontSetupDialog&, FakeControls&) {}, false};
    EXPECT_TRUE(OpenFontSetup(&window, std::ref(look)));
    EXPECT_TRUE(window.factory.Log.empty());
    EXPECT_EQ(window.refreshes, refreshesOfTheChanges + 1);
}

TEST(FontSetupClosing, OkSetsThePaintingModeAndRecordsTheAssociation) {
    struct Case {
        std::uint16_t quick, medium, slow;
        std::uint8_t mode;
    };
    // The first choice that is on wins, in the order Quick, Medium, Slow, so Quick and Medium
    // together give 1. With none on the mode is 3, the same as for Slow.
    for (const Case c : {Case{1, 0, 0, 1}, Case{0, 1, 0, 2}, Case{0, 0, 1, 3}, Case{0, 0, 0, 3}, Case{1, 1, 0, 1}}) {
        FakeWindow window;
        window.mode = EntryView::Medium;
        window.fontFileName.assign("/fonts/x.ngf");
        // An older association for the same guide. OK must replace it, so the list still has one
        // entry afterwards.
        window.fileFonts.Insert("/home/user/ng/Guide.ng,other.ngf");
        ScriptedRun run{[&](FontSetupDialog&, FakeControls& controls) {
                            controls.screen.Quick = c.quick;
                            controls.screen.Medium = c.medium;
                            controls.screen.Slow = c.slow;
                        },
                        true};

        EXPECT_TRUE(OpenFontSetup(&window, std::ref(run)));

        EXPECT_EQ(window.mode, c.mode);
        ASSERT_EQ(window.fileFonts.size(), 1u);
        EXPECT_EQ(window.fileFonts[0], "/home/user/ng/Guide.ng,/fonts/x.ngf");
        EXPECT_EQ(window.refreshes, 0);
    }
}

// The host over a real guide window's parts.
TEST(FontSetupWindowHost, RefreshSelectsLineOneAndLaysOutFromTheTop) {
    GuideFile guide;
    guide.FileName.assign(GuidePath);
    // Any line but 1 would do; it makes the reset by Refresh visible.
    guide.SelectedLine = 7;
    FontSet fonts;
    test::FakeHost viewHost;
    EntryView view(guide, fonts, viewHost);
    view.SetPaintingMode(EntryView::Slow);
    FakeFontFactory factory;
    ScriptedServices services;
    Settings settings;
    settings.FontDir.assign("/fonts");
    CustomColours custom = StartingCustomColours();
    GuideWindowFontSetupHost host(guide, view, fonts, factory, services, settings, custom);

    EXPECT_EQ(host.GuidePathName(), GuidePath);
    EXPECT_EQ(host.FontDir(), "/fonts");
    // Addresses are compared here because the dialog writes through these references. A host that
    // returned copies would lose the associations and the font file name.
    EXPECT_EQ(&host.FileFonts(), &settings.FileFonts);
    EXPECT_EQ(&host.FontFileName(), &guide.FontFileName);
    EXPECT_EQ(host.PaintingMode(), EntryView::Slow);
    host.SetPaintingMode(EntryView::Medium);
    EXPECT_EQ(view.PaintingMode(), EntryView::Medium);

    host.Refresh();
    // A new font changes line heights, so a refresh starts over: the first line selected, a layout
    // from the top pending, and the whole window invalidated once.
    EXPECT_EQ(guide.SelectedLine, 1);
    EXPECT_EQ(view.PendingLayout(), EntryView::RelayoutToTop);
    EXPECT_EQ(viewHost.invalidatedAll, 1);
}

// The template dialog through the services: controls start from the record,
// a press reaches the logic with the controls as the user left them, OK reads them back.
TEST(FontSetupRunner, DrivesTheLogicThroughTheTemplateDialog) {
    FakeWindow window;
    // Slow is checked after the press, so it reaches the window only if OK reads the controls a
    // second time. Slot 5 gets slot 3's font only if the press itself read the two columns.
    window.services.ScriptDialog()
        .Check(FontSetupId::Source(3))
        .Check(FontSetupId::Destination(5))
        .Press(FontSetupId::CopyButton)
        .Check(FontSetupId::Slow)
        .Ok();
    const bool shown = OpenFontSetup(&window, [&](FontSetupDialog& dialog) {
        return RunFontSetupDialog(window.services, 0x55, dialog);
    });
    EXPECT_TRUE(shown);
    ASSERT_EQ(window.services.Dialogs.size(), 1u);
    EXPECT_EQ(window.fonts.Slot(5).Font, window.fonts.Slot(3).Font);
    EXPECT_EQ(window.mode, EntryView::Slow);
    // Round trip of the record through the template's transfer record.
    FontSetupTransfer record;
    // One value in each part of the record, each at a different slot, so that a part left out or
    // shifted on the way makes the final comparison fail.
    record.SetSummary(2, "Courier New (10)");
    record.Medium = 1;
    record.Source(4) = 1;
    record.Destination(6) = 1;
    FontSetupTransfer back;
    TakeFontSetupTransferRecord(FontSetupTransferRecord(record), back);
    EXPECT_EQ(back, record);
}

TEST(FontSetupRunner, EscapeLeavesTheModeAsItWas) {
    FakeWindow window;
    window.services.ScriptDialog().Check(FontSetupId::Slow).Escape();
    OpenFontSetup(&window, [&](FontSetupDialog& d) { return RunFontSetupDialog(window.services, 0x55, d); });
    // The window began in Quick and the script checked Slow, so a mode taken over in spite of
    // Escape would show here.
    EXPECT_EQ(window.mode, EntryView::Quick);
}

}  // namespace
}  // namespace lorikeet
