#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/GoToBox.h"

namespace lorikeet {

class GuideHost;
class NameIndexService;

// Go To over the frame: the names of every guide of the NG directory and of
// every guide open, ranked as they are typed; a choice opens the guide (or
// brings its window forward) at the entry, as following a line does.
class GoToCommands {
public:
    explicit GoToCommands(GuideHost& frame);
    ~GoToCommands();

    // Reads the guides' names anew on a worker (the cache spares the unchanged).
    void Refresh();
    // Shows the box with `text` in its line.
    void Show(const QString& text = {});
    // Opens the guide at `path` at its entry at `offset`.
    void GoTo(const std::string& path, std::int32_t offset);
    // The same for an offset from outside (the command line): one where no
    // entry starts leaves the guide where it opens and says so.
    void OpenAt(const std::string& path, std::int32_t offset);

    GoToBox* Box() const { return box_.data(); }
    NameIndexService& Names() { return *names_; }

private:
    std::vector<std::string> Roots() const;
    void Open(const std::string& path, std::int32_t offset, const std::string& missed, bool fromOutside);

    GuideHost& frame_;
    std::unique_ptr<NameIndexService> names_;
    QPointer<GoToBox> box_;
};

}  // namespace lorikeet
