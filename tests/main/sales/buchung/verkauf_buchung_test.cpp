#include "main/articles/angebotspreise.h"
#include "main/core/einstellungen.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "main/documents/rechnung_posten.h"
#include "main/documents/rechnung_storno.h"
#include "main/documents/zahlung_buchung.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/gehaltener_commit.h"
#include "tests/main/sales/buchung/buchung_fixture.h"
#include "tests/support/lagersummen.h"
#include "tests/support/verlorene_antwort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <future>

namespace buchungstest {

template<typename Art> class VerkaufBuchung : public Ladendaten<Art>
{
};
TYPED_TEST_SUITE(VerkaufBuchung, Datenbankarten, Artname);

using Ausgang = verkauf::Abschlussergebnis::Ausgang;

// What each sales type writes: its documents, its line table, the signs and the stock.
struct Verkaufsart
{
    const char *art;
    const char *zeilentabelle;
    int rechnungen, lieferscheine, koepfe; // Rechnung, Lieferschein, angebote_auftraege rows
    double menge; // Menge of the stored line for 2 pieces
    double cola_bestand; // after selling 2
    const char *geaendert_durch; // the log row, "" for none
};

TYPED_TEST(VerkaufBuchung, JedeVerkaufsartSchreibtIhreZeilen)
{
    const Verkaufsart arten[] = {
        {"Lagerverkauf", "Verkauf", 1, 1, 0, 2, 8, "Lagerverkauf Lagerverkauf ReNr.1"},
        {"Barverkauf", "Verkauf", 1, 1, 0, 2, 8, "Lagerverkauf Barverkauf ReNr.1"},
        {"Auktion", "Verkauf", 1, 1, 0, 2, 8, "Lagerverkauf Auktion ReNr.1"},
        {"Storno", "Verkauf", 1, 1, 0, -2, 12, "Lagerverkauf Storno ReNr.1"},
        {"Angebot", "Angebote", 0, 0, 1, 2, 10, ""},
        {"Auftrag", "Auftraege", 0, 0, 1, 2, 8, "Lagerverkauf Auftrag"},
    };
    for (const Verkaufsart &f : arten) {
        SCOPED_TRACE(f.art);
        this->neu_beginnen();
        this->hinzufuegen(this->zeile(this->cola, "2", "11.9", "10"));
        const verkauf::Abschlussergebnis e =
            verkauf::verkauf_abschliessen(this->abschluss(QString::fromLatin1(f.art)));
        ASSERT_EQ(e.ausgang, Ausgang::gebucht);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), f.rechnungen);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")), f.lieferscheine);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM angebote_auftraege")), f.koepfe);
        const QString t = QString::fromLatin1(f.zeilentabelle);
        for (const QString &andere :
             {QStringLiteral("Verkauf"), QStringLiteral("Angebote"), QStringLiteral("Auftraege")})
            EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ") + andere),
                      andere == t ? 1 : 0)
                << andere.toStdString();
        const QString zeile = QStringLiteral("SELECT %1 FROM ") + t;
        const double s = f.menge < 0 ? -1 : 1;
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("Menge"))), f.menge);
        // One sign, on the quantity: quantity times unit price gives the signed total.
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("VK"))), 10);
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("VK_brutto"))), 11.9);
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("VK_GESAMT"))), 23.8 * s);
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("VK_GESAMT_netto"))), 20 * s);
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("MwSt"))), 3.8 * s);
        // Not signed.
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("MwST_Satz"))), 19);
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("EK"))), 4);
        EXPECT_DOUBLE_EQ(this->dezimal(zeile.arg(QStringLiteral("Versandkosten"))), 1.5);
        EXPECT_EQ(this->text(zeile.arg(QStringLiteral("Verkauf_Art"))), QString::fromLatin1(f.art));
        EXPECT_EQ(this->text(zeile.arg(QStringLiteral("Arbeitsplatz"))),
                  QStringLiteral("KASSE_1_MIT_LAN"));
        EXPECT_EQ(this->zahl(zeile.arg(QStringLiteral("Mitarbeiter_ID"))), 4);
        EXPECT_EQ(this->zahl(zeile.arg(QStringLiteral("Kunde_ID"))), this->meier);
        // Typed dates: the day of the booking, read back as a date on both kinds.
        EXPECT_EQ(this->text(zeile.arg(QStringLiteral("Verkauf_Datum"))),
                  text::dateText(e.zeitpunkt.date()));
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE "
                                            "Lieferschein_Datum IS NULL")),
                  0);
        const bool beleg = f.rechnungen > 0;
        EXPECT_EQ(this->zahl(zeile.arg(QStringLiteral("Rechnung_Nr"))), beleg ? 1 : 0);
        EXPECT_EQ(this->zahl(zeile.arg(QStringLiteral("Lieferschein_Nr"))), beleg ? 1 : 0);
        EXPECT_EQ(e.rechnung_nr, beleg ? 1 : 0);
        if (t == QLatin1String("Angebote")) {
            EXPECT_EQ(this->zahl(zeile.arg(QStringLiteral("Angebot_Nr"))), 1);
        }
        if (t == QLatin1String("Auftraege")) {
            EXPECT_EQ(this->zahl(zeile.arg(QStringLiteral("Auftrag_Nr"))), 1);
        }
        EXPECT_DOUBLE_EQ(
            this->dezimal(
                QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
            f.cola_bestand);
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager "
                                                      "WHERE Artikel_ID = %1")
                                           .arg(this->cola)),
                         f.cola_bestand);
        EXPECT_EQ(this->text(QStringLiteral("SELECT geaendert_durch FROM Bestandsaenderungen")),
                  QString::fromLatin1(f.geaendert_durch));
        this->bestand_gleich_protokoll();
        this->geschlossen_pruefen();
    }
}

// A counter sale from a store the article keeps no row for makes that row, so the store rows
// still add up to the article's total.
TYPED_TEST(VerkaufBuchung, LagerOhneZeileBekommtEine)
{
    this->neu_beginnen();
    verkauf::TmpZeile z = this->zeile(this->cola, "2", "11.9", "10");
    z.lagerort = QStringLiteral("Filiale Nord");
    this->hinzufuegen(z);
    ASSERT_EQ(
        verkauf::verkauf_abschliessen(this->abschluss(QStringLiteral("Lagerverkauf"))).ausgang,
        Ausgang::gebucht);
    EXPECT_EQ(testhilfe::lagerzeilen(this->cola),
              (QStringList {QStringLiteral("Filiale Nord=-2"), QStringLiteral("Lager 1=10")}));
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    this->bestand_gleich_protokoll();
}

// The booked lines carry each rate's VAT computed once from the rate's total (15,98 at 7 % gives
// 1,05 where the lines alone give 1,04), shared out so they add up to it; whatever totals the
// open sale's table held, and a weighed quantity is booked and logged exactly.
TYPED_TEST(VerkaufBuchung, ZeilenNachDerBelegregel)
{
    this->neu_beginnen();
    const struct
    {
        qint64 artikel;
        const char *menge, *brutto;
    } zeilen[] = {{this->cola, "0.375", "13.86"}, {this->heft, "1", "5.53"}, {0, "1", "5.25"}};
    for (const auto &z : zeilen) {
        verkauf::TmpZeile t = this->zeile(z.artikel, z.menge, z.brutto, "0");
        t.mwst_satz = geld("7");
        t.vk_gesamt = geld("99");
        t.mwst = geld("9");
        this->hinzufuegen(t);
    }
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    EXPECT_EQ(this->betraege(QStringLiteral(
                  "SELECT Menge, VK_GESAMT, VK_GESAMT_netto, MwSt FROM Verkauf ORDER BY ID")),
              QStringList({QStringLiteral("0.375 5.2 4.86 0.34"),
                           QStringLiteral("1 5.53 5.17 0.36"), QStringLiteral("1 5.25 4.9 0.35")}));
    EXPECT_DOUBLE_EQ(
        this->dezimal(QStringLiteral("SELECT Best_Buchung_Menge FROM Bestandsaenderungen WHERE "
                                     "Art_ID = %1")
                          .arg(this->cola)),
        -0.375);
    this->bestand_gleich_protokoll();
}

// A line priced net keeps its gross unit price in the booked row: the net price by the line's
// rate, to four places, rounded half away from zero; a gross-priced line keeps its own.
TYPED_TEST(VerkaufBuchung, NettoPreisBehaeltSeinenBruttopreis)
{
    this->neu_beginnen();
    const struct
    {
        const char *menge, *brutto, *netto;
        int satz;
    } zeilen[] = {
        {"2", "0", "10", 19},   {"1", "0", "0.99", 7},    {"3", "0", "4.2", 19},
        {"1", "5.95", "5", 19}, {"1", "0", "0.0333", 19}, {"1", "0", "2.5", 0},
    };
    QStringList erwartet;
    for (const auto &z : zeilen) {
        verkauf::TmpZeile t = this->zeile(this->heft, z.menge, z.brutto, z.netto);
        t.mwst_satz = text::Currency::fromTenThousandths(z.satz * 10000);
        this->hinzufuegen(t);
        qint64 e = geld(z.brutto).tenThousandths();
        // Without a gross price: net × (100 + rate) / 100 in ten-thousandths, half up.
        if (e == 0)
            e = (geld(z.netto).tenThousandths() * (100 + z.satz) + 50) / 100;
        erwartet << text::Currency::fromTenThousandths(e).toText();
    }
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    EXPECT_EQ(this->betraege(QStringLiteral("SELECT VK_brutto FROM Verkauf ORDER BY ID")),
              erwartet);
    EXPECT_EQ(this->betraege(QStringLiteral("SELECT VK FROM Verkauf ORDER BY ID")),
              QStringList({QStringLiteral("10"), QStringLiteral("0.99"), QStringLiteral("4.2"),
                           QStringLiteral("5"), QStringLiteral("0.0333"), QStringLiteral("2.5")}));
}

