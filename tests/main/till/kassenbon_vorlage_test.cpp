/*
 * Checks the text receipt that is made from a template of head, middle and foot. A template comes
 * either from three RTF files in a folder below the working path or from the built-in one for a
 * printer model. Placeholders written as <<name>> are then replaced by values, and the sale lines
 * made by bon_zeile are added after the middle part. The tests for files work in a temporary
 * program folder and need the template folder to exist before they write; the others work on texts
 * in memory. Expected texts are compared character by character, so blanks and line breaks count.
 */
#include "main/till/kassenbon_vorlage.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/temp_programmordner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Writes raw bytes and does not create the folder, so the template folder has to exist already.
// The file is closed when f goes out of scope. If it cannot be opened, the ASSERT leaves this
// helper but the calling test goes on.
void vorlage_datei(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

// Written as the editor writes a part.
QString teil_speichern(const QString &arbeitspfad, const QString &name, bonvorlage::Teil teil,
                       const QString &text)
{
    richtext::RichTextBox box;
    box.setText(text);
    // SaveFile needs the folder. The call is repeated for each part, so it also has to accept a
    // folder that is already there.
    bonvorlage::ordner_anlegen(arbeitspfad);
    // An error becomes the return value, because a function that returns a value cannot use ASSERT
    // itself. The tests compare the result with an empty text and so show the reason when saving
    // fails.
    try {
        box.SaveFile(bonvorlage::datei(arbeitspfad, name, teil));
    } catch (const richtext::FileError &fehler) {
        return fehler.description();
    }
    return {};
}

} // namespace

TEST(Bonvorlage, ListeNachKopfdateienUndStandardZuletzt)
{
    TempProgrammordner ordner;
    const QString arbeit = ordner.pfad();
    // The list makes the folders itself.
    EXPECT_EQ(bonvorlage::formulare_auflisten(arbeit),
              QStringList {QStringLiteral("kassenbon001")});
    EXPECT_TRUE(QDir(arbeit + QStringLiteral("/data/Druckformulare")).exists());
    // A template is listed by its head file, with prefix and "_HEADER.rtf" taken off. Files that
    // end in _MAIN or _FOOTER add no entry, so "nur" is missing from the result. "x.rtf" has none
    // of the three endings and is listed with its extension.
    for (const char *name : {"a_HEADER.rtf", "a_MAIN.rtf", "a_FOOTER.rtf", "b b_HEADER.rtf",
                             "kassenbon001_HEADER.rtf", "x.rtf", "nur_MAIN.rtf"})
        vorlage_datei(bonvorlage::ordner(arbeit) + QStringLiteral("/kassenbon_Formular_")
                          + QString::fromLatin1(name),
                      "{\\rtf1 x}");
    // Lacks the prefix kassenbon_Formular_ and therefore must not appear in the list, although it
    // ends like a head file.
    vorlage_datei(bonvorlage::ordner(arbeit) + QStringLiteral("/fremd_HEADER.rtf"), "{\\rtf1 x}");
    QStringList namen = bonvorlage::formulare_auflisten(arbeit);
    ASSERT_FALSE(namen.isEmpty());
    // The standard name stands last and only once, even though a head file of that name now exists
    // on disk. takeLast removes it, so the comparison below covers the other names alone.
    EXPECT_EQ(namen.takeLast(), QStringLiteral("kassenbon001"));
    // Only the last place is fixed; sorting keeps the test independent of the order in which the
    // folder yields its files.
    namen.sort();
    EXPECT_EQ(namen,
              (QStringList {QStringLiteral("a"), QStringLiteral("b b"), QStringLiteral("x.rtf")}));
}

