#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "ui/GuideWindow.h"
#include "ui/MainFrame.h"
#include "ui/ViewerApp.h"

namespace lorikeet::test {

// A viewer on the offscreen platform, with its settings file and fonts in a
// temporary folder and scripted services: what every ui test starts from.
class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A guide with `menus` menus; menu 1 has five items, each leading to its
    // own entry: a short entry first ("one", "to two" leading to entry 2,
    // "three"), then long entries "Entry 2" to "Entry 5".
    std::string WriteGuide(const std::string& name, int menus);
    // A guide whose one item leads to a long entry of `lines`.
    std::string WriteLongGuide(const std::string& name, const std::vector<std::string>& lines);

    std::filesystem::path IniPath() const { return dir / "config" / "LKT.INI"; }
    // LKT.INI with the fonts' folder and `body`.
    void WriteIni(const std::string& body);
    std::string ReadIni() const;

    // Starts the viewer (with a default LKT.INI unless one was written) and
    // opens `guides` as the command line would.
    MainFrame& Start(std::vector<std::string> guides = {});
    MainFrame& Frame() { return app->Frame(); }
    // Opens `path` as the user's Open command would; null when it fails.
    GuideWindow* Open(const std::string& path);

    QStringList BarTitles();
    // A popup of the frame's menu bar by its title, or null.
    QMenu* Popup(const QString& title);
    // A key to the focused widget, the frame without one, and the events it makes.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Posted events and deferred deletes, as the event loop would run them.
    static void Settle();

    TempDir dir;
    std::string guideA, guideB;
    ScriptedServices services;
    std::unique_ptr<ViewerApp> app;
};

}  // namespace lorikeet::test
