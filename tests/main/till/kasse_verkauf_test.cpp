#include "main/till/kasse_verkauf.h"
#include "platform/forms/scripteddialogs.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kasse;

namespace {

// An article in the detail fields as the lookup leaves it.
struct Artikel
{
    QString id, ean, nr, name, menge, netto, brutto, satz;
    QString sn, ek, einheit;
};

void eintragen(Verkauf &v, const Artikel &a)
{
    v.ARTIKEL_ID = a.id;
    v.feld[f_EAN] = a.ean;
    v.feld[f_Artikel_Nr] = a.nr;
    v.feld[f_Bezeichnung] = a.name;
    v.feld[f_Menge] = a.menge;
    v.feld[f_MwSt] = a.satz;
    v.feld[f_SN] = a.sn;
    v.feld[f_EK] = a.ek;
    v.feld[f_Einheit] = a.einheit;
    v.feld[f_VK] = a.netto;
    v.felder_berechnen(f_VK);
    if (!a.brutto.isEmpty()) {
        v.feld[f_VK_brutto] = a.brutto;
        v.felder_berechnen(f_Gesamt);
    }
}

QString zeile(const Zeile &z)
{
    QStringList teile;
    for (int c = 1; c < spaltenzahl; ++c)
        teile << z[c];
    return teile.join(u'|');
}

// A packaging unit as the article stores it: pieces, net and gross price per piece, surcharge.
Einheit einheit(const char *name, const char *menge, const char *vk, const char *brutto,
                const char *mehrpreis)
{
    const auto geld = [](const char *t) {
        return *text::Currency::fromText(QString::fromLatin1(t));
    };
    return {QString::fromUtf8(name), *posten::Dezimal::lesen(QString::fromLatin1(menge)), geld(vk),
            geld(brutto), geld(mehrpreis)};
}

Verkauf neuer_verkauf()
{
    Verkauf v;
    v.Lager = QStringLiteral("Lager 1");
    v.neu();
    return v;
}

// After the amount given: both lines 20 characters, amounts with a decimal comma.
TEST(KasseAnzeige, GegebenUndZurueck)
{
    const struct
    {
        const char *gegeben, *zurueck, *zeile1, *zeile2;
    } faelle[] = {
        {"10", "2.01", "Gegeben:       10,00", "Zurück:         2,01"},
        {"7.99", "0", "Gegeben:        7,99", "Zurück:         0,00"},
        {"12345.5", "-3.2", "Gegeben:    12345,50", "Zurück:        -3,20"},
    };
    for (const auto &f : faelle) {
        const Anzeige a = zahlungsanzeige(*text::Currency::fromText(QString::fromUtf8(f.gegeben)),
                                          *text::Currency::fromText(QString::fromUtf8(f.zurueck)));
        EXPECT_EQ(a.zeile1, QString::fromUtf8(f.zeile1));
        EXPECT_EQ(a.zeile2, QString::fromUtf8(f.zeile2));
        EXPECT_EQ(a.zeile1.size(), 20);
        EXPECT_EQ(a.zeile2.size(), 20);
        EXPECT_EQ(a.text1 + a.wert1 + a.text2,
                  QStringLiteral("Gegeben:") + a.zeile1.mid(9).trimmed()
                      + QStringLiteral("Zurück:"));
    }
}

} // namespace

