/*
 * Runs the program's frame: an MDI area of guide windows with a menu bar, a status bar and a start
 * page around it. Menu commands arrive in Dispatch, which passes them to the active guide window
 * or to FrameCommand, and from there some go on to HomeCommands or GoToCommands. The ways of
 * opening a guide meet in OpenGuideWindow and differ in who reports a failure and whether the
 * guide becomes a recent one. activeChild_ follows the MDI area's activation signal, and caption,
 * status bar and command states are derived from it. Settings are loaded in the constructor and
 * written in closeEvent, while the guide windows still exist.
 */
#include "ui/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/CommandRouting.h"
#include "app/FrameCaption.h"
#include "app/GuideArguments.h"
#include "app/HomeMenus.h"
#include "base/Translate.h"
#include "home/HomeRules.h"
#include "view/GuideWindowRules.h"
#include "ui/Program.h"
#include "app/WindowNumbering.h"
#include "app/WindowState.h"
#include "dialogs/AboutCommand.h"
#include "dialogs/FontSetup.h"
#include "dialogs/FontSetupHost.h"
#include "dialogs/FontSetupRunner.h"
#include "platform/QtMenuBar.h"
#include "platform/QtServices.h"
#include "resources/MainMenus.h"
#include "settings/Settings.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"
#include "ui/SearchAllWindow.h"
#include "ui/StartPage.h"
#include "ui/GoToCommands.h"
#include "ui/HomeCommands.h"

namespace lorikeet {

// The settings are loaded in the initialiser list, so the whole body can rely on them: the menu
// layout, the status bar and the tabs are all set up from Config().
MainFrame::MainFrame(Program& app)
    : app_(app), settingsLoad_(LoadSettings(app_.Config(), app_.SettingsPath())), mdi_(new QMdiArea(this)) {
    // Must exist before InstallMenuBar below: ReplaceMenuBar hands the new popups to
    // home_->AttachMenus.
    home_ = std::make_unique<HomeCommands>(*this);
    goTo_ = std::make_unique<GoToCommands>(*this);
    setObjectName("MainFrame");
    setWindowTitle(QString::fromStdString(FrameCaption({}, false)));
    setWindowIcon(app_.ProgramIcon());
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar asks back through these callbacks instead of keeping state of its own: a chosen item
    // goes to Dispatch, and an item's state is worked out from a Context made at that moment.
    bar_ = std::make_unique<QtMenuBar>(
        menuBar(), [this](int c) { Dispatch(static_cast<CommandId>(c)); },
        [this] { return IsActiveChildMaximised(); },
        [this](int c) { return StateOf(static_cast<CommandId>(c), Context()); });
    InstallMenuBar();
    // The signal also comes with a null window when no subwindow is active; OnSubWindowActivated
    // tells the cases apart.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::OnSubWindowActivated);
    titleLabel_ = new QLabel(this);
    entryLabel_ = new QLabel(this);
    positionLabel_ = new QLabel(this);
    // An empty label has no height: the bar keeps a line's height with nothing to show.
    titleLabel_->setMinimumHeight(titleLabel_->fontMetrics().height());
    // Named for what they show: the guide's own texts, never translated.
    titleLabel_->setObjectName(QStringLiteral("GuideTitle"));
    entryLabel_->setObjectName(QStringLiteral("EntryName"));
    entryRule_ = new QFrame(this);
    entryRule_->setFrameShape(QFrame::VLine);
    entryRule_->setFrameShadow(QFrame::Sunken);
    entryRule_->hide();
    statusBar()->addWidget(titleLabel_);
    statusBar()->addWidget(entryRule_);
    // The stretch of 1 gives this label the spare width, so title and rule stay at the left. A
    // temporary message from ShowStatusMessage covers these three widgets but not the position,
    // which is added as a permanent one.
    statusBar()->addWidget(entryLabel_, 1);
    statusBar()->addPermanentWidget(positionLabel_);
    statusBar()->setVisible(app_.Config().StatusBar != 0);
    // A child of the viewport, so it lies inside the MDI area's client space rather than being one
    // of its subwindows, and GuideWindows() does not count it.
    startPage_ = new StartPage(*this, mdi_->viewport());
    ShowTabs(app_.Config().TabbedWindows != 0);
}

void MainFrame::UpdateStartPage() {
    // Nothing to update once the destructor has begun, or before the constructor has made the
    // page.
    if (closing_ || !startPage_) return;
    startPage_->setVisible(GuideWindows().empty());
}

// Made anew for each query, so item states follow the active child, the settings and the number of
// bookmarks without anyone having to announce a change.
CommandContext MainFrame::Context() const {
    return {activeChild_ != nullptr, app_.Config().StatusBar != 0, app_.Marks().size(),
            activeChild_ && activeChild_->OutlineShown()};
}

SearchAllWindow* MainFrame::SearchAll() const { return searchAll_.data(); }

QString MainFrame::StatusTitle() const { return titleLabel_->text(); }

QString MainFrame::StatusEntry() const { return entryLabel_->text(); }

QString MainFrame::StatusPosition() const { return positionLabel_->text(); }

// Without an active child the labels are filled from a default GuideStatus, which clears what the
// last guide left there. The rule shows only when there is an entry name for it to set apart.
void MainFrame::UpdateStatus() {
    GuideStatus status;
    if (activeChild_) status = activeChild_->Status();
    titleLabel_->setText(QString::fromStdString(status.Title));
    entryLabel_->setText(QString::fromStdString(status.Entry));
    entryRule_->setVisible(!status.Entry.empty());
    positionLabel_->setText(QString::fromStdString(status.Position));
}

void MainFrame::ShowStatusMessage(std::string_view text) {
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    statusBar()->showMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), StatusMessageMs);
}

