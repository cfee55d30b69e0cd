/*
 * Feeds sales mails as text through two import paths and checks the fields that come out.
 * auktionsmail_auswerten() knows the layout of the mail and returns a filled record.
 * benutzerdefiniert_auswerten() asks a callback for its markers, changes a map from box number to
 * text in place and returns a message, which is empty when nothing was refused. The fixture keeps
 * the markers in a member, so a test changes them first and then calls auswerten(), which stores
 * the message in meldung and hands back the changed map.
 */
#include "main/sales/lagerverkauf_zwischenablage.h"

#include <gtest/gtest.h>

using namespace lagerverkauf;

namespace lagerverkauf_zwischenablage_test {

// An end-of-auction mail as the platform sends it (lines end in CR LF).
QString auktionsmail(const QString &adresse)
{
    // The address goes between the buyer's name and the request for payment details. It has to
    // bring its own CR LF after the last line, because the text that follows starts without one.
    return QStringLiteral("Details zu Artikelnummer: 123456789 \r\n"
                          "Verkaufsdatum: 17.12.2026 MESZ \r\n"
                          "Käufer: maxi77 (max@muster.de) [Kontakt aufnehmen]\r\n"
                          "Angemeldete Adresse des Käufers: Max Muster\r\n")
        + adresse
        + QStringLiteral("Bitte Zahlungsinformationen senden. \r\n\r\n Blaues Widget\r\n"
                         "mit Deckel Preis:  EUR 12,50 \r\n"
                         "Menge:  2\r\n"
                         "Verpackung & Versand:  Sonstige (Siehe Artikelbeschreibung):  EUR "
                         "4,90 \r\n Ende");
}

TEST(LagerverkaufImport, AuktionsmailFuelltJedesFeld)
{
    // Both address lines carry a leading "#", which must not reach the street or the postcode.
    const Auktionsdaten d = auktionsmail_auswerten(
        auktionsmail(QStringLiteral("#Musterweg 1\r\n#12345 Musterstadt\r\n")));
    EXPECT_EQ(d.Artikelnummer, QStringLiteral("123456789"));
    EXPECT_EQ(d.Angebotsende, QStringLiteral("17.12.2026"));
    EXPECT_EQ(d.ebay_name, QStringLiteral("maxi77"));
    EXPECT_EQ(d.E_Mail, QStringLiteral("max@muster.de"));
    EXPECT_EQ(d.kaufer_name, QStringLiteral("Max Muster"));
    EXPECT_EQ(d.Strasse, QStringLiteral("Musterweg 1"));
    EXPECT_EQ(d.PLZ, QStringLiteral("12345"));
    EXPECT_EQ(d.Ort, QStringLiteral("Musterstadt"));
    // The description's line breaks are removed; the lines run together.
    EXPECT_EQ(d.Artikelbeschreibung, QStringLiteral("Blaues Widgetmit Deckel"));
    EXPECT_EQ(d.Artikel_Preis, QStringLiteral("12,50"));
    EXPECT_EQ(d.Artikel_Menge, QStringLiteral("2"));
    EXPECT_EQ(d.Porto, QStringLiteral("4,90"));

    // Removing the breaks joins no new one: "\r\r\n\n" leaves no CR LF behind.
    const Auktionsdaten doppelt = auktionsmail_auswerten(QStringLiteral(
        "Zahlungsinformationen senden. \r\n\r\n Widget\r\r\n\nrot Preis:  EUR 1,00 \r\n"));
    EXPECT_EQ(doppelt.Artikelbeschreibung, QStringLiteral("Widgetrot"));
}

TEST(LagerverkaufImport, AuktionsmailAdresszeilen)
{
    // The address lines as they stand in the mail, and the three values expected from them; an
    // empty text means that nothing was taken.
    struct Fall
    {
        const char *zeilen, *strasse, *plz, *ort;
    };
    // A street line that holds nothing but its marker leaves all three values empty, although a
    // postcode follows. A second line without a blank goes to the town as a whole. A postcode is
    // cut to ten characters, so "123456789012 Ort" gives "1234567890" and still "Ort".
    const Fall faelle[] = {
        // A leading marker (no letter or digit) is dropped; a letter or a digit is the value's.
        {"Musterweg 1\r\n12345 Musterstadt\r\n", "Musterweg 1", "12345", "Musterstadt"},
        {"Ölweg 2\r\n01234 Ürdingen\r\n", "Ölweg 2", "01234", "Ürdingen"},
        {"* Musterweg 1\r\n- 12345 Musterstadt\r\n", "Musterweg 1", "12345", "Musterstadt"},
        {"#\r\n#12345 Musterstadt\r\n", "", "", ""},
        {"#Musterweg 1\r\n#Musterstadt\r\n", "Musterweg 1", "", "Musterstadt"},
        {"#Musterweg 1\r\n#123456789012 Ort\r\n", "Musterweg 1", "1234567890", "Ort"},
    };
    for (const Fall &f : faelle) {
        const Auktionsdaten d = auktionsmail_auswerten(auktionsmail(QString::fromUtf8(f.zeilen)));
        EXPECT_EQ(d.Strasse, QString::fromUtf8(f.strasse)) << f.zeilen;
        EXPECT_EQ(d.PLZ, QString::fromUtf8(f.plz)) << f.zeilen;
        EXPECT_EQ(d.Ort, QString::fromUtf8(f.ort)) << f.zeilen;
    }
    // None of the expected phrases occurs here, so the fields stay empty instead of picking up
    // pieces of the text.
    const Auktionsdaten leer = auktionsmail_auswerten(QStringLiteral("nichts davon"));
    for (const QString &wert : {leer.Artikelbeschreibung, leer.Artikelnummer, leer.ebay_name,
                                leer.E_Mail, leer.kaufer_name, leer.Strasse, leer.PLZ, leer.Ort,
                                leer.Artikel_Preis, leer.Artikel_Menge, leer.Porto})
        EXPECT_TRUE(wert.isEmpty());
}

TEST(LagerverkaufImport, AusschneidenZwischenDenMarkern)
{
    // The end marker is searched behind the start marker: for "b:" the semicolon after 1 is passed
    // over and " 2 " is cut out, then trimmed to "2". An empty start marker means the beginning of
    // the text, whereas an empty end marker, or a marker that does not occur, yields nothing.
    // QString compares null and empty as equal, so the checks do not tell those two apart.
    const QString t = QStringLiteral("a: 1 ; b: 2 ;");
    EXPECT_EQ(feld_ausschneiden(t, QStringLiteral("b:"), QStringLiteral(";")), QStringLiteral("2"));
    EXPECT_EQ(feld_ausschneiden(t, QString(), QStringLiteral(";")), QStringLiteral("a: 1"));
    EXPECT_EQ(feld_ausschneiden(t, QStringLiteral("a:"), QString()), QString());
    EXPECT_EQ(feld_ausschneiden(t, QString(), QString()), QString());
    EXPECT_EQ(feld_ausschneiden(t, QStringLiteral("c:"), QStringLiteral(";")), QString());
    EXPECT_EQ(feld_ausschneiden(t, QStringLiteral("b:"), QStringLiteral("x")), QString());
}

// The user's markers for the tests: address block after "Adresse:" up to "ENDE", the article
// line after "Artikel: " up to the line end, the member name after "Name: ".
class Eigenes_Format : public ::testing::Test
{
protected:
    // Keys are kept without their common prefix, which auswerten() strips before the lookup. The
    // values are in stored form, where "#vbCr#" stands for CR LF and "#vbSp#" for a blank.
    QMap<QString, QString> marker = {
        {"ADRESSBLOCK[Anrede-Name-Str-PLZ+Ort-Land]_vor_var", "Adresse:#vbCr#"},
        {"ADRESSBLOCK[Anrede-Name-Str-PLZ+Ort-Land]_nach_var", "ENDE"},
        {"ARTIKELBLOCK[Artikelnummer-Menge-Bezeichnung-Einzelpreis-Verkaufspreis]_vor_var",
         "Artikel:#vbSp#"},
        {"ARTIKELBLOCK[Artikelnummer-Menge-Bezeichnung-Einzelpreis-Verkaufspreis]_nach_var",
         "#vbCr#"},
        {"Ebay_Name_vor_var", "Mitglied:#vbSp#"},
        {"Ebay_Name_nach_var", "#vbCr#"},
    };

