/*
 * Attaches presenter and close-control marks to QML items. An attached object exists only once QML
 * has touched it; of() looks it up without making one. dismiss() walks up the parents to the
 * nearest presenter. closeControlShown() searches the child items depth-first for a visible
 * closer.
 */
#include "look/Presentation.h"

#include <QQuickItem>
#include <QtQml/qqml.h>
#include <algorithm>

Presentation::Presentation(QObject *attachee) : QObject(attachee) {}

Presentation *Presentation::qmlAttachedProperties(QObject *attachee)
{
    return new Presentation(attachee);
}

Presentation *Presentation::of(QQuickItem *item)
{
    return qobject_cast<Presentation *>(qmlAttachedPropertiesObject<Presentation>(item, false));
}

bool Presentation::dismiss()
{
    // The walk starts at the item this is attached to, so a presenter's own dismiss() reaches
    // itself.
    for (auto *item = qobject_cast<QQuickItem *>(parent()); item; item = item->parentItem()) {
        Presentation *presentation = of(item);
        if (presentation && presentation->m_presents) {
            emit presentation->dismissRequested();
            return true;
        }
    }
    return false;
}

bool Presentation::closeControlShown() const
{
    auto *item = qobject_cast<QQuickItem *>(parent());
    return item && shownCloseControlIn(item);
}

bool Presentation::shownCloseControlIn(QQuickItem *item)
{
    const auto children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](QQuickItem *child) {
        if (!child->isVisible())
            return false;
        const Presentation *presentation = of(child);
        // A nested presenter's whole subtree is skipped, even when it holds a closer.
        if (presentation && presentation->m_presents)
            return false;
        return (presentation && presentation->m_closes) || shownCloseControlIn(child);
    });
}
