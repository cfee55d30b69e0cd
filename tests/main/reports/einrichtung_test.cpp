// The set-up of the document reports: free texts, footer, logo, item columns, sender, bar codes.

#include "main/reports/DataReport_Angebot_001.h"
#include "main/reports/DataReport_Angebot_002.h"
#include "main/reports/DataReport_Bestellung_001.h"
#include "main/reports/DataReport_Lieferschein_001.h"
#include "main/reports/DataReport_Mahnung_001.h"
#include "main/reports/DataReport_Mahnung_002.h"
#include "main/reports/DataReport_Rechnung_001.h"
#include "main/reports/DataReport_Rechnung_002.h"
#include "tests/main/reports/berichtstest.h"

#include <functional>

namespace berichtstest {

using Fabrik = std::function<std::unique_ptr<report::DataReport>()>;

// Hides the concrete report type behind a common factory, so that one table can list all forms.
// Each call gives a new report, which is needed because a report reads its settings once, at its
// first touch.
template<class T> Fabrik fabrik()
{
    return [] {
        return std::make_unique<T>();
    };
}

// Ties a form to its config.ini section, to a way of creating it and to the layout it starts from.
struct Beleg
{
    // Serves both as the key for beleg() and as the name of the section in config.ini.
    const char *name;
    Fabrik neu;
    report::Layout (*gespeichert)(); // the stored layout, before any set-up
};

// The table holds only factories and function pointers, so no report is created while static
// objects are initialised.
const Beleg belege[] = {
    {"DataReport_Lieferschein_001", fabrik<DataReport_Lieferschein_001>(),
     &DataReport_Lieferschein_001::layout},
    {"DataReport_Rechnung_001", fabrik<DataReport_Rechnung_001>(),
     &DataReport_Rechnung_001::layout},
    {"DataReport_Rechnung_002", fabrik<DataReport_Rechnung_002>(),
     &DataReport_Rechnung_002::layout},
    {"DataReport_Mahnung_001", fabrik<DataReport_Mahnung_001>(), &DataReport_Mahnung_001::layout},
    {"DataReport_Mahnung_002", fabrik<DataReport_Mahnung_002>(), &DataReport_Mahnung_002::layout},
    {"DataReport_Bestellung_001", fabrik<DataReport_Bestellung_001>(),
     &DataReport_Bestellung_001::layout},
    {"DataReport_Angebot_001", fabrik<DataReport_Angebot_001>(), &DataReport_Angebot_001::layout},
    {"DataReport_Angebot_002", fabrik<DataReport_Angebot_002>(), &DataReport_Angebot_002::layout},
};

// An unknown name throws, which GoogleTest reports as a failure of the running test. The names are
// compared as text, because equal literals need not share an address.
const Beleg &beleg(const char *name)
{
    for (const Beleg &b : belege) {
        if (qstrcmp(b.name, name) == 0)
            return b;
    }
    throw std::logic_error(name);
}

class Einrichtung : public Berichtstest
{
};

// With no section of its own every free text is hidden at Top 0, the sections shrink (the third
// header line by 100 twips), the employee line closes up, and the defaults fill the columns.
TEST_F(Einrichtung, OhneEigenenAbschnittDieZahlenJedesBelegs)
{
    struct Fall
    {
        const char *name;
        // Heights of the header and footer sections, in twips, after the set-up.
        int kopf, fuss;
        double mitarbeiter;
        QStringList ueberschriften, felder;
    };
    const QStringList standard_kopf = {"VPE", "Einheit", "Artikel Nr", "Artikel Bezeichnung"};
    const QStringList standard_feld = {"VPE", "Einheit", "Artikel_Nr", "Artikel_Bezeichnung"};
    const Fall faelle[] = {
        {"DataReport_Lieferschein_001", 5885, 915, 610, standard_kopf, standard_feld},
        {"DataReport_Rechnung_001", 5870, 2775, 2544, standard_kopf, standard_feld},
        {"DataReport_Rechnung_002", 5960, 2385, 2149, standard_kopf, standard_feld},
        {"DataReport_Mahnung_001", 6050, 2160, 1921, standard_kopf, standard_feld},
        {"DataReport_Mahnung_002", 6020, 2205, 1921, standard_kopf, standard_feld},
        {"DataReport_Bestellung_001",
         5540,
         1680,
         1241,
         {"EK", "EAN", "MwSt Satz", "Artikel Bezeichnung"},
         {"EK", "EAN", "MWST_Satz", "Artikel_Bezeichnung"}},
        {"DataReport_Angebot_001", 6665, 2535, 2145, standard_kopf, standard_feld},
        {"DataReport_Angebot_002", 6665, 2700, 2316, standard_kopf, standard_feld},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        auto bericht = beleg(f.name).neu();
        // This first access runs the set-up; the checks after it look at the finished result.
        EXPECT_EQ(hoehe(*bericht, "Kopfteil"), f.kopf);
        EXPECT_EQ(hoehe(*bericht, "Fuss"), f.fuss);
        EXPECT_EQ(st(*bericht, "Fuss", "Mitarbeiter").Top(), f.mitarbeiter);
        for (int n = 1; n <= 4; ++n) {
            const auto kopf = QStringLiteral("Kopf_Freitext0%1").arg(n);
            // A hidden free text stays in its section and can still be looked up by name.
            EXPECT_FALSE(bericht->Sections("Kopfteil").Controls(kopf).Visible()) << n;
            EXPECT_EQ(bericht->Sections("Kopfteil").Controls(kopf).Top(), 0) << n;
        }
        for (int n = 1; n <= 7; ++n)
            EXPECT_FALSE(bericht->Sections("Fuss")
                             .Controls(QStringLiteral("Fuss_Freitext0%1").arg(n))
                             .Visible())
                << n;
        // Column 0 is checked apart from the others because it is Menge on every form, the
        // purchase order included.
        EXPECT_EQ(st(*bericht, "Tabelle_Kopf", "Label_Artikel_KZ0").Caption(), "Menge");
        EXPECT_EQ(st(*bericht, "Bereich1", "Artikel_KZ0").DataField(), "Menge");
        for (int n = 1; n <= 4; ++n) {
            // The lists begin with column 1, so column n is found at index n - 1.
            EXPECT_EQ(bericht->Sections("Tabelle_Kopf")
                          .Controls(QStringLiteral("Label_Artikel_KZ%1").arg(n))
                          .Caption(),
                      f.ueberschriften[n - 1]);
            EXPECT_EQ(bericht->Sections("Bereich1")
                          .Controls(QStringLiteral("Artikel_KZ%1").arg(n))
                          .DataField(),
                      f.felder[n - 1]);
        }
        EXPECT_TRUE(st(*bericht, "Kopfteil", "Absender_Adresse").Visible());
        EXPECT_TRUE(st(*bericht, "Kopfteil", "Absender_Adresse2").Visible());
        EXPECT_FALSE(st(*bericht, "Kopfteil", "BarCode_Rechnungnummer").Visible());
        EXPECT_FALSE(st(*bericht, "Kopfteil", "BarCode_KU_NR").Visible());
        // The window: at 0, 0, the main window less 1900 high, 12915 wide.
        EXPECT_EQ(bericht->Left(), 0);
        EXPECT_EQ(bericht->Top(), 0);
        // 11400 from the fixture's environment less 1900 gives 9500.
        EXPECT_EQ(bericht->Height(), 9500);
        EXPECT_EQ(bericht->Width(), 12915);
    }
}

// A filled free text stays where it is; one blank counts as filled.
TEST_F(Einrichtung, AllesGefuelltAendertNichtsUndEinLeerzeichenIstText)
{
    for (const Beleg &b : belege) {
        SCOPED_TRACE(b.name);
        const QString abschnitt = QLatin1String(b.name);
        freitexte_fuellen(abschnitt);
        // Quoted, or config.ini would drop the blank.
        setzen(abschnitt, QStringLiteral("Fuss_Freitext05"), QStringLiteral("\" \""));
        // The stored layout has not been through the set-up, so it gives the heights and places
        // that must come out unchanged.
        const report::Layout vorher = b.gespeichert();
        auto bericht = b.neu();
        EXPECT_EQ(hoehe(*bericht, "Kopfteil"), vorher.Sections("Kopfteil").Height());
        EXPECT_EQ(hoehe(*bericht, "Fuss"), vorher.Sections("Fuss").Height());
        EXPECT_EQ(st(*bericht, "Fuss", "Mitarbeiter").Top(),
                  vorher.Sections("Fuss").Controls("Mitarbeiter").Top());
        // The quotes are gone after reading and the blank is left, which is enough to keep the
        // line visible.
        EXPECT_EQ(st(*bericht, "Fuss", "Fuss_Freitext05").Caption(), " ");
        EXPECT_TRUE(st(*bericht, "Fuss", "Fuss_Freitext05").Visible());
        EXPECT_EQ(st(*bericht, "Kopfteil", "Kopf_Freitext02").Caption(), "Kopftext 2");
        EXPECT_EQ(st(*bericht, "Fuss", "Fuss_Freitext07").Caption(), "Fusstext 7");
    }
}

// Which lines are empty decides the heights and who moves up: only an unbroken run of hidden
// lines from line 4 upwards moves the lines below; line 7 never moves.
TEST_F(Einrichtung, LeereZeilenEinzelnFuerDenLieferschein)
{
    struct Fall
    {
        const char *leer; // digits of the empty lines: "k1" header line 1, "f4" footer line 4
        int kopf, fuss;
        double mitarbeiter, fuss5, fuss6;
    };
    const Fall faelle[] = {
        {"k3 k4", 6455, 2850, 1750, 2258, 2542}, {"k1", 6555, 2850, 1750, 2258, 2542},
        {"k3", 6740, 2850, 1750, 2258, 2542},    {"f4", 6840, 2565, 1465, 1973, 2257},
        {"f4 f7", 6840, 2340, 1465, 1973, 2257}, {"f3", 6840, 2565, 1750, 2258, 2542},
        {"f3 f4", 6840, 2280, 1180, 1688, 1972}, {"f1 f2 f3 f4", 6840, 1710, 610, 1118, 1402},
    };
    const QString abschnitt = QStringLiteral("DataReport_Lieferschein_001");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.leer);
        // All texts are filled again for each case, since the lines emptied by the case before are
        // still empty in config.ini.
        freitexte_fuellen(abschnitt);
        // The letter picks header or footer and the digit completes the key: "k3" becomes
        // Kopf_Freitext03.
        for (const QString &leer : QString::fromLatin1(f.leer).split(QLatin1Char(' '))) {
            const QString name =
                (leer.startsWith(QLatin1Char('k')) ? QStringLiteral("Kopf_Freitext0")
                                                   : QStringLiteral("Fuss_Freitext0"))
                + leer.mid(1);
            setzen(abschnitt, name, {});
        }
        DataReport_Lieferschein_001 bericht;
        EXPECT_EQ(hoehe(bericht, "Kopfteil"), f.kopf);
        EXPECT_EQ(hoehe(bericht, "Fuss"), f.fuss);
        EXPECT_EQ(st(bericht, "Fuss", "Mitarbeiter").Top(), f.mitarbeiter);
        EXPECT_EQ(st(bericht, "Fuss", "Fuss_Freitext05").Top(), f.fuss5);
        EXPECT_EQ(st(bericht, "Fuss", "Fuss_Freitext06").Top(), f.fuss6);
        if (!QString::fromLatin1(f.leer).contains("f7")) {
            EXPECT_EQ(st(bericht, "Fuss", "Fuss_Freitext07").Top(), 1466);
        }
        // Filled header lines keep their places.
        EXPECT_EQ(st(bericht, "Kopfteil", "Kopf_Freitext02").Top(),
                  QString::fromLatin1(f.leer).contains("k2") ? 0 : 5949);
    }
}

