#include "main/closing/Rechnungsabschluss.h"
#include "main/core/fehlerprotokoll.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "platform/forms/listview.h"
#include "platform/printing/printer.h"
#include "tests/main/closing/abschluss_fixture.h"
#include "tests/main/exchange/designerpruefung.h"
#include "tests/main/shell/textbreite_messung.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QChart>
#include <QDir>
#include <QFile>
#include <QPieSeries>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

namespace abschluss_test {

TYPED_TEST_SUITE(Abschluss, Datenbankarten, Artname);

// Mixed payment kinds, change given, a return, a negative total and a sale of another company:
// every section of one closing, and the cash taken equals what was tendered less the change.
TYPED_TEST(Abschluss, AbschnitteEinerMischung)
{
    // Cash with change: 19 % and 7 %.
    this->buchen(QStringLiteral("BAR"),
                 {{"Barverkauf", "19", "11.90", "10.00"}, {"Barverkauf", " 7", "10.70", "10.00"}},
                 "50");
    this->buchen(QStringLiteral("EC"), {{"Lagerverkauf", "19", "23.80", "20.00"}});
    // Card: a return and a sale without VAT.
    this->buchen(QStringLiteral("Kreditkarte"),
                 {{"Storno", "19", "-11.90", "-10.00"}, {"Barverkauf", "0", "5.00", "5.00"}});
    // Cash paid out: a return alone, a negative total.
    this->buchen(QStringLiteral("BAR"), {{"storno", "7", "-10.70", "-10.00"}});
    // No known payment kind, another rate.
    this->buchen(QString(), {{"Auktion", "5", "10.50", "10.00"}});
    this->buchen(QStringLiteral("Kredit"), {{"Barverkauf", "19", "119.00", "100.00"}});
    // Another company's sale is no part of it.
    TestFixture::ausfuehren(QStringLiteral("UPDATE Rechnung SET Mandant_ID = 2 WHERE Rechnung_Nr "
                                           "= (SELECT MAX(Rechnung_Nr) FROM Verkauf)"));
    this->buchen(QStringLiteral("Paypal"), {{"Barverkauf", "19", "5.95", "5.00"}});

    const abschluss::Ergebnis r = abschluss::x_abschluss(1, {});
    struct Fall
    {
        Abschnitt abschnitt;
        const char *brutto, *netto, *mwst;
        bool vorhanden;
    };
    const Fall faelle[] = {
        {Abschnitt::Gesamt, "45.25", "40.00", "5.25", true},
        {Abschnitt::Bar, "11.90", "10.00", "1.90", true},
        {Abschnitt::EC, "23.80", "20.00", "3.80", true},
        {Abschnitt::Kreditkarte, "-6.90", "-5.00", "-1.90", true},
        {Abschnitt::Paypal, "5.95", "5.00", "0.95", true},
        {Abschnitt::Kredit, "0", "0", "0", false},
        {Abschnitt::Ueberweisung, "0", "0", "0", false},
        {Abschnitt::Rest, "10.50", "10.00", "0.50", true},
        {Abschnitt::Barverkauf, "33.55", "30.00", "3.55", true},
        {Abschnitt::Lagerverkauf, "23.80", "20.00", "3.80", true},
        {Abschnitt::Auktion, "10.50", "10.00", "0.50", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.abschnitt));
        const abschluss::Summe &s = r[f.abschnitt].gesamt;
        EXPECT_EQ(s.vorhanden, f.vorhanden);
        EXPECT_EQ(s.brutto, eur(f.brutto));
        EXPECT_EQ(s.netto, eur(f.netto));
        EXPECT_EQ(s.mwst, eur(f.mwst));
    }
    const abschluss::Abschnittssummen &alle = r[Abschnitt::Gesamt];
    EXPECT_EQ(alle.satz1.brutto, eur("29.75")); // 11.90 + 23.80 - 11.90 + 5.95
    EXPECT_EQ(alle.satz2.brutto, eur("0")); // 10.70 - 10.70: lines, sum zero
    EXPECT_TRUE(alle.satz2.vorhanden);
    EXPECT_EQ(alle.satz0.netto, eur("5.00"));
    EXPECT_EQ(alle.andere.mwst, eur("0.50"));
    EXPECT_EQ(alle.storno.brutto, eur("-22.60"));

    // Cash: what was tendered less the change, over the cash invoices.
    Currency bar;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (ado::Recordset rs = v.Execute(QStringLiteral(
             "SELECT Zahlung_gegeben, Zahlung_Wechselgeld FROM Rechnung WHERE Zahlung_Art = "
             "'BAR' AND Mandant_ID = 1"));
         !rs.Eof(); rs.MoveNext())
        bar += Currency::fromText(rs.Fields(0).Value().toString()).value()
            - Currency::fromText(rs.Fields(1).Value().toString()).value();
    EXPECT_EQ(r[Abschnitt::Bar].gesamt.brutto, bar);
}

