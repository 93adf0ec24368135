/*
 * Joins the Go To box, the service that collects guide names and the frame's guide windows. Show
 * makes the box on first use, asks for the names to be read anew and presents what the service has
 * so far; later results reach the box through the Changed signal. A choice in the box and an
 * offset from outside both end in Open, which finds or opens the guide and moves it to the entry,
 * or puts a message in the status bar.
 */
#include "ui/GoToCommands.h"

#include "app/GuideArguments.h"
#include "base/Translate.h"
#include "guide/FileOrderWalk.h"
#include "index/NameCache.h"
#include "settings/Settings.h"
#include "ui/GoToBox.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"
#include "ui/GuideHost.h"
#include "ui/NameIndexService.h"
#include "ui/Program.h"

namespace lorikeet {

namespace {

constexpr std::string_view EntryGoneText = LK_TEXT("GoTo", "That entry is no longer in the guide.");

}  // namespace

GoToCommands::GoToCommands(GuideHost& frame)
    : frame_(frame), names_(std::make_unique<NameIndexService>(DefaultNameCachePath())) {
    QObject::connect(names_.get(), &NameIndexService::Changed, &frame_.Window(), [this] {
        // There is no box before the first Show, and the names may change without one.
        if (box_) box_->SetIndex(names_->Index(), names_->Building(), names_->Damaged());
    });
}

// The box is also a child of the frame's window. If the window has deleted it already, the
// QPointer is null and the delete does nothing.
GoToCommands::~GoToCommands() { delete box_.data(); }

std::vector<std::string> GoToCommands::Roots() const {
    std::vector<std::string> roots;
    const std::string folder(frame_.App().Config().NGDir.text());
    if (!folder.empty()) roots.push_back(folder);
    // Open guides are added one by one, so that those outside the directory can be found too.
    for (GuideWindow* w : frame_.GuideWindows()) roots.emplace_back(w->Guide().FileName.text());
    return roots;
}

void GoToCommands::Refresh() { names_->Rebuild(Roots()); }

void GoToCommands::Show(const QString& text) {
    if (!box_) {
        box_ = new GoToBox(&frame_.Window());
        QObject::connect(box_.data(), &GoToBox::Chosen, &frame_.Window(),
                         [this](const std::string& path, std::int32_t offset) { GoTo(path, offset); });
    }
    // Comes before SetIndex so that the box is given the service's state after the rebuild was
    // asked for.
    Refresh();
    box_->SetIndex(names_->Index(), names_->Building(), names_->Damaged());
    box_->Present(text);
}

void GoToCommands::GoTo(const std::string& path, std::int32_t offset) {
    Open(path, offset, Translated("GoTo", EntryGoneText), false);
}

void GoToCommands::OpenAt(const std::string& path, std::int32_t offset) {
    Open(path, offset, NoEntryAtText(offset), true);
}

// An entry already on show is left as it is. Otherwise an offset from outside is checked first and
// OpenEntry runs only if it passes; a failure of either shows `missed`.
void GoToCommands::Open(const std::string& path, std::int32_t offset, const std::string& missed, bool fromOutside) {
    GuideWindow* w = frame_.WindowOf(path);
    if (w) {
        frame_.Activate(w);
    } else {
        w = frame_.OpenUserGuide(path);
        if (!w) return;  // the frame has said why
    }
    w->StopFind();
    // An offset from outside may point into the middle of an entry, where a
    // record could seem to start: only one of the file's own records is shown.
    if (w->View().EntryShown() != offset &&
        ((fromOutside && !EntryMayStartAt(w->Guide(), offset)) || w->View().OpenEntry(offset) != Follow::Loaded))
        frame_.ShowStatusMessage(missed);
    // Reached after a miss as well: the guide's window still comes forward and takes the focus.
    frame_.GuideWindowChanged(w);
    frame_.Window().activateWindow();
    frame_.Window().raise();
    w->ViewWidget()->setFocus(Qt::OtherFocusReason);
}

}  // namespace lorikeet
