#include "main/admin/datenbank_anlegen.h"

#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/revisionen.h"
#include "platform/ado/connection.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/recordset.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QFileInfo>

namespace datenquellen {

namespace {

// The new file, whatever kind the program is set to use.
void neue_datei_oeffnen(ado::Connection &verbindung, const QString &pfad)
{
    Public::access_verbindung_oeffnen(verbindung, pfad);
}

double gespeicherte_revision(ado::Connection &verbindung)
{
    double wert = 0;
    ado::Recordset rs =
        verbindung.Execute(QStringLiteral("Select DB_Version from Datenbank_Version "));
    while (!rs.Eof()) {
        const QVariant v = rs.Fields(0).Value();
        if (!v.isNull())
            wert = text::Val(v.toString());
        rs.MoveNext();
    }
    return wert;
}

} // namespace

QString gemeinsamer_ordner()
{
    return Public::programm_datenpfad(QString());
}

QString standard_datenbank()
{
    return Public::programm_datenpfad(QStringLiteral("daten001.mdb"));
}

QString programm_datenbank()
{
    return ini::programFolder() + QStringLiteral("/daten001.mdb");
}

Anlageergebnis datenbank_anlegen(const QString &pfad)
{
    Anlageergebnis ergebnis;
    if (pfad.isEmpty()) {
        ergebnis.fehler = QStringLiteral("kein Datenbankpfad angegeben");
        return ergebnis;
    }
    if (QFileInfo::exists(pfad)) {
        ergebnis.anlage = Anlage::Vorhanden;
        return ergebnis;
    }
    try {
        ado::jet::createDatabase(pfad, Public::DB_Passwort_MDB);
    } catch (const ado::Error &e) {
        ergebnis.fehler = e.description;
        return ergebnis;
    }
    Public::DB_Pfad = pfad;

    schema::Modullauf lauf;
    lauf.oeffnen = [&](ado::Connection &v) {
        neue_datei_oeffnen(v, pfad);
    };
    lauf.fehler = [&](const ado::Error &e, schema::Schritt) {
        ergebnis.fehler = e.description;
    };
    if (!schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen(), lauf))
        return ergebnis;
    ergebnis.anlage = Anlage::Angelegt;

    try {
        ado::Connection verbindung;
        neue_datei_oeffnen(verbindung, pfad);
        if (gespeicherte_revision(verbindung) == 0) {
            verbindung.Execute(
                QStringLiteral("Insert into Datenbank_Version (DB_Version) Values ( ? ) "),
                {Datenbank_Update::aktuelle_Revision});
            ergebnis.revision_gesetzt = gespeicherte_revision(verbindung) != 0;
        }
    } catch (const ado::Error &e) {
        ergebnis.revision_gesetzt = false;
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Datenquellen_Wahl"));
    }
    return ergebnis;
}

QString wechsel_hinweis()
{
    const QString art =
        Public::datenbankart(Public::config_ini_lesen(QStringLiteral("Einstellungen"),
                                                      QStringLiteral("Option_Anbindung")),
                             Public::DB_Anbindung);
    if (art == Public::DB_Anbindung)
        return {};
    if (art == QLatin1String("SQL"))
        return QStringLiteral("Ab dem nächsten Programmstart arbeitet das Programm mit der SQL "
                              "Datenbank \"")
            + Public::config_ini_lesen(QStringLiteral("Einstellungen"),
                                       QStringLiteral("txt_tabelle"))
            + QStringLiteral("\". Bis dahin arbeitet es weiter mit der Access Datenbank ")
            + Public::DB_Pfad
            + QStringLiteral(". Sollen deren Daten in die SQL Datenbank, übertragen Sie sie vor "
                             "dem Neustart (Datenbank Administration, \"Übertragen\": "
                             "\"Tabellen auf dem SQL Server erstellen\", dann \"Start\").");
    return QStringLiteral("Ab dem nächsten Programmstart arbeitet das Programm mit der Access "
                          "Datenbank ")
        + Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                   QStringLiteral("DB_PFAD"))
        + QStringLiteral(". Bitte starten Sie es jetzt neu.");
}

} // namespace datenquellen