// Payment kinds and sales types written in other cases or with trailing blanks still fall into
// their sections, on both kinds, and the sections still add up to the whole.
TYPED_TEST(Abschluss, SchreibweisenFallenInIhrenAbschnitt)
{
    struct Beleg
    {
        const char *zahlart;
        std::vector<Posten> posten;
    };
    const Beleg belege[] = {
        {"BAR", {{"Barverkauf", "19", "11.90", "10.00"}}},
        {"bar", {{"barverkauf ", "19", "2.38", "2.00"}, {"STORNO", "19", "-1.19", "-1.00"}}},
        {"Bar ", {{"BARVERKAUF", "7", "1.07", "1.00"}, {"Storno ", "7", "-2.14", "-2.00"}}},
        {"ec", {{"lagerverkauf", "19", "5.95", "5.00"}}},
        {"EC ", {{"Lagerverkauf  ", "0", "3.00", "3.00"}}},
    };
    // What each section must hold, from the rows as the test wrote them.
    const auto einfach = [](const char *text) {
        return QString::fromLatin1(text).trimmed().toLower();
    };
    Currency alle, bar, ec, barverkauf, lagerverkauf, storno;
    for (const Beleg &b : belege) {
        this->rechnung(QString::fromLatin1(b.zahlart), b.posten);
        for (const Posten &p : b.posten) {
            const Currency brutto = eur(p.brutto);
            alle += brutto;
            (einfach(b.zahlart) == QLatin1String("bar") ? bar : ec) += brutto;
            if (einfach(p.art) == QLatin1String("barverkauf"))
                barverkauf += brutto;
            else if (einfach(p.art) == QLatin1String("lagerverkauf"))
                lagerverkauf += brutto;
            else
                storno += brutto;
        }
    }
    const abschluss::ZErgebnis z = this->z_abschluss();
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
    const auto &r = z.ergebnis;
    EXPECT_EQ(r[Abschnitt::Gesamt].gesamt.brutto, alle);
    EXPECT_EQ(r[Abschnitt::Bar].gesamt.brutto, bar);
    EXPECT_EQ(r[Abschnitt::EC].gesamt.brutto, ec);
    EXPECT_FALSE(r[Abschnitt::Rest].gesamt.vorhanden);
    EXPECT_EQ(r[Abschnitt::Barverkauf].gesamt.brutto, barverkauf);
    EXPECT_EQ(r[Abschnitt::Lagerverkauf].gesamt.brutto, lagerverkauf);
    EXPECT_EQ(r[Abschnitt::Gesamt].storno.brutto, storno);
    EXPECT_EQ(r[Abschnitt::Bar].gesamt.brutto + r[Abschnitt::EC].gesamt.brutto,
              r[Abschnitt::Gesamt].gesamt.brutto);
}

// The groups a Z closing is made of, each payment kind, sales type and rate as written (other
// cases and blanks kept apart, Null apart from empty), from the lines of the invoices it counts
// alone: returns and several lines of one group add up, also from invoices far apart, an invoice
// counted by the Z closing before and one still open are none of it.
TYPED_TEST(Abschluss, GruppenDesZAbschlussAusSeinenZeilen)
{
    this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "99.00", "83.19"}});
    const abschluss::ZErgebnis vorher = this->z_abschluss();
    ASSERT_EQ(vorher.stand, abschluss::ZErgebnis::gespeichert) << vorher.meldung.toStdString();

    struct Beleg
    {
        const char *zahlart; // nullptr: Null
        std::vector<Posten> posten;
        const char *status = "ERSTELLT";
    };
    const Beleg belege[] = {
        {"BAR",
         {{"Barverkauf", "19", "11.90", "10.00"},
          {"Barverkauf", "19", "23.80", "20.00"},
          {"Barverkauf", "7", "10.70", "10.00"},
          {"Storno", "19", "-11.90", "-10.00"}}},
        {"bar", {{"Barverkauf", "19", "1.19", "1.00"}, {"Barverkauf ", "0", "4.00", "4.00"}}},
        {"EC", {{"Lagerverkauf", "7", "2.14", "2.00"}, {"Auktion", "5.5", "10.55", "10.00"}}},
        {"", {{"Barverkauf", "19", "5.95", "5.00"}}},
        {nullptr, {{"Barverkauf", "19", "3.57", "3.00"}}},
        {"EC", {{"Barverkauf", "19", "50.00", "42.02"}}, "OFFEN"},
    };
    // Read in one and, on MariaDB, in parts side by side; each closing after the one before.
    for (const qint64 je_teil : {abschluss::ZAuftrag {}.rechnungen_je_teil, qint64(1)}) {
        SCOPED_TRACE(je_teil);
        // Sales type and rate of one line of the last counted invoice become Null.
        const qint64 ohne_art_und_satz = this->rechnung(
            QStringLiteral("Kreditkarte"),
            {{"Barverkauf", "19", "1.00", "0.84"}, {"Barverkauf", "19", "2.00", "1.68"}});
        TestFixture::ausfuehren(QStringLiteral("UPDATE Verkauf SET Verkauf_Art = NULL, MwST_Satz = "
                                               "NULL WHERE Rechnung_Nr = %1 AND VK_GESAMT = 2")
                                    .arg(ohne_art_und_satz));

        using Schluessel = std::tuple<QString, bool, QString, bool, std::optional<Currency>>;
        struct Werte
        {
            Currency brutto, netto, mwst;
            qint64 zeilen = 0;
        };
        std::map<Schluessel, Werte> soll;
        const auto dazu = [&](const Schluessel &k, const Posten &p) {
            Werte &w = soll[k];
            w.brutto += eur(p.brutto);
            w.netto += eur(p.netto);
            w.mwst += eur(p.brutto) - eur(p.netto);
            ++w.zeilen;
        };
        // Twice: each group is in invoices far apart, which the parts add up.
        for (int runde = 0; runde < 2; ++runde)
            for (const Beleg &b : belege) {
                const qint64 nr =
                    this->rechnung(b.zahlart ? QString::fromLatin1(b.zahlart) : QStringLiteral("x"),
                                   b.posten, QString::fromLatin1(b.status));
                if (!b.zahlart)
                    TestFixture::ausfuehren(
                        QStringLiteral(
                            "UPDATE Rechnung SET Zahlung_Art = NULL WHERE Rechnung_Nr = %1")
                            .arg(nr));
                if (QLatin1String(b.status) != QLatin1String("ERSTELLT"))
                    continue;
                for (const Posten &p : b.posten)
                    dazu({QString::fromLatin1(b.zahlart), !b.zahlart, QString::fromLatin1(p.art),
                          false, eur(p.satz)},
                         p);
            }
        dazu({QStringLiteral("Kreditkarte"), false, QStringLiteral("Barverkauf"), false, eur("19")},
             {"", "", "1.00", "0.84"});
        dazu({QStringLiteral("Kreditkarte"), false, QString(), true, std::nullopt},
             {"", "", "2.00", "1.68"});

        const abschluss::ZErgebnis z = this->z_abschluss(false, false, {}, je_teil);
        ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
        std::map<Schluessel, Werte> ist;
        for (const abschluss::Gruppe &g : z.ergebnis.gruppen) {
            const Schluessel k {g.zahlung_art.toString(), g.zahlung_art.isNull(), g.verkauf_art,
                                g.verkauf_art.isNull(), g.satz};
            EXPECT_EQ(ist.count(k), 0u)
                << g.zahlung_art.toString().toStdString() << " " << g.verkauf_art.toStdString();
            ist[k] = {g.brutto, g.netto, g.mwst, g.zeilen};
        }
        EXPECT_EQ(ist.size(), soll.size());
        for (const auto &[k, w] : soll) {
            SCOPED_TRACE(std::get<0>(k).toStdString() + "/" + std::get<2>(k).toStdString() + "/"
                         + (std::get<4>(k) ? std::get<4>(k)->toText().toStdString() : "-"));
            const auto i = ist.find(k);
            ASSERT_NE(i, ist.end());
            EXPECT_EQ(i->second.brutto, w.brutto);
            EXPECT_EQ(i->second.netto, w.netto);
            EXPECT_EQ(i->second.mwst, w.mwst);
            EXPECT_EQ(i->second.zeilen, w.zeilen);
        }
    }
}

