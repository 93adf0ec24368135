#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/GuideArguments.h"
#include "platform/QtServices.h"
#include "settings/Settings.h"
#include "ui/ViewerApp.h"

int main(int argc, char** argv) {
    // The toolkit takes its own options out of argv; the rest are guides, as bytes.
    QApplication app(argc, argv);
    lorikeet::QtServices services;
    lorikeet::ViewerApp viewer(lorikeet::DefaultSettingsPath(), services);
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // Guides named on the command line open after the saved ones.
    viewer.Start(lorikeet::GuideArguments(argc, argv, ec ? std::string() : cwd.string()));
    return QApplication::exec();
}