// Every column of the committed lines per kind of article; discount and deposit lines follow
// their article line.
TEST(KasseVerkauf, ZeilenJeArtikelart)
{
    struct Fall
    {
        const char *name;
        std::function<void(Verkauf &)> einrichten;
        QStringList zeilen;
    };
    const Artikel cola {QStringLiteral("7"),
                        QStringLiteral("4006381333931"),
                        QStringLiteral("AR000007"),
                        QStringLiteral("Cola 0,5 l"),
                        QStringLiteral("2"),
                        QStringLiteral("1.26"),
                        QStringLiteral("1.50"),
                        QStringLiteral("19"),
                        {},
                        QStringLiteral("0.70"),
                        QStringLiteral("Fl")};
    const QVector<Einheit> kiste {einheit("Kiste", "20", "0", "1.2", "0.5")};
    const std::vector<Fall> faelle = {
        {"einfach",
         [&](Verkauf &v) { eintragen(v, cola); },
         {"Cola 0,5 l|4006381333931|AR000007|2|Stück|1.26|1.50|3.00|19.00|Barverkauf|7|2.52|"
          "Lager 1|0.70|0.00|1||Fl|||"}},
        {"Seriennummer",
         [&](Verkauf &v) {
             Artikel a = cola;
             a.menge = QStringLiteral("1");
             a.sn = QStringLiteral("SN-0815");
             eintragen(v, a);
         },
         {"Cola 0,5 l|4006381333931|AR000007|1|Stück|1.26|1.50|1.50|19.00|Barverkauf|7|1.26|"
          "Lager 1|0.70|0.00|1|SN-0815|Fl|||"}},
        {"Verpackungseinheit",
         [&](Verkauf &v) {
             eintragen(v, cola);
             v.bruttoGrundpreis = QStringLiteral("1.50");
             ASSERT_TRUE(v.einheit_waehlen(QStringLiteral("Kiste"), kiste));
         },
         {"Cola 0,5 l|4006381333931|AR000007|2|Kiste|20.59|24.50|49.00|19.00|Barverkauf|7|"
          "41.18|Lager 1|0.70|0.00|20||Fl|||"}},
        {"Pfand der Verpackungseinheit",
         [&](Verkauf &v) {
             v.einstellungen.pfand_beruecksichtigen = true;
             eintragen(v, cola);
             v.Pfand_Bezeichnung = QStringLiteral("Pfand Flasche");
             v.Pfand_brutto = QStringLiteral("0.25");
             v.Pfand_MwST_Satz = QStringLiteral("19");
             ASSERT_TRUE(v.einheit_waehlen(QStringLiteral("Kiste"), kiste));
         },
         {"Cola 0,5 l|4006381333931|AR000007|2|Kiste|20.59|24.50|49.00|19.00|Barverkauf|7|"
          "41.18|Lager 1|0.70|0.00|20||Fl|||",
          "Pfand Flasche|||2|Kiste|4.20|5.00|10.00|19.00|Barverkauf||8.40|Lager 1|0.00|0.00|1|"
          "||||"}},
        {"Rabatt in Prozent auf brutto",
         [&](Verkauf &v) {
             v.rabatt = {true, true, true, QStringLiteral("10"), QStringLiteral("%")};
             Artikel a = cola;
             a.menge = QStringLiteral("3");
             a.netto = QStringLiteral("1.67");
             a.brutto = QStringLiteral("1.99");
             eintragen(v, a);
         },
         // Net totals from the gross totals (5,97 / 1,19), never from a net price in cents × 3.
         {"Cola 0,5 l|4006381333931|AR000007|3|Stück|1.67|1.99|5.97|19.00|Barverkauf|7|5.02|"
          "Lager 1|0.70|0.00|1||Fl|||",
          "Rabatt 10 %|||3|Stück|-0.17|-0.20|-0.60|19.00|Barverkauf||-0.50|Lager 1|0.00|0.00|"
          "1|||||"}},
        {"Festbetrag auf netto",
         [&](Verkauf &v) {
             v.rabatt = {true, false, false, QStringLiteral("2,5"), QStringLiteral("€")};
             eintragen(v, cola);
         },
         {"Cola 0,5 l|4006381333931|AR000007|2|Stück|1.26|1.50|3.00|19.00|Barverkauf|7|2.52|"
          "Lager 1|0.70|0.00|1||Fl|||",
          "Rabatt 2.5 €|||2|Stück|-2.50|-2.98|-5.95|19.00|Barverkauf||-5.00|Lager 1|0.00|0.00|1|"
          "||||"}},
        {"Pfandrückgabe ohne Rabatt",
         [&](Verkauf &v) {
             v.rabatt = {true, true, true, QStringLiteral("10"), QStringLiteral("%")};
             v.ARTIKEL_ID = QStringLiteral("0");
             v.feld[f_Bezeichnung] = QStringLiteral("Rückgabe Flasche");
             v.feld[f_MwSt] = QStringLiteral("19");
             v.feld[f_VK] = QStringLiteral("-0.21");
             v.felder_berechnen(f_VK);
             v.feld[f_VK_brutto] = QStringLiteral("-0.25");
             v.felder_berechnen(f_Gesamt);
         },
         {"Rückgabe Flasche|||1|Stück|-0.21|-0.25|-0.25|19.00|Barverkauf||-0.21|Lager 1|0.00|"
          "0.00|1|||||"}},
        {"Apostroph",
         [&](Verkauf &v) {
             Artikel a = cola;
             a.name = QStringLiteral("Bauer's Saft");
             a.menge = QStringLiteral("1,5");
             eintragen(v, a);
         },
         {"Bauer´s Saft|4006381333931|AR000007|1.5|Stück|1.26|1.50|2.25|19.00|Barverkauf|7|"
          "1.89|Lager 1|0.70|0.00|1||Fl|||"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        forms::ScriptedDialogs dialoge;
        Verkauf v = neuer_verkauf();
        f.einrichten(v);
        ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
        QStringList gelesen;
        for (const Zeile &z : v.zeilen())
            gelesen << zeile(z);
        EXPECT_EQ(gelesen, f.zeilen);
        // The next line starts empty: quantity 1, no article, single pieces.
        EXPECT_EQ(v.feld[f_Menge], QStringLiteral("1"));
        EXPECT_TRUE(v.ARTIKEL_ID.isEmpty());
        EXPECT_EQ(v.VPE_Menge, posten::Dezimal::ganz(1));
        EXPECT_EQ(v.vpe_text, stueck);
        EXPECT_FALSE(v.Pfandrueckgabe);
        EXPECT_TRUE(dialoge.verify());
    }
}

// The gross line total is rounded once from the price taken over, 1,18 gross: 3 × 1,18 = 3,54;
// with the VAT-on-total setting the net unit price to four places, 1,18 / 1,19 = 0,9916, × 3 ×
// 1,19 = 3,5400: the same 3,54 (a net total rounded first, 2,97 × 1,19 = 3,5343, gave 3,53). Two
// lines: 7,08.
TEST(KasseVerkauf, SummenUnterBeidenMwStEinstellungen)
{
    struct Fall
    {
        bool auf_gesamtpreis;
        const char *brutto_zeile;
        const char *summe;
    };
    for (const Fall &f : {Fall {false, "3.54", "7,08"}, Fall {true, "3.54", "7,08"}}) {
        SCOPED_TRACE(f.auf_gesamtpreis);
        Verkauf v = neuer_verkauf();
        v.einstellungen.mwst_auf_gesamtpreis = f.auf_gesamtpreis;
        for (int i = 0; i < 2; ++i) {
            v.feld[f_Bezeichnung] = QStringLiteral("Stift");
            v.feld[f_Menge] = QStringLiteral("3");
            v.feld[f_MwSt] = QStringLiteral("19");
            v.feld[f_VK] = QStringLiteral("0.99");
            v.felder_berechnen(f_VK);
            EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("1.18"));
            ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
        }
        EXPECT_EQ(v.zeilen().at(0)[sp_Gesamt], QString::fromLatin1(f.brutto_zeile));
        EXPECT_EQ(v.zeilen().at(0)[sp_Gesamt_netto], QStringLiteral("2.97"));
        EXPECT_EQ(v.summe_text(), QString::fromLatin1(f.summe));
        EXPECT_EQ(v.artikelposition(), 3);
    }
}

// The recomputation of the detail fields.
TEST(KasseVerkauf, FelderBerechnen)
{
    struct Fall
    {
        int index;
        const char *menge, *netto, *brutto, *satz;
        const char *netto_danach, *brutto_danach, *gesamt_netto, *gesamt;
    };
    const Fall faelle[] = {
        {f_VK_brutto, "1", "", "11.90", "19", "10.00", "11.90", "10.00", "11.90"},
        {f_VK, "1", "10", "", "19", "10", "11.90", "10.00", "11.90"},
        // 1234,50 / 1,19 = 1037,3949…: rounded once to cents, not from its four places.
        {f_VK_brutto, "1", "", "1234.50", "19", "1037.39", "1234.50", "1037.39", "1234.50"},
        // Half a cent rounds away from zero, as every amount does.
        {f_VK, "1", "0.125", "", "0", "0.125", "0.13", "0.13", "0.13"},
        // An empty quantity becomes 1; a gross price of 0 empties the net price.
        {f_VK_brutto, "", "5.00", "0", "19", "", "0", "0.00", "0.00"},
        {f_Menge, "2,5", "", "2.38", "19", "2.00", "2.38", "5.00", "5.95"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.index);
        Verkauf v;
        v.feld[f_Menge] = QString::fromLatin1(f.menge);
        v.feld[f_VK] = QString::fromLatin1(f.netto);
        v.feld[f_VK_brutto] = QString::fromLatin1(f.brutto);
        v.feld[f_MwSt] = QString::fromLatin1(f.satz);
        v.felder_berechnen(f.index);
        EXPECT_EQ(v.feld[f_VK], QString::fromLatin1(f.netto_danach));
        EXPECT_EQ(v.feld[f_VK_brutto], QString::fromLatin1(f.brutto_danach));
        EXPECT_EQ(v.feld[f_Gesamt_netto], QString::fromLatin1(f.gesamt_netto));
        EXPECT_EQ(v.feld[f_Gesamt], QString::fromLatin1(f.gesamt));
    }
}

// A unit counts by its exact name: "Karton" does not take the unit "Kartonage".
TEST(KasseVerkauf, EinheitNachGenauemNamen)
{
    const QVector<Einheit> einheiten {einheit("Kartonage", "6", "0", "1", "0"),
                                      einheit("Karton", "12", "0", "1.5", "0.5")};
    Verkauf v;
    v.feld[f_Menge] = QStringLiteral("1");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.bruttoGrundpreis = QStringLiteral("2");
    ASSERT_TRUE(v.einheit_waehlen(QStringLiteral("Karton"), einheiten));
    EXPECT_EQ(v.VPE_Menge, posten::Dezimal::ganz(12));
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("18.50"));
    EXPECT_EQ(v.vpe_tooltip,
              QStringLiteral("1 Karton=12 Stück. Hinterlegter Grundpreis (Brutto) "
                             "pro Stück für diese Verpackungseinheit: "
                             "1,5(zuzügl. Mehrpreis:0,5)"));
    // Without a price per piece: the base price times the pieces, no surcharge.
    const QVector<Einheit> ohne_preis {einheit("Karton", "12", "0", "0", "0.5")};
    ASSERT_TRUE(v.einheit_waehlen(QStringLiteral("Karton"), ohne_preis));
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("24"));
    // Back to single pieces: the base price.
    ASSERT_TRUE(v.einheit_waehlen(stueck, einheiten));
    EXPECT_EQ(v.VPE_Menge, posten::Dezimal::ganz(1));
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("2"));
    // A unit of 0 pieces is refused; the price stays.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Die beim Artikel hinterlegte Menge der Verpackungseinheit ist 0. Bitte "
                       "korrigieren Sie diese Angabe in der Artikelverwaltung bei diesem Artikel "
                       "bevor Sie diese VPE verwenden."),
        forms::vbOK, QString());
    EXPECT_FALSE(v.einheit_waehlen(QStringLiteral("Leer"), {einheit("Leer", "0", "0", "1", "0")}));
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("2"));
    EXPECT_TRUE(dialoge.verify());
}

