/*
 * Drives an McpServer with raw JSON-RPC lines and checks the JSON it hands back. The fixture puts
 * one sample guide in a temporary directory, gives that directory to GuideTools and the tools to
 * the server, so tool calls work on a real file. One helper builds the handshake, another sends a
 * line and parses the reply. The protocol version agreed in the handshake is state the server
 * keeps: the form of later tool lists and tool results depends on it, so the tests of that form
 * initialize first.
 */
#include <gtest/gtest.h>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "mcp/McpServer.h"

namespace lorikeet {
namespace {

using test::TempDir;

// A message that gets no reply comes back as a default McpJson, because an empty string is not
// JSON text and could not be parsed.
McpJson Answer(McpServer& server, std::string_view message) {
    const std::string line = server.Handle(message);
    // One line each: a newline inside would split the message for the client.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    return line.empty() ? McpJson() : McpJson::parse(line);
}

// The version is pasted in without escaping, so it must hold no quote or backslash. The id is 0,
// which callers can expect back in the answer.
std::string Initialize(std::string_view version) {
    return R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":")" + std::string(version) +
           R"(","capabilities":{},"clientInfo":{"name":"test","version":"1"}}})";
}

class McpServerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the tools are given the directory while it is
    // still empty. The tests expect one guide all the same, so the tools must find files that
    // appear after their construction.
    McpServerTest() { test::SampleGuide().WriteTo(dir / "sample.ng"); }
    // The order of these three matters: tools takes its path from dir and server is built on
    // tools, so each must be declared after the one it uses.
    TempDir dir;
    GuideTools tools{{dir.path().string()}};
    McpServer server{tools, "9.9"};
};

TEST_F(McpServerTest, InitializeAgreesOnAVersionBothSpeak) {
    const struct {
        const char* asked;
        const char* agreed;
    } cases[] = {
        {"2025-06-18", "2025-06-18"},
        {"2024-11-05", "2024-11-05"},
        {"2025-03-26", "2025-06-18"},  // one we do not speak: our newest, and the client decides
        {"2099-01-01", "2025-06-18"},
    };
    // One server takes all four handshakes, so a repeated initialize must agree on a version
    // afresh: 2024-11-05 in the second case, 2025-06-18 again in the third.
    for (const auto& c : cases) {
        const McpJson a = Answer(server, Initialize(c.asked));
        // An id of 0 is a real id and must come back as that number.
        EXPECT_EQ(a["id"], 0);
        EXPECT_EQ(a["result"]["protocolVersion"], c.agreed) << c.asked;
        EXPECT_EQ(a["result"]["capabilities"], McpJson::parse(R"({"tools":{"listChanged":false}})"));
        EXPECT_EQ(a["result"]["serverInfo"]["version"], "9.9");
    }
}

