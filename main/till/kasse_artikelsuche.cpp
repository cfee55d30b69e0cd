/*
 * Turns the code left in the Scanner_* values into a filled and priced line of the sale.
 * scanner_eingabe_verarbeiten searches the article, settles the price group and has
 * Public::artikel_preise_ermitteln choose prices, which come back through the shared
 * Public::Preis_Auswahl_* values. Scanner_Uebergabe then decides whether the hit becomes a deposit
 * return or an ordinary article. The sale is not touched until exactly one article is found; other
 * outcomes go to the search window or come back as a failure. preis_erneut_ermitteln prices the
 * article already in the line again, through the same search and the same price entry.
 */
#include "main/till/kasse_artikelsuche.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/preisfindung.h"
#include "main/core/verbindung.h"
#include "platform/ado/recordset.h"
#include "platform/ado/wait_bound.h"
#include "platform/text/vb.h"

namespace kasse {

namespace {

using namespace Artikelsuche_Scanner_eingabe;

// Shared by artikel_finden and einheiten_lesen. A column that treffer_lesen or einheiten_aus reads
// by name must stand here, the VPE columns for both queries.
const QString spalten = QStringLiteral(
    "ID, Artikel_Nr, EAN, Artikel_Bezeichnung, Bestand, VK, VK_brutto, EK, MwST_Satz, Bild1, "
    "Hauptlager, Pfand_Bezeichnung, Pfand_brutto, Pfand_MwST_Satz, Einheit, Artikel_Hinweis1, "
    "Artikel_Hinweis2, VPE1, VPE1_Menge, VPE1_VK, VPE1_VK_brutto, VPE1_VK_Mehrpreis, VPE2, "
    "VPE2_Menge, VPE2_VK, VPE2_VK_brutto, VPE2_VK_Mehrpreis, VPE3, VPE3_Menge, VPE3_VK, "
    "VPE3_VK_brutto, VPE3_VK_Mehrpreis");

// A database value as the fields take it: numbers with "." and no grouping, Null as "".
QString text_von(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return zahltext(wert.toDouble());
    default:
        break;
    }
    // Text is kept out of the number conversion on purpose: an article number such as "00123" has
    // to keep its leading zeros.
    if (const auto c = text::Currency::fromVariant(wert); c && wert.typeId() != QMetaType::QString)
        return c->toText();
    return wert.toString();
}

double zahl_von(const QVariant &wert)
{
    return zahl(text_von(wert));
}

// Reads the three unit slots of the current row. A slot without a name is left out, so positions
// in the list are not slot numbers: with VPE1 and VPE3 filled, VPE3 stands at index 1.
QVector<Einheit> einheiten_aus(const ado::Recordset &rs)
{
    QVector<Einheit> einheiten;
    for (int n = 1; n <= 3; ++n) {
        const QString p = QStringLiteral("VPE%1").arg(n);
        Einheit e;
        e.name = text_von(rs.Fields(p).Value());
        if (e.name.isEmpty())
            continue;
        // A value that cannot be read as an amount, such as Null, becomes the default Currency, so
        // one empty column does not cost the whole unit.
        const auto wert = [&rs, &p](const char *spalte) {
            return text::Currency::fromVariant(rs.Fields(p + QLatin1String(spalte)).Value())
                .value_or(text::Currency());
        };
        e.menge = posten::Dezimal::aus_currency(wert("_Menge"));
        e.vk = wert("_VK");
        e.vk_brutto = wert("_VK_brutto");
        e.mehrpreis = wert("_VK_Mehrpreis");
        einheiten.append(e);
    }
    return einheiten;
}

// The recordset must stand on a row. Prices are rounded to two places here, before the price
// finding and the deposit calculation use them; the deposit's tax rate gets a decimal point
// because it is calculated with later.
Artikeltreffer treffer_lesen(const ado::Recordset &rs)
{
    const auto f = [&rs](const char *name) {
        return rs.Fields(QString::fromLatin1(name)).Value();
    };
    Artikeltreffer a;
    a.ID = static_cast<qint64>(zahl_von(f("ID")));
    a.Artikel_Nr = text_von(f("Artikel_Nr"));
    a.EAN = text_von(f("EAN"));
    a.Artikel_Bezeichnung = text_von(f("Artikel_Bezeichnung"));
    a.Bestand = text_von(f("Bestand"));
    a.VK = runden2(zahl_von(f("VK")));
    a.VK_brutto = runden2(zahl_von(f("VK_brutto")));
    a.EK = runden2(zahl_von(f("EK")));
    a.MwSt_Satz = text_von(f("MwST_Satz"));
    a.Bild1 = text_von(f("Bild1"));
    a.Hauptlager = text_von(f("Hauptlager"));
    a.Pfand_Bezeichnung = text_von(f("Pfand_Bezeichnung"));
    a.Pfand_brutto = runden2(zahl_von(f("Pfand_brutto")));
    a.Pfand_MwST_Satz = Public::komma_zu_punkt(text_von(f("Pfand_MwST_Satz")));
    a.Mengeneinheit = text_von(f("Einheit"));
    a.Hinweis1 = text_von(f("Artikel_Hinweis1"));
    a.Hinweis2 = text_von(f("Artikel_Hinweis2"));
    a.einheiten = einheiten_aus(rs);
    return a;
}

// The next column of the fallback; "" after the name.
QString naechste_spalte(const QString &spalte)
{
    // The order is EAN, Artikel_Nr, Artikel_Bezeichnung. Any other column, such as ID, has no
    // successor, so a search by ID ends after one query and cannot slip over to an article number
    // with the same digits.
    if (spalte == QLatin1String("EAN"))
        return QStringLiteral("Artikel_Nr");
    if (spalte == QLatin1String("Artikel_Nr"))
        return QStringLiteral("Artikel_Bezeichnung");
    return {};
}

// Stock and minimum stay QVariant so that Null, meaning nothing recorded, can still be told from a
// real 0.
struct Bundleteil
{
    qint64 id = 0;
    QVariant bestand, mindest;
};

// The inner join leaves out assignments whose article no longer exists. Database errors pass to
// the caller.
QVector<Bundleteil> bundleteile(ado::Connection &verbindung, qint64 artikel_id)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT b.ZUSATZ_ARTIKEL, a.Bestand, a.Mindest_Bestand FROM "
                           "Artikel_Bundle_ZUORDNUNGEN b INNER JOIN Artikel a ON a.ID = "
                           "b.ZUSATZ_ARTIKEL WHERE b.ARTIKEL_ID = ?"),
            verbindung, QVariantList {artikel_id});
    QVector<Bundleteil> teile;
    while (!rs.Eof()) {
        teile.append({static_cast<qint64>(zahl_von(rs.Fields(0).Value())), rs.Fields(1).Value(),
                      rs.Fields(2).Value()});
        rs.MoveNext();
    }
    return teile;
}

