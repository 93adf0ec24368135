#pragma once

#include <cstdint>

namespace lorikeet {

// Where a command that reaches a guide window goes.
enum class CommandRoute : std::uint8_t {
    Search,     // 201
    Previous,   // 204
    Next,       // 205
    Backward,   // 206
    Forward,    // 207
    GuideMenu,  // 501 to 2420
    Key,        // every other number below 256, ended there
    Frame,      // 208 Setup, 210 About, and 256 up except the guide menus
};

CommandRoute RouteGuideCommand(std::uint16_t command);

}  // namespace lorikeet
