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
#include "ui/GuideWindowOwner.h"
#include "view/GuideMenus.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QLabel;

namespace lorikeet {

class GuideWindow;
class QtMenuBar;
class SearchAllWindow;
class ViewerApp;

// The main window: an MDI frame with one guide window per open guide, the
// menu bar of the settings' choice and the frame's own commands.
class MainFrame final : public QMainWindow, public SetupHost, public GuideWindowOwner {
    Q_OBJECT
public:
    // Loads the settings first, then sets up the caption and the menu bar.
    explicit MainFrame(ViewerApp& app);
    ~MainFrame() override;

    ViewerApp& App() override { return app_; }
    QMdiArea* Mdi() const { return mdi_; }
    MenuBar& Bar() override;
    MenuBarLayout Layout() const override;
    bool IsActiveChildMaximised() const;

    // The guide the user works with, as guide windows set it.
    GuideWindow* ActiveGuideWindow() const override { return activeGuide_; }
    void SetActiveGuideWindow(GuideWindow* window) override { activeGuide_ = window; }
    // The MDI client's active child, which keys and menu commands reach first.
    GuideWindow* ActiveChild() const;
    std::vector<GuideWindow*> GuideWindows() const;

    // A command from a menu or a key: the active guide window first, else the frame.
    void Dispatch(CommandId n);
    // The frame's own handlers.
    void FrameCommand(FrameCommandRoute route);
    GuideWindow* OpenCommand();
    // Opens `name` in a new guide window. An open that fails is reported in a
    // box, or given in `failure` for the caller to report.
    GuideWindow* OpenGuideWindow(const std::string& name, std::uint32_t stateBits, ErrorCode* failure = nullptr);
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

    // A guide window is going away.
    void OnGuideWindowDestroyed(GuideWindow* window) override;
    // The status bar: the active guide's title and place, and short messages.
    void GuideWindowChanged(GuideWindow* window) override;
    void ShowStatusMessage(std::string_view text) override;
    QString StatusTitle() const;
    QString StatusPosition() const;
    // What the commands' availability depends on now.
    CommandContext Context() const;
    // The Search All Guides window, once the command has made it.
    SearchAllWindow* SearchAll() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateCaption();
    void ArrangeIcons();
    void FillWindowList();
    void UpdateStatus();

    // How long a status message stands before the bar shows the guide again.
    static constexpr int StatusMessageMs = 6000;

    ViewerApp& app_;
    QMdiArea* mdi_;
    std::unique_ptr<QtMenuBar> bar_;
    QPointer<QMenu> windowListMenu_;
    std::vector<QPointer<QAction>> windowListActions_;
    GuideWindow* activeGuide_ = nullptr;
    QPointer<GuideWindow> activeChild_;
    bool closing_ = false;
    QLabel* titleLabel_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    std::optional<ChildPlace> lastNewWindow_;
    QPointer<SearchAllWindow> searchAll_;  // one at a time, a child of the frame
};

}  // namespace lorikeet