bool leer(const QVariant &wert)
{
    return wert.isNull() || !wert.isValid() || text_von(wert).trimmed().isEmpty();
}

Lookup an_suchfenster(const QString &code, const Lookupumgebung &u)
{
    Scanner_Suchtext.clear();
    if (u.suchfenster)
        u.suchfenster(code);
    return Lookup::suchfenster;
}

// The chosen prices into the fields: net first (the gross follows from it), then the chosen
// gross when there is one. False when nothing was chosen (both 0).
bool preise_eintragen(Verkauf &v, const QString &netto, const QString &brutto)
{
    // Only when both are 0 does the price count as missing. The old prices and totals are then
    // emptied, so the line cannot keep those of the article before it.
    const double n = zahl(netto);
    const double b = zahl(brutto);
    if (n == 0 && b == 0) {
        v.feld[f_VK].clear();
        v.feld[f_VK_brutto].clear();
        v.feld[f_Gesamt_netto].clear();
        v.feld[f_Gesamt].clear();
        return false;
    }
    v.feld[f_VK] = netto;
    v.felder_berechnen(f_VK);
    // Without a gross above 0, the gross calculated from the net stays, and bruttoGrundpreis keeps
    // what the caller put there.
    if (b > 0) {
        v.feld[f_VK_brutto] = brutto;
        v.bruttoGrundpreis = brutto;
        v.felder_berechnen(f_VK_brutto);
    }
    return true;
}

} // namespace

