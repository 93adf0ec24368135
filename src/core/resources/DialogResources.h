#pragma once

#include <span>
#include <string_view>

#include "resources/DialogTemplate.h"

namespace lorikeet {

// Control numbers of the dialogs.
namespace FindId {
inline constexpr int Text = 1001;
// The most characters the text to find holds: a longer one is refused, never cut.
inline constexpr int TextLimit = 255;
inline constexpr int CaseSensitive = 1005;
inline constexpr int WholeWords = 1006;
inline constexpr int RegularExpression = 1007;
inline constexpr int Global = 1011;
inline constexpr int SelectedText = 1012;
inline constexpr int CurrentSection = 1013;
inline constexpr int Forward = 1015;
inline constexpr int Backward = 1016;
inline constexpr int FromCursor = 1021;
inline constexpr int EntireScope = 1022;
}  // namespace FindId

namespace SetupId {
inline constexpr int KeepAllOpen = 1041;  // to TabbedWindows 1050, in the order of the Settings words
inline constexpr int AltMenus = 1046;
inline constexpr int DosColours = 1047;
inline constexpr int SixLinePages = 1048;
inline constexpr int DosScreen = 1049;
inline constexpr int TabbedWindows = 1050;
inline constexpr int Fonts = 251;
inline constexpr int Sizes = 254;
inline constexpr int Drives = 255;
inline constexpr int UserZoom1 = 1051;  // to AutoZoom3 1056
inline constexpr int NGDir = 1061;
inline constexpr int IconDir = 1062;
inline constexpr int FontDir = 1063;
// Browse... beside each directory, in the same order.
inline constexpr int BrowseNGDir = 1064;
}  // namespace SetupId

namespace AboutId {
inline constexpr int Above = 451;
inline constexpr int Right = 452;
inline constexpr int Below = 453;
inline constexpr int Left = 454;
inline constexpr int Rule = 455;
inline constexpr int FirstCredit = 461;  // to 465
}  // namespace AboutId

namespace BookmarkId {
inline constexpr int Name = 1101;   // ADDBOOKMARK: the name, editable
inline constexpr int Place = 1102;  // where the bookmark leads
inline constexpr int List = 1201;   // EDITBOOKMARKS: the bookmarks in their order
inline constexpr int NewName = 1202;
inline constexpr int Rename = 1203;
inline constexpr int Delete = 1204;
inline constexpr int MoveUp = 1205;
inline constexpr int MoveDown = 1206;
}  // namespace BookmarkId

const DialogTemplate& FindTextTemplate();      // FINDTEXT
const DialogTemplate& FindTextHelpTemplate();  // FINDTEXTHELP
const DialogTemplate& SetupTemplate();         // SETUP
const DialogTemplate& SetupMinMaxTemplate();   // SETUPMINMAX
const DialogTemplate& SetupDirsTemplate();     // SETUPDIRS
const DialogTemplate& AboutTemplate();         // ABOUT
const DialogTemplate& EasterEggTemplate();     // EASTEREGG
const DialogTemplate& AddBookmarkTemplate();   // ADDBOOKMARK
const DialogTemplate& EditBookmarksTemplate(); // EDITBOOKMARKS

// Every dialog template above.
std::span<const DialogTemplate* const> DialogTemplates();
// A template by resource name, compared without regard to ASCII case; null if unknown.
const DialogTemplate* FindDialogTemplate(std::string_view name);

// The picture on a standard button (OK 1, Cancel 2, Help 998) or on one of
// the Setup dialog's picture buttons (251 to 255), as SVG text; empty for
// any other control.
std::string_view ButtonFaceSvg(int id);
// The text a standard button shows beside its picture; empty for others.
std::string_view StandardButtonText(int id);

}  // namespace lorikeet
