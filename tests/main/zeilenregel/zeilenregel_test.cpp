// The same sale lines booked through every window that books them must be stored with the same
// figures: the till, the counter sale, a quote and its conversion into an invoice, and the
// quantity changed afterwards in an open invoice. The expected figures are worked out by hand
// from the prices (the comments show the steps); none comes from the program's line rule.

#include "main/core/einstellungen.h"
#include "main/documents/rechnung_daten.h"
#include "main/documents/rechnung_posten.h"
#include "main/sales/angebot_daten.h"
#include "main/till/kasse_buchung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/sales/buchung/buchung_fixture.h"
#include "tests/platform/ado/qt_print.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace zeilenregel_test {

using posten::Basis;
using text::Currency;

// One sale line as the shop set it: quantity and unit price (German), which side the price is,
// the rate.
struct Eingabe
{
    const char *menge;
    const char *preis;
    Basis basis;
    int satz;
};

// Gross, net and VAT of a line or of a rate's lines, worked out by hand.
struct Figuren
{
    const char *brutto, *netto, *mwst;
    QString text() const
    {
        return QString::fromUtf8(brutto) + u' ' + QString::fromUtf8(netto) + u' '
            + QString::fromUtf8(mwst);
    }
};

struct Satzsumme
{
    int satz;
    Figuren summe;
};

struct Fall
{
    const char *name;
    std::vector<bool> mwst_auf_gesamtpreis; // the settings the figures hold for
    const std::vector<Eingabe> *zeilen;
    std::vector<Figuren> figuren; // per line, in the lines' order
    std::vector<Satzsumme> saetze; // ascending
    // The position edit: the counter sale books line `geaendert` with quantity `gebucht`, the
    // open invoice's line then gets its quantity of the table.
    int geaendert;
    const char *gebucht;
};

Currency geld(const char *deutsch)
{
    return Currency::fromGermanText(QString::fromUtf8(deutsch)).value();
}

posten::Dezimal menge(const char *deutsch)
{
    return *posten::Dezimal::lesen(QString::fromUtf8(deutsch));
}

// The net unit price of a gross one to four places, half away from zero, as the counter sale's
// window shows it beside the gross one.
Currency netto_einzeln(const Eingabe &e)
{
    const qint64 z = geld(e.preis).tenThousandths() * 100;
    const qint64 nenner = 100 + e.satz;
    const qint64 rest = z % nenner;
    const qint64 auf = 2 * (rest < 0 ? -rest : rest) >= nenner ? (z < 0 ? -1 : 1) : 0;
    return Currency::fromTenThousandths(z / nenner + auf);
}

// A stored amount as the table writes it ("23,97"); one with more than cents shows all of it.
QString betrag(const Currency &c)
{
    return c.rounded(2) == c ? c.toGermanText(2, false) : c.toText();
}

// What a path left: each line's gross, net and VAT in the lines' order, and per rate the sums
// of its lines ("7 %: 5,99 5,60 0,39").
struct Gespeichert
{
    QStringList zeilen;
    QStringList saetze;
};

Gespeichert erwartet(const Fall &f)
{
    Gespeichert g;
    for (const Figuren &z : f.figuren)
        g.zeilen << z.text();
    for (const Satzsumme &s : f.saetze)
        g.saetze << QString::number(s.satz) + QStringLiteral(" %: ") + s.summe.text();
    return g;
}

