#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "home/GuideDirectoryList.h"

namespace lorikeet {

// The guide directory's rows for a table view: the core's sorted, filtered
// list, each row's texts from the core.
class GuideDirectoryModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Title, File, Size, Date, ColumnCount };

    explicit GuideDirectoryModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Empties the list of the folder `root`, which is listed anew.
    void Reset(std::string root);
    void Add(std::vector<GuideListing> batch);
    void SetFilter(const QString& text);
    const GuideDirectoryList& List() const { return list_; }
    const std::string& Root() const { return root_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    GuideDirectoryList list_;
    std::string root_;
};

}  // namespace lorikeet
