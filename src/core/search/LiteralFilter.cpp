#include "search/LiteralFilter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "text/LineDecoder.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

// More characters than this are not weighed: any one of them serves.
constexpr std::size_t WeighedCharacters = 16;
// Of those, the rarest that a line is looked through for: a line that holds
// the literal is looked through for every one of them.
constexpr std::size_t LookedFor = 3;

// The character a byte shows in some line: its own, blanks for a space run,
// and the caret itself, which shows when it starts no code.
std::string ShownByByte(const Utf8LineDecoder& decoder, unsigned char b) {
    if (b == SpaceRun) return " ";
    if (b == Caret) return "^";
    std::string line(1, static_cast<char>(b));
    line += '\0';
    return decoder.Text(line);
}

// Whether text after the code ^x holds a character that none of the code's
// own bytes shows (^Cxx, a character by its number): found by decoding the
// code before a few tails. A caret that starts no code shows itself and the
// byte after it, which the filter finds among the line's bytes. Asked only
// of the bytes that follow carets in the lines searched, and kept: working
// out all 255 costs more than searching a small guide.
bool MakesCharacters(unsigned char x) {
    enum : std::uint8_t { Unknown, No, Yes };
    static std::array<std::atomic<std::uint8_t>, 256> known{};
    std::atomic<std::uint8_t>& k = known[x];
    if (const std::uint8_t v = k.load(std::memory_order_relaxed); v != Unknown) return v == Yes;
    // Threads that meet the same byte at once may both work it out; they agree.
    static const Utf8LineDecoder decoder;  // not Of(): that makes every page's
    bool makes = false;
    for (const std::string_view tail : {"", "zz", "41", "1f41", "FFFF"}) {
        std::string line = "^";
        line += static_cast<char>(x);
        line.append(tail);
        std::string own;
        for (const char c : line) own += ShownByByte(decoder, static_cast<unsigned char>(c));
        line += '\0';
        const std::string text = decoder.Text(line);
        for (std::size_t at = 0; at < text.size() && !makes;) {
            std::size_t next = at + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            if (own.find(text.substr(at, next - at)) == std::string::npos) makes = true;
            at = next;
        }
    }
    k.store(makes ? Yes : No, std::memory_order_relaxed);
    return makes;
}

// How often a byte may be expected in guide text, roughly: letters by their
// English frequency, spaces most, punctuation and DOS graphics seldom.
int Weight(unsigned char b) {
    static constexpr int letters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2, 8, 40, 24,
                                        67, 75, 19, 1,  60, 63, 91, 28, 10, 24, 2, 20, 1};
    if (b == ' ') return 1000;
    if (b == SpaceRun) return 300;
    if (b >= 'a' && b <= 'z') return letters[b - 'a'];
    if (b >= 'A' && b <= 'Z') return letters[b - 'A'] / 10 + 1;
    if (b >= '0' && b <= '9') return 10;
    if (b == Caret) return 20;
    if (b < 0x20 || b == 0x7F) return 1;
    if (b < 0x80) return 5;
    return 2;
}

}  // namespace

std::optional<LiteralFilter> LiteralFilter::For(const TextMatcher& matcher, CodePage page) {
    const MatchOptions& options = matcher.Options();
    if (options.RegularExpression) return std::nullopt;
    const std::string_view literal = matcher.Pattern();
    const Utf8LineDecoder decoder(page);
    std::array<std::string, 256> shown;
    std::string all;                        // the texts of bytes 1 to 255 in turn
    std::array<std::size_t, 255> starts{};  // where the text of byte b + 1 starts in `all`
    for (int b = 1; b < 256; ++b) {
        shown[static_cast<std::size_t>(b)] = ShownByByte(decoder, static_cast<unsigned char>(b));
        all += shown[static_cast<std::size_t>(b)];
        starts[static_cast<std::size_t>(b - 1)] = all.size();
    }
    // The characters of the literal, each matched on its own as the search
    // would match it against every byte's character.
    std::vector<std::pair<long, std::vector<unsigned char>>> weighed;
    std::vector<std::string> seen;
    for (std::size_t at = 0; at < literal.size() && seen.size() < WeighedCharacters;) {
        std::size_t next = at + 1;
        while (next < literal.size() && (static_cast<unsigned char>(literal[next]) & 0xC0) == 0x80) ++next;
        const std::string character(literal.substr(at, next - at));
        at = next;
        if (std::find(seen.begin(), seen.end(), character) != seen.end()) continue;
        seen.push_back(character);
        std::vector<unsigned char> bytes;
        long weight = 0;
        const auto take = [&](int b) {
            bytes.push_back(static_cast<unsigned char>(b));
            weight += Weight(static_cast<unsigned char>(b));
        };
        if (options.CaseSensitive) {
            // A character matched as it is: one whose UTF-8 the byte's text holds.
            for (int b = 1; b < 256; ++b)
                if (shown[static_cast<std::size_t>(b)].find(character) != std::string::npos) take(b);
        } else {
            // Case is the matcher's to fold: it searches every byte's text at once, each
            // hit one character of one byte's text.
            MatchError error;
            std::optional<TextMatcher> one = TextMatcher::Compile(character, {false, false, false}, error);
            if (!one) return std::nullopt;
            std::size_t from = 0, start = 0, end = 0;
            while (one->FindBytes(all, from, start, end) == MatchResult::Found) {
                const auto i = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), start) - starts.begin());
                take(static_cast<int>(i) + 1);
                from = starts[i];  // the next byte's text
                if (from >= all.size()) break;
            }
        }
        weighed.emplace_back(weight, std::move(bytes));
    }
    // The rarest first: most lines are passed over at the first look.
    std::stable_sort(weighed.begin(), weighed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    LiteralFilter f;
    for (std::size_t i = 0; i < weighed.size() && i < LookedFor; ++i) f.characters_.push_back(std::move(weighed[i].second));
    return f;
}

bool LiteralFilter::MayMatch(std::string_view line) const {
    for (const std::vector<unsigned char>& bytes : characters_) {
        bool held = false;
        for (const unsigned char b : bytes)
            if ((held = std::memchr(line.data(), b, line.size()) != nullptr)) break;
        if (held) continue;
        // A code could make the character that no byte shows.
        const char* p = line.data();
        const char* const end = p + line.size();
        while (p < end && (p = static_cast<const char*>(std::memchr(p, Caret, static_cast<std::size_t>(end - p))))) {
            if (p + 1 < end && MakesCharacters(static_cast<unsigned char>(p[1]))) return true;
            ++p;
        }
        return false;
    }
    return true;
}

}  // namespace lorikeet
