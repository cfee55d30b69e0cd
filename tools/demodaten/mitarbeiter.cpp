/*
 * Stores the demo staff with their password rows and past log-ons. mitarbeiter_anlegen walks
 * through personal() and for each person first saves the employee record, whose new ID the rows in
 * PWs and MA_log then refer to. The companies must already be in the context, since each of them
 * gets a password row per employee. Each finished employee is appended to kontext.mitarbeiter,
 * from which the summary is written and kontakte_anlegen takes its operator. Column names in the
 * staff table are plain text, so they are checked against the field and password lists on saving.
 */
#include "main/people/kennwort_ablage.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_datensatz.h"
#include "main/people/pws_tabelle.h"
#include "main/schema/pruef_module.h"
#include "tools/demodaten/demodaten.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <utility>

namespace demodaten {

namespace {

using Werte = QVector<std::pair<QString, QString>>; // column of Mitarbeiter -> text

// One row of the staff table, filled by position in personal(): the members can't be reordered
// without changing the rows there.
struct Person
{
    Werte felder; // as typed into the employee window
    // Kept apart from felder, as is the entry date, and written by an UPDATE once the record has
    // its ID.
    QString plz; // columns the window does not write
    QDate eintritt;
    // Module passwords in the first company (column of PWs -> password); none for most.
    QVector<std::pair<QString, QString>> kennwoerter;
    // At most 10: the weekday log-off minute is 31 + 3 * n, which reaches 58 for n = 9 and would
    // pass 59 with the next.
    int arbeitstage = 0; // past log-ons in MA_log, for the working-time tab
    QString hinweis;
};

// PWs receives it as a hash, but the summary prints it. The note there quotes this constant and
// not the entry's own text, so a different password in kennwoerter would be announced wrongly.
const QString demo_kennwort = QStringLiteral("demo");

// Operator colours are Windows colour values (red + 256 green + 65536 blue) and paint the tab
// strip behind black captions: light ones keep the names readable.

// The staff of both shops. Employees belong to the installation; so do their log-on passwords
// and the rights over the whole database, while module passwords belong to a company.
const QVector<Person> &personal()
{
    // The order matters: kontakte_anlegen takes the first employee in the context as the operator
    // for its appointments and tickets.
    static const QVector<Person> liste = {
        {{{"Anrede", "Herr"},
          {"Name", "Matthias Kühn"},
          {"Strasse", "Könneritzstraße 41"},
          {"Ort", "Leipzig"},
          {"Bundesland", "Sachsen"},
          {"Land", "Deutschland"},
          {"Tel1", "0341 2418730"},
          {"mobil", "0172 5831904"},
          {"E_Mail", "m.kuehn@fahrrad-kuehn.de"},
          {"Geburtsdatum", "14.03.1971"},
          {"Kurzname", "Matthias"},
          {"Bed_Farbe", "16769222"}, // light blue
          {"STATUS", "Inhaber"},
          {"Bankname", "Sparkasse Leipzig"},
          {"KTO", "1100298154"},
          {"BLZ", "86055592"},
          {"Kto_Inhaber", "Matthias Kühn"},
          {"Woche_Arbeitszeit", "45"},
          {"MASTERUSER", "ja"}},
         "04229",
         {2004, 4, 1},
         // The owner: without a log-on password his rights would stay closed for everyone.
         {{"PW_Mitarbeiter_login", demo_kennwort}},
         5,
         "Inhaber, Leipzig"},
        {{{"Anrede", "Frau"},
          {"Name", "Andrea Berger"},
          {"Strasse", "Schönaugasse 9"},
          {"Ort", "Graz"},
          {"Bundesland", "Steiermark"},
          {"Land", "Österreich"},
          {"Tel1", "0316 712458"},
          {"mobil", "0664 2187345"},
          {"E_Mail", "andrea@berger-papier.at"},
          {"Geburtsdatum", "02.11.1968"},
          {"Kurzname", "Andrea"},
          {"STATUS", "Inhaberin"},
          {"Woche_Arbeitszeit", "40"},
          {"MASTERUSER", "ja"}},
         "8010",
         {1996, 9, 2},
         {},
         3,
         "Inhaberin, Graz"},
        {{{"Anrede", "Herr"},
          {"Name", "Jürgen Weißgerber"},
          {"Strasse", "Zschochersche Straße 77"},
          {"Ort", "Leipzig"},
          {"Bundesland", "Sachsen"},
          {"Land", "Deutschland"},
          {"mobil", "0157 38291047"},
          {"E_Mail", "werkstatt@fahrrad-kuehn.de"},
          {"Geburtsdatum", "29.07.1985"},
          {"Kurzname", "Jürgen"},
          {"STATUS", "Werkstattleiter"},
          {"Bankname", "Leipziger Volksbank"},
          {"KTO", "3041876"},
          {"BLZ", "86095604"},
          {"Kto_Inhaber", "Jürgen Weißgerber"},
          {"Woche_Arbeitszeit", "38"},
          {"MASTERUSER", "ja"}},
         "04177",
         {2012, 3, 1},
         {},
         0,
         {}},
        {{{"Anrede", "Frau"},
          {"Name", "Chiara D'Onofrio"},
          {"Strasse", "Merseburger Straße 15"},
          {"Ort", "Leipzig"},
          {"Bundesland", "Sachsen"},
          {"Land", "Deutschland"},
          {"mobil", "0176 44219830"},
          {"E_Mail", "chiara.donofrio@web.de"},
          {"Geburtsdatum", "08.05.1994"},
          {"Kurzname", "Chiara"},
          {"Bed_Farbe", "13430476"}, // light green
          {"STATUS", "Verkauf"},
          {"Woche_Arbeitszeit", "30"},
          {"MASTERUSER", "ja"}},
         "04177",
         {2019, 8, 15},
         {{"PW_Mitarbeiter_login", demo_kennwort},
          {"PW_Mandantenverwaltung", demo_kennwort},
          {"PW_Mitarbeiterverwaltung_PWs", demo_kennwort}},
         4,
         {}},
        {{{"Anrede", "Frau"},
          {"Name", "Zoë O'Neill-Brändle"},
          {"Strasse", "Sporgasse 30"},
          {"Ort", "Graz"},
          {"Bundesland", "Steiermark"},
          {"Land", "Österreich"},
          {"mobil", "0699 10457722"},
          {"Geburtsdatum", "21.12.2003"},
          {"Kurzname", "Zoë"},
          {"STATUS", "Aushilfe"},
          {"Woche_Arbeitszeit", "12"},
          {"MASTERUSER", "nein"}},
         "8010",
         {2023, 10, 2},
         {},
         0,
         "Aushilfe, sieht in der Mitarbeiterverwaltung nur sich selbst"},
    };
    return liste;
}

// Translates a column name into the index under which the record keeps that field. Case is
// ignored; an unknown name throws, so a typing error in the staff table can't drop a value
// unnoticed.
int feldindex(const QString &spalte)
{
    for (const people::Mitarbeiterfeld &f : people::mitarbeiterfelder())
        if (spalte.compare(QLatin1String(f.spalte), Qt::CaseInsensitive) == 0)
            return f.index;
    throw Demofehler(QStringLiteral("Mitarbeiter.") + spalte
                     + QStringLiteral(" ist kein Feld der Mitarbeiterverwaltung"));
}

int mitarbeiter_speichern(const Person &p)
{
    const auto &tabellen = pruef_DB_Mitarbeiter::tabellen();
    people::Feldtexte texte;
    for (const auto &[spalte, text] : p.felder) {
        spalte_pruefen(tabellen, QStringLiteral("Mitarbeiter"), spalte, text);
        texte.insert(feldindex(spalte), text);
    }
    spalte_pruefen(tabellen, QStringLiteral("Mitarbeiter"), QStringLiteral("PLZ"), p.plz);
    const Public::Nummer nummer = people::naechste_mitarbeiter_nr();
    if (!nummer.ok())
        throw Demofehler(QStringLiteral("nächste Mitarbeiternummer nicht lesbar"));
    texte.insert(people::ma_feld::Mitarbeiter_NR, QString::number(nummer.wert));

    const people::Mitarbeiterdatensatz datensatz = people::datensatz_vorbereiten(texte);
    const people::Mitarbeiterspeicherung e = people::mitarbeiter_speichern(0, datensatz);
    const QString name = datensatz.texte.value(people::ma_feld::Name);
    // A positive ID is demanded as well, because the UPDATE below and the caller's rows in PWs and
    // MA_log use it as their key.
    if (e.art != people::Mitarbeiterspeicherung::Art::Gespeichert || e.id <= 0)
        throw Demofehler(QStringLiteral("Mitarbeiter ") + name
                         + QStringLiteral(" nicht gespeichert ") + e.fehler);
    schreiben(QStringLiteral("UPDATE Mitarbeiter SET PLZ = ?, Eintrittsdatum = ? WHERE ID = ?"),
              {p.plz, QDateTime(p.eintritt, QTime(0, 0)), e.id});
    return e.id;
}

// The PWs rows of an employee as the password tab saves them: one for the database with the
// log-on password and the rights over the whole database, one per company with its module rights;
// every column empty for "no password", a hash otherwise.
void kennwoerter_speichern(const Kontext &k, const Mitarbeiter &m, const Person &p)
{
    QStringList spalten;
    QStringList marken;
    for (const people::Kennwortspalte &s : people::kennwortspalten()) {
        spalten << QLatin1String(s.spalte);
        marken << QStringLiteral("?");
    }
    // Without this check a misspelt column would simply match nothing below, and the employee
    // would be saved without that password.
    for (const auto &[spalte, kennwort] : p.kennwoerter)
        if (!people::ist_kennwortspalte(spalte))
            throw Demofehler(spalte + QStringLiteral(" ist keine Kennwortspalte"));
    // The three fixed columns come last; the values appended after the inner loop must keep the
    // order name, company, employee.
    const QString sql = QStringLiteral("INSERT INTO PWs (") + spalten.join(u',')
        + QStringLiteral(",PW_Mitarbeiter_NAME,PW_Mandant_ID,PW_Mitarbeiter_ID) VALUES (")
        + marken.join(u',') + QStringLiteral(",?,?,?)");
    // -1: the database row; then the companies, the first one holding the module passwords.
    for (int i = -1; i < k.firmen.size(); ++i) {
        QVariantList werte;
        for (const QString &spalte : std::as_const(spalten)) {
            QString wert;
            // Row -1 takes the database-wide columns only, row 0 the others, and i <= 0 leaves
            // later companies without passwords. With two companies an employee gets three rows:
            // the log-on password goes into the first, module passwords into the second, and the
            // third holds none.
            if ((i < 0) == people::ist_datenbankweit(spalte) && i <= 0)
                for (const auto &[kspalte, kennwort] : p.kennwoerter)
                    if (kspalte.compare(spalte, Qt::CaseInsensitive) == 0)
                        wert = people::kennwort_hash(kennwort);
            werte << wert;
        }
        werte << m.name << (i < 0 ? people::datenbank_mandant : k.firmen[i].id) << m.id;
        schreiben(sql, werte);
    }
}

// Finished log-ons of the past working days (Monday to Saturday), for the working-time tab.
void anmeldungen_speichern(int id, int tage)
{
    // Counting starts with yesterday, as the day is stepped back before use; today is left without
    // a log-on.
    QDate tag = QDate::currentDate();
    // n rises only for a day that was written, so Sundays do not count: run on a Monday with tage
    // = 3, this gives Saturday, Friday and Thursday.
    for (int n = 0; n < tage;) {
        tag = tag.addDays(-1);
        if (tag.dayOfWeek() == Qt::Sunday)
            continue;
        // 7 * n is taken modulo 23 before 2 is added, so the minute stays within 2 to 24: 2, 9,
        // 16, 23 and 7 for the first five days.
        const QTime an(8, 2 + 7 * n % 23, 14);
        const QTime ab =
            tag.dayOfWeek() == Qt::Saturday ? QTime(14, 6 + n, 40) : QTime(17, 31 + 3 * n, 5);
        // On a weekday with n = 0, 08:02:14 to 17:31:05 is 34131 seconds, stored as 09:28:51 and,
        // rounded down, as 568 minutes.
        const int sekunden = an.secsTo(ab);
        schreiben(QStringLiteral("INSERT INTO MA_log (Mitarbeiter_ID, Anmelde_Zeit, Anmelde_Datum, "
                                 "Abmelde_Zeit, Abmelde_Datum, Session_time, Session_time_min, "
                                 "STATUS, Arbeitsplatz, timestamp1) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?)"),
                  {id, an, tag, ab, tag, QTime(0, 0).addSecs(sekunden), sekunden / 60,
                   QStringLiteral("ERFOLGREICH"), QStringLiteral("KASSE-1"), QDateTime(tag, an)});
        ++n;
    }
}

} // namespace

void mitarbeiter_anlegen(Kontext &kontext)
{
    // With no company, kennwoerter_speichern would write the database row alone and the module
    // passwords would be lost.
    if (kontext.firmen.isEmpty())
        throw Demofehler(QStringLiteral("keine Firma für die Kennwörter"));
    for (const Person &p : personal()) {
        Mitarbeiter m;
        m.id = mitarbeiter_speichern(p);
        // This comparison respects case, unlike feldindex, so the column must be spelt "Name" in
        // the staff table or m.name stays empty.
        for (const auto &[spalte, text] : p.felder)
            if (spalte == QLatin1String("Name"))
                m.name = text;
        m.hinweis = p.hinweis;
        if (!p.kennwoerter.isEmpty()) {
            QStringList module;
            for (const auto &[spalte, kennwort] : p.kennwoerter)
                module << spalte;
            // The person's own remark comes first, then the password note after "; ", as in:
            // Inhaber, Leipzig; Kennwort "demo" für PW_Mitarbeiter_login. Without a remark the
            // text starts with the note.
            m.hinweis = (m.hinweis.isEmpty() ? QString() : m.hinweis + QStringLiteral("; "))
                + QStringLiteral("Kennwort \"") + demo_kennwort + QStringLiteral("\" für ")
                + module.join(QStringLiteral(", "));
        }
        kennwoerter_speichern(kontext, m, p);
        anmeldungen_speichern(m.id, p.arbeitstage);
        kontext.mitarbeiter.push_back(m);
    }
    kontext.zusammenfassung << QStringLiteral("Mitarbeiter (Reiter im Hauptfenster):");
    for (const Mitarbeiter &m : std::as_const(kontext.mitarbeiter))
        kontext.zusammenfassung << QStringLiteral("  %1%2").arg(
            m.name, m.hinweis.isEmpty() ? QString() : QStringLiteral("  – ") + m.hinweis);
}

} // namespace demodaten
