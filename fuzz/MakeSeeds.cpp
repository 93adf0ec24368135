// Writes the seed corpus of a fuzz target: make_seeds NAME DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FakeSurface.h"
#include "SampleGuides.h"
#include "fonts/FontFile.h"
#include "fonts/FontSet.h"
#include "app/HandOver.h"
#include "home/Bookmarks.h"
#include "index/NameCache.h"
#include "settings/Settings.h"

using namespace lorikeet::test;

namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
    WriteBytes(dir / name, bytes);
}

// The guide seeds, named: written as they are for fuzz_guide, behind a pattern for fuzz_search.
std::vector<std::pair<std::string, Bytes>> GuideSeedBytes() {
    // The order matters: WebSeeds and SearchSeeds pair the seeds with their targets and patterns
    // by position, so a seed put in the middle shifts the pairs after it.
    std::vector<std::pair<std::string, Bytes>> seeds;
    const Bytes sample = SampleGuide().Build();
    seeds.emplace_back("sample.ng", sample);
    seeds.emplace_back("large.ng", LargeGuide(12, 6).Build());
    // Cut inside the header, the menus and the entries.
    for (std::size_t cut : {std::size_t{0}, std::size_t{200}, std::size_t{400}, sample.size() / 2, sample.size() - 3})
        seeds.emplace_back("cut-" + std::to_string(cut) + ".ng", Bytes(sample.begin(), sample.begin() + static_cast<long>(cut)));

    // Two entries that lead to each other: entry 1 has entry 2 as both its previous and its next,
    // and entry 2 links back to 1, so a reader that follows links without a bound goes 1, 2, 1 and
    // so on.
    GuideBuilder cycle;
    cycle.Menu("Loop", {{"a", Target::To(1)}});
    LongEntryOptions a;
    a.previous = Target::To(2);
    a.next = Target::To(2);
    // One link to the entry itself, one to a negative offset and one to the largest signed 32-bit
    // offset, far past the end of this small file.
    a.seeAlso = {{"self", Target::To(1)}, {"neg", Target::At(-7)}, {"far", Target::At(0x7FFFFFFF)}};
    cycle.LongEntry({"a"}, a);
    cycle.ShortEntry({{"back", Target::To(1)}, {"mid", Target::At(391)}});
    seeds.emplace_back("cycle.ng", cycle.Build());

    GuideBuilder huge;
    huge.Menu("Huge", {{"x", Target::To(1)}});
    const int e = huge.LongEntry({"only line"});
    // The entry holds one line but its count says 65,535, so a reader has to stop at the end of
    // the file rather than at the count.
    huge.CountOverride(e, 0xFFFF);
    seeds.emplace_back("huge-count.ng", huge.Build());

    // Every code in odd places, and the magic of the other compiler.
    GuideBuilder codes;
    codes.Magic("EH");
    codes.Menu("Codes", {{"all", Target::To(1)}});
    // Has colour codes without proper hex digits (^AG1, ^Ax), codes cut off by the end of the line
    // (^A, a lone ^), styles left open and bytes above 0x7F between them.
    codes.LongEntry({"^A1F^R^B\xC9\xCD^A1F^r^b^A", "^a7g^A70\xB3^C^c41^^^N^R\xFF\x03^A", "^AG1^A1^Ax^R^U\xB0\xDB^"});
    seeds.emplace_back("codes.ng", codes.Build());

    // A guide with a short entry and no menu at all; the entry's target is offset 0, the start of
    // the file.
    GuideBuilder noMenus;
    noMenus.ShortEntry({{"first", Target::At(0)}});
    seeds.emplace_back("no-menus.ng", noMenus.Build());
    return seeds;
}

void GuideSeeds(const std::filesystem::path& dir) {
    for (const auto& [name, bytes] : GuideSeedBytes()) Write(dir, name, bytes);
}

