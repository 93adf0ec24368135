// The three forms of an export on a guide whose text tries to be markup.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ExportFixture.h"
#include "HtmlCheck.h"
#include "export/EntryText.h"
#include "export/ExportFormat.h"
#include "export/GuideEntries.h"
#include "export/GuideExport.h"
#include "export/HtmlWriter.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::HostileGuide;
using test::TempDir;

// Plain substring search: the expected fragments are taken literally, so markup characters in them
// need no quoting.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Expected page names come from the writer's own function, so these tests check that links and
// files agree, not how a name is spelled.
std::string Page(std::int32_t offset) { return HtmlWriter::PageName(offset); }

// The tests work on one real guide file, written and opened anew for each test, and export it into
// memory, so no output folder is involved.
class ExportTest : public ::testing::Test {
protected:
    // Prepare comes before Open on the guide. A failed ASSERT here makes GoogleTest skip the test
    // body, so the tests can take an open guide for granted.
    void SetUp() override {
        path = fixture.Write(dir / "hostile.ng");
        guide.Prepare();
        ErrorCode error = Error::None;
        guide.Open(path, error);
        ASSERT_EQ(error, Error::None);
    }
    // Returns the export's result together with the sink that holds its files. The fixed name
    // gives the single-file forms their names, "hostile.md" and "hostile.txt"; the default style
    // is the one with colours.
    test::MemorySinkResult Export(ExportFormat format, ExportStyle style = {}) {
        ExportOptions options;
        options.Format = format;
        options.Style = style;
        options.Name = "hostile";
        test::MemorySinkResult r;
        r.result = ExportGuide(guide, options, r.sink);
        return r;
    }
    // The entries the fixture's guide has, in the order of their offsets.
    std::vector<std::int32_t> Entries() const {
        // Kept by hand in step with the fixture's guide. The order matters, because the walk's
        // result is compared with this as a vector, and the counts of five in the tests below rest
        // on it.
        return {fixture.At(fixture.shortEntry), fixture.At(fixture.long1), fixture.At(fixture.long2),
                fixture.At(fixture.hidden), fixture.At(fixture.afterJunk)};
    }

    // Members are destroyed in reverse order, so the guide goes before the directory object that
    // its file was written under.
    TempDir dir;
    HostileGuide fixture;
    // Kept so that a test can remove the file, or put another in its place, while the guide has it
    // open.
    std::string path;
    GuideFile guide;
};

TEST_F(ExportTest, EveryEntryIsFoundOnceWhetherAnythingLeadsThereOrNot) {
    GuideEntries entries;
    ASSERT_EQ(entries.Collect(guide), GuideEntries::Collected::All);
    // Copied into a vector so that one comparison covers order and number too: an entry found
    // twice would make it longer than the expected list.
    const std::vector<std::int32_t> found(entries.Offsets().begin(), entries.Offsets().end());
    EXPECT_EQ(found, Entries());
    EXPECT_TRUE(entries.IsReached(fixture.At(fixture.long1)));
    // Only a link past the end of the walk finds it, and the menus lead there through that link.
    EXPECT_TRUE(entries.IsReached(fixture.At(fixture.afterJunk)));
    // Found and reached are separate answers: the hidden entry is among the offsets above, yet
    // nothing leads to it.
    EXPECT_FALSE(entries.IsReached(fixture.At(fixture.hidden)));
    EXPECT_FALSE(entries.Contains(HostileGuide::Nowhere));
}

