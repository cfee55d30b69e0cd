#pragma once

// Collects the log lines (qWarning) written while it lives, instead of printing them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class Warnungen
{
public:
    Warnungen() { vorher_ = qInstallMessageHandler(&Warnungen::sammeln); }
    ~Warnungen()
    {
        qInstallMessageHandler(vorher_);
        zeilen().clear();
    }
    Warnungen(const Warnungen &) = delete;
    Warnungen &operator=(const Warnungen &) = delete;

    static QStringList &zeilen()
    {
        static QStringList z;
        return z;
    }

private:
    static void sammeln(QtMsgType art, const QMessageLogContext &, const QString &text)
    {
        if (art == QtWarningMsg)
            zeilen() << text;
    }
    QtMessageHandler vorher_ = nullptr;
};
