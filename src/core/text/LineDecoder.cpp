/*
 * Splits a stored guide line into runs of text, one per call, while tracking the style its codes
 * set. NextRun reads at the caller's position, moves it past what it consumed and returns a view,
 * which is empty when a code only changed the style. An empty run therefore does not mean the line
 * is over; the position reaching the decoded length does.
 */
#include "text/LineDecoder.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/Ascii.h"

namespace lorikeet {
namespace {

constexpr std::array<char, 255> MakeSpaces() {
    std::array<char, 255> a{};
    for (char& c : a) c = ' ';
    return a;
}
constexpr std::array<char, 256> MakeBytes() {
    std::array<char, 256> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<char>(static_cast<unsigned char>(i));
    return a;
}
// Runs of spaces and single characters are views into these static arrays, so they stay valid
// after the call. 255 is the largest count a byte can give.
constexpr std::array<char, 255> Spaces = MakeSpaces();
constexpr std::array<char, 256> Bytes = MakeBytes();

constexpr int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}


// Whether one of the eight bytes of `w` is a caret, a space run or a zero.
constexpr bool EndsTextRun(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    // The subtraction and masks leave a top bit set if some byte is zero. The XOR turns carets
    // into zeros and the complement does so for 0xFF, so one test serves all three.
    const auto anyZero = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    return anyZero(w) || anyZero(w ^ (ones * Caret)) || anyZero(~w);
}

// One style holds at a time: bold turned on during underline replaces it, and turning bold off
// then gives normal.
TextStyle Toggle(TextStyle style, TextStyle on) { return style == on ? TextStyle::Normal : on; }

}  // namespace

std::string_view NextRun(std::string_view line, std::uint8_t& position, RunStyle& style, AttributeCodes codes) {
    const std::size_t length = DecodedLength(line);
    // Positions 1 to last hold text; the byte at `length` is the terminator,
    // and a zero byte anywhere ends the line's text.
    const std::size_t last = length > 0 ? length - 1 : 0;
    // Reading past the text gives zero, so a code cut short by the line's end fails its checks
    // instead of taking in the terminator.
    const auto byteAt = [&](std::size_t q) -> unsigned char {
        return q <= last ? static_cast<unsigned char>(line[q - 1]) : 0;
    };
    // Held to the length because p + 4 can pass 255, and wrapping in 8 bits would send the caller
    // back to the line's start.
    const auto advanceTo = [&](std::size_t q) { position = static_cast<std::uint8_t>(q < length ? q : length); };
    const auto endLine = [&]() -> std::string_view {
        position = static_cast<std::uint8_t>(length);
        return {};
    };
    const std::size_t p = position;
    if (p < 1 || p > last) return endLine();
    const auto hexPairAt = [&](std::size_t q) -> int {
        const int hi = HexValue(byteAt(q)), lo = HexValue(byteAt(q + 1));
        return (hi >= 0 && lo >= 0) ? hi * 16 + lo : -1;
    };

    const unsigned char first = byteAt(p);
    if (first == 0) return endLine();
    if (first == Caret) {
        const unsigned char code = static_cast<unsigned char>(AsciiUpper(static_cast<char>(byteAt(p + 1))));
        if (code == 0) return endLine();
        advanceTo(p + 2);
        // A caret that starts no code is text, the byte after it included (`2^x`, `"^C"`).
        const std::string_view asWritten = line.substr(p - 1, 2);
        switch (code) {
            case Caret:
                return {&Bytes[Caret], 1};
            case 'C': {
                // ^Cxx is a character given by its code; its zero draws nothing.
                const int value = hexPairAt(p + 2);
                // Two bytes are consumed here, so what follows is read as text: ^C4G gives "^C",
                // then "4G".
                if (value < 0) return asWritten;
                advanceTo(p + 4);
                return value == 0 ? std::string_view{} : std::string_view{&Bytes[static_cast<std::size_t>(value)], 1};
            }
            case 'A': {
                const int value = hexPairAt(p + 2);
                if (value < 0) return asWritten;
                advanceTo(p + 4);
                // The value is not looked at in this mode: ^A1F turns bold on and ^A07 turns it
                // off, where colours would change from 1F to 07.
                if (codes == AttributeCodes::Bold) {
                    style.Style = Toggle(style.Style, TextStyle::Bold);
                } else if (style.Attribute == value) {
                    style.Attribute.reset();
                } else {
                    style.Attribute = static_cast<std::uint8_t>(value);
                }
                return {};
            }
            case 'U':
                style.Style = Toggle(style.Style, TextStyle::Underline);
                return {};
            case 'B':
                style.Style = Toggle(style.Style, TextStyle::Bold);
                return {};
            case 'N':
                style = RunStyle{};
                return {};
            case 'R':
                if (codes == AttributeCodes::Colours) style.Reverse = !style.Reverse;
                return {};
            default:
                return asWritten;
        }
    }
    if (first == SpaceRun) {
        const unsigned char count = byteAt(p + 1);
        if (count == 0) return endLine();
        advanceTo(p + 2);
        return {Spaces.data(), count};
    }
    std::size_t e = p + 1;
    // Eight bytes at a look while none of them ends the run.
    for (std::uint64_t w = 0; e + 7 <= last; e += 8) {
        std::memcpy(&w, line.data() + e - 1, sizeof w);
        if (EndsTextRun(w)) break;
    }
    for (; e <= last; ++e) {
        const unsigned char c = static_cast<unsigned char>(line[e - 1]);
        if (c == Caret || c == SpaceRun || c == 0) break;
    }
    advanceTo(e);
    return line.substr(p - 1, e - p);
}

}  // namespace lorikeet
