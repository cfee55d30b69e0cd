#include "main/sales/lagerverkauf_zwischenablage.h"

#include "main/core/eingabehilfen.h"
#include "main/sales/mail_filter.h"
#include "platform/text/currency.h"

#include <QRegularExpression>
#include <optional>

namespace lagerverkauf {

namespace {

const QString crlf = QStringLiteral("\r\n");

// A quantity or an amount as the mail writes it, in the one strict German reading.
bool ist_zahl(const QString &text)
{
    return eingabe::zahl_lesen(text).has_value();
}

// Blanks (space characters only) off both ends; tabs and line breaks stay.
QString za_trim(const QString &text)
{
    qsizetype von = 0, bis = text.size();
    while (von < bis && text.at(von) == QLatin1Char(' '))
        ++von;
    while (bis > von && text.at(bis - 1) == QLatin1Char(' '))
        --bis;
    return text.mid(von, bis - von);
}

// The digits "0" to "9" at the start of the text (ASCII only, as the mail's postcodes are).
qsizetype za_ziffern(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) >= QLatin1Char('0') && text.at(n) <= QLatin1Char('9'))
        ++n;
    return n;
}

// An address line of the mail, blanks off; a leading marker the platform may set before it (no
// letter or digit) is not part of the value.
QString za_adresszeile(const QString &zeile)
{
    const QString text = za_trim(zeile);
    if (text.isEmpty() || text.at(0).isLetterOrNumber())
        return text;
    return za_trim(text.mid(1));
}

// The line that follows the first occurrence of `nach`: from two characters after it (the CR LF
// that ends its line) up to the next CR LF; nullopt when there is none.
std::optional<QString> za_folgezeile(const QString &text, const QString &nach)
{
    if (nach.isEmpty())
        return std::nullopt;
    const qsizetype p = text.indexOf(nach);
    if (p < 0)
        return std::nullopt;
    const qsizetype anfang = p + nach.size() + 2;
    if (anfang > text.size())
        return std::nullopt;
    const qsizetype ende = text.indexOf(crlf, anfang);
    if (ende < 0)
        return std::nullopt;
    return text.mid(anfang, ende - anfang);
}

// A field of the end-of-auction mail with its built-in markers; a start value found before
// stands in for the start marker and passes the same decoding.
QString za_auktion(const QString &mail, const char *feld,
                   const std::optional<QString> &start_wert = std::nullopt)
{
    const QString stamm =
        QStringLiteral("MAIL_Import_Verkauf_Normale-Auktion_") + QString::fromLatin1(feld);
    const QString start = Mail_Filter::marker_entschluesseln(
        start_wert ? *start_wert
                   : Mail_Filter::mail_filter_vorgabe(stamm + QStringLiteral("_vor_var")));
    return feld_ausschneiden(mail, start,
                             Mail_Filter::marker_entschluesseln(Mail_Filter::mail_filter_vorgabe(
                                 stamm + QStringLiteral("_nach_var"))));
}

} // namespace

QString feld_ausschneiden(const QString &text, const QString &start, const QString &ende)
{
    if (text.isEmpty())
        return {};
    const qsizetype p = start.isEmpty() ? 0 : text.indexOf(start);
    if (p < 0)
        return {};
    const qsizetype von = p + start.size();
    const qsizetype q = ende.isEmpty() ? von : text.indexOf(ende, von);
    // With both markers empty the end stands on the start: nothing lies between them.
    if (q < 0 || q <= p)
        return {};
    return za_trim(text.mid(von, q - von));
}

