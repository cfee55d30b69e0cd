#include "main/stock/inventur_daten.h"

#include "main/articles/artikelsperre.h"
#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QRegularExpression>

namespace inventur {

namespace daten_intern {

const QString modul = QStringLiteral("Inventur");

void protokollieren(const ado::Error &f, const QString &schritt)
{
    Public::fehler_protokollieren(f.number, f.description, modul + QLatin1Char('.') + schritt);
}

ado::Connection verbinden()
{
    ado::Connection c;
    Public::verbindung_oeffnen(c, true);
    return c;
}

qint64 ganzzahl(ado::Connection &c, const QString &sql, const QVariantList &werte = {})
{
    ado::Recordset r = c.Execute(sql, werte);
    if (r.Eof() || r.Fields(0).Value().isNull())
        return 0;
    return r.Fields(0).Value().toLongLong();
}

QString text_von(ado::Connection &c, const QString &sql, const QVariantList &werte = {})
{
    ado::Recordset r = c.Execute(sql, werte);
    if (r.Eof() || r.Fields(0).Value().isNull())
        return {};
    return r.Fields(0).Value().toString();
}

Schritt fehlschlag(const ado::Error &f, const QString &schritt)
{
    protokollieren(f, schritt);
    Schritt s;
    s.art = Schritt::Art::fehler;
    s.meldung = f.description;
    return s;
}

// The result table as the processing fills it. Differenz and the correction columns follow the
// copied ones; Buchung_offen marks the rows of one automatic run while it books.
schema::Tabelle ergebnis_beschreibung(qint64 n)
{
    return {ergebnistabelle(n),
            {
                {"Art_Id", "Integer"},
                {"EAN", "Text(40)"},
                {"Artikel_Nr", "Text(50)"},
                {"Artikel_Bezeichnung", "Text(100)"},
                {"Soll_Menge", "DECIMAL(12,4)"},
                {"gezählt_Menge", "DECIMAL(12,4)"},
                {"EK", "DECIMAL(19,4)"},
                {"Differenz", "DECIMAL(12,4) DEFAULT 0"},
                {"KorrekturGrund", "Text(25)"},
                {"davon_korrigiert", "DECIMAL(12,4)"},
                {"korrigiertBestimLager", "Text(25)"},
                {"timestamp1", schema::ZEITSTEMPEL},
                {"Buchung_offen", "Integer"},
                {"Lager", "Text(25)"},
            },
            {{"IDX_" + ergebnistabelle(n) + "_Art", {"Art_Id"}}}};
}

schema::Tabelle ergebnis_2_beschreibung(qint64 n)
{
    return {ergebnistabelle_2(n),
            {
                {"Art_Id", "Integer"},
                {"ean", "Text(40)"},
                {"artikel_Nr", "Text(50)"},
                {"menge", "DECIMAL(12,4)"},
                {"KorrekturGrund", "Text(25)"},
                {"timestamp1", schema::ZEITSTEMPEL},
            },
            {}};
}

schema::Tabelle lagerliste_beschreibung(qint64 n)
{
    return {lagerliste_archiv(n),
            {
                {"EAN", "Text(40)"},
                {"Artikel_Nr", "Text(50)"},
                {"Artikel_bezeichnung", "Text(100)"},
                {"Bestand", "DECIMAL(12,4)"},
                {"EK", "DECIMAL(19,4)"},
            },
            {}};
}

schema::Tabelle zaehlliste_beschreibung(qint64 n)
{
    return {zaehlliste_archiv(n),
            {
                {"Liste_Nr", "Integer"},
                {"Art_ID", "Integer"},
                {"Artikel_Nr", "Text(50)"},
                {"EAN", "Text(40)"},
                {"SN", "Text(50)"},
                {"Menge", "DECIMAL(12,4)"},
                {"Inventur_Nr", "Integer"},
                {"timestamp1", schema::ZEITSTEMPEL},
            },
            {}};
}

void tabelle_anlegen(const schema::Tabelle &t)
{
    ado::Connection c = verbinden();
    schema::tabelle_pruefen(c, t);
}

// A result table processed by an older version gets the columns the corrections write (before
// their transaction: MariaDB commits on DDL).
void ergebnis_nachruesten(qint64 n)
{
    tabelle_anlegen(ergebnis_beschreibung(n));
}

// The counted and the booked quantity of every article the inventory compares, as the
// comparison view and the processing read them (columns b.id, b.bestand, b.lager, s.summe and
// the last count line z; `a` is the article; the book figure is buchzahl). A whole count
// compares the total with every line of the inventory; a store count compares each store its
// lists name with that store's lines only. An article that keeps no store rows has its whole
// stock in its main store.
QString vergleichsquelle(qint64 n, bool lagerweise)
{
    const QString nr = QString::number(n);
    const QString letzte_zeile = QStringLiteral(" LEFT JOIN Inventur z ON z.ID = s.letzte");
    if (!lagerweise)
        return QStringLiteral("(SELECT a0.ID AS id, a0.Bestand AS bestand, NULL AS lager FROM "
                              "Artikel a0) b ON b.id = a.ID LEFT JOIN (SELECT Art_ID, SUM(Menge) "
                              "AS summe, MAX(ID) AS letzte FROM Inventur WHERE Inventur_Nr = ")
            + nr + QStringLiteral(" GROUP BY Art_ID) s ON s.Art_ID = a.ID") + letzte_zeile;
    const QString gezaehlte_lager =
        QStringLiteral("(SELECT Lagerort FROM Inventur_Liste WHERE Inventur_Nr = ") + nr
        + QLatin1Char(')');
    return QStringLiteral("(SELECT l0.Artikel_ID AS id, COALESCE(l0.Bestand_Lager, 0) AS "
                          "bestand, l0.Lager AS lager FROM Artikel_Lager l0 WHERE l0.Lager IN ")
        + gezaehlte_lager
        + QStringLiteral(" UNION ALL SELECT a0.ID, a0.Bestand, a0.Hauptlager FROM Artikel a0 "
                         "WHERE a0.Hauptlager IN ")
        + gezaehlte_lager
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Artikel_Lager l1 WHERE l1.Artikel_ID = "
                         "a0.ID)) b ON b.id = a.ID LEFT JOIN (SELECT i.Art_ID, li.Lagerort, "
                         "SUM(i.Menge) AS summe, MAX(i.ID) AS letzte FROM Inventur i JOIN "
                         "Inventur_Liste li ON li.Liste_Nr = i.Liste_Nr WHERE i.Inventur_Nr = ")
        + nr
        + QStringLiteral(" GROUP BY i.Art_ID, li.Lagerort) s ON s.Art_ID = a.ID AND s.Lagerort = "
                         "b.lager")
        + letzte_zeile;
}

// The book stock a count is compared with: the one stored with the article's last line of the
// counted place (the count of it ended there), so sales and receipts after counting stay out
// of the difference. An article not counted, or counted by an older version without the figure,
// is compared with its stock now.
QString buchzahl(bool lagerweise)
{
    return lagerweise ? QStringLiteral("COALESCE(z.Buchbestand_Lager, b.bestand)")
                      : QStringLiteral("COALESCE(z.Buchbestand, b.bestand)");
}

// The articles of the selection whose count differs, as vergleichsquelle joins them.
QString abweichungen(qint64 n, bool lagerweise, const Filter &f)
{
    const QString soll = buchzahl(lagerweise);
    return QStringLiteral(" FROM Artikel a JOIN ") + vergleichsquelle(n, lagerweise)
        + QStringLiteral(" WHERE a.ID > 0 ") + mit_alias(f.alle()) + QStringLiteral(" AND ") + soll
        + QStringLiteral(" <> 0 AND (s.summe IS NULL OR ") + soll + QStringLiteral(" <> s.summe)");
}

QString liste_status_von(ado::Connection &c, qint64 liste_nr)
{
    return text_von(c, QStringLiteral("SELECT Liste_STATUS FROM Inventur_Liste WHERE Liste_Nr = ?"),
                    {liste_nr});
}

} // namespace daten_intern

