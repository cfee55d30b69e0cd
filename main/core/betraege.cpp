#include "main/core/betraege.h"

#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/vb.h"

#include <QDate>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace Public {

namespace {

// Amounts and prices carry a few decimals; whatever a computation leaves below 1e-10 is binary
// noise (0.1 + 0.2 - 0.3) and must not show up as "5.55111512312578E-17".
constexpr int betragsGenauigkeit = 10;

// Fixed-point text of up to 15 significant digits, never in exponent form, at least two
// decimals, "." as decimal point.
QString betragsText(double wert)
{
    wert = text::roundCommercial(wert, betragsGenauigkeit);
    if (!std::isfinite(wert) || wert == 0)
        return QStringLiteral("0.00");

    char puffer[64];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert),
                                    std::chars_format::scientific, 14);
    const std::string wissenschaftlich(puffer, ende.ptr);
    const std::size_t e = wissenschaftlich.find('e');
    std::string ziffern = wissenschaftlich.substr(0, 1) + wissenschaftlich.substr(2, e - 2);
    const int exponent = std::stoi(wissenschaftlich.substr(e + 1));
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();

    // Digits before the decimal point.
    const int vorKomma = exponent + 1;
    std::string ganz;
    std::string bruch;
    if (vorKomma <= 0) {
        ganz = "0";
        bruch = std::string(std::size_t(-vorKomma), '0') + ziffern;
    } else if (vorKomma >= int(ziffern.size())) {
        ganz = ziffern + std::string(std::size_t(vorKomma) - ziffern.size(), '0');
    } else {
        ganz = ziffern.substr(0, std::size_t(vorKomma));
        bruch = ziffern.substr(std::size_t(vorKomma));
    }
    while (bruch.size() < 2)
        bruch.push_back('0');
    return QString::fromLatin1((wert < 0 ? "-" : "") + ganz + '.' + bruch);
}

// A value as the calculations read it: "," as decimal point too, blanks around ignored.
double betragsZahl(const QString &wert)
{
    return text::Val(komma_zu_punkt(wert));
}

// A price, rate or quantity box as the windows show and take it (eingabe::gespeichert_oder_
// zahl_lesen: "12.50", "12,5", "1.234,50"); an empty text is 0, anything else no number.
std::optional<text::Currency> feldwert(const QString &wert)
{
    if (wert.trimmed().isEmpty())
        return text::Currency();
    return eingabe::gezeigte_zahl_lesen(wert);
}

// Reads the caller's variable and leaves the number read in it; a variable that holds no number
// keeps its text.
std::optional<text::Currency> zahlZurueckschreiben(QString &wert)
{
    const std::optional<text::Currency> zahl = feldwert(wert);
    if (zahl)
        wert = zahl->toText();
    return zahl;
}

// The amount text of an exact amount, exact over the whole range: at least two decimals.
QString betragstext(text::Currency betrag)
{
    QString text = betrag.toText();
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return text + QStringLiteral(".00");
    if (text.size() - punkt < 3)
        text += QLatin1Char('0');
    return text;
}

const QString monatsnamen[12] = {
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember"),
};

} // namespace

QString betrag_formatieren(QString &betrag)
{
    betrag = betrag_formatieren(std::as_const(betrag));
    return betrag;
}

QString betrag_formatieren(const QString &betrag)
{
    return betragsText(betragsZahl(betrag));
}

QString betrag_formatieren(double betrag)
{
    return betragsText(betrag);
}

QString komma_zu_punkt(const QString &wert)
{
    return QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
}

QString komma_zu_punkt(double wert)
{
    return text::numberText(wert);
}

QString punkt_zu_komma(const QString &wert)
{
    return QString(wert).replace(QLatin1Char('.'), QLatin1Char(',')).trimmed();
}

QString punkt_zu_komma(double wert)
{
    return text::CStr(wert);
}

