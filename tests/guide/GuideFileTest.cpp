/*
 * Exercises GuideFile::Open on guides built in memory, from sound ones to files that are cut,
 * padded or announce the wrong number of menus. Most tests go through OpenBytes, which writes the
 * bytes to a temporary file, calls Prepare and then Open, and hands back the guide with its error
 * code. Expected offsets come from the builder, whose records are numbered from 0 in the order
 * added. The codes expected are 0 for success, 60 for a name that cannot be opened, 70 for damage,
 * 80 for a wrong magic, and 90 for a short header or menus that do not add up.
 */
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "GuideBuilder.h"
#include "app/WaitCursor.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::Bytes;
using test::GuideBuilder;
using test::Link;
using test::Target;
using test::TempDir;

// The error starts at 0xFFFF, a value no test expects, so an Open that left it unset would show.
struct Opened {
    std::unique_ptr<GuideFile> guide = std::make_unique<GuideFile>();
    ErrorCode error = 0xFFFF;
};

// Reusing the default name overwrites the file of an earlier call, so guides that live side by
// side need names of their own.
Opened OpenBytes(const TempDir& dir, const Bytes& bytes, const std::string& name = "guide.ng") {
    const auto path = dir / name;
    test::WriteBytes(path, bytes);
    Opened o;
    o.guide->Prepare();
    o.guide->Open(path.string(), o.error);
    return o;
}

GuideBuilder TwoMenuGuide() {
    GuideBuilder b;
    b.Title("Sample Guide").Credit(1, "Written by someone").Credit(2, "Second line");
    // Record numbers fixed before the records exist: the two menus take 0 and 1, so the entries
    // become 2 and 3. Another record put before them makes the links point elsewhere.
    const int e1 = 2, e2 = 3;
    b.Menu("Functions", {{"Alpha", Target::To(e1)}, {"Beta", Target::To(e2)}});
    b.Menu("Index", {{"All", Target::To(e1)}});
    b.LongEntry({"Alpha text"});
    b.ShortEntry({{"to alpha", Target::To(e1)}});
    return b;
}

TEST(GuideFileOpen, ReadsHeaderCreditsAndMenus) {
    TempDir dir;
    const GuideBuilder b = TwoMenuGuide();
    auto o = OpenBytes(dir, b.Build());
    ASSERT_EQ(o.error, 0);
    GuideFile& g = *o.guide;
    EXPECT_TRUE(g.IsOpen());
    EXPECT_EQ(g.Title.view(), "Sample Guide");
    EXPECT_EQ(g.Credit(1).view(), "Written by someone");
    EXPECT_EQ(g.Credit(2).view(), "Second line");
    EXPECT_TRUE(g.Credit(3).empty());
    EXPECT_EQ(g.MenuCount, 2);
    EXPECT_EQ(g.FileSize, static_cast<std::int32_t>(b.Build().size()));
    EXPECT_EQ(g.SelectedLine, 1);

    // Slot 0 holds the menu's title and the offset of its own record; the items follow from slot
    // 1, and ItemCount leaves the title out.
    const GuideMenu& m1 = g.Menu(1);
    EXPECT_EQ(m1.Slot(0).Offset, b.OffsetOf(0));
    EXPECT_EQ(m1.Slot(0).Caption.view(), std::string_view("Functions\0", 10));  // body strings keep their zero
    EXPECT_EQ(m1.Slot(1).Caption.text(), "Alpha");
    EXPECT_EQ(m1.Slot(1).Offset, b.OffsetOf(2));
    EXPECT_EQ(m1.Slot(2).Offset, b.OffsetOf(3));
    EXPECT_EQ(m1.ItemCount(), 2);
    EXPECT_EQ(g.Menu(2).Slot(0).Offset, b.OffsetOf(1));
    EXPECT_EQ(g.Menu(2).ItemCount(), 1);
    EXPECT_FALSE(g.Menu(3).IsPresent());
    EXPECT_EQ(g.FirstEntry, b.OffsetOf(2));
    EXPECT_EQ(g.InitialEntry(), b.OffsetOf(2));
}