namespace di = daten_intern;

QString ergebnistabelle(qint64 n)
{
    return QStringLiteral("Inventur_Ergebnis_") + QString::number(n);
}
QString ergebnistabelle_2(qint64 n)
{
    return ergebnistabelle(n) + QStringLiteral("_2");
}
QString lagerliste_archiv(qint64 n)
{
    return QStringLiteral("Inventur_Lagerliste_Archiv_") + QString::number(n);
}
QString zaehlliste_archiv(qint64 n)
{
    return QStringLiteral("Inventur_Zählliste_Archiv_") + QString::number(n);
}

double zahl(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return text::Val(t);
}

// --- Selection -------------------------------------------------------------------------------

Filter filter_bilden(const Auswahl &a)
{
    Filter f;
    // The chosen category exactly: its name is bound, so quotes, backslashes and wildcards in
    // it are plain characters.
    const auto kategorie = [&f](const QString &spalte, const QString &wert) -> QString {
        if (wert.isEmpty())
            return QString();
        f.kategorien << wert;
        return QStringLiteral(" and artikel.") + spalte + QStringLiteral(" = ? ");
    };
    if (a.nur_lagerartikel)
        f.lagerartikel = QStringLiteral(" and artikel.Lagerartikel like 'ja' ");
    if (!a.pos_nein_auch)
        f.pos = QStringLiteral(" and artikel.POS  in ('ja','') ");
    f.kategorie1 = kategorie(QStringLiteral("Kategorie1"), a.kategorie1);
    f.kategorie2 = kategorie(QStringLiteral("Kategorie2"), a.kategorie2);
    f.kategorie3 = kategorie(QStringLiteral("Kategorie3"), a.kategorie3);
    return f;
}

QString mit_alias(const QString &fragment)
{
    QString s = fragment;
    static const QRegularExpression artikel(QStringLiteral("\\bartikel\\."),
                                            QRegularExpression::CaseInsensitiveOption);
    s.replace(artikel, QStringLiteral("a."));
    return s;
}

// --- Inventories and count lists ---------------------------------------------------------------

qint64 offene_inventur()
{
    ado::Connection c = di::verbinden();
    return di::ganzzahl(c,
                        QStringLiteral("SELECT MAX(Inventur_Nr) FROM Inventur_Liste WHERE "
                                       "STATUS = ?"),
                        {status_offen});
}

qint64 hoechste_inventur()
{
    ado::Connection c = di::verbinden();
    return di::ganzzahl(c, QStringLiteral("SELECT MAX(Inventur_Nr) FROM Inventur_Liste"));
}

QString inventur_status(qint64 n)
{
    ado::Connection c = di::verbinden();
    return di::text_von(c,
                        QStringLiteral("SELECT MAX(STATUS) FROM Inventur_Liste WHERE "
                                       "Inventur_Nr = ?"),
                        {n});
}

QVector<qint64> inventurnummern()
{
    ado::Connection c = di::verbinden();
    ado::Recordset r = c.Execute(QStringLiteral("SELECT DISTINCT Inventur_Nr FROM Inventur_Liste "
                                                "ORDER BY Inventur_Nr"));
    QVector<qint64> n;
    for (; !r.Eof(); r.MoveNext())
        n << r.Fields(0).Value().toLongLong();
    return n;
}

