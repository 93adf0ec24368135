#pragma once

#include <QIcon>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/Services.h"
#include "home/Bookmarks.h"
#include "app/WaitCursor.h"
#include "platform/MdiCaptionTranslator.h"
#include "platform/QtFontRegistry.h"
#include "platform/QtPointerSink.h"
#include "settings/Settings.h"

namespace lorikeet {

// What the whole run shares: the settings record, the services, the fonts,
// the wait cursor, the icon, the custom colours and the bookmarks. The
// application object holds it, and the frame and its windows reach it here
// without seeing the application's class.
class Program {
public:
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Settings& Config() { return settings_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    Services& Service() { return services_; }
    QtFontRegistry& FontRegistry() { return fonts_; }
    WaitCursor& Wait() { return waitCursor_; }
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

protected:
    // `settingsPath` is where LKT.INI lives; `services` shows the modal boxes and dialogs.
    Program(std::filesystem::path settingsPath, Services& services);
    ~Program() = default;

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
};

}  // namespace lorikeet
