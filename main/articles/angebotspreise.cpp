#include "main/articles/angebotspreise.h"

#include "main/articles/artikelsperre.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/engine.h"
#include "platform/ado/session.h"
#include "platform/text/vb.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace artikel {

namespace {

// Menge_verfügbar is DECIMAL(12,4).
const text::Currency groesste_menge = text::Currency::fromTenThousandths(999999999999);

const QString spalten = QStringLiteral(
    "ID, Art_ID, Menge_verfügbar, Angebot_Datum_Start, Angebot_Datum_Ende, vkNetto1, vkBrutto1");

// An hour or minute field: empty is 0; a whole number from 0 to `hoechstens`.
std::optional<int> zeitteil(const QString &text, int hoechstens)
{
    const auto wert = angebotsfeld_lesen(text);
    if (!wert || wert->tenThousandths() % text::Currency::Scale != 0 || *wert < text::Currency()
        || *wert > text::Currency::fromTenThousandths(hoechstens * text::Currency::Scale))
        return std::nullopt;
    return static_cast<int>(wert->tenThousandths() / text::Currency::Scale);
}

std::optional<QDateTime> zeitpunkt(const QDate &tag, const QString &stunde, const QString &minute)
{
    const auto h = zeitteil(stunde, 23);
    const auto m = zeitteil(minute, 59);
    if (!tag.isValid() || !h || !m)
        return std::nullopt;
    return QDateTime(tag, QTime(*h, *m, 0));
}

Angebotspreis zeile_lesen(const ado::Recordset &r)
{
    Angebotspreis a;
    a.id = r.Fields(QStringLiteral("ID")).Value().toLongLong();
    a.art_id = r.Fields(QStringLiteral("Art_ID")).Value().toInt();
    a.menge = text::Currency::fromVariant(r.Fields(QStringLiteral("Menge_verfügbar")).Value())
                  .value_or(text::Currency());
    a.beginn = r.Fields(QStringLiteral("Angebot_Datum_Start")).Value().toDateTime();
    a.ende = r.Fields(QStringLiteral("Angebot_Datum_Ende")).Value().toDateTime();
    a.netto = text::Currency::fromVariant(r.Fields(QStringLiteral("vkNetto1")).Value())
                  .value_or(text::Currency());
    a.brutto = text::Currency::fromVariant(r.Fields(QStringLiteral("vkBrutto1")).Value())
                   .value_or(text::Currency());
    return a;
}

// The usable offers of the article whose period overlaps, read on `v`.
QVector<Angebotspreis> ueberschneidungen(ado::Connection &v, const Angebotspreis &angebot)
{
    QVector<Angebotspreis> treffer;
    if (angebot.menge <= text::Currency() || angebot.beginn >= angebot.ende)
        return treffer;
    ado::Recordset r;
    r.Open(QStringLiteral("SELECT ") + spalten
               + QStringLiteral(" FROM Artikel_Angebotpreise WHERE Art_ID = ? AND ID <> ? AND "
                                "Menge_verfügbar > 0 AND Angebot_Datum_Start < ? AND "
                                "Angebot_Datum_Ende > ? ORDER BY ID"),
           v, {angebot.art_id, angebot.id, angebot.ende, angebot.beginn});
    while (!r.Eof()) {
        const Angebotspreis a = zeile_lesen(r);
        if (zeitraeume_ueberschneiden(angebot.beginn, angebot.ende, a.beginn, a.ende))
            treffer << a;
        r.MoveNext();
    }
    return treffer;
}

QString moment_text(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

std::optional<text::Currency> angebotsfeld_lesen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text::Currency();
    return eingabe::zahl_lesen(text);
}

Angebotslesung angebot_lesen(const Angebotsfelder &f)
{
    Angebotslesung l;
    const auto menge = angebotsfeld_lesen(f.menge);
    if (!menge) {
        l.fehler = QStringLiteral("Die verfügbare Menge \"%1\" ist keine Zahl. Bitte geben Sie "
                                  "die Menge z. B. als 10 oder 2,5 ein.")
                       .arg(f.menge);
        return l;
    }
    if (*menge < text::Currency() || *menge > groesste_menge) {
        l.fehler = QStringLiteral("Die verfügbare Menge muss zwischen 0 und 99.999.999 liegen.");
        return l;
    }
    const auto beginn = zeitpunkt(f.von, f.von_stunde, f.von_minute);
    const auto ende = zeitpunkt(f.bis, f.bis_stunde, f.bis_minute);
    if (!beginn || !ende) {
        l.fehler = QStringLiteral("Bitte geben Sie Beginn und Ende mit gültiger Uhrzeit an "
                                  "(Stunde 0 bis 23, Minute 0 bis 59).");
        return l;
    }
    if (*ende <= *beginn) {
        l.fehler = QStringLiteral("Das Ende des Angebotszeitraums (%1) muss nach dem Beginn (%2) "
                                  "liegen.")
                       .arg(moment_text(*ende), moment_text(*beginn));
        return l;
    }
    const auto netto = angebotsfeld_lesen(f.netto);
    const auto brutto = angebotsfeld_lesen(f.brutto);
    if (!netto || !brutto) {
        l.fehler = QStringLiteral("Der %1 \"%2\" ist keine Zahl. Bitte geben Sie den Preis ohne "
                                  "Währungszeichen ein, z. B. 12,50.")
                       .arg(netto ? QStringLiteral("Bruttopreis") : QStringLiteral("Nettopreis"),
                            netto ? f.brutto : f.netto);
        return l;
    }
    Angebotspreis a;
    a.beginn = *beginn;
    a.ende = *ende;
    a.menge = *menge;
    a.netto = *netto;
    a.brutto = *brutto;
    l.angebot = a;
    return l;
}

QString preisfeld_normalisieren(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return QStringLiteral("0.00");
    return text;
}

bool zeitraeume_ueberschneiden(const QDateTime &beginn1, const QDateTime &ende1,
                               const QDateTime &beginn2, const QDateTime &ende2)
{
    return beginn1 < ende1 && beginn2 < ende2 && beginn1 < ende2 && beginn2 < ende1;
}

bool angebot_gilt(const Angebotspreis &angebot, const QDateTime &zeitpunkt)
{
    return angebot.beginn < zeitpunkt && zeitpunkt < angebot.ende
        && angebot.menge > text::Currency();
}

QVector<Angebotspreis> ueberschneidende_angebote(const Angebotspreis &angebot)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return ueberschneidungen(v, angebot);
}

