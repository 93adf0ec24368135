/*
 * Stands in for the user: each request is logged, then answered from a queue the test filled
 * beforehand. Message, file, folder, font, colour, clipboard, progress and print requests go to
 * `Calls`, and the entry is added before the answer queue is read, so a cancelled request is
 * logged too. Dialogs are kept apart in `Dialogs`: RunDialog takes one script, replays its steps
 * on a private copy of the controls and copies them back to the caller only on OK. Answers are
 * used up in order, so a test has to queue them in the order the code under test will ask.
 */
#include "ScriptedServices.h"

#include "export/EntryText.h"

namespace lorikeet::test {

// Returns copies, so steps a progress box adds later do not appear in a list fetched earlier.
std::vector<ServiceCall> ScriptedServices::CallsOf(ServiceCall::Kind kind) const {
    std::vector<ServiceCall> out;
    for (const ServiceCall& c : Calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::vector<std::string> ScriptedServices::MessageTexts() const {
    std::vector<std::string> out;
    for (const ServiceCall& c : CallsOf(ServiceCall::Kind::MessageBox)) out.push_back(c.text);
    return out;
}

// A queued answer is returned as it stands, without being matched against `buttons`; the fallback
// below applies only when the queue is empty.
MessageAnswer ScriptedServices::MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                           MessageIcon icon, MessageButtons buttons) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::MessageBox;
    call.owner = owner;
    call.text = text;
    call.caption = caption;
    call.icon = icon;
    call.buttons = buttons;
    Calls.push_back(std::move(call));
    if (!MessageAnswers.empty()) {
        const MessageAnswer a = MessageAnswers.front();
        MessageAnswers.pop_front();
        return a;
    }
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::No;
        default: return MessageAnswer::Cancel;
    }
}

// Open, save and folder choosers share the one `FileAnswers` queue, so their answers must be
// queued in the order the choosers open, whatever their kind. An empty queue and a queued nullopt
// look the same to the caller: cancelled.
std::optional<std::string> ScriptedServices::NextFile(ServiceCall::Kind kind, WindowId owner,
                                                      const FileDialogRequest& request) {
    ServiceCall call;
    call.kind = kind;
    call.owner = owner;
    call.caption = request.Caption;
    call.file = request;
    Calls.push_back(std::move(call));
    if (FileAnswers.empty()) return std::nullopt;
    auto answer = std::move(FileAnswers.front());
    FileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedServices::OpenFileDialog(WindowId owner, const FileDialogRequest& request) {
    return NextFile(ServiceCall::Kind::OpenFile, owner, request);
}

std::optional<std::string> ScriptedServices::SaveFileDialog(WindowId owner, const FileDialogRequest& request) {
    return NextFile(ServiceCall::Kind::SaveFile, owner, request);
}

// `choice` is logged as it came in and changed only when an answer is accepted; on both cancelling
// paths the caller's values stay untouched.
bool ScriptedServices::ChooseFont(WindowId owner, FontChoice& choice) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::ChooseFont;
    call.owner = owner;
    call.font = choice;
    Calls.push_back(std::move(call));
    if (FontAnswers.empty()) return false;
    const auto answer = FontAnswers.front();
    FontAnswers.pop_front();
    if (!answer) return false;
    choice.Font = answer->Font;
    choice.Colour = answer->Colour;
    choice.PointSizeTenths = answer->PointSizeTenths;
    return true;
}

// The queue holds bare colours rather than whole choices, so accepting one replaces only
// `choice.Colour`.
bool ScriptedServices::ChooseColor(WindowId owner, ColourChoice& choice) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::ChooseColor;
    call.owner = owner;
    call.colour = choice;
    Calls.push_back(std::move(call));
    if (ColourAnswers.empty()) return false;
    const auto answer = ColourAnswers.front();
    ColourAnswers.pop_front();
    if (!answer) return false;
    choice.Colour = *answer;
    return true;
}

}  // namespace lorikeet::test

