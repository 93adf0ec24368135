#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <string_view>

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

    // Where its messages go, and who hears that a click moved the selection.
    std::function<void(std::string_view)> OnMessage;
    std::function<void()> OnSelectionChanged;

    // One step of drag scrolling towards `pointer` (viewport coordinates).
    void DragScrollStep(QPoint pointer);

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
    const QtFontRegistry& registry_;
    EntryView view_;
    bool paintWaiting_ = false;
    bool dragging_ = false;
    QTimer dragTimer_;
    WheelZoom wheelZoom_;
    ColourScheme scheme_ = ColourScheme::Desktop;
    void ApplyColours();
    // The pointer over `point` (viewport coordinates): the hand over a line that leads somewhere.
    void Hover(QPoint point);
};

}  // namespace lorikeet
