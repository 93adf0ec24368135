/*
 * Builds a guide window's caption and drops a closed guide's path from the open-files list.
 */
#include "view/GuideWindowRules.h"

#include "base/Ascii.h"
#include "base/Path.h"
#include "base/SortedStringList.h"
#include "text/EntryName.h"

namespace lorikeet {

std::string GuideWindowCaption(std::string_view path, std::string_view title, int number) {
    const std::size_t slash = path.find_last_of('/');
    // A path that ends in a slash is kept whole, because the part after the slash would be empty.
    const std::string_view name = slash == std::string_view::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
    std::string caption = DisplayPath(name) + " (" + std::to_string(number) + ")";
    if (const std::string_view shown = TrimBlanks(title); !shown.empty()) caption += " - " + DisplayPath(shown);
    // The cut takes bytes from the end, so the title goes before the file name and number.
    caption.resize(CutUtf8(caption, GuideCaptionLimit).size());
    return caption;
}

void ForgetOpenFile(SortedStringList& openFiles, std::string_view guidePath) {
    for (std::size_t i = 0; i < openFiles.size(); ++i) {
        if (openFiles[i] == guidePath) {
            // One call removes one entry, so an equal path listed again stays.
            openFiles.RemoveAt(i);
            return;
        }
    }
}

}  // namespace lorikeet