// A sale priced at the running offer uses up the quantity sold, once; quotes, orders and
// cancellations, a line at another price and a booking that fails after the first offer was
// lowered leave the offers as they were.
TYPED_TEST(VerkaufBuchung, AngebotsmengeSinktNurBeimVerkauf)
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    const auto angebot = [&](qint64 artikel, const char *netto) {
        artikel::Angebotspreis a;
        a.art_id = static_cast<qint32>(artikel);
        a.beginn = jetzt.addDays(-1);
        a.ende = jetzt.addDays(1);
        a.menge = geld("5");
        a.netto = geld(netto);
        a.brutto = a.netto;
        return artikel::angebot_speichern(a).id;
    };
    const qint64 cola_angebot = angebot(this->cola, "10");
    const qint64 heft_angebot = angebot(this->heft, "1.68");
    const auto menge = [&](qint64 id) {
        return this->dezimal(
            QStringLiteral("SELECT Menge_verfügbar FROM Artikel_Angebotpreise WHERE ID = %1")
                .arg(id));
    };
    const struct
    {
        const char *art;
        const char *heft_netto;
        bool scheitert;
        double cola_rest, heft_rest;
    } faelle[] = {{"Lagerverkauf", "1.68", false, 3, 4}, {"Barverkauf", "1.50", false, 3, 5},
                  {"Angebot", "1.68", false, 5, 5},      {"Auftrag", "1.68", false, 5, 5},
                  {"Storno", "1.68", false, 5, 5},       {"Lagerverkauf", "1.68", true, 5, 5}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("UPDATE Artikel_Angebotpreise SET Menge_verfügbar = 5"));
        this->hinzufuegen(this->zeile(this->cola, "2", "11.9", "10"));
        this->hinzufuegen(this->zeile(this->heft, "1", "2", f.heft_netto));
        // Fails at the offers' write, the last of the booking (one for all its lines).
        if (f.scheitert)
            ado::setExecuteProbe([](const QString &sql) {
                if (sql.startsWith(QStringLiteral("UPDATE Artikel_Angebotpreise")))
                    throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler"));
            });
        const verkauf::Abschlussergebnis e =
            verkauf::verkauf_abschliessen(this->abschluss(QString::fromLatin1(f.art)));
        ado::setExecuteProbe({});
        EXPECT_EQ(e.ausgang, f.scheitert ? Ausgang::fehlgeschlagen : Ausgang::gebucht);
        EXPECT_DOUBLE_EQ(menge(cola_angebot), f.cola_rest);
        EXPECT_DOUBLE_EQ(menge(heft_angebot), f.heft_rest);
    }
}

// The invoice head: statuses, payment dates and bonus points by the kind of sale.
TYPED_TEST(VerkaufBuchung, Rechnungskopf)
{
    struct Fall
    {
        const char *art;
        const char *zahlung_status;
        bool zahlung_aktiv;
        const char *status, *gespeichert_zahlung_status, *zahlung_art;
        bool bezahlt; // Zahlung_Datum today; else Null
        bool ziel_gewaehlt; // Zahlung_ZIEL the chosen date; else today
        int bonus;
    };
    const Fall faelle[] = {
        {"Lagerverkauf", "GEBUCHT", true, "OFFEN", "GEBUCHT", "Überweisung", true, true, 3},
        {"Lagerverkauf", "OFFEN", true, "OFFEN", "OFFEN", "Überweisung", false, true, 3},
        {"Lagerverkauf", "OFFEN", false, "OFFEN", "OFFEN", "Überweisung", false, false, 3},
        // A cancellation names the kind the money went back by.
        {"Storno", "OFFEN", true, "ERSTELLT", "STORNIERT", "Überweisung", true, false, -3},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + " " + f.zahlung_status);
        this->neu_beginnen();
        verkauf::Verkaufsabschluss a = this->abschluss(QString::fromLatin1(f.art));
        a.zahlung_status = QString::fromLatin1(f.zahlung_status);
        a.zahlung_status_aktiv = f.zahlung_aktiv;
        a.rechnung_erstellen = false; // a cancellation gets its invoice all the same
        if (QLatin1String(f.art) != QLatin1String("Storno"))
            a.rechnung_erstellen = true;
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        const QString sql = QStringLiteral("SELECT %1 FROM Rechnung");
        EXPECT_EQ(this->text(sql.arg(QStringLiteral("Status"))), QString::fromLatin1(f.status));
        EXPECT_EQ(this->text(sql.arg(QStringLiteral("Zahlung_Status"))),
                  QString::fromLatin1(f.gespeichert_zahlung_status));
        EXPECT_EQ(this->text(sql.arg(QStringLiteral("Zahlung_Art"))),
                  QString::fromUtf8(f.zahlung_art));
        EXPECT_EQ(this->zahl(sql.arg(QStringLiteral("Bonuspunkte"))), f.bonus);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Zahlung_Datum IS "
                                            "NULL")),
                  f.bezahlt ? 0 : 1);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Zahlung_ZIEL = ?")
                                 .replace(QStringLiteral("?"),
                                          Public::ist_mysql() ? QStringLiteral("'2030-01-31'")
                                                              : QStringLiteral("#2030-01-31#"))),
                  f.ziel_gewaehlt ? 1 : 0);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE Rechnung_Nr "
                                            "= 1 AND Status = 'OFFEN'")),
                  1);
    }
}

// Without "Rechnungsnummer erstellen" only the delivery note; numbers held by the window (an
// open invoice continued from the journal) make no heads; the next invoice counts on.
TYPED_TEST(VerkaufBuchung, NummernUndKoepfe)
{
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.rechnung_erstellen = false;
    verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_EQ(e.rechnung_nr, 0);
    EXPECT_EQ(e.lieferschein_nr, 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Rechnung_Nr FROM Lieferschein")), 0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Rechnung_Nr FROM Verkauf")), 0);

    // An invoice head stored without lines still takes its number.
    this->ausfuehren(
        QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr) VALUES (1, 1)"));
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    e = verkauf::verkauf_abschliessen(this->abschluss());
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_EQ(e.rechnung_nr, 2);
    EXPECT_EQ(e.lieferschein_nr, 2);

    // Continued from the journal: no heads, the lines under the held numbers.
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    a = this->abschluss();
    a.rechnung_nr = 2;
    a.lieferschein_nr = 2;
    e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 2);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 2 AND "
                                        "Lieferschein_Nr = 2")),
              2);

    // Another company counts its own numbers.
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    a = this->abschluss();
    a.mandant = 2;
    e = verkauf::verkauf_abschliessen(a);
    EXPECT_EQ(e.rechnung_nr, 1);
    EXPECT_EQ(e.lieferschein_nr, 1);
}

// Packaging units and bundles: 2 units of 12 pieces; a bundle sold twice books its part 3 per
// bundle from the part's main store, also when the part keeps no minimum stock.
TYPED_TEST(VerkaufBuchung, VerpackungseinheitenUndBundles)
{
    verkauf::TmpZeile z = this->zeile(this->cola, "2", "11.9", "10");
    z.vpe = QStringLiteral("Karton");
    z.vpe_menge = geld("12");
    this->hinzufuegen(z);
    this->hinzufuegen(this->zeile(this->set, "2", "30", "25.21"));
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    const QString bestand = QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1");
    const QString lager = QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Artikel_ID "
                                         "= %1");
    EXPECT_DOUBLE_EQ(this->dezimal(bestand.arg(this->cola)), -14);
    EXPECT_DOUBLE_EQ(this->dezimal(lager.arg(this->cola)), -14);
    EXPECT_DOUBLE_EQ(this->dezimal(bestand.arg(this->set)), 18);
    EXPECT_DOUBLE_EQ(this->dezimal(bestand.arg(this->teil)), 94);
    EXPECT_DOUBLE_EQ(this->dezimal(lager.arg(this->teil)), 94);
    EXPECT_EQ(this->text(QStringLiteral("SELECT geaendert_durch FROM Bestandsaenderungen WHERE "
                                        "Art_ID = %1")
                             .arg(this->teil)),
              QStringLiteral("Lagerverkauf_Bundle Lagerverkauf ReNr.1"));
    this->bestand_gleich_protokoll();

    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Mindest_Bestand = NULL WHERE ID = %1").arg(this->teil));
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->set, "1", "30", "25.21"));
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    EXPECT_DOUBLE_EQ(this->dezimal(bestand.arg(this->set)), 17);
    // A part without a minimum stock is booked all the same.
    EXPECT_DOUBLE_EQ(this->dezimal(bestand.arg(this->teil)), 91);
    this->bestand_gleich_protokoll();
}

// What comes back brings a bundle's parts back as the sale took them, also when the part keeps
// no minimum stock: a line deleted in the journal, an invoice cancelled with its stock.
TYPED_TEST(VerkaufBuchung, BundleteileKommenZurueckWieVerkauft)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Mindest_Bestand = NULL, Artikel_Nr = 'D' WHERE ID = %1")
            .arg(this->teil));
    const QString bestand = QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1");
    const auto bestaende = [&] {
        return std::pair(this->dezimal(bestand.arg(this->set)),
                         this->dezimal(bestand.arg(this->teil)));
    };

    this->hinzufuegen(this->zeile(this->set, "2", "30", "25.21"));
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    const verkauf::Abschlussergebnis offen = verkauf::verkauf_abschliessen(this->abschluss());
    ASSERT_EQ(offen.ausgang, Ausgang::gebucht);
    EXPECT_EQ(bestaende(), std::pair(18.0, 94.0));
    const qint64 zeile =
        this->zahl(QStringLiteral("SELECT ID FROM Verkauf WHERE ART_ID = %1").arg(this->set));
    ASSERT_EQ(belege::verkaufszeile_loeschen(belege::rechnungen(), offen.rechnung_nr, 1, zeile).art,
              belege::Postenergebnis::Art::ausgefuehrt);
    EXPECT_EQ(bestaende(), std::pair(20.0, 100.0));

    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->set, "1", "30", "25.21"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.rechnung_status = QStringLiteral("ERSTELLT");
    const verkauf::Abschlussergebnis erstellt = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(erstellt.ausgang, Ausgang::gebucht);
    EXPECT_EQ(bestaende(), std::pair(19.0, 97.0));
    belege::Stornoauftrag s;
    s.nummer = erstellt.rechnung_nr;
    s.mandant = 1;
    s.bestand_zurueck = true;
    s.mitarbeiter_id = 1;
    ASSERT_EQ(belege::rechnung_stornieren(s).art, belege::Stornoergebnis::Art::storniert);
    EXPECT_EQ(bestaende(), std::pair(20.0, 100.0));
    this->bestand_gleich_protokoll();
}

