/*
 * Reads a booked sale back from the database and turns it into receipt text.
 * kassenbon_seriell_drucken is the main path: it prepares the printer, collects the values with
 * werte_lesen, picks a template with vorlage_waehlen and has bonvorlage::bon_text join the two.
 * The text goes back to the caller; kassenbon_seriell_senden is a separate later step that folds
 * it and passes it to the printer. A failed query is logged and leaves blank or fallback values,
 * so a receipt can still be built. The callbacks in umgebung() are shared by all calls and have to
 * be connected before a notice or the template editor is needed.
 */
#include "main/till/kassenbon_seriell.h"

#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/till/geraete_seriell.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kassenbon_seriell {

namespace {

const QString bon_modul = QStringLiteral("Kasse_Zahlung");

// Turns an ado::Error thrown by the query into a log entry and an empty result. werte_lesen tests
// each result in an if, so a failed read skips just its own block and the later reads still run.
std::optional<ado::Recordset> bon_abfrage(ado::Connection &v, const QString &sql,
                                          const QVariantList &werte)
{
    try {
        return v.Execute(sql, werte);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, bon_modul);
        return std::nullopt;
    }
}

QString bon_feld(const ado::Recordset &rs, int index)
{
    const QVariant w = rs.Fields(index).Value();
    return w.isNull() ? QString() : w.toString();
}

// The column can arrive as a date type or as text, so both are handled; Null gives an empty text.
QString bon_datum(const QVariant &wert)
{
    if (wert.isNull())
        return {};
    if (wert.typeId() == QMetaType::QDate || wert.typeId() == QMetaType::QDateTime)
        return text::dateText(wert.toDate());
    // The first ten characters are the date part of a text like yyyy-MM-dd hh:mm:ss. Text that
    // does not parse is printed as stored instead of being dropped.
    const QDate d = QDate::fromString(wert.toString().left(10), Qt::ISODate);
    return d.isValid() ? text::dateText(d) : wert.toString();
}

QString bon_zeit(const QVariant &wert)
{
    if (wert.isNull())
        return {};
    if (wert.typeId() == QMetaType::QTime)
        return text::timeText(wert.toTime());
    if (wert.typeId() == QMetaType::QDateTime)
        return text::timeText(wert.toDateTime().time());
    const QString t = wert.toString();
    // The last eight characters are the time, with or without a date in front: a text ending in
    // 14:30:05 yields 14:30:05 either way. Anything that does not parse is returned as stored.
    const QTime zeit = QTime::fromString(t.right(8), Qt::ISODate);
    return zeit.isValid() ? text::timeText(zeit) : t;
}

// A stored line as the sale rule sees it: one piece at its gross total and rate, which gives
// that total back under either setting. None for a line without total or rate.
std::optional<posten::Zeile> satz_zeile(const QVariant &brutto, const QVariant &satz)
{
    const auto b = text::Currency::fromVariant(brutto);
    const auto s = text::Currency::fromVariant(satz);
    if (!b || !s)
        return std::nullopt;
    // Only rate and price are set. The price is already the total of the whole line, so the stored
    // quantity must not be added here, or the total would be multiplied again.
    posten::Zeile z;
    z.satz = posten::Dezimal::aus_currency(*s);
    z.preis = *b;
    return z;
}

} // namespace

Umgebung &umgebung()
{
    // Created on the first call and kept until the program ends. Callers get a reference, so what
    // they assign is what kein_drucker_melden and kassenbon_seriell_drucken use later.
    static Umgebung u;
    return u;
}

int drucker_port()
{
    // An entry that CInt gives no result for counts as port 0, the same as no printer.
    return text::CInt(text::Val(Public::config_ini_lesen(
                          QStringLiteral("Kasse"), QStringLiteral("txt_directPrinterCOMport"))))
        .value_or(0);
}

void kein_drucker_melden()
{
    // The callback is tested first because calling an empty std::function throws.
    if (umgebung().hinweis)
        umgebung().hinweis(kein_drucker_hinweis);
    else
        forms::MsgBox(kein_drucker_hinweis, forms::vbInformation, QString());
}