void MainFrame::GuideWindowChanged(GuideWindow* window) {
    if (window == activeChild_) UpdateStatus();
}

MainFrame::~MainFrame() {
    // Set before the windows go: UpdateStartPage, OnSubWindowActivated and OnGuideWindowDestroyed
    // read it to skip work on a frame that is being taken down.
    closing_ = true;
    // Every guide window goes while the frame is still whole; each takes its name out of the open files.
    for (GuideWindow* w : GuideWindows()) delete w;
    // Released here and not left to member destruction, since both hold a reference to this frame.
    // HomeCommands also deletes its directory window, a child of the frame, before Qt's base
    // destructor deletes the remaining children.
    goTo_.reset();
    home_.reset();
}

// Returns a new list in the MDI area's default order, that of creation, leaving out subwindows of
// other types. Because it is a copy, a caller may delete windows while looping over it, as the
// destructor does.
std::vector<GuideWindow*> MainFrame::GuideWindows() const {
    std::vector<GuideWindow*> windows;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (auto* g = qobject_cast<GuideWindow*>(w)) windows.push_back(g);
    return windows;
}

GuideWindow* MainFrame::ActiveChild() const { return activeChild_; }

MenuBar& MainFrame::Bar() { return *bar_; }

MenuBarLayout MainFrame::Layout() const { return {app_.Config().CUAMenus == 1, IsActiveChildMaximised()}; }

bool MainFrame::IsActiveChildMaximised() const { return activeChild_ && activeChild_->isMaximized(); }

void MainFrame::InstallMenuBar() { ReplaceMenuBar(MainMenuBar(app_.Config().CUAMenus)); }

// Rebuilds the bar from a template: old popups are deleted, new ones appended, then the filling
// handlers connected again. The Bookmarks popup's index is chosen by comparing the template's
// address with CuaMenuBar(), so pass that object itself; a copy of it would be taken for the other
// layout.
void MainFrame::ReplaceMenuBar(const MenuBarTemplate& bar) {
    // clear() leaves the popups, which the bar owns, behind: they go with their actions.
    for (QAction* a : menuBar()->actions()) delete a->menu();
    menuBar()->clear();
    windowListActions_.clear();
    // The popup it pointed to was deleted above. It stays null if the template has no popup at
    // WindowListPopup, and the window list is then not connected.
    windowListMenu_ = nullptr;
    int index = 0;
    std::vector<QMenu*> popups;
    for (const MenuPopup& popup : bar.Popups) {
        std::vector<MenuItemSpec> items;
        // A separator is passed on as an item with empty text and command 0, whatever the template
        // holds in those fields.
        for (const MenuItem& item : popup.Items)
            items.push_back({item.Separator ? "" : item.Text, item.Separator ? 0 : item.Command, false, item.Checkable,
                             item.Status});
        QMenu* menu = bar_->AppendPopup(popup.Text, items, popup.RightAligned);
        popups.push_back(menu);
        if (index++ == WindowListPopup) windowListMenu_ = menu;
    }
    // The recent guides fill in first, above the window list.
    const std::size_t bookmarks = static_cast<std::size_t>(&bar == &CuaMenuBar() ? CuaBookmarksPopup : AltBookmarksPopup);
    home_->AttachMenus(windowListMenu_, bookmarks < popups.size() ? popups[bookmarks] : nullptr);
    // Connected after AttachMenus on purpose: Qt calls the slots of a signal in the order they
    // were connected, so when the popup opens FillRecent runs before FillWindowList appends its
    // items at the end.
    if (windowListMenu_) connect(windowListMenu_, &QMenu::aboutToShow, this, &MainFrame::FillWindowList);
}

