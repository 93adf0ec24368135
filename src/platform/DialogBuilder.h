#pragma once

#include <QDialog>

#include <map>
#include <vector>

#include "dialogs/Services.h"
#include "dialogs/TransferRecord.h"
#include "resources/DialogTemplate.h"

class QAbstractButton;
class QButtonGroup;

namespace lorikeet {

// A modal dialog made from a template: the controls at their positions in
// dialog units of the dialog's font, filled from the transfer record when
// it is made, read back into it when OK ends it.
class TemplateDialog final : public QDialog, public DialogControls {
    Q_OBJECT
public:
    // `record` may be null: the controls then show the template's texts, all off.
    TemplateDialog(QWidget* owner, const DialogTemplate& dialog, TransferRecord* record, DialogButtonHook onButton);

    // The widget's address, as the services name windows.
    WindowId Window() const override;
    void Read(TransferRecord& record) const override;
    void Write(const TransferRecord& record) override;
    void PlaceCaret(int control, std::size_t position) override;

    // What a click on button `id` does: the hook first, then OK or Cancel. A
    // list box with the Notify style comes here with its id as its choice changes.
    void Press(int id);
    // The widget of control `id`, or null.
    QWidget* Control(int id) const;
    const DialogUnits& Units() const { return units_; }

    void reject() override;  // Escape and the close box: ends as Cancel

private:
    struct Group {
        QButtonGroup* buttons = nullptr;
        std::vector<int> ids;
    };
    void Build();
    QWidget* Make(const ControlTemplate& c);
    QRect Place(const ControlTemplate& c) const;
    void SetBuddies();
    // The text control `index` shows (a label's, a button's, a frame's caption).
    QString ShownText(std::size_t index) const;

    const DialogTemplate& dialog_;
    TransferRecord* record_;
    DialogButtonHook onButton_;
    DialogUnits units_;
    std::vector<QWidget*> widgets_;  // one per control of the template
    std::map<int, QWidget*> controls_;
    std::vector<Group> groups_;
    bool writing_ = false;  // Write is filling the controls
};

// Shows a dialog from a template modally, owned by `owner` (may be null), and
// returns the button that ended it: 1 for OK, 2 for Cancel, Escape or the
// close box. This is what the platform's Services::RunDialog does, with the
// owner's widget.
int RunTemplateDialog(QWidget* owner, const DialogTemplate& dialog, TransferRecord* record,
                      const DialogButtonHook& onButton);

// The dialog units of a font: the average width of its letters and its height.
DialogUnits DialogUnitsOf(const QFont& font);

// Text between the core's bytes and Qt: DOS text through code page 437, other text as UTF-8.
// A text of a dialog template (a caption, a control's own words) in the viewer's language.
QString TemplateText(std::string_view text);
QString DialogText(std::string_view bytes, bool dos);
std::string DialogBytes(const QString& text, bool dos);

}  // namespace lorikeet
