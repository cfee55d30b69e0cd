/*
 * Turns what the cashier types or presses in the till's line grid into changes of the sale, and
 * holds the tables and rules behind the quick-select and on-screen keys. An edit works on copies
 * of the line's texts and figures and reaches the sale through zeile_ersetzen only once the value
 * is accepted; the discount line below is then worked out from the figures before and after. Rows
 * count from 1 while the sale's vectors count from 0, and artikelposition is the entry row just
 * behind the committed lines. The functions show no messages: refusals, delete requests and the
 * row of a changed discount line go back to the caller in the result.
 */
#include "main/till/kasse_bedienung.h"

#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/rabattzeile.h"
#include "platform/forms/keys.h"
#include "platform/text/vb.h"

#include <cmath>

namespace kasse {

namespace {

bool ist_rabattzeile(const Zeile &z, const posten::Zeile &w)
{
    return posten::ist_rabattzeile(z[sp_Artikel], w.artikel_id);
}

// The pieces per unit of a unit's price, when it gives some.
std::optional<posten::Dezimal> stueckzahl(const QString &text)
{
    const auto n = eingabe_lesen(text);
    // A count of zero or below is treated like no count, so callers keep the pieces the line
    // already has.
    if (!n || *n <= posten::Dezimal())
        return std::nullopt;
    return n;
}

} // namespace

bool menge_vorzeichen_entfernen(QString &menge)
{
    if (!menge.contains(QLatin1Char('-')))
        return false;
    menge.remove(QLatin1Char('-'));
    return true;
}

std::optional<QString> barpreis(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() <= 2)
        return std::nullopt;
    // The separator is looked for at a fixed place: in "12,50" (5 characters) it is index 2, in
    // ",50" index 0. A long article number has a digit there and is left to the article lookup.
    const QChar trenner = t.at(t.size() - 3);
    if (trenner != QLatin1Char(',') && trenner != QLatin1Char('.'))
        return std::nullopt;
    const auto preis = eingabe_lesen(t);
    if (!preis || *preis <= posten::Dezimal())
        return std::nullopt;
    // Two decimals after the sign: the stored form of the amount is the text as typed.
    return betrag(preis->als_currency());
}

