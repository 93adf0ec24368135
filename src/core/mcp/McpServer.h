#pragma once

#include <string>
#include <string_view>

#include "mcp/GuideTools.h"

namespace lorikeet {

// The protocol versions answered, the newest first.
inline constexpr std::string_view McpNewestVersion = "2025-06-18";
inline constexpr std::string_view McpOldestVersion = "2024-11-05";

// The Model Context Protocol over JSON-RPC 2.0, one message in, one answer
// out, with the guide tools as its only capability. Every fault of a message
// is answered and the server goes on; nothing here writes anywhere.
class McpServer {
public:
    McpServer(GuideTools& tools, std::string version);

    // The answer to one message (a line without its newline), or nothing for
    // a notification and for a response the client sent.
    std::string Handle(std::string_view message);
    // The answer to a message the reader refused for its size.
    std::string TooLong() const;

    // The version agreed at initialize; empty before it.
    const std::string& ProtocolVersion() const { return protocol_; }

private:
    McpJson Dispatch(const std::string& method, const McpJson& params, bool& found);
    McpJson Initialize(const McpJson& params);
    McpJson CallTool(const McpJson& params);

    GuideTools& tools_;
    std::string version_;
    std::string protocol_;
};

}  // namespace lorikeet
