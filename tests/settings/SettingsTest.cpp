/*
 * Checks how the settings record is read from and written to an ini-style text file. Most tests
 * put text into a file in a temporary folder, load it, perhaps change the record and save it, then
 * look at the file's text or load it a second time. Two switches in the record decide whether
 * whole sections take part: KeepAllOpen for the open files and KeepAppSize for the window
 * placement. A load also ends by making sure that each group of related options has one switched
 * on, so an expected value may be one the file never named.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

using test::TempDir;

using test::ReadAll;
using test::WriteAll;

// Copies the entries in the list's own order, so a comparison with a plain vector checks the
// sorting as well as the content.
std::vector<std::string> Items(const SortedStringList& list) { return {list.begin(), list.end()}; }

// Handed to LoadSettings in place of the process's own directory, so the expected defaults are the
// same wherever the tests run.
constexpr std::string_view Cwd = "/home/user/start";

// Nothing creates LKT.INI up front, so a plain Load() straight after construction is the case of a
// missing file.
struct SettingsFile {
    TempDir dir;
    // Built from dir, which therefore has to be declared first: members are initialised in the
    // order of their declaration.
    std::filesystem::path path = dir / "LKT.INI";

    // Starts from a fresh record each time, so a value seen after a second load came from the file
    // or from a default, not from the record loaded before.
    Settings Load() const {
        Settings s;
        LoadSettings(s, path, Cwd);
        return s;
    }
    // Replaces the file's content first, so one SettingsFile can serve several texts in a row.
    Settings Load(const std::string& text) {
        WriteAll(path, text);
        return Load();
    }
    std::string Text() const { return ReadAll(path); }
};

TEST(Settings, FirstStartWithoutAFile) {
    SettingsFile f;
    const Settings s = f.Load();
    // Each group of options comes out with one member on: SAAppended, AltMenus, UserZoom2 and
    // AutoZoom1.
    EXPECT_EQ(s.KeepAllOpen, 0);
    EXPECT_EQ(s.KeepAppSize, 0);
    EXPECT_EQ(s.SAInMenu, 0);
    EXPECT_EQ(s.SAAppended, 1);
    EXPECT_EQ(s.CUAMenus, 0);
    EXPECT_EQ(s.AltMenus, 1);
    EXPECT_EQ(s.DosColours, 1);
    EXPECT_EQ(s.UserZoom1, 0);
    EXPECT_EQ(s.UserZoom2, 1);
    EXPECT_EQ(s.UserZoom3, 0);
    EXPECT_EQ(s.AutoZoom1, 1);
    EXPECT_EQ(s.AutoZoom2, 0);
    EXPECT_EQ(s.AutoZoom3, 0);
    EXPECT_EQ(s.NGDir.view(), Cwd);
    EXPECT_EQ(s.IconDir.view(), Cwd);
    EXPECT_EQ(s.FontDir.view(), Cwd);
    EXPECT_TRUE(s.OpenFiles.empty());
    EXPECT_TRUE(s.FileFonts.empty());
    // These are starting sizes and not limits: AFullListGoesThroughTheFile puts MaxEntries entries
    // into FileFonts.
    EXPECT_EQ(s.OpenFiles.Capacity(), 50u);
    EXPECT_EQ(s.FileFonts.Capacity(), 100u);
}

TEST(Settings, SixLinePagesAreOffUnlessTheFileSaysSo) {
    SettingsFile f;
    EXPECT_EQ(f.Load("[General]\nKeepAllOpen=1\n").SixLinePages, 0);
    EXPECT_EQ(f.Load("[General]\nSixLinePages=1\n").SixLinePages, 1);
    // Section and key names match in any mix of cases, and a non-zero number, even a negative one,
    // is stored as 1.
    EXPECT_EQ(f.Load("[general]\nsixlinepages=-3\n").SixLinePages, 1);
    Settings s = f.Load("[General]\nSixLinePages=0\n");
    s.SixLinePages = 1;
    ASSERT_TRUE(SaveSettings(s, f.path));
    EXPECT_EQ(f.Load().SixLinePages, 1);
}

TEST(Settings, DosColoursAreOnUnlessTheFileSaysZero) {
    SettingsFile f;
    EXPECT_EQ(f.Load("[General]\nKeepAllOpen=1\n").DosColours, 1);
    EXPECT_EQ(f.Load("[General]\nDosColours=0\n").DosColours, 0);
    // Any other number is on, as the check box shows it.
    EXPECT_EQ(f.Load("[general]\ndoscolours=7\n").DosColours, 1);
    // Tabs are off unless the file says otherwise.
    EXPECT_EQ(f.Load("[General]\nKeepAllOpen=1\n").TabbedWindows, 0);
    EXPECT_EQ(f.Load("[General]\nTabbedWindows=2\n").TabbedWindows, 1);
    Settings s = f.Load("[General]\nDosColours=0\n");
    s.DosColours = 1;
    ASSERT_TRUE(SaveSettings(s, f.path));
    // A key missing from the file loads as 1 too, so a reload could not tell a written 1 from a
    // dropped key. The text itself is searched instead.
    EXPECT_NE(f.Text().find("DosColours=1"), std::string::npos);
}

TEST(Settings, DirectoriesDefaultToTheProcessWorkingDirectory) {
    SettingsFile f;
    Settings s;
    // Without a third argument the default comes from the process. The expected path is cut to
    // DirCapacity because the field holds no more, so the test also passes in a very deep folder.
    LoadSettings(s, f.path);
    EXPECT_EQ(s.NGDir.view(), std::filesystem::current_path().string().substr(0, DirCapacity));
}

TEST(Settings, SaveThenLoadKeepsEveryField) {
    SettingsFile f;
    Settings s;
    // Both switches have to be on here; otherwise the placement and the open files would not go
    // through the file and the comparisons below would fail.
    s.KeepAllOpen = 1;
    s.KeepAppSize = 1;
    s.SAInMenu = 1;
    s.SAAppended = 0;
    s.CUAMenus = 1;
    s.DosColours = 0;
    s.TabbedWindows = 1;
    s.NGDir.assign("/guides");
    s.IconDir.assign("");
    s.FontDir.assign("/fonts dir");
    s.UserZoom3 = 1;
    s.AutoZoom2 = 1;
    s.AreWeMax = 1;
    s.MxdX = -4;
    // The lowest value of a signed 16-bit field, as 32767 below is the highest: the clamping on
    // load must let both ends through unchanged.
    s.MxdY = -32768;
    s.Left = 10;
    s.Top = 20;
    s.Right = 32767;
    s.Bottom = 480;
    s.OpenFiles.Insert("/g/one.ng");
    s.FileFonts.Insert("/g/one.ng,/f/one.ngf");
    s.FileFonts.Insert("/g/two.ng,");
    ASSERT_TRUE(SaveSettings(s, f.path));

    const Settings r = f.Load();
    EXPECT_EQ(r.KeepAllOpen, 1);
    EXPECT_EQ(r.KeepAppSize, 1);
    EXPECT_EQ(r.SAInMenu, 1);
    EXPECT_EQ(r.SAAppended, 0);
    EXPECT_EQ(r.CUAMenus, 1);
    // The saved text has no AltMenus key, as the next test shows. The value follows from CUAMenus:
    // with that on, the menu group already has a choice and AltMenus stays 0.
    EXPECT_EQ(r.AltMenus, 0);
    EXPECT_EQ(r.DosColours, 0);
    EXPECT_EQ(r.TabbedWindows, 1);
    EXPECT_EQ(r.NGDir.view(), "/guides");
    EXPECT_EQ(r.IconDir.view(), "");  // present but empty: no default
    EXPECT_EQ(r.FontDir.view(), "/fonts dir");
    EXPECT_EQ(r.UserZoom2, 0);
    EXPECT_EQ(r.UserZoom3, 1);
    EXPECT_EQ(r.AutoZoom1, 0);
    EXPECT_EQ(r.AutoZoom2, 1);
    EXPECT_EQ(r.AreWeMax, 1);
    EXPECT_EQ(r.MxdX, -4);
    EXPECT_EQ(r.MxdY, -32768);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.Right, 32767);
    EXPECT_EQ(r.Bottom, 480);
    EXPECT_EQ(r.OpenFiles, s.OpenFiles);
    EXPECT_EQ(r.FileFonts, s.FileFonts);
}

TEST(Settings, WritesSectionsAndKeysInTheirOrder) {
    SettingsFile f;
    Settings s = f.Load();
    s.KeepAllOpen = 1;
    s.KeepAppSize = 1;
    s.Left = -1;
    s.FileFonts.Insert("/g/a.ng,x.ngf");
    ASSERT_TRUE(SaveSettings(s, f.path));
    // There was no file before the save, so this order is entirely the writer's own. Total comes
    // after the entries it counts, and the switched-on but empty list of open files still gets its
    // Total=0.
    EXPECT_EQ(f.Text(),
              "[General]\nKeepAllOpen=1\nKeepAppSize=1\nSAInMenu=0\nSAAppended=1\nCUAMenus=0\nStatusBar=1\nDosColours=1\n"
              "SixLinePages=0\nDosScreen=0\nTabbedWindows=0\n"
              "[MinMax]\nUserZoom1=0\nUserZoom2=1\nUserZoom3=0\nAutoZoom1=1\nAutoZoom2=0\nAutoZoom3=0\n"
              "[Directories]\nNG=/home/user/start\nIcon=/home/user/start\nFont=/home/user/start\n"
              "[FileFonts]\nSet001=/g/a.ng,x.ngf\nTotal=1\n"
              "[AppSize]\nAreWeMax=0\nMxdX=0\nMxdY=0\nLeft=-1\nTop=0\nRight=0\nBottom=0\n"
              "[OpenFiles]\nTotal=0\n");
}

TEST(Settings, OpenGuidesAreSavedAndReopenedInByteOrder) {
    SettingsFile f;
    Settings s = f.Load("[General]\nKeepAllOpen=1\n");
    // Upper case sorts before lower case by byte value ('D' is 0x44, 'd' is 0x64), so /D/C.NG,
    // inserted third, becomes File002 ahead of /d/a.ng.
    for (const char* name : {"/D/B.NG", "/d/a.ng", "/D/C.NG", "/d/d.ng"}) s.OpenFiles.Insert(name);
    ASSERT_TRUE(SaveSettings(s, f.path));
    EXPECT_NE(f.Text().find("[OpenFiles]\nFile001=/D/B.NG\nFile002=/D/C.NG\nFile003=/d/a.ng\nFile004=/d/d.ng\n"
                            "Total=4\n"),
              std::string::npos)
        << f.Text();
    EXPECT_EQ(Items(f.Load().OpenFiles), (std::vector<std::string>{"/D/B.NG", "/D/C.NG", "/d/a.ng", "/d/d.ng"}));
}

TEST(Settings, SectionsOfSwitchedOffOptionsStayAsTheyWere) {
    SettingsFile f;
    // The odd blanks and the lower-case key show that the section is kept byte for byte; parsing
    // it and writing it out afresh would lose them.
    const std::string openFiles = "[OpenFiles]\nFile001=/old.ng\n  total = 1 \n";
    const std::string appSize = "[AppSize]\nAreWeMax=1\nLeft=55\n";
    Settings s = f.Load("[General]\nKeepAllOpen=0\nKeepAppSize=0\n" + openFiles + appSize);
    EXPECT_TRUE(s.OpenFiles.empty());  // not read, so nothing is reopened
    EXPECT_EQ(s.AreWeMax, 0);
    EXPECT_EQ(s.Left, 0);
    // The record now differs from the file in both sections, so a save that wrote either of them
    // would change the text compared below.
    s.OpenFiles.Insert("/new.ng");
    s.AreWeMax = 0;
    s.Left = 77;
    ASSERT_TRUE(SaveSettings(s, f.path));
    EXPECT_NE(f.Text().find(openFiles + appSize), std::string::npos) << f.Text();
    EXPECT_TRUE(f.Load().OpenFiles.empty());
}

TEST(Settings, AppSizeIsReadOnlyWhenKept) {
    SettingsFile f;
    Settings s;
    s.Left = 123;  // placement fields are not cleared by a load that skips them
    WriteAll(f.path, "[AppSize]\nLeft=5\n");
    LoadSettings(s, f.path, Cwd);
    EXPECT_EQ(s.Left, 123);

    // With the switch on but no [AppSize] section, each number is read as 0 and not left unset.
    const Settings noSection = f.Load("[General]\nKeepAppSize=1\n");
    EXPECT_EQ(noSection.AreWeMax, 0);
    for (std::int16_t v : {noSection.MxdX, noSection.MxdY, noSection.Left, noSection.Top, noSection.Right,
                           noSection.Bottom})
        EXPECT_EQ(v, 0);
}

TEST(Settings, NumbersOutsideTheirFieldsAreClamped) {
    // One text goes into three fields of different ranges: 0 to 255, -32768 to 32767 and 0 to
    // 65535. So 40000 becomes 255, 32767 and 40000, and -1 becomes 0, -1 and 0. The last column is
    // what SAInMenu is expected to hold.
    struct Case {
        const char* text;
        std::uint8_t areWeMax;
        std::int16_t mxdX;
        std::uint16_t keepAllOpen;
    };
    // A number is read as far as its digits go, after leading blanks: "  12xyz" gives 12 and "abc"
    // gives 0. A text too long for any integer type ends at the upper limit and does not wrap
    // around.
    const Case cases[] = {
        {"300", 255, 300, 300},     {"-1", 0, -1, 0},       {"40000", 255, 32767, 40000},
        {"-40000", 0, -32768, 0},       {"  12xyz", 12, 12, 12}, {"abc", 0, 0, 0},
        {"99999999999999999999", 255, 32767, 65535},
    };
    for (const Case& c : cases) {
        SettingsFile f;
        // KeepAppSize=1 is needed for the [AppSize] lines to be read at all.
        const Settings s = f.Load(std::string("[General]\nKeepAppSize=1\nSAInMenu=") + c.text +
                                  "\n[AppSize]\nAreWeMax=" + c.text + "\nMxdX=" + c.text + "\n");
        EXPECT_EQ(s.AreWeMax, c.areWeMax) << c.text;
        EXPECT_EQ(s.MxdX, c.mxdX) << c.text;
        EXPECT_EQ(s.SAInMenu, c.keepAllOpen) << c.text;
    }
}

TEST(Settings, ListTotalsAndGaps) {
    struct Case {
        const char* fileFonts;
        std::vector<std::string> loaded;
    };
    // Total bounds the search and a gap does not end it: with Total=999999, Set1000 is still found
    // after the 998 missing keys from Set002 to Set999. A negative Total reads nothing, and Total
    // may stand before or after the entries.
    const Case cases[] = {
        {"Total=3\nSet001=a,x\nSet003=c,z\n", {"a,x", "c,z"}},  // a missing key is skipped
        {"Set001=a,x\nSet002=\nTotal=2\n", {"a,x"}},             // an empty value is skipped
        {"Set001=a,x\nSet002=b,y\nTotal=1\n", {"a,x"}},          // keys beyond Total are not read
        {"Set001=a,x\nTotal=-3\n", {}},
        {"Set001=a,x\n", {}},                                    // no Total: no entries
        {"Total=999999\nSet001=a,x\nSet1000=k,v\n", {"a,x", "k,v"}},
        {"Total=2\nSet001=a,x\nSet002=a,x\n", {"a,x"}},          // a duplicate is kept once
    };
    for (const Case& c : cases) {
        SettingsFile f;
        EXPECT_EQ(Items(f.Load(std::string("[FileFonts]\n") + c.fileFonts).FileFonts), c.loaded) << c.fileFonts;
    }
}

TEST(Settings, NumberedKeys) {
    // Numbers are padded with zeros to three digits and never cut, so 1000 simply gets a fourth.
    // 16380 is the last number a full list needs.
    const std::pair<int, const char*> cases[] = {
        {1, "Set001"}, {7, "Set007"}, {42, "Set042"}, {999, "Set999"}, {1000, "Set1000"}, {16380, "Set16380"},
    };
    for (const auto& [index, key] : cases) EXPECT_EQ(NumberedKey("Set", index), key);
    EXPECT_EQ(NumberedKey("File", 3), "File003");
}

TEST(Settings, KeysBeyondTotalAreLeftAlone) {
    SettingsFile f;
    std::string text = "[General]\nKeepAllOpen=1\n[OpenFiles]\n";
    for (int i = 1; i <= 5; ++i) text += "File00" + std::to_string(i) + "=/g" + std::to_string(i) + ".ng\n";
    text += "Total=5\n";
    Settings s = f.Load(text);
    s.OpenFiles.Clear();
    for (const char* name : {"/x.ng", "/y.ng", "/z.ng"}) s.OpenFiles.Insert(name);
    ASSERT_TRUE(SaveSettings(s, f.path));
    // Three entries replace the first three of five. File004 and File005 stay in the file, and
    // only the new Total=3 keeps them from being read back as open guides.
    EXPECT_NE(f.Text().find("File001=/x.ng\nFile002=/y.ng\nFile003=/z.ng\nFile004=/g4.ng\nFile005=/g5.ng\nTotal=3\n"),
              std::string::npos)
        << f.Text();
    EXPECT_EQ(Items(f.Load().OpenFiles), (std::vector<std::string>{"/x.ng", "/y.ng", "/z.ng"}));
}

TEST(Settings, EntriesThatCannotStandOnALineAreSkipped) {
    SettingsFile f;
    Settings s = f.Load();
    s.FileFonts.Insert("/a.ng,a.ngf");
    // Written as it is, this entry would end its line early and add a [General] section that
    // switches KeepAllOpen on. The check of KeepAllOpen after the reload would notice.
    s.FileFonts.Insert("/b.ng,evil\n[General]\nKeepAllOpen=1");
    // The length is given because a string built from the bare literal would stop at the zero
    // byte: 10 characters, the zero and 4 more make 15.
    s.FileFonts.Insert(std::string("/c.ng,zero\0byte", 15));
    s.FileFonts.Insert("/d.ng,d.ngf");
    s.NGDir.assign("/guides\n[OpenFiles]");
    ASSERT_TRUE(SaveSettings(s, f.path));
    // The numbering closes up over the skipped entries: /d.ng is fourth in the list but is written
    // as Set002, and Total counts the two lines written. A gap or a Total of 4 would not match.
    EXPECT_NE(f.Text().find("[FileFonts]\nSet001=/a.ng,a.ngf\nSet002=/d.ng,d.ngf\nTotal=2\n"), std::string::npos)
        << f.Text();
    const Settings r = f.Load();
    EXPECT_EQ(Items(r.FileFonts), (std::vector<std::string>{"/a.ng,a.ngf", "/d.ng,d.ngf"}));
    EXPECT_EQ(r.KeepAllOpen, 0);
    EXPECT_EQ(r.NGDir.view(), Cwd);  // never written, so the default stands
}

TEST(Settings, LongValues) {
    SettingsFile f;
    // A directory holds 255 bytes like any path; a longer text is cut.
    const std::string deepDir = "/" + std::string(150, 'd');
    EXPECT_EQ(f.Load("[Directories]\nNG=" + deepDir + "\n").NGDir.view(), deepDir);
    const std::string longDir(300, 'd');
    // Two paths of 255 bytes and a comma, 511 bytes in all. Set002 below is a slash and
    // MaxListEntry more bytes, so it is one byte over the limit.
    const std::string longEntry = "/" + std::string(254, 'g') + ",/" + std::string(254, 'f');
    const Settings s = f.Load("[Directories]\nNG=" + longDir + "\n[FileFonts]\nSet001=" + longEntry + "\nSet002=/" +
                              std::string(MaxListEntry, 'x') + "\nTotal=2\n");
    EXPECT_EQ(s.NGDir.view(), longDir.substr(0, 255));
    // Associations of two long paths are kept whole; longer text cannot be ours and is dropped.
    EXPECT_EQ(Items(s.FileFonts), (std::vector<std::string>{longEntry}));
}

TEST(Settings, Normalisation) {
    struct Words {
        std::uint16_t sa[2], menus[2], user[3], autoZoom[3];
        // The defaulted comparison goes through the arrays element by element, so no member can be
        // left out of it.
        bool operator==(const Words&) const = default;
    };
    struct Case {
        Words before, after;
    };
    // Only a group that is all zero changes: {0, 0} becomes {0, 1}, the user zoom {0, 1, 0} and
    // the automatic zoom {1, 0, 0}. A group with several members on is not reduced to one.
    const Case cases[] = {
        {{{0, 0}, {0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 1}, {0, 1}, {0, 1, 0}, {1, 0, 0}}},
        {{{1, 0}, {1, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0}, {1, 0}, {0, 0, 1}, {0, 1, 0}}},
        {{{2, 0}, {0, 3}, {2, 0, 0}, {0, 0, 9}}, {{2, 0}, {0, 3}, {2, 0, 0}, {0, 0, 9}}},  // any non-zero counts
        {{{1, 1}, {1, 1}, {1, 1, 1}, {1, 1, 1}}, {{1, 1}, {1, 1}, {1, 1, 1}, {1, 1, 1}}},
    };
    for (const Case& c : cases) {
        Settings s;
        s.SAInMenu = c.before.sa[0];
        s.SAAppended = c.before.sa[1];
        s.CUAMenus = c.before.menus[0];
        s.AltMenus = c.before.menus[1];
        s.UserZoom1 = c.before.user[0];
        s.UserZoom2 = c.before.user[1];
        s.UserZoom3 = c.before.user[2];
        s.AutoZoom1 = c.before.autoZoom[0];
        s.AutoZoom2 = c.before.autoZoom[1];
        s.AutoZoom3 = c.before.autoZoom[2];
        // Called directly, without a file, because AltMenus has no key through which a load could
        // set it.
        NormaliseSettings(s);
        const Words got{{s.SAInMenu, s.SAAppended},
                        {s.CUAMenus, s.AltMenus},
                        {s.UserZoom1, s.UserZoom2, s.UserZoom3},
                        {s.AutoZoom1, s.AutoZoom2, s.AutoZoom3}};
        EXPECT_TRUE(got == c.after);
    }
    // Loading ends with the same rule: UserZoom1=2 stays the selection.
    SettingsFile f;
    // If only 1 counted as a selection, UserZoom2 would be switched on here.
    const Settings s = f.Load("[MinMax]\nUserZoom1=2\nUserZoom2=0\nUserZoom3=0\n");
    EXPECT_EQ(s.UserZoom1, 2);
    EXPECT_EQ(s.UserZoom2, 0);
}

TEST(Settings, AFullListGoesThroughTheFile) {
    SettingsFile f;
    Settings s = f.Load();
    char entry[32];
    for (std::size_t i = 0; i < SortedStringList::MaxEntries; ++i) {
        // Five digits make byte order and number order agree; unpadded, 10 would sort before 2.
        // Entry i is therefore saved under number i + 1, which puts 16379 at Set16380.
        std::snprintf(entry, sizeof entry, "/g/%05zu.ng,f.ngf", i);
        ASSERT_TRUE(s.FileFonts.Insert(entry));
    }
    ASSERT_TRUE(SaveSettings(s, f.path));
    EXPECT_NE(f.Text().find("Set16380=/g/16379.ng,f.ngf\nTotal=16380\n"), std::string::npos);
    EXPECT_EQ(f.Load().FileFonts, s.FileFonts);
}

TEST(Settings, TheFileLivesInTheUsersConfigFolder) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // A copy, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
    EXPECT_EQ(DefaultSettingsPath(), std::filesystem::path("/x/cfg/lorikeet/LKT.INI"));
    setenv("XDG_CONFIG_HOME", "relative", 1);  // only an absolute path counts
    EXPECT_EQ(DefaultSettingsPath(), std::filesystem::path(home) / ".config/lorikeet/LKT.INI");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultSettingsPath(), std::filesystem::path(home) / ".config/lorikeet/LKT.INI");
    // The environment belongs to the whole test process, so the old value is put back. If there
    // was none, the unsetenv above has already restored that state. The checks are EXPECT and not
    // ASSERT, so a failure does not skip this line.
    if (savedXdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
}

TEST(Settings, SaveKeepsWhatElseTheFileHolds) {
    SettingsFile f;
    Settings s = f.Load("; written by hand\n[Mine]\nkey=value\n[General]\nCUAMenus=1\nExtra=yes\n");
    s.CUAMenus = 0;
    ASSERT_TRUE(SaveSettings(s, f.path));
    const std::string text = f.Text();
    // rfind with position 0 finds a match only at the very start, so this asks whether the text
    // begins so. CUAMenus changes in its place, the unknown key stays, and keys the section lacked
    // follow after it.
    EXPECT_EQ(text.rfind("; written by hand\n[Mine]\nkey=value\n[General]\nCUAMenus=0\nExtra=yes\nKeepAllOpen=0\n", 0),
              0u)
        << text;
}

TEST(Settings, AFailedSaveSaysSoAndKeepsTheOldFile) {
    SettingsFile f;
    WriteAll(f.dir / "plain", "x");
    Settings s = f.Load();
    // The parent of this path is an ordinary file, so nothing can be created below it, even by a
    // user whom file permissions do not stop.
    EXPECT_FALSE(SaveSettings(s, f.dir / "plain" / "LKT.INI"));
    EXPECT_EQ(ReadAll(f.dir / "plain"), "x");
}

TEST(Settings, ArbitraryBytesLoadWithDefaults) {
    // The fixed seed makes each run produce the same 200 files, so a failure can be repeated.
    std::mt19937 random(2024);
    // Fragments of real files get past the section and key matching far more often than random
    // bytes would. Among them are a section name without its closing bracket and a run of 3000
    // characters.
    const std::string pieces[] = {"[General]", "[OpenFiles]", "[FileFonts]", "[AppSize]", "[MinMax]", "[Directories",
                                  "KeepAllOpen=", "KeepAppSize=1", "Total=", "File001=", "Set001=", "NG=", "=",
                                  "\n", "\r\n", std::string(1, '\0'), "\xff\xfe", "-", "99999", std::string(3000, 'q')};
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int n = static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            if (random() % 4 == 0)
                bytes += static_cast<char>(random() % 256);
            else
                bytes += pieces[random() % std::size(pieces)];
        }
        SettingsFile f;
        Settings s = f.Load(bytes);
        // Whatever the bytes were, the last step of a load leaves no group without a choice.
        ASSERT_TRUE(s.SAInMenu || s.SAAppended);
        ASSERT_TRUE(s.CUAMenus || s.AltMenus);
        ASSERT_TRUE(s.UserZoom1 || s.UserZoom2 || s.UserZoom3);
        ASSERT_TRUE(s.AutoZoom1 || s.AutoZoom2 || s.AutoZoom3);
        // Whatever was read survives a save and a second load.
        ASSERT_TRUE(SaveSettings(s, f.path));
        const Settings again = f.Load();
        ASSERT_EQ(again.FileFonts, s.FileFonts);
        ASSERT_EQ(again.KeepAllOpen, s.KeepAllOpen);
        // With KeepAllOpen=0 the open files are neither read nor written, so the list is compared
        // only when the switch is on.
        if (s.KeepAllOpen == 1) {
            ASSERT_EQ(again.OpenFiles, s.OpenFiles);
        }
    }
}

}  // namespace
}  // namespace lorikeet
