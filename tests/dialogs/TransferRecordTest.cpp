/*
 * Checks how dialog templates turn into transfer records, how those records limit text and keep
 * radio groups to one choice, and whether the templates themselves are well formed. A record gets
 * its fields from a template, but the radio functions need that template again beside the record,
 * because the extent of a group is worked out from the controls. The last tests cover button faces
 * and the scaling of dialog units to pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dialogs/TransferRecord.h"
#include "resources/DialogResources.h"

namespace lorikeet {
namespace {

// Keeps the order of the fields, so the comparisons below check order as well as membership.
std::vector<int> Ids(const TransferRecord& r) {
    std::vector<int> ids;
    for (const TransferField& f : r.Fields()) ids.push_back(f.ControlId);
    return ids;
}

TEST(TransferRecord, FieldsFollowTheDataControlsInOrder) {
    const TransferRecord find(FindTextTemplate());
    EXPECT_EQ(Ids(find), (std::vector<int>{1001, 1005, 1006, 1007, 1011, 1012, 1013, 1015, 1016, 1021, 1022}));
    EXPECT_EQ(find.Field(1001)->Capacity, 256u);
    // A check box holds a word and no text, hence no capacity.
    EXPECT_EQ(find.Field(1005)->Capacity, 0u);
    // 1045 and 1046 come last although their numbers are lower: fields follow the position of the
    // controls, not their ids.
    EXPECT_EQ(Ids(TransferRecord(SetupTemplate())), (std::vector<int>{1041, 1042, 1047, 1048, 1049, 1050, 1045, 1046}));
    EXPECT_EQ(Ids(TransferRecord(SetupMinMaxTemplate())), (std::vector<int>{1051, 1052, 1053, 1054, 1055, 1056}));
    const TransferRecord dirs(SetupDirsTemplate());
    EXPECT_EQ(Ids(dirs), (std::vector<int>{1061, 1063}));
    EXPECT_EQ(dirs.Field(1061)->Capacity, 256u);  // a path of 255 bytes and its zero
    const TransferRecord about(AboutTemplate());
    EXPECT_EQ(Ids(about), (std::vector<int>{461, 462, 463, 464, 465}));
    EXPECT_EQ(about.Field(465)->Capacity, 81u);
    EXPECT_TRUE(TransferRecord(EasterEggTemplate()).Fields().empty());
}

TEST(TransferRecord, TextsStopAtTheirZeroAndTheirCapacity) {
    TransferRecord r(SetupDirsTemplate());
    r.SetText(1061, std::string(300, 'd'));
    EXPECT_EQ(r.Text(1061), std::string(255, 'd'));
    EXPECT_TRUE(r.Field(1061)->Cut);  // said, so that no one takes the rest for the whole
    // The explicit length 5 carries the inner zero into the string; built from the literal alone
    // it would already end after "ab". Stopping at a zero does not count as a cut.
    r.SetText(1063, std::string("ab\0cd", 5));
    EXPECT_EQ(r.Text(1063), "ab");
    EXPECT_FALSE(r.Field(1063)->Cut);
    // Exactly full: 255 characters and the zero use all 256 bytes. Cut must also go back to false
    // after the longer text stored above.
    r.SetText(1061, std::string(255, 'd'));
    EXPECT_FALSE(r.Field(1061)->Cut);
    r.SetText(4242, "nowhere");  // no such control: nothing stored, nothing read
    r.SetWord(4242, 1);
    EXPECT_EQ(r.Text(4242), "");
    EXPECT_EQ(r.Word(4242), 0);
    // With no room even for the closing zero, the result is empty.
    EXPECT_EQ(FitText("abc", 0), "");
}

TEST(TransferRecord, RadioGroupsRunFromTheirStartToTheNextGroupOrOtherControl) {
    const DialogTemplate& find = FindTextTemplate();
    // RadioGroupOf takes a position among the controls, so the id is looked up first. The range it
    // returns excludes End, and is empty for a control that is not a radio button.
    auto groupIds = [&](int id) {
        std::vector<int> ids;
        for (std::size_t i = 0; i < find.Controls.size(); ++i)
            if (find.Controls[i].Id == id) {
                const ControlRange g = RadioGroupOf(find, i);
                for (std::size_t k = g.First; k < g.End; ++k) ids.push_back(find.Controls[k].Id);
            }
        return ids;
    };
    EXPECT_EQ(groupIds(1012), (std::vector<int>{1011, 1012, 1013}));
    EXPECT_EQ(groupIds(1015), (std::vector<int>{1015, 1016}));
    EXPECT_EQ(groupIds(1022), (std::vector<int>{1021, 1022}));
    EXPECT_TRUE(groupIds(1005).empty());  // a check box

    // Only the first button that is exactly 1 shows as chosen; a click turns the rest off.
    TransferRecord zoom(SetupMinMaxTemplate());
    // The first group gets 2, 1, 1 and must become 0, 1, 0: 1051 is not exactly 1, and 1053 comes
    // after a button already chosen. In the second group 1055 stands alone and stays.
    zoom.SetWord(1051, 2);
    zoom.SetWord(1052, 1);
    zoom.SetWord(1053, 1);
    zoom.SetWord(1055, 1);
    ShowRadioGroups(SetupMinMaxTemplate(), zoom);
    std::vector<std::uint16_t> words;
    for (const TransferField& f : zoom.Fields()) words.push_back(f.Word);
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0, 1, 0, 0, 1, 0}));
    CheckControl(SetupMinMaxTemplate(), zoom, 1056);
    EXPECT_EQ(zoom.Word(1055), 0);
    EXPECT_EQ(zoom.Word(1056), 1);
    EXPECT_EQ(zoom.Word(1052), 1);  // the other group stays
}

TEST(DialogTemplates, IdsAreUniqueAndEveryControlLiesInsideItsDialog) {
    for (const DialogTemplate* d : DialogTemplates()) {
        std::set<int> ids;
        bool ok = false;
        for (const ControlTemplate& c : d->Controls) {
            // Several controls may share -1, so it is left out of the uniqueness check.
            if (c.Id != -1) {
                EXPECT_TRUE(ids.insert(c.Id).second) << d->Name << " " << c.Id;
            }
            EXPECT_GE(c.X, 0) << d->Name << " " << c.Id;
            EXPECT_GE(c.Y, 0) << d->Name << " " << c.Id;
            // A combo box's height includes its drop-down list.
            if (c.Class != ControlClass::ComboBox) {
                EXPECT_LE(c.X + c.Width, d->Width) << d->Name << " " << c.Id << " " << c.Text;
                EXPECT_LE(c.Y + c.Height, d->Height) << d->Name << " " << c.Id << " " << c.Text;
            }
            ok = ok || c.Id == DialogOkId;
        }
        EXPECT_TRUE(ok) << d->Name << " has no OK";
        // Compared by address: the lookup must return the listed template itself, not an equal
        // copy.
        EXPECT_EQ(FindDialogTemplate(d->Name), d);
    }
    EXPECT_EQ(FindDialogTemplate("findText"), &FindTextTemplate());
    EXPECT_EQ(FindDialogTemplate("SETUPFONTS"), nullptr);
}

TEST(DialogTemplates, StandardAndPictureButtonsHaveFaces) {
    for (int id : {1, 2, 998, 251, 254, 255}) EXPECT_NE(ButtonFaceSvg(id).find("<svg"), std::string::npos);
    EXPECT_TRUE(ButtonFaceSvg(1001).empty());
    EXPECT_EQ(StandardButtonText(1), "OK");
}

TEST(DialogUnits, ScaleByTheAverageWidthOverFourAndTheHeightOverEight) {
    const DialogUnits u{7, 16};
    // 220 * 7 / 4 is 385, and 184 * 16 / 8 is 368. For 3 the product 21 is divided by 4 and gives
    // 5; dividing 7 by 4 first would give 3.
    EXPECT_EQ(u.X(220), 385);
    EXPECT_EQ(u.Y(184), 368);
    EXPECT_EQ(u.X(3), 5);  // truncated
}

}  // namespace
}  // namespace lorikeet
