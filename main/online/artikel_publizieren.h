#pragma once

// Publishing a selection of the shop's articles to the company's own online server: the
// selection on the shop's database, and the run that replaces the server's catalogue only when
// every row went in.

#include "main/core/bezeichner.h"
#include "main/core/online_datenbank.h"
#include "platform/ado/recordset.h"
#include "platform/text/currency.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace online {

// What the publishing window's fields hold.
struct Artikelauswahl
{
    QString schluessel; // the column customers identify an article by
    QString name;
    QString bestand;
    QStringList optionale; // up to four; empty entries are skipped
    QString schwelle; // available ("ja") when the stock is above it
    bool nur_pos = false;
    bool nur_lagerartikel = false;
    QString suchspalte;
    QString suchwort;
};

// The selection as built: statement, bound values, and the server columns of its values in
// their order (key, name, stock, "lieferbar", optional ones).
struct Auswahlabfrage
{
    QString sql;
    QVariantList werte;
    QStringList serverspalten;
};

struct Auswahl
{
    std::optional<Auswahlabfrage> abfrage;
    QString meldung; // why the fields were refused
};

// The columns a publishing field may name: the shop's article columns that the server's article
// table has too; the search column any of the shop's article columns.
struct Artikelspalten
{
    Public::Spaltenverzeichnis lokal;
    Public::Spaltenverzeichnis gemeinsam;
};
// Reads the shop's article table. Throws ado::Error.
Artikelspalten artikelspalten_lesen();

Auswahl auswahl_bauen(const Artikelauswahl &auswahl, const Artikelspalten &spalten);

// The availability threshold as typed: German or with a decimal point; empty is 0. Nothing for
// anything else.
std::optional<text::Currency> schwelle_lesen(const QString &text);

struct Publikation
{
    qint64 zeilen = 0; // rows of the selection
    qint64 bearbeitet = 0;
    qint64 fehlgeschlagen = 0;
    bool abgebrochen = false;
    bool getauscht = false; // the new catalogue is in place
    QString fehler; // the server could not be reached or refused the run
};

// Writes the rows of `zeilen` (from the start) into a new article table on the online server and
// puts it in place of the old one, with the key column as "SUCHSPALTE", only when every row went
// in; otherwise the server keeps its old catalogue. `weiter` is asked after each portion with
// the rows handled so far; false stops the run.
Publikation publizieren(const Public::OnlineZugang &zugang, const Auswahlabfrage &abfrage,
                        ado::Recordset &zeilen,
                        const std::function<bool(qint64 bearbeitet, qint64 zeilen)> &weiter);

// What the user is told after a run (empty title); `erfolg` tells whether it is the plain note.
QString publikation_meldung(const Publikation &p);

} // namespace online
