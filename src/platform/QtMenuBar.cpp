#include "platform/QtMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "fonts/CodePage.h"

namespace lorikeet {

QString MenuItemText(std::string_view dosText) {
    const auto tab = dosText.find('\t');
    QString text = QString::fromStdString(ToUtf8(dosText.substr(0, tab)));
    if (tab != std::string_view::npos) text += '\t' + QString::fromStdString(ToUtf8(dosText.substr(tab + 1)));
    return text;
}

QtMenuBar::QtMenuBar(QMenuBar* bar, std::function<void(int)> onCommand, std::function<bool()> childMaximised)
    : QObject(bar), bar_(bar), onCommand_(std::move(onCommand)), childMaximised_(std::move(childMaximised)) {}

int QtMenuBar::ItemCount() const {
    return static_cast<int>(bar_->actions().size()) + (childMaximised_() ? 2 : 0);
}

int QtMenuBar::RealIndex(int position) const {
    const int real = static_cast<int>(bar_->actions().size());
    if (!childMaximised_()) return position >= 0 && position <= real ? position : -1;
    if (position <= 0 || position > real) return -1;
    return position - 1;
}

void QtMenuBar::Fill(QMenu* menu, const std::vector<MenuItemSpec>& items, bool frameMenu) {
    for (const MenuItemSpec& spec : items) {
        if (frameMenu && spec.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(MenuItemText(spec.text));
        // Guide menu items carry a check mark that only the command moves.
        action->setCheckable(!frameMenu);
        action->setChecked(spec.checked);
        const int command = spec.command;
        connect(action, &QAction::triggered, this, [this, action, command] {
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            if (onCommand_) onCommand_(command);
        });
    }
}

void QtMenuBar::InsertPopup(int position, std::string_view title, const std::vector<MenuItemSpec>& items) {
    const QList<QAction*> actions = bar_->actions();
    int index = RealIndex(position);
    if (index < 0) index = childMaximised_() && position > 0 ? static_cast<int>(actions.size()) : 0;
    auto* menu = new QMenu(MenuItemText(title), bar_);
    Fill(menu, items, false);
    if (index >= static_cast<int>(actions.size())) {
        bar_->addMenu(menu);
    } else {
        bar_->insertMenu(actions[index], menu);
    }
}

QMenu* QtMenuBar::AppendPopup(std::string_view title, const std::vector<MenuItemSpec>& items) {
    auto* menu = new QMenu(MenuItemText(title), bar_);
    Fill(menu, items, true);
    bar_->addMenu(menu);
    return menu;
}

void QtMenuBar::DeleteAt(int position) {
    const int index = RealIndex(position);
    const QList<QAction*> actions = bar_->actions();
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    QAction* action = actions[index];
    QMenu* menu = action->menu();
    bar_->removeAction(action);
    delete menu;  // deleting a popup destroys it with its action
}

void QtMenuBar::CheckItem(int position, int item, bool on) {
    const int index = RealIndex(position);
    const QList<QAction*> actions = bar_->actions();
    if (index < 0 || index >= static_cast<int>(actions.size()) || !actions[index]->menu()) return;
    const QList<QAction*> items = actions[index]->menu()->actions();
    if (item < 0 || item >= static_cast<int>(items.size())) return;
    items[item]->setChecked(on);
}

void QtMenuBar::Redraw() { bar_->update(); }

}  // namespace lorikeet
