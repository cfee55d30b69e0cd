/*
 * Checks how <$name$> placeholders in letter texts are filled, first with values given by hand and
 * then with rows read from a database. The first tests call the parts directly: the one-pass
 * replacement, the salutation phrase and the number and date formats. The fixture then inserts a
 * company, a customer, a supplier, sale lines and an invoice head, and the typed tests send texts
 * through textvariablen_ersetzen. The values read for one text stay in shared objects such as
 * kundensuche::textvariablen() and TV_Zaehler, so several tests load a full customer first and
 * then check that nothing of his turns up in the next text. The last test destroys tables step by
 * step to see that a failed read throws Lesefehler and is logged.
 */
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "main/letters/textvariablen.h"
#include "platform/richtext/rtf.h"
#include "platform/text/currency.h"
#include "tests/main/letters/brieftest.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Public_Textvariablen;

namespace {

// --- Without a database -------------------------------------------------------------------------

TEST(Textvariablen, EinDurchgangUndUnbekannteNamen)
{
    // A name may hold blanks and a slash, as "Sehr geehrte/r" does. The value of Name1 looks like
    // a placeholder itself, so a second search over the result would show up as a date.
    const Werte werte {{QStringLiteral("DATUM"), QStringLiteral("17.12.2026")},
                       {QStringLiteral("Name1"), QStringLiteral("<$DATUM$>")},
                       {QStringLiteral("Sehr geehrte/r"), QStringLiteral("Sehr geehrter")}};
    // A name that is not in the map stays with its marks, and so does one in other case or without
    // its closing "$>". In "<$frei <$DATUM$>$>" the inner "<$" starts a new name; pairing the
    // first "<$" with the first "$>" would look for "frei <$DATUM" and miss the date.
    const struct
    {
        const char *text, *erwartet;
    } faelle[] = {
        {"<$DATUM$>, <$DATUM$> und <$DATUM$>", "17.12.2026, 17.12.2026 und 17.12.2026"},
        {"<$datum$> <$Unbekannt$> <$DATUM", "<$datum$> <$Unbekannt$> <$DATUM"},
        {"<$frei <$DATUM$>$>", "<$frei 17.12.2026$>"},
        {"Kunde <$Name1$>", "Kunde <$DATUM$>"}, // a value is never searched again
        {"<$Sehr geehrte/r$> Herr", "Sehr geehrter Herr"},
        {"<$$><$$", "<$$><$$"},
        {"", ""},
    };
    // EXPECT instead of ASSERT lets the remaining cases run after a mismatch. The last argument
    // false means plain text, where values go in unescaped.
    for (const auto &f : faelle)
        EXPECT_EQ(variablen_einsetzen(QString::fromUtf8(f.text), werte, false),
                  QString::fromUtf8(f.erwartet))
            << f.text;
}

TEST(Textvariablen, WerteInRtfBleibenText)
{
    // Braces, a backslash, a line break and an umlaut would each act as RTF or get lost if
    // inserted raw: "{\b B}" would turn into a bold B without its braces.
    const Werte werte {{QStringLiteral("Name1"), QStringLiteral("A{\\b B}\\par C\r\nÄ")}};
    // The second placeholder looks whole to a reader, but in the source "{\b " sits inside its
    // name. The search runs over the source, so it finds no such name there.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b <$Name1$>} <$Na{\\b me1$>}}");
    const QString gefuellt = variablen_einsetzen(rtf, werte, true);
    QTextDocument doc;
    // ASSERT, because the plain text compared next means nothing when the result cannot be read as
    // RTF. In that comparison the CR LF of the value counts as one line end, "\n".
    ASSERT_TRUE(richtext::readRtf(gefuellt, doc));
    // The value reads back as it was; the placeholder split by a format code stays.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("A{\\b B}\\par C\nÄ <$Name1$>"));
}

TEST(Textvariablen, AnredeFloskel)
{
    // The phrase for "Firma" ends with a blank and the others do not, so a text can set the name
    // directly behind it. Case and a leading blank matter: "herr" and " Herr" give an empty
    // phrase, just as an empty form of address does.
    const struct
    {
        const char *anrede, *floskel;
    } faelle[] = {
        {"Herr", "Sehr geehrter"},
        {"Herr Dr.", "Sehr geehrter"},
        {"Frau", "Sehr geehrte"},
        {"Firma", "Sehr geehrte Damen und Herren der "},
        {"herr", ""},
        {" Herr", ""},
        {"", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(anrede_floskel(QString::fromUtf8(f.anrede)), QString::fromUtf8(f.floskel))
            << f.anrede;
}

TEST(Textvariablen, Wertformen)
{
    // klartext writes a decimal comma and no trailing zeros, for a currency value and for a double
    // alike.
    EXPECT_EQ(klartext(text::Currency::fromText(QStringLiteral("12.5"))->toVariant()),
              QStringLiteral("12,5"));
    EXPECT_EQ(klartext(12.5), QStringLiteral("12,5"));
    // A time of exactly midnight counts as a pure date and is left out; any other time is appended
    // with its seconds, as the next check shows.
    EXPECT_EQ(klartext(QDateTime(QDate(2026, 5, 3), QTime(0, 0))), QStringLiteral("03.05.2026"));
    EXPECT_EQ(klartext(QDateTime(QDate(2026, 5, 3), QTime(14, 7, 33))),
              QStringLiteral("03.05.2026 14:07:33"));
    // QString compares a null string equal to an empty one, so this check does not tell the two
    // apart.
    EXPECT_EQ(klartext(QVariant()), QString());
    // betrag writes a decimal point and at least two places: 12.5000 shrinks to "12.50", while
    // 12.3456 keeps its four places. Text that is no number becomes "0.00" instead of an empty
    // string.
    EXPECT_EQ(betrag(text::Currency::fromText(QStringLiteral("12.5000"))->toVariant()),
              QStringLiteral("12.50"));
    EXPECT_EQ(betrag(12.3456), QStringLiteral("12.3456"));
    EXPECT_EQ(betrag(QStringLiteral("abc")), QStringLiteral("0.00"));
    // Leading blanks are skipped and the digits read up to the first other character, so "  17abc"
    // gives 17. Without leading digits, or for a null value, the result is 0, which
    // textvariablen_ersetzen treats as no number.
    EXPECT_EQ(nummer_von(QStringLiteral("  17abc")), 17);
    EXPECT_EQ(nummer_von(QStringLiteral("abc")), 0);
    EXPECT_EQ(nummer_von(QVariant()), 0);
    // 40000 does not fit a signed 16-bit number; a narrowing on the way would turn it into -25536.
    EXPECT_EQ(nummer_von(qint64(40000)), 40000);
}

// --- On both kinds -------------------------------------------------------------------------------

template<typename Art> class TextvariablenDb : public brieftest::Briefdatenbank<Art>
{
protected:
    using B = brieftest::Briefdatenbank<Art>;

    // Adds the letter data to what the base class creates. Amounts and texts are chosen so that
    // each expected string in the tests can be worked out by hand from these rows; changing one
    // here changes the expectations below.
    void daten_anlegen() override
    {
        B::daten_anlegen();
        // A fixed clock gives <$DATUM$> and <$UHRZEIT$> an exact result, 12.05.2026 and 14:07:33.
        uhr::setzen([] { return QDateTime(QDate(2026, 5, 12), QTime(14, 7, 33)); });
        Public::Waehrung_Name = QStringLiteral("EUR");
        // These values outlive a single test, as they belong to the process and not to the
        // fixture. Without the reset a test could pass on the values of the one before.
        kundensuche::textvariablen() = {};
        TV_Zaehler = QVariant();
        // Name2 is null to show that a missing column value is filled as empty text. Mandant_Info1
        // holds a CR LF, which has to arrive unchanged in plain text.
        B::einfuegen(QStringLiteral("Mandanten"),
                     {"Name", "Name2", "Mandant_NR", "Strasse", "Tel2", "Mandant_Info1",
                      "Kreditkarte_Nr", "IP", "IBAN"},
                     {"Laden am Eck", QVariant(), 7, "Hauptstr. 1", "0301", "Zeile 1\r\nZeile 2",
                      "4111-0000", "10.0.0.1", "DE02"});
        // The payment hint has its own marks, ##Kunde_Zahlung_ZIEL##, and has them twice, so that
        // replacing just the first one would be noticed. With the 14 of this row it reads "Zahlbar
        // in 14 Tagen, 14 netto".
        kunde = B::einfuegen(
            QStringLiteral("Kunden"),
            {"Name", "Name2", "Anrede", "Strasse", "PLZ", "Ort", "KTO", "IBAN", "Kundenberater",
             "Kunde_Zahlung_ZIEL", "Kunde_Zahlung_ZIEL_Hinweis", "Name_Liefer_Adr"},
            {"Meier", "GmbH", "Herr", "Weg 2", "01067", "Dresden", "123", "DE99", "Paul", 14,
             "Zahlbar in ##Kunde_Zahlung_ZIEL## Tagen, ##Kunde_Zahlung_ZIEL## netto", "Lager"});
        // The supplier shares the postcode with the customer but has another town, and "Firma"
        // leads to a different salutation phrase, so the two cannot be mistaken for each other.
        lieferant = B::einfuegen(QStringLiteral("Lieferanten"), {"Name", "Anrede", "PLZ", "Ort"},
                                 {"Großhandel", "Firma", "01067", "Leipzig"});
        // All four sale lines below use this column list, so their values must keep exactly this
        // order.
        const QStringList spalten {
            "Rechnung_Nr",     "Lieferschein_Nr",    "Mandant_ID",    "VK_GESAMT",
            "VK_GESAMT_netto", "Beschaffungskosten", "Versandkosten", "Artikel_Bezeichnung",
            "Artikel_Nr",      "MwST_Satz",          "MwST",          "VerkArtikel_Nr",
            "Menge",           "Verkauf_Art"};
        // Together with the next line this makes invoice 500: gross 87.5 + 12.5 = 100, net 73.53 +
        // 10.5 = 84.03. Adding 4.5 procurement and 5.9 shipping costs gives the 110.40 expected
        // for <$RE_Summe_Brutto+Nebenkosten$>. The quantity 2.5 tests the decimal comma in the
        // lists.
        B::einfuegen(
            QStringLiteral("Verkauf"), spalten,
            {500, 70, 1, 87.5, 73.53, 4.5, 5.9, "A", "A-1", 19, 13.97, "V1", 2.5, "Versand"});
        B::einfuegen(QStringLiteral("Verkauf"), spalten,
                     {500, 70, 1, 12.5, 10.5, 0, 0, "B", "B-2", 19, 2, "V2", 1, "Versand"});
        // Another company's line with the same numbers, and a line not yet invoiced.
        B::einfuegen(QStringLiteral("Verkauf"), spalten,
                     {500, 70, 2, 1000, 1000, 0, 0, "X", "X", 19, 0, "X", 1, "X"});
        B::einfuegen(QStringLiteral("Verkauf"), spalten,
                     {0, 0, 1, 3, 3, 0, 0, "offen", "O", 19, 0, "O", 1, "Laden"});
        // The head has no payment date, so <$RE_ZAHLUNG_DATUM$> must come out empty while its
        // neighbours are filled.
        B::einfuegen(QStringLiteral("Rechnung"),
                     {"Rechnung_Nr", "Mandant_ID", "Zahlung_Status", "Zahlung_ZIEL",
                      "Rechnung_Datum", "Zahlung_Art"},
                     {500, 1, "OFFEN", QDate(2026, 6, 1), QDate(2026, 5, 12), "BAR"});
    }
    // Takes back the globals set in daten_anlegen, so that tests running later in the same process
    // see neither the fixed time nor the currency name, and then lets the base class clean up.
    void TearDown() override
    {
        uhr::setzen({});
        Public::Waehrung_Name.clear();
        kundensuche::textvariablen() = {};
        B::TearDown();
    }

    // The row IDs returned by the inserts, 0 until daten_anlegen has run.
    qint64 kunde = 0, lieferant = 0;
};
// Each TYPED_TEST below runs once for every type in Datenbankarten, so an expected text has to
// hold for all of them.
TYPED_TEST_SUITE(TextvariablenDb, Datenbankarten, Artname);

TYPED_TEST(TextvariablenDb, KundentextMitRechnungUndLieferschein)
{
    // Invoice and delivery note format the same rows differently. RE amounts have a point and two
    // places, "87.50", and LS amounts a comma without trailing zeros, "87,5". The full and KLEIN
    // lists end each line with a bare CR and separate columns by tabs; the invoice's MINI list
    // puts CR LF and a tab after each name, the delivery note's a CR. Letters depend on these
    // separators for their layout.
    const struct
    {
        const char *text, *erwartet;
    } faelle[] = {
        {"<$Sehr geehrte/r$> <$Anrede$> <$Name1$>, <$Name2$>|<$Name_Spez_Name$>",
         "Sehr geehrter Herr Meier, GmbH|"},
        {"<$Strasse$>, <$PLZ$> <$Ort$>, <$Name_Liefer_Adr$>", "Weg 2, 01067 Dresden, Lager"},
        {"<$Kunde_KTO$> <$Kunde_IBAN$> <$Kundenberater$> <$Kunde_Zahlung_ZIEL$>",
         "123 DE99 Paul 14"},
        {"<$Kunde_Zahlung_ZIEL_Hinweis$>", "Zahlbar in 14 Tagen, 14 netto"},
        {"<$Mandant_Name$>|<$Mandant_Name2$>|<$Mandant_NR$>|<$Mandant_Tel2$>|<$Mandant_IP_Adresse$"
         ">",
         "Laden am Eck||7|0301|10.0.0.1"},
        {"<$Mandant_Info1$>", "Zeile 1\r\nZeile 2"},
        {"<$RE_Summe_Brutto$> <$RE_Summe_Netto$> <$RE_Summe_Beschaffungskosten$> "
         "<$RE_Summe_Versandkosten$> <$RE_Summe_Brutto+Nebenkosten$>",
         "100.00 84.03 4.50 5.90 110.40"},
        {"<$LS_Summe_Brutto$> <$LS_Summe_Netto$> <$LS_Summe_Versandkosten$>", "100 84,03 5,9"},
        {"<$RE_ARTIKEL_LISTE_MINI$>", "A\r\n\tB\r\n\t"},
        {"<$RE_ARTIKEL_Auftrag(Art)NR$>|<$RE_ARTIKEL_LISTE_Art_NR$>",
         "V1\r\n V2\r\n |A-1\r\n\tB-2\r\n\t"},
        {"<$RE_ARTIKEL_LISTE$>",
         "2,5\tV1\tA-1\tA\t87.50\t73.53\t19\t13.97\r1\tV2\tB-2\tB\t12.50\t10.50\t19\t2.00\r"},
        {"<$RE_ARTIKEL_LISTE_KLEIN$>", "2,5\tV1\tA\t87.50\r1\tV2\tB\t12.50\r"},
        {"<$LS_ARTIKEL_LISTE_MINI$>", "A\rB\r"},
        {"<$LS_ARTIKEL_LISTE_KLEIN$>", "2,5\tV1\tA\t87,5\r1\tV2\tB\t12,5\r"},
        {"<$LS_ARTIKEL_LISTE$>",
         "2,5\tV1\tA-1\tA\t87,5\t73,53\t19\t13,97\r1\tV2\tB-2\tB\t12,5\t10,5\t19\t2\r"},
        {"<$RE_ARTIKEL_LISTE_Bezeichnung$>|<$LS_ARTIKEL_LISTE_KLEIN_Bezeichnung$>",
         "Menge AuftragNr Artikel_Nr Artikel_Bezeichnung  brutto netto MwSt_Satz MwSt|Menge "
         "AuftragNr Artikel_Bezeichnung  Preis"},
        {"<$RE_ZAHLUNG_STATUS$> <$RE_ZAHLUNG_ZIEL$> <$RE_ERSTELLUNG_DATUM$> <$RE_ZAHLUNG_ART$>|"
         "<$RE_ZAHLUNG_DATUM$>",
         "OFFEN 01.06.2026 12.05.2026 BAR|"},
        {"<$RE_VERKAUF_ART$> <$RE_NR$> <$LS_NR$> <$DATUM$> <$UHRZEIT$> <$WAEHRUNG$>",
         "Versand 500 70 12.05.2026 14:07:33 EUR"},
        {"<$datum$> <$Gibtsnicht$>", "<$datum$> <$Gibtsnicht$>"},
    };
    for (const auto &f : faelle) {
        // The invoice number goes in as a number and the delivery note number as text, so both
        // forms are covered by the whole table.
        EXPECT_EQ(textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, 500,
                                         QStringLiteral("70"), QString::fromUtf8(f.text)),
                  QString::fromUtf8(f.erwartet))
            << f.text;
    }
    // The number as text or as number fills the same.
    const QString t = QStringLiteral("<$RE_Summe_Brutto$> <$RE_ZAHLUNG_ART$>");
    // The two calls differ just in the type of the invoice number. That the text is right is
    // settled by the table above; here equality is enough.
    EXPECT_EQ(
        textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, QStringLiteral("500"), 0, t),
        textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, 500, 0, t));
}

