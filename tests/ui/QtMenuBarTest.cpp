#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "platform/QtMenuBar.h"

namespace lorikeet {
namespace {

QStringList Titles(const QMenuBar& bar) {
    QStringList t;
    for (QAction* a : bar.actions()) t << (a->isSeparator() ? "|" : a->text());
    return t;
}

TEST(QtMenuBarTest, PositionsCountTheMaximisedChildsControls) {
    QMenuBar qbar;
    qbar.resize(600, 30);
    std::vector<int> commands;
    bool maximised = false;
    QtMenuBar bar(&qbar, [&](int c) { commands.push_back(c); }, [&] { return maximised; });
    QMenu* file = bar.AppendPopup("&File", {{"&Open\tF3", 24339}, {"", 0}, {"&Exit", 1}});
    bar.AppendPopup("&Help", {{"&About", 210}}, true);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_EQ(file->actions()[0]->text(), "&Open\tF3");
    EXPECT_FALSE(file->actions()[0]->isCheckable());

    EXPECT_EQ(bar.ItemCount(), 2);
    maximised = true;
    EXPECT_EQ(bar.ItemCount(), 4);
    // Position 2 stands before Help while the system menu takes position 0.
    bar.InsertPopup(2, "Caf\x82", {{"One", 501, true}, {"Two", 502}});
    EXPECT_EQ(Titles(qbar), (QStringList{"&File", QString::fromUtf8("Caf\u00e9"), "|", "&Help"}));
    // Help stands at the right end.
    EXPECT_GT(qbar.actionGeometry(qbar.actions()[3]).left(), qbar.actionGeometry(qbar.actions()[1]).right() + 50);
    bar.CheckItem(2, 1, true);
    bar.CheckItem(2, 0, false);
    QMenu* guide = qbar.actions()[1]->menu();
    EXPECT_FALSE(guide->actions()[0]->isChecked());
    EXPECT_TRUE(guide->actions()[1]->isChecked());
    // A click runs the command; only the command moves the check mark.
    guide->actions()[0]->trigger();
    EXPECT_EQ(commands, std::vector<int>{501});
    EXPECT_FALSE(guide->actions()[0]->isChecked());
    // Positions outside the bar and the counted corner controls are left alone.
    bar.DeleteAt(0);
    bar.DeleteAt(4);
    bar.DeleteAt(42);
    EXPECT_EQ(qbar.actions().size(), 4);
    bar.DeleteAt(2);
    EXPECT_EQ(Titles(qbar), (QStringList{"&File", "|", "&Help"}));
}

}  // namespace
}  // namespace lorikeet
