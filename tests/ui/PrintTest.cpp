// Print Entry into a PDF file through QPrinter's own PDF output, read back
// with pdftotext.
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GuideBuilder.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "platform/EntryPrinter.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::TempDir;

// The text of a PDF, page after page with a form feed after each.
std::string PdfText(const std::string& pdf) {
    // 2>&1 folds pdftotext's error output into the text, so a failed run shows its own message in
    // the expectation below.
    const std::string command = "pdftotext -layout '" + pdf + "' - 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        // pclose waits for the command and gives its exit status, so a missing tool or an
        // unreadable PDF fails the test here. EXPECT_EQ is used because ASSERT_EQ cannot stand in
        // a function that returns a value.
        EXPECT_EQ(::pclose(p), 0) << "pdftotext (Debian poppler-utils, in deps.sh): " << out;
    }
    return out;
}

std::size_t Pages(const std::string& text) {
    std::size_t n = 0;
    // The comparison adds 1 for each form feed. Since pdftotext ends every page with one, a PDF of
    // three pages counts 3.
    for (char c : text) n += c == '\f';
    return n;
}

// The top of each word of the PDF's first page, in points, in reading order.
std::vector<std::pair<std::string, double>> WordTops(const std::string& pdf) {
    // With -bbox the output is markup with one word element for each word, its yMin measured
    // downwards from the top of the page.
    const std::string command = "pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        EXPECT_EQ(::pclose(p), 0) << out;
    }
    std::vector<std::pair<std::string, double>> words;
    // Searching on from at + 1 steps off the element just read, so each one is taken once.
    for (std::size_t at = out.find("<word "); at != std::string::npos; at = out.find("<word ", at + 1)) {
        const std::size_t y = out.find("yMin=\"", at);
        const std::size_t text = out.find('>', at);
        const std::size_t end = out.find("</word>", at);
        if (y == std::string::npos || text == std::string::npos || end == std::string::npos) break;
        // The 6 skips the characters of yMin=" and stod stops at the closing quote: an element
        // with yMin="80.5" around Line gives {"Line", 80.5}.
        words.emplace_back(out.substr(text + 1, end - text - 1), std::stod(out.substr(y + 6)));
    }
    return words;
}

// Gives each test a fresh guide whose one entry has 150 lines, with a request ready to print it.
// Tests set page ranges on their own QPrinter before they hand it to Print, which then picks PDF
// output and the file name.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> lines{"^BPrinted entry^B with ^A1Ecolours^A1E and ^Rreverse^R"};
        // The entry has to fill at least three pages but fewer than ninety: the page range test
        // prints page 3 and expects nothing from 90 to 99.
        for (int i = 2; i <= 150; ++i) lines.push_back("Line " + std::to_string(i) + " of the entry \xC4\xC4\xC4");
        GuideBuilder b;
        b.Title("Print test");
        b.LongEntry(lines);
        b.WriteTo(dir / "print.ng");
        guide.Prepare();
        ErrorCode error = Error::None;
        guide.Open((dir / "print.ng").string(), error);
        // A fatal failure in SetUp keeps the test body from running, so nothing is printed from a
        // guide that did not open.
        ASSERT_EQ(error, Error::None);
        ASSERT_TRUE(guide.GoToEntry(guide.InitialEntry()));
        MakeDefaultFontSet(fonts);
        // The request holds the addresses of the fixture's guide and fonts, so it must not be used
        // beyond the fixture's life.
        request = {&guide, &fonts, "Printed Guide \u00E9", true};
    }
    std::string Print(QPrinter& printer) {
        // The counter goes up before it is used, so the first file is out1.pdf. The line height
        // test opens it by that name.
        const std::string pdf = (dir / ("out" + std::to_string(++prints) + ".pdf")).string();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        EXPECT_TRUE(PrintEntryPages(printer, request));
        return PdfText(pdf);
    }

    TempDir dir;
    GuideFile guide;
    FontSet fonts;
    PrintRequest request;
    int prints = 0;
};

TEST_F(PrintTest, ThePdfHoldsTheEntryOnNumberedPagesUnderTheTitle) {
    QPrinter printer(QPrinter::HighResolution);
    const std::string text = Print(printer);
    const std::size_t pages = Pages(text);
    ASSERT_GE(pages, 2u) << text;
    EXPECT_NE(text.find("Printed entry with colours and reverse"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("Line 2 of the entry"), std::string::npos);
    EXPECT_NE(text.find("Line 150 of the entry"), std::string::npos);
    EXPECT_NE(text.find("Printed Guide \u00E9"), std::string::npos);
    // The printed total must agree with the form feeds: three of them call for both "Page 1 of 3"
    // and "Page 3 of 3".
    EXPECT_NE(text.find("Page 1 of " + std::to_string(pages)), std::string::npos);
    EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);
    // Every line once: none is cut at a page's foot and printed again at the next one's head.
    for (int i : {2, 40, 75, 149}) {
        const std::string line = "Line " + std::to_string(i) + " of the entry";
        EXPECT_EQ(text.find(line), text.rfind(line)) << line;
    }
    // The window's buffer keeps its own layout and selection.
    EXPECT_EQ(guide.SelectedLine, 1);
}

TEST_F(PrintTest, AFirstLineThatStartsWithACodeIsAsHighAsItsText) {
    // Line 1 begins with ^B: the gap below it is the gap below every other line.
    QPrinter printer(QPrinter::HighResolution);
    Print(printer);
    const auto words = WordTops((dir / "out1.pdf").string());
    double first = -1, second = -1, third = -1;
    for (const auto& [word, top] : words) {
        if (word == "colours" && first < 0) first = top;
        if (word == "Line" && first >= 0) {
            if (second < 0) {
                second = top;
            } else if (third < 0) {
                third = top;
            }
        }
    }
    // The third top is set only after the other two, so this one check covers all three.
    ASSERT_GT(third, 0) << words.size();
    // Tops of 80, 92 and 104 points give two gaps of 12. A first line set 3 points too high would
    // make the first gap 15 and fail.
    EXPECT_NEAR(second - first, third - second, 1.0);
}

TEST_F(PrintTest, APageRangePrintsOnlyThosePages) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    const std::string text = Print(printer);
    EXPECT_EQ(Pages(text), 1u);
    EXPECT_EQ(text.find("Page 1 of"), std::string::npos);
    // A page keeps the number it has in the whole entry, although it is the only one in the file.
    EXPECT_NE(text.find("Page 2 of"), std::string::npos);
    EXPECT_EQ(text.find("Printed entry"), std::string::npos);
    // Ranges with a gap print only what they name; one past the last page prints nothing and says so.
    QPrinter gap(QPrinter::HighResolution);
    gap.setPrintRange(QPrinter::PageRange);
    QPageRanges ranges;
    ranges.addPage(1);
    ranges.addPage(3);
    gap.setPageRanges(ranges);
    const std::string two = Print(gap);
    EXPECT_EQ(Pages(two), 2u);
    EXPECT_EQ(two.find("Page 2 of"), std::string::npos);
    EXPECT_NE(two.find("Page 3 of"), std::string::npos);
    QPrinter past(QPrinter::HighResolution);
    past.setPrintRange(QPrinter::PageRange);
    past.setFromTo(90, 99);
    // Print is not used here because it expects PrintEntryPages to succeed.
    past.setOutputFormat(QPrinter::PdfFormat);
    past.setOutputFileName(QString::fromStdString((dir / "past.pdf").string()));
    EXPECT_FALSE(PrintEntryPages(past, request));
}

}  // namespace
}  // namespace lorikeet
