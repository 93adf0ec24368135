#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/FontFileDialogs.h"
#include "fonts/FontFile.h"

namespace lorikeet {
namespace {

using test::ScriptedServices;
using test::ServiceCall;
using test::TempDir;

// Passed in as the owner window and looked for again in the recorded dialog and message box calls.
constexpr WindowId Dialog = 0x51;

// Every field of every slot different, negative numbers included.
FontSet DistinctSet(int seed = 0) {
    FontSet set;
    for (int k = 1; k <= 6; ++k) {
        FontEntry& e = set.Slot(k);
        // The seed moves the values by hundreds, so sets of different seeds differ in every slot:
        // seed 3, slot 2 gives v = 302, height -302, point size 310 and the name "Face 302". The
        // weight and most one-byte fields follow the slot number alone.
        const int v = seed * 100 + k;
        e.Handle = static_cast<FontHandle>(0x1100 + v);
        e.Font.lfHeight = static_cast<std::int16_t>(-v);
        e.Font.lfWidth = static_cast<std::int16_t>(v + 1);
        e.Font.lfEscapement = static_cast<std::int16_t>(v + 2);
        e.Font.lfOrientation = static_cast<std::int16_t>(-v - 3);
        e.Font.lfWeight = static_cast<std::int16_t>(100 * k);
        e.Font.lfItalic = static_cast<std::uint8_t>(k & 1);
        e.Font.lfUnderline = static_cast<std::uint8_t>(k > 3);
        e.Font.lfStrikeOut = static_cast<std::uint8_t>(k == 2);
        // Slot 5 gets 255, the largest byte; slot 6 makes 256, which the cast wraps to 0. Both
        // ends of the range therefore pass through the file.
        e.Font.lfCharSet = static_cast<std::uint8_t>(250 + k);
        e.Font.lfOutPrecision = static_cast<std::uint8_t>(k);
        e.Font.lfClipPrecision = static_cast<std::uint8_t>(k + 10);
        e.Font.lfQuality = static_cast<std::uint8_t>(k + 20);
        e.Font.lfPitchAndFamily = static_cast<std::uint8_t>(k + 30);
        SetFaceName(e.Font, "Face " + std::to_string(v));
        e.PointSize = static_cast<std::int16_t>(8 + v);
        // Green keeps only the low byte of v, so 301 becomes 45.
        e.Colour = RGB(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(v), 0xF0);
    }
    return set;
}

// Equal in everything a font file carries: all but the handles.
void ExpectSameDescriptions(const FontSet& a, const FontSet& b) {
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(a.Slot(k).Font, b.Slot(k).Font) << "slot " << k;
        EXPECT_EQ(a.Slot(k).PointSize, b.Slot(k).PointSize) << "slot " << k;
        EXPECT_EQ(a.Slot(k).Colour, b.Slot(k).Colour) << "slot " << k;
    }
}

// A size other than the default cuts or extends the file: 347 drops the last byte of slot 6, while
// 1000 appends 652 bytes of 0xEE, which would show up if they were taken for font data.
void WriteFontBytes(const std::filesystem::path& path, const FontSet& set, std::size_t size = FontFileSize) {
    const FontFileBytes bytes = EncodeFontSet(set);
    test::Bytes out(bytes.begin(), bytes.end());
    out.resize(size, 0xEE);
    test::WriteBytes(path, out);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a test inside a directory and returns to where it was.
class InDirectory {
public:
    // The old directory is stored before the change. Declare the object after the TempDir it
    // points into: it is then destroyed first, and the process has left the directory before the
    // TempDir goes.
    explicit InDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // Runs on an early return from a failed ASSERT too, so later tests don't inherit the changed
    // directory.
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

TEST(FontFile, RecordLayout) {
    const FontSet set = DistinctSet();
    const FontFileBytes bytes = EncodeFontSet(set);
    // Records are 58 bytes long and slots count from 1, so slot 5 starts after four records, at
    // byte 232.
    const std::uint8_t* r = bytes.data() + 58 * 4;  // slot 5
    // Puts the low byte first by hand, so the check doesn't depend on the byte order of the
    // machine: 0xFB followed by 0xFF reads as 0xFFFB.
    auto word = [&](int at) { return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8)); };
    EXPECT_EQ(word(0), 0x1105);               // the entry's handle
    EXPECT_EQ(word(2), 0xFFFB);               // lfHeight -5
    EXPECT_EQ(word(4), 6);                    // lfWidth
    EXPECT_EQ(word(6), 7);                    // lfEscapement
    EXPECT_EQ(word(8), 0xFFF8);               // lfOrientation -8
    EXPECT_EQ(word(10), 500);                 // lfWeight
    // The values DistinctSet gives slot 5 from lfItalic to lfPitchAndFamily: 5 is odd, above 3 and
    // not 2, hence 1, 1, 0; then 250 + 5, 5, 5 + 10, 5 + 20 and 5 + 30.
    const std::uint8_t bytes12to19[] = {1, 1, 0, 255, 5, 15, 25, 35};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r[12 + i], bytes12to19[i]) << "offset " << 12 + i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 20)), "Face 5");
    EXPECT_EQ(r[20 + 6], 0);
    // The face name fills bytes 20 to 51 however short it is, so the point size stays at 52; its
    // value is 8 + 5.
    EXPECT_EQ(word(52), 13);                  // point size
    EXPECT_EQ(r[54], 5);                      // red
    EXPECT_EQ(r[55], 5);                      // green
    EXPECT_EQ(r[56], 0xF0);                   // blue
    EXPECT_EQ(r[57], 0);
}