QVector<Zaehlliste> zaehllisten(qint64 n)
{
    ado::Connection c = di::verbinden();
    ado::Recordset r = c.Execute(QStringLiteral("SELECT Liste_Nr, Inventur_Nr, STATUS, "
                                                "Liste_STATUS, Lagerort, Mitarbeiter1, "
                                                "Mitarbeiter2 FROM Inventur_Liste WHERE "
                                                "Inventur_Nr = ? ORDER BY Liste_Nr"),
                                 {n});
    QVector<Zaehlliste> listen;
    for (; !r.Eof(); r.MoveNext()) {
        Zaehlliste z;
        z.liste_nr = r.Fields(0).Value().toLongLong();
        z.inventur_nr = r.Fields(1).Value().toLongLong();
        z.status = r.Fields(2).Value().toString();
        z.liste_status = r.Fields(3).Value().toString();
        z.lagerort = r.Fields(4).Value().toString();
        z.mitarbeiter1 = r.Fields(5).Value().toString();
        z.mitarbeiter2 = r.Fields(6).Value().toString();
        listen << z;
    }
    return listen;
}

bool liste_im_status(qint64 n, const QString &liste_status)
{
    ado::Connection c = di::verbinden();
    return di::ganzzahl(c,
                        QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste WHERE "
                                       "Inventur_Nr = ? AND Liste_STATUS = ?"),
                        {n, liste_status})
        > 0;
}

bool alle_listen_im_status(qint64 n, const QString &liste_status)
{
    ado::Connection c = di::verbinden();
    return di::ganzzahl(c,
                        QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste WHERE "
                                       "Inventur_Nr = ? AND (Liste_STATUS IS NULL OR "
                                       "Liste_STATUS <> ?)"),
                        {n, liste_status})
        == 0;
}

namespace daten_intern {

void liste_einfuegen(ado::Connection &c, qint64 liste, qint64 n, const Listenangaben &a)
{
    c.Execute(QStringLiteral("INSERT INTO Inventur_Liste (Liste_Nr, Inventur_Nr, STATUS, "
                             "Liste_STATUS, Lagerort, Mitarbeiter1, Mitarbeiter2) VALUES (?, ?, "
                             "?, ?, ?, ?, ?)"),
              {liste, n, status_offen, liste_offen, a.lagerort.left(20), a.mitarbeiter1.left(30),
               a.mitarbeiter2.left(30)});
}

qint64 nummer(const Public::Nummernkreis &kreis)
{
    const Public::Nummer n = Public::nummer_vergeben(kreis);
    if (!n.ok())
        throw ado::Error(ado::hr::Fail, n.meldung, modul);
    return n.wert;
}

} // namespace daten_intern

Schritt inventur_beginnen(const Listenangaben &liste)
{
    Schritt s;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        // The numbers first: their lock makes a second workstation wait here, and it then sees
        // this inventory open.
        const qint64 n = di::nummer(Public::inventurnummern());
        ado::Connection c = di::verbinden();
        const qint64 offen = di::ganzzahl(
            c, QStringLiteral("SELECT MAX(Inventur_Nr) FROM Inventur_Liste WHERE STATUS = ?"),
            {status_offen});
        if (offen > 0) {
            transaktion->Rollback();
            s.art = Schritt::Art::offen_vorhanden;
            s.inventur = offen;
            return s;
        }
        s.liste = di::nummer(Public::zaehllistennummern());
        di::liste_einfuegen(c, s.liste, n, liste);
        transaktion->Commit();
        s.inventur = n;
    } catch (const ado::Error &f) {
        return di::fehlschlag(f, QStringLiteral("cmd_neue_inventur_start_Click"));
    }
    return s;
}

Schritt zaehlliste_erstellen(qint64 n, const Listenangaben &liste)
{
    Schritt s;
    s.inventur = n;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        s.liste = di::nummer(Public::zaehllistennummern());
        ado::Connection c = di::verbinden();
        const QString status = di::text_von(
            c, QStringLiteral("SELECT MAX(STATUS) FROM Inventur_Liste WHERE Inventur_Nr = ?"), {n});
        if (status != status_offen) {
            transaktion->Rollback();
            s.art = Schritt::Art::nicht_offen;
            return s;
        }
        if (di::ganzzahl(c,
                         QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste WHERE Inventur_Nr = "
                                        "? AND Liste_STATUS = ?"),
                         {n, liste_verarbeitet})
            > 0) {
            transaktion->Rollback();
            s.art = Schritt::Art::verarbeitet;
            return s;
        }
        di::liste_einfuegen(c, s.liste, n, liste);
        transaktion->Commit();
    } catch (const ado::Error &f) {
        return di::fehlschlag(f, QStringLiteral("cmd_zaehlliste_erstellen_Click"));
    }
    return s;
}

Schritt zaehlliste_abschliessen(qint64 liste_nr)
{
    Schritt s;
    s.liste = liste_nr;
    try {
        ado::Connection c = di::verbinden();
        qint64 geaendert = 0;
        c.Execute(QStringLiteral("UPDATE Inventur_Liste SET Liste_STATUS = ? WHERE Liste_Nr = ? "
                                 "AND Liste_STATUS = ?"),
                  {liste_fertig, liste_nr, liste_offen}, &geaendert);
        if (geaendert == 0)
            s.art = Schritt::Art::nicht_erlaubt;
    } catch (const ado::Error &f) {
        return di::fehlschlag(f, QStringLiteral("cmd_zaehlliste_abschließen_Click"));
    }
    return s;
}

Schritt zaehlliste_loeschen(qint64 liste_nr)
{
    Schritt s;
    s.liste = liste_nr;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection c = di::verbinden();
        if (di::ganzzahl(c, QStringLiteral("SELECT COUNT(*) FROM Inventur WHERE Liste_Nr = ?"),
                         {liste_nr})
            > 0) {
            transaktion->Rollback();
            s.art = Schritt::Art::nicht_erlaubt;
            return s;
        }
        qint64 geloescht = 0;
        c.Execute(QStringLiteral("DELETE FROM Inventur_Liste WHERE Liste_Nr = ? AND Liste_STATUS "
                                 "= ?"),
                  {liste_nr, liste_offen}, &geloescht);
        transaktion->Commit();
        if (geloescht == 0)
            s.art = Schritt::Art::nicht_erlaubt;
    } catch (const ado::Error &f) {
        return di::fehlschlag(f, QStringLiteral("cmd_artikel_loeschen_Click"));
    }
    return s;
}

