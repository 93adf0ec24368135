#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/DialogTemplate.h"

namespace lorikeet {

// The state of one control that exchanges data with its dialog: a word for a
// check box or radio button (1 on, 0 off), a zero-terminated text of a fixed
// size for an edit, a combo box's edit part or a transfer static, and the
// list part of a combo box. A list box has its items in the list and the
// chosen one in the word (from 1; 0 when none is).
struct TransferField {
    int ControlId = -1;
    ControlClass Class = ControlClass::Static;
    std::uint16_t Word = 0;
    std::string Text;          // without the terminating zero
    std::size_t Capacity = 0;  // bytes of the text field, the terminating zero included
    std::vector<std::string> List;
    bool Cut = false;  // the control held more text than the field keeps

    friend bool operator==(const TransferField&, const TransferField&) = default;
};

// Whether a control takes part in the transfer record.
bool HasTransferData(const ControlTemplate& control);

// A dialog's transfer record: one field per data control, in control order.
class TransferRecord {
public:
    TransferRecord() = default;
    // Every field zero: words 0, texts and lists empty. A text field holds the
    // control's text limit, or 255 characters when it sets none.
    explicit TransferRecord(const DialogTemplate& dialog);

    std::vector<TransferField>& Fields() { return fields_; }
    const std::vector<TransferField>& Fields() const { return fields_; }

    // Null when the dialog has no data control with this id.
    TransferField* Field(int id);
    const TransferField* Field(int id) const;

    // Unknown ids read as 0 or empty and are not stored.
    std::uint16_t Word(int id) const;
    void SetWord(int id, std::uint16_t value);
    std::string_view Text(int id) const;
    // Stores the text up to its first zero, cut to the field's capacity less the terminating zero.
    void SetText(int id, std::string_view text);
    void SetList(int id, std::vector<std::string> list);

    friend bool operator==(const TransferRecord&, const TransferRecord&) = default;

private:
    std::vector<TransferField> fields_;
};

// The text a field of `capacity` bytes keeps of `text`.
std::string_view FitText(std::string_view text, std::size_t capacity);

// The radio group of control `index` (from 0) of the dialog: the run of radio
// buttons that holds it. A group starts at a radio button with GroupStart or
// after any other control. Returns the first and one past the last index; an
// index that is no radio button gives an empty range.
struct ControlRange {
    std::size_t First = 0;
    std::size_t End = 0;
};
ControlRange RadioGroupOf(const DialogTemplate& dialog, std::size_t index);

// Fills the words of a radio group as a dialog shows them: only the first
// button whose word is 1 stays on.
void ShowRadioGroups(const DialogTemplate& dialog, TransferRecord& record);

// Turns one radio button on and the rest of its group off, as a click does;
// a check box is set on. Unknown ids are ignored.
void CheckControl(const DialogTemplate& dialog, TransferRecord& record, int id);

// Dialog units into pixels with the dialog font's average character width and
// character height: x * width / 4, y * height / 8.
struct DialogUnits {
    int CharWidth = 0;
    int CharHeight = 0;
    int X(int units) const { return units * CharWidth / 4; }
    int Y(int units) const { return units * CharHeight / 8; }
};

}  // namespace lorikeet