TEST(FontFile, DecodingKeepsHandlesAndBoundsTheFaceName) {
    FontFileBytes bytes = EncodeFontSet(DistinctSet());
    std::uint8_t* face1 = bytes.data() + 20;
    std::fill(face1, face1 + 32, 'Z');                  // slot 1: no zero at all
    std::uint8_t* face2 = bytes.data() + 58 + 20;
    face2[0] = 'A', face2[1] = 0, face2[2] = 'j';       // slot 2: bytes after the zero
    FontSet set;
    // The encoded bytes carry the handles 0x1101 and 0x1102. Finding 42 and 0 after decoding shows
    // that the file's handles are ignored and those in the set are left alone, since a handle from
    // another run would mean nothing here.
    set.Slot(1).Handle = 42;
    DecodeFontSet(bytes, set);
    EXPECT_EQ(set.Slot(1).Handle, 42);
    EXPECT_EQ(set.Slot(2).Handle, 0);
    EXPECT_EQ(FaceName(set.Slot(1).Font), std::string(32, 'Z'));
    EXPECT_EQ(set.Slot(1).PointSize, 9);  // the field after the name is read from its own place
    EXPECT_EQ(FaceName(set.Slot(2).Font), "A");
    // The 'j' behind the zero is not carried into the decoded name.
    EXPECT_EQ(set.Slot(2).Font.lfFaceName[2], '\0');
}

TEST(FontFile, SaveThenLoadReproducesEveryField) {
    TempDir dir;
    ScriptedServices services;
    const FontSet saved = DistinctSet(3);
    // SaveFontFile fills this with the chosen path, and the load below finds the file by it alone,
    // without a font directory.
    PathString name;
    services.ChooseFile((dir / "mine.ngf").string());
    ASSERT_TRUE(SaveFontFile(services, Dialog, dir.path().string(), "guide.ngf", saved, name));
    // Six records of 58 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir / "mine.ngf"), 348u);

    FontSet loaded;
    ASSERT_TRUE(LoadFontFile(name.view(), loaded, ""));
    ExpectSameDescriptions(loaded, saved);
}

