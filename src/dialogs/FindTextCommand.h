#pragma once

#include "dialogs/Services.h"
#include "search/FindRecord.h"

namespace lorikeet {

class EntryView;
class GuideFile;
class TransferRecord;

// The record as the FINDTEXT dialog's controls take it: the history as the
// combo box's list, the text as its edit part, then the words in control order.
TransferRecord FindTransfer(const FindRecord& record);
// Takes the controls' states back; the list is the window's own and stays.
void TakeFindTransfer(const TransferRecord& transfer, FindRecord& record);

// Command 201 of a guide window: the Find Text dialog, owned by `owner`, then the search.
void FindCommand(Services& services, WindowId owner, FindRecord& record, GuideFile& guide, EntryView& view);

// Command 202: the last search again from the selected line (see
// SearchEntryAgain). Before any text was searched for, it opens the Find Text
// dialog instead.
void SearchAgainCommand(Services& services, WindowId owner, FindRecord& record, GuideFile& guide,
                        EntryView& view);

}  // namespace lorikeet
