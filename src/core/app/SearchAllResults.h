#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/ErrorCode.h"
#include "base/Translate.h"
#include "search/SearchAllGuides.h"
#include "view/HitHighlight.h"

namespace lorikeet {

// One row of the results list: a hit, or a guide that could not be searched
// (Hit then holds its Path, and Text the error's text).
struct SearchAllRow {
    SearchAllHit Hit;
    ErrorCode Error = Error::None;
    bool Failed() const { return Error != Error::None; }
};

// What the list shows of a row, column by column.
struct SearchAllRowText {
    std::string Guide;  // "Title (file name)", the file name alone, or a failed guide's whole path
    std::string Entry;  // the entry's first non-blank line
    std::string Line;   // its number from 1; empty for a guide that failed
    // The line's text cut so that the hit stays in sight: what comes before
    // it, the hit, and what comes after. A failure's text is all Before.
    std::string Before, Match, After;
};
SearchAllRowText RowTextOf(const SearchAllRow& row);

// What opening a row shows: the guide, the entry and the hit on its line.
// Nothing for a guide that failed.
struct SearchAllTarget {
    std::string Path;
    std::int32_t Entry = 0;
    HitHighlight Hit;
};
std::optional<SearchAllTarget> TargetOf(const SearchAllRow& row);
// Said when a result's line is no longer where the search found it.
inline constexpr std::string_view ResultGoneText =
    LK_TEXT("SearchAll", "The guide has changed since it was searched: search again.");

enum class SearchAllState : std::uint8_t { Idle, Running, Finished, Stopped };

// Told of rows as Take lists them, so that a view can follow: Inserting
// comes before rows [at, at + count) are listed, Inserted after.
class SearchAllRowsListener {
public:
    virtual ~SearchAllRowsListener() = default;
    virtual void Inserting(std::size_t at, std::size_t count) = 0;
    virtual void Inserted() = 0;
};

// What a search across guides has found, for the window that shows it. The
// engine's worker threads deliver into an inbox (the SearchAllConsumer
// calls); the window's own thread takes the inbox into the rows with Take,
// when `wake` has told it there is something. Everything but the consumer
// calls belongs to the window's thread.
class SearchAllResults final : public SearchAllConsumer {
public:
    // Hits past the limit are counted, not listed.
    static constexpr std::size_t DefaultRowLimit = 100'000;

    // `wake` is called on a worker thread when something arrives in an
    // inbox that Take has emptied: it should post a call of Take to the
    // window's thread, and must neither wait for that thread nor call the
    // engine's Start or Stop.
    explicit SearchAllResults(std::function<void()> wake = {}, std::size_t rowLimit = DefaultRowLimit);

    // A search starts; the engine's last one must have been stopped already.
    void Begin();
    // The user stopped the search (after the engine's Stop); what had
    // arrived is taken first.
    void Stopped(SearchAllRowsListener* listener = nullptr);
    // Moves what has arrived into the rows; returns how many rows came. The
    // guides' workers deliver side by side, but the list keeps each guide's
    // rows together, the guides in the order their first rows came.
    std::size_t Take(SearchAllRowsListener* listener = nullptr);

    std::size_t RowCount() const { return order_.size(); }
    const SearchAllRow& Row(std::size_t i) const { return rows_[order_[i]]; }
    SearchAllState State() const { return state_; }
    const SearchAllProgress& Progress() const { return progress_; }
    std::size_t GuidesWithHits() const { return guidesWithHits_; }
    // Every hit delivered, listed or not.
    std::size_t Hits() const { return rows_.size() - failures_ + notListed_; }
    std::size_t HitsNotListed() const { return notListed_; }
    const std::string& Problem() const { return problem_; }
    // The summary line: hits and guides counted, and how far the search is.
    std::string Summary() const;

    void OnHits(std::span<const SearchAllHit> hits) override;
    void OnGuideFailed(const std::string& path, ErrorCode error, std::string_view text) override;
    void OnProgress(const SearchAllProgress& progress) override;
    void OnFinished(const SearchAllProgress& progress, std::string_view problem) override;

private:
    // Called with the inbox's lock held; says whether to wake the window.
    bool Arrived();

    std::function<void()> wake_;
    const std::size_t rowLimit_;

    std::mutex mutex_;  // guards the inbox
    struct Inbox {
        std::vector<SearchAllRow> Rows;
        SearchAllProgress Progress;
        bool Finished = false;
        std::string Problem;
        std::size_t Listed = 0;  // rows delivered in this search
        std::size_t NotListed = 0;
        std::unordered_set<std::string> HitGuides;
        bool Waking = false;  // a wake is on its way and Take has not run since
    } inbox_;

    std::vector<SearchAllRow> rows_;       // as they arrived
    std::vector<std::uint32_t> order_;     // rows_ as listed
    struct Group {
        std::string Path;
        std::size_t End = 0;  // in order_
    };
    std::vector<Group> groups_;
    std::unordered_map<std::string, std::size_t> groupOf_;
    SearchAllState state_ = SearchAllState::Idle;
    SearchAllProgress progress_;
    std::size_t guidesWithHits_ = 0;
    std::size_t notListed_ = 0;
    std::size_t failures_ = 0;  // rows of guides that failed
    std::string problem_;
};

}  // namespace lorikeet