// Stock keeping off, or an article with POS "nein": no stock moves, the serial number goes all
// the same; a serial number with a quote is removed (bound, not pasted).
TYPED_TEST(VerkaufBuchung, SeriennummernUndBestandspflege)
{
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET POS = 'nein' WHERE ID = %1").arg(this->cola));
    verkauf::TmpZeile z = this->zeile(this->heft, "1", "2", "1.68");
    z.einzelne_sn = QStringLiteral("O'Neil");
    this->hinzufuegen(z);
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.bestandspflege = false;
    ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
    EXPECT_EQ(this->text(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN")),
              QStringLiteral("SN-7"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 0);
    EXPECT_EQ(
        this->text(
            QStringLiteral("SELECT EINZELNE_SN FROM Verkauf WHERE ART_ID = %1").arg(this->heft)),
        QStringLiteral("O'Neil"));

    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    EXPECT_DOUBLE_EQ(
        this->dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        10);
}

// A serial number leaves the free ones with a sale or an order, stays with a quote and comes
// back (once) with a cancellation.
TYPED_TEST(VerkaufBuchung, SeriennummerJeVerkaufsart)
{
    const struct
    {
        const char *art;
        qint64 frei; // rows of SN-7 afterwards
    } faelle[] = {{"Lagerverkauf", 0}, {"Auftrag", 0}, {"Angebot", 1}, {"Storno", 1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        this->neu_beginnen();
        verkauf::TmpZeile z = this->zeile(this->heft, "1", "2", "1.68");
        z.einzelne_sn = QStringLiteral("SN-7");
        this->hinzufuegen(z);
        ASSERT_EQ(
            verkauf::verkauf_abschliessen(this->abschluss(QString::fromLatin1(f.art))).ausgang,
            Ausgang::gebucht);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE SN = "
                                            "'SN-7' AND Artikel_ID = %1")
                                 .arg(this->heft)),
                  f.frei);
    }
}

// A serial number sold meanwhile at another workstation: the whole sale stays unbooked, its
// open table as it was, and the message names the number; a cancellation gives it back all
// the same.
TYPED_TEST(VerkaufBuchung, VerkaufteSeriennummerBuchtNichts)
{
    for (const char *art : {"Lagerverkauf", "Auftrag"}) {
        SCOPED_TRACE(art);
        this->neu_beginnen();
        this->hinzufuegen(this->zeile(this->cola, "2", "2", "1.68"));
        verkauf::TmpZeile z = this->zeile(this->heft, "1", "2", "1.68");
        z.einzelne_sn = QStringLiteral("SN-7");
        this->hinzufuegen(z);
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN WHERE SN = 'SN-7'"));
        const QString vorher = this->stand();
        const verkauf::Abschlussergebnis e =
            verkauf::verkauf_abschliessen(this->abschluss(QString::fromLatin1(art)));
        EXPECT_EQ(e.ausgang, Ausgang::fehlgeschlagen);
        EXPECT_EQ(e.meldung,
                  QStringLiteral("Seriennummer SN-7 ist nicht mehr im Bestand. Der "
                                 "Verkauf wurde nicht gebucht."));
        EXPECT_EQ(this->stand(), vorher);
        EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), 2);
        this->bestand_gleich_protokoll();
    }
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss(QStringLiteral("Storno"))).ausgang,
              Ausgang::gebucht);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE SN = "
                                        "'SN-7'")),
              1);
}

// The last price per customer: inserted once, then updated in place; not for a cancellation,
// and not when the setting is off. The price group: the customer's own for "AUTO", the chosen
// one else; not for customer ID 1.
TYPED_TEST(VerkaufBuchung, LetzterPreisUndPreisgruppe)
{
    // The writes to the customer's row it sent.
    const auto verkaufen = [this](const char *brutto, const QString &art, const QString &gruppe,
                                  bool merken, qint64 kunde) {
        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        this->hinzufuegen(this->zeile(this->cola, "1", brutto, "1"));
        verkauf::Verkaufsabschluss a = this->abschluss(art);
        a.preisgruppe = gruppe;
        a.preise_merken = merken;
        a.kunden_id = kunde;
        int schreiben = 0;
        ado::setExecuteProbe([&schreiben](const QString &sql) {
            schreiben += sql.startsWith(QLatin1String("UPDATE Kunden")) ? 1 : 0;
        });
        EXPECT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        ado::setExecuteProbe({});
        return schreiben;
    };
    const QString preis = QStringLiteral("SELECT %1 FROM Artikel_Kundenpreise WHERE Ku_ID = ")
        + QString::number(this->meier);
    const QString gruppe =
        QStringLiteral("SELECT Preisgruppe_zuletzt_verwendet FROM Kunden WHERE ID = %1");

    EXPECT_EQ(
        verkaufen("2.5", QStringLiteral("Lagerverkauf"), QStringLiteral("AUTO"), true, this->meier),
        1);
    EXPECT_EQ(this->zahl(preis.arg(QStringLiteral("COUNT(*)"))), 1);
    EXPECT_DOUBLE_EQ(this->dezimal(preis.arg(QStringLiteral("VK_brutto_zuletzt_verwendet"))), 2.5);
    EXPECT_EQ(this->zahl(gruppe.arg(this->meier)), 3);

    EXPECT_EQ(verkaufen("3.5", QStringLiteral("Auftrag"), QStringLiteral("5"), true, this->meier),
              1);
    EXPECT_EQ(this->zahl(preis.arg(QStringLiteral("COUNT(*)"))), 1);
    EXPECT_DOUBLE_EQ(this->dezimal(preis.arg(QStringLiteral("VK_brutto_zuletzt_verwendet"))), 3.5);
    EXPECT_DOUBLE_EQ(this->dezimal(preis.arg(QStringLiteral("MWsT_Satz_zuletzt_verwendet"))), 19);
    EXPECT_EQ(this->zahl(gruppe.arg(this->meier)), 5);

    EXPECT_EQ(verkaufen("9", QStringLiteral("Storno"), QStringLiteral("2"), true, this->meier), 0);
    // The row holds the group already: the booking leaves it alone.
    EXPECT_EQ(
        verkaufen("9", QStringLiteral("Lagerverkauf"), QStringLiteral("5"), false, this->meier), 0);
    EXPECT_DOUBLE_EQ(this->dezimal(preis.arg(QStringLiteral("VK_brutto_zuletzt_verwendet"))), 3.5);
    EXPECT_EQ(this->zahl(gruppe.arg(this->meier)), 5);
    // Its own group again, after another one.
    EXPECT_EQ(
        verkaufen("9", QStringLiteral("Lagerverkauf"), QStringLiteral("AUTO"), false, this->meier),
        1);
    EXPECT_EQ(this->zahl(gruppe.arg(this->meier)), 3);
    EXPECT_EQ(
        verkaufen("9", QStringLiteral("Lagerverkauf"), QStringLiteral("AUTO"), false, this->meier),
        0);
    EXPECT_EQ(this->zahl(gruppe.arg(this->meier)), 3);

    // The walk-in customer has ID 1 here: its prices are kept, its price group is not.
    ASSERT_EQ(this->schnellkunde, 1);
    EXPECT_EQ(verkaufen("2", QStringLiteral("Lagerverkauf"), QStringLiteral("4"), true, 1), 0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Kundenpreise WHERE Ku_ID = "
                                        "1")),
              1);
    EXPECT_EQ(this->text(gruppe.arg(1)), QString());

    // A row without a last price gets the price: one row per pair.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Kundenpreise (Art_ID, Ku_ID) VALUES "
                                    "(%1, %2)")
                         .arg(this->heft)
                         .arg(this->meier));
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->heft, "1", "4.5", "3.78"));
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    const QString heft_preis =
        QStringLiteral("SELECT %1 FROM Artikel_Kundenpreise WHERE Ku_ID = %2 AND Art_ID = %3");
    EXPECT_EQ(
        this->zahl(heft_preis.arg(QStringLiteral("COUNT(*)")).arg(this->meier).arg(this->heft)), 1);
    EXPECT_DOUBLE_EQ(this->dezimal(heft_preis.arg(QStringLiteral("VK_brutto_zuletzt_verwendet"))
                                       .arg(this->meier)
                                       .arg(this->heft)),
                     4.5);
}

// Shipping proposals at completion, written onto the first line still in the sale.
TYPED_TEST(VerkaufBuchung, Versandkostenvorschlag)
{
    const QString lv = QStringLiteral("Lagerverkauf");
    const QString pe = QStringLiteral("Programmeinstellungen");
    Public::config_ini_schreiben(lv, QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf"),
                                 QStringLiteral("1"));
    Public::config_ini_schreiben(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht"),
                                 QStringLiteral("1"));
    for (const auto &[k, w] : {std::pair {"A_von", "0"},
                               {"A_bis", "5"},
                               {"A_Kosten", "4,90"},
                               {"B_von", "5"},
                               {"B_bis", "10"},
                               {"B_Kosten", "6,90"}})
        Public::config_ini_schreiben(
            pe, QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht_") + QLatin1String(k),
            QString::fromLatin1(w));
    Public::Waehrung_Name = QStringLiteral("Euro");
    const qint64 erste = this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    // The first line entered was deleted: the next one takes the amount.
    ASSERT_TRUE(verkauf::zeile_loeschen(this->tabelle, erste));

    struct Fall
    {
        double gewicht;
        const char *frage; // "" for none
        int antwort;
        bool auto_uebernahme;
        double erste_zeile; // Versandkosten of the first line; -1: unchanged (1.5)
    };
    const Fall faelle[] = {
        {6.5,
         "Automatisch berechneter Versandbetrag bei Gesamtgewicht aller Artikel (6,5) beträgt: "
         "6.90 Euro.",
         forms::vbYes, false, 6.9},
        {5,
         "Automatisch berechneter Versandbetrag bei Gesamtgewicht aller Artikel (5) beträgt:  "
         "Euro.",
         forms::vbYes, false, 0},
        {2,
         "Automatisch berechneter Versandbetrag bei Gesamtgewicht aller Artikel (2) beträgt: "
         "4.90 Euro.",
         forms::vbNo, false, -1},
        {0, "", 0, false, -1},
        {12, "", 0, true, 0},
    };
    const QString frage_ende = QStringLiteral("\r\rBetrag als Versandkostenpauschale in Artikel 1 "
                                              "für diesen Verkauf übernehmen und ggf. weitere "
                                              "Artikel dieses Verkauf auf 0 setzen?");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gewicht);
        this->ausfuehren(QStringLiteral("UPDATE %1 SET Versandkosten = 1.5").arg(this->tabelle));
        this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
        // The booking drops the table; keep a copy of the lines to restore them.
        const QVector<verkauf::TmpZeile> zeilen = verkauf::zeilen_lesen(this->tabelle);
        forms::ScriptedDialogs dialoge;
        if (*f.frage)
            dialoge.expectMessage(QString::fromUtf8(f.frage) + frage_ende, f.antwort, QString());
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.gesamtgewicht = f.gewicht;
        a.versandkosten_auto_uebernahme = f.auto_uebernahme;
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        EXPECT_TRUE(dialoge.verify());
        const QString sql =
            QStringLiteral("SELECT SUM(Versandkosten) FROM Verkauf WHERE ART_ID = %1");
        if (f.erste_zeile < 0) {
            EXPECT_DOUBLE_EQ(this->dezimal(sql.arg(this->heft)), 3.0);
        } else {
            EXPECT_DOUBLE_EQ(this->dezimal(sql.arg(this->heft)), f.erste_zeile);
        }
        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        for (const verkauf::TmpZeile &z : zeilen)
            this->hinzufuegen(z);
    }

    // Once per invoice, "4,5" in the settings, without a question: 4.5 on the first line.
    Public::config_ini_schreiben(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht"),
                                 QStringLiteral("0"));
    Public::config_ini_schreiben(
        pe, QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig"), QStringLiteral("1"));
    Public::config_ini_schreiben(
        pe, QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten"),
        QStringLiteral("4,5"));
    this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Versandbetrag laut Voreinstellung einmalig pro Rechnung "
                                         "beträgt: 4,5Euro.")
                              + frage_ende,
                          forms::vbYes, QString());
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT MAX(Versandkosten) FROM Verkauf")), 4.5);
    EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT MIN(Versandkosten) FROM Verkauf")), 0);
}