// The walk reads the file the guide holds open: a name since taken by
// another file, or gone, neither loses entries nor mixes two files.
TEST_F(ExportTest, TheWalkReadsTheFileTheGuideHasOpen) {
    // On POSIX systems an open file stays readable after its name is removed, so a walk through
    // the guide's own handle still finds all five entries.
    std::filesystem::remove(path);
    GuideEntries entries;
    ASSERT_EQ(entries.Collect(guide), GuideEntries::Collected::All);
    EXPECT_EQ(std::vector<std::int32_t>(entries.Offsets().begin(), entries.Offsets().end()), Entries());
    // A different file now has the old name. A walk that opened the path again would read these
    // filler bytes instead of the guide.
    test::WriteBytes(path, test::Bytes(4096, 0x1A));
    ASSERT_EQ(entries.Collect(guide), GuideEntries::Collected::All);
    // The same object collects a second time and the count is still five, not ten, so Collect
    // begins afresh rather than adding to what it held.
    EXPECT_EQ(entries.Count(), Entries().size());
    GuideFile closed;
    closed.Prepare();
    // A guide that was not opened is no failure: the walk reports All with no entries, and the
    // five from the call before are gone.
    EXPECT_EQ(entries.Collect(closed), GuideEntries::Collected::All);
    EXPECT_EQ(entries.Count(), 0u);
}

