#include "main/core/firmenwerte.h"

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

namespace Public {

namespace {

const QString firmen_kategorie = QStringLiteral("Programmeinstellungen");
const QString firmen_arbeitsplatz = QStringLiteral("*");

} // namespace

QMap<QString, QString> firmenwerte_lesen(const QString &objekt)
{
    ado::Connection v;
    verbindung_oeffnen(v);
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT Objekt_Eigenschaft, Wert FROM configs WHERE Kategorie = "
                                 "? AND Objekt = ? AND Arbeitsplatz = ? AND Mandant_ID = ?"),
                  {firmen_kategorie, objekt, firmen_arbeitsplatz, Hauptfenster::AKT_MANDANT_ID});
    QMap<QString, QString> werte;
    for (; !rs.Eof(); rs.MoveNext())
        werte.insert(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString());
    return werte;
}

void firmenwerte_schreiben(const QString &objekt, const QVector<std::pair<QString, QString>> &werte)
{
    const auto transaktion = transaktion_beginnen();
    ado::Connection v;
    verbindung_oeffnen(v);
    for (const auto &[name, wert] : werte) {
        v.Execute(
            QStringLiteral("DELETE FROM configs WHERE Kategorie = ? AND Objekt = ? AND "
                           "Objekt_Eigenschaft = ? AND Arbeitsplatz = ? AND Mandant_ID = ?"),
            {firmen_kategorie, objekt, name, firmen_arbeitsplatz, Hauptfenster::AKT_MANDANT_ID});
        v.Execute(QStringLiteral("INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, "
                                 "Wert, Arbeitsplatz, Mandant_ID) VALUES (?, ?, ?, ?, ?, ?)"),
                  {firmen_kategorie, objekt, name, wert, firmen_arbeitsplatz,
                   Hauptfenster::AKT_MANDANT_ID});
    }
    transaktion->Commit();
}

} // namespace Public
