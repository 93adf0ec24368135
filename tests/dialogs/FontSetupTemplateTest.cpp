#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "resources/FontSetupTemplate.h"

namespace lorikeet {
namespace {

// What the dialog shows: its caption, one row of buttons along the bottom in
// the order they are read, the speed choices left to right, and no text over
// another.
TEST(FontSetupTemplateTest, WhatTheDialogShows) {
    const DialogTemplate& d = FontSetupTemplate();
    EXPECT_EQ(d.Name, "SETUPFONTS");
    EXPECT_EQ(d.Caption, "Font Setup");
    std::vector<const ControlTemplate*> buttons, speeds, shown;
    for (const ControlTemplate& c : d.Controls) {
        if (c.Class == ControlClass::StandardButton || c.Class == ControlClass::PushButton) buttons.push_back(&c);
        if (c.Id == FontSetupId::Quick || c.Id == FontSetupId::Medium || c.Id == FontSetupId::Slow) speeds.push_back(&c);
        // What carries a text; the slots' bare radio buttons stand a unit into each other's boxes.
        if (!c.Text.empty() || c.Class == ControlClass::StandardButton) shown.push_back(&c);
    }
    const auto leftToRight = [](std::vector<const ControlTemplate*> v) {
        std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->X < b->X; });
        std::vector<std::string_view> texts;
        for (const ControlTemplate* c : v) texts.push_back(c->Id == 1 ? "OK" : c->Id == 2 ? "Cancel" : c->Text);
        return texts;
    };
    EXPECT_EQ(leftToRight(buttons),
              (std::vector<std::string_view>{"OK", "Cancel", "Font", "Colour", "Copy", "Swap", "Load", "Save"}));
    for (const ControlTemplate* b : buttons) EXPECT_EQ(b->Y, buttons[0]->Y) << b->Text;  // one row
    EXPECT_EQ(leftToRight(speeds), (std::vector<std::string_view>{"Quick", "Medium", "Slow"}));
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ControlTemplate& a = *shown[i];
            const ControlTemplate& b = *shown[j];
            const bool apart = a.X + a.Width <= b.X || b.X + b.Width <= a.X || a.Y + a.Height <= b.Y ||
                               b.Y + b.Height <= a.Y;
            EXPECT_TRUE(apart) << a.Id << " " << a.Text << " over " << b.Id << " " << b.Text;
        }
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
        EXPECT_LE(c.X + c.Width, FontSetupTemplate().Width) << c.Id << " " << c.Text;
        EXPECT_LE(c.Y + c.Height, FontSetupTemplate().Height) << c.Id << " " << c.Text;
    }
    EXPECT_EQ(data, expected);
    EXPECT_EQ(groupStarts, (std::vector<int>{FontSetupId::Quick, FontSetupId::Source(1), FontSetupId::Destination(1)}));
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
