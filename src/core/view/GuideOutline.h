#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lorikeet {

class GuideFile;

// A guide's menus as a tree beside its text: each menu with its items, the
// captions as the menu bar shows them (UTF-8), each item's command the one
// its menu item gives.
struct OutlineItem {
    std::string Caption;
    std::int32_t Offset = 0;
    int Command = 0;
};
struct OutlineMenu {
    std::string Caption;
    std::vector<OutlineItem> Items;
};
std::vector<OutlineMenu> OutlineOf(const GuideFile& guide);

// The item to mark for the entry shown: the first whose entry it is, else
// none (menu and item from 1; 0, 0 for none).
struct OutlineMark {
    int Menu = 0, Item = 0;
    friend bool operator==(const OutlineMark&, const OutlineMark&) = default;
};
OutlineMark MarkFor(const std::vector<OutlineMenu>& outline, std::int32_t entryShown);

}  // namespace lorikeet
