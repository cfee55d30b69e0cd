// The books' own rules over a handful of rows made for them: each rule finds what breaks its
// definition and nothing else, on both kinds of database. The figures below are worked out by
// hand.

#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/geschaeftstag/buecher.h"
#include "tests/main/geschaeftstag/eigene_rechnung.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace geschaeftstag;

constexpr qint64 euro(double betrag)
{
    return qint64(betrag * 10000 + (betrag < 0 ? -0.5 : 0.5));
}

TEST(EigeneRechnung, ZeilenUndSaetze)
{
    struct Fall
    {
        double menge, brutto, satz;
        bool gesamtpreis;
        double zeile;
    };
    // With "MwSt auf Gesamtpreis" by the net unit price to four places: 199.00 / 1.19 = 167.2269,
    // × 1.19 = 199.000011; 1000 × 0.10 at 19 %: 0.0840 × 1000 × 1.19 = 99.96.
    const Fall faelle[] = {
        {1, 199.00, 19, false, 199.00},  {1, 199.00, 19, true, 199.00},
        {0.375, 18.90, 7, false, 7.09},  {0.375, 18.90, 7, true, 7.09},
        {3, 4.99, 19, false, 14.97},     {3, 4.99, 19, true, 14.97},
        {-1.25, 2.99, 7, false, -3.74},  {-1.25, 2.99, 7, true, -3.74},
        {1000, 0.10, 19, false, 100.00}, {1000, 0.10, 19, true, 99.96},
        {2, 10.00, 0, true, 20.00},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(zeilen_primaer(euro(f.menge), euro(f.brutto), euro(f.satz), f.gesamtpreis),
                  euro(f.zeile))
            << f.menge << " x " << f.brutto << " @ " << f.satz << (f.gesamtpreis ? " gesamt" : "");
    // A net price: 2 × 0.86 × 1.19 = 2.0468.
    EXPECT_EQ(zeilen_aus_netto(euro(2), euro(0.86), euro(19)), euro(2.05));
    // 15 % of 3.50 is 0.525: 0.53.
    EXPECT_EQ(rabatt_je_stueck(euro(3.50), euro(15)), euro(0.53));
    // 21.87 gross at 19 %: net 18.38; 2.04: net 1.71; two lines of 0.09 gross give 0.03 VAT
    // together though each alone gives 0.01.
    EXPECT_EQ(satz_mwst(euro(21.87), euro(19)), euro(3.49));
    EXPECT_EQ(satz_mwst(euro(2.04), euro(19)), euro(0.33));
    EXPECT_EQ(satz_mwst(euro(0.18), euro(19)), euro(0.03));
    EXPECT_EQ(satz_mwst(euro(0.09), euro(19)), euro(0.01));
    EXPECT_EQ(belegbrutto({{euro(19), euro(21.87)}, {euro(7), euro(7.09)}}), euro(28.96));
}

template<typename Art> class Buecher : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen = pruef_DB_Rechnung::tabellen();
        tabellen << pruef_DB_Verkauf::tabellen() << pruef_DB_Lieferschein::tabellen()
                 << pruef_DB_Abschluss::tabellen(1) << pruef_DB_Kassenbuch::tabelle(1);
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        this->ausfuehren(QStringLiteral("INSERT INTO ZBON1 (ID, Markiert) VALUES (1, 1)"));
    }

    // An invoice head.
    void rechnung(qint64 nr, const char *status, const QVariant &zahlung_art, const QVariant &zbon)
    {
        this->zeile_einfuegen(QStringLiteral("Rechnung"),
                              {QStringLiteral("Mandant_ID"), QStringLiteral("Rechnung_Nr"),
                               QStringLiteral("Status"), QStringLiteral("Zahlung_Art"),
                               QStringLiteral("ZBON_Nr"), QStringLiteral("Rechnung_Datum")},
                              {1, nr, QLatin1String(status), zahlung_art, zbon,
                               QDateTime(QDate(2027, 1, 31), QTime(12, 0))});
    }
    // A sale line of one piece: gross, net and VAT as stored.
    void zeile(qint64 nr, double brutto, double netto, double mwst, double satz = 19)
    {
        const auto geld = [](double b) {
            return QVariant::fromValue(text::Currency::fromTenThousandths(euro(b)));
        };
        this->zeile_einfuegen(
            QStringLiteral("Verkauf"),
            {QStringLiteral("Mandant_ID"), QStringLiteral("Rechnung_Nr"),
             QStringLiteral("Lieferschein_Nr"), QStringLiteral("Menge"),
             QStringLiteral("VK_brutto"), QStringLiteral("VK"), QStringLiteral("VK_GESAMT"),
             QStringLiteral("VK_GESAMT_netto"), QStringLiteral("MwST_Satz"), QStringLiteral("MwSt"),
             QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Verkauf_Art")},
            {1, nr, nr, 1, geld(brutto), geld(netto), geld(brutto), geld(netto), satz, geld(mwst),
             QStringLiteral("Ware"), QStringLiteral("Barverkauf")});
    }

    static QStringList texte(const QVector<Befund> &befunde)
    {
        QStringList t;
        for (const Befund &b : befunde)
            t << b.text;
        return t;
    }
};

