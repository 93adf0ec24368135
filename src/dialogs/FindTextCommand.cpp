/*
 * Runs the Find Text dialog and the searches around one FindRecord. The record is copied into a
 * transfer, the dialog works on that copy, and only OK copies it back, adds the text to the
 * history and starts the search. Search Again uses the record as the last dialog left it.
 */
#include "dialogs/FindTextCommand.h"

#include <array>
#include <string>
#include <vector>

#include "dialogs/TransferRecord.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"
#include "search/TextSearch.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

// A member pointer lets one row serve both ways, record to dialog and back.
struct WordField {
    int id;
    std::uint16_t FindRecord::*field;
};

// Keep the size equal to the rows: a missing row would be zeroed and its null member pointer used
// in both loops.
constexpr std::array<WordField, 10> Words{{
    {FindId::CaseSensitive, &FindRecord::CaseSensitive},
    {FindId::WholeWords, &FindRecord::WholeWords},
    {FindId::RegularExpression, &FindRecord::RegularExpression},
    {FindId::Global, &FindRecord::Global},
    {FindId::SelectedText, &FindRecord::SelectedText},
    {FindId::CurrentSection, &FindRecord::CurrentSection},
    {FindId::Forward, &FindRecord::Forward},
    {FindId::Backward, &FindRecord::Backward},
    {FindId::FromCursor, &FindRecord::FromCursor},
    {FindId::EntireScope, &FindRecord::EntireScope},
}};

// Holds `view` by reference, so the callback must not outlive it.
SelectionRepaint RepaintOf(EntryView& view) {
    return [&view](int oldLine, int newLine) { view.RepaintSelectionChange(oldLine, newLine); };
}

}  // namespace

TransferRecord FindTransfer(const FindRecord& record) {
    TransferRecord t(FindTextTemplate());
    t.SetList(FindId::Text, std::vector<std::string>(record.History.begin(), record.History.end()));
    t.SetText(FindId::Text, record.Text.view());
    for (const WordField& w : Words) t.SetWord(w.id, record.*w.field);
    return t;
}

void TakeFindTransfer(const TransferRecord& transfer, FindRecord& record) {
    record.Text.assign(transfer.Text(FindId::Text));
    for (const WordField& w : Words) record.*w.field = transfer.Word(w.id);
}

void FindCommand(Services& services, WindowId owner, FindRecord& record, GuideFile& guide, EntryView& view) {
    FillFindDefaults(record);
    TransferRecord transfer = FindTransfer(record);
    const DialogButtonHook help = [&services](int button, DialogControls& dialog) {
        if (button != DialogHelpId) return ButtonResult::Default;
        // Owned by the Find Text dialog itself, not by `owner`, as it opens on top of it.
        services.RunDialog(dialog.Window(), FindTextHelpTemplate(), nullptr, {});
        return ButtonResult::Handled;
    };
    if (services.RunDialog(owner, FindTextTemplate(), &transfer, help) != DialogOkId) return;
    TakeFindTransfer(transfer, record);
    // The switches have been taken by now; an empty text only skips the history and the search.
    if (record.Text.empty()) return;
    record.History.Add(record.Text.view());
    SearchEntry(record, guide, RepaintOf(view));
}

void SearchAgainCommand(Services& services, WindowId owner, FindRecord& record, GuideFile& guide,
                        EntryView& view) {
    if (record.Text.empty()) {
        FindCommand(services, owner, record, guide, view);
        return;
    }
    SearchEntryAgain(record, guide, RepaintOf(view));
}

}  // namespace lorikeet
