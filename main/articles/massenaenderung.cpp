/*
 * Changes or deletes a fixed set of articles at once and writes a log row for each article and
 * column changed. A field or price change runs as one transaction: `ausfuehren` checks the right,
 * prepares the log table, opens the transaction and hands a `Massenlauf` to the step, which logs
 * the old values before it updates. Any exception on the way leaves the transaction without its
 * Commit. Deleting works differently, with one transaction per article, so part of the set may go
 * while the rest stays. Column names enter the SQL as text and are therefore compared with fixed
 * lists first, while values are bound.
 */
#include "main/articles/massenaenderung.h"

#include "main/articles/artikel_loeschregel.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"

#include <QUuid>

namespace artikel {

namespace massen_intern {

// A text value cut to the width its column has in the schema, so both kinds store the same.
QString auf_spaltenbreite(const QString &spalte, const QString &wert)
{
    // A column that the schema lacks, or one without a text width, gives 0 and leaves the value
    // uncut.
    const schema::Spalte *s = schema::spalte_finden(pruef_DB_Artikelverwaltung::tabellen(),
                                                    QStringLiteral("Artikel"), spalte);
    const int breite = s ? schema::textbreite(s->access) : 0;
    return breite > 0 ? wert.left(breite) : wert;
}

// Compares exactly, letter case included. It is the gate for price column names before they become
// part of a statement.
bool ist_preisspalte(const QString &spalte)
{
    for (const Preisfeld &p : preisfelder()) {
        if (p.spalte == spalte)
            return true;
    }
    return false;
}

} // namespace massen_intern

namespace mi = massen_intern;

// One bulk change inside its transaction: the connection, the articles in portions and the
// log rows of this change (all carrying one Vorgang key).
class Massenlauf
{
public:
    // Keeps references to the connection and the IDs, so both have to outlive the run. The key is
    // made once here, which gives all log rows of the run the same Vorgang; without braces it has
    // 36 characters and fits the column's 40.
    Massenlauf(ado::Connection &verbindung, const QVector<qint64> &ids, schema::Datenbankart art)
        : verbindung_(verbindung)
        , ids_(ids)
        , art_(art)
        , vorgang_(QUuid::createUuid().toString(QUuid::WithoutBraces))
    { }

    QString name(const QString &spalte) const { return bezeichner(spalte, art_); }

    void ausfuehren(const QString &sql, const QVariantList &werte)
    {
        verbindung_.Execute(sql, werte);
    }

    // Runs `sql` + " ID IN (...)" for each portion of the IDs, the portion's IDs bound after
    // `werte`.
    void je_teil(const QString &sql, const QVariantList &werte)
    {
        // "ID" is attached directly, so `sql` has to end in "WHERE " or "AND ".
        Public::in_teilen_ausfuehren(verbindung_, sql + QStringLiteral("ID"), werte, ids_);
    }

    // The sum of the first field of `sql` + " ID IN (...)" over the portions of the IDs.
    qint64 zaehlen(const QString &sql)
    {
        // Limits the bound values of one statement: 1200 IDs make three statements of 500, 500 and
        // 200.
        constexpr qsizetype teil = 500;
        qint64 summe = 0;
        for (qsizetype anfang = 0; anfang < ids_.size(); anfang += teil) {
            QVariantList werte;
            QStringList marken;
            for (qint64 id : ids_.mid(anfang, teil)) {
                werte << id;
                marken << QStringLiteral("?");
            }
            // Binds nothing but the IDs, so `sql` must not contain marks of its own. Like in
            // `je_teil`, it has to end in "WHERE " or "AND ".
            ado::Recordset rs = verbindung_.Execute(
                sql + QStringLiteral("ID IN (") + marken.join(QLatin1Char(',')) + QLatin1Char(')'),
                werte);
            if (!rs.Eof())
                summe += rs.Fields(0).Value().toLongLong();
        }
        return summe;
    }

