// The next-article button of the counter sale: a typed article settled, the entry normalised,
// the subtotal, the shipping proposal of the line, the bonus points, the line and its discount
// line written into the sale's temporary table.

#include "main/articles/artikelzeile.h"
#include "main/articles/lagerbestand.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

namespace verkauf {

namespace {

const QString zeilenmodul = QStringLiteral("Lagerverkauf.cmd_naechster_Artikel");

// A number of an entry that eingabe_pruefen passed: an empty box stands for 0.
posten::Dezimal eingabezahl(const QString &text)
{
    // After eingabe_pruefen the fallback stands for an empty box. Texts that were not checked
    // there, such as the running subtotal or an article's weight from the database, also count as
    // 0 when they hold no readable number, so a new number box must be checked before it is read
    // through here.
    return feldzahl(text).value_or(posten::Dezimal());
}

text::Currency eingabegeld(const QString &text)
{
    // Goes from the exact decimal to Currency, the type of the table row's amounts, which counts
    // in ten-thousandths. feldzahl itself reads through Currency, so a box's value loses nothing
    // on the way.
    return eingabezahl(text).als_currency();
}

// The number boxes of the entry, named as the window labels them.
struct Zahlenfeld
{
    // A member pointer, so that one table serves any entry object; eingabe_pruefen binds it to the
    // entry at hand with e.*f.text.
    QString Zeileneingabe::*text;
    const char *name;
    int box; // index of the box in Zeileneingabe::getippt; -1: no box, the window's own
};
// The order decides which box is named when several hold no number: Menge comes before VK netto.
// tmpzeile reads these thirteen fields with eingabegeld, which turns unreadable text into 0
// without a word, so a number field added there needs its entry here too.
const Zahlenfeld zahlenfelder[] = {
    {&Zeileneingabe::menge, "Menge", 0},
    {&Zeileneingabe::vk, "VK netto", 4},
    {&Zeileneingabe::vk_brutto, "VK brutto", 8},
    {&Zeileneingabe::mwst_satz, "MwSt. %", 5},
    {&Zeileneingabe::vk_gesamt_netto, "Gesamt netto", 9},
    {&Zeileneingabe::vk_gesamt, "Gesamt brutto", 12},
    {&Zeileneingabe::ek, "EK", 11},
    {&Zeileneingabe::angebotsgebuehr, "Angebotsgebühr", 50},
    {&Zeileneingabe::verkaufsprovision, "Verkauf Prov.", 51},
    {&Zeileneingabe::versandkosten, "Versandkosten", 52},
    {&Zeileneingabe::beschaffungskosten, "Beschaffung", 53},
    {&Zeileneingabe::startpreis, "Startpreis", 54},
    {&Zeileneingabe::vpe_menge, "VPE", -1},
};

bool mit_rabatt(const Zeileneingabe &e)
{
    // Asked both by eingabe_pruefen and by rabattzeile, so the discount boxes are checked exactly
    // when a discount may be computed from them. Text left in the discount box while no discount
    // per article is chosen does not hold up the line.
    return e.rabatt_je_artikel && (e.rabatt_prozent || e.rabatt_festbetrag);
}

// The message for the first number box that holds no number, naming it; none when every box
// holds one or is empty. A grouped number is then rewritten in the stored form ("1.234,50"
// becomes "1234.5"), so the steps after read each box alike.
std::optional<QString> eingabe_pruefen(Zeileneingabe &e)
{
    // Points into the caller's entry, so that the second pass can rewrite the box where it stands.
    struct Feld
    {
        QString *text;
        const char *name;
        int box;
    };
    QVector<Feld> felder;
    // Gathers the boxes first because two passes follow: the first only checks, the second
    // rewrites. An entry that is refused therefore comes back with none of its boxes changed.
    for (const Zahlenfeld &f : zahlenfelder)
        felder.append({&(e.*f.text), f.name, f.box});
    // The discount's VAT rate is checked under the same label as the line's own rate. It has index
    // -1 because it comes from a list, not from a box whose typed text is remembered.
    if (mit_rabatt(e)) {
        felder.append({&e.rabatt, "Rabatt", rabatt_feld});
        felder.append({&e.rabatt_mwst_satz, "MwSt. %", -1});
    }
    for (const Feld &f : std::as_const(felder))
        if (!f.text->trimmed().isEmpty() && !e.getippt.lesen(f.box, *f.text))
            return eingabe::zahlenfeld_meldung(QString::fromUtf8(f.name), *f.text);
    // What passed reads the same as the window's own text, so the steps after read every box
    // alike.
    for (const Feld &f : std::as_const(felder))
        if (!f.text->trimmed().isEmpty() && !posten::Dezimal::lesen(*f.text))
            *f.text = e.getippt.lesen(f.box, *f.text)->toText();
    return std::nullopt;
}

// "," as ".", "0" when the number is 0 or the box empty.
QString punkt_oder_null(const QString &text)
{
    // Expects the form eingabe_pruefen leaves, with one separator at most: "4,90" becomes "4.90",
    // whereas a grouped "1.234,50" would turn into "1.234.50", which is no number.
    const QString t = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    // Compares the value and not the text, so "", "0.00" and "0,0" all become the same "0".
    // versand_vorschlagen relies on this when it compares the shipping costs with the text "0".
    return eingabezahl(t) == posten::Dezimal() ? QStringLiteral("0") : t;
}

QString null_wenn_null(const QString &text)
{
    // Unlike punkt_oder_null, leaves any other number as it was written, a decimal comma included.
    return eingabezahl(text) == posten::Dezimal() ? QStringLiteral("0") : text;
}

// The quantity as its number's text in the regional format ("2", "1,5").
QString mengentext(const QString &text)
{
    return eingabezahl(text).deutsch();
}

// Brings the entry to one notation before anything is computed from it; versand_vorschlagen and
// rabattzeile run on its result. With rabattzeile set, the gross price stays as the discount line
// built it, a minus sign followed by the formatted amount.
void normalisieren(Zeileneingabe &e, bool rabattzeile)
{
    e.menge = mengentext(e.menge);
    e.vk = Public::betrag_formatieren(e.vk);
    e.mwst_satz = punkt_oder_null(e.mwst_satz);
    e.vk_gesamt_netto = null_wenn_null(e.vk_gesamt_netto);
    if (!rabattzeile)
        e.vk_brutto = null_wenn_null(e.vk_brutto);
    e.vk_gesamt = null_wenn_null(e.vk_gesamt);
    e.mwst_satz = null_wenn_null(e.mwst_satz);
    for (QString *f : {&e.angebotsgebuehr, &e.verkaufsprovision, &e.versandkosten,
                       &e.beschaffungskosten, &e.startpreis})
        *f = punkt_oder_null(*f);
    e.ek = Public::betrag_formatieren(e.ek);
}

// Turns the apostrophe into an acute accent (U+00B4), so "Men's" is stored as "Men´s" in the sale.
// It runs after artikel_klaeren, so an article created from the same entry keeps the apostrophe in
// its own record. Serial number, store and packaging unit are left as they are.
void apostrophe_ersetzen(Zeileneingabe &e)
{
    for (QString *f : {&e.menge, &e.ean, &e.artikel_nr, &e.bezeichnung, &e.vk, &e.mwst_satz,
                       &e.verkartikel_nr, &e.einheit, &e.vk_brutto, &e.vk_gesamt_netto, &e.hinweis1,
                       &e.ek, &e.vk_gesamt, &e.hinweis2, &e.angebotsgebuehr, &e.verkaufsprovision,
                       &e.versandkosten, &e.beschaffungskosten, &e.startpreis})
        f->replace(QLatin1Char('\''), QChar(0x00B4));
}

// Computes the points afresh from the whole subtotal instead of adding the line's share, so it may
// run twice for one line, again after the discount. With a subtotal of 25.00 and 10 of turnover
// per point the result is 2.5, stored as "2,5". When the points are switched off or the turnover
// per point is missing or 0, the previous text stays.
void bonus_rechnen(Verkaufsstand &s)
{
    const QString pe = QStringLiteral("Programmeinstellungen");
    if (text::Val(Public::config_ini_lesen(pe, QStringLiteral("_Bonuspunkt_pro_Umsatz"))) != 1)
        return;
    // Turnover per point, as the settings store it; none or 0 gives no points.
    const auto je = posten::Dezimal::lesen(
        Public::config_ini_lesen(pe, QStringLiteral("Combo_Bonuspunkt_pro_Umsatz")));
    if (!je || *je == posten::Dezimal())
        return;
    s.bonuspunkte = QString::number(eingabezahl(s.summe).toDouble() / je->toDouble(), 'g', 15)
                        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// Turns the entry's texts into the row to be stored. mit_vpe is false for a discount line, which
// then carries no notes, an empty packaging unit and 0 pieces per unit. The row's id stays 0,
// since the table assigns it on insert, and the VAT amount is not taken from the entry but comes
// from summen_setzen.
TmpZeile tmpzeile(const Zeileneingabe &e, qint32 artikel_id, bool mit_vpe)
{
    TmpZeile z;
    z.menge = eingabegeld(e.menge);
    z.ean = e.ean;
    z.artikel_nr = e.artikel_nr;
    z.verkartikel_nr = e.verkartikel_nr;
    z.bezeichnung = e.bezeichnung;
    z.vk = eingabegeld(e.vk);
    z.vk_brutto = eingabegeld(e.vk_brutto);
    z.vk_gesamt = eingabegeld(e.vk_gesamt);
    z.vk_gesamt_netto = eingabegeld(e.vk_gesamt_netto);
    z.mwst_satz = eingabegeld(e.mwst_satz);
    z.angebotsgebuehr = eingabegeld(e.angebotsgebuehr);
    z.verkaufsprovision = eingabegeld(e.verkaufsprovision);
    z.versandkosten = eingabegeld(e.versandkosten);
    z.beschaffungskosten = eingabegeld(e.beschaffungskosten);
    z.startpreis = eingabegeld(e.startpreis);
    z.art_id = artikel_id;
    z.einzelne_sn = e.einzelne_sn;
    z.lagerort = e.lagerort;
    z.ek = eingabegeld(e.ek);
    z.einheit = e.einheit;
    if (mit_vpe) {
        z.hinweis1 = e.hinweis1;
        z.hinweis2 = e.hinweis2;
        z.vpe = e.vpe;
        z.vpe_menge = eingabegeld(e.vpe_menge);
    } else {
        z.vpe.clear();
        z.vpe_menge = text::Currency();
    }
    // The totals by the line rule, whatever the window's total boxes held.
    summen_setzen(z);
    return z;
}

// The subtotal with the line's gross total.
void summe_erhoehen(Verkaufsstand &s, const Zeileneingabe &e)
{
    // Builds the row just to get its gross total by the line rule, so the subtotal does not depend
    // on the window's total boxes. A discount line has a negative price and lowers the subtotal:
    // 20.00 with a discount of 2.00 on one piece becomes 18.00.
    const text::Currency summe = eingabegeld(s.summe) + tmpzeile(e, 0, true).vk_gesamt;
    s.summe = Public::betrag_formatieren(summe.rounded(2).toText());
}

// --- A typed article -------------------------------------------------------------------------

enum class Artikelwahl { frei, angelegt, suche, abgelehnt };

// Inserts the typed article and returns its ID. The defaults are filled into the caller's entry
// and not into a copy, so what is set here for empty boxes also goes on into the sale's line.
qint32 artikel_anlegen(Zeileneingabe &e, bool automatisch)
{
    if (automatisch) {
        for (QString *f :
             {&e.ean, &e.vk, &e.vk_brutto, &e.vk_gesamt_netto, &e.vk_gesamt, &e.mwst_satz})
            *f = null_wenn_null(*f);
    } else {
        for (QString *f : {&e.ean, &e.vk, &e.vk_brutto, &e.vk_gesamt_netto, &e.ek, &e.vk_gesamt})
            if (f->isEmpty())
                *f = QStringLiteral("0.00");
        if (e.mwst_satz.isEmpty())
            e.mwst_satz = QStringLiteral("0");
        e.ek = Public::betrag_formatieren(e.ek);
    }
    for (QString *f : {&e.angebotsgebuehr, &e.verkaufsprovision, &e.versandkosten,
                       &e.beschaffungskosten, &e.startpreis})
        *f = punkt_oder_null(*f);
    QString spalten = QStringLiteral("EAN, Artikel_Nr, Artikel_Bezeichnung, VK, MwSt_Satz, "
                                     "VK_brutto, Angebotsgebuehr, Verkaufsprovision, "
                                     "Versandkosten, Beschaffungskosten");
    // The order must follow the column list above, and a value appended here needs its column
    // there. The placeholders are counted from this list: ten for an article the user agreed to,
    // eleven for an automatic one.
    QVariantList werte = {e.ean,
                          e.artikel_nr,
                          e.bezeichnung,
                          eingabegeld(e.vk).toVariant(),
                          eingabegeld(e.mwst_satz).toVariant(),
                          eingabegeld(e.vk_brutto).toVariant(),
                          eingabegeld(e.angebotsgebuehr).toVariant(),
                          eingabegeld(e.verkaufsprovision).toVariant(),
                          eingabegeld(e.versandkosten).toVariant(),
                          eingabegeld(e.beschaffungskosten).toVariant()};
    if (automatisch) {
        // Marks articles created without a question, so that they can be found later by their
        // category.
        spalten += QStringLiteral(", Kategorie1");
        werte << QStringLiteral("automatisch durch Lagerverkauf");
    }
    QString marken = QStringLiteral("?");
    for (int i = 1; i < werte.size(); ++i)
        marken += QStringLiteral(", ?");
    // A connection of its own, outside the line's transaction, which begins much later in
    // zeile_erfassen. The article therefore stays even when the stock check is declined or the
    // line cannot be written. The identity query has to run on this same connection, because
    // @@IDENTITY belongs to the session.
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("INSERT INTO Artikel (") + spalten + QStringLiteral(") VALUES (")
                  + marken + QLatin1Char(')'),
              werte);
    // The key of this row, never that of a namesake.
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT @@IDENTITY"));
    // Without a returned key the ID is 0, and the line is then stored like a free one.
    return rs.Eof() ? 0 : static_cast<qint32>(rs.Fields(0).Value().toLongLong());
}

// A new article keeps the article window's rule and message: no sale price below 0, a return is
// a cancellation. The message when the line's prices break it.
std::optional<QString> neuer_artikel_abgelehnt(const Zeileneingabe &e)
{
    // Fills in just the two sale prices and leaves the other fields at their defaults, so the
    // article window's check decides on the prices of this line.
    artikel::Artikelfelder felder;
    felder.at(artikel::feld::VK) = e.vk;
    felder.at(artikel::feld::VK_brutto) = e.vk_brutto;
    if (const std::optional<artikel::Feldfehler> fehler = artikel::felder_pruefen(felder))
        return fehler->meldung;
    return std::nullopt;
}

// Checks before inserting: when the prices are refused, the user sees why, nothing is written and
// artikel_id keeps its value. Database errors are not caught here but reach zeile_erfassen.
bool neuen_artikel_anlegen(Zeileneingabe &e, bool automatisch, qint32 &artikel_id)
{
    if (const std::optional<QString> meldung = neuer_artikel_abgelehnt(e)) {
        forms::MsgBox(*meldung, forms::vbExclamation, QStringLiteral("Artikel speichern"));
        return false;
    }
    artikel_id = artikel_anlegen(e, automatisch);
    return true;
}

bool freie_zeile_frage()
{
    return forms::MsgBox(QStringLiteral("Der Artikel existiert nicht in der Datenbank und wurde "
                                        "auch nicht neu aufgenommen.\r\rSoll er trotzdem "
                                        "übernommen werden?"),
                         forms::vbYesNo, QStringLiteral("Hinweis"))
        == forms::vbYes;
}

// Decides what becomes of a name typed without choosing an article. When similar articles exist,
// up to three questions follow: take one of them (suche), create the entry as a new article
// (angelegt), or sell it as a free line (frei). Three times no gives abgelehnt. When there are
// none, the setting decides between creating it at once and asking about a free line. artikel_id
// changes only when an article is created.
Artikelwahl artikel_klaeren(Zeileneingabe &e, qint32 &artikel_id)
{
    const QString name = e.bezeichnung.trimmed();
    QString muster = name;
    // In a LIKE pattern an opening bracket can start a set of characters, so "Kabel [rot]" would
    // not look for the brackets themselves. Only the search pattern is changed; the name in the
    // entry keeps its brackets.
    muster.replace(QLatin1Char('['), QLatin1Char('<')).replace(QLatin1Char(']'), QLatin1Char('>'));
    QString liste;
    {
        // The connection and its result live in this inner block, so both are gone before the
        // questions below wait for the user.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID, Artikel_Bezeichnung FROM Artikel "
                                                     "WHERE Artikel_Bezeichnung LIKE ?"),
                                      {QString(QLatin1Char('%') + muster + QLatin1Char('%'))});
        for (; !rs.Eof(); rs.MoveNext())
            liste += rs.Fields(0).Value().toString() + QStringLiteral("   |  ")
                + rs.Fields(1).Value().toString() + QLatin1Char('\r');
    }
    if (!liste.isEmpty()) {
        if (forms::MsgBox(QStringLiteral("Es wurde ein - oder mehrere ähnliche Artikel in der "
                                         "Datenbank gefunden.\n\nMöchten Sie einen dieser bereits "
                                         "exisitierenden Artikel aus der Artikeldatenbank "
                                         "übernehmen? \n\n")
                              + liste
                              + QStringLiteral("Möchten Sie einen dieser Artikel übernehmen?"),
                          forms::vbYesNo, QStringLiteral("Artikelauswahl"))
            == forms::vbYes)
            return Artikelwahl::suche;
        if (forms::MsgBox(QStringLiteral("Es wurde kein Artikel ausgewählt.\r\rSoll die Ihre "
                                         "aktuelle Eingabe als neuer Artikel angelegt werden?"),
                          forms::vbYesNo, QStringLiteral("Artikel speichern"))
            == forms::vbYes)
            return neuen_artikel_anlegen(e, false, artikel_id) ? Artikelwahl::angelegt
                                                               : Artikelwahl::abgelehnt;
        return freie_zeile_frage() ? Artikelwahl::frei : Artikelwahl::abgelehnt;
    }
    // Val yields 0 for an empty text, so a setting without a value counts as 0, and the article is
    // created without a question.
    if (text::Val(Public::config_ini_lesen(
            QStringLiteral("Lagerverkauf"),
            QStringLiteral("Neue_Artikel_nicht_Automatisch_speichern_Lagerverkauf")))
        == 0)
        return neuen_artikel_anlegen(e, true, artikel_id) ? Artikelwahl::angelegt
                                                          : Artikelwahl::abgelehnt;
    return freie_zeile_frage() ? Artikelwahl::frei : Artikelwahl::abgelehnt;
}

