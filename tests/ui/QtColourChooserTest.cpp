/*
 * Drives the colour dialog without a user: a test builds a chooser from a ColourChoice, sets
 * colours, ends it with accept or reject, and reads the outcome through TakeResult. Custom colours
 * live in two places, QColorDialog's static cells and the table the choice points to, or
 * RunCustomColours when that pointer is null. A new chooser fills the cells from its table, so a
 * test edits them after construction and looks for the edits in the table after TakeResult. Both
 * the cells and the run's table outlast a single test.
 */
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/FontSetup.h"
#include "platform/QtColourChooser.h"

namespace lorikeet {
namespace {

ColourChoice Start(COLORREF colour, CustomColours* table) {
    ColourChoice c;
    c.Colour = colour;
    // Only the pointer is stored, so the table must outlive the choice and its choosers.
    c.Custom = table;
    c.Flags = CC_RGBINIT | CC_FULLOPEN;
    return c;
}

TEST(QtColourChooserTest, StartsFromTheColourWithTheTablesCustomColours) {
    CustomColours table = StartingCustomColours();
    table[5] = RGB(9, 8, 7);
    QtColourChooser chooser(Start(RGB(12, 34, 56), &table));
    EXPECT_EQ(chooser.Colour(), RGB(12, 34, 56));
    EXPECT_TRUE(chooser.testOption(QColorDialog::DontUseNativeDialog));
    ASSERT_EQ(QColorDialog::customCount(), 16);
    EXPECT_EQ(QColorDialog::customColor(0), QColor(0, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(5), QColor(9, 8, 7));
    // The starting cells checked in these tests hold a blue of 16 times their index: 16 in cell 1,
    // 64 in cell 4, 240 here.
    EXPECT_EQ(QColorDialog::customColor(15), QColor(0, 0, 240));

    ColourChoice noInit = Start(RGB(12, 34, 56), &table);
    // Without CC_RGBINIT the given colour is ignored and the chooser starts from black.
    noInit.Flags = CC_FULLOPEN;
    EXPECT_EQ(QtColourChooser(noInit).Colour(), RGB(0, 0, 0));
}

TEST(QtColourChooserTest, OkGivesTheColourAndCustomEditsAreKeptEvenOnCancel) {
    CustomColours table = StartingCustomColours();
    ColourChoice choice = Start(RGB(1, 1, 1), &table);
    {
        QtColourChooser chooser(choice);
        chooser.setCurrentColor(QColor(200, 100, 50));
        QColorDialog::setCustomColor(2, QColor(0, 255, 0));  // the user adds a custom colour
        chooser.accept();
        ASSERT_TRUE(chooser.TakeResult(choice));
    }
    EXPECT_EQ(choice.Colour, RGB(200, 100, 50));
    EXPECT_EQ(table[2], RGB(0, 255, 0));
    {
        QtColourChooser chooser(choice);
        chooser.setCurrentColor(QColor(7, 7, 7));
        QColorDialog::setCustomColor(3, QColor(255, 0, 0));
        chooser.reject();
        EXPECT_FALSE(chooser.TakeResult(choice));
    }
    // Cancel drops 7, 7, 7 and keeps the colour accepted before, while the edit of cell 3 still
    // reaches the table.
    EXPECT_EQ(choice.Colour, RGB(200, 100, 50));
    EXPECT_EQ(table[3], RGB(255, 0, 0));
    EXPECT_EQ(table[4], RGB(0, 0, 64));
}

// Two tables: each chooser shows its own, so one cannot leak into the other.
TEST(QtColourChooserTest, WithoutATableTheRunsOwnIsShared) {
    EXPECT_EQ(QtColourChooser::RunCustomColours(), StartingCustomColours());
    CustomColours other{};
    // White in every cell would show up below, where cell 1 must have a blue of 16.
    other.fill(RGB(255, 255, 255));
    {
        ColourChoice elsewhere = Start(0, &other);
        QtColourChooser chooser(elsewhere);
        chooser.reject();
        chooser.TakeResult(elsewhere);
    }
    ColourChoice choice = Start(0, nullptr);
    {
        QtColourChooser chooser(choice);
        EXPECT_EQ(QColorDialog::customColor(1), QColor(0, 0, 16));
        QColorDialog::setCustomColor(1, QColor(1, 2, 3));
        chooser.reject();
        chooser.TakeResult(choice);
    }
    EXPECT_EQ(QtColourChooser::RunCustomColours()[1], RGB(1, 2, 3));
    {
        QtColourChooser again(choice);
        EXPECT_EQ(QColorDialog::customColor(1), QColor(1, 2, 3));
    }
    // The run's table outlives this test, so it is put back for the check at the top to hold when
    // the test is repeated.
    QtColourChooser::RunCustomColours() = StartingCustomColours();
}

TEST(QtColourChooserTest, RunShowsItModally) {
    CustomColours table = StartingCustomColours();
    ColourChoice choice = Start(RGB(0, 0, 0), &table);
    // RunColourChooser blocks in the dialog's own event loop, so a timer has to act from inside
    // it. Ticks before the dialog is up find no chooser and do nothing. deleteLater is needed
    // because the timer is still emitting its signal.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* chooser = qobject_cast<QtColourChooser*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            chooser->setCurrentColor(QColor(0, 128, 128));
            chooser->accept();
        }
    });
    timer->start(10);
    ASSERT_TRUE(RunColourChooser(nullptr, choice));
    EXPECT_EQ(choice.Colour, RGB(0, 128, 128));
}

}  // namespace
}  // namespace lorikeet