    // One log row per article with the column's present value as the old one.
    void protokollieren(const QString &feld, const QString &alt_ausdruck, bool preis,
                        const QVariant &wert_neu = {})
    {
        // Prices go to the decimal column, other values to the text column. The statement copies
        // what Artikel holds at this moment, so it has to run before the UPDATE; afterwards the
        // old value would be lost. For a price `wert_neu` stays Null, and `neue_preise_eintragen`
        // fills Preis_neu later. Name and workstation are cut to the 30 and 50 characters of their
        // log columns.
        const QString ziel = preis ? QStringLiteral("Preis_alt") : QStringLiteral("Wert_alt");
        je_teil(QStringLiteral("INSERT INTO Artikel_Aenderungen (Art_ID, Feld, ") + ziel
                    + QStringLiteral(", Wert_neu, Mitarbeiter, Arbeitsplatz, geaendert_durch, "
                                     "Vorgang) SELECT ID, ?, ")
                    + alt_ausdruck + QStringLiteral(", ?, ?, ?, ?, ? FROM Artikel WHERE "),
                {feld, wert_neu, Hauptfenster::lbl_Mitarbeiter_Name.left(30),
                 Hauptfenster::lbl_computer_name.left(50), massen_fenster, vorgang_});
    }

    // The new prices of this change's log rows for `spalte`, read back as they were stored.
    void neue_preise_eintragen(const QString &spalte)
    {
        // Runs after the UPDATE and needs no portions, because Vorgang and Feld already pick this
        // run's rows. `spalte` has to be the same text that `protokollieren` stored as Feld, or no
        // row matches. Reading back from Artikel logs the price with the rounding of its column.
        ausfuehren(QStringLiteral("UPDATE Artikel_Aenderungen SET Preis_neu = (SELECT ")
                       + name(spalte)
                       + QStringLiteral(" FROM Artikel WHERE Artikel.ID = "
                                        "Artikel_Aenderungen.Art_ID) WHERE Vorgang = ? AND "
                                        "Feld = ?"),
                   {vorgang_, spalte});
    }

private:
    ado::Connection &verbindung_;
    const QVector<qint64> &ids_;
    schema::Datenbankart art_;
    QString vorgang_;
};

// The text columns `feld_setzen` accepts; it admits Lagerartikel and POS besides. A column added
// here becomes open to bulk changes.
const QStringList &massen_feldliste()
{
    static const QStringList liste = {
        QStringLiteral("Kategorie1"),
        QStringLiteral("Kategorie2"),
        QStringLiteral("Kategorie3"),
        QStringLiteral("Einheit"),
        QStringLiteral("SN"),
        QStringLiteral("EAN"),
        QStringLiteral("Artikel_Nr"),
        QStringLiteral("Form"),
        QStringLiteral("Farbe"),
        QStringLiteral("Pfand_Bezeichnung"),
        QStringLiteral("Hauptlager"),
        QStringLiteral("Lieferant1"),
        QStringLiteral("Lieferant2"),
        QStringLiteral("Lieferant3"),
        QStringLiteral("ermaessigter_Steuersatz_erlaubt"),
    };
    return liste;
}

// Pairs the entry shown for choice with its column: "VK nettoPreis 2" stands for VK2. The columns
// also serve `ist_preisspalte` as the list of permitted names.
const QVector<Preisfeld> &preisfelder()
{
    static const QVector<Preisfeld> liste = {
        {QStringLiteral("VK nettoPreis standard"), QStringLiteral("VK")},
        {QStringLiteral("VK nettoPreis 2"), QStringLiteral("VK2")},
        {QStringLiteral("VK nettoPreis 3"), QStringLiteral("VK3")},
        {QStringLiteral("VK nettoPreis 4"), QStringLiteral("VK4")},
        {QStringLiteral("VK nettoPreis 5"), QStringLiteral("VK5")},
        {QStringLiteral("VK bruttoPreis standard"), QStringLiteral("VK_brutto")},
        {QStringLiteral("VPE1_VK"), QStringLiteral("VPE1_VK")},
        {QStringLiteral("VPE2_VK"), QStringLiteral("VPE2_VK")},
        {QStringLiteral("VPE3_VK"), QStringLiteral("VPE3_VK")},
        {QStringLiteral("VPE1_VK_brutto"), QStringLiteral("VPE1_VK_brutto")},
        {QStringLiteral("VPE2_VK_brutto"), QStringLiteral("VPE2_VK_brutto")},
        {QStringLiteral("VPE3_VK_brutto"), QStringLiteral("VPE3_VK_brutto")},
    };
    return liste;
}

std::optional<QString> preisspalte(const QString &eintrag)
{
    for (const Preisfeld &p : preisfelder()) {
        if (p.eintrag == eintrag)
            return p.spalte;
    }
    return std::nullopt;
}

const schema::Tabelle &aenderungsprotokoll()
{
    // One row per article and changed column of a bulk change; Vorgang groups one change.
    static const schema::Tabelle t {"Artikel_Aenderungen",
                                    {
                                        {"Art_ID", "Integer"},
                                        {"Feld", "Text(50)"},
                                        {"Wert_alt", "Text(100)"},
                                        {"Wert_neu", "Text(100)"},
                                        {"Preis_alt", "DECIMAL(12,4)"},
                                        {"Preis_neu", "DECIMAL(12,4)"},
                                        {"Mitarbeiter", "Text(30)"},
                                        {"Arbeitsplatz", "Text(50)"},
                                        {"geaendert_durch", "Text(45)"},
                                        {"Vorgang", "Text(40)"},
                                        {"timestamp1", schema::ZEITSTEMPEL},
                                    },
                                    {
                                        {"IDX_Aenderungen_Art_ID", {"Art_ID"}},
                                        {"IDX_Aenderungen_Vorgang", {"Vorgang"}},
                                    }};
    return t;
}

// Takes the IDs once, so the later change applies to these articles even if the condition would by
// then match others. Rows with a Null ID are left out.
QVector<qint64> gelistete_ids(const Artikelauswahl &auswahl)
{
    ado::Recordset zeilen = auswahl.auswahl({QStringLiteral("ID")}).oeffnen();
    QVector<qint64> ids;
    ids.reserve(zeilen.RecordCount());
    for (qint64 r = 0; r < zeilen.RecordCount(); ++r) {
        const QVariant id = zeilen.value(r, 0);
        if (!id.isNull())
            ids << id.toLongLong();
    }
    return ids;
}

// Puts the values in place of the marks from left to right, to give a readable text. With two
// marks and one value the second "?" stays as it is. The statements that run keep their values
// bound.
QString bedingung_zum_zeigen(const Artikelauswahl &auswahl)
{
    QString text;
    qsizetype wert = 0;
    for (QChar c : auswahl.bedingung) {
        if (c == QLatin1Char('?') && wert < auswahl.werte.size())
            text += ado::sql_text(auswahl.werte.at(wert++).toString());
        else
            text += c;
    }
    return text.trimmed();
}

Massenaenderung::Massenaenderung(QVector<qint64> ids, schema::Datenbankart art)
    : ids_(std::move(ids))
    , art_(art)
{ }

namespace massen_intern {

// Thrown inside the run when a sale price would fall below 0: the run is rolled back.
struct Preis_unter_null
{
};

// A sale price is never below 0 (a return is a cancellation): the whole change is refused.
void unter_null_verweigern(Massenlauf &lauf, const QString &spalte)
{
    // A Null price does not count, since its comparison with 0 is not true. The exception is
    // deliberately no `ado::Error`: it passes the catch in `ausfuehren` and reaches
    // `preise_aendern`, so the refusal is not logged as a database error.
    if (lauf.zaehlen(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE ") + lauf.name(spalte)
                     + QStringLiteral(" < 0 AND "))
        > 0)
        throw Preis_unter_null {};
}

} // namespace massen_intern

// The frame for changes that must happen wholly or not at all. `arbeit` does its statements on the
// run it is given and reports failure by throwing; a normal return leads to the Commit. `schritt`
// only names the step in the error log.
Massenergebnis Massenaenderung::ausfuehren(const QString &schritt,
                                           const std::function<void(Massenlauf &)> &arbeit)
{
    // Without a `recht` function set, the change is allowed.
    if (recht && !recht())
        return Massenergebnis::verweigert;
    // Nothing to do counts as done, before the log table or a transaction is touched.
    if (ids_.isEmpty())
        return Massenergebnis::ausgefuehrt;
    try {
        {
            // Changes of the schema end a transaction on MariaDB: the log table comes first.
            ado::Connection verbindung;
            Public::verbindung_oeffnen(verbindung);
            schema::tabelle_pruefen(verbindung, aenderungsprotokoll());
        }
        // Lives outside the inner block, so the run and its connection are gone before the Commit.
        // When `arbeit` throws, the Commit is skipped and the transaction object is destroyed on
        // the way out.
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection verbindung;
            Public::verbindung_oeffnen(verbindung);
            Massenlauf lauf(verbindung, ids_, art_);
            arbeit(lauf);
        }
        transaktion->Commit();
        return Massenergebnis::ausgefuehrt;
    } catch (const ado::Error &e) {
        // Reached for database errors from the log table, the step or the Commit itself.
        Public::fehler_protokollieren(e.number, e.description,
                                      massen_fenster + QLatin1Char('.') + schritt);
        return Massenergebnis::fehlgeschlagen;
    }
}

