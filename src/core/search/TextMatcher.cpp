#include "search/TextMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <utility>

#include "base/Translate.h"

namespace lorikeet {

namespace {

// Compiled patterns, match data and contexts are freed through these.
struct CodeFree {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};
struct ContextFree {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};
struct JitStackFree {
    void operator()(pcre2_jit_stack* s) const { pcre2_jit_stack_free(s); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeFree>;

constexpr std::uint32_t DepthLimit = 100'000;
constexpr std::uint32_t HeapLimitKiB = 16 * 1024;
constexpr std::size_t JitStackStart = 32 * 1024;
constexpr std::size_t JitStackMax = 4 * 1024 * 1024;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string ErrorMessageOf(int code) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    const int n = pcre2_get_error_message(code, buffer.data(), buffer.size());
    if (n < 0) return "unknown error";
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
}

// The characters before byte `offset` of a pattern that may not be valid
// UTF-8: every byte that does not continue a character starts one.
std::size_t CharactersBefore(std::string_view pattern, std::size_t offset) {
    if (offset > pattern.size()) offset = pattern.size();
    return CountCharacters(pattern.substr(0, offset));
}

CodePtr CompileOrReport(std::string_view pattern, std::uint32_t options, const char* what, MatchError& error) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &code,
                                         &offset, nullptr);
    if (compiled) return CodePtr(compiled);
    error.Offset = CharactersBefore(pattern, offset);
    error.Message = Filled(Tr("Search", what), {std::to_string(error.Offset + 1), ErrorMessageOf(code)});
    return nullptr;
}

// Options that only take effect at the very start of a pattern; they stay
// in front when the pattern is wrapped for whole words.
bool IsStartOption(std::string_view name) {
    static constexpr std::array<std::string_view, 19> names = {
        "UTF",        "UCP",         "NOTEMPTY", "NOTEMPTY_ATSTART", "NO_AUTO_POSSESS", "NO_DOTSTAR_ANCHOR",
        "NO_JIT",     "NO_START_OPT", "CR",      "LF",               "CRLF",            "ANYCRLF",
        "ANY",        "NUL",         "BSR_ANYCRLF", "BSR_UNICODE",   "LIMIT_DEPTH",     "LIMIT_HEAP",
        "LIMIT_MATCH",
    };
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

std::size_t StartOptionsLength(std::string_view pattern) {
    std::size_t at = 0;
    while (pattern.substr(at, 2) == "(*") {
        const std::size_t close = pattern.find(')', at);
        if (close == std::string_view::npos) break;
        std::string_view item = pattern.substr(at + 2, close - at - 2);
        item = item.substr(0, item.find('='));
        if (!IsStartOption(item)) break;
        at = close + 1;
    }
    return at;
}

// A literal as a pattern: letters, digits and every character beyond ASCII
// stand for themselves; every other ASCII character is written by its code.
std::string EscapedLiteral(std::string_view literal) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(literal.size() * 2);
    for (const char ch : literal) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += ch;
        } else {
            out += "\\x{";
            out += hex[c >> 4];
            out += hex[c & 15];
            out += '}';
        }
    }
    return out;
}

}  // namespace

struct TextMatcher::Compiled {
    CodePtr code;
    MatchOptions options;
    bool jit = false;
    // A literal matched as it is: its UTF-8 bytes in the text's are its
    // characters in the text's, so a byte search finds it.
    bool plain = false;
    std::string text;
};

struct TextMatcher::State {
    std::unique_ptr<pcre2_match_data, MatchDataFree> data;
    std::unique_ptr<pcre2_match_context, ContextFree> context;
    std::unique_ptr<pcre2_jit_stack, JitStackFree> jitStack;
    std::uint64_t lineWork = 0;
    std::uint64_t work = 0;
    std::uint64_t bytesGiven = 0;
    bool tooComplex = false;
    const std::atomic<bool>* stop = nullptr;

    explicit State(const Compiled& p)
        : data(pcre2_match_data_create_from_pattern(p.code.get(), nullptr)), context(pcre2_match_context_create(nullptr)) {
        pcre2_set_match_limit(context.get(), FreeSteps);
        pcre2_set_depth_limit(context.get(), DepthLimit);
        pcre2_set_heap_limit(context.get(), HeapLimitKiB);
        if (p.jit) {
            jitStack.reset(pcre2_jit_stack_create(JitStackStart, JitStackMax, nullptr));
            if (jitStack) pcre2_jit_stack_assign(context.get(), nullptr, jitStack.get());
        }
    }
};

TextMatcher::TextMatcher(std::shared_ptr<const Compiled> pattern)
    : pattern_(std::move(pattern)), state_(std::make_unique<State>(*pattern_)) {}

TextMatcher::TextMatcher(const TextMatcher& other)
    : pattern_(other.pattern_), state_(std::make_unique<State>(*pattern_)) {}

TextMatcher& TextMatcher::operator=(const TextMatcher& other) {
    if (this != &other) {
        pattern_ = other.pattern_;
        state_ = std::make_unique<State>(*pattern_);
    }
    return *this;
}

