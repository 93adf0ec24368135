/*
 * Turns a guide's menus into a tree of UTF-8 captions and finds the tree item that leads to a
 * given entry. Menus and items count from 1 on both sides, so a mark names the item by the numbers
 * its command was made from.
 */
#include "view/GuideOutline.h"

#include "base/Commands.h"
#include "guide/GuideFile.h"
#include "text/CodePage.h"

namespace lorikeet {

std::vector<OutlineMenu> OutlineOf(const GuideFile& guide) {
    std::vector<OutlineMenu> outline;
    for (int i = 1; i <= GuideFile::MaxMenus && guide.Menu(i).IsPresent(); ++i) {
        const GuideMenu& menu = guide.Menu(i);
        // Slot 0 holds the menu's own caption; its items start at slot 1.
        OutlineMenu m{StoredToUtf8(menu.Slot(0).Caption.view()), {}};
        for (int j = 1; j <= GuideMenu::MaxItems && menu.HasItem(j); ++j)
            m.Items.push_back({StoredToUtf8(menu.Slot(j).Caption.view()), menu.Slot(j).Offset, GuideMenuCommandId(i, j)});
        outline.push_back(std::move(m));
    }
    return outline;
}

OutlineMark MarkFor(const std::vector<OutlineMenu>& outline, std::int32_t entryShown) {
    // Without this, an entry of 0 would match an item whose offset is 0, which has no link.
    if (entryShown <= 0) return {};
    for (std::size_t i = 0; i < outline.size(); ++i)
        for (std::size_t j = 0; j < outline[i].Items.size(); ++j)
            if (outline[i].Items[j].Offset == entryShown) return {static_cast<int>(i + 1), static_cast<int>(j + 1)};
    return {};
}

}  // namespace lorikeet
