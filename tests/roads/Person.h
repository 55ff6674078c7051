#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

// A person in front of the app's window: finds controls as a screen reader does, by their names in the
// accessibility tree (only what is shown), and uses them with the mouse and the keyboard.
class Person final
{
public:
    explicit Person(QQuickWindow *window);

    // The shown node of that name (and role, unless NoRole), searched below `within` or the whole window.
    [[nodiscard]] QAccessibleInterface *find(const QString &name,
                                             QAccessible::Role role = QAccessible::NoRole,
                                             QAccessibleInterface *within = nullptr) const;
    [[nodiscard]] bool sees(const QString &name, QAccessible::Role role = QAccessible::NoRole) const;
    // Waits until the node is shown and has stopped moving (a sheet slides in); null after the timeout.
    [[nodiscard]] QAccessibleInterface *waitFor(const QString &name,
                                                QAccessible::Role role = QAccessible::NoRole,
                                                QAccessibleInterface *within = nullptr) const;
    // Waits until no shown node has that name.
    [[nodiscard]] bool waitUntilGone(const QString &name, QAccessible::Role role = QAccessible::NoRole) const;
    // The names of the shown nodes of a role, top to bottom.
    [[nodiscard]] QStringList namesOf(QAccessible::Role role, QAccessibleInterface *within = nullptr) const;
    // The text a shown node of that name reads out as its value (an editable field's text).
    [[nodiscard]] QString valueOf(const QString &name, QAccessible::Role role = QAccessible::NoRole) const;

    // Clicks the middle of the named control once it is shown, still, and nothing lies over it (a screen on
    // its way out); false when it never was.
    [[nodiscard]] bool click(const QString &name, QAccessible::Role role = QAccessible::NoRole,
                             QAccessibleInterface *within = nullptr) const;
    [[nodiscard]] bool click(QAccessibleInterface *node) const;
    void type(const QString &text) const; // plain ASCII, key by key
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Puts the text on the clipboard, as copying it in another program does.
    static void copy(const QString &text);

    [[nodiscard]] QQuickWindow *window() const { return m_window; }

private:
    [[nodiscard]] QAccessibleInterface *waitForSettled(const QString &name, QAccessible::Role role,
                                                       QAccessibleInterface *within, bool toPress) const;
    [[nodiscard]] QList<QAccessibleInterface *> shownNodes(QAccessibleInterface *within) const;

    QPointer<QQuickWindow> m_window;
};
