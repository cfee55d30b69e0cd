/*
 * Checks the fee arithmetic behind the marketplace calculators and the config.ini rules that feed
 * it. Amounts are first read from text; a reader function then maps rule keys to rule texts, and
 * the two fee functions combine price, bands and rates into a formatted result. Tests of plain
 * arithmetic pass an in-memory reader built from the default rules and need no file. Tests of
 * loading and saving use a fixture with its own temporary program folder, because they write
 * config.ini. The last test hands band tables straight to the checker and compares its report
 * text.
 */
#include "main/marketplace/gebuehrenrechnung.h"
#include "main/marketplace/gebuehrenregeln.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <gtest/gtest.h>

namespace gebuehren_test {

using gebuehren::Auktionsart;
using gebuehren::Provision;

// Builds a rule reader from the default rules with chosen keys replaced, so a case states just the
// rules it changes. An override may also be an empty string, which blanks a default.
gebuehren::Regelleser standard_mit(const gebuehren::Regelwerte &aenderungen = {})
{
    gebuehren::Regelwerte werte = gebuehren::standardwerte();
    // insert() replaces the value of a key that is already there, so the override wins over the
    // default.
    for (auto it = aenderungen.cbegin(); it != aenderungen.cend(); ++it)
        werte.insert(it.key(), it.value());
    // The map is captured by value, since the reader is called after this function has returned. A
    // key that is not in the map reads as an empty string.
    return [werte](const QString &schluessel) {
        return werte.value(schluessel);
    };
}

// The stored rule values.
TEST(Betragslesung, PunktUndKlar)
{
    struct Fall
    {
        const char *text;
        const char *punkt;
        const char *klar;
    };
    // The two readers differ at the comma: punktwert takes it as the decimal point, so 12,50 is
    // 12.5, while klarwert stops there and gives 12. A dot is a decimal point for both, which
    // makes 1.000 one and not a thousand. Reading ends at the first character that does not fit
    // (25abc is 25), outer blanks are ignored, and text without a number or a value as large as
    // 1e300 gives 0.
    const Fall faelle[] = {
        {"12,50", "12.5", "12"}, {"1.00", "1", "1"},
        {"1.000", "1", "1"},     {"0,25", "0.25", "0"},
        {"abc", "0", "0"},       {"", "0", "0"},
        {"25abc", "25", "25"},   {" 9999,99 ", "9999.99", "9999"},
        {"1e300", "0", "0"},
    };
    for (const Fall &f : faelle) {
        // Adds the row's text to a failure message; without it, failures of different rows would
        // point to the same line.
        SCOPED_TRACE(f.text);
        const QString t = QString::fromUtf8(f.text);
        EXPECT_EQ(gebuehren::punktwert(t).toText(), QString::fromUtf8(f.punkt));
        EXPECT_EQ(gebuehren::klarwert(t).toText(), QString::fromUtf8(f.klar));
    }
}

TEST(Betragslesung, ZweiStellen)
{
    // Short decimals are padded but long ones are not rounded: 2,5 becomes 2,50 while 4,4996 keeps
    // its four places. An empty text stays empty instead of turning into 0,00.
    const std::pair<const char *, const char *> faelle[] = {
        {"2,5", "2,50"}, {"40", "40,00"}, {"0,05", "0,05"}, {"4,4996", "4,4996"}, {"", ""}};
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(gebuehren::zwei_stellen(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

TEST(Verkaufsprovision, FaelleMitStandardregeln)
{
    struct Fall
    {
        // Motorcycles cost a flat 20,00 even with a blank or unreadable price. Cars cost 40,00
        // plus the percentage below 10000: 1 % of 9999,99 is 99,9999, which makes 140,00, while
        // 10000 is back at 40,00. A blank price is ohne_preis for a normal sale but
        // preis_ungueltig for cars.
        Auktionsart art;
        const char *preis;
        // An empty text has three causes here, and the kind tells them apart: no price, a price
        // that is no amount, and an amount outside the bands. -3,50 is a readable amount, so it
        // ends as kein_band and not as preis_ungueltig.
        Provision::Art ergebnis;
        const char *text;
        // Rows that leave this out run with 0.0 percent; the two car rows that set 1 show where
        // the percentage stops.
        const char *prozent_autos = "0.0";
    };
    // The second band starts at 50,01 and takes 4 % of the part above it plus 2,50, so 100 gives
    // 1,9996 + 2,50 = 4,4996, shown as 4,50. 2000 gives 29,9998 + 20,50 = 50,4998, shown as 50,50.
    // 50,005 lies between the end of one band at 50 and the start of the next at 50,01, so no band
    // takes it.
    const Fall faelle[] = {
        {Auktionsart::normal, "1.00", Provision::Art::berechnet, "0,05"},
        {Auktionsart::normal, "50", Provision::Art::berechnet, "2,50"},
        {Auktionsart::normal, "50.01", Provision::Art::berechnet, "2,50"},
        {Auktionsart::normal, "100", Provision::Art::berechnet, "4,50"},
        // 0.625 goes to the even cent.
        {Auktionsart::normal, "12,50", Provision::Art::berechnet, "0,62"},
        {Auktionsart::normal, "7,50", Provision::Art::berechnet, "0,38"},
        {Auktionsart::normal, "2000", Provision::Art::berechnet, "50,50"},
        {Auktionsart::normal, "5000", Provision::Art::berechnet, "50,50"},
        // The price as typed, read by the one German reader: 1.234,50 is in the third band, 2 %
        // of 1.234,50 - 500,01 = 14,6898 plus 20,50 = 35,1898: 35,19.
        {Auktionsart::normal, "1.234,50", Provision::Art::berechnet, "35,19"},
        {Auktionsart::normal, "1234,50", Provision::Art::berechnet, "35,19"},
        {Auktionsart::normal, "1234.50", Provision::Art::berechnet, "35,19"}, // as the box shows it
        // 5 % of 12,345 = 0,61725: 0,62.
        {Auktionsart::normal, "12,345", Provision::Art::berechnet, "0,62"},
        {Auktionsart::normal, "abc", Provision::Art::preis_ungueltig, ""},
        {Auktionsart::normal, "1.2.3", Provision::Art::preis_ungueltig, ""},
        {Auktionsart::normal, "25abc", Provision::Art::preis_ungueltig, ""},
        {Auktionsart::normal, "-3,50", Provision::Art::kein_band, ""},
        {Auktionsart::normal, "0,50", Provision::Art::kein_band, ""},
        {Auktionsart::normal, "50,005", Provision::Art::kein_band, ""},
        {Auktionsart::normal, "  ", Provision::Art::ohne_preis, ""},
        {Auktionsart::motorraeder, "", Provision::Art::berechnet, "20,00"},
        {Auktionsart::motorraeder, "abc", Provision::Art::berechnet, "20,00"},
        {Auktionsart::autos, "9999,99", Provision::Art::berechnet, "140,00", "1"},
        {Auktionsart::autos, "10000", Provision::Art::berechnet, "40,00", "1"},
        {Auktionsart::autos, "1.00", Provision::Art::berechnet, "40,00"},
        {Auktionsart::autos, "1.234,50", Provision::Art::berechnet, "40,00"},
        {Auktionsart::autos, "1.2.3", Provision::Art::preis_ungueltig, ""},
        {Auktionsart::autos, "abc", Provision::Art::preis_ungueltig, ""},
        {Auktionsart::autos, "", Provision::Art::preis_ungueltig, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.preis);
        const Provision p = gebuehren::verkaufsprovision(
            f.art, QString::fromUtf8(f.preis),
            standard_mit({{QStringLiteral("txt_geb_verk_prov_autos_bis_10000_prozent"),
                           QString::fromUtf8(f.prozent_autos)}}));
        EXPECT_EQ(p.art, f.ergebnis);
        EXPECT_EQ(p.text, QString::fromUtf8(f.text));
    }
}

// Hand-edited rules: letters read as 0; a band with blank bounds reads as 0 to 0 and so takes
// only the price 0 (at its flat amount).
TEST(Verkaufsprovision, UnlesbareRegelwerteZaehlenAlsNull)
{
    // With c1 unreadable the first band keeps its bounds but charges 0 %, so 10 costs 0,00. With
    // a2 and b2 blank, price 0 falls into the second band and costs its flat 2,50, while 100,
    // which belongs there under the defaults, is left without a band.
    const auto regeln = standard_mit({{QStringLiteral("ebay_geb_c1"), QStringLiteral("abc")},
                                      {QStringLiteral("ebay_geb_a2"), QString()},
                                      {QStringLiteral("ebay_geb_b2"), QString()}});
    EXPECT_EQ(gebuehren::verkaufsprovision(Auktionsart::normal, QStringLiteral("10"), regeln).text,
              QStringLiteral("0,00"));
    EXPECT_EQ(gebuehren::verkaufsprovision(Auktionsart::normal, QStringLiteral("0"), regeln).text,
              QStringLiteral("2,50"));
    EXPECT_EQ(gebuehren::verkaufsprovision(Auktionsart::normal, QStringLiteral("100"), regeln).art,
              Provision::Art::kein_band);
}

TEST(Angebotsgebuehr, FaelleMitStandardregeln)
{
    struct Fall
    {
        Auktionsart art;
        const char *startpreis;
        // A blank or zero quantity counts as 0 and matches no band, yet a fixed-price option still
        // counts: quantity 0 with "galerie" gives 0,75. Letters in a box are different and empty
        // the fee, even for cars, whose flat 10,00 does not depend on the start price.
        const char *menge;
        const char *bilder;
        // Option prices are added to the band fee, but "in_2_kategorie" doubles the sum: (0,25 +
        // 0,50) × 2 = 1,50. Three pictures add 0,30, a single one adds nothing.
        QSet<QString> optionen;
        const char *gebuehr;
    };
    const QString sofort = QStringLiteral("sofort_kauf");
    // Start price times quantity picks the band: 8,33 × 3 = 24,99 and 5 × 3 = 15 both cost 0,80. A
    // product in a gap between bands, such as 9,995, costs 0,00, and buy-now adds nothing to
    // 99,995 for the same reason.
    const Fall faelle[] = {
        {Auktionsart::normal, "1.00", "1", "", {}, "0,25"},
        {Auktionsart::normal, "2", "1", "", {}, "0,45"},
        {Auktionsart::normal, "9,995", "1", "", {}, "0,00"},
        {Auktionsart::normal, "8,33", "3", "", {}, "0,80"},
        {Auktionsart::normal, "5", "3", "", {}, "0,80"},
        {Auktionsart::normal, "10", "1", "", {sofort}, "1,05"},
        {Auktionsart::normal, "100", "1", "", {sofort}, "3,70"},
        {Auktionsart::normal, "99,995", "1", "", {sofort}, "0,00"},
        {Auktionsart::normal, "0,50", "1", "", {sofort}, "0,00"},
        {Auktionsart::normal,
         "1.00",
         "1",
         "",
         {QStringLiteral("untertitel"), QStringLiteral("in_2_kategorie")},
         "1,50"},
        {Auktionsart::normal, "1.00", "1", "3", {}, "0,55"},
        {Auktionsart::normal, "1.00", "1", "1", {}, "0,25"},
        {Auktionsart::autos, "", "0", "", {QStringLiteral("galerie")}, "10,75"},
        // Start price in the German form: 1234,50 lies in the last band (4,80), buy-now from 100
        // adds 0,50; 12,50 × 2 = 25 opens the 1,60 band.
        {Auktionsart::normal, "1.234,50", "1", "", {}, "4,80"},
        {Auktionsart::normal, "1.234,50", "1", "", {sofort}, "5,30"},
        {Auktionsart::normal, "12,50", "2", "", {}, "1,60"},
        // A box that holds no number gives no fee, never one of a figure read as 0.
        {Auktionsart::autos, "abc", "0", "", {QStringLiteral("galerie")}, ""},
        {Auktionsart::normal, "5", "1", "zwei", {}, ""},
        {Auktionsart::normal, "1,234,5", "1", "", {}, ""},
        {Auktionsart::motorraeder, "", "", "", {}, "10,00"},
        {Auktionsart::normal, "5", "0", "", {QStringLiteral("galerie")}, "0,75"},
        {Auktionsart::normal, "5", "", "", {}, "0,00"},
        {Auktionsart::normal, "abc", "xyz", "zwei", {}, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.startpreis) + " x " + f.menge);
        gebuehren::Angebot a;
        a.art = f.art;
        a.startpreis = QString::fromUtf8(f.startpreis);
        a.menge = QString::fromUtf8(f.menge);
        a.bilder = QString::fromUtf8(f.bilder);
        a.optionen = f.optionen;
        EXPECT_EQ(gebuehren::angebotsgebuehr(a, standard_mit()), QString::fromUtf8(f.gebuehr));
    }
}

// A band fee stored with a comma reads only up to the comma; options read it whole.
TEST(Angebotsgebuehr, BandgebuehrMitKommaEndetAmKomma)
{
    // The quantity is not set, so the default of Angebot has to bring price 1 into the first band;
    // a quantity of 0 would leave just the option's 0,50.
    gebuehren::Angebot a;
    a.startpreis = QStringLiteral("1");
    a.optionen = {QStringLiteral("untertitel")};
    // The band fee 1,25 is cut to 1 and the option 0,5 counts as 0.5, which makes 1,50. Reading
    // both whole would give 1,75.
    EXPECT_EQ(gebuehren::angebotsgebuehr(
                  a,
                  standard_mit({{QStringLiteral("ebay_geb_c10"), QStringLiteral("1,25")},
                                {QStringLiteral("ebay_geb_untertitel"), QStringLiteral("0,5")}})),
              QStringLiteral("1,50"));
}

// GoogleTest builds a new fixture object for each test, so each gets its own temporary program
// folder and rules stored by one do not reach the next.
class Gebuehrenregeln : public ::testing::Test
{
protected:
    TempProgrammordner ordner;
    QString ini() const { return ordner.datei(QStringLiteral("config.ini")); }
    // Returns the raw bytes, so that line ends and the encoding of umlauts can be checked. A file
    // that cannot be opened gives the same result as an empty one.
    QByteArray inhalt() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening for writing truncates, so the text replaces the earlier content; without the text
    // flag \r\n stays as given. A failing ASSERT_TRUE leaves just this helper, not the calling
    // test.
    void schreiben(const QByteArray &text)
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// The defaults apply as a whole or not at all. The decision looks at bounds and rates, so a stored
// option price or the stored ebay_geb_d2 does not switch them off.
TEST_F(Gebuehrenregeln, StandardregelEntscheidetNachDen33GrenzenUndSaetzen)
{
    EXPECT_EQ(gebuehren::regeln().size(), 57u);
    // No section: defaults.
    EXPECT_TRUE(gebuehren::standard_noetig(gebuehren::regeln_lesen()));
    // Options stored but every bound and rate empty: still defaults.
    schreiben("[Verkaufsprovision_Rechner]\r\nebay_geb_galerie=9.99\r\nebay_geb_d2=3\r\n");
    EXPECT_TRUE(gebuehren::standard_noetig(gebuehren::regeln_lesen()));
    // One stored rate: no defaults.
    schreiben("[Verkaufsprovision_Rechner]\r\nebay_geb_c12= 0.8 \r\n");
    const gebuehren::Regelwerte gelesen = gebuehren::regeln_lesen();
    EXPECT_FALSE(gebuehren::standard_noetig(gelesen));
    EXPECT_EQ(gelesen.value(QStringLiteral("ebay_geb_c12")), QStringLiteral("0.8"));
    // A bound that is not stored stays empty once the stored rules are in force; it is not filled
    // up from the defaults.
    EXPECT_EQ(gelesen.value(QStringLiteral("ebay_geb_a12")), QString());
}

// The calculators use what the rules window shows: the defaults while no bound or rate is
// stored (1,00 start price: 0,25 listing fee; 100 with "sofort_kauf": 3,70), the stored rules
// once one is.
TEST_F(Gebuehrenregeln, RechnerNimmtDieGezeigtenStandardregeln)
{
    gebuehren::Angebot a;
    a.art = Auktionsart::normal;
    a.startpreis = QStringLiteral("1.00");
    a.menge = QStringLiteral("1");
    // The reader is made once, before the test writes config.ini, and used again after each write.
    // It therefore has to look the rules up anew instead of keeping those it found at the start.
    const gebuehren::Regelleser regeln = gebuehren::regeln_aus_config();
    EXPECT_EQ(gebuehren::angebotsgebuehr(a, regeln), QStringLiteral("0,25"));
    schreiben("[Verkaufsprovision_Rechner]\r\nebay_geb_galerie=9.99\r\n");
    EXPECT_EQ(gebuehren::angebotsgebuehr(a, regeln), QStringLiteral("0,25"));
    a.startpreis = QStringLiteral("100");
    a.optionen = {QStringLiteral("sofort_kauf")};
    EXPECT_EQ(gebuehren::angebotsgebuehr(a, regeln), QStringLiteral("3,70"));
    // One stored rate: the stored rules only, the others empty.
    schreiben("[Verkaufsprovision_Rechner]\r\nebay_geb_c12=0.8\r\n");
    const gebuehren::Regelleser nur_gespeichert = [](const QString &schluessel) {
        return schluessel == QLatin1String("ebay_geb_c12") ? QStringLiteral("0.8") : QString();
    };
    EXPECT_EQ(gebuehren::angebotsgebuehr(a, regeln),
              gebuehren::angebotsgebuehr(a, nur_gespeichert));
    // 3,70 is what the defaults give for 100 with buy-now (3,20 + 0,50), so this shows that they
    // no longer take part.
    EXPECT_NE(gebuehren::angebotsgebuehr(a, regeln), QStringLiteral("3,70"));
}

TEST_F(Gebuehrenregeln, SpeichernNormalisiertUndSchreibtAlle57Schluessel)
{
    gebuehren::Regelwerte werte = gebuehren::standardwerte();
    // Saving trims blanks and turns the comma into a dot but keeps the decimals as typed: these
    // become 0.25 and 40.00, not 40. The emptied rule is a valid input too.
    werte.insert(QStringLiteral("ebay_geb_c10"), QStringLiteral(" 0,25 "));
    werte.insert(QStringLiteral("txt_geb_verk_prov_motorräder"), QStringLiteral("40,00"));
    werte.insert(QStringLiteral("ebay_geb_galerie"), QString());
    EXPECT_EQ(gebuehren::speichern(werte), QString());
    const QByteArray datei = inhalt();
    EXPECT_TRUE(datei.startsWith("[Verkaufsprovision_Rechner]\r\nebay_geb_a1=1\r\nebay_geb_a2=50.01"
                                 "\r\nebay_geb_a3=500.01\r\n"))
        << datei.left(120).toStdString();
    // The keys with "ä" stand in Windows-1252.
    EXPECT_TRUE(datei.contains("ebay_geb_auktion_motorr\xe4"
                               "der=10.00\r\n"));
    // The literal is split after \xe4 because a hex escape takes in the hex digits that follow,
    // and the "de" of "der" would become part of it.
    EXPECT_TRUE(datei.contains("txt_geb_verk_prov_motorr\xe4"
                               "der=40.00\r\n"));
    // An empty rule is still written, as a key with nothing after the equals sign.
    EXPECT_TRUE(datei.contains("ebay_geb_a16=\r\nebay_geb_b10="));
    const gebuehren::Regelwerte gelesen = gebuehren::regeln_lesen();
    EXPECT_EQ(gelesen.value(QStringLiteral("ebay_geb_c10")), QStringLiteral("0.25"));
    EXPECT_EQ(gelesen.value(QStringLiteral("txt_geb_verk_prov_motorräder")),
              QStringLiteral("40.00"));
    EXPECT_EQ(gelesen.value(QStringLiteral("ebay_geb_galerie")), QString());
    EXPECT_EQ(gelesen.value(QStringLiteral("ebay_geb_geb_in_2_kategorie")), QStringLiteral("2"));
    // Twice in a row: the same file.
    werte.insert(QStringLiteral("ebay_geb_c10"), QStringLiteral("0.25"));
    // The same values in their normalised spelling must give identical bytes, so saving again what
    // was read back changes nothing.
    werte.insert(QStringLiteral("txt_geb_verk_prov_motorräder"), QStringLiteral("40.00"));
    EXPECT_EQ(gebuehren::speichern(werte), QString());
    EXPECT_EQ(inhalt(), datei);
}

TEST_F(Gebuehrenregeln, KeineZahlWirdMitMeldungAbgelehntUndNichtsGespeichert)
{
    // A file with a single rate makes a partial save visible: if the valid values were written
    // before the bad one was found, the bytes would differ.
    schreiben("[Verkaufsprovision_Rechner]\r\nebay_geb_c10=0.25\r\n");
    const QByteArray vorher = inhalt();
    const std::pair<const char *, const char *> faelle[] = {
        {"ebay_geb_sofort_kauf", "Sofort Kaufen"},
        {"ebay_geb_b3", "Verkaufsprovision, Regel 3: Preis bis"},
        {"ebay_geb_c11", "Einstellgebühren, Regel 2: Gebühr"},
    };
    // Rules are read more strictly than prices: 1.000,50 is refused here, though 1.234,50 is
    // accepted as a price, and 0,25€ is not cut down to its number.
    for (const char *falsch : {"abc", "1.000,50", "-1", "0,25€"}) {
        for (const auto &[schluessel, name] : faelle) {
            SCOPED_TRACE(std::string(schluessel) + " = " + falsch);
            // The other 56 rules keep their valid defaults, so one bad field is enough to stop the
            // whole save, and the message has to name that field by its label and not by its key.
            gebuehren::Regelwerte werte = gebuehren::standardwerte();
            werte.insert(QString::fromUtf8(schluessel), QString::fromUtf8(falsch));
            EXPECT_EQ(gebuehren::speichern(werte),
                      QStringLiteral("Im Feld \"") + QString::fromUtf8(name)
                          + QStringLiteral("\" steht \"") + QString::fromUtf8(falsch)
                          + QStringLiteral("\". Das ist kein gültiger Betrag (zum Beispiel 0,25 "
                                           "oder 12).\rEs wurde nichts gespeichert."));
            EXPECT_EQ(inhalt(), vorher);
        }
    }
}

TEST_F(Gebuehrenregeln, EinSchreibfehlerWirdGemeldet)
{
    // The folder is named but not created, which makes the write fail. The path is looked up at
    // the time of the call, or changing the variable here would have no effect.
    const QString fehlt = ordner.datei(QStringLiteral("fehlt"));
    qputenv("VEXA_PROGRAMMORDNER", fehlt.toLocal8Bit());
    const QString meldung = gebuehren::speichern(gebuehren::standardwerte());
    // Points back to the fixture's folder right after the call, so that nothing running later
    // resolves config.ini in the folder that does not exist.
    qputenv("VEXA_PROGRAMMORDNER", ordner.pfad().toLocal8Bit());
    EXPECT_TRUE(meldung.startsWith(
        QStringLiteral("Die Berechnung Grundlagen konnten nicht gespeichert werden.\rDie Datei ")
        + fehlt + QStringLiteral("/config.ini kann nicht geschrieben werden: ")))
        << meldung.toStdString();
    EXPECT_FALSE(QFile::exists(fehlt + QStringLiteral("/config.ini")));
}

TEST(Regelpruefung, BerichteFuerBandtabellen)
{
    using Baender = std::vector<std::pair<QString, QString>>;
    const auto b = [](const char *von, const char *bis) {
        return std::pair {QString::fromUtf8(von), QString::fromUtf8(bis)};
    };
    // The reports quote the bounds as typed, comma included, and each ends with two line ends, so
    // several can be joined without a separator.
    const QString umgedreht =
        QStringLiteral("Der Preis VON: 5 ist größer als der Preis BIS :4,99!\rUm Fehler bei der "
                       "späteren Berechnung zu vermeiden, muss der Preis BIS mindestens 0.01 "
                       "größer als der Preis VON sein.\r\r");
    const QString ueberlappt =
        QStringLiteral("Der Preis VON: 1,99 ist kleiner als der Preis BIS :2 der vorherigen "
                       "Regel!\rUm Fehler bei der späteren Berechnung zu vermeiden, muss der "
                       "Preis VON größer als der Preis BIS der vorherigen Regel sein.\r\r");
    const QString ohne_von =
        QStringLiteral("Der Preis BIS: 7 ist angegeben, aber der Preis VON fehlt.\rUm Fehler bei "
                       "der späteren Berechnung zu vermeiden, muss zu jedem Preis BIS auch ein "
                       "Preis VON angegeben sein.\r\r");
    const QString ohne_bis =
        QStringLiteral("Der Preis VON: 0 ist größer 0. Dann muss der Preis BIS größer 0 sein.\r\r");
    const QString keine = QStringLiteral("Keine Fehler gefunden.");
    // Equal bounds pass: 5 to 5 is a valid band, and a band may start at the 2 where the one
    // before ended. In the last row the inverted third band is reported before the overlap of the
    // second, because the checker goes through the whole table for one kind of error before it
    // starts on the next.
    const std::pair<Baender, QString> faelle[] = {
        {{b("1", "1.99"), b("2", "9.99"), b("10", "24.99"), b("25", "99.99"), b("100", "249.99"),
          b("250", "100000"), b("", "")},
         keine},
        {{b("5", "5")}, keine},
        {{b("5", "4,99")}, umgedreht},
        {{b("1", "2"), b("2", "3")}, keine},
        {{b("1", "2"), b("1,99", "3")}, ueberlappt},
        {{b("1.000,00", "500")}, keine},
        {{b("1", "5"), b("", ""), b("2", "9")}, keine},
        {{b("0", "")}, ohne_bis},
        {{b("   ", "7")}, ohne_von},
        {{b("abc", "5")}, keine},
        // Every pass in order, one band in two passes.
        {{b("0", ""), b("5", "4,99"), b("   ", "7")}, umgedreht + ohne_von + ohne_bis},
        {{b("1", "2"), b("1,99", "3"), b("5", "4,99")}, umgedreht + ueberlappt},
    };
    for (const auto &[baender, bericht] : faelle)
        EXPECT_EQ(gebuehren::regeln_pruefen(baender), bericht);
}

} // namespace gebuehren_test
