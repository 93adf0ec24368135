#pragma once

#include "dialogs/Services.h"

namespace lorikeet {

struct MenuBarTemplate;
struct Settings;
class TransferRecord;

// What the Setup command needs of the main frame.
class SetupHost {
public:
    virtual ~SetupHost() = default;
    virtual bool HasActiveGuideWindow() const = 0;
    // The active guide's menus out of the frame's current bar, and into it.
    virtual void RemoveGuideMenus() = 0;
    virtual void AddGuideMenus() = 0;
    // Makes a bar from `bar` the frame's menu bar and destroys the old one.
    virtual void ReplaceMenuBar(const MenuBarTemplate& bar) = 0;
    // Copies the frame's current placement into the settings (CapturePlacement).
    virtual void CapturePlacement() = 0;
    // The system command to restore (or maximise) the frame, carried out before the call returns.
    virtual void SendRestoreOrMaximise(bool restore) = 0;
    // The same command posted, so that it is carried out once messages are processed.
    virtual void PostRestoreOrMaximise(bool restore) = 0;
    // Button 251, with an active guide window: the Font Setup dialog for it, owned by `setupDialog`.
    virtual void OpenFontSetup(WindowId setupDialog) = 0;
    // DOS colours were switched on or off: every guide window lays out and paints anew.
    virtual void ShowDosColours(bool on) = 0;
    // The DOS screen scheme was switched on or off: every guide window is coloured anew.
    virtual void ShowDosScreen(bool on) = 0;
    // The guide windows become tabs of the frame, or windows in it again.
    virtual void ShowTabs(bool on) = 0;
};

// Command 208 of the frame: the Setup dialog and everything it switches.
void SetupCommand(Services& services, WindowId frame, Settings& settings, SetupHost& host);

// One trailing '/' comes off each directory; "/" alone is left as it is.
void TidyDirectories(Settings& settings);

// The stretches of the settings that the three dialogs transfer.
TransferRecord SetupTransfer(const Settings& settings);
void TakeSetupTransfer(const TransferRecord& transfer, Settings& settings);
TransferRecord SetupMinMaxTransfer(const Settings& settings);
void TakeSetupMinMaxTransfer(const TransferRecord& transfer, Settings& settings);
TransferRecord SetupDirsTransfer(const Settings& settings);
void TakeSetupDirsTransfer(const TransferRecord& transfer, Settings& settings);

}  // namespace lorikeet
