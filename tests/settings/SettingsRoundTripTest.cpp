// Settings files the fuzzer found to load into a record that did not survive
// a save and a second load, or to load slowly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

constexpr std::string_view Cwd = "/home/user/start";

struct RoundTrip {
    test::TempDir dir;
    std::filesystem::path path = dir / "LKT.INI";

    Settings Load() const {
        Settings s;
        LoadSettings(s, path, Cwd);
        return s;
    }
    // Loads `text`, saves the record and checks that it loads back the same.
    Settings LoadSaveLoad(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        const Settings first = Load();
        EXPECT_TRUE(SaveSettings(first, path));
        const Settings again = Load();
        EXPECT_EQ(again.NGDir, first.NGDir);
        EXPECT_EQ(again.IconDir, first.IconDir);
        EXPECT_EQ(again.FontDir, first.FontDir);
        EXPECT_EQ(again.OpenFiles, first.OpenFiles);
        EXPECT_EQ(again.FileFonts, first.FileFonts);
        EXPECT_EQ(again.KeepAllOpen, first.KeepAllOpen);
        return first;
    }
};

TEST(SettingsRoundTrip, ADirectoryCutOnABlankLosesTheBlank) {
    const std::string d89(DirCapacity - 1, 'd');
    struct Case {
        std::string value;
        std::string loaded;
    };
    const Case cases[] = {
        {d89 + " x", d89},                          // the cut ends on a blank
        {d89 + "\tx", d89},                         // or on a tab
        {std::string(DirCapacity - 10, 'd') + "          x", std::string(DirCapacity - 10, 'd')},
        {d89 + "e f", d89 + "e"},                   // a blank beyond the cut changes nothing
        {"/with blank/inside", "/with blank/inside"},
        {std::string(DirCapacity - 1, ' ') + "x", "x"},  // leading blanks were never part of the value
    };
    for (const Case& c : cases) {
        RoundTrip r;
        const Settings s = r.LoadSaveLoad("[Directories]\nNG=" + c.value + "\nIcon=" + c.value + "\n");
        EXPECT_EQ(s.NGDir.view(), c.loaded) << c.value;
        EXPECT_EQ(s.IconDir.view(), c.loaded) << c.value;
        EXPECT_EQ(s.FontDir.view(), Cwd);
    }
}

TEST(SettingsRoundTrip, AListEntryThatCannotBeWrittenIsNotLoaded) {
    RoundTrip r;
    const Settings s = r.LoadSaveLoad(
        "[General]\nKeepAllOpen=1\n"
        "[FileFonts]\nTotal=3\nSet001=/x.ng,a\rb\nSet002=/y.ng,y.ngf\nSet003=\r/z.ng,\n"
        "[OpenFiles]\nTotal=2\nFile001=/g/a\r.ng\nFile002=/g/b.ng\n");
    EXPECT_EQ(std::vector<std::string>(s.FileFonts.begin(), s.FileFonts.end()),
              (std::vector<std::string>{"/y.ng,y.ngf"}));
    EXPECT_EQ(std::vector<std::string>(s.OpenFiles.begin(), s.OpenFiles.end()),
              (std::vector<std::string>{"/g/b.ng"}));
}

// A value may keep a carriage return of its own ("a\r\r\n" reads as "a\r");
// written back with a bare line end it read as "a" the next time.
TEST(SettingsRoundTrip, LinesKeepTheirOwnLineEnds) {
    RoundTrip r;
    const Settings s = r.LoadSaveLoad("KeepAllOpen=1\n[Directories]\nIcon=a\r\r\nFont=b\r\n");
    EXPECT_EQ(s.IconDir.view(), "a\r");
    EXPECT_EQ(s.FontDir.view(), "b");

    for (const std::string text : {"[A]\nx=1\r\r\ny=2\n", "[A]\r\nx=1\ny=2\r\n", "k=\r\n\n\r\r\n\r\n"}) {
        ProfileFile p;
        p.Parse(text);
        EXPECT_EQ(p.Text(), text);
    }
    // Random files with carriage returns: ProfileFile.TextReproducesAnyFileItDoesNotChange.
}

// Lists are read key by key up to their Total, past many sections in front of
// them (a benchmark measures how fast: bench/SettingsBench.cpp).
TEST(SettingsRoundTrip, ManySectionsInFrontOfTheListsLoadTheSame) {
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "[x" + std::to_string(i % 7) + "]\n";
    const std::string lists =
        "[General]\nKeepAllOpen=1\n[FileFonts]\nTotal=99999\nSet777=/g.ng,\n[OpenFiles]\nTotal=99999\n";
    for (const std::string& text : {lists + many, many + lists}) {
        RoundTrip r;
        std::ofstream(r.path, std::ios::binary) << text;
        const Settings s = r.Load();
        EXPECT_EQ(std::vector<std::string>(s.FileFonts.begin(), s.FileFonts.end()),
                  (std::vector<std::string>{"/g.ng,"}));
        EXPECT_EQ(s.KeepAllOpen, 1);
    }
}

}  // namespace
}  // namespace lorikeet
