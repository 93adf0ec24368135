#pragma once

#include "text/CodePage.h"
#include "text/RunStyle.h"

namespace lorikeet {

// How guide text is read for an export: through the guide's code page, with
// ^A as the viewer's DOS Colours setting has it.
struct ExportStyle {
    CodePage Page = CodePage::CP437;
    AttributeCodes Codes = AttributeCodes::Colours;
};

}  // namespace lorikeet
