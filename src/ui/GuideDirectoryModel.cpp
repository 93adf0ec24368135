/*
 * Presents a GuideDirectoryList to a table view, one guide to a row and one column each for title,
 * file, size and date. The list does the sorting and filtering; this model wraps its changes in
 * resets and turns its rows into Qt values. A reset makes a view forget its current row, so
 * whoever calls Add or SetFilter must note the chosen path before and look it up after.
 */
#include "ui/GuideDirectoryModel.h"

#include <QColor>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "home/GuideDirectoryText.h"

namespace lorikeet {

void GuideDirectoryModel::Reset(std::string root) {
    beginResetModel();
    list_.Clear();
    root_ = std::move(root);
    endResetModel();
}

void GuideDirectoryModel::Add(std::vector<GuideListing> batch) {
    // Sorted in among the rows there are: the view keeps its choice by path.
    beginResetModel();
    list_.Add(std::move(batch));
    endResetModel();
}

void GuideDirectoryModel::SetFilter(const QString& text) {
    beginResetModel();
    list_.SetFilter(text.toStdString());
    endResetModel();
}

// A valid parent means a cell, and cells have no children; only the root has rows.
int GuideDirectoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

// ColumnCount comes last in the enum, so its value is the number of columns before it: Title is 0,
// Date is 3, the count is 4.
int GuideDirectoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant GuideDirectoryModel::data(const QModelIndex& index, int role) const {
    // An index from before a change may point past the rows there are now; it gets an empty value.
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= list_.size()) return {};
    const GuideDirectoryList::Row& row = list_[static_cast<std::size_t>(index.row())];
    const bool damaged = row.Listing.Error != Error::None;
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Title: return QString::fromStdString(DirectoryTitleText(row));
                case File: return QString::fromStdString(DirectoryFileText(row.Listing, root_));
                case Size: return QString::fromStdString(DirectorySizeText(row.Listing.Size));
                case Date: return QString::fromStdString(DirectoryDateText(row.Listing.Modified));
                default: return {};
            }
        case Qt::ToolTipRole: return QString::fromStdString(DisplayPath(row.Listing.Path));
        case Qt::ForegroundRole:
            // A guide listed with an error has its whole row in dark red.
            if (damaged) return QColor(0xB0, 0x10, 0x10);
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == Size) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default: return {};
    }
}

QVariant GuideDirectoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows get no header text of their own.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Title: return tr("Title");
        case File: return tr("File");
        case Size: return tr("Size");
        case Date: return tr("Date");
        default: return {};
    }
}

}  // namespace lorikeet
