#include "main/documents/rechnung_posten.h"

#include "main/articles/artikelsperre.h"
#include "main/articles/lagerbestand.h"
#include "main/articles/seriennummern.h"
#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/rabattzeile.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "main/documents/belegzustand.h"
#include "main/documents/mwst_verteilung.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace belege {

namespace {

const QString postenmodul = QStringLiteral("Belegverwaltung.posten");

using posten::Dezimal;
using text::Currency;

Currency geld_von(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromVariant(v).value_or(Currency());
}

std::optional<Currency> geld_oder_nichts(const QVariant &v)
{
    return v.isNull() ? std::nullopt : Currency::fromVariant(v);
}

Dezimal dezimal_von(const QVariant &v)
{
    return Dezimal::aus_currency(geld_von(v));
}

posten::Basis primaere_seite()
{
    return mwst_auf_gesamtpreis() ? posten::Basis::netto : posten::Basis::brutto;
}

belegzustand::Art zustandsart(const Belegsorte &s)
{
    return s.lieferschein ? belegzustand::Art::lieferschein : belegzustand::Art::rechnung;
}

// The unit price on side `nach` of `menge` pieces whose total on side `von` is `gesamt` at
// `satz`: the exact quotient rounded once, half away from zero, to four places. None for a
// quantity of 0 and out of range.
std::optional<Currency> einzelpreis(Currency gesamt, posten::Basis von, posten::Basis nach,
                                    Dezimal satz, Dezimal menge)
{
    using Wide = __int128;
    constexpr Wide ganz = 100 * Dezimal::Scale; // 100 % in ten-thousandths of a percent
    if (menge == Dezimal())
        return std::nullopt;
    // A rate of -100 % or below has no net side and counts as 0 %, as in the line rule.
    const Wide faktor = satz.wert() <= -ganz ? ganz : ganz + satz.wert();
    Wide zaehler = Wide(gesamt.tenThousandths()) * Dezimal::Scale;
    Wide nenner = menge.wert();
    if (von == posten::Basis::brutto && nach == posten::Basis::netto) {
        zaehler *= ganz;
        nenner *= faktor;
    } else if (von == posten::Basis::netto && nach == posten::Basis::brutto) {
        zaehler *= faktor;
        nenner *= ganz;
    }
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    Wide q = zaehler / nenner;
    const Wide rest = zaehler % nenner;
    if (2 * (rest < 0 ? -rest : rest) >= nenner)
        q += zaehler < 0 ? -1 : 1;
    if (q > Wide(std::numeric_limits<qint64>::max())
        || q < Wide(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return Currency::fromTenThousandths(static_cast<qint64>(q));
}

// One line of the document as the corrections need it.
struct Postenzeile
{
    qint64 id = 0;
    qint32 art_id = 0;
    Dezimal menge;
    QString vpe;
    QString lager;
    QString sn;
    qint64 andere_nummer = 0;
    std::optional<Currency> vk, vk_brutto;
    Dezimal satz;
    posten::Summen summen; // as stored: VK_GESAMT, VK_GESAMT_netto, MwSt
    QString bezeichnung;

    // The sale line: its quantity and the unit price as the shop set it. The stored line keeps
    // both unit prices, the other one computed from the set one to four places, so the set one is
    // the price in whole cents when only one of the two is; else the primary side's. A price
    // stored as 0 or empty is none (the counter sale keeps a net price without a gross one as
    // 0); a line with neither is taken from its primary total.
    posten::Zeile als_zeile() const
    {
        posten::Zeile z;
        z.menge = menge;
        z.satz = satz;
        const auto gesetzt = [](const std::optional<Currency> &preis) {
            return preis && *preis != Currency() ? preis : std::nullopt;
        };
        const std::optional<Currency> netto = gesetzt(vk);
        const std::optional<Currency> brutto = gesetzt(vk_brutto);
        const auto ganze_cent = [](const std::optional<Currency> &preis) {
            return preis && preis->tenThousandths() % 100 == 0;
        };
        z.basis = primaere_seite();
        if (netto && (!brutto || (ganze_cent(netto) && !ganze_cent(brutto))))
            z.basis = posten::Basis::netto;
        else if (brutto && (!netto || (ganze_cent(brutto) && !ganze_cent(netto))))
            z.basis = posten::Basis::brutto;
        const std::optional<Currency> preis = z.basis == posten::Basis::netto ? netto : brutto;
        z.preis = preis
            ? *preis
            : einzelpreis(z.basis == posten::Basis::netto ? summen.netto : summen.brutto, z.basis,
                          z.basis, satz, menge)
                  .value_or(Currency());
        z.artikel_id = art_id;
        z.lager = lager;
        z.seriennummer = sn;
        return z;
    }
};

const QString zeilenfelder =
    QStringLiteral("ID, ART_ID, Menge, VPE, Lagerort, EINZELNE_SN, %1, VK, VK_brutto, MwST_Satz, "
                   "VK_GESAMT, VK_GESAMT_netto, MwSt, Artikel_Bezeichnung");

Postenzeile zeile_aus(const ado::Recordset &rs)
{
    Postenzeile z;
    z.id = rs.Fields(0).Value().toLongLong();
    z.art_id = static_cast<qint32>(rs.Fields(1).Value().toLongLong());
    z.menge = dezimal_von(rs.Fields(2).Value());
    z.vpe = rs.Fields(3).Value().toString().trimmed();
    z.lager = rs.Fields(4).Value().toString().trimmed();
    z.sn = rs.Fields(5).Value().toString().trimmed();
    z.andere_nummer = rs.Fields(6).Value().toLongLong();
    z.vk = geld_oder_nichts(rs.Fields(7).Value());
    z.vk_brutto = geld_oder_nichts(rs.Fields(8).Value());
    z.satz = dezimal_von(rs.Fields(9).Value());
    z.summen = {geld_von(rs.Fields(10).Value()), geld_von(rs.Fields(11).Value()),
                geld_von(rs.Fields(12).Value())};
    z.bezeichnung = rs.Fields(13).Value().toString();
    return z;
}

// A discount line as the till and the counter sale write it after its article: no article of its
// own, named "Rabatt " and the discount, a negative unit price (the sign of a return is on the
// quantity).
bool ist_rabattzeile(const Postenzeile &z)
{
    const auto negativ = [](const std::optional<Currency> &p) {
        return p && *p < Currency();
    };
    return posten::ist_rabattzeile(z.bezeichnung, z.art_id)
        && (negativ(z.vk) || negativ(z.vk_brutto));
}

// The discount lines the sale made beside `artikel`: those that follow it directly among the
// document's lines `alle` (by ID, as the sale wrote them). None for a discount line itself.
QVector<Postenzeile> rabatte_nach(const QVector<Postenzeile> &alle, const Postenzeile &artikel)
{
    QVector<Postenzeile> rabatte;
    if (ist_rabattzeile(artikel))
        return rabatte;
    bool danach = false;
    for (const Postenzeile &z : alle) {
        if (danach && !ist_rabattzeile(z))
            break;
        if (danach)
            rabatte << z;
        danach = danach || z.id == artikel.id;
    }
    return rabatte;
}

Currency bruttosumme(const QVector<Postenzeile> &zeilen)
{
    Currency summe;
    for (const Postenzeile &z : zeilen)
        summe += z.summen.brutto;
    return summe;
}

Postenergebnis abgelehnt(const QString &meldung)
{
    Postenergebnis r {Postenergebnis::Art::abgelehnt, {}};
    r.meldung = meldung;
    return r;
}

// The steps of one correction on the booking's connection. A refusal rolls the booking back
// with its result (abbrechen).
class Korrektur
{
public:
    Korrektur(ado::Connection &v, const Belegsorte &sorte, qint64 nummer, int mandant,
              Postenergebnis &abbruch)
        : v(v)
        , sorte_(sorte)
        , nummer_(nummer)
        , mandant_(mandant)
        , abbruch_(abbruch)
    { }

    [[noreturn]] void abbrechen(const Postenergebnis &e, const QString &protokoll)
    {
        abbruch_ = e;
        throw Public::Buchungsabbruch {e.meldung.isEmpty() ? protokoll : e.meldung};
    }

    // The document is open and uncounted: checked and, on MariaDB, locked until the end.
    void offen_verlangen()
    {
        const belegzustand::Ergebnis e =
            belegzustand::zeilen_aendern(v, zustandsart(sorte_), nummer_, mandant_);
        if (!e.ok()) {
            Postenergebnis r {Postenergebnis::Art::nicht_offen, {}};
            r.meldung = e.meldung;
            abbrechen(r, e.meldung);
        }
    }

    // The document's lines, read with their row locks on MariaDB, so that what a correction
    // computes from them is what it overwrites.
    QVector<Postenzeile> zeilen()
    {
        QString sql = QStringLiteral("SELECT ") + zeilenfelder.arg(sorte_.andere_spalte)
            + QStringLiteral(" FROM Verkauf WHERE %1 = ? AND Mandant_ID = ? ORDER BY ID")
                  .arg(sorte_.nummer_spalte);
        if (Public::ist_mysql())
            sql += QStringLiteral(" FOR UPDATE");
        QVector<Postenzeile> z;
        for (ado::Recordset rs = v.Execute(sql, {nummer_, mandant_}); !rs.Eof(); rs.MoveNext())
            z << zeile_aus(rs);
        return z;
    }

    // Line `posten_id`. The documents of the other kind that share the document's lines are
    // checked (and, when open, locked) here, before any article is: the lock order of every
    // booking.
    Postenzeile zeile(qint64 posten_id)
    {
        const QVector<Postenzeile> alle = zeilen();
        std::optional<Postenzeile> gesucht;
        QVector<qint64> andere;
        for (const Postenzeile &z : alle) {
            if (z.id == posten_id)
                gesucht = z;
            if (z.andere_nummer > 0)
                andere << z.andere_nummer;
        }
        if (!gesucht)
            abbrechen({Postenergebnis::Art::nicht_gefunden, {}},
                      QStringLiteral("Position %1 gehört nicht zu %2")
                          .arg(posten_id)
                          .arg(belegzustand::bezeichnung(zustandsart(sorte_), nummer_)));
        std::sort(andere.begin(), andere.end());
        for (qint64 nr : andere) {
            Postenzeile z;
            z.andere_nummer = nr;
            andere_aenderbar(z);
        }
        return *gesucht;
    }

    // Whether the line's document of the other kind may change with it: it is open (then it
    // stays locked until the end, so it cannot be printed meanwhile), or there is none.
    bool andere_aenderbar(const Postenzeile &z)
    {
        if (z.andere_nummer <= 0)
            return true;
        const auto bekannt = andere_.constFind(z.andere_nummer);
        if (bekannt != andere_.cend())
            return *bekannt;
        const belegzustand::Ergebnis e = belegzustand::zeilen_aendern(
            v, sorte_.lieferschein ? belegzustand::Art::rechnung : belegzustand::Art::lieferschein,
            z.andere_nummer, mandant_);
        const bool aenderbar = e.ok() || e.art == belegzustand::Ergebnis::Art::nicht_gefunden;
        andere_.insert(z.andere_nummer, aenderbar);
        return aenderbar;
    }

    // After lines were taken off: the document keeps no discount line without an article, and
    // its total goes below zero only when it was below zero before (a return), so a document
    // paid in cash never pays back more than it took.
    void rest_pruefen(Currency summe_vorher)
    {
        const QVector<Postenzeile> rest = zeilen();
        const bool nur_rabatte = !rest.isEmpty()
            && std::all_of(rest.cbegin(), rest.cend(),
                           [](const Postenzeile &z) { return ist_rabattzeile(z); });
        const QString beleg = belegzustand::bezeichnung(zustandsart(sorte_), nummer_);
        if (nur_rabatte)
            abbrechen(abgelehnt(nur_rabatte_text(beleg)),
                      beleg + QStringLiteral(": es blieben nur Rabattzeilen"));
        const Currency summe = bruttosumme(rest);
        if (summe < Currency() && summe_vorher >= Currency())
            abbrechen(abgelehnt(unter_null_text(beleg, summe)),
                      beleg + QStringLiteral(": Summe fiele unter 0 auf ") + summe.toText());
    }

    // After a journal delete: an open document it left without lines is no document any more,
    // so none is printed empty. An invoice is cancelled (its number stays, a cancelled invoice
    // that no closing counts; what it took in cash paid back first), a delivery note removed.
    // `geloescht`: the lines deleted from both kinds. Returns the invoice cancelled, 0 for none.
    qint64 leere_aufloesen(const QVector<Postenzeile> &geloescht)
    {
        QVector<std::pair<bool, qint64>> belege {{sorte_.lieferschein, nummer_}};
        for (const Postenzeile &z : geloescht)
            if (z.andere_nummer > 0 && !belege.contains({!sorte_.lieferschein, z.andere_nummer}))
                belege.append({!sorte_.lieferschein, z.andere_nummer});
        qint64 storniert = 0;
        for (const auto &[lieferschein, nr] : belege) {
            const Belegsorte &s = lieferschein ? lieferscheine() : rechnungen();
            ado::Recordset rs =
                v.Execute(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE %1 = ? AND "
                                         "Mandant_ID = ?")
                              .arg(s.nummer_spalte),
                          {nr, mandant_});
            if (rs.Fields(0).Value().toLongLong() > 0)
                continue;
            if (lieferschein) {
                v.Execute(QStringLiteral("DELETE FROM Lieferschein WHERE Lieferschein_Nr = ? AND "
                                         "Mandant_ID = ?"),
                          {nr, mandant_});
                continue;
            }
            bareingang::ausgleichen(v, mandant_, nr, bareingang::anlass_korrektur, uhr::jetzt());
            const belegzustand::Ergebnis e =
                belegzustand::wechseln(v, belegzustand::Art::rechnung, nr, mandant_,
                                       belegzustand::Wechsel::stornieren_offen);
            if (e.art == belegzustand::Ergebnis::Art::nicht_gefunden)
                continue;
            belegzustand::verlangen(e);
            storniert = nr;
        }
        return storniert;
    }

    void andere_verlangen(const Postenzeile &z)
    {
        if (andere_aenderbar(z))
            return;
        Postenergebnis r {Postenergebnis::Art::andere_erstellt, {}};
        r.andere_nummer = z.andere_nummer;
        abbrechen(r, andere_erstellt_text(sorte_, z.andere_nummer));
    }

    // The articles of `zeilen` whose goods or serial numbers may move, locked in the order of
    // every booking, before the first write of any of them.
    void artikel_sperren(const QVector<Postenzeile> &zeilen)
    {
        QVector<qint64> ids;
        for (const Postenzeile &z : zeilen)
            if (z.art_id > 0)
                ids << z.art_id;
        artikel::artikel_sperren(v, ids);
    }

    // Takes the line off this document: deleted when it belongs to no other document, else
    // only its number of this kind is cleared (the other document keeps the line and its goods).
    void entfernen(const Postenzeile &z)
    {
        if (z.andere_nummer > 0) {
            v.Execute(QStringLiteral("UPDATE Verkauf SET %1 = 0 WHERE ID = ? AND %1 = ? AND "
                                     "Mandant_ID = ?")
                          .arg(sorte_.nummer_spalte),
                      {z.id, nummer_, mandant_});
            return;
        }
        loeschen(z);
    }

    // Deletes the line from every document; its goods go back into stock and its serial
    // number back to the free ones.
    void loeschen(const Postenzeile &z)
    {
        v.Execute(QStringLiteral("DELETE FROM Verkauf WHERE ID = ? AND %1 = ? AND Mandant_ID = ?")
                      .arg(sorte_.nummer_spalte),
                  {z.id, nummer_, mandant_});
        bestand_buchen(z, z.menge, QStringLiteral(" Pos. gelöscht"));
        if (!z.sn.isEmpty() && z.art_id > 0)
            artikel::seriennummer_zurueckgeben(v, z.art_id, z.sn);
    }

    // Books `stueck` units of the line (in its packaging unit) back into stock; negative takes
    // them out. Parts of a bundle follow as the sale booked them, each into the store the sale
    // took it from (artikel::buchungslager).
    void bestand_buchen(const Postenzeile &z, Dezimal stueck, const QString &anlass)
    {
        if (!bestandspflege() || z.art_id <= 0 || stueck == Dezimal())
            return;
        ado::Recordset a = v.Execute(QStringLiteral("SELECT POS, VPE1, VPE1_Menge, VPE2, "
                                                    "VPE2_Menge, VPE3, VPE3_Menge FROM Artikel "
                                                    "WHERE ID = ?"),
                                     {z.art_id});
        if (a.Eof() || a.Fields(0).Value().toString() == QLatin1String("nein"))
            return;
        Dezimal inhalt = Dezimal::ganz(1);
        for (int i = 1; i <= 5; i += 2) {
            const QString name = a.Fields(i).Value().toString().trimmed();
            const Dezimal menge = dezimal_von(a.Fields(i + 1).Value());
            if (!z.vpe.isEmpty() && name.compare(z.vpe, Qt::CaseInsensitive) == 0
                && menge > Dezimal()) {
                inhalt = menge;
                break;
            }
        }
        const Dezimal stueckzahl = stueck.mal(inhalt);
        const QString grund = sorte_.art + QStringLiteral("verwaltung ")
            + (sorte_.lieferschein ? QStringLiteral("LSNr. ") : QStringLiteral("ReNr. "))
            + QString::number(nummer_) + anlass;
        artikel::verkauf_abbuchen(v, z.art_id, z.lager, (-stueckzahl).als_currency(), grund);

        // Every part, whatever stock values the parts keep: the sale took every part.
        ado::Recordset teile = v.Execute(
            QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, z.Menge, a.Hauptlager FROM "
                           "Artikel_Bundle_ZUORDNUNGEN z, Artikel a WHERE z.ARTIKEL_ID = ? AND "
                           "a.ID = z.ZUSATZ_ARTIKEL ORDER BY z.ID"),
            {z.art_id});
        for (; !teile.Eof(); teile.MoveNext()) {
            const auto teil = static_cast<qint32>(teile.Fields(0).Value().toLongLong());
            const Dezimal je_bundle = Dezimal::aus_currency(
                artikel::buendel_je_menge(teile.Fields(1).Value(), z.art_id, teil));
            artikel::verkauf_abbuchen(v, teil, teile.Fields(2).Value().toString(),
                                      (-stueckzahl.mal(je_bundle)).als_currency(),
                                      grund + QStringLiteral(" Bundle"));
        }
    }

    // The VAT of the rates `saetze` shared out again over the document's lines by the sale rule;
    // the lines `neu_gerechnet` (edited ones) are taken with their quantity and unit price,
    // every other line with its primary total as stored. Lines that a created document of the
    // other kind shares keep their figures. Writes the lines whose figures change; returns the
    // figures of the first of `neu_gerechnet`.
    std::optional<posten::Summen> mwst_neu_verteilen(const QVector<Dezimal> &saetze,
                                                     const QVector<qint64> &neu_gerechnet = {})
    {
        QVector<Steuerzeile> werte;
        QVector<Postenzeile> betroffen;
        for (const Postenzeile &z : zeilen()) {
            if (!saetze.contains(z.satz))
                continue;
            const bool neu = neu_gerechnet.contains(z.id);
            Steuerzeile s;
            s.zeile = neu ? z.als_zeile() : summenzeile(z.summen, z.satz);
            if (!neu && !andere_aenderbar(z))
                s.fest = z.summen;
            werte << s;
            betroffen << z;
        }
        const QVector<posten::Summen> neu = mwst_verteilen(werte, mwst_auf_gesamtpreis());
        std::optional<posten::Summen> ergebnis;
        for (int i = 0; i < betroffen.size(); ++i) {
            if (!neu_gerechnet.isEmpty() && betroffen.at(i).id == neu_gerechnet.first())
                ergebnis = neu.at(i);
            if (neu.at(i) != betroffen.at(i).summen)
                summen_schreiben(v, mandant_, betroffen.at(i).id, neu.at(i));
        }
        return ergebnis;
    }

    // Cash follows the lines: a document paid in cash takes or gives back what its lines changed
    // by, and so does each open invoice whose lines changed with a delivery note's.
    void bar_ausgleichen()
    {
        const QDateTime jetzt = uhr::jetzt();
        if (!sorte_.lieferschein) {
            bareingang::ausgleichen(v, mandant_, nummer_, bareingang::anlass_korrektur, jetzt);
            return;
        }
        bareingang::lieferschein_ausgleichen(v, mandant_, nummer_, bareingang::anlass_korrektur,
                                             jetzt);
        QVector<qint64> rechnungen;
        for (auto it = andere_.cbegin(); it != andere_.cend(); ++it)
            if (it.value())
                rechnungen << it.key();
        std::sort(rechnungen.begin(), rechnungen.end());
        for (qint64 nr : rechnungen)
            bareingang::ausgleichen(v, mandant_, nr, bareingang::anlass_korrektur, jetzt);
    }

    ado::Connection &v;

private:
    const Belegsorte &sorte_;
    qint64 nummer_;
    int mandant_;
    Postenergebnis &abbruch_;
    QHash<qint64, bool> andere_;
};

// One correction as one booking: a key of its own, run again whole as a deadlock victim, its
// outcome looked up after a lost commit answer.
Postenergebnis korrigieren(const Belegsorte &sorte, qint64 nummer, int mandant,
                           const std::function<void(Korrektur &, Postenergebnis &)> &schritte)
{
    Postenergebnis ergebnis;
    const Public::Buchungslauf l = Public::buchung_ausfuehren(
        Public::buchungsschluessel_neu(), postenmodul, [&](ado::Connection &v) {
            ergebnis = {Postenergebnis::Art::ausgefuehrt, {}};
            Korrektur k(v, sorte, nummer, mandant, ergebnis);
            schritte(k, ergebnis);
            k.bar_ausgleichen();
            Public::Buchungsbeleg b;
            b.mandant = mandant;
            (sorte.lieferschein ? b.lieferschein_nr : b.rechnung_nr) = nummer;
            return b;
        });
    switch (l.ausgang) {
    case Public::Buchungsausgang::gebucht:
    case Public::Buchungsausgang::schon_gebucht:
        return ergebnis;
    case Public::Buchungsausgang::unbekannt: {
        Postenergebnis r {Postenergebnis::Art::unbekannt, {}};
        r.meldung = posten_ausgang_unbekannt_text;
        return r;
    }
    case Public::Buchungsausgang::nicht_gebucht:
        break;
    }
    // A refusal of the correction's own, or of a step it called.
    if (!l.meldung.isEmpty() && ergebnis.art != Postenergebnis::Art::ausgefuehrt)
        return ergebnis;
    Postenergebnis r {Postenergebnis::Art::fehlgeschlagen, {}};
    r.meldung = l.meldung;
    r.ursache = l.ursache;
    return r;
}

Postenergebnis ungueltig(const QString &meldung)
{
    Postenergebnis r {Postenergebnis::Art::ungueltig, {}};
    r.meldung = meldung;
    return r;
}

} // namespace