namespace lorikeet::test {
namespace {

// The controls of a scripted dialog, held as a transfer record.
class ScriptedControls final : public DialogControls {
public:
    // `carets` is kept by reference, so the caller's vector must outlive this object; RunDialog
    // declares it first for that reason.
    ScriptedControls(WindowId window, TransferRecord controls, std::vector<std::pair<int, std::size_t>>& carets)
        : window_(window), controls_(std::move(controls)), carets_(carets) {}
    WindowId Window() const override { return window_; }
    void Read(TransferRecord& record) const override { Copy(controls_, record); }
    void Write(const TransferRecord& record) override { Copy(record, controls_); }
    void PlaceCaret(int control, std::size_t position) override { carets_.emplace_back(control, position); }
    TransferRecord& Controls() { return controls_; }

    // The destination decides what is copied: a field missing from `from` keeps its value, and a
    // field only in `from` is ignored. Text is fitted to the destination's capacity, and `Cut` is
    // set if the source was already cut or this copy shortened it: 10 characters that come back as
    // 8 set it.
    static void Copy(const TransferRecord& from, TransferRecord& to) {
        for (TransferField& f : to.Fields())
            if (const TransferField* g = from.Field(f.ControlId)) {
                f.Word = g->Word;
                f.Text = FitText(g->Text, f.Capacity);
                f.Cut = g->Cut || f.Text.size() < g->Text.size();
                f.List = g->List;
            }
    }

private:
    WindowId window_;
    TransferRecord controls_;
    std::vector<std::pair<int, std::size_t>>& carets_;
};

// The pointer leads into `dialog.Controls`, so it is good only as long as the template; an unknown
// id gives null.
const ControlTemplate* ControlOf(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& c : dialog.Controls)
        if (c.Id == id) return &c;
    return nullptr;
}

bool IsButton(const ControlTemplate& c) {
    return c.Class == ControlClass::PushButton || c.Class == ControlClass::StandardButton ||
           c.Class == ControlClass::PictureButton;
}

}  // namespace

std::vector<std::string> ScriptedServices::DialogNames() const {
    std::vector<std::string> out;
    for (const DialogRun& run : Dialogs) out.push_back(run.name);
    return out;
}

// A button hook may call this again for a nested dialog while the outer one is still in its step
// loop, which is why the run is reached by index and the script is taken off the queue before any
// step runs.
int ScriptedServices::RunDialog(WindowId owner, const DialogTemplate& dialog, TransferRecord* record,
                                const DialogButtonHook& onButton) {
    // An index survives a nested dialog growing the vector, where a reference might not: the outer
    // run stays at 0 while the nested one is added at 1.
    const std::size_t index = Dialogs.size();
    DialogRun run;
    run.name = dialog.Name;
    run.owner = owner;
    run.window = nextWindow_++;
    run.hadRecord = record != nullptr;
    // The steps work on this copy, so the caller's record keeps its old values unless OK goes
    // through.
    TransferRecord start = record ? *record : TransferRecord(dialog);
    ShowRadioGroups(dialog, start);
    run.shown = start;
    Dialogs.push_back(run);

    DialogScript script;
    if (!DialogScripts.empty()) {
        script = std::move(DialogScripts.front());
        DialogScripts.pop_front();
    }
    std::vector<std::pair<int, std::size_t>> carets;
    ScriptedControls controls(run.window, std::move(start), carets);
    // Escape, Cancel and running out of steps all leave this value standing; only an unhandled OK
    // replaces it.
    int result = DialogCancelId;
    for (const DialogStep& step : script.steps) {
        bool ended = false;
        switch (step.kind) {
            case DialogStep::Kind::Check: CheckControl(dialog, controls.Controls(), step.id); break;
            case DialogStep::Kind::Uncheck: {
                const ControlTemplate* c = ControlOf(dialog, step.id);
                if (c && c->Class == ControlClass::CheckBox) controls.Controls().SetWord(step.id, 0);
                break;
            }
            case DialogStep::Kind::Type: controls.Controls().SetText(step.id, step.text); break;
            case DialogStep::Kind::Select: {
                const ControlTemplate* c = ControlOf(dialog, step.id);
                TransferField* f = controls.Controls().Field(step.id);
                if (!c || c->Class != ControlClass::ListBox || !f) break;
                const std::size_t item = std::stoul(step.text);
                // Items count from 1: with three in the list, 1 to 3 are taken and 0 or 4 is
                // ignored. A negative item wraps to a huge number in stoul and fails the upper
                // bound.
                if (item < 1 || item > f->List.size()) break;
                f->Word = static_cast<std::uint16_t>(item);
                // The hook's result is not used here, so choosing an item cannot end the dialog.
                if (onButton && (c->Style & ControlStyle::Notify) != 0) onButton(step.id, controls);
                break;
            }
            case DialogStep::Kind::Escape: ended = true; break;
            case DialogStep::Kind::Press: {
                const ControlTemplate* c = ControlOf(dialog, step.id);
                if (!c || !IsButton(*c) || (c->Style & ControlStyle::Disabled) != 0) break;
                // Logged before the hook runs, so a press the hook handles is listed as well;
                // disabled and unknown buttons never get this far.
                Dialogs[index].presses.push_back(step.id);
                // The `break` leaves only the switch: a handled press, even of OK, neither writes
                // the record back nor closes the dialog, and the next step follows.
                if (onButton && onButton(step.id, controls) == ButtonResult::Handled) break;
                if (step.id == DialogOkId) {
                    if (record) controls.Read(*record);
                    result = DialogOkId;
                    ended = true;
                } else if (step.id == DialogCancelId) {
                    ended = true;
                }
                break;
            }
        }
        if (ended) break;
    }
    // Stored for a cancelled dialog too, so a test can see edits that never reached the caller's
    // record.
    Dialogs[index].closed = controls.Controls();
    Dialogs[index].carets = std::move(carets);
    Dialogs[index].result = result;
    return result;
}

