/*
 * Holds the layouts of nine dialogs, and the pictures and words of their buttons, as tables the
 * compiler builds. C makes one control, an array gathers a dialog's controls, and D ties that
 * array to a name, caption, size and font. Callers reach a template through its own function,
 * through the list of them all or by resource name, while button pictures and words are found by
 * control number. Nothing here changes at run time, so calls need no order and the references
 * handed out stay valid for the whole program.
 */
#include "resources/DialogResources.h"

#include <array>

#include "base/Path.h"
#include "base/Translate.h"
#include "resources/ResourceName.h"

namespace lorikeet {
namespace {

using CC = ControlClass;
namespace S = ControlStyle;

// Being constexpr, it lets whole tables be constants; style, limit and caseFrom default to 0 so
// that plain controls stay short. Positions count from the dialog's own top left corner: Find
// Text's divider starts at y 0 and has the dialog's full height, 184. The tables give -1 to
// controls that have no number of their own, and many share it, so -1 never identifies a control.
constexpr ControlTemplate C(int id, ControlClass cls, std::string_view text, int x, int y, int w, int h,
                            std::uint32_t style = 0, int limit = 0, int caseFrom = 0) {
    ControlTemplate c;
    c.Id = id;
    c.Class = cls;
    // Only a view is kept, so the characters must outlive the template; string literals do.
    c.Text = text;
    c.X = x;
    c.Y = y;
    c.Width = w;
    c.Height = h;
    c.Style = style;
    c.TextLimit = limit;
    // The number of another control, not a flag: the Find Text combo box passes its Case sensitive
    // check box, and every other control leaves it 0.
    c.CaseFrom = caseFrom;
    return c;
}

// The caption is what the user reads, while the name is the key FindDialogTemplate compares, so
// the two can differ freely: SETUPDIRS and SETUP are both captioned "Setup".
constexpr DialogTemplate D(std::string_view name, std::string_view caption, int x, int y, int w, int h,
                           std::string_view face, std::span<const ControlTemplate> controls) {
    DialogTemplate d;
    d.Name = name;
    d.Caption = caption;
    d.X = x;
    d.Y = y;
    d.Width = w;
    d.Height = h;
    d.FontFace = face;
    // The point size is the same for every dialog; only the face is chosen per template.
    d.FontPoints = 8;
    // The span points at the caller's array and copies nothing, so the array must have static
    // storage, as the constexpr arrays below do. A temporary array would leave it dangling.
    d.Controls = controls;
    return d;
}

// Positions matter beyond looks, since LabelOf finds labels by geometry. "Text to find:" ends at x
// 10 + 43 = 53, where the combo box starts, and its y 14 to 22 lies within the box's row, 12 to
// 26, so it names the box. Move it right by more than one unit and the box loses its name. The
// box's height of 64 includes the drop-down list, of which only the first 14 units count as its
// row. Each set of radio buttons opens with GroupStart on its first button.
constexpr std::array FindTextControls{
    C(FindId::Text, CC::ComboBox, "", 53, 12, 104, 64, S::GroupStart | S::AutoHScroll | S::VScroll | S::DosText,
      FindId::TextLimit, FindId::CaseSensitive),
    C(-1, CC::Static, LK_TEXT("Dialogs", "&Text to find:"), 10, 14, 43, 8),
    C(-1, CC::ShadedFrame, "", 8, 8, 152, 20),
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " Options:"), 8, 36, 84, 60),
    C(FindId::CaseSensitive, CC::CheckBox, LK_TEXT("Dialogs", "&Case sensitive"), 12, 48, 76, 12, S::GroupStart),
    C(FindId::WholeWords, CC::CheckBox, LK_TEXT("Dialogs", "&Whole words only"), 12, 64, 76, 12),
    C(FindId::RegularExpression, CC::CheckBox, LK_TEXT("Dialogs", "&Regular expression"), 12, 80, 76, 12),
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " Scope:"), 8, 104, 84, 64),
    C(FindId::Global, CC::RadioButton, LK_TEXT("Dialogs", "&Global"), 12, 118, 76, 12, S::GroupStart),
    C(FindId::SelectedText, CC::RadioButton, LK_TEXT("Dialogs", "&Selected text"), 12, 136, 76, 12),
    C(FindId::CurrentSection, CC::RadioButton, LK_TEXT("Dialogs", "Current Sectio&n"), 12, 152, 76, 12),
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " Direction:"), 102, 36, 60, 48),
    C(FindId::Forward, CC::RadioButton, LK_TEXT("Dialogs", "Forwar&d"), 106, 48, 52, 12, S::GroupStart),
    C(FindId::Backward, CC::RadioButton, LK_TEXT("Dialogs", "&Backward"), 106, 64, 52, 12),
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " Origin:"), 102, 104, 60, 48),
    C(FindId::FromCursor, CC::RadioButton, LK_TEXT("Dialogs", "&From cursor"), 106, 118, 52, 12, S::GroupStart),
    C(FindId::EntireScope, CC::RadioButton, LK_TEXT("Dialogs", "&Entire scope"), 106, 136, 52, 12),
    C(-1, CC::Divider, "", 168, 0, 2, 184),
    C(DialogOkId, CC::StandardButton, "", 176, 44, 37, 25, S::GroupStart | S::Default),
    C(DialogCancelId, CC::StandardButton, "", 176, 76, 37, 25),
    C(DialogHelpId, CC::StandardButton, "", 176, 108, 37, 25),
};

