#pragma once

#include <QTranslator>

namespace lorikeet {

// Qt writes a maximised MDI child's caption into the frame's as
// "<frame> - [<child>]"; this frame shows "<frame> - <child>".
class MdiCaptionTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

}  // namespace lorikeet
