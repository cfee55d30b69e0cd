#pragma once

// The parts of a bundle article (Artikel_Bundle_ZUORDNUNGEN) without a window: listing them,
// adding a part or changing it, removing it. A sale of the bundle also books its parts, each
// with its quantity per bundle; that booking belongs to the till and the counter sale.
//
// Every operation works on the configured database (both kinds), with bound values.

#include "platform/text/currency.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace artikel {

// One listed part.
struct Bundleteil
{
    qint32 bundle_id = 0; // ARTIKEL_ID, the bundle itself
    QString bezeichnung; // Artikel_Bezeichnung of the part
    qint32 teil_id = 0; // ZUSATZ_ARTIKEL
    QVariant menge; // per bundle
    QVariant bestand; // of the part; Null when it keeps none
    QVariant mindest_bestand;
};

// The parts of bundle `artikel_id` whose article exists, in the order they were added. Throws
// ado::Error.
QVector<Bundleteil> bundle_teile(qint32 artikel_id);

// The quantity box: empty is 1; else a typed number (eingabe::zahl_lesen: "2,5", "1000",
// "1.000,5"), from 0 to 99.999.999; none for anything else, an ambiguous "1.000" included.
std::optional<text::Currency> bundle_menge_lesen(const QString &text);
inline const QString bundle_menge_fehler =
    QStringLiteral("Die Menge ist keine gültige Zahl. Bitte geben Sie die Menge des Unterartikels "
                   "pro Bundle ein, z. B. 1 oder 2,5.");

// Adds part `teil_id` with `menge` to bundle `artikel_id`. Throws ado::Error.
void bundle_teil_hinzufuegen(qint32 artikel_id, qint32 teil_id, text::Currency menge);

// Changes the rows of part `alter_teil` in the bundle to part `teil_id` with `menge`; the rows
// changed. Throws ado::Error.
qint64 bundle_teil_aendern(qint32 artikel_id, qint32 alter_teil, qint32 teil_id,
                           text::Currency menge);

// Removes part `teil_id` from bundle `artikel_id` (the same part stays in other bundles); the
// rows removed. Throws ado::Error.
qint64 bundle_teil_loeschen(qint32 artikel_id, qint32 teil_id);

// The texts of the bundle area.
QString bundle_bestand_hinweis(const QString &bezeichnung);
QString bundle_loeschen_frage(qint64 teil_id);
inline const QString bundle_loeschen_titel = QStringLiteral("Löschen bestätigen");
// The refusal for an article that is not saved yet (also for offer prices).
inline const QString ungespeichert_titel = QStringLiteral("Fehler - Lagerbestand speichern");
inline const QString ungespeichert_text = QStringLiteral(
    "Eine Zuweisung weiterer Artikel können nur für bereits gespeicherte Artikel vorgenommen "
    "werden werden!\r\rBitte speichern Sie den neu angelegten Artikel zuerst.");

} // namespace artikel
