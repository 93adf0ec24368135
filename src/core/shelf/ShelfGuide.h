#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ErrorCode.h"
#include "guide/GuideFile.h"
#include "index/GuideNames.h"

namespace lorikeet {

// One version of a guide file, opened once and read by many threads: each
// borrows a GuideFile of its own (on a descriptor of the same file), so a
// file renamed over the name meanwhile changes nothing for them. Made only
// through std::make_shared, as a reader keeps its guide alive.
class ShelfGuide : public std::enable_shared_from_this<ShelfGuide> {
public:
    // A borrowed reader; it goes back to the guide's pool when this ends.
    class Reader {
    public:
        Reader() = default;
        Reader(Reader&&) noexcept = default;
        Reader& operator=(Reader&&) noexcept;
        ~Reader();
        explicit operator bool() const { return file_ != nullptr; }
        GuideFile& operator*() const { return *file_; }
        GuideFile* operator->() const { return file_.get(); }

    private:
        friend class ShelfGuide;
        Reader(std::shared_ptr<const ShelfGuide> owner, std::unique_ptr<GuideFile> file)
            : owner_(std::move(owner)), file_(std::move(file)) {}
        void GiveBack();
        std::shared_ptr<const ShelfGuide> owner_;
        std::unique_ptr<GuideFile> file_;
    };

    // Opens `path`; OpenError() says whether that went well.
    ShelfGuide(std::string name, std::string path);
    ShelfGuide(const ShelfGuide&) = delete;
    ShelfGuide& operator=(const ShelfGuide&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // Of the file as it was opened (0 when it could not be).
    std::uint64_t Size() const { return size_; }
    std::int64_t ModifiedNs() const { return modifiedNs_; }
    std::uint64_t Inode() const { return inode_; }
    // None, or why the guide cannot be read (ErrorText gives the text).
    ErrorCode OpenError() const { return error_; }
    // The title, menus and credits as opened; readers are copies of it.
    const GuideFile& Header() const { return *first_; }

    // A reader of the guide, at whichever entry its last borrower left: go to
    // one first. An empty one when the guide could not be opened (or a
    // descriptor could not be had).
    Reader Borrow() const;

    // Whether an entry starts at `offset`, as `reader` (one of this guide's)
    // finds it; each answer is kept, as this version of the file never changes.
    bool StartsEntry(const GuideFile& reader, std::int32_t offset) const;
    static constexpr std::size_t MaxKeptStarts = 1 << 20;

    // The names of its entries, read on first asking.
    const GuideNames& Names() const;

    // Readers kept for reuse; more are opened when needed and closed on return.
    static constexpr std::size_t MaxIdleReaders = 16;

private:
    std::string name_;
    std::string path_;
    std::uint64_t size_ = 0;
    std::int64_t modifiedNs_ = 0;
    std::uint64_t inode_ = 0;
    ErrorCode error_ = Error::None;
    std::unique_ptr<GuideFile> first_;  // never lent: the source of the others
    mutable std::mutex poolLock_;
    mutable std::vector<std::unique_ptr<GuideFile>> idle_;
    mutable std::shared_mutex startsLock_;
    mutable std::unordered_map<std::int32_t, bool> starts_;
    mutable std::once_flag namesOnce_;
    mutable GuideNames names_;
};

}  // namespace lorikeet