// Five reads fill the receipt, each on its own: sale lines, payment, credit sum, customer and
// shop. The locals start with the values that are printed when a read brings nothing, and they are
// copied into the name/value lists only at the end.
bonvorlage::Bonwerte werte_lesen(const Verkauf &verkauf)
{
    bonvorlage::Bonwerte bon;
    bon.waehrung = verkauf.waehrung;
    // The number is converted for the query, while the text as the till shows it is what gets
    // printed.
    const qint64 nr = static_cast<qint64>(text::Val(verkauf.rechnungsnummer));
    const QVariantList rechnung = {nr, verkauf.mandant};
    QString datum, zeit, art;
    QString mwst_gesamt = QStringLiteral("0.00 "), summe = QStringLiteral("0.00 ");
    QString kreditnummer, kreditsumme, zahlart, gegeben = QStringLiteral("0.00"),
                                                wechselgeld = QStringLiteral("0.00");
    QString firma[8], kunde[5];
    QVector<posten::Zeile> saetze;
    // Empty until a first amount is read, so "no amount at all" stays distinct from a sum of zero
    // and the fallback texts above remain in place.
    std::optional<text::Currency> mwst_summe, brutto_summe;
    ado::Connection v;
    try {
        Public::verbindung_oeffnen(v);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, bon_modul);
    }
    // A connection that failed to open was logged above and still has state 0; all reads are then
    // skipped and the receipt is built from the fallbacks.
    if (v.State() != 0) {
        if (auto rs = bon_abfrage(
                v,
                QStringLiteral(
                    "SELECT Artikel_Bezeichnung, Menge, VK_brutto, VK_GESAMT, MwST_Satz, "
                    "MwST, Verkauf_Datum, Verkauf_Zeit, Verkauf_Art FROM Verkauf WHERE "
                    "Rechnung_Nr = ? AND Mandant_ID = ? ORDER BY ID"),
                rechnung)) {
            for (; !rs->Eof(); rs->MoveNext()) {
                bonvorlage::Posten p;
                // The field indexes here and below follow the column order of the SELECT, so a new
                // column belongs at the end or all indexes must move with it.
                p.bezeichnung = rs->Fields(0).Value();
                p.menge = rs->Fields(1).Value();
                p.vk_brutto = rs->Fields(2).Value();
                p.vk_gesamt = rs->Fields(3).Value();
                p.mwst_satz = rs->Fields(4).Value();
                p.mwst = rs->Fields(5).Value();
                bon.zeilen << bonvorlage::bon_zeile(p, verkauf.waehrung);
                // Date, time and kind of sale are overwritten by each row, so the row with the
                // highest ID decides what is printed.
                datum = bon_datum(rs->Fields(6).Value());
                zeit = bon_zeit(rs->Fields(7).Value());
                art = bon_feld(*rs, 8);
                // The sums in money arithmetic: the engines differ in the decimals of SUM(). The
                // total is the sum of the stored line totals (discounts and packaging units
                // included), not unit price times quantity.
                if (const auto m = text::Currency::fromVariant(p.mwst))
                    mwst_summe = mwst_summe.value_or(text::Currency()) + *m;
                if (const auto gesamt = text::Currency::fromVariant(p.vk_gesamt))
                    brutto_summe = brutto_summe.value_or(text::Currency()) + *gesamt;
                // A line without total or rate is still printed, but it is left out of the VAT
                // table per rate.
                if (const auto z = satz_zeile(p.vk_gesamt, p.mwst_satz))
                    saetze << *z;
            }
        }
        if (mwst_summe)
            mwst_gesamt = bonvorlage::betrag_text(mwst_summe->toVariant());
        if (brutto_summe)
            summe = bonvorlage::betrag_text(brutto_summe->toVariant());
        // Only the first row by ID supplies credit number and payment. The next query sums the
        // credit over all rows of the same invoice.
        if (auto rs = bon_abfrage(
                v,
                QStringLiteral("SELECT Kreditnummer, Zahlung_Art, Zahlung_gegeben, "
                               "Zahlung_Wechselgeld FROM Rechnung WHERE Rechnung_Nr = ? AND "
                               "Mandant_ID = ? ORDER BY ID"),
                rechnung);
            rs && !rs->Eof()) {
            // Checked for Null first, so that the label is not printed without a number behind it.
            if (!rs->Fields(0).Value().isNull())
                kreditnummer = QStringLiteral("Kreditnummer: ") + bon_feld(*rs, 0);
            zahlart = bon_feld(*rs, 1);
            if (!rs->Fields(2).Value().isNull())
                gegeben = bonvorlage::betrag_text(rs->Fields(2).Value());
            if (!rs->Fields(3).Value().isNull())
                wechselgeld = bonvorlage::betrag_text(rs->Fields(3).Value());
        }
        if (auto rs = bon_abfrage(v,
                                  QStringLiteral("SELECT SUM(Kreditsumme) FROM Rechnung WHERE "
                                                 "Rechnung_Nr = ? AND Mandant_ID = ?"),
                                  rechnung);
            rs && !rs->Eof()) {
            // SUM over no rows is Null and gives no value. Null and zero both leave the text
            // empty; -12.50 is printed as "Kredit Summe: 12.50".
            const auto k = text::Currency::fromVariant(rs->Fields(0).Value());
            // The till keeps a credit as the negative shortfall; the receipt names what is owed.
            if (k && *k != text::Currency())
                kreditsumme = QStringLiteral("Kredit Summe: ")
                    + bonvorlage::betrag_text((*k < text::Currency() ? -*k : *k).toVariant());
        }
        if (auto rs = bon_abfrage(v,
                                  QStringLiteral("SELECT Anrede, Strasse, PLZ, Ort, Name FROM "
                                                 "Kunden WHERE ID = ?"),
                                  {static_cast<qint64>(text::Val(verkauf.kunde_id))});
            rs && !rs->Eof()) {
            // The order is that of the SELECT: 0 salutation, 1 street, 2 postcode, 3 town, 4 name.
            // nur_kopf below picks the values by these indexes.
            for (int i = 0; i < 5; ++i)
                kunde[i] = bon_feld(*rs, i);
        }
        if (auto rs = bon_abfrage(v,
                                  QStringLiteral("SELECT Name, Strasse, Ort, Bild1, Name2, Tel1, "
                                                 "E_Mail, PLZ FROM Mandanten WHERE ID = ?"),
                                  {verkauf.mandant});
            rs && !rs->Eof()) {
            for (int i = 0; i < 8; ++i)
                firma[i] = bon_feld(*rs, i);
        }
    }
    // The names must match the template variables exactly, including case, or ersetzen leaves the
    // marker in the print. Postcode and town are joined and trimmed, so a missing one leaves no
    // stray blank. The VAT table is computed from the collected lines under the till's VAT
    // setting, while MwSt_Gesamt is the sum of the stored VAT amounts.
    bon.kopf_und_fuss = {
        {QStringLiteral("K_Absender_Name"), firma[0]},
        {QStringLiteral("K_Absender_Strasse"), firma[1]},
        {QStringLiteral("K_Absender_ort"), QString(firma[7] + u' ' + firma[2]).trimmed()},
        {QStringLiteral("K_Absender_Bild"), firma[3]},
        {QStringLiteral("K_Absender_name2"), firma[4]},
        {QStringLiteral("K_Absender_Tel1"), firma[5]},
        {QStringLiteral("K_Absender_E_Mail"), firma[6]},
        {QStringLiteral("Mitarbeiter"), verkauf.mitarbeiter},
        {QStringLiteral("Rechnungs_Nr"), verkauf.rechnungsnummer},
        {QStringLiteral("TOTAL_Summe"), summe},
        {QStringLiteral("Verkauf_Datum"), datum},
        {QStringLiteral("Verkauf_Zeit"), zeit},
        {QStringLiteral("Verkauf_Art"), art},
        {QStringLiteral("MwSt_Gesamt"), mwst_gesamt},
        {QStringLiteral("WAEHRUNG_NAME"), verkauf.waehrung},
        {QStringLiteral("KREDIT_Summe"), kreditsumme},
        {QStringLiteral("KREDIT_Nummer"), kreditnummer},
        {QStringLiteral("ZAHLUNG_art"), zahlart},
        {QStringLiteral("ZAHLUNG_gegeben"), gegeben},
        {QStringLiteral("ZAHLUNG_Wechselgeld"), wechselgeld},
        {QStringLiteral("MwSt_je_Satz"),
         bonvorlage::mwst_je_satz(
             posten::beleg_rechnen(saetze, Public::MwSt_Summe_Gesamtpreis_Kasse != 0).saetze)},
    };
    // Kept apart because bon_text uses these values for the HEADER only; a customer variable in
    // the FOOTER stays as written.
    bon.nur_kopf = {
        {QStringLiteral("K_kunde_Name"), kunde[4]},    {QStringLiteral("K_kunde_Anrede"), kunde[0]},
        {QStringLiteral("K_kunde_Strasse"), kunde[1]}, {QStringLiteral("K_kunde_Plz"), kunde[2]},
        {QStringLiteral("K_kunde_Ort"), kunde[3]},
    };
    return bon;
}

