/*
 * Writes one audit row per intervention and repeats it in the error log. The variant taking a
 * connection does the work and lets ado::Error through, so the row can share the caller's
 * transaction. The variant without one opens its own connection and turns the error into false. A
 * static initialiser also hands the first variant to the core.
 */
#include "main/people/eingriffsprotokoll.h"

#include "main/core/eingriffsschreiber.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/people/mitarbeiter_anmeldung.h"

namespace eingriff {

namespace {

// Trims, then strips one matching pair of brackets, backticks or double quotes: "[abc]" gives
// "abc". The length check keeps a single quote character from counting as its own pair.
QString ohne_klammern(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2
        && ((name.front() == QLatin1Char('[') && name.back() == QLatin1Char(']'))
            || (name.front() == QLatin1Char('`') && name.back() == QLatin1Char('`'))
            || (name.front() == QLatin1Char('"') && name.back() == QLatin1Char('"'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

// An ID of 0 or less, an unknown ID and a NULL name all give an empty name, so the row is still
// written with the bare ID. Names are cut to 30 characters.
QString bediener_name(ado::Connection &verbindung, int id)
{
    if (id <= 0)
        return {};
    ado::Recordset rs =
        verbindung.Execute(QStringLiteral("SELECT Name FROM Mitarbeiter WHERE ID = ?"), {id});
    if (rs.Eof() || rs.Fields(0).Value().isNull())
        return {};
    return rs.Fields(0).Value().toString().left(30);
}

// The core's tools write their lines through this one as well.
[[maybe_unused]] const bool fuer_den_kern = [] {
    // No operator is passed here, so lines from the core name the logged-on one.
    Public::eingriffsschreiber() = [](ado::Connection &v, const QString &was, qint64 zeilen) {
        protokollieren(v, was, zeilen);
    };
    return true;
}();

} // namespace

bool ist_protokolltabelle(const QString &name)
{
    return ohne_klammern(name).compare(tabelle, Qt::CaseInsensitive) == 0;
}

void protokollieren(ado::Connection &verbindung, const QString &was, qint64 zeilen, int bediener_id)
{
    // Only a negative ID means the logged-on operator; 0 is taken as given and leaves the name
    // empty.
    const int bediener = bediener_id >= 0 ? bediener_id : Mitarbeiter::Bediener_ID;
    const QString platz = Hauptfenster::lbl_computer_name.left(35);
    const QString name = bediener_name(verbindung, bediener);
    // Comes before the error log entry: if the insert throws, no log line claims an intervention.
    // A negative row count is stored as NULL.
    verbindung.Execute(
        QStringLiteral("INSERT INTO Eingriffsprotokoll (Zeitpunkt, "
                       "Bediener_ID, Bediener, Arbeitsplatz, Eingriff, Zeilen) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {uhr::jetzt(), bediener, name, platz, was, zeilen < 0 ? QVariant() : QVariant(zeilen)});
    Public::fehler_protokollieren(
        0,
        QStringLiteral("Eingriff von ") + name + QStringLiteral(" (") + QString::number(bediener)
            + QStringLiteral(") an ") + platz + QStringLiteral(": ") + was
            + QStringLiteral(", Zeilen: ")
            + (zeilen < 0 ? QStringLiteral("unbekannt") : QString::number(zeilen)),
        tabelle);
}

bool protokollieren(const QString &was, qint64 zeilen)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        protokollieren(verbindung, was, zeilen);
        return true;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Eingriff nicht protokolliert und daher "
                                                     "nicht ausgeführt: ")
                                          + was + QStringLiteral(": ") + e.description,
                                      tabelle);
    }
    return false;
}

QString nicht_protokolliert_text()
{
    return QStringLiteral("Der Eingriff wurde nicht ausgeführt: Er konnte nicht im "
                          "Eingriffsprotokoll vermerkt werden.");
}

} // namespace eingriff
