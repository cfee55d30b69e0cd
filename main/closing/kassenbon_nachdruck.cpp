/*
 * Rebuilds the receipt of a stored sale in two steps: lesen looks up the seller and hands the
 * sale's data to the till's own reader, then bon_text renders the resulting values below the copy
 * mark. The steps share no state; the caller carries the Bonwerte from one to the other.
 */
#include "main/closing/kassenbon_nachdruck.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/till/kassenbon_seriell.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

namespace nachdruck {

namespace {

// The seller of the stored sale, not who prints the copy: the first line's that names one.
QString verkaeufer(int mandant, qint64 rechnung_nr)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Mitarbeiter.Name FROM Verkauf INNER JOIN Mitarbeiter "
                                     "ON Verkauf.Mitarbeiter_ID = Mitarbeiter.ID WHERE "
                                     "Verkauf.Rechnung_Nr = ? AND Verkauf.Mandant_ID = ? ORDER "
                                     "BY Verkauf.ID"),
                      {rechnung_nr, mandant});
        // The inner join drops sale lines without a matching employee, so this row is the lowest
        // Verkauf.ID that has one. No row or a null name ends in the empty string below.
        if (!rs.Eof() && !rs.Fields(0).Value().isNull())
            return rs.Fields(0).Value().toString();
    } catch (const ado::Error &fehler) {
        // A failed lookup costs the receipt only its seller's name; lesen carries on.
        Public::fehler_protokollieren(fehler.number, fehler.description, QStringLiteral("Journal"));
    }
    return {};
}

} // namespace

bonvorlage::Bonwerte lesen(int mandant, const QString &rechnung_nr, const QString &kunde_id,
                           const QString &waehrung)
{
    kassenbon_seriell::Verkauf verkauf;
    verkauf.mandant = mandant;
    verkauf.rechnungsnummer = rechnung_nr;
    verkauf.kunde_id = kunde_id;
    // The lookup compares a number, so the text is converted for it alone; the reader gets
    // rechnung_nr unchanged.
    verkauf.mitarbeiter = verkaeufer(mandant, static_cast<qint64>(text::Val(rechnung_nr)));
    verkauf.waehrung = waehrung;
    return kassenbon_seriell::werte_lesen(verkauf);
}

QString bon_text(const bonvorlage::Bonwerte &bon, const bonvorlage::Vorlage &vorlage)
{
    return kopie_vermerk + QStringLiteral("\r\n") + bonvorlage::bon_text(vorlage, bon);
}

} // namespace nachdruck
