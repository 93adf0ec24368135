#pragma once

#include <QWidget>

namespace lorikeet {

// A modal dialog's title bar shows its caption and a close button only:
// minimising or maximising a dialog that holds the program does nothing useful.
inline void UseDialogTitleBar(QWidget& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

}  // namespace lorikeet