// The quote forms: the employee line and footer lines 5 and 6 rise by 285 for each hidden line
// of the run from line 4 upwards (k), from their own stored places.
TEST_F(Einrichtung, AngebotsfussRuecktUmDenVerborgenenLauf)
{
    // The suffixes _1 and _2 stand for the first and the second quote form. In the second form all
    // three controls are stored 171 twips lower.
    struct Fall
    {
        int k;
        double ma1, f5_1, f6_1, ma2, f5_2, f6_2;
    };
    const Fall faelle[] = {
        {0, 3285, 3737, 4078, 3456, 3908, 4249}, {1, 3000, 3452, 3793, 3171, 3623, 3964},
        {2, 2715, 3167, 3508, 2886, 3338, 3679}, {3, 2430, 2882, 3223, 2601, 3053, 3394},
        {4, 2145, 2597, 2938, 2316, 2768, 3109},
    };
    for (const Fall &f : faelle) {
        for (const char *name : {"DataReport_Angebot_001", "DataReport_Angebot_002"}) {
            SCOPED_TRACE(testing::Message() << name << " k=" << f.k);
            const QString abschnitt = QLatin1String(name);
            freitexte_fuellen(abschnitt);
            for (int n = 4; n > 4 - f.k; --n)
                setzen(abschnitt, QStringLiteral("Fuss_Freitext0%1").arg(n), {});
            auto bericht = beleg(name).neu();
            const bool zweite = qstrcmp(name, "DataReport_Angebot_002") == 0;
            EXPECT_EQ(st(*bericht, "Fuss", "Mitarbeiter").Top(), zweite ? f.ma2 : f.ma1);
            EXPECT_EQ(st(*bericht, "Fuss", "Fuss_Freitext05").Top(), zweite ? f.f5_2 : f.f5_1);
            EXPECT_EQ(st(*bericht, "Fuss", "Fuss_Freitext06").Top(), zweite ? f.f6_2 : f.f6_1);
            // 4635 and 4470 are the footer heights with every text filled. With k = 2 the first
            // form comes to 4470 - 570 = 3900.
            EXPECT_EQ(hoehe(*bericht, "Fuss"), (zweite ? 4635 : 4470) - 285 * f.k);
        }
    }
}