// The help text is broken into lines by hand, one static for each, 9 units apart and 193 wide.
// Sentences run on from one static to the next, so a change of wording can mean moving words
// between several of them, and each is translated as a separate text.
constexpr std::array FindTextHelpControls{
    C(-1, CC::ShadedFrame, "", 10, 15, 210, 84),
    C(DialogOkId, CC::StandardButton, "", 101, 122, 32, 20, S::GroupStart | S::Default),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Type in the text you wish to search for.  The most recent"), 21, 33, 193, 8),
    C(-1, CC::Static, LK_TEXT("Dialogs", "text searched for is found by clicking on the arrow next"), 21, 42, 193, 8),
    C(-1, CC::Static, LK_TEXT("Dialogs", "to the text entry area.  Global searches every entry of"), 21, 51, 193, 8),
    C(-1, CC::Static, LK_TEXT("Dialogs", "the guide; Regular expression takes PCRE2 patterns."), 21, 60, 193, 8),
    C(-1, CC::Static, LK_TEXT("Dialogs", "F4 searches again; Escape stops a long search."), 21, 69, 193, 8),
};

// Laid out like Find Text: options in panels on the left, the standard
// buttons right of a divider. Only controls that do something are shown:
// the see-also choices and the icon directory are kept in the settings as
// they were read, but nothing uses them, so no control promises otherwise.
constexpr std::array SetupControls{
    C(-1, CC::ShadedFrame, "", 8, 8, 182, 92),
    C(1041, CC::CheckBox, LK_TEXT("Dialogs", "Keep All on Startup"), 14, 14, 170, 12, S::GroupStart),
    C(1042, CC::CheckBox, LK_TEXT("Dialogs", "Keep A&pplication Size"), 14, 28, 170, 12),
    C(SetupId::DosColours, CC::CheckBox, LK_TEXT("Dialogs", "&DOS Colours"), 14, 42, 170, 12),
    C(SetupId::SixLinePages, CC::CheckBox, LK_TEXT("Dialogs", "Page Keys Move &6 Lines"), 14, 56, 170, 12),
    C(SetupId::DosScreen, CC::CheckBox, LK_TEXT("Dialogs", "DOS Sc&reen (light grey on black)"), 14, 70, 170, 12),
    C(SetupId::TabbedWindows, CC::CheckBox, LK_TEXT("Dialogs", "Guide Windows as Ta&bs"), 14, 84, 170, 12),
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " Menus:"), 8, 106, 182, 30),
    C(1045, CC::RadioButton, LK_TEXT("Dialogs", "&CUA Menus"), 14, 118, 76, 12, S::GroupStart),
    C(1046, CC::RadioButton, LK_TEXT("Dialogs", "&Alternate Menus"), 100, 118, 84, 12),
    C(SetupId::Fonts, CC::PictureButton, LK_TEXT("Dialogs", "Fonts"), 8, 144, 34, 32, S::GroupStart),
    C(SetupId::Sizes, CC::PictureButton, LK_TEXT("Dialogs", "Sizes"), 82, 144, 34, 32),
    C(SetupId::Drives, CC::PictureButton, LK_TEXT("Dialogs", "Drives"), 156, 144, 34, 32),
    C(-1, CC::Divider, "", 198, 0, 2, 184),
    C(DialogOkId, CC::StandardButton, "", 206, 24, 37, 25, S::GroupStart | S::Default),
    C(DialogCancelId, CC::StandardButton, "", 206, 56, 37, 25),
};

