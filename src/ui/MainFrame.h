#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandRouting.h"
#include "app/CommandState.h"
#include "base/Commands.h"
#include "app/GuideWindowCascade.h"
#include "app/Placement.h"
#include "base/ErrorCode.h"
#include "dialogs/SetupCommand.h"
#include "settings/GuidePositions.h"
#include "settings/Settings.h"
#include "ui/GuideHost.h"
#include "view/GuideMenus.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QLabel;
class QFrame;

namespace lorikeet {

class GoToCommands;
class GuideWindow;
class HomeCommands;
class QtMenuBar;
class SearchAllWindow;
class StartPage;
class Program;

// The main window: an MDI frame with one guide window per open guide, the
// menu bar of the settings' choice and the frame's own commands.
class MainFrame final : public QMainWindow, public SetupHost, public GuideHost {
    Q_OBJECT
public:
    // Loads the settings first, then sets up the caption and the menu bar.
    explicit MainFrame(Program& app);
    ~MainFrame() override;

    Program& App() override { return app_; }
    QMdiArea* Mdi() const { return mdi_; }
    MenuBar& Bar() override;
    MenuBarLayout Layout() const override;
    bool IsActiveChildMaximised() const;

    // The guide the user works with, as guide windows set it.
    GuideWindow* ActiveGuideWindow() const override { return activeGuide_; }
    void SetActiveGuideWindow(GuideWindow* window) override { activeGuide_ = window; }
    // The MDI client's active child, which keys and menu commands reach first.
    GuideWindow* ActiveChild() const override;
    std::vector<GuideWindow*> GuideWindows() const override;
    QWidget& Window() override { return *this; }

    // A command from a menu or a key: the active guide window first, else the frame.
    void Dispatch(CommandId n) override;
    // The frame's own handlers; `n` is the command (the recent guides and
    // bookmarks share a route each).
    void FrameCommand(Handler route, CommandId n = 0);
    GuideWindow* OpenCommand();
    // Opens `name`, made absolute, in a new guide window, at `start` or else
    // at the place the guide was left. An open that fails is reported in a
    // box, or given in `failure` for the caller to report.
    GuideWindow* OpenGuideWindow(const std::string& name, std::uint32_t stateBits, ErrorCode* failure = nullptr,
                                 std::optional<GuidePosition> start = std::nullopt);
    // What the user opens (the Open command, the command line, a hand-over, a
    // recent guide, the directory, a bookmark): as the user's window style
    // says, and recorded as the newest recent guide.
    GuideWindow* OpenUserGuide(const std::string& name, std::optional<GuidePosition> start = std::nullopt) override;
    GuideWindow* OpenUnrecordedGuide(const std::string& name) override;
    void OpenUserGuides(const std::vector<std::string>& names) override;
    // The first window that shows the guide at `path` (made absolute), or null.
    GuideWindow* WindowOf(const std::string& path) const override;
    // Brings a window to the front of the MDI area, restored if it was minimised.
    void Activate(GuideWindow* window) override;
    // The guide directory, recent guides, bookmarks, help and hand-over.
    HomeCommands& Home() { return *home_; }
    GoToCommands& GoTo() override { return *goTo_; }
    std::uint32_t UserLoadedStyle() const;
    std::uint32_t StartupStyle() const;
    void ReopenSavedFiles();
    void ApplyPlacement();
    void CapturePlacement() override;

    // The menu bar of `CUAMenus`, built anew.
    void InstallMenuBar();
    void AddGuideMenus() override;
    void RemoveGuideMenus() override;

    // What the Setup command asks of the frame.
    bool HasActiveGuideWindow() const override { return activeGuide_ != nullptr; }
    void ReplaceMenuBar(const MenuBarTemplate& bar) override;
    void SendRestoreOrMaximise(bool restore) override;
    void PostRestoreOrMaximise(bool restore) override;
    void OpenFontSetup(WindowId setupDialog) override;
    void ShowDosColours(bool on) override;
    void ShowDosScreen(bool on) override;
    void ShowTabs(bool on) override;

    // A guide window is going away.
    void OnGuideWindowDestroyed(GuideWindow* window) override;
    // The status bar: the active guide's title and place, and short messages.
    void GuideWindowChanged(GuideWindow* window) override;
    void ShowStatusMessage(std::string_view text) override;
    QString StatusTitle() const;
    QString StatusEntry() const;  // the name of the entry shown
    QString StatusPosition() const;
    // What the commands' availability depends on now.
    CommandContext Context() const;
    // The Search All Guides window, once the command has made it.
    SearchAllWindow* SearchAll() const;
    StartPage* Start() const { return startPage_; }
    // What loading the settings file found when the frame was made.
    const SettingsLoad& SettingsLoaded() const { return settingsLoad_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateCaption();
    void CascadeWindows();
    void ArrangeIcons();
    void FillWindowList();
    void UpdateStatus();
    // The start page stands in the empty frame, and only there.
    void UpdateStartPage();

    // How long a status message stands before the bar shows the guide again.
    static constexpr int StatusMessageMs = 6000;

    Program& app_;
    SettingsLoad settingsLoad_;
    QMdiArea* mdi_;
    std::unique_ptr<QtMenuBar> bar_;
    std::unique_ptr<HomeCommands> home_;
    std::unique_ptr<GoToCommands> goTo_;
    QPointer<QMenu> windowListMenu_;
    std::vector<QPointer<QAction>> windowListActions_;
    GuideWindow* activeGuide_ = nullptr;
    QPointer<GuideWindow> activeChild_;
    bool closing_ = false;
    QLabel* titleLabel_ = nullptr;
    QLabel* entryLabel_ = nullptr;
    QFrame* entryRule_ = nullptr;  // parts the entry's name from the title
    QLabel* positionLabel_ = nullptr;
    std::optional<ChildPlace> lastNewWindow_;
    QPointer<SearchAllWindow> searchAll_;
    StartPage* startPage_ = nullptr;  // one at a time, a child of the frame
};

}  // namespace lorikeet
