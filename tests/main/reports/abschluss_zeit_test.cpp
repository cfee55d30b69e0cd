// Closing summaries, the bought-articles list, the answer to a long job and the hand-back of
// the invoice reports to the till.

#include "main/reports/DataReport_Angebot_001.h"
#include "main/reports/DataReport_Bestellung_001.h"
#include "main/reports/DataReport_Gekaufte_Art_Liste_Gesamt1.h"
#include "main/reports/DataReport_Lieferschein_001.h"
#include "main/reports/DataReport_Mahnung_002.h"
#include "main/reports/DataReport_Rechnung_001.h"
#include "main/reports/DataReport_Rechnung_002.h"
#include "main/reports/DataReport_Rechnungabschluss_001.h"
#include "main/reports/datareport_rechnungabschluss_003.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/reports/berichtstest.h"

#include <QFile>
#include <functional>

namespace berichtstest {

// Changes program settings or report fields and checks what the reports make of them, with answers
// to dialogs scripted beforehand. The caption tests write the settings first and only then
// construct the two closing reports, since the captions are read straight after construction. The
// timing tests check the rule for a single second on its own and then drive whole exports with a
// clock that runs too fast. The hand-back test relies on the counter kasse_zurueck, which it sets
// to zero for each window name and which a closing invoice report raises through the till
// callback.
class Abschluss : public Berichtstest
{
};

TEST_F(Abschluss, ZeilenNachMwStVorgabeUndWaehrung)
{
    struct Fall
    {
        const char *vorgabe, *satz1, *satz2, *waehrung;
        const char *gesamt, *erste, *zweite;
    };
    // Captions are compared character by character, spaces included. Presets that are empty or no
    // number give 7/19, "1,5" gives 10/20 and "2" gives 7/16. Preset 3 takes the two own rates, so
    // "7,5" and " 7.50 " both print as 7.5 and an empty rate as 0. "4" and "2.5" name no preset:
    // the rate captions stop after "Verkäufe " and the total loses its currency.
    const Fall faelle[] = {
        {"", "", "", "EUR", "Verkäufe gesamt (EUR):", "Verkäufe 7% (EUR):", "Verkäufe 19% (EUR):"},
        {"abc", "", "", "EUR",
         "Verkäufe gesamt (EUR):", "Verkäufe 7% (EUR):", "Verkäufe 19% (EUR):"},
        {"1,5", "", "", "EUR",
         "Verkäufe gesamt (EUR):", "Verkäufe 10% (EUR):", "Verkäufe 20% (EUR):"},
        {"2", "", "", "CHF", "Verkäufe gesamt (CHF):", "Verkäufe 7% (CHF):", "Verkäufe 16% (CHF):"},
        {"3.0", "7,5", " 7.50 ", "EUR",
         "Verkäufe gesamt  (EUR):", "Verkäufe 7.5%   (EUR):", "Verkäufe 7.5%  (EUR):"},
        // Own rates: the upper row holds the second rate's figures, the lower the first's.
        {"3", "19", "", "", "Verkäufe gesamt  ():", "Verkäufe 0%   ():", "Verkäufe 19%  ():"},
        {"4", "", "", "EUR", "Verkäufe gesamt:", "Verkäufe ", "Verkäufe "},
        {"2.5", "", "", "EUR", "Verkäufe gesamt:", "Verkäufe ", "Verkäufe "},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.vorgabe);
        setzen(programm, QStringLiteral("Option_MwSt_Satz_Vorgabe"), QLatin1String(f.vorgabe));
        setzen(programm, QStringLiteral("MwSt_Satz_1"), QLatin1String(f.satz1));
        setzen(programm, QStringLiteral("MwSt_Satz_2"), QLatin1String(f.satz2));
        setzen(programm, QStringLiteral("txt_währung_Kurzname"), QLatin1String(f.waehrung));
        // The reports are built anew for each case, after the four settings are written; a report
        // kept from the case before would be checked with that case's captions.
        DataReport_Rechnungabschluss_001 mit_zeilen;
        datareport_rechnungabschluss_003 nur_summen;
        for (report::DataReport *bericht :
             std::initializer_list<report::DataReport *> {&mit_zeilen, &nur_summen}) {
            EXPECT_EQ(st(*bericht, "Kopfteil", "lblPro7_19_1").Caption(),
                      QString::fromUtf8(f.gesamt));
            EXPECT_EQ(st(*bericht, "Kopfteil", "lblPro7_19_2").Caption(),
                      QString::fromUtf8(f.erste));
            EXPECT_EQ(st(*bericht, "Kopfteil", "lblPro7_19_3").Caption(),
                      QString::fromUtf8(f.zweite));
            EXPECT_EQ(st(*bericht, "Kopfteil", "Waehrung").Caption(), QLatin1String(f.waehrung));
        }
        // Only the report with lines has column headings that carry the currency. The totals
        // report keeps the section Tabelle_Kopf, but without a control in it.
        for (const char *name : {"Waehrung2", "Waehrung3", "Waehrung4"})
            EXPECT_EQ(st(mit_zeilen, "Tabelle_Kopf", name).Caption(), QLatin1String(f.waehrung));
        EXPECT_TRUE(nur_summen.Sections("Tabelle_Kopf").controls().empty());
    }
}

