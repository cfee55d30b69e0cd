#pragma once

// Shared by the libFuzzer harnesses. A harness aborts on a broken property (the finding libFuzzer
// saves); Qt's warnings about odd input are expected and dropped, its fatal messages are shown.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "Qt: %s\n", text.toLocal8Bit().constData());
    });
}

// Shows what broke and the value that broke it (escaped, cut), then aborts.
[[noreturn]] inline void fail(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "\n*** %s\n", what);
    if (!detail.isEmpty()) {
        QByteArray shown;
        for (char c : detail.left(2000)) {
            const auto b = static_cast<unsigned char>(c);
            if (b == '\\')
                shown += "\\\\";
            else if (b >= 0x20 && b < 0x7f)
                shown += c;
            else
                shown += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
        }
        std::fprintf(stderr, "    %s\n", shown.constData());
    }
    std::abort();
}

inline void check(bool ok, const char *what, const QByteArray &detail = {})
{
    if (!ok)
        fail(what, detail);
}

inline void check(bool ok, const char *what, const QString &detail)
{
    if (!ok)
        fail(what, detail.toUtf8());
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz
