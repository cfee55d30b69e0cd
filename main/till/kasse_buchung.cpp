#include "main/till/kasse_buchung.h"

#include "main/articles/angebotspreise.h"
#include "main/articles/artikelsperre.h"
#include "main/articles/kundenpreise.h"
#include "main/articles/seriennummern.h"
#include "main/articles/verkaufsabgang.h"
#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kasse {

namespace {

const QString modul = QStringLiteral("Kasse.Datensatz_speichern");

// The stored form of a payment amount: "12.50", "-3.20".
QString betragstext(text::Currency wert)
{
    return wert.rounded(2).toGermanText(2, false).replace(QLatin1Char(','), QLatin1Char('.'));
}

qint32 artikel_id_von(const posten::Zeile &w)
{
    return static_cast<qint32>(w.artikel_id);
}

// An amount column the till wrote in the stored form (purchase price, shipping); 0 for none.
text::Currency spaltenbetrag(const QString &text)
{
    return text::Currency::fromText(text).value_or(text::Currency());
}

// One line to book: its texts, its figures and its stored amounts after the sale rule.
struct Buchungszeile
{
    const Zeile &z;
    const posten::Zeile &w;
    const posten::Summen &s;
};

// The sale's articles, their parts and which keep no stock, read before the booking takes its
// numbers.
artikel::Verkaufsartikel artikel_lesen(ado::Connection &v, const Buchung &b)
{
    QVector<qint32> ids;
    for (const posten::Zeile &w : b.werte)
        ids << artikel_id_von(w);
    return artikel::verkaufsartikel_lesen(v, ids);
}

// The stock of the sale's lines by ascending article ID, with their bundle parts; the texts of
// the lines whose article no longer exists (deleted at another workstation): their lines are
// stored, no stock moves.
QStringList bestand_buchen(ado::Connection &v, const Buchung &b, qint64 rechnung_nr,
                           const artikel::Verkaufsartikel &daten)
{
    const QSet<qint32> &ohne_bestand = daten.ohne_bestand;
    if (!b.bestandspflege)
        return {};
    QVector<std::pair<qint32, int>> reihenfolge;
    for (int i = 0; i < b.zeilen.size(); ++i) {
        const qint32 id = artikel_id_von(b.werte.at(i));
        if (id > 0 && !ohne_bestand.contains(id))
            reihenfolge.append({id, i});
    }
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [](const auto &a, const auto &c) { return a.first < c.first; });
    const QString nr = QStringLiteral("ReNr. ") + QString::number(rechnung_nr);
    QVector<artikel::Verkaufsabgang> abgaenge;
    for (const auto &[artikel_id, i] : reihenfolge) {
        posten::Zeile w = b.werte.at(i);
        if (w.vpe_menge == posten::Dezimal())
            w.vpe_menge = posten::Dezimal::ganz(1);
        abgaenge.append({artikel_id, w.lager, w.bestandsmenge().als_currency(),
                         QStringLiteral("Kasse_Verkauf ") + nr,
                         QStringLiteral("Kasse_Verkauf_Bundle ") + nr});
    }
    const QSet<qint32> fehlend = artikel::verkaeufe_abbuchen(v, daten, abgaenge);
    QStringList ohne_artikel;
    for (const auto &[artikel_id, i] : reihenfolge)
        if (fehlend.contains(artikel_id))
            ohne_artikel << b.zeilen.at(i)[sp_Artikel].trimmed();
    return ohne_artikel;
}

// Lines of single pieces priced at their article's running offer use up that much of it, all
// lines in one read and one write. Last in the booking and by article: a till waiting for the
// offers then holds nothing that the till holding them still needs.
void angebote_buchen(ado::Connection &v, const Buchung &b, const artikel::Verkaufsartikel &daten,
                     const QDateTime &zeitpunkt)
{
    QVector<artikel::Angebotszeile> zeilen;
    for (int i = 0; i < b.zeilen.size(); ++i) {
        const qint32 artikel_id = artikel_id_von(b.werte.at(i));
        const QString vpe = b.zeilen.at(i)[sp_VPE].trimmed();
        if (daten.mit_angebot.contains(artikel_id) && b.werte.at(i).menge > posten::Dezimal()
            && (vpe.isEmpty() || vpe == stueck))
            zeilen.append(
                {artikel_id, b.werte.at(i).menge.als_currency(), b.werte.at(i).einzel_netto()});
    }
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const auto &a, const auto &c) { return a.art_id < c.art_id; });
    artikel::angebotsverkaeufe_buchen(v, zeilen, zeitpunkt);
}

