/*
 * Runs the Setup dialog and its two inner dialogs over the program settings, then applies what
 * changed to the frame. Tables of member pointers tie consecutive control ids to settings fields,
 * so one pair of helpers serves both word dialogs. The inner dialogs write to the settings as soon
 * as they end with OK, while the general options wait for OK in the outer one. The copy taken at
 * the start is what the new values are compared with, so that the host is asked only for real
 * changes.
 */
#include "dialogs/SetupCommand.h"

#include <array>
#include <span>

#include "dialogs/TransferRecord.h"
#include "resources/DialogResources.h"
#include "resources/MainMenus.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

using Word = std::uint16_t Settings::*;
using Dir = DirString Settings::*;

// Control n of each dialog takes field n of its stretch.
constexpr std::array<Word, 10> GeneralWords{&Settings::KeepAllOpen, &Settings::KeepAppSize, &Settings::SAInMenu,
                                           &Settings::SAAppended,  &Settings::CUAMenus,    &Settings::AltMenus,
                                           &Settings::DosColours,  &Settings::SixLinePages, &Settings::DosScreen,
                                           &Settings::TabbedWindows};
// The order must match the control ids, which count up from UserZoom1; moving an entry would tie a
// control to the wrong setting.
constexpr std::array<Word, 6> ZoomWords{&Settings::UserZoom1, &Settings::UserZoom2, &Settings::UserZoom3,
                                        &Settings::AutoZoom1, &Settings::AutoZoom2, &Settings::AutoZoom3};
constexpr std::array<Dir, 3> Dirs{&Settings::NGDir, &Settings::IconDir, &Settings::FontDir};

TransferRecord WordsTransfer(const DialogTemplate& dialog, int firstId, std::span<const Word> words,
                             const Settings& s) {
    TransferRecord t(dialog);
    // The control id is the first id plus the index: entry 2 of GeneralWords, SAInMenu, goes to
    // KeepAllOpen + 2.
    for (std::size_t i = 0; i < words.size(); ++i) t.SetWord(firstId + static_cast<int>(i), s.*words[i]);
    return t;
}

// A setting the dialog shows no control for keeps the value it was read with.
void TakeWords(const TransferRecord& t, int firstId, std::span<const Word> words, Settings& s) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (const TransferField* f = t.Field(firstId + static_cast<int>(i))) s.*words[i] = f->Word;
}

}  // namespace

TransferRecord SetupTransfer(const Settings& s) {
    return WordsTransfer(SetupTemplate(), SetupId::KeepAllOpen, GeneralWords, s);
}
void TakeSetupTransfer(const TransferRecord& t, Settings& s) { TakeWords(t, SetupId::KeepAllOpen, GeneralWords, s); }

TransferRecord SetupMinMaxTransfer(const Settings& s) {
    return WordsTransfer(SetupMinMaxTemplate(), SetupId::UserZoom1, ZoomWords, s);
}
void TakeSetupMinMaxTransfer(const TransferRecord& t, Settings& s) { TakeWords(t, SetupId::UserZoom1, ZoomWords, s); }

TransferRecord SetupDirsTransfer(const Settings& s) {
    TransferRecord t(SetupDirsTemplate());
    for (std::size_t i = 0; i < Dirs.size(); ++i) t.SetText(SetupId::NGDir + static_cast<int>(i), (s.*Dirs[i]).text());
    return t;
}
void TakeSetupDirsTransfer(const TransferRecord& t, Settings& s) {
    for (std::size_t i = 0; i < Dirs.size(); ++i)
        if (t.Field(SetupId::NGDir + static_cast<int>(i))) (s.*Dirs[i]).assign(t.Text(SetupId::NGDir + static_cast<int>(i)));
}

// Takes off one trailing slash, so "/guides/" becomes "/guides". The length test keeps the root
// "/" from becoming empty.
void TidyDirectories(Settings& s) {
    for (Dir d : Dirs) {
        DirString& dir = s.*d;
        const std::string_view text = dir.text();
        if (text.size() >= 2 && text.back() == '/') dir.assign(text.substr(0, text.size() - 1));
    }
}

