/*
 * Reads and writes the assignment of parts to a bundle. Nothing is kept between calls: the list is
 * read on one connection and each change opens another through ausfuehren, so two changes in a row
 * are separate steps and not one transaction. The writing functions take the quantity as it is and
 * check no range; that is done in bundle_menge_lesen, before them.
 */
#include "main/articles/bundle.h"

#include "main/articles/artikelzeile.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/text/vb.h"

namespace artikel {

namespace {

// The values must stand in the order of the "?" in the text. An ado::Error is not caught here and
// reaches the caller in place of a row count.
qint64 ausfuehren(const QString &sql, const QVariantList &werte)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 zeilen = 0;
    v.Execute(sql, werte, &zeilen);
    v.Close();
    return zeilen;
}

} // namespace

QVector<Bundleteil> bundle_teile(qint32 artikel_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset r;
    r.Open(QStringLiteral("SELECT Artikel_Bundle_ZUORDNUNGEN.ARTIKEL_ID, "
                          "Artikel.Artikel_Bezeichnung, Artikel_Bundle_ZUORDNUNGEN.ZUSATZ_ARTIKEL, "
                          "Artikel_Bundle_ZUORDNUNGEN.Menge, Artikel.Bestand, "
                          "Artikel.Mindest_Bestand FROM Artikel_Bundle_ZUORDNUNGEN, Artikel WHERE "
                          "Artikel_Bundle_ZUORDNUNGEN.ARTIKEL_ID = ? AND Artikel.ID = "
                          "Artikel_Bundle_ZUORDNUNGEN.ZUSATZ_ARTIKEL ORDER BY "
                          "Artikel_Bundle_ZUORDNUNGEN.ID"),
           v, QVariantList {artikel_id});
    QVector<Bundleteil> teile;
    while (!r.Eof()) {
        Bundleteil t;
        t.bundle_id = r.Fields(0).Value().toInt();
        t.bezeichnung = r.Fields(1).Value().toString();
        t.teil_id = r.Fields(2).Value().toInt();
        // Kept as QVariant, so a Null stays apart from a 0.
        t.menge = r.Fields(3).Value();
        t.bestand = r.Fields(4).Value();
        t.mindest_bestand = r.Fields(5).Value();
        teile << t;
        r.MoveNext();
    }
    return teile;
}

std::optional<text::Currency> bundle_menge_lesen(const QString &text)
{
    // Scale ten-thousandths are exactly 1.
    if (text.isEmpty())
        return text::Currency::fromTenThousandths(text::Currency::Scale);
    const auto wert = eingabe::zahl_lesen(text);
    // The upper bound is 999999999999 / 10000 = 99999999.9999. A quantity of 0 passes, -1 does
    // not.
    if (!wert || *wert < text::Currency()
        || *wert > text::Currency::fromTenThousandths(999999999999))
        return std::nullopt;
    return wert;
}

void bundle_teil_hinzufuegen(qint32 artikel_id, qint32 teil_id, text::Currency menge)
{
    ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, ZUSATZ_ARTIKEL, "
                              "Menge) VALUES (?, ?, ?)"),
               {artikel_id, teil_id, menge.toVariant()});
}

// The row is found by bundle and old part, not by its own ID. With teil_id equal to alter_teil
// only the quantity changes.
qint64 bundle_teil_aendern(qint32 artikel_id, qint32 alter_teil, qint32 teil_id,
                           text::Currency menge)
{
    return ausfuehren(QStringLiteral("UPDATE Artikel_Bundle_ZUORDNUNGEN SET ZUSATZ_ARTIKEL = ?, "
                                     "Menge = ? WHERE ARTIKEL_ID = ? AND ZUSATZ_ARTIKEL = ?"),
                      {teil_id, menge.toVariant(), artikel_id, alter_teil});
}

qint64 bundle_teil_loeschen(qint32 artikel_id, qint32 teil_id)
{
    // Part first, then bundle, the reverse of the parameters: for bundle 5 and part 8 the bound
    // values are 8, 5.
    return ausfuehren(QStringLiteral("DELETE FROM Artikel_Bundle_ZUORDNUNGEN WHERE ZUSATZ_ARTIKEL "
                                     "= ? AND ARTIKEL_ID = ?"),
                      {teil_id, artikel_id});
}

QString bundle_bestand_hinweis(const QString &bezeichnung)
{
    // Joined with + and not with arg(), so a "%1" within an article name stays as it is.
    return QStringLiteral("Achtung: Es können im Verkauf nur Bestände des Unterartikel ")
        + bezeichnung
        + QStringLiteral(" automatisch berechnet werden, wenn dieser Unterartikel selbst auch "
                         "hinterlegte Bestandswerte besitzt.\rPrüfen Sie bitte den Bestand des "
                         "aktuellen Unterartikel oder entfernen diesen wieder aus dieser Liste.");
}

QString bundle_loeschen_frage(qint64 teil_id)
{
    return QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden "
                          "(Zusatz Artikel ID=%1)?")
        .arg(teil_id);
}

} // namespace artikel
