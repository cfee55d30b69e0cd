/*
 * Builds the query for the logged actions, deletes chosen lines and fills the printed report. The
 * Abfrage from liste() carries its SQL together with the bound values, so bericht_fuellen() can
 * run the very query that the caller also lists. Database errors do not leave the delete or the
 * report: the first hands back the message text, the second a plain false.
 */
#include "main/contacts/aktion_status_liste.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/reports/berichtseinrichtung.h"
#include "platform/ado/connection.h"
#include "platform/report/datareport.h"
#include "platform/text/vb.h"

#include <QFileInfo>
#include <QImage>

namespace aktion_status_liste {

// The customer condition and its value are added together, so the number of marks matches werte:
// none for ku_id 0, one for ku_id 12. The join drops lines whose Ku_ID matches no row in Kunden.
Abfrage liste(qint64 ku_id)
{
    Abfrage a;
    a.sql = QStringLiteral("SELECT Aktion_Status.ID, Aktion_Status.timestamp1, Kunden.Name, "
                           "Aktion_Status.Status FROM Aktion_Status, Kunden WHERE Kunden.ID = "
                           "Aktion_Status.Ku_ID");
    if (ku_id > 0) {
        a.sql += QStringLiteral(" AND Aktion_Status.Ku_ID = ?");
        a.werte << ku_id;
    }
    // Lines of the same second keep the order they were written in.
    a.sql += QStringLiteral(" ORDER BY Aktion_Status.timestamp1, Aktion_Status.ID");
    return a;
}

// An empty selection returns early with the same empty text as a successful delete. Commit comes
// last, after every part of the ID list has been deleted; an error on the way jumps to the catch
// block and skips it. The statement breaks off after "WHERE ID" because the helper is given the
// IDs separately.
QString zeilen_loeschen(const QVector<qint64> &ids)
{
    if (ids.isEmpty())
        return {};
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        Public::in_teilen_ausfuehren(v, QStringLiteral("DELETE FROM Aktion_Status WHERE ID"), {},
                                     ids);
        v.Close();
        transaktion->Commit();
        return {};
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("Aktion_Status_zeigen.cmd_loesche_DS"));
        return e.description;
    }
}

namespace {

// The first row of a query; an empty list when there is none.
QVariantList erste_zeile(const QString &sql, const QVariantList &werte)
{
    // The values are copied into a plain list, so the caller can use them after this connection
    // and recordset are gone.
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(sql, werte);
    QVariantList zeile;
    if (!rs.Eof())
        for (int i = 0; i < rs.FieldCount(); ++i)
            zeile << rs.Fields(i).Value();
    return zeile;
}

// A missing row, a row that is too short and a NULL column all become empty text, so callers can
// index without checking first.
QString text_von(const QVariantList &zeile, int i)
{
    return i < zeile.size() && !zeile[i].isNull() ? zeile[i].toString() : QString();
}

} // namespace

// Works in three steps: recipient, sender, then rows. A customer or company that is not found
// merely skips its labels, while a database error in any step ends the filling with false,
// possibly after some labels were already set.
bool bericht_fuellen(report::DataReport &bericht, qint64 ku_id, int mandant_id,
                     const Abfrage &zeilen, const QDate &heute)
{
    const QString kopf = QStringLiteral("Kopfteil");
    berichte::Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    const auto setzen = [&](const QString &bereich, const QString &name, const QString &text) {
        berichte::beschriften(bericht, bereich, name, text, ablauf);
    };
    try {
        const QVariantList k = erste_zeile(
            QStringLiteral("SELECT Anrede, Strasse, PLZ, Ort, Name FROM Kunden WHERE ID = ?"),
            {ku_id});
        if (!k.isEmpty()) {
            setzen(kopf, QStringLiteral("Anrede"), text_von(k, 0));
            setzen(kopf, QStringLiteral("Empfaenger_Strasse"), text_von(k, 1));
            setzen(kopf, QStringLiteral("Empfaenger_Ort"),
                   text_von(k, 2) + QLatin1Char(' ') + text_von(k, 3));
            setzen(kopf, QStringLiteral("Empfaenger_Name"), text_von(k, 4));
        }
        const QVariantList m = erste_zeile(
            QStringLiteral("SELECT Name, strasse, PLZ, Ort, Bild1 FROM Mandanten WHERE ID = ?"),
            {mandant_id});
        if (!m.isEmpty()) {
            const QString name = text_von(m, 0), strasse = text_von(m, 1),
                          ort = text_von(m, 2) + QLatin1Char(' ') + text_von(m, 3);
            // The same three parts are set twice: one under the other, separated by carriage
            // returns, and on a single line separated by " - ".
            setzen(kopf, QStringLiteral("Absender_Adresse"),
                   name + QLatin1Char('\r') + strasse + QLatin1Char('\r') + ort);
            setzen(kopf, QStringLiteral("Absender_Adresse2"),
                   name + QStringLiteral(" - ") + strasse + QStringLiteral(" - ") + ort);
            setzen(kopf, QStringLiteral("Absender_Ort"),
                   text_von(m, 3) + QStringLiteral(", ") + text::dateText(heute));
            setzen(QStringLiteral("Fuss"), QStringLiteral("Mitarbeiter"), name);
            const QString bild = text_von(m, 4);
            // Two checks guard the picture: the path must name an existing file, and Qt must be
            // able to decode it. If either fails, setPicture is not reached and the report keeps
            // the picture it has.
            if (!bild.isEmpty() && QFileInfo(bild).isFile()) {
                const QImage logo(bild);
                if (!logo.isNull())
                    ablauf([&] {
                        berichte::steuerelement(bericht, kopf, QStringLiteral("Firmenlogo"))
                            .setPicture(logo);
                    });
            }
        }
    } catch (const ado::Error &e) {
        qWarning("Aktionsprotokoll-Bericht: Kopf nicht gelesen: %s", qUtf8Printable(e.description));
        return false;
    }
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        // The recordset is handed to the report while v ends with this block, so the rows must not
        // depend on the local connection object.
        bericht.setDataSource(v.Execute(zeilen.sql, zeilen.werte));
    } catch (const ado::Error &e) {
        qWarning("Aktionsprotokoll-Bericht: Zeilen nicht gelesen: %s",
                 qUtf8Printable(e.description));
        return false;
    }
    return true;
}

} // namespace aktion_status_liste
