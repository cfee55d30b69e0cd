/*
 * Creates the four tables that the price tests read, empty and without keys between them. Each
 * statement is written in Access style, passed through tabellenbefehl for the database kind in use
 * and then run by Public::Datenbank_schreiben, so the connection globals must be set before the
 * call.
 */
#pragma once

// The article, customer and price tables of the price finding, as the schema lays them out
// (only the columns used here), on a test database reached through the runners, in the form
// its kind takes.

#include "main/core/datenbank.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

// The ASSERT stops at the first table that fails but returns only from this function; a caller
// that goes on will then see its inserts fail.
inline void preis_tabellen_anlegen()
{
    // Apart from the counted ID no column has a default or a constraint, so a test can insert just
    // the columns it needs and the rest stay NULL.
    const QStringList befehle = {
        QStringLiteral("CREATE TABLE Artikel (ID AUTOINCREMENT, Bezeichnung Text(101), "
                       "Bestand DECIMAL(12,4), VK DECIMAL (8,3), VK2 DECIMAL (8,3), "
                       "VK3 DECIMAL (8,3), VK4 DECIMAL (8,3), VK5 DECIMAL (8,3), "
                       "VK_brutto DECIMAL (8,3), MwST_Satz DECIMAL (8,2), "
                       "VPE1 Text(20), VPE1_Menge DECIMAL(12,4), VPE2 Text(20), "
                       "VPE2_Menge DECIMAL(12,4), VPE3 Text(20), VPE3_Menge DECIMAL(12,4), "
                       "VPE1_VK DECIMAL (8,3), VPE2_VK DECIMAL (8,3), VPE3_VK DECIMAL (8,3), "
                       "VPE1_VK_brutto DECIMAL (8,3), VPE2_VK_brutto DECIMAL (8,3), "
                       "VPE3_VK_brutto DECIMAL (8,3), VPE1_VK_Mehrpreis DECIMAL (8,2), "
                       "VPE2_VK_Mehrpreis DECIMAL (8,2), VPE3_VK_Mehrpreis DECIMAL (8,2))"),
        QStringLiteral("CREATE TABLE Kunden (ID AUTOINCREMENT, Name Text(50), Preisgruppe "
                       "Integer, individuell_preis_Teilnahme Text(30))"),
        QStringLiteral("CREATE TABLE Artikel_Kundenpreise (ID AUTOINCREMENT, ART_ID Integer, "
                       "VK_zuletzt_verwendet CURRENCY, VK_brutto_zuletzt_verwendet CURRENCY, "
                       "Ku_ID Integer)"),
        QStringLiteral("CREATE TABLE Artikel_Angebotpreise (ID AUTOINCREMENT, Art_ID Integer, "
                       "Menge_verfügbar DECIMAL(12,4), vkNetto1 DECIMAL (8,3), vkBrutto1 "
                       "DECIMAL (8,3), Angebot_Datum_Start Date, Angebot_Datum_Ende Date)"),
    };
    for (const QString &sql : befehle) {
        // An empty text means success; otherwise it is the error and becomes the failure message.
        const QString fehler = Public::Datenbank_schreiben(tabellenbefehl(sql));
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
}