TYPED_TEST(TextvariablenDb, OhneRechnungBleibenSummenUndListenStehen)
{
    // The invoice numbers 0, "0" and "": no sums or lists; no sale line not yet invoiced is
    // taken for the invoice; payment data and general values are empty.
    const QString text = QStringLiteral("<$RE_Summe_Brutto$>|<$RE_ARTIKEL_LISTE$>|<$LS_Summe_"
                                        "Brutto$>|<$RE_ZAHLUNG_ART$>|<$RE_VERKAUF_ART$>|<$LS_NR$>|"
                                        "<$RE_NR$>");
    // Three ways to say "no invoice". This differs from a number without any rows: with 0 the sums
    // and lists keep their placeholders, while 999 further down turns them into empty text.
    for (const QVariant &null : {QVariant(0), QVariant(QStringLiteral("0")), QVariant(QString())}) {
        // A lookup with an invoice before fills the values the next call must not take over.
        textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, 500, 70, text);
        EXPECT_EQ(
            textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, null, null, text),
            QStringLiteral("<$RE_Summe_Brutto$>|<$RE_ARTIKEL_LISTE$>|<$LS_Summe_Brutto$>||||"));
        // The call before with invoice 500 may have left a counter; a call without an invoice must
        // leave none behind.
        EXPECT_FALSE(TV_Zaehler.isValid());
    }
    // An invoice number without a head: payment data empty, also after one with a head.
    EXPECT_EQ(
        textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, 999, 0,
                               QStringLiteral("<$RE_ZAHLUNG_ART$>|<$RE_NR$>|<$RE_Summe_Brutto$>|"
                                              "<$RE_ARTIKEL_LISTE$>")),
        QStringLiteral("|999||"));
}