TEST(GuideFileOpen, MissingFileGives60AndKeepsTheName) {
    TempDir dir;
    GuideFile g;
    g.Prepare();
    ErrorCode error = 0;
    const std::string name = (dir / "nothing.ng").string();
    g.Open(name, error);
    EXPECT_EQ(error, 60);
    EXPECT_EQ(g.FileName.view(), name);
    EXPECT_FALSE(g.IsOpen());
    g.Dispose();
}

TEST(GuideFileOpen, NamesThatCannotBeOpenedAsGivenGive60AndSayWhy) {
    TempDir dir;
    GuideFile g;
    g.Prepare();
    ErrorCode error = 0;
    // What exists but is no file is not said to be missing.
    g.Open(dir.path().string(), error);
    EXPECT_EQ(error, 60);
    EXPECT_EQ(OpenErrorOf(g.OpenErrno), Error::NotARegularFile);
    ASSERT_EQ(::mkfifo((dir / "pipe.ng").c_str(), 0600), 0);
    // Opening a pipe for reading waits for a writer unless it is done without blocking, so a plain
    // open would hang here.
    g.Open((dir / "pipe.ng").string(), error);
    EXPECT_EQ(error, 60);
    EXPECT_EQ(OpenErrorOf(g.OpenErrno), Error::NotARegularFile);
    g.Open((dir / "missing.ng").string(), error);
    EXPECT_EQ(OpenErrorOf(g.OpenErrno), Error::FileNotFound);
    // Cut at its zero byte, this name is a.ng, which exists and holds a sound guide. Open must
    // fail on the full name rather than open that file.
    const std::string withZero = (dir / "a.ng").string() + std::string("\0x", 2);
    test::WriteBytes(dir / "a.ng", TwoMenuGuide().Build());
    g.Open(withZero, error);
    EXPECT_EQ(error, 60);
    g.Open(std::string(300, 'a'), error);
    EXPECT_EQ(error, 60);
    EXPECT_EQ(g.FileName.size(), 255u);
}

TEST(GuideFileOpen, LongPathsOpen) {
    TempDir dir;
    auto deep = dir.path();
    while (deep.string().size() < 150) deep /= "folder-with-a-long-name";
    std::filesystem::create_directories(deep);
    // OpenBytes puts the directory in front of the name, so the deep path is handed over relative
    // to it.
    auto o = OpenBytes(dir, TwoMenuGuide().Build(), std::filesystem::relative(deep / "g.ng", dir.path()).string());
    EXPECT_EQ(o.error, 0);
}

TEST(GuideFileOpen, ErrorCodesForDamagedFiles) {
    TempDir dir;
    const Bytes good = TwoMenuGuide().Build();
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    Bytes notNg = good;
    notNg[0] = 'X';
    Bytes halfEh = good;
    halfEh[0] = 'E';
    Bytes xoredMagic = good;
    // XORs the two letters with 0x1A, which turns N and G into T and ]. The magic must be there as
    // plain bytes, so this form is refused.
    xoredMagic[0] = 'N' ^ 0x1A;
    xoredMagic[1] = 'G' ^ 0x1A;
    struct Case {
        const char* what;
        Bytes bytes;
        ErrorCode expected;
    };
    // The length is judged first: 100 bytes without the magic give 90, not 80. With the full
    // 378-byte header the magic counts next, and after it missing records give 70. The cut at 26 +
    // 5 passes the entry's head and stops after Alpha, before the zero that ends the line.
    const Case cases[] = {
        {"empty file", {}, 90},
        {"100 bytes", cut(100), 90},
        {"377 bytes", cut(377), 90},
        {"100 bytes without magic", Bytes(100, 'x'), 90},
        {"not NG", notNg, 80},
        {"EG: half of each", halfEh, 80},
        {"magic stored encoded", xoredMagic, 80},
        {"header only", cut(378), 70},
        {"menus only", cut(static_cast<std::size_t>(TwoMenuGuide().OffsetOf(2))), 70},
        {"inside the first entry's head", cut(static_cast<std::size_t>(TwoMenuGuide().OffsetOf(2)) + 20), 70},
        {"before its first line ends", cut(static_cast<std::size_t>(TwoMenuGuide().OffsetOf(2)) + 26 + 5), 70},
        {"inside the kind word", cut(379), 70},
        {"inside the first menu", cut(400), 70},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenBytes(dir, c.bytes).error, c.expected) << c.what;
}