QString ueberschneidung_text(const Angebotspreis &vorhanden)
{
    return QStringLiteral("Der Angebotspreis wurde nicht gespeichert: Für diesen Artikel gilt "
                          "bereits ein Angebotspreis vom %1 bis %2 (verfügbare Menge %3), dessen "
                          "Zeitraum sich mit dem eingegebenen überschneidet.\r\rIm Verkauf darf zu "
                          "jedem Zeitpunkt nur ein Angebotspreis gelten. Bitte ändern Sie den "
                          "Zeitraum oder den vorhandenen Angebotspreis.")
        .arg(moment_text(vorhanden.beginn), moment_text(vorhanden.ende),
             vorhanden.menge.toGermanText(4, false).remove(
                 QRegularExpression(QStringLiteral(",?0+$"))));
}

Angebotsspeicherung angebot_speichern(const Angebotspreis &angebot)
{
    Angebotsspeicherung s;
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    // Saves of the same article's offers on two workstations take turns, so neither misses the
    // other's period. The Access kind holds the file's write lock since the transaction began.
    if (v.engine().kind() == ado::EngineKind::Odbc)
        v.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE ID = ? FOR UPDATE"),
                  {angebot.art_id});
    if (const auto treffer = ueberschneidungen(v, angebot); !treffer.isEmpty()) {
        s.konflikt = treffer.first();
        return s; // rolled back: nothing was written
    }
    const QVariantList werte = {
        angebot.menge.toVariant(), angebot.beginn,      angebot.ende,
        angebot.beginn.time(),     angebot.ende.time(), angebot.netto.toVariant(),
        angebot.brutto.toVariant()};
    if (angebot.id == 0) {
        v.Execute(QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, Menge_verfügbar, "
                                 "Angebot_Datum_Start, Angebot_Datum_Ende, Angebot_Zeit_Start, "
                                 "Angebot_Zeit_Ende, vkNetto1, vkBrutto1) VALUES (?, ?, ?, ?, ?, "
                                 "?, ?, ?)"),
                  QVariantList {angebot.art_id} + werte);
        s.id = v.engine().lastInsertId();
    } else {
        qint64 zeilen = 0;
        v.Execute(QStringLiteral("UPDATE Artikel_Angebotpreise SET Menge_verfügbar = ?, "
                                 "Angebot_Datum_Start = ?, Angebot_Datum_Ende = ?, "
                                 "Angebot_Zeit_Start = ?, Angebot_Zeit_Ende = ?, vkNetto1 = ?, "
                                 "vkBrutto1 = ? WHERE ID = ? AND Art_ID = ?"),
                  werte + QVariantList {angebot.id, angebot.art_id}, &zeilen);
        s.id = zeilen > 0 ? angebot.id : 0;
    }
    v.Close();
    transaktion->Commit();
    return s;
}

