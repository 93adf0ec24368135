/*
 * Builds and reads the file filter texts of the file dialogs, completes typed file names from
 * them, and shows error boxes. FilterExtension depends on the form FileFilter writes: patterns in
 * brackets, separated by spaces.
 */
#include "dialogs/Services.h"

#include "base/Translate.h"

namespace lorikeet {

std::string FileFilter(std::string_view name, std::initializer_list<std::string_view> extensions) {
    std::string filter(name);
    filter += " (";
    bool first = true;
    for (std::string_view e : extensions) {
        // Empty extensions are skipped without leaving a stray space.
        if (e.empty()) continue;
        if (!first) filter += ' ';
        filter += '*';
        filter += e;
        first = false;
    }
    return filter + ')';
}

std::string GuideFileFilter() { return FileFilter(Tr("Dialogs", "Norton Guides"), {".ng"}); }

std::string FilterExtension(std::string_view filter) {
    // The last bracket is sought, so a name may contain brackets itself.
    const std::size_t open = filter.rfind('(');
    if (open == std::string_view::npos) return {};
    std::string_view inside = filter.substr(open + 1);
    // Cuts at the first space or closing bracket: "*.ng *.txt)" becomes "*.ng", and dropping the
    // star below gives ".ng".
    inside = inside.substr(0, inside.find_first_of(" )"));
    // Only "*.ext": a pattern such as "*" names no extension to add.
    if (inside.size() < 3 || inside.substr(0, 2) != "*." || inside.find_first_of("*?[", 1) != std::string_view::npos)
        return {};
    return std::string(inside.substr(1));
}

std::string WithFilterExtension(std::string_view path, std::string_view filter) {
    const std::size_t slash = path.rfind('/');
    // Only the part after the last slash counts, so a dot in a folder's name is not taken for an
    // extension.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // A leading dot is a hidden file's name, not an extension.
    const std::size_t dot = name.rfind('.');
    std::string out(path);
    if (name.empty() || (dot != std::string_view::npos && dot > 0)) return out;
    return out + FilterExtension(filter);
}

void ReportError(Services& services, WindowId owner, ErrorCode code) {
    services.MessageBox(owner, ErrorText(code), ErrorCaption(), MessageIcon::Stop, MessageButtons::Ok);
}

}  // namespace lorikeet
