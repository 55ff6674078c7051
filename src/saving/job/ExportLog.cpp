/*
 * Writes a save's outcome to the saving category with noquote, so the text appears unescaped.
 */
#include "saving/job/ExportLog.h"

#include "platform/LogText.h"
#include "platform/Logging.h"

#include <QUrl>

namespace ExportLog {

void saved(const QString &savedPath)
{
    // The path is logged as a file URL, passed through quotedForLog.
    qCInfo(lcSaving).noquote() << QStringLiteral("✅ Saved to: ") +
                                      quotedForLog(QUrl::fromLocalFile(savedPath).toString());
}

void failed(const SaveFailure &failure)
{
    qCInfo(lcSaving).noquote() << QStringLiteral("❌ Failed to save video: ") + failure.detail;
}

void cancelled()
{
    qCInfo(lcSaving).noquote() << QStringLiteral("❌ Save cancelled");
}

} // namespace ExportLog
