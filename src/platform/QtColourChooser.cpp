#include "platform/QtColourChooser.h"

#include <algorithm>

#include "dialogs/FontSetup.h"
#include "platform/QtColour.h"
#include "platform/DialogTitleBar.h"

namespace lorikeet {

namespace {

CustomColours* TableOf(const ColourChoice& choice) {
    return choice.Custom ? choice.Custom : &QtColourChooser::RunCustomColours();
}

// Qt keeps one set of custom colours for all its colour dialogs: it is
// filled from the table before the dialog is built, so the dialog shows them.
QWidget* LoadCustomColours(const CustomColours& table, QWidget* owner) {
    const int count = std::min<int>(QColorDialog::customCount(), static_cast<int>(table.size()));
    for (int i = 0; i < count; ++i) QColorDialog::setCustomColor(i, ToQColor(table[static_cast<std::size_t>(i)]));
    return owner;
}

}  // namespace

CustomColours& QtColourChooser::RunCustomColours() {
    static CustomColours table = StartingCustomColours();
    return table;
}

QtColourChooser::QtColourChooser(const ColourChoice& start, QWidget* owner)
    : QColorDialog(LoadCustomColours(*TableOf(start), owner)), table_(TableOf(start)) {
    UseDialogTitleBar(*this);
    setWindowTitle(tr("Colour"));
    // Qt's own dialog always shows the custom colours; a native one might not.
    setOptions(QColorDialog::DontUseNativeDialog);
    setCurrentColor((start.Flags & CC_RGBINIT) ? ToQColor(start.Colour) : QColor(Qt::black));
}

COLORREF QtColourChooser::Colour() const { return ToColorRef(currentColor()); }

bool QtColourChooser::TakeResult(ColourChoice& choice) const {
    const int count = std::min<int>(QColorDialog::customCount(), static_cast<int>(table_->size()));
    for (int i = 0; i < count; ++i) (*table_)[static_cast<std::size_t>(i)] = ToColorRef(QColorDialog::customColor(i));
    if (result() != QDialog::Accepted) return false;
    choice.Colour = Colour();
    return true;
}

bool RunColourChooser(QWidget* owner, ColourChoice& choice) {
    QtColourChooser chooser(choice, owner);
    chooser.exec();
    return chooser.TakeResult(choice);
}

}  // namespace lorikeet