TYPED_TEST(TextvariablenDb, LieferantentextNurAdresseUndMandant)
{
    // A customer loaded before leaves nothing of his in a supplier text.
    textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, 0, 0, QString());
    // Salutation and name stand without a blank between them, since the phrase for "Firma" brings
    // its own.
    const QString text = QStringLiteral(
        "<$Sehr geehrte/r$><$Name1$> <$PLZ$> <$Ort$>|<$Name_Liefer_Adr$>|<$Kunde_IBAN$>|"
        "<$Kundenberater$>|<$Mandant_Name$>|<$DATUM$>|<$RE_ZAHLUNG_ART$>");
    // Invoice 500 and delivery note 70 are passed on purpose, yet nothing is read for them.
    // Customer fields such as <$Kunde_IBAN$> become empty, whereas <$DATUM$> and
    // <$RE_ZAHLUNG_ART$> are not among the values of a supplier text and so stay as typed.
    EXPECT_EQ(textvariablen_ersetzen(QStringLiteral("Lieferanten"), this->lieferant, 500, 70, text),
              QStringLiteral("Sehr geehrte Damen und Herren der Großhandel 01067 Leipzig||||Laden "
                             "am Eck|<$DATUM$>|<$RE_ZAHLUNG_ART$>"));
    // "kunden" is no customer table: nothing is loaded and no earlier value is used.
    EXPECT_EQ(textvariablen_ersetzen(QStringLiteral("kunden"), this->kunde, 500, 0,
                                     QStringLiteral("<$Name1$>|<$DATUM$>")),
              QStringLiteral("|<$DATUM$>"));
}

