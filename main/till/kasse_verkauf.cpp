/*
 * Holds the open sale of the till: the entry fields of the position being typed, the finished
 * lines and their total. Input goes into the fields, felder_berechnen derives the other unit price
 * and the totals, and uebernehmen checks the entry and turns it into one or more lines. A line is
 * kept twice, as grid texts in zeilen_ and as exact values in werte_; both lists must keep the
 * same length and order, because sums are computed from the values. A change to the lines is
 * followed by summe_neu, and after that the pole display is told.
 */
#include "main/till/kasse_verkauf.h"

#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <cmath>

namespace kasse {

namespace {

const QString leer_preis = QStringLiteral("0.00");

// Blanks before a display value so that it ends at the display's right edge; none when it does
// not fit.
QString fuellung(qsizetype anzahl)
{
    return QString(std::max<qsizetype>(0, anzahl), QLatin1Char(' '));
}

} // namespace

// Val reads the leading number, so "12,5" gives 12.5 and text without a number gives 0. Use
// feldwert where unreadable input must be told apart from zero.
double zahl(const QString &text)
{
    return text::Val(Public::komma_zu_punkt(text));
}

// Rounds half to even: 0.125 gives 0.12 and 0.135 gives 0.14. 1.005 times 100 is slightly below
// 100.5 in binary; rounding to six places first makes it a true half, which then goes to the even
// 1.00. Because of floor, negative values work the same way: -0.125 gives -0.12. Adding 0.0 turns
// a negative zero into a plain one.
double runden2(double wert)
{
    // Cents, with the noise of the binary fraction taken off first.
    const double cent = std::round(wert * 100.0 * 1e6) / 1e6;
    double ganz = std::floor(cent);
    const double rest = cent - ganz;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0))
        ganz += 1;
    return ganz / 100.0 + 0.0;
}