bool angebot_loeschen(qint64 id, qint32 art_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 zeilen = 0;
    if (art_id == 0)
        v.Execute(QStringLiteral("DELETE FROM Artikel_Angebotpreise WHERE ID = ?"), {id}, &zeilen);
    else
        v.Execute(QStringLiteral("DELETE FROM Artikel_Angebotpreise WHERE ID = ? AND Art_ID = ?"),
                  {id, art_id}, &zeilen);
    v.Close();
    return zeilen > 0;
}

Angebotsabfrage artikel_angebote_abfrage(qint32 art_id)
{
    return {QStringLiteral("SELECT ID, Art_ID, Menge_verfügbar, Angebot_Datum_Start, "
                           "Angebot_Zeit_Start, Angebot_Datum_Ende, Angebot_Zeit_Ende, vkNetto1, "
                           "vkBrutto1 FROM Artikel_Angebotpreise WHERE Art_ID = ? ORDER BY ID"),
            {art_id}};
}

const QStringList &angebot_suchspalten()
{
    static const QStringList s = {QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("EAN"),
                                  QStringLiteral("Artikel_Nr")};
    return s;
}

const QStringList &angebot_zeitraeume()
{
    static const QStringList z = {QStringLiteral("ALLE"), QStringLiteral("nur abgelaufene"),
                                  QStringLiteral("zur Zeit gültig"),
                                  QStringLiteral("noch nicht begonnen")};
    return z;
}

Angebotsabfrage angebotsfilter_bedingung(const Angebotsfilter &filter, const QDateTime &jetzt)
{
    Angebotsabfrage b;
    if (!filter.suchtext.isEmpty() && angebot_suchspalten().contains(filter.suchspalte)) {
        b.sql += QStringLiteral(" AND Artikel.") + filter.suchspalte + QStringLiteral(" LIKE ?");
        b.werte << QString(QLatin1Char('%') + filter.suchtext + QLatin1Char('%'));
    }
    const QDateTime t = jetzt.addMSecs(-jetzt.time().msec());
    const auto beide = [&](const char *start, const char *ende) {
        b.sql += QStringLiteral(" AND Artikel_Angebotpreise.Angebot_Datum_Start %1 ? AND "
                                "Artikel_Angebotpreise.Angebot_Datum_Ende %2 ?")
                     .arg(QLatin1String(start), QLatin1String(ende));
        b.werte << t << t;
    };
    if (filter.zeitraum == QStringLiteral("nur abgelaufene"))
        beide("<", "<");
    else if (filter.zeitraum == QStringLiteral("zur Zeit gültig"))
        beide("<", ">");
    else if (filter.zeitraum == QStringLiteral("noch nicht begonnen"))
        beide(">", ">");
    return b;
}

Angebotsabfrage uebersicht_abfrage(const Angebotsabfrage &b)
{
    return {
        QStringLiteral(
            "SELECT Artikel_Angebotpreise.ID, Artikel_Angebotpreise.Art_ID, "
            "Artikel.Artikel_Bezeichnung, Artikel.Artikel_Nr, Artikel.EAN, "
            "Artikel_Angebotpreise.Menge_verfügbar, Artikel_Angebotpreise.Angebot_Datum_Start, "
            "Artikel_Angebotpreise.Angebot_Zeit_Start, Artikel_Angebotpreise.Angebot_Datum_Ende, "
            "Artikel_Angebotpreise.Angebot_Zeit_Ende, Artikel_Angebotpreise.vkNetto1, "
            "Artikel_Angebotpreise.vkBrutto1, Artikel.VK, Artikel.VK_brutto FROM "
            "Artikel_Angebotpreise, Artikel WHERE Artikel_Angebotpreise.Art_ID = Artikel.ID")
            + b.sql + QStringLiteral(" ORDER BY Artikel_Angebotpreise.ID"),
        b.werte};
}

ado::Recordset angebote_lesen(const Angebotsabfrage &abfrage)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset r;
    r.Open(abfrage.sql, v, abfrage.werte);
    return r;
}

