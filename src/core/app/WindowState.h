#pragma once

#include <cstdint>

namespace lorikeet {

// The state a new guide window is created in, as window-style bits ORed into
// its creation style.
namespace WindowStyle {
inline constexpr std::uint32_t Default = 0;
inline constexpr std::uint32_t Minimize = 0x20000000;
inline constexpr std::uint32_t Maximize = 0x01000000;
}  // namespace WindowStyle

// One radio group of the window-style setup: first button Minimised, second
// Default. The third is never read: whatever is neither of the first two
// means Maximised, so a hand-edited group with several words set still gives
// one state.
std::uint32_t ZoomStyle(std::uint16_t zoom1, std::uint16_t zoom2);

// For a guide the user opens (`UserZoom1`, `UserZoom2`).
inline std::uint32_t UserLoadedStyle(std::uint16_t userZoom1, std::uint16_t userZoom2) {
    return ZoomStyle(userZoom1, userZoom2);
}

// For a guide reopened at start-up (`AutoZoom1`, `AutoZoom2`).
inline std::uint32_t StartupStyle(std::uint16_t autoZoom1, std::uint16_t autoZoom2) {
    return ZoomStyle(autoZoom1, autoZoom2);
}

}  // namespace lorikeet
