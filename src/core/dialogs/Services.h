#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/ErrorCode.h"
#include "fonts/FontEntry.h"
#include "resources/DialogTemplate.h"

namespace lorikeet {
class GuideFile;
class TransferRecord;
struct FontSet;
}  // namespace lorikeet

namespace lorikeet {

// The window that owns a modal box or dialog, as the platform identifies it; NoOwner for none.
using WindowId = std::uintptr_t;
inline constexpr WindowId NoOwner = 0;

enum class MessageIcon { None, Stop, Exclamation, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One kind of file for a dialog's list: "Norton Guides (*.ng)" from its name
// and its extensions (".ng"), which name files in any case.
std::string FileFilter(std::string_view name, std::initializer_list<std::string_view> extensions);
// The first extension (".ng") of a kind of file so written; empty for none.
std::string FilterExtension(std::string_view filter);
// What the Open dialog offers: Norton Guides.
std::string GuideFileFilter();
// A name typed without an extension gets the chosen kind's first one; a name
// with one, or a kind without any, is left as it is.
std::string WithFilterExtension(std::string_view path, std::string_view filter);

struct FileDialogRequest {
    std::string Caption;    // empty: the platform's own
    std::string Directory;  // where the dialog starts
    // The kinds of file offered as the dialog lists them, each written once and
    // matched in any case: "Norton Guides (*.ng)", several joined by ";;"
    // (FileFilter); empty for all files.
    std::string Pattern;
    std::string FileName;   // the name the dialog starts with

    friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

// Options of the font chooser.
inline constexpr std::uint32_t CF_SCREENFONTS = 0x0001;
inline constexpr std::uint32_t CF_INITTOLOGFONTSTRUCT = 0x0040;
inline constexpr std::uint32_t CF_EFFECTS = 0x0100;
// Options of the colour chooser.
inline constexpr std::uint32_t CC_RGBINIT = 0x0001;
inline constexpr std::uint32_t CC_FULLOPEN = 0x0002;

inline constexpr std::size_t CustomColourCount = 16;
using CustomColours = std::array<COLORREF, CustomColourCount>;

// What the font chooser starts from and, when confirmed, what was chosen.
struct FontChoice {
    LOGFONT Font;
    COLORREF Colour = 0;
    int PointSizeTenths = 0;  // set by the chooser
    std::uint32_t Flags = 0;
};

struct ColourChoice {
    COLORREF Colour = 0;
    CustomColours* Custom = nullptr;  // the table the user may edit; may be null
    std::uint32_t Flags = 0;
};

// A dialog while it is shown, as a button hook sees it.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    // The dialog itself, as the owner of the dialogs and boxes a button opens.
    virtual WindowId Window() const = 0;
    // Copies the controls' states into `record`, or the record's fields into the controls.
    virtual void Read(TransferRecord& record) const = 0;
    virtual void Write(const TransferRecord& record) = 0;
    // Puts the caret of edit field or combo box `control` before character
    // `position` of its text (from 0) and the focus there; others ignore it.
    virtual void PlaceCaret(int control, std::size_t position) {
        (void)control;
        (void)position;
    }
};

enum class ButtonResult {
    Default,  // what the button does anyway: OK ends the dialog taking the controls, Cancel ends it, others nothing
    Handled,  // the hook did all; the dialog stays open
};

// Called for every button press while the dialog is open (not for Escape or the close box).
using DialogButtonHook = std::function<ButtonResult(int button, DialogControls& dialog)>;

// A box that shows how far a long task has come while it runs, with a button
// to stop it; it goes when the object does.
class ProgressBox {
public:
    virtual ~ProgressBox() = default;
    // `done` of `total` (0: not known yet); false once the user has asked to stop.
    virtual bool Step(std::size_t done, std::size_t total) = 0;
};

// The entry to print, as a guide window shows it.
struct PrintRequest {
    const GuideFile* Guide = nullptr;  // the entry in its buffer
    const FontSet* Fonts = nullptr;    // the window's fonts
    std::string Title;                 // each page's header, UTF-8
    bool DosColours = true;            // the window's setting; the print dialog may still ask for none
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// The modal services the core asks of the platform: message boxes, file and
// folder dialogs, the font and colour choosers, dialogs built from templates,
// the clipboard, progress boxes and printing.
// The platform shows real dialogs; tests answer from a script.
class Services {
public:
    virtual ~Services() = default;

    virtual MessageAnswer MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                     MessageIcon icon, MessageButtons buttons) = 0;
    // The chosen file's full path, or nothing when the user cancels.
    virtual std::optional<std::string> OpenFileDialog(WindowId owner, const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFileDialog(WindowId owner, const FileDialogRequest& request) = 0;
    // True when the user confirmed; `choice` then holds the choice.
    virtual bool ChooseFont(WindowId owner, FontChoice& choice) = 0;
    virtual bool ChooseColor(WindowId owner, ColourChoice& choice) = 0;
    // Shows `dialog` modally with its controls filled from `record` (the
    // template's own texts and everything off when `record` is null). When
    // it ends with OK the controls are read back into the record. Returns the
    // button that ended it: DialogOkId, or DialogCancelId for Cancel, Escape and
    // the close box. `onButton` may be empty.
    virtual int RunDialog(WindowId owner, const DialogTemplate& dialog, TransferRecord* record,
                          const DialogButtonHook& onButton) = 0;
    // A folder the user chooses (it may make a new one there), or nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(WindowId owner, const FileDialogRequest& request) = 0;
    // Puts UTF-8 text on the clipboard.
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::unique_ptr<ProgressBox> StartProgress(WindowId owner, std::string_view caption,
                                                       std::string_view text) = 0;
    // The print dialog, then the entry on the pages the user chose.
    virtual PrintOutcome PrintEntry(WindowId owner, const PrintRequest& request) = 0;
};

// The error box for an error code: "File or Disk Error", the stop icon, OK.
void ReportError(Services& services, WindowId owner, ErrorCode code);

}  // namespace lorikeet
