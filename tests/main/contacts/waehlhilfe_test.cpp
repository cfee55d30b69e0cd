/*
 * Runs the dialling code against a shell script in a temporary program folder that stands in for
 * the dial command. The script blocks on a marker file, so a test can look at the state during a
 * call before it lets the answer through. Answers arrive through the Qt event loop, and the tests
 * pump it until no call is counted as running. One test maps exit statuses to messages, the other
 * covers a command that cannot be started.
 */
#include "main/contacts/waehlhilfe.h"
#include "main/core/einstellungen.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace waehlhilfe_test {

// A dial command that writes its arguments, one a line, waits until the test lets it go on, and
// exits with the status in its folder.
class Waehlskript
{
public:
    explicit Waehlskript(const TempProgrammordner &ordner)
        : skript_(ordner.datei(QStringLiteral("waehlen.sh")))
        , protokoll_(ordner.datei(QStringLiteral("argumente.txt")))
        , status_(ordner.datei(QStringLiteral("status.txt")))
        , weiter_(ordner.datei(QStringLiteral("weiter")))
    {
        QFile f(skript_);
        f.open(QIODevice::WriteOnly);
        // The three-argument arg() fills all markers in one pass, so a percent sign in a path is
        // not expanded again. The %s for printf has no digit and stays as it is.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                               "while [ ! -e '%3' ]; do sleep 0.02; done\nexit $(cat '%2')\n")
                    .arg(protokoll_, status_, weiter_)
                    .toUtf8());
        // Must be closed before the script is run: the text has to be on disk, and Linux refuses
        // to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Waehlbefehl"), skript_);
    }

    // Call before each dialling. A marker left from the last case would let the script end at
    // once, and an old argument file could pass for the new one.
    void endet_mit(int status)
    {
        QFile::remove(weiter_);
        QFile::remove(protokoll_);
        QFile f(status_);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(status));
    }
    // Lets the command end and waits for its answer to arrive.
    static bool antwort_abwarten(const QString &weiter)
    {
        QFile f(weiter);
        f.open(QIODevice::WriteOnly);
        f.close();
        // qWaitFor keeps processing events while it waits, which the answer needs to get through.
        // False means a call was still running after 20 seconds.
        return QTest::qWaitFor([] { return waehlhilfe::laufende_anrufe() == 0; }, 20000);
    }
    bool antwort_abwarten() const { return antwort_abwarten(weiter_); }

    QStringList argumente() const
    {
        QFile f(protokoll_);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<nicht aufgerufen>")};
        QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Each argument ends with a line feed, so split() yields one surplus empty entry. An empty
        // last argument survives: "a\n\n" splits into "a", "", "" and becomes "a", "".
        zeilen.removeLast();
        return zeilen;
    }

private:
    QString skript_, protokoll_, status_, weiter_;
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
        // The window does not wait for the command: back at once, the answer comes later.
        waehlhilfe::telefonnummer_waehlen(QStringLiteral("+49 (30) 123/45 67"),
                                          QStringLiteral("Müller & Söhne"), QString());
        EXPECT_TRUE(dialoge.shown().empty()) << f.status;
        EXPECT_EQ(waehlhilfe::laufende_anrufe(), 1);
        // Announced before the script is released, because the message appears while
        // antwort_abwarten() processes events.
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung));
        ASSERT_TRUE(skript.antwort_abwarten()) << f.status;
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
    // Starts at a value other than the expected -2, so the check also proves that the callback
    // ran. The lambda holds a reference to this local, hence the wait before the test ends.
    qint32 antwort = 1;
    waehlhilfe::anruf_anfordern(QStringLiteral("030 1234"), QStringLiteral("X"), {},
                                [&](qint32 a) { antwort = a; });
    EXPECT_TRUE(QTest::qWaitFor([] { return waehlhilfe::laufende_anrufe() == 0; }, 20000));
    EXPECT_EQ(antwort, -2);
}

} // namespace waehlhilfe_test
