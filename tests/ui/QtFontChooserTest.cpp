/*
 * Checks how the font dialog turns a FontChoice into controls and back into a LOGFONT, a colour
 * and a size in tenths of a point. Tests build a chooser from Start, change it through its
 * setters, and read it with Choice while it is open or with TakeResult after accept or reject.
 * What the user leaves alone must come back unchanged, even values the dialog has no entry for.
 * Sizes depend on the screen's resolution and families on the machine, so expected values are
 * computed from ScreenDpi and QFontDatabase or the check is skipped.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

#include "fonts/FontEntry.h"
#include "platform/QtFontChooser.h"

namespace lorikeet {
namespace {

// CF_EFFECTS lets underline and colour be changed; one test below leaves it out to see them held.
constexpr std::uint32_t Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;

FontChoice Start(std::uint32_t flags = Flags) {
    FontChoice c;
    FontEntry e;
    MakeDefaultFontEntry(e);
    c.Font = e.Font;
    c.Colour = RGB(0, 0, 255);
    c.Flags = flags;
    return c;
}

std::int16_t HeightFor(int points, int dpi) {
    // A negative lfHeight is the character height in pixels, without the internal leading. At 96
    // dpi 12 points give -16, and 10 points give 13.33, rounded to -13.
    return static_cast<std::int16_t>(-std::lround(points * dpi / 72.0));
}

// An installed family other than the start's, fixed or proportional.
QString InstalledFamily(bool fixed) {
    // compare returns 0 for a match, so a non-zero result passes families other than Courier New.
    // The length limit leaves room for the terminating zero in the 32 bytes of lfFaceName.
    for (const QString& f : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(f) == fixed && f.size() < 32 && f.compare("Courier New", Qt::CaseInsensitive))
            return f;
    // Empty when nothing fits; callers then skip what depends on the family.
    return {};
}

TEST(QtFontChooserTest, StartsFromTheSlotAndOkAloneKeepsIt) {
    FontChoice start = Start();
    start.Font.lfWeight = 500;       // a weight no style names
    start.Font.lfCharSet = 204;
    start.Font.lfUnderline = 1;
    QtFontChooser chooser(start);
    EXPECT_EQ(chooser.Family(), "Courier New");  // offered even when fontconfig only substitutes it
    EXPECT_GE(chooser.PointSize(), 9);
    EXPECT_LE(chooser.PointSize(), 11);

    chooser.accept();
    FontChoice got = start;
    ASSERT_TRUE(chooser.TakeResult(got));
    EXPECT_EQ(FaceName(got.Font), "Courier New");
    EXPECT_EQ(got.Font.lfWeight, 500);
    EXPECT_EQ(got.Font.lfUnderline, 1);
    EXPECT_EQ(got.Font.lfCharSet, 204);
    EXPECT_EQ(got.Font.lfPitchAndFamily, start.Font.lfPitchAndFamily);
    EXPECT_EQ(got.Font.lfOutPrecision, start.Font.lfOutPrecision);
    EXPECT_EQ(got.Colour, RGB(0, 0, 255));
    // One point is ten units here, so a size of 10 is stored as 100.
    EXPECT_EQ(got.PointSizeTenths, chooser.PointSize() * 10);
    EXPECT_EQ(got.Font.lfHeight, HeightFor(chooser.PointSize(), chooser.ScreenDpi()));
}

TEST(QtFontChooserTest, TwelvePointsAtTheScreensResolution) {
    FontChoice start = Start();
    start.Font.lfHeight = -40;
    QtFontChooser chooser(start);
    ASSERT_GT(chooser.ScreenDpi(), 0);
    // The reverse of HeightFor: 40 pixels at 96 dpi are 30 points.
    EXPECT_EQ(chooser.PointSize(), std::lround(40 * 72.0 / chooser.ScreenDpi()));
    chooser.SetPointSize(12);
    chooser.accept();
    // Starts as a default FontChoice, so the size and height below can only have come from
    // TakeResult.
    FontChoice got;
    ASSERT_TRUE(chooser.TakeResult(got));
    EXPECT_EQ(got.PointSizeTenths, 120);
    EXPECT_EQ(got.Font.lfHeight, HeightFor(12, chooser.ScreenDpi()));
    if (chooser.ScreenDpi() == 96) {
        EXPECT_EQ(got.Font.lfHeight, -16);
    }
}

TEST(QtFontChooserTest, EveryChoiceReachesTheLogFont) {
    const QString family = InstalledFamily(true);
    if (family.isEmpty()) GTEST_SKIP() << "no fixed-pitch family installed";
    QtFontChooser chooser(Start());
    ASSERT_TRUE(chooser.SetFamily(family));
    chooser.SetStyle(QtFontChooser::BoldItalic);
    chooser.SetStrikeOut(true);
    chooser.SetUnderline(true);
    ASSERT_TRUE(chooser.SetColour(RGB(255, 0, 0)));
    ASSERT_TRUE(chooser.SetCharSet(238));
    // A setter that refuses a value returns false and keeps the one before: 238, red and the
    // chosen family are still expected below.
    EXPECT_FALSE(chooser.SetCharSet(99));
    EXPECT_FALSE(chooser.SetColour(RGB(1, 2, 3)));
    EXPECT_FALSE(chooser.SetFamily("No Such Family Anywhere"));

    const FontChoice got = chooser.Choice();
    EXPECT_EQ(QString::fromLatin1(FaceName(got.Font).data()), family);
    // The start's pitch gives way to that of the new family, here fixed; the proportional family
    // below gives 2.
    EXPECT_EQ(got.Font.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(got.Font.lfWeight, FW_BOLD);
    EXPECT_EQ(got.Font.lfItalic, 1);
    EXPECT_EQ(got.Font.lfStrikeOut, 1);
    EXPECT_EQ(got.Font.lfUnderline, 1);
    EXPECT_EQ(got.Font.lfCharSet, 238);
    EXPECT_EQ(got.Colour, RGB(255, 0, 0));
    EXPECT_EQ(chooser.SampleFont().family(), family);

    // Back from bold to the plain style.
    FontChoice bold = Start();
    bold.Font.lfWeight = FW_BOLD;
    QtFontChooser plain(bold);
    plain.SetStyle(QtFontChooser::Regular);
    EXPECT_EQ(plain.Choice().Font.lfWeight, FW_NORMAL);
    const QString proportional = InstalledFamily(false);
    if (!proportional.isEmpty() && plain.SetFamily(proportional)) {
        EXPECT_EQ(plain.Choice().Font.lfPitchAndFamily, 2);  // variable pitch
    }
}

TEST(QtFontChooserTest, ValuesItDoesNotListAreKept) {
    FontChoice start = Start();
    start.Colour = RGB(1, 2, 3);
    start.Font.lfCharSet = 42;
    // Neither the face, the character set nor the colour is one the dialog lists, yet all three
    // must survive a round trip with no setter called.
    SetFaceName(start.Font, "Not Installed Face");
    QtFontChooser chooser(start);
    EXPECT_EQ(chooser.Family(), "Not Installed Face");
    const FontChoice got = chooser.Choice();
    EXPECT_EQ(got.Colour, RGB(1, 2, 3));
    EXPECT_EQ(got.Font.lfCharSet, 42);
    EXPECT_EQ(FaceName(got.Font), "Not Installed Face");
}

TEST(QtFontChooserTest, WithoutEffectsUnderlineAndColourStay) {
    FontChoice start = Start(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    start.Font.lfUnderline = 1;
    QtFontChooser chooser(start);
    // The setters may be called without CF_EFFECTS, but Choice still reports the start's underline
    // and blue.
    chooser.SetUnderline(false);
    chooser.SetColour(RGB(255, 0, 0));
    const FontChoice got = chooser.Choice();
    EXPECT_EQ(got.Font.lfUnderline, 1);
    EXPECT_EQ(got.Colour, RGB(0, 0, 255));
}

TEST(QtFontChooserTest, SampleFollowsTheScript) {
    QtFontChooser chooser(Start());
    // Character set 255 is the OEM one, whose sample is read through code page 437; 204 is the
    // Russian one.
    ASSERT_TRUE(chooser.SetCharSet(255));
    EXPECT_TRUE(chooser.SampleText().startsWith("AaBbYyZz"));
    EXPECT_TRUE(chooser.SampleText().contains(QChar(0x00C7)));  // 0x80 in code page 437
    ASSERT_TRUE(chooser.SetCharSet(204));
    EXPECT_TRUE(chooser.SampleText().contains(QChar(0x0410)));  // and in 866
}

TEST(QtFontChooserTest, CancelLeavesTheChoiceAlone) {
    const FontChoice start = Start();
    QtFontChooser chooser(start);
    chooser.SetPointSize(30);
    chooser.reject();
    FontChoice got = start;
    EXPECT_FALSE(chooser.TakeResult(got));
    EXPECT_EQ(got.Font, start.Font);
    // Still the 0 that Start left, so a cancelled chooser has not written its 30 points as 300.
    EXPECT_EQ(got.PointSizeTenths, 0);
}

// Acts on the chooser once its modal loop runs.
void WhenShown(std::function<void(QtFontChooser&)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* chooser = qobject_cast<QtFontChooser*>(QApplication::activeModalWidget())) {
            // The timer stops before acting, so the action runs once even if it lets further
            // events through.
            timer->stop();
            timer->deleteLater();
            // The action has to end the dialog with accept or reject, or the Run call that waits
            // for it does not return.
            act(*chooser);
        }
    });
    timer->start(10);
}

TEST(QtFontChooserTest, RunShowsItModally) {
    FontChoice choice = Start();
    WhenShown([](QtFontChooser& c) {
        c.SetPointSize(14);
        c.accept();
    });
    ASSERT_TRUE(RunFontChooser(nullptr, choice));
    EXPECT_EQ(choice.PointSizeTenths, 140);

    // A new timer is needed for each run, as the first one deleted itself. The choice now starts
    // at 14 points, and 140 must outlast the cancel.
    WhenShown([](QtFontChooser& c) { c.reject(); });
    EXPECT_FALSE(RunFontChooser(nullptr, choice));
    EXPECT_EQ(choice.PointSizeTenths, 140);
}

}  // namespace
}  // namespace lorikeet
