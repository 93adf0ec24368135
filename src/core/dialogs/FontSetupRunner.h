#pragma once

#include "dialogs/Services.h"
#include "dialogs/FontSetup.h"
#include "dialogs/TransferRecord.h"

namespace lorikeet {

// The Font Setup record as the template dialog's transfer record, and back.
TransferRecord FontSetupTransferRecord(const FontSetupTransfer& record);
void TakeFontSetupTransferRecord(const TransferRecord& transfer, FontSetupTransfer& record);

// Shows SETUPFONTS through the services, owned by `owner`: the controls start
// from the dialog's record, its buttons go to PressButton, and OK reads the
// controls back into the record. True when the dialog ended with OK.
bool RunFontSetupDialog(Services& services, WindowId owner, FontSetupDialog& dialog);

}  // namespace lorikeet
