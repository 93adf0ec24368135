#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

namespace lorikeet {

// A menu item as a screen reader hears of it: named by its text without the
// keys shown after the tab, which are its shortcut instead (Qt's own item
// would read "Open\tF3" as its name), and described by its status text.
class AccessibleMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // `owner` is the menu or menu bar that shows `action`.
    AccessibleMenuItem(QAction* action, QWidget* owner);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    QPointer<QAction> action_;
    QPointer<QWidget> owner_;
};

// Installs, once, the factory that gives the items of the program's menus
// (those whose text shows keys after a tab) the interface above.
void InstallMenuAccessibility();

}  // namespace lorikeet