// Adds the parts one after the other and loads after each step. A missing head is reported as
// kein_kopf, a missing middle or foot as teil_fehlt, and geladen comes only when the three files
// are there. The name with a blank and an umlaut also has to survive as part of a file name.
TEST(Bonvorlage, LadenKennzeichnetFehlendeTeileUndLiestZeilen)
{
    TempProgrammordner ordner;
    const QString arbeit = ordner.pfad();
    bonvorlage::Vorlage v;
    EXPECT_EQ(bonvorlage::laden(arbeit, QStringLiteral("Bon ä"), v),
              bonvorlage::Ladeergebnis::kein_kopf);
    ASSERT_EQ(teil_speichern(arbeit, QStringLiteral("Bon ä"), bonvorlage::Teil::kopf,
                             QStringLiteral("Laden <<K_Absender_Name>>\rStraße")),
              QString());
    EXPECT_EQ(bonvorlage::laden(arbeit, QStringLiteral("Bon ä"), v),
              bonvorlage::Ladeergebnis::teil_fehlt);
    ASSERT_EQ(teil_speichern(arbeit, QStringLiteral("Bon ä"), bonvorlage::Teil::mitte,
                             QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>")),
              QString());
    EXPECT_EQ(bonvorlage::laden(arbeit, QStringLiteral("Bon ä"), v),
              bonvorlage::Ladeergebnis::teil_fehlt);
    // Ends with a line break that loading drops, while the empty line inside stays: "A\r\rB\r"
    // comes back as A, an empty line and B with nothing after it.
    ASSERT_EQ(teil_speichern(arbeit, QStringLiteral("Bon ä"), bonvorlage::Teil::fuss,
                             QStringLiteral("A\r\rB\r")),
              QString());
    ASSERT_EQ(bonvorlage::laden(arbeit, QStringLiteral("Bon ä"), v),
              bonvorlage::Ladeergebnis::geladen);
    // Text saved with bare CR comes back with CR LF, and placeholders pass through the RTF file
    // unchanged.
    EXPECT_EQ(v.kopf, QStringLiteral("Laden <<K_Absender_Name>>\r\nStraße"));
    EXPECT_EQ(v.mitte, QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>"));
    EXPECT_EQ(v.fuss, QStringLiteral("A\r\n\r\nB"));
    // Files on disk are Windows-1252 RTF.
    QFile f(bonvorlage::datei(arbeit, QStringLiteral("Bon ä"), bonvorlage::Teil::kopf));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // ß is the byte DF in Windows-1252 and RTF writes it as the escape \'df, so the file itself
    // stays ASCII at this place.
    EXPECT_TRUE(rtf.contains("Stra\\'dfe"));
    // A file that is no RTF counts as plain Windows-1252 text.
    EXPECT_EQ(bonvorlage::klartext("Gr\xfc\xdf"
                                   "e\r\nZeile"),
              QStringLiteral("Grüße\r\nZeile"));
}

// A name typed into the template box stays a file name in the template folder.
TEST(Bonvorlage, NamenAusserhalbDesOrdnersWerdenAbgelehnt)
{
    // Refused are both kinds of path separator, the parent folder, an empty name and a control
    // character such as a tab.
    for (const char *name : {"../../config", "a/b", "a\\b", "..", "", "x\ty"})
        EXPECT_FALSE(bonvorlage::name_zulaessig(QString::fromUtf8(name))) << name;
    // Blanks, umlauts and a dot inside a name are allowed; the rule must not refuse every name
    // that contains a dot just because ".." is refused.
    for (const char *name : {"kassenbon001", "Bon ä", "a.b", "Laden 2"})
        EXPECT_TRUE(bonvorlage::name_zulaessig(QString::fromUtf8(name))) << name;
    TempProgrammordner ordner;
    // A HEADER file outside the folder is never read.
    QFile aussen(ordner.pfad() + QStringLiteral("/data/kassenbon_Formular_x_HEADER.rtf"));
    // Comes before the file is opened, so that the data folder above the template folder exists.
    bonvorlage::ordner_anlegen(ordner.pfad());
    ASSERT_TRUE(aussen.open(QIODevice::WriteOnly));
    aussen.close();
    bonvorlage::Vorlage v;
    // A refused name gives the same result as a template without a head, so callers need no
    // separate case for it.
    EXPECT_EQ(bonvorlage::laden(ordner.pfad(), QStringLiteral("../x"), v),
              bonvorlage::Ladeergebnis::kein_kopf);
}

TEST(Bonvorlage, ErsetzenGenauUndNurEinmal)
{
    // The value of A looks like a placeholder itself. If the text were searched again after each
    // replacement, <<A>> would end up as "zwei" instead of <<B>>.
    const bonvorlage::Werte werte = {{QStringLiteral("A"), QStringLiteral("<<B>>")},
                                     {QStringLiteral("B"), QStringLiteral("zwei")},
                                     {QStringLiteral("K_kunde_Plz"), QStringLiteral("01067")}};
    // Names have to match exactly, in case and without blanks inside the brackets. Unknown or
    // unclosed placeholders stay in the text as they are. In "<<<B>>>" the inner pairs form the
    // placeholder and one bracket on each side remains, giving "<zwei>".
    const std::pair<const char *, const char *> faelle[] = {
        {"<<A>>", "<<B>>"}, // an inserted value is not searched again
        {"x<<B>>y<<B>>", "xzweiyzwei"},
        {"<<b>>", "<<b>>"}, // case counts
        {"<<K_kunde_PLZ>> <<K_kunde_Plz>>", "<<K_kunde_PLZ>> 01067"},
        {"<<<B>>>", "<zwei>"},
        {"<<C>> << B >>", "<<C>> << B >>"},
        {"<<B", "<<B"},
        {"", ""},
    };
    for (const auto &[text, erwartet] : faelle)
        EXPECT_EQ(bonvorlage::ersetzen(QString::fromUtf8(text), werte), QString::fromUtf8(erwartet))
            << text;
}

// One sale line with the receipt text expected for it. Quantity, amounts and rate are QVariant so
// that a case can leave them without a value, like an empty database field.
struct ZeilenFall
{
    const char *name;
    QVariant menge;
    const char *bezeichnung;
    QVariant brutto, gesamt, satz, mwst;
    const char *erwartet;
};

// googletest finds this function by the type of its argument, so it has to stay in the same
// namespace as ZeilenFall. Failures then show the case name instead of a dump of the struct's
// bytes.
void PrintTo(const ZeilenFall &f, std::ostream *os)
{
    *os << f.name;
}

class Bonzeile : public ::testing::TestWithParam<ZeilenFall>
{
};

// Copies the case into a Posten and compares the whole text. The VAT amount is passed in and
// printed, not worked out here: 3.00 gross at 19 % contains 3.00 * 19 / 119, rounded 0.48.
TEST_P(Bonzeile, SpaltenUndMwstTeil)
{
    const ZeilenFall &f = GetParam();
    bonvorlage::Posten p;
    p.menge = f.menge;
    p.bezeichnung = QString::fromUtf8(f.bezeichnung);
    p.vk_brutto = f.brutto;
    p.vk_gesamt = f.gesamt;
    p.mwst_satz = f.satz;
    p.mwst = f.mwst;
    EXPECT_EQ(bonvorlage::bon_zeile(p, QStringLiteral("Euro")), QString::fromUtf8(f.erwartet));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Bonzeile,
    ::testing::Values(
        ZeilenFall {"ZweiStueck", 2.0, "Kaffee", 1.5, 3.0, 19.0, 0.48,
                    "2  Kaffee                      3.00\r\n (MwSt.(19%): 0.48 Euro 2x1.50 Euro)"},
        ZeilenFall {"EinStueck", 1.0, "Kaffee", 1.5, 1.5, 19.0, 0.24,
                    "1  Kaffee                      1.50\r\n (MwSt.(19%): 0.24 Euro )"},
        ZeilenFall {
            "Bruchteil", 1.5, "Käse", 4.0, 6.0, 7.0, 0.39,
            "1.5 Kaese                       6.00\r\n (MwSt.(7%): 0.39 Euro 1.5x4.00 Euro)"},
        // A rate with decimals in its stored form.
        ZeilenFall {"HalberSatz", 1.0, "Tee", 1.19, 1.19, 7.5, 0.08,
                    "1  Tee                         1.19\r\n (MwSt.(7.5%): 0.08 Euro )"},
        ZeilenFall {"Negativ", -1.0, "Pfand", 0.25, -0.25, 19.0, -0.04,
                    "-1  Pfand                      -0.25\r\n (MwSt.(19%): -0.04 Euro )"},
        ZeilenFall {"Tausend", 1000.0, "Schraube", 0.1, 100.0, 19.0, 15.97,
                    "1000 Schraube                  100.00\r\n (MwSt.(19%): 15.97 Euro "
                    "1000x0.10 Euro)"},
        // A gross price worked out from a net one keeps its four places: the quantity times it
        // gives the total, which the price cut to cents would not (3 x 31.39 = 94.17).
        ZeilenFall {
            "PreisMitVierStellen", 3.0, "Kaffee", 31.3922, 94.18, 19.0, 15.04,
            "3  Kaffee                     94.18\r\n (MwSt.(19%): 15.04 Euro 3x31.3922 Euro)"},
        // A quantity of three digits keeps a blank before the name.
        ZeilenFall {"Hundert", 100.0, "Ventilkappe Alu", 0.5, 50.0, 19.0, 7.98,
                    "100 Ventilkappe Alu            50.00\r\n (MwSt.(19%): 7.98 Euro "
                    "100x0.50 Euro)"},
        ZeilenFall {"LangerBetrag", 3.0, "Fernseher", 4000.0, 12000.0, 19.0, 1915.97,
                    "3  Fernseher               12000.00\r\n (MwSt.(19%): 1915.97 Euro "
                    "3x4000.00 Euro)"},
        // Folded within the first 25 characters, then cut to 24.
        ZeilenFall {"UmlauteVorDemSchnitt", 1.0, "Überraschungsei groß 30 Stück", 1.0, 1.0, 7.0,
                    0.07, "1  Ueberraschungsei gross 3    1.00\r\n (MwSt.(7%): 0.07 Euro )"},
        ZeilenFall {"EuroZeichen", 1.0, "€-Gutschein", 5.0, 5.0, 0.0, 0.0,
                    "1  Euro-Gutschein              5.00\r\n (MwSt.(0%): 0.00 Euro )"},
        ZeilenFall {"AllesNull", QVariant(), "", QVariant(), QVariant(), QVariant(), QVariant(),
                    "                               0.00\r\n (MwSt.(%): 0.00 Euro )"}));

TEST(Bonvorlage, DruckermodellErsterTrefferInDerReihenfolge)
{
    // The order of the known models decides, not the place in the text: "TMT 88 / TMU 950" gives
    // TMU 950 although TMT 88 stands first. Case and blank have to match, so "tmt 88" and "TM-T88"
    // give no model. A nullptr here stands for no result.
    const std::pair<const char *, const char *> faelle[] = {
        {"EPSON TMT 88 IV", "TMT 88"},
        {"TMT 88 / TMU 950", "TMU 950"},
        {"TMJ 7500", "TMJ 7500"},
        {"TMT 80", "TMT 80"},
        {"TM-T88", nullptr},
        {"tmt 88", nullptr},
        {"", nullptr},
    };
    for (const auto &[text, modell] : faelle) {
        const auto gefunden = bonvorlage::druckermodell(QString::fromUtf8(text));
        if (modell)
            EXPECT_EQ(gefunden, std::optional<QString>(QString::fromUtf8(modell))) << text;
        else
            EXPECT_EQ(gefunden, std::nullopt) << text;
    }
    // An unknown model yields no template instead of a default one, so callers have to check the
    // result before they use it.
    EXPECT_EQ(bonvorlage::standard_vorlage(QStringLiteral("TM-T88")), std::nullopt);
}

TEST(Bonvorlage, StandardvorlageJeModell)
{
    // The head is the same for each model in the table. Its lines end in a bare CR, which becomes
    // CR LF only when the receipt text is made. The rule below it is 40 hyphens long.
    const QString kopf =
        QStringLiteral("                <<K_Absender_Name>>\r             <<K_Absender_Strasse>>\r"
                       "              <<K_Absender_ort>>\r\rKunde:\r<<K_kunde_Anrede>>\r"
                       "<<K_kunde_Name>>\r<<K_kunde_Strasse>>\r<<K_kunde_Plz>> <<K_kunde_Ort>>\r"
                       " \rRechnung Nr.: <<Rechnungs_Nr>>\r")
        + QString(40, u'-') + u'\r';
    // The foot is cut into blocks here because the models differ in how they arrange them. The
    // blanks belong to the expected text and line up the values on paper.
    const QString a =
        QStringLiteral("TOTAL (<<WAEHRUNG_NAME>>):                  <<TOTAL_Summe>>\r");
    const QString b = QStringLiteral("MwSt: (<<WAEHRUNG_NAME>>):                  <<MwSt_Gesamt>>\r"
                                     "<<MwSt_je_Satz>>\r");
    const QString cde =
        QStringLiteral("Verkaufsart:  <<Verkauf_Art>>\rZahlungsart:  <<ZAHLUNG_art>>\r"
                       "gegeben:      <<ZAHLUNG_gegeben>>\r");
    const QString f = QStringLiteral("zurück:      <<ZAHLUNG_Wechselgeld>>\r");
    const QString gh = QStringLiteral("<<KREDIT_Summe>>\r<<KREDIT_Nummer>>\r");
    const QString ij = QStringLiteral("Verkauf Datum:      <<Verkauf_Datum>>\r"
                                      "Verkaufszeit:       <<Verkauf_Zeit>>\r");
    const QString schluss =
        QStringLiteral("Bediener:           <<Mitarbeiter>>\r") + QString(40, u'-')
        + QStringLiteral(
            "\r     Vielen Dank für Ihren Einkauf.\r               <<K_Absender_Name>>\r"
            "            Tel. <<K_Absender_Tel1>>\r");
    // TMJ 7500 and TMT 88 expect the same foot, with an empty line before the payment block. For
    // TMU 950 that line stands before the date instead. "x TMT 88 y" shows that the model is found
    // inside a longer printer name.
    const std::pair<const char *, QString> faelle[] = {
        {"TMU 950", a + b + cde + f + gh + u'\r' + ij + u'\r' + schluss},
        {"TMJ 7500", a + b + u'\r' + cde + f + gh + ij + u'\r' + schluss},
        {"TMT 80", a + b + cde + f + u'\r' + cde + gh + ij + u'\r' + schluss},
        {"x TMT 88 y", a + b + u'\r' + cde + f + gh + ij + u'\r' + schluss},
    };
    for (const auto &[modell, fuss] : faelle) {
        const auto v = bonvorlage::standard_vorlage(QString::fromUtf8(modell));
        // Has to be an ASSERT, since v is dereferenced in the next lines.
        ASSERT_TRUE(v) << modell;
        EXPECT_EQ(v->kopf, kopf) << modell;
        EXPECT_EQ(v->mitte, QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>\r")) << modell;
        EXPECT_EQ(v->fuss, fuss) << modell;
    }
}

TEST(Bonvorlage, BontextFuelltNurDieTeileDerVariablen)
{
    // Each part uses some placeholders that it is meant to fill and, in the middle and the foot,
    // one that it is not. Those left over must appear unchanged in the result.
    bonvorlage::Vorlage v;
    v.kopf = QStringLiteral("<<K_kunde_Name>> <<Rechnungs_Nr>> <<WAEHRUNG_NAME>>");
    v.mitte = QStringLiteral("vor <<Menge_Artikel_Bezeichnung_VK_brutto>> nach <<WAEHRUNG_NAME>> "
                             "<<Rechnungs_Nr>>\r\n");
    v.fuss = QStringLiteral("<<Rechnungs_Nr>> <<K_kunde_Name>> <<WAEHRUNG_NAME>>");
    bonvorlage::Bonwerte w;
    // The sale lines do not go where their placeholder stands. That place is emptied, which leaves
    // two blanks between "vor" and "nach", and the lines follow below the middle part, each on a
    // line of its own, with an empty line before the foot.
    w.zeilen = {QStringLiteral("Z1"), QStringLiteral("Z2")};
    w.waehrung = QStringLiteral("Euro");
    w.kopf_und_fuss = {{QStringLiteral("Rechnungs_Nr"), QStringLiteral("42")},
                       {QStringLiteral("WAEHRUNG_NAME"), QStringLiteral("Euro")}};
    // Filled in the head alone: "Müller" appears there, while the foot keeps <<K_kunde_Name>> as
    // it was written.
    w.nur_kopf = {{QStringLiteral("K_kunde_Name"), QStringLiteral("Müller")}};
    EXPECT_EQ(bonvorlage::bon_text(v, w),
              QStringLiteral("Müller 42 Euro\r\nvor  nach Euro <<Rechnungs_Nr>>\r\nZ1\r\nZ2\r\n"
                             "\r\n42 <<K_kunde_Name>> Euro\r\n"));
    // The printer text starts with a CR, and umlauts, ß and the euro sign are spelled out: "5 €"
    // becomes "5 Euro" and "Größe" becomes "Groesse".
    EXPECT_EQ(bonvorlage::fuer_drucker(QStringLiteral("Müller: 5 € Größe ÄÖÜ")),
              QStringLiteral("\rMueller: 5 Euro Groesse AeOeUe"));
}

// A serial receipt printer takes a lone CR as a return to the start of the same line: every
// line break of the receipt is CR LF, whichever way the template or a value wrote it.
TEST(Bonvorlage, JederZeilenumbruchIstCrLf)
{
    // CR LF counts as one break and must not be doubled, while a lone CR or LF becomes CR LF.
    // "a\n\r\nb" therefore holds two breaks, an LF and a CR LF. A break at the end of the text is
    // kept.
    const std::pair<const char *, const char *> faelle[] = {
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"a\r\rb", "a\r\n\r\nb"},
        {"a\n\r\nb", "a\r\n\r\nb"},
        {"\r", "\r\n"},
        {"", ""},
    };
    for (const auto &[text, erwartet] : faelle)
        EXPECT_EQ(bonvorlage::zeilenenden_vereinheitlichen(QString::fromLatin1(text)),
                  QString::fromLatin1(erwartet))
            << text;

    // The built-in template (lines ended by CR) and a sale line reach the printer with CR LF.
    bonvorlage::Vorlage v = *bonvorlage::standard_vorlage(QStringLiteral("TMT 88"));
    bonvorlage::Posten p;
    p.menge = 2.0;
    p.bezeichnung = QStringLiteral("Kaffee");
    p.vk_brutto = 1.5;
    p.vk_gesamt = 3.0;
    p.mwst_satz = 19.0;
    p.mwst = 0.48;
    bonvorlage::Bonwerte w;
    // The sale line already holds a CR LF between its two rows, so this receipt mixes it with the
    // bare CR of the template.
    w.zeilen = {bonvorlage::bon_zeile(p, QStringLiteral("Euro"))};
    const QString bon = bonvorlage::bon_text(v, w);
    // Finds a CR without LF after it or an LF without CR before it. A single match means that some
    // part reached the text without being unified.
    EXPECT_FALSE(bon.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))))
        << bon.toStdString();
    EXPECT_TRUE(bon.contains(QStringLiteral(
        "2  Kaffee                      3.00\r\n (MwSt.(19%): 0.48 Euro 2x1.50 Euro)")));
}