TEST_F(McpServerTest, EveryFaultIsAnsweredWithItsCodeAndTheServerGoesOn) {
    const struct {
        const char* message;
        int code;
        // The id expected back: the request's own when the message parses and the id is a string
        // or an integer, otherwise null. So {"x":1} and 1.5 give null, while "a" and 2 are
        // returned although their requests are refused.
        McpJson id;
    } cases[] = {
        {"not json", -32700, nullptr},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/list")", -32700, nullptr},  // cut short
        {"\"\xff\"", -32700, nullptr},                                           // not UTF-8
        {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", -32600, nullptr},
        {R"(42)", -32600, nullptr},
        {R"({"id":2,"method":"ping"})", -32600, 2},
        {R"({"jsonrpc":"1.0","id":"a","method":"ping"})", -32600, "a"},
        {R"({"jsonrpc":"2.0","id":{"x":1},"method":"ping"})", -32600, nullptr},
        {R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})", -32600, nullptr},
        {R"({"jsonrpc":"2.0","id":3})", -32600, 3},
        {R"({"jsonrpc":"2.0","id":3,"method":7})", -32600, 3},
        {R"({"jsonrpc":"2.0","id":4,"method":"resources/list"})", -32601, 4},
        {R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":[1]})", -32602, 5},
        {R"({"jsonrpc":"2.0","id":6,"method":"tools/call","params":{}})", -32602, 6},
        {R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"frobnicate"}})", -32602, 7},
        {R"({"jsonrpc":"2.0","id":8,"method":"tools/call","params":{"name":"list_guides","arguments":[]}})", -32602, 8},
        {R"({"jsonrpc":"2.0","id":9,"method":"initialize","params":{}})", -32602, 9},
    };
    // No initialize is sent in this test, so the refusals and the pings are answered without a
    // handshake.
    for (const auto& c : cases) {
        const McpJson a = Answer(server, c.message);
        EXPECT_EQ(a["jsonrpc"], "2.0");
        EXPECT_EQ(a["error"]["code"], c.code) << c.message;
        EXPECT_FALSE(a["error"]["message"].get<std::string>().empty());
        EXPECT_EQ(a["id"], c.id) << c.message;
        EXPECT_FALSE(a.contains("result"));
        // Still answering.
        EXPECT_EQ(Answer(server, R"({"jsonrpc":"2.0","id":"p","method":"ping"})")["result"], McpJson::object());
    }
    // Notifications and the client's own responses get no answer.
    for (const char* quiet : {R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
                              R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":1}})",
                              R"({"jsonrpc":"2.0","id":12,"result":{}})"})
        EXPECT_EQ(server.Handle(quiet), "") << quiet;
    // TooLong is given no message to take an id from; its answer must carry the code for an
    // invalid request.
    EXPECT_NE(server.TooLong().find("-32600"), std::string::npos);
}

TEST_F(McpServerTest, ToolsAnswerWithStructuredContentAndTheSameJsonAsText) {
    Answer(server, Initialize("2025-06-18"));
    const McpJson list = Answer(server, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
    std::vector<std::string> names;
    for (const McpJson& tool : list["result"]["tools"]) {
        names.push_back(tool["name"]);
        for (const char* field : {"title", "description", "inputSchema", "outputSchema"})
            EXPECT_TRUE(tool.contains(field)) << tool["name"] << " " << field;
        EXPECT_EQ(tool["inputSchema"]["type"], "object");
    }
    // Compared as a whole vector, so the order of the tools counts as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"list_guides", "guide_menus", "read_entry", "search", "lookup"}));

    // The arguments may be left out altogether; an array in their place is refused with -32602, as
    // the table of faults shows.
    const McpJson call = Answer(server, R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"list_guides"}})");
    const McpJson& result = call["result"];
    EXPECT_EQ(result["isError"], false);
    EXPECT_EQ(result["structuredContent"]["guides"].size(), 1u);
    EXPECT_EQ(McpJson::parse(result["content"][0]["text"].get<std::string>()), result["structuredContent"]);

    // A fault of the tool's own is a result the assistant reads, not a protocol error.
    const McpJson fault = Answer(server, R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"read_entry","arguments":{"guide":"sample.ng"}}})");
    EXPECT_EQ(fault["result"]["isError"], true);
    EXPECT_EQ(fault["result"]["content"][0]["text"], "The argument 'offset' is missing.");
    EXPECT_FALSE(fault["result"].contains("structuredContent"));
}

TEST_F(McpServerTest, TheOlderProtocolGetsNeitherOutputSchemasNorStructuredContent) {
    Answer(server, Initialize("2024-11-05"));
    const McpJson list = Answer(server, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
    // An ASSERT, since the loop below would pass without checking anything on an empty list.
    ASSERT_EQ(list["result"]["tools"].size(), 5u);
    for (const McpJson& tool : list["result"]["tools"]) {
        EXPECT_FALSE(tool.contains("outputSchema"));
        EXPECT_FALSE(tool.contains("title"));
        EXPECT_TRUE(tool.contains("inputSchema"));
    }
    const McpJson call = Answer(server, R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"list_guides","arguments":{}}})");
    EXPECT_FALSE(call["result"].contains("structuredContent"));
    // The text is now the only carrier of the tool's data, so it is parsed to see that the guide
    // is still listed.
    EXPECT_EQ(McpJson::parse(call["result"]["content"][0]["text"].get<std::string>())["guides"].size(), 1u);
}

}  // namespace
}  // namespace lorikeet
