#include "main/closing/abschluss_pruefung.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/documents/rechnung_storno.h"
#include "main/sales/angebot_daten.h"
#include "tests/main/closing/abschluss_fixture.h"

#include <QSet>
#include <atomic>
#include <thread>

// Which invoices a closing counts and into which sections: every created invoice in exactly one
// Z closing, every sale in exactly one payment-kind and one VAT section, the cash book only cash.

namespace abschluss_test {

namespace pruefung = abschluss::pruefung;

namespace {

void haelt(const QStringList &fehler)
{
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

void setzen(const QString &sql, const QVariantList &werte)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(sql, werte);
}

// The invariants over what the Z closings `z` reported.
void invarianten(const std::vector<abschluss::Ergebnis> &z)
{
    haelt(pruefung::jede_rechnung_in_einem_z(1));
    for (const abschluss::Ergebnis &e : z) {
        haelt(pruefung::z_wie_berichtet(1, e));
        haelt(pruefung::abschnitte_ergeben_summe(e));
    }
    const QDate heute = QDate::currentDate();
    haelt(pruefung::z_ergeben_monat(1, heute.year(), heute.month()));
}

} // namespace

template<typename Art> class Zaehlung : public Abschluss<Art>
{
};
TYPED_TEST_SUITE(Zaehlung, Datenbankarten, Artname);

// A counter-sale invoice booked "OFFEN" before a Z closing and printed after it is counted by the
// next Z closing, though a later invoice was counted before; the X closing shows it without
// counting it.
TYPED_TEST(Zaehlung, OffenVorherGedrucktNachher)
{
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    const qint64 offen =
        this->buchen(QStringLiteral("EC"), {{"Lagerverkauf", "19", "23.80", "20"}});
    setzen(QStringLiteral("UPDATE Rechnung SET Status = 'OFFEN' WHERE Rechnung_Nr = ?"), {offen});
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "5.95", "5.00"}});

    const abschluss::ZErgebnis z1 = this->z_abschluss();
    ASSERT_EQ(z1.stand, abschluss::ZErgebnis::gespeichert) << z1.meldung.toStdString();
    EXPECT_EQ(z1.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("17.85"));
    EXPECT_FALSE(z1.ergebnis[Abschnitt::EC].gesamt.vorhanden);

    const auto vorher = belege::ausgabe_setzen([](const auto &, const auto &) { return true; });
    belege::Ausgabeauftrag druck;
    druck.nummer = offen;
    druck.status = QStringLiteral("OFFEN");
    EXPECT_TRUE(belege::beleg_ausgeben_buchen(belege::rechnungen(), druck, 1).gebucht);
    belege::ausgabe_setzen(vorher);

    for (int i = 0; i < 2; ++i) { // the X closing counts nothing
        const abschluss::Ergebnis x = abschluss::x_abschluss(1, {});
        EXPECT_EQ(x[Abschnitt::Gesamt].gesamt.brutto, eur("23.80"));
        EXPECT_EQ(x[Abschnitt::EC].gesamt.brutto, eur("23.80"));
    }
    const abschluss::ZErgebnis z2 = this->z_abschluss();
    ASSERT_EQ(z2.stand, abschluss::ZErgebnis::gespeichert) << z2.meldung.toStdString();
    EXPECT_EQ(z2.ergebnis.zbon_nr, 2);
    EXPECT_EQ(z2.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("23.80"));
    EXPECT_EQ(z2.ergebnis[Abschnitt::EC].gesamt.brutto, eur("23.80"));
    EXPECT_EQ(this->z_abschluss().stand, abschluss::ZErgebnis::keine_verkaeufe);
    EXPECT_EQ(this->zahl(
                  QStringLiteral("SELECT ZBON_Nr FROM Rechnung WHERE Rechnung_Nr = %1").arg(offen)),
              2);
    invarianten({z1.ergebnis, z2.ergebnis});
}

