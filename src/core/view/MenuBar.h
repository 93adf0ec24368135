#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lorikeet {

// A text item of a popup menu: its text (DOS text for guide menus), its
// command number and its check mark.
struct MenuItemSpec {
    MenuItemSpec() = default;
    MenuItemSpec(std::string_view text, int command, bool checked = false, bool checkable = false,
                 std::string_view status = {})
        : text(text), command(command), checked(checked), checkable(checkable), status(status) {}

    std::string_view text;
    int command = 0;
    bool checked = false;
    bool checkable = false;  // frame items: guide items always carry a check mark
    std::string_view status;  // what the status line says while it is highlighted
};

// The frame's menu bar as the classic platform addresses it: by position from
// 0. While the active child is maximised the bar also holds that child's
// system menu at position 0 and its restore control at the end.
class MenuBar {
public:
    virtual ~MenuBar() = default;
    virtual int ItemCount() const = 0;
    // Inserts a popup with `title` and `items` before position `position`.
    virtual void InsertPopup(int position, std::string_view title, const std::vector<MenuItemSpec>& items) = 0;
    // Deletes the item at `position`; a popup goes with its items.
    virtual void DeleteAt(int position) = 0;
    // Sets or clears the check mark of item `item` (from 0) of the popup at `position`.
    virtual void CheckItem(int position, int item, bool on) = 0;
    virtual void Redraw() = 0;
};

}  // namespace lorikeet
