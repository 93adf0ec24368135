#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/ExportFormat.h"
#include "export/ExportSink.h"
#include "export/ExportStyle.h"

namespace lorikeet {

class GuideFile;

struct ExportOptions {
    ExportFormat Format = ExportFormat::Html;
    ExportStyle Style;
    // The one file of Markdown and text is Name.md or Name.txt (see ExportFileStem).
    std::string Name = "guide";
};

enum class ExportStatus : std::uint8_t {
    Written,
    Cancelled,       // the progress hook said stop
    NotWritten,      // the sink refused a file (Error says why)
    GuideUnreadable  // an entry found could not be loaded again: the file changed meanwhile
};

struct ExportResult {
    ExportStatus Status = ExportStatus::NotWritten;
    int Error = 0;  // errno of the write that failed
    std::size_t Entries = 0;
    std::size_t Files = 0;
};

// The name of the file Markdown and text go to, from the guide's path: its
// file name without the extension, every byte that is not a printable ASCII
// character or part of a UTF-8 one replaced by '_'; "guide" when that leaves
// nothing or a name that starts with a dot.
std::string ExportFileStem(std::string_view guidePath);

// Writes every entry of the open guide (see GuideEntries) into `sink`, in
// `options.Format`: HTML as index.html, lorikeet.css and one page an entry,
// Markdown and text as one file. `progress` hears of every entry, first while
// they are counted (a total of 0), then as they are written. Anything but
// Written leaves the sink abandoned. The guide's buffer and history change:
// export from a guide file of its own, not a window's.
ExportResult ExportGuide(GuideFile& guide, const ExportOptions& options, ExportSink& sink,
                         const ExportProgress& progress = {});

// The entry in the buffer, found at `offset`, as a document by itself: the
// text Copy Entry gives, a page with its stylesheet inside, or Markdown; its
// links lead nowhere outside it, so they are shown as text.
std::string EntryDocument(const GuideFile& guide, std::int32_t offset, ExportFormat format,
                          const ExportStyle& style = {});

}  // namespace lorikeet
