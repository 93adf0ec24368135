/*
 * Gives Qt's two maximised-caption patterns without their brackets; for other texts the null
 * string lets Qt look further or use the source text.
 */
#include "platform/MdiCaptionTranslator.h"

#include <cstring>

namespace lorikeet {

QString MdiCaptionTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText || std::strcmp(context, "QMdiSubWindow") != 0) return {};
    if (std::strcmp(sourceText, "%1 - [%2]") == 0) return QStringLiteral("%1 - %2");
    if (std::strcmp(sourceText, "- [%1]") == 0) return QStringLiteral("- %1");
    return {};
}

}  // namespace lorikeet