// Switches (see FuzzSearch.cpp), pattern, then a guide.
// Requests of the web server, each before a guide seed.
void WebSeeds(const std::filesystem::path& dir) {
    // %2e%2e is an escaped ".." and %2F an escaped slash: both forms reach for the outside.ng that
    // FuzzWeb.cpp puts beside its shelf. The last target lacks the closing slash of the first.
    const std::string targets[] = {
        "/g/guide.ng/", "/api/g/guide.ng/437", "/g/%2e%2e/outside.ng/", "/g/..%2Foutside.ng/",
        "/search?q=%28a&e=1&page=2", "/lookup?q=key", "/?f=x", "/g/guide.ng",
    };
    int i = 0;
    for (const auto& [name, bytes] : GuideSeedBytes()) {
        // Wraps round when the seeds outnumber the targets: of the 11 seeds the ninth,
        // huge-count.ng, gets the first of the 8 targets again.
        const std::string& t = targets[static_cast<std::size_t>(i++) % std::size(targets)];
        // The length must fit one byte, as FuzzWeb.cpp reads it back from data[0]; a target of 256
        // characters would be written as length 0.
        Bytes input = {static_cast<std::uint8_t>(t.size())};
        input.insert(input.end(), t.begin(), t.end());
        input.insert(input.end(), bytes.begin(), bytes.end());
        Write(dir, name, input);
    }
}

void SearchSeeds(const std::filesystem::path& dir) {
    // The switches are bits: 0x06 is 2 + 4, whole words and regular expression, and 0x28 is 8 +
    // 0x20, code page 866 and slices ended by time. The pattern "\xd0\x90" is a Cyrillic capital A
    // in UTF-8, a letter which that code page has and 437 lacks.
    const struct {
        std::uint8_t switches;
        std::string pattern;
    } searches[] = {
        {0x00, "line"},           {0x01, "Function_7()"},       {0x03, "(x)"},
        {0x04, "[Ll]ine \\d+"},   {0x06, "(?i)entry|see"},      {0x90, "Keys"},
        {0xC4, "(a|aa)+$"},       {0x28, "\xd0\x90"},          {0x20, "caf\xc3\xa9"},
    };
    int i = 0;
    for (const auto& [name, bytes] : GuideSeedBytes()) {
        // Paired by position as in WebSeeds: large.ng, the second seed, gets "Function_7()", and
        // the tenth and eleventh seeds start the 9 searches over.
        const auto& s = searches[static_cast<std::size_t>(i++) % std::size(searches)];
        Bytes input = {s.switches, static_cast<std::uint8_t>(s.pattern.size())};
        input.insert(input.end(), s.pattern.begin(), s.pattern.end());
        input.insert(input.end(), bytes.begin(), bytes.end());
        Write(dir, name, input);
    }
    // Lines of 12,000 characters under patterns whose work grows as the
    // square of a line, and ones that reach far from a few positions.
    const Bytes wide = LongLineGuide(2, 12).Build();
    // FuzzSearch.cpp takes the scope from the high four bits modulo 3, so the direction and cursor
    // bits move it too: 0x14 gives 1, 0x94 gives 9 % 3 = 0 and 0x54 gives 5 % 3 = 2.
    const struct {
        std::uint8_t switches;
        std::string pattern;
        const char* name;
    } wideSearches[] = {
        {0x14, "\\s+$", "wide-trailing"},
        {0x14, "(?=\\s*+[xyz])", "wide-lookahead"},
        {0x94, "(?>\\s*)(?>\\s*)[xyz]", "wide-atomic"},
        {0x54, "e\\s+x", "wide-reach"},
    };
    for (const auto& s : wideSearches) {
        Bytes input = {s.switches, static_cast<std::uint8_t>(s.pattern.size())};
        input.insert(input.end(), s.pattern.begin(), s.pattern.end());
        input.insert(input.end(), wide.begin(), wide.end());
        Write(dir, std::string(s.name) + ".ng", input);
    }
}

// Copies the encoded set into Bytes, which the seeds below can then cut, join and patch.
Bytes FontFileOf(const lorikeet::FontSet& set) {
    const lorikeet::FontFileBytes bytes = lorikeet::EncodeFontSet(set);
    return Bytes(bytes.begin(), bytes.end());
}

