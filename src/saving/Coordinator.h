#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The export dialog's delegate: copies the fetched file to the place the user picked and logs the outcome
// ("✅ Saved to: <destination>", "❌ Save cancelled"). The file in the downloads folder stays where it is.
class Coordinator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(Coordinator)

public:
    explicit Coordinator(QObject *parent = nullptr) : QObject(parent) {}

    enum class Transfer { Copy, Move };

    // The user picked destinations: the file is copied to the first. False (and logged) when the copy failed.
    Q_INVOKABLE bool didPickDocuments(const QUrl &file, const QList<QUrl> &destinations);
    // Saves the file at `destination` and logs the outcome. Move renames when it can (no second write of a
    // large video); the headless command uses it, as it keeps nothing in the downloads folder.
    bool saveFile(const QUrl &file, const QUrl &destination, Transfer transfer);
    Q_INVOKABLE void wasCancelled();
    // Where the dialog starts: the file's own name in the user's videos folder (home when there is none).
    [[nodiscard]] Q_INVOKABLE QUrl suggestedDestination(const QUrl &file) const;
    // Whether something is already at a chosen place (it would be replaced).
    [[nodiscard]] Q_INVOKABLE bool exists(const QUrl &destination) const;

    // Copies `from` to `to` through a temporary file beside `to`, so `to` is either the whole copy or
    // untouched.
    [[nodiscard]] static bool saveCopy(const QString &from, const QString &to, QString *error);
    // Renames `from` to `to` (a copy and a removal across file systems), with the permissions a new file
    // gets.
    [[nodiscard]] static bool moveFile(const QString &from, const QString &to, QString *error);
};
