#include "main/purchasing/bestellung_daten.h"

#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"

#include <functional>
#include <optional>

namespace bestellung {

namespace {

double bd_zahl(ado::Connection &v, const QString &sql, const QVariantList &werte)
{
    ado::Recordset rs = v.Execute(sql, werte);
    return rs.Eof() || rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toDouble();
}

QVariant bd_wert(posten::Dezimal d)
{
    return d.als_currency().toVariant();
}

QString bd_fehler(const ado::Error &f, const QString &wo)
{
    Public::fehler_protokollieren(f.number, f.description, wo);
    return f.description.isEmpty() ? QStringLiteral("Fehler") : f.description;
}

QString bd_ausfuehren(const QString &sql, const QVariantList &werte, const QString &wo)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(sql, werte);
        return {};
    } catch (const ado::Error &f) {
        return bd_fehler(f, wo);
    }
}

struct Zeile
{
    qint64 artikel_id = 0;
    posten::Dezimal menge;
    qint64 bestellung_nr = 0;
    QString lieferant;
    qint64 lieferant_id = 0;
    QString ean, artikel_nr, bezeichnung;
};

// Locks the sent line for this transaction and reads it; none when it is not (or no longer)
// a sent line.
std::optional<Zeile> bd_zeile_sperren(ado::Connection &v, qint64 id)
{
    qint64 gesperrt = 0;
    v.Execute(QStringLiteral("UPDATE Bestellung SET STATUS = ? WHERE ID = ? AND STATUS = ?"),
              {status_gesendet, id, status_gesendet}, &gesperrt);
    if (gesperrt == 0)
        return std::nullopt;
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT Artikel_ID, Menge, Bestellung_Nr, "
                                 "Lieferant, Lieferant_ID, EAN, Artikel_Nr, "
                                 "Artikel_Bezeichnung FROM Bestellung WHERE ID = ?"),
                  {id});
    if (rs.Eof())
        return std::nullopt;
    const auto text = [&rs](int i) {
        const QVariant w = rs.Fields(i).Value();
        return w.isNull() ? QString() : w.toString();
    };
    return Zeile {rs.Fields(0).Value().toLongLong(),
                  posten::Dezimal::aus_currency(
                      text::Currency::fromVariant(rs.Fields(1).Value()).value_or(text::Currency())),
                  rs.Fields(2).Value().toLongLong(),
                  text(3),
                  rs.Fields(4).Value().toLongLong(),
                  text(5),
                  text(6),
                  text(7)};
}

// The line takes `menge` off (relative to what is stored) or, at nothing left, is complete.
void bd_zeile_mindern(ado::Connection &v, qint64 id, posten::Dezimal menge, posten::Dezimal rest)
{
    if (rest == posten::Dezimal())
        v.Execute(QStringLiteral("UPDATE Bestellung SET STATUS = ? WHERE ID = ?"),
                  {status_komplett, id});
    else
        v.Execute(QStringLiteral("UPDATE Bestellung SET Menge = Menge - ? WHERE ID = ?"),
                  {bd_wert(menge), id});
}

qint64 bd_offen(ado::Connection &v, qint64 bestellung_nr)
{
    return static_cast<qint64>(bd_zahl(v,
                                       QStringLiteral("SELECT COUNT(*) FROM Bestellung WHERE "
                                                      "Bestellung_Nr = ? AND STATUS = ?"),
                                       {bestellung_nr, status_gesendet}));
}

using Schritt = std::function<void(ado::Connection &, const Zeile &, const Eingangsbuchung &,
                                   Eingangsergebnis &)>;

