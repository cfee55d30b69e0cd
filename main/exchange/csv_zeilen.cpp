/*
 * Turns the bytes of a CSV file into records of fields, without state or side effects. text_lesen
 * decodes the bytes, saetze_lesen cuts the text by calling satz_lesen again and again with one
 * shared position and line counter, and vorschau_lesen runs both and trims the result to the
 * preview's limits. The functions on the header cells stand apart from that path: they decide
 * which columns count as mapped and word the message about those left out.
 */
#include "main/exchange/csv_zeilen.h"

#include "platform/text/cp1252.h"

#include <QStringDecoder>

namespace datenimport {

namespace {

const QByteArray utf8_bom("\xEF\xBB\xBF");

bool nur_ascii(const QByteArray &inhalt)
{
    // The cast is needed because plain char may be signed: a byte such as 0xE4 would then be
    // negative and never compare above 0x7F.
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
    // Steps over one line break. CR LF moves two characters but counts as one line, so the line
    // numbers stay those an editor shows.
    const auto umbruch_ueberspringen = [&](qsizetype &i) {
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ++i;
        ++zeile;
    };
    // The caller must pass a pos inside the text, as at() allows no index at its end.
    if (zeilenende(text.at(pos))) {
        umbruch_ueberspringen(pos); // an empty line: no field
        return felder;
    }
    for (;;) {
        QString feld;
        qsizetype i = pos;
        // A quote opens a quoted field only as the field's first character; in ab"c it is plain
        // text.
        if (quoten && text.at(i) == u'"') {
            // The closing quote first, so that an unclosed one can count as a plain character.
            qsizetype j = i + 1;
            int umbrueche = 0;
            QString inhalt;
            bool geschlossen = false;
            // Collects the content and stops behind the closing quote: "a""b";c gives a"b and
            // leaves j on the separator.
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
                // A LF right after a CR was already counted with that CR, so CR LF inside quotes
                // adds one line, not two.
                if (c == u'\n' && (j == 0 || text.at(j - 1) != u'\r'))
                    ++umbrueche;
                else if (c == u'\r')
                    ++umbrueche;
                inhalt += c;
                ++j;
            }
            // Only a closed quote takes over content, line count and position. Otherwise i still
            // points at the opening quote, and the loop below reads it as plain text up to the
            // next separator or line end.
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
            // A separator at the very end gets its empty field here, since another round would
            // start on the line break or past the text. With ; as separator, a;b; gives three
            // fields and sets am_ende_getrennt.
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
    // Pure ASCII reads the same in both encodings and is reported as Windows-1252. The bytes C3 A4
    // decode as UTF-8, whereas a lone E4 is an error there and falls through to Windows-1252.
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
        // Taken before the call, which moves zeile on past breaks inside quotes as well as the one
        // ending the record.
        s.zeile = zeile;
        bool am_ende_getrennt = false;
        s.felder = satz_lesen(text, trenner, quoten, pos, zeile, am_ende_getrennt);
        saetze << s;
        getrennt << am_ende_getrennt;
    }
    // Only a file whose every line ends with the separator is one of the program's own exports;
    // in a spreadsheet's file a line ending so has an empty last cell, also the first line.
    bool export_form = false;
    // One record with fields but no final separator settles it. Both lines of "a;b;" and "c;d;"
    // end so and keep two fields each; with "a;b;" and "c;d" the first keeps three.
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        if (saetze.at(i).felder.isEmpty())
            continue;
        export_form = getrennt.at(i);
        if (!export_form)
            break;
    }
    if (export_form)
        for (Satz &s : saetze)
            if (!s.felder.isEmpty())
                s.felder.removeLast();
    return saetze;
}

Vorschau vorschau_lesen(const QByteArray &inhalt, const QString &trenner)
{
    Vorschau v;
    const Dateitext t = text_lesen(inhalt);
    v.zeichensatz = t.zeichensatz;
    const QVector<Satz> saetze = saetze_lesen(t.text, trenner);
    // Counted before the cut below, so it covers records the preview doesn't show.
    v.saetze = int(saetze.size());
    for (const Satz &s : saetze) {
        if (v.zeilen.size() >= max_vorschauzeilen)
            break;
        const QStringList felder = s.felder.mid(0, max_spalten);
        v.spalten_anzahl = std::max(v.spalten_anzahl, int(felder.size()));
        v.zeilen << felder;
    }
    return v;
}

namespace {

bool zugeordnet(const QString &kopf)
{
    return !kopf.trimmed().isEmpty() && kopf.trimmed() != feld_waehlen;
}

} // namespace

QStringList zugeordnete_felder(const QStringList &kopf)
{
    QStringList felder;
    for (const QString &k : kopf) {
        if (felder.size() >= max_spalten || !zugeordnet(k))
            break;
        felder << k;
    }
    return felder;
}

QString ausgelassene_spalten_meldung(const QStringList &kopf)
{
    // frei is the number of mapped columns and also the index of the first unassigned one. With
    // the header A, B, "Feld wählen...", D it is 2: the scan starts at index 3 and reports "Spalte
    // 4 (D)" as standing after column 3.
    const qsizetype frei = zugeordnete_felder(kopf).size();
    QStringList spalten;
    for (qsizetype c = frei + 1; c < kopf.size() && c < max_spalten; ++c)
        if (zugeordnet(kopf.at(c)))
            spalten << QStringLiteral("Spalte ") + QString::number(c + 1) + QStringLiteral(" (")
                    + kopf.at(c).trimmed() + u')';
    if (spalten.isEmpty())
        return {};
    const bool eine = spalten.size() == 1;
    return (eine ? QStringLiteral("Nicht importiert wird ")
                 : QStringLiteral("Nicht importiert werden "))
        + spalten.join(QStringLiteral(", "))
        + QStringLiteral(", weil sie nach der nicht zugeordneten Spalte ")
        + QString::number(frei + 1)
        + (eine ? QStringLiteral(" steht. ") : QStringLiteral(" stehen. "))
        + QStringLiteral("Importiert werden nur die Spalten vor der ersten nicht zugeordneten.");
}

} // namespace datenimport