void FontFileSeeds(const std::filesystem::path& dir) {
    lorikeet::FontSet builtIn;
    lorikeet::MakeDefaultFontSet(builtIn);
    const Bytes plain = FontFileOf(builtIn);
    Write(dir, "default.ngf", plain);

    // Puts each slot at the edge of its types: heights alternate between 32767 and -32768, the
    // limits of 16 bits, the point size is negative and the face name is 40 characters long.
    lorikeet::FontSet odd = NumberedFontSet();
    for (int k = 1; k <= lorikeet::FontSet::Size; ++k) {
        lorikeet::FontEntry& e = odd.Slot(k);
        e.Font.lfHeight = static_cast<std::int16_t>(k % 2 ? -32768 : 32767);
        e.Font.lfWeight = lorikeet::FW_BOLD;
        e.Font.lfCharSet = static_cast<std::uint8_t>(k == 1 ? 204 : 255);
        e.PointSize = -1;
        lorikeet::SetFaceName(e.Font, std::string(40, static_cast<char>('A' + k)));
    }
    // From here the encoded bytes are changed directly, since these faces are not ones that
    // SetFaceName was asked for. The face starts at byte 20 of a record.
    Bytes full = FontFileOf(odd);
    // Slot 1's face fills its field without a zero; slot 2's has bytes after its zero.
    for (std::size_t i = 0; i < lorikeet::LOGFONT::FaceSize; ++i) full[20 + i] = 'F';
    // Slot 2's face was filled with 'C' ('A' + 2), so a zero at its fourth byte leaves the name
    // "CCC" with more letters behind it.
    full[lorikeet::FontRecordSize + 20 + 3] = 0;
    Write(dir, "odd.ngf", full);

    // Sizes around the right one: a byte too few, then two whole sets in one file, then nothing.
    Write(dir, "short.ngf", Bytes(plain.begin(), plain.end() - 1));
    Bytes longer = plain;
    longer.insert(longer.end(), full.begin(), full.end());
    Write(dir, "double.ngf", longer);
    Write(dir, "empty.ngf", {});
}

void SettingsSeeds(const std::filesystem::path& dir) {
    // What the viewer itself writes, every section in use.
    lorikeet::Settings s;
    s.KeepAllOpen = 1;
    s.KeepAppSize = 1;
    s.SAInMenu = 1;
    s.CUAMenus = 1;
    s.NGDir.assign("/home/user/guides");
    s.IconDir.assign("");
    s.FontDir.assign("/home/user/fonts dir");
    s.UserZoom3 = 1;
    s.AutoZoom2 = 1;
    s.AreWeMax = 1;
    s.MxdX = -4;
    s.Left = 10;
    s.Top = 20;
    s.Right = 640;
    s.Bottom = 480;
    s.OpenFiles.Insert("/g/one.ng");
    s.OpenFiles.Insert("/g/two.NG");
    // An item is a guide and its font file joined by a comma; the second has nothing after the
    // comma, a guide without a font file.
    s.FileFonts.Insert("/g/one.ng,/f/one.ngf");
    s.FileFonts.Insert("/g/two.ng,");
    s.Recent.Record("/g/two.NG");
    s.Recent.Record("/g/one.ng");
    s.Positions.Remember("/g/one.ng", 400, 3);
    // The largest signed 32-bit offset and the largest 16-bit line; home.ini below has a line of
    // 65536, one more.
    s.Positions.Remember("/g/two.NG", 2147483647, 65535);
    s.LastOpen = "/g";
    lorikeet::NormaliseSettings(s);
    const std::filesystem::path written = dir / "written.ini";
    // Removed first, so nothing that an earlier run left in the file can play a part in the save.
    std::filesystem::remove(written);
    // A failed save is only reported: the seeds after it are still written and the exit code stays
    // 0.
    if (!lorikeet::SaveSettings(s, written)) std::fprintf(stderr, "make_seeds: could not write %s\n", written.c_str());

    const auto text = [&](const std::string& name, const std::string& t) { Write(dir, name, Bytes(t.begin(), t.end())); };
    // Has a key given twice in different case with different values, blanks round keys and values,
    // numbered files out of order with one path repeated, and numbers with a plus sign or too
    // large for a small field.
    text("by-hand.ini",
         "; kept as it is\r\n[general]\r\n KeepAllOpen = 1 \r\nkeepallopen=0\r\nKeepAppSize=1\r\n"
         "[OpenFiles]\r\nTotal=3\r\nFile001=/a.ng\r\nFile003=/c.ng\r\nFile002=/a.ng\r\n"
         "[AppSize]\r\nAreWeMax=300\r\nLeft=-99999\r\nRight=+77\r\n");
    // Has a key before any section, a section without its closing bracket, a lone carriage return
    // inside a value, a Total of 99999 over three items, a value of 600 characters and a zero
    // byte. The zero is added as a counted string, as a literal would end there.
    text("odd-lines.ini",
         "KeepAllOpen=1\n[General\nKeepAllOpen=1\n[Directories]\nNG=" + std::string(89, 'd') + " x\n"
         "Font=\t/f\t\nIcon=a\rb\n[FileFonts]\nTotal=99999\nSet001=/x.ng,a\rb\nSet002=" + std::string(600, 'y') +
         "\nSet003=zero" + std::string(1, '\0') + "cut\n[MinMax]\nUserZoom1=-1\nAutoZoom3=65536\n");
    text("empty.ini", "");
    // Total says 12 where four files follow, one relative and one repeated. The positions hold two
    // paths that differ only in case, an offset of 0, a line of 65536 and a path with '=' in it,
    // and the section comes a second time at the end.
    text("home.ini",
         "[Recent]\r\nTotal=12\r\nFile001=/a.ng\r\nFile002=relative.ng\r\nFile003=/a.ng\r\nFile004= /b.ng \r\n"
         "[Positions]\r\n/a.ng=400,1\r\n/A.NG=500,2\r\n/b.ng=0,1\r\n/c.ng=400,65536\r\n/d=e.ng=400,1\r\n"
         "/f.ng = 00400 , 2\r\n[Directories]\r\nLastOpen=/g \r\n[Positions]\r\n/later.ng=400,1\r\n");
}

