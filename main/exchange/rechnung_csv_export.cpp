#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/exchange/Datenexport.h"
#include "main/exchange/Datenexport_work.h"
#include "main/exchange/exportabfragen.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

namespace Datenexport_work {

void rechnung_csv_export(const QString &von, const QString &bis)
{
    const QString sektion = QStringLiteral("Rechnungsverwaltung");
    if (text::Val(Public::config_ini_lesen(sektion, QStringLiteral("check_rechnung_CSV_EXPORT")))
        != 1)
        return;
    const auto erste = static_cast<qint64>(text::Val(von));
    const auto letzte = static_cast<qint64>(text::Val(bis));
    if (erste <= 0 || letzte <= 0)
        return;
    // The unary plus keeps the embedded engine on the invoice numbers' index: by the company's
    // index it would read every line of the company (both kinds ignore the plus otherwise).
    const QString bedingung = QStringLiteral(
        "  where Verkauf.Rechnung_Nr   BETWEEN ? AND ? AND Verkauf.Kunde_ID = Kunden.ID AND "
        "ARTIKEL.ID = Verkauf.ART_ID AND +verkauf.Mandant_ID = ? ");
    const QVariantList werte {erste, letzte, qint64 {Hauptfenster::AKT_MANDANT_ID}};
    const QString tabellen = QStringLiteral("Verkauf,Kunden,Artikel");
    const QString rechnungen = QStringLiteral("Rechnungen");
    const double fragen = text::Val(Public::config_ini_lesen(
        sektion, QStringLiteral("check_rechnung_CSV_EXPORT_jedes_mal_fragen")));
    const std::optional<exportabfragen::Abfrage> vorgabe = exportabfragen::standard(rechnungen);
    if (fragen == 0 && vorgabe && !vorgabe->pfad.isEmpty()) {
        csv_export_schreiben(vorgabe->felder, tabellen, bedingung, vorgabe->pfad, rechnungen,
                             vorgabe->anhaengen ? 1 : 0, vorgabe->spaltenbezeichnung ? 1 : 0,
                             vorgabe->abfragestring ? 1 : 0, 1, QString(), werte);
        return;
    }
    datenexport_oeffnen({rechnungen, tabellen, true, bedingung, werte, rechnungen});
}

void rechnungsbereich_exportieren(qint64 vorschlag)
{
    const QString titel = QStringLiteral("CSV Export");
    QString nummern[2];
    const QString fragen[2] = {
        QStringLiteral("Export der Rechnungsdaten Beginn ab Rechnung Nummer"),
        QStringLiteral("Export der Rechnungsdaten bis Rechnung Nummer")};
    for (int i = 0; i < 2; ++i) {
        nummern[i] = forms::InputBox(fragen[i], titel, QString::number(vorschlag)).trimmed();
        if (nummern[i].isEmpty())
            return;
        bool ganz = false;
        nummern[i].toLongLong(&ganz);
        if (!ganz) {
            forms::MsgBox(bereich_zahl_text, forms::vbExclamation, titel);
            return;
        }
    }
    rechnung_csv_export(nummern[0], nummern[1]);
    forms::MsgBox(bereich_fertig_text, forms::vbInformation, QString());
}

} // namespace Datenexport_work
