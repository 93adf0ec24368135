#pragma once

#include <QAccessibleWidget>

namespace lorikeet {

class GuideWindowView;

// A guide window's view as a screen reader reads it: a read-only text of
// the entry's lines as shown, its caret at the start of the selected line,
// named by the entry's name and described by what the selected line is.
class EntryViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EntryViewAccessible(GuideWindowView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int index, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    // The caret follows the selection only: the keys move it.
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    // Lines and paragraphs are the entry's lines; the rest as Qt finds them.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    // The box of the line that holds the character, on the screen.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    GuideWindowView* View() const;
    QString Line(int line, int* startOffset, int* endOffset) const;
};

class GuideWindow;

// A guide window as a screen reader names it: by its guide's title (else its
// file's name), where Qt's own would read the caption.
class GuideWindowAccessible final : public QAccessibleWidget {
public:
    explicit GuideWindowAccessible(GuideWindow* window);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};

// Installs, once, the factory that gives every guide window and its view the interfaces above.
void InstallEntryViewAccessibility();

}  // namespace lorikeet
