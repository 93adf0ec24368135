/*
 * Pins the exact wording the guide directory shows for titles, file names, sizes, dates and the
 * status line. Two small builders make the rows and listings that the text functions take, and the
 * results are compared as whole strings, so a changed blank or full stop fails here. The date
 * checks change the time zone of the whole process and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "home/GuideDirectoryText.h"

namespace lorikeet {
namespace {

GuideDirectoryList::Row Row(std::string title, ErrorCode error = Error::None) {
    GuideDirectoryList::Row r;
    r.TitleText = std::move(title);
    r.Listing.Error = error;
    return r;
}

GuideListing At(std::string path) {
    GuideListing g;
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path becomes the name.
    // In "/ng/a.ng" the last slash is at 3 and the name starts at 4.
    g.Path = path;
    g.FileName = path.substr(path.rfind('/') + 1);
    return g;
}

TEST(GuideDirectoryText, TitlesAndErrors) {
    EXPECT_EQ(DirectoryTitleText(Row("   Clipper 5.3   ")), "Clipper 5.3");
    EXPECT_EQ(DirectoryTitleText(Row("        ")), "");
    // Without a title the message stands alone and keeps its "The"; after a title it follows a
    // dash and loses it.
    EXPECT_EQ(DirectoryTitleText(Row("", Error::FileCorrupt)), "The File Appears to be Corrupt.");
    EXPECT_EQ(DirectoryTitleText(Row("Half a guide", Error::FileDamaged)), "Half a guide - File Appears to be Damaged.");
}

TEST(GuideDirectoryText, FilesBelowTheFolderListed) {
    EXPECT_EQ(DirectoryFileText(At("/ng/a.ng"), "/ng"), "a.ng");
    EXPECT_EQ(DirectoryFileText(At("/ng/sub/deep/b.NG"), "/ng/"), "sub/deep/b.NG");
    EXPECT_EQ(DirectoryFileText(At("/ng/caf\xE9.ng"), "/ng"), "caf\\xE9.ng");
    EXPECT_EQ(DirectoryFileText(At("/top.ng"), "/"), "top.ng");
    // A root that only starts the same is no folder of the path.
    EXPECT_EQ(DirectoryFileText(At("/ngx/c.ng"), "/ng"), "c.ng");
}

TEST(GuideDirectoryText, SizesAndDates) {
    EXPECT_EQ(DirectorySizeText(0), "0 bytes");
    EXPECT_EQ(DirectorySizeText(1), "1 byte");
    EXPECT_EQ(DirectorySizeText(1023), "1023 bytes");
    EXPECT_EQ(DirectorySizeText(1024), "1.0 KB");
    EXPECT_EQ(DirectorySizeText(4608), "4.5 KB");
    EXPECT_EQ(DirectorySizeText(122880), "120 KB");
    // 2411724 / 1048576 is just under 2.3, so the decimal has to be rounded; cutting it off would
    // give 2.2.
    EXPECT_EQ(DirectorySizeText(2411724), "2.3 MB");
    EXPECT_EQ(DirectorySizeText(5ull << 40), "5.0 TB");

    const char* saved = std::getenv("TZ");
    // Copied, because a later setenv may overwrite the text getenv points to.
    const std::string tz = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(DirectoryDateText(0), "1970-01-01 00:00");
    EXPECT_EQ(DirectoryDateText(1714571100), "2024-05-01 13:45");
    // POSIX counts this offset westward, so CET-1 is one hour ahead of UTC. It names no summer
    // time, so 13:45 becomes 14:45 even in May.
    setenv("TZ", "CET-1", 1);  // local time, as a file manager shows it
    tzset();
    EXPECT_EQ(DirectoryDateText(1714571100), "2024-05-01 14:45");
    if (saved) {
        setenv("TZ", tz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(GuideDirectoryText, TheStatusLineTellsWhatTheListHolds) {
    DirectoryState s;
    s.Root = "/ng";
    s.Scanning = true;
    s.Total = 12;
    EXPECT_EQ(DirectoryStatusText(s), "Looking for guides in /ng... 12 found");
    s.Scanning = false;
    EXPECT_EQ(DirectoryStatusText(s), "12 guides in /ng.");
    s.Total = 1;
    EXPECT_EQ(DirectoryStatusText(s), "1 guide in /ng.");
    s.Total = 12;
    s.Filtered = true;
    s.Shown = 3;
    EXPECT_EQ(DirectoryStatusText(s), "3 of 12 guides in /ng.");
    s.Summary.LimitReached = true;
    s.Summary.UnreadableFolders = 2;
    EXPECT_EQ(DirectoryStatusText(s),
              "3 of 12 guides in /ng; the folder tree is too large, the list stops there; 2 folders could not be read.");
    s.Summary = {};
    s.Filtered = false;
    s.Summary.NotFiles = 4;
    // Three names for a count of four: the one without a name shows as "...", and the full stop of
    // the sentence adds the fourth dot.
    s.Summary.NotFileNames = {{"/ng/a.ng", "a named pipe"}, {"/ng/sub/b\n.ng", "a folder"}, {"/ng/c.ng", "a device"}};
    EXPECT_EQ(DirectoryStatusText(s), "12 guides in /ng; 4 names ending in .ng are no guide file: a.ng (a named pipe), "
                                      "sub/b\\x0A.ng (a folder), c.ng (a device), ....");
    s.Summary.NotFiles = 1;
    s.Summary.NotFileNames.resize(1);
    EXPECT_EQ(DirectoryStatusText(s), "12 guides in /ng; 1 name ending in .ng is no guide file: a.ng (a named pipe).");
    s = {};
    s.Root = "/none";
    EXPECT_EQ(DirectoryStatusText(s), "No guides in /none or its subfolders.");
    // This message replaces the whole sentence, where an empty list would otherwise read as "No
    // guides in".
    s.Summary.RootUnreadable = true;
    EXPECT_EQ(DirectoryStatusText(s), "The NG File Directory /none cannot be read: set another with Setup's Drives button.");
}

}  // namespace
}  // namespace lorikeet
