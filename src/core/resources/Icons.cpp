#include "resources/Icons.h"

#include <array>

#include "resources/ResourceName.h"

namespace lorikeet {
namespace {

// IconData.inc is written at configure time from icons/*.svg: one string
// literal per icon, in order.
constexpr std::array<IconResource, IconCount> IconTable{{
#include "IconData.inc"
}};

}  // namespace

std::span<const IconResource> Icons() { return IconTable; }

const IconResource* FindIcon(std::string_view name) {
    for (const IconResource& icon : IconTable) {
        if (SameResourceName(icon.Name, name)) return &icon;
    }
    return nullptr;
}

}  // namespace lorikeet