TextMatcher::TextMatcher(TextMatcher&& other) noexcept = default;
TextMatcher& TextMatcher::operator=(TextMatcher&& other) noexcept = default;
TextMatcher::~TextMatcher() = default;

std::optional<TextMatcher> TextMatcher::Compile(std::string_view pattern, const MatchOptions& options,
                                                MatchError& error) {
    error = {};
    if (pattern.empty()) {
        error.Message = Tr("Search", "There is nothing to search for.");
        return std::nullopt;
    }
    const std::uint32_t caseless = options.CaseSensitive ? 0 : PCRE2_CASELESS;
    const char* what = options.RegularExpression ? LK_TEXT("Search", "Error in the regular expression at character %1: %2")
                                                 : LK_TEXT("Search", "Error in the search text at character %1: %2");
    // The pattern as the user gave it, checked on its own first, so that a
    // fault is reported where the user wrote it.
    const std::uint32_t own = options.RegularExpression
                                  ? PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C | PCRE2_USE_OFFSET_LIMIT | caseless
                                  : PCRE2_LITERAL | PCRE2_UTF | caseless;
    CodePtr code = CompileOrReport(pattern, own, what, error);
    if (!code) return std::nullopt;

    if (options.WholeWords) {
        // Lookarounds rather than \b, so that a text starting or ending with a
        // non-word character still needs a non-word character (or the line's
        // end) beside it. \E closes a \Q left open; a line feed ends a comment
        // of extended mode, which would otherwise swallow the closing parts.
        std::string body;
        std::size_t front = 0;
        if (options.RegularExpression) {
            front = StartOptionsLength(pattern);
            body.assign(pattern.substr(front));
        } else {
            body = EscapedLiteral(pattern);
        }
        const std::uint32_t wrapped =
            PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C | caseless |
            (options.RegularExpression ? PCRE2_USE_OFFSET_LIMIT : 0);
        const std::string head = std::string(pattern.substr(0, front)) + "(?<!\\w)(?:";
        code = CompileOrReport(head + body + "\\E)(?!\\w)", wrapped, what, error);
        if (!code && options.RegularExpression) code = CompileOrReport(head + body + "\\E\n)(?!\\w)", wrapped, what, error);
        if (!code) {
            if (error.Offset > CountCharacters(pattern)) error.Offset = CountCharacters(pattern);
            return std::nullopt;
        }
        error = {};
    }

    auto compiled = std::make_shared<Compiled>();
    // Partial matching tells an attempt that needs the text past a cut.
    compiled->jit = pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD) == 0;
    compiled->code = std::move(code);
    compiled->options = options;
    compiled->plain = !options.RegularExpression && options.CaseSensitive && !options.WholeWords;
    compiled->text.assign(pattern);
    return TextMatcher(std::move(compiled));
}

void TextMatcher::SetStop(const std::atomic<bool>* stop) { state_->stop = stop; }

const std::string& TextMatcher::Pattern() const { return pattern_->text; }
bool TextMatcher::UsesJit() const { return pattern_->jit; }
const MatchOptions& TextMatcher::Options() const { return pattern_->options; }

MatchResult TextMatcher::FindBytes(std::string_view text, std::size_t from, std::size_t& start, std::size_t& end) {
    if (state_->tooComplex) return MatchResult::TooComplex;
    if (from > text.size()) return MatchResult::NotFound;
    if (pattern_->options.RegularExpression) return FindWindowed(text, from, start, end);
    if (pattern_->plain) {
        const std::size_t at = text.find(pattern_->text, from);
        if (at == std::string_view::npos) return MatchResult::NotFound;
        start = at;
        end = at + pattern_->text.size();
        return MatchResult::Found;
    }
    // A literal is found in one pass, in time proportional to the text.
    const int rc = pcre2_match(pattern_->code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                               PCRE2_NO_UTF_CHECK | PCRE2_NOTEMPTY, state_->data.get(), state_->context.get());
    if (rc < 0) return MatchResult::NotFound;
    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(state_->data.get());
    start = v[0];
    end = v[1];
    return MatchResult::Found;
}

std::uint64_t TextMatcher::WorkCounted() const { return state_->work; }

void TextMatcher::NewSearch() {
    State& s = *state_;
    s.lineWork = s.work = s.bytesGiven = 0;
    s.tooComplex = false;
}

bool TextMatcher::Charge(std::uint64_t work) {
    State& s = *state_;
    s.lineWork += work;
    s.work += work;
    if (s.lineWork > LineWork || s.work > SearchWork + SearchWorkPerByte * s.bytesGiven) s.tooComplex = true;
    return !s.tooComplex;
}

int TextMatcher::Call(std::string_view text, std::size_t at, std::size_t last, std::size_t cut, std::uint32_t steps) {
    State& s = *state_;
    // An attempt that runs into the cut would need more of the text: it ends
    // as a partial match instead of deciding on too little. The cut is no
    // end of line either, even before a final newline.
    std::uint32_t options = PCRE2_NO_UTF_CHECK | PCRE2_NOTEMPTY;
    if (cut < text.size()) options |= PCRE2_PARTIAL_HARD | PCRE2_NOTEOL;
    pcre2_set_offset_limit(s.context.get(), last);
    pcre2_set_match_limit(s.context.get(), steps);
    return pcre2_match(pattern_->code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), cut, at, options,
                       s.data.get(), s.context.get());
}