// Deletes article by article and counts the outcome of each, so one failing or used article does
// not hold back the others. After a normal pass the three counts add up to the number of IDs.
Loeschbericht Massenaenderung::loeschen()
{
    Loeschbericht bericht;
    if (recht && !recht()) {
        bericht.verweigert = true;
        return bericht;
    }
    if (ids_.isEmpty())
        return bericht;
    // One key for the whole call, though each article has its own transaction: the log rows of one
    // deletion can still be found together.
    const QString vorgang = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        schema::tabelle_pruefen(verbindung, aenderungsprotokoll());
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      massen_fenster + QStringLiteral(".cmd_alle_loeschen_Click"));
        // Without the log table nothing is deleted, and the whole set counts as failed: 12 IDs
        // give 12 errors.
        bericht.fehler = static_cast<int>(ids_.size());
        return bericht;
    }
    // The article window's rule, one transaction per article: a used article stays, the others
    // go with their own rows.
    for (const qint64 id : ids_) {
        try {
            // The function passed in writes the log row on the connection it is given. It selects
            // Artikel_Nr from the article itself, so it has to run while that row still exists;
            // after the deletion it would insert nothing.
            const auto verwendet =
                artikel_loeschen(static_cast<qint32>(id), [&vorgang, id](ado::Connection &v) {
                    v.Execute(
                        QStringLiteral("INSERT INTO Artikel_Aenderungen (Art_ID, Feld, "
                                       "Wert_alt, Mitarbeiter, Arbeitsplatz, "
                                       "geaendert_durch, Vorgang) SELECT ID, ?, Artikel_Nr, "
                                       "?, ?, ?, ? FROM Artikel WHERE ID = ?"),
                        {QStringLiteral("gelöscht"), Hauptfenster::lbl_Mitarbeiter_Name.left(30),
                         Hauptfenster::lbl_computer_name.left(50), massen_fenster, vorgang, id});
                });
            // A result that tests true means the article is in use and was kept.
            verwendet ? ++bericht.verwendet : ++bericht.geloescht;
        } catch (const ado::Error &e) {
            // The article's number is put before the error text, since the log would otherwise not
            // tell which one of the set failed. The loop then goes on.
            Public::fehler_protokollieren(
                e.number, QStringLiteral("Artikel %1: ").arg(id) + e.description,
                massen_fenster + QStringLiteral(".cmd_alle_loeschen_Click"));
            ++bericht.fehler;
        }
    }
    return bericht;
}