// The counter-sale shop (customer Meier, an open sale) of the booking tests; the lines name no
// article, so no stock moves.
template<typename Art> class Zeilenregel : public buchungstest::Ladendaten<Art>
{
public:
    void TearDown() override
    {
        Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = lagerverkauf_;
        Public::MwSt_Summe_Gesamtpreis_Kasse = kasse_;
        buchungstest::Ladendaten<Art>::TearDown();
    }

    // The stored lines of `tabelle` where `nummernspalte` is `nummer`, in their order.
    static Gespeichert lesen(const QString &tabelle, const QString &nummernspalte, qint64 nummer)
    {
        Gespeichert g;
        std::map<qint64, std::array<Currency, 3>> saetze;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT VK_GESAMT, VK_GESAMT_netto, "
                                                          "MwSt, MwST_Satz FROM ")
                                               + tabelle + QStringLiteral(" WHERE ") + nummernspalte
                                               + QStringLiteral(" = ? AND Mandant_ID = 1 ORDER "
                                                                "BY ID"),
                                           {nummer});
             !rs.Eof(); rs.MoveNext()) {
            std::array<Currency, 3> z;
            for (int i = 0; i < 3; ++i)
                z[std::size_t(i)] = Currency::fromVariant(rs.Fields(i).Value()).value();
            g.zeilen << betrag(z[0]) + u' ' + betrag(z[1]) + u' ' + betrag(z[2]);
            const Currency satz = Currency::fromVariant(rs.Fields(3).Value()).value();
            auto &summe = saetze[satz.tenThousandths()];
            for (std::size_t i = 0; i < 3; ++i)
                summe[i] += z[i];
        }
        v.Close();
        for (const auto &[satz, s] : saetze)
            g.saetze << Currency::fromTenThousandths(satz).toText() + QStringLiteral(" %: ")
                    + betrag(s[0]) + u' ' + betrag(s[1]) + u' ' + betrag(s[2]);
        return g;
    }
    static Gespeichert verkauf(qint64 rechnung_nr)
    {
        return lesen(QStringLiteral("Verkauf"), QStringLiteral("Rechnung_Nr"), rechnung_nr);
    }
    static QVector<qint64> zeilen_ids(qint64 rechnung_nr)
    {
        QVector<qint64> ids;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID FROM Verkauf WHERE "
                                                          "Rechnung_Nr = ? AND Mandant_ID = 1 "
                                                          "ORDER BY ID"),
                                           {rechnung_nr});
             !rs.Eof(); rs.MoveNext())
            ids << rs.Fields(0).Value().toLongLong();
        v.Close();
        return ids;
    }

    // --- The paths ------------------------------------------------------------------------

    // The till: the sale paid by card.
    qint64 kasse(const Fall &f) const
    {
        kasse::Buchung b;
        for (const Eingabe &e : *f.zeilen) {
            kasse::Zeile z;
            z[kasse::sp_Artikel] = QString::fromUtf8(e.preis);
            z[kasse::sp_Verkaufsart] = QStringLiteral("Barverkauf");
            b.zeilen << z;
            posten::Zeile w;
            w.menge = menge(e.menge);
            w.preis = geld(e.preis);
            w.basis = e.basis;
            w.satz = posten::Dezimal::ganz(e.satz);
            b.werte << w;
        }
        b.mwst_auf_gesamtpreis = Public::MwSt_Summe_Gesamtpreis_Kasse != 0;
        b.mandant = 1;
        b.kunde = this->meier;
        b.datum = QDate(2026, 12, 17);
        b.zeit = QTime(9, 30);
        b.schluessel = Public::buchungsschluessel_neu();
        b.zahlung.art = QStringLiteral("EC");
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        EXPECT_TRUE(e.gebucht) << e.meldung.toStdString();
        return e.rechnung_nr;
    }

    // The counter sale, as an open invoice; line `anders` (-1: none) with quantity `gebucht`.
    // A gross price comes with its net unit price, a net price without a gross one.
    qint64 lagerverkauf(const Fall &f, int anders = -1, const char *gebucht = nullptr)
    {
        for (int i = 0; i < int(f.zeilen->size()); ++i) {
            const Eingabe &e = f.zeilen->at(std::size_t(i));
            verkauf::TmpZeile z;
            z.bezeichnung = QString::fromUtf8(e.preis);
            z.menge = menge(i == anders ? gebucht : e.menge).als_currency();
            z.mwst_satz = Currency::fromTenThousandths(e.satz * Currency::Scale);
            if (e.basis == Basis::brutto) {
                z.vk_brutto = geld(e.preis);
                z.vk = netto_einzeln(e);
            } else {
                z.vk = geld(e.preis);
            }
            z.vpe.clear();
            this->hinzufuegen(z);
        }
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.schluessel = Public::buchungsschluessel_neu();
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht)
            << e.meldung.toStdString();
        // The next sale.
        this->tabelle = verkauf::tmp_tabelle_anlegen().value_or(QString());
        return e.rechnung_nr;
    }

    // The quote `nummer` with the lines, each one added as the article search adds it.
    void angebot(const Fall &f, qint64 nummer) const
    {
        this->ausfuehren(QStringLiteral("INSERT INTO angebote_auftraege (Angebot_Nr, Ku_ID, "
                                        "Status, Mandant_ID) VALUES (%1, %2, 'ERSTELLT', 1)")
                             .arg(nummer)
                             .arg(this->meier));
        for (const Eingabe &e : *f.zeilen) {
            angebote::NeueZeile n;
            n.ansicht = *angebote::ansicht_aus(QStringLiteral("Angebote"));
            n.nummer = nummer;
            n.mandant = 1;
            n.kunde = this->meier;
            n.zeile.zeile.menge = menge(e.menge);
            n.zeile.zeile.preis = geld(e.preis);
            n.zeile.zeile.basis = e.basis;
            n.zeile.zeile.satz = posten::Dezimal::ganz(e.satz);
            n.zeile.Artikel_Bezeichnung = QString::fromUtf8(e.preis);
            n.zeile.zeitpunkt = QDateTime(QDate(2026, 12, 17), QTime(9, 30));
            n.zeile.Mandant_ID = 1;
            n.zeile.Arbeitsplatz = QStringLiteral("KASSE_1");
            const angebote::Ergebnis r = angebote::zeile_einfuegen(n);
            EXPECT_TRUE(r.ok) << r.meldung.toStdString();
        }
    }
    qint64 umwandeln(qint64 nummer) const
    {
        angebote::Umwandlung u;
        u.ansicht = *angebote::ansicht_aus(QStringLiteral("Angebote"));
        u.nummer = nummer;
        u.mandant = 1;
        u.kunde = this->meier;
        u.arbeitsplatz = QStringLiteral("KASSE_1");
        u.bonuspunkte = QStringLiteral("0");
        u.zahlung_art = QStringLiteral("Überweisung");
        u.schluessel = Public::buchungsschluessel_neu();
        const angebote::Umwandlungsergebnis e = angebote::umwandeln(u);
        EXPECT_TRUE(e.ok) << e.meldung.toStdString();
        return e.rechnung_nr;
    }

    qint64 angebot_nr = 100;