// Two sets of three, each opened by GroupStart and each in the order Minimised, Default,
// Maximised, so a button's number less the first of its set gives the choice: 1055 - 1054 = 1,
// Default. The numbers are those that start at SetupId::UserZoom1. The standard buttons sit
// evenly: 46 units lie left of OK and 184 - (101 + 37) = 46 right of Cancel.
constexpr std::array SetupMinMaxControls{
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " User Loaded Files:"), 8, 8, 80, 60),
    C(1051, CC::RadioButton, LK_TEXT("Dialogs", "Minimised"), 14, 22, 70, 12, S::GroupStart),
    C(1052, CC::RadioButton, LK_TEXT("Dialogs", "Default"), 14, 36, 70, 12),
    C(1053, CC::RadioButton, LK_TEXT("Dialogs", "Maximised"), 14, 50, 70, 12),
    C(-1, CC::GroupFrame, LK_TEXT("Dialogs", " Startup Files:"), 96, 8, 80, 60),
    C(1054, CC::RadioButton, LK_TEXT("Dialogs", "Minimised"), 102, 22, 70, 12, S::GroupStart),
    C(1055, CC::RadioButton, LK_TEXT("Dialogs", "Default"), 102, 36, 70, 12),
    C(1056, CC::RadioButton, LK_TEXT("Dialogs", "Maximised"), 102, 50, 70, 12),
    C(-1, CC::Divider, "", 1, 76, 182, 3),
    C(DialogOkId, CC::StandardButton, "", 46, 84, 37, 20, S::GroupStart | S::Default),
    C(DialogCancelId, CC::StandardButton, "", 101, 84, 37, 20),
};

// Each Browse button's number is its directory's plus 3: 1061 goes with 1064 and 1063 with 1066.
// The offsets are 0 and 2 because 1 belongs to IconDir, which has no control here; closing the gap
// would break the pairing. Each edit box is named by the static above it, which ends 2 units
// higher (12 + 8 = 20 against 22), within the 6 that LabelOf allows.
constexpr std::array SetupDirsControls{
    C(-1, CC::ShadedFrame, "", 6, 6, 248, 62),
    C(-1, CC::Static, LK_TEXT("Dialogs", "NG File Directory"), 12, 12, 196, 8),
    C(SetupId::NGDir, CC::Edit, "", 12, 22, 190, 12, S::GroupStart | S::AutoHScroll, PathCapacity),
    C(SetupId::BrowseNGDir + 0, CC::PushButton, LK_TEXT("Dialogs", "Browse..."), 206, 22, 42, 12),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Font Setup Directory"), 12, 40, 196, 8),
    C(SetupId::FontDir, CC::Edit, "", 12, 50, 190, 12, S::GroupStart | S::AutoHScroll, PathCapacity),
    C(SetupId::BrowseNGDir + 2, CC::PushButton, LK_TEXT("Dialogs", "Browse..."), 206, 50, 42, 12),
    C(-1, CC::Divider, "", 1, 74, 258, 3),
    C(DialogOkId, CC::StandardButton, "", 86, 82, 37, 20, S::GroupStart | S::Default),
    C(DialogCancelId, CC::StandardButton, "", 138, 82, 37, 20),
};

// Transfer marks these lines as data from the transfer record, which keeps IsLabel from taking
// them for the label or heading of another control.
constexpr std::uint32_t Credit = S::Transfer | S::Centre | S::DosText;

