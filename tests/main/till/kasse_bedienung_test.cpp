#include "main/till/kasse_bedienung.h"
#include "platform/forms/keys.h"

#include <QRect>
#include <QSet>
#include <gtest/gtest.h>

using namespace kasse;

namespace {

// A sale with one committed line: quantity 2, net 10.00, VAT 19 (gross 11.90, total 23.80),
// article `id`.
Verkauf verkauf_mit_zeile(const QString &id = QStringLiteral("7"), bool gesamtpreis = false,
                          const QString &netto = QStringLiteral("10.00"))
{
    Verkauf v;
    v.einstellungen.mwst_auf_gesamtpreis = gesamtpreis;
    v.neu();
    v.ARTIKEL_ID = id;
    v.feld[f_Bezeichnung] = QStringLiteral("Ordner A4");
    v.feld[f_Menge] = QStringLiteral("2");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK] = netto;
    v.felder_berechnen(f_VK);
    EXPECT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    return v;
}

struct Finder
{
    QString netto = QStringLiteral("10.00");
    QString vpe;
    QString brutto; // the gross price found, as the price finding hands the line's own back
    int aufrufe = 0;
    QString menge;
    Zellpreise preise()
    {
        Zellpreise p;
        p.preis_finden = [this](const Zeile &, const QString &m) -> std::optional<Preisfund> {
            ++aufrufe;
            menge = m;
            return Preisfund {netto, brutto, vpe};
        };
        p.vpe_preis = [](const QString &vpe, const QString &) {
            if (vpe == QLatin1String("Karton"))
                return Vpepreis {
                    {}, *text::Currency::fromText(QStringLiteral("107.10")), QStringLiteral("10")};
            return Vpepreis {{}, {}, QStringLiteral("0")};
        };
        return p;
    }
};

QString preise(const Zeile &z)
{
    return z[sp_Menge] + u'|' + z[sp_VPE] + u'|' + z[sp_netto] + u'|' + z[sp_brutto] + u'|'
        + z[sp_Gesamt] + u'|' + z[sp_MwSt] + u'|' + z[sp_Gesamt_netto] + u'|' + z[sp_VPE_Menge];
}

} // namespace

