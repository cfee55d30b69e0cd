#pragma once

// Fetching small files (update list, history, launcher) from the download server, synchronously.
// Only a complete HTTPS answer with status 200 from a server with a valid certificate is taken;
// anything else leaves an older file at the path as it was.

#include <QByteArray>
#include <QString>

namespace online {

// The body of one GET; empty when nothing complete came. `zugriffsart` 1: direct connection (the
// only kind there is here). Pending window events run between blocks.
// At most `hoechstens` bytes (inet::kleineDateiGrenze unless said).
QByteArray url_inhalt_lesen(const QString &adresse, int zugriffsart = 1, bool *ok = nullptr,
                            qint64 hoechstens = -1);

// Writes the bytes unchanged, beside the path first, then in its place. False when that failed;
// an older file stays then.
bool text_in_datei_schreiben(const QString &pfad, const QByteArray &text);

// True when the file at `pfad` was fetched and written now. Without a connection, or after any
// failed or incomplete answer, False and nothing written.
bool internet_datei_laden(const QString &adresse, const QString &pfad, qint64 hoechstens = -1);

} // namespace online
