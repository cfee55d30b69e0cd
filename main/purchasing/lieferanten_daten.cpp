/*
 * Builds list queries over the supplier table Lieferanten and checks, stores, deletes and reads
 * its rows. The window's fields travel as a map from field number to text, and feldspalten ties
 * each number to its column for both checking and storing. speichern runs eingabe_abgelehnt before
 * it builds a statement, and its later conversion of the minimum order value relies on that.
 * speichern and loeschen return an empty text on success and a message otherwise, while
 * nummer_vorschlagen and lieferant_lesen let database errors reach the caller. Each database
 * access opens its own connection.
 */
#include "main/purchasing/lieferanten_daten.h"

#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <variant>

namespace lieferanten {

namespace {

// The columns a list may show. Column names go into the SQL text and cannot be bound as values, so
// listenabfrage accepts only these; asking for SYNC_passwort, for example, gives no query.
const QStringList &ld_alle_spalten()
{
    static const QStringList s = {
        QStringLiteral("ID"),
        QStringLiteral("Lieferant_Nr"),
        QStringLiteral("Anrede"),
        QStringLiteral("Name"),
        QStringLiteral("Strasse"),
        QStringLiteral("PLZ"),
        QStringLiteral("Ort"),
        QStringLiteral("Land"),
        QStringLiteral("Tel1"),
        QStringLiteral("Tel2"),
        QStringLiteral("mobil"),
        QStringLiteral("Fax"),
        QStringLiteral("E_Mail"),
        QStringLiteral("Lieferant_Info1"),
        QStringLiteral("Lieferant_Info2"),
        QStringLiteral("Lieferant_Info3"),
        QStringLiteral("Bundesland"),
    };
    return s;
}

// Case is ignored, so "name" is accepted for "Name" and goes into the statement as the caller
// spelled it.
bool ld_enthalten(const QStringList &liste, const QString &wert)
{
    return liste.contains(wert, Qt::CaseInsensitive);
}

// The result must never be empty, because the callers return it where an empty text means success;
// hence the substitute "Fehler".
QString ld_fehler(const ado::Error &f, const QString &wo)
{
    Public::fehler_protokollieren(f.number, f.description, wo);
    return f.description.isEmpty() ? QStringLiteral("Fehler") : f.description;
}

} // namespace

// QMap iterates by ascending key, not in the order written here, so checks and statements run
// through fields 0, 1, 2 and so on. A new field also needs its label under the same number in
// feldbezeichnung and, if it is not plain text, its own branch in eingabe_abgelehnt and speichern.
const QMap<int, QString> &feldspalten()
{
    static const QMap<int, QString> m = {
        {0, QStringLiteral("Lieferant_Nr")},
        {15, QStringLiteral("Ku_Nr")},
        {1, QStringLiteral("Anrede")},
        {2, QStringLiteral("Name")},
        {3, QStringLiteral("Strasse")},
        {14, QStringLiteral("PLZ")},
        {4, QStringLiteral("Ort")},
        {5, QStringLiteral("Tel1")},
        {6, QStringLiteral("Tel2")},
        {7, QStringLiteral("mobil")},
        {8, QStringLiteral("Fax")},
        {9, QStringLiteral("E_Mail")},
        {10, QStringLiteral("Lieferant_Info1")},
        {11, QStringLiteral("Lieferant_Info2")},
        {12, QStringLiteral("Lieferant_Info3")},
        {13, QStringLiteral("Mindest_Bestell_Wert")},
        {16, QStringLiteral("SYNC_ZugangID")},
        {17, QStringLiteral("SYNC_server")},
        {18, QStringLiteral("SYNC_user")},
        {19, QStringLiteral("SYNC_passwort")},
        {20, QStringLiteral("SYNC_DB")},
        {21, QStringLiteral("SYNC_Methode")},
    };
    return m;
}

const QStringList &suchspalten_verwaltung()
{
    static const QStringList s = {QStringLiteral("Lieferant_Nr"), QStringLiteral("Name"),
                                  QStringLiteral("E_Mail"), QStringLiteral("Ort")};
    return s;
}

// Extends the columns of suchspalten_verwaltung, so a column added there becomes searchable here
// too.
const QStringList &suchspalten_suche()
{
    static const QStringList s = suchspalten_verwaltung()
        + QStringList {QStringLiteral("Bundesland"), QStringLiteral("Land"), QStringLiteral("ID")};
    return s;
}

// Returns no value when a column is not permitted. Showing ID and Name with "Bonn" searched in Ort
// gives "SELECT ID, Name FROM Lieferanten WHERE Ort LIKE ? ORDER BY Name" with the value "%Bonn%".
// The values must be appended in the order of their question marks.
std::optional<Anweisung> listenabfrage(const Listenabfrage &a, const QStringList &erlaubt)
{
    for (const QString &s : a.spalten)
        if (!ld_enthalten(ld_alle_spalten(), s))
            return std::nullopt;
    Anweisung ergebnis;
    ergebnis.sql = QStringLiteral("SELECT %1 FROM Lieferanten WHERE ").arg(a.spalten.join(", "));
    const QString wort = a.suchwort.trimmed();
    // A given ID overrides search word and date range, neither of which is then looked at or
    // checked.
    if (a.nur_id > 0) {
        ergebnis.sql += QStringLiteral("ID = ? ORDER BY Name");
        ergebnis.werte << a.nur_id;
        return ergebnis;
    }
    if (!wort.isEmpty()) {
        if (!ld_enthalten(erlaubt, a.suchspalte))
            return std::nullopt;
        ergebnis.sql += a.suchspalte + QStringLiteral(" LIKE ?");
        ergebnis.werte << QString(QStringLiteral("%") + wort + QStringLiteral("%"));
    } else {
        // Gives WHERE a condition when there is no search word, so that the date range can follow
        // with AND. It also keeps a row with ID 0 out of the list.
        ergebnis.sql += QStringLiteral("ID <> 0");
    }
    // The range applies only when both dates are valid; with one of them missing the list is not
    // limited by date.
    if (!a.datumsspalte.isEmpty() && a.von.isValid() && a.bis.isValid()) {
        if (a.datumsspalte != datumsspalte)
            return std::nullopt;
        ergebnis.sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(datumsspalte);
        // Both end days count in full: 1 to 3 March runs from the 1st at 00:00:00 to the 3rd at
        // 23:59:59.
        ergebnis.werte << QDateTime(a.von, QTime(0, 0)) << QDateTime(a.bis, QTime(23, 59, 59));
    }
    ergebnis.sql += QStringLiteral(" ORDER BY Name");
    return ergebnis;
}

// A highest ID of 41 proposes 42. MAX over an empty table still returns one row, holding NULL,
// which leads to 1. Nothing is reserved, so two callers can get the same proposal before either
// stores.
qint64 nummer_vorschlagen()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    const QVariant w =
        v.Execute(QStringLiteral("SELECT MAX(ID) FROM Lieferanten")).Fields(0).Value();
    return (w.isNull() ? 0 : w.toLongLong()) + 1;
}

