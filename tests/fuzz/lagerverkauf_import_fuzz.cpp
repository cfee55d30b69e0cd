// The counter sale's import of a sale mail from the clipboard, on any text: besides crashes,
// every value fits its entry field, a postcode holds digits only, and a cut is part of the mail.

#include "main/sales/lagerverkauf_zwischenablage.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const QString mail = QString::fromUtf8(raw);

    const lagerverkauf::Auktionsdaten d = lagerverkauf::auktionsmail_auswerten(mail);
    for (QChar c : d.PLZ)
        fuzz::check(c >= QLatin1Char('0') && c <= QLatin1Char('9'), "PLZ: nur Ziffern", raw);
    fuzz::check(d.PLZ.size() <= 10 && d.Ort.size() <= 98 && d.Strasse.size() <= 97
                    && d.Artikel_Preis.size() <= 10 && d.Porto.size() <= 10,
                "Auktionsmail: Längen", raw);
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
        mail, lagerverkauf::marker_entschluesseln(vor), lagerverkauf::marker_entschluesseln(nach));
    fuzz::check(cut.isEmpty() || mail.contains(cut), "Ausschneiden: Teil der Mail", raw);
    return 0;
}
