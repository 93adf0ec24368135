#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "resources/DialogTemplate.h"

namespace lorikeet {

// Which static text labels control `index` of `dialog`: the one on its row to
// its left, nearest first, else one just above it. Statics that show a field
// of the transfer record are data, not labels. None for statics and frames.
std::optional<std::size_t> LabelOf(const DialogTemplate& dialog, std::size_t index);

// What names control `index` for a screen reader: its own text, else its
// label's, after the statics stacked above it as a column heading when its
// label stands on its row ("Normal, Font Source" in a grid of buttons);
// mnemonic markers, blanks at the ends and a closing colon gone. Empty when
// nothing names it. `shown` gives a control's text as the dialog shows it
// (translated, say); without it the template's texts serve.
using ControlTexts = std::function<std::string(std::size_t index)>;
std::string ControlName(const DialogTemplate& dialog, std::size_t index, const ControlTexts& shown = {});

// A control's text without its mnemonic marker ("&&" is an ampersand), its
// blanks at the ends and a closing colon.
std::string LabelText(std::string_view text);

}  // namespace lorikeet