TEST_F(ExportTest, HtmlWritesSoundPagesWhoseLinksAllResolve) {
    const auto r = Export(ExportFormat::Html);
    ASSERT_EQ(r.result.Status, ExportStatus::Written);
    EXPECT_TRUE(r.sink.Committed);
    EXPECT_EQ(r.result.Entries, 5u);
    // Two fixed files and a page for each of the five entries make seven. Comparing whole sets
    // catches a surplus file as well as a lacking one.
    std::set<std::string> expected{"index.html", "lorikeet.css"};
    for (std::int32_t offset : Entries()) expected.insert(Page(offset));
    std::set<std::string> names;
    for (const auto& [name, text] : r.sink.Files) names.insert(name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(r.result.Files, expected.size());
    for (const auto& [name, text] : r.sink.Files) {
        if (name == "lorikeet.css") continue;
        // The checker asks this function whether a link's target exists, and only names in the
        // sink count. Looking up a string_view needs a map with a transparent comparator.
        const auto faults = test::HtmlFaults(text, [&](std::string_view href) { return r.sink.Files.contains(href); });
        EXPECT_TRUE(faults.empty()) << name << ": " << (faults.empty() ? "" : faults.front());
    }
}

TEST_F(ExportTest, HtmlEscapesEveryGuideByteAndReadsTheCodePage) {
    const auto r = Export(ExportFormat::Html);
    for (const auto& [name, text] : r.sink.Files) {
        // These pieces stand raw in the guide's text, so finding one in any file, the stylesheet
        // included, means that some path to the output skipped the escaping.
        for (const char* markup : {"<script", "<b>", "<i>", "&&", "'v'"}) EXPECT_FALSE(Has(text, markup)) << name << markup;
    }
    const std::string& index = r.sink.Files.at("index.html");
    EXPECT_TRUE(Has(index, "<h1>&lt;b&gt;T&amp;&quot;&#39;\u00E9&lt;/b&gt;</h1>"));
    EXPECT_TRUE(Has(index, "<title>&lt;b&gt;T&amp;&quot;&#39;\u00E9&lt;/b&gt;</title>"));
    EXPECT_TRUE(Has(index, "<p class=\"credits\">&lt;i&gt;credit&lt;/i&gt; &amp; \u00A2</p>"));
    EXPECT_TRUE(Has(index, "<h2>Main&lt;&gt;</h2>"));
    const std::string& one = r.sink.Files.at(Page(fixture.At(fixture.long1)));
    EXPECT_TRUE(Has(one, "x &lt; y &amp;&amp; z &gt; &quot;w&quot; &#39;v&#39; \u00E9\u2500\u2502\n"));
    // The entry's own text ends here: the line feed of its last line is followed directly by the
    // closing tag.
    EXPECT_TRUE(Has(one, "&lt;script&gt;alert(1)&lt;/script&gt;\n</pre>"));
}

TEST_F(ExportTest, HtmlLinksOfEveryKindLeadToPagesOrStandAsText) {
    const auto r = Export(ExportFormat::Html);
    const std::string& index = r.sink.Files.at("index.html");
    const std::string& list = r.sink.Files.at(Page(fixture.At(fixture.shortEntry)));
    const std::string& one = r.sink.Files.at(Page(fixture.At(fixture.long1)));
    const std::string& two = r.sink.Files.at(Page(fixture.At(fixture.long2)));
    const std::string l1 = Page(fixture.At(fixture.long1)), l2 = Page(fixture.At(fixture.long2));
    // Menu items.
    EXPECT_TRUE(Has(index, "<li><a href=\"" + Page(fixture.At(fixture.shortEntry)) + "\">Short &amp; &lt;sweet&gt;</a></li>"));
    // A menu item whose target is no entry keeps its text and place in the list but gets no link,
    // so no page points at a missing file.
    EXPECT_TRUE(Has(index, "<li>Nowhere</li>"));
    // A short entry's lines; a blank one keeps its line.
    EXPECT_TRUE(Has(list, "<li><a href=\"" + l1 + "\">Item &lt;one&gt;</a></li>"));
    EXPECT_TRUE(Has(list, "<li>plain &amp; line</li>"));
    EXPECT_TRUE(Has(list, "<li>to nowhere</li>"));
    // The leading blanks of a line are kept inside the link text, unlike in the Markdown form,
    // which drops them.
    EXPECT_TRUE(Has(list, "<li><a href=\"" + l2 + "\">  two &#39;quoted&#39;</a></li>"));
    EXPECT_TRUE(Has(list, "<li><br></li>"));
    EXPECT_TRUE(Has(list, "<li>far away</li>"));
    // See Also references, styled as lines; previous and next.
    EXPECT_TRUE(Has(one, "<li><a href=\"" + l2 + "\">See <span class=\"b\">&lt;two&gt;</span></a></li>"));
    // A reference that leads to no entry stays in the list as plain text, like the menu item
    // above.
    EXPECT_TRUE(Has(one, "<li>Gone</li>"));
    EXPECT_TRUE(Has(one, "<li><a href=\"" + Page(fixture.At(fixture.afterJunk)) + "\">Later</a></li>"));
    // The first long entry has a next but no previous, and the second the reverse. The missing
    // side becomes a span, so the bar keeps the same parts on both pages.
    EXPECT_TRUE(Has(one, "<nav class=\"links\"><a href=\"index.html\">Index</a> <span>Previous</span> <a href=\"" + l2 +
                             "\" rel=\"next\">Next</a></nav>"));
    EXPECT_TRUE(Has(two, "<a href=\"" + l1 + "\" rel=\"prev\">Previous</a> <span>Next</span>"));
    // The See Also lines the reader appends are the list, not text of the <pre>.
    EXPECT_FALSE(Has(one, "See Also:"));
}

TEST_F(ExportTest, HtmlRunStylesAreClassesOfTheOneStylesheet) {
    const std::string first = "<pre class=\"entry\">\n";
    // Cuts out the first line of the entry's text, from just behind the opening tag's line feed up
    // to the next one, so a whole line of runs is compared at once.
    auto line = [&](const std::string& page) {
        const std::size_t at = page.find(first) + first.size();
        return page.substr(at, page.find('\n', at) - at);
    };
    // In the expected line f stands before the text colour and k before the background. Yellow on
    // blue is f14 k1; where reverse is on as well, the two numbers change places to f1 k14 instead
    // of adding the class r.
    const auto colours = Export(ExportFormat::Html);
    EXPECT_EQ(line(colours.sink.Files.at(Page(fixture.At(fixture.long1)))),
              "<span class=\"b\">Bold</span> <span class=\"u\">Under</span> <span class=\"f14 k1\">yellow on blue</span> "
              "<span class=\"r\">rev</span> <span class=\"f1 k14\">both</span>");
    const std::string& css = colours.sink.Files.at("lorikeet.css");
    // Colours 6 and 15 do not occur in the line above, so the sheet is checked beyond what that
    // line uses. Colour 6 is the DOS palette's brown, with its green at 55 where the regular
    // pattern would give aa.
    for (const char* rule : {".b { font-weight: bold; }", ".u { text-decoration: underline; }", ".f14 { color: #ffff55; }",
                             ".k1 { background: #0000aa; }", ".f6 { color: #aa5500; }", ".k15 { background: #ffffff; }"})
        EXPECT_TRUE(Has(css, rule)) << rule;
    // With DOS colours off ^A toggles bold and ^R shows nothing, as in the window.
    const auto bold = Export(ExportFormat::Html, {CodePage::CP437, AttributeCodes::Bold});
    EXPECT_EQ(line(bold.sink.Files.at(Page(fixture.At(fixture.long1)))),
              "<span class=\"b\">Bold</span> <span class=\"u\">Under</span> <span class=\"b\">yellow on blue</span> "
              "rev <span class=\"b\">both</span>");
}

TEST_F(ExportTest, HtmlIndexListsTheEntriesNoMenuLeadsTo) {
    const auto r = Export(ExportFormat::Html);
    // The expected text runs from the heading to the closing tag, so it also proves that the
    // hidden entry is the only one listed. The entry behind the junk is missing there because a
    // menu leads to it through a link.
    const std::string& index = r.sink.Files.at("index.html");
    EXPECT_TRUE(Has(index, "<h2>Entries no menu leads to</h2>\n<ul class=\"menu\">\n<li><a href=\"" +
                               Page(fixture.At(fixture.hidden)) + "\">Hidden entry</a></li>\n</ul>"));
    EXPECT_TRUE(Has(r.sink.Files.at(Page(fixture.At(fixture.hidden))), "<title>Hidden entry - "));
}

TEST_F(ExportTest, MarkdownHasAnAnchoredHeadingForEveryEntryAndNoMarkupOfTheGuide) {
    const auto r = Export(ExportFormat::Markdown);
    ASSERT_EQ(r.result.Status, ExportStatus::Written);
    ASSERT_EQ(r.sink.Files.size(), 1u);
    const std::string& md = r.sink.Files.at("hostile.md");
    // Only what CommonMark reads as markup is escaped: an HTML tag's "<", not "&" before a quote.
    EXPECT_EQ(md.rfind("# <a id=\"index\"></a>\\<b>T&\"'\u00E9\\</b>\n\n", 0), 0u) << md.substr(0, 80);
    // The anchors a link may name: "index" and, for each entry, "e" with its offset, six in all.
    // An entry at offset 512 would have the anchor e512.
    std::set<std::string> anchors{"index"};
    for (std::int32_t offset : Entries()) {
        EXPECT_TRUE(Has(md, "\n## <a id=\"e" + std::to_string(offset) + "\"></a>")) << offset;
        anchors.insert("e" + std::to_string(offset));
    }
    // Every link leads to an anchor of the file.
    const std::regex link(R"(\]\(#([^)]*)\))");
    int links = 0;
    for (auto it = std::sregex_iterator(md.begin(), md.end(), link); it != std::sregex_iterator(); ++it, ++links)
        EXPECT_TRUE(anchors.contains((*it)[1].str())) << (*it)[1].str();
    // Without a lower bound the loop would also pass if the pattern matched no link at all.
    EXPECT_GT(links, 8);
    // Only the opening "<" gets a backslash; a ">" alone cannot start a tag and stays as it is.
    EXPECT_TRUE(Has(md, "- [Item \\<one>](#e" + std::to_string(fixture.At(fixture.long1)) + ")\n"));
    // A target that is no entry leaves plain list text here too, and the two blanks before "two"
    // are gone from the link text.
    EXPECT_TRUE(Has(md, "- to nowhere\n- [two 'quoted'](#e"));
    EXPECT_TRUE(Has(md, "- Nowhere\n"));
    EXPECT_TRUE(Has(md, "- Gone\n"));
    // The long entry's lines as they are, in a fence longer than any run of backticks in them.
    EXPECT_TRUE(Has(md, "`````text\n"
                        "Bold Under yellow on blue rev both\n"
                        "x < y && z > \"w\" 'v' \u00E9\u2500\u2502\n"
                        "```` fence\n"
                        "<script>alert(1)</script>\n"
                        "`````\n"));
    EXPECT_TRUE(Has(md, "[Next](#e" + std::to_string(fixture.At(fixture.long2)) + ") | [Index](#index)"));
    // Outside the fences (a fence closes with a line of at least its backticks alone) no '<' of the guide stays markup.
    std::string outside;
    // The number of backticks that opened the current fence, or 0 outside of one.
    std::size_t fence = 0;
    std::size_t from = 0;
    while (from < md.size()) {
        const std::size_t end = md.find('\n', from);
        const std::string l = md.substr(from, end - from);
        from = end + 1;
        // Counts the backticks a line starts with; a line of nothing else has no other character
        // to find, so its whole length counts.
        const std::size_t ticks = l.find_first_not_of('`') == std::string::npos ? l.size() : l.find_first_not_of('`');
        // Text may follow an opening fence but not a closing one. "`````text" opens with 5; "````
        // fence" has only 4, and text after them, so it stays inside; "`````" has 5 and nothing
        // else, so it closes.
        if (fence == 0 && ticks >= 3) {
            fence = ticks;
        } else if (fence > 0 && ticks >= fence && ticks == l.size()) {
            fence = 0;
        } else if (fence == 0) {
            // Fence lines and what they enclose are left out, since "<" is plain text there and
            // needs no escape.
            outside += l + "\n";
        }
    }
    // A fence left open would have swallowed the rest of the file, and the search for stray markup
    // would then have covered too little.
    EXPECT_EQ(fence, 0u);
    EXPECT_TRUE(Has(outside, "## <a id=\"e"));
    // The anchors are the exporter's own tags. With them removed, each "<" that is left came from
    // the guide's text.
    const std::string stripped = std::regex_replace(outside, std::regex(R"re(<a id="(index|e[0-9]+)"></a>)re"), "");
    // A "<" that could open a tag, a comment or an autolink is escaped; "<>" is no markup.
    EXPECT_FALSE(std::regex_search(stripped, std::regex(R"((^|[^\\])<[A-Za-z/!?])"))) << stripped;
}

TEST_F(ExportTest, TextHasEveryEntryUnderItsOffsetAfterAFormFeed) {
    const auto r = Export(ExportFormat::Text);
    ASSERT_EQ(r.result.Status, ExportStatus::Written);
    const std::string& text = r.sink.Files.at("hostile.txt");
    // A backward search from position 0 can match only at the start, so the result 0 means that
    // the file begins with this text.
    EXPECT_EQ(text.rfind("<b>T&\"'\u00E9</b>\n<i>credit</i> & \u00A2\n\nMain<>\n  Short & <sweet>  -> ", 0), 0u);
    // One form feed stands before each of the five entries. Counting them all shows that there is
    // none in front of the title and none in the entries' text.
    std::size_t feeds = 0;
    for (char c : text) feeds += c == '\f';
    EXPECT_EQ(feeds, 5u);
    for (std::int32_t offset : Entries())
        EXPECT_TRUE(Has(text, "\f\n--- Entry at offset " + std::to_string(offset) + " ---\n")) << offset;
    EXPECT_TRUE(Has(text, "<script>alert(1)</script>\n\nSee Also:\n          See <two>\n          Gone\n          Later\n"));
    EXPECT_TRUE(Has(text, "Entry two\ntrailing\n"));
}

// Code points of `text` from `start` to `end`.
std::string Characters(const std::string& text, int start, int end) {
    std::string out;
    int at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++at;
        // The count is from 1 while start and end are offsets from 0, hence start is left out and
        // end taken in: offsets 0 to 1 give both bytes of the first character.
        if (at > start && at <= end) out += text[i];
    }
    return out;
}