// A shipping amount in the settings that is no amount proposes nothing, and says so.
TYPED_TEST(VerkaufBuchung, VersandbetragOhneBetragWirdNichtVorgeschlagen)
{
    const QString pe = QStringLiteral("Programmeinstellungen");
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf"),
                                 QStringLiteral("1"));
    const struct
    {
        const char *schluessel, *wert;
    } einstellungen[] = {
        {"Versandkosten_vorschlagen_nach_Gewicht", "1"},
        {"Versandkosten_vorschlagen_nach_Gewicht_A_von", "0"},
        {"Versandkosten_vorschlagen_nach_Gewicht_A_bis", "5"},
        {"Versandkosten_vorschlagen_nach_Gewicht_A_Kosten", "4,90 €"},
        {"Versandkosten_vorschlagen_pro_Rechnung_einmalig", "1"},
        {"Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten", "4.5x"},
    };
    for (const auto &e : einstellungen)
        Public::config_ini_schreiben(pe, QString::fromUtf8(e.schluessel),
                                     QString::fromUtf8(e.wert));
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    const QString hinweis = QStringLiteral(". Das ist kein Betrag, deshalb werden keine "
                                           "Versandkosten vorgeschlagen. Bitte korrigieren Sie "
                                           "den Betrag in den Einstellungen.");
    forms::ScriptedDialogs dialoge;
    dialoge
        .expectMessage(QStringLiteral("In den Einstellungen steht als Versandbetrag \"4,90 €\"")
                           + hinweis,
                       forms::vbOK, QStringLiteral("Versandkosten"))
        .expectMessage(QStringLiteral("In den Einstellungen steht als Versandbetrag \"4.5x\"")
                           + hinweis,
                       forms::vbOK, QStringLiteral("Versandkosten"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.gesamtgewicht = 3;
    ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Versandkosten FROM Verkauf")), 1.5);
}

// The customer step: a typed name that matches nobody becomes a new customer with the next
// customer number and the billing address as delivery address; with a namesake the sale goes
// to the new row, never to the namesake found by name.
TYPED_TEST(VerkaufBuchung, NeuerKundeBekommtSeinenSchluessel)
{
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.kunden_id = 0;
    verkauf::kundenfeld(a.kundenfelder, 107) = QStringLiteral("O'Brien");
    verkauf::kundenfeld(a.kundenfelder, 109) = QStringLiteral("Hauptstr. 1");
    verkauf::kundenfeld(a.kundenfelder, 110) = QStringLiteral("12345");
    verkauf::kundenfeld(a.kundenfelder, 111) = QStringLiteral("Ort");
    verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    const qint64 neu = this->zahl(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
    EXPECT_EQ(e.kunden_id, neu);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Ku_NR FROM Kunden WHERE ID = %1").arg(neu)), 1002);
    EXPECT_EQ(
        this->text(QStringLiteral("SELECT Ort_Liefer_Adr FROM Kunden WHERE ID = %1").arg(neu)),
        QStringLiteral("Ort"));
    EXPECT_EQ(verkauf::kundenfeld(e.kundenfelder, 101), QStringLiteral("1002"));
    EXPECT_EQ(verkauf::kundenfeld(e.kundenfelder, 118), QStringLiteral("Hauptstr. 1"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Kunde_ID FROM Verkauf")), neu);

    // The same name again: the list is offered; declined, a second O'Brien is made and booked.
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    forms::ScriptedDialogs dialoge;
    dialoge
        .expectMessage(QStringLiteral("Es wurde ein - oder mehrere Namen in der Datenbank "
                                      "gefunden.\n\nBei zutreffenden Namen bitte Kunde "
                                      "auswählen!\n\n\n\n%1   |  O'Brien\nMöchten Sie einen dieser "
                                      "Kunden übernehmen?")
                           .arg(neu),
                       forms::vbNo, QStringLiteral("Kundenauswahl"))
        .expectMessage(QStringLiteral("Es wurde kein Kunde ausgewählt.\n\nSoll die Ihre aktuelle "
                                      "Eingabe als neuer Kunde angelegt werden?"),
                       forms::vbYes, QStringLiteral("Artikel speichern"));
    a.tmp_tabelle = this->tabelle;
    e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_GT(e.kunden_id, neu);
    EXPECT_EQ(
        this->zahl(
            QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Kunde_ID = %1").arg(e.kunden_id)),
        1);
}

// Ways out of the customer step that write nothing.
TYPED_TEST(VerkaufBuchung, KundenschrittOhneBuchung)
{
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    const QString vorher = this->stand();
    {
        // "mit Kundenbezug" and neither a customer nor a name.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Bitte erst einen Kunden auswählen!"), forms::vbOK,
                              QStringLiteral("Fehler"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.kunden_id = 0;
        EXPECT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::kein_kunde);
        EXPECT_TRUE(dialoge.verify());
    }
    {
        // A name found: the user wants to pick one in the customer search.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessageContaining(QStringLiteral("|  Meier"), forms::vbYes,
                                        QStringLiteral("Kundenauswahl"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.kunden_id = 0;
        verkauf::kundenfeld(a.kundenfelder, 107) = QStringLiteral(" eie ");
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(e.ausgang, Ausgang::kundensuche);
        EXPECT_EQ(e.suchname, QStringLiteral(" eie "));
    }
    {
        // Without customer reference, fields filled and the warning declined.
        forms::ScriptedDialogs dialoge;
        dialoge
            .expectMessage(
                QStringLiteral("Bei der von Ihnen gewählten Verkaufsart ohne "
                               "Kundenbezug gehen nach nem speichern sämtliche gemachten "
                               "Angaben zum Kunden verloren!\n\nSind Sie sicher?"),
                forms::vbNo, QStringLiteral("Frage - Verkaufsart"))
            .expectMessage(QStringLiteral("Der Verkaufsvorgang steht nun zur weiteren Bearbeitung "
                                          "wieder zur Verfügung."),
                           forms::vbOK, QStringLiteral("Abbruch - speichern"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.kundenbezug = verkauf::Kundenbezug::ohne;
        verkauf::kundenfeld(a.kundenfelder, 111) = QStringLiteral("Ort");
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(e.ausgang, Ausgang::abgebrochen);
        EXPECT_EQ(verkauf::kundenfeld(e.kundenfelder, 111), QStringLiteral("Ort"));
    }
    EXPECT_EQ(this->stand(), vorher);

    // Confirmed: the fields are emptied and the walk-in customer takes the sale.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessageContaining(QStringLiteral("Sind Sie sicher?"), forms::vbYes);
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.kundenbezug = verkauf::Kundenbezug::ohne;
    verkauf::kundenfeld(a.kundenfelder, 111) = QStringLiteral("Ort");
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_EQ(e.kunden_id, this->schnellkunde);
    EXPECT_EQ(verkauf::kundenfeld(e.kundenfelder, 111), QString());
}

// "Kundendaten aktualisieren" saves as the customer window does: a street changed meanwhile at
// another workstation is never overwritten (nothing is booked, the customer window's question
// offers the row as it is stored now), and the update writes only the fields the user changed.
TYPED_TEST(VerkaufBuchung, KundendatenUeberschreibenNichts)
{
    this->ausfuehren(QStringLiteral("UPDATE Kunden SET Strasse = 'Hauptstr. 1', Ort = 'Altstadt', "
                                    "Tel1 = '0711', Name2 = NULL WHERE ID = %1")
                         .arg(this->meier));
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.kunde_geladen = verkauf::kunde_geladen_lesen(this->meier);
    verkauf::kundenfeld(a.kundenfelder, 101) = QStringLiteral("1001");
    verkauf::kundenfeld(a.kundenfelder, 107) = QStringLiteral("Meier");
    verkauf::kundenfeld(a.kundenfelder, 109) = QStringLiteral("Hauptstr. 1");
    verkauf::kundenfeld(a.kundenfelder, 111) = QStringLiteral("Altstadt");
    verkauf::kundenfeld(a.kundenfelder, 114) = QStringLiteral("0711");
    a.kundenfelder_stand = a.kundenfelder;
    verkauf::kundenfeld(a.kundenfelder, 114) = QStringLiteral("0711 4711");
    // Meanwhile at another workstation.
    this->ausfuehren(
        QStringLiteral("UPDATE Kunden SET Strasse = 'Neue Str. 5' WHERE ID = %1").arg(this->meier));
    const QString vorher = this->stand();
    const auto kunde = [this](const char *spalte) {
        return this->text(QStringLiteral("SELECT %1 FROM Kunden WHERE ID = %2")
                              .arg(QLatin1String(spalte))
                              .arg(this->meier));
    };
    const QString aktualisieren = QStringLiteral(
        "Die Informationen des bereits existierenden Kunden wurden verändert.\n\nSollen diese "
        "Änderrungen nun ebenfalls mit gespeichert werden?");
    const QString geaendert =
        QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. "
                       "Ihre Änderungen wurden nicht gespeichert.\n\nSoll er neu geladen werden? "
                       "Ihre Eingaben gehen dabei verloren.");
    for (const int antwort : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(antwort);
        forms::ScriptedDialogs dialoge;
        dialoge
            .expectMessage(aktualisieren, forms::vbYes, QStringLiteral("Kundendaten aktualisieren"))
            .expectMessage(geaendert, antwort, QStringLiteral("Datensatz geändert"));
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(e.ausgang, Ausgang::kunde_geaendert);
        EXPECT_EQ(e.kunde_neu_geladen, antwort == forms::vbYes);
        EXPECT_EQ(verkauf::kundenfeld(e.kundenfelder, 109),
                  antwort == forms::vbYes ? QStringLiteral("Neue Str. 5")
                                          : QStringLiteral("Hauptstr. 1"));
        EXPECT_EQ(this->stand(), vorher);
        EXPECT_EQ(kunde("Strasse"), QStringLiteral("Neue Str. 5"));
        EXPECT_EQ(kunde("Tel1"), QStringLiteral("0711"));
        if (antwort == forms::vbYes) {
            a.kundenfelder = e.kundenfelder;
            a.kundenfelder_stand = e.kundenfelder;
            a.kunde_geladen = e.kunde_geladen;
        }
    }

    // Loaded again and the telephone typed once more: only that column is written.
    verkauf::kundenfeld(a.kundenfelder, 114) = QStringLiteral("0711 4711");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(aktualisieren, forms::vbYes, QStringLiteral("Kundendaten aktualisieren"));
    QStringList aenderungen;
    ado::setExecuteProbe([&aenderungen](const QString &sql) {
        if (sql.startsWith(QLatin1String("UPDATE Kunden")))
            aenderungen << sql;
    });
    EXPECT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
    ado::setExecuteProbe({});
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(aenderungen,
              (QStringList {QStringLiteral("UPDATE Kunden SET Tel1 = ? WHERE ID = ?"),
                            QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = "
                                           "Preisgruppe WHERE ID = ?")}));
    EXPECT_EQ(kunde("Tel1"), QStringLiteral("0711 4711"));
    EXPECT_EQ(kunde("Strasse"), QStringLiteral("Neue Str. 5"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name2 IS NULL AND ID = "
                                        "%1")
                             .arg(this->meier)),
              1);
}

// "Kundendaten aktualisieren" answered Yes writes the member names (boxes 124, 125) as a new
// customer's insert does.
TYPED_TEST(VerkaufBuchung, KundendatenMitMitgliedsnamen)
{
    this->ausfuehren(QStringLiteral("UPDATE Kunden SET Name_spez_Name = 'alt77', "
                                    "Name_Liefer_Adr_Spez_Name = NULL WHERE ID = %1")
                         .arg(this->meier));
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.kunde_geladen = verkauf::kunde_geladen_lesen(this->meier);
    verkauf::kundenfeld(a.kundenfelder, 107) = QStringLiteral("Meier");
    verkauf::kundenfeld(a.kundenfelder, 124) = QStringLiteral("alt77");
    a.kundenfelder_stand = a.kundenfelder;
    verkauf::kundenfeld(a.kundenfelder, 124) = QStringLiteral("maxi77");
    verkauf::kundenfeld(a.kundenfelder, 125) = QStringLiteral("maxi77 (Liefer)");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Informationen des bereits existierenden Kunden "
                                         "wurden verändert.\n\nSollen diese Änderrungen nun "
                                         "ebenfalls mit gespeichert werden?"),
                          forms::vbYes, QStringLiteral("Kundendaten aktualisieren"));
    ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(
        this->text(
            QStringLiteral("SELECT Name_spez_Name FROM Kunden WHERE ID = %1").arg(this->meier)),
        QStringLiteral("maxi77"));
    EXPECT_EQ(this->text(QStringLiteral("SELECT Name_Liefer_Adr_Spez_Name FROM Kunden WHERE ID "
                                        "= %1")
                             .arg(this->meier)),
              QStringLiteral("maxi77 (Liefer)"));
    EXPECT_EQ(this->text(QStringLiteral("SELECT Name FROM Kunden WHERE ID = %1").arg(this->meier)),
              QStringLiteral("Meier"));
}

// A second TOTAL while one runs is refused; the window is told when a booking starts and ends.
TYPED_TEST(VerkaufBuchung, ZweitesTotalWirdAbgewiesen)
{
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    QList<bool> gemeldet;
    Ausgang zweites = Ausgang::gebucht;
    verkauf::buchung_laeuft_beobachten([&](bool laeuft) {
        gemeldet << laeuft;
        if (laeuft)
            zweites = verkauf::verkauf_abschliessen(this->abschluss()).ausgang;
    });
    EXPECT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang, Ausgang::gebucht);
    EXPECT_EQ(zweites, Ausgang::laeuft_schon);
    EXPECT_EQ(gemeldet, (QList<bool> {true, false}));
    EXPECT_FALSE(verkauf::buchung_laeuft());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
}

// A line deleted from an open counter sale (the journal) gives its stock back, with its log row,
// as the invoice manager does; a created invoice keeps its lines.
TYPED_TEST(VerkaufBuchung, JournalZeileLoeschenBuchtBestandZurueck)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    this->hinzufuegen(this->zeile(this->cola, "2", "2", "1.68"));
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.rechnung_status = QStringLiteral("OFFEN");
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    const qint64 zeile =
        this->zahl(QStringLiteral("SELECT ID FROM Verkauf WHERE ART_ID = %1").arg(this->cola));
    using Art = belege::Postenergebnis::Art;
    EXPECT_EQ(belege::verkaufszeile_loeschen(belege::rechnungen(), e.rechnung_nr, 1, zeile).art,
              Art::ausgefuehrt);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
    EXPECT_DOUBLE_EQ(
        this->dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        10);
    this->bestand_gleich_protokoll();

    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'ERSTELLT'"));
    const qint64 heftzeile = this->zahl(QStringLiteral("SELECT ID FROM Verkauf"));
    EXPECT_EQ(belege::verkaufszeile_loeschen(belege::rechnungen(), e.rechnung_nr, 1, heftzeile).art,
              Art::nicht_offen);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
}

// A booked sale whose table could be neither emptied nor dropped stays in the window: TOTAL again
// under its key reports the stored numbers and books no line a second time.
TYPED_TEST(VerkaufBuchung, GebuchterVerkaufWirdNieZweimalGebucht)
{
    this->hinzufuegen(this->zeile(this->cola, "2", "2", "1.68"));
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.schluessel = Public::buchungsschluessel_neu();
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.contains(QStringLiteral("DROP TABLE"))
            || sql.startsWith(QStringLiteral("DELETE FROM verkauf_tmp_")))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler beim Löschen"));
    });
    const verkauf::Abschlussergebnis erste = verkauf::verkauf_abschliessen(a);
    ado::setExecuteProbe({});
    ASSERT_EQ(erste.ausgang, Ausgang::gebucht);
    ASSERT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), 2); // still there
    const auto zaehlen = [this]() -> QString {
        QStringList s;
        for (const char *t :
             {"Rechnung", "Lieferschein", "Verkauf", "Bestandsaenderungen", "Artikel_Kundenpreise"})
            s << this->text(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        return s.join(u',') + QLatin1Char('|')
            + this->text(QStringLiteral("SELECT SUM(Bestand) FROM Artikel"));
    };
    const QString nach_erster = zaehlen();
    const verkauf::Abschlussergebnis zweite = verkauf::verkauf_abschliessen(a);
    EXPECT_EQ(zweite.ausgang, Ausgang::gebucht);
    EXPECT_EQ(std::tuple(zweite.rechnung_nr, zweite.lieferschein_nr, zweite.kunden_id),
              std::tuple(erste.rechnung_nr, erste.lieferschein_nr, this->meier));
    EXPECT_EQ(zaehlen(), nach_erster);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 2);
    this->bestand_gleich_protokoll();
}

