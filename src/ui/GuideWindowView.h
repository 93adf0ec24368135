#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>
#include <string_view>

#include "view/EntryView.h"
#include "view/EntryViewHost.h"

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
    // The place between characters at `pointer` (viewport coordinates), measured in the window's fonts.
    std::optional<TextPoint> PlaceAt(QPoint pointer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QtFontRegistry& registry_;
    EntryView view_;
    bool paintWaiting_ = false;
    bool dragging_ = false;
    // Shift with the left button held selects text from here.
    std::optional<TextPoint> selectingFrom_;
    void ExtendSelection(QPoint pointer);
    QTimer dragTimer_;
};

}  // namespace lorikeet