// Tries one column after the other until something matches. The result's spalte names the column
// that matched, or the last one tried: "4711" unknown as EAN but known as article number comes
// back with Artikel_Nr. When nothing matches, art keeps its initial value. Database errors are
// thrown, so a caller can tell "not found" from "not searched".
Suchergebnis artikel_finden(const QString &code, const QString &spalte)
{
    Suchergebnis e;
    e.spalte = spalte.isEmpty() ? QStringLiteral("EAN") : spalte;
    const QString gesucht = code.trimmed();
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    for (;;) {
        ado::Recordset rs;
        QVariant wert = gesucht;
        if (e.spalte.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            wert = static_cast<qint64>(text::Val(gesucht));
        // Columns come from the fixed fallback list only; the code is bound.
        rs.Open(QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Artikel WHERE ")
                    + e.spalte + QStringLiteral(" = ?"),
                verbindung, QVariantList {wert});
        // Several matches end the search at once, without going on to the next column. No article
        // is filled in, so callers must check art before they use artikel.
        if (rs.RecordCount() > 1) {
            e.art = Treffer::mehrere;
            return e;
        }
        if (!rs.Eof()) {
            e.art = Treffer::eins;
            e.artikel = treffer_lesen(rs);
            return e;
        }
        const QString weiter = naechste_spalte(e.spalte);
        if (weiter.isEmpty())
            return e;
        e.spalte = weiter;
    }
}

// An unknown ID gives an empty list, the same as an article without units. Database errors pass to
// the caller.
QVector<Einheit> einheiten_lesen(qint64 artikel_id)
{
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Artikel WHERE ID = ?"),
            verbindung, QVariantList {artikel_id});
    return rs.Eof() ? QVector<Einheit> {} : einheiten_aus(rs);
}

