#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/Services.h"
#include "dialogs/TransferRecord.h"

namespace lorikeet::test {

// One question put to the services, with everything it showed.
struct ServiceCall {
    enum class Kind { MessageBox, OpenFile, SaveFile, ChooseFont, ChooseColor, ChooseFolder, Clipboard, Progress, Print };
    Kind kind = Kind::MessageBox;
    WindowId owner = NoOwner;
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    FileDialogRequest file;
    FontChoice font;      // as the chooser was given it
    ColourChoice colour;  // likewise
    // Progress: every step as (done, total), until the box went. Print: the entry's
    // text (in `text`), the title (in `caption`) and DOS colours.
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    bool dosColours = false;
};

// One thing a test does in a scripted dialog.
struct DialogStep {
    enum class Kind { Check, Uncheck, Type, Press, Escape, Select };
    Kind kind = Kind::Press;
    int id = 0;
    std::string text;
};

// What a test does in one dialog, in order: clicks on check boxes and radio
// buttons (a radio button turns the rest of its group off; only check boxes
// can be unchecked), typing into edit fields and combo boxes (cut to their
// limit), button presses, choosing a list box's item and Escape.
// Presses of disabled or unknown buttons do nothing. When the steps run out,
// the dialog is cancelled.
struct DialogScript {
    std::vector<DialogStep> steps;
    DialogScript& Check(int id) { return steps.push_back({DialogStep::Kind::Check, id, {}}), *this; }
    DialogScript& Uncheck(int id) { return steps.push_back({DialogStep::Kind::Uncheck, id, {}}), *this; }
    DialogScript& Type(int id, std::string text) {
        return steps.push_back({DialogStep::Kind::Type, id, std::move(text)}), *this;
    }
    DialogScript& Press(int id) { return steps.push_back({DialogStep::Kind::Press, id, {}}), *this; }
    DialogScript& Ok() { return Press(DialogOkId); }
    DialogScript& Cancel() { return Press(DialogCancelId); }
    DialogScript& Escape() { return steps.push_back({DialogStep::Kind::Escape, 0, {}}), *this; }
    // Chooses item `item` (from 1) of a list box, as a click does; one with
    // the Notify style tells the button hook.
    DialogScript& Select(int id, int item) {
        return steps.push_back({DialogStep::Kind::Select, id, std::to_string(item)}), *this;
    }
};

// One dialog that was shown.
struct DialogRun {
    std::string name;  // the template's resource name
    WindowId owner = NoOwner;
    WindowId window = NoOwner;  // the dialog itself, as the owner of what it opens
    bool hadRecord = false;
    TransferRecord shown;   // the controls as the dialog opened
    TransferRecord closed;  // the controls as it ended
    std::vector<int> presses;  // the buttons pressed, in order
    // Where a button hook put the caret: the control and the character, in order.
    std::vector<std::pair<int, std::size_t>> carets;
    int result = 0;
};

// A Services double: answers are given in advance, in order; every call is
// recorded. When no answer is left, a message box gets its cancelling answer
// (OK, Cancel or No) and a dialog is cancelled, so a test never blocks.
class ScriptedServices : public Services {
public:
    std::deque<MessageAnswer> MessageAnswers;
    std::deque<std::optional<std::string>> FileAnswers;     // nothing: cancelled
    std::deque<std::optional<FontChoice>> FontAnswers;      // the whole choice; nothing: cancelled
    std::deque<std::optional<COLORREF>> ColourAnswers;
    std::vector<ServiceCall> Calls;
    // One script per dialog, taken in the order the dialogs open (a dialog
    // opened from a button of another takes the next script at that moment).
    std::deque<DialogScript> DialogScripts;
    std::vector<DialogRun> Dialogs;  // in the order they opened

    // What the clipboard holds now.
    std::string Clipboard;
    // A progress box asks to stop at its step of this number (from 1); never when empty.
    std::optional<std::size_t> StopProgressAtStep;
    // How a print ends; Printed when empty.
    std::deque<PrintOutcome> PrintAnswers;

    DialogScript& ScriptDialog() { return DialogScripts.emplace_back(); }
    // The resource names of the dialogs shown, in order.
    std::vector<std::string> DialogNames() const;

    ScriptedServices& Answer(MessageAnswer a) { return MessageAnswers.push_back(a), *this; }
    ScriptedServices& ChooseFile(std::string path) { return FileAnswers.emplace_back(std::move(path)), *this; }
    ScriptedServices& CancelFile() { return FileAnswers.emplace_back(std::nullopt), *this; }

    // The calls of one kind, in order.
    std::vector<ServiceCall> CallsOf(ServiceCall::Kind kind) const;
    // The texts of the message boxes shown, in order.
    std::vector<std::string> MessageTexts() const;

    MessageAnswer MessageBox(WindowId owner, std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    std::optional<std::string> OpenFileDialog(WindowId owner, const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(WindowId owner, const FileDialogRequest& request) override;
    bool ChooseFont(WindowId owner, FontChoice& choice) override;
    bool ChooseColor(WindowId owner, ColourChoice& choice) override;
    int RunDialog(WindowId owner, const DialogTemplate& dialog, TransferRecord* record,
                  const DialogButtonHook& onButton) override;
    std::optional<std::string> ChooseFolder(WindowId owner, const FileDialogRequest& request) override;
    void SetClipboardText(std::string_view text) override;
    std::unique_ptr<ProgressBox> StartProgress(WindowId owner, std::string_view caption, std::string_view text) override;
    PrintOutcome PrintEntry(WindowId owner, const PrintRequest& request) override;

private:
    std::optional<std::string> NextFile(ServiceCall::Kind kind, WindowId owner, const FileDialogRequest& request);

    WindowId nextWindow_ = 0x1000;
};

}  // namespace lorikeet::test
