/*
 * Keeps past search texts without duplicates in list_, and in byAge_ from oldest to newest, so
 * that a full history drops its oldest.
 */
#include "search/FindRecord.h"

namespace lorikeet {

void FindHistory::Add(std::string_view text) {
    FindTextString entry;
    entry.assign(text);
    for (std::size_t i = 0; i < ages_; ++i) {
        if (byAge_[i] == entry) {
            // A, B, C with A again becomes B, C, A.
            for (std::size_t k = i; k + 1 < ages_; ++k) byAge_[k] = byAge_[k + 1];
            byAge_[ages_ - 1] = entry;
            return;
        }
    }
    if (ages_ == Room) {
        for (std::size_t i = 0; i < list_.size(); ++i) {
            if (list_[i] == byAge_[0].view()) {
                list_.RemoveAt(i);
                break;
            }
        }
        for (std::size_t k = 0; k + 1 < ages_; ++k) byAge_[k] = byAge_[k + 1];
        --ages_;
    }
    // A refused insert must not lengthen byAge_, or the two would differ.
    if (list_.Insert(entry.view())) byAge_[ages_++] = entry;
}

}  // namespace lorikeet
