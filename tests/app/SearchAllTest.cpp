// The rules of the Search All Guides window: the request its form makes, the
// pages guides are read in, the rows and the summary a search gives.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GuideBuilder.h"
#include "app/GuidePages.h"
#include "app/SearchAllForm.h"
#include "app/SearchAllResults.h"
#include "fonts/FontFile.h"
#include "fonts/FontSet.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;
using test::TempDir;

SearchAllRow Row(std::string text, std::size_t start, std::size_t end, std::string title = "Clipper 5.3") {
    SearchAllRow row;
    row.Hit = {"/guides/clipper.ng", std::move(title), 1234, "DBEDIT()", 7, std::move(text), {start, end}};
    return row;
}

TEST(SearchAllRows, WhatARowShows) {
    // Three blanks and "Calls " take up positions 0 to 8, so DBEDIT covers 9 to 14 and the end is
    // 15. The positions count the leading blanks even though the row drops them.
    SearchAllRowText t = RowTextOf(Row("   Calls DBEDIT() to browse", 9, 15));
    EXPECT_EQ(t.Guide, "Clipper 5.3 (clipper.ng)");
    EXPECT_EQ(t.Entry, "DBEDIT()");
    EXPECT_EQ(t.Line, "7");
    // Leading blanks go; the hit stands between what comes before and after it.
    EXPECT_EQ(t.Before, "Calls ");
    EXPECT_EQ(t.Match, "DBEDIT");
    EXPECT_EQ(t.After, "() to browse");
    // Characters, not bytes: the hit after a two-byte letter.
    t = RowTextOf(Row("caf\u00e9 au lait", 5, 7, ""));
    // The é counts as one character, which puts "au" at 5 and 6; counted in bytes, position 5
    // would be the blank. With an empty title the file name stands alone, without parentheses.
    EXPECT_EQ(t.Guide, "clipper.ng");
    EXPECT_EQ(t.Before, "caf\u00e9 ");
    EXPECT_EQ(t.Match, "au");
    // A hit far into a line keeps the thirty characters before it.
    const std::string lead(50, 'x');
    // Of the 50 characters before the hit the last 30 stay, and of the 300 after it the first 200.
    // An ellipsis marks each cut.
    t = RowTextOf(Row(lead + "hit" + std::string(300, 'y'), 50, 53));
    EXPECT_EQ(t.Before, "\u2026" + std::string(30, 'x'));
    EXPECT_EQ(t.Match, "hit");
    EXPECT_EQ(t.After, std::string(200, 'y') + "\u2026");
    // Bytes of a path that are no UTF-8 are shown, not lost; a hit past the text is cut to it.
    SearchAllRow odd = Row("short", 3, 99, "");
    odd.Hit.Path = "/g/caf\xE9.ng";
    t = RowTextOf(odd);
    EXPECT_EQ(t.Guide, "caf\\xE9.ng");
    // The text has five characters, so the range 3 to 99 shrinks to 3 to 5.
    EXPECT_EQ(t.Match, "rt");
    EXPECT_EQ(t.After, "");
    // A name holding a line break or a terminal's escape stays one row of plain text.
    odd.Hit.Path = "/g/two\nlines\x1B[31m.ng";
    odd.Hit.Title = "T";
    EXPECT_EQ(RowTextOf(odd).Guide, "T (two\\x0Alines\\x1B[31m.ng)");
    // Once the row carries an error, the whole path is shown and the title "T" is ignored.
    odd.Error = Error::FileDamaged;
    EXPECT_EQ(RowTextOf(odd).Guide, "/g/two\\x0Alines\\x1B[31m.ng");
}

TEST(SearchAllRows, AFailedGuideShowsItsPathAndErrorAndOpensNothing) {
    SearchAllRow row;
    row.Hit.Path = "/guides/broken.ng";
    // The message travels in the hit's text and comes out in the Before column, with no match
    // beside it.
    row.Hit.Text = ErrorText(Error::FileDamaged);
    row.Error = Error::FileDamaged;
    const SearchAllRowText t = RowTextOf(row);
    EXPECT_EQ(t.Guide, "/guides/broken.ng");
    EXPECT_EQ(t.Line, "");
    EXPECT_EQ(t.Before, ErrorText(Error::FileDamaged));
    // A failed guide has no entry to go to, so it gives no target.
    EXPECT_FALSE(TargetOf(row));
    const std::optional<SearchAllTarget> target = TargetOf(Row("a DBEDIT", 2, 8));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Path, "/guides/clipper.ng");
    EXPECT_EQ(target->Entry, 1234);
    // The highlight holds the line and then the hit's character range, as the row had them.
    EXPECT_EQ(target->Hit, (HitHighlight{7, 2, 8}));
}

