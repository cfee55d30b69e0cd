/*
 * Gathers the values for the placeholders of a text and has them put in. textvariablen_ersetzen
 * drives it: it merges the names and texts returned by the address, company, invoice and
 * delivery-note functions into one table and passes that to variablen_einsetzen. Apart from the
 * customer record, the values come through lesen, which turns a database error into Lesefehler, so
 * a failed read ends the run before any text is built. Rows are picked by position, so the column
 * order of a SELECT and the indexes used on its result belong together.
 */
#include "main/letters/textvariablen.h"

#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "platform/ado/recordset.h"
#include "platform/forms/recordsource.h"
#include "platform/richtext/rtf.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <optional>

namespace Public_Textvariablen {

namespace {

// The rows of a bound statement; `was` names them for the user when they cannot be read (the
// statement goes to the log).
ado::Recordset lesen(const QString &sql, const QVariantList &werte, const QString &was)
{
    // Each call has its own connection, which ends with this function; callers read the returned
    // rows afterwards, so the recordset must not depend on an open connection.
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset rs;
        rs.Open(sql, verbindung, werte);
        return rs;
    } catch (const ado::Error &e) {
        // The log gets the statement with its question marks, not the bound values; the record
        // concerned shows only where the caller put its number into `was`.
        Public::fehler_protokollieren(e.number,
                                      was + QStringLiteral(" nicht gelesen: ") + e.description
                                          + QStringLiteral("\rSQL Befehl: ") + sql,
                                      QStringLiteral("Textvariablen"));
        throw Lesefehler(was);
    }
}

// Read afresh for each statement, so the company is the one current at that moment, not one fixed
// at the start of a substitution.
qint64 mandant()
{
    return Hauptfenster::AKT_MANDANT_ID;
}

// The first row's values by position; empty values when there is none.
QVariantList erste_zeile(const ado::Recordset &rs, int spalten)
{
    // The list has `spalten` entries whether or not a row came, so callers index it without a
    // check. `spalten` must not exceed the number of columns selected.
    QVariantList w;
    for (int i = 0; i < spalten; ++i)
        w << (rs.RecordCount() > 0 ? rs.value(0, i) : QVariant());
    return w;
}

// The words follow the order in which the article lists write their fields; a column moved there
// has to move here too.
const QString ueberschrift_gross =
    QStringLiteral("Menge AuftragNr Artikel_Nr Artikel_Bezeichnung  brutto netto MwSt_Satz MwSt");
const QString ueberschrift_klein = QStringLiteral("Menge AuftragNr Artikel_Bezeichnung  Preis");

// %1 takes a column name written in this code, since a column cannot be a bound value. The list
// functions address the result by position: 0 gross, 1 net, 2 description, 3 article number, 4 tax
// rate, 5 tax, 6 VerkArtikel_Nr, 7 quantity.
const QString positionen_sql = QStringLiteral(
    "SELECT VK_GESAMT, VK_GESAMT_netto, Artikel_Bezeichnung, Artikel_Nr, MwST_Satz, MwST, "
    "VerkArtikel_Nr, Menge FROM Verkauf WHERE %1 = ? AND Mandant_ID = ? ORDER BY ID");

// Without GROUP BY the engine returns one row even when no sale line matches; its sums are then
// NULL and come out as empty texts, not as 0.
const QString summen_sql = QStringLiteral(
    "SELECT SUM(VK_GESAMT), SUM(VK_GESAMT_netto), SUM(Beschaffungskosten), SUM(Versandkosten) "
    "FROM Verkauf WHERE %1 = ? AND Mandant_ID = ?");

} // namespace

Lesefehler::Lesefehler(const QString &was)
    : std::runtime_error(was.toStdString())
    , was_(was)
{ }

QString Lesefehler::meldung(const QString &nicht_gemacht) const
{
    return nicht_gemacht + QStringLiteral("\r\rNicht lesbar: ") + was_
        + QStringLiteral(". Die genaue Ursache steht im Fehlerprotokoll.");
}

