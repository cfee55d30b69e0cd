#include "main/till/geraete_befehle.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb.h"

namespace geraete {

bool epson_modus(const QString &modell)
{
    return modell.isEmpty() || modell == modell_epson;
}

int lauftext_intervall(int geschwindigkeit)
{
    if (geschwindigkeit > 5)
        return geschwindigkeit;
    if (geschwindigkeit == -1)
        return 2500;
    return 500;
}

QString leerlaufzeile(const QString &text, int breite)
{
    return text.leftJustified(breite, QLatin1Char(' '), false);
}

namespace {

// The display's German character set puts the umlauts where US ASCII has brackets and braces.
QString epson_zeichen(QString zeile)
{
    static const std::pair<char16_t, char> tabelle[] = {
        {u'Ä', 0x5B}, {u'Ö', 0x5C}, {u'Ü', 0x5D}, {u'ä', 0x7B},
        {u'ö', 0x7C}, {u'ü', 0x7D}, {u'ß', 0x7E},
    };
    for (QChar &c : zeile) {
        for (const auto &[von, nach] : tabelle) {
            if (c.unicode() == von) {
                c = QLatin1Char(nach);
                break;
            }
        }
    }
    return zeile;
}

QByteArray bytes(std::initializer_list<unsigned char> werte)
{
    QByteArray b;
    for (unsigned char w : werte)
        b.append(char(w));
    return b;
}

} // namespace

QList<QByteArray> kundendisplay_schreibvorgaenge(const QString &modell, const QString &zeile1,
                                                 const QString &zeile2, int breite)
{
    QList<QByteArray> schreiben;
    QString z1 = zeile1;
    QString z2 = zeile2;
    if (epson_modus(modell)) {
        schreiben << bytes({0x1B, 0x52, 0x02});
        z1 = epson_zeichen(z1);
        z2 = epson_zeichen(z2);
        schreiben << bytes({0x1F, 0x43, 0x00}) << bytes({0x0B});
        if (zeile1.isEmpty() && zeile2.isEmpty())
            schreiben << bytes({0x0C, 0x12});
    }
    // No separator: the display wraps to line 2 after `breite` characters.
    schreiben << text::toCp1252(z1.leftJustified(breite, QLatin1Char(' '), true)
                                + z2.leftJustified(breite, QLatin1Char(' '), true));
    return schreiben;
}

QByteArray kassenlade_oeffnen_befehl(int anschluss)
{
    switch (anschluss) {
    case 1:
        return bytes({0x1B, 0x34});
    case 2:
        return bytes({0x1B, 0x35});
    case 3:
        // ESC p: pin 2, 120 ms on, 240 ms off.
        return bytes({0x1B, 0x70, 0x00, 0x3C, 0x78});
    default:
        return bytes({0x1B, 0x00});
    }
}

QByteArray kassenlade_abfrage_befehl(int anschluss)
{
    switch (anschluss) {
    case 1:
    case 3:
        return bytes({0x1B, 0x3A});
    case 2:
        return bytes({0x1B, 0x3B});
    default:
        return bytes({0x1B, 0x00});
    }
}

bool kassenlade_abfrage_mit_antwort(int anschluss)
{
    return anschluss >= 1 && anschluss <= 3;
}

std::optional<QString> kassenlade_antwort_auswerten(const QByteArray &antwort)
{
    if (antwort.size() < 3)
        return status_geschlossen;
    if (antwort.at(0) != 0x1B || (antwort.at(1) != '4' && antwort.at(1) != '5'))
        return std::nullopt;
    if (antwort.at(2) == 'B')
        return status_offen;
    if (antwort.at(2) == 'A')
        return status_geschlossen;
    return QString();
}

QList<QByteArray> bon_schreibvorgaenge(const QString &modell, const QString &text)
{
    const bool tmu950 = modell.contains(QLatin1String("TMU 950"));
    QList<QByteArray> schreiben;
    if (tmu950)
        schreiben << bytes({0x1B, 0x74, 0x00}) << bytes({0x1B, 0x52, 0x00})
                  << bytes({0x1B, 0x7A, 0x31});
    schreiben << text::toCp1252(text + QStringLiteral("\r\n"));
    const QByteArray vorschub = bytes({0x1B, 0x64, 0x03});
    const QByteArray schnitt = bytes({0x1B, 0x69});
    const QByteArray gs_schnitt = bytes({0x1D, 0x56, 0x42, 0x00});
    if (tmu950)
        schreiben << vorschub << vorschub << vorschub << vorschub << schnitt;
    else if (modell.contains(QLatin1String("TMJ 7500")))
        schreiben << gs_schnitt;
    else if (modell.contains(QLatin1String("TMT 80")) || modell.contains(QLatin1String("TMT 88")))
        schreiben << vorschub << schnitt;
    else
        schreiben << schnitt << gs_schnitt;
    return schreiben;
}

std::optional<bool> wahrheitswert(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto zahl = text::CDbl(t))
        return *zahl != 0;
    return std::nullopt;
}

} // namespace geraete