// The purchase order moves the employee line only; lines 5 and 6 stay below the footer.
TEST_F(Einrichtung, BestellungRuecktNurDenMitarbeiter)
{
    const QString abschnitt = QStringLiteral("DataReport_Bestellung_001");
    for (const char *name : {"Fuss_Freitext05", "Fuss_Freitext06", "Fuss_Freitext07"})
        setzen(abschnitt, QLatin1String(name), QStringLiteral("da"));
    DataReport_Bestellung_001 bericht;
    // The footer is 1680 high with all seven texts hidden. The three filled lines add 285 + 285 +
    // 225, which gives 2475.
    EXPECT_EQ(hoehe(bericht, "Fuss"), 2475);
    EXPECT_EQ(st(bericht, "Fuss", "Mitarbeiter").Top(), 1241);
    EXPECT_EQ(st(bericht, "Fuss", "Fuss_Freitext05").Top(), 2834);
    EXPECT_EQ(st(bericht, "Fuss", "Fuss_Freitext06").Top(), 3118);
    // The stored greeting never shows as such: the setting replaces it.
    EXPECT_EQ(st(bericht, "Fuss", "Fuss_Freitext07").Caption(), "da");
}

// Logo size and place from Programmeinstellungen, against the 12915-twip report window.
TEST_F(Einrichtung, FirmenlogoNachBreiteHoeheUndAusrichtung)
{
    // Settings as text, then the left edge, width and height expected for the logo.
    struct Fall
    {
        const char *breite, *hoehe, *ausrichtung;
        double links, w, h;
    };
    // Stored: 8448, 2154 x 1587.
    const Fall faelle[] = {
        {"2000", "1500", nullptr, 9315, 2000, 1500},
        {"2000", "1500", "rechts", 9315, 2000, 1500},
        {"2000", "1500", "zentriert", 4557.5, 2000, 1500},
        {"2000", "1500", "links", 250, 2000, 1500},
        {"2000", "1500", "Rechts", 8448, 2000, 1500},
        {"11315", "1500", "links", 8448, 2154, 1587},
        {"11314.5", "1500", "rechts", 0.5, 11314.5, 1500},
        {"2000", "0", "links", 8448, 2154, 1587},
        {"", "1500", "links", 8448, 2154, 1587},
        {"2154,5", "1587 twips", "links", 250, 2154, 1587},
        {"2 154", "1587", "links", 250, 2154, 1587},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << " " << f.hoehe << " "
                                        << (f.ausrichtung ? f.ausrichtung : "(fehlt)"));
        // Each case writes all three keys, so nothing is left over from the case before.
        setzen(programm, QStringLiteral("Bild1_weite"), QLatin1String(f.breite));
        setzen(programm, QStringLiteral("Bild1_hoehe"), QLatin1String(f.hoehe));
        setzen(programm, QStringLiteral("Combo_Firmenlogo_Ausrichtung"),
               f.ausrichtung ? QString::fromLatin1(f.ausrichtung) : QString());
        DataReport_Lieferschein_001 bericht;
        const report::ReportControl &logo = st(bericht, "Kopfteil", "Firmenlogo");
        EXPECT_EQ(logo.Left(), f.links);
        EXPECT_EQ(logo.Width(), f.w);
        EXPECT_EQ(logo.Height(), f.h);
        // The alignment moves the logo sideways only.
        EXPECT_EQ(logo.Top(), 57);
    }
}

