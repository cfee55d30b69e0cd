/*
 * Produces the receipt of a sale that is already booked, so a failure here is logged and shown but
 * changes nothing in the sale. kassenbon_drucken drives the rest: bonzeilen_lesen reads the lines
 * and the VAT sums, bontexte_bilden turns them and the payment into finished texts, and
 * bon_fuellen puts those into the report. The report then goes straight to its printer or into a
 * modal preview. Reading the sale must succeed or no receipt appears, while the customer row, the
 * company data and single controls may fail on their own through versuchen.
 */
#include "main/till/kassenbon.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/betraege.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/till/DataReport_Kassenbon_0001.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <algorithm>
#include <exception>

namespace kasse {

namespace {

// Besides marking the log entries, this text is the key the receipt's printer is looked up by in
// kassenbon_drucken.
const QString bericht_name = QStringLiteral("DataReport_Kassenbon_0001");

// Rounds to cents and writes the German form without grouping, so 1234.5 becomes "1234,50".
QString formatiert(const text::Currency &betrag)
{
    return betrag.rounded(2).toGermanText(2, false);
}

// The VAT group of one rate; none when the group has no lines or its net sum is 0.
std::optional<Mwstgruppe> gruppe_lesen(ado::Connection &v, qint64 nr, qint64 mandant,
                                       const QString &satz)
{
    // A SUM without GROUP BY gives one row even when no line matches, with null sums. An empty
    // group is therefore caught by the check of the net sum below, not by Eof.
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT SUM(VK_GESAMT), SUM(VK_GESAMT_netto) FROM Verkauf WHERE "
                                 "Rechnung_Nr = ? AND MwST_Satz = ? AND Mandant_ID = ?"),
                  {nr, text::Val(satz), mandant});
    if (rs.Eof())
        return std::nullopt;
    // A sale and a return at the same rate that cancel out (10.00 and -10.00) also end here, and
    // the group is left off.
    const std::optional<text::Currency> netto = text::Currency::fromVariant(rs.Fields(1).Value());
    if (!netto || *netto == text::Currency())
        return std::nullopt;
    const text::Currency brutto =
        text::Currency::fromVariant(rs.Fields(0).Value()).value_or(text::Currency());
    // The tax is the difference of the exact sums, rounded only for the text: gross 7.99 and net
    // 6.7143 give "1,28" and "6,71". The rate stays empty, because bon_fuellen uses no rate text
    // for these groups.
    return Mwstgruppe {formatiert(brutto - *netto), formatiert(*netto)};
}

// A null column becomes an empty text, so the callers need to test only for empty.
QString feld(const ado::Recordset &rs, const char *name)
{
    const QVariant v = rs.Fields(QLatin1String(name)).Value();
    return v.isNull() ? QString() : v.toString();
}

// The setting counts as on only when its number is exactly 1; any other number is off.
bool gleich_eins(const QString &abschnitt, const QString &schluessel)
{
    return text::Val(berichte::einstellung(abschnitt, schluessel)) == 1;
}

// One caption with carriage returns as line breaks. An empty phone number or e-mail drops its
// label but keeps its line, so the block has the same number of lines for every company.
QString absender_adresse()
{
    const QChar cr(13);
    using namespace Public;
    return Mandant_Name + cr + Mandant_Strasse + cr + Mandant_Ort + cr + cr
        + (Mandant_Tel1.isEmpty() ? QString() : QStringLiteral("Tel.:  ")) + Mandant_Tel1 + cr
        + (Mandant_E_Mail.isEmpty() ? QString() : QStringLiteral("E-Mail:")) + Mandant_E_Mail;
}

// Steps that must not stop the receipt: a failure is logged and the next one runs.
template<class Schritt> void versuchen(const char *was, Schritt &&schritt)
{
    // Whatever the step wrote before it failed stays in place. Exceptions of types other than
    // these two pass on to the caller.
    try {
        schritt();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, bericht_name);
    } catch (const std::exception &e) {
        qWarning("Kassenbon, %s: %s", was, e.what());
    }
}

