#pragma once

#include <QLoggingCategory>

// One category per subsystem, so a user can quiet or raise one with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcSaving)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcTools)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcLook)