TEST(SearchAllForms, TheRequestTheFormMakes) {
    SearchAllForm form = StartingForm("/home/me/ng", "DBEDIT");
    EXPECT_EQ(form.Folder, "/home/me/ng");
    EXPECT_TRUE(form.IncludeSubfolders);
    form.Options = {true, true, false};
    form.IncludeSubfolders = false;
    // "/a.ng" is given twice and must be kept once, in its first place, or that guide would be
    // searched twice.
    SearchAllRequest r = SearchAllRequestOf(form, {"/a.ng", "/b.ng", "/a.ng"}, [](const std::string&) {
        return CodePage::CP866;
    });
    EXPECT_EQ(r.Pattern, "DBEDIT");
    EXPECT_TRUE(r.Options.CaseSensitive && r.Options.WholeWords && !r.Options.RegularExpression);
    EXPECT_EQ(r.Folders, std::vector<std::string>{"/home/me/ng"});
    EXPECT_FALSE(r.IncludeSubfolders);
    EXPECT_EQ(r.Guides, (std::vector<std::string>{"/a.ng", "/b.ng"}));
    // The page function is handed on in the request, where the search can ask it for a guide's
    // code page by path.
    ASSERT_TRUE(r.PageOf);
    EXPECT_EQ(r.PageOf("/a.ng"), CodePage::CP866);
    // A blank folder: the open guides alone.
    form.Folder = "  ";
    EXPECT_TRUE(SearchAllRequestOf(form, {}, {}).Folders.empty());
}

TEST(SearchAllForms, TheHistoryIsNewestFirstAndGivesFindTextsAfterItsOwn) {
    SearchAllHistory h;
    // The history has room for ten. Adding t11 and t12 pushes out t1 and t2; adding t5 again moves
    // it to the front without a second copy, and the empty text is not kept. That leaves t5, t12
    // down to t6, t4 and t3.
    for (int i = 1; i <= 12; ++i) h.Add("t" + std::to_string(i));
    h.Add("t5");
    h.Add("");
    ASSERT_EQ(h.Texts().size(), SearchAllHistory::Room);
    EXPECT_EQ(h.Texts().front(), "t5");
    EXPECT_EQ(h.Texts()[1], "t12");
    EXPECT_EQ(h.Texts().back(), "t3");  // t1 and t2 made room
    SearchAllHistory small;
    small.Add("alpha");
    small.Add("beta");
    // The window's own texts come first, newest first, and the Find texts follow. The second
    // "alpha" and the empty text are dropped.
    EXPECT_EQ(SearchAllTexts(small, {"gamma", "alpha", ""}), (std::vector<std::string>{"beta", "alpha", "gamma"}));
}

TEST(SearchAllPages, OpenGuidesTheirWindowsPageOthersTheirFontFile) {
    TempDir dir;
    FontSet russian;
    MakeDefaultFontSet(russian);
    // The character set of this one slot decides the page a guide is read in: 204 gives CP866
    // here, and 161 gives CP737 further down.
    russian.Slot(FontSet::StandardBase).Font.lfCharSet = 204;
    ASSERT_TRUE(WriteFontFile((dir / "russian.ngf").string(), russian));
    SortedStringList fonts(10);
    // An entry of this list is the guide's path, a comma, and the path of its font file.
    fonts.Insert("/g/ru.ng," + (dir / "russian.ngf").string());
    // Three sources are asked in turn: the page of an open window, the guide's own font file, then
    // the default of the font directory. Each path below is settled by a different one.
    const GuidePages pages({{"/g/open.ng", CodePage::CP852}}, fonts, dir.path().string());
    EXPECT_EQ(pages("/g/open.ng"), CodePage::CP852);
    EXPECT_EQ(pages("/g/ru.ng"), CodePage::CP866);
    EXPECT_EQ(pages("/g/other.ng"), CodePage::CP437);  // no default.ngf: the built-in fonts
    // The font directory's default.ngf serves every guide without a file of its own.
    russian.Slot(FontSet::StandardBase).Font.lfCharSet = 161;
    ASSERT_TRUE(WriteFontFile((dir / "default.ngf").string(), russian));
    const GuidePages withDefault({}, fonts, dir.path().string());
    EXPECT_EQ(withDefault("/g/other.ng"), CodePage::CP737);
}

