#pragma once

#include <QColorDialog>

#include "dialogs/Services.h"

namespace lorikeet {

// The colour chooser, with its custom colours in view from the start. The
// custom colours come from the choice's table, or from one table of the run
// when the choice brings none; edits to them are kept either way.
class QtColourChooser final : public QColorDialog {
    Q_OBJECT
public:
    QtColourChooser(const ColourChoice& start, QWidget* owner = nullptr);

    COLORREF Colour() const;
    // After the dialog has ended: the custom colours go back to their
    // table; true when it was accepted, and `choice` then has the colour.
    bool TakeResult(ColourChoice& choice) const;

    // The table used when a choice brings none; it starts as the run's
    // starting custom colours.
    static CustomColours& RunCustomColours();

private:
    CustomColours* table_;
};

// Shows the colour chooser modally. True when the user confirmed; `choice`
// then holds the colour. The custom colours are kept in any case.
bool RunColourChooser(QWidget* owner, ColourChoice& choice);

}  // namespace lorikeet
