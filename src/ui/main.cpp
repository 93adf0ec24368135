#include <QApplication>
#include <QStringList>

#include <string>
#include <vector>

#include "ui/ViewerApp.h"
#include "platform/QtServices.h"
#include "settings/Settings.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lorikeet::QtServices services;
    lorikeet::ViewerApp viewer(lorikeet::DefaultSettingsPath(), services);
    // Guides named on the command line open after the saved ones.
    std::vector<std::string> guides;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) guides.push_back(args[i].toStdString());
    viewer.Start(guides);
    return QApplication::exec();
}
