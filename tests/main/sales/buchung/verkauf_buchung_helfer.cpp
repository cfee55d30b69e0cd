// One workstation of the counter-sale booking tests that race processes
// (verkauf_buchung_mehrprozess_test.cpp): opens sales and books them with TOTAL as the window
// does, and reports each booking on stdout.
//
//   vexa_verkauf_buchung_helfer <runden> <prozess> <startdatei> (--jet <datei> | --mariadb <text>)
//
// Prints "bereit" once the articles are read, waits for <startdatei>, then books <runden> sales of
// two lines (the articles with the lowest and the highest ID, one piece each from "Lager 1") to
// customer 2, for company 1 and 2 in turn; every third one is an order. After each booking it
// prints "<company> <invoice> <delivery note> <order>". Exit code 0 when every booking worked.
// With <runden> "offen" it opens one sale, prints "bereit" and the sale table's name, and waits
// for <startdatei> (or its end) with the sale open.

#include "main/core/programmwerte.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/support/helferprozess.h"

#include <QApplication>

using namespace helferprozess;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6)
        helfer_abbrechen(QStringLiteral("Aufruf: runden prozess startdatei --jet|--mariadb ziel"));
    const int runden = a.at(1).toInt();
    const int prozess = a.at(2).toInt();
    Hauptfenster::lbl_computer_name = QStringLiteral("THEKE_%1").arg(prozess);
    helfer_datenbank_waehlen(a.at(4), a.at(5));
    Public::Fehlermeldung_aus = true;
    forms::setTestFailureHandler([](const QString &meldung) {
        helfer_abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + meldung);
    });
    forms::ScriptedDialogs dialoge;
    if (a.at(1) == QLatin1String("offen")) {
        const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
        if (!tabelle)
            helfer_abbrechen(QStringLiteral("keine Verkaufstabelle"));
        helfer_ausgeben(QStringLiteral("bereit"));
        helfer_ausgeben(*tabelle);
        helfer_auf_start_warten(a.at(3));
        return 0;
    }

    const qint32 erster =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel")).toInt();
    const qint32 letzter =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Artikel")).toInt();
    if (erster == 0)
        helfer_abbrechen(QStringLiteral("keine Artikel"));
    helfer_ausgeben(QStringLiteral("bereit"));
    helfer_auf_start_warten(a.at(3));

    for (int runde = 0; runde < runden; ++runde) {
        const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
        if (!tabelle)
            helfer_abbrechen(QStringLiteral("Runde %1: keine Verkaufstabelle").arg(runde));
        for (const qint32 id : {erster, letzter}) {
            verkauf::TmpZeile z;
            z.art_id = id;
            z.bezeichnung = QStringLiteral("Artikel %1").arg(id);
            z.menge = text::Currency::fromText(QStringLiteral("1")).value();
            z.vk_brutto = text::Currency::fromText(QStringLiteral("2.38")).value();
            z.vk = text::Currency::fromText(QStringLiteral("2")).value();
            z.vk_gesamt = z.vk_brutto;
            z.vk_gesamt_netto = z.vk;
            z.mwst = z.vk_gesamt - z.vk_gesamt_netto;
            z.lagerort = QStringLiteral("Lager 1");
            verkauf::zeile_einfuegen(*tabelle, z);
        }
        verkauf::Verkaufsabschluss v;
        v.tmp_tabelle = *tabelle;
        v.verkauf_art = runde % 3 == 2 ? QStringLiteral("Auftrag") : QStringLiteral("Lagerverkauf");
        v.kunden_id = 2;
        v.mandant = (prozess + runde) % 2 + 1;
        v.arbeitsplatz = Hauptfenster::lbl_computer_name;
        v.bestandspflege = true;
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(v);
        if (e.ausgang != verkauf::Abschlussergebnis::Ausgang::gebucht)
            helfer_abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.meldung));
        helfer_ausgeben(QStringLiteral("%1 %2 %3 %4")
                            .arg(v.mandant)
                            .arg(e.rechnung_nr)
                            .arg(e.lieferschein_nr)
                            .arg(e.auftrag_nr));
    }
    if (!dialoge.shown().empty())
        helfer_abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + dialoge.shown().front().text);
    return 0;
}
