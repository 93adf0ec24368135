/*
 * Puts an entry on the screen through a Qt scroll area. Mouse, wheel, paint, resize and palette
 * events become calls on view_, which in turn uses this widget for its size, scroll position,
 * repaints and messages. A press with the left button starts a character selection
 * (selectingFrom_) or a drag scroll (dragging_), or selects a line; moves and dragTimer_ carry the
 * first two on until the release ends them. Painting and measuring both go through a QtTextSurface
 * on the same font registry, so places found under the pointer agree with the text drawn. Moves of
 * the selection are gathered by a second timer and told to screen readers together.
 */
#include "ui/GuideWindowView.h"

#include <QAccessible>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "platform/QtColour.h"
#include "platform/QtTextSurface.h"
#include "ui/EntryViewAccessible.h"

namespace lorikeet {

GuideWindowView::GuideWindowView(GuideFile& guide, const FontSet& fonts, const QtFontRegistry& registry,
                                 QWidget* parent)
    : QAbstractScrollArea(parent), registry_(registry), guide_(guide), view_(guide, fonts, *this) {
    InstallEntryViewAccessibility();
    // Bars that are always there leave the viewport's size alone when the ranges change; bars that
    // came and went would resize it and start another layout.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Without tracking, Qt sends moves only while a button is down and Hover would not follow the
    // pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    dragTimer_.setInterval(50);
    connect(&dragTimer_, &QTimer::timeout, this, [this] {
        const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
        // The timer keeps a drag going while the pointer rests outside the view and no move events
        // come. Scrolling goes first, so that the selection then reaches to the text newly under
        // the pointer.
        DragScrollStep(pointer);
        if (selectingFrom_) ExtendSelection(pointer);
    });
    // Every move of a key press is told as one, after it.
    announceTimer_.setSingleShot(true);
    announceTimer_.setInterval(0);
    connect(&announceTimer_, &QTimer::timeout, this, &GuideWindowView::Announce);
    ApplyColours();
}

void GuideWindowView::SelectionMoved() { announceTimer_.start(); }

bool GuideWindowView::RefreshAccessible() {
    // CP437 stands in until PageOf is set. When Update finds nothing new, the QString made last
    // time is kept instead of being converted again.
    if (!accessible_.Update(guide_, PageOf ? PageOf() : CodePage::CP437)) return false;
    const std::string& text = accessible_.Shown().Text;
    accessibleText_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

const AccessibleEntry& GuideWindowView::Accessible() {
    RefreshAccessible();
    return accessible_;
}

const QString& GuideWindowView::AccessibleText() {
    RefreshAccessible();
    return accessibleText_;
}

void GuideWindowView::Announce() {
    announceTimer_.stop();
    // Nobody listens: the text is not even made.
    if (!QAccessible::isActive()) return;
    // A copy, because RefreshAccessible overwrites the text and the update event has to carry the
    // old one beside the new.
    const QString before = accessibleText_;
    const bool changed = RefreshAccessible();
    const int caret = accessible_.Caret(guide_);
    if (!changed && caret == announcedCaret_) return;
    announcedCaret_ = caret;
    if (changed) {
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleTextUpdateEvent text(this, 0, before, accessibleText_);
        QAccessible::updateAccessibility(&text);
    }
    // Sent after the text update, so that the caret's position refers to text the listener already
    // has.
    QAccessibleTextCursorEvent moved(this, caret);
    QAccessible::updateAccessibility(&moved);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
    // A view without the focus reports its changes but does not claim the reader's attention.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void GuideWindowView::SetColourScheme(ColourScheme scheme) {
    scheme_ = scheme;
    ApplyColours();
}

void GuideWindowView::ApplyColours() {
    // The desktop's palette is the scroll area's; the viewport's own carries the paper chosen from it.
    const QPalette& desktop = palette();
    // Taken from the Active group whatever the window's state, so the entry keeps its colours when
    // another window is in front.
    const DesktopPalette given{ToColorRef(desktop.color(QPalette::Active, QPalette::Text)),
                               ToColorRef(desktop.color(QPalette::Active, QPalette::Base)),
                               ToColorRef(desktop.color(QPalette::Active, QPalette::Highlight)),
                               ToColorRef(desktop.color(QPalette::Active, QPalette::HighlightedText))};
    const ScreenColours colours = ChooseScreenColours(given, scheme_);
    QPalette paper = viewport()->palette();
    paper.setColor(QPalette::Base, ToQColor(colours.Paper));
    // Set on the viewport alone. On the scroll area it would raise PaletteChange, bring
    // changeEvent back here and be read as the desktop's own base colour.
    viewport()->setPalette(paper);
    view_.SetScreenColours(colours, scheme_);
}

void GuideWindowView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ApplyColours();
}

ClientSize GuideWindowView::GetClientSize() const { return {viewport()->width(), viewport()->height()}; }

ScrollPoint GuideWindowView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void GuideWindowView::SetScrollRanges(int x, int y) {
    // A negative range keeps the view at the left or top edge.
    horizontalScrollBar()->setRange(0, std::max(0, x));
    verticalScrollBar()->setRange(0, std::max(0, y));
    // A click in the bar's trough moves by one viewport; the floor of 1 covers a viewport with no
    // size yet.
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

// The bars hold the values within their ranges, so callers such as DragScrollStep may ask for a
// place beyond the edge.
void GuideWindowView::ScrollTo(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void GuideWindowView::Invalidate(const Rect& r) {
    paintWaiting_ = true;
    // Right and Bottom lie just outside the Rect, while a QRect made of two points includes both.
    // Left 10 and Right 20 give the columns 10 to 19, hence the two subtractions.
    viewport()->update(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
}

void GuideWindowView::InvalidateAll() {
    paintWaiting_ = true;
    viewport()->update();
}

void GuideWindowView::ShowMessage(std::string_view text) {
    if (OnMessage) OnMessage(text);
}

void GuideWindowView::paintEvent(QPaintEvent* event) {
    // Cleared before painting, so that an Invalidate made during it counts as a new wait.
    paintWaiting_ = false;
    QPainter painter(viewport());
    // Reverse runs draw their text in the colour the window is erased with.
    painter.setBackground(viewport()->palette().brush(viewport()->backgroundRole()));
    const ScrollPoint scroll = ScrollPosition();
    // Lets the view draw in the entry's own coordinates: scrolled down by 40, a line at height 100
    // lands at 60 in the viewport.
    painter.translate(-scroll.X, -scroll.Y);
    QtTextSurface surface(painter, registry_);
    const QRect r = event->rect();
    view_.PaintEntry(surface, {r.left(), r.top(), r.right(), r.bottom()});
}

void GuideWindowView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    view_.OnResize(viewport()->width(), viewport()->height());
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

// Repaints the whole viewport instead of shifting pixels. The distances are not needed, as
// paintEvent reads the bars itself.
void GuideWindowView::scrollContentsBy(int, int) {
    paintWaiting_ = true;
    viewport()->update();
}

void GuideWindowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift selects characters; the selected line stays where it is.
        selectingFrom_ = PlaceAt(p);
        view_.SetMouseSelection(std::nullopt);
        // A press where PlaceAt finds no place starts no selection, and the timer stays off.
        if (selectingFrom_) dragTimer_.start();
        return;
    }
    view_.SetMouseSelection(std::nullopt);
    if (view_.SelectLineAt(p.x(), p.y())) {
        if (OnSelectionChanged) OnSelectionChanged();
    } else {
        // The press met no line, so it begins a drag: until the release the view scrolls whenever
        // the pointer is outside it.
        dragging_ = true;
        dragTimer_.start();
    }
}

void GuideWindowView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier))
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const QPoint p = event->position().toPoint();
    // Opens only when the double click falls on a line; elsewhere the line selected before must
    // not open. The callback below runs in either case.
    if (view_.SelectLineAt(p.x(), p.y())) view_.OpenSelectedLine();
    if (OnSelectionChanged) OnSelectionChanged();
}

