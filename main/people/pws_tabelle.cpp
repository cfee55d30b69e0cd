#include "main/people/pws_tabelle.h"

#include "main/core/verbindung.h"
#include "main/people/kennwort_ablage.h"
#include "main/people/personen_db.h"
#include "main/people/verschluesselung.h"
#include "main/schema/pruef_module.h"

#include <QHash>

namespace people {

namespace {

// Column name (lower case) to its defined size, for one table; empty when the table is missing.
QHash<QString, int> spaltengroessen(ado::Connection &verbindung, const QString &tabelle)
{
    QHash<QString, int> groessen;
    ado::Recordset rs = verbindung.OpenSchema(ado::adSchemaColumns, {{}, {}, tabelle});
    if (rs.RecordCount() <= 0)
        return groessen;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        groessen.insert(rs.Fields(QStringLiteral("COLUMN_NAME")).Value().toString().toLower(),
                        rs.Fields(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toInt());
    return groessen;
}

void verbreitern(ado::Connection &verbindung, const QString &tabelle, const QString &spalte,
                 const QHash<QString, int> &groessen)
{
    const auto it = groessen.find(spalte.toLower());
    if (it == groessen.end() || it.value() <= 0 || it.value() >= 255)
        return;
    // MySQL's Text(50) is a TINYTEXT of 255 bytes and never gets here.
    const QString sql = Public::ist_mysql()
        ? QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2 varchar(255)").arg(tabelle, spalte)
        : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 Text(255)").arg(tabelle, spalte);
    verbindung.Execute(sql);
}

} // namespace

const QVector<Kennwortspalte> &kennwortspalten()
{
    static const QVector<Kennwortspalte> spalten = {
        {"PW_Kasse", "Kasse", 1},
        {"PW_Lagerverkauf", "Lagerverkauf", 2},
        {"PW_Lieferscheinverwaltung", "Lieferscheinverwaltung", 3},
        {"PW_Rechnungsverwaltung", "Rechnungsverwaltung", 4},
        {"PW_Zahlungseingaenge", "Zahlungseingänge", 5},
        {"PW_Ueberweisungen", "Überweisungen", 6},
        {"PW_Rechnungsabschluss", "Rechnungsabschluss", 7},
        {"PW_Lieferantenverwaltung", "Lieferantenverwaltung", 8},
        {"PW_Mitarbeiterverwaltung", "Mitarbeiterverwaltung", 9},
        {"PW_Mandantenverwaltung", "Mandantenverwaltung", 10},
        {"PW_Bestellung", "Bestellungen", 11},
        {"PW_Terminbuch", "Terminbuch", 12},
        {"PW_Kassenbuch", "Kassenbuch", 13},
        {"PW_Artikelverwaltung", "Artikelverwaltung", 14},
        {"PW_Auswertungen", "Verkauf Auswertungen", 16},
        {"PW_Konfiguration", "Konfiguration, Update", 17},
        {"PW_Kundenverwaltung", "Kundenverwaltung", 18},
        {"PW_Mitarbeiter_login", "Mitarbeiter Login Passwort", 19},
        {"PW_Angebote_Auftraege", "Angebote u. Aufträge", 20},
        {"PW_DB_Tools", "Datenbank Administration", 21},
        {"PW_Art_Kunden_Statistik", "Artikel u. Kunden Statistik", 22},
        {"PW_Zaehllisten", "Inventur Zähllisten", 23},
        {"PW_Inventur_verarbeiten", "Inventur beginnen,verarbeiten, abschließen", 24},
        {"PW_Mitarbeiterverwaltung_PWs", "Passwörter verwalten", 25},
    };
    return spalten;
}

bool ist_kennwortspalte(const QString &spalte)
{
    for (const Kennwortspalte &k : kennwortspalten())
        if (spalte.compare(QLatin1String(k.spalte), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString alter_pws_klartext(const QString &gespeichert)
{
    return Verschluesselung::text_entschluesseln(gespeichert,
                                                 Verschluesselung::schluessel_kennwoerter());
}

bool kennwort_tabellen_pruefen()
{
    QString schritt;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        QHash<QString, int> pws = spaltengroessen(verbindung, QStringLiteral("PWs"));
        if (!pws.isEmpty()) {
            if (!pws.contains(QStringLiteral("pw_mitarbeiter_id"))) {
                schritt = QStringLiteral("ALTER TABLE PWs ADD COLUMN PW_Mitarbeiter_ID Integer");
                verbindung.Execute(schritt);
            }
            // Older rows name their employee only; a name of exactly one employee is clear.
            // Only once, when the column is new: later an unassigned row must stay unassigned.
            if (!pws.contains(QStringLiteral("pw_mitarbeiter_id"))) {
                schritt = QStringLiteral("PW_Mitarbeiter_ID");
                pruef_DB_Mandanten::pws_mitarbeiter_zuordnen(verbindung);
            }
            for (const Kennwortspalte &k : kennwortspalten()) {
                schritt = QLatin1String(k.spalte);
                verbreitern(verbindung, QStringLiteral("PWs"), schritt, pws);
            }
            // Once the table has every password column (the schema run adds missing ones).
            bool vollstaendig = true;
            for (const Kennwortspalte &k : kennwortspalten())
                vollstaendig =
                    vollstaendig && pws.contains(QString::fromLatin1(k.spalte).toLower());
            if (vollstaendig) {
                schritt = QStringLiteral("PW_Mandant_ID 0");
                datenbankweite_kennwoerter_zusammenfuehren(verbindung);
            }
        }
        schritt = QStringLiteral("Progr_PW");
        verbreitern(verbindung, QStringLiteral("Mandanten"), schritt,
                    spaltengroessen(verbindung, QStringLiteral("Mandanten")));
        return true;
    } catch (const ado::Error &e) {
        db_fehler_melden(QStringLiteral("kennwort_tabellen_pruefen"), e, schritt);
        return false;
    }
}

} // namespace people
