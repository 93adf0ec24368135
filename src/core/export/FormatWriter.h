#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "export/ExportSink.h"

namespace lorikeet {

class GuideEntries;
class GuideFile;
struct EntryName;

// What a writer puts out, file by file, in large pieces. The first refusal of
// the sink is kept: every later call is false and writes nothing.
class ExportOutput {
public:
    explicit ExportOutput(ExportSink& sink) : sink_(sink) {}

    bool Begin(std::string_view name);
    // The file begun, as far as it is not handed over yet.
    std::string& Text() { return buffer_; }
    // Hands what is written over once it is large; the entry loop calls it.
    bool FlushIfFull();
    bool End();
    bool Ok() const { return ok_; }
    std::size_t Files() const { return files_; }

private:
    void Flush();

    ExportSink& sink_;
    std::string buffer_;
    bool ok_ = true;
    std::size_t files_ = 0;
};

// One form a guide is taken out in. A whole-guide export calls BeginGuide,
// then WriteEntry for every entry of `entries` with that entry in the guide's
// buffer, then EndGuide; each is false once the output failed.
class FormatWriter {
public:
    virtual ~FormatWriter() = default;

    // What comes before the entries: files of their own or the head of one file.
    // `unreached` are the entries no menu leads to, with their headings.
    virtual bool BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                            std::span<const EntryName> unreached) const = 0;
    virtual bool WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                            const GuideEntries& entries) const = 0;
    virtual bool EndGuide(ExportOutput& out) const = 0;

    // The entry in the buffer, found at `offset`, as a document by itself;
    // its links lead nowhere outside it, so they are text.
    virtual std::string EntryDocument(const GuideFile& guide, std::int32_t offset) const = 0;
};

}  // namespace lorikeet
