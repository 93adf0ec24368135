// Searches a guide made of the fuzz input for a pattern taken from it too:
//   byte 0      the switches (case, whole words, regular expression, scope, direction, From cursor)
//   byte 1      the pattern's length n
//   n bytes     the pattern
//   the rest    the guide file
// Checks that the file-order walk makes the lines GoToEntry makes, that the
// literal filter never changes what is found, that every hit lies inside its
// line, that Find Text ends in slices (of bytes, and of time that has run
// out, so each ends after a line) as in one run, and that the work a regular
// expression may do is counted: the same search twice gives the same answer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "search/EntryText.h"
#include "search/FindTextSearch.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "text/Utf8LineDecoder.h"

using namespace lorikeet;

namespace {

struct Found {
    std::int32_t entry;
    LineHit hit;
    friend bool operator==(const Found&, const Found&) = default;
};

void CheckWalk(const std::string& path, GuideFile& guide) {
    EntrySequence sequence;
    if (!sequence.Open(path, guide.FirstEntry)) return;
    int entries = 0;
    while (sequence.Next()) {
        if (++entries > 1'000'000) fuzz::Finding("the walk does not end");
        guide.GoToEntry(sequence.Offset());
        if (sequence.LineCount() != guide.LineCount) fuzz::Finding("the walk's line count is not GoToEntry's");
        for (int i = 1; i <= sequence.LineCount(); ++i) {
            if (sequence.Line(i) != guide.Entry().LineText(i).view()) fuzz::Finding("a walked line is not GoToEntry's");
            if (sequence.LineTarget(i) != guide.Entry().LineTarget(i)) fuzz::Finding("a walked target is not GoToEntry's");
        }
    }
    if (sequence.Ended() == EntrySequence::End::NotYet) fuzz::Finding("the walk stopped without an end");
}

std::vector<Found> Scan(const std::string& path, TextMatcher& matcher, const LiteralFilter* filter,
                        const Utf8LineDecoder& decoder, bool& tooComplex) {
    std::vector<Found> found;
    GuideScan scan;
    const GuideScanResult r = scan.Run(path, matcher, filter, decoder, [&](const ScannedEntry& e) {
        for (const LineHit& h : e.Hits) {
            const std::size_t chars = CountCharacters(e.Text.LineText(h.Line));
            if (h.Line < 1 || h.Line > e.Text.LineCount() || h.Hit.Start >= h.Hit.End || h.Hit.End > chars)
                fuzz::Finding("a hit outside its line");
            found.push_back({e.Offset, h});
        }
    });
    tooComplex = r.TooComplex;
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t switches = data[0];
    const std::size_t n = std::min<std::size_t>(data[1], size - 2);
    const std::string_view pattern(reinterpret_cast<const char*>(data + 2), n);
    const MatchOptions options{(switches & 1) != 0, (switches & 2) != 0, (switches & 4) != 0};

    MatchError error;
    std::optional<TextMatcher> matcher = TextMatcher::Compile(pattern, options, error);
    if (!matcher) {
        if (error.Message.empty() || error.Offset > CountCharacters(pattern)) fuzz::Finding("a compile error without its place");
        return 0;
    }

    static const std::filesystem::path file = fuzz::ScratchDir() / "search.ng";
    if (!fuzz::WriteInput(file, data + 2 + n, size - 2 - n)) return 0;
    const std::string path = file.string();
    static GuideFile guide;
    guide.Prepare();
    ErrorCode openError = Error::None;
    guide.Open(path, openError);
    if (openError != Error::None) return 0;
    CheckWalk(path, guide);

    // The filter only spares work: with or without it the same hits.
    const CodePage page = (switches & 8) ? CodePage::CP866 : CodePage::CP437;
    const Utf8LineDecoder decoder(page);
    const std::optional<LiteralFilter> filter = LiteralFilter::For(*matcher, page);
    TextMatcher unfiltered = *matcher;
    bool complexA = false, complexB = false;
    const std::vector<Found> a = Scan(path, *matcher, filter ? &*filter : nullptr, decoder, complexA);
    const std::vector<Found> b = Scan(path, unfiltered, nullptr, decoder, complexB);
    if (!complexA && !complexB && a != b) fuzz::Finding("the literal filter changed the hits");
    TextMatcher again = *matcher;
    bool complexC = false;
    const std::vector<Found> c = Scan(path, again, filter ? &*filter : nullptr, decoder, complexC);
    if (c != a || complexC != complexA) fuzz::Finding("the same search answered otherwise");

    // Find Text from the entry a window shows first, whole and in slices.
    guide.GoToEntry(guide.InitialEntry());
    guide.SelectedLine = static_cast<std::uint16_t>(1 + (switches >> 6));
    const FindTextRequest request{static_cast<FindScope>((switches >> 4) % 3), (switches & 0x40) != 0,
                                  (switches & 0x80) != 0, std::nullopt};
    const ShownEntry shown = ShownEntry::Of(guide, guide.InitialEntry(), page);
    FindTextSearch whole(*matcher, request, shown), sliced(*matcher, request, shown);
    const FindState w = whole.Run();
    int steps = 0;
    const bool byTime = (switches & 0x20) != 0;
    while (sliced.Step(64, byTime ? std::optional(FindTextSearch::Clock::now()) : std::nullopt) == FindState::Searching)
        if (++steps > 10'000'000) fuzz::Finding("Find Text does not end");
    if (w == FindState::Found) {
        if (sliced.State() == FindState::Found &&
            (sliced.Hit().Entry != whole.Hit().Entry || sliced.Hit().Line != whole.Hit().Line ||
             sliced.Hit().Hit != whole.Hit().Hit))
            fuzz::Finding("slices found another hit");
        if (whole.Hit().Hit.Start >= whole.Hit().Hit.End) fuzz::Finding("an empty Find Text hit");
    }
    if (w != FindState::Failed && sliced.State() != FindState::Failed && w != sliced.State())
        fuzz::Finding("slices ended otherwise");
    return 0;
}