TEST_F(ExportTest, EntryLinesStartWhereTheirCharactersDoInTheCopiedText) {
    // The text functions read the entry the guide stands on, so the guide has to be moved there
    // first.
    ASSERT_TRUE(guide.GoToEntry(fixture.At(fixture.long1)));
    const EntryLines lines = EntryLinesText(guide);
    EXPECT_EQ(lines.Text, EntryText(guide));
    // Four lines of the entry's own and five for See Also: a blank line, the heading and three
    // references.
    ASSERT_EQ(lines.LineCount(), 9);
    for (int i = 1; i <= lines.LineCount(); ++i) {
        EXPECT_EQ(Characters(lines.Text, lines.LineStart(i), lines.LineEnd(i)), ShownLineText(guide, i) + "\n") << i;
        EXPECT_EQ(lines.LineAt(lines.LineStart(i)), i);
        EXPECT_EQ(lines.LineAt(lines.LineEnd(i) - 1), i);  // its line feed
    }
    // Line 2's three letters of two and three bytes count one each.
    EXPECT_EQ(lines.LineEnd(2) - lines.LineStart(2), 25);
    struct Case {
        int Offset, Line;
    };
    for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{lines.Length(), 9}, Case{lines.Length() + 3, 9}})
        EXPECT_EQ(lines.LineAt(c.Offset), c.Line) << c.Offset;
    EXPECT_EQ(lines.LineStart(0), 0);
    EXPECT_EQ(lines.LineEnd(10), lines.Length());
    // No entry: no lines, nothing to be in.
    const EntryLines none = EntryLinesText(GuideFile());
    EXPECT_EQ(none.LineCount(), 0);
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(none.LineAt(0), 0);
}

