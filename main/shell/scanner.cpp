/*
 * Turns raw scanner bytes into clean codes and finds the window they are meant for. The port
 * itself comes from a registered factory, so a factory has to be set before scanner_port_oeffnen
 * can return one. Bytes enter daten, which cuts at line ends and leaves an unfinished rest to the
 * timer; both ways end in melden, which decodes, cleans and signals.
 */
#include "main/shell/scanner.h"

#include "main/core/einstellungen.h"
#include "platform/forms/form.h"
#include "platform/forms/mdihost.h"
#include "platform/text/cp1252.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

ScannerFabrik &fabrik()
{
    // Made at the first call, so registering works however early it happens.
    static ScannerFabrik f;
    return f;
}

} // namespace

void scanner_fabrik_registrieren(ScannerFabrik f)
{
    fabrik() = std::move(f);
}

std::unique_ptr<ScannerQuelle> scanner_port_oeffnen(int port, QString *fehler)
{
    // `fehler` stays untouched here: its empty text tells "no scanner set up" from a failed
    // opening.
    if (port <= 0 || !fabrik())
        return nullptr;
    const QString kasse = QStringLiteral("Kasse");
    ScannerEinstellungen e;
    e.port = port;
    e.settings = Public::config_ini_lesen(kasse, QStringLiteral("txt_ScannerSETTINGS"));
    e.dtr = Public::config_ini_lesen(kasse, QStringLiteral("Combo_Scanner_DTR"));
    e.rts = Public::config_ini_lesen(kasse, QStringLiteral("Combo_Scanner_RTS"));
    e.fehler = fehler;
    return fabrik()(e);
}

QString scanner_code_bereinigen(const QString &roh)
{
    QString code = roh;
    code.remove(QLatin1Char('\r'));
    code.remove(QLatin1Char('\n'));
    code.remove(QLatin1Char('\t'));
    // Only blanks count at the ends, as VB's Trim.
    qsizetype anfang = 0;
    while (anfang < code.size() && code.at(anfang) == QLatin1Char(' '))
        ++anfang;
    qsizetype ende = code.size();
    while (ende > anfang && code.at(ende - 1) == QLatin1Char(' '))
        --ende;
    return code.mid(anfang, ende - anfang);
}

Scannerleser::Scannerleser(QObject *parent, int ruhezeit_ms)
    : QObject(parent)
{
    ruhe_.setSingleShot(true);
    ruhe_.setInterval(ruhezeit_ms);
    connect(&ruhe_, &QTimer::timeout, this, &Scannerleser::abschliessen);
}

void Scannerleser::daten(const QByteArray &bytes)
{
    puffer_ += bytes;
    // Every line end closes a code; several codes in one chunk are reported one by one.
    for (;;) {
        const qsizetype cr = puffer_.indexOf('\r');
        const qsizetype lf = puffer_.indexOf('\n');
        // The earlier of CR and LF wins. "12\r\n34" reports 12, then an empty piece that melden
        // drops; 34 waits in puffer_.
        qsizetype ende = cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf));
        if (ende < 0)
            break;
        const QByteArray roh = puffer_.left(ende);
        puffer_.remove(0, ende + 1);
        melden(roh);
    }
    if (puffer_.isEmpty())
        ruhe_.stop();
    else
        ruhe_.start();
}

void Scannerleser::abschliessen()
{
    ruhe_.stop();
    // Emptied before the signal, so bytes arriving during it begin a new code.
    const QByteArray roh = std::exchange(puffer_, {});
    melden(roh);
}

void Scannerleser::melden(const QByteArray &roh)
{
    const QString bereinigt = scanner_code_bereinigen(text::fromCp1252(roh));
    if (!bereinigt.isEmpty())
        Q_EMIT code(bereinigt);
}

forms::Form *aktives_modulfenster()
{
    forms::MdiHost *host = forms::mdiHost();
    if (!host)
        return nullptr;
    QMdiSubWindow *sub = host->mdiArea()->currentSubWindow();
    if (!sub)
        return nullptr;
    auto *form = qobject_cast<forms::Form *>(sub->widget());
    return form && form->isLoaded() ? form : nullptr;
}

} // namespace shell
