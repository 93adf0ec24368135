#pragma once

#include "base/Commands.h"
#include "resources/CommandTable.h"

namespace lorikeet {

// Where a command ends up: it goes first to the active guide window, if one
// is open, and reaches the frame only when the window hands it on. A guide
// window's command with no guide window open, and a number no row names,
// reach no one (Handler::None).
struct CommandDestination {
    bool InGuideWindow = false;
    Handler By = Handler::None;
    friend bool operator==(const CommandDestination&, const CommandDestination&) = default;
};
CommandDestination RouteCommand(CommandId n, bool guideWindowOpen);

}  // namespace lorikeet
