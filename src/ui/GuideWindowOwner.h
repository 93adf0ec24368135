#pragma once

#include <string_view>

#include "view/GuideMenus.h"

namespace lorikeet {

class GuideWindow;
class MenuBar;
class Program;

// What a guide window needs of the frame it lives in: the program, the menu
// bar its guide menus stand in, and a word when it is activated, deactivated
// or destroyed. The frame implements it, so the window never sees the frame's class.
class GuideWindowOwner {
public:
    virtual Program& App() = 0;
    virtual MenuBar& Bar() = 0;
    virtual MenuBarLayout Layout() const = 0;
    // Set when a window is constructed or activated.
    virtual void SetActiveGuideWindow(GuideWindow* window) = 0;
    virtual GuideWindow* ActiveGuideWindow() const = 0;
    virtual void AddGuideMenus() = 0;
    virtual void RemoveGuideMenus() = 0;
    virtual void OnGuideWindowDestroyed(GuideWindow* window) = 0;
    // The window's entry or selection changed outside a command (a click).
    virtual void GuideWindowChanged(GuideWindow* window) = 0;
    // A short message that needs no answer, in the status bar.
    virtual void ShowStatusMessage(std::string_view text) = 0;

protected:
    ~GuideWindowOwner() = default;
};

}  // namespace lorikeet
