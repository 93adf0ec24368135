#include "platform/HistoryCombo.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace lorikeet {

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
    if (QLineEdit* edit = combo.lineEdit()) QObject::disconnect(edit, &QLineEdit::editingFinished, &combo, nullptr);
}

void SetHistoryCase(QComboBox& combo, bool caseSensitive) {
    if (QCompleter* completer = combo.completer())
        completer->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

}  // namespace lorikeet
