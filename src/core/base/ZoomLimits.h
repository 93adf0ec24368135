#pragma once

namespace lorikeet {

// A guide window's zoom, in percent: what the window shows and the settings keep.
inline constexpr int MinZoom = 50;
inline constexpr int NormalZoom = 100;
inline constexpr int MaxZoom = 400;

}  // namespace lorikeet
