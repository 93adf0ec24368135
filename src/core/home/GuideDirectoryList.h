#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "home/GuideDirectory.h"

namespace lorikeet {

// The guide directory's rows: every guide found so far, sorted, and the ones
// a typed filter leaves. Sorted by title (by file name where there is none)
// without regard to case, numbers in names by their value ("Guide 9" before
// "Guide 10"), then by file name and path.
class GuideDirectoryList {
public:
    struct Row {
        GuideListing Listing;
        std::string TitleText;  // the title in UTF-8, through code page 437
    };

    void Clear();
    // Takes in a batch as the scan hands it on.
    void Add(std::vector<GuideListing> batch);

    // UTF-8 text; each word of it, without regard to case, must be found in
    // the title or in the file name. Empty shows every guide.
    void SetFilter(std::string_view text);
    const std::string& Filter() const { return filter_; }

    // The rows shown, counting from 0.
    std::size_t size() const { return shown_.size(); }
    bool empty() const { return shown_.empty(); }
    const Row& operator[](std::size_t row) const { return rows_[shown_[row]].row; }
    // The shown row of a guide, to keep it selected across a change of filter.
    std::optional<std::size_t> RowOf(std::string_view path) const;
    // Every guide found, shown or not.
    std::size_t TotalCount() const { return rows_.size(); }

private:
    struct Kept {
        Row row;
        std::string foldedTitle;
        std::string foldedName;
        std::string sortKey;
    };
    static bool Before(const Kept& a, const Kept& b);
    bool Matches(const Kept& k) const;
    void Refilter();

    std::vector<Kept> rows_;  // sorted
    std::vector<std::size_t> shown_;
    std::string filter_;
    std::vector<std::string> words_;  // folded
};

}  // namespace lorikeet
