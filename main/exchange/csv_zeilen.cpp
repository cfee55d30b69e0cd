#include "main/exchange/csv_zeilen.h"

#include "platform/text/cp1252.h"

namespace datenimport {

QStringList felder_teilen(const QString &zeile, const QString &trenner, bool trimmen)
{
    QStringList felder;
    if (zeile.isEmpty() || trenner.isEmpty())
        return felder;
    // The text after the last whole separator is a field too, also when the line's last
    // characters would form a separator that overlaps the one before ("a|||" with "||").
    qsizetype pos = 0;
    while (felder.size() < max_spalten && pos < zeile.size()) {
        qsizetype p = zeile.indexOf(trenner, pos);
        if (p < 0)
            p = zeile.size();
        const QString feld = zeile.mid(pos, p - pos);
        felder << (trimmen ? feld.trimmed() : feld);
        pos = p + trenner.size();
    }
    return felder;
}

QStringList zeilen_lesen(const QByteArray &inhalt)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = anfang;
        while (ende < inhalt.size() && inhalt.at(ende) != '\r' && inhalt.at(ende) != '\n')
            ++ende;
        zeilen << text::fromCp1252(inhalt.mid(anfang, ende - anfang));
        if (ende < inhalt.size() && inhalt.at(ende) == '\r' && ende + 1 < inhalt.size()
            && inhalt.at(ende + 1) == '\n')
            ++ende;
        anfang = ende + 1;
    }
    return zeilen;
}

Vorschau vorschau_lesen(const QByteArray &inhalt, const QString &trenner)
{
    Vorschau v;
    for (const QString &zeile : zeilen_lesen(inhalt)) {
        if (v.zeilen.size() >= max_vorschauzeilen)
            break;
        const QStringList felder = felder_teilen(zeile, trenner, false);
        if (!felder.isEmpty())
            v.spalten_anzahl = int(felder.size());
        v.zeilen << felder;
    }
    return v;
}

QStringList zugeordnete_felder(const QStringList &kopf)
{
    QStringList felder;
    for (const QString &k : kopf) {
        if (felder.size() >= max_spalten || k.trimmed().isEmpty() || k.trimmed() == feld_waehlen)
            break;
        felder << k;
    }
    return felder;
}

} // namespace datenimport