// Lines without a name and price are not written; an article whose price was never set is not
// sold at 0; a deposit is sold once and then forgotten.
TEST(KasseVerkauf, UebernahmeGrenzfaelle)
{
    Verkauf v = neuer_verkauf();
    EXPECT_EQ(v.uebernehmen(), Uebernahme::nichts);
    EXPECT_TRUE(v.zeilen().isEmpty());

    v.ARTIKEL_ID = QStringLiteral("7");
    v.feld[f_Bezeichnung] = QStringLiteral("Cola");
    EXPECT_EQ(v.uebernehmen(), Uebernahme::preis_fehlt);
    EXPECT_TRUE(v.zeilen().isEmpty());
    EXPECT_EQ(v.feld[f_Bezeichnung], QStringLiteral("Cola"));

    // Typed 0.00 is a price.
    v.feld[f_VK_brutto] = QStringLiteral("0.00");
    EXPECT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.summe_text(), QStringLiteral("0,00"));

    // Deposit-return mode: no deposit line, the mode ends, the deposit stays for later.
    v.einstellungen.pfand_beruecksichtigen = true;
    v.Pfandrueckgabe = true;
    v.Pfand_Bezeichnung = QStringLiteral("Pfand");
    v.Pfand_brutto = QStringLiteral("0.25");
    v.feld[f_Bezeichnung] = QStringLiteral("Saft");
    v.feld[f_VK_brutto] = QStringLiteral("1.00");
    EXPECT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.zeilen().size(), 2);
    EXPECT_FALSE(v.Pfandrueckgabe);
    EXPECT_EQ(v.Pfand_Bezeichnung, QStringLiteral("Pfand"));

    v.zeile_loeschen(2);
    EXPECT_EQ(v.zeilen().size(), 1);
    EXPECT_EQ(v.summe_text(), QStringLiteral("0,00"));
}

