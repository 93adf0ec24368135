#pragma once

#include "base/Commands.h"

namespace lorikeet {

// What a command's availability depends on.
struct CommandContext {
    bool GuideWindowActive = false;
    bool StatusBarShown = true;
};

// How the frame's menus show a command now.
struct CommandState {
    bool Enabled = true;
    bool Checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

CommandState StateOf(CommandId command, const CommandContext& context);

}  // namespace lorikeet
