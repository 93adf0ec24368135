/*
 * Collects what a search across guides delivers and shapes it for a results list. Worker threads
 * put hits, failures and progress into an inbox under the mutex, and the first delivery after a
 * Take calls the wake function. Take, on the window's thread, empties the inbox into rows grouped
 * by guide and copies the totals, which the summary and the row texts are then made from. Begin
 * has to come before the deliveries of a search, as it clears both sides.
 */
#include "app/SearchAllResults.h"


#include <algorithm>
#include <utility>

#include "base/Path.h"
#include "base/Translate.h"
#include "search/TextMatcher.h"

namespace lorikeet {
namespace {

// Characters of a line shown before its hit at most, and how many are kept when more come.
constexpr std::size_t LeadLimit = 40;
// Keeping fewer than the limit means a cut hides at least 11 characters: with 41 before the hit,
// 30 stay, so the ellipsis does not stand for just one or two.
constexpr std::size_t LeadKept = 30;
constexpr std::size_t TailLimit = 200;
constexpr std::string_view Ellipsis = "\u2026";

// Characters [from, to) of UTF-8 text.
std::string_view Characters(std::string_view text, std::size_t from, std::size_t to) {
    const std::size_t a = ByteOfCharacter(text, from);
    const std::size_t b = ByteOfCharacter(text, to);
    // Positions count characters, not bytes, so they are converted first; a reversed or empty
    // range gives an empty view.
    return b > a ? text.substr(a, b - a) : std::string_view{};
}

// `one` and `many` are "%1 hit" and "%1 hits", translated.
std::string Count(std::size_t n, const std::string& one, const std::string& many) {
    return Filled(n == 1 ? one : many, {std::to_string(n)});
}
std::string Guides(std::size_t n) { return Count(n, Tr("SearchAll", "%1 guide"), Tr("SearchAll", "%1 guides")); }

}  // namespace

SearchAllRowText RowTextOf(const SearchAllRow& row) {
    SearchAllRowText t;
    const SearchAllHit& h = row.Hit;
    if (row.Failed()) {
        // Where it is, so that it can be found and mended.
        t.Guide = DisplayPath(h.Path);
        // A failed row has no entry or line, so those columns stay empty and the error's text
        // fills the first part of the line column.
        t.Before = h.Text;
        return t;
    }
    const std::string name = DisplayPath(FileNameOf(h.Path));
    t.Guide = h.Title.empty() ? name : h.Title + " (" + name + ")";
    t.Entry = h.EntryName;
    t.Line = std::to_string(h.Line);
    const std::size_t count = CountCharacters(h.Text);
    std::size_t first = 0;  // leading blanks say nothing in a list
    while (first < count && first < h.Hit.Start && Characters(h.Text, first, first + 1) == " ") ++first;
    // The hit is held within the line, so that first <= start <= end <= count whatever positions
    // came with it. Both clamps need their lower bound no higher than the upper one, which the
    // loop above ensures for `first`.
    const std::size_t start = std::clamp(h.Hit.Start, first, count);
    const std::size_t end = std::clamp(h.Hit.End, start, count);
    if (start - first > LeadLimit) {
        t.Before.assign(Ellipsis);
        // A hit at character 100 of a line without leading blanks shows the ellipsis and then
        // characters 70 to 99.
        first = start - LeadKept;
    }
    t.Before += Characters(h.Text, first, start);
    t.Match = Characters(h.Text, start, end);
    t.After = Characters(h.Text, end, std::min(count, end + TailLimit));
    if (count > end + TailLimit) t.After += Ellipsis;
    return t;
}

std::optional<SearchAllTarget> TargetOf(const SearchAllRow& row) {
    if (row.Failed()) return std::nullopt;
    const SearchAllHit& h = row.Hit;
    return SearchAllTarget{h.Path, h.Entry, {h.Line, h.Hit.Start, h.Hit.End}};
}

SearchAllResults::SearchAllResults(std::function<void()> wake, std::size_t rowLimit)
    : wake_(std::move(wake)), rowLimit_(rowLimit) {}

void SearchAllResults::Begin() {
    {
        // Only the inbox is shared with the workers. Replacing it whole also resets Waking and
        // Listed, so the new search wakes the window again and has the full row limit.
        std::lock_guard lock(mutex_);
        inbox_ = Inbox{};
    }
    rows_.clear();
    order_.clear();
    groups_.clear();
    groupOf_.clear();
    state_ = SearchAllState::Running;
    progress_ = {};
    guidesWithHits_ = 0;
    notListed_ = 0;
    failures_ = 0;
    problem_.clear();
}

void SearchAllResults::Stopped(SearchAllRowsListener* listener) {
    // If the search had already finished and that news was still in the inbox, Take sets Finished,
    // and the check below leaves it so.
    Take(listener);
    if (state_ == SearchAllState::Running) state_ = SearchAllState::Stopped;
}

std::size_t SearchAllResults::Take(SearchAllRowsListener* listener) {
    std::vector<SearchAllRow> arrived;
    {
        std::lock_guard lock(mutex_);
        // Cleared under the same lock that takes the rows, so a delivery coming just after asks
        // for a new wake instead of lying unnoticed.
        inbox_.Waking = false;
        // Swapping keeps the lock short; the slower listing below runs while workers deliver into
        // the emptied vector.
        arrived.swap(inbox_.Rows);
        // These totals are copied, not reset, because the inbox goes on counting through the whole
        // search.
        progress_ = inbox_.Progress;
        guidesWithHits_ = inbox_.HitGuides.size();
        notListed_ = inbox_.NotListed;
        // Only a running search can finish: once the state is Stopped, a late finish does not
        // change it.
        if (inbox_.Finished && state_ == SearchAllState::Running) {
            state_ = SearchAllState::Finished;
            problem_ = inbox_.Problem;
        }
    }
    // Runs of one guide go in at once, at the end of that guide's rows.
    for (std::size_t from = 0; from < arrived.size();) {
        // Arrivals A A B A make three runs: two rows of A, one of B, then one of A that is
        // inserted before B.
        std::size_t to = from + 1;
        while (to < arrived.size() && arrived[to].Hit.Path == arrived[from].Hit.Path) ++to;
        auto [it, added] = groupOf_.try_emplace(arrived[from].Hit.Path, groups_.size());
        // A new guide starts as an empty group at the end of the list; its End moves on with the
        // others below.
        if (added) groups_.push_back({arrived[from].Hit.Path, order_.size()});
        const std::size_t g = it->second;
        const std::size_t at = groups_[g].End;
        const std::size_t count = to - from;
        // Told before order_ changes, so that RowCount still gives the old size while the listener
        // handles the call.
        if (listener) listener->Inserting(at, count);
        const std::size_t first = rows_.size();
        for (std::size_t i = from; i < to; ++i) {
            if (arrived[i].Failed()) ++failures_;
            // Rows are only appended here and order_ alone is rearranged, so indexes into rows_
            // stay valid. A reference got from Row may not survive this, as the vector can move
            // its contents.
            rows_.push_back(std::move(arrived[i]));
        }
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), count, 0);
        for (std::size_t i = 0; i < count; ++i) order_[at + i] = static_cast<std::uint32_t>(first + i);
        // This group and those after it end later now; earlier ones are untouched. With A ending
        // at 2 and B at 3, one more row of A goes in at 2 and makes the ends 3 and 4.
        for (std::size_t k = g; k < groups_.size(); ++k) groups_[k].End += count;
        if (listener) listener->Inserted();
        from = to;
    }
    return arrived.size();
}

