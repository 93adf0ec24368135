/*
 * Converts stored lines to UTF-8 by looking each byte up in a table the constructor fills for one
 * code page. Decode does the work on the runs ForEachRun hands it; Append makes room by MaxBytes
 * and trims afterwards, and Text is Append on an empty string.
 */
#include "search/Utf8LineDecoder.h"

#include <algorithm>
#include <cstring>

#include "view/LineDecoder.h"

namespace lorikeet {

Utf8LineDecoder::Utf8LineDecoder(CodePage page) : page_(page) {
    for (std::size_t b = 0; b < forms_.size(); ++b) {
        std::string utf8;
        AppendUtf8(utf8, ToUnicode(page, static_cast<std::uint8_t>(b)));
        Form& f = forms_[b];
        f.Length = static_cast<std::uint8_t>(utf8.size());
        std::copy(utf8.begin(), utf8.end(), f.Bytes.begin());
    }
}

std::size_t Utf8LineDecoder::MaxBytes(std::string_view line) {
    // A byte becomes at most three; a space run turns two into at most 255.
    // Decode writes each character's three table bytes, hence the slack of 2.
    line = line.substr(0, MaxDecodedLine);
    const auto runs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\xFF'));
    return 3 * line.size() + 253 * runs + 2;
}

std::size_t Utf8LineDecoder::Decode(std::string_view line, char* out) const {
    char* const begin = out;
    ForEachRun(line, [&](std::string_view run, const RunStyle&) {
        for (const char c : run) {
            const Form& f = forms_[static_cast<unsigned char>(c)];
            // All three bytes are copied whatever the length, but `out` moves by Length, so the
            // next character overwrites the surplus.
            std::memcpy(out, f.Bytes.data(), f.Bytes.size());
            out += f.Length;
        }
    });
    return static_cast<std::size_t>(out - begin);
}

void Utf8LineDecoder::Append(std::string& out, std::string_view line) const {
    const std::size_t at = out.size();
    // Growing may move the buffer, so `line` must not view `out` itself.
    out.resize(at + MaxBytes(line));
    out.resize(at + Decode(line, out.data() + at));
}

std::string Utf8LineDecoder::Text(std::string_view line) const {
    std::string out;
    Append(out, line);
    return out;
}

}  // namespace lorikeet
