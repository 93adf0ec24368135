#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "index/GuideNames.h"

namespace lorikeet {

// The names of guides read before, kept between runs in one file, each
// guide's under its path, size and modification time, so only guides that
// changed are read again. The file is a cache and untrusted like any file:
// damaged, cut short, of another version or too large, it is thrown away
// whole and the index is built afresh.
class NameCache {
public:
    static constexpr std::uintmax_t MaxFileSize = std::uintmax_t{256} << 20;

    enum class Loaded : std::uint8_t { Read, Missing, ThrownAway };
    Loaded Load(const std::filesystem::path& file);
    // Written whole or not at all; the folder is made when missing.
    bool Save(const std::filesystem::path& file) const;

    // The names kept for the guide when it is still as it was.
    const GuideNames* Find(const std::string& path, std::int64_t size, std::int64_t modified) const;
    void Put(const std::string& path, std::int64_t size, std::int64_t modified, GuideNames names);
    // Keeps only the guides Put or found since the last Load or ForgetUnused:
    // guides gone stop being kept.
    void ForgetUnused();
    std::size_t Count() const { return guides_.size(); }

    // The bytes Save writes, and what Load reads from them; for tests and the fuzzer.
    std::string Serialise() const;
    bool Parse(std::string_view bytes);

private:
    struct Kept {
        std::int64_t Size = 0, Modified = 0;
        GuideNames Names;
        mutable bool Used = false;
    };
    std::map<std::string, Kept, std::less<>> guides_;
};

// $XDG_CACHE_HOME/lorikeet/names.cache, else ~/.cache/lorikeet/names.cache;
// empty without either.
std::filesystem::path DefaultNameCachePath();

}  // namespace lorikeet
