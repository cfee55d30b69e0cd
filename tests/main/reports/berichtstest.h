/*
 * Gives report tests their own settings, a controlled environment and two ready-made sale lines.
 * SetUp swaps in an environment whose callbacks read the fixture's members and keeps the previous
 * one for TearDown. A test writes its settings with setzen first and touches the report
 * afterwards, because the first access through st or hoehe runs the set-up that reads them. The
 * rows of verkaufszeilen are small enough to check printed sums by hand.
 */
#pragma once

// The fixture of the report tests: a program folder of its own (config.ini), a main window
// 11400 twips high, the bar-code font of a log-in, and the VAT rates put back afterwards.

#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/reports/berichtseinrichtung.h"
#include "platform/ado/recordset.h"
#include "platform/text/currency.h"
#include "tests/main/core/temp_programmordner.h"

#include <gtest/gtest.h>
#include <memory>

namespace berichtstest {

inline const QString programm = QStringLiteral("Programmeinstellungen");

// A derived fixture that overrides SetUp must call this one, or the reports run with the previous
// environment.
class Berichtstest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        berichte::Umgebung u;
        u.hauptfenster_hoehe = [] {
            return 11400.0;
        };
        // The callback reads the member when it is called, so a test can change the font or its
        // size after SetUp and before it touches a report.
        u.barcode_font = [this] {
            return barcode_font;
        };
        u.barcode_font_size = [this] {
            return barcode_font_size;
        };
        // The call is only counted, so no till window is needed.
        u.kasse_artikeleingabe = [this] {
            ++kasse_zurueck;
        };
        // The call returns the environment it replaces, which TearDown needs.
        vorher_ = berichte::umgebung_setzen(std::move(u));
        satz1_ = Public::MwSt_Satz_1;
        satz2_ = Public::MwSt_Satz_2;
    }

    void TearDown() override
    {
        // This also drops the callbacks that hold a pointer to this fixture, before the fixture is
        // destroyed.
        berichte::umgebung_setzen(vorher_);
        Public::MwSt_Satz_1 = satz1_;
        Public::MwSt_Satz_2 = satz2_;
    }

    // A value stays in config.ini for the rest of the test. A test that loops over cases must
    // overwrite what the case before it wrote.
    static void setzen(const QString &abschnitt, const QString &schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(abschnitt, schluessel, wert);
    }

    // Every free text of the section filled with its own name.
    static void freitexte_fuellen(const QString &abschnitt)
    {
        for (int n = 1; n <= 4; ++n)
            setzen(abschnitt, QStringLiteral("Kopf_Freitext0%1").arg(n),
                   QStringLiteral("Kopftext %1").arg(n));
        for (int n = 1; n <= 7; ++n)
            setzen(abschnitt, QStringLiteral("Fuss_Freitext0%1").arg(n),
                   QStringLiteral("Fusstext %1").arg(n));
    }

    QString barcode_font = QStringLiteral("Free 3 of 9 Extended");
    QString barcode_font_size = QStringLiteral("23");
    int kasse_zurueck = 0;
    TempProgrammordner ordner;

private:
    berichte::Umgebung vorher_;
    QString satz1_, satz2_;
};

// The control of a report after its set-up (the first touch runs Initialize).
inline report::ReportControl &st(report::DataReport &bericht, const char *bereich, const char *name)
{
    // The reference leads to the report's own control, so a caption set through it is the one
    // printed.
    return bericht.Sections(QLatin1String(bereich)).Controls(QLatin1String(name));
}

inline int hoehe(report::DataReport &bericht, const char *bereich)
{
    return bericht.Sections(QLatin1String(bereich)).Height();
}

// Two sale lines at 19 % and 7 %, with the fields of the documents' item tables.
inline ado::Recordset verkaufszeilen()
{
    ado::ResultTable t;
    const auto betrag = ado::DataType::Currency;
    // Both rows below list their 13 cells in exactly this order.
    t.columns = {{QStringLiteral("Menge"), ado::DataType::Double},
                 {QStringLiteral("VPE")},
                 {QStringLiteral("Einheit")},
                 {QStringLiteral("Artikel_Nr")},
                 {QStringLiteral("Artikel_Bezeichnung")},
                 {QStringLiteral("VK"), betrag},
                 {QStringLiteral("VK_gesamt_netto"), betrag},
                 {QStringLiteral("MwSt_Satz"), ado::DataType::Double},
                 {QStringLiteral("VK_brutto"), betrag},
                 {QStringLiteral("VK_gesamt"), betrag},
                 {QStringLiteral("EK"), betrag},
                 {QStringLiteral("EAN")},
                 {QStringLiteral("MwSt"), betrag}};
    const auto geld = [](const char *text) {
        return text::Currency::fromText(QLatin1String(text)).value().toVariant();
    };
    // The sums to expect are quantity 5, net 26.00, gross 30.22, VAT 4.22 and, adding EK once per
    // line, 15.50.
    t.rows = {
        {2.0, "1", "Stk", "4711", QStringLiteral("Kaffee Äthiopien"), geld("10"), geld("20"), 19.0,
         geld("11.9"), geld("23.8"), geld("12.5"), "4001234567890", geld("3.8")},
        {3.0, "6", "Fl", "0815", QStringLiteral("Öl für Brötchen"), geld("2"), geld("6"), 7.0,
         geld("2.14"), geld("6.42"), geld("3"), "4009876543210", geld("0.42")},
    };
    return ado::Recordset::fromResult(t);
}

} // namespace berichtstest