// Item columns: the keys of columns 1 to 4 name heading and field independently; width and
// left edge go to heading and text box alike when above 0.
TEST_F(Einrichtung, ArtikelspaltenAusDenEinstellungen)
{
    const QString abschnitt = QStringLiteral("DataReport_Angebot_001");
    // Only the heading key of column 4 is set, so its field stays Artikel_Bezeichnung. Column 2
    // below is the reverse: the field changes and the heading stays Einheit.
    setzen(abschnitt, QStringLiteral("Label_Artikel_KZ4"), QStringLiteral("Bezeichnung"));
    setzen(abschnitt, QStringLiteral("Artikel_KZ2"), QStringLiteral("MwSt_Satz"));
    // Both keys of column 0 are written to show that they have no effect: heading and field stay
    // Menge.
    setzen(abschnitt, QStringLiteral("Label_Artikel_KZ0"), QStringLiteral("Stück"));
    setzen(abschnitt, QStringLiteral("Artikel_KZ0"), QStringLiteral("EAN"));
    // The settings window writes the width keys with a capital W.
    setzen(abschnitt, QStringLiteral("Artikel_KZ_Width1"), QStringLiteral("600"));
    setzen(abschnitt, QStringLiteral("Artikel_KZ_left2"), QStringLiteral("500"));
    // Not above 0, so the stored left edge of 113 stays.
    setzen(abschnitt, QStringLiteral("Artikel_KZ_left0"), QStringLiteral("-50"));
    // Blanks inside a number are skipped, which gives 1130. The exponent form in the next setting
    // gives 1500.
    setzen(abschnitt, QStringLiteral("Artikel_KZ_width3"), QStringLiteral("1 130"));
    setzen(abschnitt, QStringLiteral("Artikel_KZ_width4"), QStringLiteral("1.5E3"));
    // Text without a number counts as 0 and leaves the stored left edge of 3176.
    setzen(abschnitt, QStringLiteral("Artikel_KZ_left4"), QStringLiteral("abc"));
    DataReport_Angebot_001 bericht;

    struct Spalte
    {
        int n;
        const char *ueberschrift, *feld;
        double links_kopf, breite_kopf, links_feld, breite_feld;
    };
    // Heading and text box can have different stored widths, such as 555 and 570 in column 0. They
    // become equal where a width is set, as in columns 1, 3 and 4. Column 2 has only its left edge
    // set, so both move to 500 and keep their widths of 565 and 617.
    const Spalte spalten[] = {
        {0, "Menge", "Menge", 113, 555, 113, 570},
        {1, "VPE", "VPE", 740, 600, 740, 600},
        {2, "Einheit", "MwSt_Satz", 500, 565, 500, 617},
        {3, "Artikel Nr", "Artikel_Nr", 1990, 1130, 1990, 1130},
        {4, "Bezeichnung", "Artikel_Bezeichnung", 3176, 1500, 3176, 1500},
    };
    for (const Spalte &s : spalten) {
        SCOPED_TRACE(s.n);
        const report::ReportControl &kopf =
            bericht.Sections("Tabelle_Kopf")
                .Controls(QStringLiteral("Label_Artikel_KZ%1").arg(s.n));
        const report::ReportControl &feld =
            bericht.Sections("Bereich1").Controls(QStringLiteral("Artikel_KZ%1").arg(s.n));
        EXPECT_EQ(kopf.Caption(), QLatin1String(s.ueberschrift));
        EXPECT_EQ(feld.DataField(), QLatin1String(s.feld));
        EXPECT_EQ(kopf.Left(), s.links_kopf);
        EXPECT_EQ(kopf.Width(), s.breite_kopf);
        EXPECT_EQ(feld.Left(), s.links_feld);
        EXPECT_EQ(feld.Width(), s.breite_feld);
    }
}