// The four hot spots surround the OK button, each 2 units from its edge: the button spans x 246 to
// 272 and y 26 to 50, so the right one starts at 274 and the lower one at 52. Move the button and
// all four must move with it. They have no text and NeedsLabel passes over them, so ControlName
// returns an empty name. The five credit lines take consecutive numbers from FirstCredit, 461 to
// 465, and stand 11 units apart.
constexpr std::array AboutControls{
    C(-1, CC::ShadedFrame, "", 8, 8, 220, 68),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Lorikeet Version 0.91"), 10, 14, 216, 10, S::Centre),
    C(-1, CC::Static, LK_TEXT("Dialogs", "A Norton Guides (TM) Viewer For Linux"), 10, 26, 216, 10, S::Centre),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Written in 2026 by the Lorikeet developers"), 10, 38, 216, 10, S::Centre),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Norton Guides is a Trade Mark"), 10, 50, 216, 10, S::Centre),
    C(-1, CC::Static, LK_TEXT("Dialogs", "of Norton Computing"), 10, 60, 216, 10, S::Centre),
    C(DialogOkId, CC::StandardButton, "", 246, 26, 26, 24, S::GroupStart | S::Default),
    C(AboutId::Above, CC::PushButton, "", 255, 16, 8, 8, S::HotSpot),
    C(AboutId::Right, CC::PushButton, "", 274, 34, 8, 8, S::HotSpot),
    C(AboutId::Below, CC::PushButton, "", 255, 52, 8, 8, S::HotSpot),
    C(AboutId::Left, CC::PushButton, "", 236, 34, 8, 8, S::HotSpot),
    C(-1, CC::ShadedFrame, "", 8, 84, 274, 80),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Credits for this NG File"), 10, 90, 270, 10, S::Centre),
    C(AboutId::Rule, CC::Divider, "", 115, 101, 60, 3),
    C(AboutId::FirstCredit, CC::Static, "", 10, 106, 270, 10, Credit, 80),
    C(AboutId::FirstCredit + 1, CC::Static, "", 10, 117, 270, 10, Credit, 80),
    C(AboutId::FirstCredit + 2, CC::Static, "", 10, 128, 270, 10, Credit, 80),
    C(AboutId::FirstCredit + 3, CC::Static, "", 10, 139, 270, 10, Credit, 80),
    C(AboutId::FirstCredit + 4, CC::Static, "", 10, 150, 270, 10, Credit, 80),
};

// For texts longer than one line; the single lines of the same dialog use Centre alone.
constexpr std::uint32_t Block = S::WordWrap | S::Centre;

// The verses wrap inside boxes 28 units high, the first from y 16 to 44 with the next starting at
// 48, so a longer translation has little room to grow. The last line ends at 114, inside the frame
// that closes at 120, and the button follows at 126.
constexpr std::array EasterEggControls{
    C(-1, CC::ShadedFrame, "", 8, 8, 184, 112),
    C(-1, CC::Static, LK_TEXT("Dialogs", "The heavens declare the glory of God; and the firmament sheweth his handywork."), 16, 16,
      168, 28, Block),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Day unto day uttereth speech, and night unto night sheweth knowledge."), 16, 48, 168, 28,
      Block),
    C(-1, CC::Static, LK_TEXT("Dialogs", "Psalm 19:1-2 (King James Version)"), 16, 82, 168, 10, S::Centre),
    C(-1, CC::Static, LK_TEXT("Dialogs", "May your days be bright and your nights restful."), 16, 104, 168, 10, S::Centre),
    C(DialogOkId, CC::StandardButton, "", 82, 126, 36, 22, S::GroupStart | S::Default),
};

// Names are UTF-8, at most 200 bytes as the bookmarks keep them.
constexpr std::array AddBookmarkControls{
    C(-1, CC::Static, LK_TEXT("Dialogs", "&Name:"), 8, 10, 28, 8),
    C(BookmarkId::Name, CC::Edit, "", 38, 8, 184, 12, S::GroupStart | S::AutoHScroll, 200),
    C(BookmarkId::Place, CC::Static, "", 38, 24, 184, 10, S::Transfer),
    C(-1, CC::Divider, "", 1, 38, 228, 3),
    C(DialogOkId, CC::StandardButton, "", 62, 46, 46, 20, S::GroupStart | S::Default),
    C(DialogCancelId, CC::StandardButton, "", 122, 46, 46, 20),
};