qint64 nummer_von(const QVariant &wert)
{
    // 0 stands for no number: textvariablen_ersetzen looks up documents only above 0.
    if (wert.isNull() || !wert.isValid())
        return 0;
    bool ok = false;
    const qint64 ganz = wert.toLongLong(&ok);
    // Text skips this branch even when it converts, so that all text goes through Val: "12" and
    // "12 a" both give 12.
    if (ok && wert.typeId() != QMetaType::QString)
        return ganz;
    const double v = text::Val(wert.toString());
    // Written as a negated range so that NaN fails it as well; casting a double outside the range
    // of qint64 would be undefined behaviour.
    if (!(v > -9.2e18 && v < 9.2e18))
        return 0;
    return static_cast<qint64>(v);
}

QString klartext(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    if (wert.typeId() == QMetaType::fromType<text::Currency>().id()) {
        // Four decimals first, then the zeros behind the comma go: 12,5000 becomes "12,5", while
        // 3,0000 becomes "3," and loses its comma in the last step.
        QString t = wert.value<text::Currency>().toGermanText(4, false);
        // The test for a comma protects whole numbers: without it a text "100" would shrink to
        // "1".
        while (t.endsWith(QLatin1Char('0')) && t.contains(QLatin1Char(',')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
        return t;
    }
    return forms::RecordSource::displayText(wert);
}

QString betrag(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    if (const auto c = text::Currency::fromVariant(wert))
        return Public::betrag_formatieren(c->toText());
    return Public::betrag_formatieren(wert.toString());
}

// Compares the start only, so "Herrn" is greeted like "Herr". Any other salutation, also an empty
// one, gives an empty phrase.
QString anrede_floskel(const QString &anrede)
{
    if (anrede.startsWith(QLatin1String("Herr")))
        return QStringLiteral("Sehr geehrter");
    if (anrede.startsWith(QLatin1String("Frau")))
        return QStringLiteral("Sehr geehrte");
    if (anrede.startsWith(QLatin1String("Firma")))
        return QStringLiteral("Sehr geehrte Damen und Herren der ");
    return {};
}

// Customers and suppliers share one set of names: either branch fills `tv`, and the result is
// built from it. What the supplier row does not supply, such as bank details and delivery address,
// stays as constructed.
Werte adressvariablen(const QString &tabelle, qint64 id)
{
    // Only the addressee named by the id: without one (a till invoice without customer, a
    // purchase order of supplier 0) every address value is empty, never the last one read.
    kundensuche::Textvariablen tv;
    QVariantList bank(6);
    if (id > 0 && tabelle == QLatin1String("Kunden")) {
        if (const std::optional<kundensuche::Kundendaten> k = kundensuche::kunde_lesen(id)) {
            tv = kundensuche::textvariablen_von(*k);
            bank = erste_zeile(lesen(QStringLiteral("SELECT KTO, Bankname, BLZ, Kto_Inhaber, "
                                                    "IBAN, BIC FROM Kunden WHERE ID = ?"),
                                     {id}, QStringLiteral("Bankverbindung des Kunden %1").arg(id)),
                               6);
        }
    } else if (id > 0 && tabelle == QLatin1String("Lieferanten")) {
        const QVariantList w = erste_zeile(
            lesen(QStringLiteral("SELECT Anrede, Name, Name2, Name_Spez_Name, Strasse, PLZ, Ort, "
                                 "Land, E_Mail, Tel1, Tel2 FROM Lieferanten WHERE ID = ?"),
                  {id}, QStringLiteral("Adresse des Lieferanten %1").arg(id)),
            11);
        tv.TV_Anrede = w[0];
        tv.TV_Name1 = w[1];
        tv.TV_Name2 = w[2];
        tv.TV_Name_Spez_Name = w[3];
        tv.TV_Strasse = w[4];
        tv.TV_PLZ = w[5];
        tv.TV_Ort = w[6];
        tv.TV_Land = w[7];
        tv.TV_E_Mail = w[8];
        tv.TV_Tel1 = w[9];
        tv.TV_Tel2 = w[10];
    }
    // The payment note may hold a mark of its own for the payment term. With term 14, "Zahlbar in
    // ##Kunde_Zahlung_ZIEL## Tagen" becomes "Zahlbar in 14 Tagen"; with no term stored the mark
    // stays.
    QString hinweis = klartext(tv.TV_Kunde_Wert_63);
    if (!tv.TV_Kunde_Wert_62.isNull() && tv.TV_Kunde_Wert_62.isValid())
        hinweis.replace(QLatin1String("##Kunde_Zahlung_ZIEL##"), klartext(tv.TV_Kunde_Wert_62));
    // Each name is present even when its value is empty, because only names in the table are
    // replaced: a missing one would leave its placeholder standing in the letter.
    return {
        {QStringLiteral("Anrede"), klartext(tv.TV_Anrede)},
        {QStringLiteral("Sehr geehrte/r"), anrede_floskel(klartext(tv.TV_Anrede))},
        {QStringLiteral("Name1"), klartext(tv.TV_Name1)},
        {QStringLiteral("Name2"), klartext(tv.TV_Name2)},
        {QStringLiteral("Name_Spez_Name"), klartext(tv.TV_Name_Spez_Name)},
        {QStringLiteral("Strasse"), klartext(tv.TV_Strasse)},
        {QStringLiteral("PLZ"), klartext(tv.TV_PLZ)},
        {QStringLiteral("Ort"), klartext(tv.TV_Ort)},
        {QStringLiteral("Land"), klartext(tv.TV_Land)},
        {QStringLiteral("E_Mail"), klartext(tv.TV_E_Mail)},
        {QStringLiteral("Tel1"), klartext(tv.TV_Tel1)},
        {QStringLiteral("Tel2"), klartext(tv.TV_Tel2)},
        {QStringLiteral("Anrede_Liefer_Adr"), klartext(tv.TV_Kunde_Spalte24)},
        {QStringLiteral("Name_Liefer_Adr"), klartext(tv.TV_Kunde_Spalte22)},
        {QStringLiteral("Name2_Liefer_Adr"), klartext(tv.TV_Kunde_Spalte23)},
        {QStringLiteral("Strasse_Liefer_Adr"), klartext(tv.TV_Kunde_Wert_52)},
        {QStringLiteral("PLZ_Liefer_Adr"), klartext(tv.TV_Kunde_Wert_53)},
        {QStringLiteral("Land_Liefer_Adr"), klartext(tv.TV_Kunde_Wert_54)},
        {QStringLiteral("E_Mail_Liefer_Adr"), klartext(tv.TV_Kunde_Wert_55)},
        {QStringLiteral("Ort_Liefer_Adr"), klartext(tv.TV_Kunde_Wert_56)},
        {QStringLiteral("Tel1_Liefer_Adr"), klartext(tv.TV_Kunde_Wert_57)},
        {QStringLiteral("Kunde_KTO"), klartext(bank[0])},
        {QStringLiteral("Kunde_Bankname"), klartext(bank[1])},
        {QStringLiteral("Kunde_BLZ"), klartext(bank[2])},
        {QStringLiteral("Kunde_Kto_Inhaber"), klartext(bank[3])},
        {QStringLiteral("Kunde_IBAN"), klartext(bank[4])},
        {QStringLiteral("Kunde_BIC"), klartext(bank[5])},
        {QStringLiteral("Kunde_Info1"), klartext(tv.TV_Kunde_Info1)},
        {QStringLiteral("Kunde_Info2"), klartext(tv.TV_Kunde_Info2)},
        {QStringLiteral("Kunde_Info3"), klartext(tv.TV_Kunde_Info3)},
        {QStringLiteral("Kundenberater"), klartext(tv.TV_Kunde_Wert_61)},
        {QStringLiteral("Kunde_Zahlung_ZIEL"), klartext(tv.TV_Kunde_Wert_62)},
        {QStringLiteral("Kunde_Zahlung_ZIEL_Hinweis"), hinweis},
    };
}

Werte mandant_variablen()
{
    // Variable name after "Mandant_", and its column.
    static const QList<std::pair<QString, QString>> felder = {
        {"Anrede", "Anrede"},
        {"Name", "Name"},
        {"Name2", "Name2"},
        {"NR", "Mandant_NR"},
        {"Strasse", "Strasse"},
        {"PLZ", "PLZ"},
        {"Ort", "Ort"},
        {"Land", "Land"},
        {"E_Mail", "E_Mail"},
        {"Tel1", "Tel1"},
        {"Tel2", "Tel2"},
        {"Anrede_Liefer_Adr", "Anrede_Liefer_Adr"},
        {"Name_Liefer_Adr", "Name_Liefer_Adr"},
        {"Name2_Liefer_Adr", "Name2_Liefer_Adr"},
        {"Strasse_Liefer_Adr", "Strasse_Liefer_Adr"},
        {"PLZ_Liefer_Adr", "PLZ_Liefer_Adr"},
        {"Land_Liefer_Adr", "Land_Liefer_Adr"},
        {"E_Mail_Liefer_Adr", "E_Mail_Liefer_Adr"},
        {"Ort_Liefer_Adr", "Ort_Liefer_Adr"},
        {"Tel1_Liefer_Adr", "Tel1_Liefer_Adr"},
        {"Info1", "Mandant_Info1"},
        {"Info2", "Mandant_Info2"},
        {"Info3", "Mandant_Info3"},
        {"Kreditkarte_Nr", "Kreditkarte_Nr"},
        {"Kreditkarte_Institut", "Kreditkarte_Institut"},
        {"Kreditkarte_Inhaber", "Kreditkarte_Inhaber"},
        {"Bankname", "Bankname"},
        {"KTO", "KTO"},
        {"BLZ", "BLZ"},
        {"Kto_Inhaber", "Kto_Inhaber"},
        {"IBAN", "IBAN"},
        {"BIC", "BIC"},
        {"STEUERNR", "STEUERNR"},
        {"Internet", "Internet"},
        {"FTP", "FTP"},
        {"SSH", "SSH"},
        {"Telnet", "Telnet"},
        {"IP_Adresse", "IP"},
    };
    // The statement is built from the same table that names the values, so w[i] belongs to
    // felder[i] and a new variable needs just one new line above.
    QStringList spalten;
    for (const auto &f : felder)
        spalten << f.second;
    const QVariantList w =
        erste_zeile(lesen(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
                              + QStringLiteral(" FROM Mandanten WHERE ID = ?"),
                          {mandant()}, QStringLiteral("Firmendaten")),
                    int(felder.size()));
    // The pair "IP_Adresse", "IP" reads column IP and fills Mandant_IP_Adresse. Without a company
    // row the names are still set, with empty texts.
    Werte werte;
    for (int i = 0; i < felder.size(); ++i)
        werte.insert(QStringLiteral("Mandant_") + felder[i].first, klartext(w[i]));
    return werte;
}

Werte re_summen(qint64 re_nr)
{
    const QVariantList w =
        erste_zeile(lesen(summen_sql.arg(QStringLiteral("Rechnung_Nr")), {re_nr, mandant()},
                          QStringLiteral("Summen der Rechnung %1").arg(re_nr)),
                    4);
    Werte werte {
        {QStringLiteral("RE_Summe_Brutto"), betrag(w[0])},
        {QStringLiteral("RE_Summe_Netto"), betrag(w[1])},
        {QStringLiteral("RE_Summe_Beschaffungskosten"), betrag(w[2])},
        {QStringLiteral("RE_Summe_Versandkosten"), betrag(w[3])},
        {QStringLiteral("RE_Summe_Brutto+Nebenkosten"), QString()},
    };
    // The total is gross plus the two side costs; the net sum w[1] stays out. 119 + 5 + 6.90 gives
    // 130.90. If one of the three has no value, the total stays empty rather than too low.
    const auto b = text::Currency::fromVariant(w[0]);
    const auto k = text::Currency::fromVariant(w[2]);
    const auto v = text::Currency::fromVariant(w[3]);
    if (b && k && v)
        werte[QStringLiteral("RE_Summe_Brutto+Nebenkosten")] =
            Public::betrag_formatieren((*b + *k + *v).toText());
    return werte;
}

// Unlike the invoice sums these go through klartext, so a currency sum of 119.50 shows as "119,5"
// here and as "119.50" there, and there is no total with side costs.
Werte ls_summen(qint64 ls_nr)
{
    const QVariantList w =
        erste_zeile(lesen(summen_sql.arg(QStringLiteral("Lieferschein_Nr")), {ls_nr, mandant()},
                          QStringLiteral("Summen des Lieferscheins %1").arg(ls_nr)),
                    4);
    return {
        {QStringLiteral("LS_Summe_Brutto"), klartext(w[0])},
        {QStringLiteral("LS_Summe_Netto"), klartext(w[1])},
        {QStringLiteral("LS_Summe_Beschaffungskosten"), klartext(w[2])},
        {QStringLiteral("LS_Summe_Versandkosten"), klartext(w[3])},
    };
}

Werte re_artikelliste(qint64 re_nr)
{
    const QString crlf = QStringLiteral("\r\n"), tab = QStringLiteral("\t"),
                  cr = QStringLiteral("\r");
    QString auftrag, mini, liste, klein, art_nr;
    {
        const ado::Recordset rs =
            lesen(positionen_sql.arg(QStringLiteral("Rechnung_Nr")), {re_nr, mandant()},
                  QStringLiteral("Artikelliste der Rechnung %1").arg(re_nr));
        for (qint64 r = 0; r < rs.RecordCount(); ++r) {
            // Hands out the raw value, since amounts go through betrag and the other columns
            // through klartext.
            const auto w = [&](int i) {
                return rs.value(r, i);
            };
            // The separator follows each line, also the last. The character after the line break,
            // a blank here and a tab in `mini` and `art_nr`, indents the next line.
            auftrag += klartext(w(6)) + crlf + QLatin1Char(' ');
            mini += klartext(w(2)) + crlf + tab;
            // Eight fields parted by tabs, in the order of ueberschrift_gross. Two pieces of A7,
            // article 100, "Stuhl", 119 gross, 100 net, rate 19 and tax 19 give 2, A7, 100, Stuhl,
            // 119.00, 100.00, 19, 19.00.
            liste += klartext(w(7)) + tab + klartext(w(6)) + tab + klartext(w(3)) + tab
                + klartext(w(2)) + tab + betrag(w(0)) + tab + betrag(w(1)) + tab + klartext(w(4))
                + tab + betrag(w(5)) + cr;
            klein += klartext(w(7)) + tab + klartext(w(6)) + tab + klartext(w(2)) + tab
                + betrag(w(0)) + cr;
            art_nr += klartext(w(3)) + crlf + tab;
        }
    }
    return {
        {QStringLiteral("RE_ARTIKEL_Auftrag(Art)NR"), auftrag},
        {QStringLiteral("RE_ARTIKEL_LISTE_MINI"), mini},
        {QStringLiteral("RE_ARTIKEL_LISTE"), liste},
        {QStringLiteral("RE_ARTIKEL_LISTE_Bezeichnung"), ueberschrift_gross},
        {QStringLiteral("RE_ARTIKEL_LISTE_KLEIN"), klein},
        {QStringLiteral("RE_ARTIKEL_LISTE_KLEIN_Bezeichnung"), ueberschrift_klein},
        {QStringLiteral("RE_ARTIKEL_LISTE_Art_NR"), art_nr},
    };
}

Werte ls_artikelliste(qint64 ls_nr)
{
    const QString tab = QStringLiteral("\t"), cr = QStringLiteral("\r");
    QString mini, liste, klein;
    {
        const ado::Recordset rs =
            lesen(positionen_sql.arg(QStringLiteral("Lieferschein_Nr")), {ls_nr, mandant()},
                  QStringLiteral("Artikelliste des Lieferscheins %1").arg(ls_nr));
        for (qint64 r = 0; r < rs.RecordCount(); ++r) {
            // Here the lambda formats as well, so amounts are written like other numbers, with a
            // decimal comma and without trailing zeros, unlike in re_artikelliste.
            const auto w = [&](int i) {
                return klartext(rs.value(r, i));
            };
            mini += w(2) + cr;
            liste += w(7) + tab + w(6) + tab + w(3) + tab + w(2) + tab + w(0) + tab + w(1) + tab
                + w(4) + tab + w(5) + cr;
            klein += w(7) + tab + w(6) + tab + w(2) + tab + w(0) + cr;
        }
    }
    return {
        {QStringLiteral("LS_ARTIKEL_LISTE_MINI"), mini},
        {QStringLiteral("LS_ARTIKEL_LISTE"), liste},
        {QStringLiteral("LS_ARTIKEL_LISTE_Bezeichnung"), ueberschrift_gross},
        {QStringLiteral("LS_ARTIKEL_LISTE_KLEIN"), klein},
        {QStringLiteral("LS_ARTIKEL_LISTE_KLEIN_Bezeichnung"), ueberschrift_klein},
    };
}

Werte re_zahlungsdaten(qint64 re_nr)
{
    // Five NULL values, so that number 0 or an unknown invoice yields five empty texts and clears
    // the placeholders.
    QVariantList w(5);
    // No invoice carries number 0: nothing to read.
    if (re_nr > 0) {
        const ado::Recordset rs =
            lesen(QStringLiteral("SELECT Zahlung_Status, Zahlung_ZIEL, Zahlung_Datum, "
                                 "Rechnung_Datum, Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = ? "
                                 "AND Mandant_ID = ? ORDER BY ID"),
                  {re_nr, mandant()}, QStringLiteral("Zahlungsdaten der Rechnung %1").arg(re_nr));
        // Several rows may carry the number; ORDER BY ID puts the one with the highest ID last,
        // and that one counts.
        if (rs.RecordCount() > 0)
            for (int i = 0; i < 5; ++i)
                w[i] = rs.value(rs.RecordCount() - 1, i);
    }
    return {
        {QStringLiteral("RE_ZAHLUNG_STATUS"), klartext(w[0])},
        {QStringLiteral("RE_ZAHLUNG_ZIEL"), klartext(w[1])},
        {QStringLiteral("RE_ZAHLUNG_DATUM"), klartext(w[2])},
        {QStringLiteral("RE_ERSTELLUNG_DATUM"), klartext(w[3])},
        {QStringLiteral("RE_ZAHLUNG_ART"), klartext(w[4])},
    };
}

Werte allgemeine_variablen(qint64 re_nr)
{
    QVariantList w(3);
    // Invoice 0 would find any sale line not yet invoiced: no lookup.
    if (re_nr > 0)
        w = erste_zeile(lesen(QStringLiteral("SELECT Verkauf_Art, Lieferschein_Nr, Rechnung_Nr "
                                             "FROM Verkauf WHERE Rechnung_Nr = ? AND "
                                             "Mandant_ID = ? ORDER BY ID"),
                              {re_nr, mandant()},
                              QStringLiteral("Verkaufsdaten der Rechnung %1").arg(re_nr)),
                        3);
    // Assigned on each call, also with NULL, so a number from an earlier document does not linger.
    // The first sale line by ID supplies it, not the ls_nr given to textvariablen_ersetzen.
    TV_Zaehler = w[1];
    // RE_NR prefers the number found in the sale line and falls back on the one asked for: invoice
    // 12 without lines still shows "12", number 0 shows nothing.
    return {
        {QStringLiteral("RE_VERKAUF_ART"), klartext(w[0])},
        {QStringLiteral("DATUM"), text::dateText(uhr::heute())},
        {QStringLiteral("UHRZEIT"), text::timeText(uhr::zeit())},
        {QStringLiteral("WAEHRUNG"), Public::Waehrung_Name},
        {QStringLiteral("LS_NR"), klartext(TV_Zaehler)},
        {QStringLiteral("RE_NR"),
         !w[2].isNull()  ? klartext(w[2])
             : re_nr > 0 ? QString::number(re_nr)
                         : QString()},
    };
}

QString textvariablen_ersetzen(const QString &tabelle, qint64 id, const QVariant &re_nr,
                               const QVariant &ls_nr, const QString &text)
{
    // All reads come before the replacement, so a Lesefehler leaves no half-filled text. The
    // groups use different names, so no insert overwrites another's value.
    Werte werte = adressvariablen(tabelle, id);
    werte.insert(mandant_variablen());
    if (tabelle == QLatin1String("Kunden")) {
        const qint64 re = nummer_von(re_nr);
        const qint64 ls = nummer_von(ls_nr);
        // Without an invoice number the sums and article lists are not entered, so their
        // placeholders stay in the text. The same holds for all document placeholders in supplier
        // texts.
        if (re > 0) {
            werte.insert(re_summen(re));
            werte.insert(re_artikelliste(re));
        }
        // Called for number 0 too: it reads nothing then, but its empty entries clear the payment
        // placeholders.
        werte.insert(re_zahlungsdaten(re));
        if (ls > 0) {
            werte.insert(ls_summen(ls));
            werte.insert(ls_artikelliste(ls));
        }
        werte.insert(allgemeine_variablen(re));
    }
    return variablen_einsetzen(text, werte, richtext::looksLikeRtf(text));
}

} // namespace Public_Textvariablen
