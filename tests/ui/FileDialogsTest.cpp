// The file dialogs as the viewer shows them: kinds of file written once and
// matched in any case, the chosen kind's extension for a bare name, and a
// folder chooser that takes a folder not made yet.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GuideBuilder.h"
#include "platform/QtServices.h"

namespace lorikeet {
namespace {

// Runs `answer` on the modal dialog once it is up.
void WhenModal(std::function<void(QFileDialog&)> answer) {
    // Queued, because the caller goes on to a call that blocks until its dialog ends. The answer
    // is captured by value since this function has returned by the time it runs. The wait lasts at
    // most 500 turns of 10 ms, five seconds, and qWait keeps events running so that the dialog can
    // appear.
    QTimer::singleShot(0, [answer] {
        for (int i = 0; i < 500 && !qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); ++i)
            QTest::qWait(10);
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer(*dialog);
    });
}

// Finds the parts by the object names Qt gives them in its own file dialog; a native dialog has no
// such widgets.
void Type(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QPushButton* accept = nullptr;
    // The button is found by its role because its label differs between opening, saving and
    // choosing a folder.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = qobject_cast<QPushButton*>(b);
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->isEnabled());
    accept->click();
}

TEST(FileDialogs, AKindOfFileMatchesNamesInAnyCase) {
    test::TempDir dir;
    for (const char* name : {"upper.NG", "lower.ng", "mixed.Ng", "other.txt"}) std::ofstream(dir.path() / name) << "x";
    FileDialogRequest request;
    request.Directory = dir.path().string();
    request.Pattern = GuideFileFilter();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpFileDialog(dialog, request);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Norton Guides (*.ng)"});
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // The dialog reads the folder in the background, so the rows are polled until three are there
    // or five seconds have passed. The list is emptied each round, or a half-read folder would be
    // counted twice.
    for (int i = 0; i < 500 && shown.size() < 3; ++i) {
        QTest::qWait(10);
        shown.clear();
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r)
            shown << list->model()->index(r, 0, root).data().toString();
    }
    // Sorted here so that the check does not depend on the order of the view.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"lower.ng", "mixed.Ng", "upper.NG"}));
}

TEST(FileDialogs, ABareNameGetsTheChosenKindsExtensionAndANewFolderIsTaken) {
    test::TempDir dir;
    QtServices qt;
    FileDialogRequest save;
    save.Directory = dir.path().string();
    save.Pattern = "HTML (*.html *.htm);;Text (*.txt)";
    // The extension picks the second kind, so a bare name must become notes.txt; always taking the
    // first kind would give notes.html.
    save.FileName = "entry.txt";
    WhenModal([](QFileDialog& d) {
        EXPECT_EQ(d.selectedNameFilter(), "Text (*.txt)");  // the one the starting name chose
        Type(d, "notes");
    });
    EXPECT_EQ(qt.SaveFileDialog(NoOwner, save), (dir.path() / "notes.txt").string());

    FileDialogRequest folder;
    folder.Directory = dir.path().string();
    WhenModal([](QFileDialog& d) { Type(d, "new-export"); });
    EXPECT_EQ(qt.ChooseFolder(NoOwner, folder), (dir.path() / "new-export").string());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "new-export"));  // the export makes it
}

}  // namespace
}  // namespace lorikeet
