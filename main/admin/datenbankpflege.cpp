#include "main/admin/datenbankpflege.h"

#include "main/admin/sicherungslauf.h"
#include "main/core/aufbewahrung.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/sales/verkauf_sperre.h"
#include "platform/ado/jet/jet_backup.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace datenbankpflege {

std::optional<int> alter_in_tagen(const QString &eingabe)
{
    static const QRegularExpression ganzzahl(QStringLiteral("^\\s*\\+?(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch m = ganzzahl.match(eingabe);
    if (!m.hasMatch())
        return std::nullopt;
    const int tage = m.captured(1).toInt();
    return tage >= 1 ? std::optional<int>(tage) : std::nullopt;
}

QDate grenzdatum(const QDate &heute, int tage)
{
    return heute.addDays(-tage);
}

const Altersbereinigung &altersbereinigung(Protokoll p)
{
    static const Altersbereinigung aktion {
        QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, dass Sie die "
                       "mitgeschriebenen Statusmeldungen pro Kunde mit Ausnahme der letzten "),
        QStringLiteral(" Tage löschen wollen?"),
        QStringLiteral("Delete from Aktion_Status where timestamp1 < ?")};
    static const Altersbereinigung preise {
        QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, dass Sie die "
                       "mitgeschriebenen Abgabepreise pro Kunde mit Ausnahme der letzten "),
        QStringLiteral(" Tage löschen wollen?"),
        QStringLiteral("Delete from Artikel_Kundenpreise where timestamp1 < ?")};
    static const Altersbereinigung bestand {
        QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, dass Sie die "
                       "mitgeschriebenen Bestandsveränderungen im Verkauf und Wareneingang und "
                       "Rechnung Stornos der letzten "),
        QStringLiteral(" Tage löschen wollen (manuell vorgenommene "
                       "Bestandsänderungsprotokollierungen in der Artikelverwaltung durch den "
                       "Anwender werden NICHT bereinigt?"),
        QStringLiteral("Delete from Bestandsaenderungen where geaendert_durch not like "
                       "'Artikelverwaltung%' and geaendert_durch not like 'Inventur%' and  "
                       "timestamp1 < ?")};
    switch (p) {
    case Protokoll::AktionStatus:
        return aktion;
    case Protokoll::Kundenpreise:
        return preise;
    case Protokoll::Bestandsaenderungen:
        break;
    }
    return bestand;
}

QString nach_alter_bereinigen(Protokoll p, const QDate &grenze)
{
    QString sql = altersbereinigung(p).befehl;
    QVariantList werte {QDateTime(grenze, QTime(0, 0))};
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        if (p == Protokoll::Bestandsaenderungen) {
            const aufbewahrung::Bedingung schutz = aufbewahrung::loeschbar(
                QStringLiteral("timestamp1"), aufbewahrung::gezaehlt_bis(c), uhr::heute());
            sql += schutz.sql;
            werte += schutz.werte;
        }
        // "Delete from <Tabelle> where ..."
        const QString tabelle = sql.section(QLatin1Char(' '), 2, 2);
        ado::Recordset anzahl = c.Execute(
            QStringLiteral("SELECT COUNT(*)") + sql.mid(sql.indexOf(QLatin1Char(' '))), werte);
        const qint64 zeilen = anzahl.Eof() ? 0 : anzahl.Fields(0).Value().toLongLong();
        if (!eingriff::protokollieren(QStringLiteral("Bereinigung ") + tabelle
                                          + QStringLiteral(" vor dem ")
                                          + grenze.toString(QStringLiteral("dd.MM.yyyy")),
                                      zeilen))
            return eingriff::nicht_protokolliert_text();
        c.Execute(sql, werte);
        return {};
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description + QStringLiteral("\r") + sql,
                                      QStringLiteral("Datenbankpflege"));
        return e.description;
    }
}

QString anzahl_text(const QString &tabelle)
{
    return QStringLiteral("(insgesamt ")
        + Public::Datenbank_Abfrage(QStringLiteral("select count(ID) from ") + tabelle)
        + QStringLiteral(" Datensätze)");
}

std::optional<QStringList> tabellen()
{
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        QStringList namen;
        ado::Recordset rs = c.OpenSchema(ado::adSchemaTables);
        for (; !rs.Eof(); rs.MoveNext())
            namen << rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
        return namen;
    } catch (const ado::Error &) {
        return std::nullopt;
    }
}