// Rebuilds the list each time the popup is about to show, so titles, order and check mark are
// current. The actions are held by QPointer because something else, such as the deletion of the
// popup, may have destroyed them first.
void MainFrame::FillWindowList() {
    if (!windowListMenu_) return;
    for (const QPointer<QAction>& a : windowListActions_)
        if (a) {
            windowListMenu_->removeAction(a);
            delete a;
        }
    windowListActions_.clear();
    const std::vector<GuideWindow*> windows = GuideWindows();
    if (windows.empty()) return;
    // The separator is remembered like the items, so that the next filling removes it too and
    // separators do not pile up.
    windowListActions_.push_back(windowListMenu_->addSeparator());
    int k = 1;
    for (GuideWindow* w : windows) {
        const QString title = QString::fromStdString(MenuLiteral(w->windowTitle().toStdString()));
        // The first nine windows get a digit as mnemonic: the second, titled Guide, becomes "&2
        // Guide", while the tenth shows its title alone. The title is put in last, so a "%1"
        // inside it is not taken for a placeholder.
        const QString text = k <= 9 ? QString("&%1 %2").arg(k).arg(title) : title;
        QAction* a = windowListMenu_->addAction(text);
        a->setCheckable(true);
        a->setChecked(w == activeChild_);
        // The window may be gone by the time the item is triggered; the QPointer is null then and
        // the click does nothing.
        QPointer<GuideWindow> target = w;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) mdi_->setActiveSubWindow(target);
        });
        windowListActions_.push_back(a);
        ++k;
    }
}

void MainFrame::AddGuideMenus() {
    // The qualification is needed: inside this member the plain name would find the member itself,
    // not the free function of the same name.
    if (activeGuide_) lorikeet::AddGuideMenus(activeGuide_->Guide(), *bar_, Layout());
}

void MainFrame::RemoveGuideMenus() { lorikeet::RemoveGuideMenus(*bar_, Layout()); }

void MainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
    UpdateStartPage();
    auto* next = qobject_cast<GuideWindow*>(window);
    if (!next) {
        // Focus left the MDI area: the classic client keeps its active child.
        // Only a child that is going away stops being active here.
        if (activeChild_ && activeChild_->isVisible() && !closing_) return;
        // Told while activeChild_ still points to it; the pointer is cleared afterwards, and
        // caption and status are brought up to date last, since both read it.
        if (activeChild_) activeChild_->OnMdiActivate(false);
        activeChild_ = nullptr;
        UpdateCaption();
        UpdateStatus();
        return;
    }
    // The same child can be announced again, for instance when focus returns after a null
    // activation that kept it. Stopping here spares it a second OnMdiActivate(true).
    if (next == activeChild_) return;
    // The child losing activation hears of it before the one gaining it.
    if (activeChild_) activeChild_->OnMdiActivate(false);
    // Set between the two notices, so during each of them activeChild_ names the window being
    // told.
    activeChild_ = next;
    next->OnMdiActivate(true);
    UpdateCaption();
    UpdateStatus();
}

