#include "main/people/verschluesselung.h"

#include "main/core/einstellungen.h"
#include "platform/text/cp1252.h"

namespace Verschluesselung {

namespace {

// Key code for 1-based text position p: the key repeats with its own length as period.
int schluessel_zeichen(qsizetype p, const QByteArray &schluessel)
{
    return static_cast<unsigned char>(schluessel.at((p - 1) % schluessel.size()));
}

int zeichen_addieren(int code, int schluesselcode)
{
    const int s = code + schluesselcode;
    return s > 255 ? s - 255 : s;
}

int zeichen_subtrahieren(int code, int schluesselcode)
{
    const int d = code - schluesselcode;
    return d < 0 ? d + 255 : d;
}

template<class Schritt>
QString umwandeln(const QString &text, const QString &schluessel, Schritt schritt)
{
    const QByteArray key = text::toCp1252(schluessel);
    if (key.isEmpty())
        return text;
    QByteArray bytes = text::toCp1252(text);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int code = static_cast<unsigned char>(bytes.at(i));
        bytes[i] = static_cast<char>(schritt(code, schluessel_zeichen(i + 1, key)));
    }
    return text::fromCp1252(bytes);
}

QString schluessel_lesen(const QString &name, const QString &vorgabe)
{
    const QString wert = Public::config_ini_lesen(QStringLiteral("Verschluesselung"), name);
    return wert.isEmpty() ? vorgabe : wert;
}

} // namespace

QString text_verschluesseln(const QString &text, const QString &schluessel)
{
    return umwandeln(text, schluessel, zeichen_addieren);
}

QString text_entschluesseln(const QString &text, const QString &schluessel)
{
    return umwandeln(text, schluessel, zeichen_subtrahieren);
}

QString schluessel_kennwoerter()
{
    return schluessel_lesen(QStringLiteral("Schluessel_Kennwoerter"),
                            QStringLiteral("Rk8#vT2pLq5"));
}

QString schluessel_zbon()
{
    return schluessel_lesen(QStringLiteral("Schluessel_ZBON"), QStringLiteral("Zb7%mW3xNc"));
}

} // namespace Verschluesselung
