/*
 * Finds a text in the entry on show while it is typed and turns its hits into marks for the view.
 * Type stores the text, gathers the hits, picks one from the typing anchor, then gives the view
 * the marks and after them the hit to show. Mark repeats only the gathering, for the text already
 * stored. Step builds a FindTextJob instead, so the way into other entries is left to the search
 * that Find Text uses too.
 */
#include "dialogs/FindBar.h"

#include <algorithm>
#include <utility>

#include "base/Translate.h"
#include "guide/GuideFile.h"
#include "search/EntryText.h"
#include "search/TextMatcher.h"
#include "text/Utf8LineDecoder.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

std::optional<TextMatcher> BarMatcher(std::string_view text) {
    // An empty text and one that does not compile both come back as nullopt, so callers need a
    // single test; the message in `error` goes no further.
    if (text.empty()) return std::nullopt;
    MatchError error;
    return TextMatcher::Compile(text, MatchOptions{}, error);
}

}  // namespace

std::vector<HitHighlight> FindBarHits(std::string_view text, const GuideFile& guide, CodePage page) {
    std::vector<HitHighlight> marks;
    std::optional<TextMatcher> matcher = BarMatcher(text);
    if (!matcher || !guide.IsPrepared()) return marks;
    // The count is capped at MaxLines because the loop below runs up to and including it, asking
    // the entry buffer for each line by a number from 1.
    const int count = std::min<int>(guide.LineCount, EntryBuffer::MaxLines);
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) lines.push_back(guide.Entry().LineText(i).view());
    const Utf8LineDecoder decoder(page);
    const std::optional<LiteralFilter> filter = LiteralFilter::For(*matcher, page);
    EntryText entry;
    entry.Assign(lines, decoder);
    std::vector<LineHit> hits;
    // A literal never needs too much work; whatever was found is marked.
    entry.FindAll(*matcher, filter ? &*filter : nullptr, hits);
    marks.reserve(hits.size());
    for (const LineHit& h : hits) marks.push_back({h.Line, h.Hit.Start, h.Hit.End});
    return marks;
}

std::optional<std::size_t> HitFrom(std::span<const HitHighlight> hits, TextPoint from) {
    if (hits.empty()) return std::nullopt;
    // The scan relies on reading order, and a start equal to `from` counts. With hits at (2,5),
    // (4,0) and (4,9), from (4,3) gives index 2, while from (5,0) passes them all and falls to
    // index 0.
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (TextPoint{hits[i].Line, hits[i].Start} >= from) return i;
    return 0;
}

TextPoint TypingAnchor(int selectedLine, const std::optional<HitHighlight>& highlight) {
    // With "ca" shown at character 12 of the selected line, typing "cat" looks from 12 again, not
    // from 14. A highlight on another line is ignored.
    if (highlight && highlight->Line == selectedLine) return {selectedLine, highlight->Start};
    return {selectedLine, 0};
}

FindTextRequest FindBarStepRequest(int selectedLine, const std::optional<HitHighlight>& highlight, bool backward) {
    FindTextRequest request;
    request.Scope = FindScope::Global;
    request.Backward = backward;
    request.FromCursor = true;
    request.FromCharacter = 0;
    if (highlight && highlight->Line == selectedLine) request.FromCharacter = backward ? highlight->Start : highlight->End;
    return request;
}

std::string FindBarCountText(std::span<const HitHighlight> hits, const std::optional<HitHighlight>& shown) {
    if (hits.empty()) return Tr("FindBar", "No hits in this entry");
    const std::string total = std::to_string(hits.size());
    if (shown) {
        // A shown hit that is not in `hits` gets no position, only the total is given. Index 2 of
        // 8 hits reads as "3 of 8".
        const auto at = std::find(hits.begin(), hits.end(), *shown);
        if (at != hits.end())
            return Filled(Tr("FindBar", "%1 of %2 in this entry"), {std::to_string(at - hits.begin() + 1), total});
    }
    return Filled(hits.size() == 1 ? Tr("FindBar", "%1 hit in this entry") : Tr("FindBar", "%1 hits in this entry"),
                  {total});
}

bool FindBar::Type(std::string_view text, const GuideFile& guide, EntryView& view, CodePage page) {
    text_.assign(text);
    std::vector<HitHighlight> hits = FindBarHits(text_, guide, page);
    const std::optional<std::size_t> at = HitFrom(hits, TypingAnchor(guide.SelectedLine, view.Highlight()));
    // The chosen hit is copied out here, because the next statement moves the vector into the
    // view.
    const std::optional<HitHighlight> go = at ? std::optional(hits[*at]) : std::nullopt;
    view.SetFound(std::move(hits));
    if (!go) {
        view.ClearHighlight();
        return false;
    }
    return view.ShowHit(view.EntryShown(), *go);
}

void FindBar::Mark(const GuideFile& guide, EntryView& view, CodePage page) const {
    view.SetFound(FindBarHits(text_, guide, page));
}

std::optional<FindTextJob> FindBar::Step(const GuideFile& guide, const EntryView& view, CodePage page,
                                         bool backward) const {
    std::optional<TextMatcher> matcher = BarMatcher(text_);
    if (!matcher) return std::nullopt;
    return FindJob(std::move(*matcher), FindBarStepRequest(guide.SelectedLine, view.Highlight(), backward), guide,
                   view, page);
}

}  // namespace lorikeet
