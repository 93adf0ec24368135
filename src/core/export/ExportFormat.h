#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/ExportStyle.h"

namespace lorikeet {

class FormatWriter;

// The forms an entry or a guide is taken out in: the ids of the rows below.
enum class ExportFormat : std::uint8_t { Html, Markdown, Text };

// Everything the program says and asks of one format. A format is its writer
// and its row: the cli's names, the viewer's texts, Save Entry's extensions
// and Export Guide's choices all come from the rows.
struct ExportFormatRow {
    ExportFormat Id;
    std::string_view Name;    // the cli's: "html"
    std::string_view Title;   // what the viewer calls it: "HTML"
    std::string_view Choice;  // Export Guide's choice: "&HTML pages"
    // The extensions a saved file's name chooses it by, any case; the first is written.
    std::array<std::string_view, 2> Extensions;
    // `fileStem`: the name of the one file of a single-file format, without its extension.
    std::unique_ptr<FormatWriter> (*MakeWriter)(const ExportStyle& style, std::string_view fileStem);
};

// In the order Export Guide offers them; the first is its default.
std::span<const ExportFormatRow> ExportFormats();
const ExportFormatRow& FormatRow(ExportFormat format);

// By the cli's names: "html", "md", "txt".
std::optional<ExportFormat> ParseExportFormat(std::string_view name);
// "html|md|txt", for usage texts.
std::string ExportFormatNames();
// The form a file name's extension asks for, in any case; nothing for any other name.
std::optional<ExportFormat> FormatOfFileName(std::string_view name);
// What the viewer calls it: "HTML", "Markdown", "text".
std::string_view FormatTitle(ExportFormat format);

}  // namespace lorikeet
