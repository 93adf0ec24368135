/*
 * Carries a Find Text search from the dialog to what the user sees of its outcome. A FindRecord is
 * turned into the dialog's control words and back through one set of tables, then into a compiled
 * matcher and a request, which FindJob binds to the entry on show. FindCommand fills the record
 * from the dialog and SearchAgainCommand reuses it; both hand back a job. ShowFindResult belongs
 * after the search has ended, and turns its final state into a highlighted hit, a status bar
 * message or a box.
 */
#include "dialogs/FindTextCommand.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/TransferRecord.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

// Ties a control to the record member it stands for, so that FindTransfer and TakeFindTransfer
// walk the same table and cannot disagree about a check box.
struct WordField {
    int id;
    std::uint16_t FindRecord::*field;
};

// A row added here is carried to the dialog and back without further code, but FindOptions names
// its switches one by one and has to be extended by hand.
constexpr std::array<WordField, 3> CheckBoxes{{
    {FindId::CaseSensitive, &FindRecord::CaseSensitive},
    {FindId::WholeWords, &FindRecord::WholeWords},
    {FindId::RegularExpression, &FindRecord::RegularExpression},
}};

// A radio group: each button's control and the choice it stands for. In the
// dialog's words a button is chosen by exactly 1; the first chosen in this
// order wins, and a group with none chosen reads as its default.
template <typename Choice, std::size_t N>
struct RadioGroup {
    std::array<std::pair<int, Choice>, N> Buttons;
    Choice Default;
    Choice FindRecord::*Field;

    // Writes 0 to the buttons not chosen as well as 1 to the chosen one. A field value that no
    // button stands for leaves the whole group at 0, which Take then reads as Default.
    void Put(const FindRecord& r, TransferRecord& t) const {
        for (const auto& [id, choice] : Buttons) t.SetWord(id, r.*Field == choice ? 1 : 0);
    }
    void Take(const TransferRecord& t, FindRecord& r) const {
        r.*Field = Default;
        // Words 0, 1, 1 in Scopes give SelectedText, as the loop returns at the first 1; a word of
        // 2 does not count as chosen.
        for (const auto& [id, choice] : Buttons)
            if (t.Word(id) == 1) {
                r.*Field = choice;
                return;
            }
    }
};

// The default is the third button here, not the first: words 0, 0, 0 read as CurrentSection.
constexpr RadioGroup<FindScope, 3> Scopes{{{{FindId::Global, FindScope::Global},
                                            {FindId::SelectedText, FindScope::SelectedText},
                                            {FindId::CurrentSection, FindScope::CurrentSection}}},
                                          FindScope::CurrentSection,
                                          &FindRecord::Scope};
constexpr RadioGroup<FindDirection, 2> Directions{
    {{{FindId::Forward, FindDirection::Forward}, {FindId::Backward, FindDirection::Backward}}},
    FindDirection::Forward,
    &FindRecord::Direction};
constexpr RadioGroup<FindStart, 2> Starts{
    {{{FindId::EntireScope, FindStart::EntireScope}, {FindId::FromCursor, FindStart::FromCursor}}},
    FindStart::EntireScope,
    &FindRecord::Start};

std::string FindCaption() { return Tr("FindText", "Find Text"); }

}  // namespace

FindTextJob FindJob(TextMatcher matcher, const FindTextRequest& request, const GuideFile& guide, const EntryView& view,
                    CodePage page) {
    FindTextJob job;
    // The pattern has to be copied before the matcher is moved into the search below. Scope and
    // Backward are kept in the job as well, because ShowFindResult needs them to choose its
    // message about going round the guide.
    job.Text = matcher.Pattern();
    job.Scope = request.Scope;
    job.Backward = request.Backward;
    job.Search = std::make_unique<FindTextSearch>(std::move(matcher), request,
                                                  ShownEntry::Of(guide, view.EntryShown(), page));
    return job;
}

