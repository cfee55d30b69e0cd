// The article window's side of the article search: showing a chosen article.

#include "main/articles/Artikelverwaltung.h"
#include "main/core/hintergrundabfrage.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QDebug>

void Artikelverwaltung::erweiterte_suche(const artikel::Abfrage &abfrage)
{
    // A status that blocks the search ends the call here, before the list, ARTIKEL_ID or the count
    // is touched.
    if (const std::optional<QString> sperre =
            artikel::erweiterte_suche_sperre(maske.DATENSATZ_STATUS)) {
        forms::MsgBox(*sperre, forms::vbInformation, QString());
        return;
    }
    listenrest_->verwerfen();
    ado::Recordset zeilen;
    try {
        zeilen = abfrage.oeffnen();
    } catch (const ado::Error &e) {
        qWarning().noquote() << "erweiterte_suche:" << e.description;
        return;
    }
    // A failed query has already returned, so the earlier recordset and ARTIKEL_ID stay in place.
    Artikelliste_Recordset = zeilen;
    if (Artikelliste_Recordset.RecordCount() > 0)
        Artikelliste_Recordset.MoveFirst();
    listenquelle_->setRecordset(Artikelliste_Recordset);
    if (listenquelle_->fieldIndex(QStringLiteral("ID")) >= 0)
        forms::bindField(ID_Nummer, *listenquelle_, QStringLiteral("ID"));
    // The ID is read from column 0 of the current row, so the statement handed in must put ID
    // first. An empty result gives an empty ARTIKEL_ID, and then no article is loaded below.
    ARTIKEL_ID = listenquelle_->rowCount() > 0 && !listenquelle_->eof()
        ? forms::RecordSource::displayText(listenquelle_->value(listenquelle_->position(), 0))
        : QString();
    lbl_Anzahl_DS->setText(QString::number(listenquelle_->rowCount()));
    if (!ARTIKEL_ID.isEmpty())
        artikel_datensatz_laden(false);
}