// The Z closings add up to all sales, each sale in exactly one; numbers come one after another;
// without sales nothing is stored and no number used until the user wants a closing anyway.
TYPED_TEST(Abschluss, ZAbschluesseDeckenJedenVerkaufEinmal)
{
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", " 7", "10.70", "10.00"}});
    const abschluss::ZErgebnis z1 = this->z_abschluss();
    ASSERT_EQ(z1.stand, abschluss::ZErgebnis::gespeichert) << z1.meldung.toStdString();
    EXPECT_EQ(z1.ergebnis.zbon_nr, 1);
    EXPECT_EQ(z1.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("22.60"));
    EXPECT_TRUE(z1.ergebnis.text.contains(QStringLiteral("\rZ-BON Nr.:  1\r")));

    const abschluss::ZErgebnis leer = this->z_abschluss();
    EXPECT_EQ(leer.stand, abschluss::ZErgebnis::keine_verkaeufe);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 1);

    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "5.95", "5.00"}});
    const abschluss::ZErgebnis z2 = this->z_abschluss();
    ASSERT_EQ(z2.stand, abschluss::ZErgebnis::gespeichert);
    EXPECT_EQ(z2.ergebnis.zbon_nr, 2);
    EXPECT_EQ(z2.ergebnis.letzte_zbon_nr, 1);
    EXPECT_EQ(z2.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("5.95"));

    const abschluss::ZErgebnis ohne = this->z_abschluss(true);
    ASSERT_EQ(ohne.stand, abschluss::ZErgebnis::gespeichert);
    EXPECT_EQ(ohne.ergebnis.zbon_nr, 3);
    EXPECT_EQ(abschluss::beschriftung(ohne.ergebnis[Abschnitt::Gesamt].gesamt.brutto,
                                      ohne.ergebnis[Abschnitt::Gesamt].gesamt.vorhanden),
              QStringLiteral("0,00"));

    // The stored receipt reads back as it was written.
    ASSERT_FALSE(z2.bon_datei.isEmpty());
    EXPECT_TRUE(z2.bon_datei.endsWith(QStringLiteral("_Nr2.bon")));
    EXPECT_EQ(abschluss::bon_lesen(z2.bon_datei), z2.ergebnis.text);
    QFile f(z2.bon_datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("\r\n"));
}

// A sale booked from a second connection while the Z closing runs waits for it and belongs to
// the next closing: none falls between two Z closings, none is counted twice.
TYPED_TEST(Abschluss, VerkaufWaehrendDesZAbschlusses)
{
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    std::atomic<bool> gestartet = false;
    std::thread zweite_kasse;
    ado::setExecuteProbe([&](const QString &sql) {
        if (!sql.contains(QLatin1String("AS zahlung, Verkauf.Verkauf_Art AS art"))
            || gestartet.exchange(true))
            return;
        zweite_kasse = std::thread([] {
            TestFixture::buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
            ado::pool::releaseIdle();
        });
    });
    const abschluss::ZErgebnis z1 = this->z_abschluss();
    ado::setExecuteProbe({});
    ASSERT_TRUE(gestartet);
    zweite_kasse.join();
    ASSERT_EQ(z1.stand, abschluss::ZErgebnis::gespeichert) << z1.meldung.toStdString();
    EXPECT_EQ(z1.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("11.90"));

    const abschluss::ZErgebnis z2 = this->z_abschluss();
    ASSERT_EQ(z2.stand, abschluss::ZErgebnis::gespeichert);
    EXPECT_EQ(z2.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("23.80"));
    EXPECT_EQ(z2.ergebnis[Abschnitt::EC].gesamt.brutto, eur("23.80"));
}

