#include "search/LiteralFilter.h"

#include <cstring>
#include <limits>
#include <string>

#include "text/LineDecoder.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

// More characters than this are not weighed: any one of them serves.
constexpr std::size_t WeighedCharacters = 16;

// The character a byte shows in some line: its own, blanks for a space run,
// and the caret itself, which shows when it starts no code.
std::string ShownByByte(const Utf8LineDecoder& decoder, unsigned char b) {
    if (b == SpaceRun) return " ";
    if (b == Caret) return "^";
    std::string line(1, static_cast<char>(b));
    line += '\0';
    return decoder.Text(line);
}

// The codes after which the decoder's text holds a character that none of
// the code's own bytes shows (^Cxx, a character by its number): found by
// decoding each code before a few tails. A caret that starts no code shows
// itself and the byte after it, which the filter finds among the line's bytes.
const std::array<bool, 256>& CodesMakingCharacters() {
    static const std::array<bool, 256> codes = [] {
        std::array<bool, 256> makes{};
        const Utf8LineDecoder decoder;
        for (int x = 1; x < 256; ++x) {
            for (const std::string_view tail : {"", "zz", "41", "1f41", "FFFF"}) {
                std::string line = "^";
                line += static_cast<char>(x);
                line.append(tail);
                std::string own;
                for (const char c : line) own += ShownByByte(decoder, static_cast<unsigned char>(c));
                line += '\0';
                const std::string text = decoder.Text(line);
                for (std::size_t at = 0; at < text.size();) {
                    std::size_t next = at + 1;
                    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
                    if (own.find(text.substr(at, next - at)) == std::string::npos) makes[static_cast<std::size_t>(x)] = true;
                    at = next;
                }
            }
        }
        return makes;
    }();
    return codes;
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
    for (int b = 1; b < 256; ++b) shown[static_cast<std::size_t>(b)] = ShownByByte(decoder, static_cast<unsigned char>(b));
    // The characters of the literal, each matched on its own as the search
    // would match it against every byte's character.
    LiteralFilter best;
    long bestWeight = std::numeric_limits<long>::max();
    std::vector<std::string> weighed;
    for (std::size_t at = 0; at < literal.size() && weighed.size() < WeighedCharacters;) {
        std::size_t next = at + 1;
        while (next < literal.size() && (static_cast<unsigned char>(literal[next]) & 0xC0) == 0x80) ++next;
        const std::string character(literal.substr(at, next - at));
        at = next;
        bool seen = false;
        for (const std::string& w : weighed) seen = seen || w == character;
        if (seen) continue;
        weighed.push_back(character);
        MatchError error;
        std::optional<TextMatcher> one = TextMatcher::Compile(character, {options.CaseSensitive, false, false}, error);
        if (!one) return std::nullopt;
        LiteralFilter f;
        long weight = 0;
        for (int b = 1; b < 256; ++b) {
            TextHit hit;
            if (one->Find(shown[static_cast<std::size_t>(b)], 0, hit) != MatchResult::Found) continue;
            f.bytes_.push_back(static_cast<unsigned char>(b));
            weight += Weight(static_cast<unsigned char>(b));
        }
        if (weight < bestWeight) {
            bestWeight = weight;
            best = std::move(f);
        }
    }
    return best;
}

bool LiteralFilter::MayMatch(std::string_view line) const {
    for (const unsigned char b : bytes_)
        if (std::memchr(line.data(), b, line.size())) return true;
    const std::array<bool, 256>& makes = CodesMakingCharacters();
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end && (p = static_cast<const char*>(std::memchr(p, Caret, static_cast<std::size_t>(end - p))))) {
        if (p + 1 < end && makes[static_cast<unsigned char>(p[1])]) return true;
        ++p;
    }
    return false;
}

}  // namespace lorikeet