QString leer_storniert_text(qint64 nummer)
{
    return QStringLiteral("Die Position wurde gelöscht. %1 hat damit keine Position mehr und wurde "
                          "deshalb storniert; ihre Nummer bleibt als stornierte Rechnung erhalten.")
        .arg(belegzustand::bezeichnung(belegzustand::Art::rechnung, nummer));
}

QString andere_erstellt_text(const Belegsorte &sorte, qint64 andere_nummer)
{
    const QString beleg = sorte.lieferschein ? QStringLiteral("zur erstellten Rechnung")
                                             : QStringLiteral("zum erstellten Lieferschein");
    return QStringLiteral("Diese Position gehört auch %1 Nr. %2 und kann deshalb nicht geändert "
                          "werden. Ein erstellter Beleg wird nur über seine Stornierung "
                          "korrigiert.")
        .arg(beleg)
        .arg(andere_nummer);
}

QString nur_rabatte_text(const QString &beleg)
{
    return QStringLiteral("Die Position wurde nicht gelöscht. %1 behielte sonst nur Rabattzeilen "
                          "ohne ihren Artikel. Bitte löschen Sie zuerst die Rabattzeilen, oder "
                          "stornieren Sie den Beleg.")
        .arg(beleg);
}

QString unter_null_text(const QString &beleg, text::Currency summe)
{
    return QStringLiteral("Die Position wurde nicht gelöscht. %1 käme sonst auf die Summe %2, "
                          "unter 0: Es würde mehr erstattet, als mit dem Beleg eingenommen wurde. "
                          "Bitte löschen Sie zuerst die Rabatt- und Gutschriftzeilen, oder "
                          "stornieren Sie den Beleg.")
        .arg(beleg, summe.toGermanText(2, true));
}

