// The viewer with a pseudo-translation of the template loaded, in which every
// text is itself between two marks: a text shown without them escaped the
// template or is shown untranslated, and the failure names it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <memory>

#include "PseudoMarks.h"
#include "ViewerFixture.h"
#include "base/ErrorCode.h"
#include "base/Translate.h"
#include "dialogs/ExportCommands.h"
#include "platform/DialogBuilder.h"
#include "platform/Translations.h"
#include "ui/FindBarWidget.h"
#include "resources/DialogResources.h"
#include "resources/FontSetupTemplate.h"
#include "resources/MainMenus.h"

namespace lorikeet::test {
namespace {

const QChar Open = QStringLiteral(LORIKEET_PSEUDO_OPEN).front();
const QChar Close = QStringLiteral(LORIKEET_PSEUDO_CLOSE).front();

// What of `text` lies outside every marked part and still reads as words (two
// letters in a row): a text of ours that went past the translation.
QString Escaped(const QString& text, const QStringList& data = {}) {
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == Open) {
            ++depth;
            outside += ' ';
        } else if (c == Close) {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            outside += c;
        }
    }
    // The program's name is no text to translate, nor are the paths and names a message is about.
    outside.replace(QStringLiteral("Lorikeet"), QStringLiteral(" "));
    for (const QString& d : data) outside.replace(d, QStringLiteral(" "));
    for (qsizetype i = 0; i + 1 < outside.size(); ++i)
        if (outside[i].isLetter() && outside[i + 1].isLetter()) return text;
    return {};
}

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The failure names the text that escaped and where it was shown.
void ExpectTranslated(const QString& text, const QString& where, const QStringList& data = {}) {
    EXPECT_TRUE(Escaped(text, data).isEmpty()) << where.toStdString() << ": \"" << text.toStdString() << "\" is not translated";
}

// Every text a widget and the widgets in it show.
void ExpectWidgetTranslated(QWidget* top, const QString& where) {
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        const QString name = where + " > " + w->metaObject()->className() + " " + w->objectName();
        if (w->isWindow()) ExpectTranslated(w->windowTitle(), name + " title");
        ExpectTranslated(w->toolTip(), name + " tip");
        ExpectTranslated(w->accessibleName(), name + " accessible name");
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = Qt::mightBeRichText(label->text())
                                     ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                     : label->text();
            ExpectTranslated(text, name);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) ExpectTranslated(button->text(), name);
        if (auto* group = qobject_cast<QGroupBox*>(w)) ExpectTranslated(group->title(), name);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) ExpectTranslated(edit->placeholderText(), name);
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                ExpectTranslated(view->model()->headerData(c, Qt::Horizontal).toString(), name + " column");
    }
}

std::vector<const DialogTemplate*> EveryDialog() {
    std::vector<const DialogTemplate*> all(DialogTemplates().begin(), DialogTemplates().end());
    all.push_back(&FontSetupTemplate());
    all.push_back(&ExportGuideTemplate());
    return all;
}

TEST(Translations, QtsOwnAndTheViewersLoadForTheLocale) {
    const Translations translations(QLocale(QLocale::French, QLocale::France));
    EXPECT_TRUE(translations.HasOwnTranslation());
    EXPECT_TRUE(translations.HasQtTranslation()) << "qtbase_fr.qm of qt6-translations-l10n";
    EXPECT_EQ(QCoreApplication::translate("Errors", "File or Disk Error"),
              QStringLiteral(LORIKEET_PSEUDO_OPEN "File or Disk Error" LORIKEET_PSEUDO_CLOSE));
    // Qt's own buttons speak the language.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(Translations, TheTemplateHoldsEveryTextOfTheCoresTables) {
    const Translations translations(QLocale(QLocale::French, QLocale::France));
    for (const CommandRow& row : CommandTable()) {
        for (std::string_view text : {row.Text, row.Name, row.InCua.Text, row.InAlt.Text})
            if (!text.empty()) ExpectTranslated(Q(Translated("Commands", text)), "command " + Q(text));
        for (std::size_t k = 0; k < row.KeyCount(); ++k)
            ExpectTranslated(Q(KeyText(row.Keys[k])), "key of " + Q(row.Name));
    }
    for (const DialogTemplate* d : EveryDialog()) {
        ExpectTranslated(TemplateText(d->Caption), Q(d->Name));
        for (const ControlTemplate& c : d->Controls)
            if (!(c.Style & ControlStyle::DosText)) ExpectTranslated(TemplateText(c.Text), Q(d->Name) + " " + Q(c.Text));
    }
    for (int id : {DialogOkId, DialogCancelId, DialogHelpId}) ExpectTranslated(TemplateText(StandardButtonText(id)), "button");
    ExpectTranslated(Q(ErrorCaption()), "error caption");
    for (ErrorCode code : {Error::FileNotFound, Error::AccessDenied, Error::NotARegularFile, Error::FileDamaged,
                           Error::NotAGuide, Error::FileCorrupt, Error::FontFileMissing,
                           Error::DefaultFontFileUnloadable, ErrorCode{1}})
        ExpectTranslated(Q(ErrorText(code)), "error " + QString::number(code));
}

