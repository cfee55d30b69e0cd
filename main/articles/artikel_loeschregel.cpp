#include "main/articles/artikel_loeschregel.h"

#include "main/core/verbindung.h"
#include "platform/ado/engine.h"
#include "platform/ado/recordset.h"

#include <QSet>

namespace artikel {

namespace {

const QString loesch_umbruch = QStringLiteral("\r");

// The article's own rows, deleted with it: table and the column that holds the article's ID.
struct Eigenzeile
{
    const char *tabelle;
    const char *spalte;
};
const Eigenzeile eigene_zeilen[] = {
    {"Artikel_Lager", "Artikel_ID"},
    {"Artikel_EINZELNE_SN", "Artikel_ID"},
    {"Artikel_Bundle_ZUORDNUNGEN", "Artikel_ID"},
    {"Artikel_Angebotpreise", "Art_ID"},
    {"Artikel_Kundenpreise", "ART_ID"},
};

// The tables of the database, in lower case.
QSet<QString> vorhandene_tabellen(ado::Connection &v)
{
    QSet<QString> namen;
    ado::Recordset rs = v.OpenSchema(ado::adSchemaTables);
    for (; !rs.Eof(); rs.MoveNext())
        namen.insert(rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString().toLower());
    return namen;
}

qint64 loesch_zeilen_zaehlen(ado::Connection &v, const QString &sql, const QVariantList &werte)
{
    ado::Recordset rs = v.Execute(sql, werte);
    return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
}

QString verweis_anzahl_text(qint64 n, const char *eins, const char *mehrere)
{
    return QStringLiteral("- %1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? eins : mehrere));
}

} // namespace

Verweise artikel_verweise(ado::Connection &v, qint32 id)
{
    const QSet<QString> vorhanden = vorhandene_tabellen(v);
    const auto zeilen = [&](const char *tabelle, const char *spalte) -> qint64 {
        const QString name = QString::fromLatin1(tabelle);
        if (!vorhanden.contains(name.toLower()))
            return 0;
        return loesch_zeilen_zaehlen(
            v,
            QStringLiteral("SELECT Count(*) FROM %1 WHERE %2 = ?").arg(name, QLatin1String(spalte)),
            {id});
    };
    Verweise w;
    w.verkauf = zeilen("Verkauf", "ART_ID");
    w.auftraege = zeilen("Auftraege", "ART_ID");
    w.angebote = zeilen("Angebote", "ART_ID");
    w.bestellungen = zeilen("Bestellung", "Artikel_ID");
    w.wareneingaenge = zeilen("Wareneingaenge", "Art_ID");
    w.inventur = zeilen("Inventur", "Art_ID");
    w.warteschlange = zeilen("Bestellung_Warteschlange", "Artikel_ID");
    if (vorhanden.contains(QStringLiteral("artikel_bundle_zuordnungen")))
        w.bundles =
            loesch_zeilen_zaehlen(v,
                                  QStringLiteral("SELECT Count(*) FROM Artikel_Bundle_ZUORDNUNGEN "
                                                 "WHERE ZUSATZ_ARTIKEL = ? AND Artikel_ID <> ?"),
                                  {id, id});
    // Each open counter sale keeps its lines in a table of its own until it is booked.
    for (const QString &t : vorhanden)
        if (t.startsWith(QLatin1String("verkauf_tmp_")))
            w.offene_verkaeufe += loesch_zeilen_zaehlen(
                v, QStringLiteral("SELECT Count(*) FROM %1 WHERE ART_ID = ?").arg(t), {id});
    return w;
}

std::optional<Verweise> artikel_loeschen(qint32 id,
                                         const std::function<void(ado::Connection &)> &im_vorgang)
{
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // A sale books the article's stock, which locks its row: it finishes before the check. The
    // Access kind holds the file's write lock since the transaction began.
    if (v.engine().kind() == ado::EngineKind::Odbc)
        v.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE ID = ? FOR UPDATE"), {id});
    if (const Verweise w = artikel_verweise(v, id); !w.leer())
        return w; // rolled back: nothing was written
    if (im_vorgang)
        im_vorgang(v);
    for (const Eigenzeile &e : eigene_zeilen)
        v.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(e.tabelle), QLatin1String(e.spalte)),
                  {id});
    v.Execute(QStringLiteral("DELETE FROM Artikel WHERE ID = ?"), {id});
    v.Close();
    transaktion->Commit();
    return std::nullopt;
}

QString loeschen_verweise_text(const Verweise &w)
{
    QStringList zeilen;
    if (w.verkauf > 0)
        zeilen << verweis_anzahl_text(w.verkauf,
                                      "Position in Verkäufen, Rechnungen oder Lieferscheinen",
                                      "Positionen in Verkäufen, Rechnungen oder Lieferscheinen");
    if (w.auftraege > 0)
        zeilen << verweis_anzahl_text(w.auftraege, "Auftragsposition", "Auftragspositionen");
    if (w.angebote > 0)
        zeilen << verweis_anzahl_text(w.angebote, "Angebotsposition", "Angebotspositionen");
    if (w.bestellungen > 0)
        zeilen << verweis_anzahl_text(w.bestellungen, "Bestellposition", "Bestellpositionen");
    if (w.wareneingaenge > 0)
        zeilen << verweis_anzahl_text(w.wareneingaenge, "Wareneingang", "Wareneingänge");
    if (w.inventur > 0)
        zeilen << verweis_anzahl_text(w.inventur, "Inventurposition", "Inventurpositionen");
    if (w.warteschlange > 0)
        zeilen << verweis_anzahl_text(w.warteschlange, "Eintrag in der Bestellvorschlagsliste",
                                      "Einträge in der Bestellvorschlagsliste");
    if (w.offene_verkaeufe > 0)
        zeilen << verweis_anzahl_text(w.offene_verkaeufe,
                                      "Position in einem noch nicht abgeschlossenen Verkauf",
                                      "Positionen in noch nicht abgeschlossenen Verkäufen");
    if (w.bundles > 0)
        zeilen << verweis_anzahl_text(w.bundles, "Bundle-Artikel, der ihn als Bestandteil enthält",
                                      "Bundle-Artikel, die ihn als Bestandteil enthalten");
    return QStringLiteral("Der Artikel kann nicht gelöscht werden, weil er noch verwendet wird:")
        + loesch_umbruch + zeilen.join(loesch_umbruch) + loesch_umbruch + loesch_umbruch
        + QStringLiteral("Artikel aus Verkäufen, Belegen und Bestellungen bleiben gespeichert, "
                         "damit diese vollständig bleiben. Aus einem Bundle entfernen Sie den "
                         "Artikel beim Bundle-Artikel.");
}

} // namespace artikel