TYPED_TEST_SUITE(Buecher, Datenbankarten, Artname);

const auto brutto = [](int) {
    return false;
};

// A sale by the rules: its lines' VAT shares add up to the VAT of the rate's total; one whose
// lines kept their own VAT is found, one line off by itself too.
TYPED_TEST(Buecher, DieMwStEinesSatzesKommtAusSeinerSumme)
{
    this->rechnung(1, "ERSTELLT", QStringLiteral("BAR"), 1);
    this->zeile(1, 13.89, 11.67, 2.22);
    this->zeile(1, 7.98, 6.71, 1.27);
    this->rechnung(2, "ERSTELLT", QStringLiteral("EC"), 1);
    this->zeile(2, 0.09, 0.08, 0.01);
    this->zeile(2, 0.09, 0.08, 0.01);
    this->rechnung(3, "ERSTELLT", QStringLiteral("EC"), 1);
    this->zeile(3, 10.00, 8.40, 1.59);
    EXPECT_EQ(this->texte(buecher::mwst_je_satz()),
              (QStringList {QStringLiteral("Mandant 1 Rechnung 2, 19 %: brutto 0.18, netto 0.16, "
                                           "Zeilen-MwSt 0.02, aus der Summe soll 0.03"),
                            QStringLiteral("Mandant 1 Rechnung 3, 19 %: brutto 10, netto 8.4, "
                                           "Zeilen-MwSt 1.59, aus der Summe soll 1.6")}));
    EXPECT_EQ(this->texte(buecher::zeilenregel(brutto)),
              (QStringList {QStringLiteral("Mandant 1 Rechnung 3 „Ware“: brutto 10 − netto 8.4 ≠ "
                                           "MwSt 1.59")}));
}

