/*
 * Feeds faulty source texts to the guide compiler and checks the line and the exact wording of
 * what it reports. CompileGuideSource takes a whole text and returns the file or the errors;
 * ParseGuideSource runs the parser alone, which lets a test see how much it keeps in memory;
 * GuideSourceCompiler takes the text in pieces through Feed and gives the result on Finish. The
 * sources are built from short strings and repeated lines, so the expected line numbers can be
 * worked out by counting.
 */
#include <gtest/gtest.h>

#include <string>

#include "compiler/GuideCompiler.h"
#include "compiler/GuideFormat.h"
#include "compiler/SourceParser.h"

namespace lorikeet {
namespace {

// Repeats a text n times, each with a newline after it. The text may hold newlines itself: 21
// times "@menu M\nx -> e" makes 42 lines. An empty text makes blank lines.
std::string Lines(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text + "\n";
    return out;
}

// Writes the errors as one string, both to explain a failed check and to compare two results in a
// single step.
std::string Errors(const CompileResult& r) {
    std::string text;
    for (const CompileError& e : r.Errors) text += std::to_string(e.Line) + ": " + e.Message + "\n";
    return text;
}

const std::string Entry = "@long e\ntext\n";

// Lines count from 1, and the message is compared in full, so a change of wording in the compiler
// has to be made here too.
struct Refusal {
    std::string name;
    std::string source;
    int line;
    std::string message;
};

// Each source holds one fault; it is refused with that fault's line and nothing else.
std::vector<Refusal> Refusals() {
    const std::string big = "@long big\n";
    // Widths are counted in stored bytes, not in characters of the source. The code ^B counts as
    // two: 2 + 97 = 99. Four spaces in a row are stored as two bytes: 96 + 2 + 1 = 99. An é takes
    // two bytes in UTF-8 but one in the code page: 97 + 1 + 1 = 99, and the arrow and name after
    // it do not count. Menus and entries left empty are reported on the line that opened them, and
    // stray text once, on its first line.
    return {
        // Links.
        {"menu item to no entry", "@menu M\nx -> nowhere\n" + Entry, 2, "no entry is named \"nowhere\""},
        {"short line to no entry", "@short s\n  x -> e\n  y -> Nowhere\n" + Entry, 3, "no entry is named \"Nowhere\""},
        {"See Also to no entry", "@long a\nA\n@see nowhere\n", 3, "no entry is named \"nowhere\""},
        {"names match case", "@long a\nA\n@see A\n", 3, "no entry is named \"A\""},
        {"duplicate name", Entry + "@short e\nx -> e\n", 3, "an entry named \"e\" is already on line 1"},
        // What the reader keeps.
        {"611 lines", big + Lines("x", 611), 612, "entry \"big\" has 611 lines; the reader keeps 610"},
        {"606 lines and See Also", big + Lines("x", 606) + "@see big\n", 607,
         "entry \"big\" has 606 lines and See Also references; the reader keeps them with at most 605 lines"},
        {"605 lines and 4 references", big + Lines("x", 605) + Lines("@see big", 4), 610,
         "entry \"big\" has 611 lines with its See Also lines; the reader keeps 610"},
        {"51 references", big + "x\n" + Lines("@see big", 51), 53,
         "more than 50 See Also references in entry \"big\""},
        {"611 short lines", "@short s\n" + Lines("x -> e", 611) + Entry, 612,
         "entry \"s\" has 611 lines; the reader keeps 610"},
        {"99-byte line", "@long e\n" + std::string(99, 'x') + "\n", 2,
         "the line is 99 bytes in code page 437; the reader keeps 98"},
        {"99 bytes with codes", "@long e\n^B" + std::string(97, 'x') + "\n", 2,
         "the line is 99 bytes in code page 437; the reader keeps 98"},
        {"99 bytes after a space run", "@long e\n" + std::string(96, 'x') + "    y\n", 2,
         "the line is 99 bytes in code page 437; the reader keeps 98"},
        {"99-byte short line", "@short s\n" + std::string(97, 'x') + "\u00e9\u00e9 -> e\n" + Entry, 2,
         "the line is 99 bytes in code page 437; the reader keeps 98"},
        {"41-byte title", "@title " + std::string(41, 't') + "\n" + Entry, 1,
         "the title is 41 bytes in code page 437; the reader keeps 40"},
        {"66-byte credit", "@credit " + std::string(66, 'c') + "\n" + Entry, 1,
         "the credit is 66 bytes in code page 437; the reader keeps 65"},
        {"41-byte menu caption", "@menu " + std::string(41, 'm') + "\nx -> e\n" + Entry, 1,
         "the caption is 41 bytes in code page 437; the reader keeps 40"},
        {"41-byte item caption", "@menu M\n" + std::string(41, 'i') + " -> e\n" + Entry, 2,
         "the caption is 41 bytes in code page 437; the reader keeps 40"},
        {"41-byte reference caption", "@long e\nx\n@see " + std::string(41, 'r') + " -> e\n", 3,
         "the caption is 41 bytes in code page 437; the reader keeps 40"},
        {"6 credits", Lines("@credit c", 6) + Entry, 6, "more than 5 credits"},
        {"21 menus", Lines("@menu M\nx -> e", 21) + Entry, 41, "more than 20 menus"},
        {"21 items", "@menu M\n" + Lines("x -> e", 21) + Entry, 22, "more than 20 items in menu \"M\""},
        // Text.
        {"character outside the code page", "@long e\nna\u00efve \u0119\n", 2,
         "the character \u0119 (U+0119) is not in code page 437"},
        {"not UTF-8", "@long e\nok\nLatin-1 caf\xe9\n", 3, "the line is not UTF-8"},
        {"control character", "@long e\nbell\x07\n", 2, "a control character (U+0007) in the text"},
        {"unknown code", "@long e\n10 ^ 3\n", 2, "^  is not an in-line code: write ^^ for a caret"},
        {"code in a menu caption", "@menu ^BMenu\nx -> e\n" + Entry, 1,
         "^B in a title, credit or menu caption: only ^^ (a caret) is allowed there"},
        {"line too long to read", "@long e\nok\n" + std::string(16385, ' ') + "x\n", 3,
         "the line is longer than 16384 bytes"},
        // Directives.
        {"unknown directive", "@lnog e\n" + Entry, 1, "unknown directive @lnog"},
        {"entry without a name", "@long\ntext\n", 1, "@long needs an entry name"},
        {"name with a blank", "@short two words\nx -> e\n" + Entry, 1,
         "\"two words\" is not an entry name: names are ASCII letters, digits and _ - . : /"},
        {"chain with an argument", Entry + "@chain here\n", 3, "@chain takes no argument"},
        {"See Also outside a long entry", "@short s\nx -> e\n@see e\n" + Entry, 3,
         "@see belongs to a long entry, after its text"},
        {"See Also without a name", "@long e\nx\n@see\n", 3, "@see needs an entry name"},
        {"See Also without a caption", "@long e\nx\n@see -> e\n", 3, "the reference has no caption before ->"},
        {"title without text", "@title\n" + Entry, 1, "@title needs a text"},
        {"second title", "@title A\n@title B\n" + Entry, 2, "a second @title (the first is on line 1)"},
        {"empty credit", "@credit\n" + Entry, 1,
         "@credit needs a text: the reader skips empty credits (a no-break space, U+00A0, keeps a blank one)"},
        {"menu without caption", "@menu\nx -> e\n" + Entry, 1, "@menu needs a caption"},
        {"menu item without arrow", "@menu M\njust text\n" + Entry, 2, "a menu item is written CAPTION -> NAME"},
        {"short line without arrow", "@short s\njust text\n" + Entry, 2,
         "a short entry's line is written TEXT -> NAME"},
        {"item without caption", "@menu M\n  -> e\n" + Entry, 2, "the menu item has no caption before ->"},
        {"short line without text", "@short s\n   -> e\n" + Entry, 2, "the line has no text before ->"},
        {"link without name", "@menu M\nx ->\n" + Entry, 2, "no entry name after ->"},
        {"text outside an entry", "Hello\nmore text\n" + Entry, 1,
         "text outside a menu or an entry (write @@ for a line that starts with @)"},
        {"text after See Also", "@long e\nx\n@see e\n\nmore\nand more\n", 5,
         "text after the See Also references of entry \"e\": @see lines end the text"},
        {"menu without items", "@menu M\n\n" + Entry, 1, "menu \"M\" has no items"},
        {"short entry without lines", "@short s\n\n" + Entry, 1, "short entry \"s\" has no lines"},
        {"long entry without text", "@long e\n\n   \n@long f\nx\n", 1, "long entry \"e\" has no text"},
        {"no entries", "@title T\n@# nothing else\n", 2, "the guide has no entries: write @short or @long"},
        {"empty source", "", 1, "the guide has no entries: write @short or @long"},
    };
}

TEST(CompileErrors, EachFaultIsRefusedWithItsLine) {
    for (const Refusal& r : Refusals()) {
        const CompileResult result = CompileGuideSource(r.source);
        // Exactly one error, so a fault must not set off others further down. The assertion also
        // ends the test before the lines below would index an empty list.
        ASSERT_EQ(result.Errors.size(), 1u) << r.name << "\n" << Errors(result);
        EXPECT_EQ(result.Errors[0].Line, r.line) << r.name;
        EXPECT_EQ(result.Errors[0].Message, r.message) << r.name;
        // A refused source gives no bytes at all, so a caller cannot write half a guide by
        // mistake.
        EXPECT_TRUE(result.File.empty()) << r.name;
    }
}

TEST(CompileErrors, OneRunReportsEveryFaultInLineOrder) {
    const CompileResult r = CompileGuideSource("@menu M\nx -> missing\n@long a\nbad ^Q code\n@long a\nx\n@see gone\n");
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.File.empty());
    ASSERT_EQ(r.Errors.size(), 4u) << Errors(r);
    EXPECT_EQ(r.Errors[0].Line, 2);
    EXPECT_EQ(r.Errors[1].Line, 4);
    EXPECT_EQ(r.Errors[2].Line, 5);
    EXPECT_EQ(r.Errors[3].Line, 7);
}

TEST(CompileErrors, FaultsPastTheLimitAreCountedNotKept) {
    // 80 lines with one fault each, more than are kept. Kept and counted errors together must give
    // 80 again.
    const CompileResult r = CompileGuideSource("@long e\n" + Lines("x ^Q", 80));
    EXPECT_EQ(r.Errors.size(), CompileErrors::MaxErrors);
    EXPECT_EQ(r.MoreErrors, 80 - CompileErrors::MaxErrors);
}

TEST(CompileErrors, PartsPastWhatAGuideHoldsAreCountedNotKept) {
    // A source of nothing but parts too many is read in memory bounded by the limits, not by its size.
    struct Case {
        // The case name and its source text. Every source breaks a single limit by a wide margin.
        std::string name, source;
        std::string message;
        // Reads from the parsed source how many parts of the tested kind were kept. A plain
        // function pointer is enough, since the lambdas below capture nothing.
        std::size_t (*kept)(const GuideSource&);
        std::size_t limit;
    };
    const int many = 100000;
    // The messages give the full count of lines, 100000 or 100001, although far fewer are kept, so
    // the parser has to go on counting after it stops storing. Blank lines count as soon as text
    // follows them in the entry. References are measured against the limit for lines here, which
    // is looser than the 50 in their message.
    const Case cases[] = {
        {"lines", "@long big\n" + Lines("x", many), "entry \"big\" has 100000 lines; the reader keeps 610",
         [](const GuideSource& s) { return s.Entries[0].LongLines.size(); }, GuideFormat::Lines},
        {"blank lines before a line", "@long big\n" + Lines("", many) + "x\n",
         "entry \"big\" has 100001 lines; the reader keeps 610",
         [](const GuideSource& s) { return s.Entries[0].LongLines.size(); }, GuideFormat::Lines},
        {"short lines", "@short big\n" + Lines("x -> big", many), "entry \"big\" has 100000 lines; the reader keeps 610",
         [](const GuideSource& s) { return s.Entries[0].ShortLines.size(); }, GuideFormat::Lines},
        {"references", "@long big\nx\n" + Lines("@see big", many), "more than 50 See Also references in entry \"big\"",
         [](const GuideSource& s) { return s.Entries[0].SeeAlso.size(); }, GuideFormat::Lines},
        {"items", "@menu M\n" + Lines("x -> e", many) + Entry, "more than 20 items in menu \"M\"",
         [](const GuideSource& s) { return s.Menus[0].Items.size(); }, GuideFormat::MenuItems},
        {"menus", Lines("@menu M\nx -> e", many) + Entry, "more than 20 menus",
         [](const GuideSource& s) { return s.Menus.size(); }, GuideFormat::Menus},
        {"credits", Lines("@credit c", many) + Entry, "more than 5 credits",
         [](const GuideSource& s) { return s.Credits.size(); }, GuideFormat::Credits},
    };
    for (const Case& c : cases) {
        GuideSource source;
        CompileErrors errors;
        // Called directly because the number of parts kept is visible only in the parsed source,
        // not in a CompileResult.
        ParseGuideSource(c.source, source, errors);
        // One part beyond the limit may be kept, but no more, whatever the size of the source.
        EXPECT_LE(c.kept(source), c.limit + 1) << c.name;
        const std::vector<CompileError> found = errors.Sorted();
        ASSERT_FALSE(found.empty()) << c.name;
        // Only the first error by line is compared; others may follow it.
        EXPECT_EQ(found[0].Message, c.message) << c.name;
    }
    // Blank lines before the next directive only space the source out, however many.
    EXPECT_TRUE(CompileGuideSource("@long e\nx\n" + Lines("", many) + "@long f\ny\n").Ok());
}

TEST(CompileErrors, ASourceReadInPiecesCompilesAsTheWholeDoes) {
    // Gathers what a cut between two pieces could break: a byte order mark, CR LF line ends, a
    // letter of two bytes, a blank line inside an entry and a last line without a newline. The
    // line of 16384 bytes is the longest that is read, and its CR sits just past that limit; the
    // next line is one byte too long.
    const std::string source = "\xEF\xBB\xBF@title Pieces\r\n@menu M\r\nAll -> a\r\n@long a\r\ncaf\u00e9\r\n\r\nend\r\n" +
                               std::string("@long b\n") + std::string(16384, 'y') + "\r\n" + std::string(16385, 'z') +
                               "\n@see A -> a\nno newline at the end";
    const CompileResult whole = CompileGuideSource(source);
    // Without errors the loop would compare empty strings and prove nothing.
    ASSERT_FALSE(whole.Errors.empty());
    // Pieces of one byte cut through the byte order mark, the é and each CR LF. The larger sizes
    // put the cuts at other places, and 4096 divides the line limit evenly.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}}) {
        GuideSourceCompiler compiler;
        // substr shortens the last piece when less than a full one is left.
        for (std::size_t at = 0; at < source.size(); at += piece) compiler.Feed(std::string_view(source).substr(at, piece));
        const CompileResult r = compiler.Finish();
        EXPECT_EQ(Errors(r), Errors(whole)) << piece;
    }
    // Without its faults it compiles to the same bytes.
    const std::string good = source.substr(0, source.find("@long b"));
    const CompileResult file = CompileGuideSource(good);
    ASSERT_TRUE(file.Ok()) << Errors(file);
    GuideSourceCompiler compiler;
    // Each view points at the loop's own copy of one character, which is gone on the next turn.
    // Feed therefore has to take what it needs before it returns.
    for (const char c : good) compiler.Feed({&c, 1});
    EXPECT_EQ(compiler.Finish().File, file.File);
}

