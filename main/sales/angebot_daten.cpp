#include "main/sales/angebot_daten.h"

#include "main/articles/lagerbestand.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace angebote {

namespace {

const QString modul = QStringLiteral("angebotauftraege");

// A number as the database hands it back (MariaDB's decimals may come as text).
double dbzahl(const QVariant &wert)
{
    if (wert.isNull())
        return 0;
    return zahl(wert.toString());
}

bool dbleer(const QVariant &wert)
{
    return wert.isNull() || wert.toString().trimmed().isEmpty();
}

// The value of a LIKE that asks whether the column contains the text.
QVariant enthaelt(const QString &text)
{
    return QString(QLatin1Char('%') + text + QLatin1Char('%'));
}

QVariant geld(double wert)
{
    return text::Currency::fromDouble(wert).value_or(text::Currency()).toVariant();
}

QString zahl_deutsch(double wert)
{
    return text::CStr(wert);
}

// The head of the quote or order, locked by the transaction's write; "" when there is none.
QString status_lesen(ado::Connection &v, const Ansicht &a, qint64 nummer, qint64 mandant)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Status FROM angebote_auftraege WHERE ")
                                      + a.nummernspalte + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                  {nummer, mandant});
    return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
}

// Books `menge` on the article (negative takes it out), in `lager` when the article keeps a row
// for that store, else on its total only; a sale never creates a store row. None when the article
// does not exist or keeps no stock (POS "nein"): nothing is booked then.
std::optional<text::Currency> artikel_buchen(ado::Connection &v, qint64 artikel_id,
                                             const QString &lager, double menge,
                                             const QString &geaendert_durch)
{
    ado::Recordset pos =
        v.Execute(QStringLiteral("SELECT POS FROM Artikel WHERE ID = ?"), {artikel_id});
    if (pos.Eof() || pos.Fields(0).Value().toString() == QLatin1String("nein"))
        return std::nullopt;
    const auto m = text::Currency::fromDouble(menge);
    if (!m)
        throw ado::Error(ado::hr::MultipleStep,
                         QStringLiteral("Die Menge %1 lässt sich nicht buchen").arg(menge), modul);
    return artikel::verkauf_abbuchen(v, static_cast<qint32>(artikel_id), lager,
                                     text::Currency() - *m, geaendert_durch)
        .gesamt_neu;
}

// The parts of a bundle, each with `menge` times its quantity per bundle, in its main store,
// whatever stock values the parts keep. The notice lists each part.
QString bundle_buchen(ado::Connection &v, qint64 artikel_id, double menge,
                      const QString &geaendert_durch, bool mit_aenderung)
{
    ado::Recordset teile = v.Execute(
        QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, a.Artikel_Bezeichnung, a.Bestand, "
                       "a.Mindest_Bestand, z.Menge, a.Hauptlager FROM Artikel_Bundle_ZUORDNUNGEN "
                       "z, Artikel a WHERE z.ARTIKEL_ID = ? AND a.ID = z.ZUSATZ_ARTIKEL ORDER BY "
                       "z.ID"),
        {artikel_id});
    QString hinweis;
    for (; !teile.Eof(); teile.MoveNext()) {
        const QVariant je = teile.Fields(4).Value();
        const double q = menge * (dbleer(je) ? 1 : dbzahl(je));
        const auto neu = artikel_buchen(v, teile.Fields(0).Value().toLongLong(),
                                        teile.Fields(5).Value().toString(), q, geaendert_durch);
        if (!neu)
            continue;
        hinweis += QStringLiteral("Menge des zugehörigen Artikel ")
            + teile.Fields(1).Value().toString()
            + QStringLiteral(" des aktuellen Bundle/Sammel Artikel wurde ebenfalls gebucht");
        if (mit_aenderung)
            hinweis +=
                QStringLiteral(" ( Bestandsänderung um ") + zahl_deutsch(-q) + QStringLiteral(")");
        else
            hinweis += QLatin1Char('.');
        hinweis += QStringLiteral("\rNeuer Bestand: ") + zahl_deutsch(neu->toDouble())
            + QStringLiteral("\r\r");
    }
    return hinweis;
}

// The article and, for a bundle, its parts.
QString bestand_mit_bundle(ado::Connection &v, qint64 artikel_id, const QString &lager,
                           double menge, const QString &durch, const QString &durch_bundle,
                           bool mit_aenderung = false)
{
    if (artikel_id <= 0)
        return {};
    if (!artikel_buchen(v, artikel_id, lager, menge, durch))
        return {};
    return bundle_buchen(v, artikel_id, menge, durch_bundle, mit_aenderung);
}

