/*
 * Inserts a guide's menus into an in-memory menu bar, runs their commands and takes them out
 * again, checking titles, command numbers and check marks. The fixture writes a small guide to a
 * temporary folder and opens it. The bar is a plain vector, so positions can be compared without a
 * window. The layout handed to the insert, command and remove calls has to describe the bar as it
 * was built, because the place of the first guide menu comes from it. Commands are numbered 400 +
 * 100 * menu + item: 503 is item 3 of menu 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "view/MenuBar.h"
#include "guide/GuideFile.h"
#include "view/GuideMenus.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Link;
using test::Target;
using test::TempDir;

// A bar as the classic platform keeps it: the frame's menus, and while a child
// is maximised its system menu in front and its restore control at the end.
class FakeMenuBar : public MenuBar {
public:
    struct Popup {
        std::string title;
        std::vector<MenuItemSpec> items;
        std::vector<std::string> texts;
    };
    FakeMenuBar(bool cua, bool maximised) {
        if (maximised) bar.push_back({"<system>", {}, {}});
        for (const char* t : cua ? std::vector<const char*>{"&File", "&Search", "&Options", "&Bookmarks", "&Window",
                                                            "&Help"}
                                 : std::vector<const char*>{"&Guides", "&Options", "&Bookmarks"})
            bar.push_back({t, {}, {}});
        if (maximised) bar.push_back({"<restore>", {}, {}});
    }
    int ItemCount() const override { return static_cast<int>(bar.size()); }
    void InsertPopup(int position, std::string_view title, const std::vector<MenuItemSpec>& items) override {
        Popup p{std::string(title), items, {}};
        // Copies the texts into strings the bar owns, so the checks need nothing that the caller's
        // specs may point to.
        for (const auto& i : items) p.texts.emplace_back(i.text);
        // A position equal to ItemCount() appends, which is where the guide's menus go in the bar
        // without a Help menu; a larger one would be undefined for the vector.
        bar.insert(bar.begin() + position, p);
    }
    // Later menus move down by one, so the next of a block to be removed is found at the same
    // position. The position must be below ItemCount().
    void DeleteAt(int position) override { bar.erase(bar.begin() + position); }
    void CheckItem(int position, int item, bool on) override {
        // Items count from 0 here but from 1 in command numbers, so 503 ends up at items[2]. An
        // index out of range throws instead of marking something else.
        bar.at(static_cast<std::size_t>(position)).items.at(static_cast<std::size_t>(item)).checked = on;
    }
    void Redraw() override { ++redraws; }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& p : bar) t.push_back(p.title);
        return t;
    }
    std::vector<Popup> bar;
    int redraws = 0;
};

class GuideMenusTest : public ::testing::Test {
protected:
    // Menus "One", "Two", "Three"; menu 1 has five items leading to entries.
    void SetUp() override {
        std::vector<Link> five;
        for (int j = 1; j <= 5; ++j) five.push_back({"Item &" + std::to_string(j), Target::To(3)});
        b.Menu("One", five);
        // Offset 0 leads nowhere, which makes 601 a command that must not load.
        b.Menu("Two", {{"Nowhere", Target::At(0)}});
        b.Menu("Three", {{"x", Target::To(3)}});
        b.ShortEntry({{"entry", Target::At(0)}});
        b.WriteTo(dir / "m.ng");
        guide.Prepare();
        // Starts as an error, so the assertion holds only if Open itself reports 0.
        ErrorCode e = 1;
        guide.Open((dir / "m.ng").string(), e);
        // A fatal failure in SetUp keeps the test body from running on a guide that did not open.
        ASSERT_EQ(e, 0);
        // Both count from 1; the menus take their check mark from them when inserted.
        guide.CheckedMenu = 1;
        guide.CheckedItem = 1;
    }
    // Members are destroyed in reverse order, so guide goes before the folder holding its file.
    TempDir dir;
    GuideBuilder b;
    GuideFile guide;
};

TEST_F(GuideMenusTest, PositionsInBothBarsAndWhenMaximised) {
    using V = std::vector<std::string>;
    const struct { bool cua, max; V titles; } cases[] = {
        {false, false, V{"&Guides", "&Options", "&Bookmarks", "One", "Two", "Three"}},
        {true, false, V{"&File", "&Search", "&Options", "&Bookmarks", "&Window", "One", "Two", "Three", "&Help"}},
        {false, true, V{"<system>", "&Guides", "&Options", "&Bookmarks", "One", "Two", "Three", "<restore>"}},
        {true, true, V{"<system>", "&File", "&Search", "&Options", "&Bookmarks", "&Window", "One", "Two", "Three",
                       "&Help", "<restore>"}},
    };
    for (const auto& c : cases) {
        FakeMenuBar bar(c.cua, c.max);
        const V before = bar.Titles();
        const MenuBarLayout layout{c.cua, c.max};
        AddGuideMenus(guide, bar, layout);
        EXPECT_EQ(bar.Titles(), c.titles);
        // The first guide menu is at 3, or at 5 with the CUA menus, and one further behind a
        // system menu. The reference points into the bar's vector, so it must not be used after
        // the removal below.
        const auto& one = bar.bar[static_cast<std::size_t>(layout.FirstGuideMenu())];
        ASSERT_EQ(one.items.size(), 5u);
        // Each item shows its keys; the second one stands for Alt+F4, which the desktop keeps.
        EXPECT_EQ(one.texts[2], "Item &3\tAlt+F3 or Alt+3");
        EXPECT_EQ(one.texts[3], "Item &4\tAlt+F4 or Alt+4");
        EXPECT_EQ(one.items[2].command, 503);
        EXPECT_TRUE(one.items[0].checked);
        EXPECT_FALSE(one.items[1].checked);
        EXPECT_EQ(bar.bar[static_cast<std::size_t>(layout.FirstGuideMenu() + 2)].items[0].command, 701);
        RemoveGuideMenus(bar, layout);
        EXPECT_EQ(bar.Titles(), before);
        // Three menus went in and three came out with two redraws in all, so the bar is not
        // redrawn for each menu.
        EXPECT_EQ(bar.redraws, 2);
    }
}

TEST_F(GuideMenusTest, CommandsMoveTheCheckMarkAndLoadTheEntry) {
    FakeMenuBar bar(true, false);
    const MenuBarLayout layout{true, false};
    AddGuideMenus(guide, bar, layout);
    // Places 0 to 4 hold &File to &Window. The reference lasts until a menu is inserted or
    // deleted, so the check after the reinsertion goes through the bar again.
    auto& one = bar.bar[5];
    // Alt+F3: item 3 of menu 1.
    EXPECT_EQ(GuideMenuCommand(503, guide, &bar, layout), Follow::Loaded);
    EXPECT_EQ(guide.CheckedItem, 3);
    EXPECT_FALSE(one.items[0].checked);
    EXPECT_TRUE(one.items[2].checked);
    EXPECT_EQ(guide.History().Current(), b.OffsetOf(3));
    // No such item, an item leading nowhere, item 0, a number outside the range: nothing moves.
    for (CommandId n : {512, 601, 500, 521, 1001, 2420, 2421, 0}) {
        // 512 asks for item 12 of a menu with five, 521 for one past the twenty a menu can number,
        // and 1001 for menu 6 of three.
        EXPECT_NE(GuideMenuCommand(n, guide, &bar, layout), Follow::Loaded) << n;
        EXPECT_EQ(guide.CheckedMenu, 1);
        EXPECT_EQ(guide.CheckedItem, 3);
    }
    // Menus inserted again carry the window's own check mark.
    RemoveGuideMenus(bar, layout);
    AddGuideMenus(guide, bar, layout);
    EXPECT_TRUE(bar.bar[5].items[2].checked);
}

TEST_F(GuideMenusTest, RemovingEndsOnABarThatDoesNotShrink) {
    // A bar whose item at the first guide position cannot be deleted.
    struct StuckBar : FakeMenuBar {
        StuckBar() : FakeMenuBar(false, false) {}
        // The count stays at 6, three menus of the bar and three of the guide, so a removal that
        // waited for it to fall would never end.
        void DeleteAt(int) override {}
    } bar;
    AddGuideMenus(guide, bar, {false, false});
    RemoveGuideMenus(bar, {false, false});
    EXPECT_EQ(bar.ItemCount(), 6);
}

TEST_F(GuideMenusTest, TwentyMenusOfTwentyItems) {
    GuideBuilder full;
    std::vector<Link> items;
    for (int j = 1; j <= 20; ++j) items.push_back({"i" + std::to_string(j), Target::At(400)});
    for (int i = 1; i <= 20; ++i) full.Menu("M" + std::to_string(i), items);
    full.ShortEntry({});
    full.WriteTo(dir / "full.ng");
    GuideFile g;
    g.Prepare();
    ErrorCode e = 1;
    g.Open((dir / "full.ng").string(), e);
    ASSERT_EQ(e, 0);
    FakeMenuBar bar(false, false);
    AddGuideMenus(g, bar, {false, false});
    // Three menus of the bar and twenty of the guide; the last is at 22, and its last item has the
    // command 400 + 2000 + 20.
    ASSERT_EQ(bar.ItemCount(), 23);
    EXPECT_EQ(bar.bar[22].items.size(), 20u);
    EXPECT_EQ(bar.bar[22].items[19].command, 2420);
}

}  // namespace
}  // namespace lorikeet
