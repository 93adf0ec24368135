#include "export/EntryText.h"

#include "base/Ascii.h"
#include "guide/GuideFile.h"
#include "guide/RecordHead.h"
#include "text/EntryName.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

int LineCountOf(const GuideFile& guide) {
    if (!guide.IsPrepared()) return 0;
    return guide.LineCount <= EntryBuffer::MaxLines ? guide.LineCount : EntryBuffer::MaxLines;
}

}  // namespace

int OwnLineCount(const GuideFile& guide) {
    const int count = LineCountOf(guide);
    if (count == 0) return 0;
    const EntryBuffer& e = guide.Entry();
    return OwnLineCount(
        e.IsLong != 0, count, [&](int i) { return e.LineText(i).view(); }, [&](int i) { return e.LineTarget(i); });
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
    return EntryName(OwnLineCount(guide), [&](int i) { return ShownLineText(guide, i, style); });
}

}  // namespace lorikeet
