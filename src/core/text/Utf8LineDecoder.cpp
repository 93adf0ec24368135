/*
 * Turns stored line bytes into UTF-8 by way of a 256-entry table that the constructor fills from
 * the code page. Of hands out one shared decoder per page. Append grows the string by MaxBytes,
 * lets Decode write straight into it and cuts it back to the bytes written; Text is Append on an
 * empty string. AppendBytes leaves out the splitting into runs and only looks bytes up.
 */
#include "text/Utf8LineDecoder.h"

#include <algorithm>
#include <cstdint>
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
    asciiSame_ = true;
    // The eight-byte copy in Decode writes bytes unchanged, so a single printable ASCII byte that
    // the page shows otherwise turns it off for the whole page.
    for (std::size_t b = 0x20; b < 0x7F; ++b)
        asciiSame_ = asciiSame_ && forms_[b].Length == 1 && static_cast<unsigned char>(forms_[b].Bytes[0]) == b;
}

const Utf8LineDecoder& Utf8LineDecoder::Of(CodePage page) {
    static const std::array<Utf8LineDecoder, CodePageCount> decoders = [] {
        std::array<Utf8LineDecoder, CodePageCount> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = Utf8LineDecoder(static_cast<CodePage>(i));
        return all;
    }();
    const auto i = static_cast<std::size_t>(page);
    // A page value past the last decoder gets the first one.
    return decoders[i < decoders.size() ? i : 0];
}

std::size_t Utf8LineDecoder::MaxBytes(std::string_view line) {
    // A byte becomes at most three; a space run turns two into at most 255.
    // Decode writes each character's three table bytes, hence the slack of 2.
    line = line.substr(0, MaxDecodedLine);
    std::size_t runs = 0;
    for (const char* p = line.data(), *end = p + line.size();
         (p = static_cast<const char*>(std::memchr(p, SpaceRun, static_cast<std::size_t>(end - p)))); ++p)
        ++runs;
    // Ten bytes with one space run among them give 3 * 10 + 253 + 2 = 285.
    return 3 * line.size() + 253 * runs + 2;
}

std::size_t Utf8LineDecoder::Decode(std::string_view line, char* out) const {
    char* const begin = out;
    ForEachRun(line, [&](std::string_view run, const RunStyle&) {
        std::size_t i = 0;
        // Plain ASCII, most of a line, is copied eight bytes at a time.
        constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        for (std::uint64_t w = 0; asciiSame_ && i + 8 <= run.size(); i += 8) {
            std::memcpy(&w, run.data() + i, sizeof w);
            const bool below = ((w - ones * 0x20) & ~w & highs) != 0;  // a byte under 0x20
            const bool above = (((w + ones) | w) & highs) != 0;        // a byte of 0x7F or more
            // i stays at the start of this block, so the loop below takes these eight bytes and
            // the rest of the run one at a time.
            if (below || above) break;
            std::memcpy(out, &w, sizeof w);
            out += sizeof w;
        }
        for (; i < run.size(); ++i) {
            const Form& f = forms_[static_cast<unsigned char>(run[i])];
            // Three bytes are copied whatever the Length; the next character overwrites the
            // surplus, and after the last one it falls into the slack of MaxBytes.
            std::memcpy(out, f.Bytes.data(), f.Bytes.size());
            out += f.Length;
        }
    });
    return static_cast<std::size_t>(out - begin);
}

void Utf8LineDecoder::Append(std::string& out, std::string_view line) const {
    const std::size_t at = out.size();
    // Growing can move the string's storage, so `line` must not be a view into `out`.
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