TEST(GuideFileOpen, EhGuidesReadLikeNgGuides) {
    TempDir dir;
    GuideBuilder ng = TwoMenuGuide();
    GuideBuilder eh = TwoMenuGuide();
    eh.Magic("EH");
    GuideFile a, b;
    a.Prepare();
    b.Prepare();
    ErrorCode ea = 1, eb = 1;
    a.Open(ng.WriteTo(dir / "a.ng").string(), ea);
    b.Open(eh.WriteTo(dir / "b.ng").string(), eb);
    ASSERT_EQ(ea, 0);
    ASSERT_EQ(eb, 0);
    EXPECT_EQ(a.MagicText(), "NG");
    EXPECT_EQ(b.MagicText(), "EH");
    EXPECT_EQ(b.Title.view(), a.Title.view());
    EXPECT_EQ(b.MenuCount, a.MenuCount);
    b.GoToEntry(b.InitialEntry());
    a.GoToEntry(a.InitialEntry());
    ASSERT_EQ(b.LineCount, a.LineCount);
    for (int i = 1; i <= a.LineCount; ++i) EXPECT_EQ(b.Entry().LineText(i).view(), a.Entry().LineText(i).view());
}

TEST(GuideFileOpen, EveryCutInsideTheMenuRecordsGives70) {
    TempDir dir;
    const GuideBuilder b = TwoMenuGuide();
    const Bytes good = b.Build();
    const auto menusEnd = static_cast<std::size_t>(b.OffsetOf(2));
    // At n = 378 just the header is left, and that gives 70 as well, although no menu has been
    // begun.
    for (std::size_t n = 378; n < menusEnd; ++n) {
        const Bytes bytes(good.begin(), good.begin() + static_cast<long>(n));
        const bool atRecordEnd = n == static_cast<std::size_t>(b.OffsetOf(1));
        // Ending right after the first menu leaves one menu of two: a count mismatch.
        EXPECT_EQ(OpenBytes(dir, bytes).error, atRecordEnd ? 90 : 70) << n;
    }
    // Ending right after the last menu record: the counts agree, but the first entry is missing.
    EXPECT_EQ(OpenBytes(dir, Bytes(good.begin(), good.begin() + static_cast<long>(menusEnd))).error, 70);
}

TEST(GuideFileOpen, MenuCountMustMatchTheRecords) {
    TempDir dir;
    struct Case {
        int menus;
        std::uint16_t announced;
        ErrorCode expected;
    };
    // Only the low byte of the announced count has to match: 0x0103 fits three menus, while 0x0200
    // has a low byte of 0 and fails for one menu.
    const Case cases[] = {{2, 3, 90}, {3, 2, 90}, {0, 0, 0}, {3, 0x0103, 0}, {1, 0x0200, 90}};
    for (const Case& c : cases) {
        GuideBuilder b;
        for (int i = 0; i < c.menus; ++i) b.Menu("M" + std::to_string(i), {{"x", Target::At(0)}});
        b.LongEntry({"text"});
        b.MenuCount(c.announced);
        auto o = OpenBytes(dir, b.Build());
        EXPECT_EQ(o.error, c.expected) << c.menus << " menus, " << c.announced << " announced";
        if (c.expected == 0) {
            EXPECT_EQ(o.guide->FirstEntry, b.OffsetOf(c.menus));
        }
    }
}

TEST(GuideFileOpen, NoMenusOpensWithAnEmptyTableAndTheFirstEntry) {
    TempDir dir;
    GuideBuilder b;
    const int e = b.LongEntry({"only entry"});
    auto o = OpenBytes(dir, b.Build());
    ASSERT_EQ(o.error, 0);
    EXPECT_FALSE(o.guide->Menu(1).IsPresent());
    EXPECT_EQ(o.guide->FirstEntry, b.OffsetOf(e));
    EXPECT_EQ(o.guide->InitialEntry(), b.OffsetOf(e));
}

