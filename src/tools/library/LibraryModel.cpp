#include "tools/library/LibraryModel.h"

#include "platform/SystemServices.h"
#include "platform/WebAddress.h"
#include "saving/links/LinkRules.h"
#include "saving/store/LinkStore.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

bool isSeparator(QChar c)
{
    return c == u',' || c.isSpace();
}

// The locale's long date pattern without its weekday and with the month abbreviated (where it names months at
// all): "MMM d, yyyy" in American English, "d. MMM yyyy" in German. A weekday at either end goes with the
// separators towards the rest; one inside becomes a single space.
QString abbreviatedDateFormat(const QLocale &locale)
{
    const QLatin1String weekday("dddd");
    QString format = locale.dateFormat(QLocale::LongFormat);
    for (qsizetype at = format.indexOf(weekday); at >= 0; at = format.indexOf(weekday, at)) {
        qsizetype first = at;
        qsizetype end = at + weekday.size();
        while (first > 0 && isSeparator(format.at(first - 1)))
            --first;
        while (end < format.size() && isSeparator(format.at(end)))
            ++end;
        if (at == 0)
            format.remove(0, end);
        else if (at + weekday.size() == format.size())
            format.truncate(first);
        else
            format.replace(first, end - first, QStringLiteral(" "));
        at = std::min(first, format.size());
    }
    return format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
}

// Some locales' short time still carries seconds; a library card shows hours and minutes.
QString shortTimeFormat(const QLocale &locale)
{
    return locale.timeFormat(QLocale::ShortFormat).remove(QStringLiteral(":ss"));
}

} // namespace

LibraryModel::LibraryModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&LinkStore::shared(), &LinkStore::linksChanged, this, [this] { m_storeChanged = true; });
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
        return link.dateMs ? dateText(*link.date()) : QString();
    case HasDateRole:
        return link.dateMs.has_value();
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
        if (!b.dateMs)
            return a.dateMs.has_value();
        return a.dateMs && *a.dateMs > *b.dateMs;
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

bool LibraryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_readAll;
}

void LibraryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // A change since the last read moved records across the end of what is shown: read it all again.
    if (m_storeChanged) {
        readFirst(m_links.size() + pageSize);
        return;
    }
    const QList<SubmittedLink> page = LinkStore::shared().fetchLinks(m_links.size(), pageSize);
    if (!readSucceeded())
        return;
    m_readAll = page.size() < pageSize;
    append(page);
}

// As many records as are shown, and at least the first screen's, so that what the user scrolled to stays.
// Links saved since the last read come in at the top and push as many shown ones past that count: those are
// read as well, so that the list still ends with the card it ended with (the view asks for more only as it
// builds its last card, and that one is built already).
void LibraryModel::reload()
{
    LinkStore &store = LinkStore::shared();
    qsizetype count = std::max(firstPageSize, m_links.size());
    QList<SubmittedLink> links = store.fetchLinks(0, count);
    if (!readSucceeded())
        return;
    if (links.size() == count && !m_links.isEmpty()) {
        const QSet<qint64> shown = shownIds();
        const auto added = std::count_if(links.cbegin(), links.cend(), [&shown](const SubmittedLink &link) {
            return !shown.contains(link.id);
        });
        if (added > 0) {
            links += store.fetchLinks(count, added);
            count += added;
            if (!readSucceeded())
                return;
        }
    }
    show(links, count);
}

void LibraryModel::readFirst(qsizetype count)
{
    const QList<SubmittedLink> links = LinkStore::shared().fetchLinks(0, count);
    if (readSucceeded())
        show(links, count);
}

// Takes the store's word on the last read; a failed one stops reading more, so nothing more is asked of a
// damaged file until the screen is shown again.
bool LibraryModel::readSucceeded()
{
    const QString problem = LinkStore::shared().lastReadError();
    m_readAll = m_readAll || !problem.isEmpty();
    if (problem != m_problem) {
        m_problem = problem;
        emit problemChanged();
    }
    return problem.isEmpty();
}

QString LibraryModel::storeFile()
{
    return QDir::toNativeSeparators(LinkStore::shared().path());
}

void LibraryModel::startNewLibrary()
{
    const QString error = LinkStore::shared().startNew();
    if (!error.isEmpty()) {
        m_problem = error;
        emit problemChanged();
        return;
    }
    m_readAll = false;
    readFirst(firstPageSize);
}

// The rows become the records read from the start of the store's list, `asked` of them unless it ended.
void LibraryModel::show(const QList<SubmittedLink> &links, qsizetype asked)
{
    m_storeChanged = false;
    m_readAll = links.size() < asked;
    update(displayOrder(links));
}

QSet<qint64> LibraryModel::shownIds() const
{
    QSet<qint64> ids;
    ids.reserve(m_links.size());
    for (const SubmittedLink &link : m_links)
        ids.insert(link.id);
    return ids;
}

// A page goes to the end of the list; a record that another writer moved into it from the page before is
// shown once.
void LibraryModel::append(const QList<SubmittedLink> &links)
{
    const QSet<qint64> shown = shownIds();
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
    const QSet<qint64> shown = shownIds();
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
    LinkStore::shared().deleteLink(m_links.at(row));
    // The card goes at once; the read then brings the list in line with the store, as long as it was, so
    // that a card not read yet takes the place at the end.
    const qsizetype shown = m_links.size();
    beginRemoveRows({}, row, row);
    m_links.removeAt(row);
    endRemoveRows();
    emit countChanged();
    readFirst(std::max(firstPageSize, shown));
}

void LibraryModel::open(int row) const
{
    if (row < 0 || row >= m_links.size())
        return;
    const QString text = m_links.at(row).originalUrl.value_or(QString());
    if (!LinkRules::formsAddress(text))
        return;
    const QUrl url(text);
    if (isWebAddress(url))
        SystemServices::shared()->openUrl(url);
}
