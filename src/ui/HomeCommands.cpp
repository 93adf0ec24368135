#include "ui/HomeCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "app/HelpGuide.h"
#include "app/HomeMenus.h"
#include "base/Translate.h"
#include "dialogs/BookmarkCommands.h"
#include "home/HomeRules.h"
#include "platform/QtServices.h"
#include "settings/Settings.h"
#include "ui/GoToBox.h"
#include "ui/GoToCommands.h"
#include "ui/GuideDirectoryWindow.h"
#include "ui/GuideWindow.h"
#include "ui/GuideHost.h"
#include "ui/Program.h"
#include "view/EntryView.h"

namespace lorikeet {

namespace {

// How often guides handed over wait for a modal dialog to close.
constexpr int ModalRetryMs = 250;

void RemoveAll(QMenu* menu, std::vector<QPointer<QAction>>& actions) {
    for (const QPointer<QAction>& a : actions)
        if (a) {
            if (menu) menu->removeAction(a);
            delete a;
        }
    actions.clear();
}

}  // namespace

HomeCommands::HomeCommands(GuideHost& frame) : frame_(frame) {
    pendingTimer_ = new QTimer(this);
    pendingTimer_->setSingleShot(true);
    pendingTimer_->setInterval(ModalRetryMs);
    connect(pendingTimer_, &QTimer::timeout, this, &HomeCommands::OpenPendingHandOvers);
}

HomeCommands::~HomeCommands() {
    // The directory's choice of a guide calls back into this: it goes first, its scan with it.
    delete directory_.data();
}

GuideDirectoryWindow* HomeCommands::Directory() const { return directory_; }

void HomeCommands::AttachMenus(QMenu* first, QMenu* bookmarks) {
    recentActions_.clear();
    bookmarkActions_.clear();
    first_ = first;
    bookmarks_ = bookmarks;
    if (first) connect(first, &QMenu::aboutToShow, this, &HomeCommands::FillRecent);
    if (bookmarks) {
        // A bookmark's guide shows as its item's tip.
        bookmarks->setToolTipsVisible(true);
        connect(bookmarks, &QMenu::aboutToShow, this, &HomeCommands::FillBookmarks);
    }
}

void HomeCommands::FillRecent() {
    RemoveAll(first_, recentActions_);
    const RecentGuides& recent = frame_.App().Config().Recent;
    if (!first_ || recent.empty()) return;
    // Above Exit where the popup has it, else at its end, where the window list follows.
    QAction* before = nullptr;
    const QList<QAction*> actions = first_->actions();
    for (qsizetype i = 1; i < actions.size(); ++i)
        if (!actions[i]->isSeparator() && actions[i]->data().toInt() == Command::Exit && actions[i - 1]->isSeparator())
            before = actions[i - 1];
    const auto add = [&](QAction* a) {
        first_->insertAction(before, a);
        recentActions_.push_back(a);
    };
    auto* separator = new QAction(first_);
    separator->setSeparator(true);
    add(separator);
    for (std::size_t i = 0; i < recent.size(); ++i) {
        auto* a = new QAction(QString::fromStdString(RecentGuideItemText(i, recent[i])), first_);
        // Kept when gone, as the place it was; it cannot be opened now.
        a->setEnabled(GuideFileExists(recent[i]));
        const CommandId command = RecentGuideCommand(i);
        connect(a, &QAction::triggered, this, [this, command] { frame_.Dispatch(command); });
        add(a);
    }
}

void HomeCommands::FillBookmarks() {
    RemoveAll(bookmarks_, bookmarkActions_);
    const Bookmarks& marks = frame_.App().Marks();
    if (!bookmarks_ || marks.empty()) return;
    QAction* before = bookmarks_->actions().isEmpty() ? nullptr : bookmarks_->actions().front();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const CommandId command = BookmarkCommand(i);
        if (command == 0) break;
        auto* a = new QAction(QString::fromStdString(MenuLiteral(marks[i].Name)), bookmarks_);
        a->setToolTip(QString::fromStdString(DisplayPath(marks[i].Guide)));
        connect(a, &QAction::triggered, this, [this, command] { frame_.Dispatch(command); });
        bookmarks_->insertAction(before, a);
        bookmarkActions_.push_back(a);
    }
    auto* separator = new QAction(bookmarks_);
    separator->setSeparator(true);
    bookmarks_->insertAction(before, separator);
    bookmarkActions_.push_back(separator);
}

void HomeCommands::Command(Handler route, CommandId n) {
    switch (route) {
        case Handler::GuideDirectory: ShowDirectory(); break;
        case Handler::AddBookmark: AddBookmark(); break;
        case Handler::EditBookmarks: EditBookmarks(); break;
        case Handler::RecentGuide:
            if (const auto i = RecentGuideIndex(n)) OpenRecent(*i);
            break;
        case Handler::Bookmark:
            if (const auto i = BookmarkIndex(n)) OpenBookmark(*i);
            break;
        case Handler::Help: ShowHelp(); break;
        default: break;
    }
}

void HomeCommands::OpenRecent(std::size_t index) {
    const RecentGuides& recent = frame_.App().Config().Recent;
    if (index >= recent.size()) return;
    const std::string path = recent[index];  // opening reorders the list
    frame_.OpenUserGuide(path);
}

