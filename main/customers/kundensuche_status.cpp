/*
 * Reads the distinct customer statuses over a fresh connection on each call, tops them up with the
 * missing standard ones and fills a combo box with the result, whose old entries and text are
 * cleared first.
 */
#include "main/customers/kundensuche_status.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/events.h"

#include <QDebug>

namespace kundensuche {

QStringList ku_status_liste()
{
    QStringList eintraege;
    bool aktiv = false, inaktiv = false;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset zeilen;
        zeilen.Open(QStringLiteral("SELECT DISTINCT KU_STATUS FROM Kunden"), verbindung);
        for (qint64 r = 0; r < zeilen.RecordCount(); ++r) {
            const QVariant wert = zeilen.value(r, 0);
            if (wert.isNull())
                continue;
            const QString status = wert.toString();
            eintraege << status;
            aktiv = aktiv || status == status_aktiv;
            inaktiv = inaktiv || status == status_inaktiv;
        }
    } catch (const ado::Error &e) {
        qWarning().noquote() << "ku_status_liste_laden:" << e.description;
    }
    // The flags live outside the try block, so this also runs after a failed query. A stored
    // "Aktiv" leaves aktiv false because the comparison respects case, and "aktiv" is added beside
    // it.
    if (!aktiv)
        eintraege << status_aktiv;
    if (!inaktiv)
        eintraege << status_inaktiv;
    return eintraege;
}

void ku_status_liste_laden(forms::ComboBox &combo)
{
    combo.Clear();
    if (combo.isEditable())
        combo.setEditText(QString());
    for (const QString &status : ku_status_liste())
        combo.AddItem(status);
}

} // namespace kundensuche
