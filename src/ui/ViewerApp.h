#pragma once

#include <QIcon>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Services.h"
#include "app/WaitCursor.h"
#include "platform/MdiCaptionTranslator.h"
#include "platform/QtFontRegistry.h"
#include "platform/QtPointerSink.h"
#include "settings/Settings.h"

namespace lorikeet {

class AcceleratorFilter;
class MainFrame;

// The application object: it owns the settings record, the wait cursor, the
// fonts and the main frame, and runs the start-up and shut-down orders.
class ViewerApp {
public:
    // `settingsPath` is where LKT.INI lives; `services` shows the modal boxes and dialogs.
    ViewerApp(std::filesystem::path settingsPath, Services& services);
    ~ViewerApp();
    ViewerApp(const ViewerApp&) = delete;
    ViewerApp& operator=(const ViewerApp&) = delete;

    // Builds the frame (which loads the settings), applies the saved placement,
    // shows the frame, reopens the saved guides, then opens `guides` as the
    // Open command would.
    void Start(const std::vector<std::string>& guides = {}, bool show = true);

    Settings& Config() { return settings_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    Services& Service() { return services_; }
    QtFontRegistry& FontRegistry() { return fonts_; }
    WaitCursor& Wait() { return waitCursor_; }
    MainFrame& Frame() { return *frame_; }
    bool HasFrame() const { return frame_ != nullptr; }
    const QIcon& ProgramIcon() const { return icon_; }
    // The colour chooser's custom colours, shared by the whole run.
    CustomColours& CustomColourTable() { return customColours_; }

private:
    std::filesystem::path settingsPath_;
    Services& services_;
    QtPointerSink pointer_;
    WaitCursor waitCursor_;
    Settings settings_;
    QtFontRegistry fonts_;
    QIcon icon_;
    CustomColours customColours_;
    MdiCaptionTranslator captions_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<AcceleratorFilter> accelerators_;
};

// An icon of the program's resources ("ICON1" to "ICON8") drawn from its SVG.
QIcon ResourceIcon(std::string_view name);

}  // namespace lorikeet