Ergebnis fehlgeschlagen(const ado::Error &fehler, const QString &was)
{
    Public::fehler_protokollieren(
        fehler.number, was + QStringLiteral(" (zurückgerollt): ") + fehler.description, modul);
    Ergebnis e;
    e.meldung = nicht_gespeichert_text;
    return e;
}

Ergebnis abgelehnt(const QString &meldung)
{
    Ergebnis e;
    e.meldung = meldung;
    return e;
}

qint64 neue_nummer(const Public::Nummernkreis &kreis)
{
    const Public::Nummer n = Public::nummer_vergeben(kreis);
    if (!n.ok())
        throw ado::Error(ado::hr::Fail, n.meldung, modul);
    return n.wert;
}

} // namespace

std::optional<Ansicht> ansicht_aus(const QString &combo_art)
{
    if (combo_art == QLatin1String("Angebote"))
        return Ansicht {combo_art, QStringLiteral("Angebot_Nr"), QStringLiteral("Angebot")};
    if (combo_art == QLatin1String("Auftraege"))
        return Ansicht {combo_art, QStringLiteral("Auftrag_Nr"), QStringLiteral("Auftrag")};
    return std::nullopt;
}

namespace {
// "Dieses Angebot", "Dieser Auftrag".
QString dieses(const Ansicht &a)
{
    return (a.auftrag() ? QStringLiteral("Dieser ") : QStringLiteral("Dieses ")) + a.belegart;
}
} // namespace

QString bereits_umgewandelt_text(const Ansicht &a)
{
    return dieses(a)
        + QStringLiteral(" wurde bereits in einen Verkauf umgewandelt und kann nicht mehr "
                         "geändert werden.");
}

QString ohne_positionen_text(const Ansicht &a)
{
    return dieses(a)
        + QStringLiteral(" hat keine Positionen und kann nicht in einen Verkauf umgewandelt "
                         "werden.");
}

// --- Numbers ---------------------------------------------------------------------------------

