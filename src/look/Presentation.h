#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// What presented screens and their presenters (full-screen covers and sheets) say about each other, attached
// to their items:
// - `Presentation.closes: true` marks a way out of the screen, such as its back button: Escape and the back
//   gesture close a presentation only while one of these is shown, so a screen without a visible way out is
//   never closed from the keyboard.
// - `Presentation.dismiss()` closes the presentation that shows the item, as a back button does.
// - A presenter says `Presentation.presents: true` and closes on `Presentation.onDismissRequested`.
class Presentation final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presentation is only used as an attached property.")
    QML_ATTACHED(Presentation)
    Q_DISABLE_COPY_MOVE(Presentation)
    Q_PROPERTY(bool closes MEMBER m_closes NOTIFY closesChanged)
    Q_PROPERTY(bool presents MEMBER m_presents NOTIFY presentsChanged)

public:
    explicit Presentation(QObject *attachee);

    static Presentation *qmlAttachedProperties(QObject *attachee);

    // Asks the nearest presenter among the item and its ancestors to close; false when nothing presents it
    // (or this is attached to something other than an item).
    Q_INVOKABLE bool dismiss();
    // Whether a way out of this presenter's screen is on screen. The presenters nested in it do not count:
    // they are moved to the window when they open and are hidden until then.
    Q_INVOKABLE [[nodiscard]] bool closeControlShown() const;

signals:
    void closesChanged();
    void presentsChanged();
    // A screen this presents asked to be closed.
    void dismissRequested();

private:
    // The attached object of the item, if one was ever made for it.
    [[nodiscard]] static Presentation *of(QQuickItem *item);
    [[nodiscard]] static bool shownCloseControlIn(QQuickItem *item);

    bool m_closes = false;
    bool m_presents = false;
};
