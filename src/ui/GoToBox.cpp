/*
 * Ranks the names of an index against a typed line, lists the hits and reports the one chosen. An
 * edit of the line runs Refresh, which has GoToModel rank afresh and selects the first row;
 * SetIndex does the same for new names but tries to keep the row number. GoToDelegate paints a row
 * from the texts and marked ranges the model gives it. The keyboard focus stays in the line, and
 * eventFilter turns its navigation keys into moves in the list. Choose hides the box and emits
 * Chosen with the guide's path and the entry's offset.
 */
#include "ui/GoToBox.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace lorikeet {

namespace {

// The most names a query lists.
constexpr std::size_t MostRows = 200;
// Marked ranges travel to the delegate as a list of QPoint: x is the first character of a range, y
// the one after its last.
constexpr int MarkedRangesRole = Qt::UserRole + 1;
constexpr int TitleRole = Qt::UserRole + 2;

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

class GoToModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Index, query and hits change together inside one reset, since the numbers in a hit mean
    // something only in the index that was ranked. A null index gives an empty list.
    void Set(std::shared_ptr<const NameIndex> index, const std::string& query) {
        beginResetModel();
        index_ = std::move(index);
        query_ = query;
        hits_ = index_ ? index_->Rank(query_, MostRows) : std::vector<NameHit>{};
        endResetModel();
    }
    const NameIndex* Index() const { return index_.get(); }
    // The row is not checked here: callers must pass one from 0 to below rowCount.
    const NameHit& Hit(int row) const { return hits_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(hits_.size());
    }
    QVariant data(const QModelIndex& at, int role) const override {
        if (!at.isValid() || at.row() >= rowCount({})) return {};
        const NameHit& hit = Hit(at.row());
        const std::string_view line = index_->Text(hit.Name);
        const std::string& title = index_->GuideAt(hit.Guide).Title;
        switch (role) {
            case Qt::DisplayRole: return Text(line);
            case Qt::AccessibleTextRole:
            case Qt::ToolTipRole: return Text(line) + QStringLiteral(" \u2014 ") + Text(title);
            // A guide without a title is shown by its path.
            case TitleRole: return Text(title.empty() ? index_->GuideAt(hit.Guide).Path : title);
            case MarkedRangesRole: {
                // Ranges in characters of the line as Qt holds it.
                QVariantList ranges;
                for (const auto& [start, end] : MatchedRanges(line, query_)) {
                    // The ranges count UTF-8 bytes while Qt counts UTF-16 units, so each end is
                    // found by converting the text before it. In "é b" a match on the b is bytes 3
                    // to 4; "é" takes two bytes but one unit, which makes it 2 to 3 here.
                    const int from = static_cast<int>(Text(line.substr(0, start)).size());
                    const int to = static_cast<int>(Text(line.substr(0, end)).size());
                    ranges.append(QPoint(from, to));
                }
                return ranges;
            }
            default: return {};
        }
    }

private:
    std::shared_ptr<const NameIndex> index_;
    std::string query_;
    std::vector<NameHit> hits_;
};

