#include "main/contacts/aktion_status.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/contacts/kontakttest.h"

#include <gtest/gtest.h>

namespace aktion_status_test {

using namespace kontakttest;

template<typename Art> class AktionStatus : public Kontaktdatenbank<Art>
{
};
TYPED_TEST_SUITE(AktionStatus, Datenbankarten, Artname);

TYPED_TEST(AktionStatus, SchalterEntscheidetObEineZeileEntsteht)
{
    const struct
    {
        const char *wert;
        bool an;
    } faelle[] = {{"", false}, {"0", false}, {"nein", false},
                  {"1", true}, {"2", true},  {"-1", true}};
    int erwartet = 0;
    for (const auto &f : faelle) {
        this->protokoll_schalten(QString::fromUtf8(f.wert));
        Modul_Aktion_Status::aktion_status_protokollieren(0, 7, QStringLiteral("x"));
        erwartet += f.an ? 1 : 0;
        EXPECT_EQ(this->protokollzeilen().size(), erwartet) << "Schalter \"" << f.wert << '"';
    }
}

TYPED_TEST(AktionStatus, NummernUndTexteStehenWieUebergeben)
{
    this->protokoll_schalten(QStringLiteral("1"));
    Hauptfenster::AKT_MANDANT_ID = 3;
    const QString lang = QString(70, QLatin1Char('a')) + QLatin1Char('b');
    const QString pfad = QStringLiteral("C:\\Kunden\\O'Neil\\Brief.rtf");
    const struct
    {
        qint32 rechnung, kunde;
        QString status;
    } aufrufe[] = {
        {0, 0, QStringLiteral("nichts")},
        {0, 345, QStringLiteral("Kunde")},
        {40000, 70000, QStringLiteral("Zahlung gebucht")},
        {-3, 0, QStringLiteral("ohne Nummern")},
        {1, 2, lang},
        {0, 9, QStringLiteral("Text an E-Mail übergeben - Betreff: O'Neil")},
        {0, 9, QStringLiteral("Text gespeichert: ") + pfad},
    };
    for (const auto &a : aufrufe)
        Modul_Aktion_Status::aktion_status_protokollieren(a.rechnung, a.kunde, a.status);
    EXPECT_EQ(this->protokollzeilen(),
              (QStringList {QStringLiteral("|345|3|Kunde"),
                            QStringLiteral("40000|70000|3|Zahlung gebucht"),
                            QStringLiteral("||3|ohne Nummern"),
                            QStringLiteral("1|2|3|") + QString(70, QLatin1Char('a')),
                            QStringLiteral("|9|3|Text an E-Mail übergeben - Betreff: O'Neil"),
                            QStringLiteral("|9|3|Text gespeichert: ") + pfad}));
}

TEST(AktionStatusOhneDatenbank, DerAufruferMerktNichts)
{
    TempProgrammordner ordner;
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Check_Aktion_Status_protokoll"),
                                 QStringLiteral("1"));
    const QString art = Public::DB_Anbindung, pfad = Public::DB_Pfad;
    Public::DB_Anbindung = QStringLiteral("MDB");
    Public::DB_Pfad = ordner.pfad() + QStringLiteral("/fehlt/daten001.mdb");
    forms::ScriptedDialogs dialoge;
    EXPECT_NO_THROW(Modul_Aktion_Status::aktion_status_protokollieren(1, 2, QStringLiteral("x")));
    EXPECT_TRUE(dialoge.shown().empty());
    Public::DB_Anbindung = art;
    Public::DB_Pfad = pfad;
}

} // namespace aktion_status_test