// Bonus points: the total over the turnover per point, unrounded.
TEST(KasseVerkauf, Bonuspunkte)
{
    Verkauf v = neuer_verkauf();
    v.einstellungen.bonuspunkte = true;
    v.einstellungen.umsatz_pro_bonuspunkt = 10;
    v.feld[f_Bezeichnung] = QStringLiteral("Heft");
    v.feld[f_VK_brutto] = QStringLiteral("12.50");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.summe_text(), QStringLiteral("12,50"));
    EXPECT_EQ(v.bonuspunkte(), QStringLiteral("1,25"));
}

// The customer display after an article with and without a discount.
TEST(KasseVerkauf, Kundendisplay)
{
    Verkauf v = neuer_verkauf();
    QVector<Anzeige> gezeigt;
    v.kundendisplay = [&](const Anzeige &a) {
        gezeigt << a;
    };
    v.feld[f_Bezeichnung] = QStringLiteral("Heft");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK_brutto] = QStringLiteral("2.00");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    v.rabatt = {true, true, true, QStringLiteral("10"), QStringLiteral("%")};
    v.feld[f_Bezeichnung] = QStringLiteral("Heft");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK_brutto] = QStringLiteral("2.00");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt[0].zeile1, QStringLiteral("Preis:          2,00"));
    EXPECT_EQ(gezeigt[0].zeile2, QStringLiteral("Gesamt:         2,00 "));
    EXPECT_EQ(gezeigt[1].zeile1, QStringLiteral("Preis:    2,00 -10 %"));
    EXPECT_EQ(gezeigt[1].wert1, QStringLiteral("2,00 -10 %"));
    EXPECT_EQ(gezeigt[1].wert2, QStringLiteral("3,80"));
}

