// Stock kept by hand on the random day: the CSV import setting or adding stock, the article
// window's save with a typed stock, goods in without an order; and an order's line deleted in
// the quotes window. Each through the function its window calls.

#include "main/articles/artikel_speichern.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/bestandsbuchung.h"
#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/exchange/datenimport_logik.h"
#include "main/sales/angebot_daten.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/main/geschaeftstag/buecher.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using buecher::zt;
using helferprozess::helfer_ausgeben;
using text::Currency;

namespace {

// A quantity as a user types it: German.
QString deutsch(qint64 zehntausendstel)
{
    return Currency::fromTenThousandths(zehntausendstel).toGermanText(0, false);
}

// The article's row as the article window shows it when an edit begins: every box from its
// column, numbers in the stored form, dates German.
artikel::Artikelfelder artikelfelder_lesen(qint32 id)
{
    QStringList spalten;
    for (const artikel::Artikelspalte &s : artikel::artikelspalten())
        spalten << QString::fromLatin1(s.spalte);
    const QVariantList z =
        zeilen(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(spalten.join(", ")), {id})
            .value(0);
    artikel::Artikelfelder f;
    for (int i = 0; i < artikel::anzahl_felder && i < z.size(); ++i) {
        const artikel::Artikelspalte &s = artikel::artikelspalten().at(std::size_t(i));
        const QVariant &w = z.at(i);
        QString &box = f.at(std::size_t(s.feld));
        if (w.isNull())
            box.clear();
        else if (s.art == artikel::Feldart::Zahl)
            box = Currency::fromVariant(w).value_or(Currency()).toText();
        else if (s.art == artikel::Feldart::Datum)
            box = w.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else
            box = w.toString();
    }
    return f;
}

} // namespace

std::pair<qint32, qint64> Arbeitsplatz::eigene_lagerware()
{
    const QVariantList z = zeilen(QStringLiteral("SELECT ID, Bestand FROM Artikel WHERE EAN = ?"),
                                  {lagerware(a_.nummer).ean})
                               .value(0);
    return {z.value(0).toInt(), zt(z.value(1))};
}

void Arbeitsplatz::umgebucht(qint32 artikel, int lager, qint64 menge)
{
    helfer_ausgeben(QStringLiteral("umgebucht %1 %2 %3").arg(artikel).arg(lager).arg(menge));
}

// The import window's run over one line "EAN;Bestand", updating by the EAN: the stock set, or
// added to (or taken off) the stored one.
void Arbeitsplatz::csv_import(bool addieren)
{
    const auto [id, bestand] = eigene_lagerware();
    const qint64 menge = qint64(1 + wuerfel(12)) * Currency::Scale;
    const bool abziehen = addieren && wuerfel(3) == 0;
    const qint64 aenderung = abziehen || (!addieren && wuerfel(3) == 0) ? -menge : menge;
    const qint64 wert = addieren ? menge : bestand + aenderung;
    beginnen(QStringLiteral("csv %1 A%2 %3")
                 .arg(addieren
                          ? (abziehen ? QStringLiteral("abziehen") : QStringLiteral("addieren"))
                          : QStringLiteral("setzen"))
                 .arg(id)
                 .arg(deutsch(wert)));
    datenimport::Einstellungen e;
    e.tabelle = QStringLiteral("Artikel");
    e.felder = {QStringLiteral("EAN"), QStringLiteral("Bestand")};
    e.aktualisieren = true;
    e.vergleichsfeld = QStringLiteral("EAN");
    e.methode = addieren ? datenimport::Methode::addieren : datenimport::Methode::nur_aktualisieren;
    if (addieren)
        e.additionsfeld = QStringLiteral("Bestand");
    e.subtrahieren = abziehen;
    const datenimport::Ergebnis r =
        datenimport::importieren({{1, {lagerware(a_.nummer).ean, deutsch(wert)}}}, 1, e);
    if (r.ende == datenimport::Ende::fertig && r.zaehler.aktualisiert == 1)
        umgebucht(id, 1, aenderung);
    else
        fehlgeschlagen(QStringLiteral("Import Artikel %1: %2").arg(id).arg(r.meldung));
}

