/*
 * Builds, runs and tears down one MDI child around an open guide. Create opens the guide first,
 * then makes fonts, view, outline and find bar and ties them together with callbacks. Commands
 * arrive through Command and mouse choices through the view's callback, and both paths refresh the
 * outline mark and the find bar. A search of the whole guide is held in findJob_ and advances
 * slice by slice on this thread; commands, clicks and typing in the find bar end it before they go
 * on. The destructor depends on its order: view first, then fonts, then what the settings keep of
 * the guide, and the guide itself last.
 */
#include "ui/GuideWindow.h"

#include <QIcon>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Translate.h"
#include "ui/GuideWindowOwner.h"
#include "platform/QtMenuBar.h"
#include "platform/QtServices.h"
#include "dialogs/ExportCommands.h"
#include "dialogs/FindTextCommand.h"
#include "ui/Program.h"
#include "app/StatusText.h"
#include "text/CodePage.h"
#include "fonts/FontAssociation.h"
#include "fonts/FontFactory.h"
#include "fonts/FontFile.h"
#include "home/HomeRules.h"
#include "settings/Settings.h"
#include "view/GuideMenus.h"
#include "view/GuideOutline.h"
#include "view/GuideWindowRules.h"
#include "ui/FindBarWidget.h"
#include "view/ZoomSteps.h"
#include "ui/GuideWindowView.h"