TEST_F(ExportTest, EntryTextsAreTheLinesAsShown) {
    ASSERT_TRUE(guide.GoToEntry(fixture.At(fixture.long1)));
    // The own count stops before the See Also lines, while the guide's count includes the five
    // appended ones.
    EXPECT_EQ(OwnLineCount(guide), 4);
    EXPECT_EQ(guide.LineCount, 9);
    EXPECT_EQ(ShownLineText(guide, 1), "Bold Under yellow on blue rev both");
    EXPECT_EQ(ShownLineText(guide, 2), "x < y && z > \"w\" 'v' \u00E9\u2500\u2502");
    // A line number just past either end gives an empty text.
    EXPECT_EQ(ShownLineText(guide, 10), "");
    EXPECT_EQ(ShownLineText(guide, 0), "");
    // Code page 866 reads the same bytes as Cyrillic.
    EXPECT_EQ(ShownLineText(guide, 2, {CodePage::CP866, AttributeCodes::Colours}), "x < y && z > \"w\" 'v' \u0412\u2500\u2502");
    EXPECT_EQ(EntryText(guide),
              "Bold Under yellow on blue rev both\nx < y && z > \"w\" 'v' \u00E9\u2500\u2502\n```` fence\n"
              "<script>alert(1)</script>\n\nSee Also:\n          See <two>\n          Gone\n          Later\n");
    EXPECT_EQ(EntryHeading(guide), "Bold Under yellow on blue rev both");
    ASSERT_TRUE(guide.GoToEntry(fixture.At(fixture.long2)));
    EXPECT_EQ(EntryText(guide), "Entry two\ntrailing\n");
    ASSERT_TRUE(guide.GoToEntry(fixture.At(fixture.hidden)));
    EXPECT_EQ(EntryHeading(guide), "Hidden entry");
    ASSERT_TRUE(guide.GoToEntry(fixture.At(fixture.shortEntry)));
    // The same six lines that the HTML page lists: two links, three plain lines and a blank one.
    EXPECT_EQ(OwnLineCount(guide), 6);
}