// One line per further rate below group 0; what lies below moves down to make room.
void weitere_saetze_zeigen(DataReport_Kassenbon_0001 &bericht,
                           const std::vector<Mwstgruppe> &saetze)
{
    // Row pitch in the report's units; the labels are 225 high, which leaves 15 between rows. Two
    // further rates need 480: everything from 1191 down moves by 480, the section grows by 480,
    // and the rows stand at 1060 and 1300.
    constexpr double zeile = 240;
    report::Section &fuss = bericht.Sections(QStringLiteral("Fuss"));
    const double platz = zeile * double(saetze.size());
    // This must run before the new labels are added: the second row, at 1300, lies beyond the 1191
    // limit and would be moved as well.
    for (const auto &c : fuss.controls())
        if (c->Top() >= 1191)
            c->setTop(c->Top() + platz);
    fuss.setHeight(fuss.Height() + int(platz));
    const report::Look rechts {.align = report::rptJustifyRight};
    double oben = 1060;
    int n = 0;
    for (const Mwstgruppe &g : saetze) {
        // The running number keeps the control names distinct, from "MwSt_X1" upwards.
        const QString nr = QString::number(++n);
        fuss.label(QStringLiteral("Waehrung2_X") + nr, {105, oben, 890, 225},
                   QStringLiteral("MwSt. ") + g.satz + QStringLiteral("%:"));
        fuss.label(QStringLiteral("MwSt_X") + nr, {1018, oben, 669, 225}, g.mwst, rechts);
        fuss.label(QStringLiteral("lbl_netto_X") + nr, {1784, oben, 793, 225},
                   QStringLiteral("netto ") + g.satz + QStringLiteral("%:"));
        fuss.label(QStringLiteral("netto_X") + nr, {2480, oben, 783, 225}, g.netto, rechts);
        oben += zeile;
    }
}

// The sale is booked; only its receipt failed.
void nicht_erstellt(DataReport_Kassenbon_0001 &bericht, long nummer, const QString &text)
{
    Public::fehler_protokollieren(nummer, text, bericht_name);
    forms::MsgBox(QStringLiteral("Der Verkauf ist gebucht, der Kassenbon konnte aber nicht "
                                 "erstellt werden:")
                      + QLatin1Char('\r') + text,
                  forms::vbExclamation, QStringLiteral("Kassenbon"));
    // Unloading comes last, and the caller returns at once, since the report must not be used
    // after this.
    bericht.Unload();
}

} // namespace

Bonzeilen bonzeilen_lesen(qint64 rechnung_nr, qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // The two preset rates must be loaded before groups a and b are read and before they are left
    // out of the further rates below.
    Public::mwst_saetze_laden();
    Bonzeilen z;
    z.a = gruppe_lesen(v, rechnung_nr, mandant, Public::MwSt_Satz_1);
    z.b = gruppe_lesen(v, rechnung_nr, mandant, Public::MwSt_Satz_2);
    z.null = gruppe_lesen(v, rechnung_nr, mandant, QStringLiteral("0"));
    // Every other rate of the sale, in rate order.
    ado::Recordset saetze = v.Execute(
        QStringLiteral("SELECT MwST_Satz, SUM(VK_GESAMT), SUM(VK_GESAMT_netto) FROM Verkauf "
                       "WHERE Rechnung_Nr = ? AND Mandant_ID = ? GROUP BY MwST_Satz ORDER BY "
                       "MwST_Satz"),
        {rechnung_nr, mandant});
    // Rates are compared as numbers, so a stored 19.00 matches a preset "19". Those three already
    // have their own groups; without this check they would be printed twice.
    const double bekannt[] = {text::Val(Public::MwSt_Satz_1), text::Val(Public::MwSt_Satz_2), 0};
    for (; !saetze.Eof(); saetze.MoveNext()) {
        const std::optional<text::Currency> satz =
            text::Currency::fromVariant(saetze.Fields(0).Value());
        if (!satz
            || std::find(std::begin(bekannt), std::end(bekannt), satz->toDouble())
                != std::end(bekannt))
            continue;
        const text::Currency brutto =
            text::Currency::fromVariant(saetze.Fields(1).Value()).value_or(text::Currency());
        const text::Currency netto =
            text::Currency::fromVariant(saetze.Fields(2).Value()).value_or(text::Currency());
        // The rate gets a decimal comma for print, 5.5 as "5,5". Unlike in gruppe_lesen, a rate
        // whose net sum is 0 is still listed.
        z.weitere.push_back(
            {formatiert(brutto - netto), formatiert(netto),
             text::numberText(satz->toDouble()).replace(QLatin1Char('.'), QLatin1Char(','))});
    }
    z.zeilen =
        v.Execute(QStringLiteral("SELECT * FROM Verkauf WHERE Rechnung_Nr = ? AND Mandant_ID = ? "
                                 "ORDER BY ID"),
                  {rechnung_nr, mandant});
    return z;
}

