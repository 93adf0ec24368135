#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Translate.h"
#include "dialogs/Services.h"
#include "resources/DialogResources.h"
#include "text/CodePage.h"
#include "search/FindRecord.h"
#include "search/FindTextSearch.h"
#include "view/HitHighlight.h"

namespace lorikeet {

class EntryView;
class GuideFile;
class TransferRecord;

// The record as the FINDTEXT dialog's controls take it: the history as the
// combo box's list, the text as its edit part, then the words in control order.
TransferRecord FindTransfer(const FindRecord& record);
// Takes the controls' states back; the list is the window's own and stays.
void TakeFindTransfer(const TransferRecord& transfer, FindRecord& record);

// The record's switches, and its scope, direction and origin, as the search takes them.
MatchOptions FindOptions(const FindRecord& record);
FindTextRequest FindRequest(const FindRecord& record);
// Search Again: the record's scope and direction (or `direction`, when
// given) From cursor, going on after (backward: before) the hit highlighted
// on the selected line, if there is one.
FindTextRequest SearchAgainRequest(const FindRecord& record, int selectedLine,
                                   const std::optional<HitHighlight>& highlight,
                                   std::optional<FindDirection> direction = std::nullopt);
// The record's text, DOS bytes, as UTF-8 through the page of the window's standard font.
std::string FindPattern(const FindRecord& record, CodePage page);

// A Find Text search ready to run over a window, and the text it looks for (UTF-8).
struct FindTextJob {
    std::unique_ptr<FindTextSearch> Search;
    std::string Text;
    FindScope Scope = FindScope::CurrentSection;
    bool Backward = false;
};

// A search for `matcher` over the entry `view` shows in `guide`, and the window's other entries.
FindTextJob FindJob(TextMatcher matcher, const FindTextRequest& request, const GuideFile& guide, const EntryView& view,
                    CodePage page);

// Command 201: the Find Text dialog, owned by `owner`. OK compiles the text
// first: a text that cannot be searched for is explained in a box over the
// dialog, which stays open with the caret at the fault. Returns the search
// to run over the entry `view` shows, or nothing (cancelled, or no text).
std::optional<FindTextJob> FindCommand(Services& services, WindowId owner, FindRecord& record,
                                       const GuideFile& guide, const EntryView& view, CodePage page);

// Command 202: the record's text, options and scope again from the selected
// line (see SearchAgainRequest); the record is not changed. Before any text
// was searched for, it opens the Find Text dialog instead. Commands 211 and
// 212 give `direction`, forward and backward, whatever the record says.
std::optional<FindTextJob> SearchAgainCommand(Services& services, WindowId owner, FindRecord& record,
                                              const GuideFile& guide, const EntryView& view, CodePage page,
                                              std::optional<FindDirection> direction = std::nullopt);

// Said over the dialog when the text to find does not fit the record.
inline constexpr std::string_view TooLongFindText =
    LK_TEXT("FindText", "The text to find is longer than 255 characters. Shorten it and search again.");
static_assert(FindTextLimit == 255 && FindId::TextLimit == FindTextLimit, "the record, the dialog and the message agree");

// What the status bar says when a search finds nothing, and when it is stopped.
std::string NotFoundText(std::string_view text);
// What it says when the walk of the guide met a record it could not read at
// `offset`, so that the guide's rest was not searched.
std::string NotFoundBeforeDamageText(std::string_view text, std::int64_t offset);
inline constexpr std::string_view FindStoppedText = LK_TEXT("FindText", "Find Text stopped.");
// Said with a Global hit found after going round the guide's end (its start, backward).
inline constexpr std::string_view WrappedForwardText =
    LK_TEXT("FindText", "Passed the end of the guide: found from its start.");
inline constexpr std::string_view WrappedBackwardText =
    LK_TEXT("FindText", "Passed the start of the guide: found from its end.");

// Shows what a finished search came to: the hit selected, highlighted and in
// view (its entry opened when it is another one), else a word in the status
// bar; a guide file that could not be read again is reported in a box.
void ShowFindResult(const FindTextJob& job, Services& services, WindowId owner, EntryView& view);

}  // namespace lorikeet