QStringList rabattzeilen(const Belegsorte &sorte, qint64 nummer, int mandant, qint64 posten_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QVector<Postenzeile> alle;
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT ") + zeilenfelder.arg(sorte.andere_spalte)
                 + QStringLiteral(" FROM Verkauf WHERE %1 = ? AND Mandant_ID = ? ORDER BY ID")
                       .arg(sorte.nummer_spalte),
             {nummer, mandant});
         !rs.Eof(); rs.MoveNext())
        alle << zeile_aus(rs);
    QStringList namen;
    for (const Postenzeile &z : alle)
        if (z.id == posten_id)
            for (const Postenzeile &r : rabatte_nach(alle, z))
                namen << r.bezeichnung.trimmed();
    return namen;
}

QString rabattzeilen_hinweis(const QStringList &namen)
{
    if (namen.isEmpty())
        return {};
    QStringList genannt;
    for (const QString &n : namen)
        genannt << QStringLiteral("„") + n + QStringLiteral("“");
    return namen.size() == 1
        ? QStringLiteral("\r\rDie Rabattzeile %1 dieses Artikels wird mit gelöscht.")
              .arg(genannt.first())
        : QStringLiteral("\r\rDie Rabattzeilen %1 dieses Artikels werden mit gelöscht.")
              .arg(genannt.join(QStringLiteral(", ")));
}

