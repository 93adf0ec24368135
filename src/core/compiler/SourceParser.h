#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "compiler/CompileError.h"
#include "compiler/GuideSource.h"

namespace lorikeet {

// The longest source line read: far more than any line that fits a guide's
// 98 bytes, even as a space run, so no real line is refused by it.
inline constexpr std::size_t MaxSourceLine = 16384;

// What the parts of one guide may cost in memory, counted roughly as they
// are read (their bytes and a fixed cost each); a source past it is refused
// there, so that compiling it (the parts, the laid-out guide and the file)
// stays well under half a gigabyte whatever the source holds.
inline constexpr std::size_t MaxSourceHeld = std::size_t{256} << 20;

// Reads a guide source piece by piece, lines split anywhere, in memory
// bounded by what the source holds for the guide, never by its faults.
class GuideSourceParser {
public:
    GuideSourceParser(GuideSource& source, CompileErrors& errors);
    ~GuideSourceParser();
    GuideSourceParser(const GuideSourceParser&) = delete;
    GuideSourceParser& operator=(const GuideSourceParser&) = delete;

    void Feed(std::string_view text);
    // After the last piece.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads a guide source (UTF-8 text) into `source`; every fault goes to
// `errors` with its line. The source is parsed to its end whatever it meets,
// so that one run reports every fault it can.
void ParseGuideSource(std::string_view text, GuideSource& source, CompileErrors& errors);

// Entry names: ASCII letters, digits and _ - . : / (so "->" cannot occur in one).
bool IsEntryName(std::string_view name);

}  // namespace lorikeet
