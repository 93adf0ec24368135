#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/Services.h"

namespace lorikeet::test {

// One question put to the services, with everything it showed.
struct ServiceCall {
    enum class Kind { MessageBox, OpenFile, SaveFile, ChooseFont, ChooseColor };
    Kind kind = Kind::MessageBox;
    WindowId owner = NoOwner;
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    FileDialogRequest file;
    FontChoice font;      // as the chooser was given it
    ColourChoice colour;  // likewise
};

// A Services double: answers are given in advance, in order; every call is
// recorded. When no answer is left, a message box gets its cancelling answer
// (OK, Cancel or No) and a dialog is cancelled, so a test never blocks.
class ScriptedServices : public Services {
public:
    std::deque<MessageAnswer> MessageAnswers;
    std::deque<std::optional<std::string>> FileAnswers;     // nothing: cancelled
    std::deque<std::optional<FontChoice>> FontAnswers;      // the whole choice; nothing: cancelled
    std::deque<std::optional<COLORREF>> ColourAnswers;
    std::vector<ServiceCall> Calls;

    ScriptedServices& Answer(MessageAnswer a) { return MessageAnswers.push_back(a), *this; }
    ScriptedServices& ChooseFile(std::string path) { return FileAnswers.emplace_back(std::move(path)), *this; }
    ScriptedServices& CancelFile() { return FileAnswers.emplace_back(std::nullopt), *this; }

    // The calls of one kind, in order.
    std::vector<ServiceCall> CallsOf(ServiceCall::Kind kind) const;
    // The texts of the message boxes shown, in order.
    std::vector<std::string> MessageTexts() const;

    MessageAnswer MessageBox(WindowId owner, std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    std::optional<std::string> OpenFileDialog(WindowId owner, const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(WindowId owner, const FileDialogRequest& request) override;
    bool ChooseFont(WindowId owner, FontChoice& choice) override;
    bool ChooseColor(WindowId owner, ColourChoice& choice) override;

private:
    std::optional<std::string> NextFile(ServiceCall::Kind kind, WindowId owner, const FileDialogRequest& request);
};

}  // namespace lorikeet::test
