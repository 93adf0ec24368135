#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "app/SearchAllResults.h"

namespace lorikeet {

// The rows of a search across guides as Qt's views read them: guide, entry,
// line and the line's text; the texts come from the core's RowTextOf.
class SearchResultsModel final : public QAbstractTableModel, public SearchAllRowsListener {
    Q_OBJECT
public:
    enum Column { GuideColumn, EntryColumn, LineColumn, TextColumn, ColumnCount };
    // The text column's three parts (before the hit, the hit, after it) as a QStringList.
    static constexpr int ExcerptRole = Qt::UserRole + 1;

    explicit SearchResultsModel(const SearchAllResults& results, QObject* parent = nullptr);

    // The results were emptied for a new search.
    void Reset();
    // Passed to the results' Take, which lists rows in the middle too.
    void Inserting(std::size_t at, std::size_t count) override;
    void Inserted() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const SearchAllResults& results_;
    int shown_ = 0;
};

// Draws the text column's hit on a band, as the guide window highlights it.
class SearchHitDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace lorikeet
