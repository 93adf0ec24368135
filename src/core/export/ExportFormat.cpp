#include "export/ExportFormat.h"

#include "base/Ascii.h"

namespace lorikeet {

std::optional<ExportFormat> ParseExportFormat(std::string_view name) {
    if (name == "html") return ExportFormat::Html;
    if (name == "md") return ExportFormat::Markdown;
    if (name == "txt") return ExportFormat::Text;
    return std::nullopt;
}

std::optional<ExportFormat> FormatOfFileName(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    // ".md" alone is a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view ext = name.substr(dot + 1);
    auto is = [&](std::string_view want) { return SameAsciiLower(ext, want); };
    if (is("html") || is("htm")) return ExportFormat::Html;
    if (is("md") || is("markdown")) return ExportFormat::Markdown;
    if (is("txt")) return ExportFormat::Text;
    return std::nullopt;
}

std::string_view FormatTitle(ExportFormat format) {
    switch (format) {
        case ExportFormat::Html: return "HTML";
        case ExportFormat::Markdown: return "Markdown";
        case ExportFormat::Text: return "text";
    }
    return {};
}

std::string_view FormatExtension(ExportFormat format) {
    switch (format) {
        case ExportFormat::Html: return ".html";
        case ExportFormat::Markdown: return ".md";
        case ExportFormat::Text: return ".txt";
    }
    return {};
}

}  // namespace lorikeet
