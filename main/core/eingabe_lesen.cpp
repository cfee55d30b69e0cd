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

bool zahl_mehrdeutig(const QString &text)
{
    // One point before exactly three digits, with one to three digits before it that may head a
    // group: "1.234" is 1234 in the German way and 1,234 with a decimal point, and a quantity of
    // 1,234 kg is as likely as 1234 pieces.
    static const QRegularExpression form(QStringLiteral("^[+-]?[1-9]\\d{0,2}\\.\\d{3}$"));
    return form.match(text.trimmed()).hasMatch();
}

std::optional<text::Currency> zahl_lesen(const QString &text)
{
    const QString t = text.trimmed();
    if (zahl_mehrdeutig(t))
        return std::nullopt;
    if (const auto wert = text::Currency::fromGermanInput(t))
        return wert;
    // A single point that cannot group thousands ("12.50", "7.5", "0.375", "1234.567") has no
    // German reading, so it can only be a decimal point: so the stored form a box shows reads
    // back. "5." is unfinished, as "5," is.
    if (t.count(QLatin1Char('.')) == 1 && !t.contains(QLatin1Char(','))
        && !t.endsWith(QLatin1Char('.')))
        return text::Currency::fromText(t);
    return std::nullopt;
}

std::optional<text::Currency> gezeigte_zahl_lesen(const QString &text)
{
    if (const auto gespeichert = text::Currency::fromText(text.trimmed()))
        return gespeichert;
    return zahl_lesen(text);
}

bool Getippte_zahlen::getippt(int feld, const QString &text) const
{
    const auto i = getippt_.constFind(feld);
    return i != getippt_.cend() && *i == text;
}

std::optional<text::Currency> Getippte_zahlen::lesen(int feld, const QString &text) const
{
    return getippt(feld, text) ? zahl_lesen(text) : gezeigte_zahl_lesen(text);
}

} // namespace eingabe