TEST(SearchAllCollect, RowsArriveFromAnyThreadAndOneWakeAnswersForMany) {
    // Atomic because the wake callback runs on whichever thread delivers, here the worker.
    std::atomic<int> wakes{0};
    // The second argument limits how many hits are listed; hits beyond it are still counted.
    SearchAllResults results([&] { ++wakes; }, 3);
    EXPECT_EQ(results.State(), SearchAllState::Idle);
    EXPECT_EQ(results.Summary(), "");
    results.Begin();
    std::thread worker([&] {
        const std::vector<SearchAllHit> two{Row("a hit", 2, 5).Hit, Row("hit b", 0, 3).Hit};
        results.OnHits(two);
        SearchAllHit other = Row("hit", 0, 3).Hit;
        other.Path = "/guides/other.ng";
        results.OnHits(std::span(&other, 1));
        results.OnHits(two);  // past the limit of three: counted only
        results.OnGuideFailed("/guides/broken.ng", Error::FileCorrupt, ErrorText(Error::FileCorrupt));
        // The summaries below show the order of the values: guides found, whether that number is
        // final, guides searched, guides that failed, hits. While the number is not final, the
        // summary says "at least".
        results.OnProgress({4, true, 2, 1, 5});
    });
    worker.join();
    // The worker made five deliveries, but only the first found the inbox without a wake under
    // way.
    EXPECT_EQ(wakes.load(), 1);
    // Deliveries wait in the inbox and change neither rows nor summary until Take, so the reading
    // side sees no change between its own calls.
    EXPECT_EQ(results.Summary(), "Searching: 0 hits in 0 guides; 0 of at least 0 guides searched.");
    // Three listed hits and one failed guide. The failure gets its row although the limit of three
    // is already reached.
    EXPECT_EQ(results.Take(), 4u);
    ASSERT_EQ(results.RowCount(), 4u);
    EXPECT_TRUE(results.Row(3).Failed());
    // Two, one and two hits make five. The last two go unlisted, and both belong to a guide
    // already counted.
    EXPECT_EQ(results.Hits(), 5u);
    EXPECT_EQ(results.HitsNotListed(), 2u);
    EXPECT_EQ(results.GuidesWithHits(), 2u);
    EXPECT_EQ(results.Summary(),
              "Searching: 5 hits in 2 guides; 2 of 4 guides searched, 1 could not be read; the first 3 are listed.");
    results.OnFinished({4, true, 4, 1, 5}, {});
    EXPECT_EQ(wakes.load(), 2);  // Take emptied the inbox: the next arrival wakes again
    // Take returns the number of rows added, so the end of a search gives 0 even though it changes
    // the state.
    EXPECT_EQ(results.Take(), 0u);
    EXPECT_EQ(results.State(), SearchAllState::Finished);
    EXPECT_EQ(results.Summary(), "5 hits in 2 guides; 4 guides searched, 1 could not be read; the first 3 are listed.");
    results.Stopped();  // too late to stop what has ended
    EXPECT_EQ(results.State(), SearchAllState::Finished);
    // A new search starts empty.
    results.Begin();
    EXPECT_EQ(results.RowCount(), 0u);
    results.OnHits(std::span<const SearchAllHit>());
    results.OnProgress({3, false, 1, 0, 0});
    // There is no Take before this: Stopped itself brings in the progress still waiting, as the "1
    // of at least 3" below shows.
    results.Stopped();
    EXPECT_EQ(results.Summary(), "Stopped: 0 hits in 0 guides; 1 of at least 3 guides searched.");
    results.Begin();
    // The progress claims one hit but none was delivered, and the summary says 0 hits: it counts
    // the hits that arrived. The message goes in front of the counts.
    results.OnFinished({1, true, 1, 0, 1}, TextMatcher::TooComplexMessage);
    results.Take();
    EXPECT_EQ(results.Summary(), std::string(TextMatcher::TooComplexMessage) +
                                     " 0 hits in 0 guides; 1 of 1 guide searched.");
    results.Begin();
    // With no guide found at all, one sentence replaces the counts.
    results.OnFinished({}, {});
    results.Take();
    EXPECT_EQ(results.Summary(), "No guide to search: the folder holds none and none is open.");
}