Bontexte bontexte_bilden(const Bonangaben &angaben, const Bonzeilen &zeilen)
{
    Bontexte t;
    t.rechnungsnummer = angaben.rechnungsnummer;
    t.barcode_rechnungsnummer =
        angaben.barcode_praefix + angaben.rechnungsnummer + angaben.barcode_praefix;
    t.mitarbeiter = angaben.mitarbeiter;
    t.zahlungsart = angaben.zahlungsart;
    // Compared as text: the default "0" of Bonangaben is what keeps the brackets with the number
    // off the payment method.
    if (angaben.kreditsumme != QLatin1String("0"))
        t.zahlungsart += QStringLiteral(" (") + angaben.kreditnummer + QStringLiteral(")");
    t.gegeben = angaben.gegeben;
    t.wechselgeld = angaben.wechselgeld;
    t.gruppe_a = zeilen.a;
    t.gruppe_b = zeilen.b;
    t.gruppe_0 = zeilen.null;
    t.weitere = zeilen.weitere;
    t.gruppe_0_zeigen = zeilen.null
        && text::Val(berichte::programmeinstellung(
               QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken")))
            == 0;

    // Set before the customer is read, so the name still prints when the row is missing or the
    // query fails.
    t.empfaenger_name = angaben.kunde_name;
    versuchen("Kunde", [&] {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT Anrede, Strasse, PLZ, Ort, KU_NR FROM Kunden WHERE ID = ?"),
            {static_cast<qint64>(text::Val(angaben.kunde_id))});
        // Leaves only this step; the company data below is still loaded.
        if (rs.Eof())
            return;
        const QString anrede = feld(rs, "Anrede");
        if (!anrede.isEmpty())
            t.empfaenger_name = anrede + QLatin1Char(' ') + angaben.kunde_name;
        t.empfaenger_strasse = feld(rs, "Strasse");
        const QString ku_nr = feld(rs, "KU_NR");
        t.empfaenger_ort = feld(rs, "PLZ") + QLatin1Char(' ') + feld(rs, "Ort");
        // Number and bar code are set together or not at all. Left unset, bon_fuellen does not
        // touch their two controls.
        if (!ku_nr.isEmpty() && text::Val(ku_nr) > 0
            && gleich_eins(QStringLiteral("Programmeinstellungen"),
                           QStringLiteral("Check_Kundennummer_inFormularen_Drucken"))) {
            t.ku_nr = ku_nr;
            t.barcode_ku_nr = angaben.barcode_praefix + ku_nr + angaben.barcode_praefix;
        }
    });
    // Must come before absender_adresse, which reads the Public::Mandant_ values this loads.
    versuchen("Firma", [&] { Public::mandant_daten_laden(); });
    t.absender_adresse = absender_adresse();
    return t;
}

void bon_fuellen(DataReport_Kassenbon_0001 &bericht, const Bontexte &t)
{
    const QString kopf = QStringLiteral("Kopfteil");
    const QString fuss = QStringLiteral("Fuss");
    // Each control gets its own versuchen, so one the report lacks costs only its own text and not
    // those after it.
    const auto setzen = [&](const QString &bereich, const char *name, const QString &text) {
        versuchen(name, [&] {
            berichte::steuerelement(bericht, bereich, QLatin1String(name)).setCaption(text);
        });
    };
    const auto zeigen = [&](const QString &bereich, const char *name, bool sichtbar) {
        versuchen(name, [&] {
            berichte::steuerelement(bericht, bereich, QLatin1String(name)).setVisible(sichtbar);
        });
    };
    setzen(kopf, "Rechnungsnummer", t.rechnungsnummer);
    setzen(kopf, "BarCode_Rechnungnummer", t.barcode_rechnungsnummer);
    setzen(fuss, "Mitarbeiter", t.mitarbeiter);
    setzen(fuss, "Zahlungsart", t.zahlungsart);
    setzen(fuss, "gegeben", t.gegeben);
    setzen(fuss, "Wechselgeld", t.wechselgeld);

    if (t.gruppe_a) {
        setzen(fuss, "MwSt_A", t.gruppe_a->mwst);
        setzen(fuss, "netto_A", t.gruppe_a->netto);
    } else {
        // A group without figures loses its labels too, otherwise they would stand on the receipt
        // with no amounts beside them.
        for (const char *name : {"Waehrung2_A", "MwSt_A", "lbl_netto_A", "netto_A"})
            zeigen(fuss, name, false);
    }
    if (t.gruppe_b) {
        setzen(fuss, "MwSt_B", t.gruppe_b->mwst);
        setzen(fuss, "netto_B", t.gruppe_b->netto);
    } else {
        for (const char *name : {"Waehrung2_B", "MwSt_B", "lbl_netto_B", "netto_B"})
            zeigen(fuss, name, false);
    }
    // Group 0 has only a net amount, as no tax arises at that rate. When it exists but
    // gruppe_0_zeigen is false, its visibility stays as the report has it.
    if (t.gruppe_0) {
        setzen(fuss, "netto_0", t.gruppe_0->netto);
        if (t.gruppe_0_zeigen) {
            zeigen(fuss, "lbl_netto_0", true);
            zeigen(fuss, "netto_0", true);
        }
    } else {
        zeigen(fuss, "lbl_netto_0", false);
        zeigen(fuss, "netto_0", false);
    }

    // These rows are built at run time, so the setting that hides VAT has to be asked here, before
    // they exist.
    if (!t.weitere.empty() && !berichte::mwst_ausblenden_gewaehlt())
        versuchen("weitere Steuersaetze", [&] { weitere_saetze_zeigen(bericht, t.weitere); });

    setzen(kopf, "Empfaenger_Name", t.empfaenger_name);
    setzen(kopf, "Empfaenger_Strasse", t.empfaenger_strasse);
    setzen(kopf, "Empfaenger_Ort", t.empfaenger_ort);
    if (t.ku_nr) {
        setzen(kopf, "KU_NR", *t.ku_nr);
        setzen(kopf, "BarCode_KU_NR", t.barcode_ku_nr);
    }
    setzen(kopf, "Absender_Adresse", t.absender_adresse);
    bericht.Uebergabe_fenster = QStringLiteral("Kasse");
}

void kassenbon_drucken(const Bonangaben &angaben)
{
    // A receipt left over from an earlier sale must not show its texts again.
    if (forms::isInstanceLoaded<DataReport_Kassenbon_0001>())
        forms::instance<DataReport_Kassenbon_0001>()->Unload();
    auto *bericht = forms::instance<DataReport_Kassenbon_0001>();
    try {
        const Bonzeilen zeilen = bonzeilen_lesen(
            static_cast<qint64>(text::Val(angaben.rechnungsnummer)), angaben.mandant);
        bericht->setDataSource(zeilen.zeilen);
        bon_fuellen(*bericht, bontexte_bilden(angaben, zeilen));
    } catch (const ado::Error &e) {
        // Returning here keeps the unloaded report away from the printing below.
        return nicht_erstellt(*bericht, e.number, e.description);
    } catch (const report::Error &e) {
        return nicht_erstellt(*bericht, e.number, e.description);
    }

    // A printer that refuses the receipt is reported; the sale stays booked and the till goes on.
    try {
        const QString drucker = Public::standarddrucker_lesen(bericht_name);
        // Direct printing needs both the setting and an installed printer; if either is missing
        // the cashier gets the preview instead.
        const bool direkt =
            text::Val(Public::config_ini_lesen(QStringLiteral("Kasse"),
                                               QStringLiteral("check_rechnung_direktdruck_Kasse")))
            != 0;
        // The receipt goes to its own printer by name; the program's current printer and the
        // system's default stay as they are.
        if (direkt && printing::isInstalled(drucker)) {
            bericht->PrintReport(drucker);
            bericht->Unload();
        } else {
            bericht->Show(forms::vbModal);
        }
    } catch (const printing::PrintError &e) {
        Public::fehler_protokollieren(0, e.description, bericht_name);
        forms::MsgBox(nicht_gedruckt(e.description), forms::vbExclamation,
                      QStringLiteral("Kassenbon"));
        // The report may already be gone by now, so it is fetched only if one is still loaded.
        if (forms::isInstanceLoaded<DataReport_Kassenbon_0001>())
            forms::instance<DataReport_Kassenbon_0001>()->Unload();
    }
}

QString nicht_gedruckt(const QString &grund)
{
    return QStringLiteral("Der Verkauf ist gebucht, der Kassenbon konnte aber nicht gedruckt "
                          "werden:")
        + QLatin1Char('\r') + grund;
}

} // namespace kasse
