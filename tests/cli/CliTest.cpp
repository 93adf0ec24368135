/*
 * These tests run the command line program through Cli, which returns the exit code and the text
 * sent to standard output and standard error. Most of them build a small guide with GuideBuilder
 * in a temporary folder, run a command on it and compare the output with offsets taken from the
 * builder. Menus and entries share one numbering in the order they are added, so Target::To(1) and
 * OffsetOf(1) mean the second part built. Target::At stores a raw offset instead, which is how
 * missing and bad links are made. The last test exercises JsonWriter directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CliRun.h"
#include "GuideBuilder.h"
#include "base/ErrorCode.h"
#include "text/JsonWriter.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

using test::Cli;
using test::CliRun;

TEST(CliTest, UsageFaultsAreOneLineNamingThemWithAPointerToTheHelp) {
    // Running with no arguments is a usage fault, so the help goes to standard error with code 2.
    // Asking for it with --help puts it on standard output with code 0.
    EXPECT_NE(Cli({}).err.find("Usage: lorikeet-cli"), std::string::npos);
    EXPECT_EQ(Cli({}).code, 2);
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: lorikeet-cli"), std::string::npos);
    const struct { std::vector<std::string> args; std::string err; } cases[] = {
        {{"info"}, "lorikeet-cli: info: GUIDE is required; see 'lorikeet-cli info --help'\n"},
        {{"frobnicate", "x.ng"}, "lorikeet-cli: unknown command 'frobnicate'; see 'lorikeet-cli --help'\n"},
        {{"--frobnicate"}, "lorikeet-cli: unknown option '--frobnicate'; see 'lorikeet-cli --help'\n"},
        {{"dump", "a", "b"}, "lorikeet-cli: dump: one argument too many: 'b'; see 'lorikeet-cli dump --help'\n"},
        {{"info", "--plain", "g.ng"}, "lorikeet-cli: info: unknown option '--plain'; see 'lorikeet-cli info --help'\n"},
        {{"show", "g.ng", "12x"},
         "lorikeet-cli: show: OFFSET must be a whole number from 0 to 2147483647, not '12x'; see 'lorikeet-cli show --help'\n"},
        {{"show", "g.ng", "99999999999"},
         "lorikeet-cli: show: OFFSET must be a whole number from 0 to 2147483647, not '99999999999'; see 'lorikeet-cli show --help'\n"},
        {{"show", "g.ng", "1", "2"}, "lorikeet-cli: show: one argument too many: '2'; see 'lorikeet-cli show --help'\n"},
        {{"search", "-m", "many", "x"}, "lorikeet-cli: search: "},
        {{"search", "-A", "-3", "x"}, "lorikeet-cli: search: "},
        {{"search"}, "lorikeet-cli: search: PATTERN is missing; see 'lorikeet-cli search --help'\n"},
        {{"search", "-E", "-F", "x"}, "lorikeet-cli: search: -E and -F cannot be given together; see 'lorikeet-cli search --help'\n"},
        {{"search", "--json", "-c", "x"}, "lorikeet-cli: search: --json cannot be given with -c or -l; see 'lorikeet-cli search --help'\n"},
        {{"search", "x", "-", "-"}, "lorikeet-cli: search: standard input can be read once; see 'lorikeet-cli search --help'\n"},
        {{"export", "--format", "pdf", "g.ng", "out"},
         "lorikeet-cli: export: --format is html|md|txt, not 'pdf'; see 'lorikeet-cli export --help'\n"},
        {{"build", "--verbose", "a", "b"}, "lorikeet-cli: build: unknown option '--verbose'; see 'lorikeet-cli build --help'\n"},
    };
    // The expected text is compared as a prefix, because the two cases with a bad number for -m
    // and -A give only the command's name. The checks after it hold those cases to one line that
    // points to the help as well.
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_EQ(r.out, "");
        // One line each, the fault named.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(" --help'\n"), std::string::npos) << r.err;
    }
    // Each command's help names its options; --version the version.
    for (const char* command : {"info", "show", "dump", "search", "export", "build"}) {
        const CliRun r = Cli({command, "--help"});
        EXPECT_EQ(r.code, 0);
        // The usage line has to start right after the first line break, as the second line of the
        // help. If neither is found, npos and npos + 1 differ, so the check still fails.
        EXPECT_EQ(r.out.find("Usage: lorikeet-cli " + std::string(command)), r.out.find('\n') + 1) << r.out;
    }
    EXPECT_NE(Cli({"search", "--help"}).out.find("-C,--context NUM"), std::string::npos);
    EXPECT_EQ(Cli({"--version"}).out.rfind("lorikeet-cli ", 0), 0u);
}

TEST(CliTest, OpenFailuresGiveTheErrorTextAndCode) {
    TempDir dir;
    // Each file fails in a different way: four bytes that start like a guide and stop, a built
    // guide with a title but no menu or entry, 400 bytes without the NG mark, and a guide whose
    // only menu claims zero items.
    test::WriteBytes(dir / "short.ng", {'N', 'G', 0, 0});
    test::WriteBytes(dir / "cut.ng", GuideBuilder().Title("x").Build());
    test::WriteBytes(dir / "text.ng", test::Bytes(400, 'x'));
    GuideBuilder zeroItems;
    zeroItems.CountOverride(zeroItems.Menu("Empty", {}), 0);
    zeroItems.WriteTo(dir / "zero.ng");
    const struct { std::string file; int code; } cases[] = {
        {"short.ng", 90}, {"text.ng", 80}, {"zero.ng", 90}, {"cut.ng", 70},
    };
    for (const auto& c : cases) {
        for (const char* command : {"info", "dump"}) {
            const CliRun r = Cli({command, (dir / c.file).string()});
            EXPECT_EQ(r.code, c.code) << c.file;
            EXPECT_TRUE(r.out.empty());
            // The exit code is the error's own number, so casting the expected code back to
            // ErrorCode gives the expected message.
            EXPECT_EQ(r.err, "lorikeet-cli: " + (dir / c.file).string() + ": " +
                                 std::string(ErrorText(static_cast<ErrorCode>(c.code))) + "\n");
        }
    }
    // A file that cannot be opened says why in the system's words.
    const CliRun missing = Cli({"info", (dir / "missing.ng").string()});
    // Here the code is still a fixed number, but the words come from the system, so they tell a
    // missing file from a directory.
    EXPECT_EQ(missing.code, 60);
    EXPECT_EQ(missing.err, "lorikeet-cli: " + (dir / "missing.ng").string() + ": No such file or directory\n");
    EXPECT_EQ(Cli({"dump", dir.path().string()}).err, "lorikeet-cli: " + dir.path().string() + ": Is a directory\n");
}

TEST(CliTest, InfoShowsHeaderAndMenusInUtf8) {
    TempDir dir;
    GuideBuilder b;
    // In code page 437 byte 82 is e acute and byte B3 is a vertical box line, so the output must
    // hold U+00E9 and U+2502 in UTF-8.
    b.Title("Caf\x82 Guide").Credit(1, "\xB3 boxed");
    b.Menu("Functions", {{"Alpha", Target::To(1)}});
    b.ShortEntry({{"line", Target::At(0)}});
    b.WriteTo(dir / "g.ng");
    const CliRun r = Cli({"info", (dir / "g.ng").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Title:   Caf\u00e9 Guide\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" bytes\nFormat: NG\n"), std::string::npos) << r.out;
    // The same guide is written again with only its mark changed, so a difference in the Format
    // line can come from nothing else.
    b.Magic("EH").WriteTo(dir / "eh.ng");
    const CliRun eh = Cli({"info", (dir / "eh.ng").string()});
    EXPECT_NE(eh.out.find("Format: EH\n"), std::string::npos) << eh.out;
    EXPECT_NE(Cli({"dump", (dir / "eh.ng").string()}).out.find(", \"magic\": \"EH\", \"title_bytes\""), std::string::npos);
    EXPECT_NE(r.out.find("  \u2502 boxed\n"), std::string::npos);
    EXPECT_NE(r.out.find("  1. Functions\n"), std::string::npos);
    EXPECT_NE(r.out.find("     1. Alpha  -> " + std::to_string(b.OffsetOf(1))), std::string::npos);
}

TEST(CliTest, DumpHasTheExactShape) {
    TempDir dir;
    GuideBuilder b;
    b.Title("T\x82").Credit(1, "c\"2");
    b.Menu("M", {{"Item", Target::To(1)}});
    LongEntryOptions o;
    // The entry refers to itself, and the menu points at it too, yet it must appear just once
    // under "entries".
    o.seeAlso = {{"Ref", Target::To(1)}};
    b.LongEntry({"a\\b", "\x01"}, o);
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    const std::string e = std::to_string(b.OffsetOf(1));
    const CliRun r = Cli({"dump", path});
    ASSERT_EQ(r.code, 0) << r.err;
    // The raw dump keeps the stored bytes, each as the code point of its value, and says so in its names.
    EXPECT_EQ(r.out,
              "{\"file\": \"" + path + "\", \"magic\": \"NG\", \"title_bytes\": \"T\u0082\", \"credits_bytes\": [\"c\\\"2\", \"\", \"\", \"\", \"\"], "
              "\"menus\": [{\"offset\": " + std::to_string(b.OffsetOf(0)) + ", \"title_bytes\": \"M\", \"items\": "
              "[{\"caption_bytes\": \"Item\", \"offset\": " + e + "}]}], "
              "\"entries\": [{\"offset\": " + e + ", \"kind\": 1, \"lines_bytes\": [\"a\\\\b\", \"\\u0001\", \"\", "
              "\"See Also:\", \"          Ref\"], \"targets\": [0, 0, 0, 0, " + e + "], \"previous\": 0, \"next\": 0, "
              "\"see_also\": [{\"caption_bytes\": \"Ref\", \"offset\": " + e + "}]}]}\n");
}

TEST(CliTest, PlainDumpGivesTheCharactersAReaderSees) {
    TempDir dir;
    GuideBuilder b;
    b.Title("Ver. 1 \xAF").Credit(1, "\xDA\xC4\xBF");
    b.Menu("M\x82", {{"\xAF Item", Target::To(1)}});
    LongEntryOptions o;
    o.seeAlso = {{"\xAF Ref", Target::To(1)}};
    // ^B switches bold and vanishes from plain text, while FF followed by a count stands for that
    // many spaces, here four. With one text line the reference is the fourth line, so "targets"
    // has four values.
    b.LongEntry({"^Bbold^B \xAF\xFF\x04x \xB3"}, o);
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    const std::string e = std::to_string(b.OffsetOf(1));
    const CliRun r = Cli({"dump", "--plain", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"file\": \"" + path + "\", \"magic\": \"NG\", \"title\": \"Ver. 1 \u00bb\", \"credits\": [\"\u250c\u2500\u2510\", \"\", \"\", \"\", \"\"], "
              "\"menus\": [{\"offset\": " + std::to_string(b.OffsetOf(0)) + ", \"title\": \"M\u00e9\", \"items\": "
              "[{\"caption\": \"\u00bb Item\", \"offset\": " + e + "}]}], "
              "\"entries\": [{\"offset\": " + e + ", \"kind\": 1, \"plain\": [\"bold \u00bb    x \u2502\", \"\", "
              "\"See Also:\", \"          \u00bb Ref\"], \"targets\": [0, 0, 0, " + e + "], \"previous\": 0, \"next\": 0, "
              "\"see_also\": [{\"caption\": \"\u00bb Ref\", \"offset\": " + e + "}]}]}\n");
}

// Collects the "offset" of each entry object in a dump, in output order.
std::vector<long> EntryOffsets(const std::string& dump) {
    std::vector<long> offsets;
    const std::string key = "{\"offset\": ";
    // Menu objects also begin with an offset, so the search starts at "entries" to pass over them.
    // If that key is missing, find is given npos and returns npos, and the result is empty.
    for (auto at = dump.find("\"entries\": "); (at = dump.find(key, at)) != std::string::npos; at += key.size()) {
        if (dump.compare(at + key.size(), std::string::npos, "", 0) == 0) break;
        const auto end = dump.find(',', at);
        const std::string rest = dump.substr(at + key.size(), end - at - key.size());
        // A number counts only when "kind" follows it, which marks an entry object. The 10 is the
        // length of the text compared.
        if (dump.compare(end, 10, ", \"kind\": ") == 0) offsets.push_back(std::stol(rest));
    }
    return offsets;
}

TEST(CliTest, DumpFollowsEveryLinkOnceInOffsetOrder) {
    TempDir dir;
    GuideBuilder b;
    // Menu -> 3; 3 links 1 (line) and 2 (next); 2 links 3 (previous) and 4 (See Also);
    // 4 points back at 1; bad offsets are not followed.
    b.Menu("M", {{"Start", Target::To(3)}});
    // One offset lies far past the end of the file and one is negative. Both must be skipped
    // without failing the dump, which still has to return 0.
    b.ShortEntry({{"back", Target::To(3)}, {"outside", Target::At(1 << 30)}, {"negative", Target::At(-5)}});
    LongEntryOptions two;
    two.previous = Target::To(3);
    two.seeAlso = {{"Four", Target::To(4)}};
    b.LongEntry({"two"}, two);
    b.ShortEntry({{"one", Target::To(1)}, {"two", Target::To(2)}});
    LongEntryOptions four;
    four.next = Target::To(1);
    b.LongEntry({"four"}, four);
    // Nothing links to this entry, so its absence shows that the dump follows links and does not
    // scan the file for records.
    b.LongEntry({"never reached"});
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    const CliRun r = Cli({"dump", path});
    ASSERT_EQ(r.code, 0);
    // Entry 3 is reached first, from the menu, but the output must be ordered by offset. The links
    // from 3 to 1 and back form a loop, so the dump ends only if visited entries are not followed
    // again.
    const std::vector<long> want = {b.OffsetOf(1), b.OffsetOf(2), b.OffsetOf(3), b.OffsetOf(4)};
    EXPECT_EQ(EntryOffsets(r.out), want);
}

TEST(CliTest, GuideWithoutMenusDumpsFromItsFirstEntry) {
    TempDir dir;
    GuideBuilder b;
    // There is no menu here, so part 0 is the entry itself and the dump has to find its own
    // starting point. The line's target of 0 means no link and adds no entry.
    b.ShortEntry({{"only", Target::At(0)}});
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    const CliRun r = Cli({"dump", path});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"menus\": [], "), std::string::npos);
    EXPECT_EQ(EntryOffsets(r.out), std::vector<long>{b.OffsetOf(0)});
}

TEST(CliTest, ShowPrintsTheEntryAsText) {
    TempDir dir;
    GuideBuilder b;
    // The menu points at the second entry in the file, so showing the first one in file order
    // would fail.
    b.Menu("M", {{"Long", Target::To(2)}});
    b.ShortEntry({{"Short\xFF\x03line \xB3", Target::At(0)}});
    LongEntryOptions o;
    o.seeAlso = {{"Short", Target::To(1)}};
    b.LongEntry({"^BBold^B and ^Uunder^U"}, o);
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    // The flag says whether the output counts as a terminal. Bold and underline become escape
    // sequences only when it does and --plain is absent; otherwise the marks are dropped.
    const struct { std::vector<std::string> args; bool terminal; std::string out; } cases[] = {
        // The first entry shown: item 1 of menu 1.
        {{"show", path}, false, "Bold and under\n\nSee Also:\n          Short\n"},
        {{"show", path}, true, "\x1b[1mBold\x1b[22m and \x1b[4munder\x1b[24m\n\nSee Also:\n          Short\n"},
        {{"show", "--plain", path}, true, "Bold and under\n\nSee Also:\n          Short\n"},
        {{"show", path, std::to_string(b.OffsetOf(1))}, false, "Short   line \u2502\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args, c.terminal);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    const CliRun d = Cli({"dump", "--plain", path});
    EXPECT_NE(d.out.find("\"plain\": [\"Short   line \u2502\"]"), std::string::npos) << d.out;
    EXPECT_EQ(Cli({"dump", path}).out.find("\"plain\""), std::string::npos);
    // Where no entry starts, nothing is printed, stale or empty: a wrong offset is wrong usage;
    // inside a record too, where a head that reads as an entry's may lie.
    for (std::int32_t at : {1, 100, b.OffsetOf(0), b.OffsetOf(1) + 1, b.OffsetOf(2) + 1000}) {
        // These offsets fall near the start of the file, on a menu, one byte into an entry and
        // 1000 bytes past the start of the last one. The menu is a real record but not an entry,
        // so it is refused as well.
        const CliRun r = Cli({"show", path, std::to_string(at)});
        EXPECT_EQ(r.code, 2) << at;
        EXPECT_TRUE(r.out.empty()) << at;
        EXPECT_EQ(r.err, "lorikeet-cli: " + path + ": No entry starts at offset " + std::to_string(at) +
                             "; see 'lorikeet-cli info' for the menus' entries\n");
    }
}

TEST(JsonWriterTest, EscapesTextAndBytes) {
    JsonWriter j;
    j.BeginArray();
    // Bytes turns each byte into the code point of its value, so FF comes out as U+00FF in UTF-8.
    // Quote, backslash and the control characters below 20 hex are escaped, while 7F passes
    // unchanged.
    j.Bytes(std::string("\"\\\n\x1f\x7f\xff", 6));
    // Text takes UTF-8 and keeps it: treating this string byte by byte would give two characters
    // instead of one.
    j.Text("\u00e9");
    j.BeginObject();
    j.EndObject();
    j.Number(-7);
    j.EndArray();
    // The writer places the commas itself: between neighbouring values, including after the empty
    // object, but not after an opening bracket.
    EXPECT_EQ(j.Result(), "[\"\\\"\\\\\\n\\u001f\x7f\u00ff\", \"\u00e9\", {}, -7]");
}

}  // namespace
}  // namespace lorikeet
