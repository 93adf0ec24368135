/*
 * Runs an export from start to finish and makes the name for its output file. ExportGuide collects
 * the entries, loads the unreached ones for their headings, then lets the writer of the chosen
 * format write the index and the entries in ascending order into the sink. The sink is committed
 * once, at the very end; the early returns go through one helper that abandons it. The guide's
 * buffer holds one entry at a time, so an entry has to be loaded before its heading or text is
 * read.
 */
#include "export/GuideExport.h"

#include <vector>

#include "base/Ascii.h"
#include "export/EntryText.h"
#include "export/GuideEntries.h"
#include "export/FormatWriter.h"
#include "export/HtmlWriter.h"
#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

bool IsShownByte(unsigned char c) { return c >= 0x20 && c != 0x7F; }

}  // namespace

std::string ExportFileStem(std::string_view guidePath) {
    std::string_view name = guidePath;
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // Cuts at the last dot, unless it is the first character: /docs/c.lib.ng gives c.lib, while
    // .ng stays whole and ends as guide below.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string stem;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Moves past the whole UTF-8 character when decoding succeeds; a stray byte is replaced
        // alone, and reading resumes at the byte after it.
        std::size_t next = i;
        char32_t cp = 0;
        if (c < 0x80) {
            stem += IsShownByte(c) ? static_cast<char>(c) : '_';
            ++i;
        } else if (DecodeUtf8(name, next, cp)) {
            stem.append(name.substr(i, next - i));
            i = next;
        } else {
            stem += '_';
            ++i;
        }
    }
    if (stem.empty() || stem.front() == '.') return "guide";
    return stem;
}

ExportResult ExportGuide(GuideFile& guide, const ExportOptions& options, ExportSink& sink,
                         const ExportProgress& progress) {
    ExportResult result;
    auto fail = [&](ExportStatus status) {
        sink.Abandon();
        result.Status = status;
        return result;
    };
    GuideEntries entries;
    switch (entries.Collect(guide, progress)) {
        case GuideEntries::Collected::All: break;
        case GuideEntries::Collected::Stopped: return fail(ExportStatus::Cancelled);
        case GuideEntries::Collected::Unreadable: return fail(ExportStatus::GuideUnreadable);
    }
    result.Entries = entries.Count();

    // The index comes before the entries and lists these by heading, so they are loaded here once
    // more.
    std::vector<EntryName> unreached;
    for (std::int32_t offset : entries.Offsets()) {
        if (entries.IsReached(offset)) continue;
        if (!guide.GoToEntry(offset)) return fail(ExportStatus::GuideUnreadable);
        unreached.push_back({offset, EntryHeading(guide, options.Style)});
    }

    const std::unique_ptr<FormatWriter> writer = FormatRow(options.Format).MakeWriter(options.Style, options.Name);
    ExportOutput out(sink);
    result.Status = ExportStatus::NotWritten;
    bool ok = writer->BeginGuide(out, guide, entries, unreached);
    const std::size_t total = entries.Count();
    std::size_t done = 0;
    for (auto offset = entries.Offsets().begin(); ok && offset != entries.Offsets().end(); ++offset) {
        if (!guide.GoToEntry(*offset)) return fail(ExportStatus::GuideUnreadable);
        ok = writer->WriteEntry(out, guide, *offset, entries);
        ++done;
        // A stop is heeded even after the last entry, as nothing is committed yet.
        if (ok && progress && !progress(done, total)) return fail(ExportStatus::Cancelled);
    }
    ok = ok && writer->EndGuide(out) && out.Ok();
    if (!ok || !sink.Commit()) {
        // The error is fetched first because fail abandons the sink before it returns.
        result.Error = sink.Error();
        return fail(ExportStatus::NotWritten);
    }
    result.Status = ExportStatus::Written;
    result.Files = out.Files();
    return result;
}

std::string EntryDocument(const GuideFile& guide, std::int32_t offset, ExportFormat format, const ExportStyle& style) {
    return FormatRow(format).MakeWriter(style, {})->EntryDocument(guide, offset);
}

}  // namespace lorikeet
