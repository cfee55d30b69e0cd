// The import window's reading of a CSV file, on any bytes and separators: besides crashes,
// records begin on ascending lines; without quotes each record's fields with their separators
// give its line back; fields written quoted (separators, quotes and line breaks inside) read back
// as they were; the preview keeps its limits and counts every record.

#include "main/exchange/csv_zeilen.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The lines of a text as the reader ends them: CR LF, CR or LF; none after a final break.
QStringList zeilen(const QString &text)
{
    QStringList z;
    qsizetype anfang = 0;
    while (anfang < text.size()) {
        qsizetype ende = anfang;
        while (ende < text.size() && text.at(ende) != u'\r' && text.at(ende) != u'\n')
            ++ende;
        z << text.mid(anfang, ende - anfang);
        if (ende + 1 < text.size() && text.at(ende) == u'\r' && text.at(ende + 1) == u'\n')
            ++ende;
        anfang = ende + 1;
    }
    return z;
}

QString gequotet(const QString &feld)
{
    return u'"' + QString(feld).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    // The first byte chooses the separator's length (1 to 3), taken from the next bytes.
    const int laenge = raw.isEmpty() ? 1 : 1 + (static_cast<unsigned char>(raw.at(0)) % 3);
    const QString trenner = QString::fromLatin1(raw.mid(1, laenge));
    const QByteArray inhalt = raw.mid(1 + laenge);

    const datenimport::Dateitext t = datenimport::text_lesen(inhalt);
    const QVector<datenimport::Satz> saetze = datenimport::saetze_lesen(t.text, trenner);
    int vorige = 0;
    for (const datenimport::Satz &s : saetze) {
        fuzz::check(s.zeile > vorige, "Sätze auf steigenden Zeilen", raw);
        vorige = s.zeile;
    }
    if (!t.text.contains(u'"') && !trenner.isEmpty()) {
        const QStringList z = zeilen(t.text);
        fuzz::check(z.size() == saetze.size(), "ohne Anführungszeichen ein Satz je Zeile", raw);
        for (qsizetype i = 0; i < z.size() && i < saetze.size(); ++i) {
            const QString zusammen = saetze.at(i).felder.join(trenner);
            fuzz::check(saetze.at(i).zeile == i + 1, "Zeilennummer", raw);
            fuzz::check(zusammen == z.at(i) || zusammen + trenner == z.at(i),
                        "Felder ergeben die Zeile", raw);
        }
    }

    // Fields of any characters, written as the program's export quotes them, read back whole.
    // 0x1E ends a record and 0x1F a field of the made file.
    const bool quotbar = !trenner.isEmpty() && !trenner.contains(u'"') && !trenner.contains(u'\r')
        && !trenner.contains(u'\n');
    if (quotbar) {
        QVector<QStringList> geschrieben;
        QString datei;
        for (const QString &satz : text::fromCp1252(inhalt).split(QChar(0x1E))) {
            QStringList felder;
            QStringList teile;
            if (!satz.isEmpty())
                for (const QString &feld : satz.split(QChar(0x1F))) {
                    felder << feld;
                    teile << gequotet(feld);
                }
            geschrieben << felder;
            datei += teile.join(trenner) + QStringLiteral("\r\n");
        }
        QVector<QStringList> gelesen;
        for (const datenimport::Satz &s : datenimport::saetze_lesen(datei, trenner))
            gelesen << s.felder;
        fuzz::check(gelesen == geschrieben, "gequotete Felder kommen zurück", raw);
    }

    const datenimport::Vorschau v = datenimport::vorschau_lesen(inhalt, trenner);
    fuzz::check(v.zeilen.size() <= datenimport::max_vorschauzeilen
                    && v.spalten_anzahl <= datenimport::max_spalten,
                "Vorschau: Grenzen", raw);
    fuzz::check(v.saetze == saetze.size(), "Vorschau zählt jeden Satz", raw);
    return 0;
}
