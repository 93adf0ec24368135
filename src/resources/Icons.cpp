#include "resources/Icons.h"

#include <array>

namespace lorikeet {
namespace {

// IconData.inc is written at configure time from icons/*.svg: one string
// literal per icon, in order.
constexpr std::array<IconResource, IconCount> IconTable{{
#include "IconData.inc"
}};

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::span<const IconResource> Icons() { return IconTable; }

const IconResource* FindIcon(std::string_view name) {
    for (const IconResource& icon : IconTable) {
        if (SameNameIgnoringCase(icon.Name, name)) return &icon;
    }
    return nullptr;
}

}  // namespace lorikeet
