#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// Files written into one folder as a set, each whole or not at all: every
// file goes to a hidden temporary file beside its name (".NAME.XXXXXX"), and
// Commit flushes them and renames them all over their names. Until then the
// folder holds nothing new under a name of ours, and Abandon (or the
// destructor) leaves it as it was.
// The folder is held open from Open on, so a rename or a link swapped in for
// its path meanwhile sends no file elsewhere; names are single components,
// and a symbolic link standing under one is replaced, never written through.
class AtomicFolder {
public:
    AtomicFolder() = default;
    ~AtomicFolder();
    AtomicFolder(const AtomicFolder&) = delete;
    AtomicFolder& operator=(const AtomicFolder&) = delete;

    // The folder at `path` (links on the way to it followed: it is the one the
    // caller names). False, with errno, when it cannot be opened as a folder.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return folder_ >= 0; }
    // The open folder, for looking into it (openat, fstatat); -1 before Open.
    int Descriptor() const { return folder_; }

    // Starts the file `name`: one path component, not "." or "..", no zero
    // byte. The file before it must have ended. False, with errno, on failure.
    bool Begin(std::string_view name);
    bool Append(std::string_view bytes);
    // Closes the file begun; it waits for Commit.
    bool End();
    // The names of the files ended so far, in order (after Commit: the files written).
    const std::vector<std::string>& Names() const { return names_; }

    // Every file ended reaches the disk, then takes its name. False, with
    // errno, when a flush fails or a folder stands under one of the names
    // (nothing is renamed then), or when a rename fails all the same: the
    // files not renamed by then are removed.
    bool Commit();
    // Removes every temporary file; nothing of them takes a name.
    void Abandon();

private:
    struct Pending {
        std::string Temporary;
        std::string Name;
    };
    void RemovePending();

    int folder_ = -1;
    int file_ = -1;  // the file begun
    bool failed_ = false;  // a write of the file begun failed, with error_
    int error_ = 0;
    std::vector<Pending> pending_;
    std::vector<std::string> names_;
};

}  // namespace lorikeet
