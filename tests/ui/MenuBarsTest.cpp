// The frame's two menu bars as the user sees them: popups, item texts with
// their shortcuts, separators, and the command each item carries.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <tuple>

#include <gtest/gtest.h>

#include "ViewerFixture.h"

namespace lorikeet {
namespace {

// Turns the whole bar into plain lines, so that one comparison covers order, grouping, texts,
// shortcuts and commands together.
class MenuBarsTest : public test::ViewerFixture {
protected:
    // One line a popup title, one line an indented item ("text = command"), "-" a separator.
    QStringList Listing() {
        QStringList lines;
        for (QAction* popup : Frame().menuBar()->actions()) {
            if (popup->isSeparator()) {
                lines << "(right)";
                // A separator on the bar itself has no popup, so its menu() must not be followed
                // below. What comes after it in the listing is the right-hand part of the bar.
                continue;
            }
            lines << popup->text();
            for (QAction* a : popup->menu()->actions()) {
                if (a->isSeparator()) {
                    lines << "  -";
                } else {
                    // The command is the number stored in the action's data, and a checkable item
                    // gets " check" at the end, as in "  S&tatus Bar = 24344 check". Whether it is
                    // checked at the moment is not listed.
                    lines << QString("  %1 = %2%3").arg(a->text()).arg(a->data().toInt()).arg(a->isCheckable() ? " check" : "");
                }
            }
        }
        return lines;
    }
};

TEST_F(MenuBarsTest, BothBarsAsBuilt) {
    // The numbers are written out and not taken from the command constants, so a changed constant
    // shows up here.
    const QStringList cua{
        "&File",
        "  &Open\tF3 or Ctrl+O = 24339",
        "  Guide &Directory...\tCtrl+Shift+D = 24351",
        "  &Close\tCtrl+W = 24340",
        "  Close &all = 24338",
        "  -",
        "  Cop&y Line\tCtrl+C = 24346",
        "  Copy E&ntry\tCtrl+Shift+C = 24347",
        "  &Save Entry As...\tCtrl+S = 24348",
        "  Export &Guide... = 24349",
        "  &Print Entry...\tCtrl+P = 24350",
        "  -",
        "  E&xit\tCtrl+Q = 24356",
        "&Search",
        "  &Search\tF7 = 201",
        "  S&earch Again\tF4 = 202",
        "  Search Again For&ward\tCtrl+G = 211",
        "  Search Again Bac&kward\tCtrl+Shift+G = 212",
        "  F&ind as You Type\tCtrl+F = 24358",
        "  Search &All Guides...\tCtrl+Shift+F = 24345",
        "  &Go To...\tCtrl+K = 24354",
        "&Options",
        "  &Last Menu\tEsc = 203",
        "  &Previous\t/ or Alt+Left = 204",
        "  &Next\t* or Alt+Right = 205",
        "  &Backward\t- = 206",
        "  &Forward\t+ = 207",
        "  Setu&p = 208",
        "  S&tatus Bar = 24344 check",
        "  O&utline\tCtrl+Shift+O = 24355 check",
        "  -",
        "  Zoom &In\tCtrl+= = 24380",
        "  Zoom &Out\tCtrl+- = 24381",
        "  &Actual Size\tCtrl+0 = 24382",
        "&Bookmarks",
        "  &Add Bookmark...\tCtrl+D = 24352",
        "  &Edit Bookmarks... = 24353",
        "&Window",
        "  &Cascade\tShift+F5 = 24337",
        "  &Tile\tShift+F4 = 24336",
        "  Arrange &Icons = 24335",
        "  -",
        "  Close &Window\tCtrl+F4 = 24341",
        "(right)",
        "&Help",
        "  &Contents\tF1 = 209",
        "  &About = 210",
    };
    // There is no Search, Window or Help popup here and nothing on the right; their items stand
    // under Guides and Options. A command keeps its number in both bars though its text may
    // differ: 24354 is "&Go To..." in the other bar and "Go To &Entry..." in this one.
    const QStringList alt{
        "&Guides",
        "  &Open\tF3 or Ctrl+O = 24339",
        "  Guide &Directory...\tCtrl+Shift+D = 24351",
        "  Search &All Guides...\tCtrl+Shift+F = 24345",
        "  Go To &Entry...\tCtrl+K = 24354",
        "  &Cascade\tShift+F5 = 24337",
        "  &Tile\tShift+F4 = 24336",
        "  Arrange &Icons = 24335",
        "  Close &Window\tCtrl+F4 = 24341",
        "  Close &all = 24338",
        "  -",
        "  Cop&y Line\tCtrl+C = 24346",
        "  Copy E&ntry\tCtrl+Shift+C = 24347",
        "  &Save Entry As...\tCtrl+S = 24348",
        "  Export &Guide... = 24349",
        "  &Print Entry...\tCtrl+P = 24350",
        "  -",
        "  E&xit\tCtrl+Q = 24356",
        "&Options",
        "  &Search\tF7 = 201",
        "  S&earch Again\tF4 or Ctrl+L = 202",
        "  Search Again For&ward\tCtrl+G = 211",
        "  Search Again Bac&kward\tCtrl+Shift+G = 212",
        "  F&ind as You Type\tCtrl+F = 24358",
        "  &Last Menu\tEsc = 203",
        "  &Previous\t/ or Alt+Left = 204",
        "  &Next\t* or Alt+Right = 205",
        "  &Backward\t- = 206",
        "  &Forward\t+ = 207",
        "  &Help\tF1 = 209",
        "  Setu&p\tShift+Alt+F10 = 208",
        "  &About\tShift+F10 = 210",
        "  S&tatus Bar = 24344 check",
        "  O&utline\tCtrl+Shift+O = 24355 check",
        "  -",
        "  Zoom &In\tCtrl+= = 24380",
        "  Zoom &Out\tCtrl+- = 24381",
        "  &Actual Size\tCtrl+0 = 24382",
        "&Bookmarks",
        "  &Add Bookmark...\tCtrl+D = 24352",
        "  &Edit Bookmarks... = 24353",
    };
    for (const bool isCua : {true, false}) {
        // The run before may have left settings behind, so each round begins with a file that
        // holds nothing but its own choice of bar.
        std::filesystem::remove(IniPath());
        WriteIni(std::string("[General]\nCUAMenus=") + (isCua ? "1" : "0") + "\n");
        Start();
        // Joined into one string each, so that a failure prints the lines that differ in their
        // surroundings.
        EXPECT_EQ(Listing().join("\n").toStdString(), (isCua ? cua : alt).join("\n").toStdString());
        // The application has to be gone before the next round removes the settings and starts
        // another.
        app.reset();
    }
}

// The status bar names more keys than the item has room for: Search Again shows only F4 in this
// bar, yet Ctrl+L is mentioned too, and Previous adds the Back button. An item without keys, such
// as Export Guide, gets no brackets at all.
TEST_F(MenuBarsTest, AHighlightedItemSaysWhatItDoesAndItsKeys) {
    WriteIni("[General]\nCUAMenus=1\n");
    MainFrame& f = Start();
    for (const auto& [popup, item, said] :
         {std::tuple{"&File", "&Open\tF3 or Ctrl+O", "Opens a guide (F3, Ctrl+O)"},
          std::tuple{"&Search", "S&earch Again\tF4", "Finds the same text again (F4, Ctrl+L)"},
          std::tuple{"&Window", "Close &Window\tCtrl+F4", "Closes the active guide window (Ctrl+F4)"},
          std::tuple{"&Options", "&Previous\t/ or Alt+Left", "Goes back to the entry shown before (/, Alt+Left, Back button)"},
          std::tuple{"&File", "Export &Guide...", "Writes the whole guide into a folder"}}) {
        // Starts as null for each row, so that an item which is not found stops the test and the
        // action of the row before is not used again.
        QAction* action = nullptr;
        for (QAction* a : Popup(popup)->actions())
            if (a->text() == item) action = a;
        ASSERT_NE(action, nullptr) << item;
        // Sends the frame the same status event as highlighting the item would, so the popup need
        // not be opened on the screen.
        action->showStatusText(&f);
        EXPECT_EQ(f.statusBar()->currentMessage().toStdString(), said);
    }
}

}  // namespace
}  // namespace lorikeet