// A detail field that holds no number (typed on the on-screen keyboard or pasted) keeps the line
// out of the sale: the first such field is named with what it holds, and nothing is read as 0.
// An empty quantity is 1, an empty price 0, as the fields have always meant.
TEST(KasseVerkauf, DetailfeldOhneZahlWirdNichtUebernommen)
{
    const QString bitte =
        QStringLiteral(" Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 ein.");
    const struct
    {
        int feld;
        const char *text;
        const char *name;
    } faelle[] = {
        {f_Menge, "zehn", "Menge"},
        {f_VK, "abc", "Einzelpreis netto"},
        {f_VK_brutto, "1,5,0", "Einzelpreis brutto"},
        {f_MwSt, "19%", "MwSt. Satz"},
        {f_Versandkosten, "gratis", "Versandkosten"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Verkauf v = neuer_verkauf();
        v.feld[f_Bezeichnung] = QStringLiteral("Heft");
        v.feld[f_MwSt] = QStringLiteral("19");
        v.feld[f_VK_brutto] = QStringLiteral("2.00");
        v.feld[f_VK] = QStringLiteral("1.68");
        v.feld[f.feld] = QString::fromUtf8(f.text);
        EXPECT_EQ(v.uebernehmen(), Uebernahme::keine_zahl);
        EXPECT_TRUE(v.zeilen().isEmpty());
        EXPECT_EQ(v.summe_text(), QStringLiteral("0,00"));
        EXPECT_EQ(v.feld[f.feld], QString::fromUtf8(f.text));
        EXPECT_EQ(v.feld[f_Bezeichnung], QStringLiteral("Heft"));
        const std::optional<Eingabefehler> e = v.eingabe_pruefen();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->feld, f.feld);
        EXPECT_EQ(e->meldung,
                  QStringLiteral("Im Feld \"") + QString::fromUtf8(f.name)
                      + QStringLiteral("\" steht \"") + QString::fromUtf8(f.text)
                      + QStringLiteral("\". Das ist keine Zahl.") + bitte);
    }
    Verkauf v = neuer_verkauf();
    v.feld[f_Bezeichnung] = QStringLiteral("Heft");
    v.feld[f_Menge].clear();
    v.feld[f_VK_brutto] = QStringLiteral("2,5");
    EXPECT_FALSE(v.eingabe_pruefen());
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.werte().at(0).menge, posten::Dezimal::ganz(1));
    EXPECT_EQ(v.summe_text(), QStringLiteral("2,50"));
}

