#pragma once

#include <cstdint>

#include "base/Commands.h"
#include "guide/GuideFile.h"

namespace lorikeet {

class MenuBar;

// Where the guide menus stand in the frame's bar, which holds the frame's own
// menus (3, or 5 and Help at the end with the CUA bar) and, while the active
// child is maximised, its system menu in front and its restore control at the end.
struct MenuBarLayout {
    bool cuaMenus = false;
    bool childMaximised = false;
    int FirstGuideMenu() const { return 3 + (childMaximised ? 1 : 0) + (cuaMenus ? 2 : 0); }
    int ItemsAfterGuideMenus() const { return (childMaximised ? 1 : 0) + (cuaMenus ? 1 : 0); }
};

void AddGuideMenus(const GuideFile& guide, MenuBar& bar, MenuBarLayout layout);
void RemoveGuideMenus(MenuBar& bar, MenuBarLayout layout);
void CheckGuideMenuItem(int menu, int item, bool on, MenuBar& bar, MenuBarLayout layout);

// The guide window's action for commands 501 to 2420: moves the check mark and
// loads the item's entry. NoLink when the command names no item with a link,
// Nowhere when no entry starts where it leads; then nothing changed.
Follow GuideMenuCommand(CommandId n, GuideFile& guide, MenuBar* bar, MenuBarLayout layout);

}  // namespace lorikeet
