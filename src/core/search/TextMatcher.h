#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Translate.h"

namespace lorikeet {

// How a text is searched for: the three switches of Find Text.
struct MatchOptions {
    bool CaseSensitive = false;
    bool WholeWords = false;
    bool RegularExpression = false;
};

// Why a text cannot be searched for. Offset is the character of the pattern,
// counted from 0, at which the fault was found; the message names it counted from 1.
struct MatchError {
    std::string Message;
    std::size_t Offset = 0;
};

// Where a hit lies in a text, in characters (code points) counted from 0:
// Start is its first character, End the one after its last.
struct TextHit {
    std::size_t Start = 0;
    std::size_t End = 0;
    friend bool operator==(const TextHit&, const TextHit&) = default;
};

enum class MatchResult { Found, NotFound, TooComplex };

// A compiled search text: PCRE2 in UTF mode, JIT-compiled where the platform
// allows it. A literal is searched for as it is. Case-insensitive matching
// folds every letter Unicode gives a case to, not only ASCII. Whole words
// means a hit is neither preceded nor followed by a letter, digit or
// underscore (Unicode's), whatever characters the hit itself starts and ends
// with. Empty hits are never reported.
//
// A regular expression cannot run away, and how far it may go is counted,
// never timed, so the same pattern on the same text always gives the same
// answer. Start positions are tried a window at a time, each attempt seeing
// the text only a short way past the window and backtracking a few steps;
// an attempt that needs to look further or backtrack more is tried again
// alone, with the reach or the steps doubled, and that extra work is counted
// against an allowance per line (a call from character 0 starts a line) and
// one per matcher that grows with the bytes of the lines it was given. Past
// either allowance every search answers TooComplex.
//
class TextMatcher {
public:
    static std::optional<TextMatcher> Compile(std::string_view pattern, const MatchOptions& options,
                                              MatchError& error);

    TextMatcher(const TextMatcher& other);
    TextMatcher& operator=(const TextMatcher& other);
    TextMatcher(TextMatcher&& other) noexcept;
    TextMatcher& operator=(TextMatcher&& other) noexcept;
    ~TextMatcher();

    // The first hit in `text` starting at character `from` or later. The
    // text must be valid UTF-8, as every line the decoder gives is.
    MatchResult Find(std::string_view text, std::size_t from, TextHit& hit);

    // The same in bytes: `from` is the byte a character starts at, and the
    // hit is [start, end) in bytes. `text` must be valid UTF-8.
    MatchResult FindBytes(std::string_view text, std::size_t from, std::size_t& start, std::size_t& end);

    // A flag looked at between the bounded steps of a regular expression's
    // search (may be null): once set, every search answers NotFound at its
    // next step, so a long line stops within one step. The caller asks the flag.
    void SetStop(const std::atomic<bool>* stop);

    // The text the matcher was compiled from.
    const std::string& Pattern() const;
    bool UsesJit() const;
    const MatchOptions& Options() const;

    // What a search says when a regular expression needs too much work.
    static constexpr std::string_view TooComplexMessage =
        LK_TEXT("Search", "The regular expression needs too much work to search with; make it simpler.");

    // Backtracking steps allowed at each start position.
    static constexpr std::uint32_t MatchLimit = 100'000;
    // How many start positions one call of the regex engine may try.
    static constexpr std::size_t StartWindow = 128;
    // What an attempt may do before it is counted: bytes it may look at past
    // the window's last start position, and backtracking steps.
    static constexpr std::size_t FreeReach = 64;
    static constexpr std::uint32_t FreeSteps = 64;
    // Counted work allowed (bytes of reach plus steps of the attempts tried
    // again): for one line, and for all the lines a matcher was given, a
    // fixed amount plus so much per byte of them.
    static constexpr std::uint64_t LineWork = 1ull << 24;
    static constexpr std::uint64_t SearchWork = 1ull << 26;
    static constexpr std::uint64_t SearchWorkPerByte = 4;

    // The work counted so far.
    std::uint64_t WorkCounted() const;
    // Begins a new search with a whole allowance, as a fresh copy would.
    void NewSearch();

private:
    struct Compiled;
    struct State;
    TextMatcher(std::shared_ptr<const Compiled> pattern);

    MatchResult FindWindowed(std::string_view text, std::size_t from, std::size_t& start, std::size_t& end);
    // Tries start position `at` alone until it is decided, reach and steps
    // doubled as it needs; `needsReach`: a window showed it needs more reach.
    int Alone(std::string_view text, std::size_t at, bool needsReach);
    // One call of the engine: start positions `at` to `last`, the text cut at `cut`.
    int Call(std::string_view text, std::size_t at, std::size_t last, std::size_t cut, std::uint32_t steps);
    bool Charge(std::uint64_t work);

    std::shared_ptr<const Compiled> pattern_;
    std::unique_ptr<State> state_;
};

// The number of characters in UTF-8 text.
std::size_t CountCharacters(std::string_view utf8);
// The byte at which character `n` starts (the size for n at or past the end).
std::size_t ByteOfCharacter(std::string_view utf8, std::size_t n);

}  // namespace lorikeet