// What the cashier types into the quantity is read by the one rule of typed numbers: "1.234"
// could be 1234 pieces or 1,234 kg and is refused, naming the field; a price the till wrote
// itself in its stored form ("1.234") stays its own number.
TEST(KasseVerkauf, GetippteMengeNachDerEinenRegel)
{
    const struct
    {
        const char *getippt;
        const char *menge; // the quantity booked, stored form; nullptr: refused
    } faelle[] = {
        {"1,234", "1.234"}, {"1.234", nullptr}, {"1.234,5", "1234.5"}, {"2.5", "2.5"},
        {"3", "3"},         {"1.000", nullptr}, {"0.750", "0.75"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt);
        Verkauf v = neuer_verkauf();
        v.feld[f_Bezeichnung] = QStringLiteral("Käse");
        v.feld[f_MwSt] = QStringLiteral("7");
        v.feld[f_VK_brutto] = QStringLiteral("10.00");
        v.eintippen(f_Menge, QString::fromUtf8(f.getippt));
        if (!f.menge) {
            EXPECT_EQ(v.uebernehmen(), Uebernahme::keine_zahl);
            EXPECT_TRUE(v.zeilen().isEmpty());
            const std::optional<Eingabefehler> e = v.eingabe_pruefen();
            ASSERT_TRUE(e);
            EXPECT_EQ(e->feld, f_Menge);
            const QString t = QString::fromUtf8(f.getippt);
            const QString ohne = QString(t).remove(u'.');
            const QString komma = QString(t).replace(u'.', u',');
            EXPECT_EQ(e->meldung,
                      QStringLiteral("Im Feld \"Menge\" steht \"") + t
                          + QStringLiteral("\". Das ist nicht eindeutig: gemeint "
                                           "sein kann ")
                          + ohne + QStringLiteral(" oder ") + komma
                          + QStringLiteral(". Bitte schreiben Sie die Zahl ohne "
                                           "Punkt (")
                          + ohne + QStringLiteral(") oder mit Komma (") + komma
                          + QStringLiteral(")."));
            continue;
        }
        ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
        ASSERT_EQ(v.werte().size(), 1);
        EXPECT_EQ(v.werte().at(0).menge.text(), QString::fromUtf8(f.menge));
        // 10,00 a piece: the total is the quantity times 1000 cents, rounded to a cent.
        const double cent = std::round(QString::fromUtf8(f.menge).toDouble() * 1000.0);
        EXPECT_EQ(v.summe(), text::Currency::fromTenThousandths(qint64(cent) * 100));
    }

    // The till's own stored net price with three decimals is 1,234, not 1234.
    Verkauf v = neuer_verkauf();
    v.feld[f_Bezeichnung] = QStringLiteral("Schraube");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK] = QStringLiteral("1.234");
    v.felder_berechnen(f_VK);
    EXPECT_FALSE(v.eingabe_pruefen());
    // 1,234 net at 19 %: 1,46846 gross, shown in cents.
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("1.47"));
    // Typed over, the same text is refused.
    v.eintippen(f_VK, QStringLiteral("1.234"));
    ASSERT_TRUE(v.eingabe_pruefen());
    EXPECT_EQ(v.eingabe_pruefen()->feld, f_VK);
}

