/*
 * Decodes the parts of a URL, escapes names and values for links, and makes and compares entity
 * tags. Decoding is all or nothing: one bad escape or NUL rejects the whole text. EncodedETag puts
 * a mark in a tag and ETagListHolds takes it off both sides before comparing, so an encoding newly
 * passed to the first needs its mark in Plain as well.
 */
#include "web/WebText.h"

namespace lorikeet {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '+' is a space only where `plusIsSpace` is set, and a decoded character is not looked at
// again: "a+b%2B" in a query gives "a b+".
std::optional<std::string> Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%4" fails, "%41" passes and gives 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            c = ' ';
        }
        // Tested after decoding, so a raw NUL and "%00" are both refused.
        if (c == '\0') return std::nullopt;
        out += c;
    }
    return out;
}

constexpr std::string_view Hex = "0123456789ABCDEF";

void AppendEscaped(std::string& out, std::string_view text, std::string_view keep) {
    for (const char c : text) {
        // char may be signed; without the cast a byte such as 0xE9 could be negative and index
        // outside Hex. It comes out as "%E9".
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           keep.find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += Hex[u >> 4];
            out += Hex[u & 15];
        }
    }
}

// A tag without W/.
std::string_view Opaque(std::string_view tag) {
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    return tag;
}

// The tag of the unencoded form: without an encoding's mark.
std::string Plain(std::string_view tag) {
    // Each mark includes the closing quote, which is cut off with it and put back: "abc-gzip" in
    // quotes becomes "abc" in quotes.
    for (const std::string_view mark : {std::string_view("-gzip\""), std::string_view("-br\"")})
        if (tag.ends_with(mark)) return std::string(tag.substr(0, tag.size() - mark.size())) + '"';
    return std::string(tag);
}

bool SameTag(std::string_view a, std::string_view b) { return Plain(Opaque(a)) == Plain(Opaque(b)); }

}  // namespace

std::optional<std::string> DecodePathPart(std::string_view part) {
    std::optional<std::string> decoded = Decode(part, false);
    // Looks at the decoded text, where "%2F" has become a slash.
    if (decoded && decoded->find('/') != std::string::npos) return std::nullopt;
    return decoded;
}

std::optional<std::vector<std::pair<std::string, std::string>>> DecodeQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> fields;
    // Fields are cut at '&' and at their first '=' before decoding, so "%26" and "%3D" stay inside
    // a value. "a=b=c" is `a` with "b=c", a field without '=' has an empty value, and empty
    // fields, as in "a=1&&b=2", are passed over.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (field.empty()) continue;
        const std::size_t eq = field.find('=');
        std::optional<std::string> key = Decode(field.substr(0, eq), true);
        std::optional<std::string> value =
            Decode(eq == std::string_view::npos ? std::string_view{} : field.substr(eq + 1), true);
        if (!key || !value) return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
    }
    return fields;
}

void AppendPathEscaped(std::string& out, std::string_view name) { AppendEscaped(out, name, "-._~/"); }

// Unlike in a path, '/' is escaped too, and a space becomes "%20", not '+'.
void AppendQueryEscaped(std::string& out, std::string_view value) { AppendEscaped(out, value, "-._~"); }

bool ETagListHolds(std::string_view list, std::string_view etag) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view tag = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
        if (tag == "*" || (!tag.empty() && SameTag(tag, etag))) return true;
    }
    return false;
}

std::string EncodedETag(std::string_view etag, std::string_view encoding) {
    // A tag without its closing quote, or an empty encoding, gives the tag back unchanged.
    if (etag.size() < 2 || etag.back() != '"' || encoding.empty()) return std::string(etag);
    std::string tag(etag.substr(0, etag.size() - 1));
    tag += '-';
    tag += encoding;
    tag += '"';
    return tag;
}

}  // namespace lorikeet
