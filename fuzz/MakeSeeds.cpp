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
#include "settings/Settings.h"

using namespace lorikeet::test;

namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
    WriteBytes(dir / name, bytes);
}

// The guide seeds, named: written as they are for fuzz_guide, behind a pattern for fuzz_search.
std::vector<std::pair<std::string, Bytes>> GuideSeedBytes() {
    std::vector<std::pair<std::string, Bytes>> seeds;
    const Bytes sample = SampleGuide().Build();
    seeds.emplace_back("sample.ng", sample);
    seeds.emplace_back("large.ng", LargeGuide(12, 6).Build());
    // Cut inside the header, the menus and the entries.
    for (std::size_t cut : {std::size_t{0}, std::size_t{200}, std::size_t{400}, sample.size() / 2, sample.size() - 3})
        seeds.emplace_back("cut-" + std::to_string(cut) + ".ng", Bytes(sample.begin(), sample.begin() + static_cast<long>(cut)));

    GuideBuilder cycle;
    cycle.Menu("Loop", {{"a", Target::To(1)}});
    LongEntryOptions a;
    a.previous = Target::To(2);
    a.next = Target::To(2);
    a.seeAlso = {{"self", Target::To(1)}, {"neg", Target::At(-7)}, {"far", Target::At(0x7FFFFFFF)}};
    cycle.LongEntry({"a"}, a);
    cycle.ShortEntry({{"back", Target::To(1)}, {"mid", Target::At(391)}});
    seeds.emplace_back("cycle.ng", cycle.Build());

    GuideBuilder huge;
    huge.Menu("Huge", {{"x", Target::To(1)}});
    const int e = huge.LongEntry({"only line"});
    huge.CountOverride(e, 0xFFFF);
    seeds.emplace_back("huge-count.ng", huge.Build());

    GuideBuilder noMenus;
    noMenus.ShortEntry({{"first", Target::At(0)}});
    seeds.emplace_back("no-menus.ng", noMenus.Build());
    return seeds;
}

void GuideSeeds(const std::filesystem::path& dir) {
    for (const auto& [name, bytes] : GuideSeedBytes()) Write(dir, name, bytes);
}

// Switches (see FuzzSearch.cpp), pattern, then a guide.
void SearchSeeds(const std::filesystem::path& dir) {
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
        const auto& s = searches[static_cast<std::size_t>(i++) % std::size(searches)];
        Bytes input = {s.switches, static_cast<std::uint8_t>(s.pattern.size())};
        input.insert(input.end(), s.pattern.begin(), s.pattern.end());
        input.insert(input.end(), bytes.begin(), bytes.end());
        Write(dir, name, input);
    }
}

Bytes FontFileOf(const lorikeet::FontSet& set) {
    const lorikeet::FontFileBytes bytes = lorikeet::EncodeFontSet(set);
    return Bytes(bytes.begin(), bytes.end());
}

void FontFileSeeds(const std::filesystem::path& dir) {
    lorikeet::FontSet builtIn;
    lorikeet::MakeDefaultFontSet(builtIn);
    const Bytes plain = FontFileOf(builtIn);
    Write(dir, "default.ngf", plain);

    lorikeet::FontSet odd = NumberedFontSet();
    for (int k = 1; k <= lorikeet::FontSet::Size; ++k) {
        lorikeet::FontEntry& e = odd.Slot(k);
        e.Font.lfHeight = static_cast<std::int16_t>(k % 2 ? -32768 : 32767);
        e.Font.lfWeight = lorikeet::FW_BOLD;
        e.Font.lfCharSet = static_cast<std::uint8_t>(k == 1 ? 204 : 255);
        e.PointSize = -1;
        lorikeet::SetFaceName(e.Font, std::string(40, static_cast<char>('A' + k)));
    }
    Bytes full = FontFileOf(odd);
    // Slot 1's face fills its field without a zero; slot 2's has bytes after its zero.
    for (std::size_t i = 0; i < lorikeet::LOGFONT::FaceSize; ++i) full[20 + i] = 'F';
    full[lorikeet::FontRecordSize + 20 + 3] = 0;
    Write(dir, "odd.ngf", full);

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
    s.FileFonts.Insert("/g/one.ng,/f/one.ngf");
    s.FileFonts.Insert("/g/two.ng,");
    lorikeet::NormaliseSettings(s);
    const std::filesystem::path written = dir / "written.ini";
    std::filesystem::remove(written);
    if (!lorikeet::SaveSettings(s, written)) std::fprintf(stderr, "make_seeds: could not write %s\n", written.c_str());

    const auto text = [&](const std::string& name, const std::string& t) { Write(dir, name, Bytes(t.begin(), t.end())); };
    text("by-hand.ini",
         "; kept as it is\r\n[general]\r\n KeepAllOpen = 1 \r\nkeepallopen=0\r\nKeepAppSize=1\r\n"
         "[OpenFiles]\r\nTotal=3\r\nFile001=/a.ng\r\nFile003=/c.ng\r\nFile002=/a.ng\r\n"
         "[AppSize]\r\nAreWeMax=300\r\nLeft=-99999\r\nRight=+77\r\n");
    text("odd-lines.ini",
         "KeepAllOpen=1\n[General\nKeepAllOpen=1\n[Directories]\nNG=" + std::string(89, 'd') + " x\n"
         "Font=\t/f\t\nIcon=a\rb\n[FileFonts]\nTotal=99999\nSet001=/x.ng,a\rb\nSet002=" + std::string(600, 'y') +
         "\nSet003=zero" + std::string(1, '\0') + "cut\n[MinMax]\nUserZoom1=-1\nAutoZoom3=65536\n");
    text("empty.ini", "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds NAME DIR\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path dir = argv[2];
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
    if (name == "fuzz_settings") {
        SettingsSeeds(dir);
        return 0;
    }
    std::fprintf(stderr, "make_seeds: no seeds for %s\n", name.c_str());
    return 1;
}