TEST(FontFile, LoadFallsBackToTheBaseNameInTheFontDirectory) {
    TempDir dir;
    std::filesystem::create_directory(dir / "fonts");
    std::filesystem::create_directory(dir / "work");
    // Both directories hold an x.ngf, with different seeds, so the fonts that come back tell which
    // directory was searched.
    WriteFontBytes(dir / "fonts" / "x.ngf", DistinctSet(1));
    WriteFontBytes(dir / "work" / "x.ngf", DistinctSet(2));
    WriteFontBytes(dir / "work" / "direct.ngf", DistinctSet(4));
    WriteFontBytes(dir / "work" / "short.ngf", DistinctSet(5), 347);
    WriteFontBytes(dir / "work" / "long.ngf", DistinctSet(6), 1000);
    const std::string fonts = (dir / "fonts").string();
    InDirectory in(dir / "work");

    struct Case {
        std::string name;
        std::string fontDir;
        int seed;  // whose fonts are read; -1: none
    };
    // The name is taken as given first. If that yields nothing, its last part is looked for in the
    // font directory, or in the working directory when the font directory is empty or does not
    // exist. The name "fonts" does not exist in work, so only this second step meets the folder.
    const Case cases[] = {
        {"direct.ngf", fonts, 4},           // relative names are taken against the working directory
        {(dir / "work" / "direct.ngf").string(), fonts, 4},
        {"/old/place/x.ngf", fonts, 1},     // gone from its place, found in the font directory
        {"/old/place/x.ngf", "", 2},        // no font directory: the working directory serves
        {"/old/place/x.ngf", (dir / "nowhere").string(), 2},
        {"/old/place/none.ngf", fonts, -1},
        {"short.ngf", fonts, -1},           // too short to hold six records
        {"long.ngf", fonts, 6},             // bytes after the first 348 are ignored
        {"fonts", dir.path().string(), -1},  // a folder is no font file
        {"", fonts, -1},
    };
    for (const Case& c : cases) {
        // No file holds seed 9, so a set that still equals it after a failed load was not touched,
        // not even in part.
        FontSet set = DistinctSet(9);
        const bool ok = LoadFontFile(c.name, set, c.fontDir);
        EXPECT_EQ(ok, c.seed >= 0) << c.name;
        ExpectSameDescriptions(set, DistinctSet(c.seed >= 0 ? c.seed : 9));
        // Loading must not move the process to another directory, or the relative names of the
        // following cases would be taken against the wrong place.
        EXPECT_EQ(std::filesystem::current_path(), dir / "work");
    }
}

TEST(FontFile, OpenAcceptsOneWholeRecordSetOnly) {
    TempDir dir;
    struct Case {
        std::size_t size;
        const char* error;
    };
    // Opening is stricter than loading: sizes from 348 to 695 hold one whole set and perhaps a
    // part of another, while 696 is two whole sets and is refused. LoadFontFile takes a file of
    // 1000 bytes.
    const Case cases[] = {{347, "File Appears to be Damaged."}, {348, nullptr}, {695, nullptr},
                          {696, "File Appears to be Damaged."}, {0, "File Appears to be Damaged."}};
    for (const Case& c : cases) {
        const auto path = dir / ("f" + std::to_string(c.size) + ".ngf");
        WriteFontBytes(path, DistinctSet(1), c.size);
        ScriptedServices services;
        services.ChooseFile(path.string());
        FontSet set = DistinctSet(2);
        PathString name;
        name.assign("/before.ngf");
        const bool ok = OpenFontFile(services, Dialog, dir.path().string(), set, name);

        const auto dialogs = services.CallsOf(ServiceCall::Kind::OpenFile);
        // An ASSERT, because the lines below index the first call.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].owner, Dialog);
        EXPECT_EQ(dialogs[0].file.Directory, dir.path().string());
        EXPECT_EQ(dialogs[0].file.Pattern, "Lorikeet font files (*.ngf)");
        const auto boxes = services.CallsOf(ServiceCall::Kind::MessageBox);
        if (c.error) {
            EXPECT_FALSE(ok) << c.size;
            ASSERT_EQ(boxes.size(), 1u) << c.size;
            EXPECT_EQ(boxes[0].text, c.error);
            EXPECT_EQ(boxes[0].caption, "File or Disk Error");
            EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
            EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
            EXPECT_EQ(boxes[0].owner, Dialog);
            // After an error both the old name and the old fonts must still be in place, so a
            // window keeps what it had.
            EXPECT_EQ(name.view(), "/before.ngf");
            ExpectSameDescriptions(set, DistinctSet(2));
        } else {
            EXPECT_TRUE(ok) << c.size;
            EXPECT_TRUE(boxes.empty()) << c.size;
            EXPECT_EQ(name.view(), path.string());
            ExpectSameDescriptions(set, DistinctSet(1));
        }
    }
}

TEST(FontFile, OpenReportsAMissingFileAndIgnoresACancel) {
    TempDir dir;
    ScriptedServices services;
    // The answers are used up in this order, one for each OpenFontFile call: a missing file, a
    // folder, a cancel. Two messages for three calls then show that the cancel was silent.
    services.ChooseFile((dir / "gone.ngf").string()).ChooseFile(dir.path().string()).CancelFile();
    FontSet set = DistinctSet(2);
    PathString name;
    EXPECT_FALSE(OpenFontFile(services, Dialog, "", set, name));
    EXPECT_FALSE(OpenFontFile(services, Dialog, "", set, name));  // a folder cannot be opened as a font file
    EXPECT_FALSE(OpenFontFile(services, Dialog, "", set, name));  // cancelled: nothing more
    EXPECT_EQ(services.MessageTexts(), (std::vector<std::string>{"Unable to Find the File.", "Unable to Find the File."}));
    EXPECT_TRUE(name.empty());
    ExpectSameDescriptions(set, DistinctSet(2));
    // Without a usable font directory the dialog starts in the working directory.
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::OpenFile)[0].file.Directory, std::filesystem::current_path().string());
}

