/*
 * Swaps Qt's process-wide message handler for a static collector and puts the former one back at
 * the end. The lines lie in one static list behind a mutex, so lifetimes must not overlap: the
 * first to end empties the list for both.
 */
#pragma once

// Collects the log lines of every level and thread written while it lives ("info: text"),
// instead of printing them.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

class Protokollzeilen
{
public:
    Protokollzeilen() { vorher_ = qInstallMessageHandler(&Protokollzeilen::sammeln); }
    ~Protokollzeilen()
    {
        qInstallMessageHandler(vorher_);
        const std::lock_guard sperre(sperre_);
        liste_.clear();
    }
    Protokollzeilen(const Protokollzeilen &) = delete;
    Protokollzeilen &operator=(const Protokollzeilen &) = delete;

    static QStringList zeilen()
    {
        const std::lock_guard sperre(sperre_);
        // A copy made under the lock, so other threads may go on logging while the caller reads.
        return liste_;
    }

private:
    static void sammeln(QtMsgType art, const QMessageLogContext &, const QString &text)
    {
        // QtCriticalMsg and QtFatalMsg both come out as "error".
        const char *stufe = art == QtDebugMsg ? "debug"
            : art == QtInfoMsg                ? "info"
            : art == QtWarningMsg             ? "warning"
                                              : "error";
        const std::lock_guard sperre(sperre_);
        liste_ << QString::fromLatin1(stufe) + QStringLiteral(": ") + text;
    }

    static inline std::mutex sperre_;
    static inline QStringList liste_;
    QtMessageHandler vorher_ = nullptr;
};