// At most four decimals, without trailing zeros: 2.5 gives "2.5" and 10 gives "10". The loop stops
// once the point is gone, so the zero of "10" stays. A tiny negative value would end as "-0" and
// is returned as "0".
QString zahltext(double wert)
{
    QString t = QString::number(wert, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// The stored form of money: two decimals, a point and no grouping, for example "1234.50". Fields
// and grid rows hold this form, and comparisons with leer_preis rely on it.
QString betrag(text::Currency wert)
{
    return wert.rounded(2).toGermanText(2, false).replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<posten::Dezimal> eingabe_lesen(const QString &text)
{
    if (const auto c = eingabe::zahl_lesen(text))
        return posten::Dezimal::aus_currency(*c);
    return std::nullopt;
}

std::optional<posten::Dezimal> eigene_zahl_lesen(const QString &text)
{
    if (const auto c = eingabe::gezeigte_zahl_lesen(text))
        return posten::Dezimal::aus_currency(*c);
    return std::nullopt;
}

// Returns a message when the quantity is out of range and nothing when it is fine. Both limits are
// themselves allowed, and negative quantities pass down to the negative limit.
std::optional<QString> menge_ausser_grenzen(const posten::Dezimal &menge, const QString &text)
{
    const posten::Dezimal grenze = posten::Dezimal::ganz(hoechstmenge);
    if (menge <= grenze && menge >= -grenze)
        return std::nullopt;
    return eingabe::zahlenfeld_meldung(name_menge, text, 0, static_cast<double>(hoechstmenge));
}

// Unreadable or empty text counts as 0 here, so callers cannot see a bad value. It suits optional
// amounts such as purchase price, shipping and deposit.
text::Currency betrag_oder_null(const QString &text)
{
    return eigene_zahl_lesen(text).value_or(posten::Dezimal()).als_currency();
}

QString zellentext(int spalte, const QString &gespeichert)
{
    if (spalte == sp_Menge || spalte == sp_VPE_Menge) {
        // Only a quantity with a decimal point is rewritten, so "2.5" is shown in German form
        // while "3" and unreadable text stay as stored.
        const std::optional<posten::Dezimal> menge = posten::Dezimal::lesen(gespeichert);
        return menge && gespeichert.contains(u'.') ? menge->deutsch() : gespeichert;
    }
    const std::optional<text::Currency> wert = text::Currency::fromText(gespeichert);
    switch (spalte) {
    case sp_netto:
    case sp_brutto:
    case sp_Gesamt:
    case sp_Gesamt_netto:
    case sp_Versand:
    case sp_EK:
        // Money with every place it has: a price set to 10.084 shows as 10,084.
        return wert ? eingabe::geld_zeigen(*wert, false) : gespeichert;
    case sp_MwSt:
        return wert ? wert->toGermanText(2, false) : gespeichert;
    default:
        return gespeichert;
    }
}

// Fills the number columns of a grid row from the exact values, so text and value of a line cannot
// drift apart. Both zeile_schreiben and zeile_ersetzen go through here; columns such as name, EAN
// and notes are left untouched.
void zahlen_eintragen(Zeile &z, const posten::Zeile &w, bool mwst_auf_gesamtpreis)
{
    z[sp_Artikel_ID] = w.artikel_id > 0 ? QString::number(w.artikel_id) : QString();
    z[sp_Lager] = w.lager;
    z[sp_SN] = w.seriennummer;
    const posten::Summen s = w.summen(mwst_auf_gesamtpreis);
    // The price as set shows every decimal it has; the other side shows cents.
    const QString gesetzt = Public::betrag_formatieren(w.preis.toText());
    // Only the side the price was set on keeps its full decimals. A gross price of 11.90 at 19 %
    // gives 10.00 in the net column.
    const bool brutto = w.basis == posten::Basis::brutto;
    z[sp_Menge] = w.menge.text();
    z[sp_netto] = brutto ? betrag(w.einzel_netto(2)) : gesetzt;
    z[sp_brutto] = brutto ? gesetzt : betrag(w.einzel_brutto(2));
    z[sp_Gesamt] = betrag(s.brutto);
    z[sp_Gesamt_netto] = betrag(s.netto);
    z[sp_MwSt] = Public::betrag_formatieren(w.satz.text());
    z[sp_VPE_Menge] = w.vpe_menge.text();
}

posten::Belegsummen Verkauf::belegsummen() const
{
    return posten::beleg_rechnen(werte_, einstellungen.mwst_auf_gesamtpreis);
}

// Must run after each change to werte_, because summe_text, bonuspunkte and the pole display read
// the cached total.
void Verkauf::summe_neu()
{
    summe_ = belegsummen().gesamt.brutto;
}

// Stores the text and also notes it as typed. That note decides how feldwert reads the field and
// whether anzeige shows it unformatted; text assigned straight to feld lacks it.
void Verkauf::eintippen(int index, const QString &text)
{
    if (index < 0 || index >= feldzahl)
        return;
    feld[index] = text;
    getippt_.eintippen(index, text);
}

std::optional<posten::Dezimal> Verkauf::feldwert(int index) const
{
    if (const auto c = getippt_.lesen(index, feld[index]))
        return posten::Dezimal::aus_currency(*c);
    return std::nullopt;
}

bool geldfeld(int f)
{
    switch (f) {
    case f_VK:
    case f_VK_brutto:
    case f_Gesamt_netto:
    case f_EK:
    case f_Gesamt:
    case f_Versandkosten:
        return true;
    default:
        return false;
    }
}

QString Verkauf::anzeige(int index) const
{
    if (index < 0 || index >= feldzahl)
        return {};
    const QString &text = feld[index];
    // Text the cashier is typing is returned as it is, so it does not change under the cursor.
    // Money set by the program is formatted for display.
    if (!geldfeld(index) || getippt_.getippt(index, text))
        return text;
    // Without grouping, as the grid, the totals and the payment show money.
    return eingabe::geld_zeigen(text, false);
}

// Text equal to what is displayed is not written back. Otherwise leaving a box untouched would
// replace the stored "10.08" by its display form "10,08".
void Verkauf::aus_anzeige(int index, const QString &text)
{
    if (index < 0 || index >= feldzahl || text == anzeige(index))
        return;
    feld[index] = text;
}

// Builds the exact line from the fields as they stand. The price comes from the side in basis_, so
// felder_berechnen has to have set that side first; the other unit price is ignored.
posten::Zeile Verkauf::eingabewert() const
{
    // What cannot be read shows as 0 while it is typed; uebernehmen refuses it.
    const auto wert = [this](int f) {
        return feldwert(f).value_or(posten::Dezimal());
    };
    posten::Zeile w;
    // An empty quantity means one piece, whereas an unreadable one counts as 0 like the other
    // numbers.
    w.menge = feld[f_Menge].trimmed().isEmpty() ? posten::Dezimal::ganz(1) : wert(f_Menge);
    w.basis = basis_;
    w.preis = wert(basis_ == posten::Basis::brutto ? f_VK_brutto : f_VK).als_currency();
    w.satz = wert(f_MwSt);
    w.vpe_menge = VPE_Menge;
    w.artikel_id = ARTIKEL_ID.trimmed().toLongLong();
    w.lager = Lager;
    w.seriennummer = feld[f_SN];
    return w;
}

// Returns the first field that blocks the entry, with its message, or nothing. Empty fields pass
// the loop; the quantity limit and the missing tax rate are tested afterwards, so an unreadable
// number is reported before either.
std::optional<Eingabefehler> Verkauf::eingabe_pruefen() const
{
    const std::pair<int, const QString *> felder[] = {{f_Menge, &name_menge},
                                                      {f_VK, &name_netto},
                                                      {f_VK_brutto, &name_brutto},
                                                      {f_MwSt, &name_mwst},
                                                      {f_Versandkosten, &name_versand}};
    for (const auto &[f, name] : felder)
        if (!feld[f].trimmed().isEmpty() && !feldwert(f))
            return Eingabefehler {f, eingabe::zahlenfeld_meldung(*name, feld[f])};
    // Text that cannot be read was already refused above, so this step deals with the size alone.
    if (const auto menge = eingabe_lesen(feld[f_Menge]))
        if (const auto zu_gross = menge_ausser_grenzen(*menge, feld[f_Menge]))
            return Eingabefehler {f_Menge, *zu_gross};
    // A line without a rate would be booked at 0 %: it waits until one is chosen.
    if (feld[f_MwSt].trimmed().isEmpty() && hat_position())
        return Eingabefehler {f_MwSt, eingabe::zahlenfeld_meldung(name_mwst, feld[f_MwSt])};
    return std::nullopt;
}

Anzeige zahlungsanzeige(const text::Currency &gegeben, const text::Currency &zurueck)
{
    // Both lines are 20 characters wide: a label of 9 plus 11 for the amount, and a label of 8
    // plus 12. "50,00" therefore gets 6 blanks in the first line. A longer amount gets none and
    // makes the line longer.
    Anzeige a;
    a.text1 = QStringLiteral("Gegeben:");
    a.wert1 = gegeben.rounded(2).toGermanText(2, false);
    a.text2 = QStringLiteral("Zurück:");
    a.wert2 = zurueck.rounded(2).toGermanText(2, false);
    a.zeile1 = QStringLiteral("Gegeben: ") + fuellung(11 - a.wert1.size()) + a.wert1;
    a.zeile2 = QStringLiteral("Zurück: ") + fuellung(12 - a.wert2.size()) + a.wert2;
    return a;
}

QString Verkauf::summe_text() const
{
    return eingabe::geld_zeigen(summe_, false);
}

QString Verkauf::bonuspunkte() const
{
    // A turnover of 0 per point would divide by zero and counts as no points. The quotient is not
    // cut to whole points: a total of 25 at 10 per point is 2.5.
    if (!einstellungen.bonuspunkte || einstellungen.umsatz_pro_bonuspunkt == 0)
        return QStringLiteral("0");
    return text::CStr(summe_.toDouble() / einstellungen.umsatz_pro_bonuspunkt);
}

// Lines, values and total are emptied together so that they still match. Name and prices of the
// article being entered are not touched here.
void Verkauf::neu()
{
    zeilen_.clear();
    werte_.clear();
    summe_ = {};
    VPE_Menge = posten::Dezimal::ganz(1);
    feld[f_Menge] = QStringLiteral("1");
    feld[f_MwSt] = erster_mwst_satz;
    feld[f_SN].clear();
    feld[f_Versandkosten] = QStringLiteral("0");
    feld[f_Bild].clear();
    feld[f_Kunde_Bild].clear();
    Bestand.clear();
}

// Call it after a field changed, with that field's index. Quantity and gross price make gross the
// leading side, net price and tax rate make net the leading side. Another index, such as f_Gesamt,
// leaves the unit prices alone and just renews the two totals.
void Verkauf::felder_berechnen(int index)
{
    QString &menge = feld[f_Menge];
    if (menge.trimmed().isEmpty())
        menge = QStringLiteral("1");
    // The side the index names is the price as set; the other unit price is shown in cents.
    if (index == f_Menge || index == f_VK_brutto || index == f_VK || index == f_MwSt) {
        const bool brutto = index == f_Menge || index == f_VK_brutto;
        basis_ = brutto ? posten::Basis::brutto : posten::Basis::netto;
        const posten::Zeile w = eingabewert();
        QString &andere = feld[brutto ? f_VK : f_VK_brutto];
        // A zero price leaves the other side empty instead of "0.00". At a rate of -100 % or lower
        // the factor between net and gross is zero or negative, so no counterpart is computed.
        if (w.preis == text::Currency() || w.satz <= -posten::Dezimal::ganz(100))
            andere.clear();
        else
            andere = betrag(brutto ? w.einzel_netto(2) : w.einzel_brutto(2));
    }
    // The entry is read again because the side may have changed above. The totals replace whatever
    // a caller put into these two fields.
    const posten::Summen s = eingabewert().summen(einstellungen.mwst_auf_gesamtpreis);
    feld[f_Gesamt_netto] = betrag(s.netto);
    feld[f_Gesamt] = betrag(s.brutto);
}

// The quantity is deliberately not in the list: the discount and deposit lines that
// position_abschliessen writes next need the quantity of the article. The tax rate returns to the
// first rate, VPE_Menge to 1 and the leading side to gross.
void Verkauf::artikelfelder_leeren()
{
    for (int i : {f_EAN, f_Artikel_Nr, f_Bezeichnung, f_VK, f_MwSt, f_VK_brutto, f_Gesamt_netto,
                  f_SN, f_EK, f_Gesamt, f_Bild, f_Einheit, f_Versandkosten, f_Hinweis1, f_Hinweis2})
        feld[i].clear();
    feld[f_MwSt] = erster_mwst_satz;
    ARTIKEL_ID.clear();
    Bestand.clear();
    VPE_Menge = posten::Dezimal::ganz(1);
    basis_ = posten::Basis::brutto;
}

bool Verkauf::hat_position() const
{
    const QString &netto = feld[f_VK];
    // A name alone is enough, and so is a net price other than empty or "0.00". The gross price is
    // not looked at, so the net one must have been derived before.
    return !feld[f_Bezeichnung].isEmpty() || !(netto.isEmpty() || netto == leer_preis);
}

// Takes the entry into the sale. The checks come first, and a refusal by them leaves the fields as
// they were, so the cashier can correct the entry.
Uebernahme Verkauf::uebernehmen()
{
    // An article whose price choice was cancelled keeps both prices empty: it is not sold at 0.
    if (zahl(ARTIKEL_ID) > 0 && feld[f_VK].trimmed().isEmpty()
        && feld[f_VK_brutto].trimmed().isEmpty())
        return Uebernahme::preis_fehlt;
    // Has to come before the calculation, which would treat an unreadable number as 0.
    if (eingabe_pruefen())
        return Uebernahme::keine_zahl;
    // Makes gross the price as set and derives net from it, which hat_position then tests.
    felder_berechnen(f_VK_brutto);
    if (!hat_position())
        return Uebernahme::nichts;
    position_abschliessen();
    // Reset only now, because the discount and deposit lines were written with the article's
    // quantity.
    feld[f_Menge] = QStringLiteral("1");
    artikelfelder_leeren();
    vpe_liste = {stueck};
    vpe_text = stueck;
    vpe_tooltip.clear();
    vpe_sichtbar = false;
    return Uebernahme::uebernommen;
}

// Writes up to three lines: the article, its discount and its deposit. Each reuses the entry
// fields, which are cleared in between, so what later lines need is copied out first. The quantity
// field survives the clearing and applies to all of them.
void Verkauf::position_abschliessen()
{
    const QString G = feld[f_VK_brutto];
    const QString N = feld[f_VK];
    const QString V = feld[f_MwSt];
    // The article's line total before discount, kept for the pole display.
    QString L = betrag(eingabewert().summen(einstellungen.mwst_auf_gesamtpreis).brutto);

    QString D;
    if (rabatt.pro_artikel && !rabatt.wert.isEmpty() && rabatt.wert != QLatin1String("0")) {
        rabatt.wert.replace(QLatin1Char(','), QLatin1Char('.'));
        // The discount is computed from the unit price, not from the line total. With D at 2.00
        // and a quantity of 3, the discount line comes to -6.00.
        QString brutto = G, netto = N, null = QStringLiteral("0"), null2 = null;
        if (!rabatt.prozent)
            D = Public::rabatt_betrag_berechnen(
                QStringLiteral("BRUTTO"), QStringLiteral("FESTBETRAG"), rabatt.wert, null, null2);
        else if (rabatt.auf_brutto)
            D = Public::rabatt_betrag_berechnen(QStringLiteral("BRUTTO"), QStringLiteral("PROZENT"),
                                                rabatt.wert, brutto, null);
        else
            D = Public::rabatt_betrag_berechnen(QStringLiteral("NETTO"), QStringLiteral("PROZENT"),
                                                rabatt.wert, null, netto);
    }
    // Decided while the article is still in the fields. An empty or zero discount adds no line,
    // and neither does a position whose name starts with "Rückgabe ".
    const bool rabattzeile = !D.isEmpty() && D != leer_preis
        && !feld[f_Bezeichnung].startsWith(QStringLiteral("Rückgabe ")) && hat_position();
    // artikelfelder_leeren sets VPE_Menge back to 1, but the deposit below needs the pieces of the
    // unit sold.
    const posten::Dezimal vpe_der_zeile = VPE_Menge;

    zeile_schreiben();
    artikelfelder_leeren();
    QString T;
    if (rabattzeile) {
        T = QStringLiteral("-") + rabatt.wert + QLatin1Char(' ') + rabatt.einheit;
        // The discount carries the article's tax rate, so it lowers the sum at that same rate.
        feld[f_MwSt] = V;
        feld[f_Bezeichnung] =
            QStringLiteral("Rabatt ") + rabatt.wert + QLatin1Char(' ') + rabatt.einheit;
        const QString minus = QStringLiteral("-") + D;
        if (rabatt.auf_brutto) {
            feld[f_VK_brutto] = minus;
            feld[f_Gesamt] = minus;
            felder_berechnen(f_VK_brutto);
            felder_berechnen(f_Gesamt);
        } else {
            feld[f_VK] = minus;
            feld[f_Gesamt_netto] = minus;
            felder_berechnen(f_VK);
            felder_berechnen(f_Gesamt_netto);
        }
        zeile_schreiben();
        artikelfelder_leeren();
    }

    // Sent after the discount line is written, so the total shown already includes the discount. T
    // is empty when there was none.
    anzeige_senden(QStringLiteral("Preis:"), L, T);

    if (einstellungen.pfand_beruecksichtigen && !Pfandrueckgabe && !Pfand_Bezeichnung.isEmpty()) {
        // The deposit of one piece times the pieces of the unit sold.
        posten::Dezimal P = posten::Dezimal::aus_currency(betrag_oder_null(Pfand_brutto));
        // With 0.25 per piece and a unit of 20 pieces the deposit is 5.00 per unit; selling 2
        // units makes a line of 10.00. Pieces of 0 leave the deposit of one piece.
        if (vpe_der_zeile != posten::Dezimal())
            P = P.mal(vpe_der_zeile);
        Pfand_brutto = betrag(P.als_currency());
        artikelfelder_leeren();
        feld[f_MwSt] = Pfand_MwST_Satz;
        feld[f_Bezeichnung] = Pfand_Bezeichnung;
        feld[f_VK_brutto] = Pfand_brutto;
        feld[f_Gesamt] = Pfand_brutto;
        felder_berechnen(f_VK_brutto);
        felder_berechnen(f_Gesamt);
        zeile_schreiben();
        artikelfelder_leeren();
        // Cleared once booked, or the next article would be charged this deposit again.
        Pfand_Bezeichnung.clear();
        Pfand_brutto = QStringLiteral("0");
        Pfand_MwST_Satz = QStringLiteral("0");
    }
    // The flag holds for one position only.
    Pfandrueckgabe = false;
}

void Verkauf::anzeige_senden(const QString &text, const QString &preis, const QString &zusatz) const
{
    if (!kundendisplay)
        return;
    // German amounts on both lines, as the total shows them.
    const QString L = Public::punkt_zu_komma(preis);
    const QString T = Public::punkt_zu_komma(zusatz);
    const QString S = summe_text();
    Anzeige a;
    a.text1 = text;
    a.wert1 = T.isEmpty() ? L : L + QLatin1Char(' ') + T;
    a.text2 = QStringLiteral("Gesamt:");
    a.wert2 = S;
    // The first line is 20 characters wide. "Preis:" and a blank leave 13, so "3,50" gets 9 blanks
    // before it. With an addition such as a discount, one more is taken off for the blank between
    // the two.
    const qsizetype breite = 20 - text.size() - 1;
    if (T.isEmpty())
        a.zeile1 = text + u' ' + fuellung(breite - L.size()) + L;
    else
        a.zeile1 =
            text + u' ' + fuellung(breite - 1 - L.size() - T.size()) + L + QLatin1Char(' ') + T;
    a.zeile2 = QStringLiteral("Gesamt: ") + fuellung(12 - S.size()) + S + QLatin1Char(' ');
    kundendisplay(a);
}

// Appends the current fields as one line and returns false, changing nothing, when there is
// neither a name nor a net price. It does not clear the fields; that is up to the caller.
bool Verkauf::zeile_schreiben()
{
    const QString &netto = feld[f_VK];
    if (feld[f_Bezeichnung].isEmpty() && (netto.isEmpty() || netto == leer_preis))
        return false;
    // No text of the line carries an apostrophe into later statements.
    for (QString &f : feld)
        f.replace(QLatin1Char('\''), QChar(0x00B4));
    if (vpe_text.isEmpty())
        vpe_text = stueck;
    if (feld[f_EK].isEmpty())
        feld[f_EK] = leer_preis;

    Zeile z;
    z[sp_Artikel] = feld[f_Bezeichnung];
    z[sp_EAN] = feld[f_EAN];
    z[sp_Artikel_Nr] = feld[f_Artikel_Nr];
    z[sp_VPE] = vpe_text;
    z[sp_Verkaufsart] = Verkaufsart;
    z[sp_EK] = betrag(betrag_oder_null(feld[f_EK]));
    z[sp_Versand] = betrag(betrag_oder_null(feld[f_Versandkosten]));
    z[sp_Einheit] = feld[f_Einheit];
    z[sp_Hinweis1] = feld[f_Hinweis1];
    z[sp_Hinweis2] = feld[f_Hinweis2];
    z[sp_Int_Art_Art] = feld[f_Int_Art_Art];
    // Read after the apostrophes are replaced, so the serial number in the values matches the rest
    // of the line.
    const posten::Zeile w = eingabewert();
    zahlen_eintragen(z, w, einstellungen.mwst_auf_gesamtpreis);
    // Text and value are appended together: index i must mean the same line in both lists.
    zeilen_.append(z);
    werte_.append(w);
    summe_neu();
    return true;
}

// Lines count from 1, as in lager_setzen and zeile_ersetzen; a number outside the sale is ignored.
void Verkauf::zeile_loeschen(int zeile)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    // Taken before the removal, since the display names the amount that left.
    const text::Currency weg =
        werte_.at(zeile - 1).summen(einstellungen.mwst_auf_gesamtpreis).brutto;
    zeilen_.removeAt(zeile - 1);
    werte_.removeAt(zeile - 1);
    summe_neu();
    // The customer sees what left the sale and the new total.
    anzeige_senden(QStringLiteral("Storno:"), betrag(weg), QString());
}

void Verkauf::lager_setzen(int zeile, const QString &lager)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    posten::Zeile w = werte_.at(zeile - 1);
    w.lager = lager;
    // The amounts stay the same, so zeile_ersetzen sends nothing to the customer's display.
    zeile_ersetzen(zeile, zeilen_.at(zeile - 1), w);
}

void Verkauf::zeile_ersetzen(int zeile, const Zeile &neu, const posten::Zeile &wert)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    const text::Currency vorher_zeile =
        werte_.at(zeile - 1).summen(einstellungen.mwst_auf_gesamtpreis).brutto;
    const text::Currency vorher_summe = summe_;
    zeilen_[zeile - 1] = neu;
    // Overwrites the number columns of `neu` with those of `wert`: the value decides, whatever
    // numbers the given row carried.
    zahlen_eintragen(zeilen_[zeile - 1], wert, einstellungen.mwst_auf_gesamtpreis);
    werte_[zeile - 1] = wert;
    summe_neu();
    // A changed quantity, price or rate: the customer sees the line's new price and total.
    const text::Currency jetzt_zeile = wert.summen(einstellungen.mwst_auf_gesamtpreis).brutto;
    if (jetzt_zeile != vorher_zeile || summe_ != vorher_summe)
        anzeige_senden(QStringLiteral("Preis:"), betrag(jetzt_zeile), QString());
}