// Net, VAT and gross of each rate, ascending, in columns of a 36-character line.
TEST(Bonvorlage, MwstJeSatz)
{
    // Currency counts in ten-thousandths, so cents are multiplied by 100: 40 cents become 4000,
    // which is 0.40. Whole numbers keep the test free of rounding.
    const auto geld = [](qint64 cent) {
        return text::Currency::fromTenThousandths(cent * 100);
    };
    // The amounts are given as gross, net and VAT, here 0.40 = 0.37 + 0.03, but the table prints
    // net, VAT and gross. Swapping them here would shift the columns without any type error.
    const posten::Steuersatz sieben {posten::Dezimal::ganz(7), {geld(40), geld(37), geld(3)}};
    const posten::Steuersatz neunzehn {posten::Dezimal::ganz(19),
                                       {geld(1234567), geld(1037451), geld(197116)}};
    // A rate with a decimal place and negative amounts, as a return produces them: the minus signs
    // have to fit into the same columns.
    const posten::Steuersatz halb {*posten::Dezimal::lesen(QStringLiteral("2.5")),
                                   {geld(-205), geld(-200), geld(-5)}};
    // Without rates there is no heading either, so the placeholder leaves nothing but its own line
    // behind.
    EXPECT_EQ(bonvorlage::mwst_je_satz({}), QString());
    // The last row ends without a line break, because the line break after <<MwSt_je_Satz>> in the
    // template supplies it. The widest gross amount, 12345.67, still fits its column with a blank
    // before it.
    EXPECT_EQ(bonvorlage::mwst_je_satz({halb, sieben, neunzehn}).toStdString(),
              QStringLiteral("Satz         Netto     MwSt   Brutto\r\n"
                             "2.5%         -2.00    -0.05    -2.05\r\n"
                             "7%            0.37     0.03     0.40\r\n"
                             "19%       10374.51  1971.16 12345.67")
                  .toStdString());
}

