#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Commands.h"
#include "settings/GuidePositions.h"
#include "ui/GuideWindowOwner.h"

class QWidget;

namespace lorikeet {

class GoToCommands;

// What the frame's tool windows and commands (the directory, the bookmarks,
// Search All Guides, Go To) need of it: the guide windows' owner, plus
// finding, opening and activating guide windows. The frame implements it, so
// they never see the frame's class.
class GuideHost : public GuideWindowOwner {
public:
    // The frame's window: the parent of tool windows, raised with them.
    virtual QWidget& Window() = 0;
    // A command as a menu or a key gives it.
    virtual void Dispatch(CommandId n) = 0;
    // The MDI client's active child, and every guide window in the frame.
    virtual GuideWindow* ActiveChild() const = 0;
    virtual std::vector<GuideWindow*> GuideWindows() const = 0;
    // The first window showing the guide at `path`, or null.
    virtual GuideWindow* WindowOf(const std::string& path) const = 0;
    virtual void Activate(GuideWindow* window) = 0;
    // What the user opens, as the user's window style says, recorded as the newest recent guide.
    virtual GuideWindow* OpenUserGuide(const std::string& name, std::optional<GuidePosition> start = std::nullopt) = 0;
    // The same, without becoming a recent guide (the program's own help).
    virtual GuideWindow* OpenUnrecordedGuide(const std::string& name) = 0;
    // Guides the user opens at one go (the command line, a hand-over): those
    // that fail are named in one box, however many there are.
    virtual void OpenUserGuides(const std::vector<std::string>& names) = 0;
    // Go To over the frame (a hand-over opens entries and names through it).
    virtual GoToCommands& GoTo() = 0;

protected:
    ~GuideHost() = default;
};

}  // namespace lorikeet
