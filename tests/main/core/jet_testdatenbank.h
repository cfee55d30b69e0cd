#pragma once

// A fresh Access-kind database file for one test, reached through the program's runners
// (DB_Anbindung "MDB", DB_Pfad). The program-wide values it changes are restored afterwards.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "platform/ado/jet/jet_engine.h"
#include "tests/main/core/temp_programmordner.h"

#include <gtest/gtest.h>

class JetTestdatenbank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = ordner_.datei(QStringLiteral("daten001.mdb"));
        Public::DB_Passwort_MDB.clear();
        Public::Fehlermeldung_aus = true;
        Hauptfenster::Global_Arbeitspfad = ordner_.pfad();
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
        Hauptfenster::AKT_MANDANT_ID = 1;
        ado::jet::createDatabase(Public::DB_Pfad, QString());
    }

    void TearDown() override
    {
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Public::DB_Passwort_MDB = passwort_;
        Public::Fehlermeldung_aus = meldungAus_;
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        Hauptfenster::lbl_computer_name = rechner_;
        Hauptfenster::AKT_MANDANT_ID = mandant_;
    }

    // Runs a statement of the test's set-up; a failure stops the test.
    static void ausfuehren(const QString &sql)
    {
        const QString fehler = Public::Datenbank_schreiben(sql);
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString() << "\n" << sql.toStdString();
    }

private:
    TempProgrammordner ordner_;
    QString anbindung_ = Public::DB_Anbindung;
    QString pfad_ = Public::DB_Pfad;
    QString passwort_ = Public::DB_Passwort_MDB;
    bool meldungAus_ = Public::Fehlermeldung_aus;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
    QString rechner_ = Hauptfenster::lbl_computer_name;
    int mandant_ = Hauptfenster::AKT_MANDANT_ID;
};