double zahl(const QString &text)
{
    return text::Val(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

std::optional<double> zahl_genau(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

Zeilenpreise zeilenpreise(double menge, double netto, double satz, bool mwst_auf_gesamtpreis)
{
    posten::Zeile w;
    w.menge = posten::Dezimal::aus_double(menge).value_or(posten::Dezimal());
    w.preis = text::Currency::fromDouble(netto).value_or(text::Currency());
    w.basis = posten::Basis::netto;
    w.satz = posten::Dezimal::aus_double(satz).value_or(posten::Dezimal());
    const posten::Summen s = w.summen(mwst_auf_gesamtpreis);
    Zeilenpreise p;
    p.netto = netto;
    p.brutto = w.einzel_brutto().rounded(2).toDouble();
    p.gesamt_netto = s.netto.toDouble();
    p.gesamt_brutto = s.brutto.toDouble();
    p.mwst = s.mwst.toDouble();
    return p;
}

// --- The head list ---------------------------------------------------------------------------

QString kopfliste_sql(const Ansicht &a, const Listenfilter &f, qint64 mandant, QVariantList &werte)
{
    static const QStringList kundenspalten = {
        QStringLiteral("Name"),  QStringLiteral("Name2"), QStringLiteral("Name_spez_Name"),
        QStringLiteral("Ku_Nr"), QStringLiteral("Ort"),   QStringLiteral("E_Mail"),
        QStringLiteral("ID")};
    static const QHash<QString, QString> postenspalten = {
        {QStringLiteral("Angebot_Nr"), QStringLiteral("Angebot_Nr")},
        {QStringLiteral("Auftrag_Nr"), QStringLiteral("Auftrag_Nr")},
        {QStringLiteral("Verk_Art-AUFTRAG_NR"), QStringLiteral("VerkArtikel_Nr")},
        {QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Artikel_Bezeichnung")},
    };
    const QString nr = a.nummernspalte;
    const QStringList quellen = {QStringLiteral("h.ID"),
                                 QStringLiteral("h.Ku_ID"),
                                 QStringLiteral("h.Status"),
                                 QStringLiteral("h.") + nr,
                                 QStringLiteral("k.Ku_NR"),
                                 QStringLiteral("k.Name"),
                                 QStringLiteral("k.Name_spez_Name"),
                                 QStringLiteral("h.timestamp1")};

    QString sql = QStringLiteral("SELECT DISTINCT h.ID AS ID, h.Ku_ID AS Ku_ID, h.Status AS "
                                 "Status, h.")
        + nr + QStringLiteral(" AS ") + nr
        + QStringLiteral(", k.Ku_NR AS Ku_Nr, k.Name AS Name, k.Name_spez_Name AS "
                         "Name_spez_Name, h.timestamp1 AS Datum FROM angebote_auftraege h, "
                         "Kunden k, ")
        + a.tabelle + QStringLiteral(" p WHERE k.ID = h.Ku_ID AND p.") + nr
        + QStringLiteral(" = h.") + nr
        + QStringLiteral(" AND h.Mandant_ID = ? AND p.Mandant_ID = ?");
    werte = {mandant, mandant};
    if (f.status_tab == 1 || f.status_tab == 2) {
        sql += QStringLiteral(" AND h.Status = ?");
        werte << (f.status_tab == 1 ? status_erstellt : status_fertig);
    }
    if (!f.kunden_text.trimmed().isEmpty()) {
        if (!kundenspalten.contains(f.kunden_spalte))
            return {};
        sql += QStringLiteral(" AND k.") + f.kunden_spalte + QStringLiteral(" LIKE ?");
        werte << enthaelt(f.kunden_text);
    }
    if (!f.posten_text.trimmed().isEmpty()) {
        const auto spalte = postenspalten.constFind(f.posten_spalte);
        if (spalte == postenspalten.constEnd())
            return {};
        sql += QStringLiteral(" AND p.") + *spalte + QStringLiteral(" LIKE ?");
        werte << enthaelt(f.posten_text);
    }
    if (f.datum) {
        sql += QStringLiteral(" AND p.Verkauf_Datum BETWEEN ? AND ?");
        werte << f.von << f.bis;
    }
    for (int i = 0; i < kopf_spalten && i < f.spaltenfilter.size(); ++i) {
        if (f.spaltenfilter[i].trimmed().isEmpty())
            continue;
        sql += QStringLiteral(" AND ") + quellen[i] + QStringLiteral(" LIKE ?");
        werte << enthaelt(f.spaltenfilter[i]);
    }
    return sql + QStringLiteral(" ORDER BY Datum DESC");
}

Offene offene_lesen(ado::Connection &v, const Ansicht &a, qint64 mandant)
{
    Offene o;
    const QString nr = a.nummernspalte;
    ado::Recordset anzahl =
        v.Execute(QStringLiteral("SELECT COUNT(*) FROM angebote_auftraege WHERE Status = ? AND ")
                      + nr + QStringLiteral(" > 0 AND Mandant_ID = ?"),
                  {status_erstellt, mandant});
    if (!anzahl.Eof())
        o.anzahl = anzahl.Fields(0).Value().toLongLong();
    ado::Recordset summen = v.Execute(
        QStringLiteral("SELECT SUM(p.VK_GESAMT), SUM(p.VK_GESAMT_netto) FROM angebote_auftraege "
                       "h, ")
            + a.tabelle + QStringLiteral(" p WHERE p.") + nr + QStringLiteral(" = h.") + nr
            + QStringLiteral(" AND h.") + nr
            + QStringLiteral(" > 0 AND h.Status = ? AND h.Mandant_ID = ? AND p.Mandant_ID = ?"),
        {status_erstellt, mandant, mandant});
    if (!summen.Eof()) {
        if (!summen.Fields(0).Value().isNull())
            o.brutto = Public::betrag_formatieren(dbzahl(summen.Fields(0).Value()));
        if (!summen.Fields(1).Value().isNull())
            o.netto = Public::betrag_formatieren(dbzahl(summen.Fields(1).Value()));
    }
    return o;
}

// --- The lines -------------------------------------------------------------------------------

const QStringList &posten_feldnamen()
{
    static const QStringList namen = {
        QStringLiteral("ID"),
        QStringLiteral("Kunde_ID"),
        QStringLiteral("Mandant_ID"),
        QStringLiteral("Mitarbeiter_ID"),
        QStringLiteral("Artikel_Nr"),
        QStringLiteral("VerkArtikel_Nr"),
        QStringLiteral("ART_ID"),
        QStringLiteral("Lagerort"),
        QStringLiteral("#NR#"), // the view's number column
        QStringLiteral("EAN"),
        QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("Menge"),
        QStringLiteral("VK_netto"),
        QStringLiteral("VK_brutto"),
        QStringLiteral("VK_Gesamt_brutto"),
        QStringLiteral("VK_GESAMT_netto"),
        QStringLiteral("EK"),
        QStringLiteral("MwST_Satz"),
        QStringLiteral("MwST"),
        QStringLiteral("Rechnung_Nr"),
        QStringLiteral("Lieferschein_Nr"),
        QStringLiteral("Verkauf_Datum"),
        QStringLiteral("Verkauf_Zeit"),
        QStringLiteral("Arbeitsplatz"),
        QStringLiteral("Verkauf_Art"),
        QStringLiteral("Angebotsgebuehr"),
        QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Versandkosten"),
        QStringLiteral("Beschaffungskosten"),
        QStringLiteral("Startpreis"),
        QStringLiteral("EINZELNE_SN"),
        QStringLiteral("Datum"), // timestamp1, under a heading the user reads
    };
    return namen;
}

QString tabellenspalte(const QString &feldname)
{
    if (feldname == QLatin1String("VK_netto"))
        return QStringLiteral("VK");
    if (feldname == QLatin1String("VK_Gesamt_brutto"))
        return QStringLiteral("VK_GESAMT");
    if (feldname == QLatin1String("Datum"))
        return QStringLiteral("timestamp1");
    return feldname;
}

QString posten_sql(const Ansicht &a, qint64 nummer, qint64 mandant, const QStringList &filter,
                   QVariantList &werte)
{
    QStringList spalten;
    for (const QString &feld : posten_feldnamen()) {
        const QString name = feld == QLatin1String("#NR#") ? a.nummernspalte : feld;
        const QString quelle = tabellenspalte(name);
        spalten << (quelle == name ? name : quelle + QStringLiteral(" AS ") + name);
    }
    QString sql = QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + a.tabelle + QStringLiteral(" WHERE ") + a.nummernspalte
        + QStringLiteral(" = ? AND Mandant_ID = ?");
    werte = {nummer, mandant};
    for (int i = 1; i < posten_spalten && i < filter.size(); ++i) {
        if (filter[i].trimmed().isEmpty())
            continue;
        const QString feld = posten_feldnamen()[i];
        sql += QStringLiteral(" AND ")
            + (feld == QLatin1String("#NR#") ? a.nummernspalte : tabellenspalte(feld))
            + QStringLiteral(" LIKE ?");
        werte << enthaelt(filter[i]);
    }
    return sql + QStringLiteral(" ORDER BY ID");
}

QString summe_text(const QVariant &summe)
{
    if (summe.isNull())
        return QStringLiteral("0.00");
    QString t = zahl_deutsch(dbzahl(summe));
    const qsizetype komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0 && t.size() - komma - 1 < 2)
        t += QLatin1Char('0');
    if (!t.isEmpty() && komma < 0)
        t += QStringLiteral(",00");
    return t;
}

Postensummen postensummen(ado::Connection &v, const Ansicht &a, qint64 nummer, qint64 mandant)
{
    Postensummen s;
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT SUM(VK_GESAMT), SUM(VK_GESAMT_netto), "
                                                 "SUM(MwST), COUNT(ID) FROM ")
                                      + a.tabelle + QStringLiteral(" WHERE ") + a.nummernspalte
                                      + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                  {nummer, mandant});
    if (rs.Eof())
        return s;
    s.brutto = summe_text(rs.Fields(0).Value());
    s.netto = summe_text(rs.Fields(1).Value());
    s.mwst = summe_text(rs.Fields(2).Value());
    if (!rs.Fields(3).Value().isNull())
        s.anzahl = QString::number(rs.Fields(3).Value().toLongLong());
    return s;
}

std::optional<QString> bonuspunkte(const QString &brutto_summe, const QString &schalter,
                                   const QString &teiler)
{
    if (zahl(schalter) != 1)
        return std::nullopt;
    const double d = zahl(teiler);
    if (d == 0)
        return std::nullopt;
    // The label shows the sum in German ("123,40"); "0.00" stands for no lines.
    return zahl_deutsch(zahl(brutto_summe) / d);
}

// --- Stock -----------------------------------------------------------------------------------

bool bestandspflege()
{
    return zahl(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                         QStringLiteral("Bestandspflege_Lagerverkauf")))
        == 1;
}