Zellergebnis zeile_bearbeiten(Verkauf &v, int zeile, int spalte, const QString &eingabe,
                              const Zellpreise &preise)
{
    Zellergebnis ergebnis;
    // Only committed lines can be edited; the entry row itself (zeile == artikelposition) is
    // turned away here, which also keeps the index zeile - 1 within the vectors.
    if (zeile < 1 || zeile >= v.artikelposition())
        return ergebnis;
    // Copies: each return before zeile_ersetzen leaves the sale exactly as it was.
    Zeile z = v.zeilen().at(zeile - 1);
    posten::Zeile w = v.werte().at(zeile - 1);
    if (eingabe == z[spalte])
        return ergebnis;
    // The figures before the edit, needed at the end to tell how the discount line has to follow.
    const posten::Zeile vorher = w;
    const text::Currency null;

    const auto ablehnen = [&](const QString &name) {
        ergebnis.wirkung = Zellwirkung::abgelehnt;
        ergebnis.meldung = eingabe::zahlenfeld_meldung(name, eingabe);
        return ergebnis;
    };
    const auto loeschen = [&] {
        ergebnis.wirkung = Zellwirkung::loeschen;
        return ergebnis;
    };

    switch (spalte) {
    case sp_Menge: {
        if (w.menge <= posten::Dezimal())
            return ergebnis; // a line without a positive quantity keeps it
        QString menge = eingabe.trimmed();
        if (menge.isEmpty())
            return loeschen();
        // The sign goes first so that the remaining text is checked as a number: "-abc" is refused
        // as no number, while "-3" passes the checks as 3 and is then turned down for its sign. As
        // the sign is tested before zero, "-0" does not ask to delete the line.
        const bool minus = menge_vorzeichen_entfernen(menge);
        const std::optional<posten::Dezimal> q = eingabe_lesen(menge);
        if (!q)
            return ablehnen(name_menge);
        if (const auto zu_gross = menge_ausser_grenzen(*q, menge)) {
            ergebnis.wirkung = Zellwirkung::abgelehnt;
            ergebnis.meldung = *zu_gross;
            return ergebnis;
        }
        if (minus) {
            // The line keeps the quantity it had.
            ergebnis.negativ_abgelehnt = true;
            return ergebnis;
        }
        if (*q == posten::Dezimal())
            return loeschen();
        // Without a price finder, or when it finds nothing, the line keeps its price and only the
        // quantity changes.
        std::optional<Preisfund> fund;
        if (preise.preis_finden)
            fund = preise.preis_finden(z, q->text());
        if (fund) {
            // The price found as it was set: gross where there is one, never through a net
            // price in cents.
            const text::Currency brutto = betrag_oder_null(fund->brutto);
            // When gross and net are both 0, as after a choice closed without a price, neither
            // branch below applies and the old price and basis stay.
            const text::Currency netto = betrag_oder_null(fund->netto);
            if (brutto != null) {
                w.basis = posten::Basis::brutto;
                w.preis = brutto;
            } else if (netto != null) {
                w.basis = posten::Basis::netto;
                w.preis = netto;
            }
        }
        w.menge = *q;
        // The unit is changed only when the finding names a different one; an empty name must not
        // wipe the unit of the line.
        if (fund && !fund->vpe.isEmpty() && fund->vpe != z[sp_VPE]) {
            z[sp_VPE] = fund->vpe;
            // Stock is booked by the pieces of the unit sold: they follow the unit.
            if (preise.vpe_preis) {
                if (const auto n = stueckzahl(preise.vpe_preis(fund->vpe, z[sp_Artikel_ID]).stueck))
                    w.vpe_menge = *n;
            }
        }
        break;
    }
    case sp_netto:
    case sp_brutto: {
        // Unlike a quantity, a price may carry a minus sign, since return lines have negative
        // prices. The column typed into becomes the basis, and the other price is derived from it.
        const std::optional<posten::Dezimal> preis = eingabe_lesen(eingabe);
        if (!preis)
            return ablehnen(spalte == sp_netto ? name_netto : name_brutto);
        w.basis = spalte == sp_netto ? posten::Basis::netto : posten::Basis::brutto;
        w.preis = preis->als_currency();
        break;
    }
    case sp_MwSt: {
        const std::optional<posten::Dezimal> satz = eingabe_lesen(eingabe);
        if (!satz)
            return ablehnen(name_mwst);
        // The gross price stays; the line is booked with the rate it shows.
        w.preis = w.einzel_brutto();
        // Basis and rate change only after the gross price was taken at the old rate. A line of
        // 10.00 net at 19 % keeps its 11.90 gross when moved to 7 %, and its net price rises
        // instead.
        w.basis = posten::Basis::brutto;
        w.satz = *satz;
        break;
    }
    case sp_VPE: {
        Vpepreis p;
        if (preise.vpe_preis)
            p = preise.vpe_preis(eingabe, z[sp_Artikel_ID]);
        // A net price above 0 wins over a gross one. If neither is above 0, or no price function
        // is set, the line gets the price 0 on a gross basis.
        w.basis = p.netto > null ? posten::Basis::netto : posten::Basis::brutto;
        w.preis = p.netto > null ? p.netto.rounded(2)
            : p.brutto > null    ? p.brutto.rounded(2)
                                 : text::Currency();
        // A unit without a piece count keeps the pieces the stock booking reads.
        if (const auto n = stueckzahl(p.stueck))
            w.vpe_menge = *n;
        z[sp_VPE] = eingabe;
        break;
    }
    // Renaming changes the text alone; the article ID and the figures stay. A line without a name
    // cannot be given one here.
    case sp_Artikel:
        if (z[sp_Artikel].isEmpty())
            return ergebnis;
        z[sp_Artikel] = eingabe;
        break;
    default:
        return ergebnis;
    }
    v.zeile_ersetzen(zeile, z, w);
    ergebnis.wirkung = Zellwirkung::geaendert;
    // The discount line right under the line follows its rate, and a discount per piece its
    // quantity and price, or the sale would keep the discount of the line as it was.
    const bool figuren = spalte == sp_Menge || spalte == sp_netto || spalte == sp_brutto
        || spalte == sp_VPE || spalte == sp_MwSt;
    if (figuren && !ist_rabattzeile(z, w) && zeile + 1 < v.artikelposition()) {
        const Zeile rz = v.zeilen().at(zeile);
        if (const std::optional<posten::Zeile> rw =
                posten::rabatt_folgt(rz[sp_Artikel], v.werte().at(zeile), vorher, w)) {
            // Only the figures are new; the texts of the discount line go back as they were read.
            v.zeile_ersetzen(zeile + 1, rz, *rw);
            ergebnis.rabattzeile = zeile + 1;
        }
    }
    return ergebnis;
}

