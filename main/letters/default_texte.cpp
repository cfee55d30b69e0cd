#include "main/letters/default_texte.h"

#include "main/core/datenbank.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QComboBox>
#include <QLabel>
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

void default_texte_liste_laden(forms::RecordsetSource &liste, QLabel *name, QComboBox *verwendung,
                               qint64 id, const QString &typ)
{
    QString sql = QStringLiteral("SELECT ID, Vorlage_Bezeichnung, Betreff, Mitteilung, "
                                 "Verwendung_Art FROM Default_texte WHERE Ku_ID = ?");
    QVariantList werte {id};
    if (!typ.isEmpty()) {
        sql += QStringLiteral(" AND Empfänger_Typ = ?");
        werte << typ;
    }
    sql += QStringLiteral(" ORDER BY ID");
    const bool vorher = Public::Fehlermeldung_aus;
    Public::Fehlermeldung_aus = true;
    Public::Datenbank_Multi_Abfrage(sql, werte);
    Public::Fehlermeldung_aus = vorher;
    // The list keeps its own rows: the next query of the slot does not take them away.
    const ado::Recordset zeilen = Public::Multi_Abfrage_Recordset;
    liste.setRecordset(zeilen);
    const bool leer = liste.rowCount() == 0;
    const auto erste = [&](const char *spalte) {
        return leer ? QString()
                    : forms::RecordSource::displayText(
                        liste.value(0, liste.fieldIndex(QLatin1String(spalte))));
    };
    if (name && !leer)
        name->setText(erste("Vorlage_Bezeichnung"));
    if (verwendung && !verwendung->currentText().isEmpty()) {
        if (verwendung->isEditable())
            verwendung->setEditText(erste("Verwendung_Art"));
        else
            verwendung->setCurrentIndex(verwendung->findText(erste("Verwendung_Art")));
    }
}

} // namespace public_Default_texte_Tools
