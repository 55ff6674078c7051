#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// A video to suggest: a title, where it is, and on which platform.
struct SavedVideo
{
    Q_GADGET
    QML_VALUE_TYPE(savedVideo)
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QUrl url MEMBER url CONSTANT)
    Q_PROPERTY(QString platform MEMBER platform CONSTANT)

public:
    QUuid id;
    QString title;
    QUrl url;
    QString platform; // "YouTube" or "TikTok"
};