// The article window: edit, a new stock typed into its box, save.
void Arbeitsplatz::artikelfenster()
{
    const auto [id, bestand] = eigene_lagerware();
    const qint64 aenderung =
        qint64(wuerfel(2) ? 1 + wuerfel(9) : -1 - wuerfel(4)) * Currency::Scale;
    beginnen(QStringLiteral("artikelfenster A%1 %2").arg(id).arg(deutsch(bestand + aenderung)));
    artikel::Artikelspeicherung s;
    artikel::Artikelfelder felder = artikelfelder_lesen(id);
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        s.geladen = artikel::artikel_geladen(v, id);
    }
    s.ALTER_HAUPT_BESTAND = felder.at(artikel::feld::Bestand);
    felder.at(artikel::feld::Bestand) = deutsch(bestand + aenderung);
    if (s.Datensatz_speichern(QStringLiteral("BEARBEITEN"), felder, QString::number(id))
            .gespeichert)
        umgebucht(id, 1, aenderung);
    else
        fehlgeschlagen(QStringLiteral("Artikel %1 speichern").arg(id));
}

namespace {

// The messages one step shows, kept for the step to judge; answered as Enter would.
class Gezeigt : public forms::ScriptedDialogs
{
public:
    int message(const forms::MessageRequest &r) override
    {
        texte << r.text.simplified();
        return r.defaultAnswer();
    }
    QStringList texte;
};

} // namespace

// The article window's store list: the store's new stock typed as the shop writes a thousand and
// more, with its thousands point ("1.042"). By the one rule for typed numbers that is a thousand
// and forty-two, or it is refused for its doubt, naming what was typed; never 1,042.
void Arbeitsplatz::lagerfenster()
{
    const auto [id, bestand] = eigene_lagerware();
    const qint64 lager = zt(zeilen(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                                  "Artikel_ID = ? AND Lager = ?"),
                                   {id, lager1})
                                .value(0)
                                .value(0));
    const qint64 neu = qint64(1000 + wuerfel(1000)) * Currency::Scale;
    const QString getippt = Currency::fromTenThousandths(neu).toGermanText(0, true);
    beginnen(QStringLiteral("lagerfenster A%1 %2 %3").arg(id).arg(lager1, getippt));
    // The boxes as the window loaded them (its own texts of stored values) and the one typed.
    artikel::Lagereingabe e;
    e.ARTIKEL_ID = QString::number(id);
    e.txt_Lager = lager1;
    e.txt_Bestand_Lager = getippt;
    e.txt_Mindest_Bestand_Lager = QStringLiteral("0");
    e.ALTER_HAUPT_BESTAND = Currency::fromTenThousandths(bestand).toText();
    e.ALTER_ZIELLAGER_BESTAND = Currency::fromTenThousandths(lager).toText();
    e.gesamtbestand_feld = e.ALTER_HAUPT_BESTAND;
    e.schluessel = Public::buchungsschluessel_neu();
    artikel::Lagerergebnis r;
    QStringList texte;
    {
        Gezeigt gezeigt;
        r = artikel::lager_bestand_speichern(e);
        texte = gezeigt.texte;
    }
    if (r.gespeichert) {
        umgebucht(id, 1, neu - lager);
    } else if (texte.size() != 1 || !texte.first().contains(getippt)) {
        fehlgeschlagen(QStringLiteral("Lagerbestand Artikel %1").arg(id));
    }
    // A refusal that names the text typed is the rule's; any other message the day judges.
    for (const QString &t : texte)
        if (r.gespeichert || !t.contains(getippt))
            helfer_ausgeben(QStringLiteral("meldung ") + t);
}

