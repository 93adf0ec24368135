/*
 * Keeps the state of a dialog's controls as a list of fields and applies the text limits and the
 * radio button rule to it. The constructor walks the template and adds a field for each control
 * HasTransferData accepts; the accessors then find fields by id, and SetText cuts its text through
 * FitText. ShowRadioGroups and CheckControl read the groups from the template with RadioGroupOf
 * and write the words into the record, with control ids as the link between the two.
 */
#include "dialogs/TransferRecord.h"

namespace lorikeet {
namespace {

constexpr std::size_t LongestText = 255;

bool IsRadio(const ControlTemplate& c) { return c.Class == ControlClass::RadioButton; }

}  // namespace

bool HasTransferData(const ControlTemplate& control) {
    switch (control.Class) {
        case ControlClass::CheckBox:
        case ControlClass::RadioButton:
        case ControlClass::Edit:
        case ControlClass::ComboBox:
        case ControlClass::ListBox: return true;
        case ControlClass::Static: return (control.Style & ControlStyle::Transfer) != 0;
        default: return false;
    }
}

TransferRecord::TransferRecord(const DialogTemplate& dialog) {
    for (const ControlTemplate& c : dialog.Controls) {
        if (!HasTransferData(c)) continue;
        TransferField f;
        f.ControlId = c.Id;
        f.Class = c.Class;
        if (c.Class != ControlClass::CheckBox && c.Class != ControlClass::RadioButton && c.Class != ControlClass::ListBox) {
            const std::size_t limit = c.TextLimit > 0 ? static_cast<std::size_t>(c.TextLimit) : LongestText;
            // One byte more than the text for the terminating zero: a limit of 20 gives 21, a
            // limit of 0 or 300 gives 256.
            f.Capacity = (limit < LongestText ? limit : LongestText) + 1;
        }
        fields_.push_back(std::move(f));
    }
}

TransferField* TransferRecord::Field(int id) {
    // When an id occurs twice, the first field in control order is the one found.
    for (TransferField& f : fields_)
        if (f.ControlId == id) return &f;
    return nullptr;
}

const TransferField* TransferRecord::Field(int id) const {
    for (const TransferField& f : fields_)
        if (f.ControlId == id) return &f;
    return nullptr;
}

std::uint16_t TransferRecord::Word(int id) const {
    const TransferField* f = Field(id);
    return f ? f->Word : 0;
}

void TransferRecord::SetWord(int id, std::uint16_t value) {
    if (TransferField* f = Field(id)) f->Word = value;
}

std::string_view TransferRecord::Text(int id) const {
    const TransferField* f = Field(id);
    return f ? std::string_view(f->Text) : std::string_view();
}

void TransferRecord::SetText(int id, std::string_view text) {
    if (TransferField* f = Field(id)) {
        f->Text = FitText(text, f->Capacity);
        // Measured against the text up to its first zero, so bytes behind the zero don't count as
        // lost: with capacity 4, "abc\0de" is not cut, "abcd" is.
        f->Cut = f->Text.size() < text.substr(0, text.find('\0')).size();
    }
}

void TransferRecord::SetList(int id, std::vector<std::string> list) {
    if (TransferField* f = Field(id)) f->List = std::move(list);
}

std::string_view FitText(std::string_view text, std::size_t capacity) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    const std::size_t room = capacity > 0 ? capacity - 1 : 0;
    return text.substr(0, text.size() < room ? text.size() : room);
}

ControlRange RadioGroupOf(const DialogTemplate& dialog, std::size_t index) {
    const auto& controls = dialog.Controls;
    if (index >= controls.size() || !IsRadio(controls[index])) return {index, index};
    // The button at `index` is tested for GroupStart before stepping back, so one that starts a
    // group stays its first. With radio buttons at 2 to 5 and GroupStart on 2 and 4, index 3 gives
    // {2, 4}.
    std::size_t first = index;
    while (first > 0 && (controls[first].Style & ControlStyle::GroupStart) == 0 && IsRadio(controls[first - 1])) --first;
    std::size_t end = index + 1;
    while (end < controls.size() && IsRadio(controls[end]) && (controls[end].Style & ControlStyle::GroupStart) == 0)
        ++end;
    return {first, end};
}

void ShowRadioGroups(const DialogTemplate& dialog, TransferRecord& record) {
    const auto& controls = dialog.Controls;
    for (std::size_t i = 0; i < controls.size();) {
        const ControlRange group = RadioGroupOf(dialog, i);
        if (group.End == group.First) {
            ++i;
            continue;
        }
        bool seen = false;
        for (std::size_t k = group.First; k < group.End; ++k) {
            TransferField* f = record.Field(controls[k].Id);
            if (!f) continue;
            // Only a word of exactly 1 counts as on: 2, 1, 1 becomes 0, 1, 0.
            const bool on = !seen && f->Word == 1;
            seen = seen || on;
            f->Word = on ? 1 : 0;
        }
        i = group.End;
    }
}

void CheckControl(const DialogTemplate& dialog, TransferRecord& record, int id) {
    const auto& controls = dialog.Controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // A control without transfer data may share the id, so the search goes on past it.
        if (controls[i].Id != id || !HasTransferData(controls[i])) continue;
        if (controls[i].Class == ControlClass::RadioButton) {
            const ControlRange group = RadioGroupOf(dialog, i);
            for (std::size_t k = group.First; k < group.End; ++k) record.SetWord(controls[k].Id, k == i ? 1 : 0);
        } else if (controls[i].Class == ControlClass::CheckBox) {
            record.SetWord(id, 1);
        }
        return;
    }
}

}  // namespace lorikeet
