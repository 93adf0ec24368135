/*
 * Builds the frame's caption, adding the child's only when that window is maximised.
 */
#include "app/FrameCaption.h"

namespace lorikeet {

std::string FrameCaption(std::string_view activeChildCaption, bool childMaximised) {
    std::string caption(AppName);
    if (childMaximised) {
        caption += " - ";
        caption += activeChildCaption;
    }
    return caption;
}

}  // namespace lorikeet
