/*
 * Checks zoom percentages as bare arithmetic, by single steps, commands and wheel turns, and then
 * in a laid-out view, where a new zoom must scale the scroll position and the scroll range
 * together.
 */
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "view/ZoomSteps.h"

namespace lorikeet::test {
namespace {

TEST(ZoomSteps, MoveStepByStepAndHoldAtTheEnds) {
    struct Case {
        int from, in, out;
    };
    // A zoom between two steps goes to its neighbours, 105 to 110 or 100, and one outside the
    // range lands on the nearest end both ways.
    for (const Case c : {Case{100, 110, 90}, Case{50, 67, 50}, Case{400, 400, 300}, Case{105, 110, 100},
                         Case{10, 50, 50}, Case{999, 400, 400}}) {
        EXPECT_EQ(ZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomOut(c.from), c.out) << c.from;
    }
    EXPECT_EQ(ZoomAfter(Command::ZoomIn, 100), 110);
    EXPECT_EQ(ZoomAfter(Command::ZoomOut, 100), 90);
    EXPECT_EQ(ZoomAfter(Command::ZoomReset, 250), 100);
    EXPECT_EQ(ZoomAfter(Command::Open, 250), 250);
    // From one end to the other in steps, and back.
    int z = MinZoom, steps = 0;
    while (z < MaxZoom && steps < 100) z = ZoomIn(z), ++steps;
    EXPECT_EQ(steps, 13);
    while (z > MinZoom && steps < 100) z = ZoomOut(z), ++steps;
    // The count runs on from the way up, so 26 is 13 steps up and 13 down.
    EXPECT_EQ(steps, 26);
}

TEST(ZoomSteps, AWheelStepsByWholeNotchesAndDropsWhatATurnBackLeaves) {
    WheelZoom wheel;
    EXPECT_EQ(wheel.Turn(100, 120), 110);
    EXPECT_EQ(wheel.Turn(110, 60), 110);  // half a notch: gathered
    EXPECT_EQ(wheel.Turn(110, 60), 125);
    EXPECT_EQ(wheel.Turn(125, 360), 200);  // three notches at once
    EXPECT_EQ(wheel.Turn(200, 60), 200);
    EXPECT_EQ(wheel.Turn(200, -60), 200);  // the other way starts anew
    // The dropped 60 no longer offsets these turns, so -60 and -60 make one whole notch of 120.
    EXPECT_EQ(wheel.Turn(200, -60), 175);
    EXPECT_EQ(wheel.Turn(175, 0), 175);
    EXPECT_EQ(wheel.Turn(MaxZoom, 1200), MaxZoom);
}

using Zoom = ViewFixture;

TEST_F(Zoom, KeepsTheRowsAtTheTopOfTheViewAndSetsTheRangesAnew) {
    SetLines(100, "ten chars.");  // 90 wide, line 1 22 high, the others 18
    LayOut();
    host.ranges = {0, 10000};
    host.position = {0, 400};
    view.SetZoom(200);
    Paint();
    // The position scales with the zoom: 400 at 100 percent is 800 at 200 and 200 at 50.
    EXPECT_EQ(host.position.Y, 800);
    EXPECT_EQ(host.ranges.Y, view.ContentHeight() - host.client.Height);
    EXPECT_EQ(view.ContentHeight(), 2 * (22 + 99 * 18));
    view.SetZoom(50);
    Paint();
    EXPECT_EQ(host.position.Y, 200);
    EXPECT_EQ(host.ranges.Y, view.ContentHeight() - host.client.Height);
    // Held within the range the window offers.
    view.SetZoom(10);
    EXPECT_EQ(view.Zoom(), MinZoom);
}

}  // namespace
}  // namespace lorikeet::test
