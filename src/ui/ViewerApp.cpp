#include "ui/ViewerApp.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <utility>

#include "app/HelpGuide.h"
#include "base/AtomicFile.h"
#include "base/Translate.h"
#include "dialogs/BookmarkCommands.h"
#include "platform/QtServices.h"
#include "ui/HomeCommands.h"
#include "ui/MainFrame.h"
#include "dialogs/FontSetup.h"
#include "platform/AcceleratorFilter.h"
#include "resources/Icons.h"

namespace lorikeet {

QIcon ResourceIcon(std::string_view name) {
    const IconResource* resource = FindIcon(name);
    if (!resource) return {};
    QSvgRenderer renderer(QByteArray(resource->Svg.data(), static_cast<qsizetype>(resource->Svg.size())));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

Program::Program(std::filesystem::path settingsPath, Services& services)
    : settingsPath_(std::move(settingsPath)),
      services_(services),
      waitCursor_(&pointer_),
      customColours_(StartingCustomColours()),
      bookmarksPath_(BookmarksPathBeside(settingsPath_)) {}

ViewerApp::ViewerApp(std::filesystem::path settingsPath, Services& services)
    : Program(std::move(settingsPath), services) {
    waitCursor_.LoadWaitCursor();
    if (qApp) HelpGuidePaths = HelpGuideCandidates(QCoreApplication::applicationDirPath().toStdString());
    icon_ = ResourceIcon("ICON1");
    if (qApp) {
        QApplication::setApplicationName("Lorikeet");
        // Wayland shells find the desktop entry, and with it the icon, by this name.
        QApplication::setDesktopFileName("lorikeet");
        QApplication::setWindowIcon(icon_);
        QCoreApplication::installTranslator(&captions_);
    }
}

ViewerApp::~ViewerApp() {
    if (qApp) QCoreApplication::removeTranslator(&captions_);
    if (accelerators_ && qApp) qApp->removeEventFilter(accelerators_.get());
    accelerators_.reset();
    frame_.reset();
    waitCursor_.FreeWaitCursor();
}

void ViewerApp::Start(const std::vector<std::string>& guides, bool show) {
    // A save killed part way left its temporary file behind; none is running now but ours, later.
    RemoveStaleTemporaries(settingsPath_);
    RemoveStaleTemporaries(bookmarksPath_);
    bookmarksLoad_ = bookmarks_.Load(bookmarksPath_);
    frame_ = std::make_unique<MainFrame>(*this);
    accelerators_ = std::make_unique<AcceleratorFilter>(frame_.get(),
                                                        [this](CommandId c) { frame_->Dispatch(c); });
    qApp->installEventFilter(accelerators_.get());
    frame_->ApplyPlacement();
    if (show) frame_->show();
    frame_->ReopenSavedFiles();
    // Said once, at the start: the close will neither save over the file nor say it again.
    if (const std::string text = SettingsLoadText(frame_->SettingsLoaded(), settingsPath_); !text.empty())
        services_.MessageBox(IdOf(frame_.get()), text, Tr("Settings", "Settings"), MessageIcon::Exclamation, MessageButtons::Ok);
    // Said once, in a box: the lines left out are lost for good at the next save.
    if (const std::string text = BookmarksLoadText(bookmarksLoad_, bookmarksPath_); !text.empty())
        services_.MessageBox(IdOf(frame_.get()), text, Tr("Bookmarks", "Bookmarks"), MessageIcon::Exclamation, MessageButtons::Ok);
    frame_->OpenUserGuides(guides);
}

void ViewerApp::HandOver(HandOverRequest request) {
    if (frame_) frame_->Home().OpenHandedOver(std::move(request));
}

}  // namespace lorikeet
