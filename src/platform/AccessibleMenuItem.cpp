/*
 * Describes menu items to assistive technology, with name and shortcut keys as separate
 * properties. InstallMenuAccessibility registers a factory with Qt, which then makes an
 * AccessibleMenuItem for an action whose text has a tab and which stands in a menu. The item reads
 * its answers from the action and the owning widget at each call, so nothing needs updating when
 * they change. Either pointer may be null, and the methods then give empty answers.
 */
#include "platform/AccessibleMenuItem.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

#include "resources/MainMenus.h"

namespace lorikeet {

namespace {

MenuTextParts Parts(const QAction* action) { return SplitMenuText(action->text().toStdString()); }

// The owner may be a menu or a menu bar. Their geometry is in the widget's own coordinates, while
// accessibility wants screen coordinates; a null rectangle is returned unmapped, so it stays
// recognizable as empty.
QRect ActionRect(const QAction* action, const QWidget* owner) {
    QRect r;
    if (auto* menu = qobject_cast<const QMenu*>(owner)) r = menu->actionGeometry(const_cast<QAction*>(action));
    if (auto* bar = qobject_cast<const QMenuBar*>(owner)) r = bar->actionGeometry(const_cast<QAction*>(action));
    return r.isNull() ? r : QRect(owner->mapToGlobal(r.topLeft()), r.size());
}

QAccessibleInterface* MenuItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    // Returning null leaves the object to Qt's other factories.
    if (!action || !action->text().contains('\t')) return nullptr;
    // The menu that shows it: an item of ours stands in one only.
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) return new AccessibleMenuItem(action, menu);
    return nullptr;
}

}  // namespace

AccessibleMenuItem::AccessibleMenuItem(QAction* action, QWidget* owner) : action_(action), owner_(owner) {}

bool AccessibleMenuItem::isValid() const { return action_ && owner_; }

QObject* AccessibleMenuItem::object() const { return action_; }

QWindow* AccessibleMenuItem::window() const {
    // Null as well while the top-level widget has no native window yet.
    return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::parent() const { return QAccessible::queryAccessibleInterface(owner_); }

QAccessibleInterface* AccessibleMenuItem::child(int index) const {
    // An item with a submenu has that menu as its single child, at index 0. childCount and
    // indexOfChild must agree with this.
    return index == 0 && action_ && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
}

int AccessibleMenuItem::childCount() const { return action_ && action_->menu() ? 1 : 0; }

int AccessibleMenuItem::indexOfChild(const QAccessibleInterface* child) const {
    return child && action_ && action_->menu() && child->object() == action_->menu() ? 0 : -1;
}

QAccessibleInterface* AccessibleMenuItem::childAt(int, int) const { return nullptr; }

QString AccessibleMenuItem::text(QAccessible::Text t) const {
    if (!action_) return {};
    // Name and Accelerator are two parts of the same action text, as SplitMenuText divides it.
    switch (t) {
        case QAccessible::Name: return QString::fromStdString(Parts(action_).Name);
        case QAccessible::Accelerator: return QString::fromStdString(Parts(action_).Keys);
        case QAccessible::Description: return action_->statusTip();
        default: return {};
    }
}

QRect AccessibleMenuItem::rect() const { return action_ && owner_ ? ActionRect(action_, owner_) : QRect(); }

QAccessible::Role AccessibleMenuItem::role() const { return QAccessible::MenuItem; }

QAccessible::State AccessibleMenuItem::state() const {
    QAccessible::State s;
    if (!action_ || !owner_) {
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    if (!action_->isEnabled()) s.disabled = true;
    if (!action_->isVisible() || !owner_->isVisible()) s.invisible = true;
    if (action_->isCheckable()) {
        s.checkable = true;
        s.checked = action_->isChecked();
    }
    if (action_->menu()) s.hasPopup = true;
    // Focus is reported just for items of a QMenu, from its active action; an item owned by a menu
    // bar gets neither flag.
    if (auto* menu = qobject_cast<QMenu*>(owner_.data()); menu && menu->activeAction() == action_) {
        s.focused = true;
        s.hotTracked = true;
    }
    return s;
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
    // The cast has to come before the conversion to void*: the action interface is a base class of
    // its own, and its address may differ from that of the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList AccessibleMenuItem::actionNames() const {
    // A disabled item offers no action, in line with doAction, which ignores it.
    return action_ && action_->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void AccessibleMenuItem::doAction(const QString& name) {
    if (name != pressAction() || !action_ || !action_->isEnabled()) return;
    // As a click does: the menus close, then the command runs.
    for (QWidget* w = owner_; qobject_cast<QMenu*>(w); w = w->parentWidget()) w->close();
    action_->activate(QAction::Trigger);
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString& name) const {
    // Unlike actionNames this does not ask whether the item is enabled, so its keys can be read
    // while it is greyed out.
    if (name != pressAction() || !action_) return {};
    QStringList keys;
    for (const std::string& k : Parts(action_).KeyList) keys << QString::fromStdString(k);
    return keys;
}

void InstallMenuAccessibility() {
    // The static's initializer runs once, so later calls have no effect.
    static const bool installed = [] {
        QAccessible::installFactory(MenuItemFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace lorikeet