// The label that refusal messages show for a field; an unknown number gives an empty text.
QString feldbezeichnung(int feld)
{
    static const QMap<int, QString> m = {
        {0, QStringLiteral("Lieferant Nummer")},
        {15, QStringLiteral("Kunden Nummer")},
        {1, QStringLiteral("Anrede")},
        {2, QStringLiteral("Name")},
        {3, QStringLiteral("Strasse")},
        {14, QStringLiteral("PLZ")},
        {4, QStringLiteral("Ort")},
        {5, QStringLiteral("Telefon 1")},
        {6, QStringLiteral("Telefon 2")},
        {7, QStringLiteral("mobil")},
        {8, QStringLiteral("Fax")},
        {9, QStringLiteral("E-Mail")},
        {10, QStringLiteral("Info 1")},
        {11, QStringLiteral("Info 2")},
        {12, QStringLiteral("Info 3")},
        {13, QStringLiteral("Mindest Bestellwert")},
        {16, QStringLiteral("Lieferant Online Server Kennung")},
        {17, QStringLiteral("Server")},
        {18, QStringLiteral("Benutzer")},
        {19, QStringLiteral("Passwort")},
        {20, QStringLiteral("Datenbank ID")},
        {21, QStringLiteral("Verbindungsart für Datenaustausch:")},
    };
    return m.value(feld);
}

