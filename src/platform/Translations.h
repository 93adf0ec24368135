#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace lorikeet {

// The folders lorikeet_<language>.qm is looked for in, first to last:
// $LORIKEET_TRANSLATIONS (a translator trying a file out), beside the program
// (the build tree's translations/) and the installed share/lorikeet/translations.
QStringList TranslationFolders();

// Every text the viewer shows in the locale's language where a translation
// exists: Qt's own (qtbase_<language>.qm from Qt's folder) and Lorikeet's,
// the core's texts included. Installed for as long as it lives; made once,
// after the application object and before the first window.
class Translations {
public:
    explicit Translations(const QLocale& locale = QLocale());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    bool HasQtTranslation() const { return !qt_.isEmpty(); }
    bool HasOwnTranslation() const { return !own_.isEmpty(); }

private:
    QTranslator qt_;
    QTranslator own_;
};

}  // namespace lorikeet