TransferRecord FindTransfer(const FindRecord& record) {
    TransferRecord t(FindTextTemplate());
    t.SetList(FindId::Text, std::vector<std::string>(record.History.begin(), record.History.end()));
    t.SetText(FindId::Text, record.Text.view());
    for (const WordField& w : CheckBoxes) t.SetWord(w.id, record.*w.field);
    Scopes.Put(record, t);
    Directions.Put(record, t);
    Starts.Put(record, t);
    return t;
}

// Overwrites the text, the switches and the three radio choices, and leaves record.History as it
// was.
void TakeFindTransfer(const TransferRecord& transfer, FindRecord& record) {
    record.Text.assign(transfer.Text(FindId::Text));
    for (const WordField& w : CheckBoxes) record.*w.field = transfer.Word(w.id);
    Scopes.Take(transfer, record);
    Directions.Take(transfer, record);
    Starts.Take(transfer, record);
}

MatchOptions FindOptions(const FindRecord& r) {
    // Only a word of exactly 1 turns a switch on. TakeFindTransfer stores the words as they come,
    // so other values are possible in the record and count as off here.
    return {r.CaseSensitive == 1, r.WholeWords == 1, r.RegularExpression == 1};
}

FindTextRequest FindRequest(const FindRecord& r) {
    FindTextRequest request;
    request.Scope = r.Scope;
    request.Backward = r.Direction == FindDirection::Backward;
    request.FromCursor = r.Start == FindStart::FromCursor;
    return request;
}

FindTextRequest SearchAgainRequest(const FindRecord& r, int selectedLine, const std::optional<HitHighlight>& highlight,
                                   std::optional<FindDirection> direction) {
    FindTextRequest request;
    request.Scope = r.Scope;
    // A given `direction` outranks the record's for this one search, and the record, being const,
    // keeps its own.
    request.Backward = direction.value_or(r.Direction) == FindDirection::Backward;
    request.FromCursor = true;
    // Going on from the far edge of the hit keeps it from being found again: with a hit from 4 to
    // 9, a forward search starts at 9 and a backward one at 4. Without a highlight on the selected
    // line FromCharacter keeps its default.
    if (highlight && highlight->Line == selectedLine)
        request.FromCharacter = request.Backward ? highlight->Start : highlight->End;
    return request;
}

std::string FindPattern(const FindRecord& record, CodePage page) { return ToUtf8(record.Text.view(), page); }

// The work is split between the hook, which compiles the text when OK is pressed, and the lines
// after RunDialog, which take the controls into the record and use the matcher the hook left
// behind. The record changes only once the dialog has ended with OK, so cancelling leaves text,
// switches and history as they were.
std::optional<FindTextJob> FindCommand(Services& services, WindowId owner, FindRecord& record,
                                       const GuideFile& guide, const EntryView& view, CodePage page) {
    TransferRecord transfer = FindTransfer(record);
    std::optional<TextMatcher> matcher;
    const DialogButtonHook hook = [&](int button, DialogControls& dialog) {
        // Help opens a dialog owned by this one and reports the button as Handled, so Find Text
        // stays open.
        if (button == DialogHelpId) {
            services.RunDialog(dialog.Window(), FindTextHelpTemplate(), nullptr, {});
            return ButtonResult::Handled;
        }
        if (button != DialogOkId) return ButtonResult::Default;
        // The text is compiled while the dialog still shows it, so a fault can be mended there.
        TransferRecord shown = FindTransfer(record);
        // The controls are read into a transfer and a record local to the hook, so a refused OK
        // leaves the caller's record untouched.
        dialog.Read(shown);
        FindRecord tried;
        TakeFindTransfer(shown, tried);
        // Dropped before the checks, so that no return below can leave a matcher compiled from an
        // earlier text.
        matcher.reset();
        if (const TransferField* f = shown.Field(FindId::Text); f && f->Cut) {
            // A cut pattern would find something else, or not compile for a reason the user never wrote.
            services.MessageBox(dialog.Window(), Translated("FindText", TooLongFindText), FindCaption(), MessageIcon::Exclamation,
                                MessageButtons::Ok);
            dialog.PlaceCaret(FindId::Text, FindTextLimit);
            return ButtonResult::Handled;
        }
        // An empty text lets the dialog close without a matcher. The test after RunDialog then
        // returns no job, though the record has by then taken the empty text and the switches.
        if (tried.Text.empty()) return ButtonResult::Default;
        MatchError error;
        matcher = TextMatcher::Compile(FindPattern(tried, page), FindOptions(tried), error);
        if (matcher) return ButtonResult::Default;
        services.MessageBox(dialog.Window(), error.Message, FindCaption(), MessageIcon::Exclamation, MessageButtons::Ok);
        dialog.PlaceCaret(FindId::Text, error.Offset);
        return ButtonResult::Handled;
    };
    if (services.RunDialog(owner, FindTextTemplate(), &transfer, hook) != DialogOkId) return std::nullopt;
    TakeFindTransfer(transfer, record);
    if (record.Text.empty() || !matcher) return std::nullopt;
    // Reached only with a text that compiled, so the history never receives a refused one from
    // here.
    record.History.Add(record.Text.view());
    return FindJob(std::move(*matcher), FindRequest(record), guide, view, page);
}