bool bestandspflege()
{
    return Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                    QStringLiteral("Bestandspflege_Lagerverkauf"))
               .trimmed()
        == QLatin1String("1");
}

QString verkaufsspalte(const QString &spalte)
{
    static const QStringList spalten = {
        QStringLiteral("Menge"),           QStringLiteral("Artikel_Nr"),
        QStringLiteral("VerkArtikel_Nr"),  QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("MwSt_Satz"),       QStringLiteral("MwSt"),
        QStringLiteral("Versandkosten"),   QStringLiteral("Beschaffungskosten"),
        QStringLiteral("Angebotsgebuehr"), QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Startpreis"),      QStringLiteral("Verkauf_Datum"),
    };
    if (spalte == QLatin1String("G_Brutto"))
        return QStringLiteral("VK_GESAMT");
    if (spalte == QLatin1String("G_Netto"))
        return QStringLiteral("VK_GESAMT_netto");
    for (const QString &s : spalten)
        if (s.compare(spalte, Qt::CaseInsensitive) == 0)
            return s;
    return {};
}

bool zahlenspalte(const QString &spalte)
{
    static const QStringList zahlen = {
        QStringLiteral("Menge"),           QStringLiteral("VK"),
        QStringLiteral("VK_GESAMT"),       QStringLiteral("VK_GESAMT_netto"),
        QStringLiteral("MwSt_Satz"),       QStringLiteral("VK_brutto"),
        QStringLiteral("RECHNUNG_NR"),     QStringLiteral("Lieferschein_Nr"),
        QStringLiteral("Angebotsgebuehr"), QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Versandkosten"),   QStringLiteral("Beschaffungskosten"),
        QStringLiteral("startpreis"),      QStringLiteral("MwSt"),
    };
    return zahlen.contains(spalte, Qt::CaseInsensitive);
}