namespace {

// What the column of the minimum order value (Integer) holds.
constexpr qint64 mindestwert_hoechstens = 2147483647;

// The minimum order value as stored: none for an empty box, else a whole amount.
std::variant<QVariant, QString> mindestwert_lesen(const QString &text)
{
    // An empty QVariant means that no minimum is set, which differs from a typed 0.
    if (text.trimmed().isEmpty())
        return QVariant();
    const QString feld = feldbezeichnung(feld_mindest_bestellwert);
    const std::optional<text::Currency> wert = eingabe::zahl_lesen(text);
    // Currency counts in ten-thousandths, so 25 is 250000 here and the limit is scaled by 10000 to
    // match. The limit is a 64-bit constant, which keeps that product from overflowing.
    if (!wert || wert->tenThousandths() < 0
        || wert->tenThousandths() > mindestwert_hoechstens * 10000)
        return eingabe::zahlenfeld_meldung(feld, text, 0, double(mindestwert_hoechstens));
    // "12,50" is 125000 ten-thousandths and leaves a remainder of 5000, so it is refused rather
    // than rounded; "12" leaves none and is stored as 12.
    if (wert->tenThousandths() % 10000 != 0)
        return QStringLiteral("Im Feld \"") + feld + QStringLiteral("\" steht \"") + text.trimmed()
            + QStringLiteral("\". Dort werden nur ganze Beträge ohne Nachkommastellen "
                             "gespeichert. Bitte geben Sie einen ganzen Betrag ein.");
    return QVariant(wert->tenThousandths() / 10000);
}

// The width of a text column of Lieferanten (the same on both kinds); 0 for one that is no text.
int spaltenbreite(const QString &spalte)
{
    // The width comes from the schema description, not from the database. An unknown column gives
    // 0, which eingabe_abgelehnt takes as no limit.
    const schema::Spalte *s = schema::spalte_finden(pruef_DB_Lieferanten::tabellen(),
                                                    QStringLiteral("Lieferanten"), spalte);
    return s ? schema::textbreite(s->access) : 0;
}

} // namespace

// Returns the message for the first field that fails, in field-number order, or nothing when all
// can be stored. A field absent from the map counts as empty.
std::optional<QString> eingabe_abgelehnt(const QMap<int, QString> &felder)
{
    for (auto it = feldspalten().cbegin(); it != feldspalten().cend(); ++it) {
        // Measured after trimming because speichern also stores the trimmed text; trailing spaces
        // alone never cause a refusal.
        const QString text = felder.value(it.key()).trimmed();
        if (it.key() == feld_mindest_bestellwert) {
            const std::variant<QVariant, QString> wert = mindestwert_lesen(text);
            if (const QString *meldung = std::get_if<QString>(&wert))
                return *meldung;
            continue;
        }
        // The password is stored in the secret store's form, not as typed.
        const int breite = it.key() == feld_passwort ? 0 : spaltenbreite(it.value());
        if (breite > 0 && text.size() > breite)
            return QStringLiteral("Im Feld \"") + feldbezeichnung(it.key())
                + QStringLiteral("\" stehen %1 Zeichen. Gespeichert werden können dort "
                                 "höchstens %2 Zeichen. Bitte kürzen Sie den Text.")
                      .arg(text.size())
                      .arg(breite);
    }
    return std::nullopt;
}

namespace {

// Returns the column exactly as stored, not decrypted; a missing row gives an empty text. A
// database error passes to speichern, which catches it.
QString gespeichertes_passwort(qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT SYNC_passwort FROM Lieferanten WHERE ID = ?"), {id});
    return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
}

} // namespace

