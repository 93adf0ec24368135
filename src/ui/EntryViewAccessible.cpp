/*
 * Presents an entry's view to assistive technology as read-only text of many lines, and a guide's
 * window as a window named by its title. Qt asks the installed factory for these interfaces. Text
 * queries work in character offsets into the view's accessible text; the shown lines turn an
 * offset into a line number, counted from 1, and the layout turns that line into a place on the
 * screen. The offsets therefore have to refer to the same text in both.
 */
#include "ui/EntryViewAccessible.h"

#include <QAccessible>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

#include "dialogs/ExportCommands.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"

namespace lorikeet {

namespace {

// Lines and paragraphs are answered alike, from the entry's own lines. Other boundaries, such as
// words, are left to Qt's default implementation.
bool ByLines(QAccessible::TextBoundaryType boundary) {
    return boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary;
}

// Qt calls this for objects of other classes too; null tells it that this factory has nothing for
// them.
QAccessibleInterface* EntryViewFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<GuideWindowView*>(object)) return new EntryViewAccessible(view);
    if (auto* window = qobject_cast<GuideWindow*>(object)) return new GuideWindowAccessible(window);
    return nullptr;
}

}  // namespace

// The role is that of an editable text, and state() adds that it is read-only.
EntryViewAccessible::EntryViewAccessible(GuideWindowView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

GuideWindowView* EntryViewAccessible::View() const { return static_cast<GuideWindowView*>(widget()); }

// Qt finds the text methods only through this cast; without it the view would be announced as a
// plain widget with no content.
void* EntryViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EntryViewAccessible::text(QAccessible::Text t) const {
    GuideWindowView* view = View();
    switch (t) {
        case QAccessible::Name: return QString::fromStdString(view->Accessible().Name());
        case QAccessible::Description: return QString::fromStdString(view->Accessible().Description(view->Guide()));
        // The content is not repeated as a value; it is read through the text interface.
        case QAccessible::Value: return {};
        default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State EntryViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void EntryViewAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int EntryViewAccessible::cursorPosition() const {
    GuideWindowView* view = View();
    return view->Accessible().Caret(view->Guide());
}

QString EntryViewAccessible::text(int startOffset, int endOffset) const {
    const QString& all = View()->AccessibleText();
    // Out-of-range offsets are cut to the text, and the end never falls before the start. In a
    // text of 10 characters, 8 to 20 gives the last two and 6 to 3 gives nothing.
    const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // An end of -1 means the end of the text.
    const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
}

int EntryViewAccessible::characterCount() const { return static_cast<int>(View()->AccessibleText().size()); }

// A number outside the lines is a valid request: it yields an empty range at the end of the text.
// The callers below use 0, or one past the last line, for just that.
QString EntryViewAccessible::Line(int line, int* startOffset, int* endOffset) const {
    const EntryLines& shown = View()->Accessible().Shown();
    if (line < 1 || line > shown.LineCount()) {
        *startOffset = *endOffset = shown.Length();
        return {};
    }
    *startOffset = shown.LineStart(line);
    *endOffset = shown.LineEnd(line);
    return text(*startOffset, *endOffset);
}

QString EntryViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                          int* endOffset) const {
    if (!ByLines(boundary)) return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    const EntryLines& shown = View()->Accessible().Shown();
    // Past the last "\n" stands an empty line.
    if (offset < 0 || offset >= shown.Length()) return Line(0, startOffset, endOffset);
    return Line(shown.LineAt(offset), startOffset, endOffset);
}

QString EntryViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                              int* endOffset) const {
    if (!ByLines(boundary)) return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
    const EntryLines& shown = View()->Accessible().Shown();
    const int line = offset >= shown.Length() ? shown.LineCount() + 1 : shown.LineAt(offset);
    // Nothing comes before the first line, so the empty range lies at the start of the text here,
    // not at its end.
    if (offset < 0 || line <= 1) {
        *startOffset = *endOffset = 0;
        return {};
    }
    return Line(line - 1, startOffset, endOffset);
}

QString EntryViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                             int* endOffset) const {
    if (!ByLines(boundary)) return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
    const EntryLines& shown = View()->Accessible().Shown();
    if (offset < 0 || offset >= shown.Length()) return Line(0, startOffset, endOffset);
    // From the last line this asks for one line too many, which Line() answers with the empty
    // range at the end.
    return Line(shown.LineAt(offset) + 1, startOffset, endOffset);
}

// The rectangle is that of the whole line, so all offsets on one line give the same one.
QRect EntryViewAccessible::characterRect(int offset) const {
    GuideWindowView* view = View();
    const EntryLines& shown = view->Accessible().Shown();
    const EntryView& entry = view->View();
    const int line = shown.LineAt(offset);
    // Lines past the laid-out ones have no place yet.
    if (offset < 0 || offset >= shown.Length() || line < 1 || line > entry.LaidOutLines()) return {};
    const QWidget* port = view->viewport();
    const QPoint scroll(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    // A line ends where the next one begins, so its height is the difference of two tops.
    const int top = entry.Layout().Top(line), bottom = entry.Layout().Top(line + 1);
    // Layout places count from the top of the entry, so the scroll position is taken off: a top of
    // 320 scrolled by 300 is at 20 in the viewport. The box is at least as wide as the viewport,
    // even for a narrow entry.
    const QRect box(QPoint(0, top) - scroll, QSize(std::max(entry.ContentWidth(), port->width()), bottom - top));
    return QRect(port->mapToGlobal(box.topLeft()), box.size());
}

// The way back from characterRect: a screen point becomes a layout height, and the answer is the
// start of the line there, whatever the horizontal position. A point outside the viewport or below
// the laid-out lines gives -1.
int EntryViewAccessible::offsetAtPoint(const QPoint& point) const {
    GuideWindowView* view = View();
    const QPoint at = view->viewport()->mapFromGlobal(point);
    if (!view->viewport()->rect().contains(at)) return -1;
    const EntryView& entry = view->View();
    // Here the scroll position is added: 20 in the viewport, scrolled by 300, is 320 in the
    // layout.
    const int y = at.y() + view->verticalScrollBar()->value();
    for (int line = 1; line <= entry.LaidOutLines(); ++line)
        if (entry.Layout().Top(line) <= y && y < entry.Layout().Top(line + 1))
            return view->Accessible().Shown().LineStart(line);
    return -1;
}

QString EntryViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // No attributes: the whole text is one run of none.
    *startOffset = 0;
    *endOffset = offset < 0 ? 0 : characterCount();
    return {};
}

GuideWindowAccessible::GuideWindowAccessible(GuideWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

QString GuideWindowAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    // Read when asked: the title's code page follows the window's fonts.
    auto* window = static_cast<GuideWindow*>(widget());
    return QString::fromStdString(GuideTitle(window->Guide(), window->Page()));
}

QAccessible::State GuideWindowAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    auto* window = static_cast<QMdiSubWindow*>(widget());
    // A window that is in no area has no active state to compare with and counts as inactive.
    s.active = window->mdiArea() && window->mdiArea()->activeSubWindow() == window;
    // A maximized window can be neither moved nor resized, so neither is offered then.
    s.movable = s.sizeable = !window->isMaximized();
    return s;
}

void InstallEntryViewAccessibility() {
    // The static is initialised on the first call only, so calling this again does not install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(EntryViewFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace lorikeet
