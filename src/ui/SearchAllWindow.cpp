/*
 * Searches many guides for a text in the background and lists the hits in a window of its own.
 * Search turns the form into a request and starts the engine, whose workers report into results_;
 * results_ then posts TakeResults to the window's thread, where the model and the summary catch
 * up. Opening a row goes through the frame to a guide window, which shows the hit. A running
 * search has to be stopped before the results are emptied or destroyed, and Search, Stop and the
 * destructor all keep that order.
 */
#include "ui/SearchAllWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/GuidePages.h"
#include "base/Translate.h"
#include "platform/HistoryCombo.h"
#include "platform/QtServices.h"
#include "settings/Settings.h"
#include "ui/GuideWindow.h"
#include "ui/GuideWindowView.h"
#include "ui/GuideHost.h"
#include "ui/SearchResultsModel.h"
#include "ui/Program.h"
#include "view/EntryView.h"

namespace lorikeet {
namespace {

// Passes the length along, since a string_view need not end in a null.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Kept untranslated here; each use passes it through Translated.
constexpr std::string_view Caption = LK_TEXT("SearchAll", "Search All Guides");

}  // namespace

SearchAllWindow::SearchAllWindow(GuideHost& frame)
    : QWidget(&frame.Window(), Qt::Window),
      frame_(frame),
      results_([this] {
          // On a worker thread: only a call posted to this window's thread.
          QMetaObject::invokeMethod(this, &SearchAllWindow::TakeResults, Qt::QueuedConnection);
      }),
      engine_(std::make_unique<SearchAllGuides>()) {
    setObjectName("SearchAllWindow");
    setWindowTitle(Text(Translated("SearchAll", Caption)));
    setWindowIcon(frame.Window().windowIcon());

    text_ = new QComboBox(this);
    text_->setEditable(true);
    OfferHistory(*text_);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* textLabel = new QLabel(tr("&Text to find:"), this);
    textLabel->setBuddy(text_);
    searchButton_ = new QPushButton(tr("&Search"), this);
    searchButton_->setDefault(true);
    stopButton_ = new QPushButton(tr("S&top"), this);
    caseSensitive_ = new QCheckBox(tr("&Case sensitive"), this);
    wholeWords_ = new QCheckBox(tr("&Whole words only"), this);
    regularExpression_ = new QCheckBox(tr("&Regular expression"), this);
    folder_ = new QLineEdit(this);
    auto* folderLabel = new QLabel(tr("&Folder:"), this);
    folderLabel->setBuddy(folder_);
    subfolders_ = new QCheckBox(tr("Include s&ubfolders"), this);
    auto* alsoOpen = new QLabel(tr("and every guide open"), this);

    model_ = new SearchResultsModel(results_, this);
    list_ = new QTreeView(this);
    list_->setModel(model_);
    list_->setItemDelegate(new SearchHitDelegate(list_));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(SearchResultsModel::GuideColumn, 220);
    list_->setColumnWidth(SearchResultsModel::EntryColumn, 160);
    list_->setColumnWidth(SearchResultsModel::LineColumn, 50);
    summary_ = new QLabel(this);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setMinimumHeight(summary_->fontMetrics().height());

    // Six columns, of which only column 1 stretches: the text field spans 1 to 3 with the buttons
    // in 4 and 5, the options span 1 to 5, and the folder field has column 1 to itself.
    auto* grid = new QGridLayout;
    grid->addWidget(textLabel, 0, 0);
    grid->addWidget(text_, 0, 1, 1, 3);
    grid->addWidget(searchButton_, 0, 4);
    grid->addWidget(stopButton_, 0, 5);
    auto* options = new QHBoxLayout;
    options->addWidget(caseSensitive_);
    options->addWidget(wholeWords_);
    options->addWidget(regularExpression_);
    options->addStretch(1);
    grid->addLayout(options, 1, 1, 1, 5);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(folder_, 2, 1);
    grid->addWidget(subfolders_, 2, 2);
    grid->addWidget(alsoOpen, 2, 3, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(list_, 1);
    column->addWidget(summary_);

    // Connected before SetForm below, so a starting form that ticks the box reaches the history
    // combo too.
    connect(caseSensitive_, &QCheckBox::toggled, text_, [this](bool on) { SetHistoryCase(*text_, on); });
    connect(searchButton_, &QPushButton::clicked, this, &SearchAllWindow::Search);
    connect(stopButton_, &QPushButton::clicked, this, &SearchAllWindow::Stop);
    // This is a plain QWidget and no QDialog, so Enter in the two fields is wired to Search by
    // hand.
    connect(text_->lineEdit(), &QLineEdit::returnPressed, this, &SearchAllWindow::Search);
    connect(folder_, &QLineEdit::returnPressed, this, &SearchAllWindow::Search);
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { OpenResult(i.row()); });

    const Settings& config = frame_.App().Config();
    SetForm(StartingForm(config.NGDir.text()));
    resize(900, 480);
    ShowState();
}

// Deletes by hand what QWidget's destructor would delete too late: child widgets go only after the
// members, and results_ is a member.
SearchAllWindow::~SearchAllWindow() {
    // No worker may report to the results, or post to this window, once they go.
    engine_.reset();
    // The list reads the results through the model: both go before the results do.
    delete list_;
    delete model_;
}

SearchAllForm SearchAllWindow::Form() const {
    SearchAllForm form;
    form.Text = text_->currentText().toStdString();
    // Filled by position: case, whole words, regular expression, the order in which the fields are
    // declared.
    form.Options = {caseSensitive_->isChecked(), wholeWords_->isChecked(), regularExpression_->isChecked()};
    form.Folder = folder_->text().toStdString();
    form.IncludeSubfolders = subfolders_->isChecked();
    return form;
}

void SearchAllWindow::SetForm(const SearchAllForm& form) {
    text_->setEditText(Text(form.Text));
    caseSensitive_->setChecked(form.Options.CaseSensitive);
    wholeWords_->setChecked(form.Options.WholeWords);
    regularExpression_->setChecked(form.Options.RegularExpression);
    folder_->setText(Text(form.Folder));
    subfolders_->setChecked(form.IncludeSubfolders);
}

// Shows the window, or brings it forward if it is already open, with the list of texts rebuilt. A
// text already typed is kept; only an empty field takes the active guide window's last find text.
void SearchAllWindow::Present() {
    // The list offers this window's texts, then the active guide window's Find Text texts.
    std::vector<std::string> findTexts;
    std::string lastFind;
    if (GuideWindow* w = frame_.ActiveGuideWindow()) {
        // Find texts are in the guide's code page, while this window works in UTF-8.
        for (const std::string& t : w->Find().History) findTexts.push_back(ToUtf8(t, w->Page()));
        lastFind = ToUtf8(w->Find().Text.view(), w->Page());
    }
    // Saved first because clear() empties the edit field as well, and adding the first item to an
    // empty combo puts that item's text there. Hence also setEditText after the loop.
    const QString typed = text_->currentText();
    text_->clear();
    for (const std::string& t : SearchAllTexts(history_, findTexts)) text_->addItem(Text(t));
    text_->setEditText(typed.isEmpty() ? Text(lastFind) : typed);
    if (!placed_) {
        // The first time over the middle of the frame; afterwards where the user left it.
        placed_ = true;
        const QRect f = frame_.Window().frameGeometry();
        // At the starting size of 900 by 480, a frame centred on (960, 540) puts the corner at
        // (510, 300).
        move(f.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
    text_->lineEdit()->selectAll();
}

// Checks the form before touching the search in hand: an empty text or a pattern that doesn't
// compile returns with the old search and its results as they were.
void SearchAllWindow::Search() {
    const SearchAllForm form = Form();
    if (form.Text.empty()) return;
    MatchError error;
    // Compiled only to learn whether the pattern is valid; the matcher itself is dropped.
    if (!TextMatcher::Compile(form.Text, form.Options, error)) {
        // The search in hand goes on; the text stays to be mended.
        frame_.App().Service().MessageBox(IdOf(this), error.Message, Translated("SearchAll", Caption), MessageIcon::Exclamation,
                                          MessageButtons::Ok);
        text_->lineEdit()->setFocus(Qt::OtherFocusReason);
        // Qt counts the caret's place in UTF-16 units.
        const std::string before = form.Text.substr(0, ByteOfCharacter(form.Text, error.Offset));
        // Measured on the converted text: an emoji before the error takes four bytes in UTF-8 but
        // two units here, so the caret goes to 2.
        text_->lineEdit()->setCursorPosition(static_cast<int>(Text(before).size()));
        return;
    }
    std::vector<std::string> open;
    std::vector<std::pair<std::string, CodePage>> pages;
    // Notes each open guide with the code page its window uses now, so the search can read it in
    // the same page.
    for (GuideWindow* w : frame_.GuideWindows()) {
        open.emplace_back(w->Guide().FileName.text());
        pages.emplace_back(open.back(), w->Page());
    }
    const Settings& config = frame_.App().Config();
    // Shared, so that the table lives as long as any copy of the callback in the request, even
    // after this method returns.
    auto pageOf = std::make_shared<const GuidePages>(std::move(pages), config.FileFonts,
                                                     std::string(config.FontDir.text()));
    SearchAllRequest request =
        SearchAllRequestOf(form, open, [pageOf](const std::string& path) { return (*pageOf)(path); });
    // An optional hook that may change the finished request just before it starts.
    if (AdjustRequest) AdjustRequest(request);
    // The old search ends before the results empty, so none of its hits comes after.
    engine_->Stop();
    results_.Begin();
    model_->Reset();
    if (!engine_->Start(request, results_, error)) {
        // The engine didn't start, so the results must not stay marked as running: the Stop
        // button, Escape and closing all go by that state.
        results_.Stopped();
        frame_.App().Service().MessageBox(IdOf(this), error.Message, Translated("SearchAll", Caption), MessageIcon::Exclamation,
                                          MessageButtons::Ok);
    }
    // Reached even if the start failed, but not for a pattern that doesn't compile. The drop-down
    // list shows the text at the next Present.
    history_.Add(form.Text);
    ShowState();
}

// Ends the workers first, then marks the results, so that no report arrives after the mark.
void SearchAllWindow::Stop() {
    engine_->Stop();
    results_.Stopped(model_);
    ShowState();
}

// Runs on the window's thread, through the queued call set up in the constructor, so it may touch
// the model and the widgets.
void SearchAllWindow::TakeResults() {
    results_.Take(model_);
    ShowState();
}

// Only the Stop button follows the state. Search stays enabled, as a new search may replace a
// running one.
void SearchAllWindow::ShowState() {
    summary_->setText(Text(results_.Summary()));
    const bool running = results_.State() == SearchAllState::Running;
    stopButton_->setEnabled(running);
}

void SearchAllWindow::OpenResult(int row) {
    // Negative rows are refused before the cast, which would turn -1 into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= results_.RowCount()) return;
    // A row without a target has nothing to open and is passed over.
    const std::optional<SearchAllTarget> target = TargetOf(results_.Row(static_cast<std::size_t>(row)));
    if (!target) return;
    // A guide already open is reused; otherwise it is opened as the user's own choice and so joins
    // the recent guides.
    GuideWindow* w = frame_.WindowOf(target->Path);
    if (w) {
        frame_.Activate(w);
    } else {
        w = frame_.OpenUserGuide(target->Path);
        if (!w) return;  // the frame has said why
    }
    w->StopFind();
    if (!w->View().ShowHit(target->Entry, target->Hit))
        frame_.ShowStatusMessage(Translated("SearchAll", ResultGoneText));
    frame_.GuideWindowChanged(w);
    // The results stand in a separate top-level window, so the frame has to be brought forward
    // before the view can take the keys.
    frame_.Window().activateWindow();
    frame_.Window().raise();
    w->ViewWidget()->setFocus(Qt::OtherFocusReason);
}

void SearchAllWindow::closeEvent(QCloseEvent* event) {
    // Nobody sees a hidden list: the search ends with it. The results stay for the next look.
    if (results_.State() == SearchAllState::Running) Stop();
    event->accept();
}

// Escape works in two steps: the first stops a running search and leaves the window open, the next
// closes it.
void SearchAllWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (results_.State() == SearchAllState::Running) {
            Stop();
        } else {
            close();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace lorikeet
