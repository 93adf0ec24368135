/*
 * Shows the guides of a folder in a table with a filter line above and a status line below, and
 * hands the chosen path to OnOpen. ShowAndScan starts a scan whose worker posts batches to this
 * window's thread, where OnBatch adds them and OnFinished records the summary. Each scan has a
 * number, and results bearing an older one are dropped. Changes to the rows reset the model, so
 * the choice is saved by path before and restored after. The filter line and the table pass keys
 * to each other, so that typing and moving work from either.
 */
#include "ui/GuideDirectoryWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

#include "home/GuideDirectoryText.h"
#include "ui/GuideDirectoryModel.h"

namespace lorikeet {

// Qt::Window makes this a window of its own although it has an owner.
GuideDirectoryWindow::GuideDirectoryWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      model_(new GuideDirectoryModel(this)),
      filter_(new QLineEdit(this)),
      table_(new QTableView(this)),
      status_(new QLabel(this)) {
    setObjectName("GuideDirectory");
    setWindowTitle(tr("Guide Directory"));
    // The frame's closing ends the program, whether this window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    filter_->setPlaceholderText(tr("Type to keep the guides whose title or file name holds it"));
    filter_->setClearButtonEnabled(true);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    // Rows of one height: thousands of them lay out without measuring each.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels more than the font's height: a 16-pixel font gives rows of 22.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(GuideDirectoryModel::Title, QHeaderView::Stretch);
    header->setSectionResizeMode(GuideDirectoryModel::File, QHeaderView::Interactive);
    header->resizeSection(GuideDirectoryModel::File, 180);
    header->resizeSection(GuideDirectoryModel::Size, 80);
    header->resizeSection(GuideDirectoryModel::Date, 120);
    status_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);
    resize(720, 440);
    // Focus given to the window goes to the filter line.
    setFocusProxy(filter_);

    connect(filter_, &QLineEdit::textChanged, this, &GuideDirectoryWindow::OnFilterChanged);
    // Enter in the filter opens the current row, so a guide can be found and opened without
    // leaving the line.
    connect(filter_, &QLineEdit::returnPressed, this, &GuideDirectoryWindow::OpenCurrent);
    connect(table_, &QAbstractItemView::activated, this, [this] { OpenCurrent(); });
    filter_->installEventFilter(this);
    table_->installEventFilter(this);
}

GuideDirectoryWindow::~GuideDirectoryWindow() {
    // No callback runs after this, so none reaches a window half gone.
    scan_.Cancel();
}