std::optional<std::string> ScriptedServices::ChooseFolder(WindowId owner, const FileDialogRequest& request) {
    return NextFile(ServiceCall::Kind::ChooseFolder, owner, request);
}

void ScriptedServices::SetClipboardText(std::string_view text) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::Clipboard;
    call.text = text;
    Calls.push_back(std::move(call));
    Clipboard = text;
}

namespace {

// Records its steps into the call it was made for.
class ScriptedProgress final : public ProgressBox {
public:
    // Holds the log and an index instead of a reference to the call, because other requests may
    // grow `Calls` while the box is open. The entry must stay at that index for the box's
    // lifetime, so `Calls` must not be cleared meanwhile.
    ScriptedProgress(std::vector<ServiceCall>& calls, std::size_t call, std::optional<std::size_t> stopAt)
        : calls_(calls), call_(call), stopAt_(stopAt) {}
    bool Step(std::size_t done, std::size_t total) override {
        auto& steps = calls_[call_].steps;
        steps.emplace_back(done, total);
        // The current step is already counted: with `stopAt_` 3, the first two steps return true,
        // the third and later ones false.
        return !stopAt_ || steps.size() < *stopAt_;
    }

private:
    std::vector<ServiceCall>& calls_;
    std::size_t call_;
    std::optional<std::size_t> stopAt_;
};

}  // namespace

// `StopProgressAtStep` is copied when the box opens, so changing it afterwards affects only later
// boxes.
std::unique_ptr<ProgressBox> ScriptedServices::StartProgress(WindowId owner, std::string_view caption,
                                                             std::string_view text) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::Progress;
    call.owner = owner;
    call.caption = caption;
    call.text = text;
    Calls.push_back(std::move(call));
    return std::make_unique<ScriptedProgress>(Calls, Calls.size() - 1, StopProgressAtStep);
}

// Unlike the choosers, an empty queue here means success. A request without a guide is logged with
// empty text.
PrintOutcome ScriptedServices::PrintEntry(WindowId owner, const PrintRequest& request) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::Print;
    call.owner = owner;
    call.caption = request.Title;
    if (request.Guide) call.text = EntryText(*request.Guide);
    call.dosColours = request.DosColours;
    Calls.push_back(std::move(call));
    if (PrintAnswers.empty()) return PrintOutcome::Printed;
    const PrintOutcome answer = PrintAnswers.front();
    PrintAnswers.pop_front();
    return answer;
}

}  // namespace lorikeet::test