QString spalte_gesperrt_text(const QString &spalte)
{
    if (verkaufsspalte(spalte) == QLatin1String("MwSt"))
        return QStringLiteral("Die Spalte \"MwSt\" wird nicht von Hand geändert: Der MwSt-Betrag "
                              "einer Position ergibt sich aus ihrer Menge, ihrem Preis und ihrem "
                              "MwSt-Satz. Bitte ändern Sie eine dieser Spalten.");
    return {};
}

namespace {

// One line of an open document taken off, its rate's VAT shared out again: from this document
// only (`ueberall` false), or deleted from every document as a sale line.
Postenergebnis zeile_wegnehmen(const Belegsorte &sorte, qint64 nummer, int mandant,
                               qint64 posten_id, bool ueberall)
{
    if (nummer <= 0 || posten_id <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    return korrigieren(sorte, nummer, mandant, [&](Korrektur &k, Postenergebnis &r) {
        k.offen_verlangen();
        const Postenzeile z = k.zeile(posten_id);
        const QVector<Postenzeile> alle = k.zeilen();
        // The article's discount lines go with it: left alone they would lower the document
        // for goods it no longer holds.
        const QVector<Postenzeile> weg = QVector<Postenzeile> {z} + rabatte_nach(alle, z);
        QVector<Postenzeile> geloescht;
        QSet<qint64> ganz_weg;
        QVector<Dezimal> saetze;
        for (const Postenzeile &w : weg) {
            if (ueberall)
                k.andere_verlangen(w);
            if (ueberall || w.andere_nummer <= 0) {
                geloescht << w;
                ganz_weg.insert(w.id);
            }
            if (!saetze.contains(w.satz))
                saetze << w.satz;
        }
        k.artikel_sperren(geloescht);
        for (const Postenzeile &w : weg) {
            if (ganz_weg.contains(w.id))
                k.loeschen(w);
            else
                k.entfernen(w);
        }
        k.mwst_neu_verteilen(saetze);
        k.rest_pruefen(bruttosumme(alle));
        if (ueberall)
            r.storniert = k.leere_aufloesen(geloescht);
    });
}

QString menge_null_text(const QString &spalte)
{
    return QStringLiteral("Die Position hat die Menge 0, ein Gesamtpreis in der Spalte \"%1\" "
                          "lässt sich daher nicht auf sie verteilen. Bitte ändern Sie zuerst die "
                          "Menge.")
        .arg(spalte);
}

Dezimal differenz(Dezimal a, Dezimal b)
{
    return Dezimal::zehntausendstel(a.wert() - b.wert());
}

} // namespace

Postenergebnis posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                               qint64 posten_id)
{
    return zeile_wegnehmen(sorte, nummer, mandant, posten_id, false);
}

