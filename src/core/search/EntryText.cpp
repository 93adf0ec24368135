/*
 * Finds text in an entry's lines, decoding a line only when it is first asked for. Assign sets the
 * lines and must come before any decoding; LineText fills a cache of blocks, and the searches read
 * through it once the filter has looked at the stored bytes. The const methods write to that
 * cache, so threads must not share one object without a lock.
 */
#include "search/EntryText.h"

#include <algorithm>
#include <cstring>

#include "text/EntryName.h"

namespace lorikeet {

namespace {
constexpr std::size_t BlockSize = 64 * 1024;
}

EntryText::EntryText() = default;

// The decoder is kept by address and must live as long as lines are read. Earlier views end here,
// as the kept block is written again from its start.
void EntryText::Assign(std::span<const std::string_view> lines, const Utf8LineDecoder& decoder, int ownLines) {
    lines_ = lines;
    ownLines_ = ownLines < 0 || ownLines > LineCount() ? LineCount() : ownLines;
    decoder_ = &decoder;
    // The last block is the largest: it is kept for the next entry.
    if (blocks_.size() > 1) blocks_.erase(blocks_.begin(), blocks_.end() - 1);
    used_ = 0;
    decoded_.assign(lines.size(), Decoded{});
}

void EntryText::Decode(int i) const {
    const std::string_view line = lines_[static_cast<std::size_t>(i - 1)];
    const std::size_t room = Utf8LineDecoder::MaxBytes(line);
    // Room is reckoned for the worst case, but used_ grows by the real size. With 536 bytes left
    // and a line that may need 900, a new block starts.
    if (blocks_.empty() || blockSize_ - used_ < room) {
        blockSize_ = std::max(BlockSize, room);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        used_ = 0;
    }
    Decoded& d = decoded_[static_cast<std::size_t>(i - 1)];
    d.Text = blocks_.back().get() + used_;
    d.Size = decoder_->Decode(line, blocks_.back().get() + used_);
    d.Done = true;
    used_ += d.Size;
}

std::string_view EntryText::LineText(int i) const {
    if (i < 1 || i > LineCount()) return {};
    const Decoded& d = decoded_[static_cast<std::size_t>(i - 1)];
    if (!d.Done) Decode(i);
    return {d.Text, d.Size};
}

std::string EntryText::Name() const {
    return EntryName(ownLines_, [&](int i) { return LineText(i); });
}

MatchResult EntryText::FindAll(TextMatcher& matcher, const LiteralFilter* filter, std::vector<LineHit>& hits,
                               const std::atomic<bool>* stop) const {
    hits.clear();
    for (int line = 1; line <= LineCount(); ++line) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        if (FindInLine(matcher, filter, line, hits) == MatchResult::TooComplex) return MatchResult::TooComplex;
    }
    // A stopped search without hits also ends as NotFound, so the caller has to look at the flag
    // itself.
    return hits.empty() ? MatchResult::NotFound : MatchResult::Found;
}

MatchResult EntryText::FindInLine(TextMatcher& matcher, const LiteralFilter* filter, int line,
                                  std::vector<LineHit>& hits) const {
    if (line < 1 || line > LineCount()) return MatchResult::NotFound;
    if (filter && !filter->MayMatch(lines_[static_cast<std::size_t>(line - 1)])) return MatchResult::NotFound;
    const std::string_view text = LineText(line);
    const std::size_t before = hits.size();
    std::size_t from = 0, start = 0, end = 0, chars = 0;
    for (;;) {
        const MatchResult r = matcher.FindBytes(text, from, start, end);
        if (r == MatchResult::TooComplex) return r;
        if (r == MatchResult::NotFound) break;
        LineHit hit;
        hit.Line = line;
        // chars counts the characters before byte from, so each stretch is counted once. For "a"
        // in "éa a" the second hit starts at byte 4 but character 3.
        hit.Hit.Start = chars + CountCharacters(text.substr(from, start - from));
        hit.Hit.End = hit.Hit.Start + CountCharacters(text.substr(start, end - start));
        hits.push_back(hit);
        chars = hit.Hit.End;
        from = end;
    }
    return hits.size() > before ? MatchResult::Found : MatchResult::NotFound;
}

}  // namespace lorikeet