namespace {

// Where the text may be cut `reach` bytes past `last`: on a character's start,
// and never with only a final newline left after it.
std::size_t CutAfter(std::string_view text, std::size_t last, std::size_t reach) {
    if (reach >= text.size() - last) return text.size();
    std::size_t cut = last + reach;
    while (cut < text.size() && IsContinuation(text[cut])) ++cut;
    if (cut + 1 == text.size() && text[cut] == '\n') ++cut;
    return cut;
}

bool OutOfLimits(int rc) {
    return rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
           rc == PCRE2_ERROR_NOMEMORY;
}

}  // namespace

int TextMatcher::Alone(std::string_view text, std::size_t at, bool needsReach) {
    std::size_t reach = needsReach ? 2 * FreeReach : FreeReach;
    std::uint32_t steps = FreeSteps;
    for (bool counted = needsReach;; counted = true) {
        const std::size_t cut = CutAfter(text, at, reach);
        // A first try with the free reach and steps is what a window gives
        // every position; the ones after it are counted.
        if (counted && !Charge(cut - at + steps)) return PCRE2_ERROR_MATCHLIMIT;
        const int rc = Call(text, at, at, cut, steps);
        if (rc == PCRE2_ERROR_PARTIAL && cut < text.size()) {
            reach *= 2;
        } else if (rc == PCRE2_ERROR_MATCHLIMIT) {
            if (steps >= MatchLimit) {
                state_->tooComplex = true;
                return rc;
            }
            steps = std::min<std::uint32_t>(steps * 2, MatchLimit);
        } else {
            return rc;
        }
    }
}

MatchResult TextMatcher::FindWindowed(std::string_view text, std::size_t from, std::size_t& start, std::size_t& end) {
    State& s = *state_;
    if (from == 0) {
        s.lineWork = 0;
        s.bytesGiven += text.size();
    }
    std::size_t at = from;
    // From a window whose steps ran out on, each start position goes alone.
    std::size_t aloneTo = 0;
    bool alone = false;
    while (at <= text.size()) {
        if (s.stop && s.stop->load(std::memory_order_relaxed)) return MatchResult::NotFound;
        int rc = 0;
        std::size_t last = at;
        if (alone && at <= aloneTo) {
            rc = Alone(text, at, false);
        } else {
            alone = false;
            last = at + ByteOfCharacter(text.substr(at), StartWindow - 1);
            rc = Call(text, at, last, CutAfter(text, last, FreeReach), FreeSteps);
            if (rc == PCRE2_ERROR_MATCHLIMIT) {
                // Which position needed more steps is not told: every one of them is tried alone.
                alone = true;
                aloneTo = last;
                continue;
            }
            if (rc == PCRE2_ERROR_PARTIAL) {
                // The positions before the one that ran into the cut are decided.
                at = pcre2_get_startchar(s.data.get());
                last = at;
                rc = Alone(text, at, true);
            }
        }
        if (s.tooComplex || rc == PCRE2_ERROR_MATCHLIMIT || OutOfLimits(rc)) {
            s.tooComplex = true;
            return MatchResult::TooComplex;
        }
        if (rc >= 0) {
            const PCRE2_SIZE* v = pcre2_get_ovector_pointer(s.data.get());
            if (v[1] > v[0] && v[1] <= text.size()) {
                start = v[0];
                end = v[1];
                return MatchResult::Found;
            }
            // \K can make a hit empty or turn it round: look on after its start.
            at = v[0] < text.size() ? v[0] + 1 : text.size() + 1;
        } else if (rc == PCRE2_ERROR_NOMATCH) {
            if (last >= text.size()) return MatchResult::NotFound;
            at = last + 1;
        } else {
            return MatchResult::NotFound;
        }
        while (at < text.size() && IsContinuation(text[at])) ++at;
    }
    return MatchResult::NotFound;
}

MatchResult TextMatcher::Find(std::string_view text, std::size_t from, TextHit& hit) {
    const std::size_t fromByte = ByteOfCharacter(text, from);
    std::size_t start = 0, end = 0;
    const MatchResult r = FindBytes(text, fromByte, start, end);
    if (r != MatchResult::Found) return r;
    hit.Start = from + CountCharacters(text.substr(fromByte, start - fromByte));
    hit.End = hit.Start + CountCharacters(text.substr(start, end - start));
    return r;
}

std::size_t CountCharacters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::size_t ByteOfCharacter(std::string_view utf8, std::size_t n) {
    std::size_t at = 0;
    for (; at < utf8.size(); ++at) {
        if (IsContinuation(utf8[at])) continue;
        if (n == 0) return at;
        --n;
    }
    return utf8.size();
}

}  // namespace lorikeet
