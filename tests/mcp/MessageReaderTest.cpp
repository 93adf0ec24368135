/*
 * Feeds a MessageReader byte chunks and compares the lines it reports with those expected. A
 * helper passes the chunks in order, then calls Finish, and records each callback as text or as a
 * refusal. The tests cover where chunks may be split and what happens at and just over the length
 * cap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mcp/MessageReader.h"

namespace lorikeet {
namespace {

// What a reader gave: each line, "TOO LONG" for a refused one.
std::vector<std::string> Read(MessageReader& reader, const std::vector<std::string>& chunks) {
    std::vector<std::string> got;
    // The line is copied into a string, so the results do not depend on how long the view stays
    // valid.
    const MessageReader::OnMessage take = [&](std::string_view line, bool tooLong) {
        got.push_back(tooLong ? "TOO LONG" : std::string(line));
    };
    for (const std::string& chunk : chunks) reader.Feed(chunk, take);
    // Finish brings out a last line that has no newline, such as {"c":3} in the first test.
    reader.Finish(take);
    return got;
}

TEST(MessageReaderTest, LinesComeWholeHoweverTheBytesAreSplit) {
    const std::string input = "{\"a\":1}\r\n\n   \n{\"b\":2}\n{\"c\":3}";
    const std::vector<std::string> want = {"{\"a\":1}", "{\"b\":2}", "{\"c\":3}"};
    // Both cuts run over all 30 positions of the 29 bytes with cut <= cut2, which makes 465
    // splits. Some chunks are empty, and some splits fall between "\r" and "\n".
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        for (std::size_t cut2 = cut; cut2 <= input.size(); ++cut2) {
            MessageReader reader;
            EXPECT_EQ(Read(reader, {input.substr(0, cut), input.substr(cut, cut2 - cut), input.substr(cut2)}), want)
                << cut << " " << cut2;
        }
    }
}

TEST(MessageReaderTest, ALineOverTheCapIsRefusedOnceAndTheNextOneIsRead) {
    const std::size_t cap = 16;
    const std::string full(cap, 'x');
    const struct {
        std::vector<std::string> chunks;
        std::vector<std::string> want;
    } cases[] = {
        {{full + "\n"}, {full}},
        {{full + "\r\n"}, {full}},  // the "\r" is not the message's
        {{full + "y\nnext\n"}, {"TOO LONG", "next"}},
        {{full + "y\r\nnext\n"}, {"TOO LONG", "next"}},
        // Refused while it comes, long before its end, and skipped to its newline.
        {{full, "yy", std::string(1000, 'z'), "z\nnext\n"}, {"TOO LONG", "next"}},
        {{full, "yy", "z"}, {"TOO LONG"}},
        {{"short\n", full + "yy"}, {"short", "TOO LONG"}},
    };
    for (const auto& c : cases) {
        MessageReader reader(cap);
        EXPECT_EQ(Read(reader, c.chunks), c.want) << c.chunks.front();
    }
    // The default cap is 1 MB.
    MessageReader reader;
    // One byte over the cap: the leading spaces count towards the length.
    const std::string mb(MaxMessageBytes, ' ');
    EXPECT_EQ(Read(reader, {mb + "1\n", "2\n"}), (std::vector<std::string>{"TOO LONG", "2"}));
    MessageReader again;
    // 1 + (MaxMessageBytes - 2) + 1 is exactly the cap, so the line passes whole.
    EXPECT_EQ(Read(again, {"[" + std::string(MaxMessageBytes - 2, ' ') + "]\n"}).front().size(), MaxMessageBytes);
}

}  // namespace
}  // namespace lorikeet