TEST(FontFile, SaveAsksBeforeOverwriting) {
    TempDir dir;
    const auto path = dir / "exists.ngf";
    struct Case {
        std::optional<MessageAnswer> answer;
        bool written;
    };
    // Only Yes may overwrite. In the last case no answer is queued for the box, and the save must
    // be refused just as with No.
    const Case cases[] = {{MessageAnswer::Yes, true}, {MessageAnswer::No, false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        // Written anew in every round, because the Yes round replaces the file. Three bytes
        // against 348 tell afterwards whether the save went through.
        test::WriteBytes(path, {1, 2, 3});
        ScriptedServices services;
        services.ChooseFile(path.string());
        if (c.answer) services.Answer(*c.answer);
        PathString name;
        name.assign("/before.ngf");
        EXPECT_EQ(SaveFontFile(services, Dialog, dir.path().string(), "guide.ngf", DistinctSet(), name), c.written);

        const auto boxes = services.CallsOf(ServiceCall::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Warning, there already exists " + path.string() + ". Overwrite it?");
        EXPECT_EQ(boxes[0].caption, "Overwrite Warning");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
        EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(boxes[0].owner, Dialog);
        EXPECT_EQ(std::filesystem::file_size(path), c.written ? 348u : 3u);
        // The name changes only together with the file; a refused save keeps the earlier one.
        EXPECT_EQ(name.view(), c.written ? path.string() : "/before.ngf");
    }
}

TEST(FontFile, SaveOffersTheSuggestionInTheFontDirectory) {
    TempDir dir;
    ScriptedServices services;
    services.ChooseFile((dir / "new.ngf").string()).CancelFile();
    PathString name;
    FontSet set = DistinctSet();
    EXPECT_TRUE(SaveFontFile(services, Dialog, dir.path().string(), "guide.ngf", set, name));
    EXPECT_TRUE(services.CallsOf(ServiceCall::Kind::MessageBox).empty());  // nothing to overwrite
    const FontFileBytes bytes = EncodeFontSet(set);
    // The whole content is compared, handles included, as EncodeFontSet stores those too.
    EXPECT_EQ(ReadAll(dir / "new.ngf"), std::string(bytes.begin(), bytes.end()));

    // The cancel must leave the name from the successful save above.
    EXPECT_FALSE(SaveFontFile(services, Dialog, dir.path().string(), "guide.ngf", set, name));  // cancelled
    EXPECT_EQ(name.view(), (dir / "new.ngf").string());
    const auto dialogs = services.CallsOf(ServiceCall::Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].file.Directory, dir.path().string());
    EXPECT_EQ(dialogs[0].file.FileName, "guide.ngf");
    EXPECT_EQ(dialogs[0].owner, Dialog);
}

TEST(FontFile, AFailedSaveIsReportedAndNamesNoFile) {
    TempDir dir;
    ScriptedServices services;
    // The first path lies in a folder that does not exist, the second is itself a folder, so
    // neither can be written.
    services.ChooseFile((dir / "no such folder" / "x.ngf").string()).ChooseFile(dir.path().string());
    PathString name;
    name.assign("/before.ngf");
    EXPECT_FALSE(SaveFontFile(services, Dialog, "", "g.ngf", DistinctSet(), name));
    EXPECT_FALSE(SaveFontFile(services, Dialog, "", "g.ngf", DistinctSet(), name));  // a folder
    const auto boxes = services.CallsOf(ServiceCall::Kind::MessageBox);
    // One box for each save: the folder exists, yet it brings only the write error and no question
    // about overwriting.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "The Font File Could not be Written.");
        EXPECT_EQ(box.caption, "File or Disk Error");
        EXPECT_EQ(box.icon, MessageIcon::Stop);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.owner, Dialog);
    }
    EXPECT_EQ(name.view(), "/before.ngf");
}