std::optional<FindTextJob> SearchAgainCommand(Services& services, WindowId owner, FindRecord& record,
                                              const GuideFile& guide, const EntryView& view, CodePage page,
                                              std::optional<FindDirection> direction) {
    // With no text to repeat, the dialog asks for everything, the direction included, so
    // `direction` plays no part on this path.
    if (record.Text.empty()) return FindCommand(services, owner, record, guide, view, page);
    MatchError error;
    // The record holds the text and not its matcher, so it is compiled anew, through the page
    // passed in this time.
    std::optional<TextMatcher> matcher = TextMatcher::Compile(FindPattern(record, page), FindOptions(record), error);
    if (!matcher) {
        // Only a text that compiled reaches the record; another page may still refuse it.
        services.MessageBox(owner, error.Message, FindCaption(), MessageIcon::Exclamation, MessageButtons::Ok);
        return std::nullopt;
    }
    return FindJob(std::move(*matcher), SearchAgainRequest(record, guide.SelectedLine, view.Highlight(), direction),
                   guide, view, page);
}

std::string NotFoundText(std::string_view text) { return Filled(Tr("FindText", "Not found: %1"), {text}); }

std::string NotFoundBeforeDamageText(std::string_view text, std::int64_t offset) {
    return Filled(Tr("FindText", "Not found: %1 (the search stopped at damage in the guide file, at offset %2)"),
                  {text, std::to_string(offset)});
}

void ShowFindResult(const FindTextJob& job, Services& services, WindowId owner, EntryView& view) {
    const FindTextSearch& search = *job.Search;
    switch (search.State()) {
        case FindState::Found: {
            const FindTextHit& hit = search.Hit();
            // When the view cannot show the hit, nothing more is said; a message about wrapping
            // would speak of a hit that is not on show.
            if (!view.ShowHit(hit.Entry, {hit.Line, hit.Hit.Start, hit.Hit.End})) break;
            if (hit.Wrapped && job.Scope == FindScope::Global)
                view.ShowMessage(Translated("FindText", job.Backward ? WrappedBackwardText : WrappedForwardText));
            break;
        }
        case FindState::NotFound:
            // Damage met on the way is told apart from a plain miss, since the text may still
            // stand in the part that was not searched.
            view.ShowMessage(search.Damage() != Error::None ? NotFoundBeforeDamageText(job.Text, search.DamagedAt())
                                                            : NotFoundText(job.Text));
            break;
        case FindState::Stopped: view.ShowMessage(Translated("FindText", FindStoppedText)); break;
        case FindState::Failed:
            // A failed search carries either an error code, which goes into a box, or only a
            // message of its own, which goes to the status bar.
            if (search.Error() != Error::None) {
                ReportError(services, owner, search.Error());
            } else {
                view.ShowMessage(search.Message());
            }
            break;
        case FindState::Searching: break;
    }
}

}  // namespace lorikeet