// A closing whose sums cannot be read (in one or in parts), or whose Z row is refused, stores
// nothing: no row, no cash-book row, no .bon file, no number used; the next closing gets
// number 1.
TYPED_TEST(Abschluss, FehlschlagSpeichertNichts)
{
    for (int i = 0; i < 3; ++i)
        this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    for (const char *teil : {"AS zahlung, Verkauf.Verkauf_Art AS art", "INSERT INTO ZBON1"})
        for (const qint64 je_teil : {abschluss::ZAuftrag {}.rechnungen_je_teil, qint64(1)}) {
            SCOPED_TRACE(teil);
            SCOPED_TRACE(je_teil);
            ado::setExecuteProbe([teil](const QString &sql) {
                if (sql.contains(QLatin1String(teil)))
                    throw ado::Error(-2147467259, QStringLiteral("verweigert"));
            });
            const abschluss::ZErgebnis z = this->z_abschluss(false, false, {}, je_teil);
            ado::setExecuteProbe({});
            EXPECT_EQ(z.stand, abschluss::ZErgebnis::fehlgeschlagen);
            EXPECT_TRUE(z.bon_datei.isEmpty());
            EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 0);
        }
    EXPECT_FALSE(QDir(abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad)).exists()
                 && !QDir(abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad))
                         .entryList(QDir::Files)
                         .isEmpty());
    const abschluss::ZErgebnis z = this->z_abschluss();
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert);
    EXPECT_EQ(z.ergebnis.zbon_nr, 1);
}

// A part of the sums that cannot be read is logged, and the closing reads them itself: stored
// with every line counted once.
TYPED_TEST(Abschluss, TeilNichtGelesenDerAbschlussLiestSelbst)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur MariaDB liest in Teilen";
    Currency brutto;
    for (int i = 1; i <= 6; ++i) {
        const Currency betrag = eur("1.19") * i;
        this->rechnung(i % 2 ? QStringLiteral("BAR") : QStringLiteral("EC"),
                       {{"Barverkauf", "19", betrag.toText().toLatin1().constData(), "0"}});
        brutto += betrag;
    }
    const std::thread::id hier = std::this_thread::get_id();
    std::atomic<int> verweigert = 0;
    ado::setExecuteProbe([&](const QString &sql) {
        if (std::this_thread::get_id() != hier && sql.contains(QLatin1String("SUM(brutto)"))
            && verweigert++ == 1)
            throw ado::Error(-2147467259, QStringLiteral("verweigert"));
    });
    const abschluss::ZErgebnis z = this->z_abschluss(false, false, {}, 1);
    ado::setExecuteProbe({});
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
    EXPECT_GT(verweigert.load(), 1);
    EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.brutto, brutto);
    EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.netto, Currency());
    qint64 zeilen = 0;
    for (const abschluss::Gruppe &g : z.ergebnis.gruppen)
        zeilen += g.zeilen;
    EXPECT_EQ(zeilen, 6);
    QFile protokoll(Public::fehlerprotokoll_pfad());
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly));
    EXPECT_TRUE(protokoll.readAll().contains("Teil der Z-BON Summen nicht gelesen: verweigert"));
}

// Month closings meet without a gap and without overlap: a sale at midnight of the 1st belongs to
// the new month only, one at the last second to the old one.
TYPED_TEST(Abschluss, MonatsgrenzeGehoertEinemMonat)
{
    const qint64 maerz = this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "1.19", "1"}});
    const qint64 april = this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "2.38", "2"}});
    const auto datum = [](qint64 nr, const QDateTime &zeit) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("UPDATE Rechnung SET Rechnung_Datum = ? WHERE Rechnung_Nr = ?"),
                  {zeit, nr});
    };
    datum(maerz, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    datum(april, QDateTime(QDate(2026, 4, 1), QTime(0, 0, 0)));
    const auto brutto = [](const abschluss::Zeitraum &z) {
        return abschluss::berechnen(abschluss::Art::Monat, 1, z, {},
                                    QDateTime::currentDateTime())[Abschnitt::Gesamt]
            .gesamt.brutto;
    };
    EXPECT_EQ(brutto(abschluss::monatszeitraum(2026, 3)), eur("1.19"));
    EXPECT_EQ(brutto(abschluss::monatszeitraum(2026, 4)), eur("2.38"));
    EXPECT_EQ(brutto(abschluss::jahreszeitraum(2026)), eur("3.57"));
}