namespace {

// The quantities the lines take from the offers that count at `zeitpunkt`, line by line in
// their order: each from its article's first offer (lowest ID) that has some left, only when its
// net price matches (with `netto`), never below 0. One locking read for all lines on `v`, one
// write for every offer that changes.
QVector<std::optional<Angebotsabgang>> angebotsmengen_abbuchen(ado::Connection &v,
                                                               const QVector<Angebotszeile> &zeilen,
                                                               const QDateTime &zeitpunkt)
{
    QVector<std::optional<Angebotsabgang>> abgaenge(zeilen.size());
    QVariantList werte;
    for (const Angebotszeile &z : zeilen)
        if (z.menge > text::Currency() && !werte.contains(z.art_id))
            werte << z.art_id;
    if (werte.isEmpty())
        return abgaenge;
    const qsizetype artikel = werte.size();
    werte << zeitpunkt << zeitpunkt;
    const QString auswahl = QStringLiteral("SELECT ") + spalten
        + QStringLiteral(" FROM Artikel_Angebotpreise WHERE Art_ID IN (") + wertmarken(artikel)
        + QStringLiteral(") AND Menge_verfügbar > 0 AND Angebot_Datum_Start < ? AND "
                         "Angebot_Datum_Ende > ? ORDER BY Art_ID, ID");
    ado::Recordset r = v.Execute(v.engine().kind() == ado::EngineKind::Odbc
                                     ? auswahl + QStringLiteral(" FOR UPDATE")
                                     : auswahl,
                                 werte);
    QHash<qint32, QVector<Angebotspreis>> angebote;
    for (; !r.Eof(); r.MoveNext()) {
        const Angebotspreis a = zeile_lesen(r);
        angebote[a.art_id] << a;
    }
    r.Close();
    QVector<std::pair<qint64, text::Currency>> rest; // by offer, in the order first taken
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Angebotszeile &z = zeilen.at(i);
        if (z.menge <= text::Currency())
            continue;
        QVector<Angebotspreis> &liste = angebote[z.art_id];
        const auto a = std::find_if(liste.begin(), liste.end(), [](const Angebotspreis &x) {
            return x.menge > text::Currency();
        });
        if (a == liste.end() || (z.netto && a->netto.rounded(2) != z.netto->rounded(2)))
            continue;
        Angebotsabgang abgang;
        abgang.angebot_id = a->id;
        abgang.abgebucht = z.menge < a->menge ? z.menge : a->menge;
        abgang.rest = a->menge - abgang.abgebucht;
        a->menge = abgang.rest;
        abgaenge[i] = abgang;
        const auto schon =
            std::find_if(rest.begin(), rest.end(), [&](const auto &r) { return r.first == a->id; });
        if (schon == rest.end())
            rest.append({a->id, abgang.rest});
        else
            schon->second = abgang.rest;
    }
    if (rest.isEmpty())
        return abgaenge;
    QString faelle;
    QVariantList neu;
    QVariantList ids;
    for (const auto &[id, menge] : rest) {
        faelle += QStringLiteral(" WHEN ? THEN ?");
        neu << id << menge.toVariant();
        ids << id;
    }
    v.Execute(QStringLiteral("UPDATE Artikel_Angebotpreise SET Menge_verfügbar = CASE ID") + faelle
                  + QStringLiteral(" END WHERE ID IN (") + wertmarken(ids.size())
                  + QLatin1Char(')'),
              neu + ids);
    return abgaenge;
}

// `netto` set: only an offer of that net price counts.
std::optional<Angebotsabgang> angebotsmenge_abbuchen(qint32 art_id, text::Currency menge,
                                                     const std::optional<text::Currency> &netto,
                                                     const QDateTime &zeitpunkt)
{
    if (menge <= text::Currency())
        return std::nullopt;
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    const auto abgang = angebotsmengen_abbuchen(v, {{art_id, menge, netto}}, zeitpunkt).first();
    // Ended, not dropped: an uncommitted inner scope would undo the caller's booking.
    v.Close();
    transaktion->Commit();
    return abgang;
}

} // namespace

std::optional<Angebotsabgang> angebotsmenge_verringern(qint32 art_id, text::Currency menge,
                                                       const QDateTime &zeitpunkt)
{
    return angebotsmenge_abbuchen(art_id, menge, std::nullopt, zeitpunkt);
}

std::optional<Angebotsabgang> angebotsverkauf_buchen(qint32 art_id, text::Currency menge,
                                                     text::Currency netto,
                                                     const QDateTime &zeitpunkt)
{
    return angebotsmenge_abbuchen(art_id, menge, netto, zeitpunkt);
}

void angebotsverkaeufe_buchen(ado::Connection &verbindung, const QVector<Angebotszeile> &zeilen,
                              const QDateTime &zeitpunkt)
{
    angebotsmengen_abbuchen(verbindung, zeilen, zeitpunkt);
}

} // namespace artikel
