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
            out.append(bytes.substr(0, n));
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