void mwst_des_belegs_verteilen(ado::Connection &v, const Belegsorte &sorte, qint64 nummer,
                               int mandant)
{
    Postenergebnis abbruch;
    Korrektur k(v, sorte, nummer, mandant, abbruch);
    QVector<Dezimal> saetze;
    for (const Postenzeile &z : k.zeilen())
        if (!saetze.contains(z.satz))
            saetze << z.satz;
    k.mwst_neu_verteilen(saetze);
}

Postenergebnis verkaufszeile_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                                      qint64 posten_id)
{
    return zeile_wegnehmen(sorte, nummer, mandant, posten_id, true);
}

Postenergebnis verkaufszeile_loeschen_pruefen(const Belegsorte &sorte, qint64 nummer, int mandant,
                                              qint64 posten_id)
{
    if (nummer <= 0 || posten_id <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    Postenergebnis ergebnis {Postenergebnis::Art::ausgefuehrt, {}};
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        Korrektur k(v, sorte, nummer, mandant, ergebnis);
        k.offen_verlangen();
        const Postenzeile z = k.zeile(posten_id);
        for (const Postenzeile &w : QVector<Postenzeile> {z} + rabatte_nach(k.zeilen(), z))
            k.andere_verlangen(w);
    } catch (const Public::Buchungsabbruch &) {
        return ergebnis;
    } catch (const ado::Error &fehler) {
        // The deletion reads again and tells its own failure.
        qWarning() << "Posten: Löschen nicht vorab geprüft:" << fehler.description;
        return {Postenergebnis::Art::ausgefuehrt, {}};
    }
    return ergebnis;
}

