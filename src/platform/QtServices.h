#pragma once

#include "dialogs/Services.h"

#include <QString>

class QWidget;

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

// The file dialog's name filter for a pattern such as "*.NG": the extension
// in every case, since names here are case-sensitive and guides come as .ng
// and .NG. Patterns separated by ';' give one filter each, in order.
QString FileDialogFilter(std::string_view pattern);

}  // namespace lorikeet
