#include "app/WindowState.h"

namespace lorikeet {

std::uint32_t ZoomStyle(std::uint16_t zoom1, std::uint16_t zoom2) {
    // Radio words count only when exactly 1.
    if (zoom1 == 1) return WindowStyle::Minimize;
    if (zoom2 == 1) return WindowStyle::Default;
    return WindowStyle::Maximize;
}

}  // namespace lorikeet
