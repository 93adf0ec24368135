#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lorikeet {

// Where an export's files go, one after another: Begin, Append as often as
// needed, End; Commit when every file is there. Names are the exporter's own
// (index.html, 1234.html, ...), never a guide's bytes. Each call is false
// when the file cannot be written, and Error says why; the export then stops.
class ExportSink {
public:
    virtual ~ExportSink() = default;
    virtual bool Begin(std::string_view name) = 0;
    virtual bool Append(std::string_view bytes) = 0;
    virtual bool End() = 0;
    virtual bool Commit() = 0;
    // Nothing of the files written so far is kept.
    virtual void Abandon() = 0;
    // The errno value of the last call that was false.
    virtual int Error() const = 0;
};

// The files in memory, by name: for tests, benchmarks and the fuzzer.
class MemorySink final : public ExportSink {
public:
    std::map<std::string, std::string, std::less<>> Files;
    bool Committed = false;

    bool Begin(std::string_view name) override {
        current_ = &Files[std::string(name)];
        current_->clear();
        return true;
    }
    bool Append(std::string_view bytes) override {
        if (!current_) return Refuse();
        current_->append(bytes);
        return true;
    }
    bool End() override {
        const bool ok = current_ != nullptr;
        current_ = nullptr;
        return ok || Refuse();
    }
    bool Commit() override { return Committed = true; }
    void Abandon() override {
        Files.clear();
        current_ = nullptr;
    }

    int Error() const override { return error_; }

private:
    // A call out of turn (no file begun).
    bool Refuse() {
        error_ = EINVAL;
        return false;
    }

    std::string* current_ = nullptr;
    int error_ = 0;
};

// Told how many entries are done of how many (0 while they are still being
// counted); returns false to stop the export.
using ExportProgress = std::function<bool(std::size_t done, std::size_t total)>;

}  // namespace lorikeet