Zelleditor zelleditor_fuer(int zeile, int spalte, int artikelposition)
{
    if (zeile < 1 || spalte < 1 || zeile > artikelposition)
        return Zelleditor::keiner;
    // Committed lines get choice editors for store, VAT rate and unit. In the entry row, store and
    // VAT rate have no editor at all and the unit falls through to plain text.
    if (zeile < artikelposition) {
        if (spalte == sp_Lager)
            return Zelleditor::lager;
        if (spalte == sp_MwSt)
            return Zelleditor::mwst;
        if (spalte == sp_VPE)
            return Zelleditor::vpe;
    }
    if (spalte == sp_MwSt || spalte == sp_Lager)
        return Zelleditor::keiner;
    return Zelleditor::text;
}

// Each key first moves the cell freely within the grid; the check at the end then pulls back
// whatever left the editable area, so the single cases need not know about the entry row.
Zelle zelle_nach_taste(int taste, Zelle akt, int rows, int cols, int artikelposition)
{
    const Zelle eingabe {artikelposition, sp_Artikel};
    if (akt.row > artikelposition)
        return eingabe;
    Zelle z = akt;
    switch (taste) {
    case forms::vbKeyRight:
        // Column cols - 1 is the last one: with 10 columns, Right in column 9 goes to column 1 of
        // the next row, while column 8 still steps to 9.
        if (z.col + 2 > cols && z.row + 1 < rows) {
            z = {z.row + 1, 1};
        } else if (z.col + 1 < cols && z.row < rows) {
            z.col = z.col == sp_Artikel ? sp_Menge : z.col == sp_MwSt ? sp_Lager : z.col + 1;
        }
        break;
    case forms::vbKeyUp:
        if (z.row > 1)
            --z.row;
        break;
    case forms::vbKeyDown:
        if (z.row + 1 < rows)
            ++z.row;
        break;
    case forms::vbKeyReturn:
        // Leaves the switch at once, otherwise the quantity test below would see the new column
        // and move on a row in the same key press.
        if (z.col == sp_Artikel) {
            z.col = sp_Menge;
            break;
        }
        if (z.col == sp_Menge && z.row + 1 < rows)
            z = {z.row + 1, 1};
        if (z.col == sp_netto && z.row + 1 < rows)
            z.col = sp_brutto;
        if (z.col == sp_brutto && z.row + 1 < rows)
            z = {z.row + 1, 1};
        break;
    case forms::vbKeyLeft:
        // Left from the article cell goes to the last column of the row above; in row 1 there is
        // no such row.
        if (z.col == sp_Artikel && z.row != 1)
            z = {z.row - 1, cols - 1};
        else if (z.col == sp_Menge)
            z.col = sp_Artikel;
        else if (z.col > 1)
            --z.col;
        break;
    default:
        break;
    }
    // With artikelposition 4, Return on the quantity of row 4 moves to row 5 when the grid has
    // one, and this brings it back to the article cell of row 4, ready for the next article.
    if (z.row > artikelposition
        || (z.row == artikelposition && z.col != sp_Artikel && z.col != sp_Menge))
        return eingabe;
    return z;
}

bool ausser_haus_abweichend(const Verkauf &v, const QString &satz)
{
    // Rates are compared as text, so `satz` must be written as the lines hold it: "7" would differ
    // from "7.00". An empty sale gives false.
    for (const Zeile &z : v.zeilen())
        if (z[sp_MwSt] != satz)
            return true;
    return false;
}

QVector<int> ausser_haus_zeilen(const Verkauf &v, const QString &satz,
                                const std::function<bool(qint64 artikel_id)> &erlaubt)
{
    QVector<int> ergebnis;
    const QVector<Zeile> &zeilen = v.zeilen();
    // Tells whether the line directly above is an eligible article already at the target rate. For
    // "7.00", an article at "19.00" with its discount gives only the article's row, as the edit
    // takes the discount along; an article at "7.00" over a discount at "19.00" gives the
    // discount's row.
    bool vorige_hat_satz = false;
    for (int i = 0; i < zeilen.size(); ++i) {
        const Zeile &z = zeilen.at(i);
        const posten::Zeile &w = v.werte().at(i);
        // Lines without an article ID are never asked about, and without `erlaubt` no line
        // qualifies, so the result is empty.
        const bool ermaessigt = w.artikel_id > 0 && erlaubt && erlaubt(w.artikel_id);
        // An article's discount line follows its article's change; under an article that holds
        // the rate already it is moved on its own.
        const bool umstellen = ermaessigt || (vorige_hat_satz && ist_rabattzeile(z, w));
        if (umstellen && z[sp_MwSt] != satz)
            ergebnis.append(i + 1);
        vorige_hat_satz = ermaessigt && z[sp_MwSt] == satz;
    }
    return ergebnis;
}