TYPED_TEST(TextvariablenDb, EingesetzteWerteWerdenNichtErneutGesucht)
{
    // The ID is set by hand to lie beyond 32767. The name is a placeholder and the town is RTF
    // code, so both would change the letter if inserted values were interpreted.
    const qint64 id =
        TestFixture::einfuegen(QStringLiteral("Kunden"), {"ID", "Name", "Ort"},
                               {40000, "<$Mandant_Kreditkarte_Nr$>", "{\\b Fett}\\par"});
    EXPECT_EQ(id, 40000);
    // The card number appears once, where the text itself asks for it. The same placeholder coming
    // from the name stays literal, so a customer's name cannot draw other values into a letter.
    EXPECT_EQ(textvariablen_ersetzen(QStringLiteral("Kunden"), id, 0, 0,
                                     QStringLiteral("<$Name1$> <$Mandant_Kreditkarte_Nr$>")),
              QStringLiteral("<$Mandant_Kreditkarte_Nr$> 4111-0000"));
    // In a letter's rich-text source the town stays text; the ID beyond 16 bits is filled.
    const QString rtf = textvariablen_ersetzen(QStringLiteral("Kunden"), id, 0, 0,
                                               QStringLiteral("{\\rtf1\\ansi <$Ort$>}"));
    // Reading the result back as RTF is the real check: the source must contain escapes, and after
    // reading the town has to look as it does in the database.
    QTextDocument doc;
    ASSERT_TRUE(richtext::readRtf(rtf, doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("{\\b Fett}\\par"));
}

TYPED_TEST(TextvariablenDb, FehlendeZeilenGebenLeereWerte)
{
    // Without an addressee (a till invoice without customer, a purchase order of supplier 0), an
    // unknown ID or an unknown company: empty values, never those of the customer read before
    // nor those the customer search handed over last.
    const QString adresse = QStringLiteral("<$Name1$>|<$Strasse$>|<$PLZ$> <$Ort$>|<$Kunde_KTO$>|"
                                           "<$Name_Liefer_Adr$>|<$Sehr geehrte/r$>");
    // ID 0 stands for no addressee, 12345 for an ID without a row. Both must give the same empty
    // result in either table.
    const struct
    {
        const char *tabelle;
        qint64 id;
    } faelle[] = {{"Kunden", 0}, {"Lieferanten", 0}, {"Kunden", 12345}, {"Lieferanten", 12345}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.tabelle) + " " + std::to_string(f.id));
        // Loads Meier, so that there are values which could be left over. The search values are
        // set after this call, which makes them the last ones written before the text is filled.
        textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, 500, 0, QString());
        kundensuche::textvariablen().TV_Name1 = QStringLiteral("Gesucht");
        kundensuche::textvariablen().TV_Ort = QStringLiteral("Suchort");
        // The blank in the expected text is the one typed between postcode and town.
        EXPECT_EQ(textvariablen_ersetzen(QString::fromLatin1(f.tabelle), f.id, 0, 0, adresse),
                  QStringLiteral("|| |||"));
    }
    // There is no company 9 in the data. Invoice 500 has lines for companies 1 and 2, so the empty
    // sums in the next check also show that sale lines are picked by company as well as by number.
    Hauptfenster::AKT_MANDANT_ID = 9;
    EXPECT_EQ(textvariablen_ersetzen(QStringLiteral("Kunden"), 12345, 500, 70,
                                     QStringLiteral("<$Name1$>|<$Sehr geehrte/r$>|<$Mandant_Name$>|"
                                                    "<$RE_Summe_Brutto$>|<$RE_ARTIKEL_LISTE_MINI$>|"
                                                    "<$LS_Summe_Netto$>")),
              QStringLiteral("|||||"));
}

