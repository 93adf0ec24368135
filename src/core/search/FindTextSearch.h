#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorCode.h"
#include "text/CodePage.h"
#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "search/EntryText.h"
#include "search/FindRecord.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

// Where Find Text looks: the entry shown, every entry of the guide, or the selected line.

struct FindTextRequest {
    FindScope Scope = FindScope::CurrentSection;
    bool Backward = false;
    // From cursor; otherwise the whole scope (Entire scope).
    bool FromCursor = false;
    // From cursor only: the character of the selected line to go on from, for
    // Search Again after a hit in it (its end going forward, its start going
    // backward). Without it the search starts after the selected line (before
    // it going backward); Selected text searches the whole line.
    std::optional<std::size_t> FromCharacter;
};

// What the window shows, copied when a search starts, so that the search
// never touches the window's guide. The rest of the guide is read through a
// descriptor of the file the window has open, so a file renamed over its
// name since changes nothing.
struct ShownEntry {
    std::string Path;          // the guide's file, as GuideFile::FileName holds it
    std::shared_ptr<const int> File;  // the window's open file, closed with the last copy; null: none
    std::int32_t FirstEntry = 0;      // the guide's first entry record
    std::int32_t Offset = 0;   // where the entry shown starts
    int SelectedLine = 1;
    CodePage Page = CodePage::CP437;  // the page of the guide's standard font
    std::vector<std::string> Lines;   // lines 1 to LineCount as the buffer holds them

    static ShownEntry Of(const GuideFile& guide, std::int32_t offset, CodePage page);
};

struct FindTextHit {
    std::int32_t Entry = 0;  // the entry holding the hit
    int Line = 0;            // from 1
    TextHit Hit;             // characters of the line's text, to highlight
    bool InShownEntry = false;
    bool Wrapped = false;    // found after going round past the end (or the start, backward)
};

enum class FindState : std::uint8_t { Searching, Found, NotFound, Stopped, Failed };

// One Find Text search: a step function that does a bounded amount of work at
// a time, so that it can run in slices on the user-interface thread, or Run
// on a thread of its own; Stop may come from any thread. Global searches every
// entry in file order on a file reader of its own, the entry shown from the
// copy taken when the search began. A step ends between lines, so where the
// slices fall changes nothing of what is found.
//
// Forward, a search gives the first hit at or after its starting point;
// Backward, the last hit before it. Global From cursor goes round once: past
// the guide's end on from its first entry (backward: past its start on from
// its end) back to where it began. Entire scope begins at the scope's start
// (backward: its end). Current Section and Selected text do not go round.
class FindTextSearch {
public:
    // Guide bytes a step reads at most (about a millisecond's work).
    static constexpr std::size_t DefaultSlice = 1 << 20;

    FindTextSearch(TextMatcher matcher, const FindTextRequest& request, ShownEntry shown);

    using Clock = std::chrono::steady_clock;
    // Works on for about `budget` guide bytes, and, given `until`, no later
    // than the first line or entry done after it; Searching while not done.
    FindState Step(std::size_t budget = DefaultSlice, std::optional<Clock::time_point> until = std::nullopt);
    // Steps until done or stopped.
    FindState Run();
    // Asks the search to end; it says Stopped at its next step.
    void Stop() { stop_.store(true, std::memory_order_relaxed); }

    // What the search came to. On a thread of its own, read these once Run has returned.
    FindState State() const { return state_; }
    const FindTextHit& Hit() const { return hit_; }
    // Failed: the error of opening the guide (None when the matcher gave up),
    // and the text to show for it.
    ErrorCode Error() const { return error_; }
    std::string_view Message() const { return message_; }
    // Where the walk of the guide met a record it could not read: FileDamaged
    // or FileCorrupt and the record's offset (the rest was not searched);
    // Error::None while it met none.
    ErrorCode Damage() const { return damage_; }
    std::int64_t DamagedAt() const { return damagedAt_; }
    // How far the search has come, 0 to 1; may be asked from any thread.
    double Progress() const { return progress_.load(std::memory_order_relaxed) / 1e6; }

private:
    // A position in the guide: entries in file order, lines, characters.
    struct Point {
        std::int64_t Entry = 0;
        std::int64_t Line = 0;
        std::size_t Char = 0;
        friend auto operator<=>(const Point&, const Point&) = default;
    };
    enum class Part : std::uint8_t { Shown, Before, After };
    struct Leg {
        Part Where = Part::Shown;
        Point From, To;  // [From, To) within the entry shown
        bool Last = false;
        bool Wrapped = false;
    };

    enum class LegStep : std::uint8_t { Pending, Done, Next };

    void Plan();
    void AddLeg(Part where, Point from, Point to, bool last, bool wrapped);
    LegStep SearchShown(const Leg& leg);
    // Whether the step's time is up: never before it has done something.
    bool Due() const;
    bool OpenGuide();
    void WalkStep(const Leg& leg, std::size_t budget, std::size_t& used);
    void Finish(FindState state);
    void UpdateProgress();
    void Fail(ErrorCode error, std::string_view message);

    TextMatcher matcher_;
    FindTextRequest request_;
    ShownEntry shown_;
    Utf8LineDecoder decoder_;
    std::optional<LiteralFilter> filter_;

    std::vector<Leg> legs_;
    std::size_t leg_ = 0;
    bool walking_ = false;
    std::optional<FindTextHit> best_;  // the last hit so far of a backward leg

    std::vector<std::string_view> shownViews_;
    EntryText shownText_;
    std::vector<LineHit> shownHits_;
    int shownLine_ = 1;  // the next line of the entry shown to search
    bool shownSearched_ = false;

    bool opened_ = false;
    std::int32_t firstEntry_ = 0;
    EntrySequence sequence_;
    EntryText text_;
    std::vector<LineHit> hits_;
    bool inEntry_ = false;  // an entry read whose lines are being searched
    int entryLine_ = 1;     // its next line to search
    std::int64_t walked_ = 0;
    std::int64_t toWalk_ = 0;

    std::atomic<bool> stop_{false};
    std::atomic<std::uint32_t> progress_{0};  // millionths
    FindState state_ = FindState::Searching;
    FindTextHit hit_;
    ErrorCode error_ = Error::None;
    std::string message_;
    ErrorCode damage_ = Error::None;
    std::int64_t damagedAt_ = 0;

    std::optional<Clock::time_point> until_;
    bool progressed_ = false;
};

}  // namespace lorikeet