// Many deliveries between two Takes cause one wake: the first finds Waking false and sets it, the
// rest get false.
bool SearchAllResults::Arrived() {
    if (inbox_.Waking) return false;
    inbox_.Waking = true;
    return true;
}

void SearchAllResults::OnHits(std::span<const SearchAllHit> hits) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        for (const SearchAllHit& h : hits) {
            // A set, so a guide counts once over all its batches, and also when its hits are past
            // the row limit.
            inbox_.HitGuides.insert(h.Path);
            // With a limit of 2, a batch of three hits lists two and counts one in NotListed.
            if (inbox_.Listed < rowLimit_) {
                inbox_.Rows.push_back({h, Error::None});
                ++inbox_.Listed;
            } else {
                ++inbox_.NotListed;
            }
        }
        wake = Arrived();
    }
    // Called after the lock is released, so that a wake leading straight into Take does not block
    // on the mutex. An empty function is skipped, as calling it would throw.
    if (wake && wake_) wake_();
}

void SearchAllResults::OnGuideFailed(const std::string& path, ErrorCode error, std::string_view text) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        SearchAllRow row;
        row.Hit.Path = path;
        row.Hit.Text.assign(text);
        row.Error = error;
        // Failures do not count towards the row limit, so they are listed even when further hits
        // are not.
        inbox_.Rows.push_back(std::move(row));
        wake = Arrived();
    }
    if (wake && wake_) wake_();
}