// The frame of both goods-receipt steps: one booking run, the line locked and checked, the
// step, the line reduced, the open lines counted.
Eingangsergebnis bd_eingang(const Eingangsbuchung &b, const QString &wo, const Schritt &schritt)
{
    Eingangsergebnis e;
    e.lager = b.lager.trimmed();
    if (b.menge < posten::Dezimal()) {
        e.art = Eingangsergebnis::Art::zu_viel;
        return e;
    }
    // A refusal rolls the run back; what it found stays in `e`.
    bool abgelehnt = false;
    const Public::Buchungslauf lauf =
        Public::buchung_ausfuehren(b.schluessel, wo, [&](ado::Connection &v) {
            const QString lager = e.lager;
            e = Eingangsergebnis {};
            e.lager = lager;
            const std::optional<Zeile> z = bd_zeile_sperren(v, b.zeilen_id);
            if (!z) {
                e.art = Eingangsergebnis::Art::keine_zeile;
                abgelehnt = true;
                throw Public::Buchungsabbruch {};
            }
            e.erwartet = z->menge;
            e.rest = posten::Dezimal::zehntausendstel(z->menge.wert() - b.menge.wert());
            if (e.rest < posten::Dezimal()) {
                e.rest = e.erwartet;
                e.art = Eingangsergebnis::Art::zu_viel;
                abgelehnt = true;
                throw Public::Buchungsabbruch {};
            }
            e.art = z->artikel_id > 0 ? Eingangsergebnis::Art::gebucht
                                      : Eingangsergebnis::Art::ohne_artikel;
            if (z->artikel_id > 0)
                schritt(v, *z, b, e);
            bd_zeile_mindern(v, b.zeilen_id, b.menge, e.rest);
            e.offen = bd_offen(v, z->bestellung_nr);
            return Public::Buchungsbeleg {};
        });
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
        break;
    case Public::Buchungsausgang::schon_gebucht:
        e = Eingangsergebnis {};
        e.art = Eingangsergebnis::Art::schon_gebucht;
        break;
    case Public::Buchungsausgang::unbekannt:
        e = Eingangsergebnis {};
        e.art = Eingangsergebnis::Art::unbekannt;
        break;
    case Public::Buchungsausgang::nicht_gebucht:
        // A refusal (keine_zeile, zu_viel) keeps what it found; a failure reports nothing.
        if (abgelehnt)
            break;
        e = Eingangsergebnis {};
        e.art = Eingangsergebnis::Art::fehlgeschlagen;
        e.ursache = lauf.ursache;
        break;
    }
    return e;
}

} // namespace

Speicherung bestellung_speichern(qint64 lieferant_id, const QString &lieferant,
                                 const QVector<Bestellzeile> &zeilen)
{
    Speicherung s;
    if (zeilen.isEmpty()) {
        s.meldung = keine_zeilen;
        return s;
    }
    try {
        const auto transaktion = Public::transaktion_beginnen();
        const Public::Nummer n = Public::nummer_vergeben(Public::bestellnummern());
        if (!n.ok()) {
            s.meldung = n.meldung;
            return s;
        }
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (const Bestellzeile &z : zeilen)
            v.Execute(QStringLiteral("INSERT INTO Bestellung (Lieferant_ID, Artikel_ID, Menge, "
                                     "EAN, Artikel_Nr, Artikel_Bezeichnung, Bestellung_Nr, "
                                     "Lieferant, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {lieferant_id, z.artikel_id, bd_wert(z.menge), z.ean, z.artikel_nr,
                       z.bezeichnung, n.wert, lieferant, status_offen});
        transaktion->Commit();
        s.nummer = n.wert;
    } catch (const ado::Error &f) {
        bd_fehler(f, QStringLiteral("Bestellung.Datensatz_speichern"));
        s.nummer = 0;
        s.meldung = nicht_gespeichert;
    }
    return s;
}

Speicherung bestellung_ersetzen(qint64 bestellung_nr, qint64 lieferant_id, const QString &lieferant,
                                const QVector<Bestellzeile> &zeilen)
{
    Speicherung s;
    if (zeilen.isEmpty()) {
        s.meldung = keine_zeilen;
        return s;
    }
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const double offen = bd_zahl(v,
                                     QStringLiteral("SELECT COUNT(*) FROM Bestellung WHERE "
                                                    "Bestellung_Nr = ? AND STATUS = ?"),
                                     {bestellung_nr, status_offen});
        const double alle =
            bd_zahl(v, QStringLiteral("SELECT COUNT(*) FROM Bestellung WHERE Bestellung_Nr = ?"),
                    {bestellung_nr});
        if (offen == 0 || offen != alle) {
            s.meldung = nicht_mehr_offen;
            return s; // rolled back
        }
        v.Execute(QStringLiteral("DELETE FROM Bestellung WHERE Bestellung_Nr = ?"),
                  {bestellung_nr});
        for (const Bestellzeile &z : zeilen)
            v.Execute(QStringLiteral("INSERT INTO Bestellung (Lieferant_ID, Artikel_ID, Menge, "
                                     "EAN, Artikel_Nr, Artikel_Bezeichnung, Bestellung_Nr, "
                                     "Lieferant, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {lieferant_id, z.artikel_id, bd_wert(z.menge), z.ean, z.artikel_nr,
                       z.bezeichnung, bestellung_nr, lieferant, status_offen});
        transaktion->Commit();
        s.nummer = bestellung_nr;
    } catch (const ado::Error &f) {
        bd_fehler(f, QStringLiteral("Bestellung.Datensatz_speichern"));
        s.nummer = 0;
        s.meldung = nicht_gespeichert;
    }
    return s;
}

