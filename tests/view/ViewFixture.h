#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSurface.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "view/EntryView.h"

namespace lorikeet::test {

// A view over lines written straight into the entry buffer. Standard fonts
// are 8 x 16, current-text fonts 8 x 20, the surface's own font 8 x 12.
class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() : fonts(NumberedFontSet()), view(guide, fonts, host) {
        guide.Prepare();
        for (FontHandle h = 1; h <= 3; ++h) surface.SetMetrics(h, {8, 16});
        for (FontHandle h = 4; h <= 6; ++h) surface.SetMetrics(h, {8, 20});
        surface.SetMetrics(0, {8, 12});
    }

    void SetLines(const std::vector<std::string>& lines) {
        EntryBuffer& e = guide.Entry();
        e.Clear();
        for (std::size_t i = 0; i < lines.size(); ++i) e.LineText(static_cast<int>(i) + 1).assign(lines[i] + '\0');
        guide.LineCount = static_cast<std::uint16_t>(lines.size());
        guide.SelectedLine = 1;
        view.RequestLayout(EntryView::RelayoutToTop);
    }
    void SetLines(int n, const std::string& text = "line") { SetLines(std::vector<std::string>(static_cast<std::size_t>(n), text)); }

    // A paint of the whole client area, as the first paint after a load.
    void Paint() { view.PaintEntry(surface, {0, 0, host.client.Width, host.client.Height}); }
    void LayOut() {
        Paint();
        surface.draws.clear();
        host.ClearRecords();
    }

    int Top(int i) const { return view.Layout().Top(i); }

    GuideFile guide;
    FontSet fonts;
    FakeHost host;
    FakeSurface surface;
    EntryView view;
};

}  // namespace lorikeet::test
