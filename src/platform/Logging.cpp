/*
 * Defines the logging categories, one per subsystem, each named under the quillet prefix.
 */
#include "platform/Logging.h"

Q_LOGGING_CATEGORY(lcSaving, "quillet.saving")
Q_LOGGING_CATEGORY(lcStore, "quillet.store")
Q_LOGGING_CATEGORY(lcTools, "quillet.tools")
Q_LOGGING_CATEGORY(lcPlatform, "quillet.platform")
Q_LOGGING_CATEGORY(lcLook, "quillet.look")
