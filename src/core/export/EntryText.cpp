/*
 * Turns the entry in the guide's buffer into UTF-8 lines, whole texts and a heading. The line
 * functions go through ShownText, so a single line, the full entry and the heading agree on
 * decoding and trailing blanks. LineCountOf bounds each access to the buffer and gives 0 for a
 * guide that is not prepared, which makes the results empty.
 */
#include "export/EntryText.h"

#include <algorithm>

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

std::string EntryText(const GuideFile& guide, const ExportStyle& style) { return EntryLinesText(guide, style).Text; }

EntryLines EntryLinesText(const GuideFile& guide, const ExportStyle& style) {
    EntryLines out;
    const int count = LineCountOf(guide);
    out.Starts.reserve(static_cast<std::size_t>(count) + 1);
    // Counts the newline with each line: "ab" and "é" give the starts 0, 3, 5, though the text is
    // 6 bytes long.
    int characters = 0;
    for (int i = 1; i <= count; ++i) {
        const std::string line = ShownLineText(guide, i, style);
        // Every byte but a continuation byte starts a character.
        characters += static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
                          return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                      })) + 1;
        out.Text += line;
        out.Text += '\n';
        out.Starts.push_back(characters);
    }
    return out;
}

int EntryLines::LineStart(int line) const { return Starts[static_cast<std::size_t>(std::clamp(line - 1, 0, LineCount()))]; }

int EntryLines::LineEnd(int line) const { return Starts[static_cast<std::size_t>(std::clamp(line, 0, LineCount()))]; }

int EntryLines::LineAt(int offset) const {
    // Without lines the clamp below would get the bounds 1 and 0, which std::clamp doesn't allow.
    if (LineCount() == 0) return 0;
    // The first start after `offset` ends its line.
    const auto after = std::upper_bound(Starts.begin(), Starts.end() - 1, offset);
    return std::clamp(static_cast<int>(after - Starts.begin()), 1, LineCount());
}

std::string EntryHeading(const GuideFile& guide, const ExportStyle& style) {
    // Only the entry's own lines are offered, so See Also lines can't become part of the name.
    return EntryName(OwnLineCount(guide), [&](int i) { return ShownLineText(guide, i, style); });
}

}  // namespace lorikeet
