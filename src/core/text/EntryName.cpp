#include "text/EntryName.h"

#include "base/Ascii.h"

namespace lorikeet {

namespace {

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void TrimEnd(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::string NameOfLine(std::string_view text) {
    bool any = false;
    for (const char c : text) any = any || IsAsciiAlphanumeric(c);
    if (!any) return {};
    std::string name;
    for (const char c : text) {
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += c;
    }
    TrimEnd(name);
    if (name.size() > EntryNameLimit) {
        name = std::string(CutUtf8(name, EntryNameLimit));
        TrimEnd(name);
        name += "\u2026";
    }
    return name;
}

}  // namespace lorikeet
