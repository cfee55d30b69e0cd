/*
 * Collects the prices that can apply to one article line and settles which one the line gets.
 * artikel_preise_ermitteln resets the shared Preis_ texts, reads the article row, lets one helper
 * per price kind fill its texts, and counts the hits. With more than the list price found, the
 * registered window decides; otherwise the caller's own prices become the outcome. Results travel
 * through the Preis_ and VPE_Wert_ globals, so a caller must read them before the next price
 * finding overwrites them. Queries go through one shared recordset, which zeilen_lesen copies into
 * plain rows so that lookups can follow one another.
 */
#include "main/core/preisfindung.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QVector>
#include <cmath>

namespace Public {

namespace preisfindung_intern {

using Zeile = QVariantList;

std::function<void()> &fenster()
{
    // Created on first use and kept for the whole program run. Until a window is registered the
    // function is empty and tests false, which artikel_preise_ermitteln relies on.
    static std::function<void()> zeigen;
    return zeigen;
}

// Tells a missing value from a stored zero: invalid, NULL and blank text count as missing, a
// numeric 0 does not.
bool leer(const QVariant &wert)
{
    return !wert.isValid() || wert.isNull()
        || (wert.typeId() == QMetaType::QString && wert.toString().trimmed().isEmpty());
}

// A database value as a number. Numeric columns come typed; a text column is read with ","
// as decimal point too.
double zahl(const QVariant &wert)
{
    if (leer(wert))
        return 0;
    if (wert.typeId() == QMetaType::QString)
        return text::Val(komma_zu_punkt(wert.toString()));
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok ? d : 0;
}

// A text of the caller (typed by a user or read from a grid) as a number.
double lesen(const QString &wert)
{
    return text::Val(komma_zu_punkt(wert));
}

QString txt(double wert)
{
    return text::numberText(wert);
}

// The rows of a query through slot 1, as the database typed them; none when the query fails.
QVector<Zeile> zeilen_lesen(const QString &abfrage, const QVariantList &werte)
{
    QString sql = abfrage;
    Datenbank_Multi_Abfrage(sql, werte);
    QVector<Zeile> zeilen;
    try {
        // The recordset is shared, so the rows are copied out and it is closed before the caller
        // can start another query.
        ado::Recordset &rs = Multi_Abfrage_Recordset;
        if (rs.State() != ado::adStateOpen)
            return zeilen;
        while (!rs.Eof()) {
            Zeile zeile;
            for (int i = 0; i < rs.FieldCount(); ++i)
                zeile << rs.Fields(i).Value();
            zeilen << zeile;
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ado::Error &) {
        // the rows read so far stand
    }
    return zeilen;
}

// Gives an empty row both for no match and for a failed query. Callers therefore test isEmpty or
// size, or read with value(), which yields an invalid variant instead of failing on a bad index.
Zeile erste_zeile(const QString &abfrage, const QVariantList &werte)
{
    const QVector<Zeile> zeilen = zeilen_lesen(abfrage, werte);
    return zeilen.isEmpty() ? Zeile() : zeilen.first();
}

// Decimals are cut off, so "12.7" gives 12. Text that reads as 0 gives ID 0, which the callers
// treat as no article or no customer.
qint64 id_von(const QString &wert)
{
    return static_cast<qint64>(lesen(wert));
}

QString brutto_von_netto(const QString &netto, const QString &mwst)
{
    // netto_brutto_rechnen gets local copies, so the caller's texts stay unchanged. Quantity 1
    // keeps the result a price for one piece or unit.
    QString brutto;
    QString n = netto;
    QString satz = mwst;
    QString menge = QStringLiteral("1");
    qint16 stellen = 2;
    return netto_brutto_rechnen(QStringLiteral("suche_brutto"), brutto, n, satz, menge, stellen);
}

QString netto_von_brutto(const QString &brutto, const QString &mwst)
{
    QString b = brutto;
    QString netto;
    QString satz = mwst;
    QString menge = QStringLiteral("1");
    qint16 stellen = 2;
    return netto_brutto_rechnen(QStringLiteral("suche_netto"), b, netto, satz, menge, stellen);
}

// Must run before any candidate is looked up: the helpers write only what they find, so a price of
// the previous article would otherwise remain visible.
void kandidaten_leeren()
{
    const QString null = QStringLiteral("0");
    for (QString *wert :
         {&Preis_MwSt_Satz, &Preis_VK_netto, &Preis_VK_brutto, &Preis_Preisgruppe,
          &Preis_Preisgruppe_netto, &Preis_Preisgruppe_brutto, &Preis_Kundenpreis_netto,
          &Preis_Kundenpreis_brutto, &Preis_Angebot_netto, &Preis_Angebot_brutto,
          &Preis_Mengenpreis_netto, &Preis_Mengenpreis_brutto, &Preis_VPE_brutto, &Preis_VPE_netto,
          &Preis_Artikel_ID, &Preis_Kunden_ID, &Preis_Menge})
        *wert = null;
    Preis_VPE_Bezeichnung.clear();
    Preis_VPE.clear();
    Preis_Auswahl_VPE.clear();
    Preis_Auswahl_netto = null;
    Preis_Auswahl_brutto = null;
}

// Group price; true when one was found.
bool preisgruppe_ermitteln(const QString &preisgruppe, qint64 kunde, const Zeile &artikel,
                           const QString &mwst)
{
    // A positive group from the caller wins over the customer's. Only the customer's stored group
    // is rounded to a whole number; a passed 2.5 matches no group.
    double gruppe = lesen(preisgruppe);
    if (gruppe <= 0) {
        gruppe = 0;
        if (kunde > 0) {
            const Zeile k =
                erste_zeile(QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"), {kunde});
            gruppe = k.isEmpty() ? 0 : std::nearbyint(zahl(k.at(0)));
        }
    }
    if (gruppe != 2 && gruppe != 3 && gruppe != 4 && gruppe != 5)
        return false;
    // The article row holds MwST_Satz, VK and VK_brutto at 0 to 2, then VK2 to VK5. Group 2 thus
    // reads index 3 (VK2) and group 5 index 6 (VK5). With an empty row value() gives nothing,
    // which counts as 0 and means no group price.
    const double netto = zahl(artikel.value(3 + static_cast<int>(gruppe) - 2));
    if (netto == 0)
        return false;
    Preis_Preisgruppe = txt(gruppe);
    Preis_Preisgruppe_netto = txt(netto);
    Preis_Preisgruppe_brutto = brutto_von_netto(Preis_Preisgruppe_netto, mwst);
    return true;
}

bool kundenpreis_ermitteln(qint64 kunde, qint64 artikel)
{
    // Three conditions must hold before prices are read: a known customer and article, the setting
    // at 1, and "ja" in the customer's own row.
    if (kunde <= 0 || artikel <= 0 || lesen(Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE) != 1)
        return false;
    const Zeile k = erste_zeile(
        QStringLiteral("SELECT individuell_preis_Teilnahme FROM Kunden WHERE ID = ?"), {kunde});
    if (k.isEmpty() || k.at(0).toString() != QLatin1String("ja"))
        return false;
    // The last row with a price wins, as a single-value query would take it.
    double netto = 0;
    QVariant brutto;
    for (const Zeile &z : zeilen_lesen(
             QStringLiteral("SELECT VK_zuletzt_verwendet, VK_brutto_zuletzt_verwendet FROM "
                            "Artikel_Kundenpreise WHERE ART_ID = ? AND Ku_ID = ?"),
             {artikel, kunde})) {
        if (!leer(z.at(0))) {
            // Net and gross are taken together from the same row, so the pair never mixes two
            // rows.
            netto = zahl(z.at(0));
            brutto = z.at(1);
        }
    }
    if (netto <= 0)
        return false;
    Preis_Kundenpreis_netto = txt(netto);
    Preis_Kundenpreis_brutto = txt(zahl(brutto));
    return true;
}

bool angebot_ermitteln(qint64 artikel)
{
    // The time is read once, so both bounds are checked against the same moment. Both are strict:
    // an offer starting exactly now does not apply yet.
    const QString jetzt = QLatin1Char('#')
        + uhr::jetzt().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('#');
    const QVector<Zeile> angebote = zeilen_lesen(
        QStringLiteral("SELECT Art_ID, Menge_verfügbar, vkNetto1, vkBrutto1 FROM "
                       "Artikel_Angebotpreise WHERE Art_ID = ? AND Angebot_Datum_Start < ")
            + jetzt + QStringLiteral(" AND Angebot_Datum_Ende > ") + jetzt
            + QStringLiteral(" AND Menge_verfügbar > 0"),
        {artikel});
    if (angebote.isEmpty())
        return false;
    if (angebote.size() > 1)
        forms::MsgBox(QStringLiteral("Achtung! Es existieren mehrere Angebotspreise für diesen "
                                     "Artikel! Bitte vergeben Sie nicht mehrere Preise die für "
                                     "den selben Zeitraum gültig sein sollen!\r\rEs wird in "
                                     "diesem Fall immer der erste gefundene Angebotspreis "
                                     "verwendet."),
                      forms::vbInformation);
    Preis_Angebot_netto = txt(zahl(angebote.first().at(2)));
    // Without a stored gross price the "0" from kandidaten_leeren stays; it is not calculated from
    // the net price.
    if (!leer(angebote.first().at(3)))
        Preis_Angebot_brutto = txt(zahl(angebote.first().at(3)));
    return true;
}

} // namespace preisfindung_intern

using namespace preisfindung_intern;

void preisauswahl_registrieren(std::function<void()> zeigen)
{
    fenster() = std::move(zeigen);
}

QString artikel_preise_ermitteln(const QString &menge, const QString &vpe, const QString &netto,
                                 const QString &brutto, const QString &preisgruppe,
                                 const QString &kunden_id, const QString &artikel_id)
{
    // Comes before the article check, so an unusable article ID leaves cleared prices rather than
    // those of the last line.
    kandidaten_leeren();
    const qint64 artikel = id_von(artikel_id);
    if (artikel == 0)
        return {};

    Preis_Menge = menge;
    Preis_Kunden_ID = kunden_id;
    Preis_VPE = vpe;
    Preis_Artikel_ID = artikel_id;
    const qint64 kunde = id_von(kunden_id);

    // MwST_Satz, VK, VK_brutto, VK2 .. VK5
    const Zeile zeile = erste_zeile(QStringLiteral("SELECT MwST_Satz, VK, VK_brutto, VK2, VK3, "
                                                   "VK4, VK5 FROM Artikel WHERE ID = ?"),
                                    {artikel});
    Preis_MwSt_Satz = txt(zahl(zeile.value(0)));
    // A missing list price is kept as empty text, distinct from a stored price of zero.
    Preis_VK_netto = leer(zeile.value(1)) ? QString() : txt(zahl(zeile.value(1)));
    Preis_VK_brutto = betrag_formatieren(zahl(zeile.value(2)));
    // The list price counts as the first hit, so any further one lifts the count above 1 and calls
    // for the window.
    int gefunden = 1;

    if (preisgruppe_ermitteln(preisgruppe, kunde, zeile, Preis_MwSt_Satz))
        ++gefunden;
    if (kundenpreis_ermitteln(kunde, artikel))
        ++gefunden;
    if (angebot_ermitteln(artikel))
        ++gefunden;

    if (vpe == VPE_Stueck) {
        // Worked on as a copy, because vpe_preis_bei_menge rewrites its price argument.
        QString preis = netto;
        const QString mengenpreis = vpe_preis_bei_menge(vpe, lesen(menge), preis, artikel_id);
        const double wert = lesen(mengenpreis);
        // When no unit is reached the function may hand back the list price itself, which is no
        // extra candidate. With VK 10 and a 12-piece unit at 9, a quantity of 12 gives 9 and
        // counts; a quantity of 5 gives 10 and does not.
        if (!mengenpreis.isEmpty() && wert > 0 && wert != zahl(zeile.value(1))) {
            Preis_Mengenpreis_netto = mengenpreis;
            Preis_Mengenpreis_brutto = brutto_von_netto(mengenpreis, Preis_MwSt_Satz);
            ++gefunden;
        } else {
            Preis_Mengenpreis_netto = QStringLiteral("0");
        }
    } else {
        // The result comes back in the VPE_Wert_ globals. The article ID is known to be non-zero
        // here, so they have been reset for this call and hold nothing older.
        vpe_preis_ermitteln(vpe, netto, brutto, artikel_id);
        Preis_VPE_brutto = VPE_Wert_2;
        Preis_VPE_Bezeichnung = vpe;
        if (lesen(Preis_VPE_brutto) > 0) {
            Preis_VPE_netto = netto_von_brutto(Preis_VPE_brutto, Preis_MwSt_Satz);
            ++gefunden;
        }
    }

    // The window has to write the choice itself: Preis_Auswahl_netto and Preis_Auswahl_brutto are
    // still "0" when it opens. Without a window the case is logged and the line keeps the caller's
    // prices.
    if (gefunden > 1) {
        if (fenster()) {
            fenster()();
            return {};
        }
        fehler_protokollieren(0,
                              QStringLiteral("Preisauswahl: kein Fenster eingerichtet, der "
                                             "Preis der Zeile bleibt."),
                              QStringLiteral("artikel_preise_ermitteln"));
    }
    Preis_Auswahl_netto = netto;
    Preis_Auswahl_brutto = brutto;
    return {};
}

int vpe_einheit(const QString &vpe, const std::array<QVariant, 3> &namen,
                const std::array<QVariant, 3> &stueck)
{
    const QString gesucht = vpe.trimmed();
    for (int n = 0; n < 3; ++n) {
        // A unit with a matching name but no stored pieces is skipped, so a later unit of the same
        // name can still match. Pieces stored as 0 do match; vpe_preis_ermitteln handles that
        // case.
        const QString name = namen[std::size_t(n)].toString().trimmed();
        if (!name.isEmpty() && name.compare(gesucht, Qt::CaseInsensitive) == 0
            && !leer(stueck[std::size_t(n)]))
            return n + 1;
    }
    return 0;
}

QString vpe_preis_ermitteln(const QString &vpe, const QString &netto, const QString &brutto,
                            const QString &artikel_id)
{
    const qint64 artikel = id_von(artikel_id);
    // Returns before the reset below, so with article ID 0 the VPE_Wert_ texts keep their earlier
    // contents.
    if (artikel == 0)
        return {};
    const QString null = QStringLiteral("0");
    VPE_Wert_1 = null;
    VPE_Wert_2 = null;
    VPE_Wert_4 = null;

    const double bruttoGegeben = lesen(brutto);
    const double nettoGegeben = lesen(netto);
    // For single pieces the caller's price is passed through without a query, gross before net,
    // and the piece count stays "0".
    if (vpe == VPE_Stueck) {
        if (bruttoGegeben > 0)
            VPE_Wert_2 = txt(bruttoGegeben);
        else
            VPE_Wert_1 = txt(nettoGegeben);
        return {};
    }

    // Per unit: name, pieces, net piece price, gross piece price, surcharge.
    const Zeile zeile = erste_zeile(
        QStringLiteral("SELECT VPE1, VPE1_Menge, VPE1_VK, VPE1_VK_brutto, VPE1_VK_Mehrpreis, "
                       "VPE2, VPE2_Menge, VPE2_VK, VPE2_VK_brutto, VPE2_VK_Mehrpreis, "
                       "VPE3, VPE3_Menge, VPE3_VK, VPE3_VK_brutto, VPE3_VK_Mehrpreis "
                       "FROM Artikel WHERE ID = ?"),
        {artikel});
    if (zeile.size() < 15)
        return {};
    // Turned into a zero-based index, with -1 for no match. Each unit takes five columns, so the
    // second unit (index 1) has its pieces at 1 * 5 + 1 = 6.
    const int einheit = vpe_einheit(vpe, {zeile.at(0), zeile.at(5), zeile.at(10)},
                                    {zeile.at(1), zeile.at(6), zeile.at(11)})
        - 1;
    if (einheit < 0)
        return {};
    const double stueck = zahl(zeile.at(einheit * 5 + 1));
    // Piece prices are rounded before they are multiplied: 1.234 for 12 pieces gives 12 * 1.23 =
    // 14.76, not 14.81.
    const double nettoStueck = text::roundCommercial(zahl(zeile.at(einheit * 5 + 2)), 2);
    const double bruttoStueck = text::roundCommercial(zahl(zeile.at(einheit * 5 + 3)), 2);
    const double mehrpreis = text::roundCommercial(zahl(zeile.at(einheit * 5 + 4)), 2);
    VPE_Wert_4 = txt(stueck);
    if (stueck == 0)
        return {};
    // Stored prices go before the caller's, and gross before net. 12 pieces at 1.50 gross with a
    // surcharge of 0.50 give 18.50. Without a stored price, a caller's gross of 2 gives 24, and
    // the surcharge is not added.
    if (bruttoStueck > 0)
        VPE_Wert_2 = txt(mehrpreis + text::roundCommercial(stueck * bruttoStueck, 2));
    else if (nettoStueck > 0)
        VPE_Wert_1 = txt(mehrpreis + text::roundCommercial(stueck * nettoStueck, 2));
    else if (bruttoGegeben > 0)
        VPE_Wert_2 = txt(stueck * bruttoGegeben);
    else
        VPE_Wert_1 = txt(stueck * nettoGegeben);
    return {};
}

QString vpe_preis_bei_menge(const QString &vpe, double menge, QString &preis,
                            const QString &artikel_id)
{
    if (lesen(config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                               QStringLiteral("Check_VPE_Preise_bei_Menge_pruefen")))
        == 0)
        return {};
    if (vpe != VPE_Stueck)
        return {};
    // Brought into the same format as the unit prices, because the last line compares the two as
    // texts. The earlier returns leave the argument as it came.
    preis = betrag_formatieren(komma_zu_punkt(preis));

    const Zeile zeile = erste_zeile(
        QStringLiteral("SELECT VPE1_Menge, VPE1_VK, VPE2_Menge, VPE2_VK, VPE3_Menge, VPE3_VK, VK "
                       "FROM Artikel WHERE ID = ?"),
        {id_von(artikel_id)});
    if (zeile.isEmpty())
        return {};

    // The largest unit the quantity reaches; among equal sizes the higher unit number.
    double groesste = 0;
    QString gefunden;
    // Runs from the third unit down and takes only a strictly larger size, so the higher number
    // wins a tie. With units of 6, 12 and 24 and a quantity of 15, 24 is too large, 12 is taken
    // and 6 is passed over.
    for (int n = 2; n >= 0; --n) {
        if (leer(zeile.at(n * 2)) || leer(zeile.at(n * 2 + 1)))
            continue;
        const double stueck = zahl(zeile.at(n * 2));
        if (stueck <= 0 || stueck > menge || stueck <= groesste)
            continue;
        const QString betrag =
            betrag_formatieren(text::roundCommercial(zahl(zeile.at(n * 2 + 1)), 2));
        // Checked before groesste is raised, so a unit without a usable price does not block a
        // smaller one that has a price.
        if (betrag == QLatin1String("0.00"))
            continue;
        groesste = stueck;
        gefunden = betrag;
    }
    // No unit was reached, so the list price applies. It is returned even when the line already
    // has it, unlike a unit price.
    if (gefunden.isEmpty())
        return leer(zeile.at(6)) ? QString()
                                 : betrag_formatieren(text::roundCommercial(zahl(zeile.at(6)), 2));
    return gefunden == preis ? QString() : gefunden;
}

} // namespace Public
