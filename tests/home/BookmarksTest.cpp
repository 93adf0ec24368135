/*
 * Exercises the bookmark list in memory and its text file, where each line holds guide path,
 * offset, line number and name, parted by tabs. Adding and renaming clean the name, and adding
 * also refuses values that such a line could not carry. Loading replaces the whole list and
 * reports separately whether the file could be read and how many lines were dropped. Saving goes
 * through links, keeps the permissions of an existing file and leaves alone whatever could not
 * have been loaded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "home/Bookmarks.h"

namespace lorikeet {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

Bookmark Mark(std::string guide, std::int32_t offset, std::uint16_t line, std::string name) {
    return {std::move(guide), offset, line, std::move(name)};
}

std::vector<std::string> Names(const Bookmarks& b) {
    std::vector<std::string> out;
    for (const Bookmark& m : b) out.push_back(m.Name);
    return out;
}

Bookmarks Three() {
    Bookmarks b;
    EXPECT_TRUE(b.Add(Mark("/g/a.ng", 400, 1, "one")));
    EXPECT_TRUE(b.Add(Mark("/g/b.ng", 500, 7, "two")));
    EXPECT_TRUE(b.Add(Mark("/g/a.ng", 400, 1, "three")));  // the same place twice is allowed
    return b;
}

TEST(Bookmarks, AddRenameDeleteAndMove) {
    Bookmarks b = Three();
    EXPECT_EQ(Names(b), (std::vector<std::string>{"one", "two", "three"}));
    // The name is cleaned on the way in: the tab turns into a blank, and the blanks and the line
    // end around the name go. Offset and line stay as they were.
    EXPECT_TRUE(b.Rename(1, "  second\tone\r\n"));
    EXPECT_EQ(b[1].Name, "second one");
    EXPECT_EQ(b[1].Offset, 500);
    EXPECT_EQ(b[1].Line, 7);

    // The second number is the index the bookmark has afterwards, so Move(0, 2) puts the first of
    // three last. Moving to its own place succeeds, but an index equal to the size is refused on
    // either side.
    EXPECT_TRUE(b.Move(0, 2));
    EXPECT_EQ(Names(b), (std::vector<std::string>{"second one", "three", "one"}));
    EXPECT_TRUE(b.Move(2, 0));
    EXPECT_EQ(Names(b), (std::vector<std::string>{"one", "second one", "three"}));
    EXPECT_TRUE(b.Move(1, 1));
    EXPECT_FALSE(b.Move(0, 3));
    EXPECT_FALSE(b.Move(3, 0));
    EXPECT_FALSE(b.Rename(3, "x"));

    EXPECT_TRUE(b.Delete(1));
    EXPECT_EQ(Names(b), (std::vector<std::string>{"one", "three"}));
    EXPECT_FALSE(b.Delete(2));
}

TEST(Bookmarks, AddRefusesWhatTheFileCouldNotHold) {
    // A guide needs an absolute path of at most 255 bytes, without tab, line end or zero byte, an
    // offset above 0 and a line from 1 up. The path of 256 bytes here is one too long. The string
    // with the zero byte gives its length of 9, since a plain literal would end at the zero.
    const Bookmark refused[] = {
        Mark("relative.ng", 400, 1, "n"),   Mark("", 400, 1, "n"),
        Mark("/g/a\tb.ng", 400, 1, "n"),    Mark("/g/a\nb.ng", 400, 1, "n"),
        Mark("/g/a\rb.ng", 400, 1, "n"),    Mark(std::string("/g/a\0b.ng", 9), 400, 1, "n"),
        Mark("/" + std::string(255, 'p'), 400, 1, "n"),
        Mark("/g/a.ng", 0, 1, "n"),         Mark("/g/a.ng", -1, 1, "n"),
        Mark("/g/a.ng", 400, 0, "n"),
    };
    for (const Bookmark& m : refused) {
        Bookmarks b;
        EXPECT_FALSE(b.Add(m)) << m.Guide << " " << m.Offset << " " << m.Line;
        EXPECT_TRUE(b.empty());
    }
    Bookmarks b;
    // The largest values that still pass: 255 bytes of path, the highest signed 32-bit offset and
    // the highest 16-bit line number.
    EXPECT_TRUE(b.Add(Mark("/" + std::string(254, 'p'), 2147483647, 65535, "n")));
    EXPECT_TRUE(b.Add(Mark("/g/ blanks kept .ng ", 400, 1, "n")));

    // Counting from the present size fills the list to exactly MaxCount, so the next Add is the
    // first one too many.
    for (std::size_t i = b.size(); i < Bookmarks::MaxCount; ++i) ASSERT_TRUE(b.Add(Mark("/g/a.ng", 400, 1, "n")));
    EXPECT_FALSE(b.Add(Mark("/g/a.ng", 400, 1, "one too many")));
    EXPECT_EQ(b.size(), Bookmarks::MaxCount);
}

TEST(Bookmarks, NamesAreCleanedCutAndNeverEmpty) {
    const std::string a199(199, 'a');
    struct Case {
        std::string name;
        std::string guide;
        std::string kept;
    };
    // A name is limited to 200 bytes, not characters, and is never cut inside a UTF-8 character.
    // In the case with "tail", the é takes bytes 200 and 201, so the cut falls back to 199. In the
    // case with 198 letters, the euro sign begins at byte 200. It is left out whole, and the blank
    // now at the end goes too. A name with nothing left becomes the guide's file name.
    const Case cases[] = {
        {"  Functions: AADD()  ", "/g/c.ng", "Functions: AADD()"},
        {"a\tb\rc\nd", "/g/c.ng", "a b c d"},
        {std::string("zero\0byte", 9), "/g/c.ng", "zero byte"},
        {std::string(300, 'n'), "/g/c.ng", std::string(200, 'n')},
        {a199 + "\xC3\xA9" "tail", "/g/c.ng", a199},           // the cut would split the é
        {std::string(198, 'a') + " \xE2\x82\xAC", "/g/c.ng", std::string(198, 'a')},  // and then ends on a blank
        {"", "/guides/clipper.ng", "clipper.ng"},
        {" \t\r\n ", "/guides/clipper.ng", "clipper.ng"},
        {"", "/g/ ", "/g/"},                                   // a file name of blanks: the path
    };
    for (const Case& c : cases) {
        // The guide is passed along because it supplies the name when cleaning leaves none.
        EXPECT_EQ(Bookmarks::CleanName(c.name, c.guide), c.kept) << c.name;
        EXPECT_EQ(Bookmarks::CleanName(c.kept, c.guide), c.kept) << c.name;  // cleaning twice changes nothing
    }
    EXPECT_EQ(Bookmarks::ProposedName("   DBEDIT()   ", "/g/c.ng"), "DBEDIT()");
    Bookmarks b;
    b.Add(Mark("/g/c.ng", 400, 1, "\t"));
    EXPECT_EQ(b[0].Name, "c.ng");
    b.Rename(0, "");
    EXPECT_EQ(b[0].Name, "c.ng");
}

TEST(Bookmarks, RoundTripThroughTheFile) {
    TempDir dir;
    const auto path = dir / "cfg" / "bookmarks.tsv";  // the folder is made
    Bookmarks b = Three();
    b.Add(Mark("/g/ü.ng", 2147483647, 65535, "Grüße \xE2\x80\x94 \xF0\x9F\x90\xA6"));
    ASSERT_TRUE(b.Save(path));
    EXPECT_EQ(ReadAll(path),
              "/g/a.ng\t400\t1\tone\n/g/b.ng\t500\t7\ttwo\n/g/a.ng\t400\t1\tthree\n"
              "/g/ü.ng\t2147483647\t65535\tGrüße \xE2\x80\x94 \xF0\x9F\x90\xA6\n");
    Bookmarks back;
    // This bookmark must be gone after Load, which replaces the list and does not add to it.
    back.Add(Mark("/stale.ng", 400, 1, "stale"));
    const BookmarksLoad load = back.Load(path);
    EXPECT_TRUE(load.Readable);
    EXPECT_EQ(load.Dropped, 0u);
    EXPECT_EQ(back, b);

    // Written elsewhere with CR LF line ends and empty lines between.
    WriteAll(path, "/g/a.ng\t400\t1\tone\r\n\r\n\n/g/b.ng\t500\t7\ttwo\r\n");
    EXPECT_EQ(back.Load(path).Dropped, 0u);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"one", "two"}));

    Bookmarks none;
    none.Add(Mark("/stale.ng", 400, 1, "stale"));
    // A file that does not exist yet is no failure: it reads as an empty list, and the old
    // contents still go.
    const BookmarksLoad missing = none.Load(dir / "missing.tsv");
    EXPECT_TRUE(missing.Readable);
    EXPECT_EQ(missing.Dropped, 0u);
    EXPECT_TRUE(none.empty());
}

TEST(Bookmarks, ADamagedFileLosesOnlyItsDamagedLines) {
    Bookmarks b;
    // A bad line costs only itself. Numbers must be plain digits within range, so "4e2", " 400"
    // and 2147483648 all fail. Only the first three tabs part the fields; a later one belongs to
    // the name and is cleaned to a blank. A line that ends after its third tab has an empty name
    // and is kept, while one without that tab is dropped.
    const BookmarksLoad load = b.Parse(
        "/g/a.ng\t400\t1\tgood one\n"
        "/g/a.ng\t400\t1\n"              // no name field
        "/g/a.ng\t400\n"
        "just some text\n"
        "relative.ng\t400\t1\tx\n"
        "/g/a.ng\t0\t1\tx\n"
        "/g/a.ng\t400\t0\tx\n"
        "/g/a.ng\t-400\t1\tx\n"
        "/g/a.ng\t 400\t1\tx\n"
        "/g/a.ng\t2147483648\t1\tx\n"
        "/g/a.ng\t400\t65536\tx\n"
        "/g/a.ng\t4e2\t1\tx\n"
        "\t400\t1\tx\n"
        "   \t  \n"                      // blank: passed over, not counted
        "/g/b.ng\t500\t2\tname\twith a tab written by hand\n"
        "/g/c.ng\t600\t3\t\n"            // an empty name is the file name
        "/g/d.ng\t700\t4\tlast line without its end");
    EXPECT_TRUE(load.Readable);
    EXPECT_EQ(load.Dropped, 12u);
    EXPECT_EQ(Names(b), (std::vector<std::string>{"good one", "name with a tab written by hand", "c.ng",
                                                  "last line without its end"}));
    EXPECT_EQ(b[3].Offset, 700);
    EXPECT_EQ(b[3].Line, 4);

    std::string many;
    // The surplus is cut from the end: the first MaxCount lines stay, and the last seven count as
    // dropped.
    for (std::size_t i = 0; i < Bookmarks::MaxCount + 7; ++i) many += "/g/a.ng\t400\t1\tn" + std::to_string(i) + "\n";
    EXPECT_EQ(b.Parse(many).Dropped, 7u);
    EXPECT_EQ(b.size(), Bookmarks::MaxCount);
    EXPECT_EQ(b[Bookmarks::MaxCount - 1].Name, "n" + std::to_string(Bookmarks::MaxCount - 1));
}

TEST(Bookmarks, SaveKeepsPermissionsAndLinksAsTheSettingsFileDoes) {
    TempDir dir;
    const auto real = dir / "elsewhere" / "marks.tsv";
    std::filesystem::create_directories(real.parent_path());
    WriteAll(real, "/g/old.ng\t400\t1\told\n");
    ::chmod(real.c_str(), 0640);
    const auto link = dir / "bookmarks.tsv";
    std::filesystem::create_symlink(real, link);

    const Bookmarks b = Three();
    ASSERT_TRUE(b.Save(link));
    // Replacing the link itself by a new file would leave the real file with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(real), b.Text());
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask takes off the bits for the file type, which stat returns in the same field.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file is the user's alone.
    const auto fresh = dir / "fresh.tsv";
    ASSERT_TRUE(b.Save(fresh));
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // A search limited to position 0 tells whether the name begins with a dot, the mark of the
    // temporary file looked for here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos) << "a temporary file stayed behind";
}

TEST(Bookmarks, AFileThatCannotBeReadIsNeitherLoadedNorReplaced) {
    TempDir dir;
    const auto fifo = dir / "bookmarks.tsv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Bookmarks b = Three();
    // The old bookmarks do not survive a failed load, so the caller has to look at Readable to
    // tell this from an empty file.
    const BookmarksLoad load = b.Load(fifo);  // returns at once: nobody writes to the FIFO
    EXPECT_FALSE(load.Readable);
    EXPECT_TRUE(b.empty());
    b = Three();
    // Saving over something that could not be read would destroy contents the user was never
    // shown.
    EXPECT_FALSE(b.Save(fifo));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    const auto big = dir / "big.tsv";
    // One byte above the limit is enough. The file holds nothing but line ends, so only its size
    // can be the reason for refusing it.
    WriteAll(big, std::string(Bookmarks::MaxFileSize + 1, '\n'));
    EXPECT_FALSE(b.Load(big).Readable);
    EXPECT_FALSE(Three().Save(big));
    EXPECT_EQ(std::filesystem::file_size(big), Bookmarks::MaxFileSize + 1);
    // A regular file stands where a folder would be needed, so the folder cannot be made.
    EXPECT_FALSE(Three().Save(dir / "big.tsv" / "below"));
}

TEST(Bookmarks, TheFileLivesBesideTheSettings) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied at once, because setenv may invalidate the pointer that getenv returned.
    // Afterwards the pointer only tells whether the variable was set, so that an unset one is
    // removed again and not left empty.
    const std::string xdg = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
    EXPECT_EQ(DefaultBookmarksPath(), std::filesystem::path("/x/cfg/lorikeet/bookmarks.tsv"));
    if (saved) {
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace lorikeet
