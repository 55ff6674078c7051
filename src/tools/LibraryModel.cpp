#include "tools/LibraryModel.h"

#include "platform/SystemServices.h"
#include "saving/CoreDataManager.h"
#include "saving/LinkRules.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The locale's long date pattern without its weekday and with the month abbreviated (where it names months at
// all): "MMM d, yyyy" in American English, "d. MMM yyyy" in German.
QString abbreviatedDateFormat(const QLocale &locale)
{
    static const QRegularExpression leadingWeekday(QStringLiteral("^dddd[,\\s]*"));
    static const QRegularExpression trailingWeekday(QStringLiteral("[,\\s]*dddd$"));
    static const QRegularExpression innerWeekday(QStringLiteral("[,\\s]*dddd[,\\s]*"));
    static const QRegularExpression fullMonth(QStringLiteral("M{4}"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(leadingWeekday).remove(trailingWeekday).replace(innerWeekday, QStringLiteral(" "));
    return format.replace(fullMonth, QStringLiteral("MMM"));
}

// Some locales' short time still carries seconds; a library card shows hours and minutes.
QString shortTimeFormat(const QLocale &locale)
{
    return locale.timeFormat(QLocale::ShortFormat).remove(QStringLiteral(":ss"));
}

} // namespace

LibraryModel::LibraryModel(QObject *parent) : QAbstractListModel(parent)
{
    // A change while the list is read in steps moves records between steps: the read starts again.
    connect(&CoreDataManager::shared(), &CoreDataManager::linksChanged, this,
            [this] { m_storeChanged = m_loading; });
}

int LibraryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_links.size());
}

QVariant LibraryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const SubmittedLink &link = m_links.at(index.row());
    switch (role) {
    case OriginalUrlRole:
        return link.originalUrl.value_or(QString());
    case DateTextRole:
        return link.date ? dateText(*link.date) : QString();
    case HasDateRole:
        return link.date.has_value();
    case AppearedRole:
        return m_appeared.contains(link.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryModel::roleNames() const
{
    return {{OriginalUrlRole, "originalUrl"},
            {DateTextRole, "dateText"},
            {HasDateRole, "hasDate"},
            {AppearedRole, "appeared"}};
}

QList<SubmittedLink> LibraryModel::displayOrder(QList<SubmittedLink> links)
{
    const auto newer = [](const SubmittedLink &a, const SubmittedLink &b) {
        if (!b.date)
            return a.date.has_value();
        return a.date && *a.date > *b.date;
    };
    // The store already hands them over in this order; checking is cheaper than sorting again.
    if (!std::is_sorted(links.cbegin(), links.cend(), newer))
        std::stable_sort(links.begin(), links.end(), newer);
    return links;
}

QString LibraryModel::dateText(const QDateTime &date)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    //: How a library card says when a link was submitted: %1 is the date, %2 the time of day.
    return tr("%1 at %2")
        .arg(locale.toString(local.date(), abbreviatedDateFormat(locale)),
             locale.toString(local.time(), shortTimeFormat(locale)));
}

void LibraryModel::reload()
{
    ++m_reload;
    m_storeChanged = false;
    m_filling = m_links.isEmpty();
    m_read = CoreDataManager::shared().fetchLinks(0, firstPageSize);
    if (m_read.size() < firstPageSize) {
        showRead();
        return;
    }
    if (m_filling)
        append(m_read);
    setLoading(true);
    QTimer::singleShot(0, this, [this, reload = m_reload] {
        if (reload == m_reload)
            readNextPage();
    });
}

void LibraryModel::readNextPage()
{
    if (std::exchange(m_storeChanged, false)) {
        reload();
        return;
    }
    const QList<SubmittedLink> page = CoreDataManager::shared().fetchLinks(m_read.size(), pageSize);
    m_read += page;
    if (page.size() < pageSize) {
        showRead();
        return;
    }
    if (m_filling)
        append(page);
    QTimer::singleShot(0, this, [this, reload = m_reload] {
        if (reload == m_reload)
            readNextPage();
    });
}

// The whole list has been read: the rows become exactly that list, in display order. A record that a write
// between two steps moved into the next step was read twice and is shown once.
void LibraryModel::showRead()
{
    QSet<qint64> seen;
    m_read.removeIf([&seen](const SubmittedLink &link) {
        const bool again = seen.contains(link.id);
        seen.insert(link.id);
        return again;
    });
    update(displayOrder(std::exchange(m_read, {})));
    setLoading(false);
}

void LibraryModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// Rows read while the list fills for the first time go to its end; a record that a write between two
// steps moved to the next step is shown once.
void LibraryModel::append(const QList<SubmittedLink> &links)
{
    QSet<qint64> shown;
    for (const SubmittedLink &link : std::as_const(m_links))
        shown.insert(link.id);
    QList<SubmittedLink> added;
    for (const SubmittedLink &link : links) {
        if (!shown.contains(link.id))
            added.append(link);
    }
    if (added.isEmpty())
        return;
    beginInsertRows({}, int(m_links.size()), int(m_links.size() + added.size() - 1));
    m_links += added;
    endInsertRows();
    emit countChanged();
}

// Removes and inserts runs of rows rather than resetting, so the list keeps its scroll position and its
// cards after a delete or a new link.
void LibraryModel::update(const QList<SubmittedLink> &links)
{
    const qsizetype before = m_links.size();
    QSet<qint64> kept;
    for (const SubmittedLink &link : links)
        kept.insert(link.id);
    for (int last = int(m_links.size()) - 1; last >= 0; --last) {
        if (kept.contains(m_links.at(last).id))
            continue;
        int first = last;
        while (first > 0 && !kept.contains(m_links.at(first - 1).id))
            --first;
        beginRemoveRows({}, first, last);
        m_links.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
    QSet<qint64> shown;
    for (const SubmittedLink &link : std::as_const(m_links))
        shown.insert(link.id);
    for (int row = 0; row < links.size();) {
        if (row < m_links.size() && m_links.at(row).id == links.at(row).id) {
            ++row;
            continue;
        }
        if (shown.contains(links.at(row).id)) { // the order changed: start afresh
            beginResetModel();
            m_links = links;
            endResetModel();
            break;
        }
        int end = row;
        while (end < links.size() && !shown.contains(links.at(end).id))
            ++end;
        beginInsertRows({}, row, end - 1);
        m_links.insert(row, end - row, SubmittedLink());
        std::copy(links.cbegin() + row, links.cbegin() + end, m_links.begin() + row);
        endInsertRows();
        row = end;
    }
    if (m_links.size() != before)
        emit countChanged();
}

void LibraryModel::markAppeared(int row)
{
    if (row < 0 || row >= m_links.size() || m_appeared.contains(m_links.at(row).id))
        return;
    m_appeared.insert(m_links.at(row).id);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {AppearedRole});
}

void LibraryModel::deleteLink(int row)
{
    if (row < 0 || row >= m_links.size())
        return;
    CoreDataManager::shared().deleteLink(m_links.at(row));
    // The card goes at once; the reload then brings the list in line with the store.
    beginRemoveRows({}, row, row);
    m_links.removeAt(row);
    endRemoveRows();
    emit countChanged();
    reload();
}

void LibraryModel::open(int row) const
{
    if (row < 0 || row >= m_links.size())
        return;
    const QString text = m_links.at(row).originalUrl.value_or(QString());
    if (!LinkRules::formsAddress(text))
        return;
    const QUrl url(text);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        SystemServices::shared()->openUrl(url);
}
