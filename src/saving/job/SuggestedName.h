#pragma once

#include <QString>

// The name a saved video is offered under: its title when known, else the platform and the video's id
// ("YouTube dQw4w9WgXcQ.mp4"), made safe for every common file system and honest to read.
namespace SuggestedName {

inline constexpr qsizetype maxBytes = 200; // of UTF-8, extension included

// `extension` (dot included) is what the file is; a title that ends in it already does not get it twice.
[[nodiscard]] QString forVideo(const QString &title, const QString &platform, const QString &videoId,
                               const QString &extension = QStringLiteral(".mp4"));

// A file name every common file system takes and that shows what it is: no invisible characters (format
// characters, fillers), no path separators or characters drawn like them, no control characters or characters
// FAT and NTFS refuse, no leading dot, no trailing dot or blank, no device name of Windows, at most maxBytes
// of UTF-8 cut at a character boundary; the extension (".mp4" when there is none) is kept.
[[nodiscard]] QString safeFileName(const QString &name);

// `name` in `folder`, or "name (2).mp4", "name (3).mp4", ... when something is already there: a file, a
// folder or a symlink, dangling or not.
[[nodiscard]] QString freeIn(const QString &folder, const QString &name);

// The n-th name of the numbering freeIn() walks: `name` for 1, "name (n).mp4" from 2 on, the stem cut so that
// the whole stays within maxBytes.
[[nodiscard]] QString numbered(const QString &name, int n);

} // namespace SuggestedName
