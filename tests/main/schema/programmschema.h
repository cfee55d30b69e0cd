#pragma once

// The program's whole schema on the current database, made by its own check (the window of all
// modules), without a message; the window is closed again.

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/schema/pruef_db_alle.h"
#include "platform/forms/scripteddialogs.h"

#include <QCoreApplication>
#include <QEvent>

inline void programmschema_anlegen()
{
    // The modules of companies and employees open the file config.ini names.
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"),
                                 Public::DB_Pfad);
    {
        forms::ScriptedDialogs keine_meldung;
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    }
    forms::instance<PRUEF_DB_ALLE_DATENBANKEN>()->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
