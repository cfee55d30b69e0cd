// The set-up of the A4 closing page and of the cash-book report.

#include "main/reports/DataReport_Rechnungabschluss_002.h"
#include "main/reports/datareport_kassenbuch_statistik_001.h"
#include "tests/main/reports/berichtstest.h"

namespace berichtstest {

using A4 = DataReport_Rechnungabschluss_002;

// Every row caption of the second rate (the total block's and the seven blocks') and of the first.
QStringList zeilen(A4 &bericht, const char *stamm)
{
    QStringList texte {st(bericht, "Kopfteil", stamm).Caption()};
    for (const QString &art : A4::zahlungsarten())
        texte << bericht.Sections(QStringLiteral("Kopfteil"))
                     .Controls(QLatin1String(stamm) + u'_' + art)
                     .Caption();
    return texte;
}

class AbschlussA4 : public Berichtstest
{
};

// The row captions follow the VAT preset (the rates of preset 3 from the settings, the second
// rate's rows first); a preset outside 0..3 leaves the design. The currency labels take the
// currency alone; the window sits at the top left, 1900 twips lower than the main window, and
// both covers are as wide as it.
TEST_F(AbschlussA4, ZeilenNachMwStVorgabe)
{
    const struct
    {
        const char *vorgabe, *satz1, *satz2, *gesamt, *zweiter, *erster;
    } faelle[] = {
        {"", "", "", "Verkäufe gesamt (EUR):", "Verkäufe 7%  (EUR):", "Verkäufe 19%  (EUR):"},
        {"1", "", "", "Verkäufe gesamt  (EUR):", "Verkäufe 10%   (EUR):", "Verkäufe 20%  (EUR):"},
        {"2", "", "", "Verkäufe gesamt  (EUR):", "Verkäufe 7%   (EUR):", "Verkäufe 16%  (EUR):"},
        {"3", "19", "7,50",
         "Verkäufe gesamt  (EUR):", "Verkäufe 7.5%   (EUR):", "Verkäufe 19%  (EUR):"},
        {"4", "", "", "Verkäufe gesamt:", "Verkäufe ", "Verkäufe"},
    };
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.vorgabe);
        setzen(programm, QStringLiteral("Option_MwSt_Satz_Vorgabe"), QLatin1String(f.vorgabe));
        setzen(programm, QStringLiteral("MwSt_Satz_1"), QLatin1String(f.satz1));
        setzen(programm, QStringLiteral("MwSt_Satz_2"), QString::fromUtf8(f.satz2));
        A4 bericht;
        EXPECT_EQ(st(bericht, "Kopfteil", "lblPro7_19_1").Caption(), QString::fromUtf8(f.gesamt));
        EXPECT_EQ(zeilen(bericht, "lblPro7_19_2"), QStringList(8, QString::fromUtf8(f.zweiter)));
        EXPECT_EQ(zeilen(bericht, "lblPro7_19_3"), QStringList(8, QString::fromUtf8(f.erster)));
        EXPECT_EQ(st(bericht, "Kopfteil", "Waehrung").Caption(), QStringLiteral("EUR"));
        for (const char *name : {"Waehrung2", "Waehrung3", "Waehrung4"})
            EXPECT_EQ(st(bericht, "Tabelle_Kopf", name).Caption(), QStringLiteral("EUR"));
        EXPECT_EQ(bericht.Left(), 0);
        EXPECT_EQ(bericht.Top(), 0);
        EXPECT_EQ(bericht.Height(), 9500);
        EXPECT_EQ(st(bericht, "Kopfteil", "zahlungsmethoden_white").Width(), bericht.Width());
        EXPECT_EQ(st(bericht, "Tabelle_Kopf", "Tabellenkopf_white").Width(), bericht.Width());
        EXPECT_FALSE(st(bericht, "Kopfteil", "zahlungsmethoden_white").Visible());
        EXPECT_FALSE(st(bericht, "Tabelle_Kopf", "Tabellenkopf_white").Visible());
    }
}