namespace {

// A row: the line with the query's characters marked, the guide's title at the right.
class GoToDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works in two layers: the style draws the row without its text, then the title and the line
    // are drawn over it by hand, as one item text cannot mix fonts.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString line = o.text;
        // Emptied so that the style paints only the ground and the selection; otherwise the text
        // would appear twice.
        o.text.clear();
        QWidget* widget = const_cast<QWidget*>(option.widget);
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);

        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
        const QRect box = option.rect.adjusted(6, 0, -6, 0);
        painter->save();
        const QString title = index.data(TitleRole).toString();
        QFont small = option.font;
        const QFontMetrics titleMetrics(small);
        // The title gets at most a third of the row. In a row 612 wide starting at 0, the box
        // starts at 6, is 600 wide and has its right edge at 605; a long title takes 200, and the
        // line must end by 605 - 200 - 12 = 393.
        const int titleWidth = std::min(titleMetrics.horizontalAdvance(title), box.width() / 3);
        // The disabled colour greys the title beside the line; on a selected row it takes the
        // normal highlighted colour instead.
        painter->setPen(option.palette.color(selected ? QPalette::Normal : QPalette::Disabled, textRole));
        painter->drawText(QRect(box.right() - titleWidth, box.top(), titleWidth, box.height()),
                          Qt::AlignRight | Qt::AlignVCenter,
                          titleMetrics.elidedText(title, Qt::ElideRight, titleWidth));

        // The line, piece by piece: marked pieces bold and underlined.
        const QVariantList marks = index.data(MarkedRangesRole).toList();
        int x = box.left();
        const int right = box.right() - titleWidth - 12;
        int at = 0;
        QFont bold = option.font;
        bold.setBold(true);
        bold.setUnderline(true);
        // Draws the characters from `from` up to but not including `to`, then moves x past them.
        // Empty pieces and those beyond the right limit are skipped, so the loop below need not
        // test for them.
        auto piece = [&](int from, int to, bool marked) {
            if (from >= to || x >= right) return;
            const QFont& font = marked ? bold : option.font;
            painter->setFont(font);
            painter->setPen(option.palette.color(QPalette::Normal, textRole));
            const QFontMetrics m(font);
            const QString whole = line.mid(from, to - from);
            const QString text = m.elidedText(whole, Qt::ElideRight, right - x);
            painter->drawText(QRect(x, box.top(), right - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            // A piece cut short ends the line: nothing may follow its ellipsis.
            x = text == whole ? x + m.horizontalAdvance(text) : right;
        };
        // Walks the ranges from left to right, with `at` as the first character not yet drawn.
        // Marks 0-2 and 5-6 in a line of 9 give 0-2 bold, 2-5 plain, 5-6 bold, and the call after
        // the loop draws 6-9 plain. Ranges out of order would draw text twice.
        for (const QVariant& v : marks) {
            const QPoint r = v.toPoint();
            piece(at, r.x(), false);
            piece(r.x(), r.y(), true);
            at = r.y();
        }
        piece(at, static_cast<int>(line.size()), false);
        painter->restore();
    }
};

}  // namespace

// The frame must not be null: it is the parent, its events are watched and Place measures it. As a
// popup, the box closes when the user clicks outside it.
GoToBox::GoToBox(QWidget* frame)
    : QFrame(frame, Qt::Popup), edit_(new QLineEdit(this)), list_(new QListView(this)), state_(new QLabel(this)),
      model_(new GoToModel(this)) {
    setObjectName(QStringLiteral("GoToBox"));
    setAccessibleName(tr("Go To"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    edit_->setPlaceholderText(tr("Go to an entry by name"));
    edit_->setAccessibleName(tr("Name"));
    edit_->setClearButtonEnabled(true);
    list_->setModel(model_);
    list_->setItemDelegate(new GoToDelegate(list_));
    // Lets the view measure one row and use that size for the rest.
    list_->setUniformItemSizes(true);
    // A click in the list leaves the focus in the line, where the keys are handled.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setAccessibleName(tr("Entries"));
    state_->setAccessibleName(tr("Names"));
    layout->addWidget(edit_);
    layout->addWidget(list_);
    layout->addWidget(state_);
    edit_->installEventFilter(this);
    frame->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &GoToBox::Refresh);
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex&) { Choose(); });
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { Choose(); });
}

GoToBox::~GoToBox() = default;

// Takes two thirds of the frame within fixed limits, centred across and an eighth of the way down.
// A frame of 1200 by 800 gives a box of 800 by 533, set 200 in and 100 down. In a frame narrower
// than 360 the box sticks out on both sides.
void GoToBox::Place() {
    QWidget* frame = parentWidget();
    const int width = std::clamp(frame->width() * 2 / 3, 360, 900);
    const int height = std::clamp(frame->height() * 2 / 3, 240, 640);
    // A popup is a window of its own, so its position is given in screen coordinates.
    const QPoint origin = frame->mapToGlobal(QPoint((frame->width() - width) / 2, frame->height() / 8));
    setGeometry(origin.x(), origin.y(), width, height);
}

