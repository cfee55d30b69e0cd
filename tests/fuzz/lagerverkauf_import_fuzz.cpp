// The counter sale's import of a sale mail from the clipboard, on any text: besides crashes,
// every value fits its entry field, a postcode holds digits only, and a cut is part of the mail.
// The input as a marked text is also stored as a marker: config.ini gives back exactly the
// stored form (or the store is refused for a reason that holds), and the stored form reads back
// as the marked text with every line end as CR LF.

#include "main/sales/lagerverkauf_zwischenablage.h"
#include "main/sales/mail_filter.h"
#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

#include <QTemporaryDir>

namespace {

void marker_rundreise(const QString &markiert, const QByteArray &raw)
{
    const QString gespeichert = Mail_Filter::marker_verschluesseln(markiert);
    fuzz::check(!gespeichert.contains(QLatin1Char('\r')) && !gespeichert.contains(QLatin1Char('\n'))
                    && !gespeichert.contains(QLatin1Char(' ')),
                "Marker: gespeichert ohne Leerzeichen und Zeilenumbruch", raw);
    QString zeilen = markiert;
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    zeilen.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // "#vbSp#" or "#vbCr#" in the marked text itself read back as what they stand for.
    if (!markiert.contains(QLatin1Char('#')))
        fuzz::check(Mail_Filter::marker_entschluesseln(gespeichert) == zeilen,
                    "Marker: liest sich als markiert", raw);

    const QString fehler = Mail_Filter::speicherfehler(gespeichert);
    if (!fehler.isEmpty()) {
        fuzz::check(gespeichert.size() > ini::maxValueLength || !text::fitsCp1252(gespeichert),
                    "Marker: abgelehnt ohne Grund", raw);
        return;
    }
    static QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("config.ini"));
    const QString sektion = QStringLiteral("Programmeinstellungen");
    const QString schluessel =
        QStringLiteral("MAIL_Import_Verkauf_Benutzerdefiniert1_Name_vor_var");
    fuzz::check(ini::writeString(datei, sektion, schluessel, Mail_Filter::ini_wert(gespeichert)),
                "Marker: config.ini geschrieben", raw);
    fuzz::check(ini::readString(datei, sektion, schluessel) == gespeichert,
                "Marker: config.ini gibt ihn unverändert zurück", raw);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const QString mail = QString::fromUtf8(raw);

    const lagerverkauf::Auktionsdaten d = lagerverkauf::auktionsmail_auswerten(mail);
    for (QChar c : d.PLZ)
        fuzz::check(c >= QLatin1Char('0') && c <= QLatin1Char('9'), "PLZ: nur Ziffern", raw);
    fuzz::check(d.PLZ.size() <= 10 && d.Ort.size() <= 98 && d.Strasse.size() <= 98
                    && d.Artikel_Preis.size() <= 10 && d.Porto.size() <= 10,
                "Auktionsmail: Längen", raw);
    // An address value is a piece of its line, never shifted or joined.
    for (const QString &wert : {d.Strasse, d.PLZ, d.Ort})
        fuzz::check(mail.contains(wert), "Auktionsmail: Adresse aus der Mail", raw);
    fuzz::check(!d.Artikelbeschreibung.contains(QStringLiteral("\r\n")),
                "Auktionsmail: Beschreibung ohne Zeilenumbruch", raw);

    // The user's markers are the mail's first two lines (stored form), the rest is the mail.
    const QStringList teile = mail.split(QLatin1Char('\n'));
    const QString vor = teile.value(0), nach = teile.value(1);
    QMap<int, QString> felder;
    lagerverkauf::benutzerdefiniert_auswerten(
        mail,
        [&](const QString &schluessel) {
            return schluessel.endsWith(QLatin1String("_vor_var")) ? vor : nach;
        },
        felder);
    for (auto it = felder.cbegin(); it != felder.cend(); ++it) {
        const int laenge = lagerverkauf::feldlaenge(it.key());
        fuzz::check(laenge == 0 || it.value().size() <= laenge, "Eigenes Format: Feldlänge", raw);
    }

    const QString cut = lagerverkauf::feld_ausschneiden(
        mail, Mail_Filter::marker_entschluesseln(vor), Mail_Filter::marker_entschluesseln(nach));
    fuzz::check(cut.isEmpty() || mail.contains(cut), "Ausschneiden: Teil der Mail", raw);

    marker_rundreise(mail, raw);
    return 0;
}
