/*
 * Makes or checks a folder for the user alone. A new folder is asked for with owner-only rights.
 * The result is refused unless it is a real folder of the effective user.
 */
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

QString privateFolder(const QString &path)
{
    QDir().mkdir(path, ownerOnly);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::geteuid())
        return {};
    // A folder that already existed with wider rights is narrowed to the owner; if that fails, it
    // is refused.
    if ((info.permissions() & groupOrOthers) && !QFile::setPermissions(path, ownerOnly))
        return {};
    return info.absoluteFilePath();
}
