/*
 * Looks up a command's handler and decides whether the active guide window or the frame gets it.
 */
#include "app/CommandRouting.h"

namespace lorikeet {

CommandDestination RouteCommand(CommandId n, bool guideWindowOpen) {
    const Handler by = RowOf(n).By;
    if (!IsGuideWindowHandler(by)) return {false, by};
    if (!guideWindowOpen) return {false, Handler::None};
    return {true, by};
}

}  // namespace lorikeet