// Sender switch exactly 1; bar-code switches hide at 0 only, and only with a bar-code font.
TEST_F(Einrichtung, AbsenderUndBarcodesNachIhrenSchaltern)
{
    // The switches and font data as text, then what must be visible and the bar-code size expected
    // afterwards.
    struct Fall
    {
        const char *absender, *rechnung, *kunde, *font, *groesse;
        bool absender_sichtbar, rechnung_sichtbar, kunde_sichtbar;
        double groesse_danach;
    };
    // "1.0" equals 1 and hides the sender, while "2" and "-1" do not. For the bar codes "2", "-1"
    // and even "0.5" switch on, but "ja" and an empty value count as 0. An empty font name hides
    // both codes although their switches are 1. A font size of "abc" leaves the stored 9.75.
    const Fall faelle[] = {
        {"1", "1", "0", "Free 3 of 9 Extended", "23", false, true, false, 23},
        {"1.0", "2", "-1", "Free 3 of 9 Extended", "23", false, true, true, 23},
        {"2", "ja", "", "Free 3 of 9 Extended", "23", true, false, false, 9.75},
        {"-1", "1", "1", "", "23", true, false, false, 9.75},
        {"ja", "1", "0.5", "Free 3 of 9 Extended", "abc", true, true, true, 9.75},
        // A switch whose number overflows counts as met once errors are passed over.
        {"1e999", "1e999", "1", "Free 3 of 9 Extended", "23", false, false, true, 23},
    };
    for (const char *name : {"DataReport_Angebot_002", "DataReport_Rechnung_001",
                             "DataReport_Mahnung_001", "DataReport_Lieferschein_001"}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(testing::Message() << name << " " << f.absender << " " << f.rechnung << " "
                                            << f.kunde << " " << f.font);
            const QString abschnitt = QLatin1String(name);
            setzen(abschnitt, QStringLiteral("Check_Keine_Absender_adresse_anzeigen"),
                   QLatin1String(f.absender));
            setzen(abschnitt, QStringLiteral("Check_Rechnung_Nr_BarCode"),
                   QLatin1String(f.rechnung));
            setzen(abschnitt, QStringLiteral("Check_Kundennummer_Barcode"), QLatin1String(f.kunde));
            // The environment's callbacks read these members during the set-up, so they must be
            // changed before the new report is touched.
            barcode_font = QLatin1String(f.font);
            barcode_font_size = QLatin1String(f.groesse);
            auto bericht = beleg(name).neu();
            // The switch covers these three controls together; Absender_Ort, checked after them,
            // stays visible in all cases.
            for (const char *absender :
                 {"Absender_Adresse", "Absender_Adresse2", "Linie_absender_2"})
                EXPECT_EQ(st(*bericht, "Kopfteil", absender).Visible(), f.absender_sichtbar)
                    << absender;
            EXPECT_TRUE(st(*bericht, "Kopfteil", "Absender_Ort").Visible());
            const report::ReportControl &rechnung =
                st(*bericht, "Kopfteil", "BarCode_Rechnungnummer");
            const report::ReportControl &kunde = st(*bericht, "Kopfteil", "BarCode_KU_NR");
            EXPECT_EQ(rechnung.Visible(), f.rechnung_sichtbar);
            EXPECT_EQ(kunde.Visible(), f.kunde_sichtbar);
            for (const report::ReportControl *c : {&rechnung, &kunde}) {
                // Font and size are checked only on a visible bar code. Where both are hidden, as
                // with the empty font name, the expected size is not compared.
                if (!c->Visible())
                    continue;
                EXPECT_EQ(c->Font().Name, QLatin1String(f.font)) << c->Name().toStdString();
                EXPECT_EQ(c->Font().Size, f.groesse_danach) << c->Name().toStdString();
            }
        }
    }
}

