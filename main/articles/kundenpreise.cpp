/*
 * Updates the remembered price of one article and customer, and inserts the row when the update
 * changed none.
 */
#include "main/articles/kundenpreise.h"

namespace artikel {

void kundenpreis_merken(ado::Connection &v, qint32 artikel_id, qint64 kunde, const QVariant &vk,
                        const QVariant &vk_brutto, const QVariant &mwst_satz)
{
    // Both statements share this list, so its order is fixed: the three prices first, then article
    // and customer, which are the WHERE keys above and the last columns below.
    const QVariantList werte = {vk, vk_brutto, mwst_satz, artikel_id, kunde};
    qint64 geaendert = 0;
    v.Execute(QStringLiteral("UPDATE Artikel_Kundenpreise SET VK_zuletzt_verwendet = ?, "
                             "VK_brutto_zuletzt_verwendet = ?, MWsT_Satz_zuletzt_verwendet = ? "
                             "WHERE Art_ID = ? AND KU_ID = ? AND VK_zuletzt_verwendet IS NOT NULL"),
              werte, &geaendert);
    if (geaendert == 0)
        v.Execute(QStringLiteral("INSERT INTO Artikel_Kundenpreise (VK_zuletzt_verwendet, "
                                 "VK_brutto_zuletzt_verwendet, MWsT_Satz_zuletzt_verwendet, "
                                 "Art_ID, Ku_ID) VALUES (?, ?, ?, ?, ?)"),
                  werte);
}

} // namespace artikel
