/*
 * Loads, saves and deletes the rows of table Mandanten, checks their passwords and hands out
 * company numbers. The field index in mandant_felder ties together a column, the typed text in
 * MandantFelder and the label in feldprotokoll, so loading, saving and the audit line all walk the
 * same list. The `geladen` values from mandant_lesen have to come back into mandant_speichern,
 * which uses them to notice a row changed since. Saving and deleting first ask
 * mandantenrecht_fehlt, then write the audit line and the change in one transaction.
 * mandant_loeschen does not look for business data itself; mandant_loeschen_pruefen does, and has
 * to be asked before.
 */
#include "main/people/mandant_datensatz.h"

#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/kennwort_hash.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QHash>
#include <cmath>
#include <utility>

namespace people {

namespace {

const QString mandant_modul = QStringLiteral("Mandatenverwaltung");

void mandant_protokollieren(const ado::Error &e, const QString &was)
{
    Public::fehler_protokollieren(e.number, was + QStringLiteral(": ") + e.description,
                                  mandant_modul);
}

// Ignores case, so "Kassenbuch3" is also found where the database lists it as "kassenbuch3".
bool mandant_hat_tabelle(const QStringList &tabellen, const QString &name)
{
    for (const QString &t : tabellen)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Asks the engine for the table's columns, so mandant_loeschen_pruefen calls it only for a table
// it has already found.
bool mandant_hat_spalte(ado::Connection &verbindung, const QString &tabelle, const QString &spalte)
{
    for (const ado::ColumnInfo &c : verbindung.engine().columns(tabelle))
        if (c.name.compare(spalte, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Null counts as 0. Where a 0 would open something, as in mandantenrecht_fehlt, the caller has to
// test for Null first.
qint64 mandant_zahl(const QVariant &wert)
{
    return wert.isNull() ? 0 : wert.toLongLong();
}

const QString mandantenrecht = QStringLiteral("PW_Mandantenverwaltung");

// How the audit line names a field (as the window does), and whether it shows the old and the
// new value: the number, the addresses, the bank account and the tax number do; contact, card,
// mail, online and the passwords are only named.
struct Feldprotokoll
{
    QString name;
    bool mit_werten = false;
};

// Built once, on the first call, and keyed by the index of mandant_felder. A field added there
// needs an entry here too: a missing one yields an empty name without values, and the audit line
// would then report a change without saying of what. Progr_PW has no entry because
// aenderungen_text words the password itself.
const QHash<int, Feldprotokoll> &feldprotokoll()
{
    static const QHash<int, Feldprotokoll> felder = [] {
        QHash<int, Feldprotokoll> f;
        const auto werte = [&f](int index, const char *name) {
            f.insert(index, {QString::fromUtf8(name), true});
        };
        const auto name = [&f](int index, const char *name) {
            f.insert(index, {QString::fromUtf8(name), false});
        };
        werte(0, "Mandant Nummer");
        werte(1, "Anrede");
        werte(2, "Name");
        werte(57, "Name2");
        werte(3, "Strasse");
        werte(53, "PLZ");
        werte(4, "Ort");
        werte(41, "Bundesland");
        werte(42, "Land");
        werte(14, "Lieferanschrift Anrede");
        werte(15, "Lieferanschrift Name");
        werte(58, "Lieferanschrift Name2");
        werte(16, "Lieferanschrift Strasse");
        werte(54, "Lieferanschrift PLZ");
        werte(17, "Lieferanschrift Ort");
        werte(43, "Lieferanschrift Bundesland");
        werte(44, "Lieferanschrift Land");
        werte(37, "Bankname");
        werte(38, "Konto-Nr.");
        werte(39, "BLZ");
        werte(40, "Kontoinhaber");
        werte(46, "IBAN");
        werte(48, "BIC");
        werte(47, "Steuernummer");
        name(5, "Telefon 1");
        name(6, "Telefon 2");
        name(7, "mobil");
        name(8, "Fax");
        name(9, "E-Mail");
        name(18, "Lieferanschrift Telefon 1");
        name(19, "Lieferanschrift Telefon 2");
        name(20, "Lieferanschrift mobil");
        name(21, "Lieferanschrift Fax");
        name(22, "Lieferanschrift E-Mail");
        name(10, "Info 1");
        name(11, "Info 2");
        name(12, "Info 3");
        name(13, "Geburtsdatum");
        name(23, "Internet");
        name(24, "FTP Adresse");
        name(25, "SSH Adresse");
        name(26, "Telnet Adresse");
        name(27, "IP Adresse");
        name(28, "Rechnername");
        name(29, "Login Name");
        name(30, "Login PW");
        name(31, "Status");
        name(49, "Postausgang Server");
        name(55, "Authentifizierung");
        name(50, "E-Mail Benutzername");
        name(51, "E-Mail Passwort");
        name(56, "Abs.E-Mail Adresse");
        name(32, "Kreditkarten-Nr.");
        name(33, "Kreditkarteninstitut");
        name(34, "Kreditkarte gültig bis");
        name(35, "Kreditkartenlimit");
        name(36, "Karteninhaber");
        name(45, "Firmenlogo");
        name(63, "Verbindungsart Online Server");
        name(59, "Online Server");
        name(60, "Online Server Benutzer");
        name(61, "Online Server Passwort");
        name(62, "Online Server Datenbank ID");
        return f;
    }();
    return felder;
}

// Empty and Null are the same to the user.
bool gleicher_feldwert(const QVariant &a, const QVariant &b)
{
    const bool a_leer = a.isNull() || a.toString().isEmpty();
    const bool b_leer = b.isNull() || b.toString().isEmpty();
    // When one side is empty, the two are equal only if the other is empty as well: Null and ""
    // match, Null and "0" do not.
    if (a_leer || b_leer)
        return a_leer == b_leer;
    // The window delivers texts while the row holds typed values; comparing the texts as well lets
    // a stored number 5 match a typed "5".
    return Public::gleicher_wert(a, b) || a.toString() == b.toString();
}

// The quotes keep an empty value visible in the audit line, as in Ort: "" → "Ulm".
QString feldwert_text(const QVariant &wert)
{
    return QLatin1Char('"') + forms::RecordSource::displayText(wert) + QLatin1Char('"');
}

// Gives for example: Nr. 12 "Muster" (ID 5). The ID is included because the number and the name
// can be edited, while the ID stays.
QString mandant_benennen(const QVariant &nr, const QVariant &name, qint64 id)
{
    return QStringLiteral("Nr. ") + forms::RecordSource::displayText(nr) + QStringLiteral(" ")
        + feldwert_text(name) + QStringLiteral(" (ID ") + QString::number(id) + QLatin1Char(')');
}

// What a save of a stored company changed, from the row as stored before (`alt`) and what the
// save writes (`neu`); "" when nothing. `felder` are the typed texts: the passwords are judged by
// them, as their stored forms change without a change of the password (a new encryption).
QString aenderungen_text(const Public::Spaltenwerte &alt, const Public::Spaltenwerte &neu,
                         const MandantFelder &felder, const Kennwortaenderung &kennwort)
{
    // Two lists, joined at the end: changes written out in full, then the fields that are only
    // named. A result may read: Ort: "Ulm" → "Bonn"; Kennwort geändert; außerdem geändert: Telefon
    // 1, Fax.
    QStringList mit_werten;
    QStringList genannt;
    for (const MandantFeld &f : mandant_felder()) {
        // A column absent from `neu` is not written by this save, for example a secret kept as
        // stored, so it cannot have changed. The company password is handled after the loop.
        if (f.index == feld_kennwort || !neu.contains(f.spalte))
            continue;
        const QVariant vorher = alt.value(f.spalte);
        const Feldprotokoll p = feldprotokoll().value(f.index);
        bool geaendert = false;
        // Compares the readable text of the stored mail password with the typed one, since the
        // stored forms may differ for the same password.
        if (f.index == feld_mail_passwort)
            geaendert = Public::mailpasswort_lesen(vorher.toString()).text != felder.value(f.index);
        else if (f.index == feld_sync_passwort)
            geaendert = !felder.value(f.index).isEmpty();
        else
            geaendert = !gleicher_feldwert(vorher, neu.value(f.spalte));
        if (!geaendert)
            continue;
        if (p.mit_werten)
            mit_werten << p.name + QStringLiteral(": ") + feldwert_text(vorher)
                    + QStringLiteral(" → ") + feldwert_text(neu.value(f.spalte));
        else
            genannt << p.name;
    }
    // Judged by the requested action, not by the column: replacing an old clear value by its hash
    // under `behalten` adds nothing here. Removing a password that was not there is not mentioned
    // either.
    const bool hatte_kennwort = !alt.value(QStringLiteral("Progr_PW")).toString().isEmpty();
    if (kennwort.art == Kennwortaenderung::setzen)
        mit_werten << (hatte_kennwort ? QStringLiteral("Kennwort geändert")
                                      : QStringLiteral("Kennwort gesetzt"));
    else if (kennwort.art == Kennwortaenderung::entfernen && hatte_kennwort)
        mit_werten << QStringLiteral("Kennwort entfernt");
    if (!genannt.isEmpty())
        mit_werten << QStringLiteral("außerdem geändert: ") + genannt.join(QStringLiteral(", "));
    return mit_werten.join(QStringLiteral("; "));
}

// The audit line in the caller's transaction; without it the change must not be made.
void mandant_eingriff(ado::Connection &verbindung, const QString &was)
{
    try {
        eingriff::protokollieren(verbindung, was, 1);
    } catch (const ado::Error &e) {
        // The cause goes to the error log here, because the error thrown next carries only the
        // general text for the user. Throwing takes the caller to its rollback, so the change is
        // not committed without its audit line.
        mandant_protokollieren(e, QStringLiteral("Eingriffsprotokoll: ") + was);
        throw ado::Error(e.number, eingriff::nicht_protokolliert_text());
    }
}

} // namespace

// Returns "" when the logged-on employee may manage the companies, else the text to show. A failed
// check refuses as well, so callers need to test only for an empty result.
QString mandantenrecht_fehlt()
{
    const QString nicht_pruefbar =
        QStringLiteral("Es konnte nicht geprüft werden, ob der angemeldete Mitarbeiter die "
                       "Mandanten verwalten darf. Es wurde nichts geändert.");
    const int bediener = pws_pruefen::aktueller_bediener();
    if (bediener <= 0) {
        // A first run (no employee stored at all) sets its company up before anybody can log on.
        try {
            ado::Connection verbindung;
            Public::verbindung_oeffnen(verbindung, true);
            ado::Recordset rs =
                verbindung.Execute(QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter"));
            // Only a count that was really read as 0 opens the way. A missing row or a Null falls
            // through to the request to log on, and a database error ends in the "not checkable"
            // text.
            if (!rs.Eof() && !rs.Fields(0).Value().isNull()
                && mandant_zahl(rs.Fields(0).Value()) == 0)
                return {};
        } catch (const ado::Error &e) {
            mandant_protokollieren(e, QStringLiteral("Mandantenrecht prüfen"));
            return nicht_pruefbar;
        }
        return QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie sich zuerst "
                              "über Ihren Mitarbeiter-Reiter an.");
    }
    switch (pws_pruefen::recht_lesen(bediener, mandantenrecht)) {
    case pws_pruefen::Recht::Offen:
    case pws_pruefen::Recht::Kennwort: // typed when the window opened
        return {};
    case pws_pruefen::Recht::Gesperrt:
        return QStringLiteral(
            "Die Mandanten darf nur der Inhaber der Datenbank verwalten und wer von ihm in der "
            "Mitarbeiterverwaltung ein Passwort für \"Mandantenverwaltung\" erhalten hat. Der "
            "angemeldete Mitarbeiter hat diese Berechtigung nicht.");
    // Leaves the switch for the same refusal as a failed count: a right that could not be read is
    // not treated as granted.
    case pws_pruefen::Recht::Fehler:
        break;
    }
    return nicht_pruefbar;
}

// The order matters for the audit line, which lists changes in this sequence; the indexes need not
// be consecutive. mandant_lesen fetches each column by name and mandant_speichern writes by it, so
// the names have to match those of table Mandanten.
const std::vector<MandantFeld> &mandant_felder()
{
    static const std::vector<MandantFeld> felder = {
        {0, QStringLiteral("Mandant_Nr")},
        {52, QStringLiteral("Progr_PW")},
        {1, QStringLiteral("Anrede")},
        {2, QStringLiteral("Name")},
        {57, QStringLiteral("Name2")},
        {3, QStringLiteral("Strasse")},
        {53, QStringLiteral("PLZ")},
        {4, QStringLiteral("Ort")},
        {5, QStringLiteral("Tel1")},
        {6, QStringLiteral("Tel2")},
        {7, QStringLiteral("mobil")},
        {8, QStringLiteral("Fax")},
        {9, QStringLiteral("E_Mail")},
        {10, QStringLiteral("Mandant_Info1")},
        {11, QStringLiteral("Mandant_Info2")},
        {12, QStringLiteral("Mandant_Info3")},
        {13, QStringLiteral("Geburtsdatum")},
        {14, QStringLiteral("Anrede_Liefer_Adr")},
        {15, QStringLiteral("Name_Liefer_Adr")},
        {58, QStringLiteral("Name2_Liefer_Adr")},
        {16, QStringLiteral("Strasse_Liefer_Adr")},
        {54, QStringLiteral("PLZ_Liefer_Adr")},
        {17, QStringLiteral("Ort_Liefer_Adr")},
        {18, QStringLiteral("Tel1_Liefer_Adr")},
        {19, QStringLiteral("Tel2_Liefer_Adr")},
        {20, QStringLiteral("mobil_Liefer_Adr")},
        {21, QStringLiteral("Fax_Liefer_Adr")},
        {22, QStringLiteral("E_Mail_Liefer_Adr")},
        {23, QStringLiteral("Internet")},
        {24, QStringLiteral("FTP")},
        {25, QStringLiteral("SSH")},
        {26, QStringLiteral("TELNET")},
        {27, QStringLiteral("IP")},
        {28, QStringLiteral("Rechner_Name")},
        {29, QStringLiteral("Login_Name")},
        {30, QStringLiteral("Login_PW")},
        {31, QStringLiteral("STATUS")},
        {49, QStringLiteral("E_Mail_MAIL_SERVER")},
        {55, QStringLiteral("E_Mail_MAIL_SERVER_AUTH")},
        {50, QStringLiteral("E_Mail_MAIL_BENUTZERNAME")},
        {51, QStringLiteral("E_Mail_MAIL_PASSWORT")},
        {56, QStringLiteral("E_Mail_MAIL_ABS_MAIL_ADR")},
        {32, QStringLiteral("Kreditkarte_Nr")},
        {33, QStringLiteral("Kreditkarte_Institut")},
        {34, QStringLiteral("Kreditkarte_gueltig_bis")},
        {35, QStringLiteral("Kreditkarte_Limit")},
        {36, QStringLiteral("Kreditkarte_Inhaber")},
        {37, QStringLiteral("Bankname")},
        {38, QStringLiteral("KTO")},
        {39, QStringLiteral("BLZ")},
        {40, QStringLiteral("Kto_Inhaber")},
        {46, QStringLiteral("IBAN")},
        {48, QStringLiteral("BIC")},
        {47, QStringLiteral("STEUERNR")},
        {41, QStringLiteral("Bundesland")},
        {42, QStringLiteral("Land")},
        {43, QStringLiteral("Bundesland_Liefer_Adr")},
        {44, QStringLiteral("Land_Liefer_Adr")},
        {45, QStringLiteral("Bild1")},
        {63, QStringLiteral("SYNC_Methode")},
        {59, QStringLiteral("SYNC_server")},
        {60, QStringLiteral("SYNC_user")},
        {61, QStringLiteral("SYNC_passwort")},
        {62, QStringLiteral("SYNC_DB")},
    };
    return felder;
}

QString mandant_nr_text(const QString &text)
{
    // Val reads the leading number and trunc cuts the fraction towards zero: "12a" gives "12",
    // "7.9" gives "7", and an empty text gives "0".
    const double wert = std::trunc(text::Val(text));
    return QString::number(qint64(wert));
}

// Brings the typed number and date into the form that is stored and shown. A date that cannot be
// read stays as typed, so that mandant_speichern can refuse it and quote it in the message; one of
// blanks only becomes "".
void felder_vorbereiten(MandantFelder &felder)
{
    felder[feld_mandant_nr] = mandant_nr_text(felder.value(feld_mandant_nr));
    const QString datum = felder.value(feld_geburtsdatum);
    if (const auto gelesen = eingabe::datum_lesen(datum))
        felder[feld_geburtsdatum] = text::dateText(*gelesen);
    else if (datum.trimmed().isEmpty())
        felder[feld_geburtsdatum] = QString();
}

QString sync_zugang_id(const QString &kundennummer, qint64 id)
{
    const QString nummer = QString::number(id);
    // Limits the whole to 15 characters: two underscores and the ID are set aside and the customer
    // number gets the rest. With ID 7 there are 15 - 2 - 1 = 12 places, so "1234567890123456"
    // becomes "_123456789012_7". The max with 0 is needed because left() returns the entire text
    // for a negative length.
    const qsizetype platz = std::max<qsizetype>(0, 15 - 2 - nummer.size());
    return QLatin1Char('_') + kundennummer.trimmed().left(platz) + QLatin1Char('_') + nummer;
}

// ID 0 inserts a new company, another ID changes that row. There are three outcomes: `fehler`
// holds a text when nothing was saved, `geaendert` is set when the row was changed since it was
// loaded, and otherwise `id` names the saved row.
Speicherergebnis mandant_speichern(qint64 id, const MandantFelder &felder,
                                   const Kennwortaenderung &kennwort, const QString &kundennummer,
                                   const Public::Spaltenwerte &geladen)
{
    Speicherergebnis ergebnis;
    const QString datum = felder.value(feld_geburtsdatum);
    const std::optional<QDate> geburtsdatum = eingabe::datum_lesen(datum);
    // datum_lesen yields nothing both for a blank and for an unreadable text. A blank one goes on
    // and is stored as Null; anything else is refused before the database is opened.
    if (!geburtsdatum && !datum.trimmed().isEmpty()) {
        ergebnis.fehler = eingabe::datumsfeld_meldung(QStringLiteral("Geburtsdatum"), datum);
        return ergebnis;
    }
    ado::Connection verbindung;
    // Tells the error handler whether BeginTrans has succeeded, so that it rolls back only a
    // transaction that was begun.
    bool transaktion = false;
    try {
        Public::verbindung_oeffnen(verbindung);
        ergebnis.fehler = mandantenrecht_fehlt();
        if (!ergebnis.fehler.isEmpty()) {
            Public::fehler_protokollieren(
                0, QStringLiteral("Mandant speichern verweigert: ") + ergebnis.fehler,
                mandant_modul, QStringLiteral("nein"));
            return ergebnis;
        }

        QString gespeichert_kennwort;
        QString gespeichert_sync;
        // A new company has no stored secrets to look up. For an existing one they are read
        // afresh, because mandant_lesen leaves both of these passwords out of what it returns.
        if (id > 0) {
            ado::Recordset rs = verbindung.Execute(
                QStringLiteral("SELECT Progr_PW, SYNC_passwort FROM Mandanten WHERE ID = ?"), {id});
            if (!rs.Eof()) {
                // The stored company password is needed only when it is to be kept, to see whether
                // it still has to be hashed. In the other cases it is about to be overwritten.
                if (kennwort.art == Kennwortaenderung::behalten)
                    gespeichert_kennwort = rs.Fields(0).Value().toString();
                gespeichert_sync = rs.Fields(1).Value().toString();
            }
        }

        // Holds the columns to write. Leaving a column out means it keeps its stored value, which
        // the three password branches below rely on.
        Public::Spaltenwerte werte;
        for (const MandantFeld &f : mandant_felder()) {
            const QString text = felder.value(f.index);
            if (f.index == feld_mandant_nr) {
                werte.insert(f.spalte, mandant_nr_text(text).toLongLong());
            } else if (f.index == feld_geburtsdatum) {
                werte.insert(f.spalte, geburtsdatum ? QVariant(*geburtsdatum) : QVariant());
            } else if (f.index == feld_kennwort) {
                // `setzen` stores a new hash, while `entfernen` and a new company without a
                // password store "". With `behalten`, a stored hash is left out of the write, as
                // hashing it again would make the password unusable.
                if (kennwort.art == Kennwortaenderung::setzen)
                    werte.insert(f.spalte, kennwort_hash(kennwort.neu));
                else if (kennwort.art == Kennwortaenderung::entfernen || id == 0)
                    werte.insert(f.spalte, QString());
                else if (!gespeichert_kennwort.isEmpty()
                         && !ist_kennwort_hash(gespeichert_kennwort))
                    werte.insert(
                        f.spalte,
                        kennwort_hash(gespeichert_kennwort)); // a value from before hashing
                // else kept as stored
            } else if (f.index == feld_mail_passwort) {
                // Shown as read back: unchanged, or unreadable and left empty, it stays.
                if (const std::optional<QString> w =
                        Public::Geheimnisspeicher::programm().speicherform(
                            text, id == 0, geladen.value(f.spalte).toString(),
                            Public::Geheimnisspeicher::Box::gezeigt))
                    werte.insert(f.spalte, *w);
            } else if (f.index == feld_sync_passwort) {
                // Never loaded into the window: an empty box keeps the stored one.
                if (const std::optional<QString> w =
                        Public::Geheimnisspeicher::programm().speicherform(text, id == 0,
                                                                           gespeichert_sync))
                    werte.insert(f.spalte, *w);
            } else {
                werte.insert(f.spalte, text);
            }
        }

        // Starts only after all values are ready: hashing and the secret store can fail with a
        // runtime_error, and that handler does no rollback.
        verbindung.BeginTrans();
        transaktion = true;
        if (id == 0) {
            id = Public::datensatz_einfuegen(verbindung, QStringLiteral("Mandanten"), werte);
            // SYNC_ZugangID contains the row's ID, which is known only after the insert, so it
            // takes a second statement. Both are in one transaction, so no other connection finds
            // the company committed without it.
            verbindung.Execute(
                QStringLiteral("UPDATE Mandanten SET SYNC_ZugangID = ? WHERE ID = ?"),
                {sync_zugang_id(kundennummer, id), id});
            mandant_eingriff(verbindung,
                             QStringLiteral("Mandant angelegt: ")
                                 + mandant_benennen(werte.value(QStringLiteral("Mandant_Nr")),
                                                    werte.value(QStringLiteral("Name")), id)
                                 + (kennwort.art == Kennwortaenderung::setzen
                                        ? QStringLiteral("; Kennwort gesetzt")
                                        : QString()));
        } else {
            // The row as it stands, locked until the commit, for the audit line's old values.
            QString sql = QStringLiteral("SELECT * FROM Mandanten WHERE ID = ?");
            // The locking clause is added only for the ODBC engine; other engines get the plain
            // SELECT.
            if (verbindung.engine().kind() == ado::EngineKind::Odbc)
                sql += QStringLiteral(" FOR UPDATE");
            ado::Recordset rs = verbindung.Execute(sql, {id});
            QStringList spalten;
            for (const MandantFeld &f : mandant_felder())
                spalten << f.spalte;
            // Taken before datensatz_aendern writes, as the old values could not be read from the
            // row afterwards.
            const Public::Spaltenwerte vorher = Public::spaltenwerte_aus(rs, spalten);
            // Worked out again at each save, so it follows a changed customer number. The column
            // is not in mandant_felder and therefore does not show up in the audit line.
            werte.insert(QStringLiteral("SYNC_ZugangID"), sync_zugang_id(kundennummer, id));
            const Public::Datensatzaenderung aenderung = Public::datensatz_aendern(
                verbindung, QStringLiteral("Mandanten"), id, geladen, werte);
            // Thrown rather than returned, so that the handler below does the rollback, the log
            // entry and the message in one place.
            if (aenderung.art == Public::Datensatzaenderung::Art::Geloescht)
                throw ado::Error(
                    ado::hr::Fail,
                    QStringLiteral("Der Mandant mit der ID %1 existiert nicht mehr.").arg(id));
            // Someone else's change wins: the rollback also releases the row lock, and the caller
            // learns of it through `geaendert` while `fehler` stays empty.
            if (aenderung.art == Public::Datensatzaenderung::Art::Geaendert) {
                verbindung.RollbackTrans();
                ergebnis.geaendert = true;
                return ergebnis;
            }
            // Empty when only a stored form changed, such as a first hash for an old clear
            // password; the save is then committed without an audit line. The line names the
            // company by its old number and name, since the new ones appear among the changes.
            const QString was = aenderungen_text(vorher, werte, felder, kennwort);
            if (!was.isEmpty())
                mandant_eingriff(verbindung,
                                 QStringLiteral("Mandant geändert: ")
                                     + mandant_benennen(vorher.value(QStringLiteral("Mandant_Nr")),
                                                        vorher.value(QStringLiteral("Name")), id)
                                     + QStringLiteral("; ") + was);
        }
        verbindung.CommitTrans();
        // Set only after the commit, so an ID in the result stands for a company that is really
        // stored.
        ergebnis.id = id;
    } catch (const ado::Error &e) {
        if (transaktion) {
            try {
                verbindung.RollbackTrans();
            } catch (const ado::Error &) {
                // The connection is gone; nothing was committed.
            }
        }
        mandant_protokollieren(e, QStringLiteral("Mandant speichern"));
        // `fehler` must not stay empty here, because an empty text would tell the caller that the
        // save succeeded.
        ergebnis.fehler =
            e.description.isEmpty() ? QStringLiteral("Unbekannter Fehler") : e.description;
    } catch (const std::runtime_error &e) {
        // The secret store: no key file, or it cannot be made (before the transaction).
        ergebnis.fehler = QString::fromUtf8(e.what());
        Public::fehler_protokollieren(0, QStringLiteral("Mandant speichern: ") + ergebnis.fehler,
                                      mandant_modul, QStringLiteral("nein"));
    }
    return ergebnis;
}

// Returns nothing both when the row does not exist and when reading failed; only the failure
// leaves an entry in the error log.
std::optional<MandantDaten> mandant_lesen(qint64 id)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset rs =
            verbindung.Execute(QStringLiteral("SELECT * FROM Mandanten WHERE ID = ?"), {id});
        if (rs.Eof())
            return std::nullopt;
        MandantDaten daten;
        for (const MandantFeld &f : mandant_felder()) {
            const QVariant wert = rs.Fields(f.spalte).Value();
            if (f.index == feld_kennwort) {
                // Only whether a password exists leaves this method; neither the hash nor an old
                // clear value is handed to the window.
                daten.kennwort_gesetzt = !wert.toString().isEmpty();
                daten.felder[f.index] = QString();
            } else if (f.index == feld_sync_passwort) {
                daten.felder[f.index] = QString(); // never shown
            } else if (f.index == feld_geburtsdatum) {
                daten.felder[f.index] = datum_anzeigen(wert);
            } else if (f.index == feld_mail_passwort) {
                // The readable password fills the box, and any message about reading it travels
                // separately. The stored form stays in `geladen`, where mandant_speichern needs it
                // to tell an untouched box from a new entry.
                const Public::Mailpasswort pw = Public::mailpasswort_lesen(wert.toString());
                daten.felder[f.index] = pw.text;
                daten.mail_passwort_meldung = pw.meldung;
            } else {
                daten.felder[f.index] = forms::RecordSource::displayText(wert);
            }
        }
        daten.sync_zugang_id = rs.Fields(QStringLiteral("SYNC_ZugangID")).Value().toString();
        QStringList spalten;
        // `geladen` holds the database values, not the display texts, as the basis for noticing a
        // change by someone else. The company and online passwords are left out, so they take no
        // part in that.
        for (const MandantFeld &f : mandant_felder())
            if (f.index != feld_kennwort && f.index != feld_sync_passwort)
                spalten << f.spalte;
        daten.geladen = Public::spaltenwerte_aus(rs, spalten);
        return daten;
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant lesen"));
        return std::nullopt;
    }
}

namespace {

// Keeps three cases apart: no value when the read failed, "" when there is no password or no such
// row, otherwise the stored text, which may be a hash or an old clear value.
std::optional<QString> mandant_gespeichertes_kennwort(qint64 id)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset rs =
            verbindung.Execute(QStringLiteral("SELECT Progr_PW FROM Mandanten WHERE ID = ?"), {id});
        return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant Kennwort lesen"));
        return std::nullopt;
    }
}

} // namespace

bool mandant_hat_kennwort(qint64 id)
{
    const auto gespeichert = mandant_gespeichertes_kennwort(id);
    return !gespeichert || !gespeichert->isEmpty(); // unreadable: ask, and refuse below
}

// A failed read refuses, and a company without a password accepts whatever is entered. Otherwise
// the entry has to match exactly, against the hash or against an old clear value.
bool mandant_kennwort_pruefen(qint64 id, const QString &eingabe)
{
    const auto gespeichert = mandant_gespeichertes_kennwort(id);
    if (!gespeichert)
        return false;
    if (gespeichert->isEmpty())
        return true;
    // Has to come before the comparison in clear, where the text of the hash itself would be
    // accepted as the password.
    if (ist_kennwort_hash(*gespeichert))
        return kennwort_pruefen(eingabe, *gespeichert);
    if (eingabe != *gespeichert)
        return false;
    // An older database keeps the password in clear: store its hash instead, unless it was
    // changed meanwhile. A failure is logged; the entry was right anyway.
    try {
        const QString hash = kennwort_hash(eingabe);
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // The old value in the WHERE clause makes this a no-op when another workstation has
        // meanwhile set a new password or already stored the hash.
        verbindung.Execute(
            QStringLiteral("UPDATE Mandanten SET Progr_PW = ? WHERE ID = ? AND Progr_PW = ?"),
            {hash, id, *gespeichert});
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant Kennwort ohne Hash"));
    } catch (const std::exception &e) {
        Public::fehler_protokollieren(
            0, QStringLiteral("Mandant Kennwort ohne Hash: ") + QString::fromLocal8Bit(e.what()),
            mandant_modul);
    }
    return true;
}

namespace {
qint64 vorgeschlagene_mandant_nr = 0; // handed out by the last "neu", until given back
} // namespace

Public::Nummer naechste_mandant_nr()
{
    // The number is remembered so that mandant_nr_zurueckgeben can return it without the caller
    // passing it in.
    const Public::Nummer nummer = Public::nummer_vergeben(Public::mandantennummern());
    vorgeschlagene_mandant_nr = nummer.wert;
    return nummer;
}

void mandant_nr_zurueckgeben()
{
    // exchange reads the number and sets it to 0 in one step, so the same number is not handed
    // back twice.
    Public::nummer_zurueckgeben(Public::mandantennummern(),
                                std::exchange(vorgeschlagene_mandant_nr, 0));
}

Loeschpruefung mandant_loeschen_pruefen(qint64 id, qint64 aktueller_mandant)
{
    Loeschpruefung p;
    // Decided first and without the database: the company being worked in cannot be deleted,
    // whether it has data or not.
    if (id == aktueller_mandant) {
        p.grund = Loeschpruefung::aktueller_mandant;
        return p;
    }
    static const QStringList geschaeftstabellen = {
        QStringLiteral("Rechnung"),       QStringLiteral("Lieferschein"),
        QStringLiteral("Verkauf"),        QStringLiteral("Angebote"),
        QStringLiteral("Auftraege"),      QStringLiteral("angebote_auftraege"),
        QStringLiteral("Terminkalender"), QStringLiteral("tickets"),
    };
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        const QStringList vorhanden = verbindung.engine().tables();
        for (const QString &t : geschaeftstabellen) {
            // Not every database needs to have all these tables or the column, so missing ones are
            // skipped. The order matters: the columns are asked for only once the table is known
            // to exist.
            if (!mandant_hat_tabelle(vorhanden, t)
                || !mandant_hat_spalte(verbindung, t, QStringLiteral("Mandant_ID")))
                continue;
            // The table name is joined into the text because a ? can stand only for a value; it
            // comes from the fixed list above.
            ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + t
                                                       + QStringLiteral(" WHERE Mandant_ID = ?"),
                                                   {id});
            if (!rs.Eof() && mandant_zahl(rs.Fields(0).Value()) > 0)
                p.tabellen << t;
        }
        // The company's own cash book and Z reports.
        for (const QString &stamm : {QStringLiteral("Kassenbuch"), QStringLiteral("ZBON")}) {
            // The ID is part of the table name: company 3 has Kassenbuch3 and ZBON3. Each row
            // there is the company's own, so the count needs no WHERE.
            const QString t = stamm + QString::number(id);
            if (!mandant_hat_tabelle(vorhanden, t))
                continue;
            ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + t);
            if (!rs.Eof() && mandant_zahl(rs.Fields(0).Value()) > 0)
                p.tabellen << t;
        }
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant Löschprüfung"));
        // A check that broke off must not look like "no data". `tabellen` may already hold some
        // names at this point, so callers should go by `grund`.
        p.grund = Loeschpruefung::nicht_pruefbar;
        return p;
    }
    if (!p.tabellen.isEmpty())
        p.grund = Loeschpruefung::hat_daten;
    return p;
}

