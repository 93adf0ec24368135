#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/CommandTable.h"

namespace lorikeet {

// One entry of a popup: a text item or a separator. A tab in the text
// separates the shortcut shown at the right; an ampersand marks the mnemonic.
struct MenuItem {
    std::string_view Text;
    CommandId Command = 0;
    bool Separator = false;
    bool Checkable = false;  // shows a check mark when its command's state is on
    std::string_view Status;  // what the status line says of it while it is highlighted
};

// A menu text as a screen reader is told it: the name, its mnemonic marker
// gone ("&&" is an ampersand), and apart from it the keys shown after the
// tab, as shown ("F3 or Ctrl+O") and one by one.
struct MenuTextParts {
    std::string Name;
    std::string Keys;
    std::vector<std::string> KeyList;
};
MenuTextParts SplitMenuText(std::string_view text);

struct MenuPopup {
    std::string_view Text;
    std::span<const MenuItem> Items;
    bool RightAligned = false;  // stands at the right end of the bar
};

// A menu bar, built from the command table. Positions in a bar count from 0, as the position-based
// menu operations do.
struct MenuBarTemplate {
    std::string_view Name;
    std::span<const MenuPopup> Popups;
};

// The popup that the list of open guide windows is attached to, with the
// recent guides above it.
inline constexpr int WindowListPopup = 0;
// The popup the bookmarks are listed in: before Window in the CUA bar, after Options in the other.
inline constexpr int CuaBookmarksPopup = static_cast<int>(CuaPopup::Bookmarks) - 1;
inline constexpr int AltBookmarksPopup = static_cast<int>(AltPopup::Bookmarks) - 1;

inline constexpr std::string_view CuaMenuBarName = "CUAMenu_Main";
inline constexpr std::string_view AltMenuBarName = "Menu_Main";

const MenuBarTemplate& CuaMenuBar();
const MenuBarTemplate& AltMenuBar();

// The bar that `CUAMenus` chooses: the CUA bar only for exactly 1.
const MenuBarTemplate& MainMenuBar(std::uint16_t cuaMenus);

// A bar by its resource name, compared without regard to ASCII case; null for
// an unknown name.
const MenuBarTemplate* FindMenuBar(std::string_view name);

}  // namespace lorikeet
