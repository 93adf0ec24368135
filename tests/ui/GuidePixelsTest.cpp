// What a guide window paints, read back pixel by pixel from Qt's offscreen
// surface: DOS colours, reverse and line characters through the real fonts.
#include <QApplication>
#include <QImage>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "guide/GuideFile.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"
#include "ui/MainFrame.h"
#include "ui/ViewerApp.h"

namespace lorikeet {
namespace {

const QColor Blue(0x00, 0x00, 0xAA);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Black(0x00, 0x00, 0x00);

// Glyphs are drawn smoothed: their pixels are near their colour, few exactly it.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 0x50 && std::abs(a.green() - b.green()) < 0x50 &&
           std::abs(a.blue() - b.blue()) < 0x50;
}

// Lines 2 and 3 hold an attribute and a reverse run; 4 to 8 a column of │ after text of several styles.
const std::vector<std::string> Lines = {
    "plain first line",
    "ab ^A1FXXXXXXXX^A1F cd",
    "ab ^RXXXXXXXX^R cd",
    "  ^A1F \xB3 ^A1F",
    "  ^B \xB3",
    "  ^U \xB3",
    "\xFF\x02 \xB3",
    "^N^N   \xB3",
};

class GuidePixels : public ::testing::Test {
protected:
    // Opens the guide maximised with DosColours as given and grabs its view.
    void Show(int dosColours, int dosScreen = 0) {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(dir / "config" / "LKT.INI") << "[General]\nDosColours=" << dosColours << "\nDosScreen=" << dosScreen
                                                  << "\n[Directories]\nFont="
                                                  << dir.path().string() << "\n[MinMax]\nUserZoom3=1\n";
        test::GuideBuilder b;
        b.Menu("Menu", {{"Entry", test::Target::To(1)}});
        b.LongEntry(Lines);
        b.WriteTo(dir / "pixels.ng");
        app = std::make_unique<ViewerApp>(dir / "config" / "LKT.INI", services);
        app->Start({(dir / "pixels.ng").string()});
        app->Frame().resize(900, 700);
        QApplication::processEvents();
        window = app->Frame().ActiveChild();
        ASSERT_NE(window, nullptr);
        Grab();
        ASSERT_GE(window->Guide().LineCount, static_cast<int>(Lines.size()));
        for (int i = 1; i <= 9; ++i) std::printf("top %d = %d\n", i, Top(i));
    }
    void Grab() { image = window->ViewWidget()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void TearDown() override {
        app.reset();
        QApplication::processEvents();
    }

    // The rows of line i, from its top to the next line's, the gap included.
    int Top(int i) const { return window->View().Layout().Top(i); }
    int Bottom(int i) const { return Top(i + 1); }

    // Pixels of line i near `colour`.
    int Count(int line, const QColor& colour) const {
        int n = 0;
        for (int y = Top(line); y < Bottom(line); ++y)
            for (int x = 0; x < image.width(); ++x) n += Near(image.pixelColor(x, y), colour);
        return n;
    }
    // The columns of row y in `colour`.
    std::vector<int> ColumnsOf(int y, const QColor& colour) const {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) columns.push_back(x);
        return columns;
    }
    // Line i's box of `box`: its columns, the same on the line's first row and
    // on the last row of the gap below it; empty when the two differ.
    std::vector<int> BoxColumns(int line, const QColor& box) const {
        const std::vector<int> top = ColumnsOf(Top(line), box);
        return top == ColumnsOf(Bottom(line) - 1, box) ? top : std::vector<int>{};
    }
    // Pixels near `colour` within the columns of line i's box of `box`.
    int CountInside(int line, const QColor& box, const QColor& colour) const {
        const std::vector<int> columns = BoxColumns(line, box);
        if (columns.empty()) return 0;
        int n = 0;
        for (int y = Top(line); y < Bottom(line); ++y)
            for (int x = columns.front(); x <= columns.back(); ++x) n += Near(image.pixelColor(x, y), colour);
        return n;
    }

