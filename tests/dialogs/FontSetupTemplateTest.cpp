#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "resources/FontSetupTemplate.h"

namespace lorikeet {
namespace {

const ControlTemplate* FindControl(int id) {
    for (const ControlTemplate& c : FontSetupTemplate().Controls)
        if (c.Id == id) return &c;
    return nullptr;
}

TEST(FontSetupTemplateTest, DialogFrame) {
    const DialogTemplate& d = FontSetupTemplate();
    EXPECT_EQ(d.Name, "SETUPFONTS");
    EXPECT_EQ(d.Caption, "Font Setup");
    EXPECT_EQ(d.X, 5);
    EXPECT_EQ(d.Y, 15);
    EXPECT_EQ(d.Width, 263);
    EXPECT_EQ(d.Height, 185);
}

// The runner exchanges the record in control order, so the controls with
// data must come in exactly the record's order, and each radio group must
// start where the record's group starts.
TEST(FontSetupTemplateTest, DataControlsFollowTheRecordAndGroupsStartRight) {
    std::vector<int> expected;
    for (int k = 1; k <= 6; ++k) expected.push_back(FontSetupId::Summary(k));
    expected.insert(expected.end(), {FontSetupId::Quick, FontSetupId::Medium, FontSetupId::Slow});
    for (int k = 1; k <= 6; ++k) expected.push_back(FontSetupId::Source(k));
    for (int k = 1; k <= 6; ++k) expected.push_back(FontSetupId::Destination(k));

    std::vector<int> data;
    std::vector<int> groupStarts;
    std::set<int> ids;
    for (const ControlTemplate& c : FontSetupTemplate().Controls) {
        if (c.Id != -1) {
            EXPECT_TRUE(ids.insert(c.Id).second) << "id " << c.Id << " twice";
        }
        const bool summary = c.Class == ControlClass::Static && c.Id != -1;
        if (summary || c.Class == ControlClass::RadioButton) data.push_back(c.Id);
        if (c.Class == ControlClass::RadioButton && (c.Style & ControlStyle::GroupStart)) groupStarts.push_back(c.Id);
        // Everything lies inside the dialog.
        EXPECT_GE(c.X, 0);
        EXPECT_GE(c.Y, 0);
        EXPECT_LE(c.X + c.Width, 263) << c.Id << " " << c.Text;
        EXPECT_LE(c.Y + c.Height, 185) << c.Id << " " << c.Text;
    }
    EXPECT_EQ(data, expected);
    EXPECT_EQ(groupStarts, (std::vector<int>{FontSetupId::Quick, FontSetupId::Source(1), FontSetupId::Destination(1)}));
}

TEST(FontSetupTemplateTest, ButtonsAndColumns) {
    struct Case {
        int id;
        ControlClass cls;
        std::string_view text;
        int x, y, w, h;
    };
    const Case cases[] = {
        {1, ControlClass::StandardButton, "", 6, 161, 34, 20},
        {2, ControlClass::StandardButton, "", 42, 161, 34, 20},
        {1131, ControlClass::PushButton, "Font", 80, 161, 28, 20},
        {1132, ControlClass::PushButton, "Colour", 110, 161, 28, 20},
        {1133, ControlClass::PushButton, "Copy", 140, 161, 28, 20},
        {1134, ControlClass::PushButton, "Swap", 170, 161, 28, 20},
        {1135, ControlClass::PushButton, "Load", 200, 161, 28, 20},
        {1136, ControlClass::PushButton, "Save", 230, 161, 28, 20},
        {1107, ControlClass::RadioButton, "Quick", 66, 135, 32, 10},
        {1108, ControlClass::RadioButton, "Medium", 110, 135, 37, 10},
        {1109, ControlClass::RadioButton, "Slow", 163, 135, 32, 10},
        {1103, ControlClass::Static, "", 67, 54, 132, 8},
        {1104, ControlClass::Static, "", 67, 92, 132, 8},
        {1113, ControlClass::RadioButton, "", 215, 54, 7, 10},
        {1114, ControlClass::RadioButton, "", 215, 90, 7, 10},
        {1126, ControlClass::RadioButton, "", 245, 108, 7, 10},
        {101, ControlClass::Divider, "", 203, 0, 2, 156},
        {104, ControlClass::Divider, "", 233, 0, 1, 156},
        {102, ControlClass::Divider, "", 1, 156, 262, 3},
    };
    for (const Case& c : cases) {
        const ControlTemplate* t = FindControl(c.id);
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(t->Class, c.cls) << c.id;
        EXPECT_EQ(t->Text, c.text) << c.id;
        EXPECT_EQ((std::vector<int>{t->X, t->Y, t->Width, t->Height}), (std::vector<int>{c.x, c.y, c.w, c.h})) << c.id;
    }
    int frames = 0;
    for (const ControlTemplate& c : FontSetupTemplate().Controls) frames += c.Class == ControlClass::ShadedFrame;
    EXPECT_EQ(frames, 3);
}

TEST(FontSetupTemplateTest, RecordByControlId) {
    FontSetupTransfer r;
    EXPECT_EQ(r.Word(1107), &r.Quick);
    EXPECT_EQ(r.Word(1109), &r.Slow);
    EXPECT_EQ(r.Word(1111), &r.Sources[0]);
    EXPECT_EQ(r.Word(1116), &r.Sources[5]);
    EXPECT_EQ(r.Word(1121), &r.Destinations[0]);
    EXPECT_EQ(r.Word(1126), &r.Destinations[5]);
    for (int id : {1101, 1106, 1110, 1117, 1120, 1127, 1131, 1})
        EXPECT_EQ(r.Word(id), nullptr) << id;
    EXPECT_EQ(r.Text(1104).data(), r.Summaries[3].data());
    EXPECT_EQ(r.Text(1104).size(), 61u);
    EXPECT_TRUE(r.Text(1107).empty());
    EXPECT_TRUE(r.Text(1100).empty());
}

TEST(FontSetupTemplateTest, SummaryKeepsSixtyCharactersAndAZero) {
    FontSetupTransfer r;
    r.SetSummary(2, std::string(70, 'x'));
    EXPECT_EQ(r.Summary(2), std::string(60, 'x'));
    EXPECT_EQ(r.Summaries[1][60], '\0');
    r.SetSummary(2, "Arial (9)");
    EXPECT_EQ(r.Summary(2), "Arial (9)");
    EXPECT_EQ(r.Summaries[1][9], '\0');
    EXPECT_EQ(r.Summaries[1][20], '\0');  // the old tail is gone
    // A runner may fill a field to the brim; it is read no further.
    r.Summaries[4].fill('y');
    EXPECT_EQ(r.Summary(5), std::string(61, 'y'));
}

TEST(FontSetupTransfer, ASlotOutsideTheSixNeverReachesARealOne) {
    FontSetupTransfer r;
    r.SetSummary(1, "Courier New (10)");
    const FontSetupTransfer before = r;
    for (int slot : {0, 7}) {
        EXPECT_DEBUG_DEATH(r.Source(slot) = 1, "") << slot;
        EXPECT_DEBUG_DEATH(r.Destination(slot) = 1, "") << slot;
        EXPECT_DEBUG_DEATH(r.SetSummary(slot, "stray"), "") << slot;
    }
    EXPECT_EQ(r, before);
}

}  // namespace
}  // namespace lorikeet
