/*
 * Compiles guide sources held in strings, writes the result into a temporary directory and opens
 * it with the guide reader, so that a disagreement between compiler and reader shows as a failed
 * expectation. Compile makes that trip and hands back a Compiled with the compile result, the open
 * guide and any difference found on reading back. Tests first assert that the result is Ok, then
 * load entries through Shown and question the reader about the entry loaded last. The later tests
 * look at the bytes themselves, undoing the XOR with Body.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "GuideBuilder.h"
#include "GuideReadBack.h"
#include "compiler/GuideCompiler.h"
#include "guide/GuideFile.h"
#include "text/LineText.h"

namespace lorikeet {
namespace {

using test::TempDir;

// A compiled source written to a file and opened through the reader.
struct Compiled {
    CompileResult result;
    std::unique_ptr<GuideFile> guide = std::make_unique<GuideFile>();
    std::string difference;

    // Entries stand in source order, so `entry` counts the @short and @long records from 0. A
    // wrong index throws from at().
    std::int32_t OffsetOf(std::size_t entry) const { return result.Guide.Entries.at(entry).Offset; }
    // The entry at `offset` loaded, its lines as the window shows them.
    std::vector<std::string> Shown(std::int32_t offset) {
        // This moves the reader: Entry(), SeeAlso, PreviousLink and NextLink then answer for this
        // entry, so the order of Shown calls in a test matters. Lines count from 1 and include the
        // See Also lines the reader adds.
        guide->GoToEntry(offset);
        std::vector<std::string> lines;
        for (int i = 1; i <= guide->LineCount; ++i) lines.push_back(PlainLineText(guide->Entry().LineText(i).view()));
        return lines;
    }
};

std::string Errors(const CompileResult& r) {
    std::string text;
    for (const CompileError& e : r.Errors) text += std::to_string(e.Line) + ": " + e.Message + "\n";
    return text;
}

// A failed compile is reported with its error lines and returned early, with the guide neither
// prepared nor opened; callers therefore assert result.Ok() before they touch it. EXPECT is used
// because ASSERT needs a function returning void.
Compiled Compile(const TempDir& dir, std::string_view source, const std::string& name = "guide.ng") {
    Compiled c;
    c.result = CompileGuideSource(source);
    EXPECT_TRUE(c.result.Ok()) << Errors(c.result);
    if (!c.result.Ok()) return c;
    const auto path = dir / name;
    test::WriteBytes(path, c.result.File);
    c.difference = test::ReadBackDifference(c.result.Guide, path);
    c.guide->Prepare();
    // Starting from a value other than None makes the check below prove that Open itself set the
    // code.
    ErrorCode error = 0xFFFF;
    c.guide->Open(path.string(), error);
    EXPECT_EQ(error, Error::None);
    return c;
}

// Several tests share this source. It gives five records in file order: two menus, the short entry
// lists, then the long entries alpha and beta. A change here must be carried into the `kinds`
// table and the `starts` indices of the record test below.
constexpr std::string_view FullSource = R"(@# Every kind of record.
@title Sample Guide
@credit Written by A. Author
@credit Second credit
@credit Third
@credit Fourth
@credit Fifth and last

@menu Functions
  Lists      -> lists
  Alpha      -> alpha
@menu More
  Beta -> beta

@short lists
Alpha  the first   -> alpha
  Beta  indented   -> beta

@long alpha
Alpha's text
^BBold^B and ^Uunderlined^U.

Last line.
@see beta
@see The lists -> lists

@long beta
Beta's text.
)";

TEST(CompilerRoundTrip, EveryFieldReadsBack) {
    TempDir dir;
    Compiled c = Compile(dir, FullSource);
    ASSERT_TRUE(c.result.Ok());
    EXPECT_EQ(c.difference, "");
    GuideFile& g = *c.guide;
    EXPECT_EQ(g.Title.view(), "Sample Guide");
    EXPECT_EQ(g.Credit(1).view(), "Written by A. Author");
    EXPECT_EQ(g.Credit(5).view(), "Fifth and last");
    EXPECT_EQ(g.MenuCount, 2);
    EXPECT_EQ(g.FileSize, static_cast<std::int32_t>(c.result.File.size()));

    const std::int32_t lists = c.OffsetOf(0), alpha = c.OffsetOf(1), beta = c.OffsetOf(2);
    // Slot 0 is the menu's heading and its offset is that of the menu record; the items start at
    // slot 1. The first menu directly follows the header, hence HeaderSize.
    EXPECT_EQ(g.Menu(1).Slot(0).Offset, GuideFile::HeaderSize);
    EXPECT_EQ(g.Menu(1).Slot(0).Caption.text(), "Functions");
    EXPECT_EQ(g.Menu(1).Slot(1).Caption.text(), "Lists");
    EXPECT_EQ(g.Menu(1).Slot(1).Offset, lists);
    EXPECT_EQ(g.Menu(1).Slot(2).Offset, alpha);
    EXPECT_EQ(g.Menu(2).Slot(1).Caption.text(), "Beta");
    EXPECT_EQ(g.Menu(2).Slot(1).Offset, beta);
    EXPECT_EQ(g.FirstEntry, lists);
    EXPECT_EQ(g.InitialEntry(), lists);

    // Links by name land on the entries of those names.
    EXPECT_EQ(c.Shown(lists), (std::vector<std::string>{"Alpha  the first", "  Beta  indented"}));
    EXPECT_EQ(g.Entry().LineTarget(1), alpha);
    EXPECT_EQ(g.Entry().LineTarget(2), beta);
    // Kind 0 is a short entry, the same number the record test expects in the file.
    EXPECT_EQ(g.LastKind(), 0);
    EXPECT_EQ(c.Shown(alpha), (std::vector<std::string>{"Alpha's text", "Bold and underlined.", "", "Last line.", "",
                                                        "See Also:", "          beta", "          The lists"}));
    EXPECT_EQ(g.Entry().LineText(2).text(), "^BBold^B and ^Uunderlined^U.");
    EXPECT_EQ(g.SeeAlso(1).Offset, beta);
    EXPECT_EQ(g.SeeAlso(2).Offset, lists);
    EXPECT_EQ(g.SeeAlso(2).Caption.text(), "The lists");
    EXPECT_EQ(g.Entry().LineTarget(8), lists);
    // Consecutive long entries are one chain.
    EXPECT_EQ(g.PreviousLink, 0);
    EXPECT_EQ(g.NextLink, beta);
    EXPECT_EQ(c.Shown(beta), (std::vector<std::string>{"Beta's text."}));
    EXPECT_EQ(g.PreviousLink, alpha);
    EXPECT_EQ(g.NextLink, 0);
    // Beta is still the loaded entry here, so going back loads alpha, whose first line is then
    // read.
    EXPECT_EQ(g.GoBackward(), Follow::Loaded);
    EXPECT_EQ(g.Entry().LineText(1).text(), "Alpha's text");
}

TEST(CompilerRoundTrip, CodesAndCharactersSurvive) {
    TempDir dir;
    Compiled c = Compile(dir, "@long codes\n"
                              "^A1FWhite on blue^A1F, ^Rreverse^R, ^bbold^b^N and ^C41^C42, 2^^8.\n"
                              "caf\u00e9 \u2502 \u263a \u00a0end\n"
                              "col1\tcol2      col3\n"
                              "@see Caf\u00e9 ^Bbold^B -> codes\n");
    ASSERT_TRUE(c.result.Ok());
    EXPECT_EQ(c.difference, "");
    const std::vector<std::string> shown = c.Shown(c.OffsetOf(0));
    // Three text lines, a blank line, the See Also heading and one reference make six, which puts
    // the reference at shown[5].
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(c.guide->Entry().LineText(1).text(),
              "^A1FWhite on blue^A1F, ^Rreverse^R, ^bbold^b^N and ^C41^C42, 2^^8.");
    EXPECT_EQ(c.guide->Entry().LineText(2).text(), "caf\x82 \xB3 \x01 ^CFFend");
    // Tabs go to the next multiple of 8: col1 ends at column 4, so four spaces become FF 04. The
    // six typed spaces become FF 06. The literal is split because the c of "col2" would otherwise
    // be read as another hex digit of the escape.
    EXPECT_EQ(c.guide->Entry().LineText(3).text(), "col1\xFF\x04" "col2\xFF\x06" "col3");
    EXPECT_EQ(shown[2], "col1    col2      col3");
    EXPECT_EQ(shown[5], "          Caf\u00e9 bold");
    // The caption keeps its in-line codes; the shown line above has lost them.
    EXPECT_EQ(c.guide->SeeAlso(1).Caption.text(), "Caf\x82 ^Bbold^B");
}

TEST(CompilerRoundTrip, TheLimitsOfTheReaderReadBackWhole) {
    std::string source = "@title " + std::string(40, 'T') + "\n";
    for (int i = 0; i < 5; ++i) source += "@credit " + std::string(65, static_cast<char>('a' + i)) + "\n";
    for (int k = 1; k <= 20; ++k) {
        // 39 letters and one that runs from A to T make a 40-character caption that differs from
        // menu to menu.
        source += "@menu " + std::string(39, 'M') + static_cast<char>('A' + k - 1) + "\n";
        for (int j = 1; j <= 20; ++j) source += std::string(40, 'i') + " -> full\n";
    }
    // 610 lines of 98 bytes.
    source += "@long full\n";
    for (int i = 0; i < 610; ++i) source += std::string(98, 'x') + "\n";
    // 605 lines and three references: 610 with the See Also lines.
    source += "@long most\n";
    for (int i = 0; i < 605; ++i) source += "line\n";
    for (int i = 0; i < 3; ++i) source += "@see " + std::string(40, 'c') + " -> full\n";
    // 50 references, the reader's slots.
    source += "@long refs\nSee them.\n";
    for (int i = 0; i < 50; ++i) source += "@see r" + std::to_string(i) + " -> refs\n";
    source += "@short list\n";
    for (int i = 0; i < 610; ++i) source += std::string(98, 's') + " -> most\n";
    // A run of spaces lets a line show more than 98 characters.
    source += "@long wide\n" + std::string(95, 'w') + std::string(200, ' ') + "w\n";

    TempDir dir;
    Compiled c = Compile(dir, source);
    ASSERT_TRUE(c.result.Ok());
    EXPECT_EQ(c.difference, "");
    EXPECT_EQ(c.guide->Title.size(), 40u);
    EXPECT_EQ(c.guide->Credit(5).view(), std::string(65, 'e'));
    EXPECT_EQ(c.guide->Menu(20).ItemCount(), 20);
    EXPECT_EQ(c.Shown(c.OffsetOf(1)).size(), 610u);
    // The last of the 610 lines is the third reference: 605 text lines, a blank line, the heading
    // and three references. The reader indents it by ten spaces.
    EXPECT_EQ(c.guide->Entry().LineText(610).text(), std::string(40, 'c').insert(0, 10, ' '));
    // One text line, a blank line, the heading and 50 references.
    EXPECT_EQ(c.Shown(c.OffsetOf(2)).size(), 53u);
    // 95 + 200 + 1 characters are shown, while the run of 200 spaces takes two bytes in the file,
    // so the stored line is 95 + 2 + 1 = 98 bytes.
    EXPECT_EQ(c.Shown(c.OffsetOf(4)).at(0).size(), 296u);
}

TEST(CompilerRoundTrip, ChainsFollowTheSourceOrder) {
    TempDir dir;
    Compiled c = Compile(dir, "@long a\na\n@long b\nb\n@title Between them\n@long c\nc\n"
                              "@short s\nto a -> a\n"
                              "@long d\nd\n@chain\n@long e\ne\n@long f\nf\n"
                              "@menu M\nitem -> a\n@long g\ng\n");
    ASSERT_TRUE(c.result.Ok());
    EXPECT_EQ(c.difference, "");
    // The entries a, b, c, s, d, e, f and g have the indices 0 to 7. The short entry s, index 3,
    // has no row in the table.
    const auto at = [&](std::size_t i) { return c.OffsetOf(i); };
    const struct { std::size_t entry; std::int32_t previous, next; } cases[] = {
        {0, 0, at(1)}, {1, at(0), at(2)}, {2, at(1), 0},  // @title does not end a chain
        {4, 0, 0},                                        // @short does, and so does @chain
        {5, 0, at(6)}, {6, at(5), 0},                     // @menu too
        {7, 0, 0},
    };
    for (const auto& k : cases) {
        // The links belong to the loaded entry, so it must be loaded before they are compared. A
        // link of 0 means there is none; no record can start there, since the header does.
        c.guide->GoToEntry(at(k.entry));
        EXPECT_EQ(c.guide->PreviousLink, k.previous) << k.entry;
        EXPECT_EQ(c.guide->NextLink, k.next) << k.entry;
    }
    // Menus come first in the file wherever the source has them.
    EXPECT_EQ(c.guide->Menu(1).Slot(0).Offset, GuideFile::HeaderSize);
    EXPECT_EQ(c.guide->FirstEntry, at(0));
}

TEST(CompilerRoundTrip, SourceConventions) {
    TempDir dir;
    // A byte order mark, CR LF line ends, comments, trailing blanks, @@ and blank lines.
    Compiled c = Compile(dir, "\xEF\xBB\xBF@long first   \r\n"
                              "\r\n"
                              "@@ starts with an at sign\r\n"
                              "@# not text\r\n"
                              "text   \t \r\n"
                              "  \r\n"
                              "\r\n");
    ASSERT_TRUE(c.result.Ok());
    EXPECT_EQ(c.difference, "");
    // No menus: the first entry is the one shown first.
    EXPECT_EQ(c.guide->MenuCount, 0);
    EXPECT_EQ(c.guide->InitialEntry(), GuideFile::HeaderSize);
    // A leading blank line stays; trailing ones go.
    EXPECT_EQ(c.Shown(c.OffsetOf(0)), (std::vector<std::string>{"", "@ starts with an at sign", "text"}));
}

// Reads the XOR-ed body back as numbers.
struct Body {
    // A reference, so the vector must outlive the Body.
    const std::vector<std::uint8_t>& file;
    std::uint16_t Word(std::size_t at) const {
        // The low byte comes first and each byte is XOR-ed on its own: the word 2 is stored as 18
        // 1A.
        return static_cast<std::uint16_t>((file.at(at) ^ 0x1A) | ((file.at(at + 1) ^ 0x1A) << 8));
    }
    bool ZerosAt(std::size_t at, std::size_t n) const {
        for (std::size_t i = 0; i < n; ++i)
            if ((file.at(at + i) ^ 0x1A) != 0) return false;
        return true;
    }
};

TEST(CompilerRoundTrip, RecordsCarryTheirLengthAndZerosElsewhere) {
    TempDir dir;
    const Compiled c = Compile(dir, FullSource);
    ASSERT_TRUE(c.result.Ok());
    const std::vector<std::uint8_t>& f = c.result.File;
    EXPECT_EQ(f[0], 'N');
    EXPECT_EQ(f[1], 'G');
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(f[i], 0) << i;
    // The header is compared as it stands, without the XOR that the records need.
    EXPECT_EQ(f[6], 2);
    EXPECT_EQ(f[7], 0);
    const Body body{f};
    std::vector<std::size_t> starts;
    for (const CompiledMenu& m : c.result.Guide.Menus) starts.push_back(static_cast<std::size_t>(m.Offset));
    for (const CompiledEntry& e : c.result.Guide.Entries) starts.push_back(static_cast<std::size_t>(e.Offset));
    // The end of the file closes the list, so the last record's length is found like the others,
    // as the next start minus its own.
    starts.push_back(f.size());
    const std::uint16_t kinds[] = {2, 2, 0, 1, 1};
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
        EXPECT_EQ(body.Word(starts[r]), kinds[r]) << r;
        // The length word leaves out the 26 bytes at the front of a record: a record of 100 bytes
        // would hold 74.
        EXPECT_EQ(body.Word(starts[r] + 2), starts[r + 1] - starts[r] - 26) << r;
        // Long entries: the See Also flag, then 10 bytes the format keeps for other uses; others: 20 bytes.
        EXPECT_TRUE(kinds[r] == 1 ? body.ZerosAt(starts[r] + 8, 10) : body.ZerosAt(starts[r] + 6, 20)) << r;
    }
    // The two menus and lists take starts[0] to starts[2], so alpha is starts[3] and beta
    // starts[4].
    EXPECT_EQ(body.Word(starts[3] + 6), 1);  // alpha has references
    EXPECT_EQ(body.Word(starts[4] + 6), 0);
}

// Fails if anything that varies between two runs, such as uninitialised padding, gets into the
// file.
TEST(CompilerRoundTrip, TheSameSourceGivesTheSameBytes) {
    EXPECT_EQ(CompileGuideSource(FullSource).File, CompileGuideSource(FullSource).File);
}

}  // namespace
}  // namespace lorikeet