private:
    double lagerverkauf_ = Public::MwSt_Summe_Gesamtpreis_Lagerverkauf;
    double kasse_ = Public::MwSt_Summe_Gesamtpreis_Kasse;
};

TYPED_TEST_SUITE(Zeilenregel, Datenbankarten, Artname);

const std::vector<Eingabe> bruttopreise = {{"3", "7,99", Basis::brutto, 19},
                                           {"0,375", "12,90", Basis::brutto, 7},
                                           {"1", "0,99", Basis::brutto, 19},
                                           {"1", "1,15", Basis::brutto, 7}};
const std::vector<Eingabe> ruecknahme = {{"3", "7,99", Basis::brutto, 19},
                                         {"-1", "1,15", Basis::brutto, 19},
                                         {"0,375", "12,90", Basis::brutto, 7},
                                         {"1", "0,99", Basis::brutto, 7}};
const std::vector<Eingabe> nettopreise = {{"3", "7,99", Basis::netto, 19},
                                          {"0,375", "12,90", Basis::netto, 7},
                                          {"1", "0,99", Basis::netto, 19},
                                          {"1", "1,15", Basis::netto, 7}};

// Per rate the VAT is computed once from the rate's gross total and shared out over its lines:
// each line's exact share rounded down, the cents still missing to the largest remainders. A
// line's gross total is rounded once: quantity × gross price, or quantity × net price × (1 +
// rate); with "MwSt auf Gesamtpreis" a gross price counts by its net unit price to four places,
// which gives the gross price back.
const std::vector<Fall> &faelle()
{
    static const std::vector<Fall> f = {
        // 19 %: 23,97 + 0,99 = 24,96; / 1,19 = 20,9748: net 20,97, VAT 3,99; shares 23,97 × 19 /
        // 119 = 3,8271 and 0,99 × 19 / 119 = 0,1581, 3,82 + 0,15 and two cents missing: 3,83
        // and 0,16. 7 %: 0,375 × 12,90 = 4,8375: 4,84; 4,84 + 1,15 = 5,99; / 1,07 = 5,5981: net
        // 5,60, VAT 0,39; shares 0,3166 and 0,0752: 0,31 + 0,07, the cent missing to the larger
        // remainder: 0,32 (each line alone: 0,32 + 0,08 = 0,40). With "MwSt auf Gesamtpreis" the
        // same gross totals: 7,99 / 1,19 = 6,7143, × 3 × 1,19 = 23,9701: 23,97; 12,90 / 1,07 =
        // 12,0561, × 0,375 × 1,07 = 4,8375: 4,84; 0,99 / 1,19 = 0,8319, × 1,19 = 0,9900; 1,15 /
        // 1,07 = 1,0748, × 1,07 = 1,1500.
        {"Bruttopreise",
         {false, true},
         &bruttopreise,
         {{"23,97", "20,14", "3,83"},
          {"4,84", "4,52", "0,32"},
          {"0,99", "0,83", "0,16"},
          {"1,15", "1,08", "0,07"}},
         {{7, {"5,99", "5,60", "0,39"}}, {19, {"24,96", "20,97", "3,99"}}},
         1,
         "1"},
        // A return. 19 %: 23,97 - 1,15 = 22,82; / 1,19 = 19,1765: net 19,18, VAT
        // 3,64; shares 3,8271 and -1,15 × 19 / 119 = -0,1836 rounded down: 3,82 and -0,19, the
        // cent missing to the larger remainder: 3,83. 7 %: 4,84 + 0,99 = 5,83; / 1,07 = 5,4486:
        // 5,45, VAT 0,38; shares 0,3166 and 0,0648: 0,31 + 0,06, the cent to the first: 0,32.
        {"Rücknahme",
         {false},
         &ruecknahme,
         {{"23,97", "20,14", "3,83"},
          {"-1,15", "-0,96", "-0,19"},
          {"4,84", "4,52", "0,32"},
          {"0,99", "0,93", "0,06"}},
         {{7, {"5,83", "5,45", "0,38"}}, {19, {"22,82", "19,18", "3,64"}}},
         1,
         "-2"},
        // The same return with "MwSt auf Gesamtpreis" and another line edited: -1,15 / 1,19 =
        // -0,9664, × 1,19 = -1,1500; 0,99 / 1,07 = 0,9252, × 1,07 = 0,9900; the other lines as
        // above, so the same figures.
        {"Rücknahme",
         {true},
         &ruecknahme,
         {{"23,97", "20,14", "3,83"},
          {"-1,15", "-0,96", "-0,19"},
          {"4,84", "4,52", "0,32"},
          {"0,99", "0,93", "0,06"}},
         {{7, {"5,83", "5,45", "0,38"}}, {19, {"22,82", "19,18", "3,64"}}},
         2,
         "1"},
        // Net prices, under either setting: 3 × 7,99 × 1,19 = 28,5243: 28,52; 0,99 × 1,19 =
        // 1,1781: 1,18; 29,70 / 1,19 = 24,9580: net 24,96, VAT 4,74; shares 4,5536 and 0,1884:
        // 4,55 and 0,19. 0,375 × 12,90 × 1,07 = 5,1761: 5,18; 1,15 × 1,07 = 1,2305: 1,23; 6,41 /
        // 1,07 = 5,9907: 5,99, VAT 0,42; shares 0,3389 and 0,0805: 0,34 and 0,08. The edited line
        // is priced net, so the counter sale stores no gross unit price for it.
        {"Nettopreise",
         {false, true},
         &nettopreise,
         {{"28,52", "23,97", "4,55"},
          {"5,18", "4,84", "0,34"},
          {"1,18", "0,99", "0,19"},
          {"1,23", "1,15", "0,08"}},
         {{7, {"6,41", "5,99", "0,42"}}, {19, {"29,70", "24,96", "4,74"}}},
         1,
         "1"},
    };
    return f;
}