Auktionsdaten auktionsmail_auswerten(const QString &mail)
{
    Auktionsdaten d;
    d.Artikelbeschreibung = za_trim(ohne_zeilenumbrueche(za_auktion(mail, "Artikelbeschreibung")));
    d.Artikelnummer = za_auktion(mail, "Artikelnummer").left(98);
    d.Angebotsende = za_auktion(mail, "Artikel-ausgelaufen-am").left(49);
    d.ebay_name = za_auktion(mail, "Ebay_Name").left(98);
    d.E_Mail = za_auktion(mail, "E-Mail", d.ebay_name + QStringLiteral(" (")).left(98);
    d.kaufer_name = za_trim(ohne_zeilenumbrueche(za_auktion(mail, "Name").left(98)));

    // The street stands on the line after the buyer's name, postcode and town on the next one.
    if (const auto zeile = za_folgezeile(mail, Mail_Filter::marker_entschluesseln(d.kaufer_name)))
        d.Strasse = za_adresszeile(*zeile).left(98);
    if (const auto zeile = za_folgezeile(mail, Mail_Filter::marker_entschluesseln(d.Strasse))) {
        const QString rest = za_adresszeile(*zeile);
        const qsizetype ziffern = za_ziffern(rest);
        d.PLZ = za_trim(rest.left(ziffern)).left(10);
        d.Ort = za_trim(rest.mid(ziffern)).left(98);
    }
    d.Artikel_Preis = za_auktion(mail, "Artikelpreis").left(10);
    d.Artikel_Menge = za_auktion(mail, "Menge").left(10);
    d.Porto = za_auktion(mail, "Porto").left(10);
    return d;
}

// Removing CR LF once can join a new pair ("\r\r\n\n"); the value must end up on one line.
QString ohne_zeilenumbrueche(QString text)
{
    while (text.contains(crlf))
        text.remove(crlf);
    return text;
}

QString auf_feldlaenge(int index, const QString &text)
{
    const int laenge = feldlaenge(index);
    return laenge > 0 ? text.left(laenge) : text;
}

int feldlaenge(int index)
{
    switch (index) {
    case 0:
    case 8:
    case 52:
        return 9;
    case 2:
        return 49;
    case 3:
        return 100;
    case 106:
        return 10;
    case 110:
        return 5;
    case 113:
        return 50;
    case 107:
    case 109:
    case 111:
    case 112:
    case 114:
    case 124:
        return 30;
    default:
        return 0;
    }
}