// No VAT on printed forms: the gross total alone under "Gesamtsumme", the list without its net,
// VAT and rate columns; the rows keep their design and the cancellations and payment kinds stay.
// Without a currency the labels are empty.
TEST_F(AbschlussA4, OhneMwSt)
{
    setzen(programm, QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"),
           QStringLiteral("1"));
    A4 bericht;
    EXPECT_EQ(st(bericht, "Kopfteil", "Label_brutto").Caption(), QStringLiteral("Gesamtsumme"));
    EXPECT_EQ(st(bericht, "Tabelle_Kopf", "Label_brutto_Liste").Caption(),
              QStringLiteral("Einzelpreis"));
    const std::pair<const char *, std::vector<const char *>> verborgen[] = {
        {"Kopfteil",
         {"Label_netto", "Label_mwst", "Label_davon", "lblPro7_19_2", "lblPro7_19_3", "Label22",
          "lbl_brutto_7", "lbl_brutto_16", "lbl_netto_7", "lbl_netto_16", "lbl_netto_0",
          "lbl_MwSt_7", "lbl_MwSt_16", "lbl_netto", "lbl_MwSt_Summe"}},
        {"Tabelle_Kopf",
         {"Label_netto_liste", "Waehrung2", "Label_mwst_liste", "Waehrung4", "Label_mwstsatz_liste",
          "Label_mwstsatz_liste2"}},
        {"Bereich1", {"db_netto", "db_mwst", "db_mwst_satz"}},
    };
    for (const auto &[bereich, namen] : verborgen)
        for (const char *name : namen)
            EXPECT_FALSE(st(bericht, bereich, name).Visible()) << name;
    for (const char *name : {"lbl_brutto", "lbl_brutto_Stornierungen", "lbl_MwSt_Stornierungen",
                             "lbl_MwSt_16_BAR", "lbl_netto_7_REST", "Text5"})
        EXPECT_TRUE(st(bericht, name[0] == 'T' ? "Bereich1" : "Kopfteil", name).Visible()) << name;
    EXPECT_EQ(st(bericht, "Kopfteil", "lblPro7_19_1").Caption(),
              QStringLiteral("Verkäufe gesamt:"));
    EXPECT_EQ(zeilen(bericht, "lblPro7_19_3"), QStringList(8, QStringLiteral("Verkäufe")));
    EXPECT_EQ(st(bericht, "Kopfteil", "Waehrung").Caption(), QString());
}

// The cash-book report: its free texts and currency from the settings, and the logo placed by
// width, height and alignment when it fits the window, else as designed.
TEST_F(AbschlussA4, KassenbuchEinrichtung)
{
    const QString abschnitt = QStringLiteral("datareport_kassenbuch_statistik_001");
    freitexte_fuellen(abschnitt);
    {
        datareport_kassenbuch_statistik_001 bericht;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(bericht.Sections(QStringLiteral("Kopfteil"))
                          .Controls(QStringLiteral("Kopf_Freitext0%1").arg(n))
                          .Caption(),
                      QStringLiteral("Kopftext %1").arg(n));
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(bericht.Sections(QStringLiteral("Fuss"))
                          .Controls(QStringLiteral("Fuss_Freitext0%1").arg(n))
                          .Caption(),
                      QStringLiteral("Fusstext %1").arg(n));
        EXPECT_EQ(st(bericht, "Fuss", "Waehrung").Caption(), QStringLiteral("Summe "));
        EXPECT_EQ(bericht.Height(), 9500);
        // The sums with two decimals after a comma, the VAT in red.
        for (const char *summe : {"Function1", "Function2", "Funktion1"})
            EXPECT_EQ(st(bericht, "Fuss", summe).DataFormat(), QStringLiteral("0,00")) << summe;
        EXPECT_EQ(st(bericht, "Fuss", "Funktion1").ForeColor(), QColor(Qt::red));
    }
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    const struct
    {
        const char *weite, *ausrichtung;
        double links, breite;
    } faelle[] = {
        {"2000", "links", 250, 2000},
        {"2000", "", 12705 - 2000 - 1600, 2000},
        {"2000", "zentriert", 12705.0 / 2 - 1000 - 900, 2000},
        {"11200", "links", 8220, 2154},
    };
    setzen(programm, QStringLiteral("Bild1_hoehe"), QStringLiteral("1000"));
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.weite) + f.ausrichtung);
        setzen(programm, QStringLiteral("Bild1_weite"), QLatin1String(f.weite));
        setzen(programm, QStringLiteral("Combo_Firmenlogo_Ausrichtung"),
               QLatin1String(f.ausrichtung));
        datareport_kassenbuch_statistik_001 bericht;
        EXPECT_EQ(st(bericht, "Fuss", "Waehrung").Caption(), QStringLiteral("Summe EUR"));
        EXPECT_DOUBLE_EQ(st(bericht, "Kopfteil", "Firmenlogo").Left(), f.links);
        EXPECT_DOUBLE_EQ(st(bericht, "Kopfteil", "Firmenlogo").Width(), f.breite);
    }
}

} // namespace berichtstest
