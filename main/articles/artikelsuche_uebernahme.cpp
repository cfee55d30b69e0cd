/*
 * Turns the row chosen in the search into what the calling window needs. uebernehmen checks the
 * ID, settles price group and quantity, reads the article from the database, lets the price
 * finding choose the prices and then branches on the caller's name. The receivers come from one
 * shared Umgebung, which has to be filled before a take-over. The price finding answers through
 * variables of Public, and the choice for the bundle and offer-price callers waits in gewaehlt(),
 * so both outlive the call.
 */
#include "main/articles/artikelsuche_uebernahme.h"

#include "main/articles/Artikelverwaltung.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/preisfindung.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/recordset.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <cmath>

namespace artikelsuche {

namespace {

const QString stueck = QStringLiteral("Stück");

// Reads a stored value as a number whatever type the database delivers. Null gives 0, and a text
// is read by Val after its comma becomes a point, so "2,38" and "2.38" both give 2.38.
double zahl(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return 0;
    if (wert.typeId() == QMetaType::QString || wert.typeId() == QMetaType::QByteArray)
        return text::Val(wert.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    return wert.toDouble();
}

// Separates real number types from the rest, so that wert_text sends only these through zahltext
// and leaves a text such as an article number with leading zeros as it is stored.
bool ist_zahl(const QVariant &wert)
{
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A stored value as text: numbers with ".", texts as they are, Null as "".
QString wert_text(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    if (ist_zahl(wert))
        return zahltext(wert.toDouble());
    return wert.toString();
}

// A stored number as text with "." (decimal columns read back as texts on one kind and as
// numbers on the other); Null as "".
QString zahlwert(const QVariant &wert)
{
    // The test for empty comes first because zahl would turn a missing value into 0. So Null stays
    // "", while "19,00" becomes "19".
    return wert_text(wert).isEmpty() ? QString() : zahltext(zahl(wert));
}

// For the fee and cost fields, where a missing value has to read as the number 0 and not as an
// empty text.
QString null_wenn_leer(const QVariant &wert)
{
    const QString t = zahlwert(wert);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// An amount or rate this program wrote as text (the price finding's, an article value): "2.38",
// "2,38", "19"; 0 when there is none.
text::Currency programmbetrag(const QString &text)
{
    // A text that cannot be read as an amount becomes 0 instead of an error, so a caller cannot
    // tell it from a real 0.
    return text::Currency::fromText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')))
        .value_or(text::Currency());
}

Umgebung &umgebung_speicher()
{
    // Created on the first call and kept until the program ends. umgebung() and umgebung_setzen
    // both work on this one object, so a change through either is seen by the next take-over.
    static Umgebung u;
    return u;
}

QString mwst_fuer_kasse(const Artikeldaten &a, bool ausser_haus)
{
    // The reduced rate needs both a take-away sale and exactly "ja" in the article; another
    // spelling such as "Ja" keeps the normal rate.
    if (!ausser_haus || a.ermaessigter_Steuersatz_erlaubt != QLatin1String("ja"))
        return a.MwST_Satz;
    if (umgebung().ermaessigter_mwst_satz)
        return umgebung().ermaessigter_mwst_satz();
    // The setting may hold a decimal comma. It is turned into a point so that the rate has the
    // same form as MwST_Satz, which artikel_lesen delivers with a point.
    return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                    QStringLiteral("MwSt_Satz_2"))
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

bool mwst_auf_gesamtpreis()
{
    if (umgebung().mwst_auf_gesamtpreis_lagerverkauf)
        return umgebung().mwst_auf_gesamtpreis_lagerverkauf();
    // A setting whose leading number is not 0 switches this on; an empty text or one without a
    // number reads as 0 and leaves it off.
    return text::Val(Public::config_ini_lesen(
               QStringLiteral("Programmeinstellungen"),
               QStringLiteral("Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf")))
        != 0;
}

QStringList preisgruppenpreise(const Artikeldaten &a)
{
    // Groups without a price are left out, so a position in the list does not tell the group: with
    // only VK3 and VK5 stored, the list has two entries and VK3 is the first.
    QStringList preise;
    for (const std::optional<double> &vk : a.VK_Gruppen)
        if (vk)
            preise << Public::betrag_formatieren(*vk);
    return preise;
}

QStringList einheiten(const Artikeldaten &a)
{
    // "Stück" is put in front only when the article has a unit of its own. With VPE1 "Karton" the
    // list is "Stück", "Karton"; without unit names it stays empty, which tells the receiver to
    // hide the choice.
    return a.VPE.isEmpty() ? QStringList() : QStringList {stueck} + a.VPE;
}

bool bestand_geprueft(int id, const QString &modul, double menge)
{
    if (!umgebung().bestand_pruefen)
        return true;
    return umgebung().bestand_pruefen(id, modul, menge);
}

// The article in the article window, as the menu's search opens it.
void im_artikelfenster_zeigen(int id)
{
    // The right is asked before the window is opened, so a refusal opens nothing. Without a
    // connected check the window opens unasked.
    const auto &av = artikel::artikelverwaltung_umgebung();
    if (av.recht_pruefen && !av.recht_pruefen(QStringLiteral("PW_Artikelverwaltung")))
        return;
    Artikelverwaltung *fenster = artikel::artikelverwaltung_oeffnen();
    if (!fenster)
        return;
    // The ID is bound to the "?" and selects one row, so the article window's list shrinks to the
    // chosen article.
    const artikel::Artikelauswahl auswahl {
        QStringLiteral(" WHERE ID = ?"), {}, {id}, artikel::aktuelle_datenbankart()};
    fenster->erweiterte_suche(auswahl.auswahl());
}

} // namespace

double runden2(double wert)
{
    // Cents, with the noise of the binary fraction taken off first.
    const double cent = std::round(wert * 100.0 * 1e6) / 1e6;
    // Splitting with floor keeps the rest between 0 and 1 for negative amounts too. An exact half
    // goes up only from an odd cent: 1.005 is 100.5 cents and gives 1.00, 1.015 is 101.5 cents and
    // gives 1.02.
    double ganz = std::floor(cent);
    const double rest = cent - ganz;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0))
        ganz += 1;
    // Adding 0.0 turns a negative zero into a plain 0, so a tiny negative amount does not show a
    // minus sign later.
    return ganz / 100.0 + 0.0;
}

QString zahltext(double wert)
{
    // Six decimals are written and the trailing zeros cut. The point stops the cutting, so
    // "100.000000" becomes "100." and then "100", not "1"; "2.500000" becomes "2.5".
    QString t = QString::number(wert, 'f', 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A value that rounds to zero from below is left as "-0" after the cutting and is given as
    // "0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

std::optional<Artikeldaten> artikel_lesen(int id, bool *fehler)
{
    // Cleared at the start, so a value left in the caller's variable by an earlier call cannot
    // pass for a failure of this one.
    if (fehler)
        *fehler = false;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset rs;
        rs.Open(QStringLiteral(
                    "SELECT ID, Artikel_Nr, EAN, SN, Artikel_Bezeichnung, Bestand, VK_brutto, VK, "
                    "EK, MwST_Satz, Angebotsgebuehr, Verkaufsprovision, Versandkosten, "
                    "Beschaffungskosten, Bild1, Hauptlager, VK2, VK3, VK4, VK5, "
                    "Pfand_Bezeichnung, Pfand_brutto, Pfand_MwST_Satz, VPE1, VPE2, VPE3, "
                    "Einheit, Artikel_Hinweis1, Artikel_Hinweis2, ermaessigter_Steuersatz_erlaubt "
                    "FROM Artikel WHERE ID = ?"),
                verbindung, QVariantList {id});
        // No row is a normal outcome: `fehler` stays false, and by that uebernehmen tells a
        // deleted article from one that could not be read.
        if (rs.Eof())
            return std::nullopt;
        const auto f = [&rs](const char *name) {
            return rs.Fields(QString::fromLatin1(name)).Value();
        };
        Artikeldaten a;
        a.ID = static_cast<int>(zahl(f("ID")));
        a.Artikel_Nr = wert_text(f("Artikel_Nr"));
        a.EAN = wert_text(f("EAN"));
        a.SN = wert_text(f("SN"));
        a.Artikel_Bezeichnung = wert_text(f("Artikel_Bezeichnung"));
        a.Bestand = zahlwert(f("Bestand"));
        a.VK_brutto = runden2(zahl(f("VK_brutto")));
        a.VK = runden2(zahl(f("VK")));
        // The purchase price keeps its stored decimals, up to the six of zahltext, and is not
        // rounded to cents like the sales prices.
        a.EK = zahl(f("EK")) == 0 ? QStringLiteral("0.00") : zahlwert(f("EK"));
        a.MwST_Satz = zahlwert(f("MwST_Satz"));
        a.Angebotsgebuehr = null_wenn_leer(f("Angebotsgebuehr"));
        a.Verkaufsprovision = null_wenn_leer(f("Verkaufsprovision"));
        a.Versandkosten = null_wenn_leer(f("Versandkosten"));
        a.Beschaffungskosten = null_wenn_leer(f("Beschaffungskosten"));
        a.Bild1 = wert_text(f("Bild1"));
        a.Hauptlager = wert_text(f("Hauptlager"));
        const char *gruppen[] = {"VK2", "VK3", "VK4", "VK5"};
        // Index 0 is VK2 and index 3 is VK5. Only Null or an empty text leaves a group unset; a
        // stored 0 counts as a price of 0.
        for (int i = 0; i < 4; ++i) {
            const QVariant w = f(gruppen[i]);
            if (!w.isNull() && w.isValid() && !wert_text(w).isEmpty())
                a.VK_Gruppen[i] = runden2(zahl(w));
        }
        a.Pfand_Bezeichnung = wert_text(f("Pfand_Bezeichnung"));
        a.Pfand_brutto = runden2(zahl(f("Pfand_brutto")));
        a.Pfand_MwST_Satz = zahlwert(f("Pfand_MwST_Satz"));
        for (const char *vpe : {"VPE1", "VPE2", "VPE3"}) {
            const QString name = wert_text(f(vpe));
            if (!name.isEmpty())
                a.VPE << name;
        }
        a.Einheit = wert_text(f("Einheit"));
        a.Artikel_Hinweis1 = wert_text(f("Artikel_Hinweis1"));
        a.Artikel_Hinweis2 = wert_text(f("Artikel_Hinweis2"));
        a.ermaessigter_Steuersatz_erlaubt = wert_text(f("ermaessigter_Steuersatz_erlaubt"));
        return a;
    } catch (const ado::Error &e) {
        qWarning().noquote() << "Artikelsuche: Artikel" << id << "nicht lesbar -" << e.description;
        if (fehler)
            *fehler = true;
        return std::nullopt;
    }
}

int preisgruppe_bestimmen(int temp_Preisgruppe, const QVariant &kundeid)
{
    // A group set by the caller wins and saves the query on the customer.
    if (temp_Preisgruppe >= 1)
        return temp_Preisgruppe;
    const double kunde = zahl(kundeid);
    if (kunde > 0) {
        const QString gruppe =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"),
                                      {static_cast<qlonglong>(kunde)});
        // The group comes back as text; one without a leading number gives 0, the same as a sale
        // without a customer.
        return static_cast<int>(std::lround(text::Val(gruppe)));
    }
    return 0;
}

double menge_lesen(const QVariant &angeforderte_menge)
{
    // The value may be a number or a text: "2,5" gives 2.5, and a value never handed over becomes
    // an empty text and so 0.
    return text::Val(
        angeforderte_menge.toString().replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

double pfand_netto(double pfand_brutto, const QString &pfand_mwst_satz)
{
    // A missing rate reads as 0, so the divisor is 1 and net equals gross. With 0.25 gross at 19
    // the result is 0.25 / 1.19 = 0.2101, rounded to 0.21 and returned as -0.21.
    const double satz =
        text::Val(QString(pfand_mwst_satz).replace(QLatin1Char(','), QLatin1Char('.')));
    return -runden2(pfand_brutto / (1 + satz / 100.0));
}

Zeilensummen verkaufssummen(const QString &menge_text, const QString &netto_text,
                            const QString &brutto_text, const QString &mwst_satz,
                            bool mwst_auf_gesamtpreis)
{
    // An empty box has to be caught before the parser, because it counts as 0, while a box with
    // unreadable text gives no value and empties both totals.
    const auto lesen = [](const QString &t) {
        return t.trimmed().isEmpty() ? std::optional(text::Currency())
                                     : eingabe::gezeigte_zahl_lesen(t);
    };
    const auto menge = lesen(menge_text), netto = lesen(netto_text), brutto = lesen(brutto_text),
               satz = lesen(mwst_satz);
    // A box that holds no number gives no totals; the line is refused naming it when it is taken.
    if (!menge || !netto || !brutto || !satz)
        return {};
    // The line as the counter sale books it: the gross price where there is one.
    posten::Zeile z;
    z.menge = posten::Dezimal::aus_currency(*menge);
    // A gross price other than 0 decides, a negative one included; net is used only when gross is
    // 0. With an empty gross box and 10 net, the line is reckoned from 10 as a net price.
    z.basis = *brutto != text::Currency() ? posten::Basis::brutto : posten::Basis::netto;
    z.preis = z.basis == posten::Basis::brutto ? *brutto : *netto;
    z.satz = posten::Dezimal::aus_currency(*satz);
    const posten::Summen s = z.summen(mwst_auf_gesamtpreis);
    return {Public::betrag_formatieren(s.netto.toText()),
            Public::betrag_formatieren(s.brutto.toText())};
}

std::optional<artikel::Artikelwahl> &gewaehlt()
{
    // Holds the last choice until another one replaces it. Only the bundle and offer-price branch
    // of uebernehmen writes it and nothing here clears it, so a reader has to know that the value
    // belongs to its own search.
    static std::optional<artikel::Artikelwahl> wahl;
    return wahl;
}

void umgebung_setzen(Umgebung u)
{
    // Replaces the whole set: a receiver that is unset in `u` is gone afterwards, even if it was
    // connected before. To change a single part, use the reference from umgebung().
    umgebung_speicher() = std::move(u);
}

Umgebung &umgebung()
{
    return umgebung_speicher();
}

Ergebnis uebernehmen(const Auswahl &auswahl)
{
    // The grid hands the ID over as text; an empty text or one without a number gives 0, which
    // stands for no valid row.
    const int id = static_cast<int>(text::Val(auswahl.ARTIKEL_ID));
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return Ergebnis::kein_datensatz;
    }

    const int preisgruppe = preisgruppe_bestimmen(auswahl.temp_Preisgruppe, auswahl.kundeid);
    // The quantity of this take-over: what this caller handed over, nothing left from another.
    double menge = menge_lesen(auswahl.angeforderte_Menge_aus_verkauf);
    bool fehler = false;
    // The article is read anew, so the prices and stock handed on are those stored now and not
    // those the result list showed.
    const std::optional<Artikeldaten> gelesen = artikel_lesen(id, &fehler);
    if (!gelesen) {
        forms::MsgBox(fehler ? artikel_nicht_lesbar_text : artikel_fehlt_text, forms::vbExclamation,
                      QStringLiteral("Abbruch"));
        return Ergebnis::kein_datensatz;
    }
    const Artikeldaten &a = *gelesen;

    // The price finding answers through these three shared variables. They are emptied first, so
    // that a price or unit from an earlier take-over cannot be taken for this article's.
    Public::Preis_Auswahl_netto.clear();
    Public::Preis_Auswahl_brutto.clear();
    Public::Preis_Auswahl_VPE.clear();
    // Quantity, customer and price group go in as text with the article's own prices. The unit is
    // "Stück" here; a different unit can only come back through Preis_Auswahl_VPE.
    Public::artikel_preise_ermitteln(zahltext(menge), stueck, Public::betrag_formatieren(a.VK),
                                     Public::betrag_formatieren(a.VK_brutto),
                                     QString::number(preisgruppe), zahltext(zahl(auswahl.kundeid)),
                                     QString::number(a.ID));
    const QString netto =
        Public::Preis_Auswahl_netto.isEmpty() ? QStringLiteral("0") : Public::Preis_Auswahl_netto;
    const QString brutto =
        Public::Preis_Auswahl_brutto.isEmpty() ? QStringLiteral("0") : Public::Preis_Auswahl_brutto;
    const QString vpe = Public::Preis_Auswahl_VPE;
    // Only used to ask whether there is a gross price above 0; the receivers get the text itself.
    const double brutto_wert =
        text::Val(QString(brutto).replace(QLatin1Char(','), QLatin1Char('.')));
    const QString &name = auswahl.Aufrufer_Fenster;
    Umgebung &u = umgebung();
    const QString id_text = QString::number(a.ID);

    if (name == QLatin1String("Konfiguration_Kasse_SCHNELLWAHL")
        || name == QLatin1String("Konfiguration_Kasse_QUICK_ARTIKEL")) {
        const auto &quelle = name == QLatin1String("Konfiguration_Kasse_SCHNELLWAHL")
            ? u.konfiguration_schnellwahl
            : u.kasse_quick_artikel;
        // A source that is not connected and one that returns no window end the same way: the
        // caller gets nothing and the search stays open.
        Schnellwahlempfaenger *e = quelle ? quelle() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->artikel_uebernehmen(a.Artikel_Bezeichnung, id_text);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("Kasse")) {
        Kassenempfaenger *e = u.kasse ? u.kasse() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        // The stock check has to come before the hand-over, since the receiver puts the article
        // into its entry at once.
        if (!bestand_geprueft(a.ID, QStringLiteral("Kasse"), menge))
            return Ergebnis::abgelehnt;
        Kassenartikel k;
        k.ID = a.ID;
        k.EAN = a.EAN;
        k.Artikel_Nr = a.Artikel_Nr;
        k.Artikel_Bezeichnung = a.Artikel_Bezeichnung;
        k.netto = netto;
        // The two fields differ when no gross price above 0 was found: brutto is then "" and
        // bruttoGrundpreis "0". With a price, both carry the same text.
        k.brutto = brutto_wert > 0 ? brutto : QString();
        k.bruttoGrundpreis = brutto_wert > 0 ? brutto : QStringLiteral("0");
        // The till itself says whether the sale is take-away, so the rate depends on its state at
        // this moment.
        k.MwSt_Satz = mwst_fuer_kasse(a, e->AUSSER_HAUS_Verkauf());
        k.Bestand = a.Bestand;
        k.EK = a.EK;
        k.SN = auswahl.einzelne_SN;
        k.Einheit = a.Einheit;
        k.Bild1 = a.Bild1;
        k.Hauptlager = a.Hauptlager;
        k.Pfand_Bezeichnung = a.Pfand_Bezeichnung;
        k.Pfand_brutto = zahltext(a.Pfand_brutto);
        k.Pfand_MwST_Satz = a.Pfand_MwST_Satz;
        k.einheiten = einheiten(a);
        // The unit the price finding chose is the one shown, so that it fits the price; without
        // one it is "Stück".
        k.einheit = !vpe.isEmpty() && vpe != stueck ? vpe : stueck;
        k.preisgruppenpreise = preisgruppenpreise(a);
        k.Artikel_Hinweis1 = a.Artikel_Hinweis1;
        k.Artikel_Hinweis2 = a.Artikel_Hinweis2;
        e->artikel_uebernehmen(k);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("KASSE_PFANDRUECKGABE")) {
        Kassenempfaenger *e = u.kasse ? u.kasse() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        Pfandrueckgabe p;
        // The return takes the article's deposit and not the found prices, and it passes no stock
        // check. A deposit of 0.25 at 19 percent gives -0.21 net and -0.25 gross.
        p.netto = Public::betrag_formatieren(pfand_netto(a.Pfand_brutto, a.Pfand_MwST_Satz));
        p.brutto = a.Pfand_brutto > 0 ? Public::betrag_formatieren(-a.Pfand_brutto) : QString();
        p.MwSt_Satz = a.Pfand_MwST_Satz;
        p.Artikel_Bezeichnung = QStringLiteral("Rückgabe ") + a.Pfand_Bezeichnung;
        e->pfandrueckgabe_uebernehmen(p);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("Lagerverkauf")) {
        Lagerverkaufempfaenger *e = u.lagerverkauf ? u.lagerverkauf() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        if (!bestand_geprueft(a.ID, QStringLiteral("Lagerverkauf"), menge))
            return Ergebnis::abgelehnt;
        Verkaufsartikel v;
        v.ID = a.ID;
        v.EAN = a.EAN;
        v.Artikel_Nr = a.Artikel_Nr;
        v.Artikel_Bezeichnung = a.Artikel_Bezeichnung;
        v.netto = netto;
        v.brutto = brutto_wert > 0 ? brutto : QString();
        v.Einheit = a.Einheit;
        v.MwST_Satz = a.MwST_Satz;
        v.EK = a.EK;
        v.Bild1 = a.Bild1;
        v.Hauptlager = a.Hauptlager;
        // The totals from the line's quantity and this article's prices and rate.
        const Zeilensummen summen =
            verkaufssummen(e->Menge(), netto, v.brutto.isEmpty() ? e->VK_brutto() : v.brutto,
                           a.MwST_Satz, mwst_auf_gesamtpreis());
        // The totals use the quantity in the window, not the requested one. If no gross price was
        // found, v.brutto is empty and the window keeps its own gross price, so that one was put
        // into the sum as well.
        v.VK_GESAMT_netto = summen.netto;
        v.VK_GESAMT = summen.brutto;
        v.einheiten = einheiten(a);
        v.preisgruppenpreise = preisgruppenpreise(a);
        v.Angebotsgebuehr = a.Angebotsgebuehr;
        v.Verkaufsprovision = a.Verkaufsprovision;
        v.Versandkosten = a.Versandkosten;
        v.Beschaffungskosten = a.Beschaffungskosten;
        v.Artikel_Hinweis1 = a.Artikel_Hinweis1;
        v.Artikel_Hinweis2 = a.Artikel_Hinweis2;
        e->artikel_uebernehmen(v);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("Bestellung")) {
        Bestellempfaenger *e = u.bestellung ? u.bestellung() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->artikel_uebernehmen(a.ID, a.EAN, a.Artikel_Nr, a.Artikel_Bezeichnung);
        return Ergebnis::uebergeben;
    }

    // An empty name is the search opened from the menu. It needs no receiver, and the article
    // window loads the article itself by its ID.
    if (name.isEmpty()) {
        im_artikelfenster_zeigen(a.ID);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("Inventur_Liste_bearbeiten")) {
        Inventurempfaenger *e = u.inventur ? u.inventur() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->artikel_uebernehmen(a.ID);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("AngeboteundAuftraege")) {
        Angebotsempfaenger *e = u.angebote ? u.angebote() : nullptr;
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        if (!bestand_geprueft(a.ID, QStringLiteral("Lagerverkauf"), menge))
            return Ergebnis::abgelehnt;
        // The requested quantity is not put into the line; in this branch it serves only the price
        // finding and the stock check.
        Angebotszeile z;
        z.zeile.artikel_id = a.ID;
        // The price as the price finding chose it: gross where there is one, as the till.
        const text::Currency brutto_preis = programmbetrag(brutto);
        // Basis and price have to be chosen by the same test, or a net amount would be booked as
        // gross. A found gross price of 11.90 gives Basis::brutto with 11.90; a gross of 0 gives
        // Basis::netto with the net price.
        z.zeile.basis =
            brutto_preis > text::Currency() ? posten::Basis::brutto : posten::Basis::netto;
        z.zeile.preis =
            z.zeile.basis == posten::Basis::brutto ? brutto_preis : programmbetrag(netto);
        z.zeile.satz = posten::Dezimal::aus_currency(programmbetrag(a.MwST_Satz));
        z.zeile.lager = a.Hauptlager;
        z.zeile.seriennummer = auswahl.einzelne_SN;
        z.EAN = a.EAN;
        z.Artikel_Nr = a.Artikel_Nr;
        z.Artikel_Bezeichnung = a.Artikel_Bezeichnung;
        z.Angebotsgebuehr = programmbetrag(a.Angebotsgebuehr);
        z.Verkaufsprovision = programmbetrag(a.Verkaufsprovision);
        z.Versandkosten = programmbetrag(a.Versandkosten);
        z.Beschaffungskosten = programmbetrag(a.Beschaffungskosten);
        z.EK = programmbetrag(a.EK);
        z.Einheit = a.Einheit;
        z.zeitpunkt = uhr::jetzt();
        z.Mandant_ID = Hauptfenster::AKT_MANDANT_ID;
        // Client, operator and workstation are those of the moment of the take-over; without a
        // connected operator source the ID is 0.
        z.Mitarbeiter_ID = u.mitarbeiter_id ? u.mitarbeiter_id() : 0;
        z.Arbeitsplatz = Hauptfenster::lbl_computer_name.left(15);
        e->artikel_uebernehmen(z);
        return Ergebnis::uebergeben;
    }

    if (name == QLatin1String("Artikelverwaltung_Bundle_Auswahl")
        || name == QLatin1String("Artikelverwaltung_Angebotspreise_Auswahl")) {
        // These callers have no receiver. The choice is stored and they pick it up after the
        // search has closed, so uebergeben is returned at once.
        gewaehlt() = artikel::Artikelwahl {a.ID, a.Artikel_Bezeichnung, a.MwST_Satz};
        return Ergebnis::uebergeben;
    }

    // Reached when the name fits none of the branches, which compare it exactly, upper and lower
    // case included. Nothing has been handed over, though the price finding has already run.
    qWarning().noquote() << "Artikelsuche: kein Empfänger für den Aufrufer" << name;
    return Ergebnis::unbekannter_aufrufer;
}

} // namespace artikelsuche