void GuideWindowView::mouseMoveEvent(QMouseEvent* event) {
    // A drag or a selection in progress takes the move for itself, so no line lights up under the
    // pointer meanwhile.
    if (dragging_) {
        DragScrollStep(event->position().toPoint());
        return;
    }
    if (selectingFrom_) {
        ExtendSelection(event->position().toPoint());
        return;
    }
    Hover(event->position().toPoint());
}

void GuideWindowView::Hover(QPoint point) {
    const int line = view_.LineAt(point.x(), point.y());
    const bool leads = view_.LeadsSomewhere(line);
    view_.SetHoverLine(leads ? line : 0);
    viewport()->setCursor(leads ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GuideWindowView::leaveEvent(QEvent* event) {
    view_.SetHoverLine(0);
    QAbstractScrollArea::leaveEvent(event);
}

void GuideWindowView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The button may come up past the last move or timer tick, so the range is brought to the
        // final point before its start is forgotten.
        if (selectingFrom_) ExtendSelection(event->position().toPoint());
        selectingFrom_.reset();
        dragging_ = false;
        dragTimer_.stop();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

std::optional<TextPoint> GuideWindowView::PlaceAt(QPoint pointer) {
    // Measuring needs a surface, not a screen: the fonts' widths come from the registry.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QtTextSurface surface(painter, registry_);
    return view_.PointAt(surface, pointer.x(), pointer.y());
}

void GuideWindowView::ExtendSelection(QPoint pointer) {
    if (!selectingFrom_) return;
    // The place of the press stays one end and the pointer gives the other. Where there is no
    // place under the pointer, the last range remains.
    if (const std::optional<TextPoint> to = PlaceAt(pointer)) view_.SetMouseSelection(RangeBetween(*selectingFrom_, *to));
}

void GuideWindowView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
    // Qt measures the turn in eighths of a degree, so a usual notch of 15 degrees arrives as 120,
    // while fine wheels and touchpads send smaller amounts.
    view_.SetZoom(wheelZoom_.Turn(view_.Zoom(), event->angleDelta().y()));
    event->accept();
}

void GuideWindowView::DragScrollStep(QPoint pointer) {
    // Outside the view, scroll towards the pointer by a tenth of its distance,
    // at least a pixel and at most a page.
    auto step = [](int distance, int page) {
        if (distance == 0) return 0;
        // With a page of 300, a distance of 4 gives 0 and is raised to 1, 250 gives 25, and 5000
        // gives 500 and is held to 300. The inner max matters when the viewport has no size: clamp
        // needs an upper bound not below its lower one.
        const int magnitude = std::clamp(std::abs(distance) / 10, 1, std::max(1, page));
        return distance < 0 ? -magnitude : magnitude;
    };
    // right() and bottom() are the last pixels inside: in a viewport 200 wide right() is 199, so a
    // pointer at 200 is 1 outside. Inside the view both distances stay 0 and nothing scrolls.
    const QRect area = viewport()->rect();
    int dx = 0, dy = 0;
    if (pointer.x() < area.left()) dx = pointer.x() - area.left();
    if (pointer.x() > area.right()) dx = pointer.x() - area.right();
    if (pointer.y() < area.top()) dy = pointer.y() - area.top();
    if (pointer.y() > area.bottom()) dy = pointer.y() - area.bottom();
    const ScrollPoint at = ScrollPosition();
    if (dx || dy) ScrollTo(at.X + step(dx, area.width()), at.Y + step(dy, area.height()));
}

}  // namespace lorikeet