void SetupCommand(Services& services, WindowId frame, Settings& settings, SetupHost& host) {
    // Copied before normalising, so a value that NormaliseSettings alters also counts as a change
    // in the comparisons below.
    const Settings old = settings;
    NormaliseSettings(settings);

    const DialogButtonHook buttons = [&](int button, DialogControls& dialog) {
        switch (button) {
            // Without an active guide window the press does nothing, but it still counts as
            // handled and the dialog stays open.
            case SetupId::Fonts:
                if (host.HasActiveGuideWindow()) host.OpenFontSetup(dialog.Window());
                return ButtonResult::Handled;
            case SetupId::Sizes: {
                // Filled from the current settings on each press, so a second visit shows what the
                // first one stored. Cancelling the outer dialog later does not take these values
                // back.
                TransferRecord zoom = SetupMinMaxTransfer(settings);
                if (services.RunDialog(dialog.Window(), SetupMinMaxTemplate(), &zoom, {}) == DialogOkId)
                    TakeSetupMinMaxTransfer(zoom, settings);
                return ButtonResult::Handled;
            }
            case SetupId::Drives: {
                TransferRecord dirs = SetupDirsTransfer(settings);
                // Browse... chooses a folder for the directory beside it, starting where it names.
                const DialogButtonHook browse = [&](int pressed, DialogControls& folders) {
                    // The Browse buttons are numbered in the order of Dirs, so the difference is
                    // the index of the directory. Other ids, such as OK and Cancel, fall outside
                    // the range and keep their usual effect.
                    const int field = pressed - SetupId::BrowseNGDir;
                    if (field < 0 || field >= static_cast<int>(Dirs.size())) return ButtonResult::Default;
                    TransferRecord shown = SetupDirsTransfer(settings);
                    // Takes in what the user has typed so far; without it the Write below would
                    // put the stored directories back over unsaved edits in the other fields.
                    folders.Read(shown);
                    FileDialogRequest request;
                    request.Directory = std::string(shown.Text(SetupId::NGDir + field));
                    if (const std::optional<std::string> chosen = services.ChooseFolder(folders.Window(), request)) {
                        shown.SetText(SetupId::NGDir + field, *chosen);
                        folders.Write(shown);
                    }
                    return ButtonResult::Handled;
                };
                if (services.RunDialog(dialog.Window(), SetupDirsTemplate(), &dirs, browse) == DialogOkId)
                    TakeSetupDirsTransfer(dirs, settings);
                // Runs after Cancel as well, on whatever directories the settings then hold.
                TidyDirectories(settings);
                return ButtonResult::Handled;
            }
            default: return ButtonResult::Default;
        }
    };
    TransferRecord general = SetupTransfer(settings);
    // Leaving here keeps the normalised settings and anything the inner dialogs stored, but drops
    // the general options.
    if (services.RunDialog(frame, SetupTemplate(), &general, buttons) != DialogOkId) return;
    TakeSetupTransfer(general, settings);
    // Normalised again because the words just taken come straight from the controls.
    NormaliseSettings(settings);

    // Compared as on or off, so a change from one nonzero value to another does not disturb the
    // windows.
    if ((settings.DosColours != 0) != (old.DosColours != 0)) host.ShowDosColours(settings.DosColours != 0);
    if ((settings.DosScreen != 0) != (old.DosScreen != 0)) host.ShowDosScreen(settings.DosScreen != 0);
    if ((settings.TabbedWindows != 0) != (old.TabbedWindows != 0)) host.ShowTabs(settings.TabbedWindows != 0);

    if (settings.CUAMenus != old.CUAMenus) {
        const bool guide = host.HasActiveGuideWindow();
        // The guide menus come off the old bar before it is replaced and are added to the new one
        // afterwards.
        if (guide) host.RemoveGuideMenus();
        host.ReplaceMenuBar(MainMenuBar(settings.CUAMenus));
        if (guide) host.AddGuideMenus();
    }

    // Only switching the option on, from 0 to 1, captures placements; leaving it on or turning it
    // off does nothing here.
    if (old.KeepAppSize == 0 && settings.KeepAppSize == 1) {
        // Both placements at once: the one the frame is in, then the other.
        host.CapturePlacement();
        host.SendRestoreOrMaximise(settings.AreWeMax == 1);
        // Has to follow the change of state above, or the same placement would be captured twice.
        host.CapturePlacement();
        host.PostRestoreOrMaximise(settings.AreWeMax == 1);
        // 0 becomes 1, and any other value becomes 0.
        settings.AreWeMax = settings.AreWeMax == 0 ? 1 : 0;
    }
}

}  // namespace lorikeet
