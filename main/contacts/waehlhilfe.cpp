#include "main/contacts/waehlhilfe.h"

#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/customers/kommunikation.h"
#include "platform/forms/dialogs.h"

#include <QProcess>

namespace waehlhilfe {

namespace {

constexpr int warten_ms = 30000;

} // namespace

QString waehlbefehl()
{
    return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                    QStringLiteral("Waehlbefehl"))
        .trimmed();
}

qint32 anruf_anfordern(const QString &nummer, const QString &angerufener, const QString &kommentar)
{
    const QString befehl = waehlbefehl();
    if (befehl.isEmpty()) {
        const QString adresse = kommunikation::tel_adresse(nummer);
        if (adresse.isEmpty())
            return -4;
        Public::datei_mit_standardprogramm_oeffnen(adresse);
        return 0;
    }
    QProcess prozess;
    prozess.setProgram(befehl);
    prozess.setArguments({nummer, angerufener, programmname, kommentar});
    prozess.setStandardInputFile(QProcess::nullDevice());
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.start();
    if (!prozess.waitForStarted(warten_ms)) {
        qWarning("Wählbefehl %s nicht gestartet: %s", qUtf8Printable(befehl),
                 qUtf8Printable(prozess.errorString()));
        return -2;
    }
    if (!prozess.waitForFinished(warten_ms)) {
        prozess.kill();
        prozess.waitForFinished();
        qWarning("Wählbefehl %s nach %d s abgebrochen", qUtf8Printable(befehl), warten_ms / 1000);
        return -1;
    }
    if (prozess.exitStatus() != QProcess::NormalExit) {
        qWarning("Wählbefehl %s abgestürzt", qUtf8Printable(befehl));
        return -2;
    }
    return -prozess.exitCode();
}

QString meldung(qint32 ergebnis)
{
    switch (ergebnis) {
    case -4:
        return QStringLiteral("Ungültige Telefonnummer!");
    case -3:
        return QStringLiteral("Die Anrufschlange ist voll!");
    case -2:
        return QStringLiteral("Diw Windows Wählhilfe ist nicht installiert")
            + QStringLiteral(" oder konnte nicht gestartet werden!");
    default:
        return QStringLiteral("Sonstiger Fehler!");
    }
}

void telefonnummer_waehlen(const QString &nummer, const QString &angerufener,
                           const QString &kommentar)
{
    const qint32 ergebnis = anruf_anfordern(nummer, angerufener, kommentar);
    if (ergebnis != 0)
        forms::MsgBox(meldung(ergebnis), forms::vbOKOnly);
}

} // namespace waehlhilfe
