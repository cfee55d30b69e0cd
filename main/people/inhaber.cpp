#include "main/people/inhaber.h"

#include "main/people/personen_db.h"

#include <QString>

namespace people {

std::optional<int> inhaber()
{
    auto rs = db_lesen(QStringLiteral("inhaber"),
                       QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Inhaber = 1 ORDER BY ID"));
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return 0;
    rs->MoveFirst();
    return rs->Fields(0).Value().toInt();
}

bool inhaber_festlegen(int mitarbeiter_id)
{
    const std::optional<int> bisher = inhaber();
    if (!bisher || *bisher != 0 || mitarbeiter_id <= 0)
        return false;
    auto rs = db_lesen(QStringLiteral("inhaber_festlegen"),
                       QStringLiteral("SELECT COUNT(ID) FROM Mitarbeiter WHERE ID = ?"),
                       {mitarbeiter_id});
    if (!rs || letzter_wert(*rs).toLongLong() != 1)
        return false;
    return db_schreiben(QStringLiteral("inhaber_festlegen"),
                        QStringLiteral("UPDATE Mitarbeiter SET Inhaber = 1 WHERE ID = ?"),
                        {mitarbeiter_id});
}

} // namespace people