// Gives the short text when nothing was kept back. A refused or empty deletion has both counts at
// 0 too and would also read "fertig", so a caller has to look at `verweigert` first.
QString loeschbericht_text(const Loeschbericht &b)
{
    if (b.verwendet == 0 && b.fehler == 0)
        return QStringLiteral("fertig");
    // The sentences are added by need: 7 deleted, 2 used and no errors give the first two parts.
    QString text = QStringLiteral("%1 Artikel wurden gelöscht.").arg(b.geloescht);
    if (b.verwendet > 0)
        text += QStringLiteral("\r\r%1 Artikel wurden nicht gelöscht, weil sie noch verwendet "
                               "werden (in Verkäufen, Belegen, Bestellungen, Wareneingängen, "
                               "Inventuren, der Bestellvorschlagsliste, noch nicht "
                               "abgeschlossenen Verkäufen oder als Teil eines Bundles).")
                    .arg(b.verwendet);
    if (b.fehler > 0)
        text += QStringLiteral("\r\r%1 Artikel konnten wegen eines Fehlers nicht gelöscht "
                               "werden; Einzelheiten stehen im Fehlerprotokoll.")
                    .arg(b.fehler);
    return text;
}

Massenergebnis Massenaenderung::feld_setzen(const QString &spalte, const QString &wert)
{
    // The name becomes part of the statement, so an unlisted one is logged and refused before
    // anything is opened.
    const bool erlaubt = spalte == QLatin1String("Lagerartikel") || spalte == QLatin1String("POS")
        || massen_feldliste().contains(spalte);
    if (!erlaubt) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Die Spalte \"%1\" darf per "
                                                     "Massendatenverarbeitung nicht geändert "
                                                     "werden.")
                                          .arg(spalte),
                                      massen_fenster);
        return Massenergebnis::fehlgeschlagen;
    }
    // Cut before both uses, so the log's new value and the article's value come from the same
    // text.
    const QString neu = mi::auf_spaltenbreite(spalte, wert);
    return ausfuehren(QStringLiteral("feld_setzen"), [&](Massenlauf &lauf) {
        // Has to come before the UPDATE, as it reads the old value from the article.
        lauf.protokollieren(spalte, lauf.name(spalte), false, neu);
        lauf.je_teil(QStringLiteral("UPDATE Artikel SET ") + lauf.name(spalte)
                         + QStringLiteral(" = ? WHERE "),
                     {neu});
    });
}

