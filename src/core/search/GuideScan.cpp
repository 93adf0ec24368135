/*
 * Walks one guide's entries from a chosen record to the end of the file or a bound, searches each
 * and hands those with hits to a callback. The text and hits are members reused from entry to
 * entry, so what the callback gets is overwritten as the walk goes on.
 */
#include "search/GuideScan.h"

#include <algorithm>
#include <cstdint>

namespace lorikeet {

GuideScan::GuideScan() { guide_.Prepare(); }

ErrorCode WalkError(EntrySequence::End end) {
    switch (end) {
        case EntrySequence::End::CutShort: return Error::FileDamaged;
        case EntrySequence::End::UnknownRecord: return Error::FileCorrupt;
        case EntrySequence::End::NotOpen: return Error::FileNotFound;
        case EntrySequence::End::NotYet:
        case EntrySequence::End::EndOfFile: break;
    }
    return Error::None;
}

GuideScanResult GuideScan::Run(std::string_view path, TextMatcher& matcher, const LiteralFilter* filter,
                               const Utf8LineDecoder& decoder, const EntryHits& onEntry,
                               const std::atomic<bool>* stop, const ScanRange& range) {
    GuideScanResult result;
    matcher.NewSearch();
    ErrorCode error = Error::None;
    guide_.Open(path, error);
    if (error != Error::None) {
        result.Error = error;
        result.SystemError = guide_.OpenErrno;
        return result;
    }
    result.Title = ToUtf8(guide_.Title.view(), decoder.Page());
    // The walk reads the file the header was read from, not the name again.
    if (!sequence_.Adopt(guide_.DuplicateFile(), guide_.FirstEntry)) {
        result.Error = Error::FileNotFound;
        return result;
    }
    if (range.Exact) {
        // The walk takes 32-bit offsets: a From of 5000000000 is clamped to 2147483647 rather than
        // wrapping.
        sequence_.Restart(static_cast<std::int32_t>(std::clamp<std::int64_t>(range.From, 0, INT32_MAX)));
    } else if (range.From > 0 && !sequence_.SkipTo(range.From)) {
        // No record there: this part holds nothing (the part before it runs to the walk's end).
        sequence_.Close();
        return result;
    }
    result.Start = sequence_.Position();
    // Looked at inside entries too, between lines and within a long line's search.
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    matcher.SetStop(stop);
    for (;;) {
        if (stopped()) {
            result.Stopped = true;
            break;
        }
        // Tested before the entry is read, so one starting at or after Until is left to the next
        // part: with records at 980 and 1040 and Until 1000, the first is searched here and Next
        // is 1040.
        if (sequence_.Position() >= range.Until) {
            result.Next = sequence_.Position();
            break;
        }
        if (!sequence_.Next()) break;
        ++result.Entries;
        text_.Assign(sequence_.Lines(), decoder, sequence_.OwnLineCount());
        const MatchResult r = text_.FindAll(matcher, filter, hits_, stop);
        if (stopped()) {
            // What an entry searched in part holds is no result.
            result.Stopped = true;
            break;
        }
        if (r == MatchResult::TooComplex) {
            result.TooComplex = true;
            break;
        }
        if (hits_.empty()) continue;
        result.Hits += hits_.size();
        if (onEntry) onEntry(ScannedEntry{sequence_.Offset(), result.Title, text_, hits_});
    }
    // Only a walk that ran out by itself has an end to judge; after a stop, a give-up or a bound
    // reached, the scan broke it off.
    if (!result.Stopped && !result.TooComplex && result.Next < 0) {
        result.Error = WalkError(sequence_.Ended());
        if (result.Error != Error::None) result.DamagedAt = sequence_.EndedAt();
    }
    // The matcher is the caller's and may outlive the flag, so it must not keep the pointer. The
    // early returns above come before it is set.
    matcher.SetStop(nullptr);
    sequence_.Close();
    return result;
}

}  // namespace lorikeet