// A value that cannot be read stops the text: nothing goes out with an empty article list or
// payment data. The user learns what could not be read; the log holds why, with the statement.
// Each step takes away what the next read needs, the later reads first.
TYPED_TEST(TextvariablenDb, UnlesbareWerteHaltenDenTextAuf)
{
    // The damage adds up, which reveals the order of the reads. In the second step the table
    // Rechnung is still gone, yet the article list is reported: it is read before the payment
    // data. The third step relies on the column dropped in the second and passes invoice 0 to get
    // past the invoice's list. In the fourth the company data fail before both lists.
    const struct
    {
        const char *weg; // the statement that takes it away, or none
        int re, ls;
        const char *was;
        const char *anweisung; // a piece of the logged statement
    } faelle[] = {
        {"DROP TABLE Rechnung", 500, 70, "Zahlungsdaten der Rechnung 500",
         "Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = ?"},
        {"ALTER TABLE Verkauf DROP COLUMN VerkArtikel_Nr", 500, 70, "Artikelliste der Rechnung 500",
         "FROM Verkauf WHERE Rechnung_Nr = ?"},
        {nullptr, 0, 70, "Artikelliste des Lieferscheins 70",
         "FROM Verkauf WHERE Lieferschein_Nr = ?"},
        {"DROP TABLE Mandanten", 500, 70, "Firmendaten", "FROM Mandanten WHERE ID = ?"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.weg)
            this->ausfuehren(QString::fromLatin1(f.weg));
        // Starts each step with no log, so an entry found afterwards must come from this step.
        QFile::remove(Public::fehlerprotokoll_pfad());
        // Stays empty when nothing is thrown, which the comparison below then reports as a
        // mismatch.
        std::optional<QString> was;
        try {
            textvariablen_ersetzen(QStringLiteral("Kunden"), this->kunde, f.re, f.ls,
                                   QStringLiteral("<$RE_ARTIKEL_LISTE$> <$LS_ARTIKEL_LISTE$>"));
        } catch (const Lesefehler &e) {
            was = e.was();
            // The caller supplies the first sentence, saying what was not done; meldung adds what
            // could not be read and points to the log for the cause.
            EXPECT_EQ(e.meldung(QStringLiteral("Die E-Mail wurde nicht erstellt.")),
                      QStringLiteral("Die E-Mail wurde nicht erstellt.\r\rNicht lesbar: ") + e.was()
                          + QStringLiteral(". Die genaue Ursache steht im Fehlerprotokoll."));
        }
        EXPECT_EQ(was, QString::fromUtf8(f.was));
        QFile protokoll(Public::fehlerprotokoll_pfad());
        EXPECT_TRUE(protokoll.open(QIODevice::ReadOnly));
        const QString eintrag = QString::fromUtf8(protokoll.readAll());
        EXPECT_TRUE(eintrag.contains(QString::fromUtf8(f.was) + QStringLiteral(" nicht gelesen: ")))
            << eintrag.toStdString();
        // The piece of the statement tells the reads apart: the two article lists both select from
        // Verkauf and differ in their WHERE column.
        EXPECT_TRUE(eintrag.contains(QString::fromUtf8(f.anweisung))) << eintrag.toStdString();
    }
}

} // namespace
