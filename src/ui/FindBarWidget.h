#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace lorikeet {

// The strip below a guide window's entry where text is found as it is
// typed: the text box, Previous and Next, the count of hits and Close.
class FindBarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit FindBarWidget(QWidget* parent = nullptr);

    // Shows the bar with the focus in its box and the text there selected.
    void Open();
    QLineEdit* Edit() const { return edit_; }
    QString Text() const;
    // What the bar says of its hits; `found` false marks the box as finding nothing.
    void ShowCount(const QString& text, bool found);

    std::function<void(const QString&)> OnTextChanged;
    // Enter (false) and Shift+Enter (true).
    std::function<void(bool backward)> OnStep;
    std::function<void()> OnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* count_;
    QToolButton* close_;
};

}  // namespace lorikeet