void BookmarksSeeds(const std::filesystem::path& dir) {
    lorikeet::Bookmarks b;
    b.Add({"/g/clipper.ng", 400, 1, "Functions: AADD()"});
    // The path ends in a blank and holds a two-byte letter; the name has characters of two, three
    // and four bytes in UTF-8.
    b.Add({"/g/ü and blanks .ng ", 2147483647, 65535, "Grüße \xE2\x80\x94 \xF0\x9F\x90\xA6"});
    // Exactly the longest name allowed.
    b.Add({"/g/clipper.ng", 1200, 17, std::string(lorikeet::Bookmarks::MaxNameLength, 'n')});
    const std::filesystem::path written = dir / "written.tsv";
    std::filesystem::remove(written);
    if (!b.Save(written)) std::fprintf(stderr, "make_seeds: could not write %s\n", written.c_str());

    const auto text = [&](const std::string& name, const std::string& t) { Write(dir, name, Bytes(t.begin(), t.end())); };
    // After one good line come a missing field, a relative path, offset 0, an offset and a line
    // each one past its largest value, and lines with no content. The 199 letters put a two-byte
    // character on bytes 200 and 201 of the name, where a cut at 200 bytes would split it.
    text("damaged.tsv",
         "/g/a.ng\t400\t1\tgood\r\n/g/a.ng\t400\t1\r\nrelative.ng\t400\t1\tx\n/g/a.ng\t0\t1\tx\n"
         "/g/a.ng\t2147483648\t1\tx\n/g/a.ng\t400\t65536\tx\n\n\t\t\n/g/b.ng\t500\t2\tname\twith\ttabs\n"
         "/g/c.ng\t600\t3\t\n/g/d.ng\t700\t4\t" + std::string(199, 'a') + "\xC3\xA9 cut\n/g/e.ng\t1\t1\tno end");
    text("empty.tsv", "");
}

void NameCacheSeeds(const std::filesystem::path& dir) {
    lorikeet::NameCache cache;
    // Writes the cache as it stands at the moment of the call. The same cache grows between calls,
    // so two.cache holds both guides.
    const auto write = [&](const std::string& name) {
        const std::string bytes = cache.Serialise();
        Write(dir, name, Bytes(bytes.begin(), bytes.end()));
    };
    write("empty.cache");
    lorikeet::GuideNames one;
    one.Title = "Tools";
    // \xFF is never valid in UTF-8, so this name has to be kept as bytes.
    one.Names = {{100, "FT_AAVG()   Average"}, {200, "split \xFF bytes"}};
    cache.Put("/g/tools.ng", 1234, 5678, one);
    write("one.cache");
    // A guide that could not be read to its end: an error and a place, and no names.
    lorikeet::GuideNames damaged;
    damaged.Error = 70;
    damaged.DamagedAt = 999;
    cache.Put("/g/cut.ng", 10, 20, damaged);
    write("two.cache");
}

