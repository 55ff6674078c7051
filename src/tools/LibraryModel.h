#pragma once

#include "saving/SubmittedLink.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The library screen's list: the stored links, newest first, and which cards have already appeared.
class LibraryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(LibraryModel)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role { OriginalUrlRole = Qt::UserRole + 1, DateTextRole, HasDateRole, AppearedRole };
    Q_ENUM(Role)

    // A reload reads what the first screen shows at once and the rest in steps of pageSize records, one
    // step per turn of the event loop, so that no frame waits for a long list.
    static constexpr qsizetype firstPageSize = 50;
    static constexpr qsizetype pageSize = 500;

    explicit LibraryModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Newest first; records without a date count as the earliest moment; ties keep the store's order.
    [[nodiscard]] static QList<SubmittedLink> displayOrder(QList<SubmittedLink> links);
    // A moment in local time as the default locale writes it: its date with an abbreviated month, and its
    // short time, joined by a translatable word.
    [[nodiscard]] static QString dateText(const QDateTime &date);

    [[nodiscard]] bool loading() const { return m_loading; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void markAppeared(int row);
    Q_INVOKABLE void deleteLink(int row);
    // Hands an http(s) link to the system; text that does not form such an address is left alone.
    Q_INVOKABLE void open(int row) const;

signals:
    void countChanged();
    void loadingChanged();

private:
    void readNextPage();
    void showRead();
    void setLoading(bool loading);
    void update(const QList<SubmittedLink> &links);
    void append(const QList<SubmittedLink> &links);

    QList<SubmittedLink> m_links;
    QList<SubmittedLink> m_read; // what the reload in progress has read so far, in the store's order
    bool m_filling = false;      // the reload began with an empty list: rows are shown as they are read
    bool m_loading = false;
    bool m_storeChanged = false; // since the reload in progress began
    quint64 m_reload = 0;        // tells a step of an earlier reload from one of the current reload
    QSet<qint64> m_appeared;     // never cleared while the screen lives
};