TEST(FontFile, ANewWindowsFonts) {
    TempDir dir;
    std::filesystem::create_directory(dir / "fonts");
    std::filesystem::create_directory(dir / "work");
    WriteFontBytes(dir / "fonts" / "x.ngf", DistinctSet(1));
    WriteFontBytes(dir / "fonts" / "default.ngf", DistinctSet(2));
    WriteFontBytes(dir / "work" / "default.ngf", DistinctSet(3));
    const std::string fonts = (dir / "fonts").string();
    const std::string emptyFonts = (dir / "work").string();  // holds no x.ngf
    InDirectory in(dir / "work");

    FontSet builtIn;
    // The expected result for the rows with seed 0, where no file supplies the fonts.
    MakeDefaultFontSet(builtIn);
    struct Case {
        const char* name;
        std::string fontDir;
        bool removeDefault;
        int seed;  // 0: the built-in set
        std::vector<std::string> errors;
        const char* damaged = "";  // a default.ngf in the working directory: "short", a "folder"
    };
    // The order of choice is the associated file, then default.ngf in the working directory, then
    // the one in the font directory, then the built-in set. For /old/y.ngf with the working
    // default removed, the first two fail and the font directory gives seed 2. The rows share one
    // directory and the seed 3 default is never written again, so the rows that need it must stay
    // ahead of the first one that removes it.
    const Case cases[] = {
        {"", fonts, false, 3, {}},  // no association: "default.ngf" from the working directory, no error
        {"/old/x.ngf", fonts, false, 1, {}},  // moved: found by its base name
        {"/old/y.ngf", fonts, false, 3, {"The Font File For the NG File is Missing."}},
        {"/old/y.ngf", fonts, true, 2, {"The Font File For the NG File is Missing."}},  // default from the font dir
        // A first start: no default.ngf anywhere is no error.
        {"/old/y.ngf", emptyFonts, true, 0, {"The Font File For the NG File is Missing."}},
        {"", emptyFonts, true, 0, {}},
        // One that is there but no font file is.
        {"", emptyFonts, true, 0, {"The Default Font File Cannot be Loaded."}, "short"},
        {"/old/y.ngf", emptyFonts, true, 0,
         {"The Font File For the NG File is Missing.", "The Default Font File Cannot be Loaded."}, "folder"},
        {"", fonts, true, 2, {}, "folder"},  // the font directory's serves
    };
    for (const Case& c : cases) {
        // Clears whatever the previous row left under this name, be it a file or a folder;
        // otherwise create_directory below would meet a regular file and fail.
        if (c.removeDefault) std::filesystem::remove_all(dir / "work" / "default.ngf");
        if (std::string_view(c.damaged) == "short") test::WriteAll(dir / "work" / "default.ngf", "not 348 bytes");
        if (std::string_view(c.damaged) == "folder") std::filesystem::create_directory(dir / "work" / "default.ngf");
        PathString name;
        name.assign(c.name);
        FontSet set = DistinctSet(9);
        std::vector<std::string> errors;
        // The order of the errors counts: the missing associated file comes before the default
        // that cannot be loaded.
        for (ErrorCode e : ChooseWindowFonts(c.fontDir, name, set)) errors.emplace_back(ErrorText(e));
        EXPECT_EQ(errors, c.errors) << c.name;
        ExpectSameDescriptions(set, c.seed ? DistinctSet(c.seed) : builtIn);
        // Falling back to other fonts does not change the name, so the association survives a file
        // that is missing only for now.
        EXPECT_EQ(name.view(), c.name);
    }
}

// Saving over a font file that cannot be written whole (here: the file size
// limit, as a full disk would) leaves the old file as it was.
TEST(FontFile, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const auto path = dir / "fonts.ngf";
    const FontFileBytes old = EncodeFontSet(DistinctSet(1));
    test::WriteBytes(path, test::Bytes(old.begin(), old.end()));
    // Signal handling and resource limits belong to a process, so they are set in a child, and the
    // test process can go on writing files of full size.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips destructors and exit handlers; otherwise it
    // would clean up the directory the parent still examines. Status 1 stands for a write that
    // reported failure.
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which kills the process by default. Once it is
        // ignored, the write fails with an error that WriteFontFile can return.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes have room for the first record and 42 bytes of the second, so the new content
        // cannot be written whole.
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(WriteFontFile(path.string(), DistinctSet(2)) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadAll(path), std::string(old.begin(), old.end()));
    // Only fonts.ngf may remain; a partly written temporary file left behind would make the count
    // 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace lorikeet
