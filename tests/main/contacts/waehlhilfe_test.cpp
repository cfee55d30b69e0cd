#include "main/contacts/waehlhilfe.h"
#include "main/core/einstellungen.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <gtest/gtest.h>

namespace waehlhilfe_test {

// A dial command that writes its arguments, one a line, and exits with the status in its folder.
class Waehlskript
{
public:
    explicit Waehlskript(const TempProgrammordner &ordner)
        : skript_(ordner.datei(QStringLiteral("waehlen.sh")))
        , protokoll_(ordner.datei(QStringLiteral("argumente.txt")))
        , status_(ordner.datei(QStringLiteral("status.txt")))
    {
        QFile f(skript_);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit $(cat '%2')\n")
                    .arg(protokoll_, status_)
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Waehlbefehl"), skript_);
    }

    void endet_mit(int status)
    {
        QFile f(status_);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(status));
    }

    QStringList argumente() const
    {
        QFile f(protokoll_);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<nicht aufgerufen>")};
        QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        zeilen.removeLast();
        return zeilen;
    }

private:
    QString skript_, protokoll_, status_;
};

TEST(Waehlhilfe, ErgebnisseUndMeldungen)
{
    TempProgrammordner ordner;
    Waehlskript skript(ordner);
    const struct
    {
        int status;
        const char *meldung; // nullptr: none
    } faelle[] = {
        {0, nullptr},
        {4, "Ungültige Telefonnummer!"},
        {3, "Die Anrufschlange ist voll!"},
        {2, "Diw Windows Wählhilfe ist nicht installiert oder konnte nicht gestartet werden!"},
        {1, "Sonstiger Fehler!"},
        {16, "Sonstiger Fehler!"},
    };
    for (const auto &f : faelle) {
        skript.endet_mit(f.status);
        forms::ScriptedDialogs dialoge;
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung));
        waehlhilfe::telefonnummer_waehlen(QStringLiteral("+49 (30) 123/45 67"),
                                          QStringLiteral("Müller & Söhne"), QString());
        EXPECT_TRUE(dialoge.verify()) << f.status;
        ASSERT_EQ(dialoge.shown().size(), f.meldung ? 1u : 0u);
        if (f.meldung) {
            EXPECT_EQ(dialoge.shown()[0].style, forms::vbOKOnly);
        }
        // The number goes on unchanged, as one argument.
        EXPECT_EQ(
            skript.argumente(),
            (QStringList {"+49 (30) 123/45 67", "Müller & Söhne", "Korvalis Vexa Kontor", ""}))
            << f.status;
    }
}

TEST(Waehlhilfe, NichtStartbarerBefehl)
{
    TempProgrammordner ordner;
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Waehlbefehl"),
                                 ordner.datei(QStringLiteral("gibt-es-nicht")));
    EXPECT_EQ(waehlhilfe::anruf_anfordern(QStringLiteral("030 1234"), QStringLiteral("X"), {}), -2);
}

} // namespace waehlhilfe_test
