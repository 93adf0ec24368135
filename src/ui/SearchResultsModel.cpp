/*
 * Serves the results of a search to Qt's views as a table and draws the line text with its hit
 * marked. The model copies no rows: it reads them from the results it was given, which must
 * outlive it. It keeps its own count, shown_, changed only between Qt's begin and end calls, so
 * that views hear of a change before the row count shows it. For the text column the delegate asks
 * the model for ExcerptRole and paints the three parts side by side.
 */
#include "ui/SearchResultsModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "base/Path.h"
#include "platform/QtColour.h"
#include "view/HitHighlight.h"

namespace lorikeet {
namespace {

QString Text(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

SearchResultsModel::SearchResultsModel(const SearchAllResults& results, QObject* parent)
    : QAbstractTableModel(parent), results_(results) {}

void SearchResultsModel::Reset() {
    beginResetModel();
    shown_ = static_cast<int>(results_.RowCount());
    endResetModel();
}

// Qt wants the last new row, not a count: 3 rows at 5 are announced as 5 to 7. The count must be
// at least 1, or the last row would come before the first.
void SearchResultsModel::Inserting(std::size_t at, std::size_t count) {
    beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + count - 1));
}

void SearchResultsModel::Inserted() {
    // The count must be raised before endInsertRows, since views read rowCount again when that
    // call tells them.
    shown_ = static_cast<int>(results_.RowCount());
    endInsertRows();
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int SearchResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const SearchAllRow& row = results_.Row(static_cast<std::size_t>(index.row()));
    if (role == Qt::ToolTipRole) return Text(DisplayPath(row.Hit.Path));
    if (role == Qt::ForegroundRole && row.Failed()) return QColor(0xB0, 0x00, 0x00);
    if (role == Qt::TextAlignmentRole && index.column() == LineColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // Rows that did not fail get here for the foreground role too, and the empty answer leaves
    // them the view's own colour.
    if (role != Qt::DisplayRole && role != ExcerptRole) return {};
    const SearchAllRowText t = RowTextOf(row);
    switch (index.column()) {
        case GuideColumn: return Text(t.Guide);
        case EntryColumn: return Text(t.Entry);
        case LineColumn: return Text(t.Line);
        case TextColumn:
            if (role == ExcerptRole) return QStringList{Text(t.Before), Text(t.Match), Text(t.After)};
            return Text(t.Before + t.Match + t.After);
        default: return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case GuideColumn: return tr("Guide");
        case EntryColumn: return tr("Entry");
        case LineColumn: return tr("Line");
        case TextColumn: return tr("Text");
        default: return {};
    }
}

void SearchHitDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QStringList parts = index.data(SearchResultsModel::ExcerptRole).toStringList();
    // A row with no hit to mark, and every other column, is painted the usual way.
    if (index.column() != SearchResultsModel::TextColumn || parts.size() != 3 || parts[1].isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // With its text cleared, the style draws just the background, selection and focus; the text
    // follows by hand.
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    // Guide text is drawn as plain text, piece by piece: nothing in it is markup.
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget).adjusted(2, 0, -2, 0);
    const bool selected = (o.state & QStyle::State_Selected) != 0;
    const QColor ink = o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor paper = o.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    const QFontMetrics& fm = o.fontMetrics;
    painter->save();
    painter->setClipRect(area);
    painter->setFont(o.font);
    int x = area.left();
    // Centres the line: with top 100, height 20, font height 14 and ascent 11, the baseline is 100
    // + 3 + 11 = 114.
    const int baseline = area.top() + (area.height() - fm.height()) / 2 + fm.ascent();
    const QString before = parts[0], match = parts[1], after = parts[2];
    painter->setPen(ink);
    painter->drawText(x, baseline, before);
    x += fm.horizontalAdvance(before);
    const int width = fm.horizontalAdvance(match);
    const QColor band = ToQColor(HighlightColour(ToColorRef(QColor(Qt::black)), ToColorRef(paper)));
    painter->fillRect(QRect(x, area.top() + 1, width, area.height() - 2), band);
    painter->setPen(QColor(Qt::black));
    painter->drawText(x, baseline, match);
    x += width;
    painter->setPen(ink);
    // The part after the hit is shortened with dots to the room left, which is held at 0 once the
    // first two parts have filled the cell.
    painter->drawText(x, baseline, fm.elidedText(after, Qt::ElideRight, std::max(0, area.right() - x)));
    painter->restore();
}

}  // namespace lorikeet
