/*
 * Exports the sales lines of a range of invoice numbers as CSV, for the current company.
 * rechnung_csv_export chooses between two ways: with a usable default query it writes silently,
 * otherwise it opens the export designer with the same tables and condition.
 * rechnungsbereich_exportieren asks for the two numbers, calls it and turns its result into a
 * message. A failure of the silent way is reported where it happens, so a caller must not report
 * it again.
 */
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/exchange/Datenexport.h"
#include "main/exchange/Datenexport_work.h"
#include "main/exchange/exportabfragen.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

namespace Datenexport_work {

QString bereich_leer_text(qint64 von, qint64 bis)
{
    return QStringLiteral("Zu den Rechnungsnummern ") + QString::number(von)
        + QStringLiteral(" bis ") + QString::number(bis)
        + QStringLiteral(" wurden keine Rechnungsdaten gefunden; es wurde keine Rechnung "
                         "exportiert.");
}

// One invoice is named in the singular, a range with both ends: 7 and 7 gives "der Rechnung Nr.
// 7", 7 and 9 gives "der Rechnungen Nr. 7 bis 9".
QString rechnungsexport_fehlgeschlagen_text(qint64 von, qint64 bis, const QString &ziel)
{
    QString rechnungen = QStringLiteral("der Rechnung Nr. ") + QString::number(von);
    if (von != bis)
        rechnungen = QStringLiteral("der Rechnungen Nr. ") + QString::number(von)
            + QStringLiteral(" bis ") + QString::number(bis);
    return QStringLiteral("Die Rechnungsdaten ") + rechnungen
        + QStringLiteral(" konnten nicht in die Exportdatei ") + ziel
        + QStringLiteral(" geschrieben werden; sie fehlen dort. Bitte exportieren Sie sie später "
                         "in der Rechnungsverwaltung mit [Export] erneut. Einzelheiten stehen im "
                         "Fehlerprotokoll.");
}

Rechnungsexport rechnung_csv_export(const QString &von, const QString &bis)
{
    const QString sektion = QStringLiteral("Rechnungsverwaltung");
    // Checked before the numbers, so with the setting off even unusable numbers end as aus.
    if (text::Val(Public::config_ini_lesen(sektion, QStringLiteral("check_rechnung_CSV_EXPORT")))
        != 1)
        return Rechnungsexport::aus;
    const auto erste = static_cast<qint64>(text::Val(von));
    const auto letzte = static_cast<qint64>(text::Val(bis));
    if (erste <= 0 || letzte <= 0)
        return Rechnungsexport::keine_nummern;
    // The unary plus keeps the embedded engine on the invoice numbers' index: by the company's
    // index it would read every line of the company (both kinds ignore the plus otherwise).
    const QString bedingung = QStringLiteral(
        "  where Verkauf.Rechnung_Nr   BETWEEN ? AND ? AND Verkauf.Kunde_ID = Kunden.ID AND "
        "ARTIKEL.ID = Verkauf.ART_ID AND +verkauf.Mandant_ID = ? ");
    // The order follows the three question marks in the condition: first number, last number,
    // company. A first number above the last one matches no row, because BETWEEN expects the
    // smaller bound first.
    const QVariantList werte {erste, letzte, qint64 {Hauptfenster::AKT_MANDANT_ID}};
    const QString tabellen = QStringLiteral("Verkauf,Kunden,Artikel");
    const QString rechnungen = QStringLiteral("Rechnungen");
    const double fragen = text::Val(Public::config_ini_lesen(
        sektion, QStringLiteral("check_rechnung_CSV_EXPORT_jedes_mal_fragen")));
    const std::optional<exportabfragen::Abfrage> vorgabe = exportabfragen::standard(rechnungen);
    // The silent way needs all three: asking switched off, a default query, and a path stored in
    // it. If one is missing, the designer opens instead.
    if (fragen == 0 && vorgabe && !vorgabe->pfad.isEmpty()) {
        const Exportergebnis e =
            csv_export_schreiben(vorgabe->felder, tabellen, bedingung, vorgabe->pfad, rechnungen,
                                 vorgabe->anhaengen ? 1 : 0, vorgabe->spaltenbezeichnung ? 1 : 0,
                                 vorgabe->abfragestring ? 1 : 0, 1, QString(), werte);
        // A successful run without rows counts as leer, so the user learns that the range held
        // nothing.
        if (e.ausgang == Exportausgang::geschrieben)
            return e.zeilen > 0 ? Rechnungsexport::geschrieben : Rechnungsexport::leer;
        // Silent, yet never an invoice missing from the file without a word.
        forms::MsgBox(rechnungsexport_fehlgeschlagen_text(erste, letzte, vorgabe->pfad),
                      forms::vbExclamation, QStringLiteral("CSV Export"));
        return Rechnungsexport::fehlgeschlagen;
    }
    // The values travel apart from the condition, so both must be handed over together and in
    // matching order.
    datenexport_oeffnen({rechnungen, tabellen, true, bedingung, werte, rechnungen});
    return Rechnungsexport::im_designer;
}

void rechnungsbereich_exportieren(qint64 vorschlag)
{
    const QString titel = QStringLiteral("CSV Export");
    QString nummern[2];
    const QString fragen[2] = {
        QStringLiteral("Export der Rechnungsdaten Beginn ab Rechnung Nummer"),
        QStringLiteral("Export der Rechnungsdaten bis Rechnung Nummer")};
    // The second question comes only after the first gave a whole number. An empty answer ends the
    // export without a message.
    for (int i = 0; i < 2; ++i) {
        nummern[i] = forms::InputBox(fragen[i], titel, QString::number(vorschlag)).trimmed();
        if (nummern[i].isEmpty())
            return;
        bool ganz = false;
        // This only proves a whole number: 0 or -5 passes here and, with the export switched on,
        // comes back as keine_nummern, which shows the same text.
        nummern[i].toLongLong(&ganz);
        if (!ganz) {
            forms::MsgBox(bereich_zahl_text, forms::vbExclamation, titel);
            return;
        }
    }
    switch (rechnung_csv_export(nummern[0], nummern[1])) {
    case Rechnungsexport::geschrieben:
        forms::MsgBox(bereich_fertig_text, forms::vbInformation, QString());
        break;
    case Rechnungsexport::aus:
        forms::MsgBox(bereich_aus_text, forms::vbExclamation, titel);
        break;
    case Rechnungsexport::keine_nummern:
        forms::MsgBox(bereich_zahl_text, forms::vbExclamation, titel);
        break;
    case Rechnungsexport::leer:
        forms::MsgBox(bereich_leer_text(nummern[0].toLongLong(), nummern[1].toLongLong()),
                      forms::vbInformation, titel);
        break;
    case Rechnungsexport::im_designer: // the designer said what it did
    case Rechnungsexport::fehlgeschlagen: // told already
        break;
    }
}

} // namespace Datenexport_work