void HomeCommands::OpenOrActivate(const std::string& path) {
    if (GuideWindow* w = frame_.WindowOf(path)) {
        frame_.Activate(w);
    } else {
        frame_.OpenUserGuide(path);
    }
}

void HomeCommands::OpenBookmark(std::size_t index) {
    const Bookmarks& marks = frame_.App().Marks();
    if (index >= marks.size()) return;
    const Bookmark mark = marks[index];
    const GuidePosition place{mark.Offset, mark.Line};
    bool found = true;
    if (GuideWindow* w = frame_.WindowOf(mark.Guide)) {
        frame_.Activate(w);
        EntryView& view = w->View();
        if (PlaceToOpen(w->Guide(), place).Kept) {
            view.OpenEntryAt(place.Offset, place.Line);
        } else {
            view.OpenEntry(w->Guide().InitialEntry());
            found = false;
        }
        frame_.GuideWindowChanged(w);
    } else {
        GuideWindow* opened = frame_.OpenUserGuide(mark.Guide, place);
        if (!opened) return;
        found = opened->Guide().History().Current() == mark.Offset;
    }
    if (!found) frame_.ShowStatusMessage(Translated("Bookmarks", BookmarkGoneText));
}

void HomeCommands::AddBookmark() {
    GuideWindow* w = frame_.ActiveChild();
    if (!w) return;
    Program& app = frame_.App();
    const Bookmark proposal = ProposeBookmark(w->Guide(), w->Page());
    if (!AddBookmarkCommand(app.Service(), IdOf(&frame_.Window()), app.Marks(), proposal)) return;
    SaveBookmarks();
}

void HomeCommands::EditBookmarks() {
    Program& app = frame_.App();
    if (EditBookmarksCommand(app.Service(), IdOf(&frame_.Window()), app.Marks())) SaveBookmarks();
}

void HomeCommands::SaveBookmarks() {
    Program& app = frame_.App();
    if (app.Marks().Save(app.BookmarksPath())) return;
    const bool loadFailed = !app.BookmarksLoaded().Readable;
    const std::string text = BookmarksSaveFailureText(app.BookmarksPath(), loadFailed);
    // Why the file stays as it was was said at the start; a failure now is news.
    if (loadFailed) {
        frame_.ShowStatusMessage(text);
    } else {
        app.Service().MessageBox(IdOf(&frame_.Window()), text, Tr("Bookmarks", "Bookmarks"), MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

void HomeCommands::ShowDirectory() {
    if (!directory_) {
        directory_ = new GuideDirectoryWindow(&frame_.Window());
        directory_->OnOpen = [this](const std::string& path) {
            OpenOrActivate(path);
            frame_.Window().raise();
            frame_.Window().activateWindow();
        };
    }
    directory_->ShowAndScan(std::string(frame_.App().Config().NGDir.text()));
}

void HomeCommands::ShowHelp() {
    Program& app = frame_.App();
    const std::string path = FindHelpGuide(app.HelpGuidePaths);
    if (path.empty()) {
        app.Service().MessageBox(IdOf(&frame_.Window()), HelpGuideMissingText(app.HelpGuidePaths), Tr("Help", "Help"),
                                 MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // The program's own guide is no guide of the user's: it does not become a recent one.
    if (GuideWindow* w = frame_.WindowOf(path)) {
        frame_.Activate(w);
    } else {
        frame_.OpenUnrecordedGuide(path);
    }
}

void HomeCommands::OpenHandedOver(HandOverRequest request) {
    pending_.push_back(std::move(request));
    OpenPendingHandOvers();
}

void HomeCommands::OpenPendingHandOvers() {
    if (pending_.empty()) return;
    // Go To's own box gives way: what comes from outside replaces what was being typed.
    if (GoToBox* box = frame_.GoTo().Box(); box && QApplication::activePopupWidget() == box) box->hide();
    // A modal dialog owns the user's attention, and perhaps the active window.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        pendingTimer_->start();
        return;
    }
    // The frame comes forward first: the box naming the guides that failed shows over it.
    if (frame_.Window().isMinimized()) frame_.Window().showNormal();
    frame_.Window().show();
    frame_.Window().raise();
    frame_.Window().activateWindow();
    // Every guide that waited opens now, those that fail named in one box;
    // then those asked for at an entry, each in its window if one shows it.
    std::vector<std::string> paths;
    std::vector<HandOverGuide> atEntries;
    std::optional<std::string> name;
    for (HandOverRequest& request : std::exchange(pending_, {})) {
        for (HandOverGuide& guide : request.Guides) {
            if (guide.Offset)
                atEntries.push_back(std::move(guide));
            else
                paths.push_back(std::move(guide.Path));
        }
        if (request.GoTo) name = std::move(request.GoTo);
    }
    frame_.OpenUserGuides(paths);
    for (const HandOverGuide& guide : atEntries) frame_.GoTo().OpenAt(guide.Path, *guide.Offset);
    // Last, over the frame: the latest name asked for.
    if (name) frame_.GoTo().Show(QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size())));
}

}  // namespace lorikeet
