#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

// The application's name and the frame's caption.
inline constexpr std::string_view AppName = "Lorikeet";

// The frame's caption: "Lorikeet", or "Lorikeet - <child caption>" while the
// active guide window is maximised and so shows no caption of its own.
std::string FrameCaption(std::string_view activeChildCaption, bool childMaximised);

}  // namespace lorikeet
