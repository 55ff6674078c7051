#pragma once

#include "saving/job/SaveFailure.h"

#include <QString>

// The log lines of a save's outcome, the same from the save sheet and from the command line.
namespace ExportLog {

// "✅ Saved to: <file>"
void saved(const QString &savedPath);
// "❌ Failed to save video: <detail>"
void failed(const SaveFailure &failure);
// "❌ Save cancelled"
void cancelled();

} // namespace ExportLog
