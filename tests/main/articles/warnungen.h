#pragma once

// Collects the log lines (qWarning) written while it lives, instead of printing them.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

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

    // The last line is `anfang` followed by the words of the engine's error (which differ by
    // database kind, so only their presence is checked).
    static ::testing::AssertionResult zuletzt_mit_fehlertext(const QString &anfang)
    {
        if (zeilen().isEmpty())
            return ::testing::AssertionFailure() << "keine Zeile im Log";
        const QString &z = zeilen().last();
        if (z.startsWith(anfang) && z.size() > anfang.size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << z.toStdString();
    }

private:
    static void sammeln(QtMsgType art, const QMessageLogContext &, const QString &text)
    {
        if (art == QtWarningMsg)
            zeilen() << text;
    }
    QtMessageHandler vorher_ = nullptr;
};
