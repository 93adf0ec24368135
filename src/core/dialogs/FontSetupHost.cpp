#include "dialogs/FontSetupHost.h"

#include "settings/Settings.h"
#include "view/EntryView.h"

namespace lorikeet {

std::uint8_t GuideWindowFontSetupHost::PaintingMode() const { return view_.PaintingMode(); }

void GuideWindowFontSetupHost::SetPaintingMode(std::uint8_t mode) { view_.SetPaintingMode(mode); }

void GuideWindowFontSetupHost::Refresh() {
    guide_.SelectedLine = 1;
    view_.OpenAfterLoad();
}

std::string_view GuideWindowFontSetupHost::FontDir() const { return settings_.FontDir.text(); }

SortedStringList& GuideWindowFontSetupHost::FileFonts() { return settings_.FileFonts; }

}  // namespace lorikeet
