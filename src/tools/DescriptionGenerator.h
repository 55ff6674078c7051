#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Turns a video title into a one-sentence description by fixed keyword rules; nothing leaves the device.
class DescriptionGenerator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(DescriptionGenerator)
    Q_PROPERTY(QString inputTitle READ inputTitle WRITE setInputTitle NOTIFY inputTitleChanged)
    Q_PROPERTY(QString generated READ generated NOTIFY generatedChanged)

public:
    explicit DescriptionGenerator(QObject *parent = nullptr);

    [[nodiscard]] QString inputTitle() const { return m_inputTitle; }
    void setInputTitle(const QString &title);
    [[nodiscard]] QString generated() const { return m_generated; }

    // Replaces the shown description with the one for the current title.
    Q_INVOKABLE void generate();

    // The first keyword found in the lower-cased title decides: "how to", "review", "vlog", else the default.
    [[nodiscard]] static QString description(const QString &title);

signals:
    void inputTitleChanged();
    void generatedChanged();

private:
    QString m_inputTitle;
    QString m_generated;
};
