/*
 * Routes texts through one shared, atomic function pointer and fills numbered placeholders.
 * Translated ends in Tr, which returns the text unchanged while the pointer is null; Filled does
 * no lookup itself.
 */
#include "base/Translate.h"

#include <atomic>

namespace lorikeet {
namespace {
std::atomic<TranslateFunction> installed{nullptr};
}  // namespace

void SetTranslateFunction(TranslateFunction translate) { installed.store(translate); }

std::string Tr(const char* context, const char* text) {
    const TranslateFunction translate = installed.load();
    return translate ? translate(context, text) : std::string(text);
}

std::string Translated(const char* context, std::string_view text) {
    if (text.empty()) return {};
    // A table's view may stand inside a longer text: give the lookup its own copy.
    return Tr(context, std::string(text).c_str());
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // "%1" gives index 0. With two arguments "%3" gives 2, fails the test below and is
            // copied as written.
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                // Passes the digit; the loop's own step passes the '%'.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace lorikeet