// --- Shipping proposal of the line -----------------------------------------------------------

void versand_vorschlagen(Zeileneingabe &e, Verkaufsstand &s, qint32 artikel_id)
{
    // Works on the normalised entry and on the caller's working copy of the sale's state. The two
    // parts are independent settings: the flat rate per article changes the line's shipping costs,
    // the weight is merely added up for the sale.
    const QString pe = QStringLiteral("Programmeinstellungen");
    if (text::Val(
            Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf")))
        != 1)
        return;
    const QString je_artikel = QStringLiteral("Versandkosten_vorschlagen_nach_Menge_kosten");
    // No rate when the proposal by quantity is switched off; the question is then skipped and the
    // entered shipping costs stay.
    const std::optional<posten::Dezimal> satz =
        text::Val(Public::config_ini_lesen(pe,
                                           QStringLiteral("Versandkosten_vorschlagen_nach_"
                                                          "Menge")))
            == 1
        ? versandbetrag_lesen(je_artikel, Public::config_ini_lesen(pe, je_artikel))
        : std::nullopt;
    if (satz) {
        const QString kopf = QStringLiteral("Laut Voreinstellung soll die Versandkostenpauschale "
                                            "pro Artikel (")
            + satz->deutsch() + QLatin1Char(' ') + Public::Waehrung_Kurzname
            + QStringLiteral(") automatisch berechnet werden.\r");
        const QString titel = QStringLiteral("Versandkosten für diesen Artikel");
        bool setzen = false;
        // With nothing entered, or the flat rate itself, there is no amount of the user's to lose,
        // so the automatic takeover may act without asking. An amount that differs is put to the
        // user even when automatic takeover is on.
        if (e.versandkosten == QLatin1String("0") || eingabezahl(e.versandkosten) == *satz) {
            setzen = s.versandkosten_auto_uebernahme
                || forms::MsgBox(kopf
                                     + QStringLiteral("Soll die aktuelle Eingabe mit der "
                                                      "vorgegebenen Pauschale gesetzt werden?"),
                                 forms::vbYesNo, titel)
                    == forms::vbYes;
        } else {
            setzen =
                forms::MsgBox(kopf
                                  + QStringLiteral(" Für diesen Artikel wurde jedoch bereits "
                                                   "ein abweichender Betrag eingegeben.\r\r"
                                                   "Soll die aktuelle Eingabe (")
                                  + e.versandkosten + QLatin1Char(' ') + Public::Waehrung_Kurzname
                                  + QStringLiteral(") mit der vorgegebenen Pauschale "
                                                   "überschrieben werden?"),
                              forms::vbYesNo, titel)
                == forms::vbYes;
        }
        // The rate applies per piece: with 3 pieces at 4.90 the line gets 14.70.
        if (setzen)
            e.versandkosten = eingabezahl(e.menge).mal(*satz).text();
    }
    if (text::Val(
            Public::config_ini_lesen(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht")))
            == 1
        && artikel_id > 0) {
        // An article without a weight adds none.
        const QString gewicht = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Gewicht_brutto FROM Artikel WHERE ID = ")
            + QString::number(artikel_id));
        // The weight is multiplied by the quantity and added to what earlier lines brought: 2
        // pieces of 1.5 raise the total by 3. Free lines have ID 0 and are left out by the
        // condition above.
        s.gesamtgewicht += eingabezahl(gewicht).mal(eingabezahl(e.menge)).toDouble();
    }
}

// --- The discount line -----------------------------------------------------------------------

std::optional<Zeileneingabe> rabattzeile(const Zeileneingabe &artikel)
{
    // Builds the discount as an entry of its own, so that it passes through the same normalising,
    // subtotal and row building as the article line. It expects the article's entry already
    // normalised. None when no discount is chosen or when it comes to 0.00.
    if (!mit_rabatt(artikel))
        return std::nullopt;
    const QString rabatt = QString(artikel.rabatt).replace(QLatin1Char(','), QLatin1Char('.'));
    QString brutto = artikel.vk_brutto;
    QString netto = QStringLiteral("0");
    const QString betrag = Public::betrag_formatieren(Public::rabatt_betrag_berechnen(
        QStringLiteral("BRUTTO"),
        artikel.rabatt_prozent ? QStringLiteral("PROZENT") : QStringLiteral("FESTBETRAG"), rabatt,
        brutto, netto));
    if (betrag == QLatin1String("0.00"))
        return std::nullopt;
    // The quantity is the article's, because the discount is worked out on one unit's gross price.
    // With 10 % on 20.00 and a quantity of 3, the line reads "Rabatt 10 %", quantity 3, gross unit
    // price -2.00.
    Zeileneingabe r;
    r.menge = artikel.menge;
    r.lagerort = artikel.lagerort;
    r.mwst_satz = artikel.rabatt_mwst_satz;
    r.bezeichnung = QStringLiteral("Rabatt ") + rabatt + QLatin1Char(' ') + artikel.rabatt_zeichen;
    r.vk_brutto = QStringLiteral("-") + betrag;
    r.ek = QStringLiteral("0.00");
    // The leave-field step of the window: net unit price from the gross one (the totals follow
    // by the line rule when the line is written).
    QString b = r.vk_brutto;
    QString n;
    QString satz = r.mwst_satz;
    QString m;
    qint16 stellen = 0;
    r.vk = Public::netto_brutto_rechnen(QStringLiteral("suche_netto"), b, n, satz, m, stellen);
    if (r.vk.isEmpty())
        r.vk = QStringLiteral("0.00");
    return r;
}

// The commit of the line failed: its answer may be lost while the line is stored. A look on a
// new connection for its ID (and the discount line's) tells what is true (logged; the user hears
// it from zeile_erfassen).
Zeilenergebnis::Ausgang nach_verlorenem_commit(const QString &tabelle,
                                               const Zeilenergebnis &ergebnis,
                                               const ado::Error &commitfehler)
{
    using Ausgang = Zeilenergebnis::Ausgang;
    const QString stelle = QStringLiteral(" (Tabelle ") + tabelle + QStringLiteral(", ID ")
        + QString::number(ergebnis.zeile_id) + QStringLiteral("): ") + commitfehler.description;
    // Starts as the commit's error, so the last log entry below has a number and a text even if
    // the look leaves it unchanged.
    ado::Error fehler = commitfehler;
    switch (Public::nach_verlorenem_commit_suchen(
        [&](ado::Connection &v) {
            // One hit is enough, since both lines were written in one transaction. Without a
            // discount line the article line's ID fills both places, which keeps the statement the
            // same for either case.
            ado::Recordset rs = v.Execute(
                Public::wartend_lesen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle
                                      + QStringLiteral(" WHERE ID IN (?, ?)")),
                {ergebnis.zeile_id, ergebnis.rabatt_id ? ergebnis.rabatt_id : ergebnis.zeile_id});
            return !rs.Eof() && rs.Fields(0).Value().toLongLong() > 0;
        },
        fehler)) {
    case Public::Nachschau::gefunden:
        Public::fehler_protokollieren(commitfehler.number,
                                      QStringLiteral("Antwort auf das Speichern der Zeile "
                                                     "verloren, die Zeile ist aber gespeichert")
                                          + stelle,
                                      zeilenmodul);
        // zeile_erfassen then goes on as after a normal commit: the list is read again and the
        // sale's state is taken over.
        return Ausgang::geschrieben;
    case Public::Nachschau::nicht_gefunden:
        Public::fehler_protokollieren(
            commitfehler.number, QStringLiteral("Zeile nicht übernommen") + stelle, zeilenmodul);
        return Ausgang::fehlgeschlagen;
    // Leaves the switch for the log entry below, which records the commit's error together with
    // the result of the look.
    case Public::Nachschau::unbekannt:
        break;
    }
    Public::fehler_protokollieren(fehler.number,
                                  QStringLiteral("Ob die Zeile gespeichert wurde, ist unbekannt")
                                      + stelle + QStringLiteral("; Nachschauen: ")
                                      + fehler.description,
                                  zeilenmodul);
    return Ausgang::unbekannt;
}

} // namespace