// Sets the price of the entry for the chosen packing unit. Gross goes before net, and the unit's
// own price before the article's base price. Returns false, with the price fields unchanged, when
// the unit holds 0 pieces.
bool Verkauf::einheit_waehlen(const QString &name, const QVector<Einheit> &einheiten)
{
    const text::Currency null;
    const text::Currency grund_brutto = betrag_oder_null(bruttoGrundpreis);
    vpe_text = name;
    if (name == stueck) {
        vpe_tooltip.clear();
        // Set before felder_berechnen, which reads it through eingabewert.
        VPE_Menge = posten::Dezimal::ganz(1);
        if (grund_brutto > null) {
            feld[f_VK_brutto] = bruttoGrundpreis;
            felder_berechnen(f_VK_brutto);
        } else {
            feld[f_VK] = nettoGrundpreis;
            felder_berechnen(f_VK);
        }
        return true;
    }

    // The unit of exactly that name: a name that another unit's name contains does not count.
    text::Currency netto, brutto, mehrpreis;
    for (const Einheit &e : einheiten) {
        if (e.name == name) {
            VPE_Menge = e.menge;
            netto = e.vk.rounded(2);
            brutto = e.vk_brutto.rounded(2);
            mehrpreis = e.mehrpreis.rounded(2);
            break;
        }
    }
    if (VPE_Menge == posten::Dezimal()) {
        forms::MsgBox(QStringLiteral("Die beim Artikel hinterlegte Menge der Verpackungseinheit "
                                     "ist 0. Bitte korrigieren Sie diese Angabe in der "
                                     "Artikelverwaltung bei diesem Artikel bevor Sie diese VPE "
                                     "verwenden."),
                      forms::vbExclamation, QString());
        return false;
    }
    // The unit's price: its pieces times the price per piece, in cents, plus its surcharge.
    const auto mal_stueck = [this](text::Currency je_stueck) {
        return posten::Dezimal::aus_currency(je_stueck).mal(VPE_Menge).als_currency();
    };
    // Six pieces at 1.50 gross with a surcharge of 0.30 give 9.00 + 0.30 = 9.30. The surcharge is
    // added once per unit, not per piece.
    if (brutto > null) {
        feld[f_VK_brutto] = betrag(mehrpreis + mal_stueck(brutto).rounded(2));
        felder_berechnen(f_VK_brutto);
    } else if (netto > null) {
        feld[f_VK] = betrag(mehrpreis + mal_stueck(netto).rounded(2));
        felder_berechnen(f_VK);
    } else if (grund_brutto > null) {
        // Without a price of its own the unit costs its pieces times the base price; no surcharge
        // is added, and the product is not rounded to cents here.
        feld[f_VK_brutto] = mal_stueck(grund_brutto).toText();
        felder_berechnen(f_VK_brutto);
    } else {
        feld[f_VK] = mal_stueck(betrag_oder_null(nettoGrundpreis)).toText();
        felder_berechnen(f_VK);
    }

    const auto deutsch = [](text::Currency c) {
        return posten::Dezimal::aus_currency(c).deutsch();
    };
    QString preistext;
    if (brutto > null)
        preistext = QStringLiteral("Hinterlegter Grundpreis (Brutto) pro Stück für diese "
                                   "Verpackungseinheit: ")
            + deutsch(brutto);
    else if (netto > null)
        preistext =
            QStringLiteral("Hinterlegter Grundpreis pro Stück für diese Verpackungseinheit: ")
            + deutsch(netto);
    // The surcharge is mentioned only beside a unit price, matching the calculation above. With
    // the base price the tooltip ends after the number of pieces.
    if (!preistext.isEmpty() && mehrpreis > null)
        preistext +=
            QStringLiteral("(zuzügl. Mehrpreis:") + deutsch(mehrpreis) + QStringLiteral(")");
    vpe_tooltip = QStringLiteral("1 ") + name + QStringLiteral("=") + VPE_Menge.deutsch()
        + QStringLiteral(" Stück. ") + preistext;
    return true;
}

} // namespace kasse