bool bestand_gepflegt(qint64 artikel_id)
{
    if (artikel_id <= 0 || !bestandspflege())
        return false;
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT POS FROM Artikel WHERE ID = ?"),
                                     {artikel_id})
        != QLatin1String("nein");
}

double artikelbestand(qint64 artikel_id)
{
    return zahl(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {artikel_id}));
}

QString kopfstatus(const Ansicht &a, qint64 nummer, qint64 mandant)
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM angebote_auftraege WHERE ")
                                         + a.nummernspalte
                                         + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                     {nummer, mandant});
}

qint64 zeilen_zaehlen(const Ansicht &a, qint64 nummer, qint64 mandant)
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(ID) FROM ") + a.tabelle
                                         + QStringLiteral(" WHERE ") + a.nummernspalte
                                         + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                     {nummer, mandant})
        .toLongLong();
}

// --- A new line ------------------------------------------------------------------------------

Ergebnis zeile_einfuegen(const NeueZeile &n)
{
    if (!(n.menge > 0))
        return abgelehnt(menge_ungueltig_text);
    const artikelsuche::Angebotszeile &z = n.zeile;
    const Zeilenpreise p = zeilenpreise(n.menge, z.E_NETTO, z.MwSt_Satz, n.mwst_auf_gesamtpreis);
    Ergebnis e;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            if (status_lesen(v, n.ansicht, n.nummer, n.mandant) == status_fertig)
                return abgelehnt(bereits_umgewandelt_text(n.ansicht));
            v.Execute(
                QStringLiteral("INSERT INTO ") + n.ansicht.tabelle + QStringLiteral(" (")
                    + n.ansicht.nummernspalte
                    + QStringLiteral(
                        ", Menge, EAN, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, VK, "
                        "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwST, Angebotsgebuehr, "
                        "Verkaufsprovision, Versandkosten, Beschaffungskosten, Startpreis, "
                        "Kunde_ID, Rechnung_Nr, Lieferschein_Nr, Verkauf_Datum, Verkauf_Zeit, "
                        "Verkauf_Art, Mandant_ID, Mitarbeiter_ID, Arbeitsplatz, ART_ID, "
                        "EINZELNE_SN, Lagerort, EK, Einheit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {n.nummer,
                 n.menge,
                 z.EAN,
                 z.Artikel_Nr,
                 QString(),
                 z.Artikel_Bezeichnung,
                 geld(p.netto),
                 geld(p.brutto),
                 geld(p.gesamt_brutto),
                 geld(p.gesamt_netto),
                 z.MwSt_Satz,
                 geld(p.mwst),
                 geld(z.Angebotsgebuehr),
                 geld(z.Verkaufsprovision),
                 geld(z.Versandkosten),
                 geld(z.Beschaffungskosten),
                 0,
                 n.kunde,
                 0,
                 0,
                 z.zeitpunkt.date(),
                 QTime(z.zeitpunkt.time().hour(), z.zeitpunkt.time().minute(),
                       z.zeitpunkt.time().second()),
                 QStringLiteral("Lagerverkauf"),
                 n.mandant,
                 z.Mitarbeiter_ID,
                 z.Arbeitsplatz.left(15),
                 z.ART_ID,
                 QString(),
                 z.Lagerort,
                 geld(z.EK),
                 z.Einheit});
            if (n.bestand_buchen && n.ansicht.auftrag()) {
                const QString nr = QString::number(n.nummer);
                e.bundle_hinweis = bestand_mit_bundle(
                    v, z.ART_ID, z.Lagerort, -n.menge,
                    QStringLiteral("Auftrag-Bearbeitung-Neu_Artikel") + nr,
                    QStringLiteral("Auftrag-Bearbeitung-Neu_Artikel_Bundle ") + nr);
            }
            if (n.preisgruppe_merken && n.kunde > 1) {
                if (n.preisgruppe == QLatin1String("AUTO"))
                    v.Execute(QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = "
                                             "Preisgruppe WHERE ID = ?"),
                              {n.kunde});
                else
                    v.Execute(QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = "
                                             "? WHERE ID = ?"),
                              {static_cast<qint64>(zahl(n.preisgruppe)), n.kunde});
            }
            v.Close();
        }
        transaktion->Commit();
        e.ok = true;
    } catch (const ado::Error &fehler) {
        return fehlgeschlagen(fehler, QStringLiteral("Position nicht gespeichert"));
    }
    return e;
}

