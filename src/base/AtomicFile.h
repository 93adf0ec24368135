#pragma once

#include <filesystem>
#include <string_view>

namespace lorikeet {

// Replaces the file at `path` with `bytes` so that a crash or a full disk
// leaves either the old file or the new one, never a part: the bytes go to a
// hidden temporary file beside it (".NAME.XXXXXX"), which is flushed and
// renamed over `path`. A symbolic link stays a link (its target is replaced)
// and an existing file keeps its permissions. False, with `path` untouched,
// on any failure (errno says why); a missing folder is one (it is not made).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporaries that writes of `path` left behind when they were
// killed part way: files of that naming pattern that no running write holds.
// Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace lorikeet