void MainFrame::OnGuideWindowDestroyed(GuideWindow* window) {
    // The window is still listed while it goes: look once it has.
    if (!closing_) QTimer::singleShot(0, this, [this] { UpdateStartPage(); });
    // Clears the pointer to a window that is going away, so that no later command or status update
    // reaches it.
    if (activeChild_ == window) {
        activeChild_ = nullptr;
        if (!closing_) {
            // The dying window is not sent OnMdiActivate(false) from here, so the frame takes the
            // guide's menus out itself. activeChild_ is already null, so Layout() reports no
            // maximised child.
            RemoveGuideMenus();
            UpdateStatus();
        }
        UpdateCaption();
    }
}

void MainFrame::UpdateCaption() {
    // Qt adds a maximised child's caption to the frame's own (in our form, see
    // MdiCaptionTranslator); without one the frame shows its name alone.
    if (!IsActiveChildMaximised()) setWindowTitle(QString::fromStdString(FrameCaption({}, false)));
}

void MainFrame::Dispatch(CommandId n) {
    const CommandDestination to = RouteCommand(n, activeChild_ != nullptr);
    if (to.InGuideWindow) {
        // There is no null check here: the line relies on RouteCommand choosing a guide window
        // only when told that a child is active.
        activeChild_->Command(to.By, n);
        // Checked again because the command may have closed the window and cleared activeChild_.
        if (activeChild_) UpdateStatus();
    } else {
        FrameCommand(to.By, n);
    }
}

// Carries out what does not belong to a single guide window, plus some commands that act on the
// active child from outside. Those check activeChild_ themselves, as a command can arrive here
// with no guide open.
void MainFrame::FrameCommand(Handler route, CommandId n) {
    switch (route) {
    case Handler::Open: OpenCommand(); break;
    case Handler::CloseFrame: close(); break;
    case Handler::CloseAll: mdi_->closeAllSubWindows(); break;
    case Handler::Cascade: CascadeWindows(); break;
    case Handler::Tile: mdi_->tileSubWindows(); break;
    case Handler::ArrangeIcons: ArrangeIcons(); break;
    case Handler::Setup: {
        // Copied before the dialog runs, because the dialog edits the same Config() and the old
        // directory is needed for the comparison afterwards.
        const std::string folder(app_.Config().NGDir.text());
        SetupCommand(app_.Service(), IdOf(this), app_.Config(), *this);
        for (GuideWindow* w : GuideWindows()) w->View().SetSixLinePages(app_.Config().SixLinePages != 0);
        // Another NG directory: Go To and the start page read its guides' names.
        if (folder != app_.Config().NGDir.text()) goTo_->Refresh();
        break;
    }
    case Handler::About:
        AboutCommand(app_.Service(), IdOf(this), activeGuide_ ? &activeGuide_->Guide() : nullptr);
        break;
    case Handler::CloseWindow:
        if (activeChild_) activeChild_->close();
        break;
    case Handler::NextWindow: mdi_->activateNextSubWindow(); break;
    case Handler::PreviousWindow: mdi_->activatePreviousSubWindow(); break;
    case Handler::StatusBar:
        // Any value other than 0 counts as shown, so 1 or 5 turns to 0, and 0 turns to 1.
        app_.Config().StatusBar = app_.Config().StatusBar != 0 ? 0 : 1;
        statusBar()->setVisible(app_.Config().StatusBar != 0);
        break;
    case Handler::SearchAllGuides:
        if (!searchAll_) searchAll_ = new SearchAllWindow(*this);
        searchAll_->Present();
        break;
    case Handler::GoTo: goTo_->Show(); break;
    case Handler::Outline:
        if (activeChild_) activeChild_->ShowOutline(!activeChild_->OutlineShown());
        break;
    case Handler::CopyLine:
    case Handler::CopyEntry:
    case Handler::SaveEntryAs:
    case Handler::ExportGuide:
    case Handler::PrintEntry:
        if (activeChild_) {
            // The returned text is what there is to say about the outcome; an empty one leaves the
            // status bar as it is.
            if (const std::string said = activeChild_->TakeTextOut(route); !said.empty()) ShowStatusMessage(said);
        }
        break;
    case Handler::GuideDirectory:
    case Handler::AddBookmark:
    case Handler::EditBookmarks:
    case Handler::RecentGuide:
    case Handler::Bookmark:
    case Handler::Help: home_->Command(route, n); break;
    default: break;  // a guide window's, or no one's: nothing happens
    }
}

