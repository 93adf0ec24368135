#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "home/GuideDirectory.h"
#include "home/GuideDirectoryScan.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace lorikeet {

class GuideDirectoryModel;

// The Guide Directory: every guide in a folder and its subfolders, listed by
// the core's scan on its worker thread as it finds them, filtered as the user
// types; Enter or a double click opens the chosen guide.
class GuideDirectoryWindow final : public QWidget {
    Q_OBJECT
public:
    // A window of its own, owned by `owner`.
    explicit GuideDirectoryWindow(QWidget* owner);
    ~GuideDirectoryWindow() override;

    // Shows the window in front, listing `root` anew.
    void ShowAndScan(const std::string& root);
    // Where a chosen guide goes.
    std::function<void(const std::string& path)> OnOpen;

    bool Scanning() const { return scanning_; }
    const GuideDirectoryModel& Model() const { return *model_; }
    QLineEdit* FilterEdit() const { return filter_; }
    QTableView* Table() const { return table_; }
    QString StatusText() const;
    // Opens the chosen row (the first when none is chosen).
    void OpenCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Rescan();
    void StopScan();
    void OnBatch(std::uint64_t scan, std::vector<GuideListing> batch);
    void OnFinished(std::uint64_t scan, const ScanSummary& summary);
    void OnFilterChanged(const QString& text);
    // The chosen guide's path, to choose it again after the rows change.
    std::string CurrentPath() const;
    void Choose(const std::string& path);
    void UpdateStatus();

    GuideDirectoryModel* model_;
    QLineEdit* filter_;
    QTableView* table_;
    QLabel* status_;
    std::string root_;
    bool scanning_ = false;
    bool placed_ = false;
    ScanSummary summary_;
    // Batches posted by a scan that has since been replaced carry an older number and are dropped.
    std::uint64_t scanNumber_ = 0;
    GuideDirectoryScan scan_;  // last: it goes first, and with it the worker
};

}  // namespace lorikeet
