#pragma once

// Five customers for the tests of the customer search, its take-over and the walk-in customer,
// on either kind of database (tests/main/core/datenbank_arten.h).

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace kundensuchetest {

inline const QDate heute = QDate::currentDate();
inline const QDate morgen = heute.addDays(1);

// Shows a NULL name as "(leer)", so the order of the rows is visible.
inline QString name_oder_leer(const QVariant &name)
{
    return name.isNull() ? QStringLiteral("(leer)") : name.toString();
}

template<typename Art> class Kundendaten : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Kunden::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        // Ku_NR, Anrede, Name, Name2, Strasse, PLZ, Ort, Tel2, KU_STATUS, Kundenberater,
        // Login_PW, timestamp1.
        const QVariantList zeilen[] = {
            {1001, "Herr", "Meier", QVariant(), "Hauptstr. 1", "10115", "Berlin", QVariant(),
             "aktiv", "Anna", QVariant(), QDateTime(heute, QTime(12, 0))},
            {1002, QVariant(), "Schulz", QVariant(), "Meisenweg 5", QVariant(), QVariant(),
             QVariant(), "inaktiv", "Bert", QVariant(), QDateTime(morgen, QTime(0, 0))},
            {1003, "Frau", "Özdemir", "50% Rabatt", QVariant(), QVariant(), QVariant(), QVariant(),
             "VIP", "Anna", "geheim-mei", QDateTime(morgen, QTime(0, 0, 1))},
            // None of the thirteen columns of "ALLE" holds a value.
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             "0301234", QVariant(), QVariant(), QVariant(),
             QDateTime(heute.addDays(-1), QTime(23, 59))},
            {1005, QVariant(), "O'Brien", QVariant(), QVariant(), "50667", "Köln", QVariant(),
             QVariant(), QVariant(), QVariant(), QDateTime(heute, QTime(0, 0))},
        };
        for (const QVariantList &z : zeilen) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Kunden (Ku_NR, Anrede, Name, Name2, Strasse, PLZ, Ort, "
                               "Tel2, KU_STATUS, Kundenberater, Login_PW, timestamp1) VALUES (?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                z);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    // The ID of the customer with that Ku_NR.
    static qint64 id_von(int ku_nr)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ?"),
                                         {ku_nr})
            .toLongLong();
    }
};

} // namespace kundensuchetest