// With the cash-book switch and no open cash-book month for the day of the closing (the book
// holds entries of an earlier month) nothing is stored and the user is told; the cash received
// stays for the closing after the month is opened. Without the switch the closing takes the
// receipts out of the cash book's way: a later closing with it books only what came after.
TYPED_TEST(Abschluss, KassenbuchMonatNichtOffen)
{
    uhr::setzen([] { return QDateTime(QDate(2026, 3, 15), QTime(18, 0)); });
    this->kassenbuch_oeffnen(QDate(2026, 2, 1));
    const qint64 erste =
        this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    this->bar_erhalten(erste, bareingang::anlass_verkauf);
    const abschluss::ZErgebnis abgelehnt = this->z_abschluss(false, true);
    EXPECT_EQ(abgelehnt.stand, abschluss::ZErgebnis::abgelehnt);
    EXPECT_EQ(abgelehnt.meldung,
              QStringLiteral("Der Z-BON wurde nicht erstellt: Im Kassenbuch ist der Monat März "
                             "2026 nicht offen. Bitte öffnen Sie zuerst im Kassenbuch den Monat "
                             "März 2026 oder entfernen Sie den Haken bei \"ZBON Summe auch in "
                             "Kassenbuch eintragen\". Es wurde nichts gespeichert."));
    EXPECT_TRUE(abgelehnt.bon_datei.isEmpty());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE ZBON_Nr IS NULL")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE ZBON_Nr IS NULL")),
              1);
    EXPECT_TRUE(this->kassenzeilen_lesen().isEmpty());

    this->kassenbuch_oeffnen(QDate(2026, 3, 1), "5");
    const abschluss::ZErgebnis z1 = this->z_abschluss(false, true);
    ASSERT_EQ(z1.stand, abschluss::ZErgebnis::gespeichert) << z1.meldung.toStdString();
    EXPECT_EQ(z1.ergebnis.zbon_nr, 1);
    EXPECT_EQ(this->kassenzeilen_lesen(), QStringList {QStringLiteral("6 11.9 1.9 19")});
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Monat FROM Kassenbuch1 WHERE Beleg_Nr = '6'")),
              QStringLiteral("März"));

    const qint64 zweite =
        this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "5.95", "5.00"}});
    this->bar_erhalten(zweite, bareingang::anlass_verkauf);
    const abschluss::ZErgebnis ohne = this->z_abschluss(false, false);
    ASSERT_EQ(ohne.stand, abschluss::ZErgebnis::gespeichert) << ohne.meldung.toStdString();
    EXPECT_EQ(
        this->zahl(
            QStringLiteral("SELECT ZBON_Nr FROM Bareingang WHERE Rechnung_Nr = %1").arg(zweite)),
        2);
    const qint64 dritte =
        this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", " 7", "1.07", "1.00"}});
    this->bar_erhalten(dritte, bareingang::anlass_verkauf);
    ASSERT_EQ(this->z_abschluss(false, true).stand, abschluss::ZErgebnis::gespeichert);
    EXPECT_EQ(this->kassenzeilen_lesen(),
              QStringList({QStringLiteral("6 11.9 1.9 19"), QStringLiteral("7 1.07 0.07 7")}));
}

// An invoice made of a delivery note paid in cash and one paid by card gets one payment kind;
// each note's lines count in the block of the kind the note was paid in, so the block "Bar"
// holds the cash the Z closing books into the cash book and "EC" what the card terminal took.
TYPED_TEST(Abschluss, LieferscheineZaehlenUnterIhrerZahlungsart)
{
    uhr::setzen([] { return QDateTime(QDate(2026, 3, 16), QTime(12, 0)); });
    this->kassenbuch_oeffnen(QDate(2026, 3, 1));
    const qint64 bar_rechnung =
        this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    this->bar_erhalten(bar_rechnung, bareingang::anlass_verkauf);
    // The notes as the counter sale leaves them: each with its payment, the cash one with the
    // cash its sale took.
    const struct
    {
        qint64 nr;
        const char *art, *brutto, *netto;
    } notizen[] = {{1, "BAR", "22.49", "18.90"}, {2, "EC", "31.39", "26.38"}};
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (const auto &n : notizen) {
            v.Execute(QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Rechnung_Nr, "
                                     "Lieferschein_Datum, Ku_ID, Status, Mandant_ID, "
                                     "Zahlung_Status, Zahlung_Art) VALUES (?, 0, ?, 1, 'OFFEN', 1, "
                                     "'GEBUCHT', ?)"),
                      {n.nr, uhr::heute(), QString::fromLatin1(n.art)});
            v.Execute(QStringLiteral("INSERT INTO Verkauf (Menge, Artikel_Bezeichnung, VK_GESAMT, "
                                     "VK_GESAMT_netto, MwST, MwST_Satz, Kunde_ID, Rechnung_Nr, "
                                     "Lieferschein_Nr, Verkauf_Art, Mandant_ID) VALUES (1, "
                                     "'Posten', ?, ?, ?, 19, 1, 0, ?, 'Lagerverkauf', 1)"),
                      {eur(n.brutto).toVariant(), eur(n.netto).toVariant(),
                       (eur(n.brutto) - eur(n.netto)).toVariant(), n.nr});
        }
        bareingang::buchen(v, 1, 0, bareingang::lieferschein_anteile(v, 1, 1),
                           bareingang::anlass_verkauf, uhr::jetzt(), 1);
    }
    belege::Rechnungsauftrag a;
    a.lieferschein = 1;
    a.weitere = {2};
    a.kunde = 1;
    a.mandant = 1;
    a.status = QStringLiteral("ERSTELLT");
    a.zahlung_status = QStringLiteral("GEBUCHT");
    a.zahlung_art = QStringLiteral("EC"); // the kind that paid the most, as the window proposes
    const belege::Rechnungsergebnis r = belege::rechnung_aus_lieferscheinen(a);
    ASSERT_GT(r.rechnung_nr, 0) << r.meldung.toStdString();
    ASSERT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = %1")
                      .arg(r.rechnung_nr)),
              QStringLiteral("EC"));

    const abschluss::ZErgebnis z = this->z_abschluss(false, true);
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
    const Currency bar = eur("11.90") + eur("22.49");
    const Currency bar_mwst = eur("1.90") + eur("3.59");
    EXPECT_EQ(z.ergebnis[Abschnitt::Bar].gesamt.brutto, bar);
    EXPECT_EQ(z.ergebnis[Abschnitt::Bar].gesamt.mwst, bar_mwst);
    EXPECT_EQ(z.ergebnis[Abschnitt::EC].gesamt.brutto, eur("31.39"));
    EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.brutto, bar + eur("31.39"));
    EXPECT_EQ(this->kassenzeilen_lesen(),
              QStringList {QStringLiteral("2 ") + bar.toText() + u' ' + bar_mwst.toText()
                           + QStringLiteral(" 19")});
}