void SearchAllResults::OnProgress(const SearchAllProgress& progress) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        inbox_.Progress = progress;
        wake = Arrived();
    }
    if (wake && wake_) wake_();
}

void SearchAllResults::OnFinished(const SearchAllProgress& progress, std::string_view problem) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Progress, the flag and the problem change under one lock, so the Take that sees the
        // finish also has the final numbers.
        inbox_.Progress = progress;
        inbox_.Finished = true;
        inbox_.Problem.assign(problem);
        wake = Arrived();
    }
    if (wake && wake_) wake_();
}

// Puts the line together from translated pieces. A finished search may read "3 hits in 2 guides; 5
// guides searched."; a running one "Searching: 3 hits in 2 guides; 5 of at least 8 guides
// searched.", where "at least" goes once all guides are found.
std::string SearchAllResults::Summary() const {
    if (state_ == SearchAllState::Idle) return {};
    const SearchAllProgress& p = progress_;
    if (state_ == SearchAllState::Finished && p.GuidesFound == 0 && problem_.empty())
        return Tr("SearchAll", "No guide to search: the folder holds none and none is open.");
    std::string s;
    if (state_ == SearchAllState::Running) s = Tr("SearchAll", "Searching: ");
    if (state_ == SearchAllState::Stopped) s = Tr("SearchAll", "Stopped: ");
    // Assigned, not appended: a problem takes the place of the state's prefix, and also selects
    // the "of" form below for a finished search.
    if (!problem_.empty()) s = problem_ + " ";
    s += Filled(Tr("SearchAll", "%1 in %2"),
                {Count(Hits(), Tr("SearchAll", "%1 hit"), Tr("SearchAll", "%1 hits")), Guides(guidesWithHits_)});
    if (state_ == SearchAllState::Finished && problem_.empty()) {
        s += Filled(Tr("SearchAll", "; %1 searched"), {Guides(p.GuidesSearched)});
    } else {
        s += Filled(p.AllFound ? Tr("SearchAll", "; %1 of %2 searched") : Tr("SearchAll", "; %1 of at least %2 searched"),
                    {std::to_string(p.GuidesSearched), Guides(p.GuidesFound)});
    }
    if (p.GuidesFailed > 0) s += Filled(Tr("SearchAll", ", %1 could not be read"), {std::to_string(p.GuidesFailed)});
    if (p.FolderCutShort) s += Tr("SearchAll", "; the folder tree is too large, the search stops there");
    if (notListed_ > 0) s += Filled(Tr("SearchAll", "; the first %1 are listed"), {std::to_string(rowLimit_)});
    return s + ".";
}

}  // namespace lorikeet