// A number above 0 in the box wins over the customer's own group, and the database is then not
// asked. Box "2" gives 2 whoever buys; "AUTO" with a customer of group 3 gives 3; "AUTO" without a
// customer gives 0.
int preisgruppe_bestimmen(const QString &preisgruppe_box, const QString &kunden_id)
{
    const int box =
        preisgruppe_box == QLatin1String("AUTO") ? 0 : static_cast<int>(zahl(preisgruppe_box));
    if (box > 0)
        return box;
    const qint64 kunde = static_cast<qint64>(zahl(kunden_id));
    if (kunde > 0)
        return static_cast<int>(zahl(Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"), {kunde})));
    return 0;
}

Lookup scanner_eingabe_verarbeiten(Verkauf &v, const QString &preisgruppe_box,
                                   const Lookupumgebung &u, Public::Fehlerursache *ursache)
{
    if (Scanner_Suchtext.isEmpty() || Scanner_Uebergabe.isEmpty())
        return Lookup::nichts;
    if (Scanner_Suchspalte.isEmpty())
        Scanner_Suchspalte = QStringLiteral("EAN");
    // A copy is needed because an_suchfenster empties Scanner_Suchtext before it hands the code
    // on.
    const QString code = Scanner_Suchtext;
    const QString kunden_id = v.feld[f_Kunde_ID];

    Suchergebnis s;
    int preisgruppe = 0;
    try {
        // A server that stops answering holds the scan no longer than a booking, and the till
        // is painted meanwhile; the questions of the price finding come after the bound.
        const ado::WaitBound frist(Public::buchung_wartegrenze);
        s = artikel_finden(code, Scanner_Suchspalte);
        preisgruppe = preisgruppe_bestimmen(preisgruppe_box, kunden_id);
    } catch (const ado::Error &fehler) {
        // Without the database the code is unknown, not missing: it never becomes a free line.
        Public::fehler_protokollieren(
            fehler.number,
            QStringLiteral("Artikel %1 nicht gesucht: %2").arg(code, fehler.description),
            QStringLiteral("Kasse.scanner_eingabe_verarbeiten"));
        // With the text gone, a repeated call returns nichts instead of running into the same
        // failure. The sale has not been changed at this point.
        Scanner_Suchtext.clear();
        if (ursache)
            *ursache = Public::fehlerursache(fehler);
        return Lookup::fehlgeschlagen;
    } catch (const std::exception &fehler) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Artikel %1 nicht gesucht: %2")
                                          .arg(code, QString::fromUtf8(fehler.what())),
                                      QStringLiteral("Kasse.scanner_eingabe_verarbeiten"));
        Scanner_Suchtext.clear();
        if (ursache)
            *ursache = Public::Fehlerursache::sonstige;
        return Lookup::fehlgeschlagen;
    }
    Scanner_Suchspalte = s.spalte;
    // No match and several matches end alike: the cashier chooses in the search window.
    if (s.art != Treffer::eins)
        return an_suchfenster(code, u);
    const Artikeltreffer &a = s.artikel;
    if (a.ID > 0)
        Scanner_Artikel_ID = a.ID;

    // A scan is priced as one single piece; other quantities and units are priced by
    // preis_erneut_ermitteln. A negative customer ID counts as no customer.
    Public::artikel_preise_ermitteln(
        QStringLiteral("1"), stueck, Public::betrag_formatieren(a.VK),
        Public::betrag_formatieren(a.VK_brutto), QString::number(preisgruppe),
        zahltext(std::max(0.0, zahl(kunden_id))), QString::number(a.ID));
    // Copied right after the call, because the next price finding replaces these shared values.
    const QString netto = Public::Preis_Auswahl_netto;
    const QString brutto = Public::Preis_Auswahl_brutto;
    const QString vpe = Public::Preis_Auswahl_VPE;

    if (Scanner_Uebergabe == QLatin1String("KASSE_PFANDRUECKGABE")) {
        // With ID 0, preis_erneut_ermitteln leaves this line alone, so the negative deposit is not
        // replaced by the article's selling price.
        v.ARTIKEL_ID = QStringLiteral("0");
        const double satz = zahl(a.Pfand_MwST_Satz);
        // The stored deposit includes tax, so the net is taken out of it and made negative: 0.25
        // at 19 % is 0.25 / 1.19 = 0.2101, entered as -0.21.
        const double pfand_netto = -runden2(a.Pfand_brutto / (1 + satz / 100));
        v.feld[f_VK] = Public::betrag_formatieren(pfand_netto);
        v.feld[f_MwSt] = a.Pfand_MwST_Satz;
        if (!a.Pfand_Bezeichnung.isEmpty()) {
            v.feld[f_Bezeichnung] = QStringLiteral("Rückgabe ") + a.Pfand_Bezeichnung;
            v.felder_berechnen(f_VK);
        } else {
            v.feld[f_Bezeichnung].clear();
        }
        // The gross is entered after the net so that the stored deposit itself counts. Calculated
        // back from the rounded net it can differ: 3.10 at 19 % gives net 2.61, and 2.61 * 1.19 is
        // 3.1059.
        if (a.Pfand_brutto > 0) {
            v.feld[f_VK_brutto] = Public::betrag_formatieren(-a.Pfand_brutto);
            v.felder_berechnen(f_VK_brutto);
        }
        // The line is the returned deposit itself, so no further deposit may hang on it.
        v.Pfand_Bezeichnung.clear();
        v.Pfand_brutto = QStringLiteral("0");
        v.Pfand_MwST_Satz = QStringLiteral("0");
        v.Pfandrueckgabe = false;
        return Lookup::pfandrueckgabe;
    }
    if (Scanner_Uebergabe != QLatin1String("Kasse"))
        return Lookup::nichts;

    // A declined check writes nothing, not even the article's deposit: a deposit left behind
    // would be sold with the next line.
    if (u.bestand_pruefen && !u.bestand_pruefen(a.ID, 1))
        return Lookup::abgelehnt;
    v.Pfand_Bezeichnung = a.Pfand_Bezeichnung;
    v.Pfand_brutto = zahltext(a.Pfand_brutto);
    v.Pfand_MwST_Satz = a.Pfand_MwST_Satz;

    // Every part of a bundle below its minimum stock is checked on its own values.
    if (u.bestand_pruefen) {
        try {
            ado::Connection verbindung;
            Public::verbindung_oeffnen(verbindung, true);
            for (const Bundleteil &t : bundleteile(verbindung, Scanner_Artikel_ID)) {
                // Parts without a recorded stock or minimum are not compared. The comparison is
                // strict: with a minimum of 5, a stock of 5 passes and a stock of 4 is checked.
                // The answer for a part is not used; only the check of the article itself declines
                // the line.
                if (leer(t.bestand) || leer(t.mindest))
                    continue;
                if (zahl_von(t.bestand) < zahl_von(t.mindest))
                    u.bestand_pruefen(t.id, 1);
            }
        } catch (const std::exception &) {
            // No bundle rows to check: the lookup goes on.
        }
    }

    // The article and its base prices first: the unit choice prices this article.
    v.ARTIKEL_ID = QString::number(a.ID);
    v.nettoGrundpreis = Public::betrag_formatieren(zahl(netto));
    // A preset for the case without a chosen gross; preise_eintragen sets the same value again
    // when there is one.
    v.bruttoGrundpreis = zahl(brutto) > 0 ? brutto : QStringLiteral("0");
    v.feld[f_EAN] = a.EAN;
    v.feld[f_Artikel_Nr] = a.Artikel_Nr;
    v.feld[f_Bezeichnung] = a.Artikel_Bezeichnung;
    v.feld[f_MwSt] = a.MwSt_Satz;
    v.Bestand = a.Bestand;
    v.feld[f_EK] = Public::betrag_formatieren(a.EK);
    v.feld[f_Einheit] = a.Mengeneinheit;
    v.feld[f_Bild] = a.Bild1;
    v.Lager = a.Hauptlager;
    // The single piece comes first in the list, then the article's own units. It is also the
    // selection when the price finding named no unit.
    if (!a.einheiten.isEmpty()) {
        v.vpe_liste = {stueck};
        for (const Einheit &e : a.einheiten)
            v.vpe_liste << e.name;
        v.vpe_sichtbar = true;
        const QString einheit = !vpe.isEmpty() && vpe != stueck ? vpe : stueck;
        // The unit sets the pieces per unit; the chosen price below stays the line's price.
        v.einheit_waehlen(einheit, a.einheiten);
    } else {
        // The unit state of the article before has to be reset, or its pieces per unit would carry
        // over to an article that has no units.
        v.vpe_sichtbar = false;
        v.vpe_text = stueck;
        v.VPE_Menge = posten::Dezimal::ganz(1);
    }
    const bool mit_preis = preise_eintragen(v, netto, brutto);
    // This marks the scan as used: Scanner_Suchtext still holds the code, but a second call stops
    // at its first check. It also happens when the price is missing, since the article already
    // stands in the line and only its price is open.
    Scanner_Uebergabe.clear();
    return mit_preis ? Lookup::artikel : Lookup::preis_fehlt;
}

