#include "export/GuideExport.h"

#include <cerrno>
#include <vector>

#include "base/Ascii.h"
#include "export/EntryText.h"
#include "export/GuideEntries.h"
#include "export/HtmlWriter.h"
#include "export/MarkdownWriter.h"
#include "export/TextWriter.h"
#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

// What is written goes to the sink in large pieces.
constexpr std::size_t FlushSize = std::size_t{1} << 20;

class Output {
public:
    explicit Output(ExportSink& sink) : sink_(sink) {}

    bool Begin(std::string_view name) {
        buffer_.clear();
        return ok_ = ok_ && sink_.Begin(name);
    }
    std::string& Text() { return buffer_; }
    bool FlushIfFull() {
        if (buffer_.size() >= FlushSize) Flush();
        return ok_;
    }
    bool End() {
        Flush();
        ok_ = ok_ && sink_.End();
        if (ok_) ++files_;
        return ok_;
    }
    bool Ok() const { return ok_; }
    std::size_t Files() const { return files_; }

private:
    void Flush() {
        if (ok_ && !buffer_.empty()) ok_ = sink_.Append(buffer_);
        buffer_.clear();
    }

    ExportSink& sink_;
    std::string buffer_;
    bool ok_ = true;
    std::size_t files_ = 0;
};

bool IsShownByte(unsigned char c) { return c >= 0x20 && c != 0x7F; }

}  // namespace

std::string ExportFileStem(std::string_view guidePath) {
    std::string_view name = guidePath;
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string stem;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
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

    std::vector<EntryName> unreached;
    for (std::int32_t offset : entries.Offsets()) {
        if (entries.IsReached(offset)) continue;
        if (!guide.GoToEntry(offset)) return fail(ExportStatus::GuideUnreadable);
        unreached.push_back({offset, EntryHeading(guide, options.Style)});
    }

    Output out(sink);
    const std::size_t total = entries.Count();
    std::size_t done = 0;
    // Loads each entry in turn and has `write` put it out; false when writing or loading failed or progress said stop.
    auto eachEntry = [&](auto&& write) {
        for (std::int32_t offset : entries.Offsets()) {
            if (!guide.GoToEntry(offset)) {
                result.Status = ExportStatus::GuideUnreadable;
                return false;
            }
            if (!write(offset)) return false;
            ++done;
            if (progress && !progress(done, total)) {
                result.Status = ExportStatus::Cancelled;
                return false;
            }
        }
        return true;
    };
    result.Status = ExportStatus::NotWritten;

    bool ok = false;
    switch (options.Format) {
        case ExportFormat::Html: {
            const HtmlWriter html(options.Style);
            if (out.Begin(HtmlWriter::StyleSheetName)) out.Text() = HtmlWriter::StyleSheet();
            if (out.End() && out.Begin(HtmlWriter::IndexName)) html.AppendIndex(out.Text(), guide, entries, unreached);
            ok = out.End() && eachEntry([&](std::int32_t offset) {
                if (!out.Begin(HtmlWriter::PageName(offset))) return false;
                html.AppendEntry(out.Text(), guide, offset, &entries);
                return out.End();
            });
            break;
        }
        case ExportFormat::Markdown: {
            const MarkdownWriter markdown(options.Style);
            ok = out.Begin(options.Name + ".md");
            markdown.AppendIndex(out.Text(), guide, entries, unreached);
            ok = ok && eachEntry([&](std::int32_t offset) {
                markdown.AppendEntry(out.Text(), guide, offset, &entries);
                return out.FlushIfFull();
            }) && out.End();
            break;
        }
        case ExportFormat::Text: {
            const TextWriter text(options.Style);
            ok = out.Begin(options.Name + ".txt");
            text.AppendIndex(out.Text(), guide);
            ok = ok && eachEntry([&](std::int32_t offset) {
                text.AppendEntry(out.Text(), guide, offset);
                return out.FlushIfFull();
            }) && out.End();
            break;
        }
    }
    if (!ok || !out.Ok() || !sink.Commit()) {
        result.Error = errno;
        const ExportStatus status = result.Status;
        return fail(status);
    }
    result.Status = ExportStatus::Written;
    result.Files = out.Files();
    return result;
}

std::string EntryDocument(const GuideFile& guide, std::int32_t offset, ExportFormat format, const ExportStyle& style) {
    std::string out;
    switch (format) {
        case ExportFormat::Html: HtmlWriter(style).AppendEntry(out, guide, offset, nullptr, true); break;
        case ExportFormat::Markdown: MarkdownWriter(style).AppendEntry(out, guide, offset, nullptr); break;
        case ExportFormat::Text: out = EntryText(guide, style); break;
    }
    return out;
}

}  // namespace lorikeet
