/*
 * Lets the user choose a font file and reads a FontSet from it or writes one to it. Both ways use
 * the same folder and filter and set `fontFileName` last, so a cancelled or failed call leaves the
 * old name. Failures to read or write are shown here before false is returned, while a cancelled
 * dialog returns false without a message.
 */
#include "dialogs/FontFileDialogs.h"

#include "base/Translate.h"
#include <string>

#include "fonts/FontFile.h"

namespace lorikeet {

std::string FontFileFilter() { return FileFilter(Tr("FontSetup", "Lorikeet font files"), {FontFileExtension}); }

bool OpenFontFile(Services& services, WindowId owner, std::string_view fontDir, FontSet& set,
                  PathString& fontFileName) {
    FileDialogRequest request;
    request.Directory = FontDialogDirectory(fontDir);
    request.Pattern = FontFileFilter();
    const auto chosen = services.OpenFileDialog(owner, request);
    if (!chosen) return false;
    // The two ways a read can fail get separate messages: a file that does not open, and one whose
    // content is not one set.
    switch (ReadChosenFontFile(*chosen, set)) {
        case ChosenFontFile::CannotOpen: ReportError(services, owner, Error::FileNotFound); return false;
        case ChosenFontFile::NotOneSet: ReportError(services, owner, Error::FileDamaged); return false;
        case ChosenFontFile::Read: break;
    }
    SetFontFileName(fontFileName, *chosen);
    return true;
}

bool SaveFontFile(Services& services, WindowId owner, std::string_view fontDir, std::string_view suggestion,
                  const FontSet& set, PathString& fontFileName) {
    FileDialogRequest request;
    request.Directory = FontDialogDirectory(fontDir);
    request.FileName = std::string(suggestion);
    request.Pattern = FontFileFilter();
    const auto chosen = services.SaveFileDialog(owner, request);
    if (!chosen) return false;

    // Any answer but Yes returns before the write, so the existing file keeps its content. The
    // dialog is not opened again for another name.
    if (FontFileExists(*chosen)) {
        const std::string question = Filled(Tr("FontSetup", "Warning, there already exists %1. Overwrite it?"), {*chosen});
        if (services.MessageBox(owner, question, Tr("FontSetup", "Overwrite Warning"), MessageIcon::Stop,
                                MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return false;
    }
    if (!WriteFontFile(*chosen, set)) {
        services.MessageBox(owner, Translated("Errors", FontFileNotWrittenText), ErrorCaption(), MessageIcon::Stop, MessageButtons::Ok);
        return false;
    }
    SetFontFileName(fontFileName, *chosen);
    return true;
}

}  // namespace lorikeet
