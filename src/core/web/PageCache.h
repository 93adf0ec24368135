#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lorikeet {

// Pages made already, by a key that names the very version of their guide
// (its name and tag) and what of it they show: a page so named never changes.
// Bounded by the bytes held; the least recently used go first. Thread-safe.
class PageCache {
public:
    explicit PageCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    std::shared_ptr<const std::string> Find(const std::string& key);
    void Put(const std::string& key, std::shared_ptr<const std::string> page);

private:
    struct Kept {
        std::shared_ptr<const std::string> Page;
        std::list<std::string>::iterator Use;
    };
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::mutex lock_;
    std::unordered_map<std::string, Kept> pages_;
    std::list<std::string> uses_;  // most recent first
};

}  // namespace lorikeet