// A free-text line is booked with the rate the till shows: a new sale starts at the shop's
// first (standard) rate, also after every field was emptied; a line whose rate field is empty
// waits for one instead of being booked at 0 %.
TEST(KasseVerkauf, FreitextzeileMitDemGezeigtenSatz)
{
    for (const char *standard : {"19", "20"}) {
        SCOPED_TRACE(standard);
        Verkauf v;
        v.erster_mwst_satz = QString::fromLatin1(standard);
        // The state after a sale's end or an abort: every field empty.
        for (QString &f : v.feld)
            f.clear();
        v.neu();
        EXPECT_EQ(v.feld[f_MwSt], QString::fromLatin1(standard));
        v.feld[f_Bezeichnung] = QStringLiteral("Geschenkpapier");
        v.feld[f_VK_brutto] = QStringLiteral("2.40");
        ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
        EXPECT_EQ(v.werte().at(0).satz, *posten::Dezimal::lesen(QString::fromLatin1(standard)));
        EXPECT_EQ(v.zeilen().at(0)[sp_MwSt], QString::fromLatin1(standard) + QStringLiteral(".00"));
        // 2.40 gross at the rate: the VAT is 2.40 - 2.40 / (1 + rate), in cents.
        const qint64 satz = QString::fromLatin1(standard).toLongLong();
        const qint64 mwst = 240 - std::llround(240.0 * 100 / (100 + satz));
        EXPECT_EQ(v.belegsummen().gesamt.mwst, text::Currency::fromTenThousandths(mwst * 100));
    }

    Verkauf v = neuer_verkauf();
    v.feld[f_Bezeichnung] = QStringLiteral("Geschenkpapier");
    v.feld[f_VK_brutto] = QStringLiteral("2.40");
    v.feld[f_MwSt] = QStringLiteral("  ");
    EXPECT_EQ(v.uebernehmen(), Uebernahme::keine_zahl);
    EXPECT_TRUE(v.zeilen().isEmpty());
    const std::optional<Eingabefehler> e = v.eingabe_pruefen();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->feld, f_MwSt);
    EXPECT_EQ(e->meldung,
              QStringLiteral("Das Feld \"MwSt. Satz\" ist leer. Bitte geben Sie dort "
                             "eine Zahl wie 12,5 oder 1.234,50 ein."));
    // Empty fields without a line are no line: nothing to refuse.
    Verkauf leer = neuer_verkauf();
    leer.feld[f_MwSt].clear();
    EXPECT_FALSE(leer.eingabe_pruefen());
}

// The pole display follows every change of the sale, not only a new line: a quantity, a price
// or a rate typed over a committed line shows its new price and the new total, a removed line
// what left and the new total.
TEST(KasseVerkauf, KundendisplayFolgtJederAenderung)
{
    Verkauf v = neuer_verkauf();
    QVector<Anzeige> gezeigt;
    v.kundendisplay = [&](const Anzeige &a) {
        gezeigt << a;
    };
    v.feld[f_Bezeichnung] = QStringLiteral("Ventilkappe");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK_brutto] = QStringLiteral("7.99");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    v.feld[f_Bezeichnung] = QStringLiteral("Heft");
    v.feld[f_MwSt] = QStringLiteral("7");
    v.feld[f_VK_brutto] = QStringLiteral("1.50");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt.last().zeile2, QStringLiteral("Gesamt:         9,49 "));

    // Quantity 3 of the first line: 3 x 7,99 = 23,97, the total 23,97 + 1,50.
    posten::Zeile w = v.werte().at(0);
    w.menge = posten::Dezimal::ganz(3);
    v.zeile_ersetzen(1, v.zeilen().at(0), w);
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(gezeigt.last().zeile1, QStringLiteral("Preis:         23,97"));
    EXPECT_EQ(gezeigt.last().zeile2, QStringLiteral("Gesamt:        25,47 "));
    EXPECT_EQ(gezeigt.last().wert1, QStringLiteral("23,97"));
    EXPECT_EQ(gezeigt.last().wert2, QStringLiteral("25,47"));

    // A new unit price of the second line.
    w = v.werte().at(1);
    w.preis = *text::Currency::fromText(QStringLiteral("1.25"));
    v.zeile_ersetzen(2, v.zeilen().at(1), w);
    ASSERT_EQ(gezeigt.size(), 4);
    EXPECT_EQ(gezeigt.last().zeile1, QStringLiteral("Preis:          1,25"));
    EXPECT_EQ(gezeigt.last().zeile2, QStringLiteral("Gesamt:        25,22 "));

    // The same figures again (another store): nothing new to show.
    v.lager_setzen(2, QStringLiteral("Lager 2"));
    EXPECT_EQ(gezeigt.size(), 4);

    // The first line removed: 23,97 left, 1,25 stays.
    v.zeile_loeschen(1);
    ASSERT_EQ(gezeigt.size(), 5);
    EXPECT_EQ(gezeigt.last().zeile1, QStringLiteral("Storno:        23,97"));
    EXPECT_EQ(gezeigt.last().text1, QStringLiteral("Storno:"));
    EXPECT_EQ(gezeigt.last().zeile2, QStringLiteral("Gesamt:         1,25 "));
    for (const Anzeige &a : gezeigt) {
        EXPECT_EQ(a.zeile1.size(), 20) << a.zeile1.toStdString();
        EXPECT_EQ(a.zeile2.size(), 21) << a.zeile2.toStdString();
    }
}

