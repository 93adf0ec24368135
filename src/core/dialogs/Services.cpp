#include "dialogs/Services.h"

namespace lorikeet {

void ReportError(Services& services, WindowId owner, ErrorCode code) {
    services.MessageBox(owner, ErrorText(code), ErrorCaption(), MessageIcon::Stop, MessageButtons::Ok);
}

}  // namespace lorikeet
