/*
 * Runs the Font Setup logic inside a template dialog by translating between its fixed record and
 * the general transfer record, matching fields by control id. The record fills the controls at the
 * start, each button press lends the live controls to the logic, and OK brings the final state
 * back.
 */
#include "dialogs/FontSetupRunner.h"

#include <algorithm>

#include "resources/FontSetupTemplate.h"

namespace lorikeet {

TransferRecord FontSetupTransferRecord(const FontSetupTransfer& record) {
    // Text gives writable characters, which a const record cannot offer, so the fields are looked
    // up in a copy.
    FontSetupTransfer source = record;
    TransferRecord transfer(FontSetupTemplate());
    for (TransferField& field : transfer.Fields()) {
        if (const std::uint16_t* word = source.Word(field.ControlId)) field.Word = *word;
        const std::span<char> text = source.Text(field.ControlId);
        if (!text.empty())
            transfer.SetText(field.ControlId, std::string_view(text.data(), static_cast<std::size_t>(std::find(
                                                                                  text.begin(), text.end(), '\0') -
                                                                              text.begin())));
    }
    return transfer;
}

void TakeFontSetupTransferRecord(const TransferRecord& transfer, FontSetupTransfer& record) {
    for (const TransferField& field : transfer.Fields()) {
        // A control with no word or text in the record is passed over.
        if (std::uint16_t* word = record.Word(field.ControlId)) *word = field.Word;
        const std::span<char> text = record.Text(field.ControlId);
        if (!text.empty()) {
            // The whole buffer is cleared first, so that "Arial (8)" written over "Courier New
            // (10)" leaves no tail behind. The copy below relies on FitText returning no more than
            // text.size() characters.
            std::fill(text.begin(), text.end(), '\0');
            const std::string_view value = FitText(field.Text, text.size());
            std::copy(value.begin(), value.end(), text.begin());
        }
    }
}

namespace {

// The dialog on the screen as the Font Setup logic reads and writes it.
class TemplateControls final : public FontSetupControls {
public:
    explicit TemplateControls(DialogControls& dialog) : dialog_(dialog) {}
    void ReadControls(FontSetupTransfer& record) override {
        TransferRecord transfer(FontSetupTemplate());
        dialog_.Read(transfer);
        TakeFontSetupTransferRecord(transfer, record);
    }
    void WriteControls(const FontSetupTransfer& record) override { dialog_.Write(FontSetupTransferRecord(record)); }
    WindowId Window() const override { return dialog_.Window(); }

private:
    DialogControls& dialog_;
};

}  // namespace

bool RunFontSetupDialog(Services& services, WindowId owner, FontSetupDialog& dialog) {
    TransferRecord transfer = FontSetupTransferRecord(dialog.Record());
    const DialogButtonHook hook = [&dialog](int button, DialogControls& shown) {
        TemplateControls controls(shown);
        // The adapter lives only for this one press, so it must be detached before the hook
        // returns or the logic would keep a pointer to a dead object.
        dialog.Attach(&controls);
        const bool handled = dialog.PressButton(button);
        dialog.Attach(nullptr);
        // Buttons the logic does not know, OK and Cancel among them, keep their usual effect.
        return handled ? ButtonResult::Handled : ButtonResult::Default;
    };
    const bool ok = services.RunDialog(owner, FontSetupTemplate(), &transfer, hook) == DialogOkId;
    // After a cancel the record stays as the last button press left it.
    if (ok) TakeFontSetupTransferRecord(transfer, dialog.Record());
    return ok;
}

}  // namespace lorikeet
