#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lorikeet {

// Bounds that keep a walk of a huge tree (an NG directory of "/") short.
struct ScanLimits {
    std::size_t MaxGuides = 20000;
    std::size_t MaxFolders = 20000;
    std::size_t MaxEntries = 1000000;  // names looked at, guides or not
    int MaxDepth = 32;                 // folders below the root
};

// A name a guide could have that no guide can be read from: a folder, a
// named pipe, a device, a socket, or a link that leads nowhere.
struct NotAGuideFile {
    std::string Path;
    std::string_view What;  // "a named pipe", ...: marked in the "Guides" context of the translations
    friend bool operator==(const NotAGuideFile&, const NotAGuideFile&) = default;
};

struct ScanSummary {
    std::size_t Guides = 0;   // files taken as guides
    std::size_t Folders = 0;  // folders read, the root included
    std::size_t UnreadableFolders = 0;
    // Names ending in ".ng" that are no regular file, each counted; the first
    // MaxNamed of them named. A folder so named is read as a folder besides.
    std::size_t NotFiles = 0;
    std::vector<NotAGuideFile> NotFileNames;
    static constexpr std::size_t MaxNamed = 1000;
    bool RootUnreadable = false;
    bool LimitReached = false;  // the walk is incomplete
    bool Cancelled = false;
};

// Only names ending in ".ng", in any case, are looked at: the Open dialog's
// pattern, and opening every other file of a tree would cost a read each.
bool IsGuideFileName(std::string_view name);

// A file the walk offers. Folder and Name hold until the next call of Next
// or Take.
struct GuideFolderFile {
    int Folder = -1;  // the open folder holding it, for openat
    const char* Name = nullptr;
    std::string Path;  // the root's bytes joined with the names, never converted
};

// The regular files (links to them too) with a guide's name in a folder,
// each other thing of such a name counted in the summary (NotFiles),
// and in its subfolders when recursive, in the order the file system gives
// them. Links to folders are followed, but each folder is read once, so
// link loops end; a subfolder that cannot be read is counted and passed
// over. `stop`, when given, is asked before each folder and each name; true
// ends the walk there (Cancelled).
//
//     GuideFolderWalk walk(root, limits);
//     while (const GuideFolderFile* file = walk.Next())
//         if (IsOne(*file) && !walk.Take()) break;
class GuideFolderWalk {
public:
    GuideFolderWalk(std::string root, const ScanLimits& limits, bool recursive = true,
                    std::function<bool()> stop = {});
    ~GuideFolderWalk();
    GuideFolderWalk(const GuideFolderWalk&) = delete;
    GuideFolderWalk& operator=(const GuideFolderWalk&) = delete;

    // The next file, or null once the walk has ended.
    const GuideFolderFile* Next();
    // Counts the file Next gave as a guide. False when MaxGuides were taken
    // already: the walk ends there with LimitReached.
    bool Take();

    const ScanSummary& Summary() const { return summary_; }

private:
    struct Pending {
        std::string path;
        int depth = 0;
    };

    bool Stopped();
    void NotAFile(std::string_view name, std::string_view what);
    bool OpenNextFolder();
    void End();

    ScanLimits limits_;
    bool recursive_;
    std::function<bool()> stop_;
    ScanSummary summary_;
    std::vector<Pending> pending_;
    std::set<std::pair<dev_t, ino_t>> seen_;
    std::size_t entries_ = 0;
    DIR* dir_ = nullptr;
    Pending folder_;  // the one dir_ reads
    GuideFolderFile file_;
    bool ended_ = false;
};

}  // namespace lorikeet
