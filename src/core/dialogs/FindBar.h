#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/FindTextCommand.h"
#include "text/CodePage.h"
#include "view/HitHighlight.h"

namespace lorikeet {

class EntryView;
class GuideFile;

// Every hit of `text` (UTF-8, a literal, case ignored) in the lines of the
// entry in `guide`'s buffer, in reading order. None for an empty text.
std::vector<HitHighlight> FindBarHits(std::string_view text, const GuideFile& guide, CodePage page);

// Which of `hits` (in reading order) the bar goes to as the text is typed:
// the first that starts at `from` or after it, else the entry's first (the
// typing goes round the entry, never out of it). Nothing without hits.
std::optional<std::size_t> HitFrom(std::span<const HitHighlight> hits, TextPoint from);

// Where typing looks from: the start of the hit the view shows on the
// selected line (so that a longer text stays on it while it still matches),
// else the selected line's start.
TextPoint TypingAnchor(int selectedLine, const std::optional<HitHighlight>& highlight);

// Enter (Shift+Enter backward): the next hit after the one shown (before
// it), on through the guide's entries in file order and round past its end
// (its start) when the entry has no more. Without a hit shown on the selected
// line it looks from that line's start.
FindTextRequest FindBarStepRequest(int selectedLine, const std::optional<HitHighlight>& highlight, bool backward);

// What the bar says of its hits: how many the entry has and which is shown.
std::string FindBarCountText(std::span<const HitHighlight> hits, const std::optional<HitHighlight>& shown);

// The find bar of one guide window: a text found as it is typed.
class FindBar {
public:
    // The text typed; a new text marks its hits in the entry shown and goes to
    // the first from the typing anchor (HitFrom), selecting its line. False
    // when the entry has none: the marks and the hit shown go.
    bool Type(std::string_view text, const GuideFile& guide, EntryView& view, CodePage page);
    // Marks the hits of the text in the entry shown again (after another entry
    // came), the hit shown left as it is.
    void Mark(const GuideFile& guide, EntryView& view, CodePage page) const;
    // The search Enter or Shift+Enter starts; nothing for an empty text.
    std::optional<FindTextJob> Step(const GuideFile& guide, const EntryView& view, CodePage page, bool backward) const;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace lorikeet