int temporaere_verkaufstabellen_loeschen()
{
    static const QRegularExpression name_nur(QStringLiteral("^[A-Za-z0-9_]+$"));
    int gesendet = 0;
    for (const QString &name : tabellen().value_or(QStringList())) {
        // A listed name is a plain table name; anything else never reaches a statement.
        if (!name.contains(QLatin1String("verkauf_tmp")) || !name_nur.match(name).hasMatch())
            continue;
        // A table whose sale lock is held is a workstation's open sale: it stays.
        std::unique_ptr<verkauf::Verkaufssperre> sperre;
        try {
            sperre = verkauf::Verkaufssperre::nehmen(name);
        } catch (const ado::Error &e) {
            Public::fehler_protokollieren(e.number,
                                          QStringLiteral("Sperre von ") + name
                                              + QStringLiteral(" nicht prüfbar, bleibt: ")
                                              + e.description,
                                          QStringLiteral("Datenbankpflege"));
            continue;
        }
        if (!sperre)
            continue;
        // Dropped only while the lock is still this program's: a workstation that took its
        // sale's lock again after a server restart keeps its table.
        try {
            if (sperre->tabelle_verwerfen(name))
                ++gesendet;
        } catch (const ado::Error &e) {
            Public::fehler_protokollieren(e.number,
                                          QStringLiteral("Tabelle ") + name
                                              + QStringLiteral(" nicht gelöscht: ") + e.description,
                                          QStringLiteral("Datenbankpflege"));
        }
    }
    return gesendet;
}

void fensterplaetze_zuruecksetzen(bool nur_hier, int mandant, const QString &arbeitsplatz)
{
    const QString bedingung =
        nur_hier ? QStringLiteral(" AND Mandant_ID = ? AND Arbeitsplatz = ?") : QString();
    const QVariantList werte =
        nur_hier ? QVariantList {mandant, arbeitsplatz.left(50)} : QVariantList {};
    for (const char *eigenschaft : {"Width", "Height", "Left", "Top", "WindowState"})
        Public::Datenbank_schreiben(QStringLiteral("Delete from configs where Objekt_Eigenschaft "
                                                   "like '")
                                        + QString::fromLatin1(eigenschaft) + QLatin1Char('\'')
                                        + bedingung,
                                    werte);
}

QString kopierordner_vorgabe(const QString &datei, const QString &arbeitspfad)
{
    const QString oben = datei.trimmed().isEmpty() ? arbeitspfad : QFileInfo(datei).absolutePath();
    return QDir(oben).filePath(QStringLiteral("Datenbankkopie"));
}

std::optional<QString> datenbank_kopieren(const QString &datei, const QString &ordner)
{
    if (ordner.trimmed().isEmpty())
        return QStringLiteral("Der Zielordner existiert nicht.");
    // The path the copy goes to, as the audit line names it: whole, whatever was typed.
    const QString ziel =
        QDir::cleanPath(QDir(ordner).absoluteFilePath(QFileInfo(datei).fileName()));
    if (sicherung::ordner_der_laufenden_daten(ordner, Hauptfenster::Global_Arbeitspfad,
                                              ini::programFolder(), datei)
        || sicherung::gleiche_datei(ziel, datei))
        return QStringLiteral("Der Zielordner ") + ordner
            + QStringLiteral(" ist ein Ordner der laufenden Datenbank oder des Programms. Bitte "
                             "einen eigenen Ordner für die Kopie wählen.");
    if (!QDir().mkpath(ordner) || !QFileInfo(ordner).isDir())
        return QStringLiteral("Der Zielordner ") + ordner
            + QStringLiteral(" konnte nicht angelegt werden.");
    // A copy destroys nothing: its line comes after it and tells what happened. The snapshot
    // is the owner's only from its first byte (backupDatabase).
    try {
        ado::jet::backupDatabase(datei, ziel);
    } catch (const ado::Error &e) {
        eingriff::protokollieren(QStringLiteral("Kopie der Datenbank nach ") + ziel
                                     + QStringLiteral(" fehlgeschlagen: ") + e.description,
                                 -1);
        return e.description;
    }
    // Every row leaves the database with a copy: none stays without its line.
    if (!eingriff::protokollieren(QStringLiteral("Datenbank kopiert nach ") + ziel, -1)) {
        QFile::remove(ziel);
        return eingriff::nicht_protokolliert_text();
    }
    return std::nullopt;
}

} // namespace datenbankpflege
