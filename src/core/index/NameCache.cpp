/*
 * Keeps the names of guides between runs in one checksummed binary file. Load reads the bytes and
 * hands them to Parse, which accepts the whole or leaves the cache empty; Save writes what
 * Serialise makes. Between the two, Find and Put mark the guides in use, and ForgetUnused drops
 * the unmarked ones and clears the marks for the next round. Serialise and Parse must agree field
 * by field, so a change in one needs the same change in the other and a new Version.
 */
#include "index/NameCache.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/ByteCursor.h"
#include "settings/StoredFile.h"

namespace lorikeet {

namespace {

constexpr std::string_view Magic = "LKTNAMES";
// Changes whenever what a guide's names are or how they are kept changes.
constexpr std::uint32_t Version = 1;
constexpr std::size_t HeadSize = 8 + 4 + 8;  // magic, version, checksum of the rest
constexpr std::uint32_t MaxPath = 4096;
constexpr std::uint32_t MaxText = 4096;

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is written 04 03 02 01.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutText(std::string& out, std::string_view text) {
    Put32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

std::uint64_t Get64(ByteCursor& in) {
    // Read in a statement of its own, since the operands of | may be evaluated in either order and
    // the halves could change places.
    const std::uint64_t low = in.Long();
    return low | (std::uint64_t{in.Long()} << 32);
}
bool GetText(ByteCursor& in, std::uint32_t most, std::string& text) {
    const std::uint32_t length = in.Long();
    // The length comes from the file, so it is held against both the field's limit and the bytes
    // left before anything is taken.
    if (!in.Ok() || length > most || length > in.Left()) return false;
    const auto bytes = in.Bytes(length);
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return in.Ok();
}

}  // namespace

std::string NameCache::Serialise() const {
    std::string body;
    Put32(body, static_cast<std::uint32_t>(guides_.size()));
    // The map gives the guides in path order, so equal contents serialise to equal bytes. Used is
    // left out, being of use within one run only.
    for (const auto& [path, kept] : guides_) {
        PutText(body, path);
        Put64(body, static_cast<std::uint64_t>(kept.Size));
        Put64(body, static_cast<std::uint64_t>(kept.Modified));
        PutText(body, kept.Names.Title);
        Put32(body, kept.Names.Error);
        Put64(body, static_cast<std::uint64_t>(kept.Names.DamagedAt));
        Put32(body, static_cast<std::uint32_t>(kept.Names.Names.size()));
        for (const NamedEntry& name : kept.Names.Names) {
            Put32(body, static_cast<std::uint32_t>(name.Offset));
            PutText(body, name.Text);
        }
    }
    std::string out(Magic);
    Put32(out, Version);
    Put64(out, Checksum(body));
    return out + body;
}

bool NameCache::Parse(std::string_view bytes) {
    // Emptied first, so that refused bytes do not leave the former guides behind.
    guides_.clear();
    if (bytes.size() < HeadSize || bytes.substr(0, Magic.size()) != Magic || bytes.size() > MaxFileSize) return false;
    // The 12 bytes are version and checksum; the HeadSize test above has made sure they are there.
    ByteCursor head(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + Magic.size(), 12));
    const std::uint32_t version = head.Long();
    const std::uint64_t checksum = Get64(head);
    const std::string_view body = bytes.substr(HeadSize);
    if (!head.Ok() || version != Version || checksum != Checksum(body)) return false;

    ByteCursor in(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    // This count has no limit of its own and nothing is reserved from it: when the bytes run out,
    // ok turns false and the loop ends.
    const std::uint32_t count = in.Long();
    bool ok = in.Ok();
    for (std::uint32_t g = 0; ok && g < count; ++g) {
        std::string path;
        Kept kept;
        ok = GetText(in, MaxPath, path);
        kept.Size = static_cast<std::int64_t>(Get64(in));
        kept.Modified = static_cast<std::int64_t>(Get64(in));
        ok = ok && GetText(in, MaxText, kept.Names.Title);
        // A code wider than a code would be cut short and write back otherwise.
        const std::uint32_t error = in.Long();
        ok = ok && error <= std::numeric_limits<ErrorCode>::max();
        kept.Names.Error = static_cast<ErrorCode>(error);
        kept.Names.DamagedAt = static_cast<std::int64_t>(Get64(in));
        const std::uint32_t names = in.Long();
        // Every name takes at least 8 bytes: a count beyond what is left is a lie.
        ok = ok && in.Ok() && names <= MaxNamesPerGuide && names <= in.Left() / 8;
        if (ok) kept.Names.Names.reserve(names);
        for (std::uint32_t i = 0; ok && i < names; ++i) {
            NamedEntry name;
            name.Offset = static_cast<std::int32_t>(in.Long());
            ok = GetText(in, MaxText, name.Text);
            kept.Names.Names.push_back(std::move(name));
        }
        // emplace reports false for a path already there, so a file that lists a guide twice is
        // refused.
        ok = ok && in.Ok() && guides_.emplace(std::move(path), std::move(kept)).second;
    }
    // Bytes left over after the last guide are as wrong as missing ones.
    ok = ok && in.Ok() && in.Left() == 0;
    if (!ok) guides_.clear();
    return ok;
}

NameCache::Loaded NameCache::Load(const std::filesystem::path& file) {
    guides_.clear();
    std::string bytes;
    switch (ReadStoredFile(file, MaxFileSize, bytes)) {
        case StoredFileRead::Missing: return Loaded::Missing;
        case StoredFileRead::Failed: return Loaded::ThrownAway;
        case StoredFileRead::Read: break;
    }
    return Parse(bytes) ? Loaded::Read : Loaded::ThrownAway;
}

bool NameCache::Save(const std::filesystem::path& file) const {
    // The error is not looked at, because without the folder the write below has to report the
    // failure.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string bytes = Serialise();
    // Parse refuses anything larger, so such a file would be written only to be thrown away.
    if (bytes.size() > MaxFileSize) return false;
    return WriteFileAtomically(file, bytes);
}

const GuideNames* NameCache::Find(const std::string& path, std::int64_t size, std::int64_t modified) const {
    const auto it = guides_.find(path);
    // Any difference counts, not just a later time: an older copy put back over the guide is read
    // again as well.
    if (it == guides_.end() || it->second.Size != size || it->second.Modified != modified) return nullptr;
    // The mark is what keeps the guide through ForgetUnused, and it is mutable so that a const
    // Find can set it. The pointer returned leads into the map, so it ends with the entry, and a
    // Put for the same path changes what it shows.
    it->second.Used = true;
    return &it->second.Names;
}

void NameCache::Put(const std::string& path, std::int64_t size, std::int64_t modified, GuideNames names) {
    Kept& kept = guides_[path];
    kept.Size = size;
    kept.Modified = modified;
    kept.Names = std::move(names);
    kept.Used = true;
}

void NameCache::ForgetUnused() {
    // Erasing has to come before the marks are cleared. Parsed guides start unmarked, so calling
    // this straight after Load would empty the cache.
    std::erase_if(guides_, [](const auto& entry) { return !entry.second.Used; });
    for (auto& entry : guides_) entry.second.Used = false;
}

std::filesystem::path DefaultNameCachePath() {
    std::filesystem::path base;
    // A value that is empty or relative is passed over: with XDG_CACHE_HOME set to "cache", HOME
    // decides.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return base / "lorikeet" / "names.cache";
}

}  // namespace lorikeet
