#include "main/documents/rechnung_aus_lieferscheinen.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

#include <QDateTime>

namespace belege {

namespace {

const QString rechnung_ls_modul = QStringLiteral("Lieferscheinverwaltung.rechnung");

// Gives a note's head the invoice; false when the note has an invoice already (another
// workstation was quicker) or is gone.
bool lieferschein_verbuchen(ado::Connection &v, const Rechnungsauftrag &a, qint64 lieferschein,
                            qint64 rechnung, const QDate &heute)
{
    qint64 geaendert = 0;
    v.Execute(QStringLiteral("UPDATE Lieferschein SET Status = 'ERSTELLT', Rechnung_Nr = ?, "
                             "Lieferschein_Datum = ? WHERE Mandant_ID = ? AND Lieferschein_Nr = ? "
                             "AND (Rechnung_Nr = 0 OR Rechnung_Nr IS NULL)"),
              {rechnung, heute, a.mandant, lieferschein}, &geaendert);
    if (geaendert == 0)
        return false;
    // Lines of the note that belong to an invoice already stay with it.
    v.Execute(QStringLiteral("UPDATE Verkauf SET Rechnung_Nr = ? WHERE Mandant_ID = ? AND "
                             "Lieferschein_Nr = ? AND (Rechnung_Nr = 0 OR Rechnung_Nr IS NULL)"),
              {rechnung, a.mandant, lieferschein});
    return true;
}

} // namespace

QList<OffenerLieferschein> offene_lieferscheine(qint64 kunde, int mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    QList<OffenerLieferschein> offene;
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT Lieferschein.Lieferschein_Nr, Kunden.Name FROM Lieferschein "
                            "INNER JOIN Kunden ON Kunden.ID = Lieferschein.Ku_ID WHERE "
                            "Lieferschein.Mandant_ID = ? AND Lieferschein.Status = 'OFFEN' AND "
                            "Lieferschein.Ku_ID = ? AND Lieferschein.Rechnung_Nr = 0"),
             {mandant, kunde});
         !rs.Eof(); rs.MoveNext())
        offene << OffenerLieferschein {rs.Fields(0).Value().toLongLong(),
                                       rs.Fields(1).Value().toString()};
    return offene;
}

const OffenerLieferschein *weiterer_lieferschein(const QList<OffenerLieferschein> &offene,
                                                 qint64 ausgewaehlt)
{
    for (const OffenerLieferschein &l : offene) {
        if (l.nummer != ausgewaehlt)
            return &l;
    }
    return nullptr;
}

Rechnungsergebnis rechnung_aus_lieferscheinen(const Rechnungsauftrag &a)
{
    Rechnungsergebnis e;
    const QDateTime jetzt = uhr::jetzt();
    const QDate heute = jetzt.date();
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            // The number before any other read: on MariaDB the first read fixes what the
            // transaction sees.
            const Public::Nummer nr = Public::nummer_vergeben(Public::rechnungsnummern(a.mandant));
            if (!nr.ok()) {
                e.meldung = nr.meldung;
                return e;
            }
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            if (!lieferschein_verbuchen(v, a, a.lieferschein, nr.wert, heute)) {
                e.meldung = rechnung_schon_vorhanden_text;
                return e;
            }
            for (qint64 weiterer : a.weitere) {
                if (weiterer != a.lieferschein)
                    lieferschein_verbuchen(v, a, weiterer, nr.wert, heute);
            }
            const bool bezahlt = a.zahlung_status == QLatin1String("GEBUCHT");
            v.Execute(
                QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                               "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Zahlung_ZIEL) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {a.kunde, a.mandant, a.status, nr.wert, jetzt, a.zahlung_status,
                 // Not paid yet: no date rather than a made-up one.
                 bezahlt ? QVariant(heute) : QVariant(),
                 a.zahlung_ziel.isValid() ? a.zahlung_ziel : heute});
            v.Close();
            transaktion->Commit();
            e.rechnung_nr = nr.wert;
        }
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Rechnung aus Lieferschein %1 nicht erstellt: "
                                                     "%2")
                                          .arg(a.lieferschein)
                                          .arg(fehler.description),
                                      rechnung_ls_modul, QStringLiteral("nein"));
        e.rechnung_nr = 0;
        e.meldung = rechnung_nicht_erstellt_text;
    }
    return e;
}

} // namespace belege
