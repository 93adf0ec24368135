#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "base/Commands.h"

class QAction;
class QMenu;
class QTimer;

namespace lorikeet {

class GuideDirectoryWindow;
class GuideHost;

// The frame's commands of a home for guides: the recent guides in the first
// popup, the Bookmarks popup with Add and Edit Bookmarks, the Guide
// Directory, the help guide, and the guides a later start hands over.
class HomeCommands final : public QObject {
    Q_OBJECT
public:
    explicit HomeCommands(GuideHost& frame);
    ~HomeCommands() override;

    // The popups of a new menu bar: the recent guides go into `first` above
    // the window list, the bookmarks into `bookmarks`, as each opens.
    void AttachMenus(QMenu* first, QMenu* bookmarks);
    void Command(Handler route, CommandId n);

    // Opened as the Open command opens, once no modal dialog is open; then
    // the frame comes to the front.
    void OpenHandedOver(const std::vector<std::string>& paths);

    // The directory window once shown, else null.
    GuideDirectoryWindow* Directory() const;
    // Opens `path` in a new window at its kept place, or activates the window that shows it.
    void OpenOrActivate(const std::string& path);

private:
    void FillRecent();
    void FillBookmarks();
    void OpenRecent(std::size_t index);
    void OpenBookmark(std::size_t index);
    void AddBookmark();
    void EditBookmarks();
    void SaveBookmarks();
    void ShowDirectory();
    void ShowHelp();
    void OpenPendingHandOvers();

    GuideHost& frame_;
    QPointer<QMenu> first_;
    QPointer<QMenu> bookmarks_;
    std::vector<QPointer<QAction>> recentActions_;
    std::vector<QPointer<QAction>> bookmarkActions_;
    QPointer<GuideDirectoryWindow> directory_;
    std::vector<std::vector<std::string>> pending_;
    QTimer* pendingTimer_ = nullptr;
};

}  // namespace lorikeet
