#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/CodePage.h"
#include "search/TextMatcher.h"

namespace lorikeet {

// Tells from a stored line's bytes, without decoding it, that a literal
// cannot occur in its text. A hit holds every character of the literal, and
// a character of the text comes from a byte of the line that the page turns
// into it, from a space run, or from a code that makes characters (^C, ^^);
// so a line that lacks the bytes of one of the literal's characters (in
// either case when case is ignored) and holds no such code is passed over.
// Which codes make characters is asked of the line decoder itself.
class LiteralFilter {
public:
    // The filter of a literal's matcher for lines of `page`; none for a
    // regular expression, which gives no character a hit must hold.
    static std::optional<LiteralFilter> For(const TextMatcher& matcher, CodePage page);

    // False only when the line's text cannot hold a hit.
    bool MayMatch(std::string_view line) const;

private:
    LiteralFilter() = default;
    // For each character weighed, rarest first, the bytes that show it.
    std::vector<std::vector<unsigned char>> characters_;
};

}  // namespace lorikeet
