#pragma once

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace lorikeet {

class MainFrame;

// What the frame shows while no guide is open: a line that starts Go To,
// the recent guides, the first guides of the NG directory and a word on F1,
// each a click away, instead of an empty grey area.
class StartPage final : public QWidget {
    Q_OBJECT
public:
    StartPage(MainFrame& frame, QWidget* parent);

    // Fills the lists anew from the settings and the names read.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    // Keeps the page over the whole of the area it stands in.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainFrame& frame_;
    QLineEdit* goTo_;
    QWidget* lists_;
    QVBoxLayout* listsLayout_;
};

}  // namespace lorikeet
