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

// With the cash-book switch only the cash received enters the cash book, when it is received,
// one row per rate with the next voucher numbers: a counter-sale invoice created "BAR" but not
// paid is cash turnover of its Z closing and no cash; its payment and the part payment of a till
// credit, both after that closing, reach the next one. Card, credit and transfer sales stay out.
TYPED_TEST(Zaehlung, KassenbuchNimmtNurBarErhaltenes)
{
    this->kassenbuch_oeffnen(QDate::currentDate(), "10");
    const qint64 unbezahlt = this->rechnung(
        QStringLiteral("BAR"),
        {{"Lagerverkauf", "19", "11.90", "10.00"}, {"Lagerverkauf", "0", "4.00", "4.00"}},
        QStringLiteral("ERSTELLT"), QStringLiteral("OFFEN"));
    const qint64 bar = this->rechnung(
        QStringLiteral("BAR"),
        {{"Barverkauf", " 7", "10.70", "10.00"}, {"Barverkauf", "5", "10.50", "10.00"}});
    this->bar_erhalten(bar, bareingang::anlass_verkauf);
    const qint64 kredit =
        this->rechnung(QStringLiteral("Kredit"), {{"Barverkauf", "19", "119.00", "100.00"}},
                       QStringLiteral("ERSTELLT"), QStringLiteral("OFFEN"));
    this->rechnung(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    this->rechnung(QStringLiteral("Überweisung"), {{"Barverkauf", "19", "119.00", "100.00"}});

    const abschluss::ZErgebnis z1 = this->z_abschluss(false, true);
    ASSERT_EQ(z1.stand, abschluss::ZErgebnis::gespeichert) << z1.meldung.toStdString();
    // Turnover by the heads' payment kind, cash by what came.
    EXPECT_EQ(z1.ergebnis[Abschnitt::Bar].gesamt.brutto, eur("37.10"));
    EXPECT_EQ(this->kassenzeilen_lesen(),
              QStringList({QStringLiteral("11 10.7 0.7 7"), QStringLiteral("12 10.5 0.5 5")}));

    this->bar_erhalten(unbezahlt, bareingang::anlass_zahlung);
    this->bar_erhalten(kredit, bareingang::anlass_kredit, eur("59.50"));
    const abschluss::ZErgebnis z2 = this->z_abschluss(true, true);
    ASSERT_EQ(z2.stand, abschluss::ZErgebnis::gespeichert) << z2.meldung.toStdString();
    EXPECT_FALSE(z2.ergebnis.verkaeufe_gefunden);
    // 11.90 + 59.50 at 19 %, their VAT 1.90 + 9.50; then 0 %.
    EXPECT_EQ(this->kassenzeilen_lesen(),
              QStringList({QStringLiteral("11 10.7 0.7 7"), QStringLiteral("12 10.5 0.5 5"),
                           QStringLiteral("13 71.4 11.4 19"), QStringLiteral("14 4 0 0")}));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE ZBON_Nr = 2")), 3);
    haelt(pruefung::kassenbuch_ist_bareingang(1, {1, 2}));
    haelt(pruefung::jeder_bareingang_in_einem_z(1));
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

    // Rate 2 set to 0: the zero-rated sales are counted once, so the sections still add up.
    abschluss::Ergebnis r;
    const abschluss::Saetze null_als_satz2 {QStringLiteral("19"), QStringLiteral("0")};
    r.gruppen = {{QStringLiteral("BAR"), QStringLiteral("Barverkauf"), eur("0"), eur("4"), eur("4"),
                  eur("0"), 1},
                 {QStringLiteral("BAR"), QStringLiteral("Barverkauf"), eur("19"), eur("11.90"),
                  eur("10"), eur("1.90"), 1}};
    for (int i = 0; i < abschluss::abschnittszahl; ++i)
        r.abschnitte[i] = abschluss::summen(r.gruppen, static_cast<Abschnitt>(i), null_als_satz2);
    EXPECT_EQ(r[Abschnitt::Bar].satz2.brutto, eur("4"));
    EXPECT_FALSE(r[Abschnitt::Bar].satz0.vorhanden);
    haelt(pruefung::abschnitte_ergeben_summe(r));
}

// The cash-book rows of the cash received: rate 1, rate 2, 0 %, the other rates, a line without
// rate last; a rate whose cash comes to nothing to the cent gets none. Rate 2 set to 0 makes the
// zero-rated cash its row, still one.
TEST(Kassenzeilen, ReihenfolgeDerSaetze)
{
    using bareingang::Anteil;
    const auto anteil = [](std::optional<const char *> satz, const char *brutto, const char *mwst) {
        return Anteil {satz ? std::optional(eur(*satz)) : std::nullopt, eur(brutto), eur(mwst)};
    };
    const QVector<Anteil> eingang = {
        anteil(std::nullopt, "3.00", "0"), anteil("0", "4.00", "0"),
        anteil("5", "10.50", "0.50"),      anteil("7", "10.70", "0.70"),
        anteil("16", "0.004", "0.001"),    anteil("19", "11.90", "1.90"),
    };
    const auto zeilen = [](const QVector<abschluss::Kassenzeile> &k) {
        QStringList z;
        for (const abschluss::Kassenzeile &e : k)
            z << QStringLiteral("%1/%2/%3")
                     .arg(e.einnahme.toText(), e.steuer.toText(),
                          e.satz ? e.satz->toText() : QStringLiteral("-"));
        return z;
    };
    EXPECT_EQ(zeilen(abschluss::kassenzeilen(eingang, {})),
              QStringList({"11.9/1.9/19", "10.7/0.7/7", "4/0/0", "10.5/0.5/5", "3/0/-"}));
    EXPECT_EQ(zeilen(abschluss::kassenzeilen(eingang, {QStringLiteral("19"), QStringLiteral("0")})),
              QStringList({"11.9/1.9/19", "4/0/0", "10.5/0.5/5", "10.7/0.7/7", "3/0/-"}));
}

} // namespace abschluss_test
