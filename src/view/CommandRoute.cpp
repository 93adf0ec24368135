#include "view/CommandRoute.h"

namespace lorikeet {

CommandRoute RouteGuideCommand(std::uint16_t command) {
    switch (command) {
        case 201: return CommandRoute::Search;
        case 204: return CommandRoute::Previous;
        case 205: return CommandRoute::Next;
        case 206: return CommandRoute::Backward;
        case 207: return CommandRoute::Forward;
        // Setup and About look like key numbers, so they must be handed on by name.
        case 208:
        case 210: return CommandRoute::Frame;
        default: break;
    }
    if (command >= 501 && command <= 2420) return CommandRoute::GuideMenu;
    if (command < 256) return CommandRoute::Key;
    return CommandRoute::Frame;
}

}  // namespace lorikeet
