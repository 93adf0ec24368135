#pragma once

#include "dialogs/Services.h"

#include <QString>

class QWidget;

class QFileDialog;

namespace lorikeet {

// A window's id for the services is its widget's address; NoOwner is none.
WindowId IdOf(const QWidget* widget);
QWidget* WidgetOf(WindowId id);

// The services as real modal Qt dialogs and message boxes.
class QtServices final : public Services {
public:
    MessageAnswer MessageBox(WindowId owner, std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    std::optional<std::string> OpenFileDialog(WindowId owner, const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(WindowId owner, const FileDialogRequest& request) override;
    bool ChooseFont(WindowId owner, FontChoice& choice) override;
    bool ChooseColor(WindowId owner, ColourChoice& choice) override;
    int RunDialog(WindowId owner, const DialogTemplate& dialog, TransferRecord* record,
                  const DialogButtonHook& onButton) override;
    std::optional<std::string> ChooseFolder(WindowId owner, const FileDialogRequest& request) override;
    void SetClipboardText(std::string_view text) override;
    std::unique_ptr<ProgressBox> StartProgress(WindowId owner, std::string_view caption, std::string_view text) override;
    PrintOutcome PrintEntry(WindowId owner, const PrintRequest& request) override;
};

// A file dialog over `request`: its kinds of file (each matched in any case,
// as guides come as .ng and .NG), the one the starting name has chosen.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

}  // namespace lorikeet