TEST(Bonvorlage, VariablenJeKategorieUndEinfuegeorte)
{
    using bonvorlage::Teil;
    // The order is part of the check, as the lists are compared entry by entry.
    EXPECT_EQ(bonvorlage::variablen(bonvorlage::kategorie_kunde),
              (QStringList {QStringLiteral("K_kunde_Name"), QStringLiteral("K_kunde_Anrede"),
                            QStringLiteral("K_kunde_Strasse"), QStringLiteral("K_kunde_Plz"),
                            QStringLiteral("K_kunde_Ort")}));
    EXPECT_EQ(bonvorlage::variablen(bonvorlage::kategorie_teil2).size(), 14);
    EXPECT_EQ(bonvorlage::variablen(bonvorlage::kategorie_teil2).last(),
              QStringLiteral("MwSt_je_Satz"));
    // A name that is no category gives an empty list and no error.
    EXPECT_EQ(bonvorlage::variablen(QStringLiteral("kunde")), QStringList());
    // The three flags stand for head, middle and foot in this order. Customer variables are
    // offered for the head alone, which fits bon_text: it fills the customer's name there and
    // leaves it unreplaced in the foot.
    const std::tuple<const QString &, bool, bool, bool> faelle[] = {
        {bonvorlage::kategorie_kunde, true, false, false},
        {bonvorlage::kategorie_absender, true, false, true},
        {bonvorlage::kategorie_rechnungsdaten, false, true, false},
        {bonvorlage::kategorie_teil2, true, false, true},
    };
    for (const auto &[kategorie, kopf, mitte, fuss] : faelle) {
        EXPECT_EQ(bonvorlage::einfuegbar(kategorie, Teil::kopf), kopf) << kategorie.toStdString();
        EXPECT_EQ(bonvorlage::einfuegbar(kategorie, Teil::mitte), mitte) << kategorie.toStdString();
        EXPECT_EQ(bonvorlage::einfuegbar(kategorie, Teil::fuss), fuss) << kategorie.toStdString();
    }
}