// Books the lines of `f` through every path under the setting and compares what each stored
// with the hand figures.
template<typename Art> void jeder_weg(Zeilenregel<Art> &t, const Fall &f, bool einstellung)
{
    SCOPED_TRACE(std::string(f.name) + (einstellung ? ", MwSt auf Gesamtpreis" : ""));
    Public::MwSt_Summe_Gesamtpreis_Kasse = einstellung ? 1 : 0;
    Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = einstellung ? 1 : 0;
    const Gespeichert soll = erwartet(f);
    const auto pruefen = [&soll](const char *weg, const Gespeichert &ist) {
        EXPECT_EQ(ist.zeilen, soll.zeilen) << weg;
        EXPECT_EQ(ist.saetze, soll.saetze) << weg;
    };

    pruefen("Kasse", t.verkauf(t.kasse(f)));
    pruefen("Lagerverkauf", t.verkauf(t.lagerverkauf(f)));

    // A quote takes no quantity of 0 or below: a return is no quote.
    if (f.zeilen != &ruecknahme) {
        const qint64 nummer = ++t.angebot_nr;
        t.angebot(f, nummer);
        pruefen("Angebot",
                t.lesen(QStringLiteral("Angebote"), QStringLiteral("Angebot_Nr"), nummer));
        pruefen("Umwandlung", t.verkauf(t.umwandeln(nummer)));
    }

    // The open invoice gets the quantity of the table for its line booked otherwise.
    const qint64 offen = t.lagerverkauf(f, f.geaendert, f.gebucht);
    const qint64 posten_id = t.zeilen_ids(offen).value(f.geaendert);
    const belege::Postenergebnis r =
        belege::posten_aendern(belege::rechnungen(), offen, 1, posten_id, QStringLiteral("Menge"),
                               QString::fromUtf8(f.zeilen->at(std::size_t(f.geaendert)).menge));
    EXPECT_TRUE(r.ok()) << r.meldung.toStdString();
    pruefen("Positionsänderung", t.verkauf(offen));
}

