#pragma once

#include <QIcon>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HandOver.h"
#include "ui/Program.h"

namespace lorikeet {

class AcceleratorFilter;
class MainFrame;

// The application object: it holds what the run shares (Program) and the
// main frame, and runs the start-up and shut-down orders.
class ViewerApp final : public Program {
public:
    // `settingsPath` is where LKT.INI lives; `services` shows the modal boxes and dialogs.
    ViewerApp(std::filesystem::path settingsPath, Services& services);
    ~ViewerApp();

    // Loads the bookmarks, builds the frame (which loads the settings),
    // applies the saved placement, shows the frame, reopens the saved guides,
    // then opens `guides` as the Open command would.
    void Start(const std::vector<std::string>& guides = {}, bool show = true);

    // What a later start handed over (or this start's command line asked):
    // guides opened as the Open command would, the frame brought to the
    // front, Go To shown with a name. The server answers from the event
    // loop, which runs once Start has made the frame.
    void HandOver(HandOverRequest request);

    MainFrame& Frame() { return *frame_; }

private:
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<AcceleratorFilter> accelerators_;
};

// An icon of the program's resources ("ICON1" to "ICON8") drawn from its SVG.
QIcon ResourceIcon(std::string_view name);

}  // namespace lorikeet
