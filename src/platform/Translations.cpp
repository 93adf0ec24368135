/*
 * Loads the translations for a locale and sends the core's texts through Qt's lookup. The
 * constructor installs Qt's catalogue, then the program's, then the lookup function, and the
 * destructor takes them away in reverse.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <string>

#include "base/Translate.h"

namespace lorikeet {
namespace {

// A text without a translation comes back as it was given.
std::string TranslateThroughQt(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

QStringList TranslationFolders() {
    QStringList folders;
    if (const QString own = qEnvironmentVariable("LORIKEET_TRANSLATIONS"); !own.isEmpty()) folders << own;
    // The program's folder is known only once the application object exists; before that the
    // environment's folder alone can be listed.
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        folders << QDir::cleanPath(program + QStringLiteral("/translations"))
                << QDir::cleanPath(program + QStringLiteral("/../share/lorikeet/translations"));
    }
    return folders;
}

Translations::Translations(const QLocale& locale) {
    if (qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    for (const QString& folder : TranslationFolders()) {
        if (own_.load(locale, QStringLiteral("lorikeet"), QStringLiteral("_"), folder)) {
            // Qt asks the translator installed last first, so the program's own texts go before
            // Qt's. The first folder with a loadable file ends the search.
            QCoreApplication::installTranslator(&own_);
            break;
        }
    }
    // The core's texts go through the same lookup, so Qt's and ours apply alike.
    SetTranslateFunction(&TranslateThroughQt);
}

// The core's lookup goes first, so it no longer leads to translators being removed. Removing one
// that was never installed does nothing.
Translations::~Translations() {
    SetTranslateFunction(nullptr);
    QCoreApplication::removeTranslator(&own_);
    QCoreApplication::removeTranslator(&qt_);
}

}  // namespace lorikeet