bool Schnellwahl::frei() const
{
    // The ID alone decides: an empty or non-numeric one evaluates to 0 and the key counts as free,
    // even if a name is stored.
    return text::Val(id) == 0;
}

QString Schnellwahl::tooltip() const
{
    if (frei())
        return schnellwahl_frei;
    return art + QStringLiteral(": ") + name + QStringLiteral(" [") + id + QStringLiteral("]");
}

QString schnellwahl_schluessel(const QString &praefix, int n)
{
    // The sign place of a non-negative number stays in the name.
    return praefix + QLatin1Char(' ') + QString::number(n);
}

Schnellwahl schnellwahl_lesen(int n)
{
    const QString sektion = QStringLiteral("Kasse");
    Schnellwahl s;
    s.id = Public::config_ini_lesen(sektion, schnellwahl_schluessel(schnellwahl_id, n));
    s.art = Public::config_ini_lesen(sektion, schnellwahl_schluessel(schnellwahl_art, n));
    s.name = Public::config_ini_lesen(sektion, schnellwahl_schluessel(schnellwahl_name, n));
    return s;
}

const std::array<Bildschirmtaste, 49> &bildschirmtasten()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const std::array<Bildschirmtaste, 49> tasten = [] {
        std::array<Bildschirmtaste, 49> t {};
        // Keys are stored by index, not in drawing order. The calls below fill each index from 0
        // to 48 once; a skipped one would leave a key with a null text. Keys are 495 wide at a
        // step of 480, so neighbours overlap by 15 twips.
        const auto setzen = [&t](int index, const char *text, int left, int top, int width = 495,
                                 int height = 465) {
            t[static_cast<size_t>(index)] = {index, text, left, top, width, height};
        };
        const char *reihe0[] = {"Q", "W", "E", "R", "T", "Z", "U", "I", "O", "P", "Ü"};
        for (int i = 0; i < 11; ++i)
            setzen(i, reihe0[i], 600 + i * 480, 0);
        setzen(46, "<---", 5880, 0, 615);
        const char *ziffern0[] = {"7", "8", "9", "+", "/"};
        for (int i = 0; i < 5; ++i)
            setzen(32 + i, ziffern0[i], 6720 + i * 480, 0);
        // The height 1425 spans all three rows: the last one starts at 960 and is 465 high.
        setzen(44, "ENTER", 9120, 0, 615, 1425);
        // Row 2 runs from "A" (21) back to "Ä" (11).
        const char *reihe1[] = {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ö", "Ä"};
        for (int i = 0; i < 11; ++i)
            setzen(21 - i, reihe1[i], 720 + i * 480, 480);
        const char *ziffern1[] = {"4", "5", "6", "-", "*"};
        // This block also counts backwards: "4" is index 41 and "*" is 37.
        for (int i = 0; i < 5; ++i)
            setzen(41 - i, ziffern1[i], 6720 + i * 480, 480);
        const char *reihe2[] = {"Y", "X", "C", "V", "B", "N", "M", ",", ".", "-"};
        for (int i = 0; i < 10; ++i)
            setzen(22 + i, reihe2[i], 960 + i * 480, 960);
        setzen(42, "1", 6720, 960);
        setzen(43, "2", 7200, 960);
        setzen(47, "3", 7680, 960);
        setzen(48, ",", 8160, 960);
        setzen(45, "0", 8640, 960);
        return t;
    }();
    return tasten;
}

QString bildschirmzeichen(const QString &text, bool umschalt)
{
    // The two control keys are matched before any case change, or ENTER would come out as the word
    // "enter".
    if (text.compare(taste_enter, Qt::CaseInsensitive) == 0)
        return QStringLiteral("\r");
    if (text == taste_zurueck)
        return QStringLiteral("\b");
    if (!umschalt)
        return text.toLower();
    if (text == QLatin1String(","))
        return QStringLiteral(";");
    if (text == QLatin1String("."))
        return QStringLiteral(":");
    // Upper-casing leaves digits and signs such as "+" or "-" alone, so shift has no effect on
    // them.
    return text.toUpper();
}

} // namespace kasse
