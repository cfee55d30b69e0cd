#pragma once

// What the data-source window says and checks when a workstation joins a shared MariaDB
// database or leaves it for the file again.

#include "main/core/serverzugang.h"

#include <QString>
#include <QStringList>

namespace datenquellen {

// The settings each workstation keeps in its own config.ini that must be set like at the
// others of the same database, stock keeping first: without it a second till sells without
// moving stock.
QString arbeitsplatz_einstellungen_hinweis();

// Going back from a MariaDB database to the Access-kind file it was copied from: the file holds
// the state of the copy, nothing the server took since.
struct Rueckweg
{
    enum class Befund {
        Frei, // the server holds no booked row the file lacks: ask, "Nein" preset
        Gebucht, // it does: refused
        ServerFehlt, // the server cannot be asked: ask, "Nein" preset
    };
    Befund befund = Befund::Frei;
    QStringList neuere; // "Verkauf: 3", per booked table with rows the file lacks
    QString meldung; // German: the question, or the refusal
};

// Compares the booked tables of the server `zugang` with those of the file `datei` (which
// exists). A booked row on the server whose ID the file's rows never reached came after the
// copy.
Rueckweg rueckweg_pruefen(const Public::Serverzugang &zugang, const QString &datei);

} // namespace datenquellen