// The stored values of one line, in the column order of zeilen_schreiben.
QVariantList zeilenwerte(const Buchung &b, const Buchungszeile &l, qint64 rechnung_nr,
                         qint64 lieferschein_nr, const QDateTime &zeitpunkt)
{
    Zeile z = l.z;
    const posten::Zeile &w = l.w;
    for (int c = sp_Artikel; c <= sp_brutto; ++c)
        z[c] = z[c].trimmed();
    // Store and serial number stay with the line, so that a cancellation gives them back.
    return {w.menge.als_currency().toVariant(),
            z[sp_EAN],
            z[sp_Artikel_Nr],
            z[sp_Artikel],
            artikel_id_von(w),
            w.einzel_netto().toVariant(),
            w.einzel_brutto().toVariant(),
            l.s.brutto.toVariant(),
            l.s.netto.toVariant(),
            w.satz.toDouble(),
            l.s.mwst.toVariant(),
            b.kunde,
            rechnung_nr,
            lieferschein_nr,
            zeitpunkt.date(),
            zeitpunkt.time(),
            z[sp_Verkaufsart],
            spaltenbetrag(z[sp_EK]).toVariant(),
            spaltenbetrag(z[sp_Versand]).toVariant(),
            b.mandant,
            b.arbeitsplatz.left(15),
            b.mitarbeiter,
            z[sp_VPE],
            z[sp_Einheit],
            z[sp_Hinweis1],
            z[sp_Hinweis2],
            z[sp_Int_Art_Art],
            w.lager,
            w.seriennummer.isEmpty() ? QVariant() : QVariant(w.seriennummer)};
}

// The sale's lines, in their order, several in one statement (each a round trip to a server);
// then the last prices and the serial numbers, each for the whole sale at once.
void zeilen_schreiben(ado::Connection &v, const Buchung &b, const posten::Belegsummen &summen,
                      qint64 rechnung_nr, qint64 lieferschein_nr, const QDateTime &zeitpunkt)
{
    QVector<QVariantList> zeilen;
    for (int i = 0; i < b.zeilen.size(); ++i)
        zeilen << zeilenwerte(b, {b.zeilen.at(i), b.werte.at(i), summen.zeilen.at(i)}, rechnung_nr,
                              lieferschein_nr, zeitpunkt);
    Public::zeilen_einfuegen(
        v,
        QStringLiteral("INSERT INTO Verkauf (Menge, EAN, Artikel_Nr, Artikel_Bezeichnung, Art_ID, "
                       "VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, Kunde_ID, "
                       "Rechnung_Nr, Lieferschein_Nr, Verkauf_Datum, Verkauf_Zeit, Verkauf_Art, "
                       "EK, Versandkosten, Mandant_ID, Arbeitsplatz, Mitarbeiter_ID, VPE, "
                       "Einheit, Artikel_Hinweis1, Artikel_Hinweis2, Int_Art_Art, Lagerort, "
                       "EINZELNE_SN) VALUES "),
        zeilen);
    QVector<artikel::Kundenpreis> preise;
    QVector<artikel::Verkaufte_sn> nummern;
    for (const posten::Zeile &w : b.werte) {
        const qint32 artikel_id = artikel_id_von(w);
        if (artikel_id > 0)
            preise.append({artikel_id, w.einzel_netto().toVariant(), w.einzel_brutto().toVariant(),
                           w.satz.toDouble()});
        if (!w.seriennummer.isEmpty())
            nummern.append({artikel_id, w.seriennummer});
    }
    if (b.kunde > 0 && b.preise_merken)
        artikel::kundenpreise_merken(v, b.kunde, preise);
    artikel::seriennummern_verkaufen(v, nummern);
}

