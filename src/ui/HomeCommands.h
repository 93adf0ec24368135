#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <string>
#include <vector>

#include "app/HandOver.h"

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

    // Once no modal dialog is open: the guides opened as the Open command
    // opens (one at an entry as Go To opens it), the frame brought to the
    // front, and then Go To shown with the name asked for.
    void OpenHandedOver(HandOverRequest request);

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
    std::vector<HandOverRequest> pending_;
    QTimer* pendingTimer_ = nullptr;
};

}  // namespace lorikeet
