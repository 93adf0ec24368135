#include <gtest/gtest.h>

#include "fonts/DosPalette.h"
#include "fonts/FontSet.h"
#include "view/ScreenColours.h"

namespace lorikeet::test {
namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);

TEST(Contrast, FollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Black, White), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(White, Black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56)), 1.0);
    // #767676 is the lightest grey that reads on white, #777777 just fails.
    EXPECT_GE(ContrastRatio(RGB(0x76, 0x76, 0x76), White), 4.5);
    EXPECT_LT(ContrastRatio(RGB(0x77, 0x77, 0x77), White), 4.5);
    // Green weighs most: pure green is far lighter than pure blue.
    EXPECT_GT(RelativeLuminance(RGB(0, 0xFF, 0)), RelativeLuminance(RGB(0, 0, 0xFF)) * 9);
}

struct PaletteCase {
    const char* name;
    DesktopPalette palette;
    bool dark;
};

class DesktopColours : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(DesktopColours, EveryTextReadsOnWhatItLiesOn) {
    const PaletteCase& c = GetParam();
    const ScreenColours s = ChooseScreenColours(c.palette, ColourScheme::Desktop);
    EXPECT_EQ(s.Paper, c.palette.Base);
    EXPECT_GE(ContrastRatio(s.Text, s.Paper), ReadableContrast);
    EXPECT_GE(ContrastRatio(s.Bold, s.Paper), ReadableContrast);
    EXPECT_GE(ContrastRatio(s.SelectedText, s.Mark.Band), ReadableContrast);
    // The band shows, and the frame's two lines tell apart on any colour.
    EXPECT_NE(s.Mark.Band, s.Paper);
    EXPECT_GE(ContrastRatio(s.Mark.Outer, s.Mark.Inner), ReadableContrast);
    // A dark theme gives light text.
    EXPECT_EQ(RelativeLuminance(s.Text) > RelativeLuminance(s.Paper), c.dark);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, DesktopColours,
    ::testing::Values(PaletteCase{"light", {Black, White, RGB(0x30, 0x8C, 0xC6), White}, false},
                      PaletteCase{"dark", {RGB(0xFC, 0xFC, 0xFC), RGB(0x2A, 0x2E, 0x32), RGB(0x3D, 0xAE, 0xE9), White}, true},
                      // Text that would not read (grey on grey, a highlight with its text alike) is not taken as it is.
                      PaletteCase{"poor", {RGB(0x70, 0x70, 0x70), RGB(0x50, 0x50, 0x50), RGB(0x60, 0x60, 0x60),
                                           RGB(0x66, 0x66, 0x66)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DosScreen, IsLightGreyOnBlackWhateverTheDesktop) {
    const ScreenColours s = ChooseScreenColours({Black, White, RGB(0x30, 0x8C, 0xC6), White}, ColourScheme::DosScreen);
    EXPECT_EQ(s.Paper, DosPalette[0]);
    EXPECT_EQ(s.Text, DosPalette[7]);
    EXPECT_EQ(s.Bold, DosPalette[15]);
    EXPECT_GE(ContrastRatio(s.Text, s.Paper), ReadableContrast);
    EXPECT_GE(ContrastRatio(s.SelectedText, s.Mark.Band), ReadableContrast);
    EXPECT_GE(ContrastRatio(s.Mark.Outer, s.Mark.Inner), ReadableContrast);
}

TEST(ColouredFonts, TheBuiltInColoursFollowTheSchemeAndAFileKeepsItsOwn) {
    const ScreenColours s = ChooseScreenColours({RGB(0xEE, 0xEE, 0xEE), RGB(0x22, 0x22, 0x22), RGB(0x33, 0x66, 0x99), White},
                                                ColourScheme::Desktop);
    FontSet builtIn;
    MakeDefaultFontSet(builtIn);
    FontSet drawn = ColouredFonts(builtIn, s, ColourScheme::Desktop);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(drawn.Slot(k).Colour, s.Text) << k;
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(drawn.Slot(k).Colour, s.SelectedText) << k;
    // Fonts stay as they are.
    EXPECT_EQ(drawn.Slot(3).Font, builtIn.Slot(3).Font);

    // One colour chosen (by a font file or the Fonts dialog): the set decides all six.
    FontSet chosen = builtIn;
    chosen.Slot(2).Colour = RGB(0x80, 0, 0);
    EXPECT_EQ(ColouredFonts(chosen, s, ColourScheme::Desktop), chosen);
    // The DOS screen decides them, whatever the set says.
    const ScreenColours dos = ChooseScreenColours({}, ColourScheme::DosScreen);
    drawn = ColouredFonts(chosen, dos, ColourScheme::DosScreen);
    EXPECT_EQ(drawn.Slot(2).Colour, DosPalette[7]);
    EXPECT_EQ(drawn.Slot(3).Colour, DosPalette[15]);
}

}  // namespace
}  // namespace lorikeet::test
