/*
 * Searches a guide for a text by planning a list of legs up front and working them off in order:
 * stretches of the entry shown are searched in its copied lines, the entries before and after it
 * by walking the file. The first leg that holds a hit ends the search; it gives its first hit or,
 * going backward, its last. Progress is kept in members, so Step can return in the middle of a leg
 * and the next call goes on from there.
 */
#include "search/FindTextSearch.h"

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <utility>

#include "base/Translate.h"
#include "search/GuideScan.h"

namespace lorikeet {

ShownEntry ShownEntry::Of(const GuideFile& guide, std::int32_t offset, CodePage page) {
    ShownEntry shown;
    shown.Path.assign(guide.FileName.view());
    shown.Offset = offset;
    shown.FirstEntry = guide.FirstEntry;
    const int fd = guide.DuplicateFile();
    if (fd >= 0) shown.File = std::shared_ptr<const int>(new int(fd), [](const int* f) {
        ::close(*f);
        delete f;
    });
    shown.SelectedLine = guide.SelectedLine;
    shown.Page = page;
    if (guide.IsPrepared()) {
        const int count = std::min<int>(guide.LineCount, EntryBuffer::MaxLines);
        for (int i = 1; i <= count; ++i) shown.Lines.emplace_back(guide.Entry().LineText(i).view());
    }
    return shown;
}

// decoder_ and filter_ are made from the members shown_ and matcher_, not from the parameters
// moved into them, so the class must go on declaring those two first. shownViews_ points into the
// strings of shown_.Lines, which must stay unchanged while the search lives.
FindTextSearch::FindTextSearch(TextMatcher matcher, const FindTextRequest& request, ShownEntry shown)
    : matcher_(std::move(matcher)),
      request_(request),
      shown_(std::move(shown)),
      decoder_(shown_.Page),
      filter_(LiteralFilter::For(matcher_, shown_.Page)) {
    shownViews_.assign(shown_.Lines.begin(), shown_.Lines.end());
    shownText_.Assign(shownViews_, decoder_);
    Plan();
}

void FindTextSearch::AddLeg(Part where, Point from, Point to, bool last, bool wrapped) {
    // An empty stretch gets no leg: going forward from the last line of the entry, nothing of it
    // is left before the walk goes on. The points of Before and After legs are not used.
    if (where == Part::Shown && !(from < to)) return;
    legs_.push_back({where, from, to, last, wrapped});
}

void FindTextSearch::Plan() {
    const std::int64_t e = shown_.Offset;
    const auto count = static_cast<std::int64_t>(shown_.Lines.size());
    const std::int64_t selected = std::clamp<std::int64_t>(shown_.SelectedLine, 1, std::max<std::int64_t>(count, 1));
    const bool global = request_.Scope == FindScope::Global;
    const bool back = request_.Backward;

    Point lo{e, 1, 0}, hi{e, count + 1, 0};
    if (request_.Scope == FindScope::SelectedText) {
        lo = {e, selected, 0};
        hi = {e, selected + 1, 0};
    }
    if (!request_.FromCursor) {
        if (!global) {
            AddLeg(Part::Shown, lo, hi, back, false);
        } else if (!back) {
            AddLeg(Part::Before, {}, {}, false, false);
            AddLeg(Part::Shown, lo, hi, false, false);
            AddLeg(Part::After, {}, {}, false, false);
        } else {
            AddLeg(Part::After, {}, {}, true, false);
            AddLeg(Part::Shown, lo, hi, true, false);
            AddLeg(Part::Before, {}, {}, true, false);
        }
        return;
    }
    // From cursor starts after the selected line (before it going backward);
    // in the selected line alone, at its start (its end).
    Point p{e, back ? selected : selected + 1, 0};
    if (request_.Scope == FindScope::SelectedText) p = back ? hi : lo;
    if (request_.FromCharacter) p = {e, selected, *request_.FromCharacter};
    p = std::clamp(p, lo, hi);
    if (!back) {
        AddLeg(Part::Shown, p, hi, false, false);
        if (!global) return;
        AddLeg(Part::After, {}, {}, false, false);
        AddLeg(Part::Before, {}, {}, false, true);
        AddLeg(Part::Shown, lo, p, false, true);
    } else {
        AddLeg(Part::Shown, lo, p, true, false);
        if (!global) return;
        AddLeg(Part::Before, {}, {}, true, false);
        AddLeg(Part::After, {}, {}, true, true);
        AddLeg(Part::Shown, p, hi, true, true);
    }
}

void FindTextSearch::Finish(FindState state) { state_ = state; }

void FindTextSearch::Fail(ErrorCode error, std::string_view message) {
    error_ = error;
    message_.assign(message);
    state_ = FindState::Failed;
}

// Without progressed_, a caller whose deadline has already passed at each call would never get the
// search any further.
bool FindTextSearch::Due() const { return until_ && progressed_ && Clock::now() >= *until_; }

// The entry's lines are searched once, into shownHits_; when a wrapped leg comes back to the
// entry, it only picks from those hits. Pending keeps shownLine_, so the next step starts with the
// line not yet searched.
FindTextSearch::LegStep FindTextSearch::SearchShown(const Leg& leg) {
    const LiteralFilter* filter = filter_ ? &*filter_ : nullptr;
    for (; !shownSearched_ && shownLine_ <= shownText_.LineCount(); ++shownLine_) {
        if (Due()) return LegStep::Pending;
        progressed_ = true;
        if (shownText_.FindInLine(matcher_, filter, shownLine_, shownHits_) == MatchResult::TooComplex) {
            Fail(Error::None, Translated("Search", TextMatcher::TooComplexMessage));
            return LegStep::Done;
        }
    }
    shownSearched_ = true;
    const LineHit* found = nullptr;
    for (const LineHit& h : shownHits_) {
        const Point at{shown_.Offset, h.Line, h.Hit.Start};
        if (at < leg.From || !(at < leg.To)) continue;
        found = &h;
        if (!leg.Last) break;
    }
    if (!found) return LegStep::Next;
    hit_ = {shown_.Offset, found->Line, found->Hit, true, leg.Wrapped};
    Finish(FindState::Found);
    return LegStep::Done;
}

bool FindTextSearch::OpenGuide() {
    opened_ = true;
    // The window's own open file, not its name: a guide rebuilt and renamed
    // over it since would give hits that lead nowhere in the window.
    const int fd = shown_.File ? ::fcntl(*shown_.File, F_DUPFD_CLOEXEC, 0) : -1;
    firstEntry_ = shown_.FirstEntry;
    if (!sequence_.Adopt(fd, firstEntry_)) {
        Fail(Error::FileNotFound, ErrorText(Error::FileNotFound));
        return false;
    }
    toWalk_ = std::max<std::int64_t>(sequence_.FileSize(), 1);
    return true;
}

// Each leg walks the file forward from its first entry, even in a backward search: there best_ is
// overwritten by each later entry with hits and so ends as the last one. Returning with walking_
// still set means the leg is not finished.
void FindTextSearch::WalkStep(const Leg& leg, std::size_t budget, std::size_t& used) {
    const std::int64_t e = shown_.Offset;
    if (!walking_) {
        sequence_.Restart(firstEntry_);
        walking_ = true;
        inEntry_ = false;
        best_.reset();
    }
    const LiteralFilter* filter = filter_ ? &*filter_ : nullptr;
    // Entries before the one shown are passed without their lines when only later ones count.
    const std::int64_t linesFrom = leg.Where == Part::After ? e + 1 : 0;
    bool legDone = false;
    while (!stop_.load(std::memory_order_relaxed)) {
        if (!inEntry_) {
            // The budget is looked at only between entries, so the lines of the entry that uses it
            // up are still searched in this call, unless the time runs out.
            if (used >= budget || Due()) return;
            const std::int64_t before = sequence_.Position();
            const bool got = sequence_.Next(linesFrom);
            progressed_ = true;
            used += static_cast<std::size_t>(std::max<std::int64_t>(sequence_.Position() - before, 1));
            walked_ = sequence_.Position();
            if (!got) {
                const ErrorCode damage = WalkError(sequence_.Ended());
                // Only the first damage is kept. It ends this leg, not the search: later legs
                // still run.
                if (damage != Error::None && damage_ == Error::None) {
                    damage_ = damage;
                    damagedAt_ = sequence_.EndedAt();
                }
            }
            if (!got || (leg.Where == Part::Before && sequence_.Offset() >= e)) {
                legDone = true;
                break;
            }
            const std::int32_t o = sequence_.Offset();
            if (o == e || (leg.Where == Part::After && o < e)) continue;
            text_.Assign(sequence_.Lines(), decoder_);
            hits_.clear();
            entryLine_ = 1;
            inEntry_ = true;
        }
        // Line by line, so that a slice can end inside an entry of long lines.
        for (; entryLine_ <= text_.LineCount(); ++entryLine_) {
            if (!leg.Last && !hits_.empty()) break;
            // inEntry_ stays set and entryLine_ keeps its place, so the next call takes up this
            // line without reading the entry again.
            if (Due()) return;
            progressed_ = true;
            if (text_.FindInLine(matcher_, filter, entryLine_, hits_) == MatchResult::TooComplex) {
                Fail(Error::None, Translated("Search", TextMatcher::TooComplexMessage));
                return;
            }
        }
        inEntry_ = false;
        if (hits_.empty()) continue;
        FindTextHit hit{sequence_.Offset(), 0, {}, false, leg.Wrapped};
        const LineHit& h = leg.Last ? hits_.back() : hits_.front();
        hit.Line = h.Line;
        hit.Hit = h.Hit;
        if (!leg.Last) {
            hit_ = hit;
            Finish(FindState::Found);
            return;
        }
        best_ = hit;
    }
    // When the stop flag ended the loop, the leg has no result to give; Step turns the flag into
    // Stopped.
    if (!legDone) return;
    walking_ = false;
    if (best_) {
        hit_ = *best_;
        Finish(FindState::Found);
        return;
    }
    ++leg_;
}

FindState FindTextSearch::Step(std::size_t budget, std::optional<Clock::time_point> until) {
    std::size_t used = 0;
    until_ = until;
    progressed_ = false;
    while (state_ == FindState::Searching) {
        if (stop_.load(std::memory_order_relaxed)) {
            Finish(FindState::Stopped);
            break;
        }
        // Also reached at once when Plan made no leg, as for Current Section in an entry without
        // lines.
        if (leg_ >= legs_.size()) {
            Finish(FindState::NotFound);
            break;
        }
        const Leg& leg = legs_[leg_];
        if (leg.Where == Part::Shown) {
            const LegStep r = SearchShown(leg);
            if (r == LegStep::Pending) break;
            if (r == LegStep::Next) ++leg_;
            continue;
        }
        if (!opened_ && !OpenGuide()) break;
        if (state_ != FindState::Searching) break;
        WalkStep(leg, budget, used);
        if (used >= budget || Due()) break;
    }
    UpdateProgress();
    return state_;
}

FindState FindTextSearch::Run() {
    while (Step() == FindState::Searching) {
    }
    return state_;
}

// Each leg counts alike, however much it holds: with four legs, the second walked halfway gives (1
// + 0.5) / 4 = 0.375, stored as 375000. A search that has ended stores 1000000.
void FindTextSearch::UpdateProgress() {
    double done = 1.0;
    if (state_ == FindState::Searching && !legs_.empty()) {
        double legPart = 0;
        if (walking_ && toWalk_ > 0) legPart = std::min(1.0, static_cast<double>(walked_) / static_cast<double>(toWalk_));
        done = (static_cast<double>(leg_) + legPart) / static_cast<double>(legs_.size());
    }
    progress_.store(static_cast<std::uint32_t>(done * 1e6), std::memory_order_relaxed);
}

}  // namespace lorikeet