    test::TempDir dir;
    test::ScriptedServices services;
    std::unique_ptr<ViewerApp> app;
    GuideWindow* window = nullptr;
    QImage image;
};

TEST_F(GuidePixels, AnAttributeRunIsWhiteOnBlueAndReverseIsWhiteOnBlack) {
    Show(1);
    // 8 characters on blue from the line's top to the next line's, white glyphs on it.
    const std::vector<int> blue = BoxColumns(2, Blue);
    ASSERT_GT(blue.size(), 8u * 7);
    EXPECT_EQ(blue.back() - blue.front() + 1, static_cast<int>(blue.size()));  // one box, no holes
    EXPECT_GT(CountInside(2, Blue, White), 40);
    // Reverse: the window's white on a box of the text's black.
    const std::vector<int> black = BoxColumns(3, Black);
    ASSERT_GT(black.size(), 8u * 7);
    EXPECT_EQ(black.back() - black.front() + 1, static_cast<int>(black.size()));
    EXPECT_GT(CountInside(3, Black, White), 40);
    EXPECT_TRUE(services.MessageTexts().empty());
}

TEST_F(GuidePixels, WithDosColoursOffThereIsNeitherColourNorReverse) {
    Show(0);
    EXPECT_EQ(Count(2, Blue), 0);
    EXPECT_TRUE(ColumnsOf(Top(2), Blue).empty());
    EXPECT_TRUE(ColumnsOf(Bottom(3) - 1, Black).empty());
    EXPECT_TRUE(ColumnsOf(Top(3), Black).empty());
    // The text is there, in the standard colour.
    EXPECT_GT(Count(3, Black), 40);
}

TEST_F(GuidePixels, AColumnOfLineCharactersHasNoUnpaintedPixelBetweenLines) {
    Show(1);
    // From the top of line 5 to the bottom of line 8 at least one column is painted all the way.
    std::vector<int> painted;
    for (int x = 0; x < image.width(); ++x) {
        bool solid = true;
        for (int y = Top(5); y < Bottom(8) && solid; ++y) solid = image.pixelColor(x, y) != White;
        if (solid) painted.push_back(x);
    }
    ASSERT_FALSE(painted.empty());
    // And it meets the │ of line 4, drawn white on blue.
    const int x = painted.front();
    for (int y = Top(4); y < Bottom(4); ++y) EXPECT_EQ(image.pixelColor(x, y), White) << y;
}

TEST_F(GuidePixels, TheSelectedLineIsFramedAndKeepsItsDosColours) {
    Show(1);
    const QColor frame = window->ViewWidget()->palette().color(QPalette::Active, QPalette::Highlight);
    // Line 1 is selected: its first row is the frame's, across the window.
    EXPECT_GT(static_cast<int>(ColumnsOf(Top(1), frame).size()), image.width() * 9 / 10);
    EXPECT_TRUE(ColumnsOf(Top(2), frame).empty());
    window->View().KeyCommand(Command::Down);
    QApplication::processEvents();
    Grab();
    // Now line 2: framed, its run still white on blue inside the frame.
    EXPECT_GT(static_cast<int>(ColumnsOf(Top(2), frame).size()), image.width() * 9 / 10);
    EXPECT_TRUE(ColumnsOf(Top(1), frame).empty());
    EXPECT_GT(Count(2, Blue), 8 * 7 * 8);
    EXPECT_GT(Count(2, White), 40);
    if (const char* out = std::getenv("LORIKEET_PIXELS_PNG")) image.save(out);
}

TEST_F(GuidePixels, TheDosScreenIsLightGreyOnBlack) {
    Show(1, 1);
    const QColor grey(0xAA, 0xAA, 0xAA);
    // Right of the text, below the frame's lines: the paper.
    EXPECT_EQ(image.pixelColor(image.width() - 20, Top(3) + 4), Black);
    EXPECT_EQ(image.pixelColor(image.width() - 20, Bottom(8) + 4), Black);
    EXPECT_GT(Count(3, grey), 40);
    EXPECT_TRUE(ColumnsOf(Top(3) + 4, White).empty());
}

}  // namespace
}  // namespace lorikeet