// --- A changed cell --------------------------------------------------------------------------

Spaltenart spaltenart(const QString &spalte, const Ansicht &a)
{
    static const QStringList fest = {QStringLiteral("Rechnung_Nr"),
                                     QStringLiteral("Lieferschein_Nr"),
                                     QStringLiteral("Verkauf_Datum"),
                                     QStringLiteral("Verkauf_Zeit"),
                                     QStringLiteral("Arbeitsplatz"),
                                     QStringLiteral("MwST"),
                                     QStringLiteral("VK_GESAMT"),
                                     QStringLiteral("VK_GESAMT_netto"),
                                     QStringLiteral("ID"),
                                     QStringLiteral("Kunde_ID"),
                                     QStringLiteral("Mandant_ID"),
                                     QStringLiteral("Mitarbeiter_ID"),
                                     QStringLiteral("ART_ID"),
                                     QStringLiteral("Datum")};
    static const QStringList zahlen = {QStringLiteral("Menge"),
                                       QStringLiteral("VK"),
                                       QStringLiteral("VK_brutto"),
                                       QStringLiteral("MwST_Satz"),
                                       QStringLiteral("Angebotsgebuehr"),
                                       QStringLiteral("Verkaufsprovision"),
                                       QStringLiteral("Versandkosten"),
                                       QStringLiteral("Beschaffungskosten"),
                                       QStringLiteral("EK"),
                                       QStringLiteral("Startpreis")};
    if (fest.contains(spalte))
        return Spaltenart::unveraenderlich;
    if (spalte == QLatin1String("Angebot_Nr") || spalte == QLatin1String("Auftrag_Nr")
        || spalte == a.nummernspalte)
        return Spaltenart::nummer;
    if (zahlen.contains(spalte))
        return Spaltenart::zahl;
    return Spaltenart::text;
}

