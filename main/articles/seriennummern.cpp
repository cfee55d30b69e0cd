/*
 * Keeps the rows of Artikel_EINZELNE_SN in step with the article's stock. Adding and deleting by
 * hand open their own transaction, lock the article, count the number's rows, change them and book
 * one piece if a target is given. The sale and cancellation functions instead run on the caller's
 * connection, leave commit and rollback to the caller and book no stock themselves. The rest reads
 * the list, exports it and builds the texts the user sees.
 */
#include "main/articles/seriennummern.h"

#include "main/articles/artikel_speichern.h"
#include "main/articles/artikelliste.h"
#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QSet>

namespace artikel {

namespace {

const QString zeilenende = QStringLiteral("\r");

// The article's row, locked until the transaction ends: two workstations adding the same number
// to the same article take turns, so the duplicate test holds.
void artikel_sperren(ado::Connection &v, qint32 id)
{
    QString sql = QStringLiteral("SELECT ID FROM Artikel WHERE ID = ?");
    // Only the ODBC engine gets the FOR UPDATE clause; with another engine the statement stays a
    // plain read that still checks that the article exists.
    if (v.engine().kind() == ado::EngineKind::Odbc)
        sql += QStringLiteral(" FOR UPDATE");
    // No row means the article is gone. Throwing here leaves sn_hinzufuegen and sn_loeschen before
    // they write anything or reach Commit.
    if (v.Execute(sql, {id}).Eof())
        throw ado::Error(ado::hr::MultipleStep,
                         QStringLiteral("Der Artikel ist nicht mehr gespeichert; vermutlich wurde "
                                        "er inzwischen an einem anderen Arbeitsplatz gelöscht."));
}

// Counts the rows of this number for this article only; the same number under another article does
// not matter. The result can exceed 1 with older data, so callers compare with 0 and not with 1.
qint64 anzahl(ado::Connection &v, qint32 id, const QString &sn)
{
    ado::Recordset r = v.Execute(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE "
                                                "Artikel_ID = ? AND SN = ?"),
                                 {id, sn});
    return r.Eof() ? 0 : r.Fields(0).Value().toLongLong();
}

// Adds (+1) or removes (-1) one piece, when stock keeping asks for it.
void stueck_buchen(ado::Connection &v, qint32 id, const QString &sn, const Bestandsziel &ziel,
                   int richtung, Snergebnis &ergebnis)
{
    // Only a missing value means no booking. An empty text is a real target with no store named,
    // and it goes on to buchungslager.
    if (!ziel)
        return;
    Relativbuchung_angaben a;
    a.artikel_id = id;
    // The one store rule of every booking, so the store rows keep adding up to the total.
    a.lager = buchungslager(v, id, *ziel);
    // The sign carries the direction: richtung -1 with a scale of 10000 gives -10000
    // ten-thousandths, a booking of -1 piece.
    a.menge = text::Currency::fromTenThousandths(richtung * text::Currency::Scale);
    a.geaendert_durch = fenstername;
    a.bemerkung = QStringLiteral("Seriennummer ") + sn;
    const Relativbuchung b = bestand_relativ_buchen(v, a);
    // Filled only once the booking has returned. The store reported is the one buchungslager
    // chose, which need not be the one asked for in ziel.
    ergebnis.bestand_geaendert = true;
    ergebnis.gesamt_neu = b.gesamt_neu.toDouble();
    ergebnis.lager_neu = b.lager_neu.toDouble();
    ergebnis.lager = a.lager;
}

} // namespace

bool bestandspflege_lagerverkauf()
{
    // Val reads the leading number of the text, so an absent or wordy entry gives 0 and leaves
    // stock keeping off; "10" gives 10 and is off as well.
    return text::Val(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                              QStringLiteral("Bestandspflege_Lagerverkauf")))
        == 1;
}

Bestandsziel bestandsziel(bool pflege, bool mehrere_lager, const QString &lager)
{
    if (!pflege)
        return std::nullopt;
    // With pflege on and one store the result is an empty text, not an empty optional, so
    // stueck_buchen still books. With several stores and "Halle" chosen, it is "Halle".
    return mehrere_lager ? lager : QString();
}

QVector<Seriennummer> seriennummern(qint32 artikel_id)
{
    Abfrage a;
    a.art = aktuelle_datenbankart();
    a.sql = QStringLiteral("SELECT Artikel_ID, SN, timestamp1 FROM Artikel_EINZELNE_SN WHERE "
                           "Artikel_ID = ? ORDER BY SN");
    a.werte = {artikel_id};
    ado::Recordset r = a.oeffnen();
    QVector<Seriennummer> liste;
    // Reads from the row the recordset stands on at the moment of the call, so all three texts
    // must be taken before MoveNext.
    const auto text = [&r](int i) {
        return forms::RecordSource::displayText(r.Fields(i).Value());
    };
    for (; !r.Eof(); r.MoveNext())
        liste << Seriennummer {text(0), text(1), text(2)};
    return liste;
}

