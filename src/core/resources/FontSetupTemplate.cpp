/*
 * Lays out the Font Setup dialog as constant data and gives access to its transfer record by slot
 * number or control id. Small helpers fill in the repeated rows of the control table, which the
 * dialog template refers to. A runner hands the id of a control to Word or Text and gets the
 * storage behind it. This relies on consecutive ids within each column: taking away the id of slot
 * 0 gives the slot.
 */
#include "resources/FontSetupTemplate.h"

#include <cassert>

#include <algorithm>

#include "base/Translate.h"

namespace lorikeet {

namespace {

using C = ControlClass;
namespace S = ControlStyle;
namespace Id = FontSetupId;

// The Transfer style shows the record's field in place of the empty text. The limit of 61 equals
// SummarySize, closing zero included. Summary(4, 92) has id 1104.
constexpr ControlTemplate Summary(int slot, int y) {
    return {Id::Summary(slot), C::Static, "", 67, y, 132, 8, ControlStyle::Transfer, 61};
}
constexpr ControlTemplate Label(std::string_view text, int x, int y, int w, int h, std::uint32_t style = 0) {
    return {-1, C::Static, text, x, y, w, h, style, 0};
}
// GroupStart goes to the first button of a column alone, so all six form one group across the gap
// between y 54 and 90.
constexpr ControlTemplate SlotButton(int id, int x, int y, std::uint32_t style = 0) {
    return {id, C::RadioButton, "", x, y, 7, 10, style, 0};
}
// The buttons along the bottom, from the left: OK and Cancel, with room for
// their pictures, then the six of the dialog's own.
constexpr int StandardX(int k) { return 6 + 36 * k; }
// k counts from 0. A step of 30 leaves 2 units between buttons 28 wide, and k = 5 ends at 230 + 28
// = 258, inside the dialog's width of 263.
constexpr ControlTemplate Button(int id, std::string_view text, int k) {
    return {id, C::PushButton, text, 80 + 30 * k, 161, 28, 20, 0, 0};
}

// Frames and dividers come first so that they lie behind the controls; the
// controls with data follow in the order of FontSetupTransfer.
constexpr ControlTemplate controls[] = {
    {-1, C::ShadedFrame, "", 3, 3, 199, 150, 0, 0},
    {-1, C::ShadedFrame, "", 205, 3, 27, 150, 0, 0},
    {-1, C::ShadedFrame, "", 235, 3, 26, 150, 0, 0},
    {101, C::Divider, "", 203, 0, 2, 156, 0, 0},
    {104, C::Divider, "", 233, 0, 1, 156, 0, 0},
    {102, C::Divider, "", 1, 156, 262, 3, 0, 0},

    Label(LK_TEXT("Dialogs", "Standard Text:"), 7, 21, 54, 9),
    Label(LK_TEXT("Dialogs", "Normal"), 17, 36, 43, 8),
    Label(LK_TEXT("Dialogs", "Underline"), 17, 45, 43, 8),
    Label(LK_TEXT("Dialogs", "Bold"), 17, 54, 43, 8),
    Summary(1, 36),
    Summary(2, 45),
    Summary(3, 54),
    Label(LK_TEXT("Dialogs", "Current Text:"), 7, 77, 54, 9),
    Label(LK_TEXT("Dialogs", "Normal"), 17, 92, 43, 8),
    Label(LK_TEXT("Dialogs", "Underline"), 17, 101, 43, 8),
    Label(LK_TEXT("Dialogs", "Bold"), 17, 110, 43, 8),
    Summary(4, 92),
    Summary(5, 101),
    Summary(6, 110),

    Label(LK_TEXT("Dialogs", "Painting:"), 7, 136, 33, 8),
    {Id::Quick, C::RadioButton, LK_TEXT("Dialogs", "Quick"), 66, 135, 32, 10, S::GroupStart, 0},
    {Id::Medium, C::RadioButton, LK_TEXT("Dialogs", "Medium"), 110, 135, 37, 10, 0, 0},
    {Id::Slow, C::RadioButton, LK_TEXT("Dialogs", "Slow"), 163, 135, 32, 10, 0, 0},

    Label(LK_TEXT("Dialogs", "Font"), 211, 6, 16, 8, S::Centre),
    Label(LK_TEXT("Dialogs", "Source"), 207, 15, 23, 8, S::Centre),
    SlotButton(Id::Source(1), 215, 36, S::GroupStart),
    SlotButton(Id::Source(2), 215, 45),
    SlotButton(Id::Source(3), 215, 54),
    SlotButton(Id::Source(4), 215, 90),
    SlotButton(Id::Source(5), 215, 99),
    SlotButton(Id::Source(6), 215, 108),

    Label(LK_TEXT("Dialogs", "Font"), 240, 6, 16, 8, S::Centre),
    Label(LK_TEXT("Dialogs", "Destn"), 236, 15, 23, 8, S::Centre),
    SlotButton(Id::Destination(1), 245, 36, S::GroupStart),
    SlotButton(Id::Destination(2), 245, 45),
    SlotButton(Id::Destination(3), 245, 54),
    SlotButton(Id::Destination(4), 245, 90),
    SlotButton(Id::Destination(5), 245, 99),
    SlotButton(Id::Destination(6), 245, 108),

    // OK and Cancel show the control library's pictures, so they carry no text.
    {Id::Ok, C::StandardButton, "", StandardX(0), 161, 34, 20, S::GroupStart | S::Default, 0},
    {Id::Cancel, C::StandardButton, "", StandardX(1), 161, 34, 20, 0, 0},
    Button(Id::FontButton, LK_TEXT("Dialogs", "Font"), 0),
    Button(Id::ColourButton, LK_TEXT("Dialogs", "Colour"), 1),
    Button(Id::CopyButton, LK_TEXT("Dialogs", "Copy"), 2),
    Button(Id::SwapButton, LK_TEXT("Dialogs", "Swap"), 3),
    Button(Id::LoadButton, LK_TEXT("Dialogs", "Load"), 4),
    Button(Id::SaveButton, LK_TEXT("Dialogs", "Save"), 5),
};

constexpr DialogTemplate dialog{FontSetupTemplateName, LK_TEXT("Dialogs", "Font Setup"), 5, 15, 263, 185, "Helv", 8, controls};

}  // namespace

const DialogTemplate& FontSetupTemplate() { return dialog; }

std::string_view FontSetupTransfer::Summary(int slot) const {
    assert(InRange(slot));
    // Where asserts are compiled out, this check alone stops a bad slot, which Index would turn
    // into slot 1's text.
    if (!InRange(slot)) return {};
    const SummaryText& t = Summaries[Index(slot)];
    // With no zero in the field, end is t.end() and all 61 characters are returned.
    const auto end = std::find(t.begin(), t.end(), '\0');
    return {t.data(), static_cast<std::size_t>(end - t.begin())};
}

// The text must not view this same field, since the field is wiped before the copy.
void FontSetupTransfer::SetSummary(int slot, std::string_view text) {
    assert(InRange(slot));
    if (!InRange(slot)) return;
    SummaryText& t = Summaries[Index(slot)];
    // operator== compares all 61 characters, so remains of a longer text would make equal
    // summaries differ.
    t.fill('\0');
    const std::size_t n = std::min(text.size(), SummarySize - 1);
    std::copy_n(text.begin(), n, t.begin());
}

// Id 1113 less Source(0), which is 1110, is slot 3. Ids between the ranges, such as 1110 or 1117,
// give null.
std::uint16_t* FontSetupTransfer::Word(int id) {
    if (id == Id::Quick) return &Quick;
    if (id == Id::Medium) return &Medium;
    if (id == Id::Slow) return &Slow;
    if (id >= Id::Source(1) && id <= Id::Source(Slots)) return &Source(id - Id::Source(0));
    if (id >= Id::Destination(1) && id <= Id::Destination(Slots)) return &Destination(id - Id::Destination(0));
    return nullptr;
}

// Id 1104 gives slot 4's whole field of 61 characters, so a writer has to leave room for the zero.
std::span<char> FontSetupTransfer::Text(int id) {
    if (id < Id::Summary(1) || id > Id::Summary(Slots)) return {};
    return Summaries[Index(id - Id::Summary(0))];
}

}  // namespace lorikeet
