/*
 * Runs the About dialog over the frame, showing the active guide's credits when there is a guide.
 * Its button hook feeds the small buttons to a counter that lives for one showing, and OK consults
 * that counter.
 */
#include "dialogs/AboutCommand.h"

#include <optional>

#include "dialogs/TransferRecord.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"

namespace lorikeet {

void PressCounter::Press(int button) {
    // The size test comes first: once the sequence is complete there is no expected button left to
    // index, so a further press sends the count back to 0.
    if (PressCount < SecretSequence.size() && SecretSequence[PressCount] == button)
        ++PressCount;
    else
        PressCount = 0;
}

TransferRecord AboutTransfer(const GuideFile& guide) {
    TransferRecord t(AboutTemplate());
    if (!guide.IsPrepared()) return t;
    for (int c = 1; c <= GuideFile::CreditCount; ++c) t.SetText(AboutId::FirstCredit + c - 1, guide.Credit(c).text());
    return t;
}

void AboutCommand(Services& services, WindowId frame, const GuideFile* activeGuide) {
    PressCounter presses;
    const DialogButtonHook buttons = [&](int button, DialogControls& dialog) {
        if (button >= AboutId::Above && button <= AboutId::Left) {
            presses.Press(button);
            return ButtonResult::Handled;
        }
        if (button == DialogOkId && presses.Complete())
            services.RunDialog(dialog.Window(), EasterEggTemplate(), nullptr, {});
        return ButtonResult::Default;
    };
    std::optional<TransferRecord> credits;
    if (activeGuide) credits = AboutTransfer(*activeGuide);
    services.RunDialog(frame, AboutTemplate(), credits ? &*credits : nullptr, buttons);
}

}  // namespace lorikeet