// A database of an older version: what its last Z closing counted (up to its invoice number, or
// before its time; invoice dates are whole days on MariaDB) stays counted by the first marking Z closing and every later one.
TYPED_TEST(Zaehlung, AeltererZBonZaehltEinmal)
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    struct Fall
    {
        const char *name;
        bool mit_nummer;
    };
    for (const Fall &f : {Fall {"bis Rechnungsnummer", true}, Fall {"bis Zeitpunkt", false}}) {
        SCOPED_TRACE(f.name);
        TestFixture::ausfuehren(QStringLiteral("DELETE FROM ZBON1"));
        TestFixture::ausfuehren(QStringLiteral("DELETE FROM Rechnung"));
        TestFixture::ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
        const qint64 alt = this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "1.19", "1"}});
        setzen(QStringLiteral("UPDATE Rechnung SET Rechnung_Datum = ? WHERE Rechnung_Nr = ?"),
               {jetzt.addDays(-2), alt});
        setzen(QStringLiteral("INSERT INTO ZBON1 (ID, Zeitraum_bis, Rechnung_Nr_bis) VALUES (1, ?, "
                              "?)"),
               {jetzt.addDays(-1), f.mit_nummer ? QVariant(alt) : QVariant()});
        const qint64 neu = this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "2.38", "2"}});
        setzen(QStringLiteral("UPDATE Rechnung SET Rechnung_Datum = ? WHERE Rechnung_Nr = ?"),
               {jetzt, neu});

        EXPECT_EQ(abschluss::x_abschluss(1, {})[Abschnitt::Gesamt].gesamt.brutto, eur("2.38"));
        const abschluss::ZErgebnis z1 = this->z_abschluss();
        ASSERT_EQ(z1.stand, abschluss::ZErgebnis::gespeichert) << z1.meldung.toStdString();
        EXPECT_EQ(z1.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("2.38"));
        this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "3.57", "3"}});
        const abschluss::ZErgebnis z2 = this->z_abschluss();
        ASSERT_EQ(z2.stand, abschluss::ZErgebnis::gespeichert) << z2.meldung.toStdString();
        EXPECT_EQ(z2.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("3.57"));
        EXPECT_EQ(z2.ergebnis.letzte_zbon_nr, z1.ergebnis.zbon_nr);
    }
}

// Two workstations start a Z closing at the same moment: the second waits for the first and
// finds nothing left to count; no invoice is counted twice.
TYPED_TEST(Zaehlung, ZweiArbeitsplaetzeZugleich)
{
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", " 7", "10.70", "10.00"}});
    std::atomic<bool> gestartet = false;
    abschluss::ZErgebnis zweiter;
    std::thread zweiter_platz;
    ado::setExecuteProbe([&](const QString &sql) {
        if (!sql.contains(QLatin1String("SET ZBON_Nr")) || gestartet.exchange(true))
            return;
        zweiter_platz = std::thread([&zweiter] {
            zweiter = TestFixture::z_abschluss();
            ado::pool::releaseIdle();
        });
    });
    const abschluss::ZErgebnis erster = this->z_abschluss();
    ado::setExecuteProbe({});
    ASSERT_TRUE(gestartet);
    zweiter_platz.join();
    ASSERT_EQ(erster.stand, abschluss::ZErgebnis::gespeichert) << erster.meldung.toStdString();
    EXPECT_EQ(erster.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("22.60"));
    EXPECT_EQ(zweiter.stand, abschluss::ZErgebnis::keine_verkaeufe)
        << zweiter.meldung.toStdString();
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 1);
    invarianten({erster.ergebnis});
}

