#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/GuideArguments.h"
#include "app/HandOver.h"
#include "app/StartUp.h"
#include "platform/EndSignals.h"
#include "platform/HandOverChannel.h"
#include "platform/QtServices.h"
#include "platform/Translations.h"
#include "settings/Settings.h"
#include "ui/GoToCommands.h"
#include "ui/MainFrame.h"
#include "ui/ViewerApp.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where this desktop session's viewer listens; empty without a private runtime folder.
std::string SessionSocket() {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (!lorikeet::IsPrivateRuntimeDir(runtime)) return {};
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    return lorikeet::HandOverSocketPath(runtime, wayland.empty() ? Environment("DISPLAY") : wayland);
}

// The help and the version, printed before any toolkit looks for a display.
void PrintWithoutDisplay(int argc, char** argv, std::string (*text)(), std::FILE* to) {
    // Enough of an application to find the translations; it opens no display.
    QCoreApplication core(argc, argv);
    const lorikeet::Translations translations;
    std::fputs(text().c_str(), to);
}

std::string NoDisplayLine() { return lorikeet::NoDisplayText() + "\n"; }

}  // namespace

int main(int argc, char** argv) {
    switch (lorikeet::ReadStartRequest(argc, argv)) {
        case lorikeet::StartRequest::Help: PrintWithoutDisplay(argc, argv, &lorikeet::StartHelpText, stdout); return 0;
        case lorikeet::StartRequest::Version:
            PrintWithoutDisplay(argc, argv, &lorikeet::StartVersionText, stdout);
            return 0;
        case lorikeet::StartRequest::Viewer: break;
    }
    const lorikeet::DisplayChoice display = lorikeet::ChooseDisplay(
        Environment("QT_QPA_PLATFORM"), lorikeet::PlatformOption(argc, argv), Environment("DISPLAY"),
        Environment("WAYLAND_DISPLAY"), Environment("XDG_SESSION_TYPE"));
    if (display.NoDisplay) {
        PrintWithoutDisplay(argc, argv, &NoDisplayLine, stderr);
        return 1;
    }
    if (display.Platform) setenv("QT_QPA_PLATFORM", display.Platform->c_str(), 1);
    // The toolkit takes its own options out of argv; the rest are guides and --goto, as bytes.
    QApplication app(argc, argv);
    const lorikeet::Translations translations;
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    const lorikeet::StartArguments arguments =
        lorikeet::ReadStartArguments(argc, argv, ec ? std::string() : cwd.string(), [](const std::string& path) {
            std::error_code missing;
            return std::filesystem::exists(path, missing);
        });
    if (!arguments.Error.empty()) {
        std::fprintf(stderr, "%s\n", arguments.Error.c_str());
        return 2;
    }
    const lorikeet::HandOverRequest request{arguments.Guides, arguments.GoTo};

    lorikeet::QtServices services;
    lorikeet::ViewerApp viewer(lorikeet::DefaultSettingsPath(), services);
    // One viewer a desktop session: a later start hands its guides to the one that runs.
    std::unique_ptr<lorikeet::HandOverServer> server;
    if (const std::string socket = SessionSocket(); !socket.empty()) {
        // Two starts at once: one of them becomes the viewer, the other hands over to it.
        QLockFile lock(QFile::decodeName(QByteArray::fromStdString(socket + ".lock")));
        lock.tryLock(10000);
        switch (lorikeet::HandOverToRunning(socket, request)) {
            case lorikeet::HandOverReach::Delivered: return 0;
            case lorikeet::HandOverReach::NoServer:
                server = std::make_unique<lorikeet::HandOverServer>(
                    [&viewer](lorikeet::HandOverRequest r) { viewer.HandOver(std::move(r)); });
                if (!server->Listen(socket)) server.reset();
                break;
            case lorikeet::HandOverReach::NotDelivered: break;
        }
    }
    // Guides named on the command line open after the saved ones, as a later start's would.
    viewer.Start();
    viewer.HandOver(request);
    // Go To's names are read once the frame has painted, on a worker (a Go To asked for reads them now).
    if (!request.GoTo) QTimer::singleShot(0, &viewer.Frame(), [&viewer] { viewer.Frame().GoTo().Refresh(); });
    // Ended by a signal, it closes as if the user had closed it; a second
    // signal while a dialog holds the close up ends it at once.
    int ends = 0;
    lorikeet::EndSignals endSignals([&ends] {
        if (++ends > 1) QApplication::exit(1);
        QApplication::closeAllWindows();
    });
    const int result = QApplication::exec();
    server.reset();
    return result;
}
