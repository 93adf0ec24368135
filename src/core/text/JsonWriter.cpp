/*
 * Appends JSON to one string as the calls come in, keeping just enough state to place the commas.
 * Keys and values pass through BeforeValue, which reads the flag Key leaves and a stack with one
 * mark per open container. Strings go through Quoted, which looks up what a byte needs in one of
 * two tables built at compile time. The order of calls is not checked: the caller pairs each Begin
 * with its End and follows each key with one value.
 */
#include "text/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/Ascii.h"
#include "base/Path.h"

namespace lorikeet {

namespace {

// What a byte needs inside a JSON string: nothing, an escape, or (DOS bytes
// only) its code point's two UTF-8 bytes.
enum : std::uint8_t { AsItIs = 0, Escape = 1, TwoBytes = 2 };

constexpr std::array<std::uint8_t, 256> Classes(bool bytes) {
    std::array<std::uint8_t, 256> a{};
    for (std::size_t c = 0; c < a.size(); ++c) {
        if (c < 0x20 || c == '"' || c == '\\') {
            a[c] = Escape;
        } else if (c >= 0x80 && bytes) {
            // In UTF-8 text these bytes are parts of longer sequences and must pass unchanged.
            a[c] = TwoBytes;
        }
    }
    return a;
}

constexpr std::array<std::uint8_t, 256> TextClasses = Classes(false);
constexpr std::array<std::uint8_t, 256> ByteClasses = Classes(true);

}  // namespace

void JsonWriter::BeforeValue() {
    // A value right after its key takes no comma, and the container was already marked as used
    // when the key was written.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += comma_;
        first_.back() = 0;
    }
}

void JsonWriter::Open(char c) {
    BeforeValue();
    out_ += c;
    // Pushed after BeforeValue, which has to mark the parent container and not this new one.
    first_.push_back(1);
}

void JsonWriter::Close(char c) {
    out_ += c;
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key, false);
    out_ += colon_;
    afterKey_ = true;
}

void JsonWriter::Text(std::string_view utf8) {
    BeforeValue();
    Quoted(utf8, false);
}

void JsonWriter::Path(std::string_view bytes) { Text(DisplayPath(bytes)); }

void JsonWriter::PathOrBytes(std::string_view bytes) {
    // The form depends on the whole path, so it is checked to the end, or to the first bad
    // sequence, before anything is written.
    bool utf8 = true;
    for (std::size_t at = 0; at < bytes.size() && utf8;) {
        char32_t cp = 0;
        utf8 = DecodeUtf8(bytes, at, cp);
    }
    if (utf8) {
        Text(bytes);
        return;
    }
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes give n + 1 digits, then padding: the single byte 0xFF makes v 0xFF0000 and the
        // output "/w==".
        for (std::size_t k = 0; k < 4; ++k) base64 += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    BeginObject();
    Key("bytes");
    Text(base64);
    EndObject();
}

void JsonWriter::Bytes(std::string_view bytes) {
    BeforeValue();
    Quoted(bytes, true);
}

void JsonWriter::Number(std::int64_t n) {
    BeforeValue();
    // The longest value, the lowest 64-bit number, takes 20 characters with its sign, so to_chars
    // has room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
    out_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonWriter::Quoted(std::string_view s, bool bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::array<std::uint8_t, 256>& classes = bytes ? ByteClasses : TextClasses;
    out_ += '"';
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end) {
        // Runs that need nothing go in at once.
        const char* run = p;
        while (p < end && classes[static_cast<unsigned char>(*p)] == AsItIs) ++p;
        out_.append(run, static_cast<std::size_t>(p - run));
        if (p == end) break;
        const auto c = static_cast<unsigned char>(*p++);
        if (classes[c] == TwoBytes) {
            // Two bytes are enough for code points up to 0xFF: 0xE9 becomes C3 A9.
            const char two[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            out_.append(two, 2);
            continue;
        }
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default: {
            const char code[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out_.append(code, 6);
        }
        }
    }
    out_ += '"';
}

}  // namespace lorikeet