void MainFrame::CascadeWindows() {
    // Qt's own cascade shrinks every window to its smallest size: these keep a new window's.
    std::vector<QMdiSubWindow*> windows;
    // Creation order keeps the cascade the same whichever window was used last. Minimised and
    // hidden windows are left out and so take up no step in it.
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && !w->isHidden()) windows.push_back(w);
    if (windows.empty()) return;
    const QWidget* client = mdi_->viewport();
    const int titleBar = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front());
    // Maximised windows come back first, so the size does not measure the maximised area.
    for (QMdiSubWindow* w : windows)
        if (w->isMaximized()) w->showNormal();
    const std::vector<ChildPlace> places = CascadePlaces(windows.size(), client->width(), client->height(), titleBar);
    // Noted before the loop, because raising the windows one after another leaves the last of them
    // on top; the active one is brought forward again at the end.
    QMdiSubWindow* active = mdi_->activeSubWindow();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->setGeometry(places[i].X, places[i].Y, places[i].Width, places[i].Height);
        windows[i]->raise();
    }
    // OpenGuideWindow continues from this place, so the next guide opened lands one step after the
    // cascade's last window.
    lastNewWindow_ = places.back();
    if (active) mdi_->setActiveSubWindow(active);
}

void MainFrame::ArrangeIcons() {
    // Minimised children line up along the bottom of the client area, left to right.
    int x = 0;
    const int bottom = mdi_->viewport()->height();
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (!w->isMinimized()) continue;
        // Aligns the bottom edges: in a client area 600 high, a window 30 high goes to y 570. With
        // widths of 160 the windows start at x 0, 160 and 320.
        w->move(x, bottom - w->height());
        x += w->width();
    }
}

GuideWindow* MainFrame::OpenCommand() {
    FileDialogRequest request;
    request.Caption = Tr("Frame", "File Open");
    request.Directory = OpenDialogFolder(app_.Config());
    request.Pattern = GuideFileFilter();
    const std::optional<std::string> path = app_.Service().OpenFileDialog(IdOf(this), request);
    if (!path) return nullptr;
    return OpenUserGuide(*path);
}

GuideWindow* MainFrame::OpenUserGuide(const std::string& name, std::optional<GuidePosition> start) {
    GuideWindow* window = OpenGuideWindow(name, UserLoadedStyle(), nullptr, start);
    // Recorded under the file name the opened guide holds, not the name passed in, which may be
    // relative. A guide that failed to open is not recorded.
    if (window) NoteGuideOpened(app_.Config(), window->Guide().FileName.text());
    return window;
}

void MainFrame::OpenUserGuides(const std::vector<std::string>& names) {
    std::vector<FailedOpen> failures;
    for (const std::string& name : names) {
        ErrorCode error = Error::None;
        // Passing &error keeps OpenGuideWindow from showing a box of its own, so the failures can
        // be gathered and the remaining names still get their turn.
        if (GuideWindow* window = OpenGuideWindow(name, UserLoadedStyle(), &error)) {
            NoteGuideOpened(app_.Config(), window->Guide().FileName.text());
        } else {
            failures.push_back({name, error});
        }
    }
    if (!failures.empty())
        app_.Service().MessageBox(IdOf(this), OpenFailureText(failures), ErrorCaption(), MessageIcon::Stop,
                                  MessageButtons::Ok);
}

GuideWindow* MainFrame::OpenUnrecordedGuide(const std::string& name) { return OpenGuideWindow(name, UserLoadedStyle()); }

GuideWindow* MainFrame::WindowOf(const std::string& path) const {
    const std::string absolute = AbsoluteGuidePath(path);
    const std::vector<GuideWindow*> windows = GuideWindows();
    std::vector<std::string> open;
    // Built in step with `windows`, so the index WindowShowing finds in one list is valid in the
    // other.
    for (GuideWindow* w : windows) open.emplace_back(w->Guide().FileName.text());
    const std::optional<std::size_t> at = WindowShowing(open, absolute.empty() ? path : absolute);
    return at ? windows[*at] : nullptr;
}

void MainFrame::Activate(GuideWindow* window) {
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    mdi_->setActiveSubWindow(window);
}

