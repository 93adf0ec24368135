#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "index/NameCache.h"

namespace lorikeet {

class GuideFile;

using McpJson = nlohmann::ordered_json;

// What a tool gave: its answer, or a sentence saying why it could not.
struct ToolResult {
    McpJson Value;
    std::string Error;
};

// The tools an assistant reads guides with: list_guides, guide_menus,
// read_entry, search and lookup. The guides and folders given at the start
// bound everything they read: a guide asked for is opened only when it is
// one of them or lies inside one of the folders.
class GuideTools {
public:
    // `roots`: guides and folders; none is the current folder, whose guides
    // are then named from it ("a.ng", not "./a.ng"), as the search names them.
    explicit GuideTools(std::vector<std::string> roots);
    ~GuideTools();
    GuideTools(const GuideTools&) = delete;
    GuideTools& operator=(const GuideTools&) = delete;

    // Each tool's name, title, description, inputSchema and outputSchema.
    const McpJson& Definitions() const { return definitions_; }

    // Runs the tool `name` with its arguments (an object); nothing when no tool has that name.
    std::optional<ToolResult> Call(std::string_view name, const McpJson& arguments);

    // The most search hits and lookup names one answer holds.
    static constexpr int MaxLimit = 1000;
    // How many guides are kept open between calls.
    static constexpr std::size_t KeptOpen = 32;

private:
    struct Listed {
        std::string Open;   // the path opened
        std::string Shown;  // the path the answers name
    };
    struct Kept;

    std::vector<Listed> Guides(McpJson& unreadable) const;
    // The guide a tool names, opened, or null with `error` set.
    Kept* OpenGuide(const std::string& requested, std::string& error);
    std::optional<std::string> Resolve(const std::string& requested) const;
    std::string ShownPath(const std::string& path) const;
    std::int64_t EntryCount(const std::string& path, std::int64_t size, std::int64_t modified);

    ToolResult ListGuides(const McpJson& args);
    ToolResult GuideMenus(const McpJson& args);
    ToolResult ReadEntry(const McpJson& args);
    ToolResult Search(const McpJson& args);
    ToolResult Lookup(const McpJson& args);

    std::vector<std::string> roots_;
    bool implied_ = false;
    McpJson definitions_;
    std::vector<std::unique_ptr<Kept>> open_;  // most recently used last
    struct Counted {
        std::int64_t Size = 0, Modified = 0, Entries = 0;
    };
    std::map<std::string, Counted, std::less<>> entryCounts_;
    NameCache names_;  // in memory only: lookups read again only guides that changed
};

}  // namespace lorikeet