std::optional<bonvorlage::Vorlage> vorlage_waehlen(geraete::Bondrucker &drucker,
                                                   const QString &arbeitspfad, const QString &name)
{
    // laden can fill some parts before it fails, so the result goes into a local and is handed out
    // only when all three parts were read.
    bonvorlage::Vorlage geladen;
    switch (bonvorlage::laden(arbeitspfad, name, geladen)) {
    case bonvorlage::Ladeergebnis::geladen:
        return geladen;
    case bonvorlage::Ladeergebnis::teil_fehlt:
        return std::nullopt;
    case bonvorlage::Ladeergebnis::kein_kopf:
        break;
    }
    // Without a template file the receipt still needs its head, total and payment: the
    // built-in default of the printer model (of the TMT 88 for any other model).
    if (!drucker.standardvorlage_gemeldet) {
        // The flag lives in the printer object, so the entry is written once per printer and not
        // for each receipt.
        drucker.standardvorlage_gemeldet = true;
        Public::fehler_protokollieren(
            0,
            QStringLiteral("Kein Kassenbon-Druckformular \"") + name
                + QStringLiteral("\" gefunden; gedruckt wird mit der eingebauten Vorlage."),
            bon_modul);
    }
    // The argument of value_or is evaluated even when the model is known. Dereferencing it relies
    // on "TMT 88" staying in the list of druckermodell.
    return bonvorlage::standard_vorlage(drucker.directPrinter_Modell)
        .value_or(*bonvorlage::standard_vorlage(QStringLiteral("TMT 88")));
}

