#include "view/GuideWindowRules.h"

#include "base/Ascii.h"
#include "base/Path.h"
#include "base/SortedStringList.h"

namespace lorikeet {

std::string GuideWindowCaption(std::string_view name, int number) {
    std::string caption = DisplayPath(name) + " (" + std::to_string(number) + ")";
    caption.resize(CutUtf8(caption, GuideCaptionLimit).size());
    return caption;
}

void ForgetOpenFile(SortedStringList& openFiles, std::string_view guidePath) {
    for (std::size_t i = 0; i < openFiles.size(); ++i) {
        if (openFiles[i] == guidePath) {
            openFiles.RemoveAt(i);
            return;
        }
    }
}

}  // namespace lorikeet
