#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// File steps of the install: checksums read as the file streams, copies that either leave the
// target as it was or put the complete, checked file in place, and files created new.
namespace neulader {

// SHA-256 (32 raw bytes) of a regular file, read in blocks; nothing when it cannot be read.
std::optional<QByteArray> dateiPruefsumme(const QString &pfad, QString *grund);

// Streams `quelle` into a new file beside `ziel`, flushed to disk, and renames it over `ziel`
// (a link standing at `ziel` is replaced, never followed). With `soll` given, the bytes written
// must have that SHA-256, else nothing is replaced. `pruefsumme` gets the SHA-256 of the copy.
bool kopieren(const QString &quelle, const QString &ziel, QFileDevice::Permissions rechte,
              const std::optional<QByteArray> &soll, QString *grund,
              QByteArray *pruefsumme = nullptr);

// The same for a small content held in memory.
bool inhaltSchreiben(const QString &ziel, const QByteArray &inhalt, QFileDevice::Permissions rechte,
                     QString *grund);

// A file created new for writing: whatever stands at `pfad` (a stale file or a planted link) is
// removed first without following it, and the file is then created exclusively, so no link
// is followed. The descriptor, or -1.
int neuAnlegen(const QString &pfad, QString *grund);

// Makes the folder's entries (renames, new and removed files) durable.
bool ordnerSichern(const QString &ordner);

} // namespace neulader
