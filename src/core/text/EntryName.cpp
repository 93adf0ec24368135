/*
 * Trims blanks from UTF-8 text and makes an entry name of a line by running its spaces together
 * and cutting it to length.
 */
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

std::string_view TrimBlanks(std::string_view t) {
    for (;;) {
        // One blank goes per pass, so mixed kinds come off in whatever order they stand.
        if (t.starts_with(' ') || t.starts_with('\t')) t.remove_prefix(1);
        else if (t.starts_with("\xC2\xA0")) t.remove_prefix(2);
        else if (t.ends_with(' ') || t.ends_with('\t')) t.remove_suffix(1);
        else if (t.ends_with("\xC2\xA0")) t.remove_suffix(2);
        else break;
    }
    return t;
}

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
        // The cut may fall just after a space. The ellipsis adds three bytes beyond the limit.
        TrimEnd(name);
        name += "\u2026";
    }
    return name;
}

}  // namespace lorikeet