// Every sale in exactly one payment-kind section: an invoice converted from a quote, an empty
// and a missing payment kind count under "alle anderen"; the cancellation of an EC sale takes
// it off the EC section.
TYPED_TEST(Zaehlung, ZahlungsabschnitteErgebenDieSumme)
{
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    const qint64 ec = this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    this->buchen(QStringLiteral("Kreditkarte"), {{"Barverkauf", " 7", "10.70", "10.00"}});
    this->buchen(QStringLiteral("Gutschein"), {{"Barverkauf", "0", "5.00", "5.00"}});
    const qint64 ohne = this->buchen(QStringLiteral("BAR"), {{"Auktion", "5", "10.50", "10.00"}});
    setzen(QStringLiteral("UPDATE Rechnung SET Zahlung_Art = NULL WHERE Rechnung_Nr = ?"), {ohne});
    const qint64 leer = this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "1.19", "1"}});
    setzen(QStringLiteral("UPDATE Rechnung SET Zahlung_Art = '' WHERE Rechnung_Nr = ?"), {leer});

    TestFixture::ausfuehren(QStringLiteral("INSERT INTO angebote_auftraege (Angebot_Nr, Ku_ID, "
                                           "Status, Mandant_ID) VALUES (1, 1, 'ERSTELLT', 1)"));
    TestFixture::ausfuehren(QStringLiteral(
        "INSERT INTO Angebote (Menge, Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, "
        "VK_GESAMT_netto, MwST_Satz, MwST, Angebot_Nr, Mandant_ID) VALUES (1, 'Angebot', 100, "
        "119, 119, 100, 19, 19, 1, 1)"));
    angebote::Umwandlung u;
    u.ansicht = *angebote::ansicht_aus(QStringLiteral("Angebote"));
    u.nummer = 1;
    u.mandant = 1;
    u.kunde = 1;
    ASSERT_TRUE(angebote::umwandeln(u).ok);

    belege::Stornoauftrag storno;
    storno.nummer = ec;
    storno.mandant = 1;
    const belege::Stornoergebnis s = belege::rechnung_stornieren(storno);
    ASSERT_EQ(s.art, belege::Stornoergebnis::Art::storniert);
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = %1")
                      .arg(s.neue_nummer)),
              QStringLiteral("EC"));

    const abschluss::Ergebnis x = abschluss::x_abschluss(1, {});
    const std::pair<Abschnitt, const char *> faelle[] = {
        {Abschnitt::Gesamt, "158.29"}, {Abschnitt::Bar, "11.90"},
        {Abschnitt::EC, "0"},          {Abschnitt::Kreditkarte, "10.70"},
        {Abschnitt::Paypal, "0"},      {Abschnitt::Ueberweisung, "0"},
        {Abschnitt::Kredit, "0"},      {Abschnitt::Rest, "135.69"}, // 5 + 10.50 + 1.19 + 119
    };
    for (const auto &[abschnitt, brutto] : faelle) {
        SCOPED_TRACE(static_cast<int>(abschnitt));
        EXPECT_EQ(x[abschnitt].gesamt.brutto, eur(brutto));
    }
    haelt(pruefung::abschnitte_ergeben_summe(x));
    const abschluss::ZErgebnis z = this->z_abschluss();
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
    invarianten({z.ergebnis});
}

// With the cash-book switch only the cash takings enter the cash book, one row per rate with the
// next voucher numbers; card, credit and transfer sales stay out.
TYPED_TEST(Zaehlung, KassenbuchNurBar)
{
    const QDate heute = QDate::currentDate();
    TestFixture::ausfuehren(QStringLiteral("INSERT INTO Kassenbuch1 (Beleg_Nr, STATUS, Monat, "
                                           "Jahr) VALUES ('9', 'OFFEN', '%1', '%2')")
                                .arg(Public::monat_name(heute.month()))
                                .arg(heute.year()));
    TestFixture::ausfuehren(QStringLiteral("INSERT INTO Kassenbuch1 (Beleg_Nr, STATUS, Monat, "
                                           "Jahr) VALUES ('10', 'OFFEN', '%1', '%2')")
                                .arg(Public::monat_name(heute.month()))
                                .arg(heute.year()));
    this->buchen(QStringLiteral("BAR"),
                 {{"Barverkauf", "19", "11.90", "10.00"},
                  {"Barverkauf", "0", "4.00", "4.00"},
                  {"Barverkauf", "5", "10.50", "10.00"}},
                 "30");
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    this->buchen(QStringLiteral("Kredit"), {{"Barverkauf", " 7", "107.00", "100.00"}});
    this->buchen(QStringLiteral("Überweisung"), {{"Barverkauf", "19", "119.00", "100.00"}});
    const abschluss::ZErgebnis z = this->z_abschluss(false, true);
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();

    struct Zeile
    {
        const char *beleg, *einnahme, *steuer, *satz;
    };
    const Zeile erwartet[] = {
        {"11", "11.90", "1.90", "19"}, {"12", "4.00", "0", "0"}, {"13", "10.50", "0.50", "5"}};
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT Beleg_Nr, Einnahme_in_Kasse, Umsatzsteuer, MwST_Satz, "
                       "Geschäftsvorfall FROM Kassenbuch1 WHERE Beleg_Nr NOT IN ('9', '10') "
                       "ORDER BY Beleg_Nr"));
    for (const Zeile &e : erwartet) {
        SCOPED_TRACE(e.beleg);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0).Value().toString(), QString::fromLatin1(e.beleg));
        EXPECT_EQ(Currency::fromVariant(rs.Fields(1).Value()), eur(e.einnahme));
        EXPECT_EQ(Currency::fromVariant(rs.Fields(2).Value()), eur(e.steuer));
        EXPECT_EQ(Currency::fromVariant(rs.Fields(3).Value()), eur(e.satz));
        EXPECT_EQ(rs.Fields(4).Value().toString(), QStringLiteral("Verkauf Einnahme"));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(z.ergebnis[Abschnitt::Bar].gesamt.brutto, eur("26.40"));
    haelt(pruefung::kassenbuch_ist_bar(1, {z.ergebnis}, {}));
    haelt(pruefung::belegnummern_einmal(1));
}

