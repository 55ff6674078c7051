#include "tools/LibraryModel.h"

#include "platform/SystemServices.h"
#include "saving/CoreDataManager.h"
#include "saving/LinkRules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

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

LibraryModel::LibraryModel(QObject *parent) : QAbstractListModel(parent) {}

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
    std::stable_sort(links.begin(), links.end(), [](const SubmittedLink &a, const SubmittedLink &b) {
        if (!b.date)
            return a.date.has_value();
        return a.date && *a.date > *b.date;
    });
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
    const int before = rowCount();
    update(displayOrder(CoreDataManager::shared().fetchLinks()));
    if (rowCount() != before)
        emit countChanged();
}

// Removes and inserts rows one by one rather than resetting, so the list keeps its scroll position and
// its cards after a delete or a new link.
void LibraryModel::update(const QList<SubmittedLink> &links)
{
    QSet<qint64> kept;
    for (const SubmittedLink &link : links)
        kept.insert(link.id);
    for (int row = int(m_links.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_links.at(row).id))
            continue;
        beginRemoveRows({}, row, row);
        m_links.removeAt(row);
        endRemoveRows();
    }
    for (int row = 0; row < links.size(); ++row) {
        if (row < m_links.size() && m_links.at(row).id == links.at(row).id)
            continue;
        if (m_links.mid(row).contains(links.at(row))) { // the order changed: start afresh
            beginResetModel();
            m_links = links;
            endResetModel();
            return;
        }
        beginInsertRows({}, row, row);
        m_links.insert(row, links.at(row));
        endInsertRows();
    }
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
