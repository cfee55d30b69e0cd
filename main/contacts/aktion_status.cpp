/*
 * Appends status lines to the Aktion_Status table when a setting in the configuration turns this
 * on. The switch is consulted first, then column names and values are collected side by side, and
 * one parameterised INSERT is sent over a connection opened for that single line. Exceptions end
 * here as a qWarning, so a caller needs no handling of its own.
 */
#include "main/contacts/aktion_status.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <exception>

namespace Modul_Aktion_Status {

bool protokoll_eingeschaltet()
{
    return text::Val(Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                              QStringLiteral("Check_Aktion_Status_protokoll")))
        != 0;
}

void aktion_status_protokollieren(qint32 rechnung_nr, qint32 ku_id, const QString &status)
{
    try {
        if (!protokoll_eingeschaltet() || (rechnung_nr == 0 && ku_id == 0))
            return;
        QStringList spalten;
        QVariantList werte;
        // Both lists must grow in step, because each value binds to the question mark at its
        // position. With rechnung_nr 0 and ku_id 12 the columns are Ku_ID, Mandant_ID and Status,
        // with three marks.
        if (rechnung_nr > 0) {
            spalten << QStringLiteral("Rechnung_Nr");
            werte << rechnung_nr;
        }
        if (ku_id > 0) {
            spalten << QStringLiteral("Ku_ID");
            werte << ku_id;
        }
        spalten << QStringLiteral("Mandant_ID") << QStringLiteral("Status");
        werte << Hauptfenster::AKT_MANDANT_ID << status.left(70);
        QStringList marken;
        for (qsizetype i = 0; i < spalten.size(); ++i)
            marken << QStringLiteral("?");

        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(
            QStringLiteral("INSERT INTO Aktion_Status (%1) VALUES (%2)")
                .arg(spalten.join(QStringLiteral(", ")), marken.join(QStringLiteral(", "))),
            werte);
        verbindung.Close();
    } catch (const std::exception &e) {
        // The line is lost; the caller's action must not be disturbed by it.
        qWarning("Aktionsprotokoll: Zeile \"%s\" nicht geschrieben: %s", qUtf8Printable(status),
                 e.what());
    } catch (...) {
        qWarning("Aktionsprotokoll: Zeile \"%s\" nicht geschrieben", qUtf8Printable(status));
    }
}

} // namespace Modul_Aktion_Status
