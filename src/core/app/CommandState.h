#pragma once

#include <cstddef>

#include "base/Commands.h"

namespace lorikeet {

// What a command's availability depends on.
struct CommandContext {
    bool GuideWindowActive = false;
    bool StatusBarShown = true;
    std::size_t BookmarkCount = 0;
    bool OutlineShown = false;  // the active guide window shows its outline
};

// How the frame's menus show a command now.
struct CommandState {
    bool Enabled = true;
    bool Checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

CommandState StateOf(CommandId command, const CommandContext& context);

}  // namespace lorikeet