// The viewer itself: its menus, its dialogs, its windows and what it says.
class TranslatedViewer : public ViewerFixture {
protected:
    void SetUp() override {
        translations_ = std::make_unique<Translations>(QLocale(QLocale::French, QLocale::France));
        ViewerFixture::SetUp();
    }
    void TearDown() override {
        ViewerFixture::TearDown();
        translations_.reset();
    }
    void ExpectMenusTranslated(const QString& bar) {
        for (QAction* popup : Frame().menuBar()->actions()) {
            if (popup->isSeparator()) continue;
            ExpectTranslated(popup->text(), bar + " popup");
            if (!popup->menu()) continue;
            for (QAction* item : popup->menu()->actions()) {
                if (item->isSeparator()) continue;
                const int command = item->data().toInt();
                // The recent guides, the bookmarks and the open windows are the user's.
                if ((command >= Command::FirstRecentGuide && command <= Command::LastRecentGuide) ||
                    (command >= Command::FirstBookmark && command <= Command::LastBookmark) || !item->data().isValid())
                    continue;
                const QString where = bar + " > " + popup->text() + " > " + item->text();
                ExpectTranslated(item->text().section('\t', 0, 0), where);
                ExpectTranslated(item->text().section('\t', 1), where + " keys");
                ExpectTranslated(item->statusTip(), where + " status tip");
            }
        }
    }
    std::unique_ptr<Translations> translations_;
};

TEST_F(TranslatedViewer, EveryMenuItemOfBothBarsIsTranslated) {
    WriteIni("[General]\nCUAMenus=1\n");
    Start();
    ExpectMenusTranslated("CUA");
    app.reset();
    WriteIni("[General]\nCUAMenus=0\n");
    Start();
    ExpectMenusTranslated("alternate");
}

TEST_F(TranslatedViewer, EveryDialogControlIsTranslated) {
    Start();
    for (const DialogTemplate* d : EveryDialog()) {
        TemplateDialog dialog(&Frame(), *d, nullptr, {});
        ExpectWidgetTranslated(&dialog, Q(d->Name));
    }
}

TEST_F(TranslatedViewer, TheWindowsMessagesAndStatusTextsAreTranslated) {
    // Lines without words: the status bar names the entry by its first one, the guide's text and no text of ours.
    const std::string guide = WriteLongGuide("long.ng", {"1 1", "2 2", "3 3"});
    MainFrame& frame = Start();
    ExpectWidgetTranslated(&frame, "start page");
    // A guide that cannot be opened: the box and its caption.
    services.Calls.clear();
    EXPECT_EQ(Open((dir / "missing.ng").string()), nullptr);
    ASSERT_FALSE(services.Calls.empty());
    ExpectTranslated(Q(services.Calls.back().text), "open failure", {Q((dir / "missing.ng").string())});
    ExpectTranslated(Q(services.Calls.back().caption), "open failure caption");
    // A long entry: the status bar's line number.
    GuideWindow* window = Open(guide);
    ASSERT_NE(window, nullptr);
    frame.Dispatch(Command::Enter);
    Settle();
    const QList<QLabel*> status = frame.statusBar()->findChildren<QLabel*>();
    bool any = false;
    for (QLabel* label : status) {
        if (label->text().isEmpty()) continue;
        any = true;
        ExpectTranslated(label->text(), "status bar " + label->objectName(), {QStringLiteral("long")});
    }
    EXPECT_TRUE(any) << "the status bar shows nothing";
    // The find bar counts its hits.
    window->OpenFindBar();
    auto* find = window->FindBarStrip()->findChild<QLineEdit*>(QStringLiteral("FindBarText"));
    ASSERT_NE(find, nullptr);
    QTest::keyClicks(find, QStringLiteral("2"));
    Settle();
    auto* count = window->FindBarStrip()->findChild<QLabel*>(QStringLiteral("FindBarCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->text().isEmpty());
    ExpectWidgetTranslated(window->FindBarStrip(), "find bar");
    // What the commands on an entry say: a name whose extension chooses no form, a print that failed, a copy.
    services.ChooseFile((dir / "entry.doc").string());
    frame.Dispatch(Command::SaveEntryAs);
    services.PrintAnswers.push_back(PrintOutcome::Failed);
    frame.Dispatch(Command::PrintEntry);
    frame.Dispatch(Command::CopyLine);
    Settle();
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        ExpectTranslated(label->text(), "status bar after a copy", {QStringLiteral("long")});
    // Every box, every file dialog's caption, every progress text; the paths in them are the user's.
    static const QRegularExpression path(QStringLiteral("/\\S*"));
    ASSERT_GE(services.CallsOf(ServiceCall::Kind::MessageBox).size(), 3u);
    for (const ServiceCall& call : services.Calls) {
        // A print carries the entry and its guide's title, the clipboard the entry's text: the guide's words.
        if (call.kind == ServiceCall::Kind::Print || call.kind == ServiceCall::Kind::Clipboard) continue;
        const QString what = QString::number(static_cast<int>(call.kind));
        ExpectTranslated(Q(call.text).remove(path), "service call " + what + " text");
        ExpectTranslated(Q(call.caption).remove(path), "service call " + what + " caption");
        ExpectTranslated(Q(call.file.Caption), "service call " + what + " file dialog");
    }
    for (CommandId c : {Command::SearchAllGuides, Command::GuideDirectory, Command::GoTo}) frame.Dispatch(c);
    Settle();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) ExpectWidgetTranslated(top, top->metaObject()->className());
}

}  // namespace
}  // namespace lorikeet::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LORIKEET_TRANSLATIONS", LORIKEET_PSEUDO_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