// Returns "" on success, else the text to show. A row that is already gone counts as success,
// because the result is the one wanted.
QString mandant_loeschen(qint64 id)
{
    ado::Connection verbindung;
    bool transaktion = false;
    try {
        Public::verbindung_oeffnen(verbindung);
        const QString verweigert = mandantenrecht_fehlt();
        if (!verweigert.isEmpty()) {
            Public::fehler_protokollieren(
                0, QStringLiteral("Mandant löschen verweigert: ") + verweigert, mandant_modul,
                QStringLiteral("nein"));
            return verweigert;
        }
        verbindung.BeginTrans();
        transaktion = true;
        // Number and name are read before the delete, as the audit line needs them; on ODBC the
        // row is also locked until the transaction ends.
        QString sql = QStringLiteral("SELECT Mandant_Nr, Name FROM Mandanten WHERE ID = ?");
        if (verbindung.engine().kind() == ado::EngineKind::Odbc)
            sql += QStringLiteral(" FOR UPDATE");
        ado::Recordset rs = verbindung.Execute(sql, {id});
        if (rs.Eof()) {
            verbindung.RollbackTrans(); // deleted meanwhile at another workstation
            return {};
        }
        rs.MoveFirst();
        // Written before the DELETE: if the audit line fails, the exception skips the delete and
        // leads to the rollback.
        mandant_eingriff(verbindung,
                         QStringLiteral("Mandant gelöscht: ")
                             + mandant_benennen(rs.Fields(0).Value(), rs.Fields(1).Value(), id));
        verbindung.Execute(QStringLiteral("DELETE FROM Mandanten WHERE ID = ?"), {id});
        verbindung.CommitTrans();
        return {};
    } catch (const ado::Error &e) {
        if (transaktion) {
            try {
                verbindung.RollbackTrans();
            } catch (const ado::Error &) {
                // The connection is gone; nothing was committed.
            }
        }
        mandant_protokollieren(e, QStringLiteral("Mandant löschen"));
        return e.description.isEmpty() ? QStringLiteral("Unbekannter Fehler") : e.description;
    }
}

} // namespace people