TEST_F(Abschluss, FensterBehaeltSeineBreite)
{
    // The pointer to the common base lets both closings run through the same four checks.
    for (const bool nur_summen : {false, true}) {
        std::unique_ptr<report::DataReport> bericht;
        if (nur_summen)
            bericht = std::make_unique<datareport_rechnungabschluss_003>();
        else
            bericht = std::make_unique<DataReport_Rechnungabschluss_001>();
        EXPECT_EQ(bericht->Left(), 0);
        EXPECT_EQ(bericht->Top(), 0);
        EXPECT_EQ(bericht->Height(), 9500);
        EXPECT_EQ(bericht->Width(), 12705);
    }
}

// A preset whose number overflows reads as the company's VAT setting reads it everywhere (the
// preset 0): both reports finish their set-up with its captions.
TEST_F(Abschluss, UeberlaufGiltAlsErsteVorgabe)
{
    // 1e999 lies beyond the largest double, about 1.8e308, so reading it as a number overflows.
    setzen(programm, QStringLiteral("Option_MwSt_Satz_Vorgabe"), QStringLiteral("1e999"));
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    DataReport_Rechnungabschluss_001 mit_zeilen;
    datareport_rechnungabschluss_003 nur_summen;
    for (report::DataReport *bericht :
         std::initializer_list<report::DataReport *> {&mit_zeilen, &nur_summen}) {
        EXPECT_EQ(st(*bericht, "Kopfteil", "lblPro7_19_1").Caption(), "Verkäufe gesamt (EUR):");
        EXPECT_EQ(st(*bericht, "Kopfteil", "lblPro7_19_3").Caption(), "Verkäufe 19% (EUR):");
        EXPECT_EQ(st(*bericht, "Kopfteil", "Waehrung").Caption(), "EUR");
    }
}

TEST_F(Abschluss, KaeuferlisteDrucktWieGespeichert)
{
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    DataReport_Gekaufte_Art_Liste_Gesamt1 liste;
    const report::Layout &l = liste.reportLayout();
    EXPECT_EQ(l.caption, "DataReport1");
    EXPECT_EQ(l.reportWidth, 13620);
    EXPECT_EQ(l.window.Width, 19080);
    EXPECT_EQ(l.window.Height, 14850);
    const char *ueberschriften[][2] = {{"Bezeichnung2", "Name"},
                                       {"Bezeichnung29", "E_Mail"},
                                       {"Bezeichnung8", "Straße"},
                                       {"Bezeichnung6", "Ort"}};
    for (const auto &u : ueberschriften)
        EXPECT_EQ(st(liste, "Bereich2", u[0]).Caption(), QString::fromUtf8(u[1]));
    // Field names are compared with their case: the list binds "name" in lower case but "Strasse"
    // and "Ort" with a capital.
    const char *felder[][2] = {
        {"Text3", "name"}, {"Text10", "E_Mail"}, {"Text5", "Strasse"}, {"Text8", "Ort"}};
    for (const auto &f : felder)
        EXPECT_EQ(st(liste, "Bereich1", f[0]).DataField(), QLatin1String(f[1]));
}

// Seconds of a long job: a question at 30 and 45 (Retry goes on, Cancel stops), a stop at 60,
// nothing otherwise; an earlier cancel stays.
TEST(Verarbeitungszeit, EntscheidungJeSekunde)
{
    struct Fall
    {
        int sekunden;
        bool abbruch_vorher;
        int antwort; // 0: no question
        bool abbruch;
    };
    // Only the exact seconds count: 29, 31, 44, 46, 59 and 61 pass without effect, so a caller has
    // to present every second or a question is lost. The row with an earlier cancel still gets its
    // question at 30, and Retry does not take the cancel back.
    const Fall faelle[] = {
        {30, false, forms::vbRetry, false},
        {30, false, forms::vbCancel, true},
        {45, false, forms::vbRetry, false},
        {45, false, forms::vbCancel, true},
        {30, true, forms::vbRetry, true},
        {60, false, 0, true},
        {0, false, 0, false},
        {29, false, 0, false},
        {31, false, 0, false},
        {44, false, 0, false},
        {46, false, 0, false},
        {59, false, 0, false},
        {61, false, 0, false},
        {-30, false, 0, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.sekunden);
        // A new script for each case keeps the count of shown dialogs at one, whatever the cases
        // before have asked.
        forms::ScriptedDialogs dialoge;
        if (f.antwort != 0)
            dialoge.expectMessage(
                QStringLiteral("This has taken %1seconds. Cancel?").arg(f.sekunden), f.antwort);
        // The flag goes in with its earlier state and is changed in place, so one variable serves
        // as input and result.
        bool abbruch = f.abbruch_vorher;
        berichte::verarbeitungszeit_pruefen(f.sekunden, abbruch);
        EXPECT_EQ(abbruch, f.abbruch);
        if (f.antwort != 0) {
            // Stops here when no dialog came, because the next two lines read the first entry of
            // the list.
            ASSERT_EQ(dialoge.shown().size(), 1U);
            EXPECT_EQ(dialoge.shown()[0].buttonSet(), forms::vbRetryCancel);
            EXPECT_EQ(dialoge.shown()[0].icon(), 0);
        }
    }
}