TEST(GuideFileOpen, StrayWordsBetweenMenusArePassedOver) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("One", {{"a", Target::At(0)}});
    b.Raw({5, 0}, true);
    b.Menu("Two", {{"b", Target::At(0)}});
    b.LongEntry({"x"});
    auto o = OpenBytes(dir, b.Build());
    ASSERT_EQ(o.error, 0);
    // The stray word takes no place in the menu table, so the second menu is still number 2.
    EXPECT_EQ(o.guide->Menu(2).Slot(0).Caption.text(), "Two");
}

TEST(GuideFileOpen, ALongRunOfBytesOfNoRecordIsDamage) {
    TempDir dir;
    struct Case {
        std::size_t stray;
        ErrorCode expected;
    };
    // Zeros read as words of no known kind; 64 KiB of them are passed over, one word more is damage.
    const Case cases[] = {{2, 0}, {64 * 1024, 0}, {64 * 1024 + 2, 70}, {1 << 20, 70}};
    for (const Case& c : cases) {
        GuideBuilder b;
        b.Menu("One", {{"a", Target::To(2)}});
        // The run is counted in two-byte words: 64 * 1024 bytes are 32768 words and still pass,
        // while two bytes more make 32769 and fail.
        b.Raw(Bytes(c.stray, 0));
        b.LongEntry({"x"});
        EXPECT_EQ(OpenBytes(dir, b.Build()).error, c.expected) << c.stray;
    }
}

TEST(GuideFileOpen, AFileLargerThanOffsetsReachIsDamaged) {
    TempDir dir;
    GuideBuilder b;
    b.LongEntry({"x"});
    const auto path = b.WriteTo(dir / "sparse.ng");
    // Made sparse, so it costs no disk: a sound guide followed by zeros.
    struct Case {
        off_t size;
        ErrorCode expected;
    };
    // The first size is the largest number a signed 32-bit offset holds, 2147483647; one byte more
    // is refused. The shifts start from off_t because 1 << 31 does not fit an int.
    const Case cases[] = {{(off_t{1} << 31) - 1, 0}, {off_t{1} << 31, 70}, {off_t{10} << 30, 70}};
    for (const Case& c : cases) {
        ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        GuideFile guide;
        guide.Prepare();
        ErrorCode error = 0xFFFF;
        guide.Open(path.string(), error);
        EXPECT_EQ(error, c.expected) << c.size;
    }
}

TEST(GuideFileOpen, MenuWithCountZeroIsRefused) {
    TempDir dir;
    GuideBuilder b;
    const int m = b.Menu("Broken", {});
    b.CountOverride(m, 0);
    b.LongEntry({"x"});
    EXPECT_EQ(OpenBytes(dir, b.Build()).error, 90);
}

TEST(GuideFileOpen, MenusAndItemsBeyondTheTablesAreReadPastAndDropped) {
    TempDir dir;
    GuideBuilder b;
    std::vector<Link> items;
    // Each offset tells its item number, so the check for 1020 below shows that caption and offset
    // of slot 20 belong together.
    for (int i = 1; i <= 25; ++i) items.push_back({"Item " + std::to_string(i), Target::At(1000 + i)});
    b.Menu("Big", items);
    for (int k = 2; k <= 21; ++k) b.Menu("Menu " + std::to_string(k), {{"x", Target::At(k)}});
    b.LongEntry({"x"});
    auto o = OpenBytes(dir, b.Build());
    ASSERT_EQ(o.error, 0);
    const GuideFile& g = *o.guide;
    // The count covers all 21 records, though the last of them has no place in the table.
    EXPECT_EQ(g.MenuCount, 21);
    EXPECT_EQ(g.Menu(1).ItemCount(), 20);
    EXPECT_EQ(g.Menu(1).Slot(20).Caption.text(), "Item 20");
    EXPECT_EQ(g.Menu(1).Slot(20).Offset, 1020);
    EXPECT_EQ(g.Menu(2).Slot(0).Caption.text(), "Menu 2");  // found after the dropped items
    EXPECT_EQ(g.Menu(20).Slot(0).Caption.text(), "Menu 20");
    EXPECT_FALSE(g.Menu(21).IsPresent());
    EXPECT_FALSE(g.Menu(0).IsPresent());
}