// Opens a guide in a new window, placed, shown and activated, and returns null on failure. With
// `failure` given the error is handed back silently; without it a message box reports the error
// here. It does not look for a window already showing the guide: callers that want that ask
// WindowOf first.
GuideWindow* MainFrame::OpenGuideWindow(const std::string& given, std::uint32_t stateBits, ErrorCode* failure,
                                        std::optional<GuidePosition> start) {
    // One key for the open files, the recent guides and the positions, whatever the working directory.
    const std::string absolute = AbsoluteGuidePath(given);
    const std::string& name = absolute.empty() ? given : absolute;
    // A bookmark names the place; the guide's kept zoom still holds.
    const std::optional<GuidePosition> kept = app_.Config().Positions.Find(name);
    if (!start) {
        start = kept;
    } else if (kept) {
        // A start given by the caller keeps its offset and line and takes over only the zoom; with
        // no start given, the whole kept position is used.
        start->Zoom = kept->Zoom;
    }
    // Read now, because activating the new window below changes activeChild_ and with it the
    // answer.
    const bool wasMaximised = IsActiveChildMaximised();
    repaint();
    std::vector<int> numbers;
    for (GuideWindow* w : GuideWindows()) numbers.push_back(w->WindowNumber());
    const int number = LowestFreeWindowNumber(numbers);
    ErrorCode error = Error::None;
    GuideWindow* window = number > 0 ? GuideWindow::Create(*this, number, name, error, start) : nullptr;
    if (window) {
        mdi_->addSubWindow(window);
        const QWidget* client = mdi_->viewport();
        // `numbers` was gathered before this window was made, so empty means no other guide is
        // open: the cascade then starts afresh instead of continuing from lastNewWindow_.
        const ChildPlace place =
            NextCascadePlace(client->width(), client->height(),
                             window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                             numbers.empty() ? std::nullopt : lastNewWindow_);
        window->setGeometry(place.X, place.Y, place.Width, place.Height);
        lastNewWindow_ = place;
        // Maximising or restoring a window need not change which one is active, so the activation
        // signal alone would not keep the caption right.
        connect(window, &QMdiSubWindow::windowStateChanged, this, [this] { UpdateCaption(); });
        if (stateBits & WindowStyle::Minimize) {
            window->showMinimized();
        } else if (stateBits & WindowStyle::Maximize) {
            window->showMaximized();
        } else {
            window->show();
        }
        mdi_->setActiveSubWindow(window);
    }
    if (failure) *failure = error;
    if (error != Error::None && !failure)
        app_.Service().MessageBox(IdOf(this), OpenFailureText({{given, error}}), ErrorCaption(), MessageIcon::Stop,
                                  MessageButtons::Ok);
    // A guide opened while the active one was maximised is maximised too, even if stateBits asked
    // for another state.
    if (wasMaximised && window) window->showMaximized();
    // Only a guide that opened is reopened at the next start: one that failed
    // would fail again, and say so, at every start.
    SortedStringList& open = app_.Config().OpenFiles;
    // The absolute name is stored when there is one, and the check keeps a guide opened in two
    // windows from being listed twice.
    if (window && !open.Contains(name)) open.Insert(name);
    return window;
}

std::uint32_t MainFrame::UserLoadedStyle() const {
    return lorikeet::UserLoadedStyle(app_.Config().UserZoom1, app_.Config().UserZoom2);
}

std::uint32_t MainFrame::StartupStyle() const {
    return lorikeet::StartupStyle(app_.Config().AutoZoom1, app_.Config().AutoZoom2);
}

void MainFrame::ReopenSavedFiles() {
    // A copy: opening a guide may add to the list, a failure keeps its name in it.
    const std::vector<std::string> names(app_.Config().OpenFiles.begin(), app_.Config().OpenFiles.end());
    std::vector<FailedOpen> failures;
    for (const std::string& name : names) {
        ErrorCode error = Error::None;
        // Goes straight to OpenGuideWindow, past the NoteGuideOpened call of the user's own ways
        // of opening, so a restart does not reorder the recent guides.
        if (OpenGuideWindow(name, StartupStyle(), &error)) continue;
        failures.push_back({name, error});
        ForgetOpenFile(app_.Config().OpenFiles, name);
    }
    // One box for them all, not one each.
    if (!failures.empty())
        app_.Service().MessageBox(IdOf(this), ReopenFailureText(failures), ErrorCaption(), MessageIcon::Stop,
                                  MessageButtons::Ok);
}