// The cash the till took for the sale, by the rates of its lines: the whole total when paid
// "BAR" (a return pays out), the money given at the till for a sale that leaves the rest as
// credit ("Kredit": total + Kreditsumme, which is negative); nothing for the other kinds, whose
// money reaches no till.
void bareingang_buchen(ado::Connection &v, const Buchung &b, const posten::Belegsummen &summen,
                       qint64 rechnung_nr, const QDateTime &zeitpunkt)
{
    const Zahlung &p = b.zahlung;
    std::optional<text::Currency> betrag;
    if (p.art == QLatin1String("Kredit")) {
        betrag = p.summe + p.kreditsumme;
        if (*betrag <= text::Currency())
            return;
    } else if (p.art != QLatin1String("BAR")) {
        return;
    }
    // By the lines as zeilen_schreiben stored them, rather than read back.
    QVector<bareingang::Anteil> zeilen;
    for (int i = 0; i < b.werte.size(); ++i)
        zeilen.append({b.werte.at(i).satz.als_currency(), summen.zeilen.at(i).brutto,
                       summen.zeilen.at(i).mwst});
    bareingang::buchen(v, b.mandant, rechnung_nr, bareingang::anteile_der_zeilen(zeilen, betrag),
                       bareingang::anlass_verkauf, zeitpunkt);
}

void koepfe_schreiben(ado::Connection &v, const Buchung &b, const Buchungsergebnis &e,
                      const QDateTime &jetzt)
{
    const Zahlung &p = b.zahlung;
    const bool kredit = !e.kreditnummer.isEmpty();
    v.Execute(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                             "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Bonuspunkte, "
                             "Zahlung_Art, Zahlung_Summe, Zahlung_gegeben, Zahlung_Wechselgeld, "
                             "Kreditsumme, Kreditnummer, Zahlung_ZIEL) VALUES (?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {b.kunde, b.mandant, QStringLiteral("ERSTELLT"), e.rechnung_nr, jetzt,
               kredit ? QStringLiteral("OFFEN") : QStringLiteral("GEBUCHT"), jetzt.date(),
               static_cast<qint64>(std::llround(b.bonuspunkte)), p.art, betragstext(p.summe),
               betragstext(p.gegeben), betragstext(p.wechselgeld),
               (kredit ? p.kreditsumme.rounded(2) : text::Currency()).toVariant(),
               kredit ? QVariant(e.kreditnummer) : QVariant(),
               kredit ? QVariant(jetzt.date()) : QVariant()});
    v.Execute(
        QStringLiteral("INSERT INTO Lieferschein (Ku_ID, Mandant_ID, Lieferschein_Nr, "
                       "Status, Rechnung_Nr, Lieferschein_Datum) VALUES (?, ?, ?, ?, ?, ?)"),
        {b.kunde, b.mandant, e.lieferschein_nr, QStringLiteral("ERSTELLT"), e.rechnung_nr, jetzt});
}

// The customer's price group of this sale (artikel::preisgruppe_merken); the walk-in customer
// remembers none.
std::optional<qint64> preisgruppe(const Buchung &b)
{
    if (b.preisgruppe == QLatin1String("AUTO"))
        return std::nullopt;
    return static_cast<qint64>(zahl(b.preisgruppe));
}

} // namespace

QString kreditnummer_text(qint64 mandant, qint64 nummer)
{
    return QString::number(mandant) + QStringLiteral("-01-KR") + QString::number(nummer);
}

std::optional<text::Currency> betrag_lesen(const QString &text)
{
    return eingabe::zahl_lesen(text);
}

text::Currency rueckgeld(text::Currency gegeben, text::Currency summe, text::Currency kreditsumme)
{
    return gegeben - summe - kreditsumme;
}

Verkaufsschluessel::Verkaufsschluessel(Suche suche)
    : suche_(suche ? std::move(suche) : Suche(&Public::verlorene_buchung_suchen))
{ }

