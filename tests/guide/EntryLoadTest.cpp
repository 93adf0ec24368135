/*
 * Tests how GuideFile loads an entry into its line buffer: texts, link targets, the See Also
 * block, limits, refused offsets and truncated files, and also how ReachableEntries walks the
 * links. GuideBuilder assembles the bytes of a guide, the fixture writes and opens them, and
 * GoToEntry loads the entry at an offset. Lines count from 1, and their text includes the closing
 * zero. ExpectSound checks what must hold after a load, even one from damaged bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::Bytes;
using test::GuideBuilder;
using test::Link;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

std::vector<std::string> Lines(int n, const std::string& prefix = "line ") {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

std::vector<Link> Refs(int n, Target to) {
    std::vector<Link> v;
    for (int i = 1; i <= n; ++i) v.push_back({"Ref " + std::to_string(i), to});
    return v;
}

// Opens built bytes; the guide stays usable for GoToEntry.
class EntryLoad : public ::testing::Test {
protected:
    GuideFile& Open(const Bytes& bytes, ErrorCode expected = Error::None) {
        // Every call overwrites the same file and reuses the one GuideFile, which is prepared
        // again before it opens.
        test::WriteBytes(dir / "e.ng", bytes);
        guide.Prepare();
        ErrorCode error = 1;
        guide.Open((dir / "e.ng").string(), error);
        EXPECT_EQ(error, expected);
        return guide;
    }
    GuideFile& Open(const GuideBuilder& b) { return Open(b.Build()); }
    std::string_view Text(int i) const { return guide.Entry().LineText(i).view(); }
    std::int32_t Target(int i) const { return guide.Entry().LineTarget(i); }

    // Every line ends with its zero; every target is 0 or an offset.
    void ExpectSound() const {
        EXPECT_LE(guide.LineCount, EntryBuffer::MaxLines);
        EXPECT_EQ(guide.SelectedLine, 1);
        for (int i = 1; i <= guide.LineCount; ++i) {
            // An ASSERT, because back() on an empty view is undefined. A blank line passes, as its
            // zero counts as text.
            ASSERT_FALSE(Text(i).empty()) << i;
            EXPECT_EQ(Text(i).back(), '\0') << i;
        }
    }

    TempDir dir;
    GuideFile guide;
};

TEST_F(EntryLoad, ShortEntryLinesAndTargets) {
    GuideBuilder b;
    const int e = b.ShortEntry({{"one", Target::At(1234)}, {"two", Target::At(0)}});
    // The call before the dot is evaluated before the argument, so the guide is built by the time
    // its offset is asked for.
    Open(b).GoToEntry(b.OffsetOf(e));
    EXPECT_EQ(guide.LineCount, 2);
    EXPECT_EQ(guide.LastKind(), 0);
    EXPECT_EQ(guide.Entry().IsLong, 0);
    // The length is given because the zero belongs to the text; a view made from the bare literal
    // would end at three characters.
    EXPECT_EQ(Text(1), std::string_view("one\0", 4));
    EXPECT_EQ(Target(1), 1234);
    EXPECT_EQ(Target(2), 0);
    ExpectSound();

    GuideBuilder empty;
    const int none = empty.ShortEntry({});
    Open(empty).GoToEntry(empty.OffsetOf(none));
    EXPECT_EQ(guide.LineCount, 0);
    EXPECT_EQ(guide.SelectedLine, 1);
}

TEST_F(EntryLoad, SeeAlsoLinesFollowTheLongEntrysOwn) {
    // The block takes a blank line, a heading and one line for each reference: 12 + 2 + 3 = 17.
    // With 605 lines it just fills the 610 places; with 606 only four are left and the block is
    // omitted whole. After 600 lines ten places remain, so eight of the twenty references are
    // shown.
    const struct { int lines; int refs; int lineCount; int shownRefs; } cases[] = {
        {12, 3, 17, 3}, {605, 3, 610, 3}, {606, 3, 606, 0}, {600, 20, 610, 8}, {12, 0, 12, 0}, {0, 1, 3, 1},
    };
    for (const auto& c : cases) {
        GuideBuilder b;
        LongEntryOptions o;
        o.seeAlso = Refs(c.refs, Target::At(999));
        const int e = b.LongEntry(Lines(c.lines), o);
        Open(b).GoToEntry(b.OffsetOf(e));
        ASSERT_EQ(guide.LineCount, c.lineCount) << c.lines << "/" << c.refs;
        EXPECT_EQ(guide.Entry().IsLong, 1);
        ExpectSound();
        if (c.shownRefs == 0) continue;
        EXPECT_EQ(Text(c.lines + 1), std::string_view("\0", 1));
        EXPECT_EQ(Text(c.lines + 2), std::string_view("See Also:\0", 10));
        EXPECT_EQ(Target(c.lines + 1), 0);
        EXPECT_EQ(Target(c.lines + 2), 0);
        // Ten spaces, five characters and the zero make 16.
        EXPECT_EQ(Text(c.lines + 3), std::string_view("          Ref 1\0", 16));
        EXPECT_EQ(Target(c.lines + 2 + c.shownRefs), 999);
        for (int i = 1; i <= c.refs && i <= GuideFile::SeeAlsoSlots; ++i) EXPECT_EQ(guide.SeeAlso(i).Offset, 999);
    }
}

TEST_F(EntryLoad, SeeAlsoStopsAtTheFirstReferenceLeadingNowhere) {
    // The list ends at the first offset that is zero or negative, so 300 is not shown although it
    // comes after a usable 200. The second case gives one text line, two heading lines and two
    // references, 5 in all.
    const struct { std::vector<std::int32_t> offsets; int shown; } cases[] = {
        {{-5, 100, 200}, 0}, {{100, 200, 0, 300}, 2},
    };
    for (const auto& c : cases) {
        GuideBuilder b;
        LongEntryOptions o;
        for (std::int32_t off : c.offsets) o.seeAlso.push_back({"R", Target::At(off)});
        const int e = b.LongEntry({"x"}, o);
        Open(b).GoToEntry(b.OffsetOf(e));
        // A first offset that leads nowhere still gives the two heading lines.
        EXPECT_EQ(guide.LineCount, 3 + c.shown);
        ExpectSound();
    }
}

TEST_F(EntryLoad, SeeAlsoFlagZeroAndOtherKinds) {
    GuideBuilder b;
    LongEntryOptions noFlag;
    noFlag.seeAlso = Refs(2, Target::At(500));
    // The references are there, but the flag decides whether they are read, so slot 1 stays at 0.
    noFlag.seeAlsoFlag = 0;
    const int e1 = b.LongEntry({"a", "b"}, noFlag);
    LongEntryOptions kind5;
    kind5.kind = 5;
    kind5.previous = Target::At(77);
    const int e2 = b.LongEntry({"k"}, kind5);
    Open(b).GoToEntry(b.OffsetOf(e1));
    EXPECT_EQ(guide.LineCount, 2);
    EXPECT_EQ(guide.SeeAlso(1).Offset, 0);
    // Only kinds 0 and 1 are entries: a record of another kind is none, and a
    // link to it leads nowhere rather than showing its bytes as text.
    EXPECT_FALSE(guide.GoToEntry(b.OffsetOf(e2)));
    // The refused call leaves the entry loaded before it, with its two lines and its kind.
    EXPECT_EQ(guide.LineCount, 2);
    EXPECT_EQ(guide.LastKind(), 1);
}

TEST_F(EntryLoad, LongLineIsCutAndTheNextReadAfterItsTerminator) {
    GuideBuilder b;
    const int e = b.LongEntry({std::string(120, 'w'), "next"});
    Open(b).GoToEntry(b.OffsetOf(e));
    ASSERT_EQ(guide.LineCount, 2);
    EXPECT_EQ(Text(1), std::string(98, 'w') + '\0');
    EXPECT_EQ(Text(2), std::string_view("next\0", 5));
}

TEST_F(EntryLoad, ReloadAndShortAfterLongClearWhatWasThere) {
    GuideBuilder b;
    LongEntryOptions o;
    o.previous = Target::At(11);
    o.next = Target::At(22);
    o.seeAlso = Refs(3, Target::At(33));
    const int l = b.LongEntry(Lines(5), o);
    const int s = b.ShortEntry({{"only", Target::At(44)}});
    Open(b).GoToEntry(b.OffsetOf(l));
    guide.SelectedLine = 4;
    guide.GoToEntry(b.OffsetOf(l));
    EXPECT_EQ(guide.SelectedLine, 1);
    // Five lines, two for the heading and three references; a second load that added to the first
    // would give more.
    EXPECT_EQ(guide.LineCount, 10);
    guide.GoToEntry(b.OffsetOf(s));
    EXPECT_EQ(guide.LineCount, 1);
    EXPECT_EQ(guide.PreviousLink, 0);
    EXPECT_EQ(guide.NextLink, 0);
    for (int i = 2; i <= 10; ++i) {
        EXPECT_EQ(Target(i), 0);
        EXPECT_TRUE(Text(i).empty());
    }
    EXPECT_EQ(guide.SeeAlso(1).Offset, 0);
}

TEST_F(EntryLoad, MoreThan610LinesKeepsTheFirst610AndNoSeeAlso) {
    GuideBuilder b;
    LongEntryOptions o;
    o.seeAlso = Refs(2, Target::At(50));
    const int e = b.LongEntry(Lines(700), o);
    const int s = b.ShortEntry({});
    b.CountOverride(s, 700);  // a short entry claiming 700 lines it does not have
    Open(b).GoToEntry(b.OffsetOf(e));
    EXPECT_EQ(guide.LineCount, 610);
    EXPECT_EQ(Text(610), std::string_view("line 610\0", 9));
    // The references come after the lines in the file, so the 90 lines that don't fit still have
    // to be read over to reach them. They are stored even though no place is left to show them.
    EXPECT_EQ(guide.SeeAlso(2).Offset, 50);  // read past the extra lines
    ExpectSound();
    guide.GoToEntry(b.OffsetOf(s));
    ExpectSound();
}

TEST_F(EntryLoad, OffsetsThatStartNoEntryLoadNothing) {
    GuideBuilder b;
    const int menu = b.Menu("M", {{"x", Target::To(1)}});
    const int e = b.LongEntry(Lines(3));
    Open(b);
    const std::int32_t shown = b.OffsetOf(e);
    ASSERT_EQ(guide.History().Current(), 0);
    ASSERT_TRUE(guide.GoToEntry(shown));
    guide.SelectedLine = 2;
    // Into the header, a menu record, the end of the file or past it: nothing
    // is loaded or recorded, and the entry shown stays as it is.
    for (std::int32_t offset : {0, -1, 1, 377, b.OffsetOf(menu), guide.FileSize, guide.FileSize - 1,
                                guide.FileSize + 100, 0x7FFFFFFF}) {
        EXPECT_FALSE(guide.StartsEntry(offset)) << offset;
        EXPECT_FALSE(guide.GoToEntry(offset)) << offset;
        // Zero and negative offsets mean that there is no link at all; a positive one that starts
        // no entry is a link leading nowhere.
        EXPECT_EQ(guide.FollowLink(offset), offset > 0 ? Follow::Nowhere : Follow::NoLink) << offset;
        EXPECT_EQ(guide.LineCount, 3);
        EXPECT_EQ(Text(1), std::string_view("line 1\0", 7));
        EXPECT_EQ(guide.SelectedLine, 2);
        EXPECT_EQ(guide.History().InUse(), 1);
        EXPECT_EQ(guide.History().Current(), shown);
    }
    // Inside an entry, whatever the bytes there make of it, the buffer stays sound.
    for (std::int32_t offset : {shown + 1, shown + 7}) {
        guide.GoToEntry(offset);
        ExpectSound();
    }
}

// The entries of a guide cut at every length: a load keeps the lines read
// whole, never reads past the file and leaves a sound buffer.
TEST_F(EntryLoad, EveryCutOfEveryEntry) {
    GuideBuilder b;
    b.Menu("M", {{"short", Target::To(1)}, {"long", Target::To(2)}});
    b.ShortEntry({{"first", Target::To(2)}, {"second", Target::At(0)}});
    LongEntryOptions o;
    o.seeAlso = {{"Back", Target::To(1)}, {"Self", Target::To(2)}};
    o.previous = Target::To(1);
    b.LongEntry({"alpha", "beta", "gamma"}, o);
    const Bytes full = b.Build();
    const std::int32_t shortAt = b.OffsetOf(1), longAt = b.OffsetOf(2);
    // Shorter files fail to open: the menu scan reads the first kind word, and
    // the first entry must give its first line.
    const std::size_t firstLineRead = static_cast<std::size_t>(shortAt) + 26 + 2 * 6 + sizeof "first";
    // Starts where the kind word of the first entry is just complete and grows by one byte at a
    // time up to the whole file.
    for (std::size_t size = static_cast<std::size_t>(shortAt) + 2; size <= full.size(); ++size) {
        if (size < firstLineRead) {
            Open(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)), Error::FileDamaged);
            continue;
        }
        Open(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)));
        for (std::int32_t at : {shortAt, longAt}) {
            guide.GoToEntry(at);
            ExpectSound();
            // Only these offsets were built in as targets, so a link put together from a partly
            // read number would show up as some other value.
            for (int i = 1; i <= guide.LineCount; ++i)
                EXPECT_TRUE(Target(i) == 0 || Target(i) == shortAt || Target(i) == longAt) << size;
        }
        guide.GoToEntry(longAt);
        // Three lines, two for the heading and two references need the whole file; with even one
        // byte missing, the last reference must be gone. Where the cut comes before the long
        // entry, no count is checked.
        if (size == full.size()) {
            EXPECT_EQ(guide.LineCount, 3 + 2 + 2);
        } else if (size > static_cast<std::size_t>(longAt)) {
            EXPECT_LE(guide.LineCount, 3 + 2 + 1) << size;
        }
    }
}

TEST_F(EntryLoad, ReachableEntriesFollowLinksOnce) {
    GuideBuilder b;
    b.Menu("M", {{"a", Target::To(1)}, {"again", Target::To(1)}});
    LongEntryOptions o;
    o.next = Target::To(2);
    // Offset 1 << 24 lies far past the end of this small guide and must not be listed. The loops
    // back to entry 1, and entry 3 linking to itself, must not make the walk repeat or run
    // forever.
    o.seeAlso = {{"loop", Target::To(1)}, {"far", Target::At(1 << 24)}};
    b.LongEntry({"a"}, o);
    b.ShortEntry({{"back", Target::To(1)}, {"c", Target::To(3)}});
    b.ShortEntry({{"self", Target::To(3)}});
    b.ShortEntry({{"unreached", Target::At(0)}});
    Open(b);
    // The entries come in the order they are found; the fourth is linked from nowhere and stays
    // out.
    EXPECT_EQ(ReachableEntries(guide), (std::vector<std::int32_t>{b.OffsetOf(1), b.OffsetOf(2), b.OffsetOf(3)}));
}

TEST_F(EntryLoad, ReachableEntriesWaitOnceEachHoweverOftenTheyAreLinked) {
    // Forty entries of 600 lines, every line leading to every other entry in turn.
    GuideBuilder b;
    b.Menu("M", {{"first", Target::To(1)}});
    constexpr int Entries = 40;
    for (int e = 1; e <= Entries; ++e) {
        std::vector<test::ShortLine> lines;
        for (int i = 0; i < 600; ++i) lines.push_back({"line", Target::To(1 + (i % Entries))});
        b.ShortEntry(lines);
    }
    Open(b);
    std::size_t mostPending = 0;
    EXPECT_EQ(ReachableEntries(guide, {}, &mostPending).size(), static_cast<std::size_t>(Entries));
    // Holds only if an entry is marked when it is put on the waiting list, not when it is taken
    // off; otherwise the 24000 links could pile up there.
    EXPECT_LE(mostPending, static_cast<std::size_t>(Entries));
}

}  // namespace
}  // namespace lorikeet
