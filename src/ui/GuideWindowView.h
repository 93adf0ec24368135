#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string_view>

#include "app/AccessibleEntry.h"
#include "text/CodePage.h"
#include "view/EntryView.h"
#include "view/EntryViewHost.h"
#include "view/ZoomSteps.h"

namespace lorikeet {

class GuideFile;
class QtFontRegistry;
struct FontSet;

// The client area of a guide window: a pixel scroller whose paint, size and
// mouse events go to the entry view of the core.
class GuideWindowView final : public QAbstractScrollArea, public EntryViewHost {
    Q_OBJECT
public:
    GuideWindowView(GuideFile& guide, const FontSet& fonts, const QtFontRegistry& registry, QWidget* parent = nullptr);

    EntryView& View() { return view_; }

    ClientSize GetClientSize() const override;
    ScrollPoint ScrollPosition() const override;
    void SetScrollRanges(int x, int y) override;
    void ScrollTo(int x, int y) override;
    void Invalidate(const Rect& rect) override;
    void InvalidateAll() override;
    bool IsPaintWaiting() const override { return paintWaiting_; }
    void ShowMessage(std::string_view text) override;
    void SelectionMoved() override;

    // Where its messages go, and who hears that a click moved the selection.
    std::function<void(std::string_view)> OnMessage;
    std::function<void()> OnSelectionChanged;

    // One step of drag scrolling towards `pointer` (viewport coordinates).
    void DragScrollStep(QPoint pointer);
    // The place between characters at `pointer` (viewport coordinates), measured in the window's fonts.
    std::optional<TextPoint> PlaceAt(QPoint pointer);

    // The code page the entry's text is read in (the window's standard font's).
    std::function<CodePage()> PageOf;
    // What a screen reader reads: the entry as shown, brought up to date.
    const AccessibleEntry& Accessible();
    const QString& AccessibleText();
    const GuideFile& Guide() const { return guide_; }
    // Tells a screen reader, if one listens, what the last moves changed:
    // the text and name for another entry, then the caret at the selected
    // line, its description and the focus. Runs once the event loop is back.
    void Announce();

    // Colours the window by `scheme`, from the desktop's palette; again
    // whenever the palette changes.
    void SetColourScheme(ColourScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // True when the text changed.
    bool RefreshAccessible();

    const QtFontRegistry& registry_;
    const GuideFile& guide_;
    EntryView view_;
    AccessibleEntry accessible_;
    QString accessibleText_;
    int announcedCaret_ = -1;
    QTimer announceTimer_;
    bool paintWaiting_ = false;
    bool dragging_ = false;
    // Shift with the left button held selects text from here.
    std::optional<TextPoint> selectingFrom_;
    void ExtendSelection(QPoint pointer);
    QTimer dragTimer_;
    WheelZoom wheelZoom_;
    ColourScheme scheme_ = ColourScheme::Desktop;
    void ApplyColours();
    // The pointer over `point` (viewport coordinates): the hand over a line that leads somewhere.
    void Hover(QPoint point);
};

}  // namespace lorikeet