Ergebnis zelle_aendern(const Zellaenderung &c)
{
    const Spaltenart art = spaltenart(c.spalte, c.ansicht);
    if (art == Spaltenart::unveraenderlich || art == Spaltenart::nummer)
        return abgelehnt(speicherfehler_text);
    QVariant wert = c.wert;
    double neu = 0;
    if (art == Spaltenart::zahl) {
        const auto d = zahl_genau(c.wert);
        if (!d)
            return abgelehnt(speicherfehler_text);
        neu = *d;
        if (c.spalte == QLatin1String("Menge") && !(neu > 0))
            return abgelehnt(menge_ungueltig_text);
        wert = neu;
    }
    Ergebnis e;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            if (status_lesen(v, c.ansicht, c.nummer, c.mandant) == status_fertig)
                return abgelehnt(bereits_umgewandelt_text(c.ansicht));
            ado::Recordset zeile =
                v.Execute(QStringLiteral("SELECT Menge, VK, MwST_Satz, ART_ID, Lagerort FROM ")
                              + c.ansicht.tabelle + QStringLiteral(" WHERE ID = ? AND ")
                              + c.ansicht.nummernspalte + QStringLiteral(" = ? AND Mandant_ID = ?"),
                          {c.zeile_id, c.nummer, c.mandant});
            if (zeile.Eof())
                return abgelehnt(speicherfehler_text);
            double q = dbzahl(zeile.Fields(0).Value());
            double n = dbzahl(zeile.Fields(1).Value());
            double r = dbzahl(zeile.Fields(2).Value());
            const qint64 artikel_id = zeile.Fields(3).Value().toLongLong();
            const QString lager = zeile.Fields(4).Value().toString();

            v.Execute(QStringLiteral("UPDATE ") + c.ansicht.tabelle + QStringLiteral(" SET ")
                          + c.spalte + QStringLiteral(" = ? WHERE ID = ?"),
                      {art == Spaltenart::zahl && c.spalte != QLatin1String("Menge")
                               && c.spalte != QLatin1String("MwST_Satz")
                           ? geld(neu)
                           : wert,
                       c.zeile_id});

            bool neu_rechnen = true;
            if (c.spalte == QLatin1String("Menge")) {
                if (c.bestand_buchen && c.ansicht.auftrag()) {
                    const QString nr = QString::number(c.nummer);
                    e.bundle_hinweis = bestand_mit_bundle(
                        v, artikel_id, lager, q - neu,
                        QStringLiteral("Auftrag-Bearbeitung-Menge-Aenderung ") + nr,
                        QStringLiteral("Auftrag-Bearbeitung-Menge-Aenderung_Bundle ") + nr);
                }
                q = neu;
            } else if (c.spalte == QLatin1String("VK")) {
                n = neu;
            } else if (c.spalte == QLatin1String("VK_brutto")) {
                // The net price of the gross one as set, to four places, so the totals keep it.
                posten::Zeile brutto;
                brutto.preis = text::Currency::fromDouble(neu).value_or(text::Currency());
                brutto.satz = posten::Dezimal::aus_double(r).value_or(posten::Dezimal());
                n = brutto.einzel_netto().toDouble();
            } else if (c.spalte == QLatin1String("MwST_Satz")) {
                r = neu;
            } else {
                neu_rechnen = false;
            }
            if (neu_rechnen) {
                const Zeilenpreise p = zeilenpreise(q, n, r, c.mwst_auf_gesamtpreis);
                v.Execute(QStringLiteral("UPDATE ") + c.ansicht.tabelle
                              + QStringLiteral(" SET VK = ?, VK_GESAMT = ?, VK_GESAMT_netto = ?, "
                                               "VK_brutto = ?, MwST = ? WHERE ID = ?"),
                          {geld(p.netto), geld(p.gesamt_brutto), geld(p.gesamt_netto),
                           geld(p.brutto), geld(p.mwst), c.zeile_id});
            }
            v.Close();
        }
        transaktion->Commit();
        e.ok = true;
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Position nicht geändert (zurückgerollt): ")
                                          + fehler.description,
                                      modul);
        return abgelehnt(speicherfehler_text);
    }
    return e;
}