// TOTAL once more after the sale was booked and its table dropped: the key tells the sale's
// numbers, nothing is booked or logged as failed.
TYPED_TEST(VerkaufBuchung, TotalNachDemGebuchtenVerkaufFindetSeinenSchluessel)
{
    this->hinzufuegen(this->zeile(this->cola, "2", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.schluessel = Public::buchungsschluessel_neu();
    const verkauf::Abschlussergebnis erste = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(erste.ausgang, Ausgang::gebucht);
    const verkauf::Abschlussergebnis zweite = verkauf::verkauf_abschliessen(a);
    EXPECT_EQ(zweite.ausgang, Ausgang::gebucht);
    EXPECT_EQ(zweite.meldung, QString());
    EXPECT_EQ(zweite.rechnung_nr, erste.rechnung_nr);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
    EXPECT_FALSE(QFileInfo::exists(Hauptfenster::Global_Arbeitspfad
                                   + QStringLiteral("/fehlerprotokoll.txt")));
}

// A sale completed after midnight carries the day of its booking, lines and heads.
TYPED_TEST(VerkaufBuchung, NachMitternachtMitDemBuchungstag)
{
    uhr::setzen([] { return QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)); });
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(this->abschluss());
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_EQ(e.zeitpunkt.date(), QDate(2027, 1, 1));
    for (const char *sql :
         {"SELECT Verkauf_Datum FROM Verkauf", "SELECT Rechnung_Datum FROM Rechnung",
          "SELECT Lieferschein_Datum FROM Lieferschein"})
        EXPECT_TRUE(this->text(QString::fromUtf8(sql)).startsWith(QStringLiteral("01.01.2027")))
            << sql << ": " << this->text(QString::fromUtf8(sql)).toStdString();
}