namespace lorikeet {

GuideWindow::GuideWindow(GuideWindowOwner& frame, int number)
    : frame_(frame), number_(number), guide_(&frame.App().Wait()) {
    // A timer of interval zero fires once the event loop has dealt with what is waiting, so keys
    // and painting get their turn between two slices.
    findTimer_.setInterval(0);
    connect(&findTimer_, &QTimer::timeout, this, &GuideWindow::FindSlice);
}

GuideWindow* GuideWindow::Create(GuideWindowOwner& frame, int number, std::string_view name,
                                 ErrorCode& error, std::optional<GuidePosition> start) {
    Program& app = frame.App();
    auto* w = new GuideWindow(frame, number);
    GuideFile& guide = w->guide_;
    guide.Prepare();
    guide.FontFileName = LookUpFontFile(app.Config().FileFonts, name);
    guide.Open(name, error);
    // The box says what the file is when it is there but cannot be read.
    if (error == Error::FileNotFound) error = OpenErrorOf(guide.OpenErrno);
    if (error != Error::None) {
        // Disposed here because the destructor returns early when the number is 0 and never
        // reaches its own Dispose.
        guide.Dispose();
        w->number_ = 0;  // nothing of this window reaches the settings
        delete w;
        return nullptr;
    }
    w->setObjectName(QString::fromLatin1(ClassName.data(), static_cast<qsizetype>(ClassName.size())));
    // Closing the window therefore runs the destructor, which is where the guide's place and zoom
    // are remembered.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowIcon(app.ProgramIcon());
    guide.CheckedMenu = 1;
    guide.CheckedItem = 1;
    const OpeningPlace opening = PlaceToOpen(guide, start);
    guide.GoToEntry(opening.Place.Offset);
    // Shown at once, without an owner: the window is not on the screen yet.
    for (ErrorCode fontError : ChooseWindowFonts(app.Config().FontDir.text(), guide.FontFileName, w->fonts_))
        ReportError(app.Service(), NoOwner, fontError);
    CreateFonts(app.FontRegistry(), w->fonts_);
    // Tells the destructor that there are fonts to give back to the registry with DeleteFonts.
    w->fontsCreated_ = true;
    // The title is DOS text in the page of the window's standard font.
    w->caption_ = GuideWindowCaption(name, StoredToUtf8(guide.Title.view(), w->Page()), number);
    w->setWindowTitle(QString::fromStdString(w->caption_));
    w->view_ = new GuideWindowView(guide, w->fonts_, app.FontRegistry(), w);
    w->view_->OnMessage = [&frame](std::string_view text) { frame.ShowStatusMessage(text); };
    // A function and not a value: the view asks for the page anew each time it refreshes its
    // accessible text.
    w->view_->PageOf = [w] { return w->Page(); };
    w->view_->OnSelectionChanged = [&frame, w] {
        // The reader has moved on: a hit arriving now would pull the selection away.
        w->StopFind();
        // A double click may have opened another entry, so the mark and the find bar follow just
        // as they do after a command.
        w->MarkOutline();
        w->UpdateFindBar(true);
        frame.GuideWindowChanged(w);
    };
    EntryView& view = w->view_->View();
    view.SetDosColours(app.Config().DosColours != 0);
    view.SetSixLinePages(app.Config().SixLinePages != 0);
    w->view_->SetColourScheme(app.Config().DosScreen != 0 ? ColourScheme::DosScreen : ColourScheme::Desktop);
    // The zoom is taken from the kept position even when its place in the guide no longer holds.
    if (start) view.SetZoom(start->Zoom);
    // GoToEntry chose the entry before there was a view; the line within it can be restored only
    // now.
    if (opening.Kept) view.ShowPlace(opening.Place.Line);
    auto* split = new QSplitter(Qt::Horizontal, w);
    w->outline_ = new QTreeWidget(split);
    w->outline_->setObjectName(QStringLiteral("Outline"));
    w->outline_->setAccessibleName(QObject::tr("Outline"));
    w->outline_->setHeaderHidden(true);
    // Click focus keeps the tree out of the Tab order.
    w->outline_->setFocusPolicy(Qt::ClickFocus);
    w->outlineMenus_ = OutlineOf(guide);
    // One top item for each menu and one child for each of its items, in the order of
    // outlineMenus_. MarkOutline finds items by position, so nothing may be sorted, skipped or
    // added in between.
    for (const OutlineMenu& menu : w->outlineMenus_) {
        auto* top = new QTreeWidgetItem(w->outline_, {QString::fromStdString(menu.Caption)});
        for (const OutlineItem& item : menu.Items) {
            auto* leaf = new QTreeWidgetItem(top, {QString::fromStdString(item.Caption)});
            leaf->setData(0, Qt::UserRole, item.Command);
        }
    }
    w->outline_->expandAll();
    QObject::connect(w->outline_, &QTreeWidget::itemActivated, w, [w](QTreeWidgetItem* item) {
        // A menu's heading carries no data, which reads as 0, so choosing it does nothing.
        if (const int command = item->data(0, Qt::UserRole).toInt(); command > 0) {
            w->Command(Handler::GuideMenu, static_cast<CommandId>(command));
            w->view_->setFocus(Qt::OtherFocusReason);
        }
    });
    // One click is enough to choose: it is passed on as an activation, so that mouse and keyboard
    // share the handler above.
    QObject::connect(w->outline_, &QTreeWidget::itemClicked, w, [w](QTreeWidgetItem* item) {
        emit w->outline_->itemActivated(item, 0);
    });
    split->addWidget(w->outline_);
    split->addWidget(w->view_);
    // Extra width goes to the view, at index 1; the outline, with a factor of 0, keeps its own.
    split->setStretchFactor(1, 1);
    split->setSizes({180, 600});
    w->outline_->hide();
    auto* body = new QWidget(w);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(split, 1);
    w->findBarStrip_ = new FindBarWidget(body);
    column->addWidget(w->findBarStrip_);
    w->findBarStrip_->OnTextChanged = [w](const QString& text) {
        w->StopFind();
        // Type works on the entry shown, so the update that follows passes false: finding no hits
        // here is a result, not a sign that marks are still to be made.
        w->findBar_.Type(text.toStdString(), w->guide_, w->View(), w->Page());
        w->UpdateFindBar(false);
    };
    w->findBarStrip_->OnStep = [w](bool backward) {
        w->StopFind();
        w->RunFind(w->findBar_.Step(w->guide_, w->View(), w->Page(), backward));
    };
    w->findBarStrip_->OnClose = [w] { w->CloseFindBar(); };
    w->setWidget(body);
    w->MarkOutline();
    // Last of all: the view, the outline and the find bar exist by now, so the frame is handed a
    // finished window.
    frame.SetActiveGuideWindow(w);
    return w;
}

GuideWindow::~GuideWindow() {
    // The steps of StopFind without its message, which would go out through a view about to be
    // deleted.
    if (findJob_) {
        findTimer_.stop();
        findJob_.reset();
        frame_.App().Wait().TickWaitCursor(false);
    }
    if (number_ == 0) return;  // a failed construction took nothing
    // Read while the view still exists, for RememberGuidePlace below.
    const auto zoom = static_cast<std::uint16_t>(view_ ? view_->View().Zoom() : NormalZoom);
    // The view paints from the guide and the fonts: it goes first.
    delete view_;
    // Deleting a child widget takes it off its parent's list, so Qt does not delete it a second
    // time. The null keeps MarkOutline and others that test view_ from using it while the frame is
    // told.
    view_ = nullptr;
    frame_.OnGuideWindowDestroyed(this);
    Program& app = frame_.App();
    if (fontsCreated_) DeleteFonts(app.FontRegistry(), fonts_);
    // This and the next call read the guide's place and file name, so both must come before
    // Dispose.
    RememberGuidePlace(app.Config(), guide_, zoom);
    ForgetOpenFile(app.Config().OpenFiles, guide_.FileName.text());
    guide_.Dispose();
    // Qt has activated the next child by now: only a frame that still names this window forgets it.
    if (frame_.ActiveGuideWindow() == this) frame_.SetActiveGuideWindow(nullptr);
}

EntryView& GuideWindow::View() { return view_->View(); }

void GuideWindow::ShowOutline(bool shown) {
    if (!outline_) return;
    // Visibility first, since MarkOutline returns at once while the tree is hidden.
    outline_->setVisible(shown);
    MarkOutline();
}

// isHidden asks for the tree's own state, so an opened outline counts as shown even while the
// window around it is not on the screen.
bool GuideWindow::OutlineShown() const { return outline_ && !outline_->isHidden(); }

void GuideWindow::MarkOutline() {
    // A hidden outline is marked when it is shown.
    if (!outline_ || !view_ || outline_->isHidden()) return;
    const OutlineMark mark = MarkFor(outlineMenus_, view_->View().EntryShown());
    for (int i = 0; i < outline_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* menu = outline_->topLevelItem(i);
        for (int j = 0; j < menu->childCount(); ++j) {
            QTreeWidgetItem* item = menu->child(j);
            // The mark counts from 1 and the tree from 0: Menu 2, Item 3 is child 2 of top item 1.
            // All items are visited so that the old one loses its bold; a mark of 0 fits none and
            // leaves the current item where it was.
            const bool marked = mark.Menu == i + 1 && mark.Item == j + 1;
            QFont font = item->font(0);
            font.setBold(marked);
            item->setFont(0, font);
            if (marked) outline_->setCurrentItem(item);
        }
    }
}

GuideStatus GuideWindow::Status() const { return StatusOf(guide_, Page()); }

// Worked out from the font's character set at each call, so it means something only after
// ChooseWindowFonts has filled fonts_. Create observes this when it converts the title.
CodePage GuideWindow::Page() const {
    return CodePageForCharSet(fonts_.Slot(FontSet::StandardBase).Font.lfCharSet);
}

void GuideWindow::OpenFindBar() {
    if (!findBarStrip_) return;
    // Taken before Open, so that opening a bar already open does not run Type again.
    const bool shown = FindBarShown();
    findBarStrip_->Open();
    // Reopened on its old text: its hits in the entry shown.
    if (!shown && !findBarStrip_->Text().isEmpty()) findBar_.Type(findBar_.Text(), guide_, View(), Page());
    UpdateFindBar(false);
}

void GuideWindow::CloseFindBar() {
    if (!findBarStrip_) return;
    findBarStrip_->hide();
    // The marks leave the entry but findBar_ keeps its text, from which OpenFindBar makes them
    // again.
    View().SetFound({});
    view_->setFocus(Qt::OtherFocusReason);
}

bool GuideWindow::FindBarShown() const { return findBarStrip_ && !findBarStrip_->isHidden(); }

// `remark` is true where another entry may have come up, and false right after Type. Marks are
// renewed only when the view has none, so hits already marked stay; the count is shown either way.
void GuideWindow::UpdateFindBar(bool remark) {
    if (!FindBarShown()) return;
    EntryView& view = View();
    // Another entry came with no marks of its own.
    if (remark && view.Found().empty()) findBar_.Mark(guide_, view, Page());
    findBarStrip_->ShowCount(QString::fromStdString(FindBarCountText(view.Found(), view.Highlight())),
                             !view.Found().empty());
}

void GuideWindow::StopFind() {
    // Callers need not ask first: with no search at work the status bar is left alone.
    if (!findJob_) return;
    findTimer_.stop();
    findJob_.reset();
    frame_.App().Wait().TickWaitCursor(false);
    View().ShowMessage(Translated("FindText", FindStoppedText));
}

// Takes whatever the find commands return; an empty job is passed over. The callers have ended any
// earlier search by now, so findJob_ is free to be set.
void GuideWindow::RunFind(std::optional<FindTextJob> job) {
    if (!job) return;
    auto owned = std::make_unique<FindTextJob>(std::move(*job));
    if (owned->Scope != FindScope::Global) {
        // The entry shown is in memory: done at once.
        owned->Search->Run();
        ShowFindResult(*owned, frame_.App().Service(), IdOf(this), View());
        UpdateFindBar(true);
        return;
    }
    findJob_ = std::move(owned);
    // The first slice runs at once, so a hit close by is shown without the timer being started.
    FindSlice();
}

void GuideWindow::FindSlice() {
    if (!findJob_) return;
    const auto until = FindTextSearch::Clock::now() + FindSliceTime;
    // A slice that ends undecided leaves the job in findJob_, and the repeating timer comes back
    // for it. Only the first such slice has to start the timer.
    if (findJob_->Search->Step(FindSliceBytes, until) == FindState::Searching) {
        frame_.App().Wait().TickWaitCursor(true);
        if (!findTimer_.isActive()) findTimer_.start();
        return;
    }
    findTimer_.stop();
    frame_.App().Wait().TickWaitCursor(false);
    // Taken out of the member before the result is shown: while ShowFindResult runs, Finding is
    // already false and a call to StopFind has nothing to end.
    const std::unique_ptr<FindTextJob> done = std::move(findJob_);
    ShowFindResult(*done, frame_.App().Service(), IdOf(this), View());
    UpdateFindBar(true);
    // The end may come on a timer tick, outside any command, so the frame has to be told.
    frame_.GuideWindowChanged(this);
}

void GuideWindow::Command(Handler route, CommandId n) {
    if (findJob_) {
        StopFind();
        if (route == Handler::Key && n == Command::LastMenu) return;
    }
    Services& services = frame_.App().Service();
    EntryView& view = View();
    switch (route) {
        case Handler::Find: RunFind(FindCommand(services, IdOf(this), find_, guide_, view, Page())); break;
        case Handler::SearchAgain:
            RunFind(SearchAgainCommand(services, IdOf(this), find_, guide_, view, Page()));
            break;
        // Returns instead of breaking: OpenFindBar has made its own update and no other entry has
        // come up.
        case Handler::FindBar: OpenFindBar(); return;
        case Handler::SearchForward:
        case Handler::SearchBackward:
            RunFind(SearchAgainCommand(services, IdOf(this), find_, guide_, view, Page(),
                                       route == Handler::SearchForward ? FindDirection::Forward
                                                                       : FindDirection::Backward));
            break;
        case Handler::Previous: view.Previous(); break;
        case Handler::Next: view.Next(); break;
        case Handler::Backward: view.Backward(); break;
        case Handler::Forward: view.Forward(); break;
        case Handler::GuideMenu:
            // The place has to be kept before GuideMenuCommand moves the guide to another entry.
            view.RememberPlace();
            view.Opened(GuideMenuCommand(n, guide_, &frame_.Bar(), frame_.Layout()));
            break;
        // Only the low byte goes on, so a key's command number has to lie between 0 and 255.
        case Handler::Key: view.KeyCommand(static_cast<std::uint8_t>(n)); break;
        case Handler::Zoom: view.SetZoom(ZoomAfter(n, view.Zoom())); break;
        default: break;  // the frame's own: routing never sends them here
    }
    // Any of them may have shown another entry.
    MarkOutline();
    UpdateFindBar(true);
}

void GuideWindow::OnMdiActivate(bool active) {
    // Done on deactivation too, so that the menus are added and removed alike after the frame has
    // been given this window.
    frame_.SetActiveGuideWindow(this);
    if (active) {
        frame_.AddGuideMenus();
    } else {
        frame_.RemoveGuideMenus();
    }
}

std::string GuideWindow::TakeTextOut(Handler route) {
    Services& services = frame_.App().Service();
    // The text's attributes follow the view: colour codes while it shows DOS colours, bold codes
    // otherwise.
    const EntrySource source{guide_, fonts_, {Page(), View().DosColours() ? AttributeCodes::Colours : AttributeCodes::Bold}};
    // Text the mouse selected is what the copy keys take.
    const std::optional<TextRange>& selection = View().MouseSelection();
    if (selection && (route == Handler::CopyLine || route == Handler::CopyEntry))
        return CopySelectionCommand(services, source, *selection);
    // Saving, exporting and printing come here even with a mouse selection and take no notice of
    // it. Any other route gives an empty text, which means nothing to report.
    switch (route) {
        case Handler::CopyLine: return CopyLineCommand(services, source);
        case Handler::CopyEntry: return CopyEntryCommand(services, source);
        case Handler::SaveEntryAs: return SaveEntryAsCommand(services, IdOf(this), source);
        case Handler::ExportGuide: return ExportGuideCommand(services, IdOf(this), source);
        case Handler::PrintEntry: return PrintEntryCommand(services, IdOf(this), source);
        default: return {};
    }
}

}  // namespace lorikeet
