/*
 * Carries out the buttons of the Font Setup dialog on one guide window. Font, Colour, Copy and
 * Swap first read the controls into record_, take their slots from it and change the window's own
 * font set in place. Load and Save work on the whole set and the window's font file name, whatever
 * the radio buttons say. Copies taken at construction let Close go back when the dialog ends
 * without OK. OpenFontSetup keeps the order: construct, run, detach, close.
 */
#include "dialogs/FontSetup.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/Path.h"
#include "dialogs/FontFileDialogs.h"
#include "fonts/FontAssociation.h"
#include "fonts/FontFile.h"
#include "view/PaintingMode.h"

namespace lorikeet {

namespace {

constexpr int Slots = FontSetupTransfer::Slots;

// The buttons are words where 1 means on, so 0 0 1 0 0 0 gives slot 3. The fallback keeps the
// result a valid slot number for indexing even when the whole column is off.
int FirstOn(const std::array<std::uint16_t, Slots>& column) {
    for (int k = 1; k <= Slots; ++k)
        if (column[static_cast<std::size_t>(k - 1)] == 1) return k;
    return Slots;
}

// The division drops the fraction, so 105 tenths give 10 points, and the clamp keeps the narrowing
// cast from wrapping.
std::int16_t WholePoints(int tenths) {
    const int points = tenths / 10;
    return static_cast<std::int16_t>(std::clamp<int>(points, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::string FontSummary(const FontEntry& entry) {
    std::string text(FaceName(entry.Font));
    text += " (";
    text += std::to_string(entry.PointSize);
    text += ')';
    return text;
}

int SourceSlot(const FontSetupTransfer& record) { return FirstOn(record.Sources); }

int DestinationSlot(const FontSetupTransfer& record) { return FirstOn(record.Destinations); }

// With source 1, destination 6 steps to 1, is refused, and steps on to 2. One refusal is the most
// that can happen, so the loop ends well before its bound.
int NextDestination(int destination, int source) {
    int next = destination;
    for (int step = 0; step < Slots; ++step) {
        next = next % Slots + 1;
        if (next != source) break;
    }
    return next;
}

std::string SuggestedFontFileName(std::string_view guidePath) {
    std::string name(FileNameOf(guidePath));
    name += 'f';
    return name;
}

CustomColours StartingCustomColours() {
    CustomColours colours{};
    // The largest value is 16 * 15 = 240, so the cast to a byte loses nothing.
    for (std::size_t k = 0; k < colours.size(); ++k) colours[k] = RGB(0, 0, static_cast<std::uint8_t>(16 * k));
    return colours;
}

// The opening fonts, file name and associations are held by value, so later changes made through
// window_ leave them alone for Restore.
FontSetupDialog::FontSetupDialog(FontSetupHost& window)
    : window_(window),
      openingFonts_(window.Fonts()),
      openingFontFile_(window.FontFileName()),
      openingFileFonts_(window.FileFonts()) {
    const FontSet& fonts = window_.Fonts();
    for (int k = 1; k <= Slots; ++k) record_.SetSummary(k, FontSummary(fonts.Slot(k)));
    switch (window_.PaintingMode()) {
        case QuickPainting: record_.Quick = 1; break;
        case MediumPainting: record_.Medium = 1; break;
        case SlowPainting: record_.Slow = 1; break;
        // An unknown mode leaves all three buttons off; Close takes that state as slow painting.
        default: break;
    }
    record_.Source(1) = 1;
    record_.Destination(2) = 1;
}

bool FontSetupDialog::PressButton(int id) {
    switch (id) {
        case FontSetupId::FontButton: Font(); return true;
        case FontSetupId::ColourButton: Colour(); return true;
        case FontSetupId::CopyButton: Copy(); return true;
        case FontSetupId::SwapButton: Swap(); return true;
        case FontSetupId::LoadButton: Load(); return true;
        case FontSetupId::SaveButton: Save(); return true;
        default: return false;
    }
}

void FontSetupDialog::Font() {
    // The user may have moved the radio buttons since the record was last filled; without this
    // read the slot could be an old one.
    ReadControls();
    const int s = SourceSlot(record_);
    FontEntry& entry = window_.Fonts().Slot(s);
    FontChoice choice;
    choice.Font = entry.Font;
    choice.Colour = entry.Colour;
    choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    if (window_.ModalServices().ChooseFont(Owner(), choice)) {
        // The font is released while the entry still holds its old handle; the new one is made
        // only after the chosen description is in place.
        DeleteFont(window_.Factory(), entry);
        entry.Font = choice.Font;
        entry.Colour = choice.Colour;
        CreateFont(window_.Factory(), entry);
        entry.PointSize = WholePoints(choice.PointSizeTenths);
        window_.Refresh();
    }
    // Done after a cancelled chooser too, where the entry is unchanged and the text comes out the
    // same.
    record_.SetSummary(s, FontSummary(entry));
    WriteControls();
}

void FontSetupDialog::Colour() {
    ReadControls();
    FontEntry& entry = window_.Fonts().Slot(SourceSlot(record_));
    ColourChoice choice;
    choice.Colour = entry.Colour;
    // The chooser gets the host's own table rather than a copy, so custom colours edited there are
    // still present the next time.
    choice.Custom = &window_.CustomColourTable();
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!window_.ModalServices().ChooseColor(Owner(), choice)) return;
    // The colour is drawn with the font as it is; no font is made again.
    entry.Colour = choice.Colour;
    // A summary shows only face and size, so there is nothing to write back to the controls.
    window_.Refresh();
}

void FontSetupDialog::Copy() {
    ReadControls();
    const int s = SourceSlot(record_);
    const int d = DestinationSlot(record_);
    // A slot copied onto itself changes nothing, and the destination button stays where it is.
    if (s == d) return;
    FontSet& fonts = window_.Fonts();
    FontEntry& to = fonts.Slot(d);
    DeleteFont(window_.Factory(), to);
    // Face and size are copied, but the destination keeps its own colour. The handle is not copied
    // either: CreateFont gives this slot its own, as two slots sharing one would both release it.
    to.Font = fonts.Slot(s).Font;
    to.PointSize = fonts.Slot(s).PointSize;
    CreateFont(window_.Factory(), to);
    record_.SetSummary(d, FontSummary(to));
    record_.Destination(d) = 0;
    // The destination moves on so that repeated presses fill slot after slot: from source 1 and
    // destination 2 they reach 2, 3, 4, 5, 6 and then 2 again. The old button is cleared first
    // because FirstOn would otherwise still find the lower one.
    record_.Destination(NextDestination(d, s)) = 1;
    WriteControls();
    window_.Refresh();
}

void FontSetupDialog::Swap() {
    ReadControls();
    const int s = SourceSlot(record_);
    const int d = DestinationSlot(record_);
    if (s == d) return;
    FontSet& fonts = window_.Fonts();
    // Handles travel with their slots, so no font is made or released.
    std::swap(fonts.Slot(s), fonts.Slot(d));
    std::swap(record_.Summaries[static_cast<std::size_t>(s - 1)], record_.Summaries[static_cast<std::size_t>(d - 1)]);
    // The buttons follow the fonts: source 1 and destination 2 become source 2 and destination 1,
    // so a second Swap undoes the first.
    record_.Source(s) = 0;
    record_.Destination(d) = 0;
    record_.Source(d) = 1;
    record_.Destination(s) = 1;
    WriteControls();
    window_.Refresh();
}

void FontSetupDialog::Load() {
    FontSet& fonts = window_.Fonts();
    // The fonts are released while the set still holds their handles, before the load can write
    // into it.
    DeleteFonts(window_.Factory(), fonts);
    // A cancelled or failed load leaves the descriptions as they were, so the
    // same fonts are made again.
    OpenFontFile(window_.ModalServices(), Owner(), window_.FontDir(), fonts, window_.FontFileName());
    CreateFonts(window_.Factory(), fonts);
    RecordAssociation();
    window_.Refresh();
    for (int k = 1; k <= Slots; ++k) record_.SetSummary(k, FontSummary(fonts.Slot(k)));
    // The controls are not read first: the radio buttons return to the
    // record as the last Font, Colour, Copy or Swap left it.
    WriteControls();
}

// The controls are not read, since font changes are already in the window's set and no slot is
// needed.
void FontSetupDialog::Save() {
    const std::string suggestion = SuggestedFontFileName(window_.GuidePathName());
    SaveFontFile(window_.ModalServices(), Owner(), window_.FontDir(), suggestion, window_.Fonts(),
                 window_.FontFileName());
    RecordAssociation();
}

void FontSetupDialog::Close(bool ok) {
    if (!ok) {
        Restore();
        return;
    }
    // Quick is tested first, then Medium; anything else, including no button on, means slow.
    const std::uint8_t mode = record_.Quick == 1    ? QuickPainting
                              : record_.Medium == 1 ? MediumPainting
                                                    : SlowPainting;
    window_.SetPaintingMode(mode);
    RecordAssociation();
}

void FontSetupDialog::Restore() {
    FontSet& fonts = window_.Fonts();
    // Takes the entry by value, so clearing the handle touches only the copy. Handles are left out
    // of the comparison because a font made again from the same description may have a new one.
    const auto description = [](FontEntry e) {
        e.Handle = 0;
        return e;
    };
    bool changed = false;
    for (int k = 1; k <= Slots; ++k) changed |= description(fonts.Slot(k)) != description(openingFonts_.Slot(k));
    if (changed) {
        // The handles of the opening set may have been released since: the fonts are made anew.
        DeleteFonts(window_.Factory(), fonts);
        for (int k = 1; k <= Slots; ++k) fonts.Slot(k) = description(openingFonts_.Slot(k));
        CreateFonts(window_.Factory(), fonts);
        window_.Refresh();
    }
    // Put back even when no font changed, since Save can alter the file name and the association
    // on its own.
    window_.FontFileName() = openingFontFile_;
    window_.FileFonts() = openingFileFonts_;
}

void FontSetupDialog::ReadControls() {
    if (controls_) controls_->ReadControls(record_);
}

void FontSetupDialog::WriteControls() {
    if (controls_) controls_->WriteControls(record_);
}

WindowId FontSetupDialog::Owner() const { return controls_ ? controls_->Window() : NoOwner; }

void FontSetupDialog::RecordAssociation() {
    RecordFontFile(window_.FileFonts(), window_.GuidePathName(), window_.FontFileName().text());
}

bool OpenFontSetup(FontSetupHost* activeWindow, const FontSetupRunner& run) {
    if (!activeWindow || !run) return false;
    FontSetupDialog dialog(*activeWindow);
    const bool ok = run(dialog);
    // The controls may be gone once the runner returns, so Close must work from the record alone.
    dialog.Attach(nullptr);
    dialog.Close(ok);
    // Tells that the dialog was run, not that it ended with OK.
    return true;
}

}  // namespace lorikeet