QString benutzerdefiniert_auswerten(const QString &mail,
                                    const std::function<QString(const QString &)> &marker,
                                    QMap<int, QString> &felder)
{
    const QString praefix = QStringLiteral("MAIL_Import_Verkauf_Benutzerdefiniert1_");
    const auto schneiden = [&](const char *feld) {
        const QString name = praefix + QString::fromUtf8(feld);
        return feld_ausschneiden(
            mail, Mail_Filter::marker_entschluesseln(marker(name + QStringLiteral("_vor_var"))),
            Mail_Filter::marker_entschluesseln(marker(name + QStringLiteral("_nach_var"))));
    };
    const auto schreiben = [&felder](int index, const QString &text) {
        felder[index] = auf_feldlaenge(index, text);
    };
    const auto wenn_leer = [&](int index, const QString &text) {
        if (felder.value(index).isEmpty())
            schreiben(index, text);
    };

    // Address block: up to five lines, each taken only when its line end was found.
    const QString block = schneiden("ADRESSBLOCK[Anrede-Name-Str-PLZ+Ort-Land]");
    if (!block.isEmpty()) {
        qsizetype vorher = -1;
        for (int zeile = 1; zeile <= 5; ++zeile) {
            const qsizetype cr = block.indexOf(QLatin1Char('\r'), zeile == 1 ? 1 : vorher + 1);
            if (cr < 0)
                break;
            const qsizetype von = zeile == 1 ? 0 : vorher + 2;
            vorher = cr;
            if (cr < von)
                continue; // two line ends in a row: this line cannot be read
            const QString text = block.mid(von, cr - von);
            switch (zeile) {
            case 1:
                schreiben(106, text);
                break;
            case 2:
                schreiben(107, text);
                break;
            case 3:
                schreiben(109, text);
                break;
            case 4:
                schreiben(110, text.left(5));
                if (text.size() >= 6)
                    schreiben(111, text.mid(6));
                break;
            case 5:
                schreiben(112, text);
                break;
            }
        }
    }
    schreiben(124, schneiden("Ebay_Name").left(98));
    schreiben(113, schneiden("E-Mail").left(98));
    schreiben(114, schneiden("Telefon").left(98));
    wenn_leer(106, schneiden("Anrede").left(98));
    wenn_leer(107, schneiden("Name").left(98));
    wenn_leer(109, schneiden("Strasse").left(98));
    wenn_leer(110, schneiden("PLZ").left(10));
    {
        const QString ort = schneiden("Ort");
        const qsizetype ziffern = za_ziffern(ort);
        const QString plz = za_trim(ort.left(ziffern)).left(10);
        if (!plz.isEmpty() && felder.value(110).isEmpty())
            schreiben(110, plz);
        wenn_leer(111, za_trim(ort.mid(ziffern)).left(98));
    }
    wenn_leer(112, schneiden("Land").left(98));

    // One article line: number, quantity, description (its words), unit price and line total.
    // Only a line whose quantity and prices are numbers is taken; otherwise none of its parts.
    QString meldung;
    const QString artikel =
        schneiden("ARTIKELBLOCK[Artikelnummer-Menge-Bezeichnung-Einzelpreis-Verkaufspreis]");
    const QStringList teile =
        artikel.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (!teile.isEmpty()) {
        const qsizetype n = teile.size();
        if (n >= 5 && ist_zahl(teile[1]) && ist_zahl(teile[n - 2]) && ist_zahl(teile[n - 1])) {
            schreiben(2, teile[0]);
            schreiben(0, teile[1]);
            schreiben(3, teile.mid(2, n - 4).join(QLatin1Char(' ')));
            schreiben(8, teile[n - 2]);
        } else {
            meldung = artikelzeile_meldung(artikel);
        }
    }
    wenn_leer(3, schneiden("Artikelbeschreibung"));
    wenn_leer(2, schneiden("Artikelnummer").left(98));
    // The number boxes take numbers only: a word there would become a price.
    const auto zahl_wenn_leer = [&](int index, const QString &text, const QString &name) {
        if (text.isEmpty() || !felder.value(index).isEmpty())
            return;
        if (ist_zahl(text))
            schreiben(index, text);
        else if (meldung.isEmpty())
            meldung = zahlfeld_meldung(name, text);
    };
    zahl_wenn_leer(8, schneiden("Artikelpreis").left(10), QStringLiteral("Artikelpreis"));
    zahl_wenn_leer(0, schneiden("Menge").left(10), QStringLiteral("Menge"));
    const QString porto = schneiden("Porto").left(10);
    if (porto.isEmpty() || ist_zahl(porto)) {
        schreiben(52, porto);
    } else {
        schreiben(52, QString());
        if (meldung.isEmpty())
            meldung = zahlfeld_meldung(QStringLiteral("Porto"), porto);
    }
    return meldung;
}

QString artikelzeile_meldung(const QString &zeile)
{
    return QStringLiteral(
               "Die Artikelzeile der E-Mail \"%1\" hat nicht den Aufbau "
               "Artikelnummer, Menge, Bezeichnung, Einzelpreis, Verkaufspreis (Menge "
               "und Preise als Zahlen). Artikelnummer, Menge, Bezeichnung und Preis "
               "wurden nicht übernommen; bitte prüfen Sie die E-Mail und die Markierungen "
               "des Importfilters.")
        .arg(zeile);
}

QString zahlfeld_meldung(const QString &feld, const QString &text)
{
    return QStringLiteral("Das Feld %1 der E-Mail enthält keine Zahl: \"%2\". Es wurde nicht "
                          "übernommen; bitte tragen Sie es von Hand ein.")
        .arg(feld, text);
}

} // namespace lagerverkauf
