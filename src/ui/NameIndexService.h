#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "index/NameIndex.h"

namespace lorikeet {

// The names of every guide of the NG directory and of every guide open, for
// Go To: built on a worker thread (at start, and again whenever asked, for a
// changed folder or a guide opened), kept in the cache between runs. The
// frame never waits for it: until the first build ends the index is empty,
// and closing leaves a running build to end by itself.
class NameIndexService final : public QObject {
    Q_OBJECT
public:
    explicit NameIndexService(std::filesystem::path cacheFile, QObject* parent = nullptr);
    ~NameIndexService() override;

    // Builds anew over `roots` (folders and guides); a build under way is stopped first.
    void Rebuild(std::vector<std::string> roots);
    const std::shared_ptr<const NameIndex>& Index() const { return index_; }
    bool Building() const { return building_; }
    // Guides left out as damaged by the last build, each named once.
    const std::vector<std::string>& Damaged() const { return damaged_; }

signals:
    void Changed();

private:
    struct Job;
    void Finished(std::shared_ptr<const NameIndex> index, std::vector<std::string> damaged);

    std::filesystem::path cacheFile_;
    std::shared_ptr<const NameIndex> index_;
    std::shared_ptr<Job> job_;
    std::vector<std::string> damaged_;
    bool building_ = false;
};

}  // namespace lorikeet