// --- Count lines -----------------------------------------------------------------------------

bool suchspalte_gueltig(const QString &spalte)
{
    return spalte == QLatin1String("EAN") || spalte == QLatin1String("Artikel_Nr")
        || spalte == QLatin1String("Artikel_Bezeichnung");
}

namespace daten_intern {

Artikeltreffer treffer_lesen(ado::Recordset r)
{
    Artikeltreffer t;
    t.treffer = static_cast<int>(r.RecordCount());
    if (t.treffer == 1) {
        r.MoveFirst();
        t.id = r.Fields(0).Value().toLongLong();
        t.ean = r.Fields(1).Value().toString();
        t.artikel_nr = r.Fields(2).Value().toString();
        t.bezeichnung = r.Fields(3).Value().toString();
    }
    return t;
}

} // namespace daten_intern

Artikeltreffer artikel_suchen(const QString &spalte, const QString &text,
                              const QString &kennzeichen)
{
    if (!suchspalte_gueltig(spalte))
        return {};
    ado::Connection c = di::verbinden();
    return di::treffer_lesen(
        c.Execute(QStringLiteral("SELECT artikel.ID, artikel.EAN, artikel.Artikel_Nr, "
                                 "artikel.Artikel_Bezeichnung FROM Artikel WHERE artikel.")
                      + spalte + QStringLiteral(" LIKE ? ") + kennzeichen,
                  {text}));
}

Artikeltreffer artikel_lesen(qint64 id, const QString &kennzeichen)
{
    ado::Connection c = di::verbinden();
    return di::treffer_lesen(c.Execute(QStringLiteral("SELECT artikel.ID, artikel.EAN, "
                                                      "artikel.Artikel_Nr, "
                                                      "artikel.Artikel_Bezeichnung FROM Artikel "
                                                      "WHERE artikel.ID = ? ")
                                           + kennzeichen,
                                       {id}));
}

QString lagerbestand_text(qint64 id, const QString &lager)
{
    ado::Connection c = di::verbinden();
    ado::Recordset r = c.Execute(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                                "ARTIKEL_ID = ? AND Lager = ?"),
                                 {id, lager});
    QString wert;
    for (; !r.Eof(); r.MoveNext())
        if (!r.Fields(0).Value().isNull())
            wert = text::CStr(r.Fields(0).Value().toDouble());
    return wert;
}

namespace daten_intern {

// The book stock at the moment of counting: the article's total, and for a list of one store
// that store's stock as a booking into it finds it (null for a list of all stores or an article
// that is gone). Plain reads: counting never waits for a till.
std::pair<QVariant, QVariant> buchbestand(ado::Connection &c, qint64 liste_nr, qint64 artikel_id)
{
    ado::Recordset a =
        c.Execute(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {artikel_id});
    if (a.Eof())
        return {};
    const QString lager = text_von(
        c, QStringLiteral("SELECT Lagerort FROM Inventur_Liste WHERE Liste_Nr = ?"), {liste_nr});
    QVariant im_lager;
    if (!lager.trimmed().isEmpty())
        im_lager = artikel::lager_bestand_lesen(static_cast<qint32>(artikel_id), lager).toVariant();
    return {a.Fields(0).Value(), im_lager};
}

} // namespace daten_intern

Schritt zaehlzeile_schreiben(const Zaehlzeile &z)
{
    Schritt s;
    s.liste = z.liste_nr;
    try {
        ado::Connection c = di::verbinden();
        const auto [gesamt, im_lager] = di::buchbestand(c, z.liste_nr, z.artikel_id);
        qint64 geschrieben = 0;
        // Only into an open list: a list finished or processed at another workstation meanwhile
        // takes no more lines (they would miss its result).
        c.Execute(QStringLiteral("INSERT INTO Inventur (Liste_Nr, Inventur_Nr, Art_ID, EAN, "
                                 "Artikel_Nr, Menge, Buchbestand, Buchbestand_Lager) SELECT "
                                 "Liste_Nr, Inventur_Nr, ?, ?, ?, ?, ?, ? FROM Inventur_Liste "
                                 "WHERE Liste_Nr = ? AND Liste_STATUS = ? AND STATUS = ?"),
                  {z.artikel_id, z.ean.left(40), z.artikel_nr.left(50),
                   z.menge.als_currency().toVariant(), gesamt, im_lager, z.liste_nr, liste_offen,
                   status_offen},
                  &geschrieben);
        if (geschrieben == 0)
            s.art = Schritt::Art::nicht_erlaubt;
    } catch (const ado::Error &f) {
        return di::fehlschlag(f, QStringLiteral("EINGABE_KeyPress"));
    }
    return s;
}

Schritt zaehlzeile_loeschen(qint64 zeilen_id)
{
    Schritt s;
    try {
        ado::Connection c = di::verbinden();
        qint64 geloescht = 0;
        c.Execute(QStringLiteral("DELETE FROM Inventur WHERE ID = ? AND Liste_Nr IN (SELECT "
                                 "Liste_Nr FROM Inventur_Liste WHERE Liste_STATUS = ?)"),
                  {zeilen_id, liste_offen}, &geloescht);
        if (geloescht == 0)
            s.art = Schritt::Art::nicht_erlaubt;
    } catch (const ado::Error &f) {
        return di::fehlschlag(f, QStringLiteral("cmd_artikel_loeschen_Click"));
    }
    return s;
}

// --- Comparison and processing -----------------------------------------------------------------

bool lagerzaehlung(qint64 n)
{
    ado::Connection c = di::verbinden();
    return di::ganzzahl(c,
                        QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste WHERE Inventur_Nr = "
                                       "?"),
                        {n})
        > 0
        && di::ganzzahl(c,
                        QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste WHERE Inventur_Nr = ? "
                                       "AND (Lagerort IS NULL OR TRIM(Lagerort) = '')"),
                        {n})
        == 0;
}