void GuideDirectoryWindow::ShowAndScan(const std::string& root) {
    root_ = root;
    Rescan();
    // The first time over the middle of the frame; then where the user left it.
    if (!placed_ && parentWidget()) {
        placed_ = true;
        move(parentWidget()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // Calling show alone would leave a minimized window minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    filter_->setFocus();
    // The filter text of the last time is still there; selected, it gives way to the first key
    // typed.
    filter_->selectAll();
}

// Cancelling does not take back results already queued for this thread, so the number goes up too.
// If a batch of scan 4 is waiting, the number becomes 5 and OnBatch drops the batch when it
// arrives.
void GuideDirectoryWindow::StopScan() {
    scan_.Cancel();
    ++scanNumber_;
    scanning_ = false;
}

void GuideDirectoryWindow::Rescan() {
    StopScan();
    // Taken after StopScan has raised it, so that this scan's posts match and earlier ones do not.
    const std::uint64_t number = scanNumber_;
    model_->Reset(root_);
    summary_ = {};
    scanning_ = true;
    // The worker posts what it finds to this window's thread, each post tagged with its scan.
    const bool started = scan_.Start(
        root_,
        [this, number](std::vector<GuideListing>&& batch) {
            // The batch must outlive this call, as the posted function runs later. Held by a
            // shared pointer, the rows are not copied when the function object is.
            auto found = std::make_shared<std::vector<GuideListing>>(std::move(batch));
            QMetaObject::invokeMethod(
                this, [this, number, found] { OnBatch(number, std::move(*found)); }, Qt::QueuedConnection);
        },
        [this, number](const ScanSummary& summary) {
            // The summary is captured by value, because the reference may be gone by the time the
            // window's thread gets to it.
            QMetaObject::invokeMethod(this, [this, number, summary] { OnFinished(number, summary); },
                                      Qt::QueuedConnection);
        });
    // A scan that did not start is shown as an unreadable folder, and `scanning_` is taken back so
    // that the status does not wait for an end.
    if (!started) {
        scanning_ = false;
        summary_.RootUnreadable = true;
    }
    UpdateStatus();
}

void GuideDirectoryWindow::OnBatch(std::uint64_t scan, std::vector<GuideListing> batch) {
    if (scan != scanNumber_) return;
    // Read before Add, whose reset clears the table's current row.
    const std::string chosen = CurrentPath();
    model_->Add(std::move(batch));
    Choose(chosen);
    UpdateStatus();
}

void GuideDirectoryWindow::OnFinished(std::uint64_t scan, const ScanSummary& summary) {
    if (scan != scanNumber_) return;
    scanning_ = false;
    // Replaces the empty summary that Rescan put in place, so totals from an earlier scan are not
    // shown meanwhile.
    summary_ = summary;
    UpdateStatus();
}

void GuideDirectoryWindow::OnFilterChanged(const QString& text) {
    const std::string chosen = CurrentPath();
    model_->SetFilter(text);
    Choose(chosen);
    UpdateStatus();
}

// Gives an empty path when no row is current, which Choose takes as a wish for the first row.
std::string GuideDirectoryWindow::CurrentPath() const {
    const QModelIndex at = table_->currentIndex();
    const GuideDirectoryList& list = model_->List();
    if (!at.isValid() || static_cast<std::size_t>(at.row()) >= list.size()) return {};
    return list[static_cast<std::size_t>(at.row())].Listing.Path;
}

// Falls back to the first row when the path is empty or the filter has hidden its guide, so a list
// with rows keeps a current one for Enter to open.
void GuideDirectoryWindow::Choose(const std::string& path) {
    const GuideDirectoryList& list = model_->List();
    if (list.empty()) return;
    const std::optional<std::size_t> row = path.empty() ? std::nullopt : list.RowOf(path);
    const QModelIndex at = model_->index(row ? static_cast<int>(*row) : 0, 0);
    table_->setCurrentIndex(at);
    table_->scrollTo(at);
}

void GuideDirectoryWindow::OpenCurrent() {
    const GuideDirectoryList& list = model_->List();
    if (list.empty()) return;
    const QModelIndex at = table_->currentIndex();
    // With no current row the first one is opened; an empty list has already returned above.
    const std::size_t row = at.isValid() ? static_cast<std::size_t>(at.row()) : 0;
    if (row >= list.size()) return;
    const std::string path = list[row].Listing.Path;  // a copy: opening may change the rows
    if (OnOpen) OnOpen(path);
}

QString GuideDirectoryWindow::StatusText() const { return status_->text(); }

// Builds the status line from the present state as a whole, so it must be called after a change to
// the rows, the filter or the scan.
void GuideDirectoryWindow::UpdateStatus() {
    DirectoryState state;
    state.Root = root_;
    state.Scanning = scanning_;
    state.Summary = summary_;
    state.Shown = model_->List().size();
    state.Total = model_->List().TotalCount();
    state.Filtered = !model_->List().Filter().empty();
    status_->setText(QString::fromStdString(DirectoryStatusText(state)));
}

// Sees the keys of the filter line and the table before they do. A key sent across passes through
// here again for the other widget; a printable one is not among the four moving keys, so it is not
// sent back.
bool GuideDirectoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == filter_) {
        // The filter keeps the focus; the keys that move through a list move through the table.
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                QApplication::sendEvent(table_, event);
                return true;
            default: break;
        }
    } else if (watched == table_) {
        // Typing in the table types into the filter.
        const QString text = key->text();
        // Shift is allowed, for capitals, while Ctrl, Alt and Meta shortcuts stay with the table.
        // The text of Enter or Backspace is a control character, not a printable one, so neither
        // counts as typing.
        const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed) {
            // The focus moves first, and the key is then sent on, so the first letter is not lost.
            filter_->setFocus();
            QApplication::sendEvent(filter_, event);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OpenCurrent();
            // The key ends here, so the table cannot also emit `activated` for it and open the
            // guide twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Esc arrives here when the child with the focus has not used it.
void GuideDirectoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GuideDirectoryWindow::closeEvent(QCloseEvent* event) {
    // A scan of a large tree need not go on for a window no one sees.
    StopScan();
    // StopScan has cleared `scanning_`, and the status line has to stop saying that a scan is
    // running. The rows found so far stay until the next ShowAndScan lists the folder anew.
    UpdateStatus();
    QWidget::closeEvent(event);
}

}  // namespace lorikeet