// --- Deleting --------------------------------------------------------------------------------

Ergebnis zeilen_loeschen(const Loeschung &l)
{
    Ergebnis e;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            const Ansicht &a = l.ansicht;
            if (status_lesen(v, a, l.nummer, l.mandant) == status_fertig)
                return abgelehnt(bereits_umgewandelt_text(a));
            const QString bedingung = a.nummernspalte + QStringLiteral(" = ? AND Mandant_ID = ?");
            if (l.zeile_id > 0) {
                ado::Recordset zeile =
                    v.Execute(QStringLiteral("SELECT ART_ID, Menge, Lagerort FROM ") + a.tabelle
                                  + QStringLiteral(" WHERE ID = ? AND ") + bedingung,
                              {l.zeile_id, l.nummer, l.mandant});
                if (zeile.Eof())
                    return abgelehnt(nicht_gespeichert_text);
                if (l.bestand_zurueck && a.auftrag()) {
                    const QString nr = QString::number(l.nummer);
                    e.bundle_hinweis = bestand_mit_bundle(
                        v, zeile.Fields(0).Value().toLongLong(), zeile.Fields(2).Value().toString(),
                        dbzahl(zeile.Fields(1).Value()),
                        QStringLiteral("Auftrag-Bearbeitung-Artikel_loeschen ") + nr,
                        QStringLiteral("Auftrag-Bearbeitung-Artikel_loeschen_Bundle ") + nr);
                }
                v.Execute(QStringLiteral("DELETE FROM ") + a.tabelle
                              + QStringLiteral(" WHERE ID = ?"),
                          {l.zeile_id});
            } else {
                v.Execute(QStringLiteral("DELETE FROM ") + a.tabelle + QStringLiteral(" WHERE ")
                              + bedingung,
                          {l.nummer, l.mandant});
            }
            ado::Recordset rest = v.Execute(QStringLiteral("SELECT COUNT(ID) FROM ") + a.tabelle
                                                + QStringLiteral(" WHERE ") + bedingung,
                                            {l.nummer, l.mandant});
            if (!rest.Eof() && rest.Fields(0).Value().toLongLong() == 0)
                v.Execute(QStringLiteral("DELETE FROM angebote_auftraege WHERE ") + bedingung,
                          {l.nummer, l.mandant});
            v.Close();
        }
        transaktion->Commit();
        e.ok = true;
    } catch (const ado::Error &fehler) {
        return fehlgeschlagen(fehler, QStringLiteral("Position nicht gelöscht"));
    }
    return e;
}

QString sn_vergeben_text(const QString &sn)
{
    return QStringLiteral("Seriennummer %1 ist nicht mehr im Bestand. Das Angebot wurde nicht in "
                          "einen Verkauf umgewandelt; es wurde nichts gespeichert.")
        .arg(sn);
}

// --- The conversion --------------------------------------------------------------------------