// A failure at any statement of the booking: nothing of the sale is stored, the stock equals
// its log, the open sale stays as it was; afterwards the booking goes through with number 1.
TYPED_TEST(VerkaufBuchung, FehlerAnJederStelleLaesstNichtsZurueck)
{
    Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = QStringLiteral("1");
    for (const char *art : {"Lagerverkauf", "Auftrag"}) {
        SCOPED_TRACE(art);
        this->neu_beginnen();
        Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf"),
                                     QStringLiteral("1"));
        Public::config_ini_schreiben(
            QStringLiteral("Programmeinstellungen"),
            QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig"), QStringLiteral("1"));
        this->hinzufuegen(this->zeile(this->cola, "2", "2", "1.68"));
        verkauf::TmpZeile z = this->zeile(this->heft, "1", "2", "1.68");
        z.einzelne_sn = QStringLiteral("SN-7");
        this->hinzufuegen(z);
        this->hinzufuegen(this->zeile(this->set, "1", "30", "25.21"));
        verkauf::Verkaufsabschluss a = this->abschluss(QString::fromLatin1(art));
        a.kunden_id = 0;
        a.versandkosten_auto_uebernahme = true;
        verkauf::kundenfeld(a.kundenfelder, 107) = QStringLiteral("Neukunde");
        const QString vorher = this->stand();

        // Statement n fails, for n = 0, 1, 2 ... until a run goes through.
        verkauf::Abschlussergebnis e;
        int scheitern = 0;
        for (; scheitern < 500; ++scheitern) {
            int n = 0;
            QString gescheitert;
            ado::setExecuteProbe([&](const QString &sql) {
                // The sale's lock taken again is no part of the booking: its failure is logged
                // and the sale goes on (verkauf::tmp_sperre_halten).
                if (sql == QLatin1String("SET SESSION wait_timeout = 31536000")
                    || sql == QLatin1String("SELECT GET_LOCK(?, 0)"))
                    return;
                if (n++ == scheitern) {
                    gescheitert = sql;
                    throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
                }
            });
            e = verkauf::verkauf_abschliessen(a);
            ado::setExecuteProbe({});
            if (e.ausgang == Ausgang::gebucht)
                break;
            SCOPED_TRACE(gescheitert.toStdString());
            EXPECT_EQ(e.ausgang, Ausgang::fehlgeschlagen);
            EXPECT_EQ(e.meldung, verkauf::buchung_fehlgeschlagen);
            EXPECT_EQ(this->stand(), vorher);
            this->bestand_gleich_protokoll();
        }
        // Every step was met: the reads before the numbers, the numbers, the new customer, the
        // heads, the lock, the lines and their stock.
        EXPECT_GT(scheitern, 15);
        // Every number given out by a failed run was taken back.
        EXPECT_EQ(e.rechnung_nr + e.auftrag_nr, 1);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name = 'Neukunde'")),
                  1);
        this->bestand_gleich_protokoll();
    }
}

// A sale continued from the journal puts its lines on the held invoice and delivery note only
// while both are open: one printed, cancelled, counted by a Z closing or deleted at another
// workstation since is refused with the lifecycle's text, and nothing of the sale is stored.
// A state chosen for the sale is given to a held head by its transition.
TYPED_TEST(VerkaufBuchung, JournalVerkaufNurAufOffeneKoepfe)
{
    struct Fall
    {
        const char *name;
        const char *aenderung; // run on the held heads before TOTAL, "" for none
        const char *rechnung_status; // chosen in the window for the sale
        const char *meldung; // "" when booked
        const char *status_danach; // of the invoice
    };
    const Fall faelle[] = {
        {"offen", "", "OFFEN", "", "OFFEN"},
        {"jetzt erstellt", "", "ERSTELLT", "", "ERSTELLT"},
        {"gedruckt", "UPDATE Rechnung SET Status = 'ERSTELLT'", "OFFEN",
         "Die Rechnung Nr. 1 ist bereits erstellt und wird nicht mehr geändert. Ein erstellter "
         "Beleg wird nur über seine Stornierung korrigiert.",
         "ERSTELLT"},
        {"im Z-BON", "UPDATE Rechnung SET Status = 'ERSTELLT', ZBON_Nr = 7", "OFFEN",
         "Die Rechnung Nr. 1 ist mit dem Z-BON Nr. 7 abgerechnet und wird nicht mehr geändert. "
         "Ein abgerechneter Beleg wird nur über seine Stornierung korrigiert.",
         "ERSTELLT"},
        {"storniert", "UPDATE Rechnung SET Status = 'STORNIERT', Zahlung_Status = 'STORNIERT'",
         "OFFEN", "Die Rechnung Nr. 1 ist storniert und wird nicht mehr geändert.", "STORNIERT"},
        {"gelöscht", "DELETE FROM Rechnung", "OFFEN",
         "Die Rechnung Nr. 1 wurde nicht gefunden; sie wurde vielleicht an einem anderen "
         "Arbeitsplatz gelöscht.",
         ""},
        {"Lieferschein gedruckt", "UPDATE Lieferschein SET Status = 'ERSTELLT'", "OFFEN",
         "Der Lieferschein Nr. 1 ist bereits erstellt und wird nicht mehr geändert. Ein "
         "erstellter Beleg wird nur über seine Stornierung korrigiert.",
         "OFFEN"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.rechnung_status = QStringLiteral("OFFEN");
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        if (*f.aenderung)
            this->ausfuehren(QString::fromUtf8(f.aenderung));

        // "hinzufügen" from the journal: a new sale under the held numbers.
        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
        a = this->abschluss();
        a.rechnung_nr = 1;
        a.lieferschein_nr = 1;
        a.rechnung_status = QString::fromUtf8(f.rechnung_status);
        const QString vorher = this->stand();
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        if (*f.meldung) {
            EXPECT_EQ(e.ausgang, Ausgang::fehlgeschlagen);
            EXPECT_EQ(e.meldung, QString::fromUtf8(f.meldung));
            EXPECT_EQ(this->stand(), vorher);
            EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), 1); // the sale stays open
        } else {
            EXPECT_EQ(e.ausgang, Ausgang::gebucht);
            EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = "
                                                "1 AND Lieferschein_Nr = 1")),
                      2);
            EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
        }
        EXPECT_EQ(this->text(QStringLiteral("SELECT Status FROM Rechnung WHERE Rechnung_Nr = 1")),
                  QString::fromUtf8(f.status_danach));
        this->bestand_gleich_protokoll();
    }
}

// The cash actually received: a sale whose new invoice is booked paid in cash writes its
// receipt by rate; paid otherwise, left unpaid, a cancellation or no invoice writes none. A sale
// continued onto an invoice paid in cash adds the money of its new lines only.
TYPED_TEST(VerkaufBuchung, BarverkaufSchreibtSeinenBareingang)
{
    // Rate, gross, VAT of the receipts of invoice 1, ascending by rate.
    const auto eingang = [this] {
        return this->betraege(QStringLiteral("SELECT MwST_Satz, SUM(Betrag), SUM(Umsatzsteuer) "
                                             "FROM Bareingang WHERE Rechnung_Nr = 1 AND "
                                             "Mandant_ID = 1 GROUP BY MwST_Satz ORDER BY "
                                             "MwST_Satz"));
    };
    // Every receipt's document and kind: invoice, delivery note, Anlass.
    const auto belege = [this] {
        QStringList b;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT DISTINCT Rechnung_Nr, "
                                                          "Lieferschein_Nr, Anlass FROM "
                                                          "Bareingang"));
             !rs.Eof(); rs.MoveNext())
            b << QStringLiteral("R%1 L%2 %3")
                     .arg(rs.Fields(0).Value().toLongLong())
                     .arg(rs.Fields(1).Value().isNull() ? QStringLiteral("-")
                                                        : rs.Fields(1).Value().toString())
                     .arg(rs.Fields(2).Value().toString());
        return b;
    };
    // A new sale of two lines at 19 % and 7 %, nothing received yet.
    const auto zwei_saetze = [this] {
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        this->hinzufuegen(this->zeile(this->cola, "2", "11.9", "10"));
        verkauf::TmpZeile z = this->zeile(this->heft, "1", "1.07", "1");
        z.mwst_satz = geld("7");
        this->hinzufuegen(z);
    };
    struct Fall
    {
        const char *art, *zahlung_status, *zahlung_art;
        bool rechnung;
        QStringList erwartet; // of invoice 1
        QStringList belege;
        QStringList lieferschein; // of delivery note 1 without an invoice
    };
    // 2 x 11,90 at 19 %: 23,80 with 3,80 VAT; 1 x 1,07 at 7 %: 0,07 VAT.
    const QStringList alles = {QStringLiteral("7 1.07 0.07"), QStringLiteral("19 23.8 3.8")};
    const QStringList zurueck = {QStringLiteral("7 -1.07 -0.07"), QStringLiteral("19 -23.8 -3.8")};
    const QStringList verkauf = {QStringLiteral("R1 L- Verkauf")};
    const Fall faelle[] = {
        {"Lagerverkauf", "GEBUCHT", "BAR", true, alles, verkauf, {}},
        {"Barverkauf", "GEBUCHT", " bar ", true, alles, verkauf, {}},
        {"Lagerverkauf", "GEBUCHT", "EC", true, {}, {}, {}},
        {"Lagerverkauf", "OFFEN", "BAR", true, {}, {}, {}},
        // A delivery note only: the cash is received now, under the note.
        {"Lagerverkauf", "GEBUCHT", "BAR", false, {}, {QStringLiteral("R0 L1 Verkauf")}, alles},
        {"Lagerverkauf", "OFFEN", "BAR", false, {}, {}, {}},
        // A cancellation paid back in cash gives its total back, whatever payment status the
        // sale's hidden invoicing box still holds; paid back otherwise it moves no cash.
        {"Storno", "GEBUCHT", "BAR", true, zurueck, {QStringLiteral("R1 L- Storno")}, {}},
        {"Storno", "OFFEN", "BAR", true, zurueck, {QStringLiteral("R1 L- Storno")}, {}},
        {"Storno", "OFFEN", "BAR", false, zurueck, {QStringLiteral("R1 L- Storno")}, {}},
        {"Storno", "GEBUCHT", "EC", true, {}, {}, {}},
        {"Storno", "GEBUCHT", "Überweisung", true, {}, {}, {}},
        {"Storno", "OFFEN", "Überweisung", true, {}, {}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + " " + f.zahlung_status + " " + f.zahlung_art
                     + (f.rechnung ? "" : " Lieferschein"));
        zwei_saetze();
        verkauf::Verkaufsabschluss a = this->abschluss(QString::fromLatin1(f.art));
        a.zahlung_status = QString::fromLatin1(f.zahlung_status);
        a.zahlung_art = QString::fromUtf8(f.zahlung_art);
        a.rechnung_erstellen = f.rechnung;
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        EXPECT_EQ(eingang(), f.erwartet);
        EXPECT_EQ(belege(), f.belege);
        EXPECT_EQ(this->betraege(QStringLiteral("SELECT MwST_Satz, SUM(Betrag), "
                                                "SUM(Umsatzsteuer) FROM Bareingang WHERE "
                                                "Lieferschein_Nr = 1 AND Rechnung_Nr = 0 GROUP "
                                                "BY MwST_Satz ORDER BY MwST_Satz")),
                  f.lieferschein);
        // The payment kind of a cancellation names how the money went back, in cash or not.
        if (f.art == std::string("Storno")) {
            EXPECT_EQ(this->text(QStringLiteral("SELECT Zahlung_Art FROM Rechnung")),
                      QString::fromUtf8(f.zahlung_art));
        }
    }

    // Continued from the journal: the invoice's own payment decides, the window's does not.
    const struct
    {
        const char *zahlung_status, *zahlung_art;
        QStringList erwartet;
    } weiter[] = {
        {"GEBUCHT", "BAR", {QStringLiteral("7 1.07 0.07"), QStringLiteral("19 27.37 4.37")}},
        {"OFFEN", "BAR", {}},
        {"GEBUCHT", "Überweisung", {}},
    };
    for (const auto &w : weiter) {
        SCOPED_TRACE(std::string("weiter ") + w.zahlung_status + " " + w.zahlung_art);
        zwei_saetze();
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.rechnung_status = QStringLiteral("OFFEN");
        a.zahlung_status = QString::fromUtf8(w.zahlung_status);
        a.zahlung_art = QString::fromUtf8(w.zahlung_art);
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);

        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        this->hinzufuegen(this->zeile(this->cola, "1", "3.57", "3")); // 0,57 VAT
        a = this->abschluss();
        a.rechnung_nr = 1;
        a.lieferschein_nr = 1;
        a.zahlung_status = QStringLiteral("GEBUCHT");
        a.zahlung_art = QStringLiteral("BAR");
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        EXPECT_EQ(eingang(), w.erwartet);
    }
}

