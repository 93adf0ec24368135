#include "resources/DialogLabels.h"

#include <algorithm>
#include <vector>

namespace lorikeet {

namespace {

bool IsLabel(const ControlTemplate& c) {
    return c.Class == ControlClass::Static && (c.Style & ControlStyle::Transfer) == 0 && !LabelText(c.Text).empty();
}

bool NeedsLabel(const ControlTemplate& c) {
    // A hot spot is there for those who know of it: nothing names it.
    if ((c.Style & ControlStyle::HotSpot) != 0) return false;
    switch (c.Class) {
        case ControlClass::Edit:
        case ControlClass::ComboBox:
        case ControlClass::ListBox: return true;
        case ControlClass::CheckBox:
        case ControlClass::RadioButton:
        case ControlClass::PushButton:
        case ControlClass::PictureButton: return LabelText(c.Text).empty();
        default: return false;  // statics and frames; standard buttons have their own words
    }
}

// The height of a control's row: a combo box's includes its drop-down list.
int RowHeight(const ControlTemplate& c) { return std::min(c.Height, 14); }

// How many units of a control's row a label's height shares.
int RowOverlap(const ControlTemplate& label, const ControlTemplate& c) {
    return std::min(label.Y + label.Height, c.Y + RowHeight(c)) - std::max(label.Y, c.Y);
}

bool SharesRow(const ControlTemplate& label, const ControlTemplate& c) { return RowOverlap(label, c) > 0; }

// Blank units between a label and what it labels, at most.
constexpr int Reach = 6;

}  // namespace

std::string LabelText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size()) break;
        out += text[i];
    }
    auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (!out.empty() && blank(out.back())) out.pop_back();
    if (!out.empty() && out.back() == ':') out.pop_back();
    while (!out.empty() && blank(out.back())) out.pop_back();
    const auto first = std::find_if_not(out.begin(), out.end(), blank);
    out.erase(out.begin(), first);
    return out;
}

std::optional<std::size_t> LabelOf(const DialogTemplate& dialog, std::size_t index) {
    const auto& controls = dialog.Controls;
    if (index >= controls.size() || !NeedsLabel(controls[index])) return std::nullopt;
    const ControlTemplate& c = controls[index];
    std::optional<std::size_t> row, above;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& l = controls[i];
        if (!IsLabel(l)) continue;
        const int right = l.X + l.Width, bottom = l.Y + l.Height;
        // Of the labels to its left, the one most on its row, then the nearest.
        if (right <= c.X + 1 && SharesRow(l, c)) {
            const int overlap = RowOverlap(l, c);
            const int best = row ? RowOverlap(controls[*row], c) : 0;
            if (!row || overlap > best || (overlap == best && right > controls[*row].X + controls[*row].Width)) row = i;
        }
        if (bottom <= c.Y + 1 && c.Y - bottom <= Reach && l.X < c.X + c.Width && c.X < right &&
            (!above || bottom > controls[*above].Y + controls[*above].Height))
            above = i;
    }
    return row ? row : above;
}

std::string ControlName(const DialogTemplate& dialog, std::size_t index, const ControlTexts& shown) {
    const auto& controls = dialog.Controls;
    if (index >= controls.size()) return {};
    auto text = [&](std::size_t i) { return LabelText(shown ? shown(i) : std::string(controls[i].Text)); };
    const ControlTemplate& c = controls[index];
    if (!NeedsLabel(c)) return text(index);
    const std::optional<std::size_t> label = LabelOf(dialog, index);
    if (!label) return {};
    std::string name = text(*label);
    if (!SharesRow(controls[*label], c)) return name;
    // A grid: the statics over the control's column, top to bottom, head it.
    std::vector<std::size_t> heading;
    const int centre = c.X + c.Width / 2;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& h = controls[i];
        if (IsLabel(h) && h.Y + h.Height <= c.Y && h.X <= centre && centre < h.X + h.Width) heading.push_back(i);
    }
    std::sort(heading.begin(), heading.end(), [&](std::size_t a, std::size_t b) { return controls[a].Y < controls[b].Y; });
    std::string column;
    for (std::size_t h : heading) column += (column.empty() ? "" : " ") + text(h);
    return column.empty() ? name : name + ", " + column;
}

}  // namespace lorikeet
