/*
 * Builds a guide window's caption within a byte limit, and takes a closed guide out of the list of
 * open files, both without needing a window.
 */
#include "view/GuideWindowRules.h"

#include "fonts/FontAssociation.h"
#include "settings/SortedStringList.h"

namespace lorikeet {

std::string GuideWindowCaption(std::string_view name, int number) {
    std::string caption = std::string(name) + " (" + std::to_string(number) + ")";
    if (caption.size() > static_cast<std::size_t>(GuideCaptionLimit)) {
        caption.resize(GuideCaptionLimit);
        // Drop a character cut in two.
        std::size_t end = caption.size();
        std::size_t lead = end;
        while (lead > 0 && (static_cast<unsigned char>(caption[lead - 1]) & 0xC0) == 0x80) --lead;
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(caption[lead - 1]);
            // A cut that leaves F0 9F has 2 bytes of a 4-byte character, so both go; one that ends
            // in C3 A9 is complete and stays.
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (end - (lead - 1) < need) caption.resize(lead - 1);
        }
    }
    return caption;
}

// Removes the first match only, ignoring ASCII case; without a match the list is unchanged.
void ForgetOpenFile(SortedStringList& openFiles, std::string_view guidePath) {
    for (std::size_t i = 0; i < openFiles.size(); ++i) {
        if (SameAsciiLower(openFiles[i], guidePath)) {
            openFiles.RemoveAt(i);
            return;
        }
    }
}

}  // namespace lorikeet
