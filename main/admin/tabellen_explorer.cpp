/*
 * Lists tables, builds the grid's query and carries out changes to cells, rows and whole tables.
 * Typed table and column names enter a statement only as the schema listing spells them, while
 * cell values, search terms and the filter value are bound. Explorer::laden sets the table, the
 * listing and the read-only mark that the changing methods test, so it has to succeed before
 * anything can be changed. A SELECT from the SQL box takes two steps: sql_ausfuehren notes it, and
 * the next laden runs it. Edits, deletes, emptying, dropping and free SQL commands write their
 * audit line first and do not run without it.
 */
#include "main/admin/tabellen_explorer.h"

#include "main/admin/eingriffsprotokoll.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/revisionen.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <utility>

namespace tabellen_explorer {

namespace {

const QString titel = QStringLiteral("Datenbank Explorer");

bool ja(const QString &frage)
{
    return forms::MsgBox(frage, forms::vbYesNo, {}) == forms::vbYes;
}

// Compared without regard to letter case or outer blanks, so " id " and "timestamp1" both match.
// ID is what every row statement here searches by, and timestamp1 is the grid's default order.
bool geschuetzte_spalte(const QString &spalte)
{
    const QString gross = spalte.trimmed().toUpper();
    return gross == QLatin1String("ID") || gross == QLatin1String("TIMESTAMP1");
}

// A row ID read through its text form. Null gives an empty text and so nothing, as do "abc", "0"
// and "-3"; " 17 " gives 17. The lower bound matches the grid's "id > 0".
std::optional<qint64> zeilen_id(const QVariant &id)
{
    bool ok = false;
    const qint64 wert = id.toString().trimmed().toLongLong(&ok);
    if (!ok || wert <= 0)
        return std::nullopt;
    return wert;
}

// The form with seconds is tried first: "13:45" fails it and is then read by the second, while
// "25:00" fits neither and gives nothing.
std::optional<QTime> uhrzeit_lesen(const QString &text)
{
    for (const char *form : {"H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(form));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

// Splits at the first blank. Without a blank the result holds a plain QDate, with one a QDateTime.
// A time that cannot be read refuses the whole text instead of dropping the time.
std::optional<QVariant> zeitpunkt_lesen(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    const auto datum = eingabe::datum_lesen(blank < 0 ? t : t.left(blank));
    if (!datum)
        return std::nullopt;
    if (blank < 0)
        return QVariant(*datum);
    const auto zeit = uhrzeit_lesen(t.mid(blank + 1));
    if (!zeit)
        return std::nullopt;
    return QVariant(QDateTime(*datum, *zeit));
}

// Both 1 and -1 mean true. An empty text or a number such as "2" is in neither list and gives
// nothing, so the caller refuses it instead of taking it as false.
std::optional<bool> wahrheitswert_lesen(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *wahr : {"Wahr", "ja", "1", "-1", "true"})
        if (t.compare(QLatin1String(wahr), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *falsch : {"Falsch", "nein", "0", "false"})
        if (t.compare(QLatin1String(falsch), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

} // namespace

// One instance for the whole program, created on first use; the reference lets the checks be
// assigned from outside.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

QString tabelle_unbekannt_meldung(const QString &tabelle)
{
    return QStringLiteral("Die Tabelle [") + tabelle.trimmed()
        + QStringLiteral("] gibt es in der Datenbank nicht. Bitte wählen Sie eine Tabelle aus der "
                         "Liste.");
}

QStringList tabellen_auflisten()
{
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung);
    QStringList namen;
    for (ado::Recordset rs = verbindung.OpenSchema(ado::adSchemaTables); !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
        // The audit table is left out of the list as well. That alone would not protect it, as a
        // name can also be typed, so darf_aendern tests for it again.
        if (!name.contains(QLatin1String("Einstellungen")) && !eingriff::ist_protokolltabelle(name))
            namen << name;
    }
    verbindung.Close();
    return namen;
}

// The text is not trimmed: with a blank in front of SELECT it counts as another command, and
// sql_ausfuehren then demands support mode.
bool ist_select(const QString &sql)
{
    return sql.left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

// An empty `sql` is the sign of refusal, which is why it is set last. For table T, filter Ku_ID =
// 17, search "ab" in Ort and no sort column, the condition becomes " where id > 0 AND T.Ku_ID = ?
// AND T.Ort LIKE ? ESCAPE '!' ORDER BY timestamp1 DESC", with 17 and "%ab%" bound for a plain term
// like this.
Abfrage abfrage_bauen(const Public::Spaltenverzeichnis &verzeichnis, const Ansicht &ansicht,
                      const Zeilenfilter &filter)
{
    Abfrage a;
    const std::optional<QString> tabelle = verzeichnis.tabelle(ansicht.tabelle);
    if (!tabelle) {
        a.meldung = tabelle_unbekannt_meldung(ansicht.tabelle);
        return a;
    }
    const auto spalte_oder_meldung = [&](const QString &typed) -> std::optional<QString> {
        const std::optional<QString> s = verzeichnis.spalte(typed);
        if (!s)
            a.meldung = Public::unbekanntes_feld_meldung(typed.trimmed(), {*tabelle});
        return s;
    };
    // This start is always there, so each further condition can simply be appended with AND.
    QString bedingung = QStringLiteral(" where id > 0 ");
    if (filter.aktiv()) {
        const std::optional<QString> s = spalte_oder_meldung(filter.spalte);
        if (!s)
            return a;
        // Placeholder and value are added together here and in the search below. The values are
        // bound by position, so changing one order without the other would compare the wrong
        // columns.
        bedingung += QStringLiteral("AND ") + *tabelle + u'.' + *s + QStringLiteral(" = ? ");
        a.werte << filter.wert;
    }
    const auto suche = [&](const QString &term, const QString &spalte) {
        const std::optional<QString> s = spalte_oder_meldung(spalte);
        if (!s)
            return false;
        bedingung +=
            QStringLiteral("AND ") + *tabelle + u'.' + *s + QStringLiteral(" LIKE ? ESCAPE '!' ");
        // The % on both sides find the term anywhere in the column. They are added after
        // like_genau has handled the term, so they are not taken for typed characters.
        a.werte << QVariant(u'%' + Public::like_genau(term) + u'%');
        return true;
    };
    // The second term counts only together with the first.
    if (!ansicht.spalte.trimmed().isEmpty() && !ansicht.suche.isEmpty()) {
        if (!suche(ansicht.suche, ansicht.spalte))
            return a;
        if (!ansicht.spalte2.trimmed().isEmpty() && !ansicht.suche2.isEmpty()
            && !suche(ansicht.suche2, ansicht.spalte2))
            return a;
    }
    const QString sortierung =
        ansicht.sortierung.trimmed().isEmpty() ? QStringLiteral("timestamp1") : ansicht.sortierung;
    // The default goes through the listing like a typed name: a table without timestamp1 is
    // refused with a message until another sort column is named.
    const std::optional<QString> sortspalte = spalte_oder_meldung(sortierung);
    if (!sortspalte) {
        a.werte.clear();
        return a;
    }
    a.bedingung = bedingung + QStringLiteral("ORDER BY ") + *sortspalte
        + (ansicht.absteigend ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    a.sql = QStringLiteral("SELECT * FROM ") + *tabelle + a.bedingung;
    return a;
}

// Two kinds of "empty" must be kept apart: std::nullopt means the text was refused, while an
// optional holding an invalid QVariant means Null is to be written.
std::optional<QVariant> wert_fuer_spalte(int typ, const QString &spalte, const QString &text,
                                         QString *meldung)
{
    const auto abgelehnt = [&](const QString &m) -> std::optional<QVariant> {
        if (meldung)
            *meldung = m;
        return std::nullopt;
    };
    const bool leer = text.trimmed().isEmpty();
    switch (static_cast<ado::DataType>(typ)) {
    case ado::DataType::SmallInt:
    case ado::DataType::Integer:
    case ado::DataType::TinyInt:
    case ado::DataType::BigInt: {
        if (leer)
            return QVariant();
        const auto zahl = eingabe::zahl_lesen(text);
        if (!zahl)
            return abgelehnt(eingabe::zahlenfeld_meldung(spalte, text));
        // The number is held in ten-thousandths, so a remainder means decimals: "12,5" is 125000
        // and leaves 5000, which is refused; "12" is 120000 and gives 12.
        if (zahl->tenThousandths() % text::Currency::Scale != 0)
            return abgelehnt(ganzzahl_meldung(spalte, text));
        return QVariant(zahl->tenThousandths() / text::Currency::Scale);
    }
    case ado::DataType::Currency:
    case ado::DataType::Decimal:
    case ado::DataType::Numeric: {
        if (leer)
            return QVariant();
        const auto betrag = eingabe::zahl_lesen(text);
        if (!betrag)
            return abgelehnt(eingabe::zahlenfeld_meldung(spalte, text));
        return betrag->toVariant();
    }
    case ado::DataType::Single:
    case ado::DataType::Double: {
        if (leer)
            return QVariant();
        const auto zahl = eingabe::zahl_lesen(text);
        if (!zahl)
            return abgelehnt(eingabe::zahlenfeld_meldung(spalte, text));
        return QVariant(zahl->toDouble());
    }
    case ado::DataType::Date:
    case ado::DataType::DBDate:
    case ado::DataType::DBTimeStamp: {
        if (leer)
            return QVariant();
        const auto zeitpunkt = zeitpunkt_lesen(text);
        if (!zeitpunkt)
            return abgelehnt(eingabe::datumsfeld_meldung(spalte, text));
        return zeitpunkt;
    }
    case ado::DataType::DBTime: {
        if (leer)
            return QVariant();
        const auto zeit = uhrzeit_lesen(text);
        if (!zeit)
            return abgelehnt(uhrzeit_meldung(spalte, text));
        return QVariant(*zeit);
    }
    case ado::DataType::Boolean: {
        const auto wahr = wahrheitswert_lesen(text);
        if (!wahr)
            return abgelehnt(wahrheitswert_meldung(spalte, text));
        return QVariant(*wahr);
    }
    case ado::DataType::Binary:
    case ado::DataType::LongVarBinary:
        // Refused before looking at the text, so an empty entry cannot set a binary column to Null
        // either.
        return abgelehnt(binaer_meldung(spalte));
    default:
        // Text columns and type codes not named above take the text untrimmed; an empty one stays
        // an empty text.
        return QVariant(text);
    }
}

QString ganzzahl_meldung(const QString &spalte, const QString &text)
{
    return QStringLiteral("Im Feld \"") + spalte + QStringLiteral("\" steht \"") + text.trimmed()
        + QStringLiteral("\". Bitte geben Sie dort eine ganze Zahl wie 12 ein.");
}

QString uhrzeit_meldung(const QString &spalte, const QString &text)
{
    return QStringLiteral("Im Feld \"") + spalte + QStringLiteral("\" steht \"") + text.trimmed()
        + QStringLiteral("\". Bitte geben Sie dort eine Uhrzeit wie 13:45 ein.");
}

QString wahrheitswert_meldung(const QString &spalte, const QString &text)
{
    return QStringLiteral("Im Feld \"") + spalte + QStringLiteral("\" steht \"") + text.trimmed()
        + QStringLiteral("\". Bitte geben Sie dort Wahr oder Falsch ein.");
}

QString binaer_meldung(const QString &spalte)
{
    return QStringLiteral("Das Feld \"") + spalte
        + QStringLiteral("\" enthält Binärdaten und kann hier nicht geändert werden.");
}

namespace {

// The audit line before a change; when it cannot be written the change stays undone.
bool protokolliert(const QString &was, qint64 zeilen)
{
    if (eingriff::protokollieren(was, zeilen))
        return true;
    forms::MsgBox(nicht_protokolliert_meldung, forms::vbExclamation, titel);
    return false;
}

// The rows of a listed table; -1 when they cannot be counted.
qint64 zeilen_in(const QString &tabelle)
{
    Public::StilleFehler still;
    const QString n = Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle);
    bool ok = false;
    const qint64 zahl = n.toLongLong(&ok);
    // A failed count does not hold up the change: an answer that is no number becomes -1, and the
    // audit line is written with that.
    return ok ? zahl : -1;
}

} // namespace

// uebergabe_ is declared before filter_ and so is initialised first; the test has to read the
// member, because the parameter has already been moved from. Without a table the filter is
// dropped, and leeren and tabelle_loeschen count on that, as they apply none.
Explorer::Explorer(QString uebergabe, Zeilenfilter filter)
    : uebergabe_(std::move(uebergabe))
    , filter_(uebergabe_.isEmpty() ? Zeilenfilter {} : std::move(filter))
{ }

// The previous state is cleared first, so after a failed load tabelle_ is empty and darf_aendern
// refuses every change.
bool Explorer::laden(const Ansicht &ansicht)
{
    zeilen_ = ado::Recordset();
    meldung_.clear();
    tabelle_.clear();
    nur_lesen_ = false;
    QString sql;
    QVariantList werte;
    if (!vorgemerkt_.isEmpty()) {
        // Taken out as it is read, so the SELECT runs once and the following load shows the table
        // of the view again.
        sql = std::exchange(vorgemerkt_, QString());
        nur_lesen_ = true;
    } else {
        // No table chosen is not an error: the grid stays empty and no message is set.
        if (ansicht.tabelle.trimmed().isEmpty())
            return true;
        try {
            verzeichnis_ = Public::Spaltenverzeichnis::lesen({ansicht.tabelle.trimmed()});
        } catch (const ado::Error &) {
            // With an empty listing no name is found, so abfrage_bauen refuses the table and its
            // message reaches the user instead of the exception.
            verzeichnis_ = {};
        }
        Abfrage a = abfrage_bauen(verzeichnis_, ansicht, filter_);
        if (a.sql.isEmpty()) {
            meldung_ = a.meldung;
            return false;
        }
        sql = a.sql;
        werte = a.werte;
    }
    {
        // The explorer says itself what failed.
        Public::StilleFehler still;
        Public::Datenbank_Multi_Abfrage(sql, werte);
    }
    // The query leaves its result in a shared recordset, and a state other than open is how
    // failure shows here. The result is taken over at once, before another query can use that
    // recordset.
    if (Public::Multi_Abfrage_Recordset.State() != ado::adStateOpen) {
        // Otherwise status would go on speaking of an SQL result although no rows are shown.
        nur_lesen_ = false;
        meldung_ = abfrage_fehler_meldung;
        return false;
    }
    zeilen_ = Public::Multi_Abfrage_Recordset;
    // Set only after the query has succeeded, since a non-empty name is what opens the table for
    // changes. The lookup finds the name because abfrage_bauen has already found it in the same
    // listing.
    if (!nur_lesen_)
        tabelle_ = *verzeichnis_.tabelle(ansicht.tabelle);
    return true;
}

// The order of the tests matters: a SELECT leaves first and needs no support mode, and the audit
// line comes last, so a refused command writes none. After Sql::laden the caller still has to call
// laden.
Explorer::Sql Explorer::sql_ausfuehren(const QString &sql)
{
    if (!sql_box())
        return Sql::abgelehnt;
    if (ist_select(sql)) {
        vorgemerkt_ = sql;
        return Sql::laden;
    }
    if (!support_) {
        forms::MsgBox(nur_select_meldung, forms::vbInformation, {});
        return Sql::abgelehnt;
    }
    // Searches the whole text in any letter case, so the name also counts inside a quoted value. A
    // SELECT never gets this far.
    if (sql.contains(eingriff::tabelle, Qt::CaseInsensitive)) {
        forms::MsgBox(protokoll_gesperrt_meldung, forms::vbExclamation, titel);
        return Sql::abgelehnt;
    }
    // The -1 stands for an unknown number of rows, as a free command does not tell beforehand how
    // many it will touch.
    if (!protokolliert(QStringLiteral("Freier SQL-Befehl im Datenbank-Explorer: ") + sql, -1))
        return Sql::abgelehnt;
    return Public::Datenbank_schreiben(sql).isEmpty() ? Sql::ausgefuehrt : Sql::fehlgeschlagen;
}

bool Explorer::darf_aendern() const
{
    return !nur_lesen_ && !tabelle_.isEmpty() && !eingriff::ist_protokolltabelle(tabelle_);
}

// The filter's column is locked too: a new value there would move the row out of the set that was
// handed over.
bool Explorer::geschuetzt(const QString &spalte) const
{
    return geschuetzte_spalte(spalte)
        || (filter_.aktiv() && spalte.trimmed().compare(filter_.spalte, Qt::CaseInsensitive) == 0);
}

QString Explorer::filterbedingung() const
{
    if (!filter_.aktiv())
        return {};
    return QStringLiteral(" AND ") + verzeichnis_.spalte(filter_.spalte).value_or(filter_.spalte)
        + QStringLiteral(" = ?");
}

// Asks the database afresh, because the row may have been changed or deleted since the grid was
// loaded. Anything but a count of 1 refuses, as does a filter column that the listing does not
// know.
bool Explorer::im_filter(qint64 zeile)
{
    if (!filter_.aktiv())
        return true;
    if (verzeichnis_.spalte(filter_.spalte)
        && Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle_
                                         + QStringLiteral(" WHERE ID = ?") + filterbedingung(),
                                     {zeile, filter_.wert})
            == QLatin1String("1"))
        return true;
    forms::MsgBox(nicht_im_filter_meldung, forms::vbExclamation, titel);
    return false;
}

bool Explorer::spalte_bearbeitbar(const QString &spalte) const
{
    if (!darf_aendern() || geschuetzt(spalte))
        return false;
    // Outside support mode the whole-database view still allows one thing: columns with
    // "Bezeichnung_" in their name, in tables with "language_" in theirs, both in exactly this
    // letter case.
    return aendern_erlaubt()
        || (tabelle_.contains(QLatin1String("language_"))
            && spalte.contains(QLatin1String("Bezeichnung_")));
}

// Empty for a column that is not locked as such but may not be edited in the present mode.
QString Explorer::status(const QString &spalte) const
{
    if (nur_lesen_)
        return nur_lesen_status;
    if (geschuetzt(spalte))
        return QStringLiteral("In der Spalte ") + spalte
            + QStringLiteral(" dürfen KEINE Änderungen vorgenommen werden!");
    if (spalte_bearbeitbar(spalte))
        return QStringLiteral("In der Spalte ") + spalte
            + QStringLiteral(" können Änderungen vorgenommen werden");
    return {};
}

// A bad ID, an unknown column or a locked one ends silently; a refused text, a row outside the
// filter or a missing audit line is told to the user.
bool Explorer::zelle_speichern(const QVariant &id, const QString &spalte, const QString &text)
{
    const std::optional<qint64> zeile = zeilen_id(id);
    const std::optional<QString> gelistet = verzeichnis_.spalte(spalte);
    if (!zeile || !gelistet || !spalte_bearbeitbar(*gelistet))
        return false;
    QString meldung;
    // A column without a known type is treated as text.
    const std::optional<QVariant> wert = wert_fuer_spalte(
        verzeichnis_.spaltentyp(*gelistet).value_or(ado::adWChar), *gelistet, text, &meldung);
    if (!wert) {
        forms::MsgBox(meldung, forms::vbExclamation, titel);
        return false;
    }
    if (!im_filter(*zeile))
        return false;
    // In the order of the placeholders: the new value for SET, then the ID, then the filter's
    // value.
    QVariantList werte = {*wert, *zeile};
    if (filter_.aktiv())
        werte << filter_.wert;
    // Written after all checks and before the UPDATE, so a refused edit leaves no line; a line can
    // remain for an UPDATE that then fails.
    if (!protokolliert(QStringLiteral("Datenbank-Explorer: ") + tabelle_
                           + QStringLiteral(", Spalte ") + *gelistet + QStringLiteral(" der Zeile ")
                           + QString::number(*zeile) + QStringLiteral(" geändert"),
                       1))
        return false;
    // The filter is repeated in the statement, so a row that left it after im_filter looked is not
    // changed. An empty return text means success.
    return Public::Datenbank_schreiben(
               QStringLiteral("UPDATE ") + tabelle_ + QStringLiteral(" SET ") + *gelistet
                   + QStringLiteral(" = ? WHERE ID = ?") + filterbedingung(),
               werte)
        .isEmpty();
}

bool Explorer::zeile_loeschen(const QVariant &id)
{
    const std::optional<qint64> zeile = zeilen_id(id);
    // The question comes last, so nobody is asked to confirm a delete that would be refused
    // anyway.
    if (!aendern_erlaubt() || !darf_aendern() || !zeile || !im_filter(*zeile)
        || !ja(QStringLiteral("Soll der aktuelle Datensatz gelöscht werden?")))
        return false;
    QVariantList werte = {*zeile};
    if (filter_.aktiv())
        werte << filter_.wert;
    if (!protokolliert(QStringLiteral("Datenbank-Explorer: ") + tabelle_
                           + QStringLiteral(", Zeile ") + QString::number(*zeile)
                           + QStringLiteral(" gelöscht"),
                       1))
        return false;
    return Public::Datenbank_schreiben(QStringLiteral("DELETE FROM ") + tabelle_
                                           + QStringLiteral(" WHERE ID = ?") + filterbedingung(),
                                       werte)
        .isEmpty();
}

bool Explorer::zeile_anlegen()
{
    if (!neu_erlaubt() || !darf_aendern())
        return false;
    std::optional<QString> spalte;
    QVariant wert;
    if (filter_.aktiv()) {
        spalte = verzeichnis_.spalte(filter_.spalte);
        wert = filter_.wert;
    } else {
        // An empty row: Null in its first column that may be typed into; ID and timestamp1
        // take their defaults.
        for (int i = 0; i < zeilen_.FieldCount() && !spalte; ++i)
            if (const auto s = verzeichnis_.spalte(zeilen_.Fields(i).Name()); s && !geschuetzt(*s))
                spalte = s;
    }
    // An INSERT needs at least one column to name. This ends it when the filter's column is not
    // listed, or when the table offers only protected columns.
    if (!spalte)
        return false;
    return Public::Datenbank_schreiben(QStringLiteral("INSERT INTO ") + tabelle_
                                           + QStringLiteral(" (") + *spalte
                                           + QStringLiteral(") VALUES (?)"),
                                       {wert})
        .isEmpty();
}

bool Explorer::leeren()
{
    if (!tabelle_aendern_erlaubt() || !darf_aendern()
        || !ja(QStringLiteral("Sollen alle Datensätze der aktuellen Tabelle gelöscht werden?")))
        return false;
    // zeilen_in runs before the DELETE, while there are still rows to count for the audit line.
    if (!protokolliert(QStringLiteral("Datenbank-Explorer: ") + tabelle_
                           + QStringLiteral(" geleert"),
                       zeilen_in(tabelle_)))
        return false;
    return Public::Datenbank_schreiben(QStringLiteral("DELETE FROM ") + tabelle_).isEmpty();
}

bool Explorer::tabelle_loeschen()
{
    if (!tabelle_aendern_erlaubt() || !darf_aendern()
        || !ja(QStringLiteral("Soll die gesamte Tabelle gelöscht werden?")))
        return false;
    if (!protokolliert(QStringLiteral("Datenbank-Explorer: Tabelle ") + tabelle_
                           + QStringLiteral(" gelöscht"),
                       zeilen_in(tabelle_)))
        return false;
    const bool geloescht =
        Public::Datenbank_schreiben(QStringLiteral("Drop table ") + tabelle_).isEmpty();
    // Asked whether or not the drop succeeded; the result returned below tells of the drop alone.
    if (ja(QStringLiteral(
            "Sollen die Datenbanken nach der Änderung neu geprüft und aufgebaut werden?"))) {
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
        Datenbank_Update::datenbank_aktualisieren();
    }
    return geloescht;
}

std::optional<Exportaufruf> Explorer::exportaufruf(const Ansicht &ansicht) const
{
    if (ansicht.tabelle.trimmed().isEmpty())
        return std::nullopt;
    // Uses the listing read by the last laden, so a table typed since then but not yet loaded
    // gives no export.
    const Abfrage a = abfrage_bauen(verzeichnis_, ansicht, filter_);
    if (a.sql.isEmpty())
        return std::nullopt;
    const QString fenster = QStringLiteral("datenbank_explorer");
    // Without a search the export takes every row, as the designer orders them.
    if (a.werte.isEmpty())
        return Exportaufruf {fenster, *verzeichnis_.tabelle(ansicht.tabelle),
                             true,    QStringLiteral(" where id > 0 "),
                             {},      fenster};
    // With a filter or a search the condition holds placeholders, so its values must go along in
    // the same order; here the sort order is passed on too.
    return Exportaufruf {
        fenster, *verzeichnis_.tabelle(ansicht.tabelle), true, a.bedingung, a.werte, fenster};
}

} // namespace tabellen_explorer