// The closing text of a Z closing: its head, the section of all sales, the sum lines.
TEST(AbschlussText, KopfUndGesamtabschnitt)
{
    abschluss::Ergebnis r;
    r.art = abschluss::Art::Z;
    r.zbon_nr = 42;
    r.zeitraum.von_text = QStringLiteral("14.12.2026 18:00:00");
    r.zeitraum.bis_text = QStringLiteral("15.12.2026 17:59:01");
    abschluss::Abschnittssummen &alle = r.abschnitte[0];
    alle.gesamt = {eur("11.90"), eur("10"), eur("1.90"), true};
    alle.satz1 = alle.gesamt;
    const QString t =
        abschluss::abschluss_text(r, {}, QDateTime(QDate(2026, 12, 15), QTime(17, 59, 1)));
    const QString kopf = QStringLiteral(
        "ZBON  vom 15.12.2026 17:59:01\n\rZeitraum: \n14.12.2026 18:00:00 bis 15.12.2026 "
        "17:59:01\n\rZ-BON Nr.:  42\r___________________________________\r\r\n");
    EXPECT_TRUE(t.startsWith(kopf)) << t.toStdString();
    const QString gesamt = QStringLiteral(
        "  Zahlweisen)                \n#############################\n\n\nMwSt. Gesamt (0%, "
        "7%, 19%)\nbrutto:\t\t\t11,90€\nnetto:\t\t\t10,00€\nMwSt Summe:\t\t1,90€\n\nMwST  7%\n"
        "brutto  7 % : \t\t0,00€\nnetto  7  % :\t\t0,00€\nMwSt  7   % :\t\t0,00€\n\nMwST 19%\n"
        "brutto 19 % :\t\t11,90€\nnetto 19 % :\t\t10,00€\nMwSt 19 % :\t\t1,90€\n");
    EXPECT_TRUE(t.endsWith(gesamt)) << t.toStdString();

    // A payment kind without sales prints its block with 0,00, with VAT shown and without.
    abschluss::Einstellungen e;
    e.zahlungsarten = true;
    const QString ec =
        QStringLiteral("EC-Karte Zahlung alle Verkaufsarten:\n\nMwSt. Gesamt ( 7 % und 19 %)\n"
                       "brutto:\t\t\t0,00€\nnetto:\t\t\t0,00€\nMwSt Summe:\t\t0,00€\n\nMwST  7%\n"
                       "brutto  7 % : \t\t0,00€\nnetto  7  % :\t\t0,00€\nMwSt  7   % :\t\t0,00€\n");
    EXPECT_TRUE(abschluss::abschluss_text(r, e, {}).contains(ec));
    e.mwst_ausblenden = true;
    EXPECT_TRUE(abschluss::abschluss_text(r, e, {}).contains(
        QStringLiteral("EC-Karte Zahlung alle Verkaufsarten:\n\nGESAMT:\t\t\t0,00€\n")));
}

TEST(AbschlussText, SatzZahl)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"19", "19"}, {" 7", "7"}, {"7,5", "7.5"}, {"19 %", "19"}, {"", "0"}, {"x", "0"}};
    for (const auto &[text, zahl] : faelle)
        EXPECT_EQ(abschluss::satz_zahl(QString::fromLatin1(text)).toText(),
                  QString::fromLatin1(zahl))
            << text;
}