// Goods booked in without an order, by EAN, into the article's main store.
void Arbeitsplatz::bestand_ohne_bestellung()
{
    int i = -1;
    while (i < 0 || sortiment().at(i).ohne_bestand)
        i = wuerfel(int(sortiment().size()));
    const qint64 menge = qint64(1 + wuerfel(20)) * Currency::Scale;
    const QString ean =
        spalte(QStringLiteral("SELECT EAN FROM Artikel WHERE ID = ?"), {ids_.at(i)}).value(0);
    beginnen(QStringLiteral("bestandsbuchung A%1 %2").arg(ids_.at(i)).arg(deutsch(menge)));
    artikel::Buchungsanfrage b;
    b.ean = ean;
    b.menge = deutsch(menge);
    const artikel::Buchungsergebnis e = artikel::bestand_buchen(b);
    if (e.art == artikel::Buchungsergebnis::Art::gebucht)
        umgebucht(ids_.at(i), 1, menge);
    else
        fehlgeschlagen(QStringLiteral("Bestandsbuchung Artikel %1").arg(ids_.at(i)));
}

// A line of an order of the day that sold a serial number deleted in the quotes window, its goods
// back into stock; the order keeps another line.
void Arbeitsplatz::auftragszeile_loeschen(int mandant)
{
    const QVector<QVariantList> kandidaten = zeilen(
        QStringLiteral("SELECT p.ID, p.Auftrag_Nr, p.Artikel_Hinweis2, p.ART_ID, p.Menge, "
                       "p.VK_brutto, p.MwST_Satz, p.Lagerort, p.EINZELNE_SN FROM Auftraege p, "
                       "angebote_auftraege h WHERE h.Mandant_ID = p.Mandant_ID AND h.Auftrag_Nr "
                       "= p.Auftrag_Nr AND h.Status = 'ERSTELLT' AND p.Mandant_ID = ? AND "
                       "p.Artikel_Hinweis2 LIKE 'T%' AND p.EINZELNE_SN > '' AND (SELECT COUNT(*) "
                       "FROM Auftraege q WHERE q.Mandant_ID = p.Mandant_ID AND q.Auftrag_Nr = "
                       "p.Auftrag_Nr) > 1 ORDER BY p.ID"),
        {mandant});
    if (kandidaten.isEmpty())
        return;
    const QVariantList &k = kandidaten.at(wuerfel(int(kandidaten.size())));
    const qint64 zeile = k.at(0).toLongLong(), nr = k.at(1).toLongLong();
    const qint64 menge = zt(k.at(4));
    beginnen(
        QStringLiteral("auftragszeile m%1 Auftrag %2 Zeile %3").arg(mandant).arg(nr).arg(zeile));
    Bestandsplan zurueck;
    const int i = int(ids_.indexOf(k.at(3).toInt()));
    if (i >= 0)
        bestand_planen(zurueck, i, -Currency::fromTenThousandths(menge),
                       k.at(7).toString() == lager2 ? 2 : 1);
    vorhaben(QStringLiteral("auftragszeile_weg:%1").arg(zeile),
             QStringLiteral("geloescht %1 %2 %3:%4 %5 %6")
                 .arg(k.at(2).toString())
                 .arg(-zeile)
                 .arg(zt(k.at(6)))
                 .arg(-zeile_brutto(menge, zt(k.at(5)), zt(k.at(6))))
                 .arg(bestand_text(zurueck), k.at(8).toString()));
    angebote::Loeschung l;
    l.ansicht = *angebote::ansicht_aus(QStringLiteral("Auftraege"));
    l.nummer = nr;
    l.mandant = mandant;
    l.zeile_id = zeile;
    l.bestand_zurueck = true;
    const angebote::Ergebnis e = angebote::zeilen_loeschen(l);
    if (e.ok) {
        ausgang(Ausgang::gebucht);
    } else if (e.ausgang == Public::Buchungsausgang::unbekannt) {
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Auftragszeile %1: %2").arg(zeile).arg(e.meldung));
    } else {
        ausgang(Ausgang::nichts); // deleted or converted meanwhile
    }
}

} // namespace geschaeftstag
