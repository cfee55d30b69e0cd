#pragma once

// The tables the article window opens on: the article module's, the settings, the store stock,
// and the sales and orders whose rows keep an article from being deleted.

#include "main/articles/Artikelverwaltung.h"
#include "main/core/hintergrundabfrage.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/forms/scripteddialogs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Call through ASSERT_NO_FATAL_FAILURE: a table that cannot be made stops the test.
inline void artikelfenster_tabellen_anlegen()
{
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Verkauf::tabellen()));
    pruef_DB_Bestellung::bestellung_tabellen_pruefen();
}

// Closes the article window at the end of a test; input a test left unsaved is dropped (the
// close question answered with Yes).
inline void artikelfenster_schliessen()
{
    if (!forms::isInstanceLoaded<Artikelverwaltung>())
        return;
    Artikelverwaltung *f = forms::instance<Artikelverwaltung>();
    forms::ScriptedDialogs ende;
    if (f->befehle.ungespeichert())
        ende.expectMessage(artikel::schliessen_frage, forms::vbYes, artikel::schliessen_titel);
    f->Unload();
}

// The window's turns after it is shown: its first paint, then the stock-value overview and the
// rest of a long list, which it reads beside it, until they are there.
inline void artikelfenster_nachladen()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    if (!forms::isInstanceLoaded<Artikelverwaltung>())
        return;
    for (auto *leser :
         forms::instance<Artikelverwaltung>()->findChildren<Public::Hintergrundabfrage *>())
        leser->abwarten();
}
