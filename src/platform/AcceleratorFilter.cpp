/*
 * Translates Qt key and mouse events into key strokes, looks these up in the accelerator table and
 * passes the command found to a callback. KeyStrokeOf and ButtonStrokeOf build the stroke;
 * eventFilter decides whether the event concerns the frame, whether a text box keeps it and
 * whether it has a command. A key with a command passes through twice, first as a shortcut
 * override and then as the press that runs it.
 */
#include "platform/AcceleratorFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lorikeet {

namespace {

Key KeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_F2: return Key::F2;
    case Qt::Key_F3: return Key::F3;
    case Qt::Key_F4: return Key::F4;
    case Qt::Key_F5: return Key::F5;
    case Qt::Key_F6: return Key::F6;
    case Qt::Key_F7: return Key::F7;
    case Qt::Key_F8: return Key::F8;
    case Qt::Key_F9: return Key::F9;
    case Qt::Key_F10: return Key::F10;
    case Qt::Key_F11: return Key::F11;
    case Qt::Key_F12: return Key::F12;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Clear: return Key::Clear;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_Slash: return Key::Slash;
    case Qt::Key_Asterisk: return Key::Asterisk;
    case Qt::Key_Minus: return Key::Minus;
    case Qt::Key_Plus: return Key::Plus;
    case Qt::Key_Equal: return Key::Equals;
    // Qt's Key_Enter is the one on the keypad. Both give the same code here; the stroke's Keypad
    // flag still tells them apart.
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    // Qt reports Shift+Tab as Key_Backtab. The Shift is kept in the stroke's modifiers.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Insert: return Key::Insert;
    default:
        // Needs the letters, and below the digits, to be consecutive in Key as they are in Qt:
        // Key_C becomes Key::A + 2.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<Key>(static_cast<int>(Key::A) + (qtKey - Qt::Key_A));
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<Key>(static_cast<int>(Key::D0) + (qtKey - Qt::Key_0));
        return Key::Other;
    }
}

// Line edits, text edits, spin boxes and editable combo boxes take typed text.
bool IsTextBox(const QWidget* w) { return w && w->testAttribute(Qt::WA_InputMethodEnabled); }

}  // namespace

KeyStroke KeyStrokeOf(const QKeyEvent& event) {
    KeyStroke stroke;
    stroke.Code = KeyOf(event.key());
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier) stroke.Modifiers |= AccelFlag::Shift;
    if (m & Qt::ControlModifier) stroke.Modifiers |= AccelFlag::Control;
    if (m & Qt::AltModifier) stroke.Modifiers |= AccelFlag::Alt;
    stroke.Keypad = (m & Qt::KeypadModifier) != 0;
    // Ctrl with a letter types its control code whatever text the platform reports.
    if ((m & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        stroke.Character = ControlCharacter(static_cast<char32_t>('A' + (event.key() - Qt::Key_A)));
    } else if (!event.text().isEmpty()) {
        // Takes the first UTF-16 unit of the text. Keys that type nothing leave Character at its
        // default.
        stroke.Character = event.text().at(0).unicode();
    }
    // Asks for the widget with the focus, not the one the event was sent to.
    stroke.InTextBox = IsTextBox(QApplication::focusWidget());
    return stroke;
}

KeyStroke ButtonStrokeOf(const QMouseEvent& event) {
    KeyStroke stroke;
    if (event.button() == Qt::BackButton) stroke.Code = Key::BackButton;
    if (event.button() == Qt::ForwardButton) stroke.Code = Key::ForwardButton;
    return stroke;
}

// `frame` is not owned; the filter just compares it with the window of the watched widget.
AcceleratorFilter::AcceleratorFilter(QWidget* frame, std::function<void(CommandId)> onCommand)
    : frame_(frame), onCommand_(std::move(onCommand)) {}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    // Qt looks for shortcuts first; claiming the override keeps menu mnemonics from taking our keys.
    const bool overrideCheck = event->type() == QEvent::ShortcutOverride;
    const bool button = event->type() == QEvent::MouseButtonPress;
    if (!press && !overrideCheck && !button) return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects that are no widgets, such as a QWindow, and widgets of other windows are passed on.
    // So is everything while a dialog or an open menu should get the keys itself.
    if (!widget || widget->window() != frame_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return QObject::eventFilter(watched, event);
    // The casts rely on the three types let through above: a ShortcutOverride is a QKeyEvent too.
    const KeyStroke stroke = button ? ButtonStrokeOf(*static_cast<QMouseEvent*>(event))
                                    : KeyStrokeOf(*static_cast<QKeyEvent*>(event));
    // A text box in the frame (the find bar's) edits with its keys.
    if (stroke.InTextBox && TextBoxKeeps(stroke)) return QObject::eventFilter(watched, event);
    const CommandId command = LookUpAccelerator(stroke);
    if (command == 0) return QObject::eventFilter(watched, event);
    if (overrideCheck) {
        // Accepting makes Qt send the key on as an ordinary KeyPress, which comes back here.
        // Running the command now as well would run it twice.
        event->accept();
        return true;
    }
    // The event is consumed even without a callback, so a key with an entry does not reach the
    // widget.
    if (onCommand_) onCommand_(command);
    return true;
}

}  // namespace lorikeet
