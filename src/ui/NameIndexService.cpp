/*
 * Runs each index build on a detached thread and hands the result back on the service's own
 * thread. Rebuild cuts off the job before it, starts a new one and returns at once; the worker
 * later posts Finished, which swaps in the new index and emits Changed. The two threads meet only
 * in Job, held by shared_ptr so that a worker can outlast the service.
 */
#include "ui/NameIndexService.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <mutex>
#include <thread>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "index/IndexBuild.h"
#include "index/NameCache.h"

namespace lorikeet {

// Shared by the service and its worker: the worker reports only while the
// service still wants it.
struct NameIndexService::Job {
    std::atomic<bool> stop{false};
    // Held both while the worker posts and while the service lets go, so the receiver can't be
    // destroyed between the worker's null check and its post.
    std::mutex mutex;
    NameIndexService* receiver = nullptr;  // guarded by mutex
};

// Starts with an empty index, so Index() is not null before the first build ends.
NameIndexService::NameIndexService(std::filesystem::path cacheFile, QObject* parent)
    : QObject(parent), cacheFile_(std::move(cacheFile)), index_(std::make_shared<NameIndex>()) {}

NameIndexService::~NameIndexService() {
    if (job_) {
        std::lock_guard lock(job_->mutex);
        job_->receiver = nullptr;
        job_->stop = true;
    }
}

void NameIndexService::Rebuild(std::vector<std::string> roots) {
    if (job_) {
        std::lock_guard lock(job_->mutex);
        job_->receiver = nullptr;
        job_->stop = true;
    }
    auto job = std::make_shared<Job>();
    job->receiver = this;
    job_ = job;
    building_ = true;
    // Captures the job and copies, not `this`: the thread may still run when the service is gone.
    auto work = [job, roots = std::move(roots), cacheFile = cacheFile_] {
        NameCache cache;
        if (!cacheFile.empty()) cache.Load(cacheFile);
        const IndexBuildResult built = BuildNames(roots, &cache, &job->stop);
        // A build cut off may be incomplete, so it must not replace the cache file.
        if (job->stop) return;
        if (!cacheFile.empty()) cache.Save(cacheFile);
        auto index = std::make_shared<const NameIndex>(MakeNameIndex(built));
        std::vector<std::string> damaged;
        for (const IndexedGuideFile& guide : built.Guides)
            if (guide.Names.Error != Error::None)
                damaged.push_back(DisplayPath(guide.Path) + ": " + std::string(ErrorText(guide.Names.Error)));
        std::lock_guard lock(job->mutex);
        if (!job->receiver) return;
        NameIndexService* receiver = job->receiver;
        QMetaObject::invokeMethod(
            receiver,
            [receiver, from = job.get(), index = std::move(index), damaged = std::move(damaged)]() mutable {
                // A build posted just before a newer one began is not the newest.
                if (receiver->job_.get() == from) receiver->Finished(std::move(index), std::move(damaged));
            },
            Qt::QueuedConnection);
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        building_ = false;  // no thread to spare: the index stays as it was
    }
}

// Sets every field before Changed, so that slots read the new index and find Building() false.
void NameIndexService::Finished(std::shared_ptr<const NameIndex> index, std::vector<std::string> damaged) {
    index_ = std::move(index);
    damaged_ = std::move(damaged);
    building_ = false;
    emit Changed();
}

}  // namespace lorikeet
