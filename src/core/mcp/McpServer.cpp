#include "mcp/McpServer.h"

#include <exception>

namespace lorikeet {

namespace {

// JSON-RPC's error codes.
namespace Rpc {
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
}  // namespace Rpc

// A fault of a request, answered as a JSON-RPC error.
struct Fault {
    int Code = 0;
    std::string Message;
};

std::string Line(const McpJson& message) {
    // Text that is not UTF-8 never reaches a message: each bad byte becomes U+FFFD rather than no answer.
    return message.dump(-1, ' ', false, McpJson::error_handler_t::replace);
}

std::string ErrorAnswer(const McpJson& id, int code, std::string message) {
    return Line(McpJson{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::move(message)}}}});
}

constexpr const char* Instructions =
    "Reads Norton Guides databases (.ng help files). list_guides names the guides; guide_menus gives a guide's "
    "menus and the offsets of their entries; read_entry reads an entry at an offset; search finds text in the "
    "entries; lookup finds entries by name (a function's, a command's).";

}  // namespace

McpServer::McpServer(GuideTools& tools, std::string version) : tools_(tools), version_(std::move(version)) {}

std::string McpServer::TooLong() const {
    return ErrorAnswer(nullptr, Rpc::InvalidRequest, "The message is larger than 1 MB and was not read.");
}

std::string McpServer::Handle(std::string_view message) {
    const McpJson request = McpJson::parse(message, nullptr, false);
    if (request.is_discarded()) return ErrorAnswer(nullptr, Rpc::ParseError, "Parse error: the message is not JSON.");
    if (!request.is_object())
        return ErrorAnswer(nullptr, Rpc::InvalidRequest, "A message is one JSON-RPC object; batches are not taken.");
    const auto idAt = request.find("id");
    const bool hasId = idAt != request.end();
    if (hasId && !idAt->is_string() && !idAt->is_number_integer())
        return ErrorAnswer(nullptr, Rpc::InvalidRequest, "The id of a request is a string or a whole number.");
    const McpJson id = hasId ? *idAt : McpJson(nullptr);
    const auto version = request.find("jsonrpc");
    if (version == request.end() || *version != "2.0")
        return ErrorAnswer(id, Rpc::InvalidRequest, "The message does not say \"jsonrpc\": \"2.0\".");
    const auto method = request.find("method");
    if (method == request.end()) {
        // A client's answer to a request of ours; we send none, so there is nothing to do with it.
        if (hasId && (request.contains("result") || request.contains("error"))) return {};
        return ErrorAnswer(id, Rpc::InvalidRequest, "The message has no method.");
    }
    if (!method->is_string()) return ErrorAnswer(id, Rpc::InvalidRequest, "The method is not a string.");
    // Notifications (initialized, cancelled) need nothing done: every request is answered before the next is read.
    if (!hasId) return {};
    const auto paramsAt = request.find("params");
    if (paramsAt != request.end() && !paramsAt->is_object())
        return ErrorAnswer(id, Rpc::InvalidParams, "The params of a request are an object.");
    static const McpJson none = McpJson::object();
    const McpJson& params = paramsAt != request.end() ? *paramsAt : none;
    try {
        bool found = true;
        McpJson result = Dispatch(method->get_ref<const std::string&>(), params, found);
        if (!found) return ErrorAnswer(id, Rpc::MethodNotFound, "Method not found: " + method->get<std::string>());
        if (result.is_string()) return ErrorAnswer(id, Rpc::InvalidParams, result.get<std::string>());
        return Line(McpJson{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
    } catch (const std::exception& e) {
        // No fault of one request ends the server; out of memory included.
        return ErrorAnswer(id, Rpc::InternalError, std::string("Internal error: ") + e.what());
    }
}

// The result of a method, or a string: the sentence of an invalid-params error.
McpJson McpServer::Dispatch(const std::string& method, const McpJson& params, bool& found) {
    if (method == "initialize") return Initialize(params);
    if (method == "ping") return McpJson::object();
    if (method == "tools/list") {
        McpJson tools = tools_.Definitions();
        // The older protocol knows neither titles nor output schemas.
        if (protocol_ == McpOldestVersion)
            for (McpJson& tool : tools) {
                tool.erase("title");
                tool.erase("outputSchema");
            }
        return McpJson{{"tools", std::move(tools)}};
    }
    if (method == "tools/call") return CallTool(params);
    found = false;
    return nullptr;
}

McpJson McpServer::Initialize(const McpJson& params) {
    const auto asked = params.find("protocolVersion");
    if (asked == params.end() || !asked->is_string()) return "initialize needs the client's protocolVersion.";
    // The version asked for when we speak it, else our newest: the client then decides whether to go on.
    protocol_ = *asked == McpOldestVersion ? McpOldestVersion : McpNewestVersion;
    return McpJson{{"protocolVersion", protocol_},
                   {"capabilities", {{"tools", {{"listChanged", false}}}}},
                   {"serverInfo", {{"name", "lorikeet-cli"}, {"version", version_}}},
                   {"instructions", Instructions}};
}

McpJson McpServer::CallTool(const McpJson& params) {
    const auto name = params.find("name");
    if (name == params.end() || !name->is_string()) return "tools/call needs the name of a tool.";
    const auto argumentsAt = params.find("arguments");
    if (argumentsAt != params.end() && !argumentsAt->is_object()) return "The arguments of a tool are an object.";
    static const McpJson none = McpJson::object();
    const std::optional<ToolResult> result =
        tools_.Call(name->get_ref<const std::string&>(), argumentsAt != params.end() ? *argumentsAt : none);
    if (!result) return "Unknown tool: " + name->get<std::string>();
    if (!result->Error.empty())
        return McpJson{{"content", McpJson::array({{{"type", "text"}, {"text", result->Error}}})}, {"isError", true}};
    McpJson answer{{"content", McpJson::array({{{"type", "text"}, {"text", Line(result->Value)}}})}};
    if (protocol_ != McpOldestVersion) answer["structuredContent"] = result->Value;
    answer["isError"] = false;
    return answer;
}

}  // namespace lorikeet
