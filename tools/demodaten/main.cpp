// vexa_demodaten [--mariadb "<server=...;port=...;uid=...;pwd=...;database=...>"] ORDNER
//
// Makes ORDNER a program folder with demo data (see demodaten.h). Exit codes: 0 done, 1 failed,
// 2 wrong call, 3 the folder is not empty (nothing changed).

#include "platform/forms/forms.h"
#include "tools/demodaten/demodaten.h"

#include <QApplication>
#include <cstdio>

namespace {

QtMessageHandler qt_meldungen = nullptr;

// The screenless platform's remarks about itself say nothing about the demo data.
void meldung(QtMsgType typ, const QMessageLogContext &ort, const QString &text)
{
    if (text == QLatin1String("This plugin does not support raise()")
        || text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qt_meldungen(typ, ort, text);
}

} // namespace

int main(int argc, char **argv)
{
    qt_meldungen = qInstallMessageHandler(meldung);
    // Nothing is shown: the schema-check window runs without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexa_demodaten"));
    forms::setUpApplication();

    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    demodaten::Optionen optionen;
    const QStringList argumente = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        if (a == QLatin1String("--mariadb") && i + 1 < argumente.size()) {
            optionen.mariadb = argumente.at(++i);
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            aus << "Aufruf: vexa_demodaten [--mariadb \"server=...;port=...;uid=...;pwd=...;"
                   "database=...\"] ORDNER\n";
            return demodaten::Erfolg;
        } else if (a.startsWith(QLatin1Char('-')) || !optionen.ordner.isEmpty()) {
            fehler << "Unbekanntes Argument: " << a << "\n";
            return demodaten::Aufruffehler;
        } else {
            optionen.ordner = a;
        }
    }
    return demodaten::ausfuehren(optionen, aus, fehler);
}
