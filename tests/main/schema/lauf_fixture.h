#pragma once

// A database of either kind for the tests of the schema-check window, the revisions and the
// workstation version: the fixture of the table modules, plus a current company (for the
// per-company tables) and a window that is closed again after each test.

#include "main/schema/pruef_db_alle.h"
#include "tests/main/schema/schema_fixture.h"
#include "tests/main/schema/spalten_vergleich.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QEvent>

template<typename Art> class LaufTest : public SchemaTest<Art>
{
protected:
    void SetUp() override
    {
        SchemaTest<Art>::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        Hauptfenster::AKT_MANDANT_ID = 1;
    }
    void TearDown() override
    {
        PRUEF_DB_ALLE_DATENBANKEN::setBeobachter({});
        fenster_schliessen();
        Hauptfenster::AKT_MANDANT_ID = mandant_;
        SchemaTest<Art>::TearDown();
    }

    static void fenster_schliessen()
    {
        if (forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>())
            forms::instance<PRUEF_DB_ALLE_DATENBANKEN>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The whole schema, by a run of the window, without a message.
    static void schema_aufbauen()
    {
        {
            forms::ScriptedDialogs keine_meldung;
            PRUEF_DB_ALLE_DATENBANKEN::zeigen();
        }
        fenster_schliessen();
    }

    // A live column in the short notation of spaltenvergleich ("T40", "N", "M", "I" ...).
    static QString spalte(const QString &tabelle, const QString &name)
    {
        const auto k = SchemaTest<Art>::katalog();
        for (const ado::ColumnInfo &c : k.spalten.value(tabelle.toLower()))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return spaltenvergleich::grob(c);
        return QStringLiteral("fehlt");
    }

private:
    int mandant_ = Hauptfenster::AKT_MANDANT_ID;
};