// Turns the refusal into a result. The exception has by then left `ausfuehren`, so the transaction
// object is already gone and neither prices nor log rows were committed.
Massenergebnis Massenaenderung::preise_aendern(const QString &basis, const QString &ziel,
                                               Preisart art, double zahl)
{
    try {
        return preise_aendern_lauf(basis, ziel, art, zahl);
    } catch (const mi::Preis_unter_null &) {
        return Massenergebnis::preis_unter_null;
    }
}

Massenergebnis Massenaenderung::preise_aendern_lauf(const QString &basis, const QString &ziel,
                                                    Preisart art, double zahl)
{
    // Both names go into the SQL text, so both are checked, also the one that is only read.
    if (!mi::ist_preisspalte(basis) || !mi::ist_preisspalte(ziel)) {
        Public::fehler_protokollieren(
            0, QStringLiteral("Preisfeld \"%1\" oder \"%2\" gibt es nicht.").arg(basis, ziel),
            massen_fenster);
        return Massenergebnis::fehlgeschlagen;
    }
    return ausfuehren(QStringLiteral("cmd_Preisanpassung_vornehmen_Click"), [&](Massenlauf &lauf) {
        const QString b = lauf.name(basis);
        const QString z = lauf.name(ziel);
        // Logs the target's old price, not the basis: the basis only feeds the formula and keeps
        // its value unless it is the target itself.
        lauf.protokollieren(ziel, z, true);
        // Either formula has exactly one mark, for `zahl`. With a basis of 20, 10 percent gives
        // (20 * 0.10) + 20 = 22 and an amount of -1.5 gives 18.5. The 100.0 keeps the division
        // from being done in whole numbers. A Null basis makes the target Null.
        const QString formel = art == Preisart::prozent
            ? QString(QStringLiteral("(") + b + QStringLiteral(" * (? / 100.0)) + ") + b)
            : QString(b + QStringLiteral(" + ?"));
        lauf.je_teil(QStringLiteral("UPDATE Artikel SET ") + z + QStringLiteral(" = ") + formel
                         + QStringLiteral(" WHERE "),
                     {zahl});
        lauf.neue_preise_eintragen(ziel);
        // Checks what was stored, after the UPDATE: a change that takes one article of the set
        // below 0 undoes it for all of them.
        mi::unter_null_verweigern(lauf, ziel);

        const QString vk = lauf.name(QStringLiteral("VK"));
        const QString brutto = lauf.name(QStringLiteral("VK_brutto"));
        const QString satz = lauf.name(QStringLiteral("MwST_Satz"));
        QString folge;
        QString folgeformel;
        // VK and VK_brutto depend on each other through the article's own tax rate, so changing
        // one recomputes the other. At a rate of 19, a VK of 100 gives (100 * 0.19) + 100 = 119,
        // and a VK_brutto of 119 gives 119 / 1.19 = 100. The other price columns have no partner
        // here.
        if (ziel == QLatin1String("VK")) {
            folge = QStringLiteral("VK_brutto");
            folgeformel = QStringLiteral("(%1 * (%2 / 100.0)) + %1").arg(vk, satz);
        } else if (ziel == QLatin1String("VK_brutto")) {
            folge = QStringLiteral("VK");
            folgeformel = QStringLiteral("%1 / (1 + (%2 / 100.0))").arg(brutto, satz);
        }
        // Leaves only the step, not the change: `ausfuehren` goes on to the Commit.
        if (folge.isEmpty())
            return;
        // The partner gets the same sequence of log, UPDATE, new price and check, under the same
        // Vorgang. Its formula reads the target as the first UPDATE stored it, so this part cannot
        // move ahead of that one.
        lauf.protokollieren(folge, lauf.name(folge), true);
        lauf.je_teil(QStringLiteral("UPDATE Artikel SET ") + lauf.name(folge)
                         + QStringLiteral(" = ") + folgeformel + QStringLiteral(" WHERE "),
                     {});
        lauf.neue_preise_eintragen(folge);
        // The partner is checked as well, and a refusal here also takes back the first price.
        mi::unter_null_verweigern(lauf, folge);
    });
}

} // namespace artikel
