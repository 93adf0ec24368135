#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GuideBuilder.h"
#include "base/AtomicFile.h"

namespace lorikeet {
namespace {

using test::TempDir;

TEST(AtomicFile, ReplacesTheFileWholeAndKeepsItsPermissions) {
    TempDir dir;
    const auto path = dir / "LKT.INI";
    test::WriteAll(path, "old");
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(path, "new text"));
    EXPECT_EQ(test::ReadAll(path), "new text");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing of the write stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A missing folder is a failure, not made.
    EXPECT_FALSE(WriteFileAtomically(dir / "no folder" / "x", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "no folder"));
}

TEST(AtomicFile, StartUpRemovesOnlyTheLeftoversNoWriteHolds) {
    TempDir dir;
    const auto path = dir / "LKT.INI";
    test::WriteAll(path, "settings");
    test::WriteAll(dir / ".LKT.INI.a1B2c3", "killed part way");
    test::WriteAll(dir / ".LKT.INI.d4E5f6", "another one");
    // A write in progress holds its temporary file locked.
    test::WriteAll(dir / ".LKT.INI.g7H8i9", "being written");
    const int held = ::open((dir / ".LKT.INI.g7H8i9").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Names of other patterns are not ours.
    for (const char* other : {".LKT.INI.bak", ".LKT.INI.a1B2c3d", "LKT.INI.a1B2c3", ".OTHER.INI.a1B2c3"})
        test::WriteAll(dir / other, "keep");
    std::filesystem::create_directory(dir / ".LKT.INI.folder");

    EXPECT_EQ(RemoveStaleTemporaries(path), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / ".LKT.INI.a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".LKT.INI.d4E5f6"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".LKT.INI.g7H8i9"));
    for (const char* other : {".LKT.INI.bak", ".LKT.INI.a1B2c3d", "LKT.INI.a1B2c3", ".OTHER.INI.a1B2c3"})
        EXPECT_TRUE(std::filesystem::exists(dir / other)) << other;
    EXPECT_EQ(test::ReadAll(path), "settings");
    ::close(held);
    EXPECT_EQ(RemoveStaleTemporaries(path), 1);  // its write has ended
    EXPECT_EQ(RemoveStaleTemporaries(dir / "missing" / "LKT.INI"), 0);
}

// A new file gets the user's umask, as any program's new file does; one
// replaced keeps its own mode (above). A save killed part way left its
// temporary: the next save of that file takes it away, and only it.
TEST(AtomicFile, ANewFileTakesTheUmaskAndTheNextSaveTidiesAKilledOne) {
    TempDir dir;
    for (mode_t mask : {022, 077, 002}) {
        const auto path = dir / ("new" + std::to_string(mask));
        const mode_t old = ::umask(mask);
        const bool written = WriteFileAtomically(path, "x");
        ::umask(old);
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << std::oct << mask;
    }
    const auto path = dir / "entry.txt";
    test::WriteAll(dir / ".entry.txt.a1B2c3", "killed part way");
    test::WriteAll(dir / ".other.txt.a1B2c3", "another file's");
    ASSERT_TRUE(WriteFileAtomically(path, "saved"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".entry.txt.a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".other.txt.a1B2c3"));
    EXPECT_EQ(test::ReadAll(path), "saved");
}

}  // namespace
}  // namespace lorikeet
