#include "main/documents/zahlung_buchung.h"

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/text/vb.h"

#include <QDate>

namespace belege {

namespace {

const QString zahlungsmodul = QStringLiteral("Zahlungseingang_buchen");
const QString versandart_schluessel = QStringLiteral("Combo_Versandart");

} // namespace

const QStringList &zahlungsarten()
{
    static const QStringList s = {QStringLiteral("Überweisung"), QStringLiteral("BAR"),
                                  QStringLiteral("EC"), QStringLiteral("Paypal"),
                                  QStringLiteral("Kreditkarte")};
    return s;
}

QStringList versandarten()
{
    QStringList arten {QStringLiteral("Standard")};
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs =
                 v.Execute(QStringLiteral("SELECT Bezeichnung FROM Spalten_biblio "
                                          "WHERE Art = 'Versandarten' ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            arten << rs.Fields(0).Value().toString();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Versandarten nicht gelesen: ") + e.description, zahlungsmodul,
            QStringLiteral("nein"));
    }
    return arten;
}

Zahlungsvorlage zahlungsvorlage_lesen(qint64 nummer, int mandant)
{
    Zahlungsvorlage z;
    const QString bedingung =
        QStringLiteral(" FROM Rechnung WHERE Rechnung_Nr = ? AND Mandant_ID = ?");
    z.status =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Status") + bedingung, {nummer, mandant});
    z.zahlung_art = Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Art") + bedingung,
                                              {nummer, mandant});
    return z;
}

Buchungsausgang zahlung_buchen(const Zahlungsbuchung &b, int mandant)
{
    // The pick list's column and the invoice's columns hold 30 and 20 characters.
    const QString versandart = b.versandart.left(30);
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        if (b.versandart != QLatin1String("Standard")) {
            ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID FROM Spalten_biblio WHERE Art "
                                                         "= 'Versandarten' AND Bezeichnung = ?"),
                                          {versandart});
            if (rs.Eof())
                v.Execute(QStringLiteral("INSERT INTO Spalten_biblio (Bezeichnung, Art) VALUES "
                                         "(?, 'Versandarten')"),
                          {versandart});
        }
        // A cancelled invoice stays cancelled, whatever another workstation showed. The kind
        // is checked in the update itself: a Z closing marking the invoice meanwhile waits
        // for it or is seen by it.
        const QString art = b.zahlung_art.trimmed().left(20);
        qint64 geaendert = 0;
        v.Execute(QStringLiteral("UPDATE Rechnung SET Zahlung_Art = ?, Zahlung_Art_bestaetigt = ?, "
                                 "Versandart = ?, zahlung_Vermerk = ?, Zahlung_Status = "
                                 "'GEBUCHT', Zahlung_Datum = ?, Status = 'ERSTELLT' WHERE "
                                 "Rechnung_Nr = ? AND Mandant_ID = ? AND (Zahlung_Status IS NULL "
                                 "OR Zahlung_Status <> 'STORNIERT') AND (ZBON_Nr IS NULL OR "
                                 "COALESCE(Zahlung_Art, '') = ?)"),
                  {art, b.zahlung_art_bestaetigt.left(20), versandart, b.vermerk.left(100),
                   uhr::heute(), b.nummer, mandant, art},
                  &geaendert);
        if (geaendert == 0) {
            ado::Recordset rs = v.Execute(
                QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Rechnung_Nr = ? AND "
                               "Mandant_ID = ? AND (Zahlung_Status IS NULL OR Zahlung_Status <> "
                               "'STORNIERT') AND ZBON_Nr IS NOT NULL"),
                {b.nummer, mandant});
            const bool abgerechnet = !rs.Eof() && rs.Fields(0).Value().toLongLong() > 0;
            v.Close();
            transaktion->Rollback();
            return abgerechnet ? Buchungsausgang::zahlungsart_abgerechnet
                               : Buchungsausgang::nicht_gefunden;
        }
        v.Close();
        transaktion->Commit();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Zahlung der Rechnung %1 nicht gebucht: %2")
                                          .arg(b.nummer)
                                          .arg(e.description),
                                      zahlungsmodul, QStringLiteral("nein"));
        return Buchungsausgang::fehlgeschlagen;
    }
    Public::config_ini_schreiben(zahlungsmodul, versandart_schluessel, b.versandart);
    return Buchungsausgang::gebucht;
}

bool kredit_offen(const QString &kredit_text)
{
    return text::Val(QString(kredit_text).replace(QLatin1Char(','), QLatin1Char('.'))) != 0;
}

} // namespace belege
