#pragma once

#include <QCoreApplication>
#include <QPointer>

// The process's one object of type T, made by `make` on first use and owned by the application object. Every
// such object has the same lifetime: it ends with the application object, after the screens and before the
// process's static objects, so its destructor still finds Qt in working order. Every entry point (the app, the
// commands, the tests and benchmarks) makes its application object first; one made before it would never end.
template <typename T, typename Make> [[nodiscard]] T *appOwned(Make make)
{
    static QPointer<T> instance;
    if (!instance) {
        instance = make();
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}
