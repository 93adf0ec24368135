/*
 * Tests the built-in default fonts, the bounds of the face name field, the making and releasing of
 * fonts through a factory, and slot numbers out of range. The defaults are checked both as fields
 * and as encoded bytes, because a font file stores them in that form. The fake factory logs its
 * calls, which lets a test check their order and that each font made is released once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFontFactory.h"
#include "fonts/FontFactory.h"
#include "fonts/FontFile.h"
#include "fonts/FontSet.h"

namespace lorikeet {
namespace {

// The default entry as a font file record, written out by hand.
const std::vector<std::uint8_t> DefaultRecord = {
    0, 0,                                             // handle
    16, 0, 0, 0, 0, 0, 0, 0, 0x90, 0x01,              // height 16, width, escapement, orientation, weight 400
    0, 0, 0, 0, 3, 2, 2, 1,                           // italic .. charset, out 3, clip 2, quality 2, pitch 1
    'C', 'o', 'u', 'r', 'i', 'e', 'r', ' ', 'N', 'e', 'w', 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // rest of the face name
    10, 0,                                            // point size
    0, 0, 0, 0,                                       // colour
};

TEST(FontSet, DefaultEntryByteForByte) {
    FontSet set;
    FontEntry& e = set.Slot(1);
    // These fields are dirtied first, so a default that left them alone, or cleared only the start
    // of the name, would show in the bytes.
    e.Handle = 99;
    e.Font.lfItalic = 1;
    e.Font.lfFaceName.fill('x');
    MakeDefaultFontEntry(e);
    EXPECT_EQ(e.Handle, 0);
    const FontFileBytes bytes = EncodeFontSet(set);
    ASSERT_EQ(DefaultRecord.size(), FontRecordSize);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + FontRecordSize), DefaultRecord);
}

TEST(FontSet, DefaultSetSlots) {
    FontSet set;
    MakeDefaultFontSet(set);
    FontEntry base;
    MakeDefaultFontEntry(base);
    const COLORREF blue = RGB(0, 0, 255);
    // A COLORREF holds red in its low byte and blue in the third, so blue is not 0x000000FF.
    EXPECT_EQ(blue, 0x00FF0000u);
    struct Want {
        std::uint8_t underline;
        std::int16_t weight;
        COLORREF colour;
    };
    // Slots 1 to 3 are plain, underlined and bold in black; slots 4 to 6 repeat this in blue.
    const Want want[] = {{0, 400, 0}, {1, 400, 0}, {0, 700, 0}, {0, 400, blue}, {1, 400, blue}, {0, 700, blue}};
    for (int k = 1; k <= 6; ++k) {
        FontEntry expected = base;
        expected.Font.lfUnderline = want[k - 1].underline;
        expected.Font.lfWeight = want[k - 1].weight;
        expected.Colour = want[k - 1].colour;
        EXPECT_EQ(set.Slot(k), expected) << "slot " << k;
    }
}

TEST(FontSet, FaceNameStaysInsideItsField) {
    LOGFONT font;
    font.lfFaceName.fill('A');  // no zero at all
    EXPECT_EQ(FaceName(font), std::string(32, 'A'));
    // Of 40 letters 31 are kept, which leaves the last of the 32 places for the zero.
    SetFaceName(font, std::string(40, 'B'));
    EXPECT_EQ(FaceName(font), std::string(31, 'B'));
    EXPECT_EQ(font.lfFaceName[31], '\0');
    SetFaceName(font, "Mono");
    EXPECT_EQ(FaceName(font), "Mono");
    // "Mono" ends with its zero at index 4. Index 5 held a 'B' before, so the rest of the field
    // has to be cleared as well.
    EXPECT_EQ(font.lfFaceName[5], '\0');
}

TEST(FontSet, FontsAreMadeAndReleasedInSlotOrder) {
    test::FakeFontFactory factory;
    FontSet set;
    MakeDefaultFontSet(set);
    // A name of its own shows that the third font is made from the third slot.
    SetFaceName(set.Slot(3).Font, "Third");
    CreateFonts(factory, set);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(set.Slot(k).Handle, k);
    DeleteFonts(factory, set);
    EXPECT_EQ(factory.Log, (std::vector<std::string>{"create 1 Courier New", "create 2 Courier New", "create 3 Third",
                                                     "create 4 Courier New", "create 5 Courier New",
                                                     "create 6 Courier New", "delete 1", "delete 2", "delete 3",
                                                     "delete 4", "delete 5", "delete 6"}));
    EXPECT_TRUE(factory.Live.empty());
    EXPECT_EQ(factory.BadDeletes, 0);
    // The handle is stale from here on and must not be used or released again.
    EXPECT_EQ(set.Slot(6).Handle, 6);  // the old value stays in the field

    DeleteFont(factory, FontEntry{});  // no font: nothing to release
    EXPECT_EQ(factory.Log.size(), 12u);
}

TEST(FontSet, ANumberOutsideTheSixNeverReachesARealSlot) {
    FontSet set;
    MakeDefaultFontSet(set);
    const FontSet before = set;
    // In a debug build each statement runs and dies in a child process. With NDEBUG it runs right
    // here, and the comparison after the loop then shows whether a stray write reached a real
    // slot.
    for (int k : {0, 7, -1}) {
        EXPECT_DEBUG_DEATH(set.Slot(k).Colour = RGB(1, 2, 3), "") << k;
        EXPECT_DEBUG_DEATH(SetFaceName(set.Slot(k).Font, "Stray"), "") << k;
    }
    EXPECT_EQ(set, before);  // slot 1 above all keeps its face and colour
}

}  // namespace
}  // namespace lorikeet
