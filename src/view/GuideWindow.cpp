/*
 * Creates, runs and takes down the window of one open guide. Create works in stages, since each
 * needs the one before: the guide is opened, its fonts are chosen and created, and the view is
 * built over both. The destructor goes the other way, view first, then fonts, then guide. In
 * between, Command hands each command to the part that handles it, and OnMdiActivate keeps the
 * frame's guide menus in step with the active window.
 */
#include "view/GuideWindow.h"

#include <QIcon>

#include "app/MainFrame.h"
#include "platform/QtMenuBar.h"
#include "platform/QtServices.h"
#include "search/TextSearch.h"
#include "app/ViewerApp.h"
#include "fonts/FontAssociation.h"
#include "fonts/FontFactory.h"
#include "fonts/FontFile.h"
#include "settings/Settings.h"
#include "view/GuideMenus.h"
#include "view/GuideWindowView.h"

namespace lorikeet {

// The limit counts bytes, not characters, so the cut can fall inside a UTF-8 character; what is
// left of such a character is removed as well.
std::string GuideWindowCaption(std::string_view name, int number) {
    std::string caption = std::string(name) + " (" + std::to_string(number) + ")";
    if (caption.size() > static_cast<std::size_t>(GuideWindow::CaptionLimit)) {
        caption.resize(GuideWindow::CaptionLimit);
        // Drop a character cut in two.
        std::size_t end = caption.size();
        // Steps back over continuation bytes (10xxxxxx), so that caption[lead - 1] is the byte
        // that starts the last character.
        std::size_t lead = end;
        while (lead > 0 && (static_cast<unsigned char>(caption[lead - 1]) & 0xC0) == 0x80) --lead;
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(caption[lead - 1]);
            // The first byte tells how long the character should be. A caption cut after E2 82
            // holds 2 of 3 bytes, so both are dropped.
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (end - (lead - 1) < need) caption.resize(lead - 1);
        }
    }
    return caption;
}

GuideWindow::GuideWindow(MainFrame& frame, int number, std::uint32_t stateBits)
    : frame_(frame), number_(number), stateBits_(stateBits), guide_(&frame.App().Wait()) {}

// Returns null with `error` set when the guide cannot be opened, and no window is left behind.
// Otherwise the window deletes itself when it is closed.
GuideWindow* GuideWindow::Create(MainFrame& frame, int number, std::string_view name, std::uint32_t stateBits,
                                 ErrorCode& error) {
    ViewerApp& app = frame.App();
    auto* w = new GuideWindow(frame, number, stateBits);
    GuideFile& guide = w->guide_;
    guide.Prepare();
    w->caption_ = GuideWindowCaption(name, number);
    guide.FontFileName = LookUpFontFile(app.Config().FileFonts, name);
    guide.Open(name, error);
    if (error != Error::None) {
        // The destructor returns at once for number 0, so the guide has to be disposed of here.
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
    guide.GoToEntry(guide.InitialEntry());
    ChooseWindowFonts(app.Service(), app.Config().FontDir.text(), guide.FontFileName, w->fonts_);
    CreateFonts(app.FontRegistry(), w->fonts_);
    // Tells the destructor that there are fonts to give back to the registry.
    w->fontsCreated_ = true;
    w->view_ = new GuideWindowView(guide, w->fonts_, app.FontRegistry(), w);
    EntryView& view = w->view_->View();
    view.ContentHeight = 0;
    view.ContentWidth = 0;
    // The content size stays zero until the first paint, which meets this request, measures the
    // lines and sets the scroll ranges.
    view.RelayoutRequest = EntryView::RelayoutToTop;
    view.PaintingMode = EntryView::Quick;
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
    // The first entry naming this guide, in any case, leaves the list of open files.
    SortedStringList& open = app.Config().OpenFiles;
    const std::string key = AsciiLower(guide_.FileName.text());
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (AsciiLower(open[i]) == key) {
            open.RemoveAt(i);
            // One entry at most is removed; another that differs only in case stays in the list.
            break;
        }
    }
    guide_.Dispose();
    frame_.SetActiveGuideWindow(nullptr);
}

EntryView& GuideWindow::View() { return view_->View(); }

// SearchAgain is taken before the view is asked. For other commands the view answers with a route,
// and a route not listed here needs nothing more from the window.
void GuideWindow::Command(CommandId n) {
    Services& services = frame_.App().Service();
    if (n == Command::SearchAgain) {
        SearchAgainCommand(services, IdOf(this), find_, guide_, View());
        return;
    }
    switch (View().Command(n)) {
    case CommandRoute::Search:
        FindCommand(services, IdOf(this), find_, guide_, View());
        break;
    case CommandRoute::GuideMenu:
        if (GuideMenuCommand(n, guide_, &frame_.Bar(), frame_.Layout())) View().OpenAfterLoad();
        break;
    case CommandRoute::Frame:
        frame_.FrameCommand(n);
        break;
    default:
        break;
    }
}

// The frame is pointed at this window first in both cases, so its menus are added or removed with
// this window set as the active one.
void GuideWindow::OnMdiActivate(bool active) {
    frame_.SetActiveGuideWindow(this);
    if (active) {
        frame_.AddGuideMenus();
    } else {
        frame_.RemoveGuideMenus();
    }
}

}  // namespace lorikeet
