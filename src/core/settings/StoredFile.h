#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lorikeet {

// The files the program keeps of its own (LKT.INI, the bookmarks): read whole,
// and replaced whole so that a crash leaves the old file or the new one.

enum class StoredFileRead {
    Read,     // `bytes` holds the file
    Missing,  // no such file (or no such folder): `bytes` is empty
    Failed,   // the file exists but is no regular file, is larger than the limit or cannot be read
};

// Never blocks on a FIFO at `path`. Past Missing or Failed, errno says why:
// EISDIR a folder, EINVAL no regular file, EFBIG larger than `maxSize`, or
// the open's or the read's own error.
StoredFileRead ReadStoredFile(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes);

// Writes a temporary file beside `path`, flushes it and renames it over
// `path`; on any failure `path` is left as it was and the result is false.
// A symbolic link is kept: the file it points to is replaced. The replacement
// keeps the permissions of the file it replaces, a new file is the user's
// alone; the folder is made when missing.
bool ReplaceStoredFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lorikeet
