// Opens a guide made of the fuzz input, loads every entry reachable from it,
// decodes each of its lines and lays out and draws it on the fake surface;
// then exports the whole guide into memory in each form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unistd.h>

#include "FakeSurface.h"
#include "FuzzInput.h"
#include "HtmlCheck.h"
#include "export/GuideExport.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"
#include "view/EntryView.h"
#include "text/LineDecoder.h"
#include "text/LineText.h"

using namespace lorikeet;

namespace {

void DecodeLine(std::string_view line, AttributeCodes codes) {
    const std::uint8_t length = DecodedLength(line);
    RunStyle style;
    std::uint8_t position = 1;
    std::size_t steps = 0;
    while (position < length) {
        const std::uint8_t before = position;
        const std::string_view run = NextRun(line, position, style, codes);
        if (codes == AttributeCodes::Bold && (style.Attribute || style.Reverse))
            fuzz::Finding("colours without DOS colours");
        if (position <= before) fuzz::Finding("the decoder did not move on");
        if (position > length) fuzz::Finding("the decoder passed the line's end");
        if (++steps > MaxDecodedLine) fuzz::Finding("more runs than bytes");
        if (run.find('\0') != std::string_view::npos) fuzz::Finding("a run holds a zero byte");
        if (run.size() > MaxDecodedLine) fuzz::Finding("a run longer than a line");
    }
}

void DecodeLine(std::string_view line) {
    DecodeLine(line, AttributeCodes::Colours);
    DecodeLine(line, AttributeCodes::Bold);
    // The text is the same whatever ^A means.
    std::string colours, bold;
    ForEachRun(line, [&](std::string_view run, const RunStyle&) { colours += run; });
    ForEachRun(line, [&](std::string_view run, const RunStyle&) { bold += run; }, AttributeCodes::Bold);
    if (colours != bold) fuzz::Finding("the text depends on DOS colours");
    (void)PlainLineText(line);
    (void)TerminalLineText(line, CodePage::CP866);
}

void CheckLayout(const GuideFile& guide, const EntryView& view) {
    const int count = guide.LineCount;
    if (view.LaidOutLines() > count) fuzz::Finding("more lines laid out than there are");
    for (int i = 1; i <= count; ++i)
        if (view.Layout().Top(i) > view.Layout().Top(i + 1)) fuzz::Finding("a line starts above the one before");
}

// A fake surface that checks every run it is given instead of keeping it.
class CheckingSurface : public test::FakeSurface {
public:
    CheckingSurface() { recording = false; }
    void DrawText(std::int16_t x, std::int16_t y, std::string_view text) override {
        if (text.empty() || text.find('\0') != std::string_view::npos) fuzz::Finding("an empty or zero-holding run drawn");
        if (GetBkMode() != BackgroundMode::Transparent) fuzz::Finding("text drawn on an opaque background");
        FakeSurface::DrawText(x, y, text);
    }
    void FillRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, COLORREF colour) override {
        if (width < 0 || height < 0) fuzz::Finding("a rectangle of negative size");
        FakeSurface::FillRect(x, y, width, height, colour);
    }
};

// Lays the entry out and draws it as the first paint after a load; with
// `keys`, moves the selection as keys would and paints again.
void ShowEntry(GuideFile& guide, test::FakeMetrics metrics, bool keys, bool dosColours = true) {
    const FontSet fonts = test::NumberedFontSet();
    test::FakeHost host;
    CheckingSurface surface;
    for (FontHandle h = 0; h <= 6; ++h) surface.SetMetrics(h, metrics);
    EntryView view(guide, fonts, host);
    view.SetDosColours(dosColours);
    view.OpenAfterLoad();
    const Rect client{0, 0, host.client.Width, host.client.Height};
    view.PaintEntry(surface, client);
    CheckLayout(guide, view);
    if (!keys) return;
    for (const std::uint8_t key : {std::uint8_t{3}, std::uint8_t{1}, std::uint8_t{9}, std::uint8_t{8}}) view.KeyCommand(key);
    view.PaintEntry(surface, client);
}

// Every form is written; every page is sound HTML whose links lead to pages written.
void ExportEveryForm(GuideFile& guide) {
    for (const ExportFormat format : {ExportFormat::Html, ExportFormat::Markdown, ExportFormat::Text}) {
        MemorySink sink;
        ExportOptions options;
        options.Format = format;
        options.Style.Page = CodePage::CP866;
        if (ExportGuide(guide, options, sink).Status != ExportStatus::Written) fuzz::Finding("an export into memory failed");
        if (format != ExportFormat::Html) continue;
        for (const auto& [name, text] : sink.Files) {
            if (name == "lorikeet.css") continue;
            if (!test::HtmlFaults(text, [&](std::string_view href) { return sink.Files.contains(href); }).empty())
                fuzz::Finding("an exported page that is not sound HTML");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path = fuzz::ScratchDir() / "input.ng";
    if (!fuzz::WriteInput(path, data, size)) return 0;

    // The input's own bytes, not decoded from the file's XOR, go through the
    // decoder too, so that the fuzzer steers the codes directly.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < raw.size(); at += MaxDecodedLine) DecodeLine(raw.substr(at, MaxDecodedLine));

    static GuideFile guide;
    guide.Prepare();
    ErrorCode error = 0;
    guide.Open(path.string(), error);
    if (error != 0) return 0;
    for (const std::int32_t offset : ReachableEntries(guide)) {
        guide.GoToEntry(offset);
        if (guide.LineCount > EntryBuffer::MaxLines) fuzz::Finding("more lines than the buffer holds");
        for (int i = 1; i <= guide.LineCount; ++i) DecodeLine(guide.Entry().LineText(i).view());
        ShowEntry(guide, {8, 16}, true);
        ShowEntry(guide, {7.4, 16}, false, false);
        // Tall lines reach the layout limit, wide ones the coordinate limit.
        ShowEntry(guide, {300, 60}, false);
    }
    ExportEveryForm(guide);
    // Through the history and the last entry's own links.
    for (int i = 0; i < 3; ++i) guide.GoPrevious();
    for (int i = 0; i < 2; ++i) guide.GoNext();
    guide.GoBackward();
    guide.GoForward();
    // Offsets no link names must be as safe.
    for (const std::int32_t offset : {0, -1, guide.FileSize, guide.FileSize / 2}) guide.GoToEntry(offset);

    // The same bytes grown sparse past what offsets reach (costing no memory):
    // refused, and at once, or the run times out.
    guide.Dispose();
    if (::truncate(path.c_str(), off_t{3} << 30) == 0) {
        guide.Prepare();
        guide.Open(path.string(), error);
        if (error == Error::None) fuzz::Finding("a file larger than offsets reach opened");
        guide.Dispose();
    }
    return 0;
}
