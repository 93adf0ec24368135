/*
 * Keeps the history of searched texts and carries a find record into and out of the dialog's
 * transfer record. Both directions run over one table of control ids and fields, so an option
 * added there is both shown and taken back.
 */
#include "search/FindRecord.h"

#include "dialogs/TransferRecord.h"
#include "resources/DialogResources.h"

namespace lorikeet {
namespace {

struct WordField {
    int id;
    std::uint16_t FindRecord::*field;
};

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

}  // namespace

// Two orders are kept: `list_` holds the texts as the dialog lists them, `byAge_` the same texts
// from oldest to newest, to know which to drop.
void FindHistory::Add(std::string_view text) {
    FindTextString entry;
    entry.assign(text);
    for (std::size_t i = 0; i < ages_; ++i) {
        // A repeated text only becomes the newest: with ages A, B, C, adding A gives B, C, A.
        // `list_` stays as it is.
        if (byAge_[i] == entry) {
            for (std::size_t k = i; k + 1 < ages_; ++k) byAge_[k] = byAge_[k + 1];
            byAge_[ages_ - 1] = entry;
            return;
        }
    }
    // When full, the oldest text leaves both `list_` and `byAge_` before the new one goes in.
    if (ages_ == Room) {
        for (std::size_t i = 0; i < list_.size(); ++i) {
            if (list_[i] == byAge_[0].view()) {
                list_.RemoveAt(i);
                break;
            }
        }
        for (std::size_t k = 0; k + 1 < ages_; ++k) byAge_[k] = byAge_[k + 1];
        --ages_;
    }
    // A text that the list does not take gets no age either.
    if (list_.Insert(entry.view())) byAge_[ages_++] = entry;
}

TransferRecord FindTransfer(const FindRecord& record) {
    TransferRecord t(FindTextTemplate());
    t.SetList(FindId::Text, std::vector<std::string>(record.History.begin(), record.History.end()));
    t.SetText(FindId::Text, record.Text.view());
    for (const WordField& w : Words) t.SetWord(w.id, record.*w.field);
    return t;
}

// The history is not touched here; just the text and the option words come back.
void TakeFindTransfer(const TransferRecord& transfer, FindRecord& record) {
    record.Text.assign(transfer.Text(FindId::Text));
    for (const WordField& w : Words) record.*w.field = transfer.Word(w.id);
}

}  // namespace lorikeet