// The new name has the same limit of 200 as in Add Bookmark, and the two should change together,
// or one dialog would take names the other does not. "Name:" ends at x 34, just left of the edit
// box at 36 and on its row, which is how LabelOf pairs them.
constexpr std::array EditBookmarksControls{
    C(BookmarkId::List, CC::ListBox, "", 8, 8, 180, 100, S::GroupStart | S::VScroll | S::Notify),
    C(-1, CC::Static, LK_TEXT("Dialogs", "&Name:"), 8, 114, 26, 8),
    C(BookmarkId::NewName, CC::Edit, "", 36, 112, 152, 12, S::GroupStart | S::AutoHScroll, 200),
    C(BookmarkId::Rename, CC::PushButton, LK_TEXT("Dialogs", "&Rename"), 196, 110, 56, 14, S::GroupStart),
    C(BookmarkId::MoveUp, CC::PushButton, LK_TEXT("Dialogs", "Move &Up"), 196, 8, 56, 14),
    C(BookmarkId::MoveDown, CC::PushButton, LK_TEXT("Dialogs", "Move &Down"), 196, 26, 56, 14),
    C(BookmarkId::Delete, CC::PushButton, LK_TEXT("Dialogs", "De&lete"), 196, 50, 56, 14),
    C(-1, CC::Divider, "", 1, 130, 258, 3),
    C(DialogOkId, CC::StandardButton, "", 76, 138, 46, 20, S::GroupStart | S::Default),
    C(DialogCancelId, CC::StandardButton, "", 138, 138, 46, 20),
};

// The templates come after the control arrays because each takes a span of its array. A width or
// height changed here must also be carried into the dialog's divider, whose length is written out
// in the array.
constexpr DialogTemplate FindText = D("FINDTEXT", LK_TEXT("Dialogs", "Find Text"), 20, 20, 220, 184, "Helv", FindTextControls);
constexpr DialogTemplate FindTextHelp =
    D("FINDTEXTHELP", LK_TEXT("Dialogs", "Find Text Help"), 18, 18, 235, 155, "Helv", FindTextHelpControls);
// The control array writes some numbers as plain figures: 1041 is SetupId::KeepAllOpen and 1046 is
// SetupId::AltMenus. Renumbering those constants would not move the controls.
constexpr DialogTemplate Setup = D("SETUP", LK_TEXT("Dialogs", "Setup"), 20, 20, 250, 184, "Helv", SetupControls);
constexpr DialogTemplate SetupMinMax =
    D("SETUPMINMAX", LK_TEXT("Dialogs", "Setup Window Style"), 24, 24, 184, 110, "Helv", SetupMinMaxControls);
constexpr DialogTemplate SetupDirs = D("SETUPDIRS", LK_TEXT("Dialogs", "Setup"), 24, 24, 260, 108, "Helv", SetupDirsControls);
constexpr DialogTemplate About = D("ABOUT", LK_TEXT("Dialogs", "About"), 20, 20, 290, 172, "Times New Roman", AboutControls);
constexpr DialogTemplate EasterEgg = D("EASTEREGG", LK_TEXT("Dialogs", "Easter Egg"), 24, 24, 200, 154, "", EasterEggControls);

constexpr DialogTemplate AddBookmark =
    D("ADDBOOKMARK", LK_TEXT("Dialogs", "Add Bookmark"), 24, 24, 230, 74, "Helv", AddBookmarkControls);
constexpr DialogTemplate EditBookmarks =
    D("EDITBOOKMARKS", LK_TEXT("Dialogs", "Edit Bookmarks"), 24, 24, 260, 166, "Helv", EditBookmarksControls);

// The size is written out, so it must grow with the list. An entry too many does not compile, but
// a size too large leaves null pointers at the end, which FindDialogTemplate would dereference. A
// template left out of here still has its own function but cannot be found by name.
constexpr std::array<const DialogTemplate*, 9> All{&FindText,  &FindTextHelp, &Setup,       &SetupMinMax, &SetupDirs,
                                                   &About,     &EasterEgg,    &AddBookmark, &EditBookmarks};

