#pragma once

#include <QList>
#include <QObject>

#include <functional>

#include "app/CommandState.h"
#include "view/MenuBar.h"

class QAction;
class QMenu;
class QMenuBar;

namespace lorikeet {

// The classic position-based menu bar over a QMenuBar. Qt shows a maximised
// MDI child's system menu and restore control as corner widgets, so while the
// child is maximised this bar counts them at position 0 and at the end.
class QtMenuBar final : public QObject, public MenuBar {
    Q_OBJECT
public:
    // `onCommand` receives the command number of a chosen item;
    // `childMaximised` says whether the active MDI child is maximised now.
    // Its maker owns it; it must go before `bar` does.
    // `stateOf` gives the frame's items their enabled and checked states
    // whenever their popup opens; it may be empty.
    QtMenuBar(QMenuBar* bar, std::function<void(int)> onCommand, std::function<bool()> childMaximised,
              std::function<CommandState(int)> stateOf = {});

    int ItemCount() const override;
    void InsertPopup(int position, std::string_view title, const std::vector<MenuItemSpec>& items) override;
    void DeleteAt(int position) override;
    void CheckItem(int position, int item, bool on) override;
    void Redraw() override;

    // Appends a popup of the frame's own, where command 0 is a separator; returns it
    // (the MDI window list goes into the first). A right-aligned popup and the
    // ones after it stand at the right end of the bar.
    QMenu* AppendPopup(std::string_view title, const std::vector<MenuItemSpec>& items, bool rightAligned = false);
    QMenuBar* Bar() const { return bar_; }

private:
    // The bar's menus: its actions without the separator that right-aligns.
    QList<QAction*> Menus() const;
    // The index in Menus() of a classic position, or -1 for a counted corner control.
    int RealIndex(int position) const;
    void Fill(QMenu* menu, const std::vector<MenuItemSpec>& items, bool frameMenu);

    QMenuBar* bar_;
    std::function<void(int)> onCommand_;
    std::function<bool()> childMaximised_;
    std::function<CommandState(int)> stateOf_;
};

// Turns a menu text into Qt's text: the part after a tab is the shortcut text
// shown at the right, UTF-8 as the key names are; ampersands stay mnemonic
// markers. A guide's own captions are DOS bytes, the frame's texts UTF-8
// (their translations go beyond ASCII).
QString MenuItemText(std::string_view text, bool dos = true);

}  // namespace lorikeet