void GoToBox::Present(const QString& text) {
    Place();
    edit_->setText(text);
    edit_->selectAll();
    // setText signals only a changed text. Presenting the same text again would otherwise keep the
    // old row and hits.
    Refresh();
    show();
    raise();
    activateWindow();
    edit_->setFocus(Qt::PopupFocusReason);
}

void GoToBox::SetIndex(std::shared_ptr<const NameIndex> index, bool building, std::vector<std::string> leftOut) {
    building_ = building;
    leftOut_ = std::move(leftOut);
    index_ = std::move(index);
    // Read before the model is set, because the reset makes the view forget its current row. The
    // number is then clamped: row 7 of a list that shrinks to 3 becomes row 2, and -1 for no row
    // becomes 0.
    const int row = CurrentRow();
    model_->Set(index_, edit_->text().toStdString());
    if (model_->rowCount({}) > 0) list_->setCurrentIndex(model_->index(std::clamp(row, 0, model_->rowCount({}) - 1)));
    ShowCount();
}

QString GoToBox::Text() const { return edit_->text(); }
int GoToBox::RowCount() const { return model_->rowCount({}); }
int GoToBox::CurrentRow() const { return list_->currentIndex().isValid() ? list_->currentIndex().row() : -1; }

void GoToBox::Refresh() {
    model_->Set(index_, edit_->text().toStdString());
    // The first row is made current so that Enter works without an arrow key first.
    if (model_->rowCount({}) > 0) list_->setCurrentIndex(model_->index(0));
    ShowCount();
}

// Stops at either end instead of wrapping round. With no current row, a step down from -1 lands on
// row 0.
void GoToBox::Move(int rows) {
    const int count = model_->rowCount({});
    if (count == 0) return;
    const int row = std::clamp(CurrentRow() + rows, 0, count - 1);
    list_->setCurrentIndex(model_->index(row));
    list_->scrollTo(model_->index(row));
}

void GoToBox::Choose() {
    const int row = CurrentRow();
    // Enter on an empty list does nothing and leaves the box open.
    if (row < 0 || !model_->Index()) return;
    const NameHit& hit = model_->Hit(row);
    // Path and offset are copied out before the signal: what it sets off may give the model a new
    // index, and references into the old hits would then dangle.
    const std::string path = model_->Index()->GuideAt(hit.Guide).Path;
    const std::int32_t offset = model_->Index()->Offset(hit.Name);
    hide();
    emit Chosen(path, offset);
}

void GoToBox::ShowCount() {
    const NameIndex* index = model_->Index();
    // The name count is passed as %n, from which a translation picks its plural form. Without an
    // index the text stays empty.
    QString text = index ? tr("%n names in %1 guides", "", static_cast<int>(index->NameCount()))
                               .arg(index->GuideCount())
                         : QString();
    if (building_) text = tr("Reading the guides\u2026 %1").arg(text);
    QString tip;
    // The label gives only the number left out; the guides themselves go into its tooltip, one to
    // a line.
    if (!leftOut_.empty()) {
        text += tr("; %n guides left out as damaged", "", static_cast<int>(leftOut_.size()));
        for (const std::string& guide : leftOut_) tip += (tip.isEmpty() ? "" : "\n") + QString::fromStdString(guide);
    }
    state_->setText(text);
    state_->setToolTip(tip);
}

// Watches two objects: the frame, whose moves and resizes still go on to it, and the line, whose
// navigation keys end here.
bool GoToBox::eventFilter(QObject* watched, QEvent* event) {
    // Shown as the program starts (a --goto), the box may come before the
    // window manager has placed the frame: it follows the frame there.
    if (watched == parentWidget() && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Place();
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A page is the rows that fit less one, so that a row stays in sight: 300 pixels of
        // 20-pixel rows give 14. An empty list has a size hint of -1, which the inner max turns
        // into a usable divisor; the outer one makes a page at least one row.
        const int page = std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)) - 1);
        switch (key->key()) {
            case Qt::Key_Up: Move(-1); return true;
            case Qt::Key_Down: Move(1); return true;
            case Qt::Key_PageUp: Move(-page); return true;
            case Qt::Key_PageDown: Move(page); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: Choose(); return true;
            case Qt::Key_Escape: hide(); return true;
            default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace lorikeet
