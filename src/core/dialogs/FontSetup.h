#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dialogs/Services.h"
#include "dialogs/FontSetupHost.h"
#include "fonts/FontEntry.h"
#include "resources/FontSetupTemplate.h"

namespace lorikeet {

// The Font Setup dialog on the screen, as the dialog runner provides it.
class FontSetupControls {
public:
    virtual ~FontSetupControls() = default;
    // The controls' state into the record, and back.
    virtual void ReadControls(FontSetupTransfer& record) = 0;
    virtual void WriteControls(const FontSetupTransfer& record) = 0;
    // The dialog's window: the owner of the choosers, file dialogs and boxes it shows.
    virtual WindowId Window() const = 0;
};

// The logic of the Font Setup dialog (SETUPFONTS) over one guide window.
// Changes to fonts and colours reach the window at once; the painting mode
// and the association are settled by Close, and Cancel puts the fonts, the
// font file and the association back as they were when it opened.
class FontSetupDialog {
public:
    // The opening record: the six summaries, the window's painting mode,
    // source 1 and destination 2.
    explicit FontSetupDialog(FontSetupHost& window);

    FontSetupTransfer& Record() { return record_; }
    const FontSetupTransfer& Record() const { return record_; }

    // The dialog on the screen, or null once it is gone; without one the
    // record stands for the controls.
    void Attach(FontSetupControls* controls) { controls_ = controls; }

    // The button hook: buttons 1131 to 1136. False for any other id.
    bool PressButton(int id);

    void Font();
    void Colour();
    void Copy();
    void Swap();
    void Load();
    void Save();

    // The dialog ended; with OK the record holds the controls' last state.
    // Only OK sets the painting mode and records the association; without
    // it the window's fonts come back as they were (a font file saved stays
    // on the disk, but the guide is no longer associated with it).
    void Close(bool ok);

private:
    void ReadControls();
    void WriteControls();
    WindowId Owner() const;
    void RecordAssociation();

    void Restore();

    FontSetupHost& window_;
    FontSetupControls* controls_ = nullptr;
    FontSetupTransfer record_;
    // What Cancel goes back to.
    FontSet openingFonts_;
    PathString openingFontFile_;
    SortedStringList openingFileFonts_;
};

// Runs the dialog modally over the record of `dialog`: fills the controls from
// it, sends button presses to PressButton, and on OK reads the controls back
// into it. True when the dialog ended with OK.
using FontSetupRunner = std::function<bool(FontSetupDialog& dialog)>;

// Shows the Font Setup dialog for the active guide window; without one
// (null) nothing happens and the result is false.
bool OpenFontSetup(FontSetupHost* activeWindow, const FontSetupRunner& run);

// "Face (points)", for instance "Courier New (10)".
std::string FontSummary(const FontEntry& entry);

// The first slot whose button is on, counting from 1; slot 6 when none is.
int SourceSlot(const FontSetupTransfer& record);
int DestinationSlot(const FontSetupTransfer& record);

// The slot after `destination` in the cycle 1 to 6, passing over `source`.
int NextDestination(int destination, int source);

// The guide's file name without its folder, with "f" added: guide.ng gives guide.ngf.
std::string SuggestedFontFileName(std::string_view guidePath);

// The custom colours a run starts with: blue 16 * k for k from 0 to 15.
CustomColours StartingCustomColours();

}  // namespace lorikeet
