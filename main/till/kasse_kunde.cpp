/*
 * Finds the customer of a till sale in table Kunden and settles which price group that sale uses.
 * The walk-in look-up is handed to the customer area, and a database error there becomes an ID of
 * 0 with a message where there is one. The typed search opens its own connection, tries the text
 * as a number and then as part of a name, and gives details for a single hit. The functions share
 * no state, so their order does not matter.
 */
#include "main/till/kasse_kunde.h"

#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "main/till/kasse_buchung.h"
#include "platform/ado/recordset.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QRegularExpression>

namespace kasse {

namespace {

// A NULL column becomes an empty text, so a missing second name or picture reads like a blank one.
QString feldtext(const ado::Recordset &rs, const char *name)
{
    const QVariant w = rs.Fields(QString::fromLatin1(name)).Value();
    return w.isNull() ? QString() : w.toString();
}

} // namespace

Schnellkunde schnellkunde_ermitteln()
{
    Schnellkunde s;
    // Must exist before the look-up starts; as a local object it lasts until the function returns.
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    // The customer area's walk-in customer, so that the till books on the same row.
    try {
        s.id = public_Kunden::schnellkunde_ermitteln();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Schnellkunde nicht ermittelt: ") + e.description,
            QStringLiteral("kasse::schnellkunde_id"));
        // The first text, for other causes, is empty: the caller then sees ID 0 without a message.
        s.meldung = Public::Fehlschlagtexte {QString(), buchung_server_weg, buchung_gesperrt}.zur(
            Public::fehlerursache(e));
    }
    return s;
}

qint64 schnellkunde_id()
{
    return schnellkunde_ermitteln().id;
}

Kundensuche kunde_suchen(const QString &text)
{
    Kundensuche s;
    const QString t = text.trimmed();
    // Blank text would become the pattern "%%" and match customers whatever their name.
    if (t.isEmpty())
        return s;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        const QString felder =
            QStringLiteral("SELECT ID, Name, Name2, Strasse, PLZ, Ort, Bild1 FROM Kunden WHERE ");
        ado::Recordset rs;
        // Nine digits fit a 32-bit integer. A longer number, or text such as "12a", goes straight
        // to the name search.
        static const QRegularExpression ganzzahl(QStringLiteral("^[0-9]{1,9}$"));
        if (ganzzahl.match(t).hasMatch())
            rs.Open(felder + QStringLiteral("Ku_NR = ?"), verbindung,
                    QVariantList {QVariant(t.toLongLong())});
        // The state is tested first because text that is no number has left the recordset
        // unopened. A number without a match comes here too.
        if (rs.State() != ado::adStateOpen || rs.RecordCount() == 0) {
            rs = ado::Recordset();
            rs.Open(felder + QStringLiteral("Name LIKE ?"), verbindung,
                    QVariantList {QVariant(QStringLiteral("%") + t + QStringLiteral("%"))});
        }
        s.anzahl = static_cast<int>(rs.RecordCount());
        if (s.anzahl == 1) {
            Kunde k;
            k.ID = static_cast<qint64>(text::Val(feldtext(rs, "ID")));
            k.Name = feldtext(rs, "Name");
            k.Name2 = feldtext(rs, "Name2");
            k.Strasse = feldtext(rs, "Strasse");
            k.PLZ = feldtext(rs, "PLZ");
            k.Ort = feldtext(rs, "Ort");
            k.Bild1 = feldtext(rs, "Bild1");
            s.kunde = k;
        }
    } catch (const std::exception &) {
        // The count may already be set when reading a field fails, so the whole result is reset.
        s = {};
    }
    return s;
}

std::optional<QString> preisgruppe_des_kunden_pruefen(const QString &preisgruppe_box,
                                                      const QString &kunden_id)
{
    const qint64 kunde = static_cast<qint64>(text::Val(kunden_id));
    if (preisgruppe_box != QLatin1String("AUTO") || kunde == 0)
        return std::nullopt;
    const int gruppe = static_cast<int>(text::Val(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"), {kunde})));
    // An empty answer reads as 0, so a customer without a fixed group leaves the box alone.
    if (gruppe <= 0)
        return std::nullopt;
    const int zuletzt = static_cast<int>(text::Val(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Preisgruppe_zuletzt_verwendet FROM Kunden WHERE ID = ?"), {kunde})));
    if (zuletzt <= 0 || zuletzt == gruppe)
        return std::nullopt;
    const QString name =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden WHERE ID = ?"), {kunde});
    const int antwort = forms::MsgBox(
        QStringLiteral("Dem Kunde ") + name + QStringLiteral(" wurde die Preisgruppe ")
            + QString::number(gruppe)
            + QStringLiteral(" in der Kundenverwaltung fest zugewiesen. Der letzte Verkauf wurde "
                             "jedoch mit der Preisgruppe ")
            + QString::number(zuletzt)
            + QStringLiteral(" durchgeführt indem sie manuell geändert wurde.\r\r"
                             "Soll für diesen Verkauf ebenfalls die zuletzt verwendete "
                             "Preisgruppe verwendet werden?"),
        forms::vbYesNo | forms::vbQuestion,
        QStringLiteral("Preisgruppe der Artikel für diesen Kunden auswählen"));
    // With fixed group 2 and last group 3, Yes returns "3" and No returns "2".
    return QString::number(antwort == forms::vbYes ? zuletzt : gruppe);
}

} // namespace kasse