QString netto_brutto_rechnen(const QString &modus, QString &brutto, QString &netto,
                             QString &mwst_satz, QString &menge, qint16 &stellen)
{
    const std::optional<text::Currency> gelesenBrutto = zahlZurueckschreiben(brutto);
    const std::optional<text::Currency> gelesenNetto = zahlZurueckschreiben(netto);
    // A price that is no number gives no other price, never one from 0.
    if (!gelesenBrutto || !gelesenNetto
        || (*gelesenBrutto == text::Currency() && *gelesenNetto == text::Currency()))
        return {};

    const std::optional<text::Currency> gelesenSatz = zahlZurueckschreiben(mwst_satz);
    const std::optional<text::Currency> gelesenMenge = zahlZurueckschreiben(menge);
    if (!gelesenSatz || !gelesenMenge)
        return {};
    const posten::Dezimal satz = posten::Dezimal::aus_currency(*gelesenSatz);
    posten::Dezimal anzahl = posten::Dezimal::aus_currency(*gelesenMenge);
    if (anzahl == posten::Dezimal()) {
        anzahl = posten::Dezimal::ganz(1);
        menge = QStringLiteral("1");
    }
    if (stellen == 0)
        stellen = 2;

    const bool suche_netto = modus == QLatin1String("suche_netto");
    // No value for another mode, negative decimals, or a rate that leaves no net side.
    if ((!suche_netto && modus != QLatin1String("suche_brutto")) || stellen < 0
        || satz <= posten::Dezimal::ganz(-100))
        return QStringLiteral("0.00");
    // Stored prices keep four places; more decimals would be digits the database drops.
    const int genau = std::min<int>(stellen, 4);
    try {
        return betragstext(suche_netto
                               ? posten::netto_aus_brutto(*gelesenBrutto, anzahl, satz, genau)
                               : posten::brutto_aus_netto(*gelesenNetto, anzahl, satz, genau));
    } catch (const text::CurrencyOverflow &) {
        return QStringLiteral("0.00");
    }
}

QString rabatt_betrag_berechnen(const QString &basis, const QString &art, const QString &wert,
                                QString &brutto, QString &netto)
{
    // Read before the caller's texts get their ".": "1.234,50" would become "1.234.50".
    const std::optional<text::Currency> preis = basis == QLatin1String("BRUTTO") ? feldwert(brutto)
        : basis == QLatin1String("NETTO")                                        ? feldwert(netto)
                                                                                 : std::nullopt;
    if (!brutto.isEmpty())
        brutto.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!netto.isEmpty())
        netto.replace(QLatin1Char(','), QLatin1Char('.'));

    std::optional<text::Currency> betrag;
    try {
        if (art == QLatin1String("PROZENT")) {
            const std::optional<text::Currency> prozent = feldwert(wert);
            // Price × percent ten-thousandths / 1 000 000 is the share exactly, rounded once.
            if (preis && prozent)
                betrag = (*preis * prozent->tenThousandths()).dividedBy(1000000, 2);
        } else if (art == QLatin1String("FESTBETRAG")) {
            if (const std::optional<text::Currency> fest = feldwert(wert))
                betrag = fest->rounded(2);
        }
    } catch (const text::CurrencyOverflow &) {
        betrag.reset();
    }
    return betrag ? betragstext(*betrag) : QStringLiteral("0.00");
}

QString umlaute_ersetzen(QString &text)
{
    static const std::pair<const char16_t *, const char *> ersetzungen[] = {
        {u"€", "Euro"}, {u"ö", "oe"}, {u"Ö", "Oe"}, {u"ä", "ae"},
        {u"Ä", "Ae"},   {u"ü", "ue"}, {u"Ü", "Ue"}, {u"ß", "ss"},
    };
    for (const auto &[alt, neu] : ersetzungen)
        text.replace(QString::fromUtf16(alt), QLatin1String(neu));
    return text;
}

QString nur_buchstaben_und_ziffern(const QString &text)
{
    QString ergebnis;
    for (const QChar zeichen : text) {
        const char16_t c = zeichen.unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ergebnis.append(zeichen);
    }
    return ergebnis;
}

int zeichen_zaehlen(const QString &zeichen, const QString &text)
{
    if (zeichen.size() != 1)
        return 0;
    return int(text.count(zeichen.front()));
}

QString monat_nummer(const QString &name)
{
    for (int i = 0; i < 12; ++i) {
        if (name == monatsnamen[i])
            return QString::number(i + 1);
    }
    return {};
}

QString monat_name(const QString &nummer)
{
    for (int i = 0; i < 12; ++i) {
        if (nummer == QString::number(i + 1))
            return monatsnamen[i];
    }
    return {};
}

QString monat_name(int nummer)
{
    return monat_name(QString::number(nummer));
}

int tage_im_jahr(qint16 jahr)
{
    return QDate::isLeapYear(jahr) ? 366 : 365;
}

} // namespace Public
