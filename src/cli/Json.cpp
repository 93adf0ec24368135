/*
 * Builds JSON text by appending to one string, with commas placed by state instead of by the
 * caller. A stack holds one flag for each open bracket, true until something is written inside it,
 * and another flag marks that a key awaits its value.
 */
#include "cli/Json.h"

namespace lorikeet {

// For {"a": 1, "b": 2} the first key clears the flag, each number follows its key without a comma,
// and the second key finds the flag cleared and adds one.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ", ";
        first_.back() = false;
    }
}

void JsonWriter::Open(char c) {
    BeforeValue();
    out_ += c;
    first_.push_back(true);
}

void JsonWriter::Close(char c) {
    out_ += c;
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key, false);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Text(std::string_view utf8) {
    BeforeValue();
    Quoted(utf8, false);
}

void JsonWriter::Bytes(std::string_view bytes) {
    BeforeValue();
    Quoted(bytes, true);
}

void JsonWriter::Number(std::int64_t n) {
    BeforeValue();
    out_ += std::to_string(n);
}

void JsonWriter::Quoted(std::string_view s, bool bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    out_ += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
            if (c < 0x20) {
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 15];
            } else if (c >= 0x80 && bytes) {
                // Each high byte is taken as the code point of the same number and written as two
                // UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
                out_ += static_cast<char>(0xC0 | (c >> 6));
                out_ += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out_ += ch;
            }
        }
    }
    out_ += '"';
}

}  // namespace lorikeet
