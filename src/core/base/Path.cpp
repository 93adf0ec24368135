#include "base/Path.h"

#include "base/Ascii.h"

namespace lorikeet {
std::string DisplayPath(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        std::size_t n = 0;
        char32_t cp = 0;
        if (DecodeUtf8(bytes, n, cp)) {
            // A control character would reach a terminal as a command, and a
            // line break would break the one line a path is shown on.
            if (cp < 0x20 || cp == 0x7F) {
                out += "\\x";
                out += Hex[cp >> 4];
                out += Hex[cp & 0x0F];
            } else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) {
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(cp >> shift) & 0x0F];
            } else {
                out.append(bytes.substr(0, n));
            }
            bytes.remove_prefix(n);
            continue;
        }
        const auto c = static_cast<unsigned char>(bytes.front());
        out += "\\x";
        out += Hex[c >> 4];
        out += Hex[c & 0x0F];
        bytes.remove_prefix(1);
    }
    return out;
}

}  // namespace lorikeet
