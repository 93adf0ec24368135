/*
 * Checks that walking a guide record by record in the file yields the same entries, lines and
 * targets as jumping to each offset through GuideFile. WalkAndCompare carries most of the tests:
 * it opens one file twice, takes the start from guide.FirstEntry, and holds each step of the
 * sequence against guide.Entry() after GoToEntry. The remaining tests ask EntryMayStartAt about
 * single offsets, or drive Next and Restart directly to see what a skipped, restarted or unopened
 * walk gives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "guide/EntrySequence.h"
#include "guide/EntryWalk.h"
#include "guide/FileOrderWalk.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::Bytes;
using test::GuideBuilder;
using test::Link;
using test::LongEntryOptions;
using test::ShortLine;
using test::Target;
using test::TempDir;

// The outcome of one walk. The defaults stand when the guide could not be opened.
struct Walked {
    std::vector<std::int32_t> offsets;
    EntrySequence::End end = EntrySequence::End::NotYet;
    std::int64_t endedAt = 0;
};

// Walks the guide in file order and checks that every entry's lines and
// targets are what GoToEntry puts in the buffer.
Walked WalkAndCompare(const std::string& path) {
    Walked w;
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open(path, error);
    // Damaged and corrupt guides are still walked, so that files with a broken part can be
    // compared too. Any other error leaves the result at NotYet with no offsets.
    if (error != Error::None && error != Error::FileDamaged && error != Error::FileCorrupt) return w;
    EntrySequence sequence;
    EXPECT_TRUE(sequence.Open(path, guide.FirstEntry));
    while (sequence.Next()) {
        const std::int32_t offset = sequence.Offset();
        w.offsets.push_back(offset);
        guide.GoToEntry(offset);
        EXPECT_EQ(sequence.Kind(), guide.LastKind()) << offset;
        EXPECT_EQ(sequence.LineCount(), guide.LineCount) << offset;
        // Lines count from 1. The smaller of the two counts bounds the loop, so a mismatch
        // reported just above does not lead to reading lines that one side lacks.
        for (int i = 1; i <= std::min<int>(guide.LineCount, sequence.LineCount()); ++i) {
            EXPECT_EQ(sequence.Line(i), guide.Entry().LineText(i).view()) << offset << " line " << i;
            EXPECT_EQ(sequence.LineTarget(i), guide.Entry().LineTarget(i)) << offset << " line " << i;
        }
        // Ends a walk that fails to advance, which would otherwise fill the vector without end.
        if (w.offsets.size() > 100000) break;
    }
    w.end = sequence.Ended();
    w.endedAt = sequence.EndedAt();
    return w;
}

// A guide with every kind of record and a few entries no link reaches.
GuideBuilder Mixed() {
    // Records are numbered from 0 in the order they are added: the menu is 0 and the entries are 1
    // to 4, the numbers Target::To and OffsetOf take. Adding a record in front would shift them
    // all.
    GuideBuilder b;
    b.Menu("Menu", {{"Index", Target::To(1)}, {"Long", Target::To(2)}});
    b.ShortEntry({{"to long", Target::To(2)}, {"  ^Bbold^B line", Target::At(0)}, {std::string(120, 'w'), Target::To(3)}});
    LongEntryOptions o;
    o.next = Target::To(1);
    o.seeAlso = {{"Index", Target::To(1)}, {"Unreached", Target::To(3)}};
    b.LongEntry({"first", "", std::string(200, 'x') + "cut", "\xFF\x10" "spaced"}, o);
    b.LongEntry({"never linked"});
    b.ShortEntry({{"also never linked", Target::At(0)}});
    return b;
}

TEST(EntrySequence, WalksEveryEntryInFileOrderWithTheLinesGoToEntryMakes) {
    TempDir dir;
    const GuideBuilder b = Mixed();
    const std::string path = b.WriteTo(dir / "g.ng").string();
    const Walked w = WalkAndCompare(path);
    // The menu, record 0, lies before FirstEntry and so is absent, while record 4, which no link
    // names, is present.
    EXPECT_EQ(w.offsets, (std::vector<std::int32_t>{b.OffsetOf(1), b.OffsetOf(2), b.OffsetOf(3), b.OffsetOf(4)}));
    EXPECT_EQ(w.end, EntrySequence::End::EndOfFile);
    EXPECT_EQ(w.endedAt, static_cast<std::int64_t>(b.Build().size()));

    // Every entry a link reaches is among them, and more.
    GuideFile guide;
    ErrorCode error = Error::None;
    guide.Open(path, error);
    for (const std::int32_t offset : ReachableEntries(guide))
        EXPECT_NE(std::find(w.offsets.begin(), w.offsets.end(), offset), w.offsets.end()) << offset;

    const Walked sample = WalkAndCompare(test::SampleGuide().WriteTo(dir / "sample.ng").string());
    EXPECT_EQ(sample.offsets.size(), 5u);
    EXPECT_EQ(sample.end, EntrySequence::End::EndOfFile);
}

TEST(EntrySequence, RecordsAtTheBufferLimitsComeOutAsTheBufferHoldsThem) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    std::vector<Link> many;
    for (int i = 0; i < 57; ++i) many.push_back({"Ref " + std::to_string(i) + std::string(50, 'r'), Target::To(1)});
    const auto withRefs = [&](std::vector<Link> refs) {
        LongEntryOptions o;
        o.seeAlso = std::move(refs);
        return o;
    };
    std::vector<std::string> lines700;
    for (int i = 0; i < 700; ++i) lines700.push_back("line " + std::to_string(i));
    std::vector<ShortLine> short700;
    for (int i = 0; i < 700; ++i) short700.push_back({"s" + std::to_string(i), Target::At(i)});
    b.LongEntry({"more references than slots"}, withRefs(many));
    b.LongEntry(lines700, withRefs({{"never shown", Target::To(1)}}));
    b.ShortEntry(short700);
    // Two records alike but for one line, 605 against 606, with the same 57 references. A walk
    // that set the limit one line off could disagree with GoToEntry on one of them.
    b.LongEntry(std::vector<std::string>(605, "fits"), withRefs(many));
    b.LongEntry(std::vector<std::string>(606, "no room"), withRefs(many));
    // The first reference leads nowhere, the third after a gap.
    b.LongEntry({"odd"}, withRefs({{"neg", Target::At(-7)}, {"b", Target::To(1)}}));
    b.LongEntry({"gap"}, withRefs({{"a", Target::To(1)}, {"zero", Target::At(0)}, {"c", Target::To(1)}}));
    // A flag word with no references, and a count larger than the lines.
    LongEntryOptions flagOnly;
    flagOnly.seeAlsoFlag = 5;
    b.LongEntry({"flag"}, flagOnly);
    b.LongEntry({"a", "b"});
    b.ShortEntry({{"Repeat", Target::At(0)}});
    const Walked w = WalkAndCompare(b.WriteTo(dir / "g.ng").string());
    EXPECT_EQ(w.offsets.size(), 10u);
    EXPECT_EQ(w.end, EntrySequence::End::EndOfFile);
}

TEST(EntrySequence, ACutGuideEndsTheWalkAtTheCutRecordAsGoToEntryShowsIt) {
    TempDir dir;
    const Bytes whole = Mixed().Build();
    // The first cut leaves the header and the menu alone; the last lacks a single byte of the
    // file. The menu therefore stays complete in each of them.
    const auto firstEntry = static_cast<std::size_t>(Mixed().OffsetOf(1));
    // Cut at every byte from the first entry on.
    for (std::size_t cut = firstEntry; cut < whole.size(); ++cut) {
        const auto path = dir / ("cut" + std::to_string(cut) + ".ng");
        test::WriteBytes(path, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        const Walked w = WalkAndCompare(path.string());
        // NotYet also stands for a guide that WalkAndCompare could not open, so this proves too
        // that each cut file was really walked.
        ASSERT_NE(w.end, EntrySequence::End::NotYet) << cut;
        EXPECT_NE(w.end, EntrySequence::End::UnknownRecord) << cut;
        std::filesystem::remove(path);
    }
}

TEST(EntrySequence, StopsAtARecordOfNoKnownKind) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.ShortEntry({{"one", Target::At(0)}});
    b.Raw({7, 0}, true);
    b.LongEntry({"not reached by the walk"});
    const Walked w = WalkAndCompare(b.WriteTo(dir / "g.ng").string());
    EXPECT_EQ(w.offsets, std::vector<std::int32_t>{b.OffsetOf(1)});
    EXPECT_EQ(w.end, EntrySequence::End::UnknownRecord);
    EXPECT_EQ(w.endedAt, b.OffsetOf(2));
}

// An offset from outside opens an entry only where the file order has one,
// never in the middle of one where a record could seem to start.
TEST(EntrySequence, AnEntryMayStartOnlyWhereTheFileOrderHasOne) {
    TempDir dir;
    const GuideBuilder b = Mixed();
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open(b.WriteTo(dir / "g.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    for (int record = 1; record <= 4; ++record) {
        EXPECT_TRUE(EntryMayStartAt(guide, b.OffsetOf(record))) << record;
        EXPECT_FALSE(EntryMayStartAt(guide, b.OffsetOf(record) + 1)) << record;
    }
    const auto size = static_cast<std::int32_t>(std::filesystem::file_size(dir / "g.ng"));
    // In turn: the header's start, a negative offset, the menu's record, the last byte before the
    // first entry, the end of the file, and the largest 32-bit offset.
    for (const std::int32_t nowhere : {0, -1, b.OffsetOf(0), b.OffsetOf(1) - 1, size, 0x7FFFFFFF})
        EXPECT_FALSE(EntryMayStartAt(guide, nowhere)) << nowhere;

    // Past a record of no known kind the file order cannot tell: the guide's reader decides.
    GuideBuilder odd;
    odd.Menu("M", {{"x", Target::To(1)}});
    odd.ShortEntry({{"one", Target::At(0)}});
    odd.Raw({7, 0}, true);
    odd.LongEntry({"after it"});
    GuideFile damaged;
    damaged.Prepare();
    damaged.Open(odd.WriteTo(dir / "odd.ng").string(), error);
    // Record 3 lies behind the unknown record 2, so the walk does not arrive there and the yes
    // rests on what the guide's reader finds.
    EXPECT_TRUE(EntryMayStartAt(damaged, odd.OffsetOf(3)));
    EXPECT_FALSE(EntryMayStartAt(damaged, odd.OffsetOf(1) + 1));
}

// A long entry written by hand with the size word set and `padding` bytes
// after its strings, as guide compilers leave them.
Bytes PaddedLongEntry(const std::vector<std::string>& lines, std::size_t padding) {
    Bytes body;
    for (const std::string& l : lines) {
        body.insert(body.end(), l.begin(), l.end());
        body.push_back(0);
    }
    body.insert(body.end(), padding, 0);
    // The size word counts the strings with their zeros and the padding, but not the 26-byte head.
    // For padded, twice and 3 bytes of padding it is 7 + 6 + 3 = 16, and the whole record takes 42
    // bytes.
    const auto size = static_cast<std::uint16_t>(body.size());
    // Kind word 1, the size word and the line count, each low byte first. Only the low byte of the
    // count is written, so callers must stay below 256 lines.
    Bytes r = {1, 0, static_cast<std::uint8_t>(size & 0xFF), static_cast<std::uint8_t>(size >> 8),
               static_cast<std::uint8_t>(lines.size()), 0};
    r.resize(26, 0);
    r.insert(r.end(), body.begin(), body.end());
    return r;
}

TEST(EntrySequence, TheSizeWordPassesPaddingAfterARecord) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.Raw(PaddedLongEntry({"padded", "twice"}, 3), true);
    b.Raw(PaddedLongEntry({"no padding"}, 0), true);
    b.ShortEntry({{"after", Target::At(0)}});
    // A menu among the entries is passed over.
    b.Menu("Late", {{"y", Target::To(1)}});
    b.LongEntry({"last"});
    b.MenuCount(1);
    const Walked w = WalkAndCompare(b.WriteTo(dir / "g.ng").string());
    // Record 4 is the late menu: the walk goes on behind it to record 5 without reporting it.
    EXPECT_EQ(w.offsets, (std::vector<std::int32_t>{b.OffsetOf(1), b.OffsetOf(2), b.OffsetOf(3), b.OffsetOf(5)}));
    EXPECT_EQ(w.end, EntrySequence::End::EndOfFile);

    // Padding the file does not hold is a record cut short.
    GuideBuilder cut;
    cut.Menu("M", {{"x", Target::To(1)}});
    // The size word still says 7 + 4 = 11 bytes, while the file holds 9 of them after the head.
    // The line itself is complete; only padding is missing.
    Bytes padded = PaddedLongEntry({"padded"}, 4);
    padded.resize(padded.size() - 2);
    cut.Raw(padded, true);
    const Walked c = WalkAndCompare(cut.WriteTo(dir / "cut.ng").string());
    // The entry is still delivered, since its line can be read, and the missing padding decides
    // how the walk ends.
    EXPECT_EQ(c.offsets.size(), 1u);
    EXPECT_EQ(c.end, EntrySequence::End::CutShort);
}

TEST(EntrySequence, PassesEntriesBeforeAnOffsetWithoutTheirLinesAndRestarts) {
    TempDir dir;
    const GuideBuilder b = Mixed();
    const std::string path = b.WriteTo(dir / "g.ng").string();
    GuideFile guide;
    ErrorCode error = Error::None;
    guide.Open(path, error);
    EntrySequence s;
    ASSERT_TRUE(s.Open(path, guide.FirstEntry));
    std::vector<int> counts;
    while (s.Next(b.OffsetOf(3))) counts.push_back(s.LineCount());
    // Entries 1 and 2 lie before the offset: Next still returns true for them but leaves LineCount
    // at 0. From record 3 on the lines are read, one each.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1}));
    s.Restart(guide.FirstEntry);
    ASSERT_TRUE(s.Next());
    EXPECT_EQ(s.Offset(), b.OffsetOf(1));
    EXPECT_EQ(s.LineCount(), 3);
    EXPECT_EQ(s.Line(4), "");
    EXPECT_EQ(s.Line(0), "");

    // No first entry, no entries; no file, no walk.
    s.Restart(0);
    EXPECT_FALSE(s.Next());
    EXPECT_EQ(s.Ended(), EntrySequence::End::EndOfFile);
    EXPECT_FALSE(s.Open((dir / "missing.ng").string(), 378));
    EXPECT_FALSE(s.Next());
    // The length 6 keeps the zero and the x in the name; without it the string would end at g.ng.
    EXPECT_FALSE(s.Open(std::string("g.ng\0x", 6), 378));
}

}  // namespace
}  // namespace lorikeet
