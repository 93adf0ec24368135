#include "export/EntryText.h"

#include "base/Ascii.h"
#include "guide/GuideFile.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

constexpr std::size_t HeadingLimit = 60;

int LineCountOf(const GuideFile& guide) {
    if (!guide.IsPrepared()) return 0;
    return guide.LineCount <= EntryBuffer::MaxLines ? guide.LineCount : EntryBuffer::MaxLines;
}

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int OwnLineCount(const GuideFile& guide) {
    const int count = LineCountOf(guide);
    if (count == 0 || !guide.Entry().IsLong) return count;
    // A long entry's own lines lead nowhere; the first line with a target is
    // the first reference, after the blank line and the "See Also:" line.
    const EntryBuffer& e = guide.Entry();
    for (int i = 1; i <= count; ++i) {
        if (e.LineTarget(i) == 0) continue;
        if (i >= 3 && e.LineText(i - 1).text() == "See Also:" && e.LineText(i - 2).text().empty()) return i - 3;
        break;
    }
    return count;
}

std::string ShownText(std::string_view stored, const ExportStyle& style) {
    // The text is the same whatever ^A means; only the page changes it.
    std::string out = Utf8LineDecoder::Of(style.Page).Text(stored);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string ShownLineText(const GuideFile& guide, int line, const ExportStyle& style) {
    if (line < 1 || line > LineCountOf(guide)) return {};
    return ShownText(guide.Entry().LineText(line).view(), style);
}

std::string EntryText(const GuideFile& guide, const ExportStyle& style) {
    std::string out;
    const int count = LineCountOf(guide);
    for (int i = 1; i <= count; ++i) {
        out += ShownLineText(guide, i, style);
        out += '\n';
    }
    return out;
}

std::string EntryHeading(const GuideFile& guide, const ExportStyle& style) {
    const int count = OwnLineCount(guide);
    for (int i = 1; i <= count; ++i) {
        const std::string text = ShownLineText(guide, i, style);
        bool any = false;
        for (char c : text) any = any || IsAsciiAlphanumeric(c);
        if (!any) continue;
        std::string heading;
        for (char c : text) {
            if (c == ' ' && (heading.empty() || heading.back() == ' ')) continue;
            heading += c;
        }
        if (heading.size() > HeadingLimit) {
            heading = std::string(CutUtf8(heading, HeadingLimit));
            while (!heading.empty() && heading.back() == ' ') heading.pop_back();
            heading += "\u2026";
        }
        return heading;
    }
    return {};
}

}  // namespace lorikeet