QString vergleich_sql(const Filter &f, qint64 n, bool lagerweise)
{
    // The figures the processing takes, so the view shows the result it will give.
    const QString soll = di::buchzahl(lagerweise);
    return QStringLiteral("SELECT a.EAN, a.Artikel_Nr, a.Artikel_Bezeichnung, ") + soll
        + QStringLiteral(" AS Bestand, s.summe AS gezählt, ") + soll
        + QStringLiteral(" - s.summe AS Fehlbestand")
        + (lagerweise ? QStringLiteral(", b.lager AS Lager") : QString())
        + di::abweichungen(n, lagerweise, f) + QStringLiteral(" ORDER BY b.lager, a.ID");
}

QString vergleich_zuviel_sql(const Filter &f, qint64 n)
{
    return QStringLiteral("SELECT EAN, Artikel_Nr, Menge FROM Inventur WHERE Inventur_Nr = ")
        + QString::number(n)
        + QStringLiteral(" AND Art_ID NOT IN (SELECT artikel.ID FROM Artikel WHERE artikel.ID > 0 ")
        + f.lager_pos() + QStringLiteral(")");
}

std::optional<qint64> zeilen(const QString &tabelle)
{
    try {
        ado::Connection c = di::verbinden();
        return di::ganzzahl(c, QStringLiteral("SELECT COUNT(*) FROM ") + tabelle);
    } catch (const ado::Error &) {
        return std::nullopt; // no such table
    }
}

Verarbeitung zaehllisten_verarbeiten(qint64 n, const Filter &f)
{
    Verarbeitung v;
    const QString t = ergebnistabelle(n);
    bool lagerweise = false;
    try {
        if (!alle_listen_im_status(n, liste_fertig)) {
            if (liste_im_status(n, liste_verarbeitet))
                v.art = Verarbeitung::Art::schon_verarbeitet;
            else if (liste_im_status(n, liste_abgeschlossen))
                v.art = Verarbeitung::Art::schon_abgeschlossen;
            else
                v.art = Verarbeitung::Art::nicht_fertig;
            return v;
        }
        v.ergebnis_vorhanden = zeilen(t).value_or(0) > 0;
        v.ergebnis_2_vorhanden = zeilen(ergebnistabelle_2(n)).value_or(0) > 0;
        lagerweise = lagerzaehlung(n);
        di::tabelle_anlegen(di::ergebnis_beschreibung(n));
        di::tabelle_anlegen(di::ergebnis_2_beschreibung(n));
    } catch (const ado::Error &f) {
        di::protokollieren(f, QStringLiteral("cmd_fehlbestanede_uebernehmen_Click"));
        v.art = Verarbeitung::Art::fehler;
        v.meldung = f.description;
        return v;
    }
    // The result reads every article while tills book them: a deadlock victim runs again whole.
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        QString(), di::modul + QStringLiteral(".cmd_fehlbestanede_uebernehmen_Click"),
        [&](ado::Connection &c) {
            const QString soll = di::buchzahl(lagerweise);
            if (!v.ergebnis_vorhanden)
                c.Execute(QStringLiteral("INSERT INTO ") + t
                              + QStringLiteral(" (Art_Id, EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                               "Soll_Menge, gezählt_Menge, EK, Differenz, Lager) "
                                               "SELECT a.ID, a.EAN, a.Artikel_Nr, "
                                               "a.Artikel_Bezeichnung, ")
                              + soll + QStringLiteral(", COALESCE(s.summe, 0), a.EK * s.summe, ")
                              + soll + QStringLiteral(" - COALESCE(s.summe, 0), b.lager")
                              + di::abweichungen(n, lagerweise, f)
                              + QStringLiteral(" ORDER BY b.lager, a.ID"),
                          f.kategorien);
            if (!v.ergebnis_2_vorhanden)
                c.Execute(
                    QStringLiteral("INSERT INTO ") + ergebnistabelle_2(n)
                        + QStringLiteral(" (Art_Id, ean, artikel_Nr, menge) SELECT Art_ID, EAN, "
                                         "Artikel_Nr, Menge FROM Inventur WHERE Inventur_Nr = ? "
                                         "AND Art_ID NOT IN (SELECT artikel.ID FROM Artikel "
                                         "WHERE artikel.ID > 0 ")
                        + f.lager_pos() + QStringLiteral(") ORDER BY ID"),
                    {n});
            c.Execute(QStringLiteral("UPDATE Inventur_Liste SET Liste_STATUS = ? WHERE "
                                     "Inventur_Nr = ?"),
                      {liste_verarbeitet, n});
            return Public::Buchungsbeleg {};
        });
    if (lauf.ausgang == Public::Buchungsausgang::gebucht) {
        v.art = Verarbeitung::Art::verarbeitet;
    } else {
        // Logged by the run.
        v.art = Verarbeitung::Art::fehler;
        v.meldung = lauf.fehler.description;
    }
    return v;
}

QString ergebnis_sql(qint64 n)
{
    const QString t = ergebnistabelle(n);
    // A result table of an older version has no store column: its rows are whole counts.
    bool mit_lager = true;
    try {
        ado::Connection c = di::verbinden();
        c.Execute(QStringLiteral("SELECT Lager FROM ") + t + QStringLiteral(" WHERE 1 = 0"));
    } catch (const ado::Error &) {
        mit_lager = false;
    }
    return QStringLiteral("SELECT Art_Id, EAN, Artikel_Nr, Artikel_Bezeichnung, Soll_Menge, "
                          "gezählt_Menge, EK, Differenz, KorrekturGrund, davon_korrigiert, "
                          "korrigiertBestimLager, timestamp1, ")
        + (mit_lager ? QStringLiteral("Lager") : QStringLiteral("NULL AS Lager"))
        + QStringLiteral(" FROM ") + t + QStringLiteral(" ORDER BY ID");
}

