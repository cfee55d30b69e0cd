// One workstation of the random day of business (geschaeftstag_test.cpp): runs its share of the
// day (arbeitsgang.h) on the shared database and reports it on stdout (protokoll.h).
//
//   vexa_geschaeftstag_helfer <seed> <nummer> <vorgaenge> <uhr ISO>
//                             <sekunden je vorgang> <wiederholen 0|1> <mwst auf gesamtpreis 0|1>
//                             <startdatei> <arbeitsordner>
//                             (--jet <datei> | --mariadb <verbindungstext>)
//
// Prints "bereit" once connected, waits for <startdatei>, then works. Exit code 0 when the
// workstation finished its share; 1 when it gave up (the reason in a "fehler" line or on stderr).
// Message boxes are answered with their default button and reported as "meldung" lines.

#include "main/articles/lagerbestand.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/exchange/datenimport_logik.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/geschaeftstag/arbeitsgang.h"
#include "tests/support/helferprozess.h"

#include <QApplication>

using namespace helferprozess;

namespace {

// What the program shows the cashier is written to the report and answered as Enter would; the
// test decides whether it may show up.
class Meldungen : public forms::ScriptedDialogs
{
public:
    int message(const forms::MessageRequest &r) override
    {
        helfer_ausgeben(QStringLiteral("meldung ") + r.text.simplified());
        return r.defaultAnswer();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 12)
        helfer_abbrechen(QStringLiteral("Aufruf: seed nummer vorgaenge uhr sekunden "
                                        "wiederholen gesamtpreis startdatei arbeitsordner "
                                        "--jet|--mariadb ziel"));
    geschaeftstag::Arbeitsplatzauftrag auftrag;
    auftrag.seed = a.at(1).toULongLong();
    auftrag.nummer = a.at(2).toInt();
    auftrag.vorgaenge = a.at(3).toInt();
    auftrag.uhr_beginn = QDateTime::fromString(a.at(4), Qt::ISODate);
    auftrag.sekunden_je_vorgang = a.at(5).toInt();
    auftrag.nach_verlust_wiederholen = a.at(6) == QLatin1String("1");
    auftrag.mwst_auf_gesamtpreis = a.at(7) == QLatin1String("1");
    Hauptfenster::Global_Arbeitspfad = a.at(9);
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_%1").arg(auftrag.nummer);
    Hauptfenster::AKT_MANDANT_ID = 1;
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
    helfer_datenbank_waehlen(a.at(10), a.at(11));
    // The shop keeps stock with its counter sales (the day's counter sales book it so): a line
    // deleted in the journal gives its goods back.
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    // The counter sale's "MwSt auf Gesamtpreis", as the program reads it at its start.
    Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = auftrag.mwst_auf_gesamtpreis ? 1 : 0;
    Public::Fehlermeldung_aus = true;
    // As the program wires it at its start: the CSV import books stock through the articles.
    datenimport::bestandsbuchung_setzen(artikel::import_bestand_buchen);
    forms::setTestFailureHandler([](const QString &meldung) {
        helfer_abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + meldung);
    });
    Meldungen dialoge;

    // As the program does at its start: what an earlier run of this workstation left behind.
    verkauf::tmp_tabellen_aufraeumen();
    helfer_ausgeben(QStringLiteral("bereit"));
    helfer_auf_start_warten(a.at(8));
    const bool gelaufen = geschaeftstag::arbeitsplatz_laufen_lassen(auftrag);
    // As the program does at its end: the kept table of the last sale goes.
    verkauf::tmp_vorrat_verwerfen();
    return gelaufen ? 0 : 1;
}
