/*
 * Turns the state of the customer search controls into SQL with bound values and reads the hits
 * page by page. auswahl_bauen() makes the conditions and the order; kundensuche_abfrage() adds a
 * view's columns to them, while kundensuche_ids() asks for the IDs alone, on MariaDB by a quicker
 * route where one fits. kundensuche_treffer() runs the ID statement, and kundenseite_lesen()
 * fetches the wide rows for one page of those IDs. The order of the hits lives in the ID list, so
 * the page reader has to restore it.
 */
#include "main/customers/kundensuche_abfrage.h"

#include "main/customers/kundenliste.h"
#include "main/schema/suchtrigramme.h"

#include <QDateTime>
#include <QDebug>

namespace kundensuche {

namespace {

const QString alle = QStringLiteral("ALLE");

QStringList liste(std::initializer_list<const char *> namen)
{
    QStringList l;
    for (const char *n : namen)
        l << QString::fromLatin1(n);
    return l;
}

// Entries as the user sees them; "Ku_Nr" differs from the column Ku_NR, so kunden::listenspalte()
// translates an entry before it goes into SQL.
const QStringList &standardspalten()
{
    static const QStringList l =
        liste({"Ku_Nr", "Name", "Name2", "Name_Spez_Name", "E_Mail", "Tel1", "Tel2", "mobil", "Fax",
               "Strasse", "Stadtteil", "PLZ", "Ort", "Bundesland", "Land", "Kundenberater", "ID"});
    return l;
}

// Keeps the at() in suchansicht() in range, as long as anzahl_ansichten equals the number of views
// listed there.
int ansicht_index(int ansicht)
{
    return ansicht >= 0 && ansicht < anzahl_ansichten ? ansicht : 0;
}

// Which rows of "ALLE" without a text a selection takes: all, or those with or without a name.
enum class Namensteil { alle, mit, ohne };

// "ALLE" without a text in the default order, by Name.
bool ohne_text_nach_name(const Suchsteuerung &s)
{
    // The date, adviser and status filters need no test here, since auswahl_bauen() puts them into
    // both halves of the split statement.
    return (s.Combo_suche_in_Spalte.isEmpty() || s.Combo_suche_in_Spalte == alle)
        && s.txt_Suchstring.trimmed().isEmpty() && s.sortier_spalte.isEmpty();
}

std::optional<kunden::Kundenauswahl> auswahl_bauen(const Suchsteuerung &s, schema::Datenbankart art,
                                                   Namensteil teil);

} // namespace

QStringList suchspalten(bool online_daten, bool diverse_felder)
{
    QStringList l = QStringList {alle} + standardspalten();
    if (online_daten)
        l += kunden::onlinespalten();
    if (diverse_felder)
        l += kunden::freie_spalten();
    return l;
}

const QStringList &alle_suchspalten()
{
    // Holds the optional groups whatever the window offers, because auswahl_bauen() checks against
    // this list and not against the combo box.
    static const QStringList l = suchspalten(true, true);
    return l;
}

const QStringList &datumsspalten()
{
    static const QStringList l = QStringList {QString()} + kunden::datumsspalten();
    return l;
}

const QStringList &alle_spalten()
{
    static const QStringList l = QStringList {QStringLiteral("Ku_Nr")} + kunden::alle_spalten();
    return l;
}

const Suchansicht &suchansicht(int ansicht)
{
    // ID must stay first in each view, since kundenseite_lesen() takes column 0 as the key, and
    // each view needs as many widths as columns.
    static const QVector<Suchansicht> ansichten = {
        {liste({"ID", "Ku_NR", "Anrede", "Name", "Name2", "Name_Spez_Name", "Strasse", "PLZ", "Ort",
                "Bundesland", "Land"}),
         {0, 900, 600, 1300, 1300, 1300, 1000, 800, 1300, 1000, 1000}},
        {liste({"ID", "Tel1", "Tel2", "mobil", "Fax", "E_Mail"}),
         {0, 1600, 1600, 1600, 1600, 3000}},
        {liste({"ID", "Kunde_seit_Dat", "Kunde_Info1", "Kunde_Info2", "Kunde_Info3"}),
         {0, 1300, 2700, 2700, 2700}},
        {liste({"ID", "Name_Liefer_Adr", "Anrede_Liefer_Adr", "Strasse_Liefer_Adr",
                "PLZ_Liefer_Adr", "Ort_Liefer_Adr", "Tel1_Liefer_Adr", "Tel2_Liefer_Adr",
                "mobil_Liefer_Adr", "Fax_Liefer_Adr", "E_Mail_Liefer_Adr", "Bundesland_Liefer_Adr",
                "Land_Liefer_Adr"}),
         {0, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}},
        {liste({"ID", "Kreditkarte_Nr", "Kreditkarte_Institut", "Kreditkarte_gueltig_bis",
                "Kreditkarte_Limit", "Kreditkarte_Inhaber", "Bankname", "KTO", "BLZ",
                "Kto_Inhaber"}),
         {0, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}},
    };
    return ansichten.at(ansicht_index(ansicht));
}

std::optional<kunden::Kundenauswahl> kundensuche_auswahl(const Suchsteuerung &s,
                                                         schema::Datenbankart art)
{
    return auswahl_bauen(s, art, Namensteil::alle);
}

namespace {

// Collects conditions joined with AND, and their values in the same sequence, since each "?" is
// filled by position: a new condition with a mark must append its value at the same point. Every
// branch of the search part adds a condition, so WHERE is never left bare. Failure depends on `s`
// and not on `teil`, which ids_abfrage() relies on.
std::optional<kunden::Kundenauswahl> auswahl_bauen(const Suchsteuerung &s, schema::Datenbankart art,
                                                   Namensteil teil)
{
    using artikel::bezeichner;
    QStringList bedingungen;
    QVariantList werte;
    const QString id = bezeichner(QStringLiteral("ID"), art);

    const QString suchspalte = s.Combo_suche_in_Spalte.isEmpty() ? alle : s.Combo_suche_in_Spalte;
    const QString text = s.txt_Suchstring.trimmed();
    // A column name cannot be bound like a value, so it must be a known entry before it becomes
    // part of the statement text.
    if (suchspalte != alle && !alle_suchspalten().contains(suchspalte)) {
        qWarning().noquote() << "KundenSuche: unbekannte Suchspalte" << suchspalte;
        return std::nullopt;
    }

    if (suchspalte == alle && teil == Namensteil::mit) {
        // Without a text a name matches on its own: LIKE '%%' holds for every value.
        bedingungen << id + QStringLiteral(" <> 0")
                    << bezeichner(QStringLiteral("Name"), art) + QStringLiteral(" IS NOT NULL");
    } else if (suchspalte == alle) {
        bedingungen << id + QStringLiteral(" <> 0");
        if (teil == Namensteil::ohne)
            bedingungen << bezeichner(QStringLiteral("Name"), art) + QStringLiteral(" IS NULL");
        QStringList oder;
        // An empty text gives a pattern that holds for any value but not for NULL, so a customer
        // whose searched columns are all NULL is left out even then.
        const QString muster = artikel::enthaelt_muster(text);
        for (const QString &spalte : alle_spalten()) {
            oder << bezeichner(kunden::listenspalte(spalte).value_or(spalte), art)
                    + artikel::like_enthaelt();
            werte << muster;
        }
        // AND binds tighter than OR: without the parentheses the filters added below would
        // restrict the last column's match alone.
        bedingungen << QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    } else if (text.isEmpty()) {
        // Sets no condition on the chosen column, so rows where it is NULL are listed too.
        bedingungen << id + QStringLiteral(" <> 0");
    } else if (suchspalte == QLatin1String("ID")) {
        // An ID is compared whole: "12" finds 12 and not 112, while "12a" gives no statement.
        bool ganz = false;
        const qlonglong nummer = text.toLongLong(&ganz);
        if (!ganz) {
            qWarning().noquote() << "KundenSuche: keine Kundennummer (ID):" << text;
            return std::nullopt;
        }
        bedingungen << id + QStringLiteral(" = ?");
        werte << nummer;
    } else {
        // The entry as Kunden spells the column ("Ku_Nr" is the column Ku_NR).
        bedingungen << bezeichner(kunden::listenspalte(suchspalte).value_or(suchspalte), art)
                + artikel::like_enthaelt();
        werte << artikel::enthaelt_muster(text);
    }

    // Half a range counts as none: with one date missing, the search runs without the date
    // condition.
    if (!s.Combo_suche_nach_Datum.isEmpty() && s.txt_DATUM_von.isValid()
        && s.txt_DATUM_bis.isValid()) {
        if (!datumsspalten().contains(s.Combo_suche_nach_Datum)) {
            qWarning().noquote() << "KundenSuche: unbekannte Datumsspalte"
                                 << s.Combo_suche_nach_Datum;
            return std::nullopt;
        }
        // Both days at midnight, both included: the last day counts only with its first instant.
        bedingungen << bezeichner(s.Combo_suche_nach_Datum, art)
                + QStringLiteral(" BETWEEN ? AND ?");
        werte << QDateTime(s.txt_DATUM_von, QTime(0, 0)) << QDateTime(s.txt_DATUM_bis, QTime(0, 0));
    }
    if (s.Check_kundenberater) {
        bedingungen << bezeichner(QStringLiteral("Kundenberater"), art) + QStringLiteral(" = ?");
        werte << s.bediener;
    }
    if (!s.Combo_Ku_Status_suche.isEmpty()) {
        bedingungen << bezeichner(QStringLiteral("KU_STATUS"), art) + QStringLiteral(" = ?");
        werte << s.Combo_Ku_Status_suche;
    }

    // ID last, so equal values come in the same order on both kinds.
    QString ordnung = bezeichner(QStringLiteral("Name"), art);
    // An unlisted sort column costs only the chosen order: Name stays. An unlisted search or date
    // column, by contrast, gives no statement.
    if (!s.sortier_spalte.isEmpty()) {
        if (const std::optional<QString> spalte = kunden::listenspalte(s.sortier_spalte)) {
            ordnung = bezeichner(*spalte, art) + artikel::sql_richtung(s.sortier_richtung);
        } else {
            qWarning().noquote() << "KundenSuche: nach" << s.sortier_spalte
                                 << "wird nicht sortiert; sortiert wird nach Name";
        }
    }
    // Sorting by Ort becomes Ort, then ID; sorting by ID itself needs no second key.
    if (!ordnung.startsWith(id))
        ordnung += QStringLiteral(", ") + id;
    return kunden::Kundenauswahl {QStringLiteral(" WHERE ")
                                      + bedingungen.join(QStringLiteral(" AND ")),
                                  QStringLiteral(" ORDER BY ") + ordnung, werte, art};
}

} // namespace

namespace {

// Whether the trigram table of the customers holds every column "ALLE" looks at.
bool alle_in_trigrammen()
{
    // Worked out once, at the first call. If a column were missing from the group, customers
    // matching only there would not be among the candidates and would be lost from the result.
    static const bool ja = [] {
        const QStringList &gruppe = suchtrigramme::kunden().gruppen.at(0);
        for (const QString &spalte : alle_spalten())
            if (!gruppe.contains(kunden::listenspalte(spalte).value_or(spalte),
                                 Qt::CaseInsensitive))
                return false;
        return true;
    }();
    return ja;
}

// "ALLE" with a text on MariaDB: the candidates from the trigram table, then their rows checked
// on every condition, so that the cost follows the hits instead of all customers' wide rows.
std::optional<artikel::Abfrage> ueber_trigramme(const Suchsteuerung &s,
                                                const kunden::Kundenauswahl &auswahl)
{
    const QString suchspalte = s.Combo_suche_in_Spalte.isEmpty() ? alle : s.Combo_suche_in_Spalte;
    const QString text = s.txt_Suchstring.trimmed();
    if (auswahl.art != schema::Datenbankart::MySQL || suchspalte != alle || text.isEmpty()
        || !alle_in_trigrammen())
        return std::nullopt;
    QVariantList werte;
    // The 0 is the column group alle_in_trigrammen() has checked. The call puts the values for its
    // own marks into `werte`.
    const std::optional<QString> kandidaten = suchtrigramme::kandidaten(
        suchtrigramme::kunden(), 0, artikel::enthaelt_muster(text), auswahl.art, werte);
    if (!kandidaten)
        return std::nullopt;
    // STRAIGHT_JOIN makes the server read the candidates before Kunden. USING merges the two ID
    // columns, so the unqualified ID in conditions and order stays unambiguous. The candidates'
    // marks come first in the text, hence their values too.
    return artikel::Abfrage {QStringLiteral("SELECT STRAIGHT_JOIN `ID` FROM (") + *kandidaten
                                 + QStringLiteral(") AS `treffer` JOIN `Kunden` USING (`ID`)")
                                 + auswahl.bedingung + auswahl.ordnung,
                             werte + auswahl.werte, auswahl.art};
}

// The IDs of the search; `trigramme` false: never through the trigram table.
std::optional<artikel::Abfrage> ids_abfrage(const Suchsteuerung &s, schema::Datenbankart art,
                                            bool trigramme)
{
    const std::optional<kunden::Kundenauswahl> auswahl = kundensuche_auswahl(s, art);
    if (!auswahl)
        return std::nullopt;
    if (trigramme)
        if (std::optional<artikel::Abfrage> a = ueber_trigramme(s, *auswahl))
            return a;
    const QStringList id = {QStringLiteral("ID")};
    if (art != schema::Datenbankart::MySQL || !ohne_text_nach_name(s))
        return auswahl->auswahl(id);
    // MariaDB would read every wide row and sort them. The rows with a name come from the name's
    // index in its order; only those without one are read to check their other columns.
    const QStringList id_name = {QStringLiteral("ID"), QStringLiteral("Name")};
    // Dereferenced without a test: the selection above succeeded with the same `s` and `art`, and
    // `teil` decides no failure. A failure that depends on `teil` would need a check here.
    kunden::Kundenauswahl ohne = *auswahl_bauen(s, art, Namensteil::ohne);
    kunden::Kundenauswahl mit = *auswahl_bauen(s, art, Namensteil::mit);
    // The outer statement sorts the union by Name and ID, so the halves drop their order but have
    // to select Name as well.
    ohne.ordnung.clear();
    mit.ordnung.clear();
    // UNION ALL can skip the search for duplicates, as Name is NULL in one half and not in the
    // other. The values follow the marks, `ohne` before `mit`.
    return artikel::Abfrage {QStringLiteral("SELECT `ID` FROM (") + ohne.auswahl(id_name).sql
                                 + QStringLiteral(" UNION ALL ") + mit.auswahl(id_name).sql
                                 + QStringLiteral(") AS `treffer`") + auswahl->ordnung,
                             ohne.werte + mit.werte, art};
}

} // namespace

std::optional<artikel::Abfrage> kundensuche_ids(const Suchsteuerung &s, schema::Datenbankart art)
{
    return ids_abfrage(s, art, true);
}

std::optional<artikel::Abfrage> kundensuche_abfrage(const Suchsteuerung &s,
                                                    schema::Datenbankart art)
{
    const std::optional<kunden::Kundenauswahl> auswahl = kundensuche_auswahl(s, art);
    if (!auswahl)
        return std::nullopt;
    // The selection lists the view's columns, card numbers masked.
    try {
        return auswahl->auswahl(suchansicht(s.ansicht).spalten);
    } catch (const ado::Error &e) {
        qWarning().noquote() << "KundenSuche:" << e.description;
    }
    return std::nullopt;
}

std::optional<Treffer> kundensuche_treffer(const Suchsteuerung &s, schema::Datenbankart art,
                                           int seite)
{
    const std::optional<artikel::Abfrage> abfrage = kundensuche_ids(s, art);
    if (!abfrage)
        return std::nullopt;
    Treffer t;
    ado::Recordset ids;
    try {
        ids = abfrage->oeffnen();
    } catch (const ado::Error &fehler) {
        // Without the trigram table (the schema check makes it) the statement as it stands.
        const std::optional<artikel::Abfrage> ohne = ids_abfrage(s, art, false);
        // An equal statement means the trigram table was not involved; running it again would not
        // help, so the first error goes to the caller.
        if (!ohne || *ohne == *abfrage)
            throw;
        qWarning().noquote() << "KundenSuche: die Trigramm-Tabelle ist nicht lesbar, gesucht "
                                "wird in Kunden -"
                             << fehler.description;
        ids = ohne->oeffnen();
    }
    // With 120 hits and `seite` 50, all 120 IDs are kept but rows are read for the first 50.
    t.ids.reserve(ids.RecordCount());
    for (qint64 r = 0; r < ids.RecordCount(); ++r)
        t.ids << ids.value(r, 0).toLongLong();
    // Read also without a match: the fields are named by the statement.
    t.erste_seite = kundenseite_lesen(t.ids.mid(0, seite), s.ansicht, art, &t.felder);
    return t;
}

QList<QVariantList> kundenseite_lesen(const QVector<qint64> &ids, int ansicht,
                                      schema::Datenbankart art, QStringList *felder)
{
    const ado::Recordset rs =
        kunden::kunden_nach_ids(ids, art).auswahl(suchansicht(ansicht).spalten).oeffnen();
    if (felder) {
        felder->clear();
        for (const ado::ColumnInfo &c : rs.columns())
            *felder << c.name;
    }
    // The rows may come back in another order than `ids`, so they are looked up by ID. For ids 7,
    // 3, 9 and rows 3, 7 the map holds 3 at 0 and 7 at 1; the result is row 7, row 3, then 9
    // alone.
    QHash<qint64, qint64> zeile_der_id;
    for (qint64 r = 0; r < rs.RecordCount(); ++r)
        zeile_der_id.insert(rs.value(r, 0).toLongLong(), r);
    QList<QVariantList> zeilen;
    zeilen.reserve(ids.size());
    for (qint64 id : ids) {
        QVariantList werte;
        const auto r = zeile_der_id.constFind(id);
        if (r == zeile_der_id.cend()) {
            // The entry is kept, though it holds one value, so that positions still agree with
            // `ids`.
            werte << id;
        } else {
            for (int f = 0; f < rs.FieldCount(); ++f)
                werte << rs.value(*r, f);
        }
        zeilen << werte;
    }
    return zeilen;
}

forms::PagedRecordSource::PageReader seitenleser(const QVector<qint64> &ids, int ansicht,
                                                 schema::Datenbankart art)
{
    // Captures copies, because the reader is called after this function has returned. For `erste`
    // 50 and `anzahl` 50 it reads the entries 50 to 99, or fewer at the end of the list.
    return [ids, ansicht, art](int erste, int anzahl) {
        const QVector<qint64> seite = ids.mid(erste, anzahl);
        try {
            return kundenseite_lesen(seite, ansicht, art);
        } catch (const ado::Error &e) {
            qWarning().noquote() << "KundenSuche: Zeilen" << erste + 1 << "bis" << erste + anzahl
                                 << "nicht lesbar -" << e.description;
        }
        // One row per ID keeps the page at its expected length.
        QList<QVariantList> nur_ids;
        for (qint64 id : seite)
            nur_ids << QVariantList {id};
        return nur_ids;
    };
}

void sortierung_umschalten(Suchsteuerung &steuerung, const QString &spalte)
{
    // Changes the control state alone; the rows change order when a search is next built from it.
    steuerung.sortier_spalte = spalte;
    steuerung.sortier_richtung = artikel::umgekehrte_richtung(steuerung.sortier_richtung);
}

} // namespace kundensuche