std::optional<QStringList> ergebnis_csv_zeilen(qint64 n, bool zweite)
{
    const QString tabelle = zweite ? ergebnistabelle_2(n) : ergebnistabelle(n);
    if (!zeilen(tabelle))
        return QStringList();
    const QString spalten = zweite
        ? QStringLiteral("Art_Id, ean, artikel_Nr, menge, KorrekturGrund, timestamp1")
        : QStringLiteral("Art_Id, EAN, Artikel_Nr, Artikel_Bezeichnung, Soll_Menge, "
                         "gezählt_Menge, EK, Differenz, KorrekturGrund, davon_korrigiert, "
                         "korrigiertBestimLager, timestamp1");
    try {
        ado::Connection c = di::verbinden();
        ado::Recordset r = c.Execute(QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM ")
                                     + tabelle + QStringLiteral(" ORDER BY ID"));
        QStringList zeilen;
        for (; !r.Eof(); r.MoveNext()) {
            QStringList felder;
            for (int i = 0; i < r.FieldCount(); ++i)
                felder << Public::csv_feld(r.Fields(i).Value());
            zeilen << felder.join(QLatin1Char(';'));
        }
        return zeilen;
    } catch (const ado::Error &f) {
        di::protokollieren(f, QStringLiteral("export_zaehlliste_Ergebnis_csv_Click"));
        return std::nullopt;
    }
}

// --- Corrections -----------------------------------------------------------------------------

namespace daten_intern {

QString geaendert_durch(const QString &grund)
{
    return QString(QStringLiteral("Inventur ") + grund).left(45);
}

} // namespace daten_intern

namespace daten_intern {

// Articles per portion of the automatic run: each portion holds its articles' rows only while it
// books them, so tills wait a moment at most.
constexpr qsizetype korrektur_portion = 200;

// The result row of the article in the store (`lager` empty: the row of a whole count).
const QString ergebniszeile = QStringLiteral(" WHERE Art_Id = ? AND COALESCE(Lager, '') = ?");

void grund_schreiben(ado::Connection &c, const QString &t, qint64 artikel_id, const QString &lager,
                     const QString &grund)
{
    c.Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET KorrekturGrund = ?")
                  + ergebniszeile,
              {grund.left(25), artikel_id, lager});
}

posten::Dezimal dezimal(const QVariant &wert)
{
    return posten::Dezimal::aus_currency(
        text::Currency::fromVariant(wert).value_or(text::Currency()));
}

// The booking of one correction, inside its run and after the reason: `k` tells what it did.
// `lager` is the counted store of a store count, empty for a whole count.
void korrektur_buchen(ado::Connection &c, const QString &t, qint64 artikel_id, const QString &lager,
                      const QString &grund, Korrektur &k)
{
    artikel::artikel_sperren(c, {artikel_id});
    // Read under the lock (a locking read: on MariaDB a plain one may show an older snapshot).
    ado::Recordset a =
        c.Execute(Public::wartend_lesen(
                      QStringLiteral("SELECT a.ID, a.Hauptlager, (SELECT MAX(davon_korrigiert) "
                                     "FROM ")
                      + t + ergebniszeile + QStringLiteral(") FROM Artikel a WHERE a.ID = ?")),
                  {artikel_id, lager, artikel_id});
    if (a.Eof() || a.Fields(0).Value().toLongLong() <= 0) {
        k.art = Korrektur::Art::artikel_fehlt;
        return;
    }
    // The difference is booked once; a booking of 0 changed nothing, so it does not count.
    if (dezimal(a.Fields(2).Value()) != posten::Dezimal {}) {
        k.art = Korrektur::Art::schon_korrigiert;
        return;
    }
    // Into the counted store, or the one a booking of the article goes to: the store rows keep
    // adding up (the row is made when missing). Relative, onto the stock as it is now: what was
    // sold or received since counting stays booked.
    k.lager = artikel::buchungslager(c, static_cast<qint32>(artikel_id), lager);
    k.lagerzeile = !k.lager.isEmpty();
    if (!k.lagerzeile)
        k.lager = a.Fields(1).Value().toString().trimmed();
    artikel::Relativbuchung_angaben b;
    b.artikel_id = static_cast<qint32>(artikel_id);
    b.lager = k.lagerzeile ? k.lager : QString();
    b.menge = (-k.menge).als_currency();
    b.geaendert_durch = geaendert_durch(grund);
    const artikel::Relativbuchung r = artikel::bestand_relativ_buchen(c, b);
    k.bestand_alt = posten::Dezimal::aus_currency(r.gesamt_alt);
    k.bestand_neu = posten::Dezimal::aus_currency(r.gesamt_neu);
    c.Execute(QStringLiteral("UPDATE ") + t
                  + QStringLiteral(" SET davon_korrigiert = ?, korrigiertBestimLager = ?")
                  + ergebniszeile,
              {k.menge.als_currency().toVariant(),
               k.lagerzeile ? QVariant(k.lager.left(25)) : QVariant(), artikel_id, lager});
    k.art = Korrektur::Art::gebucht;
}

// Locks the portion's articles; returns their IDs as bound values and the condition naming them.
std::pair<QVariantList, QString> portion_sperren(ado::Connection &c, const QVector<qint64> &ids)
{
    QVariantList werte;
    for (qint64 id : ids)
        werte << id;
    artikel::artikel_sperren(c, ids);
    return {werte,
            QStringLiteral("Art_Id IN (") + artikel::wertmarken(ids.size()) + QLatin1Char(')')};
}

