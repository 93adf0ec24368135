#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "app/SearchAllForm.h"
#include "app/SearchAllResults.h"
#include "search/SearchAllGuides.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace lorikeet {

class GuideHost;
class SearchResultsModel;

// Search All Guides: a window of the frame's own, not modal, that searches a
// folder of guides and every guide open on the engine's worker threads and
// lists the hits as they come. The rules are the core's (SearchAllForm,
// SearchAllResults); this turns them into widgets.
class SearchAllWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SearchAllWindow(GuideHost& frame);
    // Stops the engine before anything it reports to goes.
    ~SearchAllWindow() override;

    // Shows the window in front, its text list filled anew, the text chosen.
    void Present();
    // The Search and Stop buttons.
    void Search();
    void Stop();
    // Opens the guide of result `row` (from 0), or activates its window,
    // and shows the entry with the line selected and its hit highlighted.
    void OpenResult(int row);

    const SearchAllResults& Results() const { return results_; }
    // The form as the controls hold it.
    SearchAllForm Form() const;
    void SetForm(const SearchAllForm& form);
    QComboBox* TextBox() const { return text_; }
    QPushButton* SearchButton() const { return searchButton_; }
    QPushButton* StopButton() const { return stopButton_; }
    QTreeView* List() const { return list_; }
    QLabel* SummaryLabel() const { return summary_; }

    // Called with each request before it starts (tests slow the workers down with it).
    std::function<void(SearchAllRequest&)> AdjustRequest;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the workers sent, taken on this thread.
    void TakeResults();
    void ShowState();

    GuideHost& frame_;
    bool placed_ = false;
    SearchAllHistory history_;
    SearchAllResults results_;
    SearchResultsModel* model_ = nullptr;
    QComboBox* text_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* regularExpression_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QCheckBox* subfolders_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QTreeView* list_ = nullptr;
    QLabel* summary_ = nullptr;
    // Last: it goes first, so that no worker reports to what has gone.
    std::unique_ptr<SearchAllGuides> engine_;
};

}  // namespace lorikeet
