#pragma once

#include <QObject>

#include <functional>

#include "resources/Accelerators.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace lorikeet {

// The key stroke of a Qt key event in the accelerator table's terms.
KeyStroke KeyStrokeOf(const QKeyEvent& event);
// The mouse's back and forward buttons as strokes; any other button is Key::Other.
KeyStroke ButtonStrokeOf(const QMouseEvent& event);

// Turns key presses (and the mouse's back and forward buttons) into commands
// through the accelerator table before any widget sees them, for the keys that reach `frame`'s windows while no modal
// dialog is open. Keys without an entry go on as usual.
class AcceleratorFilter final : public QObject {
    Q_OBJECT
public:
    AcceleratorFilter(QWidget* frame, std::function<void(CommandId)> onCommand);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frame_;
    std::function<void(CommandId)> onCommand_;
};

}  // namespace lorikeet