// Faces drawn on a 32 x 32 grid.
constexpr std::string_view OkFace =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M5 17 L13 25 L27 7" fill="none" stroke="#108010" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
// These raw strings end at the first closing parenthesis followed by a double quote, so a drawing
// with an attribute such as transform="rotate(45)" would need a raw string with a delimiter of its
// own.
constexpr std::string_view CancelFace =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M7 7 L25 25 M25 7 L7 25" fill="none" stroke="#c01010" stroke-width="5" stroke-linecap="round"/></svg>)";
constexpr std::string_view HelpFace =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M10 11 C10 4 22 4 22 11 C22 16 16 16 16 21" fill="none" stroke="#1040c0" stroke-width="4" stroke-linecap="round"/><circle cx="16" cy="27" r="2.5" fill="#1040c0"/></svg>)";
constexpr std::string_view FontsFace =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M3 27 L11 5 L19 27 M6 19 H16" fill="none" stroke="#202080" stroke-width="3" stroke-linejoin="round"/><path d="M29 27 V16 C29 12 21 12 21 16 M29 21 C29 18 20 18 20 23 C20 28 29 28 29 23" fill="none" stroke="#802020" stroke-width="2.5"/></svg>)";
// SVG paints in document order, so the second window, drawn last, covers the corner where the two
// overlap. Swapping the rectangles would put the other one in front.
constexpr std::string_view SizesFace =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><rect x="2" y="3" width="20" height="16" fill="#ffffff" stroke="#202080" stroke-width="1.5"/><rect x="2" y="3" width="20" height="4" fill="#202080"/><rect x="12" y="14" width="18" height="15" fill="#ffffff" stroke="#802020" stroke-width="1.5"/><rect x="12" y="14" width="18" height="4" fill="#802020"/></svg>)";
constexpr std::string_view DrivesFace =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M4 10 H28 L30 24 H2 Z" fill="#d0d0d0" stroke="#404040" stroke-width="1.5" stroke-linejoin="round"/><rect x="7" y="15" width="14" height="3" fill="#404040"/><circle cx="25" cy="19" r="1.8" fill="#20a020"/><path d="M8 6 H16 M8 6 V10" fill="none" stroke="#808040" stroke-width="2"/></svg>)";

}  // namespace

// The templates have internal linkage, so this function and its siblings are how other code gets
// at one directly. Each returns a reference to the constant itself, not a copy, so callers may
// keep it and compare addresses.
const DialogTemplate& FindTextTemplate() { return FindText; }
const DialogTemplate& FindTextHelpTemplate() { return FindTextHelp; }
const DialogTemplate& SetupTemplate() { return Setup; }
const DialogTemplate& SetupMinMaxTemplate() { return SetupMinMax; }
const DialogTemplate& SetupDirsTemplate() { return SetupDirs; }
const DialogTemplate& AboutTemplate() { return About; }
const DialogTemplate& EasterEggTemplate() { return EasterEgg; }
const DialogTemplate& AddBookmarkTemplate() { return AddBookmark; }
const DialogTemplate& EditBookmarksTemplate() { return EditBookmarks; }

// The entries are pointers to the same objects the functions above return, so a template found
// here has the same address as one fetched directly.
std::span<const DialogTemplate* const> DialogTemplates() { return All; }

// Searches the list in order and returns the first match, so names must stay unique without regard
// to case. For example, "setupdirs" finds SETUPDIRS, while "setup" finds only SETUP, since whole
// names are compared. Callers must be ready for null.
const DialogTemplate* FindDialogTemplate(std::string_view name) {
    for (const DialogTemplate* d : All)
        if (SameResourceName(d->Name, name)) return d;
    return nullptr;
}

// Looks at the number alone and not at the dialog, so one OK picture serves all the dialogs, and a
// control given one of these numbers elsewhere would get the same picture. Of the numbers from 251
// to 255 only 251, 254 and 255 have a picture; 252 and 253 give an empty view like any unknown
// number.
std::string_view ButtonFaceSvg(int id) {
    switch (id) {
        case DialogOkId: return OkFace;
        case DialogCancelId: return CancelFace;
        case DialogHelpId: return HelpFace;
        case SetupId::Fonts: return FontsFace;
        case SetupId::Sizes: return SizesFace;
        case SetupId::Drives: return DrivesFace;
        default: return {};
    }
}

// The tables leave the text of standard buttons empty, and their words come from here instead. The
// Setup dialog's picture buttons carry their own text in the table, so they get an empty view.
std::string_view StandardButtonText(int id) {
    switch (id) {
        case DialogOkId: return LK_TEXT("Dialogs", "OK");
        case DialogCancelId: return LK_TEXT("Dialogs", "Cancel");
        // The only one of the three with a mnemonic marker; text meant for a screen reader has to
        // pass through LabelText, which makes it "Help".
        case DialogHelpId: return LK_TEXT("Dialogs", "&Help");
        default: return {};
    }
}

}  // namespace lorikeet
