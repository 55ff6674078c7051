#pragma once

#include "saving/download/FileHead.h"
#include "saving/download/VideoSignature.h"

// ISO base media files (MP4, QuickTime, 3GP): a row of boxes, each a 32-bit size and a type. The boxes in the
// head are walked: every one must have a sane size and a known type, and at least two must be seen (a movie
// box's first child counts), so that a few bytes which merely read as a box do not pass. The file type box's
// major brand tells MP4 from QuickTime and 3GP; a brand of sound alone or of a still picture is no video.
namespace IsoBaseMedia {

[[nodiscard]] VideoSignature::Finding inspect(const VideoSignature::FileHead &head);

} // namespace IsoBaseMedia