// Prices the current line by its present quantity, unit and customer. False without an ID, without
// a match or after a failed search leaves the sale as it was; false because no price was chosen
// comes after preise_eintragen has emptied the price fields.
bool preis_erneut_ermitteln(Verkauf &v, const QString &preisgruppe_box)
{
    const qint64 id = static_cast<qint64>(zahl(v.ARTIKEL_ID));
    if (id <= 0)
        return false;
    QString vk, vk_brutto;
    try {
        const Suchergebnis s = artikel_finden(QString::number(id), QStringLiteral("ID"));
        if (s.art != Treffer::eins)
            return false;
        vk = Public::betrag_formatieren(s.artikel.VK);
        vk_brutto = Public::betrag_formatieren(s.artikel.VK_brutto);
    } catch (const std::exception &) {
        return false;
    }
    const QString kunden_id = v.feld[f_Kunde_ID];
    // Unlike a scan, this passes the line's real quantity, with a decimal point, and its unit, so
    // prices that depend on them can apply.
    Public::artikel_preise_ermitteln(
        Public::komma_zu_punkt(v.feld[f_Menge]), v.vpe_text.isEmpty() ? stueck : v.vpe_text, vk,
        vk_brutto, QString::number(preisgruppe_bestimmen(preisgruppe_box, kunden_id)),
        zahltext(std::max(0.0, zahl(kunden_id))), QString::number(id));
    const QString brutto = Public::Preis_Auswahl_brutto;
    if (!preise_eintragen(v, Public::Preis_Auswahl_netto, brutto))
        return false;
    // A net base price that is already set is kept; only a missing one is filled in. The gross
    // base price was already replaced in preise_eintragen if a gross was chosen.
    if (zahl(v.nettoGrundpreis) == 0)
        v.nettoGrundpreis = Public::betrag_formatieren(zahl(Public::Preis_Auswahl_netto));
    return true;
}

} // namespace kasse
