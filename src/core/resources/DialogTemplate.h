#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lorikeet {

// Dialogs as data: every control with its id, class, text, position and size
// in dialog units and its style, in the order the transfer record follows.
enum class ControlClass : std::uint8_t {
    Static,        // a line of text
    Edit,
    ComboBox,      // drop-down combo box: an edit with a list
    ListBox,       // a list to choose one item of: its items and the chosen one (from 1, 0 for none)
    CheckBox,
    RadioButton,
    PushButton,    // a button with a text
    StandardButton,  // OK (1), Cancel (2), Help (998) and the like: a picture and a text
    PictureButton, // a button showing a face (picture) of its own
    ShadedFrame,   // a shaded panel behind other controls
    GroupFrame,    // a frame with a caption around a group
    Divider,       // a vertical or horizontal dividing line
};

namespace ControlStyle {
// A static text that shows a field of the transfer record instead of its own text.
inline constexpr std::uint32_t Transfer = 0x0080;
inline constexpr std::uint32_t WordWrap = 0x0100;
// The control's text is DOS text (code page 437), as guide text is, rather than UTF-8.
inline constexpr std::uint32_t DosText = 0x0200;
inline constexpr std::uint32_t GroupStart = 0x0001;  // first control of a group (radio buttons, tab order)
inline constexpr std::uint32_t Default = 0x0002;     // the default push button
inline constexpr std::uint32_t Disabled = 0x0004;
inline constexpr std::uint32_t AutoHScroll = 0x0008;
inline constexpr std::uint32_t VScroll = 0x0010;
inline constexpr std::uint32_t Sorted = 0x0020;
inline constexpr std::uint32_t Centre = 0x0040;  // static text centred in its box
// A list box whose change of selection reaches the button hook with its id,
// as a press of a button would.
inline constexpr std::uint32_t Notify = 0x0400;
// A push button that shows nothing: a place on the dialog to be clicked, for
// those who know it is there. It takes no focus.
inline constexpr std::uint32_t HotSpot = 0x0800;
}  // namespace ControlStyle

// The standard buttons: OK and Cancel end a dialog; the control library draws their pictures.
inline constexpr int DialogOkId = 1;
inline constexpr int DialogCancelId = 2;
inline constexpr int DialogHelpId = 998;

struct ControlTemplate {
    int Id = -1;  // -1: no id (static texts, frames)
    ControlClass Class = ControlClass::Static;
    std::string_view Text;
    int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
    std::uint32_t Style = 0;
    int TextLimit = 0;  // edits and combo boxes: the most characters, 0 for no limit
    // Combo boxes: the check box that makes the list's offers follow case while it is on (0: none).
    int CaseFrom = 0;
};

struct DialogTemplate {
    std::string_view Name;  // the resource name, such as "FINDTEXT"
    std::string_view Caption;
    int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
    std::string_view FontFace;
    int FontPoints = 8;
    std::span<const ControlTemplate> Controls;
};

}  // namespace lorikeet
