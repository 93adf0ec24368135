/*
 * Keeps a map from key to page beside a list of keys in order of use; Find and Put change both
 * under one lock, so they stay in step.
 */
#include "web/PageCache.h"

namespace lorikeet {

std::shared_ptr<const std::string> PageCache::Find(const std::string& key) {
    std::lock_guard lock(lock_);
    const auto it = pages_.find(key);
    if (it == pages_.end()) return nullptr;
    // Splice relinks the node, so the iterator kept in the map stays valid.
    uses_.splice(uses_.begin(), uses_, it->second.Use);
    return it->second.Page;
}

void PageCache::Put(const std::string& key, std::shared_ptr<const std::string> page) {
    const std::size_t size = page->size() + key.size();
    // A page over a quarter of the limit is not kept: it would push out too many others.
    if (size > maxBytes_ / 4) return;
    std::lock_guard lock(lock_);
    if (pages_.contains(key)) return;
    uses_.push_front(key);
    pages_.emplace(key, Kept{std::move(page), uses_.begin()});
    bytes_ += size;
    while (bytes_ > maxBytes_ && !uses_.empty()) {
        const auto it = pages_.find(uses_.back());
        bytes_ -= it->second.Page->size() + it->first.size();
        pages_.erase(it);
        uses_.pop_back();
    }
}

}  // namespace lorikeet
