#include "ScriptedServices.h"

namespace lorikeet::test {

std::vector<ServiceCall> ScriptedServices::CallsOf(ServiceCall::Kind kind) const {
    std::vector<ServiceCall> out;
    for (const ServiceCall& c : Calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::vector<std::string> ScriptedServices::MessageTexts() const {
    std::vector<std::string> out;
    for (const ServiceCall& c : CallsOf(ServiceCall::Kind::MessageBox)) out.push_back(c.text);
    return out;
}

MessageAnswer ScriptedServices::MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                           MessageIcon icon, MessageButtons buttons) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::MessageBox;
    call.owner = owner;
    call.text = text;
    call.caption = caption;
    call.icon = icon;
    call.buttons = buttons;
    Calls.push_back(std::move(call));
    if (!MessageAnswers.empty()) {
        const MessageAnswer a = MessageAnswers.front();
        MessageAnswers.pop_front();
        return a;
    }
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::No;
        default: return MessageAnswer::Cancel;
    }
}

std::optional<std::string> ScriptedServices::NextFile(ServiceCall::Kind kind, WindowId owner,
                                                      const FileDialogRequest& request) {
    ServiceCall call;
    call.kind = kind;
    call.owner = owner;
    call.caption = request.Caption;
    call.file = request;
    Calls.push_back(std::move(call));
    if (FileAnswers.empty()) return std::nullopt;
    auto answer = std::move(FileAnswers.front());
    FileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedServices::OpenFileDialog(WindowId owner, const FileDialogRequest& request) {
    return NextFile(ServiceCall::Kind::OpenFile, owner, request);
}

std::optional<std::string> ScriptedServices::SaveFileDialog(WindowId owner, const FileDialogRequest& request) {
    return NextFile(ServiceCall::Kind::SaveFile, owner, request);
}

bool ScriptedServices::ChooseFont(WindowId owner, FontChoice& choice) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::ChooseFont;
    call.owner = owner;
    call.font = choice;
    Calls.push_back(std::move(call));
    if (FontAnswers.empty()) return false;
    const auto answer = FontAnswers.front();
    FontAnswers.pop_front();
    if (!answer) return false;
    choice.Font = answer->Font;
    choice.Colour = answer->Colour;
    choice.PointSizeTenths = answer->PointSizeTenths;
    return true;
}

bool ScriptedServices::ChooseColor(WindowId owner, ColourChoice& choice) {
    ServiceCall call;
    call.kind = ServiceCall::Kind::ChooseColor;
    call.owner = owner;
    call.colour = choice;
    Calls.push_back(std::move(call));
    if (ColourAnswers.empty()) return false;
    const auto answer = ColourAnswers.front();
    ColourAnswers.pop_front();
    if (!answer) return false;
    choice.Colour = *answer;
    return true;
}

}  // namespace lorikeet::test
