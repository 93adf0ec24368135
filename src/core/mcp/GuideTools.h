#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shelf/Shelf.h"

namespace lorikeet {

using McpJson = nlohmann::ordered_json;

// What a tool gave: its answer, or a sentence saying why it could not.
struct ToolResult {
    McpJson Value;
    std::string Error;
};

// The tools an assistant reads guides with: list_guides, guide_menus,
// read_entry, search and lookup. The guides and folders given at the start
// bound everything they read: a guide is named as the shelf names it
// (relative to its folder) and opened only when the shelf resolves the name
// inside them.
class GuideTools {
public:
    // `roots`: guides and folders; none is the current folder.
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
    // Guides whose entry starts are kept between calls.
    static constexpr std::size_t KeptStarts = 32;

private:
    struct Starts;
    struct Listed {
        std::string Name;  // the shelf's
        GuideListing Listing;
    };

    std::vector<Listed> Guides(McpJson& unreadable, bool& incomplete) const;
    std::string ShelfName(const std::string& name) const;
    // The guide a tool names, opened, or null with `error` set.
    std::shared_ptr<const ShelfGuide> OpenGuide(const std::string& name, std::string& error) const;
    bool MayStartEntry(const std::shared_ptr<const ShelfGuide>& guide, GuideFile& reader, std::int32_t offset);
    std::int64_t EntryCount(const std::string& name, const GuideListing& listing);

    ToolResult ListGuides(const McpJson& args);
    ToolResult GuideMenus(const McpJson& args);
    ToolResult ReadEntry(const McpJson& args);
    ToolResult Search(const McpJson& args);
    ToolResult Lookup(const McpJson& args);

    std::vector<std::string> roots_;
    Shelf shelf_;
    McpJson definitions_;
    std::vector<std::unique_ptr<Starts>> starts_;  // most recently used last
    struct Counted {
        std::uint64_t Size = 0;
        std::int64_t Modified = 0, Entries = 0;
    };
    std::map<std::string, Counted, std::less<>> entryCounts_;
};

}  // namespace lorikeet
