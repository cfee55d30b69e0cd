#pragma once

// Whole texts of the messages that the shared runners and the table modules show, for the tests
// of every area, and the description a database gives for a statement.

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

#include <QString>

namespace meldungstexte {

// The question of Datenbank_schreiben after a failed statement (Yes: check the schema and run
// the statement again).
inline QString eingabe_nicht_gespeichert(const QString &sql, const QString &fehler)
{
    return QStringLiteral("Die Eingabe konnte nicht gespeichert werden!\n\nSQL:") + sql
        + QStringLiteral("\nError: ") + fehler
        + QStringLiteral("\n\nBei SQL Fehlern kann unter Umständen helfen die "
                         "Datenbankintigrität zu prüfen unf ggf. fehlende Tabellen oder Spalten "
                         "neu zu generieren. Soll die Datenbank Struktur geprüft werden und "
                         "anschließend der Befehl erneut ausgeführt werden?");
}

// The question after the general database failure (-2147467259): Yes ends the program.
inline const QString programm_beenden_frage = QStringLiteral(
    "Es konnte nicht mehr auf die Datenbank zugegriffen werden! Dies kann u.a. folgende Ursachen "
    "haben:\n\n-Datenbank konnte aufgrund eines Netzwerkfehlers oder aufgrund eines nicht mehr "
    "vorhandenen Datenträgers nicht mehr korrekt angesprochen werden.\n-Festplatte voll oder zu "
    "viele Zugriffe auf die Datenbankdatei\n\nBei wiederholten Fehler kann an dieser Stelle die "
    "Anwendung jetzt beendet werden.\n\nProgramm jetzt beenden?");

// Sending the error log without an internet connection.
inline QString keine_internetverbindung(const QString &arbeitspfad)
{
    return QStringLiteral("Es konnte keine Internetverbindung hergestellt werden. Wenn Sie sich an "
                          "den Support wenden, kopieren Sie bitte das Fehlerprotokoll (")
        + arbeitspfad + QStringLiteral("/fehlerprotokoll.txt) manuell.");
}

// The box of the row-set runners after a failed query; funktion is "Datenbank_Abfrage" or
// "Datenbank_Multi_Abfrage" (both slots).
inline QString abfragefehler(const QString &funktion, const QString &fehler, const QString &sql)
{
    return QStringLiteral("Fehler bei Ausführung der Funktion PUBLIC - ") + funktion
        + QStringLiteral(". Dies bedeutet, dass die aktuelle Datenbank Abfrage verkehrt war und "
                         "somit kein Ergebnis liefert.\n\nFehler: ")
        + fehler + QStringLiteral("\n\nSQL Befehl: ") + sql;
}

// The "Fehler" box of the table modules: the number, a line break, the description.
inline QString fehlerkasten(const ado::Error &fehler)
{
    return QString::number(fehler.number) + QLatin1Char('\n') + fehler.description;
}

// The failure the current database gives for a statement that fails (or, for "", for the
// opening of the program-wide connection); number 0 when nothing failed.
inline ado::Error fehler_von(const QString &sql)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        if (!sql.isEmpty())
            v.Execute(sql);
    } catch (const ado::Error &e) {
        return e;
    }
    return ado::Error(0, QString());
}

} // namespace meldungstexte