std::optional<posten::Dezimal> feldzahl(const QString &text)
{
    if (const auto wert = eingabe::gezeigte_zahl_lesen(text))
        return posten::Dezimal::aus_currency(*wert);
    return std::nullopt;
}

// Runs in three stages: check and questions, then the figures, then the writing. The first two
// work on copies of the entry (e) and of the sale's state (s), so an early return or an error
// leaves the caller's subtotal, points and weight as they were.
Zeilenergebnis zeile_erfassen(const QString &tabelle, const Zeileneingabe &eingabe,
                              Verkaufsstand &stand, const std::function<void()> &liste)
{
    using Ausgang = Zeilenergebnis::Ausgang;
    Zeilenergebnis ergebnis;
    ergebnis.eingabe = eingabe;
    ergebnis.artikel_id = eingabe.artikel_id;
    // Without a table no sale is open: the result keeps its default abgelehnt, and no message
    // appears.
    if (tabelle.isEmpty())
        return ergebnis;
    Zeileneingabe e = eingabe;
    if (const std::optional<QString> meldung = eingabe_pruefen(e)) {
        forms::MsgBox(*meldung, forms::vbExclamation, zeile_zahl_titel);
        ergebnis.ausgang = Ausgang::keine_zahl;
        return ergebnis;
    }
    try {
        qint32 artikel_id = eingabe.artikel_id.value_or(0);
        // Tests whether an ID is given, not whether it is above 0. An entry that arrives with ID 0
        // counts as settled, a free line, and is not asked about again.
        if (!eingabe.artikel_id) {
            if (e.bezeichnung.trimmed().isEmpty()) {
                forms::MsgBox(QStringLiteral("Artikelbezeichnung darf nicht leer sein!"),
                              forms::vbExclamation,
                              QStringLiteral("Speichern abgebrochen - Kein Artikel ausgewählt"));
                ergebnis.ausgang = Ausgang::kein_name;
                return ergebnis;
            }
            switch (artikel_klaeren(e, artikel_id)) {
            case Artikelwahl::suche:
                ergebnis.ausgang = Ausgang::artikelsuche;
                ergebnis.suchtext = eingabe.bezeichnung;
                return ergebnis;
            case Artikelwahl::abgelehnt:
                ergebnis.ausgang = Ausgang::abgelehnt;
                return ergebnis;
            case Artikelwahl::angelegt:
                // Recorded at once because the article now exists whatever happens to the line. A
                // repeat with this ID skips artikel_klaeren and does not create the article a
                // second time.
                ergebnis.artikel_id = artikel_id;
                ergebnis.eingabe = e;
                break;
            case Artikelwahl::frei:
                break;
            }
        }
        if (text::Val(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                               QStringLiteral("Bestandspflege_Lagerverkauf")))
                == 1
            && !artikel::lager_bestand_pruefen(QString::number(artikel_id), e.lagerort)) {
            ergebnis.ausgang = Ausgang::bestand_abgelehnt;
            return ergebnis;
        }
        // The order of the next steps matters. Normalising comes first, because the shipping
        // proposal looks for "0" and the discount starts from the normalised gross price. The
        // subtotal must be raised before the points, which are computed from it.
        Verkaufsstand s = stand;
        normalisieren(e, false);
        apostrophe_ersetzen(e);
        summe_erhoehen(s, e);
        versand_vorschlagen(e, s, artikel_id);
        bonus_rechnen(s);
        std::optional<Zeileneingabe> rabatt = rabattzeile(e);
        if (rabatt) {
            normalisieren(*rabatt, true);
            apostrophe_ersetzen(*rabatt);
        }
        Ausgang ausgang = Ausgang::geschrieben;
        {
            // From the lock taken again to the window's list, a file another program holds
            // locked, or a server that does not answer, keeps the line waiting no longer than a
            // booking; the questions are asked before.
            const ado::WaitBound frist(Public::buchung_wartegrenze);
            tmp_sperre_halten(tabelle);
            std::optional<ado::Error> commitfehler;
            {
                // The line and its discount line stand or fall together.
                auto transaktion = Public::transaktion_beginnen();
                // The IDs are set before the commit because nach_verlorenem_commit needs them to
                // look for the lines. They can therefore be filled although nothing was stored,
                // and count only together with the outcome geschrieben.
                ergebnis.zeile_id = zeile_einfuegen(tabelle, tmpzeile(e, artikel_id, true));
                if (rabatt) {
                    // The subtotal already contains the article line, and the discount's negative
                    // total is added to it. One piece at 20.00 with 10 % off, as the first line of
                    // a sale, takes it to 20.00 and then to 18.00; at 10 per point the points go
                    // from "2" to "1,8".
                    summe_erhoehen(s, *rabatt);
                    bonus_rechnen(s);
                    ergebnis.rabatt_id = zeile_einfuegen(tabelle, tmpzeile(*rabatt, 0, false));
                }
                // Caught apart from the other errors: a failed insert never reaches the commit,
                // while a failed commit leaves open whether the lines are stored. The error is
                // kept and dealt with after this block.
                try {
                    transaktion->Commit();
                } catch (const ado::Error &fehler) {
                    commitfehler = fehler;
                }
            }
            // The transaction's session and file lock are gone before the look.
            if (commitfehler)
                ausgang = nach_verlorenem_commit(tabelle, ergebnis, *commitfehler);
            if (ausgang == Ausgang::geschrieben && liste)
                liste();
        }
        // Stands outside the block with the time bound, so the time the user takes to read the
        // message does not count against it.
        if (ausgang != Ausgang::geschrieben) {
            forms::MsgBox(ausgang == Ausgang::unbekannt ? zeile_ausgang_unbekannt
                                                        : zeile_fehlgeschlagen,
                          forms::vbExclamation);
            ergebnis.ausgang = ausgang;
            return ergebnis;
        }
        // The one place where the sale's state changes, reached only once the lines count as
        // stored.
        stand = s;
        ergebnis.eingabe = e;
        ergebnis.artikel_id = artikel_id;
        ergebnis.ausgang = Ausgang::geschrieben;
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(
            fehler.number, QStringLiteral("Zeile nicht übernommen: ") + fehler.description,
            zeilenmodul);
        forms::MsgBox(
            Public::meldung_mit_ursache(zeile_fehlgeschlagen, Public::fehlerursache(fehler)),
            forms::vbExclamation);
        ergebnis.ausgang = Ausgang::fehlgeschlagen;
    }
    return ergebnis;
}

} // namespace verkauf