// Every designer but the purchase order answers a job that runs long: with a clock that moves
// 60 seconds at each look, it asks at 30 and 45 (Retry) and stops at 60; nothing is written.
TEST_F(Abschluss, EinLangerExportFragtUndWirdAbgebrochen)
{
    using Fabrik = std::function<std::unique_ptr<report::DataReport>()>;
    // Each entry builds its report only when called, so a report lives for one pass of the loop.
    // The returned pointer to the concrete report converts to the one to the base class.
    const Fabrik mit_antwort[] = {
        [] { return std::make_unique<DataReport_Lieferschein_001>(); },
        [] { return std::make_unique<DataReport_Rechnung_001>(); },
        [] { return std::make_unique<DataReport_Rechnung_002>(); },
        [] { return std::make_unique<DataReport_Mahnung_002>(); },
        [] { return std::make_unique<DataReport_Angebot_001>(); },
        [] { return std::make_unique<DataReport_Rechnungabschluss_001>(); },
        [] { return std::make_unique<datareport_rechnungabschluss_003>(); },
        [] { return std::make_unique<DataReport_Gekaufte_Art_Liste_Gesamt1>(); },
    };
    const QString datei = ordner.datei(QStringLiteral("lang.pdf"));
    // Milliseconds, and never set back between the reports: a later report starts with a clock
    // that is already minutes ahead, so only the time since its own start can count.
    qint64 jetzt = 0;
    // One look jumps from 0 past 30, 45 and 60 at once. The export still has to ask both questions
    // before it stops, so it must catch up on the seconds between two looks.
    const auto uhr = [&jetzt] {
        return jetzt += 60000;
    };
    for (const Fabrik &neu : mit_antwort) {
        auto bericht = neu();
        SCOPED_TRACE(bericht->Name().toStdString());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("This has taken 30seconds. Cancel?"), forms::vbRetry);
        dialoge.expectMessage(QStringLiteral("This has taken 45seconds. Cancel?"), forms::vbRetry);
        bericht->setClock(uhr);
        EXPECT_FALSE(bericht->ExportReport(datei));
        // All reports write to the same path, so a file left behind by one would also fail the
        // reports after it.
        EXPECT_FALSE(QFile::exists(datei));
    }
    forms::ScriptedDialogs keine;
    // The purchase order gets the same racing clock and an empty dialog script, and must still
    // finish its export.
    DataReport_Bestellung_001 bestellung;
    bestellung.setDataSource(verkaufszeilen());
    bestellung.setClock(uhr);
    EXPECT_TRUE(bestellung.ExportReport(datei));
}

// Closing an invoice report that the till opened puts the till back on its article entry;
// only the exact name "Kasse" counts.
TEST_F(Abschluss, RechnungGibtBeimSchliessenAnDieKasseZurueck)
{
    struct Fall
    {
        const char *fenster;
        int zurueck;
    };
    // Case and a trailing blank both matter: "kasse" and "Kasse " leave the till alone.
    const Fall faelle[] = {{"Kasse", 1}, {"kasse", 0}, {"KASSE", 0}, {"Kasse ", 0}, {"", 0}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fenster);
        kasse_zurueck = 0;
        auto *erste = forms::instance<DataReport_Rechnung_001>();
        // Has to be set before Unload, which is where the report decides about the hand-back.
        erste->Uebergabe_fenster = QLatin1String(f.fenster);
        erste->Unload();
        EXPECT_EQ(kasse_zurueck, f.zurueck);
        auto *zweite = forms::instance<DataReport_Rechnung_002>();
        zweite->Uebergabe_fenster = QLatin1String(f.fenster);
        zweite->Unload();
        // The counter runs on from the first report, so with "Kasse" it goes from 1 to 2 and with
        // the other names it stays 0.
        EXPECT_EQ(kasse_zurueck, 2 * f.zurueck);
    }
    // Without a till to hand back to nothing happens.
    berichte::umgebung().kasse_artikeleingabe = nullptr;
    // The callback is empty now although the window name matches; closing must get by without
    // calling it.
    auto *rechnung = forms::instance<DataReport_Rechnung_001>();
    rechnung->Uebergabe_fenster = QStringLiteral("Kasse");
    rechnung->Unload();
}

} // namespace berichtstest
