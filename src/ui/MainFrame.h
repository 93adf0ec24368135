#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "base/Commands.h"
#include "app/GuideWindowCascade.h"
#include "app/Placement.h"
#include "dialogs/SetupCommand.h"
#include "ui/GuideWindowOwner.h"
#include "view/GuideMenus.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;

namespace lorikeet {

class GuideWindow;
class QtMenuBar;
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
    GuideWindow* OpenGuideWindow(const std::string& name, std::uint32_t stateBits);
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateCaption();
    void ArrangeIcons();
    void FillWindowList();

    ViewerApp& app_;
    QMdiArea* mdi_;
    std::unique_ptr<QtMenuBar> bar_;
    QPointer<QMenu> windowListMenu_;
    std::vector<QPointer<QAction>> windowListActions_;
    GuideWindow* activeGuide_ = nullptr;
    QPointer<GuideWindow> activeChild_;
    bool closing_ = false;
    std::optional<ChildPlace> lastNewWindow_;
};

}  // namespace lorikeet
