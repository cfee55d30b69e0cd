#pragma once

// The settings window on a fresh program folder and database of either kind: config.ini is a
// real file, Mandanten and Datenbank_Version real tables.

#include "main/settings/Konfiguration.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/datenbank_arten.h"

#include <QFile>
#include <optional>

template<typename Art> class KonfigurationTest : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT, Name Text(50), "
                                     "Bild1 Memo)"));
        this->anlegen(QStringLiteral("CREATE TABLE Datenbank_Version (DB_Version INTEGER)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (Name) VALUES ('Papeterie Huber')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Datenbank_Version (DB_Version) VALUES (14)"));
        Hauptfenster::AKT_MANDANT_ID =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
        umgebung_vorher_ = konfiguration::umgebung();
        konfiguration::umgebung() = {};
        konfiguration::umgebung().hauptfenster_setzen =
            [this](const konfiguration::Hauptfensterwerte &w) {
                gesetzt = w;
            };
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Konfiguration>())
            forms::instance<Konfiguration>()->Unload();
        konfiguration::umgebung() = umgebung_vorher_;
        ArtTestdatenbank<Art>::TearDown();
    }

    static void ini(const char *sektion, const QString &schluessel, const QString &wert)
    {
        ASSERT_TRUE(
            ini::writeString(ini::configPath(), QString::fromUtf8(sektion), schluessel, wert));
    }
    static QString lesen(const char *sektion, const QString &schluessel)
    {
        return ini::readString(ini::configPath(), QString::fromUtf8(sektion), schluessel);
    }
    static QString datei()
    {
        QFile f(ini::configPath());
        return f.open(QIODevice::ReadOnly) ? text::fromCp1252(f.readAll()) : QString();
    }
    static Konfiguration *fenster() { return forms::instance<Konfiguration>(); }

    std::optional<konfiguration::Hauptfensterwerte> gesetzt;

private:
    konfiguration::Umgebung umgebung_vorher_;
};