Postenergebnis alle_posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant)
{
    if (nummer <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    return korrigieren(sorte, nummer, mandant, [&](Korrektur &k, Postenergebnis &) {
        k.offen_verlangen();
        const QVector<Postenzeile> zeilen = k.zeilen();
        QVector<Postenzeile> geloescht;
        for (const Postenzeile &z : zeilen)
            if (z.andere_nummer <= 0)
                geloescht << z;
        k.artikel_sperren(geloescht);
        for (const Postenzeile &z : zeilen)
            k.entfernen(z);
    });
}

Postenergebnis kopf_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant)
{
    if (nummer <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    return korrigieren(sorte, nummer, mandant, [&](Korrektur &k, Postenergebnis &) {
        k.offen_verlangen();
        // A line added meanwhile at another workstation keeps its head: checked by the deleting
        // statement itself.
        qint64 geloescht = 0;
        k.v.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Mandant_ID = ? AND NOT EXISTS "
                                   "(SELECT Verkauf.ID FROM Verkauf WHERE Verkauf.%2 = ? AND "
                                   "Verkauf.Mandant_ID = ?)")
                        .arg(sorte.art, sorte.nummer_spalte),
                    {nummer, mandant, nummer, mandant}, &geloescht);
        if (geloescht == 0) {
            Postenergebnis r {Postenergebnis::Art::hat_posten, {}};
            r.meldung = kopf_hat_posten_text(sorte, nummer);
            k.abbrechen(r, r.meldung);
        }
        if (!sorte.lieferschein)
            k.v.Execute(QStringLiteral("UPDATE Lieferschein SET Rechnung_Nr = 0 WHERE "
                                       "Rechnung_Nr = ? AND Mandant_ID = ?"),
                        {nummer, mandant});
    });
}

QString kopf_hat_posten_text(const Belegsorte &sorte, qint64 nummer)
{
    return belegzustand::bezeichnung(zustandsart(sorte), nummer)
        + QStringLiteral(" hat noch Positionen und wurde deshalb nicht gelöscht. Bitte laden Sie "
                         "den Beleg neu; löschen Sie zuerst seine Positionen, wenn er weg soll.");
}

