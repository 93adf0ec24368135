#pragma once

#include <QFrame>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "index/NameIndex.h"

class QLabel;
class QLineEdit;
class QListView;

namespace lorikeet {

class GoToModel;

// Go To: a box over the frame with a line and a list of the names that
// answer it, following every key. Up, Down, Page Up and Page Down move in the
// list, Enter chooses, Esc closes.
class GoToBox final : public QFrame {
    Q_OBJECT
public:
    explicit GoToBox(QWidget* frame);
    ~GoToBox() override;

    // Shows the box over the frame with `text` in its line, all of it selected.
    void Present(const QString& text);
    // The names to rank; the list follows at once.
    // `leftOut`: the guides left out as damaged, each "path: reason", said once under the list.
    void SetIndex(std::shared_ptr<const NameIndex> index, bool building, std::vector<std::string> leftOut = {});
    QString Text() const;
    // The rows shown: "title\tline" each, for tests and accessibility.
    int RowCount() const;
    int CurrentRow() const;

signals:
    // The guide at `path`, its entry at `offset`.
    void Chosen(const std::string& path, std::int32_t offset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void Refresh();
    void Move(int rows);
    void Choose();
    void ShowCount();

    QLineEdit* edit_;
    QListView* list_;
    QLabel* state_;
    GoToModel* model_;
    std::shared_ptr<const NameIndex> index_;
    bool building_ = false;
    std::vector<std::string> leftOut_;
};

}  // namespace lorikeet