void Verkaufsschluessel::neu()
{
    schluessel_.clear();
    aufgegeben_.clear();
    gesendet_.reset();
}

Verkaufsschluessel::Pruefung Verkaufsschluessel::pruefen(const Buchung &b, bool mit_zahlung)
{
    Pruefung p;
    if (schluessel_.isEmpty())
        schluessel_ = Public::buchungsschluessel_neu();
    if (!gesendet_)
        return p;
    // The same sale, whenever it is booked: the moment and the key do not count.
    const auto stand = [mit_zahlung](Buchung x) {
        x.datum = {};
        x.zeit = {};
        x.schluessel.clear();
        x.aufgegeben.clear();
        if (!mit_zahlung)
            x.zahlung = {};
        return x;
    };
    if (stand(b) == stand(*gesendet_))
        return p;
    std::optional<Public::Buchungsbeleg> beleg;
    try {
        beleg = suche_(schluessel_);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Geänderter Verkauf nicht gebucht, der "
                                                     "Ausgang der letzten Buchung (Schlüssel ")
                                          + schluessel_ + QStringLiteral(") ist noch unbekannt: ")
                                          + e.description,
                                      modul);
        p.lage = Lage::unklar;
        return p;
    }
    gesendet_.reset();
    if (beleg) {
        p.lage = Lage::gespeichert;
        p.beleg = *beleg;
        return p;
    }
    // Nothing of the old sale is stored: the changed one is new, and its booking gives the old
    // key up, so that a commit of the old one still on its way cannot store it as well.
    aufgegeben_ << schluessel_;
    schluessel_ = Public::buchungsschluessel_neu();
    p.nicht_gespeichert = true;
    return p;
}

void Verkaufsschluessel::gesendet(const Buchung &b, const Buchungsergebnis &e)
{
    if (e.ausgang_unbekannt)
        gesendet_ = b;
    else
        gesendet_.reset();
    // Stored: every key given up with it (or the one stored) is settled.
    if (e.gebucht)
        aufgegeben_.clear();
}

QString schon_gespeichert_text(qint64 rechnung_nr)
{
    return QStringLiteral("Der Verkauf wurde beim letzten Abschließen doch gespeichert, so wie er "
                          "damals stand, unter der Rechnungsnummer ")
        + QString::number(rechnung_nr)
        + QStringLiteral(". Was danach an den Artikeln oder an der Zahlung geändert wurde, ist "
                         "nicht gespeichert. Bitte buchen Sie zusätzliche oder geänderte Artikel "
                         "nach \"Neu\" als neuen Verkauf.");
}

QString bereits_gespeichert_text(qint64 rechnung_nr)
{
    return QStringLiteral("Der Verkauf war bereits gespeichert (Rechnung %1)").arg(rechnung_nr);
}

std::optional<LetzteNummern> letzte_nummern(qint64 mandant)
{
    try {
        return LetzteNummern {Public::hoechste_nummer(Public::rechnungsnummern(mandant)),
                              Public::hoechste_nummer(Public::lieferscheinnummern(mandant))};
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description,
                                      QStringLiteral("Kasse.letzte_nummern"));
        return std::nullopt;
    }
}

QString ohne_artikel_text(const QStringList &zeilen)
{
    QString liste;
    for (const QString &z : zeilen)
        liste += QStringLiteral("\r- ") + z;
    return QStringLiteral("Der Verkauf wurde gebucht. Diese Artikel wurden inzwischen an einem "
                          "anderen Arbeitsplatz gelöscht; ihre Zeilen wurden ohne Lagerbuchung "
                          "gespeichert:")
        + liste;
}

