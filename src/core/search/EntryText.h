#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

// A hit in an entry: its line (from 1) and its characters in that line's text.
struct LineHit {
    int Line = 0;
    TextHit Hit;
    friend bool operator==(const LineHit&, const LineHit&) = default;
    friend auto operator<=>(const LineHit& a, const LineHit& b) {
        if (a.Line != b.Line) return a.Line <=> b.Line;
        return a.Hit.Start <=> b.Hit.Start;
    }
};

// The lines of one entry as the window shows them, each decoded to UTF-8 the
// first time it is needed; a literal's filter spares the decoding of lines
// that cannot hold it. The stored lines are not copied: they must stay as
// they are while the entry text is used.
class EntryText {
public:
    EntryText();

    // Takes the stored lines (lines 1 to lines.size()), the decoder of their
    // page and how many of the lines are the entry's own (all when negative).
    void Assign(std::span<const std::string_view> lines, const Utf8LineDecoder& decoder, int ownLines = -1);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Line i's text (from 1); empty outside 1 to LineCount. Stays valid until the next Assign.
    std::string_view LineText(int i) const;
    // The entry's name (text/EntryName.h), from its own lines: what names it
    // in a list of results.
    std::string Name() const;

    // Every hit in order into `hits` (cleared first); `filter` (may be null)
    // belongs to the matcher's literal and this text's page. `stop` (may be
    // null) is looked at before each line: once set, the hits so far are all.
    MatchResult FindAll(TextMatcher& matcher, const LiteralFilter* filter, std::vector<LineHit>& hits,
                        const std::atomic<bool>* stop = nullptr) const;
    // The hits of line `line` alone, added to `hits`: a search can stop
    // between lines and go on where it stopped.
    MatchResult FindInLine(TextMatcher& matcher, const LiteralFilter* filter, int line, std::vector<LineHit>& hits) const;

private:
    struct Decoded {
        const char* Text = nullptr;
        std::size_t Size = 0;
        bool Done = false;
    };

    // Writes line i's text where room is left, in a new block when the last
    // is full, so that a view handed out never moves.
    void Decode(int i) const;

    std::span<const std::string_view> lines_;
    int ownLines_ = 0;
    const Utf8LineDecoder* decoder_ = nullptr;
    mutable std::vector<std::unique_ptr<char[]>> blocks_;
    mutable std::size_t blockSize_ = 0;  // of the last block
    mutable std::size_t used_ = 0;       // of the last block
    mutable std::vector<Decoded> decoded_;
};

}  // namespace lorikeet
