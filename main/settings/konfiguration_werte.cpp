#include "main/settings/konfiguration_werte.h"

#include "platform/text/vb.h"

#include <cmath>

namespace konfiguration {

int schalterwert(const QString &gespeichert)
{
    const double zahl = text::Val(gespeichert);
    const auto gerundet = text::CLng(zahl);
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

std::optional<double> mwst_satz_lesen(const QString &eingabe)
{
    // Point and comma both stand for the decimal sign here; the German reading then refuses
    // anything that is not one number ("abc", "12,5,3").
    const QString t = eingabe.trimmed();
    if (t.count(QLatin1Char('.')) + t.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    const auto zahl = text::CDbl(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
    if (!zahl || !std::isfinite(*zahl) || *zahl < 0 || *zahl > 100)
        return std::nullopt;
    return zahl;
}

QString mwst_satz_meldung(const QString &box)
{
    return QStringLiteral("Im Feld [%1] steht kein gültiger Mehrwertsteuersatz. Bitte geben Sie "
                          "eine Zahl von 0 bis 100 ein (z.B. 7,5).")
        .arg(box);
}

QString eine_zeile(const QString &text)
{
    QString zeile = text;
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(QLatin1Char('\r'), QLatin1Char(' '));
    zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return zeile.left(textlaenge);
}

} // namespace konfiguration