void MainFrame::ApplyPlacement() {
    const PlacementPlan plan = lorikeet::ApplyPlacement(app_.Config());
    if (plan.SetPlacement) {
        const PlacementRect& r = plan.Placement.NormalPosition;
        // Turns edges into a size: Left 100 and Right 740 give a width of 640. A rectangle whose
        // edges are crossed gives 0 instead of a negative size.
        setGeometry(r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top));
    }
    // Posted to the event loop, so the frame is maximised after the geometry above is set, which
    // remains the size to restore to.
    if (plan.PostMaximise) QTimer::singleShot(0, this, [this] { showMaximized(); });
}

void MainFrame::CapturePlacement() {
    WindowPlacement placement;
    // Maximised is tested first: Qt can report a minimised window as maximised as well, and such a
    // frame is then saved as maximised.
    placement.ShowCmd = isMaximized() ? ShowState::Maximized : isMinimized() ? ShowState::Minimized : ShowState::Normal;
    placement.MaxPosition = {frameGeometry().left(), frameGeometry().top()};
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    // The edges are left plus width and top plus height, because QRect::right() and bottom() lie
    // one pixel short of that. ApplyPlacement subtracts them again, so a width of 640 comes back
    // as 640.
    placement.NormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                normal.top() + normal.height()};
    lorikeet::CapturePlacement(placement, app_.Config());
}

void MainFrame::SendRestoreOrMaximise(bool restore) {
    if (restore) {
        showNormal();
    } else {
        showMaximized();
    }
}

void MainFrame::PostRestoreOrMaximise(bool restore) {
    // Runs on the next turn of the event loop; with `this` as its context the call is dropped if
    // the frame is destroyed before then.
    QTimer::singleShot(0, this, [this, restore] { SendRestoreOrMaximise(restore); });
}

void MainFrame::OpenFontSetup(WindowId setupDialog) {
    GuideWindow* w = activeGuide_;
    if (!w) return;
    // Lives on the stack, and the lambda below captures by reference, so both are valid only until
    // this call returns.
    GuideWindowFontSetupHost host(w->Guide(), w->View(), w->Fonts(), app_.FontRegistry(), app_.Service(),
                                  app_.Config(), app_.CustomColourTable());
    lorikeet::OpenFontSetup(&host, [&](FontSetupDialog& dialog) {
        return RunFontSetupDialog(app_.Service(), setupDialog, dialog);
    });
}

void MainFrame::ShowDosColours(bool on) {
    for (GuideWindow* w : GuideWindows()) w->View().SetDosColours(on);
}

void MainFrame::ShowTabs(bool on) {
    mdi_->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    // The settings below concern the tab bar, which the subwindow view does not have.
    if (!on) return;
    mdi_->setTabsClosable(true);
    mdi_->setTabsMovable(true);
    mdi_->setDocumentMode(true);
}

void MainFrame::ShowDosScreen(bool on) {
    for (GuideWindow* w : GuideWindows())
        w->ViewWidget()->SetColourScheme(on ? ColourScheme::DosScreen : ColourScheme::Desktop);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The settings are written while every guide window is still open, so the
    // open files saved are all of them, and where each was left.
    CapturePlacement();
    // Must come before SaveSettings below, which writes Config() out: a place noted later would
    // miss the file.
    for (GuideWindow* w : GuideWindows())
        RememberGuidePlace(app_.Config(), w->Guide(), static_cast<std::uint16_t>(w->View().Zoom()));
    // A file that could not be read is left alone (the start said so); a failed
    // write is said on the error stream: no box may hold an ending session open.
    if (settingsLoad_.Readable && !SaveSettings(app_.Config(), app_.SettingsPath())) {
        // Read at once, since translating and building the message below may call library
        // functions that overwrite errno.
        const int error = errno;
        const std::string said = Filled(Tr("Settings", "lorikeet: the settings could not be written to %1: %2"),
                                        {DisplayPath(app_.SettingsPath().string()), std::strerror(error)});
        std::fprintf(stderr, "%s\n", said.c_str());
    }
    // Accepted even when the settings could not be written; a failed save does not keep the
    // program open.
    event->accept();
}

}  // namespace lorikeet
