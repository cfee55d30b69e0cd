#include "main/exchange/csv_zeilen.h"

#include "platform/text/cp1252.h"

#include <QStringDecoder>

namespace datenimport {

namespace {

const QByteArray utf8_bom("\xEF\xBB\xBF");

bool nur_ascii(const QByteArray &inhalt)
{
    for (const char c : inhalt)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

bool zeilenende(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Reads one record from `pos` on, which it leaves at the start of the next one; `zeile` counts
// the line breaks passed. `am_ende_getrennt`: the record's last field follows a final separator.
QStringList satz_lesen(const QString &text, const QString &trenner, bool quoten, qsizetype &pos,
                       int &zeile, bool &am_ende_getrennt)
{
    QStringList felder;
    am_ende_getrennt = false;
    const qsizetype n = text.size();
    // A separator never takes a line break with it.
    const bool trennbar =
        !trenner.isEmpty() && !trenner.contains(u'\r') && !trenner.contains(u'\n');
    const auto umbruch_ueberspringen = [&](qsizetype &i) {
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ++i;
        ++zeile;
    };
    if (zeilenende(text.at(pos))) {
        umbruch_ueberspringen(pos); // an empty line: no field
        return felder;
    }
    for (;;) {
        QString feld;
        qsizetype i = pos;
        if (quoten && text.at(i) == u'"') {
            // The closing quote first, so that an unclosed one can count as a plain character.
            qsizetype j = i + 1;
            int umbrueche = 0;
            QString inhalt;
            bool geschlossen = false;
            while (j < n) {
                const QChar c = text.at(j);
                if (c == u'"') {
                    if (j + 1 < n && text.at(j + 1) == u'"') {
                        inhalt += u'"';
                        j += 2;
                        continue;
                    }
                    geschlossen = true;
                    ++j;
                    break;
                }
                if (c == u'\n' && (j == 0 || text.at(j - 1) != u'\r'))
                    ++umbrueche;
                else if (c == u'\r')
                    ++umbrueche;
                inhalt += c;
                ++j;
            }
            if (geschlossen) {
                feld = inhalt;
                zeile += umbrueche;
                i = j;
            }
        }
        // Unquoted text, or what follows a closing quote, up to the separator or the line end.
        while (i < n && !zeilenende(text.at(i))
               && !(trennbar && text.at(i) == trenner.at(0)
                    && QStringView(text).mid(i).startsWith(trenner))) {
            feld += text.at(i);
            ++i;
        }
        felder << feld;
        if (i < n && !zeilenende(text.at(i))) {
            i += trenner.size(); // a separator: another field follows
            if (i >= n || zeilenende(text.at(i))) {
                felder << QString();
                am_ende_getrennt = true;
                if (i < n)
                    umbruch_ueberspringen(i);
                pos = i;
                return felder;
            }
            pos = i;
            continue;
        }
        if (i < n)
            umbruch_ueberspringen(i);
        pos = i;
        return felder;
    }
}

} // namespace

QString zeichensatz_name(Zeichensatz z)
{
    return z == Zeichensatz::utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

Dateitext text_lesen(const QByteArray &inhalt)
{
    if (inhalt.startsWith(utf8_bom)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return {utf8(inhalt.mid(utf8_bom.size())), Zeichensatz::utf8};
    }
    if (!nur_ascii(inhalt)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(inhalt);
        if (!utf8.hasError())
            return {text, Zeichensatz::utf8};
    }
    return {text::fromCp1252(inhalt), Zeichensatz::windows1252};
}

QVector<Satz> saetze_lesen(const QString &text, const QString &trenner)
{
    QVector<Satz> saetze;
    QVector<bool> getrennt;
    const bool quoten = !trenner.contains(u'"');
    qsizetype pos = 0;
    int zeile = 1;
    while (pos < text.size()) {
        Satz s;
        s.zeile = zeile;
        bool am_ende_getrennt = false;
        s.felder = satz_lesen(text, trenner, quoten, pos, zeile, am_ende_getrennt);
        saetze << s;
        getrennt << am_ende_getrennt;
    }
    // The first record tells whether every line ends with the separator.
    if (!getrennt.isEmpty() && getrennt.first())
        for (qsizetype i = 0; i < saetze.size(); ++i)
            if (getrennt.at(i))
                saetze[i].felder.removeLast();
    return saetze;
}

int zeilen_zaehlen(const QByteArray &inhalt)
{
    int zeilen = 0;
    for (qsizetype i = 0; i < inhalt.size(); ++i) {
        const char c = inhalt.at(i);
        if (c == '\r' && i + 1 < inhalt.size() && inhalt.at(i + 1) == '\n')
            ++i;
        if (c == '\r' || c == '\n')
            ++zeilen;
    }
    const char letztes = inhalt.isEmpty() ? '\n' : inhalt.back();
    return zeilen + (letztes == '\r' || letztes == '\n' ? 0 : 1);
}

Vorschau vorschau_lesen(const QByteArray &inhalt, const QString &trenner)
{
    Vorschau v;
    const Dateitext t = text_lesen(inhalt);
    v.zeichensatz = t.zeichensatz;
    for (const Satz &s : saetze_lesen(t.text, trenner)) {
        if (v.zeilen.size() >= max_vorschauzeilen)
            break;
        const QStringList felder = s.felder.mid(0, max_spalten);
        v.spalten_anzahl = std::max(v.spalten_anzahl, int(felder.size()));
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