TEST_F(ExportTest, AnEntryByItselfLinksNowhere) {
    ASSERT_TRUE(guide.GoToEntry(fixture.At(fixture.long1)));
    const std::int32_t at = fixture.At(fixture.long1);
    const std::string page = EntryDocument(guide, at, ExportFormat::Html);
    EXPECT_TRUE(Has(page, "<style>\n"));
    // With no link of any kind in the page there is none to a stylesheet either, which is why the
    // rules stand in the page itself.
    EXPECT_FALSE(Has(page, "href="));
    // No target resolves, so any link the page did hold would be reported as a fault.
    const auto faults = test::HtmlFaults(page, [](std::string_view) { return false; });
    // GoogleTest evaluates the message only when the check fails, and then the list has a first
    // fault to show.
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_TRUE(Has(page, "<li>See <span class=\"b\">&lt;two&gt;</span></li>"));
    const std::string md = EntryDocument(guide, at, ExportFormat::Markdown);
    // These two characters join a Markdown link's text to its target, so without them the text
    // holds no inline link.
    EXPECT_FALSE(Has(md, "]("));
    EXPECT_TRUE(Has(md, "- See \\<two>\n"));
    // The text form of a single entry is its bare lines, without the form feed and offset heading
    // that the export of a whole guide puts before it.
    EXPECT_EQ(EntryDocument(guide, at, ExportFormat::Text), EntryText(guide));
}

