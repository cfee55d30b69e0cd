/*
 * Converts between the texts of the settings file and the values that check boxes, lists and
 * one-line fields work with, using functions without shared state.
 */
#include "main/settings/konfiguration_werte.h"

#include "platform/text/vb.h"

namespace konfiguration {

int schalterwert(const QString &gespeichert)
{
    const double zahl = text::Val(gespeichert);
    const auto gerundet = text::CLng(zahl);
    // When CLng gives no value the switch counts as 0, so schalterzustand reads it as a clear box.
    return gerundet ? *gerundet : 0;
}

std::optional<int> schalterzustand(const QString &gespeichert)
{
    const int wert = schalterwert(gespeichert);
    if (wert < 0 || wert > 2)
        return std::nullopt;
    return wert;
}

Qt::CheckState schalter_anzeige(int wert)
{
    return wert == 1 ? Qt::Checked : wert == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int schalter_wert(Qt::CheckState zustand)
{
    return zustand == Qt::Checked ? 1 : zustand == Qt::PartiallyChecked ? 2 : 0;
}

int listeneintrag(const QStringList &eintraege, const QString &text)
{
    return int(eintraege.indexOf(text));
}

QString eine_zeile(const QString &text)
{
    QString zeile = text;
    // The pair goes first: "a\r\nb" becomes "a b", whereas replacing single characters first would
    // leave two blanks.
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(QLatin1Char('\r'), QLatin1Char(' '));
    zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return zeile.left(textlaenge);
}

} // namespace konfiguration
