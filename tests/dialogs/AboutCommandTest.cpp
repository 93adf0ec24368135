/*
 * Runs AboutCommand against ScriptedServices, which plays the queued user actions and records each
 * dialog that was opened. The tests cover the credits taken from the guide passed in, and the
 * sequence of button presses that brings up a second dialog once About is closed with OK. Scripts
 * are queued before the command runs; PressCounter, which follows the sequence, is also tested
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/AboutCommand.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"

namespace lorikeet::test {
namespace {

// An arbitrary id, used to see that the dialog gets the owner it was given.
constexpr WindowId FrameId = 9;

// Takes the texts in the order of the record's fields, so the credit lines can be compared as one
// list.
std::vector<std::string> Credits(const TransferRecord& r) {
    std::vector<std::string> out;
    for (const TransferField& f : r.Fields()) out.push_back(f.Text);
    return out;
}

TEST(About, WithoutAGuideTheCreditLinesStayEmpty) {
    ScriptedServices services;
    services.ScriptDialog().Ok();
    AboutCommand(services, FrameId, nullptr);
    ASSERT_EQ(services.DialogNames(), std::vector<std::string>{"ABOUT"});
    EXPECT_EQ(services.Dialogs[0].owner, FrameId);
    // With no guide the dialog is opened without a record, yet the five credit fields are there
    // and empty.
    EXPECT_FALSE(services.Dialogs[0].hadRecord);
    EXPECT_EQ(Credits(services.Dialogs[0].shown), std::vector<std::string>(5));
}

TEST(About, ShowsTheCreditsOfTheActiveWindowsGuide) {
    TempDir dir;
    GuideBuilder first, second;
    first.Title("One").Credit(1, "First guide");
    first.LongEntry({"one"});
    second.Title("Two").Credit(1, "Second guide").Credit(2, "caf\x82").Credit(5, std::string(60, 'c'));
    second.LongEntry({"two"});
    GuideFile a, b;
    a.Prepare();
    b.Prepare();
    // Not 0, so the assertions below show that Open stored its own result.
    ErrorCode ea = 1, eb = 1;
    a.Open(first.WriteTo(dir / "a.ng").string(), ea);
    b.Open(second.WriteTo(dir / "b.ng").string(), eb);
    ASSERT_EQ(ea, 0);
    ASSERT_EQ(eb, 0);

    ScriptedServices services;
    // Both guides are open and b was opened last. Asking for b and then for a shows that the
    // credits follow the argument.
    AboutCommand(services, FrameId, &b);
    EXPECT_TRUE(services.Dialogs[0].hadRecord);
    // Bytes as the guide holds them (the reader closes up empty slots); the
    // dialog draws them through code page 437.
    EXPECT_EQ(Credits(services.Dialogs[0].shown),
              (std::vector<std::string>{"Second guide", "caf\x82", std::string(60, 'c'), "", ""}));
    AboutCommand(services, FrameId, &a);
    EXPECT_EQ(Credits(services.Dialogs[1].shown)[0], "First guide");
}

struct PressCase {
    const char* name;
    std::vector<int> presses;
    bool escape;  // Escape instead of OK
    // Whether the second dialog is expected.
    bool egg;
};

// The first n presses of the sequence; n must not exceed its length, as the iterator would run
// past the end.
std::vector<int> Sequence(std::size_t n) { return {SecretSequence.begin(), SecretSequence.begin() + n}; }

std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AboutPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(AboutPresses, ShowTheEasterEggOnlyAfterExactlyTheSequenceAndOk) {
    ScriptedServices services;
    DialogScript& about = services.ScriptDialog();
    // The presses go into the script before OK or Escape, which closes the dialog.
    for (int id : GetParam().presses) about.Press(id);
    if (GetParam().escape)
        about.Escape();
    else
        about.Ok();
    services.ScriptDialog().Ok();  // the Easter egg, if it comes
    AboutCommand(services, FrameId, nullptr);
    if (GetParam().egg) {
        ASSERT_EQ(services.DialogNames(), (std::vector<std::string>{"ABOUT", "EASTEREGG"}));
        // The second dialog belongs to the About window, not to the frame.
        EXPECT_EQ(services.Dialogs[1].owner, services.Dialogs[0].window);
    } else {
        EXPECT_EQ(services.DialogNames(), std::vector<std::string>{"ABOUT"});
    }
    // The About dialog closes either way.
    EXPECT_EQ(services.Dialogs[0].result, GetParam().escape ? DialogCancelId : DialogOkId);
}

// In OneMore the 21st press sets the count back to 0, so OK finds nothing complete. In
// AfterAWrongPressFromTheStart 451 is right and 452 is wrong, which clears the count, and the 20
// presses that follow are counted from the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, AboutPresses,
    ::testing::Values(PressCase{"Complete", Sequence(20), false, true},
                      PressCase{"OneMore", Then(Sequence(20), {451}), false, false},
                      PressCase{"Nineteen", Sequence(19), false, false},
                      PressCase{"CompleteThenEscape", Sequence(20), true, false},
                      PressCase{"AfterAWrongPressFromTheStart", Then({451, 452}, Sequence(20)), false, true},
                      PressCase{"None", {}, false, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(PressCounter, AWrongPressIsNotTheFirstOfANewAttempt) {
    // The test rests on a sequence that begins with 451 twice and then goes on with another
    // number, which makes a third 451 a wrong press.
    ASSERT_EQ(SecretSequence[0], 451);
    ASSERT_EQ(SecretSequence[1], 451);
    ASSERT_NE(SecretSequence[2], 451);
    PressCounter p;
    p.Press(451);
    p.Press(451);
    EXPECT_EQ(p.PressCount, 2);
    p.Press(451);  // wrong here, although it starts the sequence
    EXPECT_EQ(p.PressCount, 0);
    // Completes because the count was 0. Had the wrong press been counted as a first one, the
    // second 451 of this loop would already be out of step.
    for (int id : SecretSequence) p.Press(id);
    EXPECT_TRUE(p.Complete());
    // After completion any further press is one too many, even the number that starts the
    // sequence.
    p.Press(SecretSequence[0]);
    EXPECT_EQ(p.PressCount, 0);
}

}  // namespace
}  // namespace lorikeet::test