// Every path stores the lines of each case with the same figures, the hand figures.
TYPED_TEST(Zeilenregel, JederWegSpeichertDieselbenZahlen)
{
    forms::ScriptedDialogs dialoge;
    for (const Fall &f : faelle())
        for (const bool einstellung : f.mwst_auf_gesamtpreis)
            jeder_weg(*this, f, einstellung);
    EXPECT_TRUE(dialoge.verify());
}

const std::vector<Eingabe> mehr_stueck = {{"13", "0,99", Basis::brutto, 19},
                                          {"5", "3,99", Basis::brutto, 7}};

// With "MwSt auf Gesamtpreis" a line priced gross is charged as set, by its net unit price to
// four places, rounded once: 0,99 / 1,19 = 0,8319; × 13 × 1,19 = 12,8695: 12,87 (13 × 0,99);
// 12,87 / 1,19 = 10,8151: net 10,82, VAT 2,05. 3,99 / 1,07 = 3,7290; × 5 × 1,07 = 19,9502:
// 19,95 (5 × 3,99); / 1,07 = 18,6449: net 18,64, VAT 1,31. Rounding the net total to cents
// first would give 12,88 and 19,94. The quantity edit of an open invoice gives the same.
TYPED_TEST(Zeilenregel, MengenaenderungRechnetVomGesetztenBruttopreis)
{
    forms::ScriptedDialogs dialoge;
    const Fall f {"Mehr Stück",
                  {true},
                  &mehr_stueck,
                  {{"12,87", "10,82", "2,05"}, {"19,95", "18,64", "1,31"}},
                  {{7, {"19,95", "18,64", "1,31"}}, {19, {"12,87", "10,82", "2,05"}}},
                  0,
                  "1"};
    jeder_weg(*this, f, true);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace zeilenregel_test