TEST(CompileErrors, ASourceHoldingMoreThanOneGuideIsCompiledFromIsRefusedThere) {
    // Lines of one byte cost the most for what they hold; a 256 MB source
    // of them took 40 times its size before.
    const std::string text = Lines("x", 600);
    GuideSourceCompiler compiler;
    std::size_t fed = 0;
    // 20000 entries of 601 lines make about 12 million lines but only some 24 MB of text. That is
    // far below the 256 MB in the message, so the refusal can come only from what the parts cost
    // in memory. Feed is called on after the refusal and has to ignore the rest.
    for (int e = 0; e < 20000; ++e) {
        const std::string entry = "@long e" + std::to_string(e) + "\n" + text;
        compiler.Feed(entry);
        fed += entry.size();
    }
    const CompileResult r = compiler.Finish();
    ASSERT_FALSE(r.Ok());
    // The refusal ends the reading, so it stands last in the list.
    const CompileError& last = r.Errors.back();
    EXPECT_EQ(last.Message, "the source holds more than one guide is compiled from (about 256 MB of text and parts); "
                            "the rest is not read: split it into several guides");
    // Refused once the parts cost the limit: a line costs more than its two bytes.
    EXPECT_GT(last.Line, 1000000);
    EXPECT_LT(static_cast<std::size_t>(last.Line) * 2, fed);
}

}  // namespace
}  // namespace lorikeet
