/*
 * Holds the table of export formats and the lookups by id, by command name and by file extension.
 * Each lookup walks the same rows, so a format is described in one place, including the function
 * that makes its writer.
 */
#include "export/ExportFormat.h"

#include "base/Ascii.h"
#include "base/Translate.h"
#include "export/FormatWriter.h"
#include "export/HtmlWriter.h"
#include "export/MarkdownWriter.h"
#include "export/TextWriter.h"

namespace lorikeet {

namespace {

// Gives each writer class a plain function of the same signature, which a row can store as a
// pointer.
template <typename Writer>
std::unique_ptr<FormatWriter> Make(const ExportStyle& style, std::string_view fileStem) {
    return std::make_unique<Writer>(style, fileStem);
}

// The order matters: the first row is what FormatRow falls back to for an id without a row. An
// empty second extension fills the array and is skipped when matching.
constexpr std::array Rows{
    ExportFormatRow{ExportFormat::Html, "html", LK_TEXT("Export", "HTML"), LK_TEXT("Dialogs", "&HTML pages"), {".html", ".htm"}, &Make<HtmlWriter>},
    ExportFormatRow{ExportFormat::Markdown, "md", LK_TEXT("Export", "Markdown"), LK_TEXT("Dialogs", "&Markdown"), {".md", ".markdown"},
                    &Make<MarkdownWriter>},
    ExportFormatRow{ExportFormat::Text, "txt", LK_TEXT("Export", "text"), LK_TEXT("Dialogs", "&Text"), {".txt", ""}, &Make<TextWriter>},
};

}  // namespace

std::span<const ExportFormatRow> ExportFormats() { return Rows; }

const ExportFormatRow& FormatRow(ExportFormat format) {
    for (const ExportFormatRow& row : Rows)
        if (row.Id == format) return row;
    return Rows.front();
}

std::optional<ExportFormat> ParseExportFormat(std::string_view name) {
    for (const ExportFormatRow& row : Rows)
        if (row.Name == name) return row.Id;
    return std::nullopt;
}

std::string ExportFormatNames() {
    std::string names;
    for (const ExportFormatRow& row : Rows) {
        if (!names.empty()) names += '|';
        names += row.Name;
    }
    return names;
}

std::optional<ExportFormat> FormatOfFileName(std::string_view name) {
    // The directories go first, so that a dot in one is not taken for an extension: "a.md/notes"
    // gives nothing, while "out/Guide.HTM" is cut to "Guide.HTM", then ".HTM", and gives Html.
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    // ".md" alone is a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view ext = name.substr(dot);
    for (const ExportFormatRow& row : Rows)
        for (std::string_view want : row.Extensions)
            if (!want.empty() && SameAsciiLower(ext, want)) return row.Id;
    return std::nullopt;
}

std::string_view FormatTitle(ExportFormat format) { return FormatRow(format).Title; }

}  // namespace lorikeet