// Guides searched side by side deliver in turns; the list keeps each
// guide's rows together and says where each run went in.
TEST(SearchAllCollect, EachGuidesRowsStayTogether) {
    // Notes where rows go in, and checks that Inserting comes before the rows are added and
    // Inserted after, with exactly the announced number between them. A view that mirrors the list
    // depends on this order.
    struct Recorder final : SearchAllRowsListener {
        std::vector<std::pair<std::size_t, std::size_t>> Inserts;
        const SearchAllResults* Results = nullptr;
        std::size_t Before = 0;
        void Inserting(std::size_t at, std::size_t count) override {
            Before = Results->RowCount();
            Inserts.emplace_back(at, count);
        }
        void Inserted() override { EXPECT_EQ(Results->RowCount(), Before + Inserts.back().second); }
    } recorder;
    SearchAllResults results;
    // The recorder is declared before the results, so it can get their address only now.
    recorder.Results = &results;
    auto hit = [](const char* path, int line) {
        SearchAllHit h = Row("hit", 0, 3).Hit;
        h.Path = path;
        h.Line = line;
        return h;
    };
    results.Begin();
    const std::vector<SearchAllHit> first{hit("/a.ng", 1), hit("/a.ng", 2), hit("/b.ng", 1)};
    results.OnHits(first);
    EXPECT_EQ(results.Take(&recorder), 3u);
    const std::vector<SearchAllHit> second{hit("/a.ng", 3), hit("/c.ng", 1), hit("/b.ng", 2)};
    results.OnHits(second);
    results.OnGuideFailed("/a.ng", Error::FileCorrupt, ErrorText(Error::FileCorrupt));
    results.Take(&recorder);
    // The first Take puts two rows of a at 0 and one of b at 2. The second puts a:3 at 2, behind
    // a's rows; c:1 at 4, the end; b:2 also at 4, which moves c down; and a's failure at 3.
    // Neighbouring hits of one guide go in as one run.
    EXPECT_EQ(recorder.Inserts, (std::vector<std::pair<std::size_t, std::size_t>>{
                                    {0, 2}, {2, 1}, {2, 1}, {4, 1}, {4, 1}, {3, 1}}));
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < results.RowCount(); ++i) {
        const SearchAllRow& r = results.Row(i);
        listed.push_back(r.Hit.Path + (r.Failed() ? " failed" : ":" + std::to_string(r.Hit.Line)));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"/a.ng:1", "/a.ng:2", "/a.ng:3", "/a.ng failed", "/b.ng:1", "/b.ng:2",
                                                "/c.ng:1"}));
}

TEST(SearchAllCollect, AFolderTreeTooLargeToWalkWholeIsSaid) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({"a needle"});
    // near.ng lies at the top of the tree and far.ng 33 folders below it. Only near.ng is reached,
    // which makes the one hit of the summary.
    std::filesystem::path deep = dir / "f";
    for (int i = 0; i < 33; ++i) deep /= "d";  // one below the deepest a walk reads
    std::filesystem::create_directories(deep);
    b.WriteTo(dir / "f" / "near.ng");
    b.WriteTo(deep / "far.ng");
    SearchAllResults results;
    // Declared after the results, so it is destroyed first, while the object it delivers to still
    // exists.
    SearchAllGuides engine;
    // Begin must come before Start: it empties the results, and hits may arrive as soon as the
    // engine runs.
    results.Begin();
    MatchError error;
    ASSERT_TRUE(engine.Start(SearchAllRequestOf(StartingForm((dir / "f").string(), "needle"), {}, {}), results, error));
    // Without waiting, Take could run before the last deliveries and leave the summary at
    // "Searching".
    engine.Wait();
    results.Take();
    EXPECT_EQ(results.Summary(),
              "1 hit in 1 guide; 1 guide searched; the folder tree is too large, the search stops there.");
}

TEST(SearchAllCollect, AWholeSearchOfAFolderWithADamagedGuide) {
    TempDir dir;
    for (int g = 1; g <= 3; ++g) {
        GuideBuilder b;
        b.Title("Guide " + std::to_string(g));
        b.Menu("M", {{"x", Target::To(1)}});
        // Each guide has three hits, one in the second line and two in the last, so three guides
        // give the nine below.
        b.LongEntry({"  Heading " + std::to_string(g), "a needle here", "none", "needle and needle"});
        b.WriteTo(dir / ("g" + std::to_string(g) + ".ng"));
    }
    GuideBuilder cut;
    cut.Menu("M", {{"x", Target::To(1)}});
    cut.LongEntry({"needle"});
    const test::Bytes whole = cut.Build();
    // Keeps the first 100 bytes of a valid guide. Its needle is not found, but the guide still
    // counts among the four searched.
    test::WriteBytes(dir / "broken.ng", test::Bytes(whole.begin(), whole.begin() + 100));
    SearchAllResults results;
    SearchAllGuides engine;
    results.Begin();
    MatchError error;
    ASSERT_TRUE(engine.Start(SearchAllRequestOf(StartingForm(dir.path().string(), "needle"), {}, {}), results, error));
    engine.Wait();
    results.Take();
    EXPECT_EQ(results.State(), SearchAllState::Finished);
    EXPECT_EQ(results.Summary(), "9 hits in 3 guides; 4 guides searched, 1 could not be read.");
    int failed = 0;
    for (std::size_t i = 0; i < results.RowCount(); ++i) {
        const SearchAllRow& r = results.Row(i);
        if (r.Failed()) {
            ++failed;
            EXPECT_EQ(r.Hit.Path, (dir / "broken.ng").string());
            continue;
        }
        // The entry's name is its first line without the leading blanks. Cutting the six
        // characters "Guide " from the title leaves the number, so this also shows that a hit
        // carries the title of its own guide.
        EXPECT_EQ(r.Hit.EntryName, "Heading " + r.Hit.Title.substr(6));
        EXPECT_EQ(RowTextOf(r).Match, "needle");
    }
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace lorikeet
