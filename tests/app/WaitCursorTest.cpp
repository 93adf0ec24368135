/*
 * The tests drive WaitCursor through a sink that records each call, so loading, freeing and
 * pointer changes can be compared as plain lists. TickWaitCursor is called repeatedly with a flag
 * saying whether the program is busy. Divider counts calls between image changes and AnimStep
 * holds the place in the cycle, so both carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/WaitCursor.h"

namespace lorikeet {
namespace {

struct RecordingSink : PointerSink {
    std::vector<int> loaded;
    std::vector<int> freed;
    std::vector<int> shown;
    void LoadFrame(int frame) override { loaded.push_back(frame); }
    void FreeFrame(int frame) override { freed.push_back(frame); }
    void SetPointer(int shape) override { shown.push_back(shape); }
};

TEST(WaitCursor, LoadsSevenFramesAndFreesThem) {
    RecordingSink sink;
    WaitCursor cursor(&sink);
    cursor.LoadWaitCursor();
    EXPECT_EQ(sink.loaded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    cursor.FreeWaitCursor();
    EXPECT_EQ(sink.freed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(WaitCursor, FullCycleFromStartUp) {
    RecordingSink sink;
    WaitCursor cursor(&sink);
    cursor.TickWaitCursor(true);
    EXPECT_EQ(sink.shown, std::vector<int>{1});  // the divider starts at 12
    for (int i = 1; i < 169; ++i) cursor.TickWaitCursor(true);
    // The images change 13 calls apart, so 169 calls hold 13 steps. Only 12 images appear, so one
    // step of the cycle sets no pointer.
    EXPECT_EQ(sink.shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(cursor.AnimStep, 0);
    EXPECT_EQ(cursor.Divider, 12);
    cursor.TickWaitCursor(true);
    EXPECT_EQ(sink.shown.back(), 1);
}

TEST(WaitCursor, AfterAnInactiveCallTheThirdActiveCallShowsTheFirstImage) {
    RecordingSink sink;
    WaitCursor cursor(&sink);
    cursor.TickWaitCursor(false);
    EXPECT_EQ(sink.shown, std::vector<int>{WaitCursor::ArrowShape});
    // From 10, two active calls bring the divider to 12 and the third shows image 1. The next
    // image needs 13 more calls, hence call 16.
    EXPECT_EQ(cursor.Divider, 10);
    std::vector<int> changedAt;
    for (int call = 1; call <= 16; ++call) {
        const std::size_t before = sink.shown.size();
        cursor.TickWaitCursor(true);
        if (sink.shown.size() != before) changedAt.push_back(call);
    }
    EXPECT_EQ(changedAt, (std::vector<int>{3, 16}));
    EXPECT_EQ(sink.shown, (std::vector<int>{WaitCursor::ArrowShape, 1, 2}));
}

TEST(WaitCursor, ShortLoadNeverAnimatesButRestoresTheArrow) {
    RecordingSink sink;
    WaitCursor cursor(&sink);
    cursor.TickWaitCursor(false);
    cursor.TickWaitCursor(true);
    cursor.TickWaitCursor(true);
    cursor.TickWaitCursor(false);
    // Two active calls are too few to show an image, yet the second inactive call sets the arrow
    // again although it is already showing.
    EXPECT_EQ(sink.shown, (std::vector<int>{WaitCursor::ArrowShape, WaitCursor::ArrowShape}));
}

}  // namespace
}  // namespace lorikeet
