#pragma once

// The orientation mark (Exif) of a JPEG file: a quarter turn without touching the picture data.

#include <QByteArray>
#include <optional>

namespace bilddateien {

// The JPEG with one more quarter turn clockwise in its Exif orientation: an existing mark is
// turned on, a missing one is added (to the Exif block, or in a new one after the JFIF header).
// Everything from the picture data on stays byte for byte. Nothing for a file that is no JPEG
// or whose header segments are damaged.
std::optional<QByteArray> jpeg_drehen(const QByteArray &jpeg);

} // namespace bilddateien
