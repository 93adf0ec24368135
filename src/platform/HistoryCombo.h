#pragma once

class QComboBox;

namespace lorikeet {

// Makes an editable combo box offer its list as the user types without ever
// putting a text into the edit for the user: the texts that begin with what
// is typed drop down to be chosen, and Enter searches for what was typed,
// not for a listed text that matches it in another case.
void OfferHistory(QComboBox& combo);
// Whether the offers follow case (they do not at first).
void SetHistoryCase(QComboBox& combo, bool caseSensitive);

}  // namespace lorikeet
