#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace lorikeet {

// Why a source was refused: the source line (numbered from 1) and what is wrong there.
struct CompileError {
    int Line = 0;
    std::string Message;
};

// The errors of one compilation. Past MaxErrors the rest are counted, not kept,
// so a source of nothing but faults cannot fill the memory.
class CompileErrors {
public:
    static constexpr std::size_t MaxErrors = 50;

    void Add(int line, std::string message) {
        if (errors_.size() < MaxErrors) {
            errors_.push_back({line, std::move(message)});
        } else {
            ++dropped_;
        }
    }
    std::size_t Dropped() const { return dropped_; }
    // In order of source lines; errors of one line keep the order they were found in.
    std::vector<CompileError> Sorted() const {
        std::vector<CompileError> sorted = errors_;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CompileError& a, const CompileError& b) { return a.Line < b.Line; });
        return sorted;
    }

private:
    std::vector<CompileError> errors_;
    std::size_t dropped_ = 0;
};

}  // namespace lorikeet
