/*
 * Plays a QQuickWindow as a user would, through its accessibility tree: it finds controls by
 * accessible name and optional role, waits for them to appear and stop moving, then clicks their
 * centres or sends keys. `shownNodes` walks the tree, drops hidden and off-window nodes, and sorts
 * the rest top to bottom. `find`, `sees`, `namesOf` and `valueOf` are all built on it, so every
 * query walks the tree again. `waitForSettled` polls `find` until the node has kept its rectangle
 * for `stillForMs`, and `click` by name also requires that a press at the node's centre would
 * reach it.
 */
#include "Person.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>

namespace {

// Every wait and every click by name gives up after 15 seconds.
constexpr int patienceMs = 15000;
// A control that has kept its place this long has settled: a sheet's slide takes 300 ms.
constexpr qint64 stillForMs = 120;

// Walks the tree depth first, parent before children. An invisible or offscreen node is skipped
// together with its whole subtree.
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes)
{
    if (!node || node->state().invisible || node->state().offscreen)
        return;
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), nodes);
}

// Whether a press at the node's middle reaches it, and not something drawn over it (a screen on its way out).
bool reachable(QAccessibleInterface *window, QAccessibleInterface *node)
{
    // Descends with `childAt` from the window to the deepest node under the centre, then climbs
    // parents from there. The press reaches the node only if the node is on that chain.
    const QPoint centre = node->rect().center();
    QAccessibleInterface *top = window;
    while (QAccessibleInterface *child = top->childAt(centre.x(), centre.y()))
        top = child;
    for (QAccessibleInterface *at = top; at; at = at->parent()) {
        if (at == node)
            return true;
    }
    return false;
}

bool matches(QAccessibleInterface *node, const QString &name, QAccessible::Role role)
{
    // Passing `QAccessible::NoRole` matches any role.
    return node->text(QAccessible::Name) == name && (role == QAccessible::NoRole || node->role() == role);
}

} // namespace

Person::Person(QQuickWindow *window) : m_window(window) {}

QList<QAccessibleInterface *> Person::shownNodes(QAccessibleInterface *within) const
{
    QList<QAccessibleInterface *> nodes;
    if (!m_window)
        return nodes;
    // When `within` is null, the walk starts at the window's own accessible root.
    collect(within ? within : QAccessible::queryAccessibleInterface(m_window.data()), nodes);
    // The window's rectangle is built in global coordinates so that it can be compared with the
    // nodes' rectangles.
    const QRect window(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](QAccessibleInterface *node) {
                                   const QRect rect = node->rect();
                                   return rect.isEmpty() || !window.intersects(rect);
                               }),
                nodes.end());
    // The stable sort keeps tree order among nodes that share a top edge. `find` therefore returns
    // the highest match, and among matches at the same height, the first in tree order.
    std::stable_sort(nodes.begin(), nodes.end(), [](QAccessibleInterface *a, QAccessibleInterface *b) {
        return a->rect().top() < b->rect().top();
    });
    return nodes;
}

QAccessibleInterface *Person::find(const QString &name, QAccessible::Role role,
                                   QAccessibleInterface *within) const
{
    const QList<QAccessibleInterface *> nodes = shownNodes(within);
    const auto found = std::find_if(nodes.cbegin(), nodes.cend(),
                                    [&](QAccessibleInterface *node) { return matches(node, name, role); });
    return found == nodes.cend() ? nullptr : *found;
}

bool Person::sees(const QString &name, QAccessible::Role role) const
{
    return find(name, role) != nullptr;
}

QAccessibleInterface *Person::waitFor(const QString &name, QAccessible::Role role,
                                      QAccessibleInterface *within) const
{
    return waitForSettled(name, role, within, false);
}

QAccessibleInterface *Person::waitForSettled(const QString &name, QAccessible::Role role,
                                             QAccessibleInterface *within, bool toPress) const
{
    // `lastRect` starts out null and the timer starts out invalid, so the first successful find
    // always starts the clock.
    QRect lastRect;
    QElapsedTimer still;
    QAccessibleInterface *node = nullptr;
    const bool settled = QTest::qWaitFor(
        [&] {
            node = find(name, role, within);
            if (!node ||
                (toPress && !reachable(QAccessible::queryAccessibleInterface(m_window.data()), node)))
                return false;
            // Any move restarts the clock. While a sheet slides in over 300 ms its rectangle
            // changes between polls, so the node is returned only once it has held still for 120
            // ms.
            if (node->rect() != lastRect || !still.isValid()) {
                lastRect = node->rect();
                still.start();
            }
            return still.elapsed() >= stillForMs;
        },
        patienceMs);
    // On timeout, the names of every shown node are logged to help spot a misspelt name, and
    // nullptr is returned.
    if (!settled)
        qInfo().noquote() << "Nothing shown is called" << name
                          << "; shown:" << namesOf(QAccessible::NoRole).join(" | ");
    return settled ? node : nullptr;
}

bool Person::waitUntilGone(const QString &name, QAccessible::Role role) const
{
    // Returns true as soon as no matching node is shown, or false if one is still there after 15
    // seconds.
    return QTest::qWaitFor([&] { return !sees(name, role); }, patienceMs);
}

QStringList Person::namesOf(QAccessible::Role role, QAccessibleInterface *within) const
{
    QStringList names;
    for (QAccessibleInterface *node : shownNodes(within)) {
        if (role == QAccessible::NoRole || node->role() == role)
            names.append(node->text(QAccessible::Name));
    }
    return names;
}

QString Person::valueOf(const QString &name, QAccessible::Role role) const
{
    QAccessibleInterface *node = find(name, role);
    return node ? node->text(QAccessible::Value) : QString();
}

bool Person::click(const QString &name, QAccessible::Role role, QAccessibleInterface *within) const
{
    // `toPress` is true here, so the click only happens once nothing is drawn over the node's
    // centre.
    return click(waitForSettled(name, role, within, true));
}

bool Person::click(QAccessibleInterface *node) const
{
    if (!node || !m_window)
        return false;
    // The node's centre is in global coordinates and is mapped into the window, because
    // `QTest::mouseClick` takes a window-local position.
    const QPoint centre = m_window->mapFromGlobal(node->rect().center());
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

void Person::type(const QString &text) const
{
    // Each character is sent as a separate key click of its Latin-1 value.
    for (const QChar c : text)
        QTest::keyClick(m_window.data(), c.toLatin1());
}

void Person::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(m_window.data(), key, modifiers);
}

void Person::copy(const QString &text)
{
    // This sets the system clipboard directly and does not involve the window.
    QGuiApplication::clipboard()->setText(text);
}
