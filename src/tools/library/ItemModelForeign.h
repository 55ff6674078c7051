#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

// Makes the list models' base class known to the QML tooling: Qt 6.4 describes QAbstractListModel but not
// the class it derives from, so the linter could not resolve any model type without this.
struct ItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};