TEST(GuideFileOpen, LongCaptionsAreCutAndTheNextOneFollowsTheTerminator) {
    TempDir dir;
    GuideBuilder b;
    b.Menu(std::string(50, 'T'), {{std::string(60, 'c'), Target::At(0)}, {"next", Target::At(0)}});
    b.LongEntry({"x"});
    auto o = OpenBytes(dir, b.Build());
    ASSERT_EQ(o.error, 0);
    // Captions keep 40 characters plus the zero, 41 in all. The rest of the 50 and 60 characters
    // is read past, or the next string would begin with the leftovers.
    EXPECT_EQ(o.guide->Menu(1).Slot(0).Caption.view(), std::string(40, 'T') + std::string(1, '\0'));
    EXPECT_EQ(o.guide->Menu(1).Slot(1).Caption.size(), 41u);
    EXPECT_EQ(o.guide->Menu(1).Slot(2).Caption.text(), "next");
}

TEST(GuideFileOpen, AnEncodedZeroEndsAString) {
    TempDir dir;
    GuideBuilder b;
    // The explicit length 6 carries the zero into the title, which is then read back as Ti and
    // tle; tle takes slot 1, where x would have stood.
    b.Menu(std::string("Ti\0tle", 6), {{"x", Target::At(0)}});  // the menu's strings shift by one
    b.LongEntry({"x"});
    auto o = OpenBytes(dir, b.Build());
    ASSERT_EQ(o.error, 0);
    EXPECT_EQ(o.guide->Menu(1).Slot(0).Caption.view(), std::string_view("Ti\0", 3));
    EXPECT_EQ(o.guide->Menu(1).Slot(1).Caption.view(), std::string_view("tle\0", 4));
}

TEST(GuideFileOpen, ByteModeNearTheEndGivesTheSameStringsAsBlockMode) {
    TempDir dir;
    // The padding alone decides how far the menu lies from the end of the file: with 0 only the
    // small entry follows, with 600 the end is far off.
    auto build = [](std::size_t padding) {
        GuideBuilder b;
        b.Menu("Menu", {{std::string(45, 'q'), Target::At(0)}, {"", Target::At(0)}, {"after", Target::At(0)}});
        b.Raw(test::Bytes(padding, 7), true);  // stray words 0x0707, passed over
        b.LongEntry({"x"});
        return b.Build();
    };
    auto near = OpenBytes(dir, build(0), "near.ng");
    auto far = OpenBytes(dir, build(600), "far.ng");
    ASSERT_EQ(near.error, 0);
    ASSERT_EQ(far.error, 0);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(near.guide->Menu(1).Slot(i).Caption, far.guide->Menu(1).Slot(i).Caption) << i;
    EXPECT_EQ(near.guide->Menu(1).Slot(2).Caption.size(), 1u);  // an empty caption still fills its slot
}

