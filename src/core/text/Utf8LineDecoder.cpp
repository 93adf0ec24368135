#include "text/Utf8LineDecoder.h"

#include <algorithm>
#include <cstring>

#include "text/LineDecoder.h"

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

const Utf8LineDecoder& Utf8LineDecoder::Of(CodePage page) {
    static const std::array<Utf8LineDecoder, CodePageCount> decoders = [] {
        std::array<Utf8LineDecoder, CodePageCount> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = Utf8LineDecoder(static_cast<CodePage>(i));
        return all;
    }();
    const auto i = static_cast<std::size_t>(page);
    return decoders[i < decoders.size() ? i : 0];
}

std::size_t Utf8LineDecoder::MaxBytes(std::string_view line) {
    // A byte becomes at most three; a space run turns two into at most 255.
    // Decode writes each character's three table bytes, hence the slack of 2.
    line = line.substr(0, MaxDecodedLine);
    const auto runs = static_cast<std::size_t>(std::count(line.begin(), line.end(), static_cast<char>(SpaceRun)));
    return 3 * line.size() + 253 * runs + 2;
}

std::size_t Utf8LineDecoder::Decode(std::string_view line, char* out) const {
    char* const begin = out;
    ForEachRun(line, [&](std::string_view run, const RunStyle&) {
        for (const char c : run) {
            const Form& f = forms_[static_cast<unsigned char>(c)];
            std::memcpy(out, f.Bytes.data(), f.Bytes.size());
            out += f.Length;
        }
    });
    return static_cast<std::size_t>(out - begin);
}

void Utf8LineDecoder::Append(std::string& out, std::string_view line) const {
    const std::size_t at = out.size();
    out.resize(at + MaxBytes(line));
    out.resize(at + Decode(line, out.data() + at));
}

std::string Utf8LineDecoder::Text(std::string_view line) const {
    std::string out;
    Append(out, line);
    return out;
}

void Utf8LineDecoder::AppendBytes(std::string& out, std::string_view bytes) const {
    for (const char c : bytes) {
        const Form& f = forms_[static_cast<unsigned char>(c)];
        out.append(f.Bytes.data(), f.Length);
    }
}

}  // namespace lorikeet