QString kassenbon_seriell_drucken(geraete::Bondrucker &drucker, const Verkauf &verkauf,
                                  const QString &arbeitspfad,
                                  const std::function<QString()> &formular)
{
    // The port is checked after this call, as the call sets up the port. Without one the function
    // returns before touching the database.
    drucker.vorbereiten();
    if (drucker.directPrinter_Port <= 0)
        return {};
    // Read once before the loop: a retry with another template reuses the same sale values.
    const bonvorlage::Bonwerte werte = werte_lesen(verkauf);
    std::optional<bonvorlage::Vorlage> vorlage;
    // formular is asked again on each pass, so a template chosen in the editor takes effect at
    // once. The loop ends with a template, with an answer other than Yes, or when no editor is
    // connected, since asking again could not change anything then.
    while (!(vorlage = vorlage_waehlen(drucker, arbeitspfad,
                                       formular ? formular() : bonvorlage::standard_name))) {
        if (forms::MsgBox(formular_fehlt, forms::vbYesNo, formular_fehlt_titel) != forms::vbYes
            || !umgebung().formular_einstellen)
            return {};
        umgebung().formular_einstellen();
    }
    return bonvorlage::bon_text(*vorlage, werte);
}

void kassenbon_seriell_senden(geraete::Bondrucker &drucker, QString &druckausgabe)
{
    // fuer_drucker puts a CR in front and mid(1) takes it off again. The caller's text thus ends
    // up folded but without the CR, which is added only to what is sent.
    druckausgabe = bonvorlage::fuer_drucker(druckausgabe).mid(1);
    drucker.bon_seriell_ausgeben_kasse(u'\r' + druckausgabe);
}

} // namespace kassenbon_seriell