// The cash of a delivery note sold without an invoice goes with the note into its invoice: the
// invoice is paid in cash by it and takes no second receipt for the same money. A note keeps how
// its sale was paid: joined with a note paid by card, the invoice is asked for its kind, is paid,
// and holds only the cash the cash note took; a note sold with its invoice keeps no payment.
TYPED_TEST(VerkaufBuchung, BargeldDesLieferscheinsGehtInDieRechnung)
{
    const auto summe = [this](const QString &bedingung) {
        return this->dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE ")
                             + bedingung);
    };
    const auto lieferschein = [this](const char *menge, const char *zahlung_art) {
        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        this->hinzufuegen(this->zeile(this->cola, menge, "11.9", "10"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.rechnung_erstellen = false;
        a.zahlung_status = QStringLiteral("GEBUCHT");
        a.zahlung_art = QString::fromLatin1(zahlung_art);
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(e.ausgang, Ausgang::gebucht);
        return e.lieferschein_nr;
    };
    const auto berechnen = [this](qint64 ls, QList<qint64> weitere, const char *antwort = "") {
        belege::Rechnungsauftrag r;
        r.zahlung_art = QString::fromUtf8(antwort);
        r.lieferschein = ls;
        r.weitere = std::move(weitere);
        r.kunde = this->meier;
        r.mandant = 1;
        r.status = QStringLiteral("OFFEN");
        r.zahlung_status = QStringLiteral("OFFEN");
        return belege::rechnung_aus_lieferscheinen(r);
    };
    const auto kopf = [this](qint64 nr) -> QString {
        return this->text(QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Rechnung_Nr "
                                         "= %1")
                              .arg(nr))
            + QLatin1Char(' ')
            + this->text(
                QStringLiteral("SELECT Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = %1").arg(nr));
    };
    this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
    verkauf::tmp_tabelle_loeschen(this->tabelle);

    // 2 x 11,90 in cash: in the cash book now, then the invoice's.
    const qint64 bar = lieferschein("2", "BAR");
    EXPECT_DOUBLE_EQ(summe(QStringLiteral("Rechnung_Nr = 0 AND Lieferschein_Nr = %1").arg(bar)),
                     23.8);
    const belege::Rechnungsergebnis r = berechnen(bar, {});
    ASSERT_GT(r.rechnung_nr, 0) << r.meldung.toStdString();
    EXPECT_EQ(kopf(r.rechnung_nr), QStringLiteral("GEBUCHT BAR"));
    EXPECT_DOUBLE_EQ(summe(QStringLiteral("Rechnung_Nr = %1").arg(r.rechnung_nr)), 23.8);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang")), 1);
    belege::Zahlungsbuchung z;
    z.nummer = r.rechnung_nr;
    z.zahlung_art = z.zahlung_art_bestaetigt = QStringLiteral("BAR");
    EXPECT_EQ(belege::zahlung_buchen(z, 1), belege::Buchungsausgang::bereits_bezahlt);
    EXPECT_DOUBLE_EQ(summe(QStringLiteral("1 = 1")), 23.8);

    // One note paid in cash (1 x 11,90), one by card (3 x 11,90): each keeps its payment; the
    // invoice of both needs its kind, is paid by the notes and holds only the 11,90 in cash.
    const qint64 teil = lieferschein("1", "BAR");
    const qint64 karte = lieferschein("3", "EC");
    const auto zahlung = [this](qint64 ls) -> QString {
        return this->text(QStringLiteral("SELECT Zahlung_Status FROM Lieferschein WHERE "
                                         "Lieferschein_Nr = %1")
                              .arg(ls))
            + QLatin1Char(' ')
            + this->text(QStringLiteral("SELECT Zahlung_Art FROM Lieferschein WHERE "
                                        "Lieferschein_Nr = %1")
                             .arg(ls));
    };
    EXPECT_EQ(zahlung(teil), QStringLiteral("GEBUCHT BAR"));
    EXPECT_EQ(zahlung(karte), QStringLiteral("GEBUCHT EC"));
    EXPECT_EQ(berechnen(teil, {karte}).meldung, belege::rechnung_zahlung_fehlt_text);
    const belege::Rechnungsergebnis beide = berechnen(teil, {karte}, "EC");
    ASSERT_GT(beide.rechnung_nr, 0) << beide.meldung.toStdString();
    EXPECT_EQ(kopf(beide.rechnung_nr), QStringLiteral("GEBUCHT EC"));
    z.nummer = beide.rechnung_nr;
    EXPECT_EQ(belege::zahlung_buchen(z, 1), belege::Buchungsausgang::bereits_bezahlt);
    EXPECT_DOUBLE_EQ(summe(QStringLiteral("Rechnung_Nr = %1").arg(beide.rechnung_nr)), 11.9);
    EXPECT_DOUBLE_EQ(summe(QStringLiteral("1 = 1")), 23.8 + 11.9);

    // Sold with its invoice: the payment is the invoice's.
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->cola, "1", "11.9", "10"));
    const verkauf::Abschlussergebnis mit = verkauf::verkauf_abschliessen(this->abschluss());
    ASSERT_EQ(mit.ausgang, Ausgang::gebucht);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE Lieferschein_Nr "
                                        "= %1 AND Zahlung_Status IS NULL AND Zahlung_Art IS NULL")
                             .arg(mit.lieferschein_nr)),
              1);
}

// The lines of an open invoice paid in cash changed afterwards: the difference is taken or paid
// back in the same booking, so the cash follows the lines; an invoice not paid in cash takes none.
TYPED_TEST(VerkaufBuchung, KorrekturDerBezahltenRechnungBuchtDenUnterschied)
{
    struct Schritt
    {
        const char *was; // "Menge n", or "loeschen"
        double bar_danach; // what came in cash for the invoice in all
    };
    const struct
    {
        const char *zahlung_status, *zahlung_art;
        bool bar;
    } arten[] = {{"GEBUCHT", "BAR", true}, {"GEBUCHT", "EC", false}, {"OFFEN", "BAR", false}};
    for (const auto &art : arten) {
        SCOPED_TRACE(std::string(art.zahlung_status) + " " + art.zahlung_art);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        // 2 x 11,90 gross at 19 % and 1 x 1,07 at 7 %.
        this->hinzufuegen(this->zeile(this->cola, "2", "11.9", "10"));
        verkauf::TmpZeile z = this->zeile(this->heft, "1", "1.07", "1");
        z.mwst_satz = geld("7");
        this->hinzufuegen(z);
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.rechnung_status = QStringLiteral("OFFEN");
        a.zahlung_status = QString::fromLatin1(art.zahlung_status);
        a.zahlung_art = QString::fromLatin1(art.zahlung_art);
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        ASSERT_EQ(e.ausgang, Ausgang::gebucht);
        const qint64 cola_zeile =
            this->zahl(QStringLiteral("SELECT ID FROM Verkauf WHERE ART_ID = %1").arg(this->cola));
        const qint64 heft_zeile =
            this->zahl(QStringLiteral("SELECT ID FROM Verkauf WHERE ART_ID = %1").arg(this->heft));
        const auto menge = [&](const char *n) {
            return belege::posten_aendern(belege::rechnungen(), e.rechnung_nr, 1, cola_zeile,
                                          QStringLiteral("Menge"), QString::fromLatin1(n));
        };
        // Expected by the operations: 11,90 a piece of Cola, 1,07 the Heft line.
        ASSERT_TRUE(menge("1").ok());
        this->pruefen_bar(art.bar ? 11.9 + 1.07 : 0, art.bar);
        ASSERT_TRUE(menge("3").ok());
        this->pruefen_bar(art.bar ? 3 * 11.9 + 1.07 : 0, art.bar);
        ASSERT_TRUE(
            belege::posten_loeschen(belege::rechnungen(), e.rechnung_nr, 1, heft_zeile).ok());
        this->pruefen_bar(art.bar ? 3 * 11.9 : 0, art.bar);
        ASSERT_TRUE(belege::alle_posten_loeschen(belege::rechnungen(), e.rechnung_nr, 1).ok());
        this->pruefen_bar(0, art.bar);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Anlass = "
                                            "'Korrektur'")),
                  art.bar ? 4 : 0);
    }
}

