/*
 * Decides who handles a command, without carrying it out. With a guide window open RouteCommand
 * asks that window first, and the frame only gets what the window hands on; without one the frame
 * is asked at once. The caller acts on the routes in the result.
 */
#include "app/CommandRouting.h"

namespace lorikeet {

GuideCommandRoute RouteInGuideWindow(CommandId n) {
    switch (n) {
        case Command::Find:
            return GuideCommandRoute::Find;
        case Command::Previous:
        case Command::Next:
        case Command::Backward:
        case Command::Forward:
            return GuideCommandRoute::Navigation;
        case Command::Setup:
        case Command::About:
            // Below 256, so they must be handed on explicitly.
            return GuideCommandRoute::HandToFrame;
        default:
            break;
    }
    // Tested before the number range, so a guide menu command is routed as one whichever side of
    // FirstFrameCommand it lies on.
    if (IsGuideMenuCommand(n)) return GuideCommandRoute::GuideMenu;
    if (n < Command::FirstFrameCommand) return GuideCommandRoute::KeyCommand;
    return GuideCommandRoute::HandToFrame;
}

FrameCommandRoute RouteInFrame(CommandId n) {
    switch (n) {
        case Command::Open: return FrameCommandRoute::Open;
        case Command::CloseFrame: return FrameCommandRoute::CloseFrame;
        case Command::CloseAll: return FrameCommandRoute::CloseAll;
        case Command::Cascade: return FrameCommandRoute::Cascade;
        case Command::Tile: return FrameCommandRoute::Tile;
        case Command::ArrangeIcons: return FrameCommandRoute::ArrangeIcons;
        case Command::Setup: return FrameCommandRoute::Setup;
        case Command::About: return FrameCommandRoute::About;
        default: return FrameCommandRoute::Unhandled;
    }
}

CommandDestination RouteCommand(CommandId n, bool guideWindowOpen) {
    CommandDestination to;
    if (guideWindowOpen) {
        to.Guide = RouteInGuideWindow(n);
        if (to.Guide != GuideCommandRoute::HandToFrame) {
            to.InGuideWindow = true;
            return to;
        }
    }
    // With a guide window open, About arrives here with Guide still set to HandToFrame and gets
    // the frame route About.
    to.Frame = RouteInFrame(n);
    return to;
}

// RouteInFrame has no case for Exit, so the menu's item is turned into CloseFrame, which it knows.
CommandId MenuChoiceCommand(CommandId itemCommand) {
    return itemCommand == Command::Exit ? Command::CloseFrame : itemCommand;
}

}  // namespace lorikeet