Postenergebnis posten_aendern(const Belegsorte &sorte, qint64 nummer, int mandant, qint64 posten_id,
                              const QString &spalte, const QString &antwort)
{
    const QString ziel = verkaufsspalte(spalte);
    if (ziel.isEmpty())
        return {Postenergebnis::Art::ungueltig, {}};
    if (const QString gesperrt = spalte_gesperrt_text(spalte); !gesperrt.isEmpty())
        return ungueltig(gesperrt);
    const bool menge = ziel == QLatin1String("Menge");
    const bool satz = ziel == QLatin1String("MwSt_Satz");
    const bool brutto = ziel == QLatin1String("VK_GESAMT");
    const bool netto = ziel == QLatin1String("VK_GESAMT_netto");
    std::optional<Currency> betrag;
    QVariant neu = antwort;
    QString wert = antwort;
    if (zahlenspalte(ziel)) {
        betrag = eingabe::zahl_lesen(antwort);
        if (!betrag)
            return ungueltig(eingabe::zahlenfeld_meldung(spalte, antwort));
        if (satz
            && (*betrag < Currency()
                || *betrag > Currency::fromTenThousandths(100 * Currency::Scale)))
            return ungueltig(eingabe::zahlenfeld_meldung(spalte, antwort, 0, 100));
        neu = betrag->toVariant();
        wert = Dezimal::aus_currency(*betrag).deutsch();
    } else if (ziel == QLatin1String("Verkauf_Datum")) {
        // A date column: the German spelling the user types, or nothing at all.
        wert = antwort.trimmed();
        const std::optional<QDate> d = eingabe::datum_lesen(wert);
        if (!wert.isEmpty() && !d)
            return ungueltig(eingabe::datumsfeld_meldung(spalte, antwort));
        neu = d ? QVariant(*d) : QVariant();
    }
    if (nummer <= 0 || posten_id <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};

    return korrigieren(sorte, nummer, mandant, [&](Korrektur &k, Postenergebnis &r) {
        k.offen_verlangen();
        const Postenzeile z = k.zeile(posten_id);
        k.andere_verlangen(z);
        r.wert = wert;
        if (!menge && !satz && !brutto && !netto) {
            k.v.Execute(QStringLiteral("UPDATE Verkauf SET %1 = ? WHERE ID = ? AND Mandant_ID = ?")
                            .arg(ziel),
                        {neu, z.id, mandant});
            return;
        }

        // The line as a sale line again: the new quantity or rate, or the unit price that
        // gives the typed total.
        Postenzeile n = z;
        QVector<Dezimal> saetze {z.satz};
        if (menge)
            n.menge = Dezimal::aus_currency(*betrag);
        if (satz) {
            n.satz = Dezimal::aus_currency(*betrag);
            saetze << n.satz;
        }
        posten::Zeile zeile = n.als_zeile();
        if (brutto || netto) {
            const std::optional<Currency> preis =
                einzelpreis(*betrag, brutto ? posten::Basis::brutto : posten::Basis::netto,
                            zeile.basis, z.satz, z.menge);
            if (!preis)
                k.abbrechen(ungueltig(menge_null_text(spalte)), menge_null_text(spalte));
            zeile.preis = *preis;
        }
        const auto schreiben = [&](qint64 id, const posten::Zeile &w) {
            k.v.Execute(QStringLiteral("UPDATE Verkauf SET Menge = ?, MwST_Satz = ?, VK = ?, "
                                       "VK_brutto = ? WHERE ID = ? AND Mandant_ID = ?"),
                        {w.menge.als_currency().toVariant(), w.satz.als_currency().toVariant(),
                         w.einzel_netto().toVariant(), w.einzel_brutto().toVariant(), id, mandant});
        };
        schreiben(z.id, zeile);
        QVector<qint64> neu_gerechnet {z.id};
        // The article's discount lines follow it, as in the till: left as they were they would
        // take the discount of the line as it was, or at another rate than its goods.
        for (const Postenzeile &rz : rabatte_nach(k.zeilen(), z)) {
            const std::optional<posten::Zeile> rw =
                posten::rabatt_folgt(rz.bezeichnung, rz.als_zeile(), z.als_zeile(), zeile);
            if (!rw || *rw == rz.als_zeile())
                continue;
            k.andere_verlangen(rz);
            schreiben(rz.id, *rw);
            neu_gerechnet << rz.id;
            for (const Dezimal &s : {rz.satz, rw->satz})
                if (!saetze.contains(s))
                    saetze << s;
        }
        if (menge) {
            k.artikel_sperren({z});
            k.bestand_buchen(z, differenz(z.menge, n.menge), QStringLiteral(" Menge geändert"));
        }
        const std::optional<posten::Summen> s = k.mwst_neu_verteilen(saetze, neu_gerechnet);
        if (s && (brutto || netto))
            r.wert = Dezimal::aus_currency(brutto ? s->brutto : s->netto).deutsch();
    });
}

} // namespace belege
