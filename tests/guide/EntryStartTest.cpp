/*
 * Checks that GuideFile::StartsEntry recognises the start of a short or long entry record and that
 * asking leaves no trace in the open guide. Fixture writes one guide with entries, a menu, an odd
 * kind word and a cut-off record, and opens it; the tests then turn its record numbers into
 * offsets with At and question the guide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuideBuilder.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::Bytes;
using test::GuideBuilder;
using test::Target;
using test::TempDir;

struct Fixture {
    GuideBuilder b;
    int menu = 0, shortEntry = 0, longEntry = 0, kind2 = 0, cut = 0;
    TempDir dir;
    // Declared after dir and before guide: members are built in this order and destroyed in
    // reverse, so the guide goes before the directory its file is in.
    std::filesystem::path path = dir / "g.ng";
    GuideFile guide;

    Fixture() {
        menu = b.Menu("Menu", {{"short", Target::To(1)}, {"long", Target::To(2)}});
        shortEntry = b.ShortEntry({{"to long", Target::To(2)}, {"plain", Target::At(0)}});
        longEntry = b.LongEntry({"one", "two", "three"});
        test::LongEntryOptions odd;
        odd.kind = 2;
        kind2 = b.LongEntry({"a kind word of 2"}, odd);
        // A kind word of 0 with only 20 bytes of its header before the end.
        cut = b.Raw(Bytes(22, 0), true);
        b.WriteTo(path);
        ErrorCode error = 1;
        guide.Open(path.string(), error);
        EXPECT_EQ(error, Error::None);
    }
    std::int32_t At(int record) const { return b.OffsetOf(record); }
};

TEST(StartsEntry, TellsEntryRecordsFromEverythingElse) {
    Fixture f;
    struct Case {
        std::int32_t offset;
        bool starts;
    };
    // The last few offsets lie outside the records: in the header, below zero, at the file size,
    // and at the largest 32-bit value, where adding a header's length would overflow.
    const Case cases[] = {
        {f.At(f.shortEntry), true},
        {f.At(f.longEntry), true},
        {f.At(f.menu), false},          // a menu record's kind word is 2
        {f.At(f.kind2), false},
        {f.At(f.longEntry) + 4, false}, // inside a record (its line count)
        {f.At(f.cut), false},           // the header runs past the end
        {0, false},
        {GuideFile::HeaderSize - 2, false},
        {-1, false},
        {f.guide.FileSize, false},
        {0x7FFFFFFF, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.guide.StartsEntry(c.offset), c.starts) << c.offset;

    GuideFile closed;
    EXPECT_FALSE(closed.StartsEntry(f.At(f.shortEntry)));
}

TEST(StartsEntry, LeavesTheEntryShownAndTheReadingAsTheyWere) {
    Fixture f;
    f.guide.GoToEntry(f.At(f.longEntry));
    f.guide.SelectedLine = 3;
    const std::int64_t position = f.guide.Position();
    const std::uint16_t lines = f.guide.LineCount;

    EXPECT_TRUE(f.guide.StartsEntry(f.At(f.shortEntry)));
    EXPECT_FALSE(f.guide.StartsEntry(f.At(f.cut)));
    EXPECT_EQ(f.guide.Position(), position);
    EXPECT_FALSE(f.guide.ReadFailed());
    EXPECT_EQ(f.guide.LineCount, lines);
    EXPECT_EQ(f.guide.SelectedLine, 3);
    EXPECT_EQ(f.guide.Entry().LineText(2).text(), "two");
    EXPECT_EQ(f.guide.LastKind(), 1);
    // Just the one GoToEntry is in the history; the two checks added nothing.
    EXPECT_EQ(f.guide.History().InUse(), 1);

    // A failed read before stays failed, and does not blind the check.
    f.guide.Seek(f.guide.FileSize + 100);
    f.guide.ReadWord();
    ASSERT_TRUE(f.guide.ReadFailed());
    EXPECT_TRUE(f.guide.StartsEntry(f.At(f.longEntry)));
    EXPECT_TRUE(f.guide.ReadFailed());
}

TEST(StartsEntry, AnswersForTheFileAsItIsNow) {
    Fixture f;
    const std::int32_t longAt = f.At(f.longEntry);
    ASSERT_TRUE(f.guide.StartsEntry(longAt));
    // Leaves 10 bytes of the long entry, less than its head, while the guide stays open. An answer
    // drawn from a size remembered at Open would be wrong.
    std::filesystem::resize_file(f.path, static_cast<std::uintmax_t>(longAt + 10));
    EXPECT_FALSE(f.guide.StartsEntry(longAt));
    EXPECT_TRUE(f.guide.StartsEntry(f.At(f.shortEntry)));
}

}  // namespace
}  // namespace lorikeet