// The rows of one portion, each booked as a single correction books it (a store count's into its
// store), through the one stock booking with its store and log rows. Returns the rows booked and
// the rows left alone.
std::pair<qint64, qint64> portion_buchen(ado::Connection &c, const QString &t,
                                         const QVector<qint64> &ids, const QString &grund)
{
    const auto [werte, in_portion] = portion_sperren(c, ids);
    std::pair<qint64, qint64> zahlen;
    for (ado::Recordset r = c.Execute(QStringLiteral("SELECT Art_Id, Lager, Differenz FROM ") + t
                                          + QStringLiteral(" WHERE Differenz <> 0 AND ")
                                          + in_portion + QStringLiteral(" ORDER BY Art_Id, Lager"),
                                      werte);
         !r.Eof(); r.MoveNext()) {
        Korrektur k;
        k.menge = dezimal(r.Fields(2).Value());
        const qint64 artikel_id = r.Fields(0).Value().toLongLong();
        const QString lager = r.Fields(1).Value().toString();
        const QString zeilengrund = korrekturgrund(grund, -k.menge);
        grund_schreiben(c, t, artikel_id, lager, zeilengrund);
        korrektur_buchen(c, t, artikel_id, lager, zeilengrund, k);
        ++(k.art == Korrektur::Art::gebucht ? zahlen.first : zahlen.second);
    }
    // A mark an older version's run left on the portion's rows goes too.
    c.Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET Buchung_offen = NULL WHERE ")
                  + in_portion,
              werte);
    return zahlen;
}

} // namespace daten_intern

QString korrekturgrund(const QString &grund, posten::Dezimal buchung)
{
    if (grund != grund_fehlbestand && grund != grund_mehrbestand)
        return grund;
    if (buchung > posten::Dezimal {})
        return grund_mehrbestand;
    if (buchung < posten::Dezimal {})
        return grund_fehlbestand;
    return grund;
}

Korrektur korrigieren(qint64 n, qint64 artikel_id, posten::Dezimal menge, const QString &grund,
                      bool buchen, const QString &schluessel, const QString &lager)
{
    Korrektur k;
    k.menge = menge;
    const QString t = ergebnistabelle(n);
    try {
        if (!alle_listen_im_status(n, liste_verarbeitet)) {
            k.art = Korrektur::Art::nicht_verarbeitet;
            return k;
        }
        di::ergebnis_nachruesten(n);
    } catch (const ado::Error &f) {
        di::protokollieren(f, QStringLiteral("cmd_save_Fehlbestand_Click"));
        k.meldung = f.description;
        return k;
    }
    // The steps may run more than once (a deadlock victim): each run starts from `menge` alone.
    Korrektur gelaufen;
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        schluessel, di::modul + QStringLiteral(".cmd_save_Fehlbestand_Click"),
        [&](ado::Connection &c) {
            gelaufen = Korrektur {};
            gelaufen.menge = menge;
            const QString g = korrekturgrund(grund, -menge);
            di::grund_schreiben(c, t, artikel_id, lager, g);
            gelaufen.art = Korrektur::Art::nur_grund;
            if (buchen)
                di::korrektur_buchen(c, t, artikel_id, lager, g, gelaufen);
            return Public::Buchungsbeleg {};
        });
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
        return gelaufen;
    case Public::Buchungsausgang::schon_gebucht:
        k.art = Korrektur::Art::schon_gebucht;
        return k;
    case Public::Buchungsausgang::nicht_gebucht:
        k.art = Korrektur::Art::fehler;
        k.meldung = lauf.meldung.isEmpty() ? lauf.fehler.description : lauf.meldung;
        return k;
    case Public::Buchungsausgang::unbekannt:
        k.art = Korrektur::Art::unbekannt;
        k.meldung = lauf.fehler.description;
        return k;
    }
    return k;
}

Korrekturlauf alle_korrigieren(qint64 n, const QString &grund, bool buchen,
                               const Korrekturfortgang &fortgang)
{
    Korrekturlauf l;
    const QString t = ergebnistabelle(n);
    const QString modul =
        di::modul + QStringLiteral(".cmd_save_Fehlbestand_alle_automatisch_Click");
    QVector<qint64> ids;
    try {
        if (!alle_listen_im_status(n, liste_verarbeitet)) {
            l.meldung = QStringLiteral("nicht verarbeitet");
            return l;
        }
        di::ergebnis_nachruesten(n);
        if (buchen) {
            ado::Connection c = di::verbinden();
            for (ado::Recordset r = c.Execute(QStringLiteral("SELECT DISTINCT Art_Id FROM ") + t
                                              + QStringLiteral(" WHERE Differenz <> 0 ORDER BY "
                                                               "Art_Id"));
                 !r.Eof(); r.MoveNext())
                ids << r.Fields(0).Value().toLongLong();
        }
    } catch (const ado::Error &f) {
        di::protokollieren(f, QStringLiteral("cmd_save_Fehlbestand_alle_automatisch_Click"));
        l.meldung = f.description;
        return l;
    }

    // Tells the run's outcome; true when it was stored.
    const auto gespeichert = [&l](const Public::Buchungslauf &lauf) {
        if (lauf.gespeichert())
            return true;
        l.unbekannt = lauf.ausgang == Public::Buchungsausgang::unbekannt;
        l.meldung = lauf.meldung.isEmpty() ? lauf.fehler.description : lauf.meldung;
        return false;
    };
    for (qsizetype anfang = 0; anfang < ids.size(); anfang += di::korrektur_portion) {
        // Between portions, never inside one: the window may let its events run here.
        if (anfang > 0 && fortgang && !fortgang(l)) {
            l.abgebrochen = true;
            l.ok = true;
            return l;
        }
        const QVector<qint64> portion = ids.mid(anfang, di::korrektur_portion);
        std::pair<qint64, qint64> zahlen;
        if (!gespeichert(Public::buchung_ausfuehren(
                Public::buchungsschluessel_neu(), modul, [&](ado::Connection &c) {
                    zahlen = di::portion_buchen(c, t, portion, grund);
                    return Public::Buchungsbeleg {};
                })))
            return l;
        l.gebucht += zahlen.first;
        l.uebersprungen += zahlen.second;
    }
    // The reason of every row the portions did not reach (all of them without booking).
    if (!gespeichert(Public::buchung_ausfuehren(
            Public::buchungsschluessel_neu(), modul, [&](ado::Connection &c) {
                const posten::Dezimal eins = posten::Dezimal::ganz(1);
                c.Execute(QStringLiteral("UPDATE ") + t
                              + QStringLiteral(" SET KorrekturGrund = CASE WHEN Differenz < 0 "
                                               "THEN ? WHEN Differenz > 0 THEN ? ELSE ? END")
                              + (buchen ? QStringLiteral(" WHERE Differenz = 0 OR Differenz IS "
                                                         "NULL")
                                        : QString()),
                          {korrekturgrund(grund, eins).left(25),
                           korrekturgrund(grund, -eins).left(25), grund.left(25)});
                return Public::Buchungsbeleg {};
            })))
        return l;
    l.ok = true;
    return l;
}

