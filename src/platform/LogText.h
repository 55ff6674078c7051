#pragma once

#include <QByteArray>
#include <QString>

// Outside text (an answer body, an error from another program, a file name) as it may appear inside a log
// line: control characters (C0, DEL, C1, line and paragraph separators, bidirectional overrides) are written
// as escapes, so the text can neither drive a terminal nor forge a line of its own, and anything beyond
// `limit` characters is cut and marked as cut.
inline constexpr qsizetype logTextLimit = 300;

[[nodiscard]] QString quotedForLog(const QString &text, qsizetype limit = logTextLimit);
// Bytes are read as UTF-8; bytes that are not UTF-8 come out as U+FFFD.
[[nodiscard]] QString quotedForLog(const QByteArray &bytes, qsizetype limit = logTextLimit);

// The characters quotedForLog writes as escapes; other places that show outside text use the same set.
[[nodiscard]] bool isControlCharacter(char32_t c);