// What a closing must show: the created invoices it counts, by rate and by the head's payment
// kind (an unknown or missing kind in the rest), the lines of a delivery note whose sale was
// paid by the note's kind; an open invoice is in none.
TYPED_TEST(Buecher, EinAbschlussZaehltDieErstelltenRechnungen)
{
    // Invoice 5 (EC) of note 5, paid in cash with its sale, and of note 6, not paid then.
    this->rechnung(5, "ERSTELLT", QStringLiteral("EC"), 1);
    this->zeile(5, 22.49, 18.90, 3.59);
    this->zeile(5, 2.38, 2.00, 0.38);
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET Lieferschein_Nr = 6 WHERE Rechnung_Nr = 5 "
                                    "AND VK_GESAMT < 10"));
    for (const auto &[ls, status, art] :
         {std::tuple(5, "GEBUCHT", "BAR"), std::tuple(6, "OFFEN", "Paypal")})
        this->zeile_einfuegen(QStringLiteral("Lieferschein"),
                              {QStringLiteral("Mandant_ID"), QStringLiteral("Lieferschein_Nr"),
                               QStringLiteral("Rechnung_Nr"), QStringLiteral("Zahlung_Status"),
                               QStringLiteral("Zahlung_Art")},
                              {1, ls, 5, QLatin1String(status), QLatin1String(art)});
    this->rechnung(1, "ERSTELLT", QStringLiteral("BAR"), 1);
    this->zeile(1, 13.89, 11.67, 2.22);
    this->zeile(1, 7.98, 6.71, 1.27);
    this->zeile(1, 10.70, 10.00, 0.70, 7);
    this->rechnung(2, "ERSTELLT", QStringLiteral("Überweisung"), 1);
    this->zeile(2, 5.00, 5.00, 0.00, 0);
    this->rechnung(3, "ERSTELLT", QVariant(), 1);
    this->zeile(3, 1.19, 1.00, 0.19);
    this->rechnung(4, "OFFEN", QStringLiteral("BAR"), QVariant());
    this->zeile(4, 100.00, 84.03, 15.97);
    const QMap<QString, qint64> s = buecher::summen(1, QStringLiteral("r.ZBON_Nr = ?"), {1});
    const QMap<QString, qint64> soll = {
        {QStringLiteral("gesamt"), euro(63.63)},      {QStringLiteral("mwst"), euro(8.35)},
        {QStringLiteral("brutto19"), euro(47.93)},    {QStringLiteral("mwst19"), euro(7.65)},
        {QStringLiteral("brutto7"), euro(10.70)},     {QStringLiteral("mwst7"), euro(0.70)},
        {QStringLiteral("brutto0"), euro(5.00)},      {QStringLiteral("bruttoX"), 0},
        {QStringLiteral("BAR"), euro(55.06)},         {QStringLiteral("EC"), euro(2.38)},
        {QStringLiteral("Kreditkarte"), 0},           {QStringLiteral("Paypal"), 0},
        {QStringLiteral("Ueberweisung"), euro(5.00)}, {QStringLiteral("Kredit"), 0},
        {QStringLiteral("Rest"), euro(1.19)}};
    EXPECT_EQ(s, soll);
    EXPECT_EQ(this->texte(buecher::zahlungsarten()),
              (QStringList {QStringLiteral("Mandant 1 Rechnung 3 (Barverkauf) ohne Zahlungsart")}));
}

// Every created invoice marked by a stored Z closing, nothing else marked.
TYPED_TEST(Buecher, JedeErstellteRechnungInGenauEinemZ)
{
    this->rechnung(1, "ERSTELLT", QStringLiteral("BAR"), 1);
    this->zeile(1, 1.19, 1.00, 0.19);
    this->rechnung(2, "ERSTELLT", QStringLiteral("BAR"), QVariant());
    this->zeile(2, 1.19, 1.00, 0.19);
    this->rechnung(3, "ERSTELLT", QStringLiteral("BAR"), 7);
    this->zeile(3, 1.19, 1.00, 0.19);
    this->rechnung(4, "STORNIERT", QStringLiteral("BAR"), 1);
    this->zeile(4, 1.19, 1.00, 0.19);
    this->rechnung(5, "OFFEN", QStringLiteral("BAR"), QVariant());
    this->zeile(5, 1.19, 1.00, 0.19);
    EXPECT_EQ(this->texte(buecher::z_markierung(1)),
              (QStringList {QStringLiteral("Mandant 1 Rechnung 2 (ERSTELLT) in keinem Z-Abschluss"),
                            QStringLiteral("Mandant 1 Rechnung 3 (ERSTELLT) trägt Z-Abschluss 7, "
                                           "den es nicht gibt"),
                            QStringLiteral("Mandant 1 Rechnung 4 (STORNIERT) im Z-Abschluss 1 "
                                           "gezählt")}));
}

} // namespace