// The title field takes bytes 8 to 47 of the header, and five credit slots of 66 bytes follow from
// 48: 48 + 5 * 66 = 378, the header's end. The cases show that credits are found as strings in
// that stretch, not slot by slot.
TEST(GuideFileHeader, CreditScan) {
    TempDir dir;
    auto credits = [&](GuideBuilder b) {
        b.LongEntry({"x"});
        auto o = OpenBytes(dir, b.Build());
        EXPECT_EQ(o.error, 0);
        std::vector<std::string> out;
        for (int c = 1; c <= 5; ++c) out.emplace_back(o.guide->Credit(c).view());
        return std::make_pair(std::string(o.guide->Title.view()), out);
    };
    using V = std::vector<std::string>;
    {
        GuideBuilder b;
        b.Title("T").Credit(1, "one").Credit(3, "three");
        EXPECT_EQ(credits(b).second, (V{"one", "three", "", "", ""}));
    }
    {
        GuideBuilder b;  // a full slot runs into the next: one line, cut to 80
        b.Title("T").Credit(1, std::string(66, 'a')).Credit(2, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        EXPECT_EQ(credits(b).second, (V{std::string(66, 'a') + std::string(14, 'b'), "", "", "", ""}));
    }
    {
        GuideBuilder b;  // strings starting after zeros inside a slot are credit lines too
        b.Title("T").PatchHeader(48 + 10, {'l', 'a', 't', 'e'}).Credit(2, "two");
        EXPECT_EQ(credits(b).second, (V{"late", "two", "", "", ""}));
    }
    {
        GuideBuilder b;  // a title filling its field keeps the first credit line
        // The title fills all 40 bytes, so no zero stands between it and the first credit line; it
        // must end at its field's width.
        b.PatchHeader(8, Bytes(40, 'W')).Credit(1, "first");
        const auto [title, lines] = credits(b);
        EXPECT_EQ(title, std::string(40, 'W'));
        EXPECT_EQ(lines, (V{"first", "", "", "", ""}));
    }
    {
        GuideBuilder b;  // more than five strings: the rest is ignored; the last slot runs to the header's end
        b.Title("T");
        for (int s = 1; s <= 5; ++s) b.Credit(s, "c" + std::to_string(s));
        b.PatchHeader(48 + 66 * 4, Bytes(66, 'z'));
        // Adds a sixth string: slot 1 holds c1 at bytes 48 and 49, zeros, then x at 58. The five
        // results are used up by c4, and the z string is dropped.
        b.PatchHeader(48 + 10, {'x'});
        EXPECT_EQ(credits(b).second, (V{"c1", "x", "c2", "c3", "c4"}));
    }
    {
        GuideBuilder b;  // a last slot without its zero ends with the header
        // 48 + 66 * 4 = 312, and 66 bytes from there reach 378, so nothing in the header ends this
        // string.
        b.Title("T").PatchHeader(48 + 66 * 4, Bytes(66, 'z'));
        EXPECT_EQ(credits(b).second, (V{std::string(66, 'z'), "", "", "", ""}));
    }
}

// Counts the changes to the arrow apart from those to other shapes; loading and freeing frames is
// ignored.
struct CountingSink : PointerSink {
    int frames = 0, arrows = 0;
    void LoadFrame(int) override {}
    void FreeFrame(int) override {}
    void SetPointer(int shape) override { (shape == WaitCursor::ArrowShape ? arrows : frames)++; }
};

TEST(GuideFileOpen, EveryStringTicksTheWaitCursorAndTheEndRestoresTheArrow) {
    TempDir dir;
    GuideBuilder b;
    std::vector<Link> items(19, Link{"i", Target::At(0)});
    b.Menu("M", items);  // 20 strings
    b.LongEntry({"x"});
    test::WriteBytes(dir / "g.ng", b.Build());
    CountingSink sink;
    WaitCursor cursor(&sink);
    GuideFile g(&cursor);
    g.Prepare();
    ErrorCode error = 0;
    g.Open((dir / "g.ng").string(), error);
    ASSERT_EQ(error, 0);
    // With 20 strings the steps fall on calls 1 and 14; the next would be call 27.
    EXPECT_EQ(sink.frames, 2);  // the first call steps at once, then every 13th
    EXPECT_EQ(sink.arrows, 1);
    EXPECT_EQ(cursor.Divider, 10);
}

TEST(GuideMenuSlots, ANumberOutsideTheTableNeverReachesTheTitle) {
    GuideMenu menu;
    menu.Slot(0).Offset = 378;
    menu.Slot(0).Caption.assign(std::string_view("Title\0", 6));
    for (int i : {-1, 21, 1000}) {
        // In debug builds each statement must end the process, which happens in a child, so menu
        // stays untouched here. In release builds the statements run in this process and must
        // survive, and the checks after the loop then show that slot 0 was not overwritten.
        EXPECT_DEBUG_DEATH(menu.Slot(i).Offset = 99, "") << i;
        EXPECT_DEBUG_DEATH(menu.Slot(i).Caption.assign("stray"), "") << i;
    }
    EXPECT_EQ(menu.Slot(0).Offset, 378);
    EXPECT_EQ(menu.Slot(0).Caption.text(), "Title");
    EXPECT_FALSE(menu.HasItem(1));
}

}  // namespace
}  // namespace lorikeet