// The window: a stored value 2 of a check box counts as off, and the X closing fills the labels
// and the closing text.
TYPED_TEST(Abschluss, FensterXAbschluss)
{
    Public::config_ini_schreiben(QStringLiteral("Rechnungsabschluss"),
                                 QStringLiteral("Check_Zahlungsmethode_show"), QStringLiteral("2"));
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                          forms::vbYes, QStringLiteral("X-BON - durchführen"));
    auto *fenster = forms::instance<Rechnungsabschluss>();
    EXPECT_FALSE(fenster->Check_Zahlungsmethode_show->isChecked());
    fenster->cmd_X_BON_Click();
    EXPECT_EQ(fenster->summenlabel(QStringLiteral("lbl_brutto"))->text(), QStringLiteral("23,80"));
    EXPECT_EQ(fenster->summenlabel(QStringLiteral("lbl_brutto_16"))->text(),
              QStringLiteral("23,80"));
    EXPECT_EQ(fenster->summenlabel(QStringLiteral("lbl_brutto_7"))->text(), QStringLiteral("0,00"));
    // The listed line's gross, net and VAT in money form.
    ASSERT_EQ(fenster->grdDataGrid->model()->rowCount(), 1);
    for (const auto &[spalte, betrag] :
         {std::pair {0, "23,80"}, std::pair {1, "20,00"}, std::pair {2, "3,80"}})
        EXPECT_EQ(fenster->grdDataGrid->model()->index(0, spalte).data().toString(),
                  QString::fromLatin1(betrag))
            << spalte;
    // The list's headings show whole at their default widths, in both list forms.
    EXPECT_EQ(textbreite::kopfbefunde(fenster->grdDataGrid).join(u'\n').toStdString(), "");
    fenster->Option_Druckansicht_Detail(0)->click();
    dialoge.expectMessage(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                          forms::vbYes, QStringLiteral("X-BON - durchführen"));
    fenster->cmd_X_BON_Click();
    ASSERT_EQ(fenster->grdDataGrid->model()->rowCount(), 1);
    EXPECT_EQ(fenster->grdDataGrid->model()->index(0, 1).data().toString(),
              QStringLiteral("20,00"));
    EXPECT_EQ(textbreite::kopfbefunde(fenster->grdDataGrid).join(u'\n').toStdString(), "");
    EXPECT_FALSE(fenster->abschlusstext().contains(QStringLiteral("EC-Karte Zahlung")));
    EXPECT_TRUE(fenster->abschlusstext().startsWith(QStringLiteral("XBON  vom ")));
    EXPECT_EQ(fenster->lbl_ZBON->text(), QStringLiteral("0"));
    EXPECT_TRUE(fenster->verkaeufe_gefunden);
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// The designer export hands over the listed lines' condition (nothing before a closing); the
// second table piece with its blank lists no fields, the export still joins both tables.
TYPED_TEST(Abschluss, FensterDesignerExport)
{
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    const QString pfad = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/abschluss.csv");
    int geoeffnet = 0;
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        ++geoeffnet;
        designerpruefung::uebergabe_pruefen(d, QStringLiteral("Rechnungsabschluss"),
                                            QStringLiteral("Verkauf, Rechnung"), false);
        auto *fenster = forms::instance<Rechnungsabschluss>();
        EXPECT_EQ(d.SQL_Bedingung_CSV_EXP,
                  QStringLiteral(" WHERE ") + fenster->Positionen_Bedingung);
        EXPECT_TRUE(d.SQL_Bedingung_CSV_EXP.contains(QStringLiteral("Verkauf.Mandant_ID = 1")));
        for (int i = 1; i <= d.Tabelle_Ergebnis->ListItems.Count(); ++i) {
            const QString feld = d.Tabelle_Ergebnis->ListItems(i)->Text();
            EXPECT_TRUE(feld.startsWith(u"Verkauf.")) << feld.toStdString();
            if (feld.compare(QLatin1String("Verkauf.VK_Gesamt"), Qt::CaseInsensitive) == 0
                || feld.compare(QLatin1String("Verkauf.MwSt_Satz"), Qt::CaseInsensitive) == 0) {
                d.Tabelle_Ergebnis->setSelectedItem(d.Tabelle_Ergebnis->ListItems(i));
                d.cmd_uebernehme_selektierte_Adr_Click();
            }
        }
        d.txt_export_CSV->setText(pfad);
        d.cmd_uebernehmen_Click();
    });
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    fenster->CSV_Export_Neu(0)->click(); // no closing yet: nothing opens
    EXPECT_EQ(geoeffnet, 0);

    dialoge.expectMessage(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                          forms::vbYes, QStringLiteral("X-BON - durchführen"));
    fenster->cmd_X_BON_Click();
    dialoge.expectMessage(designerpruefung::exportiert_text(pfad), forms::vbNo,
                          QStringLiteral("Datenexport"));
    fenster->CSV_Export_Neu(0)->click();
    EXPECT_EQ(geoeffnet, 1);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("23,8;19;\r\n"));
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// "Rechnung anzeigen" belongs to the list of every sale line: shown with "ja", hidden with
// "nein"; with "ja" the selected line names its invoice. A list made with "nein" says it has no
// numbers instead of asking about an empty one.
TYPED_TEST(Abschluss, FensterRechnungAnzeigenFolgtDerPositionsliste)
{
    const qint64 nr = this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    EXPECT_TRUE(fenster->Option_Druckansicht_Detail(1)->isChecked());
    EXPECT_TRUE(fenster->cmd_Rechnung_anzeigen->isHidden());
    const auto x_bon = [&] {
        dialoge.expectMessage(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                              forms::vbYes, QStringLiteral("X-BON - durchführen"));
        fenster->cmd_X_BON_Click();
        ASSERT_EQ(fenster->grdDataGrid->model()->rowCount(), 1);
        fenster->grdDataGrid->setCurrentIndex(fenster->grdDataGrid->model()->index(0, 0));
    };
    x_bon();
    fenster->Option_Druckansicht_Detail(0)->click();
    EXPECT_FALSE(fenster->cmd_Rechnung_anzeigen->isHidden());
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Rechnungsabschluss"),
                                       QStringLiteral("Option_Druckansicht_Detail")),
              QStringLiteral("0"));
    dialoge.expectMessage(QStringLiteral("Die Liste zeigt keine Rechnungsnummern. Bitte "
                                         "erstellen Sie den Abschluss mit \"alle "
                                         "Verkaufspositionen auflisten\" auf \"ja\" erneut."),
                          forms::vbOK, QStringLiteral("Fehler"));
    fenster->cmd_Rechnung_anzeigen->click();
    x_bon();
    dialoge.expectMessage(
        QStringLiteral("Soll die Rechnung Nr. %1 jetzt angezeigt werden?").arg(nr), forms::vbNo,
        QString());
    fenster->cmd_Rechnung_anzeigen->click();
    fenster->Option_Druckansicht_Detail(1)->click();
    EXPECT_TRUE(fenster->cmd_Rechnung_anzeigen->isHidden());
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());

    // The stored "ja" shows the button at the next opening.
    Public::config_ini_schreiben(QStringLiteral("Rechnungsabschluss"),
                                 QStringLiteral("Option_Druckansicht_Detail"), QStringLiteral("0"));
    fenster = forms::instance<Rechnungsabschluss>();
    EXPECT_TRUE(fenster->Option_Druckansicht_Detail(0)->isChecked());
    EXPECT_FALSE(fenster->cmd_Rechnung_anzeigen->isHidden());
    fenster->Unload();
}

