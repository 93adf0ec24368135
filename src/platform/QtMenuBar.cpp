/*
 * Keeps the menus of a QMenuBar by classic position and passes chosen items on to a command
 * callback. InsertPopup, DeleteAt and CheckItem turn a position into an index in Menus through
 * RealIndex, and the result depends on whether a child is maximised at that moment. InsertPopup
 * and AppendPopup both build their items with Fill, which treats guide and frame items
 * differently. The childMaximised callback is called without a test, so it must be set; the other
 * two may be empty.
 */
#include "platform/QtMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include "platform/AccessibleMenuItem.h"
#include "text/CodePage.h"

namespace lorikeet {

QString MenuItemText(std::string_view text, bool dos) {
    // Without a tab, find gives npos and the caption is the whole text. Only the first tab splits.
    const auto tab = text.find('\t');
    const std::string_view caption = text.substr(0, tab);
    QString shown = dos ? QString::fromStdString(ToUtf8(caption))
                        : QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    if (tab != std::string_view::npos) {
        const std::string_view keys = text.substr(tab + 1);
        shown += '\t' + QString::fromUtf8(keys.data(), static_cast<qsizetype>(keys.size()));
    }
    return shown;
}

namespace {

// Menu bars of this style put what follows a separator at the right end.
class RightAlignStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DrawMenuBarSeparator) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

QtMenuBar::QtMenuBar(QMenuBar* bar, std::function<void(int)> onCommand, std::function<bool()> childMaximised,
                     std::function<CommandState(int)> stateOf)
    : bar_(bar),
      onCommand_(std::move(onCommand)),
      childMaximised_(std::move(childMaximised)),
      stateOf_(std::move(stateOf)) {
    InstallMenuAccessibility();
    auto* style = new RightAlignStyle;
    // setStyle does not take ownership, so the bar is made the parent and deletes the style with
    // itself.
    style->setParent(bar_);
    bar_->setStyle(style);
}

QList<QAction*> QtMenuBar::Menus() const {
    QList<QAction*> menus;
    for (QAction* a : bar_->actions())
        if (!a->isSeparator()) menus << a;
    return menus;
}

int QtMenuBar::ItemCount() const { return static_cast<int>(Menus().size()) + (childMaximised_() ? 2 : 0); }

// With three menus and a maximised child, positions 1 to 3 give 0 to 2, while 0 and 4 give -1.
// Without one, position 3 gives 3, one past the last menu: InsertPopup appends there, DeleteAt and
// CheckItem refuse it.
int QtMenuBar::RealIndex(int position) const {
    const int real = static_cast<int>(Menus().size());
    if (!childMaximised_()) return position >= 0 && position <= real ? position : -1;
    if (position <= 0 || position > real) return -1;
    return position - 1;
}

void QtMenuBar::Fill(QMenu* menu, const std::vector<MenuItemSpec>& items, bool frameMenu) {
    for (const MenuItemSpec& spec : items) {
        // A guide item with command 0 stays an ordinary item, so the item numbers CheckItem takes
        // match the order of the specs.
        if (frameMenu && spec.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(MenuItemText(spec.text, !frameMenu));
        // Guide menu items carry a check mark that only the command moves; a
        // frame item's mark shows its command's state.
        action->setCheckable(!frameMenu || spec.checkable);
        action->setChecked(spec.checked);
        action->setData(spec.command);
        if (!spec.status.empty()) action->setStatusTip(QString::fromUtf8(spec.status.data(), static_cast<qsizetype>(spec.status.size())));
        // Copied because spec refers to the caller's vector, which the connection may outlive.
        const int command = spec.command;
        connect(action, &QAction::triggered, this, [this, action, command] {
            // Qt has already flipped a checkable action when triggered arrives, so this flips it
            // back. It comes before the callback so that a mark set by the command stands.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            if (onCommand_) onCommand_(command);
        });
    }
}

void QtMenuBar::InsertPopup(int position, std::string_view title, const std::vector<MenuItemSpec>& items) {
    const QList<QAction*> actions = Menus();
    int index = RealIndex(position);
    // With a maximised child, a position at or past the restore control goes after the last menu,
    // and position 0 goes to the front.
    if (index < 0) index = childMaximised_() && position > 0 ? static_cast<int>(actions.size()) : 0;
    auto* menu = new QMenu(MenuItemText(title), bar_);
    Fill(menu, items, false);
    if (index < static_cast<int>(actions.size())) {
        // Before the separator that right-aligns, when that stands in front of the next menu.
        const QList<QAction*> all = bar_->actions();
        // With two menus, the separator and a third menu, index 2 is found at 3 behind the
        // separator at 2. Inserting before the separator keeps the new menu in the left group.
        const qsizetype at = all.indexOf(actions[index]);
        QAction* before = at > 0 && all[at - 1]->isSeparator() ? all[at - 1] : actions[index];
        bar_->insertMenu(before, menu);
    } else {
        bar_->addMenu(menu);
    }
}

QMenu* QtMenuBar::AppendPopup(std::string_view title, const std::vector<MenuItemSpec>& items, bool rightAligned) {
    if (rightAligned) bar_->addSeparator();
    auto* menu = new QMenu(MenuItemText(title, false), bar_);
    Fill(menu, items, true);
    bar_->addMenu(menu);
    if (stateOf_) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* a : menu->actions()) {
                // Fill gives each of its items a command as data; actions added by others without
                // data keep their state.
                if (a->isSeparator() || !a->data().isValid()) continue;
                const CommandState state = stateOf_(a->data().toInt());
                a->setEnabled(state.Enabled);
                // setChecked does not emit triggered, so refreshing the marks runs no command.
                if (a->isCheckable()) a->setChecked(state.Checked);
            }
        });
    }
    return menu;
}

void QtMenuBar::DeleteAt(int position) {
    const int index = RealIndex(position);
    const QList<QAction*> actions = Menus();
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    QAction* action = actions[index];
    // Fetched first because the menu owns this action: after the delete below, action is dangling.
    // Deleting a null menu does nothing.
    QMenu* menu = action->menu();
    bar_->removeAction(action);
    delete menu;  // deleting a popup destroys it with its action
}

void QtMenuBar::CheckItem(int position, int item, bool on) {
    const int index = RealIndex(position);
    const QList<QAction*> actions = Menus();
    if (index < 0 || index >= static_cast<int>(actions.size()) || !actions[index]->menu()) return;
    const QList<QAction*> items = actions[index]->menu()->actions();
    if (item < 0 || item >= static_cast<int>(items.size())) return;
    items[item]->setChecked(on);
}

void QtMenuBar::Redraw() { bar_->update(); }

}  // namespace lorikeet
