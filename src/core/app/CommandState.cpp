/*
 * Works out whether a command is enabled and checked from the rule in its table row and the
 * current context.
 */
#include "app/CommandState.h"

#include "resources/CommandTable.h"

namespace lorikeet {

CommandState StateOf(CommandId command, const CommandContext& context) {
    const CommandRow* menuRow = MenuRowOf(command);
    // The menu's row wins when there is one, as its rule governs the menu item.
    const CommandRow& row = menuRow ? *menuRow : RowOf(command);
    CommandState state;
    switch (row.Rule) {
        case Availability::Always: break;
        case Availability::GuideWindow: state.Enabled = context.GuideWindowActive; break;
        case Availability::Bookmarks: state.Enabled = context.BookmarkCount > 0; break;
        case Availability::StatusBarShown: state.Checked = context.StatusBarShown; break;
        case Availability::OutlineShown:
            state.Enabled = context.GuideWindowActive;
            // Without an active guide window the item is unchecked, whatever OutlineShown says.
            state.Checked = context.GuideWindowActive && context.OutlineShown;
            break;
    }
    return state;
}

}  // namespace lorikeet
