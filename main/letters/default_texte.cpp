#include "main/letters/default_texte.h"

#include "main/core/datenbank.h"
#include "platform/text/vb.h"

#include <QVariantList>

namespace public_Default_texte_Tools {

QString default_text_lesen(qint64 empfaenger_id, const QString &feld, const QString &typ,
                           const QString &verwendung)
{
    // Only the two fields of a template may be asked for; every value is bound.
    if (feld != QLatin1String("Betreff") && feld != QLatin1String("Mitteilung"))
        return {};
    QString bedingung;
    QVariantList werte;
    const auto dazu = [&](const QString &spalte, const QVariant &wert) {
        bedingung += (bedingung.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
            + spalte + QStringLiteral(" = ?");
        werte << wert;
    };
    dazu(QStringLiteral("Ku_ID"), empfaenger_id);
    if (!typ.isEmpty())
        dazu(QStringLiteral("Empfänger_Typ"), typ);
    if (!verwendung.isEmpty())
        dazu(QStringLiteral("Verwendung_Art"), verwendung);
    const double anzahl = text::Val(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT COUNT(*) FROM Default_texte") + bedingung, werte));
    if (anzahl <= 0)
        werte[0] = 0;
    // The last row with a value wins: ordered by ID, that is the newest template on both kinds.
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT ") + feld
                                         + QStringLiteral(" FROM Default_texte") + bedingung
                                         + QStringLiteral(" ORDER BY ID"),
                                     werte);
}

} // namespace public_Default_texte_Tools
