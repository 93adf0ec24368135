#pragma once

#include <array>
#include <cstdint>

#include "base/FixedString.h"

namespace lorikeet {

// A line holds 98 bytes of text and its terminating zero.
inline constexpr int LineCapacity = 99;
using LineString = FixedString<LineCapacity>;

// The lines of the entry on display, numbered from 1.
struct EntryBuffer {
    static constexpr int MaxLines = 610;
    // Up to this many lines of its own, an entry gets its See Also lines.
    static constexpr int MaxLinesBeforeSeeAlso = 605;

    std::uint8_t IsLong = 0;

    const LineString& LineText(int i) const { return Lines[LineIndex(i)]; }
    LineString& LineText(int i) { return Lines[LineIndex(i)]; }
    std::int32_t LineTarget(int i) const { return Targets[LineIndex(i)]; }
    std::int32_t& LineTarget(int i) { return Targets[LineIndex(i)]; }

    // Every line empty, every target 0. The line bytes beyond each
    // length are never read, so only the lengths need clearing.
    void Clear() {
        IsLong = 0;
        for (LineString& line : Lines) line.clear();
        Targets.fill(0);
    }

private:
    // Index 0 is a spare slot that absorbs out-of-range numbers, so that a bad
    // line number can never reach outside the buffers.
    std::array<LineString, MaxLines + 1> Lines{};
    std::array<std::int32_t, MaxLines + 1> Targets{};

    static std::size_t LineIndex(int i) { return (i >= 1 && i <= MaxLines) ? static_cast<std::size_t>(i) : 0; }
};

}  // namespace lorikeet
