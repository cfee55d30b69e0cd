/*
 * Runs the rules behind the sales window as plain functions, with tables of inputs and expected
 * results and without opening a window. Boxes are named by number and sales types by their display
 * text, so both are part of the contract being checked. The names returned by verkaufsarten() are
 * the ones that verkaufsart(), fenstertitel() and zahlung_art() take, and the payment test walks
 * that list. Texts with umlauts go through QString::fromUtf8 or QStringLiteral, because the
 * expected labels are compared character by character.
 */
#include "main/sales/lagerverkauf_regeln.h"

#include <gtest/gtest.h>

using namespace lagerverkauf;

namespace lagerverkauf_regeln_test {

// One input for one box. The number selects the rule, so equal text may end differently: a decimal
// mark becomes a comma in box 0 ("2.5" to "2,5") but a point in box 5 ("7,5" to "7.5").
struct Normalfall
{
    int index;
    const char *vorher;
    const char *nachher;
};

TEST(LagerverkaufFelder, NormalisiertJedeZahlenartVorDemSpeichern)
{
    // In a money box a lone point counts as the decimal mark: "3.456" becomes "3,456", not three
    // thousand. With a comma present the point is grouping, so "1.234,50" stays. "1234.5" is
    // padded to two places and grouped, giving "1.234,50", while the third place of "10.084" is
    // kept.
    const Normalfall faelle[] = {
        {0, "2.5", "2,5"}, // the quantity as the workstation writes numbers
        {0, "3", "3"},
        {5, "7,5", "7.5"},
        {5, "", "0"},
        // Money in the German form, at least the cents, every place it has, thousands grouped.
        {52, " 3", "3,00"},
        {53, "0,00", "0,00"},
        {9, "12,5", "12,50"},
        {9, "5", "5,00"},
        {4, "", "0,00"},
        {12, "3.456", "3,456"},
        {4, "24.92", "24,92"},
        {11, "10.084", "10,084"},
        {8, "1.234,50", "1.234,50"},
        {12, "1234.5", "1.234,50"},
        {54, "-2,5", "-2,50"},
        {107, "Meier", "Meier"},
        // No number: kept as typed, so the line is refused naming the box, never read as 0.
        {0, "abc", "abc"},
        {4, "12,5x", "12,5x"},
        {53, "1.5.0", "1.5.0"},
    };
    for (const Normalfall &f : faelle)
        EXPECT_EQ(feld_normalisieren(f.index, QString::fromUtf8(f.vorher)),
                  QString::fromUtf8(f.nachher))
            << "Feld " << f.index << " mit '" << f.vorher << "'";
}

TEST(LagerverkaufFelder, ReturnFuehrtDurchDieZeileBisZumHinzufuegen)
{
    // return_ziel() answers with a box number or with one of the k constants, both as int.
    // Starting at f_EAN, the chain runs through f_Artikel_Nr, f_VerkArtikel_Nr, f_Menge, f_VK,
    // f_VK_brutto and f_MwSt, and ends in kNaechsterArtikel instead of another box.
    const std::pair<int, int> weg[] = {{f_Menge, f_VK},
                                       {f_EAN, f_Artikel_Nr},
                                       {f_Artikel_Nr, f_VerkArtikel_Nr},
                                       {f_VerkArtikel_Nr, f_Menge},
                                       {f_VK, f_VK_brutto},
                                       {f_VK_brutto, f_MwSt},
                                       {f_MwSt, kNaechsterArtikel},
                                       {f_Bezeichnung, kArtikelsuche},
                                       {f_Tel1, f_Bezeichnung},
                                       {f_Ku_Nr, kKundensuche},
                                       {f_Hinweis1, kTab},
                                       {f_Versandkosten, kTab}};
    for (const auto &[von, nach] : weg)
        EXPECT_EQ(return_ziel(von), nach) << "Return in Feld " << von;
}

TEST(LagerverkaufFelder, EmailVerliertKlammernUndLeerzeichen)
{
    EXPECT_EQ(email_bereinigen(QStringLiteral(" (max@muster.de)\t ")),
              QStringLiteral("max@muster.de"));
}

TEST(LagerverkaufVerkaufsart, JedeArtSetztKnopfFarbeUndRechnungslegung)
{
    // The whole list is compared, so its alphabetical order counts as well as its content.
    EXPECT_EQ(
        verkaufsarten(),
        (QStringList {"Angebot", "Auftrag", "Auktion", "Barverkauf", "Lagerverkauf", "Storno"}));
    // Two independent flags: an offer or an order sets neither, a return sets storno alone, and
    // the three kinds of sale set rechnungslegung alone.
    struct Fall
    {
        const char *art, *knopf;
        QColor farbe;
        bool rechnungslegung, storno;
    };
    // The blank at the end of the STORNO label belongs to the expected text; trimming it makes the
    // comparison fail.
    const Fall faelle[] = {
        {"Lagerverkauf", "Neuer Verkauf (Lagerverkauf)", QColor(0, 255, 0), true, false},
        {"Barverkauf", "Neuer Verkauf (Barverkauf)", QColor(0, 255, 0), true, false},
        {"Auktion", "Neuer Verkauf (Auktion)", QColor(0, 255, 0), true, false},
        {"Angebot", "Neues Angebot erstellen", QColor(255, 255, 0), false, false},
        {"Auftrag", "Neuen Auftrag erstellen", QColor(255, 255, 0), false, false},
        {"Storno", "Neuer STORNO-Vorgang ", QColor(0, 255, 0), false, true},
    };
    for (const Fall &f : faelle) {
        const Verkaufsart a = verkaufsart(QString::fromUtf8(f.art));
        EXPECT_EQ(a.cmd_neu, QString::fromUtf8(f.knopf)) << f.art;
        EXPECT_EQ(a.farbe, f.farbe) << f.art;
        EXPECT_EQ(a.rechnungslegung, f.rechnungslegung) << f.art;
        EXPECT_EQ(a.storno, f.storno) << f.art;
    }
    // Just the start of the info text is pinned, up to and including the lone CR that ends its
    // first line.
    EXPECT_TRUE(verkaufsart(QStringLiteral("Barverkauf"))
                    .info.startsWith(QStringLiteral("Regulärer Verkauf: BARVERKAUF\r")));
    EXPECT_EQ(fenstertitel(QStringLiteral("Auktion")),
              QStringLiteral("Lagerverkauf  [aktuelle Verkaufsart: Auktion]"));
}

// A return pays back in the kind its page shows, preset from the shop's kind; every other sales
// type pays as its invoicing box says.
TEST(LagerverkaufZahlungsart, RueckzahlungNachDerSeiteDesStornos)
{
    // Blank presets fall back to "Überweisung". Cash is recognised after trimming and without
    // regard to case, so " bar " gives "BAR", but "Rechnung" keeps its spelling and is not turned
    // into capitals.
    const struct
    {
        const char *voreinstellung, *vorgabe;
    } vorgaben[] = {{"", "Überweisung"},     {"   ", "Überweisung"}, {"BAR", "BAR"},
                    {" bar ", "BAR"},        {"Bar", "BAR"},         {"EC", "EC"},
                    {"Rechnung", "Rechnung"}};
    for (const auto &v : vorgaben)
        EXPECT_EQ(rueckzahlung_vorgabe(QString::fromUtf8(v.voreinstellung)),
                  QString::fromUtf8(v.vorgabe))
            << "'" << v.voreinstellung << "'";
    // The two payment kinds differ on purpose: with "BAR" from the invoicing box and "EC" from the
    // return page, a swapped argument shows up for each sales type.
    for (const QString &art : verkaufsarten())
        EXPECT_EQ(zahlung_art(art, QStringLiteral("BAR"), QStringLiteral("EC")),
                  art == QLatin1String("Storno") ? QStringLiteral("EC") : QStringLiteral("BAR"))
            << art.toStdString();
}

TEST(LagerverkaufZahlungsziel, Anzeige)
{
    // The number of days is put into the text as it was typed, so even "abc" appears; the date is
    // formatted independently of it.
    EXPECT_EQ(zahlungsziel_info(QDate(2026, 12, 31), QStringLiteral("abc")),
              QStringLiteral("Zahlungsziel Datum: 31.12.2026(abc Tage)"));
    const QStringList ziele = zahlungsziele();
    EXPECT_EQ(ziele.size(), 27);
    // The terms are in text order, not numeric order, which puts "120" directly behind "12" and
    // "360" directly behind "30".
    EXPECT_EQ(ziele.indexOf(QStringLiteral("120")), ziele.indexOf(QStringLiteral("12")) + 1);
    EXPECT_EQ(ziele.indexOf(QStringLiteral("360")), ziele.indexOf(QStringLiteral("30")) + 1);
}

TEST(LagerverkaufMarktplatz, WerteWerdenInDerAdresseKodiert)
{
    // A value can neither add parameters nor leave the query or the path.
    const QUrl artikel = online_adresse(QStringLiteral("VerkArtikel Nr bei EBAY aufrufen"),
                                        QStringLiteral("12&admin=1 #x"));
    // FullyEncoded keeps the escapes visible in the comparison: & becomes %26, = becomes %3D, the
    // blank %20 and # becomes %23, so the typed value remains one item parameter.
    EXPECT_EQ(artikel.toString(QUrl::FullyEncoded),
              QStringLiteral("https://cgi.ebay.de/ws/eBayISAPI.dll?ViewItem&category=26844&item="
                             "12%26admin%3D1%20%23x"));
    EXPECT_TRUE(artikel.fragment().isEmpty());
    const QUrl suche = online_adresse(QStringLiteral("ähnliche Artikel bei EBAY suchen"),
                                      QStringLiteral("../a?b"));
    // The slash and the question mark are escaped too, so "../a?b" stays a single path segment and
    // does not climb up or open a query.
    EXPECT_EQ(suche.toString(QUrl::FullyEncoded),
              QStringLiteral("https://shop.ebay.de/..%2Fa%3Fb"));
    // Neither an empty choice nor the prompt entry of the list names a tool; both give an empty
    // address.
    for (const QString &leer : {QString(), QStringLiteral("Bitte wählen")})
        EXPECT_TRUE(online_adresse(leer, QStringLiteral("x")).isEmpty());
    EXPECT_EQ(online_tools().size(), 9);
    EXPECT_FALSE(online_adresse(online_tools().at(7), QStringLiteral("Hut")).isEmpty());
}

} // namespace lagerverkauf_regeln_test
