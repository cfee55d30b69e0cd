#pragma once

// What the windows that open the export designer check of it: their hand-over and the closing
// question of a written export.

#include "main/exchange/Datenexport.h"
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

namespace designerpruefung {

// A window that exports under its own name into its own folder, with its table text locked.
inline void uebergabe_pruefen(const Datenexport &d, const QString &fenster, const QString &tabellen,
                              bool export_direct)
{
    EXPECT_EQ(d.UEBERGABE_Fenster_export, fenster);
    EXPECT_EQ(d.EXP_Ordner, fenster);
    EXPECT_EQ(d.Combo_Tabelle->currentText(), tabellen);
    EXPECT_FALSE(d.Combo_Tabelle->isEnabled());
    EXPECT_EQ(d.export_direct, export_direct);
}

// The writer's question after an export to `ziel`.
inline QString exportiert_text(const QString &ziel)
{
    return QStringLiteral("Die Daten wurden exportiert nach:\r") + ziel
        + QStringLiteral("\r\n\r\nSoll die Datei nun mit dem Standard Programm dieses Datei Typs "
                         "geöffnet werden?");
}

} // namespace designerpruefung
