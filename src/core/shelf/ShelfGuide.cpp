/*
 * Opens a guide file once, notes the size, time and inode of what it opened, and lends out readers
 * made from that first one. Borrow takes an idle reader from the pool or opens another, and a
 * Reader hands its file back through GiveBack. The pool, the entry starts and the names have
 * separate guards, so work on one does not hold up the others.
 */
#include "shelf/ShelfGuide.h"

#include <sys/stat.h>
#include <unistd.h>

namespace lorikeet {

namespace {

std::int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

ShelfGuide::Reader& ShelfGuide::Reader::operator=(Reader&& other) noexcept {
    if (this != &other) {
        GiveBack();
        owner_ = std::move(other.owner_);
        file_ = std::move(other.file_);
    }
    return *this;
}

ShelfGuide::Reader::~Reader() { GiveBack(); }

void ShelfGuide::Reader::GiveBack() {
    if (!owner_ || !file_) return;
    std::lock_guard lock(owner_->poolLock_);
    if (owner_->idle_.size() < MaxIdleReaders) owner_->idle_.push_back(std::move(file_));
    file_.reset();
    owner_.reset();
}

ShelfGuide::ShelfGuide(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)), first_(std::make_unique<GuideFile>()) {
    first_->Open(path_, error_);
    struct stat st {};
    bool known = false;
    // The identity of the very file opened, so that a later change is seen as one.
    if (const int fd = first_->DuplicateFile(); fd >= 0) {
        known = ::fstat(fd, &st) == 0;
        ::close(fd);
    }
    // With no descriptor, or a failed fstat, the path is asked instead, so a guide that did not
    // open can still be compared with its file later.
    if (!known) known = ::stat(path_.c_str(), &st) == 0;
    if (known) {
        size_ = static_cast<std::uint64_t>(st.st_size);
        modifiedNs_ = Nanoseconds(st.st_mtim);
        inode_ = static_cast<std::uint64_t>(st.st_ino);
    }
}

ShelfGuide::Reader ShelfGuide::Borrow() const {
    if (error_ != Error::None) return {};
    {
        std::lock_guard lock(poolLock_);
        if (!idle_.empty()) {
            std::unique_ptr<GuideFile> file = std::move(idle_.back());
            idle_.pop_back();
            return Reader(shared_from_this(), std::move(file));
        }
    }
    auto file = std::make_unique<GuideFile>();
    ErrorCode error = Error::None;
    // Opened outside poolLock_, so a slow open does not keep other threads from borrowing or
    // returning.
    file->OpenSameFile(*first_, error);
    if (error != Error::None) return {};
    return Reader(shared_from_this(), std::move(file));
}

bool ShelfGuide::StartsEntry(const GuideFile& reader, std::int32_t offset) const {
    if (offset <= 0) return false;
    {
        std::shared_lock lock(startsLock_);
        if (const auto it = starts_.find(offset); it != starts_.end()) return it->second;
    }
    // Looking costs a read of a block; a page asks of every link it draws.
    const bool starts = reader.StartsEntry(offset);
    std::unique_lock lock(startsLock_);
    // Two threads may both miss and read the block; emplace keeps the first answer. Once the map
    // is full, answers are still returned but no longer kept.
    if (starts_.size() < MaxKeptStarts) starts_.emplace(offset, starts);
    return starts;
}

const GuideNames& ShelfGuide::Names() const {
    std::call_once(namesOnce_, [this] {
        if (error_ != Error::None) {
            names_.Error = error_;
            return;
        }
        names_ = ReadGuideNames(path_);
    });
    return names_;
}

}  // namespace lorikeet
