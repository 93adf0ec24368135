#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorikeet {

// Only the ASCII letters change case; every other byte, those above 127 too,
// stays as it is: names and keys compared this way are bytes, not text.
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLower(std::string_view text);

constexpr bool SameAsciiLower(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The longest start of `text` of at most `limit` bytes that does not end
// inside a UTF-8 character.
std::string_view CutUtf8(std::string_view text, std::size_t limit);

// Decodes the UTF-8 character at `at` into `cp` and moves past it; false,
// and nothing moved, where no valid one starts there: a stray or missing
// continuation byte, an overlong form, a surrogate or a value past U+10FFFF.
bool DecodeUtf8(std::string_view text, std::size_t& at, char32_t& cp);

}  // namespace lorikeet