Umwandlungsergebnis umwandeln(const Umwandlung &u)
{
    Umwandlungsergebnis e;
    const Ansicht &a = u.ansicht;
    const auto ablehnen = [&](const QString &text) {
        Umwandlungsergebnis r;
        r.meldung = text;
        return r;
    };
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            // The numbers first, in the core's order (invoice before delivery note): on MariaDB
            // the counter table made on first use is visible only to a transaction that has not
            // read yet. A refusal below rolls them back.
            e.rechnung_nr = neue_nummer(Public::rechnungsnummern(u.mandant));
            e.lieferschein_nr = neue_nummer(Public::lieferscheinnummern(u.mandant));
            const QString bedingung = a.nummernspalte + QStringLiteral(" = ? AND Mandant_ID = ?");
            // Only an open head becomes "FERTIG": a second conversion finds none.
            qint64 geaendert = 0;
            v.Execute(QStringLiteral("UPDATE angebote_auftraege SET Status = ? WHERE ") + bedingung
                          + QStringLiteral(" AND Status = ?"),
                      {status_fertig, u.nummer, u.mandant, status_erstellt}, &geaendert);
            if (geaendert == 0)
                return ablehnen(bereits_umgewandelt_text(a));
            ado::Recordset zeilen = v.Execute(
                QStringLiteral("SELECT Menge, EAN, Artikel_Nr, VerkArtikel_Nr, "
                               "Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, "
                               "MwST_Satz, MwST, Angebotsgebuehr, Verkaufsprovision, "
                               "Versandkosten, Beschaffungskosten, Startpreis, ART_ID, "
                               "EINZELNE_SN, Lagerort, EK, Einheit FROM ")
                    + a.tabelle + QStringLiteral(" WHERE ") + bedingung
                    + QStringLiteral(" ORDER BY ID"),
                {u.nummer, u.mandant});
            if (zeilen.Eof())
                return ablehnen(ohne_positionen_text(a));

            const QDateTime jetzt = uhr::jetzt();
            const QTime zeit(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second());
            // Whole points only: a part of a point is not given ("12,34" gives 12).
            const auto bonus = static_cast<qint64>(std::trunc(zahl(u.bonuspunkte)));
            v.Execute(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, "
                                     "Rechnung_Nr, Rechnung_Datum, Zahlung_Status, Zahlung_Datum, "
                                     "Zahlung_ZIEL, Bonuspunkte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?)"),
                      {u.kunde, u.mandant, status_erstellt, e.rechnung_nr, jetzt,
                       QStringLiteral("GEBUCHT"), jetzt.date(), jetzt.date(), bonus});
            v.Execute(
                QStringLiteral("INSERT INTO Lieferschein (Ku_ID, Mandant_ID, "
                               "Lieferschein_Nr, Status, Rechnung_Nr, Lieferschein_Datum) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {u.kunde, u.mandant, e.lieferschein_nr, status_erstellt, e.rechnung_nr, jetzt});

            const bool buchen = !a.auftrag() && bestandspflege();
            const QString belege = QStringLiteral("ReNr.") + QString::number(e.rechnung_nr)
                + QStringLiteral(" LsNr.") + QString::number(e.lieferschein_nr);
            for (; !zeilen.Eof(); zeilen.MoveNext()) {
                QVariantList werte;
                for (int i = 0; i < 21; ++i)
                    werte << zeilen.Fields(i).Value();
                werte << u.kunde << e.rechnung_nr << e.lieferschein_nr << jetzt.date() << zeit
                      << QStringLiteral("Lagerverkauf") << u.mandant << u.mitarbeiter
                      << u.arbeitsplatz.left(15);
                v.Execute(
                    QStringLiteral(
                        "INSERT INTO Verkauf (Menge, EAN, Artikel_Nr, VerkArtikel_Nr, "
                        "Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, "
                        "MwST_Satz, MwST, Angebotsgebuehr, Verkaufsprovision, Versandkosten, "
                        "Beschaffungskosten, Startpreis, ART_ID, EINZELNE_SN, Lagerort, EK, "
                        "Einheit, Kunde_ID, Rechnung_Nr, Lieferschein_Nr, Verkauf_Datum, "
                        "Verkauf_Zeit, Verkauf_Art, Mandant_ID, Mitarbeiter_ID, Arbeitsplatz) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    werte);
                const QVariant art_id = zeilen.Fields(16).Value();
                const qint64 artikel_id = art_id.isNull() ? 0 : art_id.toLongLong();
                if (buchen && artikel_id > 0) {
                    const QString hinweis = bestand_mit_bundle(
                        v, artikel_id, zeilen.Fields(18).Value().toString(),
                        -dbzahl(zeilen.Fields(0).Value()),
                        QStringLiteral("Angebot->Rechnung ") + belege,
                        QStringLiteral("Angebot->Rechnung_Bundle ") + belege, true);
                    if (!hinweis.isEmpty())
                        e.bundle_hinweis += hinweis;
                }
                const QString sn = zeilen.Fields(17).Value().toString();
                if (!sn.isEmpty()) {
                    qint64 geloescht = 0;
                    v.Execute(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN WHERE ARTIKEL_ID = "
                                             "? AND SN = ?"),
                              {artikel_id, sn}, &geloescht);
                    // A quote keeps its numbers in stock until now; an order took them when it
                    // was booked.
                    if (geloescht == 0 && !a.auftrag()) {
                        Public::fehler_protokollieren(
                            0,
                            QStringLiteral("Umwandlung des Angebots %1 nicht gebucht "
                                           "(zurückgerollt): Seriennummer %2 nicht im Bestand")
                                .arg(u.nummer)
                                .arg(sn),
                            modul);
                        return ablehnen(sn_vergeben_text(sn));
                    }
                }
            }
            v.Close();
        }
        transaktion->Commit();
        e.ok = true;
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Umwandlung nicht gebucht (zurückgerollt): ")
                                          + fehler.description,
                                      modul);
        return ablehnen(umwandlungsfehler_text);
    }
    return e;
}

} // namespace angebote
