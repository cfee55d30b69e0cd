#include "main/articles/bestandsbuchung.h"

#include "main/articles/artikelliste.h"
#include "main/articles/artikelzeile.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QStringList>

namespace artikel {

namespace buchung_intern {

// The last row's first column of a query (Null and no row: 0), as the runners read one value.
double letzter_wert(ado::Connection &verbindung, const QString &sql, const QVariantList &werte)
{
    ado::Recordset r = verbindung.Execute(sql, werte);
    for (qint64 zeile = r.RecordCount() - 1; zeile >= 0; --zeile) {
        const QVariant v = r.value(zeile, 0);
        if (!v.isNull())
            return v.toDouble();
    }
    return 0;
}

double vier_stellen(double wert)
{
    return text::roundCommercial(wert, 4);
}

} // namespace buchung_intern

namespace bi = buchung_intern;

Buchungsergebnis bestand_buchen(const Buchungsanfrage &anfrage)
{
    Buchungsergebnis e;
    e.lager = anfrage.lager.isEmpty() ? QStringLiteral("Lager 1") : anfrage.lager;
    QStringList spalten;
    if (!anfrage.ean.isEmpty()) {
        e.suchtext = anfrage.ean;
        spalten = {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr")};
    } else if (!anfrage.bezeichnung.isEmpty()) {
        e.suchtext = anfrage.bezeichnung;
        spalten = {QStringLiteral("Artikel_Bezeichnung")};
    } else {
        return e;
    }
    const schema::Datenbankart art = aktuelle_datenbankart();
    const QString modul = buchungsfenster + QStringLiteral(".cmd_WE_EAN_pruefen_Click");

    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        for (const QString &spalte : spalten) {
            e.suchspalte = spalte;
            ado::Recordset treffer =
                verbindung.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE ")
                                       + bezeichner(spalte, art) + QStringLiteral(" = ?"),
                                   {e.suchtext});
            e.treffer = static_cast<int>(treffer.RecordCount());
            if (e.treffer > 0) {
                e.artikel_id = treffer.value(treffer.RecordCount() - 1, 0).toLongLong();
                break;
            }
        }
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, modul);
        e.art = Buchungsergebnis::Art::fehlgeschlagen;
        return e;
    }
    if (e.artikel_id <= 0) {
        e.art = Buchungsergebnis::Art::nicht_gefunden;
        return e;
    }
    if (e.treffer != 1) {
        e.art = Buchungsergebnis::Art::mehrdeutig;
        return e;
    }
    const std::optional<double> menge = zahl_lesen(anfrage.menge);
    if (!menge) {
        e.art = Buchungsergebnis::Art::menge_ungueltig;
        return e;
    }
    e.menge = bi::vier_stellen(*menge);

    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            // Relative updates: what another workstation booked meanwhile stays; the old values
            // are the new ones less this booking.
            c.Execute(QStringLiteral("UPDATE Artikel SET Bestand = COALESCE(Bestand, 0) + ? "
                                     "WHERE ID = ?"),
                      {e.menge, e.artikel_id});
            e.bestand_neu = bi::vier_stellen(bi::letzter_wert(
                c, QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {e.artikel_id}));
            e.bestand_alt = bi::vier_stellen(e.bestand_neu - e.menge);

            qint64 lagerzeilen = 0;
            c.Execute(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = "
                                     "COALESCE(Bestand_Lager, 0) + ? WHERE Artikel_ID = ? AND "
                                     "Lager = ?"),
                      {e.menge, e.artikel_id, e.lager}, &lagerzeilen);
            e.lagerzeile = lagerzeilen > 0;
            if (e.lagerzeile) {
                e.lager_neu = bi::vier_stellen(bi::letzter_wert(
                    c,
                    QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Artikel_ID = ? "
                                   "AND Lager = ?"),
                    {e.artikel_id, e.lager}));
                e.lager_alt = bi::vier_stellen(e.lager_neu - e.menge);
            }

            // Texts cut to their columns, so both kinds store the same.
            c.Execute(QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                                     "Best_Buchung_Menge, Bestand_neu, Ziellager, "
                                     "Bestand_alt_Ziellager, Bestand_neu_Ziellager, Mitarbeiter, "
                                     "geaendert_durch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {e.artikel_id, e.bestand_alt, e.menge, e.bestand_neu, e.lager.left(30),
                       e.lager_alt, e.lager_neu, Hauptfenster::lbl_Mitarbeiter_Name.left(30),
                       buchungsfenster.left(45)});
        }
        transaktion->Commit();
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, modul);
        e.art = Buchungsergebnis::Art::fehlgeschlagen;
        return e;
    }
    e.art = Buchungsergebnis::Art::gebucht;
    return e;
}

} // namespace artikel