// Voucher numbers come from the core's allocation: after the highest stored one (its leading
// digits, as the program always read them), and two workstations drawing at once never get the
// same number.
TYPED_TEST(Zaehlung, Belegnummern)
{
    struct Fall
    {
        std::vector<const char *> gespeichert;
        qint64 naechste;
    };
    const Fall faelle[] = {
        {{}, 1}, {{"9", "10"}, 11}, {{" 12", "abc", ""}, 13}, {{"2024-17", "300"}, 2025}};
    Public::nummernvergabe_einrichten();
    for (const Fall &f : faelle) {
        TestFixture::ausfuehren(QStringLiteral("DELETE FROM Kassenbuch1"));
        TestFixture::ausfuehren(QStringLiteral("DELETE FROM Nummernvergabe"));
        for (const char *b : f.gespeichert)
            setzen(QStringLiteral("INSERT INTO Kassenbuch1 (Beleg_Nr) VALUES (?)"),
                   {QString::fromLatin1(b)});
        SCOPED_TRACE(f.naechste);
        EXPECT_EQ(Public::nummer_vergeben(Public::kassenbuchbelegnummern(1)).wert, f.naechste);
    }
    constexpr int runden = 10;
    QList<qint64> zahlen[2];
    std::thread platz[2];
    for (int i = 0; i < 2; ++i)
        platz[i] = std::thread([&zahlen, i] {
            for (int r = 0; r < runden; ++r)
                zahlen[i] << Public::nummer_vergeben(Public::kassenbuchbelegnummern(1)).wert;
            ado::pool::releaseIdle();
        });
    for (std::thread &t : platz)
        t.join();
    QSet<qint64> alle;
    for (const QList<qint64> &z : zahlen)
        for (qint64 n : z) {
            EXPECT_GT(n, 2025);
            alle.insert(n);
        }
    EXPECT_EQ(alle.size(), 2 * runden);
}

// Each VAT rate falls into one section: rate 1 before rate 2, so two boxes with one rate or a
// rate 2 of 0 never count a line twice (nor book zero-rated cash twice); a box without a rate
// takes nothing.
TEST(MwStAbschnitte, JederSatzEinmal)
{
    using abschluss::Satzteil;
    struct Fall
    {
        const char *satz1, *satz2;
        std::optional<const char *> satz;
        Satzteil teil;
    };
    const Fall faelle[] = {
        {"19", " 7", "19", Satzteil::satz1},
        {"19", " 7", "7", Satzteil::satz2},
        {"19", " 7", "0", Satzteil::satz0},
        {"19", " 7", "5", Satzteil::andere},
        {"19", " 7", std::nullopt, Satzteil::andere},
        {"19", "19", "19", Satzteil::satz1},
        {"19", "0", "0", Satzteil::satz2},
        {"19", "", "0", Satzteil::satz0},
        {"", "", "19", Satzteil::andere},
        {"7,5", " 7", "7.5", Satzteil::satz1},
        {"7,5", " 7", "7", Satzteil::satz2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.satz1) + "/" + f.satz2 + "/" + f.satz.value_or("ohne"));
        const abschluss::Saetze saetze {QString::fromLatin1(f.satz1), QString::fromLatin1(f.satz2)};
        EXPECT_EQ(abschluss::satzteil(f.satz ? std::optional(eur(*f.satz)) : std::nullopt, saetze),
                  f.teil);
    }

    // Rate 2 set to 0: the zero-rated cash taking is one cash-book row, not two.
    abschluss::Ergebnis r;
    const abschluss::Saetze null_als_satz2 {QStringLiteral("19"), QStringLiteral("0")};
    r.gruppen = {{QStringLiteral("BAR"), QStringLiteral("Barverkauf"), eur("0"), eur("4"), eur("4"),
                  eur("0"), 1},
                 {QStringLiteral("BAR"), QStringLiteral("Barverkauf"), eur("19"), eur("11.90"),
                  eur("10"), eur("1.90"), 1}};
    for (int i = 0; i < abschluss::abschnittszahl; ++i)
        r.abschnitte[i] = abschluss::summen(r.gruppen, static_cast<Abschnitt>(i), null_als_satz2);
    const QVector<abschluss::Kassenzeile> zeilen = abschluss::kassenzeilen(r, null_als_satz2);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].einnahme + zeilen[1].einnahme, eur("15.90"));
    haelt(pruefung::abschnitte_ergeben_summe(r));
}

} // namespace abschluss_test
