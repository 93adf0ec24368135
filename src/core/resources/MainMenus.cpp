#include "resources/MainMenus.h"

#include <array>

#include "resources/ResourceName.h"

namespace lorikeet {
namespace {

constexpr MenuItem Separator{{}, 0, true};

// "CUAMenu_Main"
constexpr std::array CuaFile{
    MenuItem{"&Open\tF3", Command::Open},
    MenuItem{"Guide &Directory...\tCtrl+Shift+D", Command::GuideDirectory},
    MenuItem{"&Close", Command::CloseFrame},
    MenuItem{"Close &all", Command::CloseAll},
    Separator,
    MenuItem{"Cop&y Line\tCtrl+C", Command::CopyLine},
    MenuItem{"Copy E&ntry\tCtrl+Shift+C", Command::CopyEntry},
    MenuItem{"&Save Entry As...\tCtrl+S", Command::SaveEntryAs},
    MenuItem{"Export &Guide...", Command::ExportGuide},
    MenuItem{"&Print Entry...\tCtrl+P", Command::PrintEntry},
    Separator,
    MenuItem{"&Exit", Command::Exit},
};
constexpr std::array CuaSearch{
    MenuItem{"&Search\tF7", Command::Find},
    MenuItem{"S&earch Again\tF4", Command::SearchAgain},
    MenuItem{"Search &All Guides...\tCtrl+Shift+F", Command::SearchAllGuides},
};
constexpr std::array CuaOptions{
    MenuItem{"&Last Menu\tEsc", Command::LastMenu},
    MenuItem{"&Previous\t/", Command::Previous},
    MenuItem{"&Next\t*", Command::Next},
    MenuItem{"&Backward\t-", Command::Backward},
    MenuItem{"&Forward\t+", Command::Forward},
    MenuItem{"Setu&p", Command::Setup},
    MenuItem{"S&tatus Bar", Command::StatusBar, false, true},
};
// The bookmarks themselves stand above these; the frame adds them as the popup opens.
constexpr std::array Bookmarks{
    MenuItem{"&Add Bookmark...\tCtrl+D", Command::AddBookmark},
    MenuItem{"&Edit Bookmarks...", Command::EditBookmarks},
};
constexpr std::array CuaWindow{
    MenuItem{"&Cascade\tShift+F5", Command::Cascade},
    MenuItem{"&Tile\tShift+F4", Command::Tile},
    MenuItem{"Arrange &Icons", Command::ArrangeIcons},
    Separator,
    MenuItem{"Close &Window\tCtrl+F4", Command::CloseWindow},
};
constexpr std::array CuaHelp{
    MenuItem{"&Contents\tF1", Command::Help},
    MenuItem{"&About", Command::About},
};
constexpr std::array CuaPopups{
    MenuPopup{"&File", CuaFile},
    MenuPopup{"&Search", CuaSearch},
    MenuPopup{"&Options", CuaOptions},
    MenuPopup{"&Bookmarks", Bookmarks},
    MenuPopup{"&Window", CuaWindow},
    MenuPopup{"&Help", CuaHelp, true},
};

// "Menu_Main"
constexpr std::array AltGuides{
    MenuItem{"&Open\tF3", Command::Open},
    MenuItem{"Guide &Directory...\tCtrl+Shift+D", Command::GuideDirectory},
    MenuItem{"Search &All Guides...\tCtrl+Shift+F", Command::SearchAllGuides},
    MenuItem{"&Cascade\tShift+F5", Command::Cascade},
    MenuItem{"&Tile\tShift+F4", Command::Tile},
    MenuItem{"Arrange &Icons", Command::ArrangeIcons},
    MenuItem{"Close &Window\tCtrl+F4", Command::CloseWindow},
    MenuItem{"Close &all", Command::CloseAll},
    Separator,
    MenuItem{"Cop&y Line\tCtrl+C", Command::CopyLine},
    MenuItem{"Copy E&ntry\tCtrl+Shift+C", Command::CopyEntry},
    MenuItem{"&Save Entry As...\tCtrl+S", Command::SaveEntryAs},
    MenuItem{"Export &Guide...", Command::ExportGuide},
    MenuItem{"&Print Entry...\tCtrl+P", Command::PrintEntry},
};
constexpr std::array AltOptions{
    MenuItem{"&Search\tF7", Command::Find},
    MenuItem{"S&earch Again\tF4 or Ctrl+L", Command::SearchAgain},
    MenuItem{"&Last Menu\tEsc", Command::LastMenu},
    MenuItem{"&Previous\t/", Command::Previous},
    MenuItem{"&Next\t*", Command::Next},
    MenuItem{"&Backward\t-", Command::Backward},
    MenuItem{"&Forward\t+", Command::Forward},
    MenuItem{"&Help\tF1", Command::Help},
    MenuItem{"Setu&p\tShift+Alt+F10", Command::Setup},
    MenuItem{"&About\tShift+F10", Command::About},
    MenuItem{"S&tatus Bar", Command::StatusBar, false, true},
};
constexpr std::array AltPopups{
    MenuPopup{"&Guides", AltGuides},
    MenuPopup{"&Options", AltOptions},
    MenuPopup{"&Bookmarks", Bookmarks},
};

constexpr MenuBarTemplate Cua{CuaMenuBarName, CuaPopups};
constexpr MenuBarTemplate Alt{AltMenuBarName, AltPopups};

}  // namespace

const MenuBarTemplate& CuaMenuBar() { return Cua; }
const MenuBarTemplate& AltMenuBar() { return Alt; }

const MenuBarTemplate& MainMenuBar(std::uint16_t cuaMenus) { return cuaMenus == 1 ? Cua : Alt; }

const MenuBarTemplate* FindMenuBar(std::string_view name) {
    if (SameResourceName(name, Cua.Name)) return &Cua;
    if (SameResourceName(name, Alt.Name)) return &Alt;
    return nullptr;
}

}  // namespace lorikeet
