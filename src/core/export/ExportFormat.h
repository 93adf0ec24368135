#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lorikeet {

// The forms an entry or a guide is taken out in.
enum class ExportFormat : std::uint8_t { Html, Markdown, Text };

// The cli's names: "html", "md", "txt".
std::optional<ExportFormat> ParseExportFormat(std::string_view name);
// The form a file name's extension asks for, in any case: .html and .htm,
// .md and .markdown, .txt; nothing for any other name.
std::optional<ExportFormat> FormatOfFileName(std::string_view name);
// What the viewer calls it: "HTML", "Markdown", "text".
std::string_view FormatTitle(ExportFormat format);
// The extension of a file of the form, with its dot.
std::string_view FormatExtension(ExportFormat format);

}  // namespace lorikeet
