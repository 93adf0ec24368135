#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorCode.h"
#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "search/EntryText.h"
#include "search/TextMatcher.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

// An entry with hits, as a whole-guide search hands it over: valid only
// during the call.
struct ScannedEntry {
    std::int32_t Offset = 0;
    std::string_view Title;  // the guide's, UTF-8
    const EntryText& Text;
    std::span<const LineHit> Hits;
};

// The part of a guide's walk a search takes: the entries from the record at
// or after From up to the first record at or after Until. From 0 is the
// guide's first entry; an exact From is a record's offset, walked from as it
// is, and any other is reached by record lengths (EntrySequence::SkipTo).
// A guide's parts searched apart are the whole walk where each part's Next
// is the Start of the part after it.
struct ScanRange {
    std::int64_t From = 0;
    bool Exact = false;
    std::int64_t Until = INT64_MAX;
};

// How a whole-guide search ended.
struct GuideScanResult {
    // Why the guide could not be searched through to its end: the error of
    // opening it, or FileDamaged / FileCorrupt for a walk that met a record it
    // could not read (the entries before it were searched). Error::None otherwise.
    ErrorCode Error = Error::None;
    std::int64_t DamagedAt = 0;  // where the unreadable record starts
    int SystemError = 0;         // errno when the file could not be opened
    std::string Title;           // the guide's title as UTF-8
    std::size_t Entries = 0;     // entries searched
    std::size_t Hits = 0;
    bool TooComplex = false;     // the matcher gave up; the search ended there
    bool Stopped = false;        // the stop flag was set
    std::int64_t Start = -1;     // the record the walk began at; -1: none was reached
    // The record at or after the range's Until where the walk stopped; -1:
    // the walk ended before it (Error says whether cleanly).
    std::int64_t Next = -1;
};

// Searches every entry of a guide in file order, reachable or not, on a
// GuideFile and an entry walk of its own. Keeps its buffers from guide to
// guide; one per thread.
class GuideScan {
public:
    GuideScan();

    using EntryHits = std::function<void(const ScannedEntry&)>;

    // Calls onEntry for each entry with hits, in file order. `filter` (may be
    // null) is the matcher's for the decoder's page; `stop` (may be null) is
    // looked at between entries and inside them (TextMatcher::SetStop). Each
    // guide is a search of its own: the matcher's work is counted from
    // nothing, so what a guide gives does not hang on the guides searched
    // before it. A regular expression's work is counted over the range, so
    // only a literal's search gives the same hits in parts as whole.
    GuideScanResult Run(std::string_view path, TextMatcher& matcher, const LiteralFilter* filter,
                        const Utf8LineDecoder& decoder, const EntryHits& onEntry,
                        const std::atomic<bool>* stop = nullptr, const ScanRange& range = {});

private:
    GuideFile guide_;
    EntrySequence sequence_;
    EntryText text_;
    std::vector<LineHit> hits_;
};

// The error a walk's end stands for: None at the end of the file.
ErrorCode WalkError(EntrySequence::End end);

}  // namespace lorikeet