// --- Closing and older inventories -------------------------------------------------------------

bool offene_differenzen(qint64 n)
{
    const QString t = ergebnistabelle(n);
    if (!zeilen(t))
        return false;
    try {
        ado::Connection c = di::verbinden();
        c.Execute(QStringLiteral("UPDATE ") + t
                  + QStringLiteral(" SET davon_korrigiert = 0 WHERE davon_korrigiert IS NULL"));
        return di::ganzzahl(c,
                            QStringLiteral("SELECT COUNT(*) FROM ") + t
                                + QStringLiteral(" WHERE davon_korrigiert <> Differenz"))
            > 0;
    } catch (const ado::Error &f) {
        di::protokollieren(f, QStringLiteral("cmd_neue_inventur_abschliessen_Click"));
        return false;
    }
}

Schritt inventur_abschliessen(const Filter &f)
{
    Schritt s;
    try {
        const qint64 n = hoechste_inventur();
        s.inventur = n;
        if (n <= 0 || inventur_status(n) != status_offen) {
            s.art = Schritt::Art::nicht_offen;
            return s;
        }
        di::tabelle_anlegen(di::lagerliste_beschreibung(n));
        di::tabelle_anlegen(di::zaehlliste_beschreibung(n));
    } catch (const ado::Error &e) {
        return di::fehlschlag(e, QStringLiteral("cmd_neue_inventur_abschliessen_Click"));
    }
    const qint64 n = s.inventur;
    // The archive reads every article while tills book them: a deadlock victim runs again whole.
    bool geschlossen = false;
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        QString(), di::modul + QStringLiteral(".cmd_neue_inventur_abschliessen_Click"),
        [&](ado::Connection &c) {
            qint64 geaendert = 0;
            const QDateTime jetzt = uhr::jetzt();
            c.Execute(QStringLiteral("UPDATE Inventur_Liste SET Liste_STATUS = ?, STATUS = ?, "
                                     "Abgeschlossen_Datum = ?, Abgeschlossen_Zeit = ? WHERE "
                                     "Inventur_Nr = ? AND STATUS = ?"),
                      {liste_abgeschlossen, status_abgeschlossen, jetzt.date(), jetzt.time(), n,
                       status_offen},
                      &geaendert);
            geschlossen = geaendert == 0;
            if (geschlossen) // closed at another workstation meanwhile
                throw Public::Buchungsabbruch {};
            // A second close of a number whose archive was left behind starts it afresh.
            c.Execute(QStringLiteral("DELETE FROM ") + lagerliste_archiv(n));
            c.Execute(QStringLiteral("DELETE FROM ") + zaehlliste_archiv(n));
            c.Execute(QStringLiteral("INSERT INTO ") + lagerliste_archiv(n)
                      + QStringLiteral(" (EAN, Artikel_Nr, Artikel_bezeichnung, Bestand, EK) "
                                       "SELECT artikel.EAN, artikel.Artikel_Nr, "
                                       "artikel.Artikel_Bezeichnung, artikel.Bestand, artikel.EK "
                                       "* artikel.Bestand FROM Artikel WHERE artikel.Bestand <> "
                                       "0 ")
                      + f.lager_pos() + QStringLiteral(" ORDER BY artikel.ID"));
            c.Execute(QStringLiteral("INSERT INTO ") + zaehlliste_archiv(n)
                      + QStringLiteral(" (ID, Liste_Nr, Art_ID, Artikel_Nr, EAN, SN, Menge, "
                                       "Inventur_Nr, timestamp1) SELECT ID, Liste_Nr, Art_ID, "
                                       "Artikel_Nr, EAN, SN, Menge, Inventur_Nr, timestamp1 FROM "
                                       "Inventur"));
            c.Execute(QStringLiteral("DELETE FROM Inventur"));
            return Public::Buchungsbeleg {};
        });
    if (lauf.ausgang == Public::Buchungsausgang::gebucht)
        return s;
    if (geschlossen) {
        s.art = Schritt::Art::nicht_offen;
        return s;
    }
    // Logged by the run.
    s.art = Schritt::Art::fehler;
    s.meldung = lauf.fehler.description;
    return s;
}

Schritt inventur_loeschen(qint64 n)
{
    Schritt s;
    s.inventur = n;
    try {
        const qint64 offen = offene_inventur();
        if (n == offen) {
            s.art = Schritt::Art::offen_vorhanden;
            return s;
        }
        ado::Connection c = di::verbinden();
        c.Execute(QStringLiteral("DELETE FROM Inventur_Liste WHERE Inventur_Nr = ? AND STATUS = ?"),
                  {n, status_abgeschlossen});
        for (const QString &tabelle : {lagerliste_archiv(n), zaehlliste_archiv(n),
                                       ergebnistabelle(n), ergebnistabelle_2(n)}) {
            if (!zeilen(tabelle))
                continue; // never made
            c.Execute(QStringLiteral("DROP TABLE ") + tabelle);
        }
    } catch (const ado::Error &e) {
        return di::fehlschlag(e, QStringLiteral("cmd_alte_inventur_Loeschen_Click"));
    }
    return s;
}

} // namespace inventur