Buchungsergebnis verkauf_buchen(const Buchung &b)
{
    Buchungsergebnis e;
    if (b.werte.size() != b.zeilen.size()) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Verkauf nicht gebucht: %1 Zeilen, %2 mit "
                                                     "Beträgen")
                                          .arg(b.zeilen.size())
                                          .arg(b.werte.size()),
                                      modul);
        e.meldung = buchung_fehlgeschlagen;
        return e;
    }
    // The figures every line is stored with: VAT per rate once, shared out over the lines.
    const posten::Belegsummen summen = posten::beleg_rechnen(b.werte, b.mwst_auf_gesamtpreis);
    // The day of the booking, also for a sale begun before midnight.
    const QDateTime zeitpunkt = b.datum.isValid() ? QDateTime(b.datum, b.zeit) : uhr::jetzt();
    QStringList ohne_artikel;
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        b.schluessel, modul,
        [&](ado::Connection &v) {
            e = Buchungsergebnis();
            // Read before the numbers: every other workstation waits for them until this
            // booking commits.
            artikel::Verkaufsartikel artikeldaten = artikel_lesen(v, b);
            const bool gruppe_gemerkt =
                b.kunde > 1 && artikel::preisgruppe_gemerkt(v, b.kunde, preisgruppe(b));
            // The lock order of every booking: numbers (invoice, delivery note, credit), the
            // customer, the articles by ID.
            QVector<Public::Nummernkreis> kreise = {Public::rechnungsnummern(b.mandant),
                                                    Public::lieferscheinnummern(b.mandant)};
            const bool kredit = b.zahlung.kreditsumme != text::Currency();
            if (kredit)
                kreise << Public::kreditnummern(b.mandant);
            // A failure rolls the booking back (a deadlock runs it again).
            const QVector<qint64> nummern = Public::nummern_ziehen(kreise);
            e.rechnung_nr = nummern.at(0);
            e.lieferschein_nr = nummern.at(1);
            if (kredit)
                e.kreditnummer = kreditnummer_text(b.mandant, nummern.at(2));
            if (b.kunde > 1)
                artikel::preisgruppe_merken(v, b.kunde, preisgruppe(b), gruppe_gemerkt);
            // Every article of the sale, bundle parts included, before anything of one is
            // written (last prices, serial numbers, stock, offers), with their stock.
            artikel::verkaufsartikel_sperren(v, artikeldaten, b.bestandspflege);
            koepfe_schreiben(v, b, e, zeitpunkt);
            zeilen_schreiben(v, b, summen, e.rechnung_nr, e.lieferschein_nr, zeitpunkt);
            ohne_artikel = bestand_buchen(v, b, e.rechnung_nr, artikeldaten);
            angebote_buchen(v, b, artikeldaten, zeitpunkt);
            bareingang_buchen(v, b, summen, e.rechnung_nr, zeitpunkt);
            Public::Buchungsbeleg beleg;
            beleg.mandant = b.mandant;
            beleg.kunde = b.kunde;
            beleg.rechnung_nr = e.rechnung_nr;
            beleg.lieferschein_nr = e.lieferschein_nr;
            beleg.kreditnummer = e.kreditnummer;
            return beleg;
        },
        b.aufgegeben);
    e = Buchungsergebnis();
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
    case Public::Buchungsausgang::schon_gebucht:
        e.gebucht = true;
        e.schon_gebucht = lauf.ausgang == Public::Buchungsausgang::schon_gebucht;
        e.vor_der_aenderung = !lauf.frueherer_schluessel.isEmpty();
        e.rechnung_nr = lauf.beleg.rechnung_nr;
        e.lieferschein_nr = lauf.beleg.lieferschein_nr;
        e.kreditnummer = lauf.beleg.kreditnummer;
        if (!e.schon_gebucht && !ohne_artikel.isEmpty())
            e.hinweis = ohne_artikel_text(ohne_artikel);
        break;
    case Public::Buchungsausgang::nicht_gebucht:
        e.meldung = lauf.meldung.isEmpty()
            ? Public::Fehlschlagtexte {buchung_fehlgeschlagen, buchung_server_weg, buchung_gesperrt}
                  .zur(lauf.ursache)
            : lauf.meldung;
        break;
    case Public::Buchungsausgang::unbekannt:
        e.ausgang_unbekannt = true;
        e.meldung = Public::buchung_ausgang_unbekannt_text;
        break;
    }
    return e;
}

} // namespace kasse
