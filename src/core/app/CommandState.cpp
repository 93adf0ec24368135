#include "app/CommandState.h"

namespace lorikeet {

CommandState StateOf(CommandId command, const CommandContext& context) {
    CommandState state;
    switch (command) {
        case Command::CloseWindow:
        case Command::NextWindow:
        case Command::PreviousWindow:
        case Command::CopyLine:
        case Command::CopyEntry:
        case Command::SaveEntryAs:
        case Command::ExportGuide:
        case Command::PrintEntry: state.Enabled = context.GuideWindowActive; break;
        case Command::AddBookmark: state.Enabled = context.GuideWindowActive; break;
        case Command::EditBookmarks: state.Enabled = context.BookmarkCount > 0; break;
        case Command::StatusBar: state.Checked = context.StatusBarShown; break;
        default: break;
    }
    return state;
}

}  // namespace lorikeet
