#include "view/GuideMenus.h"

#include <string>
#include <vector>

#include "resources/Accelerators.h"
#include "view/MenuBar.h"
#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

// Captions keep their zero; menu texts end before it.
std::string_view MenuText(const CaptionString& caption) { return caption.text(); }

}  // namespace

void AddGuideMenus(const GuideFile& guide, MenuBar& bar, MenuBarLayout layout) {
    int p = layout.FirstGuideMenu();
    std::vector<std::string> texts;
    std::vector<MenuItemSpec> items;
    for (int i = 1; i <= GuideFile::MaxMenus && guide.Menu(i).IsPresent(); ++i) {
        const GuideMenu& menu = guide.Menu(i);
        texts.clear();
        for (int j = 1; j <= GuideMenu::MaxItems && menu.HasItem(j); ++j) {
            std::string text(MenuText(menu.Slot(j).Caption));
            if (const std::string keys = GuideMenuKeyText(i, j); !keys.empty()) text += '\t' + keys;
            texts.push_back(std::move(text));
        }
        // The texts are all there before any item looks at one.
        items.clear();
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const int item = static_cast<int>(j) + 1;
            items.push_back({texts[j], GuideMenuCommandId(i, item), i == guide.CheckedMenu && item == guide.CheckedItem});
        }
        bar.InsertPopup(p++, MenuText(menu.Slot(0).Caption), items);
    }
    bar.Redraw();
}

void RemoveGuideMenus(MenuBar& bar, MenuBarLayout layout) {
    const int p = layout.FirstGuideMenu();
    const int t = layout.ItemsAfterGuideMenus();
    // A bar that will not shrink (its position p is no menu) must not hold us here.
    for (int count = bar.ItemCount(); count > p + t; count = bar.ItemCount()) {
        bar.DeleteAt(p);
        if (bar.ItemCount() >= count) break;
    }
    bar.Redraw();
}

void CheckGuideMenuItem(int menu, int item, bool on, MenuBar& bar, MenuBarLayout layout) {
    bar.CheckItem(layout.FirstGuideMenu() + menu - 1, item - 1, on);
}

Follow GuideMenuCommand(CommandId n, GuideFile& guide, MenuBar* bar, MenuBarLayout layout) {
    const auto ref = DecodeGuideMenuCommand(n);
    if (!ref || guide.Menu(ref->Menu).Slot(ref->Item).Offset <= 0) return Follow::NoLink;
    const int i = ref->Menu;
    const int j = ref->Item;
    // The check mark stays with the entry shown: it moves only when the entry loads.
    const Follow followed = guide.FollowLink(guide.Menu(i).Slot(j).Offset);
    if (followed != Follow::Loaded) return followed;
    if (bar) CheckGuideMenuItem(guide.CheckedMenu, guide.CheckedItem, false, *bar, layout);
    guide.CheckedMenu = static_cast<std::uint16_t>(i);
    guide.CheckedItem = static_cast<std::uint16_t>(j);
    if (bar) CheckGuideMenuItem(i, j, true, *bar, layout);
    return Follow::Loaded;
}

}  // namespace lorikeet