// Resizing sets the heights of the tab, its line list and the closing text from the window's
// height; widths stay.
TYPED_TEST(Abschluss, FensterGroesseFolgtDerHoehe)
{
    auto *fenster = forms::instance<Rechnungsabschluss>();
    fenster->show();
    const int breite_tab = fenster->SSTab1->width(), breite_text = fenster->RichTextBox1->width();
    for (const int hoehe : {forms::twips(12000), forms::twips(7000)}) {
        SCOPED_TRACE(hoehe);
        fenster->resize(fenster->width(), hoehe);
        QCoreApplication::processEvents();
        EXPECT_EQ(fenster->SSTab1->height(), hoehe - fenster->SSTab1->y() - forms::twips(600));
        // The list ends 50 twips above the tab's bottom, within its page.
        const QWidget *seite = fenster->grdDataGrid->parentWidget();
        EXPECT_EQ(fenster->grdDataGrid->height(),
                  std::min(fenster->SSTab1->height()
                               - fenster->grdDataGrid->mapTo(fenster->SSTab1, QPoint(0, 0)).y()
                               - forms::twips(50),
                           seite->height() - fenster->grdDataGrid->y()));
        EXPECT_LE(fenster->grdDataGrid->geometry().bottom(), seite->rect().bottom());
        EXPECT_GT(fenster->grdDataGrid->height(), forms::twips(1000));
        EXPECT_EQ(fenster->RichTextBox1->height(),
                  hoehe - fenster->RichTextBox1->y() - forms::twips(600));
        EXPECT_EQ(fenster->SSTab1->width(), breite_tab);
        EXPECT_EQ(fenster->RichTextBox1->width(), breite_text);
    }
    fenster->Unload();
}

// Output of a closing: "BON-direct-print" goes to the receipt printer with the German characters
// spelled out; the listed lines go into a CSV file under the proposed name; before any closing
// the invoice button asks for a line and the export does nothing.
TYPED_TEST(Abschluss, FensterAusgabe)
{
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    dialoge.expectMessage(QStringLiteral("Soll die Rechnung Nr.  jetzt angezeigt werden?"),
                          forms::vbYes, QString());
    dialoge.expectMessage(QStringLiteral("Bitte wählen Sie zuerst eine Artikelposition."),
                          forms::vbOK, QStringLiteral("Fehler"));
    fenster->cmd_Rechnung_anzeigen_Click();
    fenster->cmd_csv_export_Click();

    dialoge.expectMessage(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                          forms::vbYes, QStringLiteral("X-BON - durchführen"));
    fenster->cmd_X_BON_Click();
    // On a page printer the text goes out as shown, line for line, and nothing is added.
    const QString pdf = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/abschluss.pdf");
    printing::PdfTestPrinter drucker(QStringLiteral("Abschlussdrucker"), pdf);
    fenster->Combo_Drucker_Auswahl->setEditText(QStringLiteral("Abschlussdrucker"));
    fenster->cmd_drucken_Click();
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)),
              pdfwerkzeug::zeilen(fenster->RichTextBox1->toPlainText()));
    fenster->Combo_Drucker_Auswahl->setEditText(QStringLiteral("BON-direct-print"));
    fenster->cmd_drucken_Click();
    EXPECT_TRUE(fenster->abschlusstext().contains(QStringLiteral("Barverkaeufe+Lagerverkaeufe")));
    EXPECT_FALSE(fenster->abschlusstext().contains(QStringLiteral("ä")));

    // The chart shares the net sales at rate 1, rate 2 and 0 %; it is saved as a picture.
    const auto *torte = qobject_cast<QPieSeries *>(
        fenster->RMChart_Verkauf_7_16_Relation->chart()->series().value(0));
    ASSERT_NE(torte, nullptr);
    ASSERT_EQ(torte->count(), 3);
    EXPECT_EQ(torte->slices().at(0)->value(), 20.0);
    EXPECT_EQ(torte->slices().at(1)->value(), 0.0);
    const QString bild = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/Abschlüsse/export/Rechnungsabschluss.png");
    dialoge.expectMessage(QStringLiteral("Die Daten wurden nach ") + bild
                          + QStringLiteral(" exportiert."));
    fenster->cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click();
    EXPECT_TRUE(QFile::exists(bild));
    // A picture that cannot be written is told as such, never as exported.
    ASSERT_TRUE(QFile::remove(bild));
    ASSERT_TRUE(QDir().mkpath(bild)); // a folder in its place
    dialoge.expectMessage(QStringLiteral("Das Diagramm konnte nicht als ") + bild
                              + QStringLiteral(" gespeichert werden."),
                          forms::vbOK, QStringLiteral("Speichern"));
    fenster->cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click();
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);

    const QString name = QStringLiteral("Rechnungsabschluss_Mandant_1_")
        + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString pfad = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/Rechnungsabschluss/export/") + name + QStringLiteral(".csv");
    dialoge.expectInput(name, QStringLiteral("Bitte geben Sie einen Namen an...\r\r"),
                        QStringLiteral("Datei speichern"));
    dialoge.expectMessage(QStringLiteral("Die Daten wurden nach ") + pfad
                              + QStringLiteral(" exportiert. Soll das Zielverzeichnis jetzt im "
                                               "Explorer geöffnet werden?"),
                          forms::vbNo);
    fenster->cmd_csv_export_Click();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("23,8;20;3,8;19;\r\n"));
    fenster->Unload();
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Rechnungsabschluss"),
                                       Rechnungsabschluss::drucker_schluessel()),
              QStringLiteral("BON-direct-print"));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace abschluss_test
