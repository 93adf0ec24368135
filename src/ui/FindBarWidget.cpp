/*
 * Builds a strip with a text box, two step buttons, a count label and a close button, and passes
 * what the user does there to the callbacks OnTextChanged, OnStep and OnClose. It does no
 * searching itself: the result comes back through ShowCount, which writes the label and colours
 * the box. Enter, Shift+Enter and Esc in the box reach the same callbacks as the buttons, by way
 * of an event filter on the box. The strip starts hidden, and Open brings it up.
 */
#include "ui/FindBarWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "search/FindRecord.h"

namespace lorikeet {

FindBarWidget::FindBarWidget(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      previous_(new QToolButton(this)),
      next_(new QToolButton(this)),
      count_(new QLabel(this)),
      close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("FindBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(tr("&Find:"), this);
    label->setBuddy(edit_);
    edit_->setObjectName(QStringLiteral("FindBarText"));
    edit_->setMaxLength(FindTextLimit);
    edit_->setClearButtonEnabled(true);
    edit_->setAccessibleName(tr("Find as you type"));
    // The filter sees a key before the box does, which lets eventFilter take Enter and Esc for
    // itself.
    edit_->installEventFilter(this);
    previous_->setText(tr("Previous"));
    previous_->setToolTip(tr("The hit before (Shift+Enter)"));
    previous_->setArrowType(Qt::UpArrow);
    previous_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    next_->setText(tr("Next"));
    next_->setToolTip(tr("The next hit (Enter)"));
    next_->setArrowType(Qt::DownArrow);
    next_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setToolTip(tr("Close the find bar (Esc)"));
    close_->setAccessibleName(tr("Close the find bar"));
    count_->setObjectName(QStringLiteral("FindBarCount"));
    for (QToolButton* b : {previous_, next_, close_}) {
        b->setAutoRaise(true);
        // The buttons take no focus, so after a click on Next the user can go on typing in the
        // box.
        b->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(label);
    row->addWidget(edit_, 1);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(count_, 1);
    row->addWidget(close_);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A callback that was never set is an empty std::function, and calling one throws; hence
        // the test before each call.
        if (OnTextChanged) OnTextChanged(text);
    });
    connect(previous_, &QToolButton::clicked, this, [this] {
        if (OnStep) OnStep(true);
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        if (OnStep) OnStep(false);
    });
    connect(close_, &QToolButton::clicked, this, [this] {
        if (OnClose) OnClose();
    });
    // A child is shown along with its parent unless it was hidden explicitly, so without this the
    // bar would appear with the window.
    hide();
}

void FindBarWidget::Open() {
    show();
    edit_->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the first key typed replaces it.
    edit_->selectAll();
}

QString FindBarWidget::Text() const { return edit_->text(); }

void FindBarWidget::ShowCount(const QString& text, bool found) {
    count_->setText(text);
    // A box that finds nothing says so in its colour, as desktop find bars do.
    QPalette colours = palette();
    // The palette starts from the bar's own colours on each call, so a hit after a miss clears the
    // tint. An empty box is left untinted even when `found` is false.
    if (!found && !edit_->text().isEmpty()) {
        colours.setColor(QPalette::Base, QColor(0xFF, 0xDD, 0xDD));
        // The text is set to black along with the pale ground, since a dark theme's light text
        // would be hard to read on it.
        colours.setColor(QPalette::Text, Qt::black);
    }
    edit_->setPalette(colours);
}

bool FindBarWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (OnStep) OnStep((key->modifiers() & Qt::ShiftModifier) != 0);
            // True ends the key here, so neither the box nor a parent acts on it as well.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (OnClose) OnClose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lorikeet