    QString meldung; // of the last run

    // Takes the map by value, so the caller's map keeps the state before the run and the returned
    // one shows what the import changed. Without a second argument the run starts with no boxes
    // filled.
    QMap<int, QString> auswerten(const QString &mail, QMap<int, QString> felder = {})
    {
        // Assigned on each run, so a message from an earlier call does not linger after a run
        // without complaint.
        meldung = benutzerdefiniert_auswerten(
            mail,
            [this](const QString &schluessel) {
                // A key with another prefix, or one missing from the marker map, gives an empty
                // text; to the import that means no marker is set for the field.
                const QString praefix = QStringLiteral("MAIL_Import_Verkauf_Benutzerdefiniert1_");
                return schluessel.startsWith(praefix) ? marker.value(schluessel.mid(praefix.size()))
                                                      : QString();
            },
            felder);
        return felder;
    }
};

TEST_F(Eigenes_Format, AdressblockZeilenweise)
{
    struct Fall
    {
        const char *block;
        const char *anrede, *name, *strasse, *plz, *ort, *land;
    };
    // "(alt)" marks a box the import did not touch, as happens when the block ends before its
    // line. Postcode and town are split by position: the first five characters, one skipped, then
    // the rest. "12345 Musterstadt" fits this, but "1234 Musterstadt" gives "1234 " and
    // "usterstadt".
    const Fall faelle[] = {
        {"Herr\r\nMax Muster\r\nMusterweg 1\r\n12345 Musterstadt\r\nDeutschland\r\n", "Herr",
         "Max Muster", "Musterweg 1", "12345", "Musterstadt", "Deutschland"},
        // The last line without its line end is not taken.
        {"Herr\r\nMax Muster\r\nMusterweg 1\r\n12345 Musterstadt\r\nDeutschland", "Herr",
         "Max Muster", "Musterweg 1", "12345", "Musterstadt", "(alt)"},
        {"Herr\r\nMax Muster\r\n", "Herr", "Max Muster", "(alt)", "(alt)", "(alt)", "(alt)"},
        // The positions of postcode and town are fixed.
        {"Frau\r\nEva\r\nWeg 2\r\n1234 Musterstadt\r\nSchweiz\r\n", "Frau", "Eva", "Weg 2", "1234 ",
         "usterstadt", "Schweiz"},
    };
    for (const Fall &f : faelle) {
        // Filled afresh for each case, so that "(alt)" can be told from a box that was written
        // empty.
        QMap<int, QString> vorher;
        for (int i : {106, 107, 109, 110, 111, 112})
            vorher[i] = QStringLiteral("(alt)");
        // "ENDE" follows the block directly. A block whose last line lacks CR LF therefore has an
        // unfinished line just before the end marker.
        const QMap<int, QString> felder = auswerten(
            QStringLiteral("Adresse:\r\n") + QString::fromUtf8(f.block) + QStringLiteral("ENDE"),
            vorher);
        EXPECT_EQ(felder.value(106), QString::fromUtf8(f.anrede)) << f.block;
        EXPECT_EQ(felder.value(107), QString::fromUtf8(f.name)) << f.block;
        EXPECT_EQ(felder.value(109), QString::fromUtf8(f.strasse)) << f.block;
        EXPECT_EQ(felder.value(110), QString::fromUtf8(f.plz)) << f.block;
        EXPECT_EQ(felder.value(111), QString::fromUtf8(f.ort)) << f.block;
        EXPECT_EQ(felder.value(112), QString::fromUtf8(f.land)) << f.block;
    }
}

// The description may have several words: the line is read from both ends. A line whose
// quantity or prices are no numbers is left out as a whole, with a message.
TEST_F(Eigenes_Format, ArtikelzeileSpaltenweise)
{
    // When abgelehnt is set, the article number, quantity and description stay empty and the price
    // box keeps the value it had before.
    struct Fall
    {
        const char *zeile, *nummer, *menge, *bezeichnung, *preis;
        bool abgelehnt;
    };
    // The first two words are number and quantity, the last two unit price and line total, and
    // what lies between is the description, joined with single blanks. In "4711 2 Widget 9,99" the
    // 9,99 therefore lands on the total and "Widget" on the unit price, which is no number, so the
    // line is refused.
    const Fall faelle[] = {
        {"4711 2 Widget 9,99 19,98", "4711", "2", "Widget", "9,99", false},
        {"4711 2 Blue Widget 9,99 19,98", "4711", "2", "Blue Widget", "9,99", false},
        {"4711  1,5 Blue  Widget XL 1.234,50 1.851,75", "4711", "1,5", "Blue Widget XL", "1.234,50",
         false},
        {"4711 2 Widget 9,99", "", "", "", "5.00", true}, // no line total
        {"4711 2 Blue Widget 19,98", "", "", "", "5.00", true}, // a word where the price stands
        {"4711 zwei Widget 9,99 19,98", "", "", "", "5.00", true},
    };
    for (const Fall &f : faelle) {
        // The second article line must have no effect, since the cut stops at the first line end
        // after "Artikel: ". Box 8 is filled beforehand to show that a refused line leaves an
        // existing price alone.
        const QMap<int, QString> felder =
            auswerten(QStringLiteral("Artikel: ") + QString::fromUtf8(f.zeile)
                          + QStringLiteral("\r\nZweite: 1 1 Hut 2,00 2,00\r\n"),
                      {{8, QStringLiteral("5.00")}});
        EXPECT_EQ(felder.value(2), QString::fromUtf8(f.nummer)) << f.zeile;
        EXPECT_EQ(felder.value(0), QString::fromUtf8(f.menge)) << f.zeile;
        EXPECT_EQ(felder.value(3), QString::fromUtf8(f.bezeichnung)) << f.zeile;
        EXPECT_EQ(felder.value(8), QString::fromUtf8(f.preis)) << f.zeile;
        // The message quotes the complete line, so the expected text is built from the same input;
        // the exact wording is pinned once, after the loop.
        EXPECT_EQ(meldung,
                  f.abgelehnt ? artikelzeile_meldung(QString::fromUtf8(f.zeile)) : QString())
            << f.zeile;
    }
    EXPECT_EQ(artikelzeile_meldung(QStringLiteral("4711 2 Widget")),
              QStringLiteral("Die Artikelzeile der E-Mail \"4711 2 Widget\" hat nicht den "
                             "Aufbau Artikelnummer, Menge, Bezeichnung, Einzelpreis, "
                             "Verkaufspreis (Menge und Preise als Zahlen). Artikelnummer, Menge, "
                             "Bezeichnung und Preis wurden nicht übernommen; bitte prüfen Sie die "
                             "E-Mail und die Markierungen des Importfilters."));
}

// A price of its own marker that is a word stays out of the price box, with a message.
TEST_F(Eigenes_Format, PreisfeldNimmtKeinWort)
{
    // This affects the current test alone, because the test framework builds a new fixture object
    // for each one.
    marker.insert(QStringLiteral("Artikelpreis_vor_var"), QStringLiteral("Preis:#vbSp#"));
    marker.insert(QStringLiteral("Artikelpreis_nach_var"), QStringLiteral("#vbCr#"));
    // The article markers are still set, but a mail without "Artikel: " is no refused line: the
    // message speaks of the price field and nothing else.
    QMap<int, QString> felder = auswerten(QStringLiteral("Preis: gratis\r\n"));
    EXPECT_EQ(felder.value(8), QString());
    EXPECT_EQ(meldung,
              QStringLiteral("Das Feld Artikelpreis der E-Mail enthält keine Zahl: "
                             "\"gratis\". Es wurde nicht übernommen; bitte tragen Sie "
                             "es von Hand ein."));
    // A number is taken over as written, with its comma, and the message of the first run is gone.
    felder = auswerten(QStringLiteral("Preis: 12,50\r\n"));
    EXPECT_EQ(felder.value(8), QStringLiteral("12,50"));
    EXPECT_EQ(meldung, QString());
}

TEST_F(Eigenes_Format, OhneMarkerLeerenNurDieImmerGeschriebenenFelder)
{
    // With the map empty, each lookup returns an empty marker. Boxes 124, 113, 114 and 52 are
    // cleared even so, while 107, 3 and 8 keep what they held.
    marker.clear();
    const QMap<int, QString> vorher = {{124, "alt"},   {113, "alt"}, {114, "alt"}, {52, "alt"},
                                       {107, "Meier"}, {3, "Hut"},   {8, "2.00"}};
    const QMap<int, QString> felder = auswerten(QStringLiteral("irgendein Text"), vorher);
    for (int i : {124, 113, 114, 52})
        EXPECT_TRUE(felder.value(i).isEmpty()) << "Feld " << i;
    EXPECT_EQ(felder.value(107), QStringLiteral("Meier"));
    EXPECT_EQ(felder.value(3), QStringLiteral("Hut"));
    EXPECT_EQ(felder.value(8), QStringLiteral("2.00"));
}

TEST_F(Eigenes_Format, TexteWerdenAufDieFeldlaengeGekuerzt)
{
    const QMap<int, QString> felder = auswerten(
        QStringLiteral("Mitglied: ") + QString(40, QLatin1Char('m')) + QStringLiteral("\r\n"));
    // Of the 40 characters in the mail the first 30 arrive; the rest is dropped.
    EXPECT_EQ(felder.value(124), QString(30, QLatin1Char('m')));
}

} // namespace lagerverkauf_zwischenablage_test