// Each form reads its own section only.
TEST_F(Einrichtung, JedesFormularLiestNurSeinenAbschnitt)
{
    // Each setting goes to one form of a pair and the other form is examined: the second quote
    // keeps its sender, and the first reminder keeps its header text hidden.
    setzen(QStringLiteral("DataReport_Angebot_001"),
           QStringLiteral("Check_Keine_Absender_adresse_anzeigen"), QStringLiteral("1"));
    setzen(QStringLiteral("DataReport_Mahnung_002"), QStringLiteral("Kopf_Freitext01"),
           QStringLiteral("Zweite Mahnung"));
    DataReport_Angebot_002 angebot;
    EXPECT_TRUE(st(angebot, "Kopfteil", "Absender_Adresse").Visible());
    DataReport_Mahnung_001 mahnung;
    EXPECT_FALSE(st(mahnung, "Kopfteil", "Kopf_Freitext01").Visible());
    DataReport_Mahnung_002 zweite;
    EXPECT_EQ(st(zweite, "Kopfteil", "Kopf_Freitext01").Caption(), "Zweite Mahnung");
}

// Before errors are passed over a failure ends the set-up and reaches the first touch; what
// was set stays, the later steps do not run.
TEST_F(Einrichtung, EinFehlerVorDemUeberspringenBeendetDieEinrichtung)
{
    // 1e999 is too large for a double, so reading the logo width fails with an overflow. The key
    // is in the general section and therefore reaches both reports of this test.
    setzen(programm, QStringLiteral("Bild1_weite"), QStringLiteral("1e999"));
    setzen(programm, QStringLiteral("Bild1_hoehe"), QStringLiteral("1000"));
    DataReport_Angebot_001 bericht;
    try {
        // The constructor does not read the settings, so the error comes out of this first access.
        bericht.Sections("Kopfteil");
        FAIL() << "kein Fehler";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.number, berichte::errUeberlauf);
    }
    // The window size is set before the logo and is kept. This second access no longer throws,
    // which shows that the failed set-up is not run again.
    EXPECT_EQ(bericht.Height(), 9500);
    // The columns come after the logo and were not set.
    EXPECT_EQ(st(bericht, "Tabelle_Kopf", "Label_Artikel_KZ3").Caption(), "Artikel Nr.");

    // The gross-only invoice places its logo after the columns, with errors passed over.
    DataReport_Rechnung_002 rechnung;
    // Here the caption without the full stop shows that the columns were set, and the same logo
    // error does not reach the caller. The logo keeps its stored width of 2154.
    EXPECT_EQ(st(rechnung, "Tabelle_Kopf", "Label_Artikel_KZ3").Caption(), "Artikel Nr");
    EXPECT_EQ(st(rechnung, "Kopfteil", "Firmenlogo").Width(), 2154);
}

} // namespace berichtstest
