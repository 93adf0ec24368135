#include <gtest/gtest.h>


#include "CliRun.h"
#include "GuideBuilder.h"
#include "base/ErrorCode.h"
#include "cli/Json.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

using test::Cli;
using test::CliRun;

TEST(CliTest, UsageAndHelp) {
    const struct { std::vector<std::string> args; int code; } cases[] = {
        {{}, 2}, {{"info"}, 2}, {{"frobnicate", "x.ng"}, 2}, {{"dump", "a", "b"}, 2}, {{"--help"}, 0},
        {{"show", "g.ng", "12x"}, 2}, {{"show", "g.ng", "-5"}, 2}, {{"show", "g.ng", "99999999999"}, 2},
        {{"show", "g.ng", "1", "2"}, 2}, {{"info", "--plain", "g.ng"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE((c.code == 0 ? r.out : r.err).find("Usage: lorikeet-cli"), std::string::npos);
    }
}

TEST(CliTest, OpenFailuresGiveTheErrorTextAndCode) {
    TempDir dir;
    test::WriteBytes(dir / "short.ng", {'N', 'G', 0, 0});
    test::WriteBytes(dir / "cut.ng", GuideBuilder().Title("x").Build());
    test::WriteBytes(dir / "text.ng", test::Bytes(400, 'x'));
    GuideBuilder zeroItems;
    zeroItems.CountOverride(zeroItems.Menu("Empty", {}), 0);
    zeroItems.WriteTo(dir / "zero.ng");
    const struct { std::string file; int code; } cases[] = {
        {"missing.ng", 60}, {"short.ng", 90}, {"text.ng", 80}, {"zero.ng", 90}, {"cut.ng", 70},
    };
    for (const auto& c : cases) {
        for (const char* command : {"info", "dump"}) {
            const CliRun r = Cli({command, (dir / c.file).string()});
            EXPECT_EQ(r.code, c.code) << c.file;
            EXPECT_TRUE(r.out.empty());
            EXPECT_EQ(r.err, "lorikeet-cli: " + (dir / c.file).string() + ": " +
                                 std::string(ErrorText(static_cast<ErrorCode>(c.code))) + "\n");
        }
    }
}

TEST(CliTest, InfoShowsHeaderAndMenusInUtf8) {
    TempDir dir;
    GuideBuilder b;
    b.Title("Caf\x82 Guide").Credit(1, "\xB3 boxed");
    b.Menu("Functions", {{"Alpha", Target::To(1)}});
    b.ShortEntry({{"line", Target::At(0)}});
    b.WriteTo(dir / "g.ng");
    const CliRun r = Cli({"info", (dir / "g.ng").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Title:   Caf\u00e9 Guide\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" bytes\nFormat: NG\n"), std::string::npos) << r.out;
    b.Magic("EH").WriteTo(dir / "eh.ng");
    const CliRun eh = Cli({"info", (dir / "eh.ng").string()});
    EXPECT_NE(eh.out.find("Format: EH\n"), std::string::npos) << eh.out;
    EXPECT_NE(Cli({"dump", (dir / "eh.ng").string()}).out.find(", \"magic\": \"EH\", \"title\""), std::string::npos);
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
    o.seeAlso = {{"Ref", Target::To(1)}};
    b.LongEntry({"a\\b", "\x01"}, o);
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    const std::string e = std::to_string(b.OffsetOf(1));
    const CliRun r = Cli({"dump", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"file\": \"" + path + "\", \"magic\": \"NG\", \"title\": \"T\u0082\", \"credits\": [\"c\\\"2\", \"\", \"\", \"\", \"\"], "
              "\"menus\": [{\"offset\": " + std::to_string(b.OffsetOf(0)) + ", \"title\": \"M\", \"items\": "
              "[{\"caption\": \"Item\", \"offset\": " + e + "}]}], "
              "\"entries\": [{\"offset\": " + e + ", \"kind\": 1, \"lines\": [\"a\\\\b\", \"\\u0001\", \"\", "
              "\"See Also:\", \"          Ref\"], \"targets\": [0, 0, 0, 0, " + e + "], \"previous\": 0, \"next\": 0, "
              "\"see_also\": [{\"caption\": \"Ref\", \"offset\": " + e + "}]}]}\n");
}

// Collects the "offset" of each entry object in a dump, in output order.
std::vector<long> EntryOffsets(const std::string& dump) {
    std::vector<long> offsets;
    const std::string key = "{\"offset\": ";
    for (auto at = dump.find("\"entries\": "); (at = dump.find(key, at)) != std::string::npos; at += key.size()) {
        if (dump.compare(at + key.size(), std::string::npos, "", 0) == 0) break;
        const auto end = dump.find(',', at);
        const std::string rest = dump.substr(at + key.size(), end - at - key.size());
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
    b.ShortEntry({{"back", Target::To(3)}, {"outside", Target::At(1 << 30)}, {"negative", Target::At(-5)}});
    LongEntryOptions two;
    two.previous = Target::To(3);
    two.seeAlso = {{"Four", Target::To(4)}};
    b.LongEntry({"two"}, two);
    b.ShortEntry({{"one", Target::To(1)}, {"two", Target::To(2)}});
    LongEntryOptions four;
    four.next = Target::To(1);
    b.LongEntry({"four"}, four);
    b.LongEntry({"never reached"});
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
    const CliRun r = Cli({"dump", path});
    ASSERT_EQ(r.code, 0);
    const std::vector<long> want = {b.OffsetOf(1), b.OffsetOf(2), b.OffsetOf(3), b.OffsetOf(4)};
    EXPECT_EQ(EntryOffsets(r.out), want);
}

TEST(CliTest, GuideWithoutMenusDumpsFromItsFirstEntry) {
    TempDir dir;
    GuideBuilder b;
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
    b.Menu("M", {{"Long", Target::To(2)}});
    b.ShortEntry({{"Short\xFF\x03line \xB3", Target::At(0)}});
    LongEntryOptions o;
    o.seeAlso = {{"Short", Target::To(1)}};
    b.LongEntry({"^BBold^B and ^Uunder^U"}, o);
    const auto path = (dir / "g.ng").string();
    b.WriteTo(path);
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
    // Where no entry starts, nothing is printed, stale or empty: the tool says so and exits 70.
    for (std::int32_t at : {1, 100, b.OffsetOf(0), b.OffsetOf(2) + 1000}) {
        const CliRun r = Cli({"show", path, std::to_string(at)});
        EXPECT_EQ(r.code, 70) << at;
        EXPECT_TRUE(r.out.empty()) << at;
        EXPECT_EQ(r.err, "lorikeet-cli: " + path + ": No entry starts at offset " + std::to_string(at) + ".\n");
    }
}

TEST(JsonWriterTest, EscapesTextAndBytes) {
    JsonWriter j;
    j.BeginArray();
    j.Bytes(std::string("\"\\\n\x1f\x7f\xff", 6));
    j.Text("\u00e9");
    j.BeginObject();
    j.EndObject();
    j.Number(-7);
    j.EndArray();
    EXPECT_EQ(j.Result(), "[\"\\\"\\\\\\n\\u001f\x7f\u00ff\", \"\u00e9\", {}, -7]");
}

}  // namespace
}  // namespace lorikeet
