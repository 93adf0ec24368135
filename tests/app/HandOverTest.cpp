/*
 * Checks the message that passes guide paths, entry offsets and a Go To name from one start of the
 * program to another, and the socket it travels through. Requests are encoded, parsed back whole,
 * and parsed again cut short, because a stream may deliver bytes in any pieces. Hand-built byte
 * strings then pin the layout and show that bad input is refused at the earliest byte that proves
 * it bad. The last tests cover the socket's name and the folder that may hold it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "app/HandOver.h"

namespace lorikeet {
namespace {

using Status = HandOverParse::Status;
using test::TempDir;

// Builds the message's four-byte number, lowest byte first, independently of the encoder: 258
// becomes the bytes 2, 1, 0, 0.
std::string Word(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}


TEST(HandOver, MessagesRoundTripAndEveryPrefixWaitsForMore) {
    // The last two cases sit exactly on the limits: a path of MaxPathLength bytes with its slash,
    // and MaxPaths paths.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"/g/a.ng"},
        {"/g/caf\xE9.ng", "/with blank/b.NG", "/\n\t\xFF"},
        {"/" + std::string(HandOver::MaxPathLength - 1, 'x')},
        std::vector<std::string>(HandOver::MaxPaths, "/g/a.ng"),
    };
    for (const auto& paths : cases) {
        const std::string message = EncodeHandOver(paths);
        ASSERT_FALSE(message.empty());
        const HandOverParse whole = ParseHandOver(message);
        EXPECT_EQ(whole.State, Status::Complete) << paths.size();
        EXPECT_EQ(whole.Request, HandOverOf(paths));
        // The bytes may come in any pieces: each start of the message waits for the rest.
        const std::size_t step = message.size() > 5000 ? 997 : 1;
        // Long messages are sampled in strides to keep the test quick; the loop ends before the
        // full size, so each piece really is incomplete.
        for (std::size_t n = 0; n < message.size(); n += step) {
            const HandOverParse part = ParseHandOver(message.substr(0, n));
            ASSERT_EQ(part.State, Status::NeedMore) << n;
            ASSERT_EQ(part.Request, HandOverRequest{}) << n;  // the paths of a whole message only
        }
        EXPECT_EQ(ParseHandOver(message + "x").State, Status::Invalid);  // one message a connection
    }
    EXPECT_EQ(EncodeHandOver(HandOverRequest{}), std::string("LKH1") + Word(0));
    // The plain form is a tag, the number of paths, then each path's length and bytes.
    EXPECT_EQ(EncodeHandOver({"/a"}), std::string("LKH1") + Word(1) + Word(2) + "/a");
}

TEST(HandOver, AnythingElseIsInvalidAsSoonAsItShows) {
    const std::string head = std::string("LKH1") + Word(1);
    // A length or count over its limit is refused from the number alone, with no wait for the
    // bytes it announces. In the same way a path fails at a first byte other than a slash, and a
    // zero byte fails although six of the nine announced bytes are still to come.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another program's bytes", "GET / HTTP/1.1\r\n"},
        {"a wrong first byte", "X"},
        {"another version", "LKH3"},
        {"too many paths", std::string("LKH1") + Word(HandOver::MaxPaths + 1)},
        {"a huge count", std::string("LKH1") + Word(0xFFFFFFFF)},
        {"an empty path", head + Word(0)},
        {"a path too long", head + Word(HandOver::MaxPathLength + 1)},
        {"a length past any limit", head + Word(0x80000000)},
        {"a relative path", head + Word(4) + "a.ng"},
        {"a relative path, its first byte", head + Word(4) + "a"},
        {"a zero byte", head + Word(4) + std::string("/a\0g", 4)},
        {"a zero byte before the rest", head + Word(9) + std::string("/a\0", 3)},
        {"bytes after the last path", std::string("LKH1") + Word(2) + Word(2) + "/a" + Word(2) + "/b" + "/c"},
    };
    for (const auto& c : cases) {
        const HandOverParse p = ParseHandOver(c.bytes);
        EXPECT_EQ(p.State, Status::Invalid) << c.what;
        EXPECT_EQ(p.Request, HandOverRequest{}) << c.what;
    }
    // What cannot be sent is not encoded at all.
    EXPECT_EQ(EncodeHandOver({"relative.ng"}), "");
    // One unusable path spoils the whole request; the good one is not sent without it.
    EXPECT_EQ(EncodeHandOver({"/a", ""}), "");
    EXPECT_EQ(EncodeHandOver({std::string("/a\0b", 4)}), "");
    // The slash makes this one byte longer than the limit.
    EXPECT_EQ(EncodeHandOver({"/" + std::string(HandOver::MaxPathLength, 'x')}), "");
    EXPECT_EQ(EncodeHandOver(std::vector<std::string>(HandOver::MaxPaths + 1, "/a")), "");
}

// Entries and Go To travel tagged; a request of plain paths keeps the form
// every running version reads.
TEST(HandOver, EntriesAndGoToTravelTaggedAndEveryPrefixWaitsForMore) {
    const std::string longName(HandOver::MaxNameLength, 'n');
    // An empty name is still a Go To request and must come back as one, distinct from no name at
    // all. In the last case the name counts as an item, so MaxPaths - 1 guides and one name fill a
    // message exactly.
    const std::vector<HandOverRequest> cases = {
        {{}, std::string("yield")},
        {{}, std::string()},
        {{{"/g/a.ng", 12686}, {"/g/b.ng", std::nullopt}}, std::nullopt},
        {{{"/g/a.ng", 0}, {"/g/a.ng", 0x7FFFFFFF}}, std::string("caf\xE9 \xFF\n")},
        {std::vector<HandOverGuide>(HandOver::MaxPaths - 1, {"/g/a.ng", 7}), longName},
    };
    for (const HandOverRequest& r : cases) {
        const std::string message = EncodeHandOver(r);
        ASSERT_EQ(message.substr(0, 4), "LKH2");
        const HandOverParse whole = ParseHandOver(message);
        EXPECT_EQ(whole.State, Status::Complete);
        EXPECT_EQ(whole.Request, r);
        const std::size_t step = message.size() > 5000 ? 499 : 1;
        for (std::size_t n = 0; n < message.size(); n += step) {
            const HandOverParse part = ParseHandOver(message.substr(0, n));
            ASSERT_EQ(part.State, Status::NeedMore) << n;
            ASSERT_EQ(part.Request, HandOverRequest{}) << n;
        }
        EXPECT_EQ(ParseHandOver(message + "x").State, Status::Invalid);
    }
    // The entry's length of 7 covers its letter, four offset bytes and the two of "/a"; the name's
    // length of 2 covers "G" and "n".
    EXPECT_EQ(EncodeHandOver(HandOverRequest{{{"/a", 258}}, std::string("n")}),
              std::string("LKH2") + Word(2) + Word(7) + "E" + Word(258) + "/a" + Word(2) + "Gn");
    EXPECT_EQ(EncodeHandOver(HandOverOf({"/a"})), std::string("LKH1") + Word(1) + Word(2) + "/a");
    // Old and new forms of the same paths read alike.
    EXPECT_EQ(ParseHandOver(std::string("LKH2") + Word(1) + Word(3) + "P/a").Request, HandOverOf({"/a"}));

    const std::string head = std::string("LKH2") + Word(1);
    // The longest item is an entry: one letter, four offset bytes and a full path. A plain path
    // has a lower limit, which can be applied only once its letter has arrived, so that case
    // supplies "P/". The negative offset is refused before its path comes, and a second name at
    // its letter.
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {
        {"an empty item", head + Word(0)},
        {"an unknown kind", head + Word(3) + "X/a"},
        {"an item past any limit", head + Word(1 + 4 + HandOver::MaxPathLength + 1)},
        {"a plain path too long", head + Word(1 + HandOver::MaxPathLength + 1) + "P/"},
        {"a relative path", head + Word(3) + "Pa"},
        {"an untagged path", head + Word(2) + "/a"},
        {"an entry without a path", head + Word(5) + "E" + Word(9)},
        {"an entry too short for its offset", head + Word(3) + "E"},
        {"a negative offset, as soon as it shows", head + Word(7) + "E" + Word(0x80000000).substr(0, 4)},
        {"an entry's relative path", head + Word(7) + "E" + Word(9) + "a"},
        {"a name too long", head + Word(2 + HandOver::MaxNameLength) + "G"},
        {"a zero byte in a name", head + Word(4) + "Ga" + std::string(1, '\0')},
        {"two names", std::string("LKH2") + Word(2) + Word(2) + "Ga" + Word(2) + "G"},
        {"more items than a message holds", std::string("LKH2") + Word(HandOver::MaxPaths + 1)},
    };
    for (const auto& c : bad) {
        const HandOverParse p = ParseHandOver(c.bytes);
        EXPECT_EQ(p.State, Status::Invalid) << c.what;
        EXPECT_EQ(p.Request, HandOverRequest{}) << c.what;
    }
    EXPECT_EQ(EncodeHandOver(HandOverRequest{{{"/a", -1}}, std::nullopt}), "");
    EXPECT_EQ(EncodeHandOver(HandOverRequest{{{"a", 5}}, std::nullopt}), "");
    EXPECT_EQ(EncodeHandOver(HandOverRequest{{}, longName + "n"}), "");
    EXPECT_EQ(EncodeHandOver(HandOverRequest{{}, std::string("a\0b", 3)}), "");
    // MaxPaths entries fit by themselves; even an empty name makes one item too many.
    EXPECT_EQ(EncodeHandOver(HandOverRequest{std::vector<HandOverGuide>(HandOver::MaxPaths, {"/a", 5}), ""}), "");
}

TEST(HandOver, OneSocketForEachDisplayInTheRuntimeFolder) {
    // Letters, digits, dots and dashes of the display's name are kept and the other characters
    // here become underscores. No slash survives, so "/tmp/../x y" can't lead out of the folder.
    // The name is cut at 32 characters, as socket paths have a small system limit.
    EXPECT_EQ(HandOverSocketPath("/run/user/1000", ":0"), "/run/user/1000/lorikeet-_0.socket");
    EXPECT_EQ(HandOverSocketPath("/run/user/1000/", "wayland-0"), "/run/user/1000/lorikeet-wayland-0.socket");
    EXPECT_EQ(HandOverSocketPath("/r", "localhost:10.0"), "/r/lorikeet-localhost_10.0.socket");
    EXPECT_EQ(HandOverSocketPath("/r", "/tmp/../x y"), "/r/lorikeet-_tmp_.._x_y.socket");
    EXPECT_EQ(HandOverSocketPath("/r", ""), "/r/lorikeet.socket");
    EXPECT_EQ(HandOverSocketPath("/r", std::string(200, 'd')), "/r/lorikeet-" + std::string(32, 'd') + ".socket");
    // Without an absolute folder there is no socket path, and the empty string says so.
    EXPECT_EQ(HandOverSocketPath("", ":0"), "");
    EXPECT_EQ(HandOverSocketPath("run/user", ":0"), "");
}

TEST(HandOver, OnlyAPrivateFolderOfOurOwnHoldsTheSocket) {
    TempDir dir;
    const std::string own = (dir / "own").string();
    std::filesystem::create_directory(own);
    // The mode is set explicitly because the one a new folder gets depends on the umask.
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
    EXPECT_TRUE(IsPrivateRuntimeDir(own));
    // Each mode gives the group or others some access; 0701, which lets others merely pass
    // through, is already too much.
    for (mode_t open : {0750, 0705, 0770, 0701}) {
        ASSERT_EQ(::chmod(own.c_str(), open), 0);
        EXPECT_FALSE(IsPrivateRuntimeDir(own)) << std::oct << open;
    }
    test::WriteAll(dir / "file", "x");
    ::chmod((dir / "file").c_str(), 0600);
    // The file's mode shuts out everyone else, so it fails for not being a folder.
    EXPECT_FALSE(IsPrivateRuntimeDir((dir / "file").string()));
    EXPECT_FALSE(IsPrivateRuntimeDir((dir / "missing").string()));
    EXPECT_FALSE(IsPrivateRuntimeDir("relative"));
    EXPECT_FALSE(IsPrivateRuntimeDir(""));
    // The root's folder belongs to root: only root may use it.
    EXPECT_EQ(IsPrivateRuntimeDir("/"), false);
}

}  // namespace
}  // namespace lorikeet
