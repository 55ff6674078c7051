#pragma once

#include "saving/store/SubmittedLink.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The library screen's list: the stored links, newest first, and which cards have already appeared. Only the
// first screen's records are read at first; the view asks for the next page when it reaches the end of what
// has been read, so neither the first frame nor the memory held grows with the store.
class LibraryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(LibraryModel)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Why the store cannot be read (SQLite's reason, and the file); empty while it can. The list then stays
    // as it was last read rather than showing an empty library.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(QString storeFile READ storeFile CONSTANT)

public:
    enum Role { OriginalUrlRole = Qt::UserRole + 1, DateTextRole, HasDateRole, AppearedRole };
    Q_ENUM(Role)

    static constexpr qsizetype firstPageSize = 50;
    static constexpr qsizetype pageSize = 50;

    explicit LibraryModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Newest first; records without a date count as the earliest moment; ties keep the store's order.
    [[nodiscard]] static QList<SubmittedLink> displayOrder(QList<SubmittedLink> links);
    // A moment in local time as the default locale writes it: its date with an abbreviated month, and its
    // short time, joined by a translatable word.
    [[nodiscard]] static QString dateText(const QDateTime &date);

    [[nodiscard]] QString problem() const { return m_problem; }
    [[nodiscard]] static QString storeFile();

    Q_INVOKABLE void reload();
    // Moves the unreadable file aside, keeping it, and starts an empty library.
    Q_INVOKABLE void startNewLibrary();
    Q_INVOKABLE void markAppeared(int row);
    Q_INVOKABLE void deleteLink(int row);
    // Hands an http(s) link to the system; text that does not form such an address is left alone.
    Q_INVOKABLE void open(int row) const;

signals:
    void countChanged();
    void problemChanged();

private:
    void readFirst(qsizetype count);
    [[nodiscard]] bool readSucceeded();
    void show(const QList<SubmittedLink> &links, qsizetype asked);
    [[nodiscard]] QSet<qint64> shownIds() const;
    void update(const QList<SubmittedLink> &links);
    void append(const QList<SubmittedLink> &links);

    QList<SubmittedLink> m_links; // the start of the store's list, as far as it has been read
    bool m_readAll = false;       // m_links is the whole list
    bool m_storeChanged = false;  // since m_links was read: positions in the store's list have moved
    QSet<qint64> m_appeared;      // never cleared while the screen lives
    QString m_problem;
};