QString status_setzen(qint64 bestellung_nr, const QString &status)
{
    return bd_ausfuehren(QStringLiteral("UPDATE Bestellung SET STATUS = ? WHERE Bestellung_Nr = ?"),
                         {status, bestellung_nr}, QStringLiteral("Bestellung.cmd_best_send"));
}

QString zeile_loeschen(qint64 zeilen_id)
{
    return bd_ausfuehren(QStringLiteral("DELETE FROM Bestellung WHERE ID = ?"), {zeilen_id},
                         QStringLiteral("Bestellung.artikel_loeschen"));
}

QString bestellung_loeschen(qint64 bestellung_nr)
{
    return bd_ausfuehren(QStringLiteral("DELETE FROM Bestellung WHERE Bestellung_Nr = ?"),
                         {bestellung_nr}, QStringLiteral("Bestellung.cmd_loesche_DS"));
}

Eingangsergebnis wareneingang_buchen(const Eingangsbuchung &b)
{
    return bd_eingang(
        b, QStringLiteral("Bestellung.cmd_WE_EAN_pruefen"),
        [](ado::Connection &v, const Zeile &z, const Eingangsbuchung &b, Eingangsergebnis &e) {
            const QVariant menge = bd_wert(b.menge);
            // Into the store's row (made when missing), so the store rows keep adding up to
            // the total; the stock log row is written there too.
            artikel::Relativbuchung_angaben a;
            a.artikel_id = static_cast<qint32>(z.artikel_id);
            const artikel::Buchungsziel ziel = artikel::buchungsziel(v, a.artikel_id, e.lager);
            a.lager = ziel.zeilenlager();
            a.menge = b.menge.als_currency();
            a.geaendert_durch = QStringLiteral("Bestellung");
            const artikel::Relativbuchung r = artikel::bestand_relativ_buchen(v, a);
            e.bestand_alt = posten::Dezimal::aus_currency(r.gesamt_alt);
            e.bestand_neu = posten::Dezimal::aus_currency(r.gesamt_neu);
            e.lager = ziel.lager;
            e.lagerzeile = ziel.zeile;
            if (e.lagerzeile) {
                e.lager_alt = posten::Dezimal::aus_currency(r.lager_alt);
                e.lager_neu = posten::Dezimal::aus_currency(r.lager_neu);
            }
            const QString mitarbeiter = Hauptfenster::lbl_Mitarbeiter_Name.left(30);
            v.Execute(QStringLiteral("INSERT INTO Wareneingaenge (Art_ID, WE_Menge, EK_netto, "
                                     "Lieferant, Lieferant_ID, Bestellung_Nummer, Ziellager, "
                                     "Mitarbeiter, Bestand_alt, Best_Buchung_Menge, Bestand_neu) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {z.artikel_id, menge, b.ek.toVariant(), z.lieferant, z.lieferant_id,
                       z.bestellung_nr, e.lager.left(30), mitarbeiter, bd_wert(e.bestand_alt),
                       menge, bd_wert(e.bestand_neu)});
        });
}

Eingangsergebnis nicht_lieferbar(const Eingangsbuchung &b)
{
    return bd_eingang(
        b, QStringLiteral("Bestellung.cmd_WE_EAN_loeschen"),
        [](ado::Connection &v, const Zeile &z, const Eingangsbuchung &b, Eingangsergebnis &) {
            if (b.vormerken && b.menge > posten::Dezimal())
                v.Execute(QStringLiteral("INSERT INTO Bestellung_Warteschlange (Artikel_ID, EAN, "
                                         "Artikel_Nr, Artikel_Bezeichnung, Menge) VALUES (?, ?, ?, "
                                         "?, ?)"),
                          {z.artikel_id, z.ean, z.artikel_nr,
                           QString(QStringLiteral(" ") + z.bezeichnung), bd_wert(b.menge)});
        });
}

} // namespace bestellung