TEST_F(ExportTest, ProgressCountsThenWritesAndCanStopEither) {
    std::vector<std::pair<std::size_t, std::size_t>> heard;
    MemorySink sink;
    ExportOptions options;
    // The callback is called once per entry in each of two passes. While entries are being counted
    // the total is still unknown and passed as 0; while they are written it is 5.
    const ExportResult r = ExportGuide(guide, options, sink, [&](std::size_t done, std::size_t total) {
        heard.emplace_back(done, total);
        return true;
    });
    ASSERT_EQ(r.Status, ExportStatus::Written);
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 5},
                                                                    {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(heard, expected);
    // Of the ten calls the first five belong to counting and the rest to writing. Stopping at 2
    // ends the count; stopping at 7 ends the writing at its second entry.
    for (std::size_t stopAt : {std::size_t{2}, std::size_t{7}}) {
        MemorySink stopped;
        std::size_t calls = 0;
        // The function returns false on call number stopAt. That the counter then stands at
        // exactly this number shows that it is not called again after a refusal.
        const ExportResult s = ExportGuide(guide, options, stopped, [&](std::size_t, std::size_t) { return ++calls < stopAt; });
        EXPECT_EQ(s.Status, ExportStatus::Cancelled) << stopAt;
        EXPECT_EQ(calls, stopAt);
        // Stopped while writing, the export has already been through an entry, yet the sink must
        // end up with no file and no commit.
        EXPECT_TRUE(stopped.Files.empty());
        EXPECT_FALSE(stopped.Committed);
    }
}

TEST(ExportNames, TheFileStemIsOursAndTheExtensionChoosesTheForm) {
    // Only the last extension goes, so "a.b.ng" gives "a.b". Where nothing or a lone dot is left,
    // the name is "guide". A control character or a byte of malformed UTF-8 becomes one underscore
    // each, so three bad bytes make three. "tab\there" holds a tab followed by "here".
    const struct { const char* path; const char* stem; } stems[] = {
        {"/guides/mrdebug.ng", "mrdebug"}, {"XMS30.NG", "XMS30"}, {"a.b.ng", "a.b"}, {"noext", "noext"},
        {"dir/.ng", "guide"}, {"..ng", "guide"}, {"", "guide"}, {"../../evil.ng", "evil"},
        {"tab\there.ng", "tab_here"}, {"caf\xC3\xA9.ng", "caf\xC3\xA9"}, {"bad\xFF.ng", "bad_"}, {"dir/", "dir"},
        {"over\xE0\x80\x80.ng", "over___"}, {"sur\xED\xA0\x80.ng", "sur___"},  // no valid UTF-8: no name bytes of it
    };
    for (const auto& c : stems) EXPECT_EQ(ExportFileStem(c.path), c.stem) << c.path;
    // The extension is compared without regard to case. A name that is nothing but ".md" has no
    // extension, and a dot in a folder's name does not count.
    const struct { const char* name; std::optional<ExportFormat> format; } forms[] = {
        {"a.txt", ExportFormat::Text}, {"a.TXT", ExportFormat::Text}, {"a.html", ExportFormat::Html},
        {"a.Htm", ExportFormat::Html}, {"a.md", ExportFormat::Markdown}, {"a.markdown", ExportFormat::Markdown},
        {"a.ng", std::nullopt}, {"a", std::nullopt}, {".md", std::nullopt}, {"dir.md/a", std::nullopt},
    };
    for (const auto& c : forms) EXPECT_EQ(FormatOfFileName(c.name), c.format) << c.name;
    EXPECT_EQ(ParseExportFormat("md"), ExportFormat::Markdown);
    // A format given by name must match in case, unlike a file's extension.
    EXPECT_EQ(ParseExportFormat("HTML"), std::nullopt);
}

}  // namespace
}  // namespace lorikeet
