#pragma once

#include <QString>

// The folder at `path`, made if missing, when it is the user's own and nobody else may look inside (its
// permissions are narrowed to the user where they are wider); empty when it is not, or is a symbolic link.
// For folders under a shared parent, such as the temporary folder.
[[nodiscard]] QString privateFolder(const QString &path);
