/*
 * Builds the bookmark proposed for the place a guide shows, runs the dialogs that add a bookmark
 * and edit the list, and words the messages about loading and saving the bookmark file. Dialog
 * data travels in a TransferRecord that is filled before RunDialog. Adding reads the record back
 * after OK; editing instead follows each button through a hook and works on a copy of the list,
 * which replaces the caller's only when OK was pressed and the copy differs.
 */
#include "dialogs/BookmarkCommands.h"

#include "base/Path.h"
#include "base/Translate.h"
#include "dialogs/TransferRecord.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"
#include "text/LineText.h"

namespace lorikeet {

namespace {

std::string Caption() { return Tr("Bookmarks", "Bookmarks"); }

std::vector<std::string> Names(const Bookmarks& bookmarks) {
    std::vector<std::string> names;
    names.reserve(bookmarks.size());
    for (const Bookmark& b : bookmarks) names.push_back(b.Name);
    return names;
}

}  // namespace

Bookmark ProposeBookmark(const GuideFile& guide, CodePage page) {
    Bookmark b;
    b.Guide = std::string(guide.FileName.text());
    b.Offset = guide.History().Current();
    b.Line = guide.SelectedLine;
    // Stays empty when the guide is not prepared or the line is outside the entry; ProposedName
    // then has only the guide's path to work from.
    std::string shown;
    if (guide.IsPrepared() && guide.SelectedLine >= 1 && guide.SelectedLine <= guide.LineCount &&
        guide.SelectedLine <= EntryBuffer::MaxLines)
        shown = PlainLineText(guide.Entry().LineText(guide.SelectedLine).view(), page);
    b.Name = Bookmarks::ProposedName(shown, b.Guide);
    return b;
}

bool AddBookmarkCommand(Services& services, WindowId owner, Bookmarks& bookmarks, const Bookmark& proposal) {
    // Tested before the dialog opens, so that nobody types a name for a bookmark a full list has
    // no room for.
    if (bookmarks.size() >= Bookmarks::MaxCount) {
        services.MessageBox(owner,
                            Filled(Tr("Bookmarks", "Lorikeet keeps at most %1 bookmarks. Delete some with Edit "
                                                   "Bookmarks to add another."),
                                   {std::to_string(Bookmarks::MaxCount)}),
                            Caption(), MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    if (!Bookmarks::CanStoreGuide(proposal.Guide) || proposal.Offset <= 0 || proposal.Line == 0) {
        services.MessageBox(owner,
                            Filled(Tr("Bookmarks", "No bookmark can be kept for %1: its path is longer than 255 "
                                                   "bytes or holds a tab or a line break."),
                                   {DisplayPath(proposal.Guide)}),
                            Caption(), MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    TransferRecord record(AddBookmarkTemplate());
    record.SetText(BookmarkId::Name, proposal.Name);
    record.SetText(BookmarkId::Place, Filled(Tr("Bookmarks", "%1, line %2"),
                                             {DisplayPath(FileNameOf(proposal.Guide)), std::to_string(proposal.Line)}));
    if (services.RunDialog(owner, AddBookmarkTemplate(), &record, {}) != DialogOkId) return false;
    // Only the name comes back from the dialog. Guide, offset and line stay those of the proposal,
    // since the place text is there just to be read.
    Bookmark b = proposal;
    b.Name = std::string(record.Text(BookmarkId::Name));
    return bookmarks.Add(std::move(b));
}

TransferRecord EditBookmarksTransfer(const Bookmarks& bookmarks, std::size_t selected) {
    TransferRecord record(EditBookmarksTemplate());
    // A number past the end falls back to the last bookmark: 5 in a list of 3 becomes 3, and
    // anything in an empty list becomes 0, which leaves the name field empty.
    if (selected > bookmarks.size()) selected = bookmarks.size();
    record.SetList(BookmarkId::List, Names(bookmarks));
    record.SetWord(BookmarkId::List, static_cast<std::uint16_t>(selected));
    record.SetText(BookmarkId::NewName, selected > 0 ? std::string_view(bookmarks[selected - 1].Name) : std::string_view());
    return record;
}

bool EditBookmarksCommand(Services& services, WindowId owner, Bookmarks& bookmarks) {
    Bookmarks edited = bookmarks;
    // The bookmark whose name the name field was last filled with, and that
    // name, to tell a name typed there from the one shown.
    std::size_t current = 0;
    std::string shownName;
    const auto show = [&](DialogControls& dialog, std::size_t selected) {
        const TransferRecord record = EditBookmarksTransfer(edited, selected);
        // Taken from the record rather than from `selected`, because EditBookmarksTransfer may
        // have lowered the number.
        current = record.Word(BookmarkId::List);
        shownName = std::string(record.Text(BookmarkId::NewName));
        dialog.Write(record);
    };
    // A name typed is never lost: choosing another bookmark, moving this one
    // or OK renames it as the Rename button does.
    const auto rename = [&](const TransferRecord& now) {
        if (current == 0 || current > edited.size()) return;
        const std::string typed(now.Text(BookmarkId::NewName));
        if (typed != shownName) edited.Rename(current - 1, typed);
    };
    const DialogButtonHook buttons = [&](int button, DialogControls& dialog) {
        // Read afresh at each button: the list's word already holds the line now chosen, while
        // `current` still numbers the bookmark whose name was shown.
        TransferRecord now(EditBookmarksTemplate());
        dialog.Read(now);
        const std::size_t selected = now.Word(BookmarkId::List);
        const bool chosen = selected >= 1 && selected <= edited.size();
        switch (button) {
            case BookmarkId::List:
                // Renaming has to precede `show`, which overwrites the name field. If a name is
                // typed for bookmark 2 and bookmark 3 is then clicked, `current` is still 2, so
                // index 1 is renamed before 3 is shown.
                rename(now);
                show(dialog, selected);
                return ButtonResult::Handled;
            case BookmarkId::Rename:
                rename(now);
                show(dialog, current);
                return ButtonResult::Handled;
            case BookmarkId::Delete:
                if (chosen) {
                    edited.Delete(selected - 1);
                    current = 0;  // its typed name goes with it
                    // The next bookmark moves into the freed number, so the selection keeps its
                    // place. Deleting 2 of 3 shows the new 2, deleting 3 of 3 shows 2, and
                    // deleting the only one gives 0.
                    show(dialog, std::min(selected, edited.size()));
                }
                return ButtonResult::Handled;
            case BookmarkId::MoveUp:
            case BookmarkId::MoveDown: {
                // Done before the move, because `current` numbers the bookmark by its old
                // position.
                rename(now);
                const bool up = button == BookmarkId::MoveUp;
                if (chosen && (up ? selected > 1 : selected < edited.size())) {
                    const std::size_t to = up ? selected - 1 : selected + 1;
                    edited.Move(selected - 1, to - 1);
                    show(dialog, to);
                } else {
                    // The first cannot go up nor the last down, but the dialog is still refilled
                    // so that a rename just made appears in the list.
                    show(dialog, selected);
                }
                return ButtonResult::Handled;
            }
            case DialogOkId: rename(now); return ButtonResult::Default;
            default: return ButtonResult::Default;
        }
    };
    TransferRecord record = EditBookmarksTransfer(edited, edited.empty() ? 0 : 1);
    // Sets by hand what `show` sets, as there are no dialog controls to write to until the dialog
    // runs. Without it the first typed name would find `current` at 0 and be dropped.
    current = record.Word(BookmarkId::List);
    shownName = std::string(record.Text(BookmarkId::NewName));
    if (services.RunDialog(owner, EditBookmarksTemplate(), &record, buttons) != DialogOkId) return false;
    // The record is not read here, as the hook has already put each change into `edited`. OK with
    // nothing changed counts as no change.
    if (edited == bookmarks) return false;
    bookmarks = std::move(edited);
    return true;
}

std::string BookmarksLoadText(const BookmarksLoad& load, const std::filesystem::path& file) {
    const std::string name = DisplayPath(file.string());
    if (!load.Readable)
        return Filled(Tr("Bookmarks", "The bookmarks in %1 could not be read. Lorikeet leaves the file as it is: "
                                      "bookmarks added now are kept only until it ends."),
                      {name});
    if (load.Dropped == 0) return {};
    return Filled(load.Dropped == 1
                      ? Tr("Bookmarks", "%1 line of %2 was damaged or beyond the 500 bookmarks kept, and left out. The "
                                        "other bookmarks are loaded; the next change to them writes the file without "
                                        "it.")
                      : Tr("Bookmarks", "%1 lines of %2 were damaged or beyond the 500 bookmarks kept, and left out. "
                                        "The other bookmarks are loaded; the next change to them writes the file "
                                        "without them."),
                  {std::to_string(load.Dropped), name});
}

std::string BookmarksSaveFailureText(const std::filesystem::path& file, bool loadFailed) {
    const std::string name = DisplayPath(file.string());
    // A file that could not be read is left in place, so this case gets its own reason instead of
    // the general write failure.
    if (loadFailed)
        return Filled(Tr("Bookmarks", "The bookmarks were not written to %1: that file could not be read when "
                                      "Lorikeet started, and is not replaced. The change is kept until Lorikeet ends."),
                      {name});
    return Filled(Tr("Bookmarks", "The bookmarks could not be written to %1. The change is kept until Lorikeet ends."),
                  {name});
}

}  // namespace lorikeet
