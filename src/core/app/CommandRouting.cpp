#include "app/CommandRouting.h"

namespace lorikeet {

CommandDestination RouteCommand(CommandId n, bool guideWindowOpen) {
    const Handler by = RowOf(n).By;
    if (!IsGuideWindowHandler(by)) return {false, by};
    if (!guideWindowOpen) return {false, Handler::None};
    return {true, by};
}

CommandId MenuChoiceCommand(CommandId itemCommand) {
    const CommandRow* item = MenuRowOf(itemCommand);
    if (!item || item == &RowOf(itemCommand)) return itemCommand;
    // The item shares its number with a command reached first (Exit and End):
    // it carries out the first command of its own handler instead.
    for (const CommandRow& row : CommandTable())
        if (row.By == item->By && &RowOf(row.First) == &row) return row.First;
    return itemCommand;
}

}  // namespace lorikeet
