#pragma once

#include <QIcon>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Services.h"
#include "home/Bookmarks.h"
#include "app/HandOver.h"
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

    // Loads the bookmarks, builds the frame (which loads the settings),
    // applies the saved placement, shows the frame, reopens the saved guides,
    // then opens `guides` as the Open command would.
    void Start(const std::vector<std::string>& guides = {}, bool show = true);

    // What a later start handed over (or this start's command line asked):
    // guides opened as the Open command would, the frame brought to the
    // front, Go To shown with a name. The server answers from the event
    // loop, which runs once Start has made the frame.
    void HandOver(HandOverRequest request);

    Settings& Config() { return settings_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    Services& Service() { return services_; }
    QtFontRegistry& FontRegistry() { return fonts_; }
    WaitCursor& Wait() { return waitCursor_; }
    MainFrame& Frame() { return *frame_; }
    const QIcon& ProgramIcon() const { return icon_; }
    // The colour chooser's custom colours, shared by the whole run.
    CustomColours& CustomColourTable() { return customColours_; }
    // The bookmarks, kept beside the settings file; what loading them found.
    Bookmarks& Marks() { return bookmarks_; }
    const std::filesystem::path& BookmarksPath() const { return bookmarksPath_; }
    const BookmarksLoad& BookmarksLoaded() const { return bookmarksLoad_; }
    // Where F1 looks for the help guide, in order (HelpGuideCandidates of the
    // program's folder unless set).
    std::vector<std::string> HelpGuidePaths;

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
    Bookmarks bookmarks_;
    std::filesystem::path bookmarksPath_;
    BookmarksLoad bookmarksLoad_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<AcceleratorFilter> accelerators_;
};

// An icon of the program's resources ("ICON1" to "ICON8") drawn from its SVG.
QIcon ResourceIcon(std::string_view name);

}  // namespace lorikeet
