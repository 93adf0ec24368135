#pragma once

#include <cstdint>

namespace lorikeet {

// Opens `path` for reading when it names a regular file. Non-blocking, so
// that a FIFO named by the path cannot hang the open; a folder, a device or
// a pipe is refused. Returns the descriptor (close-on-exec), with the file's
// size in `size` when asked; or -1 with errno: the open's own, EISDIR for a
// folder, EINVAL for anything else that is not a regular file.
int OpenRegularFile(const char* path, std::int64_t* size = nullptr);

// Whether two paths name the same file (device and inode), links followed;
// false when either cannot be looked at.
bool SameFile(const char* a, const char* b);

}  // namespace lorikeet