// The lock order of every booking: the numbers, then the customer's row (its data and its price
// group), then every article of the sale at once, its bundle parts included, and only then the
// first write of an article.
TYPED_TEST(VerkaufBuchung, SperrfolgeNummernKundeArtikel)
{
    this->hinzufuegen(this->zeile(this->set, "1", "30", "25.21"));
    verkauf::TmpZeile z = this->zeile(this->heft, "1", "2", "1.68");
    z.einzelne_sn = QStringLiteral("SN-7");
    this->hinzufuegen(z);
    this->hinzufuegen(this->zeile(this->cola, "2", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    verkauf::kundenfeld(a.kundenfelder, 107) = QStringLiteral("Meier");
    a.kundenfelder_stand = a.kundenfelder;
    verkauf::kundenfeld(a.kundenfelder, 111) = QStringLiteral("Neustadt");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessageContaining(QStringLiteral("Sollen diese Änderrungen nun ebenfalls mit "
                                                   "gespeichert werden?"),
                                    forms::vbYes, QStringLiteral("Kundendaten aktualisieren"));
    QStringList befehle;
    ado::setExecuteProbe([&befehle](const QString &sql) { befehle << sql.simplified(); });
    ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
    ado::setExecuteProbe({});
    EXPECT_TRUE(dialoge.verify());

    const auto erste = [&befehle](const QStringList &anfaenge) {
        for (int i = 0; i < befehle.size(); ++i)
            for (const QString &anfang : anfaenge)
                if (befehle.at(i).startsWith(anfang, Qt::CaseInsensitive))
                    return i;
        return -1;
    };
    const auto letzte = [&befehle](const QStringList &anfaenge) {
        for (int i = int(befehle.size()) - 1; i >= 0; --i)
            for (const QString &anfang : anfaenge)
                if (befehle.at(i).startsWith(anfang, Qt::CaseInsensitive))
                    return i;
        return -1;
    };
    const QStringList kunde = {QStringLiteral("UPDATE Kunden")};
    // The lock alone, or with the stock and the store rows.
    const QStringList sperre = {QStringLiteral("SELECT ID FROM Artikel WHERE ID IN"),
                                QStringLiteral("SELECT a.ID, a.Bestand, a.Hauptlager")};
    const QStringList artikelschreiben = {
        QStringLiteral("UPDATE Artikel"), QStringLiteral("INSERT INTO Artikel"),
        QStringLiteral("DELETE FROM Artikel"), QStringLiteral("INSERT INTO Bestandsaenderungen")};
    const int nummern = letzte({QStringLiteral("UPDATE Nummernvergabe"),
                                QStringLiteral("INSERT INTO Nummernvergabe"),
                                QStringLiteral("SELECT Nummer FROM Nummernvergabe")});
    ASSERT_GE(erste(kunde), 0);
    ASSERT_GE(erste(sperre), 0);
    ASSERT_GE(erste(artikelschreiben), 0);
    EXPECT_LT(nummern, erste(kunde));
    EXPECT_LT(letzte(kunde), erste(sperre));
    EXPECT_LT(erste(sperre), erste(artikelschreiben));
    // One lock for all four rows: the three articles and the bundle's part.
    EXPECT_EQ(befehle.at(erste(sperre)).count(QLatin1Char('?')), 4);
    EXPECT_EQ(letzte(sperre), erste(sperre));
    // The lines in the order entered.
    QStringList reihenfolge;
    for (ado::Recordset rs =
             [] {
                 ado::Connection v;
                 Public::verbindung_oeffnen(v);
                 return v.Execute(
                     QStringLiteral("SELECT ART_ID, Lagerort, EINZELNE_SN FROM Verkauf "
                                    "ORDER BY ID"));
             }();
         !rs.Eof(); rs.MoveNext())
        reihenfolge << rs.Fields(0).Value().toString() + QLatin1Char(' ')
                + rs.Fields(1).Value().toString() + QLatin1Char(' ')
                + rs.Fields(2).Value().toString();
    EXPECT_EQ(reihenfolge,
              (QStringList {QStringLiteral("%1 Lager 1 ").arg(this->set),
                            QStringLiteral("%1 Lager 1 SN-7").arg(this->heft),
                            QStringLiteral("%1 Lager 1 ").arg(this->cola)}));
    this->bestand_gleich_protokoll();
}

// After a TOTAL whose outcome could not be told, the user changes the sale and presses TOTAL
// again: the old booking is looked up first. Stored, the sale is done as it stood then and the
// user hears that the change was not stored; not stored, the changed sale books under a new
// key; unchanged, the stored sale is reported without a word.
TYPED_TEST(VerkaufBuchung, GeaenderterVerkaufNachUnbekanntemAusgang)
{
    struct Fall
    {
        const char *name;
        bool gespeichert; // the lost commit went through
        bool aendern; // a line added before the second TOTAL
        int zeilen; // stored afterwards
        bool neuer_schluessel;
        const char *meldung; // with the second TOTAL
    };
    const Fall faelle[] = {
        {"gespeichert, geändert", true, true, 1, false,
         "Der Verkauf war bereits gespeichert, so wie er vor Ihrer letzten Änderung stand: "
         "Rechnung Nr. 1, Lieferschein Nr. 1. Ihre spätere Änderung wurde nicht gespeichert; "
         "bitte erfassen Sie sie als neuen Verkauf."},
        {"gespeichert, unverändert", true, false, 1, false, ""},
        {"nicht gespeichert, geändert", false, true, 2, true, ""},
        {"nicht gespeichert, unverändert", false, false, 1, false, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.schluessel = Public::buchungsschluessel_neu();
        verkauf::Abschlussergebnis erste;
        {
            const VerloreneAntwort verloren(f.gespeichert);
            erste = verkauf::verkauf_abschliessen(a);
        }
        ASSERT_EQ(erste.ausgang, Ausgang::fehlgeschlagen);
        EXPECT_EQ(erste.meldung, Public::buchung_ausgang_unbekannt_text);
        EXPECT_EQ(erste.schluessel, a.schluessel);
        ASSERT_FALSE(erste.stand_unbekannt.isEmpty());
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
                  f.gespeichert ? 1 : 0);

        if (f.aendern)
            this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
        a.schluessel = erste.schluessel;
        a.stand_unbekannt = erste.stand_unbekannt;
        const verkauf::Abschlussergebnis zweite = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(zweite.ausgang, Ausgang::gebucht);
        EXPECT_EQ(zweite.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(std::tuple(zweite.rechnung_nr, zweite.lieferschein_nr, zweite.kunden_id),
                  std::tuple(qint64 {1}, qint64 {1}, this->meier));
        EXPECT_EQ(zweite.schluessel != a.schluessel, f.neuer_schluessel);
        EXPECT_TRUE(zweite.stand_unbekannt.isEmpty());
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), f.zeilen);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
        this->geschlossen_pruefen();
        this->bestand_gleich_protokoll();
    }
}

// The first TOTAL's COMMIT held on the way past the booking's bound (the link down and back
// before the server ends the transaction), the user adds a line and presses TOTAL again, and the
// held COMMIT arrives: the look for the old key waits for it and finds it stored; the sale is
// done as it stood, once, and the user hears that the change was not stored.
TYPED_TEST(VerkaufBuchung, GeaenderterVerkaufNachSpaetemCommit)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.schluessel = Public::buchungsschluessel_neu();
    GehaltenerCommit netz;
    verkauf::Abschlussergebnis erste;
    {
        const ado::WaitBound kurz(std::chrono::seconds(2));
        erste = verkauf::verkauf_abschliessen(a);
    }
    ASSERT_EQ(erste.ausgang, Ausgang::fehlgeschlagen);
    ASSERT_EQ(erste.meldung, Public::buchung_ausgang_unbekannt_text);
    netz.zurueck();

    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    a.schluessel = erste.schluessel;
    a.stand_unbekannt = erste.stand_unbekannt;
    a.aufgegeben = erste.aufgegeben;
    std::future<verkauf::Abschlussergebnis> zweite_f = std::async(std::launch::async, [&] {
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        ado::pool::releaseIdle();
        return e;
    });
    GehaltenerCommit::warten_bis_einer_wartet();
    netz.loslassen();
    const verkauf::Abschlussergebnis zweite = zweite_f.get();
    EXPECT_EQ(zweite.ausgang, Ausgang::gebucht);
    EXPECT_EQ(zweite.meldung,
              QStringLiteral("Der Verkauf war bereits gespeichert, so wie er vor Ihrer letzten "
                             "Änderung stand: Rechnung Nr. 1, Lieferschein Nr. 1. Ihre spätere "
                             "Änderung wurde nicht gespeichert; bitte erfassen Sie sie als neuen "
                             "Verkauf."));
    EXPECT_EQ(std::tuple(zweite.rechnung_nr, zweite.lieferschein_nr),
              std::tuple(qint64 {1}, qint64 {1}));
    EXPECT_TRUE(zweite.aufgegeben.isEmpty());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
    this->geschlossen_pruefen();
    this->bestand_gleich_protokoll();
}

// A changed sale books under a new key and gives up the key it was sent under before. Was the
// old one stored after all (its commit came after the look), the changed one books nothing, and
// the user hears that the sale was stored as it stood before the change.
TYPED_TEST(VerkaufBuchung, AufgegebenerSchluesselDochGespeichert)
{
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.schluessel = Public::buchungsschluessel_neu();
    {
        const VerloreneAntwort verloren(true);
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::fehlgeschlagen);
    }
    ASSERT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
    this->hinzufuegen(this->zeile(this->heft, "1", "2", "1.68"));
    a.aufgegeben = {a.schluessel};
    a.schluessel = Public::buchungsschluessel_neu();
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    EXPECT_EQ(e.ausgang, Ausgang::gebucht);
    EXPECT_EQ(e.meldung,
              QStringLiteral("Der Verkauf war bereits gespeichert, so wie er vor Ihrer letzten "
                             "Änderung stand: Rechnung Nr. 1, Lieferschein Nr. 1. Ihre spätere "
                             "Änderung wurde nicht gespeichert; bitte erfassen Sie sie als neuen "
                             "Verkauf."));
    EXPECT_EQ(e.rechnung_nr, 1);
    EXPECT_TRUE(e.aufgegeben.isEmpty());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
    this->geschlossen_pruefen();
    this->bestand_gleich_protokoll();
}

// While the old outcome still cannot be told, TOTAL books nothing and says so again.
TYPED_TEST(VerkaufBuchung, UnbekannterAusgangBleibtUnbekannt)
{
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.schluessel = Public::buchungsschluessel_neu();
    a.stand_unbekannt = QStringLiteral("vorher");
    const QString vorher = this->stand();
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.contains(QLatin1String("FROM Buchungsschluessel")))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"),
                             QStringLiteral("Test"));
    });
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    ado::setExecuteProbe({});
    EXPECT_EQ(e.ausgang, Ausgang::fehlgeschlagen);
    EXPECT_EQ(e.meldung, Public::buchung_ausgang_unbekannt_text);
    EXPECT_EQ(e.schluessel, a.schluessel);
    EXPECT_EQ(e.stand_unbekannt, a.stand_unbekannt);
    EXPECT_EQ(this->stand(), vorher);
}

} // namespace buchungstest
