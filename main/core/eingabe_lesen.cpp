#include "main/core/eingabehilfen.h"
#include "platform/text/vb.h"

#include <QRegularExpression>

// The readers alone, without windows or message boxes: the parsers link them on their own.
namespace eingabe {

std::optional<QDate> datum_lesen(const QString &text)
{
    // Only the date forms: CDate alone would also take a time of day as a date.
    static const QRegularExpression form(
        QStringLiteral("^(?:\\d{1,2}\\.\\d{1,2}\\.(?:\\d{2}|\\d{4})|\\d{4}-\\d{2}-\\d{2})$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    const auto wert = text::CDate(t);
    if (!wert || !wert->date().isValid())
        return std::nullopt;
    return wert->date();
}

bool datum_oder_leer(const QString &text)
{
    return text.trimmed().isEmpty() || datum_lesen(text).has_value();
}

std::optional<double> zahl_lesen(const QString &text)
{
    const auto wert = text::Currency::fromGermanInput(text);
    if (!wert)
        return std::nullopt;
    return wert->toDouble();
}

std::optional<text::Currency> zahl_oder_gespeichert_lesen(const QString &text)
{
    if (const auto wert = text::Currency::fromGermanInput(text))
        return wert;
    return text::Currency::fromText(text.trimmed());
}

std::optional<text::Currency> gespeichert_oder_zahl_lesen(const QString &text)
{
    const QString t = text.trimmed();
    // A comma with nothing after it is an unfinished input ("5,"), not 5; "5." is the stored form.
    if (t.endsWith(QLatin1Char(',')))
        return std::nullopt;
    if (!(t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))))
        if (const auto wert =
                text::Currency::fromText(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))))
            return wert;
    return text::Currency::fromGermanInput(t);
}

} // namespace eingabe