// An id of 0 inserts a new supplier, any other id updates that row. Columns and values are
// collected in step first, then one statement writes them all.
QString speichern(QMap<int, QString> felder, qint64 id)
{
    // Must stay ahead of the loop below: it ensures that mindestwert_lesen yields a value there
    // and not a message, without which std::get would throw.
    if (const std::optional<QString> abgelehnt = eingabe_abgelehnt(felder))
        return *abgelehnt;
    const Public::Geheimnisspeicher speicher = Public::Geheimnisspeicher::programm();
    QStringList spalten;
    QVariantList werte;
    try {
        for (auto it = feldspalten().cbegin(); it != feldspalten().cend(); ++it) {
            if (it.key() == feld_passwort) {
                // Unlike the other fields the password is not trimmed, so spaces at its ends are
                // kept.
                const QString text = felder.value(it.key());
                // Never read back into the window: an empty field keeps the stored one, and an
                // old clear one is encrypted now.
                const std::optional<QString> wert = speicher.speicherform(
                    text, id == 0, id == 0 ? QString() : gespeichertes_passwort(id));
                // Without a value the column is left out of the statement altogether, so an update
                // does not touch the stored password.
                if (wert) {
                    spalten << it.value();
                    werte << *wert;
                }
                continue;
            }
            spalten << it.value();
            // Texts as typed: "L-100" is a supplier number, 01067 a post code.
            const QString text = felder.value(it.key()).trimmed();
            if (it.key() == feld_mindest_bestellwert)
                werte << std::get<QVariant>(mindestwert_lesen(text));
            else
                werte << text;
        }
    } catch (const std::runtime_error &e) {
        // Nothing has been written at this point, since the statement is sent only after all
        // values are ready.
        const QString text = QString::fromUtf8(e.what());
        qWarning("Lieferanten.Datensatz_speichern: %s", qPrintable(text));
        return text;
    } catch (const ado::Error &f) {
        return ld_fehler(f, QStringLiteral("Lieferanten.Datensatz_speichern"));
    }
    QString sql;
    // The ID is not among the columns, so the database has to supply it. Three columns would give
    // three question marks, in the order of the values.
    if (id == 0) {
        sql = QStringLiteral("INSERT INTO Lieferanten (%1) VALUES (%2)")
                  .arg(spalten.join(QStringLiteral(", ")),
                       QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    } else {
        for (QString &s : spalten)
            s += QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE Lieferanten SET %1 WHERE ID = ?")
                  .arg(spalten.join(QStringLiteral(", ")));
        // Appended last because the question mark of the WHERE clause follows those of all the
        // columns.
        werte << id;
    }
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(sql, werte);
        return {};
    } catch (const ado::Error &f) {
        return ld_fehler(f, QStringLiteral("Lieferanten.Datensatz_speichern"));
    }
}

// An ID that no longer exists also counts as success, because the DELETE then simply matches no
// row.
QString loeschen(qint64 id)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("DELETE FROM Lieferanten WHERE ID = ?"), {id});
        return {};
    } catch (const ado::Error &f) {
        return ld_fehler(f, QStringLiteral("Lieferanten.loeschen"));
    }
}

// No value means there is no such supplier; a database error is not turned into that but reaches
// the caller.
std::optional<Lieferant> lieferant_lesen(qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID, ") + adressspalten.join(u", ")
                                      + QStringLiteral(" FROM Lieferanten WHERE ID = ?"),
                                  {id});
    if (rs.Eof())
        return std::nullopt;
    Lieferant l;
    l.id = rs.Fields(0).Value().toLongLong();
    // The ID takes field 0, so address column i is found in field i + 1. The SELECT is built from
    // the same adressspalten, which keeps names and values paired when that list changes.
    for (int i = 0; i < adressspalten.size(); ++i)
        l.adresse.insert(adressspalten[i], rs.Fields(i + 1).Value());
    // Taken from the address just read, so adressspalten must contain "Name" or the name stays
    // empty.
    l.name = l.adresse.value(QStringLiteral("Name")).toString();
    return l;
}

} // namespace lieferanten