// Each line carries its article, store and serial number in its figures; the grid shows them
// from there, also after the store of a committed line was changed.
TEST(KasseVerkauf, ZeileTraegtArtikelLagerUndSeriennummer)
{
    Verkauf v = neuer_verkauf();
    v.rabatt = {true, true, true, QStringLiteral("10"), QStringLiteral("%")};
    v.ARTIKEL_ID = QStringLiteral("7");
    v.feld[f_Bezeichnung] = QStringLiteral("Bohrmaschine");
    v.feld[f_SN] = QStringLiteral("SN-0815");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK_brutto] = QStringLiteral("119.00");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    ASSERT_EQ(v.werte().size(), 2);
    const auto kennung = [&v](int i) {
        const posten::Zeile &w = v.werte().at(i);
        const Zeile &z = v.zeilen().at(i);
        return QStringList {QString::number(w.artikel_id),
                            w.lager,
                            w.seriennummer,
                            z[sp_Artikel_ID],
                            z[sp_Lager],
                            z[sp_SN]}
            .join(u'|');
    };
    EXPECT_EQ(kennung(0), QStringLiteral("7|Lager 1|SN-0815|7|Lager 1|SN-0815"));
    // The discount line has no article and no serial number; it leaves the same store.
    EXPECT_EQ(kennung(1), QStringLiteral("0|Lager 1|||Lager 1|"));
    v.lager_setzen(1, QStringLiteral("Filiale Nord"));
    EXPECT_EQ(kennung(0), QStringLiteral("7|Filiale Nord|SN-0815|7|Filiale Nord|SN-0815"));
    EXPECT_EQ(v.summe_text(), QStringLiteral("107,10"));
}

// The deposit of a line sold by the unit is the deposit per piece times the unit's pieces,
// exact; a unit's price is its pieces times the price per piece, rounded once to cents (half
// away from zero), plus its surcharge.
TEST(KasseVerkauf, PfandUndEinheitspreisGenau)
{
    const struct
    {
        const char *name;
        Einheit einheit;
        const char *pfand; // per piece
        const char *brutto; // the unit's gross price afterwards
        const char *pfandzeile; // the deposit line's gross price
    } faelle[] = {
        // 6 × 0,15 = 0,90 exactly (as doubles 0,8999999...).
        {"Sechserpack", einheit("6er", "6", "0", "0.15", "0"), "0.15", "0.90", "0.90"},
        // The price per piece 0,125 is 0,13 in cents (half away from zero), as the grid's unit
        // price finding rounds it: 4 × 0,13 + 0,10.
        {"halber Cent", einheit("4er", "4", "0", "0.125", "0.10"), "0.25", "0.62", "1.00"},
        // 0,5 pieces of 0,25 € deposit: 0,125 gives 0,13.
        {"halbe Einheit", einheit("Hälfte", "0.5", "0", "3.00", "0"), "0.25", "1.50", "0.13"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Verkauf v = neuer_verkauf();
        v.einstellungen.pfand_beruecksichtigen = true;
        v.ARTIKEL_ID = QStringLiteral("7");
        v.feld[f_Bezeichnung] = QStringLiteral("Saft");
        v.feld[f_MwSt] = QStringLiteral("19");
        v.Pfand_Bezeichnung = QStringLiteral("Pfand");
        v.Pfand_brutto = QString::fromLatin1(f.pfand);
        v.Pfand_MwST_Satz = QStringLiteral("19");
        ASSERT_TRUE(v.einheit_waehlen(f.einheit.name, {f.einheit}));
        EXPECT_EQ(v.feld[f_VK_brutto], QString::fromLatin1(f.brutto));
        ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
        ASSERT_EQ(v.zeilen().size(), 2);
        EXPECT_EQ(v.zeilen().at(1)[sp_brutto], QString::fromLatin1(f.pfandzeile));
        EXPECT_EQ(v.werte().at(0).vpe_menge, f.einheit.menge);
    }
}
