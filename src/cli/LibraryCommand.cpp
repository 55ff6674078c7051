#include "cli/LibraryCommand.h"

#include "platform/LogText.h"
#include "saving/store/LinkStore.h"

#include <cstdio>

namespace {

// A stored link as printed: whole, with control characters quoted, since a row written by another program
// could otherwise drive the terminal or forge a line.
QByteArray printedLink(const QString &link)
{
    return quotedForLog(link, link.size()).toUtf8();
}

} // namespace

// One line per stored link, newest first: the date in ISO 8601 UTC with milliseconds
// (2026-12-13T00:25:15.123Z; empty for an undated record), a tab, the link. A store that cannot be opened
// or read is a failure, never an empty list: the store has said why on stderr.
int runLibraryCommand(const QStringList &args)
{
    if (!args.isEmpty()) {
        std::fputs("Usage: quillet library\n", stderr);
        return 2;
    }
    LinkStore &store = LinkStore::shared();
    const QList<SubmittedLink> links = store.fetchLinks();
    if (!store.lastReadError().isEmpty())
        return 1;
    QByteArray output;
    for (const SubmittedLink &link : links) {
        if (const std::optional<QDateTime> date = link.date())
            output += date->toString(Qt::ISODateWithMs).toUtf8();
        output += '\t';
        output += printedLink(link.originalUrl.value_or(QString()));
        output += '\n';
    }
    const bool written =
        std::fwrite(output.constData(), 1, size_t(output.size()), stdout) == size_t(output.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
