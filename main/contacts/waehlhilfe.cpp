/*
 * Hands a number to the configured dial command or, without one, to the tel: handler, and reports
 * the outcome through a callback. A started process lives on after the call returns; its signals
 * lead to one lambda, fertig, that lowers the running count, releases the process and calls back.
 * telefonnummer_waehlen builds on this and shows a message for a nonzero answer.
 */
#include "main/contacts/waehlhilfe.h"

#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/customers/kommunikation.h"
#include "platform/forms/dialogs.h"

#include <QProcess>
#include <memory>

namespace waehlhilfe {

namespace {

int &laufend()
{
    static int n = 0;
    return n;
}

} // namespace

QString waehlbefehl()
{
    return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                    QStringLiteral("Waehlbefehl"))
        .trimmed();
}

void anruf_anfordern(const QString &nummer, const QString &angerufener, const QString &kommentar,
                     const std::function<void(qint32)> &antwort)
{
    const QString befehl = waehlbefehl();
    if (befehl.isEmpty()) {
        const QString adresse = kommunikation::tel_adresse(nummer);
        if (adresse.isEmpty()) {
            antwort(-4);
            return;
        }
        Public::datei_mit_standardprogramm_oeffnen(adresse);
        antwort(0);
        return;
    }
    // Started and left to run: the window never waits for the dial command; its exit status
    // answers when it comes.
    auto *prozess = new QProcess;
    prozess->setProgram(befehl);
    prozess->setArguments({nummer, angerufener, programmname, kommentar});
    prozess->setStandardInputFile(QProcess::nullDevice());
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    ++laufend();
    // Shared by the copies of fertig in both connections, so whichever signal answers first blocks
    // the other: the count drops once and antwort runs once.
    auto beantwortet = std::make_shared<bool>(false);
    const auto fertig = [prozess, antwort, beantwortet](qint32 ergebnis) {
        if (*beantwortet)
            return;
        *beantwortet = true;
        // Lowered before antwort, so a callback asking laufende_anrufe no longer counts this call.
        // deleteLater is needed because this runs inside a signal of prozess.
        --laufend();
        prozess->deleteLater();
        antwort(ergebnis);
    };
    QObject::connect(prozess, &QProcess::errorOccurred, prozess,
                     [prozess, befehl, fertig](QProcess::ProcessError fehler) {
                         if (fehler != QProcess::FailedToStart)
                             return; // a crash ends in finished
                         qWarning("Wählbefehl %s nicht gestartet: %s", qUtf8Printable(befehl),
                                  qUtf8Printable(prozess->errorString()));
                         fertig(-2);
                     });
    QObject::connect(prozess, &QProcess::finished, prozess,
                     [befehl, fertig](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit) {
                             qWarning("Wählbefehl %s abgestürzt", qUtf8Printable(befehl));
                             fertig(-2);
                             return;
                         }
                         // Exit status 4 becomes -4, which meldung reports as an invalid number; 0
                         // stays 0, taken.
                         fertig(-code);
                     });
    // Started last, after the connections and the count, so that a failure to start finds its
    // handler in place and the count already raised.
    prozess->start();
}

int laufende_anrufe()
{
    return laufend();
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
    anruf_anfordern(nummer, angerufener, kommentar, [](qint32 ergebnis) {
        // 0 must be sorted out here, since meldung would give it the text for other failures.
        if (ergebnis != 0)
            forms::MsgBox(meldung(ergebnis), forms::vbOKOnly);
    });
}

} // namespace waehlhilfe
