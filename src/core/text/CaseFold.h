#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

// Simple case folding for comparing text without regard to case: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic, which hold every letter the
// DOS code pages can show. Other code points stay as they are.
char32_t FoldCase(char32_t c);

// The UTF-8 text folded; a byte that starts no valid UTF-8 sequence becomes U+FFFD.
std::string FoldUtf8(std::string_view text);

}  // namespace lorikeet
