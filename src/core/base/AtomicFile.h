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
// and an existing file keeps its permissions. A new one gets the umask's, or
// is the user's alone when `privateFile` (the program's own files).
// What killed saves of `path` left beside it goes first. False, with `path` untouched,
// on any failure (errno says why); a missing folder is one (it is not made).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool privateFile = false);

// Removes the temporaries that writes of `path` left behind when they were
// killed part way: files of that naming pattern that no running write holds.
// Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Files written into one folder as a set, all of them or none: the files go
// to a hidden staging folder inside it (".lorikeet-new.XXXXXX", locked while
// the write runs), and Commit flushes them and renames them all over their
// names. Until then the folder holds nothing new under a name of ours, and
// Abandon (or the destructor) leaves it as it was. A write killed before its
// renames leaves only the staging folder, which the next Open of the folder
// removes; one killed among its renames leaves it renamed
// (".lorikeet-done.XXXXXX"), and the next Open moves the rest of the set in.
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
    // What killed writes left there and no running one holds is tidied away first.
    bool Open(const std::filesystem::path& path);
    // The files of a set killed among its renames that Open put in place.
    int Finished() const { return finished_; }
    bool IsOpen() const { return folder_ >= 0; }
    // The open folder, for looking into it (openat, fstatat); -1 before Open.
    int Descriptor() const { return folder_; }

    // Starts the file `name`: one path component, not "." or "..", no zero
    // byte, not begun before in this set. The file before it must have ended.
    // False, with errno, on failure.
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
    void TidyUp();
    bool MakeStaging();
    void RemovePending();

    int folder_ = -1;
    int staging_ = -1;  // the staging folder, locked; made by the first Begin
    std::string stagingName_;
    std::string suffix_;
    int file_ = -1;  // the file begun
    bool failed_ = false;  // a write of the file begun failed, with error_
    int error_ = 0;
    int finished_ = 0;
    std::vector<std::string> pending_;  // names in the staging folder
    std::vector<std::string> names_;
};

}  // namespace lorikeet
