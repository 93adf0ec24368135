#pragma once

#include <string_view>

#include "base/Ascii.h"

namespace lorikeet {

// Resources are looked up by name without regard to ASCII case.
constexpr bool SameResourceName(std::string_view a, std::string_view b) { return SameAsciiLower(a, b); }

}  // namespace lorikeet