// The value typed over each column of a line: the line's prices and totals, and the sale total
// (which held 23.80), per column and setting.
TEST(KasseBedienung, ZelleVerlassenJeSpalte)
{
    struct Fall
    {
        const char *name;
        int spalte;
        QString eingabe;
        Zellwirkung wirkung;
        QString zeile; // menge|vpe|netto|brutto|gesamt|mwst|gesamt_netto|stueck
        QString summe;
        bool gesamtpreis = false;
        QString netto = QStringLiteral("10.00");
        QString id = QStringLiteral("7");
        QString finder = QStringLiteral("10.00");
    };
    const QString unveraendert = QStringLiteral("2|Stück|10.00|11.90|23.80|19.00|20.00|1");
    const std::vector<Fall> faelle = {
        {"menge", sp_Menge, "3", Zellwirkung::geaendert, "3|Stück|10.00|11.90|35.70|19.00|30.00|1",
         "35,70"},
        {"menge mit Komma", sp_Menge, "1,5", Zellwirkung::geaendert,
         "1.5|Stück|10.00|11.90|17.85|19.00|15.00|1", "17,85"},
        {"menge MwSt auf Gesamtpreis", sp_Menge, "3", Zellwirkung::geaendert,
         "3|Stück|10.00|11.90|35.70|19.00|30.00|1", "35,70", true},
        // Quantity × the net price as found, rounded once: never a gross price in cents × 3.
        {"0,99 mal 3 einmal gerundet", sp_Menge, "3", Zellwirkung::geaendert,
         "3|Stück|0.99|1.18|3.53|19.00|2.97|1", "3,53", false, "0.99", "7", "0.99"},
        {"0,99 mal 3 auf den Gesamtpreis", sp_Menge, "3", Zellwirkung::geaendert,
         "3|Stück|0.99|1.18|3.53|19.00|2.97|1", "3,53", true, "0.99", "7", "0.99"},
        {"neuer Preis aus der Preisfindung", sp_Menge, "5", Zellwirkung::geaendert,
         "5|Stück|9.00|10.71|53.55|19.00|45.00|1", "53,55", false, "10.00", "7", "9.00"},
        // A price choice closed without a price never makes the line free: its price stays.
        {"Preiswahl ohne Preis geschlossen", sp_Menge, "3", Zellwirkung::geaendert,
         "3|Stück|10.00|11.90|35.70|19.00|30.00|1", "35,70", false, "10.00", "7", "0.00"},
        {"ohne Artikel bleiben die Preise", sp_Menge, "3", Zellwirkung::geaendert,
         "3|Stück|10.00|11.90|35.70|19.00|30.00|1", "35,70", false, "10.00", ""},
        // The sign is refused as in the detail field: the line keeps its quantity.
        {"negative menge", sp_Menge, "-3", Zellwirkung::keine, unveraendert, "23,80"},
        {"negative menge wie die alte", sp_Menge, "-2", Zellwirkung::keine, unveraendert, "23,80"},
        {"negative null", sp_Menge, "-0", Zellwirkung::keine, unveraendert, "23,80"},
        {"menge 0", sp_Menge, "0", Zellwirkung::loeschen, unveraendert, "23,80"},
        {"menge leer", sp_Menge, "", Zellwirkung::loeschen, unveraendert, "23,80"},
        {"gleicher Text", sp_Menge, "2", Zellwirkung::keine, unveraendert, "23,80"},
        {"netto", sp_netto, "5", Zellwirkung::geaendert, "2|Stück|5.00|5.95|11.90|19.00|10.00|1",
         "11,90"},
        // The net total comes from the gross total (25,00 / 1,19), not from 10,50 × 2.
        {"brutto", sp_brutto, "12,50", Zellwirkung::geaendert,
         "2|Stück|10.50|12.50|25.00|19.00|21.01|1", "25,00"},
        // The net price shown is rounded once from 1234,50 / 1,19 = 1037,3949…, not from its
        // four places (1037,3950), which gave 1037,40.
        {"netto aus brutto einmal gerundet", sp_brutto, "1234,50", Zellwirkung::geaendert,
         "2|Stück|1037.39|1234.50|2469.00|19.00|2074.79|1", "2469,00"},
        {"brutto MwSt auf Gesamtpreis", sp_brutto, "12,50", Zellwirkung::geaendert,
         "2|Stück|10.50|12.50|25.00|19.00|21.01|1", "25,00", true},
        {"MwSt 7 behält den Bruttopreis", sp_MwSt, "7", Zellwirkung::geaendert,
         "2|Stück|11.12|11.90|23.80|7.00|22.24|1", "23,80"},
        // The line shows the rate it is booked with.
        {"MwSt mit Stellen wird gezeigt wie gebucht", sp_MwSt, "7.4", Zellwirkung::geaendert,
         "2|Stück|11.08|11.90|23.80|7.40|22.16|1", "23,80"},
        {"Einheit mit eigenem Preis", sp_VPE, "Karton", Zellwirkung::geaendert,
         "2|Karton|90.00|107.10|214.20|19.00|180.00|10", "214,20"},
        {"Einheit ohne Preis", sp_VPE, "Palette", Zellwirkung::geaendert,
         "2|Palette|0.00|0.00|0.00|19.00|0.00|1", "0,00"},
        {"gleiche Einheit", sp_VPE, "Stück", Zellwirkung::keine, unveraendert, "23,80"},
        {"EAN", sp_EAN, "123", Zellwirkung::keine, unveraendert, "23,80"},
        {"Artikelnummer", sp_Artikel_Nr, "123", Zellwirkung::keine, unveraendert, "23,80"},
        {"Gesamt", sp_Gesamt, "1.00", Zellwirkung::keine, unveraendert, "23,80"},
        {"Verkaufsart", sp_Verkaufsart, "x", Zellwirkung::keine, unveraendert, "23,80"},
        {"Lager", sp_Lager, "x", Zellwirkung::keine, unveraendert, "23,80"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Verkauf v = verkauf_mit_zeile(f.id, f.gesamtpreis, f.netto);
        Finder finder;
        finder.netto = f.finder;
        Zellpreise p = finder.preise();
        if (f.id.isEmpty())
            p.preis_finden = [&finder](const Zeile &z, const QString &) {
                ++finder.aufrufe;
                return zahl(z[sp_Artikel_ID]) > 0 ? std::optional<Preisfund>(Preisfund {})
                                                  : std::nullopt;
            };
        const Zellergebnis e = zeile_bearbeiten(v, 1, f.spalte, f.eingabe, p);
        EXPECT_EQ(e.wirkung, f.wirkung);
        EXPECT_EQ(e.negativ_abgelehnt, f.eingabe.startsWith(u'-'));
        EXPECT_EQ(preise(v.zeilen().at(0)), f.zeile);
        EXPECT_EQ(v.summe_text(), f.summe);
    }
}

// A word typed over a quantity, a price or a rate is refused with the column's name: the line,
// its figures and the total stay as they were, no price is looked up and nothing is deleted.
TEST(KasseBedienung, ZelleOhneZahlWirdAbgelehnt)
{
    const QString bitte =
        QStringLiteral(" Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 ein.");
    const auto steht = [&](const char *feld, const char *text) -> QString {
        return QStringLiteral("Im Feld \"") + QString::fromUtf8(feld)
            + QStringLiteral("\" steht \"") + QString::fromUtf8(text)
            + QStringLiteral("\". Das ist keine Zahl.") + bitte;
    };
    const struct
    {
        const char *name;
        int spalte;
        const char *eingabe;
        QString meldung;
    } faelle[] = {
        {"Menge als Wort", sp_Menge, "zehn", steht("Menge", "zehn")},
        {"Menge mit Vorzeichen als Wort", sp_Menge, "-zehn", steht("Menge", "-zehn")},
        {"Menge mit Rest", sp_Menge, "3x", steht("Menge", "3x")},
        {"Menge nur Vorzeichen", sp_Menge, "-", steht("Menge", "-")},
        {"Nettopreis", sp_netto, "abc", steht("Einzelpreis netto", "abc")},
        {"Bruttopreis mit Rest", sp_brutto, "12,5x", steht("Einzelpreis brutto", "12,5x")},
        {"Bruttopreis leer", sp_brutto, "",
         QStringLiteral("Das Feld \"Einzelpreis brutto\" ist leer.") + bitte},
        {"Satz", sp_MwSt, "neunzehn", steht("MwSt. Satz", "neunzehn")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Verkauf v = verkauf_mit_zeile();
        const Zeile zeile = v.zeilen().at(0);
        const posten::Zeile wert = v.werte().at(0);
        Finder finder;
        const Zellergebnis e =
            zeile_bearbeiten(v, 1, f.spalte, QString::fromUtf8(f.eingabe), finder.preise());
        EXPECT_EQ(e.wirkung, Zellwirkung::abgelehnt);
        EXPECT_EQ(e.meldung, f.meldung);
        EXPECT_FALSE(e.negativ_abgelehnt);
        EXPECT_EQ(finder.aufrufe, 0);
        EXPECT_EQ(v.zeilen().at(0), zeile);
        EXPECT_EQ(v.werte().at(0), wert);
        EXPECT_EQ(v.summe_text(), QStringLiteral("23,80"));
    }
}

// What is typed into a cell or a field: a "." that cannot group thousands is the decimal point,
// so a weighed 0.375 stays 0,375 (never 375); the German form with grouping is read too; a
// point before exactly three digits ("1.250") could be either and is refused.
TEST(KasseBedienung, ZahlenWieZelleUndFeldSieZeigen)
{
    const struct
    {
        const char *text;
        std::optional<qint64> wert; // ten-thousandths
    } faelle[] = {
        {"0.375", 3750},
        {"0,375", 3750},
        {"12.50", 125000},
        {" 3 ", 30000},
        {"-2", -20000},
        {"1.250", std::nullopt},
        {"1.234,50", 12345000},
        {",50", 5000},
        {"", std::nullopt},
        {"zehn", std::nullopt},
        {"12,5x", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.234.567,5", 12345675000},
        {"-", std::nullopt},
    };
    for (const auto &f : faelle) {
        const auto d = eingabe_lesen(QString::fromUtf8(f.text));
        ASSERT_EQ(d.has_value(), f.wert.has_value()) << f.text;
        if (d) {
            EXPECT_EQ(d->wert(), *f.wert) << f.text;
        }
    }
}

// The edited line changes, and its discount line under it follows: the new quantity, and for its
// 10 % the new unit price; a price choice that picks another unit takes that unit's pieces along,
// which the stock booking reads.
TEST(KasseBedienung, ZelleAendertNurIhreZeile)
{
    Verkauf v;
    v.neu();
    v.rabatt = {true, true, true, QStringLiteral("10"), QStringLiteral("%")};
    v.ARTIKEL_ID = QStringLiteral("7");
    v.feld[f_Bezeichnung] = QStringLiteral("Ordner A4");
    v.feld[f_Menge] = QStringLiteral("1");
    v.feld[f_MwSt] = QStringLiteral("19");
    v.feld[f_VK] = QStringLiteral("10.00");
    v.felder_berechnen(f_VK);
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    ASSERT_EQ(v.zeilen().size(), 2);
    const Zeile rabatt = v.zeilen().at(1);
    EXPECT_EQ(v.summe_text(), QStringLiteral("10,71"));

    Finder finder;
    finder.vpe = QStringLiteral("Karton");
    finder.netto = QStringLiteral("90.00");
    const Zellergebnis e = zeile_bearbeiten(v, 1, sp_Menge, QStringLiteral("2"), finder.preise());
    EXPECT_EQ(e.wirkung, Zellwirkung::geaendert);
    EXPECT_EQ(finder.menge, QStringLiteral("2"));
    EXPECT_EQ(preise(v.zeilen().at(0)),
              QStringLiteral("2|Karton|90.00|107.10|214.20|19.00|180.00|10"));
    // 10 % of the carton's 107,10 gross is 10,71 a carton, for two: 214,20 − 21,42.
    EXPECT_EQ(v.zeilen().at(1)[sp_Artikel], rabatt[sp_Artikel]);
    EXPECT_EQ(preise(v.zeilen().at(1)),
              QStringLiteral("2|Stück|-9.00|-10.71|-21.42|19.00|-18.00|1"));
    EXPECT_EQ(v.summe_text(), QStringLiteral("192,78"));

    // A line beyond the sale, the entry row, and a line with quantity 0 are left alone.
    EXPECT_EQ(zeile_bearbeiten(v, 3, sp_Menge, QStringLiteral("5"), finder.preise()).wirkung,
              Zellwirkung::keine);
    EXPECT_EQ(zeile_bearbeiten(v, 0, sp_Menge, QStringLiteral("5"), finder.preise()).wirkung,
              Zellwirkung::keine);
    Verkauf null;
    null.neu();
    null.feld[f_Bezeichnung] = QStringLiteral("Ordner A4");
    null.feld[f_Menge] = QStringLiteral("0");
    null.feld[f_VK_brutto] = QStringLiteral("11.90");
    ASSERT_EQ(null.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(zeile_bearbeiten(null, 1, sp_Menge, QStringLiteral("5"), finder.preise()).wirkung,
              Zellwirkung::keine);

    // A name typed over a line renames it; an empty name stays empty.
    EXPECT_EQ(zeile_bearbeiten(v, 1, sp_Artikel, QStringLiteral("Ordner A5"), {}).wirkung,
              Zellwirkung::geaendert);
    EXPECT_EQ(v.zeilen().at(0)[sp_Artikel], QStringLiteral("Ordner A5"));
}

// An article priced 7,99 € gross: a quantity typed over its line keeps that price with either
// VAT setting, and a refused sign keeps the line as it was; the price finding hands the gross
// price back.
TEST(KasseBedienung, MengeInDerZeileBehaeltDenGesetztenPreis)
{
    const struct
    {
        const char *menge;
        bool gesamtpreis;
        Zellwirkung wirkung;
        const char *zeile;
        const char *summe;
    } faelle[] = {
        {"3", false, Zellwirkung::geaendert, "3|Stück|6.71|7.99|23.97|19.00|20.14|1", "23,97"},
        {"-3", false, Zellwirkung::keine, "1|Stück|6.71|7.99|7.99|19.00|6.71|1", "7,99"},
        {"3", true, Zellwirkung::geaendert, "3|Stück|6.71|7.99|23.97|19.00|20.14|1", "23,97"},
        {"100", false, Zellwirkung::geaendert, "100|Stück|6.71|7.99|799.00|19.00|671.43|1",
         "799,00"},
        {"0,375", false, Zellwirkung::geaendert, "0.375|Stück|6.71|7.99|3.00|19.00|2.52|1", "3,00"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.menge) + (f.gesamtpreis ? " Gesamtpreis" : ""));
        Verkauf v;
        v.einstellungen.mwst_auf_gesamtpreis = f.gesamtpreis;
        v.neu();
        v.ARTIKEL_ID = QStringLiteral("7");
        v.feld[f_Bezeichnung] = QStringLiteral("Tee");
        v.feld[f_MwSt] = QStringLiteral("19");
        v.feld[f_VK] = QStringLiteral("6.71");
        v.felder_berechnen(f_VK);
        v.feld[f_VK_brutto] = QStringLiteral("7.99");
        v.felder_berechnen(f_VK_brutto);
        ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
        // The gross price is charged as set under either setting: 7,99 / 1,19 = 6,7143, × 1,19 =
        // 7,9900 (not 6,71 rounded first, + 19 % = 7,98).
        EXPECT_EQ(preise(v.zeilen().at(0)), QStringLiteral("1|Stück|6.71|7.99|7.99|19.00|6.71|1"));
        Finder finder;
        finder.netto = QStringLiteral("6.71");
        finder.brutto = QStringLiteral("7.99");
        const Zellergebnis e =
            zeile_bearbeiten(v, 1, sp_Menge, QString::fromUtf8(f.menge), finder.preise());
        EXPECT_EQ(e.wirkung, f.wirkung);
        EXPECT_EQ(preise(v.zeilen().at(0)), QString::fromUtf8(f.zeile));
        EXPECT_EQ(v.summe_text(), QString::fromUtf8(f.summe));
        EXPECT_EQ(v.werte().at(0).preis, *text::Currency::fromText(QStringLiteral("7.99")));
    }
}

TEST(KasseBedienung, MengeOhneVorzeichen)
{
    const std::vector<std::pair<QString, QString>> faelle = {
        {"3", "3"}, {"-3", "3"}, {"-", ""}, {"1,5", "1,5"}, {"--2", "2"}};
    for (const auto &[eingabe, ergebnis] : faelle) {
        QString m = eingabe;
        EXPECT_EQ(menge_vorzeichen_entfernen(m), eingabe.contains(u'-')) << eingabe.toStdString();
        EXPECT_EQ(m, ergebnis);
    }
}

TEST(KasseBedienung, Barpreis)
{
    const std::vector<std::pair<QString, std::optional<QString>>> faelle = {
        {"12,50", QStringLiteral("12.50")},
        {",50", QStringLiteral("0.50")},
        {"3.99", QStringLiteral("3.99")},
        {" 1,00 ", QStringLiteral("1.00")},
        {"12,5", std::nullopt},
        {"0,00", std::nullopt},
        {"AB", std::nullopt},
        {"4006381333931", std::nullopt},
        {"-1,00", std::nullopt},
        {"", std::nullopt}};
    for (const auto &[text, preis] : faelle)
        EXPECT_EQ(barpreis(text), preis) << text.toStdString();
}

// The editor of each cell: lists over the unit, rate and store of a line, the text box
// elsewhere up to the entry row (row 3), none below it or over rate and store of the entry row.
TEST(KasseBedienung, EditorJeZelle)
{
    const std::vector<std::tuple<int, int, Zelleditor>> faelle = {
        {1, sp_Artikel, Zelleditor::text},   {1, sp_Menge, Zelleditor::text},
        {1, sp_VPE, Zelleditor::vpe},        {2, sp_MwSt, Zelleditor::mwst},
        {2, sp_Lager, Zelleditor::lager},    {2, sp_Gesamt, Zelleditor::text},
        {3, sp_Artikel, Zelleditor::text},   {3, sp_VPE, Zelleditor::text},
        {3, sp_MwSt, Zelleditor::keiner},    {3, sp_Lager, Zelleditor::keiner},
        {4, sp_Artikel, Zelleditor::keiner}, {0, sp_Artikel, Zelleditor::keiner},
        {1, 0, Zelleditor::keiner}};
    for (const auto &[zeile, spalte, editor] : faelle)
        EXPECT_EQ(zelleditor_fuer(zeile, spalte, 3), editor) << zeile << "/" << spalte;
}

// Where the editor's keys move in a grid of 14 rows and 22 columns with the entry row 3.
TEST(KasseBedienung, TastenBewegenDieZelle)
{
    const int e = 3;
    const std::vector<std::tuple<int, Zelle, Zelle>> faelle = {
        {forms::vbKeyRight, {1, sp_Artikel}, {1, sp_Menge}},
        {forms::vbKeyRight, {1, sp_MwSt}, {1, sp_Lager}},
        {forms::vbKeyRight, {1, sp_netto}, {1, sp_brutto}},
        {forms::vbKeyRight, {1, 21}, {2, sp_Artikel}},
        {forms::vbKeyRight, {e, sp_Artikel}, {e, sp_Menge}},
        {forms::vbKeyRight, {e, sp_Menge}, {e, sp_Artikel}},
        {forms::vbKeyLeft, {1, sp_Menge}, {1, sp_Artikel}},
        {forms::vbKeyLeft, {2, sp_Artikel}, {1, 21}},
        {forms::vbKeyLeft, {1, sp_Artikel}, {1, sp_Artikel}},
        {forms::vbKeyLeft, {1, sp_MwSt}, {1, sp_Gesamt}},
        {forms::vbKeyUp, {e, sp_Artikel}, {2, sp_Artikel}},
        {forms::vbKeyUp, {1, sp_Menge}, {1, sp_Menge}},
        {forms::vbKeyDown, {1, sp_Menge}, {2, sp_Menge}},
        {forms::vbKeyDown, {e, sp_Artikel}, {e, sp_Artikel}},
        {forms::vbKeyReturn, {1, sp_Artikel}, {1, sp_Menge}},
        {forms::vbKeyReturn, {1, sp_Menge}, {2, sp_Artikel}},
        {forms::vbKeyReturn, {1, sp_netto}, {2, sp_Artikel}},
        {forms::vbKeyReturn, {1, sp_brutto}, {2, sp_Artikel}},
        {forms::vbKeyReturn, {2, sp_Menge}, {e, sp_Artikel}},
        {forms::vbKeyReturn, {e, sp_Menge}, {e, sp_Artikel}},
        {forms::vbKeyReturn, {1, sp_MwSt}, {1, sp_MwSt}},
        // A cell below the entry row is never kept.
        {forms::vbKeyUp, {7, sp_Menge}, {e, sp_Artikel}},
        {forms::vbKeyF5, {9, sp_Artikel}, {e, sp_Artikel}},
    };
    for (const auto &[taste, von, nach] : faelle) {
        const Zelle z = zelle_nach_taste(taste, von, 14, 22, e);
        EXPECT_EQ(z, nach) << "Taste " << taste << " von " << von.row << "/" << von.col << " gab "
                           << z.row << "/" << z.col;
    }
}

// The take-away switch moves articles that allow the reduced rate and their discount lines (also
// one under an article at the reduced rate already); an article that does not allow it keeps its
// discount line at its own rate; free, deposit and already reduced lines stay.
TEST(KasseBedienung, AusserHausMitRabattzeilen)
{
    Verkauf v;
    v.neu();
    const auto zeile = [&v](const QString &id, const QString &name, const QString &satz) {
        v.ARTIKEL_ID = id;
        v.feld[f_Bezeichnung] = name;
        v.feld[f_Menge] = QStringLiteral("1");
        v.feld[f_MwSt] = satz;
        v.feld[f_VK] = QStringLiteral("10.00");
        v.felder_berechnen(f_VK);
        ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    };
    v.rabatt = {true, true, true, QStringLiteral("10"), QStringLiteral("%")};
    zeile(QStringLiteral("1"), QStringLiteral("Brötchen"), QStringLiteral("19")); // 1, 2
    zeile(QStringLiteral("2"), QStringLiteral("Zeitung"), QStringLiteral("19")); // 3, 4
    v.rabatt = {};
    zeile(QString(), QStringLiteral("Barverkauf"), QStringLiteral("19")); // 5
    zeile(QStringLiteral("3"), QStringLiteral("Kaffee"), QStringLiteral("19")); // 6
    zeile(QStringLiteral("0"), QStringLiteral("Rückgabe Pfand"), QStringLiteral("19")); // 7
    v.rabatt = {true, true, true, QStringLiteral("5"), QStringLiteral("%")};
    zeile(QStringLiteral("4"), QStringLiteral("Saft"), QStringLiteral("7")); // 8, 9
    ASSERT_EQ(v.zeilen().size(), 9);
    ASSERT_EQ(v.zeilen().at(1)[sp_Artikel], QStringLiteral("Rabatt 10 %"));

    const QSet<qint64> ja {1, 3, 4};
    const auto erlaubt = [&ja](qint64 id) {
        return ja.contains(id);
    };
    // The juice's discount line was set to 19 % in its own cell.
    ASSERT_EQ(zeile_bearbeiten(v, 9, sp_MwSt, QStringLiteral("19"), {}).wirkung,
              Zellwirkung::geaendert);
    const QString satz = QStringLiteral("7.00");
    EXPECT_TRUE(ausser_haus_abweichend(v, satz));
    // The roll's discount line follows the roll; the juice's is moved on its own.
    EXPECT_EQ(ausser_haus_zeilen(v, satz, erlaubt), QVector<int>({1, 6, 9}));
    for (int z : ausser_haus_zeilen(v, satz, erlaubt))
        zeile_bearbeiten(v, z, sp_MwSt, satz, {});
    EXPECT_EQ(v.zeilen().at(0)[sp_MwSt], satz);
    EXPECT_EQ(v.zeilen().at(0)[sp_brutto], QStringLiteral("11.90"));
    EXPECT_EQ(v.zeilen().at(0)[sp_netto], QStringLiteral("11.12"));
    EXPECT_EQ(v.zeilen().at(1)[sp_MwSt], satz);
    EXPECT_EQ(v.zeilen().at(1)[sp_brutto], QStringLiteral("-1.19"));
    EXPECT_EQ(v.zeilen().at(3)[sp_MwSt], QStringLiteral("19.00"));
    EXPECT_EQ(v.zeilen().at(8)[sp_MwSt], satz);
    EXPECT_TRUE(ausser_haus_zeilen(v, satz, erlaubt).isEmpty());

    Verkauf leer;
    leer.neu();
    EXPECT_FALSE(ausser_haus_abweichend(leer, satz));
}

// A binding whose name holds brackets keeps its id: the press reads the data, not the tip.
TEST(KasseBedienung, SchnellwahlAlsDaten)
{
    const Schnellwahl s {QStringLiteral("Artikel"), QStringLiteral("42"),
                         QStringLiteral("Ordner [A4]: blau")};
    EXPECT_FALSE(s.frei());
    EXPECT_EQ(s.tooltip(), QStringLiteral("Artikel: Ordner [A4]: blau [42]"));
    EXPECT_TRUE((Schnellwahl {QStringLiteral("Artikel"), QStringLiteral("0"), {}}).frei());
    EXPECT_TRUE((Schnellwahl {QStringLiteral("Kunde"), QString(), QStringLiteral("x")}).frei());
    EXPECT_EQ((Schnellwahl {}).tooltip(), schnellwahl_frei);
}

// The 49 keys: each index once, the texts of the keyboard's rows, no two keys overlapping (the
// layout lets neighbours touch by 15 twips, one pixel).
TEST(KasseBedienung, Bildschirmtasten)
{
    const auto &tasten = bildschirmtasten();
    QString reihe;
    for (int i = 0; i <= 10; ++i)
        reihe += QString::fromUtf8(tasten[static_cast<size_t>(i)].text);
    EXPECT_EQ(reihe, QStringLiteral("QWERTZUIOPÜ"));
    reihe.clear();
    for (int i = 11; i <= 21; ++i)
        reihe += QString::fromUtf8(tasten[static_cast<size_t>(i)].text);
    EXPECT_EQ(reihe, QStringLiteral("ÄÖLKJHGFDSA"));
    reihe.clear();
    for (int i = 22; i <= 48; ++i)
        reihe += QString::fromUtf8(tasten[static_cast<size_t>(i)].text) + u' ';
    EXPECT_EQ(reihe,
              QStringLiteral("Y X C V B N M , . - 7 8 9 + / * - 6 5 4 1 2 ENTER 0 <--- 3 , "));
    for (size_t i = 0; i < tasten.size(); ++i) {
        EXPECT_EQ(tasten[i].index, static_cast<int>(i));
        const QRect a(tasten[i].left, tasten[i].top, tasten[i].width - 15, tasten[i].height);
        EXPECT_LE(a.bottom(), 1575);
        for (size_t j = i + 1; j < tasten.size(); ++j)
            EXPECT_FALSE(a.intersects(
                QRect(tasten[j].left, tasten[j].top, tasten[j].width - 15, tasten[j].height)))
                << i << " und " << j;
    }
}

TEST(KasseBedienung, Bildschirmzeichen)
{
    const std::vector<std::tuple<QString, bool, QString>> faelle = {
        {"Ü", false, "ü"},     {"Ü", true, "Ü"},     {",", false, ","},    {",", true, ";"},
        {".", true, ":"},      {"A", false, "a"},    {"7", true, "7"},     {"ENTER", false, "\r"},
        {"ENTER", true, "\r"}, {"<---", true, "\b"}, {"<---", false, "\b"}};
    for (const auto &[text, gross, zeichen] : faelle)
        EXPECT_EQ(bildschirmzeichen(text, gross), zeichen) << text.toStdString() << gross;
}