void HandOverSeeds(const std::filesystem::path& dir) {
    const auto message = [&](const std::string& name, const std::string& bytes) {
        Write(dir, name, Bytes(bytes.begin(), bytes.end()));
    };
    message("front.bin", lorikeet::EncodeHandOver(lorikeet::HandOverRequest{}));
    message("one.bin", lorikeet::EncodeHandOver({"/home/user/guides/clipper.ng"}));
    message("bytes.bin", lorikeet::EncodeHandOver({"/g/caf\xE9.ng", "/g/with blank/\n\t.NG", "/"}));
    // The slash and MaxPathLength - 1 letters make a path of exactly the longest length.
    message("long.bin", lorikeet::EncodeHandOver({"/" + std::string(lorikeet::HandOver::MaxPathLength - 1, 'p')}));
    message("many.bin", lorikeet::EncodeHandOver(std::vector<std::string>(64, "/g/a.ng")));
    const std::string one = lorikeet::EncodeHandOver({"/g/a.ng"});
    // Loses its last three bytes, so the message ends before its contents do.
    message("cut.bin", one.substr(0, one.size() - 3));
    // The length 16 has to be given: built from the literal alone, the string would end at the
    // first zero, after 5 bytes.
    message("relative.bin", std::string("LKH1\x01\0\0\0\x04\0\0\0a.ng", 16));
    message("http.bin", "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    message("goto.bin", lorikeet::EncodeHandOver(lorikeet::HandOverRequest{{}, std::string("yield")}));
    // Paths with and without an entry offset in one request, the last with the largest signed
    // 32-bit value, and a text whose bytes are not valid UTF-8.
    message("entries.bin", lorikeet::EncodeHandOver(lorikeet::HandOverRequest{
                               {{"/g/oslib.ng", 12686}, {"/g/b.ng", std::nullopt}, {"/g/c.ng", 0x7FFFFFFF}},
                               std::string("caf\xE9 \xFF")}));
}

void CompilerSeeds(const std::filesystem::path& dir) {
    const auto text = [&](const std::string& name, const std::string& t) { Write(dir, name, Bytes(t.begin(), t.end())); };
    text("full.txt",
         "@# Every directive once.\n@title Seed Guide\n@credit One\n@credit Two\n"
         "@menu Topics\n  First -> first\n  List -> list\n@menu More\n  Second -> second\n"
         "@short list\nAlpha   one -> first\n  Beta  two -> second\n"
         "@long first\n\n^BBold^B ^Uunder^U ^A1Fblue^N ^Rrev^R ^C41 2^^8\n@see second\n@see The list -> list\n"
         "@long second\ntext\n@chain\n@long third\n@@ at sign\n");
    // Starts with a UTF-8 byte order mark and ends its lines with CR LF. The literal is split
    // after \xA0 because the b that follows is a hex digit and would be read as part of the
    // escape.
    text("codes.txt",
         "\xEF\xBB\xBF@long codes\r\ncaf\xC3\xA9 \xE2\x94\x82 \xE2\x98\xBA a\xC2\xA0" "b\r\n"
         "col1\tcol2\t\tcol3" + std::string(300, ' ') + "x\r\n^a1f^c7F^b^u^n^r\r\n");
    // Long titles, credits, menu names and labels, then an entry of eight lines of 98 characters,
    // 792 bytes with their line ends.
    std::string limits = "@title " + std::string(40, 'T') + "\n@credit " + std::string(65, 'C') + "\n@menu " +
                         std::string(40, 'M') + "\n" + std::string(40, 'i') + " -> long\n@long long\n";
    for (int i = 0; i < 8; ++i) limits += std::string(98, 'x') + "\n";
    limits += "@see " + std::string(40, 'r') + " -> long\n";
    text("limits.txt", limits);
    // Nearly every line has a fault of its own, such as text before any directive, an unknown
    // directive, an item without an arrow, the entry s defined twice, a broken UTF-8 character or
    // a link to an entry that does not exist.
    text("faults.txt",
         "stray text\n@lnog x\n@menu\nno arrow\n@short s\n -> \n@long s\nbad ^Q \xC3(\n@see gone\nafter\n"
         "@title\n@title again\n@credit\n@chain x\n@see\n");
    text("empty.txt", "");
}

// Sessions as a client sends them: the first byte the size of the reads, the second the cap.
void McpSeeds(const std::filesystem::path& dir) {
    const auto session = [&](const std::string& name, char step, char cap, const std::string& lines) {
        // Goes through uint8_t, so '\xFF' becomes 255 whether or not char is signed.
        Bytes bytes{static_cast<std::uint8_t>(step), static_cast<std::uint8_t>(cap)};
        bytes.insert(bytes.end(), lines.begin(), lines.end());
        Write(dir, name, bytes);
    };
    const std::string init =
        R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"c","version":"1"}}})"
        "\n" R"({"jsonrpc":"2.0","method":"notifications/initialized"})" "\n";
    // Builds one request line. args is put in as it is, so it must already be a JSON object, and
    // tool must need no escaping.
    const auto call = [](int id, const std::string& tool, const std::string& args) {
        return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"tools/call","params":{"name":")" + tool +
               R"(","arguments":)" + args + "}}\n";
    };
    session("tools.jsonl", '\xFF', '\xFF',
            init + R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})" "\n" + call(2, "list_guides", "{}") +
                call(3, "guide_menus", R"({"guide":"sample.ng"})") + call(4, "read_entry", R"({"guide":"sample.ng","offset":737})") +
                call(5, "search", R"({"pattern":"Lo.*et","regex":true,"case_sensitive":false,"limit":2})") +
                call(6, "lookup", R"({"name":"keys","limit":3})"));
    // Sends no initialize first. A line that is not JSON, a bare array, an unknown method, a path
    // with "..", an unclosed regular expression and a response instead of a request follow one
    // another.
    session("faults.jsonl", '\x07', '\x02',
            "not json\r\n[1,2]\n" R"({"jsonrpc":"2.0","id":1,"method":"nope"})" "\n" +
                call(2, "read_entry", R"({"guide":"../x.ng","offset":-1})") + call(3, "search", R"({"pattern":"(","regex":true})") +
                std::string(300, 'x') + "\n" R"({"jsonrpc":"2.0","id":4,"result":{}})" "\n");
    // An older protocol version, a string as the id, and a tool call without the initialized
    // notification before it.
    session("old.jsonl", '\x00', '\x10',
            R"({"jsonrpc":"2.0","id":"a","method":"initialize","params":{"protocolVersion":"2024-11-05"}})" "\n" +
                call(1, "read_entry", R"({"guide":"sample.ng","offset":543})"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds NAME DIR\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path dir = argv[2];
    // Comes before the name is looked at, so DIR exists even when the name turns out to be
    // unknown.
    std::filesystem::create_directories(dir);
    if (name == "fuzz_guide") {
        GuideSeeds(dir);
        return 0;
    }
    if (name == "fuzz_search") {
        SearchSeeds(dir);
        return 0;
    }
    if (name == "fuzz_fontfile") {
        FontFileSeeds(dir);
        return 0;
    }
    if (name == "fuzz_compiler") {
        CompilerSeeds(dir);
        return 0;
    }
    if (name == "fuzz_settings") {
        SettingsSeeds(dir);
        return 0;
    }
    if (name == "fuzz_handover") {
        HandOverSeeds(dir);
        return 0;
    }
    if (name == "fuzz_namecache") {
        NameCacheSeeds(dir);
        return 0;
    }
    if (name == "fuzz_mcp") {
        McpSeeds(dir);
        return 0;
    }
    if (name == "fuzz_bookmarks") {
        BookmarksSeeds(dir);
        return 0;
    }
    if (name == "fuzz_web") {
        WebSeeds(dir);
        return 0;
    }
    // An unknown name ends with 1, a wrong number of arguments with 2.
    std::fprintf(stderr, "make_seeds: no seeds for %s\n", name.c_str());
    return 1;
}
