/*
 * Turns stored guide lines into UTF-8, plain or with terminal escape sequences. For the terminal,
 * ForEachRun supplies the runs with their styles, and AppendStyleChange writes just the difference
 * from the style last shown. A line's sequences are closed at its end, so lines can be printed
 * apart or in another order.
 */
#include "text/LineText.h"

#include "fonts/DosPalette.h"
#include "guide/GuideFile.h"
#include "text/LineDecoder.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {
namespace {

std::string_view StyleOn(TextStyle style) {
    switch (style) {
        case TextStyle::Bold: return "\x1b[1m";
        case TextStyle::Underline: return "\x1b[4m";
        case TextStyle::Normal: break;
    }
    return {};
}

std::string_view StyleOff(TextStyle style) {
    switch (style) {
        case TextStyle::Bold: return "\x1b[22m";
        case TextStyle::Underline: return "\x1b[24m";
        case TextStyle::Normal: break;
    }
    return {};
}

// The SGR sequences that take the terminal from the style of one run to the next.
void AppendStyleChange(std::string& out, const RunStyle& from, const RunStyle& to) {
    if (from.Style != to.Style) {
        // The old style is ended before the new one starts: bold to underline writes 22, then 4.
        // Normal adds nothing on either side.
        out += StyleOff(from.Style);
        out += StyleOn(to.Style);
    }
    if (from.Attribute != to.Attribute) {
        if (to.Attribute) {
            out += "\x1b[" + std::to_string(SgrForeground(ForegroundIndex(*to.Attribute))) + ';' +
                   std::to_string(SgrBackground(BackgroundIndex(*to.Attribute))) + 'm';
        } else {
            // 39 and 49 return to the terminal's own default colours.
            out += "\x1b[39;49m";
        }
    }
    if (from.Reverse != to.Reverse) out += to.Reverse ? "\x1b[7m" : "\x1b[27m";
}

}  // namespace

std::string PlainLineText(std::string_view line, CodePage page) { return Utf8LineDecoder::Of(page).Text(line); }

std::string TerminalLineText(std::string_view line, CodePage page) {
    const Utf8LineDecoder& decoder = Utf8LineDecoder::Of(page);
    std::string out;
    RunStyle shown;
    ForEachRun(line, [&](std::string_view run, const RunStyle& style) {
        AppendStyleChange(out, shown, style);
        // Empty runs are not visited, so a style turned on and off with no text between writes
        // nothing.
        shown = style;
        decoder.AppendBytes(out, run);
    });
    AppendStyleChange(out, shown, RunStyle{});
    return out;
}

std::vector<std::string> EntryLineTexts(const GuideFile& guide, LineTextMode mode, CodePage page) {
    std::vector<std::string> lines;
    if (!guide.IsPrepared()) return lines;
    // Capped so that no line beyond the entry buffer's limit is asked for.
    const int count = guide.LineCount <= EntryBuffer::MaxLines ? guide.LineCount : EntryBuffer::MaxLines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::string_view bytes = guide.Entry().LineText(i).view();
        lines.push_back(mode == LineTextMode::Terminal ? TerminalLineText(bytes, page) : PlainLineText(bytes, page));
    }
    return lines;
}

}  // namespace lorikeet