Snergebnis sn_hinzufuegen(qint32 artikel_id, const QString &sn, const Bestandsziel &ziel)
{
    Snergebnis ergebnis;
    // The transaction begins before the connection is opened, and the connection is closed before
    // Rollback or Commit on each path that returns. Keep this order, and keep the count behind the
    // article lock. An exception from any statement skips Commit, so number and stock piece are
    // stored together or not at all.
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    artikel_sperren(v, artikel_id);
    if (anzahl(v, artikel_id, sn) > 0) {
        ergebnis.ausgang = Snausgang::vorhanden;
        v.Close();
        transaktion->Rollback();
        return ergebnis;
    }
    // The number is bound uncut, so the caller has to keep it within sn_hoechstlaenge.
    v.Execute(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES (?, ?)"),
              {artikel_id, sn});
    stueck_buchen(v, artikel_id, sn, ziel, 1, ergebnis);
    v.Close();
    transaktion->Commit();
    ergebnis.ausgang = Snausgang::hinzugefuegt;
    return ergebnis;
}

Snergebnis sn_loeschen(qint32 artikel_id, const QString &sn, const Bestandsziel &ziel)
{
    Snergebnis ergebnis;
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    artikel_sperren(v, artikel_id);
    // Counting first keeps the stock right: without this exit, deleting a number the article does
    // not have would still book a piece out.
    if (anzahl(v, artikel_id, sn) == 0) {
        ergebnis.ausgang = Snausgang::nicht_gefunden;
        v.Close();
        transaktion->Rollback();
        return ergebnis;
    }
    v.Execute(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN WHERE Artikel_ID = ? AND SN = ?"),
              {artikel_id, sn});
    // One piece per number, also when older data holds it twice.
    stueck_buchen(v, artikel_id, sn, ziel, -1, ergebnis);
    v.Close();
    transaktion->Commit();
    ergebnis.ausgang = Snausgang::geloescht;
    return ergebnis;
}

