// A process killed while it saves its settings must leave the old file or
// the new one, never a mix or a stub.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "GuideBuilder.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A record whose file takes long enough to write that kills land inside the write.
Settings Record(char tag) {
    Settings s;
    s.KeepAllOpen = 1;
    s.NGDir.assign(std::string(80, tag));
    for (int i = 0; i < 400; ++i) s.FileFonts.Insert("/guides/" + std::string(1, tag) + std::to_string(i) + ".ng,/f.ngf");
    for (int i = 0; i < 40; ++i) s.OpenFiles.Insert("/guides/" + std::string(1, tag) + std::to_string(i) + ".ng");
    NormaliseSettings(s);
    return s;
}

std::string TextOf(const Settings& s, const std::filesystem::path& path) {
    std::filesystem::remove(path);
    EXPECT_TRUE(SaveSettings(s, path));
    return ReadAll(path);
}

TEST(SettingsKill, AKillDuringASaveLeavesAWholeFile) {
    test::TempDir dir;
    const Settings a = Record('a'), b = Record('b');
    const std::string textA = TextOf(a, dir / "a.ini"), textB = TextOf(b, dir / "b.ini");
    ASSERT_NE(textA, textB);
    const std::filesystem::path path = dir / "LKT.INI";
    ASSERT_TRUE(SaveSettings(a, path));

    std::mt19937 random(8);
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Saves in turn until killed; tells the parent once the first one is done.
            for (long n = 0;; ++n) {
                if (!SaveSettings(n % 2 ? a : b, path)) ::_exit(3);
                if (n == 0 && ::write(ready[1], "x", 1) != 1) ::_exit(4);
            }
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the saving child failed";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own: " << status;

        const std::string text = ReadAll(path);
        ASSERT_TRUE(text == textA || text == textB) << "round " << round << ": " << text.size() << " bytes";
    }
    // The file loads as one of the two records.
    Settings loaded;
    LoadSettings(loaded, path, "/");
    EXPECT_TRUE(loaded.FileFonts == a.FileFonts || loaded.FileFonts == b.FileFonts);
}

}  // namespace
}  // namespace lorikeet
