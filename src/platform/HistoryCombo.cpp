#include "platform/HistoryCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QCompleter>
#include <QLineEdit>

namespace lorikeet {
namespace {

// Enter while the offers are open and none is chosen: Qt would only close
// them. They close, and Enter goes on to the edit, which searches what was typed.
class EnterGoesOn final : public QObject {
public:
    EnterGoesOn(QAbstractItemView& popup, QLineEdit& edit) : QObject(&popup), popup_(popup), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !popup_.currentIndex().isValid()) {
                popup_.hide();
                QCoreApplication::postEvent(&edit_, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers()));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView& popup_;
    QLineEdit& edit_;
};

}  // namespace

void OfferHistory(QComboBox& combo) {
    // Qt looks the typed text up in the list when Enter ends it (without
    // duplicates) and when editing ends (always), matching without regard to
    // case unless the offers follow case, and puts the item found in its place.
    combo.setDuplicatesEnabled(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    auto* completer = new QCompleter(combo.model(), &combo);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    combo.setCompleter(completer);
    if (QLineEdit* edit = combo.lineEdit()) {
        QObject::disconnect(edit, &QLineEdit::editingFinished, &combo, nullptr);
        if (QAbstractItemView* popup = completer->popup()) popup->installEventFilter(new EnterGoesOn(*popup, *edit));
    }
}

void SetHistoryCase(QComboBox& combo, bool caseSensitive) {
    if (QCompleter* completer = combo.completer())
        completer->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

}  // namespace lorikeet