void seriennummern_verkaufen(ado::Connection &v, const QVector<Verkaufte_sn> &nummern)
{
    // Four bound values per number in the read.
    constexpr qsizetype je_anweisung = 100;
    // An empty list runs no statement. 250 numbers run as batches of 100, 100 and 50, with up to
    // 400 bound values in each read and 200 in each delete. If a later batch throws, the earlier
    // ones have already deleted their rows, so the caller must roll back.
    for (qsizetype von = 0; von < nummern.size(); von += je_anweisung) {
        const QVector<Verkaufte_sn> teil = nummern.mid(von, je_anweisung);
        QString faelle;
        QStringList paare;
        QVariantList fallwerte;
        QVariantList paarwerte;
        for (qsizetype i = 0; i < teil.size(); ++i) {
            // Each arm returns the number's place in its batch, not in the whole list. The arms
            // stand before the WHERE in the statement, so their values must be bound first: for
            // numbers A and B of article 7 the read gets 7, A, 7, B and then the same four again.
            faelle += QStringLiteral(" WHEN ARTIKEL_ID = ? AND SN = ? THEN %1").arg(i);
            paare << QStringLiteral("(ARTIKEL_ID = ? AND SN = ?)");
            fallwerte << teil.at(i).artikel_id << teil.at(i).sn;
            paarwerte << teil.at(i).artikel_id << teil.at(i).sn;
        }
        const QString wo = paare.join(QStringLiteral(" OR "));
        // Each row counts for the first number it matches, as the database compares them: a
        // number named twice is there for the first only.
        QSet<qint64> da;
        // If A stands at places 0 and 1, its row yields 0 only, place 1 is missing and the sale
        // stops. If the second A falls into a later batch, the first batch has deleted the row by
        // then, and the read finds none.
        for (ado::Recordset rs = v.Execute(
                 gesperrt(v,
                          QStringLiteral("SELECT CASE%1 END FROM Artikel_EINZELNE_SN WHERE %2")
                              .arg(faelle, wo)),
                 fallwerte + paarwerte);
             !rs.Eof(); rs.MoveNext())
            da.insert(rs.Fields(0).Value().toLongLong());
        // Walks the batch in the given order, so the message names the first missing number. The
        // delete below is reached only when every place was found.
        for (qsizetype i = 0; i < teil.size(); ++i)
            if (!da.contains(i))
                throw Public::Buchungsabbruch {sn_nicht_im_bestand_text(teil.at(i).sn)};
        v.Execute(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN WHERE ") + wo, paarwerte);
    }
}

bool seriennummer_nehmen(ado::Connection &v, qint32 artikel_id, const QString &sn)
{
    // The delete reports its own row count, so test and removal are one statement and no count is
    // needed beforehand.
    qint64 geloescht = 0;
    v.Execute(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN WHERE ARTIKEL_ID = ? AND SN = ?"),
              {artikel_id, sn}, &geloescht);
    return geloescht > 0;
}

void seriennummer_zurueckgeben(ado::Connection &v, qint32 artikel_id, const QString &sn)
{
    if (anzahl(v, artikel_id, sn) == 0)
        v.Execute(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES (?, ?)"),
                  {artikel_id, sn.left(sn_hoechstlaenge)});
}

bool sn_eingegeben(const QString &sn)
{
    // Trimming serves the test only: " A1 " counts as a number and keeps its blanks, while "   "
    // does not.
    return !sn.trimmed().isEmpty();
}

void sn_csv_exportieren(qint32 artikel_id)
{
    // An ID of 0 or below belongs to no saved article, so the export ends before a file name is
    // asked for.
    if (artikel_id <= 0)
        return;
    // The ID is a number; everything else of the file comes from the rows.
    Public::sql_als_csv_exportieren(
        QStringLiteral("SELECT SN, timestamp1 FROM Artikel_EINZELNE_SN WHERE Artikel_ID = %1 "
                       "ORDER BY SN")
            .arg(artikel_id),
        QStringLiteral("artikel"), QStringLiteral("artikel_ID%1_SN_Liste").arg(artikel_id));
}

QString sn_verknuepfe_text(const QString &sn)
{
    return QStringLiteral("Verknüpfe Seriennummer ") + sn
        + QStringLiteral(" mit dem aktuellen Artikel.");
}

QString sn_zu_lang_text(int laenge)
{
    // The two calls fill the places in turn: a length of 63 reads as 63 characters typed and 50
    // allowed.
    return QStringLiteral("Die Seriennummer hat %1 Zeichen; gespeichert werden können höchstens "
                          "%2 Zeichen. Sie wurde nicht zugeordnet.")
        .arg(laenge)
        .arg(sn_hoechstlaenge);
}

QString sn_frage_text(bool pflege, bool mehrere_lager, const QString &lager, int anzahl)
{
    QString hinweis;
    // The order of the cases matters. Stock keeping off wins over everything, then several stores
    // name the store and ignore anzahl. Only the main stock mentions the list size: 12 numbers
    // announce a rise of 12, while 0 gives the general wording for a single number.
    if (!pflege)
        hinweis = QStringLiteral(" Die Bestandspflege Lagerverkauf ist nicht aktiv. Es wird nur "
                                 "die Seriennummer diesem Artikel zugeordnet. Bestand wird nicht "
                                 "erhöht/verändert.");
    else if (mehrere_lager)
        hinweis = QStringLiteral(" Der Bestand wird im Lagerort:  ") + lager
            + QStringLiteral(" ebenfalls um Menge 1 pro Seriennummer erhöht.");
    else if (anzahl > 0)
        hinweis = QStringLiteral(" Der Hauptbestand wird ebenfalls um ") + QString::number(anzahl)
            + QStringLiteral(" (Menge 1 pro Seriennummer) erhöht.");
    else
        hinweis = QStringLiteral(" Der Hauptbestand wird ebenfalls um Menge 1 pro Seriennummer "
                                 "erhöht.");
    return QStringLiteral("Soll die Seriennummer diesem Artikel zugeordnet werden? Hier können "
                          "einem Artikel mehrere Seriennummern zugeordnet werden, wenn diese pro "
                          "Stück eine eigene nicht doppelt vergebene Nummer haben. Beim Verkauf "
                          "kann dann in der Artikelsuche diese individuelle Nummer eingegeben "
                          "werden und wird nach Abschluss des Verkauf aus der Zuordnung dann "
                          "wieder gelöscht.")
        + zeilenende + zeilenende + hinweis;
}

QString sn_liste_frage_text(int anzahl)
{
    return QStringLiteral("Sollen die insgesamt ") + QString::number(anzahl)
        + QStringLiteral(" Seriennummern diesem Artikel jetzt zugeordent werden?");
}

QString sn_datei_frage_text(const QString &pfad)
{
    return QStringLiteral("Soll die ausgewählte Datei ") + pfad
        + QStringLiteral(" jetzt eingelesen werden?");
}

QString sn_datei_fehler_text(const QString &pfad, int nummer, const QString &beschreibung)
{
    return QStringLiteral("Fehler beim einlesen der Datei ") + pfad + zeilenende
        + QStringLiteral("Fehler Nr/Beschreibung: ") + QString::number(nummer) + QLatin1Char(' ')
        + beschreibung;
}

QString sn_fehler_text(const QString &beschreibung)
{
    // The text promises that nothing was changed, so it fits only a failure whose transaction was
    // not committed, such as an exception from sn_hinzufuegen.
    return QStringLiteral("Die Seriennummer konnte nicht gespeichert werden. Es wurde nichts "
                          "geändert.")
        + zeilenende + zeilenende + QStringLiteral("Fehler: ") + beschreibung;
}

QString sn_nicht_im_bestand_text(const QString &sn)
{
    // seriennummern_verkaufen throws this text inside Buchungsabbruch. It states that the sale was
    // not booked, which holds only if the caller then gives up the whole transaction.
    return QStringLiteral("Seriennummer %1 ist nicht mehr im Bestand. Der Verkauf wurde nicht "
                          "gebucht.")
        .arg(sn);
}

} // namespace artikel
