/*
 * Checks how dialog templates become Qt dialogs: controls are placed in dialog units, filled from
 * a TransferRecord and read back into it when OK ends the dialog. Most tests build a
 * TemplateDialog directly from a template, a record and a button hook, either of which may be
 * absent, then work its widgets by id. The last tests run dialogs modally through
 * RunTemplateDialog, where the call blocks until the dialog ends, so a Driver must be set up
 * beforehand to act from timer events. The message box and the colour and font choosers are
 * checked here too.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScriptedServices.h"
#include "dialogs/AboutCommand.h"
#include "dialogs/BookmarkCommands.h"
#include "platform/DialogBuilder.h"
#include "platform/QtServices.h"
#include "platform/QtColourChooser.h"
#include "platform/QtFontChooser.h"
#include "resources/DialogResources.h"
#include "dialogs/FindTextCommand.h"
#include "dialogs/FontSetup.h"
#include "search/FindRecord.h"

namespace lorikeet {
namespace {


// The cast gives null for an id that is absent and for a control of another class, and either is
// reported with the id. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
template <class W>
W* Get(const TemplateDialog& d, int id) {
    auto* w = qobject_cast<W*>(d.Control(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Caption and close button only, for every dialog the program builds.
TEST(DialogBuilder, DialogsHaveACloseButtonButNoMinimiseOrMaximise) {
    TemplateDialog templated(nullptr, SetupTemplate(), nullptr, {});
    // The colour choice only points at this table, so the table is declared before the chooser and
    // outlives it.
    CustomColours table = StartingCustomColours();
    ColourChoice colour;
    colour.Custom = &table;
    QtColourChooser colours(colour);
    QtFontChooser fonts(FontChoice{});
    // The element type is spelled out because the three pointers have different types, from which
    // no common one would be deduced.
    for (const QWidget* d : std::initializer_list<const QWidget*>{&templated, &colours, &fonts}) {
        const Qt::WindowFlags f = d->windowFlags();
        // Qt::Dialog shares a bit with Qt::Window, so testing it with a plain AND would also pass
        // for an ordinary window. The mask picks out the whole type, which is then compared for
        // equality.
        EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog) << d->windowTitle().toStdString();
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint) << d->windowTitle().toStdString();
        EXPECT_TRUE(f & Qt::WindowTitleHint);
        EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << d->windowTitle().toStdString();
    }
}

TEST(DialogBuilder, PlacesControlsInDialogUnitsOfTheDialogFont) {
    TemplateDialog d(nullptr, FindTextTemplate(), nullptr, {});
    const DialogUnits u = d.Units();
    const QFontMetrics m(d.font());
    EXPECT_EQ(u.CharWidth, DialogUnitsOf(d.font()).CharWidth);
    // CharWidth is the average width of the 52 letters as a whole number. Rounding may move it by
    // half a pixel, which over 52 letters is the 26 allowed here.
    EXPECT_NEAR(u.CharWidth * 52, m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), 26);
    EXPECT_EQ(u.CharHeight, m.height());
    ASSERT_GT(u.CharWidth, 0);
    EXPECT_EQ(d.windowTitle(), "Find Text");
    // A horizontal unit is a quarter of the character width and a vertical one an eighth of the
    // height: with 8 by 16 pixel characters this is 440 by 368. Multiplying comes before dividing,
    // since 37 * 7 / 4 is 64 but 7 / 4 alone would already be cut to 1.
    EXPECT_EQ(d.size(), QSize(220 * u.CharWidth / 4, 184 * u.CharHeight / 8));
    EXPECT_EQ(d.Control(DialogOkId)->geometry(),
              QRect(176 * u.CharWidth / 4, 44 * u.CharHeight / 8, 37 * u.CharWidth / 4, 25 * u.CharHeight / 8));
    EXPECT_EQ(d.Control(FindId::CaseSensitive)->pos(), QPoint(12 * u.CharWidth / 4, 48 * u.CharHeight / 8));
    // The combo box's height in the template includes its list.
    EXPECT_LT(d.Control(FindId::Text)->height(), 64 * u.CharHeight / 8);

    auto* ok = Get<QPushButton>(d, DialogOkId);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(Get<QPushButton>(d, DialogCancelId)->text(), "Cancel");
    EXPECT_EQ(Get<QCheckBox>(d, FindId::WholeWords)->text(), "&Whole words only");
    QStringList groups;
    for (QGroupBox* g : d.findChildren<QGroupBox*>()) groups << g->title();
    EXPECT_EQ(groups, (QStringList{" Options:", " Scope:", " Direction:", " Origin:"}));
    // The label's mnemonic moves to the text on its row.
    QLabel* label = nullptr;
    // The label is looked up by its text with the mnemonic still in it, because the ampersand
    // works only while the label has a buddy to pass the focus to.
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->text() == "&Text to find:") label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), d.Control(FindId::Text));
}

TEST(DialogBuilder, FillsTheControlsAndReadsThemBackOnOk) {
    FindRecord find;
    find.History.Add("zeta");
    find.History.Add("Alpha");
    find.Text.assign("caf\x82");
    find.CaseSensitive = 1;
    TransferRecord record = FindTransfer(find);
    record.SetWord(FindId::Backward, 1);  // only the first of a group shows
    // The whole scope group is cleared, to show that the dialog does not choose a button by itself
    // when the record names none.
    for (int id : {FindId::Global, FindId::SelectedText, FindId::CurrentSection}) record.SetWord(id, 0);
    // This copy is taken after the odd values are set, so comparing with it later shows that
    // neither building the dialog nor clicking in it touches the record.
    const TransferRecord before = record;
    TemplateDialog d(nullptr, FindTextTemplate(), &record, {});
    auto* combo = Get<QComboBox>(d, FindId::Text);
    // Alpha was added last and is listed first. The text itself is not in the history and still
    // shows in the box.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Alpha");
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("caf\u00e9"));
    EXPECT_TRUE(Get<QCheckBox>(d, FindId::CaseSensitive)->isChecked());
    EXPECT_TRUE(Get<QRadioButton>(d, FindId::Forward)->isChecked());
    EXPECT_FALSE(Get<QRadioButton>(d, FindId::Backward)->isChecked());
    EXPECT_FALSE(Get<QRadioButton>(d, FindId::Global)->isChecked());  // an empty group stays empty

    combo->setEditText(QString::fromUtf8("\u00c9t\u00e9 \u20ac"));  // the euro sign has no DOS byte
    Get<QRadioButton>(d, FindId::Backward)->click();
    Get<QRadioButton>(d, FindId::Global)->click();
    Get<QCheckBox>(d, FindId::CaseSensitive)->click();
    EXPECT_EQ(record, before);  // nothing is read before OK
    Get<QPushButton>(d, DialogOkId)->click();
    EXPECT_EQ(d.result(), DialogOkId);
    FindRecord after;
    TakeFindTransfer(record, after);
    // Reading goes back to DOS bytes: the capital accented E becomes \x90, the small one \x82, and
    // a character without a byte becomes a question mark.
    EXPECT_EQ(after.Text.view(), "\x90t\x82 ?");
    EXPECT_EQ(after.CaseSensitive, 0);
    EXPECT_EQ(after.Direction, FindDirection::Backward);
    EXPECT_EQ(after.Scope, FindScope::Global);
    // No origin button was clicked, so this value has made the trip through record and dialog
    // unchanged.
    EXPECT_EQ(after.Start, FindStart::EntireScope);
}

TEST(DialogBuilder, TheTextBoxOffersItsHistoryAndEnterTakesWhatWasTyped) {
    FindRecord find;
    find.History.Add("carry");
    find.History.Add("Rotate.*(Left|Right)");
    find.Text.assign("carry");
    struct Case {
        const char* typed;
        bool caseSensitive;
        int offers;  // texts of the history the list offers for what was typed
    };
    const Case cases[] = {
        {"CARRY", true, 0},    // the listed text in another case would take its place
        {"CARRY", false, 1},   // offered, but not taken
        {"Rotate", false, 1},  // the rest of a listed text would be put in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh record and dialog for each case, since OK writes the typed text into the record
        // and would change the next case's start.
        TransferRecord record = FindTransfer(find);
        TemplateDialog d(nullptr, FindTextTemplate(), &record, {});
        if (c.caseSensitive) Get<QCheckBox>(d, FindId::CaseSensitive)->click();
        d.show();
        QApplication::setActiveWindow(&d);
        auto* combo = Get<QComboBox>(d, FindId::Text);
        QLineEdit* edit = combo->lineEdit();
        // Reopened, the last text is chosen: typing replaces it.
        EXPECT_EQ(edit->selectedText(), "carry");
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.typed);
        // The count covers the history texts that complete what was typed, under the case rule the
        // check box sets. With case respected, CARRY has nothing to complete it; without, it finds
        // carry.
        EXPECT_EQ(combo->completer()->completionCount(), c.offers);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(d.result(), DialogOkId);
        // Enter must not accept the completion on offer: Rotate stays Rotate although the history
        // holds a longer text that begins with it.
        EXPECT_EQ(record.Text(FindId::Text), c.typed);
    }
}

TEST(DialogBuilder, ATextLongerThanItsFieldIsReadAsCutNotCutInTheBox) {
    TransferRecord record = FindTransfer(FindRecord());
    TemplateDialog d(nullptr, FindTextTemplate(), &record, {});
    auto* combo = Get<QComboBox>(d, FindId::Text);
    const QString pasted(300, 'x');
    combo->lineEdit()->insert(pasted);  // as a paste does
    EXPECT_EQ(combo->currentText(), pasted);
    d.Read(record);
    // The field holds 255 characters, so 300 do not fit. The box keeps them all, and the flag
    // tells whoever reads the record that it did not get everything.
    EXPECT_TRUE(record.Field(FindId::Text)->Cut);
    // Exactly 255 still fits. Reading into the same record again also shows that the flag is
    // cleared and not left over from the longer text.
    combo->setEditText(QString(255, 'x'));
    d.Read(record);
    EXPECT_FALSE(record.Field(FindId::Text)->Cut);
    EXPECT_EQ(record.Text(FindId::Text).size(), 255u);
}

TEST(QtServices, AMessageBoxIsWideEnoughForItsCaption) {
    QtServices qt;
    int width = 0;
    // This has to be queued before the call below, which blocks in its own event loop until the
    // box is closed; the loop then runs it. If no box is up, width stays 0 and the check at the
    // end fails.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        width = box->width();
        box->close();
    });
    qt.MessageBox(NoOwner, "x", "File or Disk Error", MessageIcon::Stop, MessageButtons::Ok);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance("File or Disk Error") + 60);
}

TEST(DialogBuilder, AHookPutsTheCaretWhereTheTextIsAtFault) {
    TransferRecord record = FindTransfer(FindRecord());
    TemplateDialog d(nullptr, FindTextTemplate(), &record, {});
    d.show();
    QLineEdit* edit = Get<QComboBox>(d, FindId::Text)->lineEdit();
    edit->setText("ab(cd");
    // Everything is selected first so that placing the caret must also drop the selection;
    // otherwise the next key typed would replace the whole text.
    edit->selectAll();
    d.PlaceCaret(FindId::Text, 2);
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_FALSE(edit->hasSelectedText());
    d.PlaceCaret(FindId::Text, 99);  // past the end: at the end
    EXPECT_EQ(edit->cursorPosition(), 5);
    d.PlaceCaret(FindId::CaseSensitive, 1);  // no text to put a caret in: nothing happens
    EXPECT_EQ(edit->cursorPosition(), 5);
}

TEST(DialogBuilder, AListBoxShowsItsItemsAndTellsTheHookOfTheUsersChoiceOnly) {
    Bookmarks marks;
    for (const char* name : {"one", "caf\xC3\xA9", "three"}) marks.Add({"/g/a.ng", 400, 1, name});
    // The record counts items from 1 and keeps 0 for none, while the widget counts rows from 0. So
    // the 2 given here is row 1, and row 2 later reads as 3.
    TransferRecord record = EditBookmarksTransfer(marks, 2);
    std::vector<int> told;
    // If the rewriting in here were reported as a choice, the hook would call itself without end.
    // The single id expected after the click shows that it is not.
    TemplateDialog d(nullptr, EditBookmarksTemplate(), &record, [&](int id, DialogControls& dialog) {
        told.push_back(id);
        if (id == BookmarkId::List) {
            // The hook writes the controls again, as Edit Bookmarks does: no word comes of that.
            TransferRecord now(EditBookmarksTemplate());
            dialog.Read(now);
            dialog.Write(now);
        }
        return ButtonResult::Handled;
    });
    auto* list = Get<QListWidget>(d, BookmarkId::List);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(list->currentRow(), 1);
    // Filling the list while the dialog is built sets the current row too, and that is not
    // reported either.
    EXPECT_TRUE(told.empty());
    list->setCurrentRow(2);
    EXPECT_EQ(told, std::vector<int>{BookmarkId::List});
    EXPECT_EQ(list->currentRow(), 2);
    TransferRecord now(EditBookmarksTemplate());
    d.Read(now);
    EXPECT_EQ(now.Word(BookmarkId::List), 3);
    // Bookmark names pass through as UTF-8, unlike the text of the Find dialog, which is DOS bytes
    // in the record.
    EXPECT_EQ(now.Field(BookmarkId::List)->List, (std::vector<std::string>{"one", "caf\xC3\xA9", "three"}));
    // None chosen reads as 0; a word past the items chooses none.
    list->setCurrentRow(-1);
    d.Read(now);
    EXPECT_EQ(now.Word(BookmarkId::List), 0);
    now.SetWord(BookmarkId::List, 9);
    // Emptied so that only a report caused by Write itself could show up, and none left by the row
    // changes above.
    told.clear();
    d.Write(now);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(told.empty());
}

TEST(DialogBuilder, EnterInTheTextEndsWithOk) {
    TransferRecord record = FindTransfer(FindRecord());
    TemplateDialog d(nullptr, FindTextTemplate(), &record, {});
    d.show();
    QLineEdit* edit = Get<QComboBox>(d, FindId::Text)->lineEdit();
    edit->setFocus();
    edit->setText("needle");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event is delivered before sendEvent returns, so the result can be checked on the next
    // line without waiting.
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(d.result(), DialogOkId);
    EXPECT_EQ(record.Text(FindId::Text), "needle");
    EXPECT_EQ(Get<QComboBox>(d, FindId::Text)->count(), 0);  // the list is the window's, not the control's
}

TEST(DialogBuilder, CancelAndEscapeLeaveTheRecordAlone) {
    for (const bool escape : {false, true}) {
        TransferRecord record(SetupDirsTemplate());
        record.SetText(SetupId::NGDir, "/guides");
        TemplateDialog d(nullptr, SetupDirsTemplate(), &record, {});
        auto* edit = Get<QLineEdit>(d, SetupId::NGDir);
        EXPECT_EQ(edit->text(), "/guides");
        // A plain edit box does limit its length, unlike the Find dialog's combo box, which
        // accepts a longer text and marks it as cut.
        EXPECT_EQ(edit->maxLength(), 255);
        edit->setText("/elsewhere");
        if (escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape goes to the dialog itself and the other round clicks the button; both must
            // give the same result and leave the edited text unread.
            QApplication::sendEvent(&d, &key);
        } else {
            Get<QPushButton>(d, DialogCancelId)->click();
        }
        EXPECT_EQ(d.result(), DialogCancelId) << escape;
        EXPECT_EQ(record.Text(SetupId::NGDir), "/guides");
    }
}

TEST(DialogBuilder, TheHookRunsFirstAndAHandledButtonKeepsTheDialogOpen) {
    std::vector<int> pressed;
    TransferRecord record(SetupTemplate());
    // The hook refers to the dialog being built. That works because it uses the address only when
    // a button is pressed, after construction is over.
    TemplateDialog d(nullptr, SetupTemplate(), &record, [&](int id, DialogControls& dialog) {
        pressed.push_back(id);
        EXPECT_EQ(dialog.Window(), IdOf(&d));
        return id == SetupId::Sizes ? ButtonResult::Handled : ButtonResult::Default;
    });
    d.show();
    auto* sizes = Get<QToolButton>(d, SetupId::Sizes);
    EXPECT_EQ(sizes->text(), "Sizes");
    EXPECT_FALSE(sizes->icon().isNull());
    sizes->click();
    Get<QToolButton>(d, SetupId::Drives)->click();  // not handled, not OK: nothing more
    EXPECT_TRUE(d.isVisible());
    // A check box is not reported to the hook: its id is missing from the list of presses checked
    // at the end.
    Get<QCheckBox>(d, 1041)->click();
    // The hook may read the controls while the dialog is open, and write them.
    TransferRecord now(SetupTemplate());
    d.Read(now);
    EXPECT_EQ(now.Word(1041), 1);
    now.SetWord(1046, 1);
    d.Write(now);
    EXPECT_TRUE(Get<QRadioButton>(d, 1046)->isChecked());
    Get<QPushButton>(d, DialogOkId)->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(pressed, (std::vector<int>{SetupId::Sizes, SetupId::Drives, DialogOkId}));
    EXPECT_EQ(record.Word(1041), 1);
    EXPECT_EQ(record.Word(1046), 1);
}

TEST(DialogBuilder, StaticTextsArePlainAndCreditsAreDosText) {
    TransferRecord record(AboutTemplate());
    // The tags would turn bold if the label guessed its format; as plain text they are shown as
    // written. The byte \x82 is expected as the accented letter.
    record.SetText(AboutId::FirstCredit, "<b>caf\x82</b>");
    TemplateDialog d(nullptr, AboutTemplate(), &record, {});
    auto* credit = Get<QLabel>(d, AboutId::FirstCredit);
    EXPECT_EQ(credit->text(), QString::fromUtf8("<b>caf\u00e9</b>"));
    EXPECT_EQ(credit->textFormat(), Qt::PlainText);
    // Eight units each way come to two character widths by one character height.
    EXPECT_EQ(d.Control(AboutId::Above)->size(), QSize(8 * d.Units().CharWidth / 4, 8 * d.Units().CharHeight / 8));
    EXPECT_EQ(d.windowTitle(), "About");
}

TEST(DialogBuilder, AboutsHotSpotsShowNothingAndStillTakeClicks) {
    std::vector<int> pressed;
    TemplateDialog d(nullptr, AboutTemplate(), nullptr, [&](int id, DialogControls&) {
        pressed.push_back(id);
        return ButtonResult::Handled;
    });
    d.show();
    QImage image(d.size(), QImage::Format_RGB32);
    d.render(&image);
    for (int id : {AboutId::Above, AboutId::Right, AboutId::Below, AboutId::Left}) {
        SCOPED_TRACE(id);
        const QRect spot = d.Control(id)->geometry();
        // The reference colour is taken two pixels left of the spot. Every pixel inside must equal
        // it, so a frame, a face or a focus mark would be counted.
        const QRgb around = image.pixel(spot.left() - 2, spot.center().y());
        int differ = 0;
        for (int y = spot.top(); y <= spot.bottom(); ++y)
            for (int x = spot.left(); x <= spot.right(); ++x) differ += image.pixel(x, y) != around;
        EXPECT_EQ(differ, 0);
        // A spot that took the focus could be reached and shown by the Tab key.
        EXPECT_EQ(d.Control(id)->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(d.Control(id), Qt::LeftButton);
    }
    EXPECT_EQ(pressed, (std::vector<int>{AboutId::Above, AboutId::Right, AboutId::Below, AboutId::Left}));
}

// Services over the real dialogs, for driving the runner end to end.
class DialogServices : public test::ScriptedServices {
public:
    int RunDialog(WindowId owner, const DialogTemplate& dialog, TransferRecord* record,
                  const DialogButtonHook& onButton) override {
        // The name is noted before the call, which returns only when the dialog has ended. Nested
        // dialogs are therefore listed in the order they open, not the order they close.
        shown.push_back(std::string(dialog.Name));
        return RunTemplateDialog(WidgetOf(owner), dialog, record, onButton);
    }
    std::vector<std::string> shown;
};

// Acts on whichever modal dialog is up, one step per turn of the event loop;
// closes anything left over after the steps so that no test can hang. Each
// step runs from an event of its own, since a step may open a nested modal
// dialog and a timer is not fired again while its own handler runs.
class Driver : public QObject {
public:
    using Step = std::function<void(TemplateDialog&)>;
    // Create the driver before the call that opens the dialog: that call blocks, and its event
    // loop is what makes the timer fire.
    explicit Driver(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(5);
    }
    // One title for each step that ran; a dialog closed after the steps are used up adds none.
    std::vector<QString> titles;

private:
    void Tick() {
        // Ticks go on while a step waits in the queue, so without this the same dialog would be
        // given several steps at once.
        if (pending_) return;
        auto* d = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
        if (!d) {
            // Ticks without a dialog add up over the whole run and are not reset: past 400 of
            // them, about two seconds at 5 ms, the timer stops for good.
            if (++idle_ > 400) timer_.stop();
            return;
        }
        pending_ = true;
        QTimer::singleShot(0, d, [this, d] {
            // Cleared before the step runs, not after: a step that opens a nested dialog does not
            // return until that one closes, and the ticks in between must be able to serve it.
            pending_ = false;
            if (next_ < steps_.size()) {
                titles.push_back(d->windowTitle());
                // The index moves on before the step is called, so a nested dialog gets the next
                // step and not this one again.
                steps_[next_++](*d);
            } else {
                d->reject();
            }
        });
    }
    bool pending_ = false;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int idle_ = 0;
    QTimer timer_;
};

TEST(RunTemplateDialog, RunsModallyAndNestsDialogsOwnedByTheOneThatOpensThem) {
    QWidget frame;
    frame.show();
    DialogServices services;
    std::vector<Driver::Step> steps;
    // Set by the first step and read by the second, which runs while the first is still inside its
    // press of OK.
    QWidget* aboutWidget = nullptr;
    steps.push_back([&](TemplateDialog& about) {
        aboutWidget = &about;
        // The buttons are pressed in the order of the sequence, through the hook as a click would
        // be, and OK comes last.
        for (int id : SecretSequence) about.Press(id);
        about.Press(DialogOkId);  // opens the Easter egg before closing
    });
    steps.push_back([&](TemplateDialog& egg) {
        EXPECT_EQ(egg.parentWidget(), aboutWidget);
        EXPECT_NE(egg.Control(DialogOkId), nullptr);
        qobject_cast<QPushButton*>(egg.Control(DialogOkId))->click();
    });
    Driver driver(std::move(steps));
    // Returns only when both dialogs are closed, so everything below looks at a finished run.
    AboutCommand(services, IdOf(&frame), nullptr);
    EXPECT_EQ(services.shown, (std::vector<std::string>{"ABOUT", "EASTEREGG"}));
    EXPECT_EQ(driver.titles, (std::vector<QString>{"About", "Easter Egg"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(RunTemplateDialog, EscapeEndsAsCancel) {
    // The driver's single step stands in for the user, and the value returned by the modal call is
    // what is checked here.
    Driver driver({[](TemplateDialog& d) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &key);
    }});
    TransferRecord record(SetupMinMaxTemplate());
    EXPECT_EQ(RunTemplateDialog(nullptr, SetupMinMaxTemplate(), &record, {}), DialogCancelId);
}

}  // namespace
}  // namespace lorikeet
