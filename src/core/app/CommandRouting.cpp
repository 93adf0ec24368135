#include "app/CommandRouting.h"

namespace lorikeet {

CommandRoute RouteGuideCommand(CommandId n) {
    switch (n) {
        case Command::Find: return CommandRoute::Search;
        case Command::SearchAgain: return CommandRoute::SearchAgain;
        case Command::Previous: return CommandRoute::Previous;
        case Command::Next: return CommandRoute::Next;
        case Command::Backward: return CommandRoute::Backward;
        case Command::Forward: return CommandRoute::Forward;
        // Below 256, so they must be handed on explicitly.
        case Command::Setup:
        case Command::Help:
        case Command::About: return CommandRoute::Frame;
        default: break;
    }
    if (IsGuideMenuCommand(n)) return CommandRoute::GuideMenu;
    if (n < Command::FirstFrameCommand) return CommandRoute::Key;
    return CommandRoute::Frame;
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
        case Command::CloseWindow: return FrameCommandRoute::CloseWindow;
        case Command::NextWindow: return FrameCommandRoute::NextWindow;
        case Command::PreviousWindow: return FrameCommandRoute::PreviousWindow;
        case Command::StatusBar: return FrameCommandRoute::StatusBar;
        case Command::SearchAllGuides: return FrameCommandRoute::SearchAllGuides;
        case Command::CopyLine: return FrameCommandRoute::CopyLine;
        case Command::CopyEntry: return FrameCommandRoute::CopyEntry;
        case Command::SaveEntryAs: return FrameCommandRoute::SaveEntryAs;
        case Command::ExportGuide: return FrameCommandRoute::ExportGuide;
        case Command::PrintEntry: return FrameCommandRoute::PrintEntry;
        case Command::GuideDirectory: return FrameCommandRoute::GuideDirectory;
        case Command::AddBookmark: return FrameCommandRoute::AddBookmark;
        case Command::EditBookmarks: return FrameCommandRoute::EditBookmarks;
        case Command::Help: return FrameCommandRoute::Help;
        default: break;
    }
    if (n >= Command::FirstRecentGuide && n <= Command::LastRecentGuide) return FrameCommandRoute::RecentGuide;
    if (n >= Command::FirstBookmark && n <= Command::LastBookmark) return FrameCommandRoute::Bookmark;
    return FrameCommandRoute::Unhandled;
}

CommandDestination RouteCommand(CommandId n, bool guideWindowOpen) {
    CommandDestination to;
    if (guideWindowOpen) {
        to.Guide = RouteGuideCommand(n);
        if (to.Guide != CommandRoute::Frame) {
            to.InGuideWindow = true;
            return to;
        }
    }
    to.Frame = RouteInFrame(n);
    return to;
}

CommandId MenuChoiceCommand(CommandId itemCommand) {
    return itemCommand == Command::Exit ? Command::CloseFrame : itemCommand;
}

}  // namespace lorikeet
