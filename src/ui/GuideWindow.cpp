#include "ui/GuideWindow.h"

#include <QIcon>

#include "ui/GuideWindowOwner.h"
#include "platform/QtMenuBar.h"
#include "platform/QtServices.h"
#include "dialogs/FindTextCommand.h"
#include "ui/ViewerApp.h"
#include "app/StatusText.h"
#include "fonts/CodePage.h"
#include "fonts/FontAssociation.h"
#include "fonts/FontFactory.h"
#include "fonts/FontFile.h"
#include "home/HomeRules.h"
#include "settings/Settings.h"
#include "view/GuideMenus.h"
#include "view/GuideWindowRules.h"
#include "ui/GuideWindowView.h"

namespace lorikeet {

GuideWindow::GuideWindow(GuideWindowOwner& frame, int number)
    : frame_(frame), number_(number), guide_(&frame.App().Wait()) {}

GuideWindow* GuideWindow::Create(GuideWindowOwner& frame, int number, std::string_view name,
                                 ErrorCode& error, std::optional<GuidePosition> start) {
    ViewerApp& app = frame.App();
    auto* w = new GuideWindow(frame, number);
    GuideFile& guide = w->guide_;
    guide.Prepare();
    w->caption_ = GuideWindowCaption(name, number);
    guide.FontFileName = LookUpFontFile(app.Config().FileFonts, name);
    guide.Open(name, error);
    if (error != Error::None) {
        guide.Dispose();
        w->number_ = 0;  // nothing of this window reaches the settings
        delete w;
        return nullptr;
    }
    w->setObjectName(QString::fromLatin1(ClassName.data(), static_cast<qsizetype>(ClassName.size())));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QString::fromStdString(w->caption_));
    w->setWindowIcon(app.ProgramIcon());
    guide.CheckedMenu = 1;
    guide.CheckedItem = 1;
    const OpeningPlace opening = PlaceToOpen(guide, start);
    guide.GoToEntry(opening.Place.Offset);
    // Shown at once, without an owner: the window is not on the screen yet.
    for (ErrorCode fontError : ChooseWindowFonts(app.Config().FontDir.text(), guide.FontFileName, w->fonts_))
        ReportError(app.Service(), NoOwner, fontError);
    CreateFonts(app.FontRegistry(), w->fonts_);
    w->fontsCreated_ = true;
    w->view_ = new GuideWindowView(guide, w->fonts_, app.FontRegistry(), w);
    w->view_->OnMessage = [&frame](std::string_view text) { frame.ShowStatusMessage(text); };
    w->view_->OnSelectionChanged = [&frame, w] { frame.GuideWindowChanged(w); };
    EntryView& view = w->view_->View();
    view.ContentHeight = 0;
    view.ContentWidth = 0;
    view.RelayoutRequest = EntryView::RelayoutToTop;
    view.PaintingMode = EntryView::Quick;
    view.DosColours = app.Config().DosColours != 0;
    if (opening.Kept) view.ShowPlace(opening.Place.Line);
    w->setWidget(w->view_);
    frame.SetActiveGuideWindow(w);
    return w;
}

GuideWindow::~GuideWindow() {
    if (number_ == 0) return;  // a failed construction took nothing
    // The view paints from the guide and the fonts: it goes first.
    delete view_;
    view_ = nullptr;
    frame_.OnGuideWindowDestroyed(this);
    ViewerApp& app = frame_.App();
    if (fontsCreated_) DeleteFonts(app.FontRegistry(), fonts_);
    RememberGuidePlace(app.Config(), guide_);
    ForgetOpenFile(app.Config().OpenFiles, guide_.FileName.text());
    guide_.Dispose();
    // Qt has activated the next child by now: only a frame that still names this window forgets it.
    if (frame_.ActiveGuideWindow() == this) frame_.SetActiveGuideWindow(nullptr);
}

EntryView& GuideWindow::View() { return view_->View(); }

CodePage GuideWindow::Page() const { return CodePageForCharSet(fonts_.Slot(FontSet::StandardBase).Font.lfCharSet); }

GuideStatus GuideWindow::Status() const { return StatusOf(guide_, Page()); }

void GuideWindow::Command(CommandRoute route, CommandId n) {
    Services& services = frame_.App().Service();
    EntryView& view = View();
    switch (route) {
        case CommandRoute::Search: FindCommand(services, IdOf(this), find_, guide_, view); break;
        case CommandRoute::SearchAgain: SearchAgainCommand(services, IdOf(this), find_, guide_, view); break;
        case CommandRoute::Previous: view.Previous(); break;
        case CommandRoute::Next: view.Next(); break;
        case CommandRoute::Backward: view.Backward(); break;
        case CommandRoute::Forward: view.Forward(); break;
        case CommandRoute::GuideMenu:
            view.RememberPlace();
            view.Opened(GuideMenuCommand(n, guide_, &frame_.Bar(), frame_.Layout()));
            break;
        case CommandRoute::Key: view.KeyCommand(static_cast<std::uint8_t>(n)); break;
        case CommandRoute::Frame: break;  // the frame's own: routing never sends them here
    }
}

void GuideWindow::OnMdiActivate(bool active) {
    frame_.SetActiveGuideWindow(this);
    if (active) {
        frame_.AddGuideMenus();
    } else {
        frame_.RemoveGuideMenus();
    }
}

}  // namespace lorikeet
