/*
 * Completes a list whose first page is already on screen, either by reading the whole result in
 * the background or by reading only its IDs and fetching rows by ID when needed. In the keyed case
 * the IDs can arrive by two routes, the background reader or a direct read that the record set
 * asks for, and the route that comes second has to do nothing. Both ways continue the shown page
 * where its rows still match and hand the source a record set anew only where they do not. The
 * callbacks run after the starting call has returned, so what they capture has to live that long
 * or be held by a QPointer.
 */
#include "main/articles/listenrest.h"

#include <QPointer>
#include <vector>

namespace artikel {

// `quelle` is captured by reference and has to outlive the read. `zeilen` and `fertig` are copied
// into the callback.
void rest_nachladen(Public::Hintergrundabfrage &leser, const ado::Recordset &zeilen,
                    forms::RecordsetSource &quelle, Public::Hintergrundabfrage::Leser lesen,
                    std::function<void(const ado::Recordset &gezeigt)> fertig)
{
    leser.starten(std::move(lesen),
                  [zeilen, &quelle, fertig](const ado::Recordset &ganz, const QString &fehler) {
                      if (!fehler.isEmpty())
                          return;
                      // Captures are const inside the callback, so a local copy is the one that
                      // goes on.
                      ado::Recordset gezeigt = zeilen;
                      // Rows are told apart by their article; in a view without its ID, by all they
                      // show.
                      const int schluessel = quelle.fieldIndex(QStringLiteral("ID"));
                      if (!gezeigt.continueWith(ganz, schluessel)) {
                          // Another workstation changed the list meanwhile: the whole shown anew,
                          // on the article that was current when there is one.
                          const QVariant aktuell =
                              schluessel >= 0 && !gezeigt.Eof() && !gezeigt.Bof()
                              ? gezeigt.value(gezeigt.AbsolutePosition() - 1, schluessel)
                              : QVariant();
                          gezeigt = ganz;
                          // An empty result has no first row to move to.
                          if (gezeigt.RecordCount() > 0)
                              gezeigt.MoveFirst();
                          // Without a current article the loop does not start, and the list stays
                          // on its first row. The same holds when the article is no longer listed.
                          for (qint64 r = 0; aktuell.isValid() && r < gezeigt.RecordCount(); ++r)
                              if (gezeigt.value(r, schluessel) == aktuell) {
                                  // Rows count from 0 but positions from 1: row 0 is position 1.
                                  gezeigt.setAbsolutePosition(r + 1);
                                  break;
                              }
                          // Handed over after the position is set, so the source receives the list
                          // already standing on the article.
                          quelle.setRecordset(gezeigt);
                      }
                      fertig(gezeigt);
                  });
}

namespace {

// Takes the first column in the order of the rows, which thereby becomes the order of the list.
std::vector<qint64> schluessel_von(const ado::Recordset &ids)
{
    std::vector<qint64> schluessel;
    const qint64 n = ids.RecordCount();
    schluessel.reserve(std::size_t(n));
    for (qint64 r = 0; r < n; ++r)
        schluessel.push_back(ids.value(r, 0).toLongLong());
    return schluessel;
}

} // namespace

Seitenweise seitenweise(const Artikellistenabfrage &abfrage)
{
    // The statement is copied into the reader function, so it no longer depends on `abfrage` and
    // can run on whichever connection it is given.
    const Abfrage ids = abfrage.SQL_Bedingung_Artikelliste.auswahl({QStringLiteral("ID")});
    return {[ids](ado::Connection &verbindung) { return ids.oeffnen(verbindung); },
            abfrage.ergebnisspalten, abfrage.SQL_Bedingung_Artikelliste.art};
}

Seitenweise seitenweise(const Suchabfrage &abfrage)
{
    // Shares ownership of the ID statement with the reader function. `abfrage.ids` has to be set,
    // since it is followed without a check.
    const std::shared_ptr<const Suchabfrage> ids = abfrage.ids;
    return {[ids](ado::Connection &verbindung) { return ids->oeffnen(verbindung); },
            abfrage.ergebnisspalten, abfrage.abfrage.art};
}

ado::Recordset seitenweise_nachladen(Public::Hintergrundabfrage &leser, const ado::Recordset &seite,
                                     int schluessel, const Seitenweise &lesen,
                                     forms::RecordsetSource &quelle,
                                     std::function<void(bool neu)> fertig)
{
    const Public::Hintergrundabfrage::Leser ids = lesen.ids;
    // The record set keeps the functions below and may outlive the reader, hence the weak pointer.
    const QPointer<Public::Hintergrundabfrage> lesend(&leser);
    // Builds one statement per page with a mark for each ID: the IDs 7 and 9 give "IN (?, ?)" with
    // both values bound. It has no ORDER BY, so the order of the list comes from the IDs and not
    // from this result.
    const auto seite_lesen = [spalten = lesen.spalten,
                              art = lesen.art](const std::vector<qint64> &schluessel) {
        QStringList marken;
        QVariantList werte;
        for (const qint64 id : schluessel) {
            marken << QStringLiteral("?");
            werte << id;
        }
        return Abfrage {QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM ")
                            + bezeichner(QStringLiteral("Artikel"), art) + QStringLiteral(" WHERE ")
                            + bezeichner(QStringLiteral("ID"), art) + QStringLiteral(" IN (")
                            + marken.join(QStringLiteral(", ")) + QLatin1Char(')'),
                        werte, art}
            .oeffnen();
    };
    // Needed before they came: read here, and the read beside the window is dropped.
    const auto alle_lesen = [ids, lesend, fertig] {
        if (lesend)
            lesend->verwerfen();
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        std::vector<qint64> schluessel = schluessel_von(ids(verbindung));
        // Queued, because this runs in the middle of a move of the record set: `fertig` is called
        // once control is back in the event loop, not while the keys are still being taken over.
        if (lesend)
            QMetaObject::invokeMethod(
                lesend, [fertig] { fertig(false); }, Qt::QueuedConnection);
        return schluessel;
    };
    ado::Recordset liste = ado::Recordset::keyed(seite, schluessel, seite_lesen, alle_lesen);
    const QPointer<forms::RecordsetSource> zeigend(&quelle);
    leser.starten(
        ids, [liste, zeigend, fertig](const ado::Recordset &gelesen, const QString &fehler) {
            // A complete list already got its IDs through `alle_lesen`, which also queued
            // `fertig`; going on here would report twice. A list closed meanwhile is left alone.
            if (!fehler.isEmpty() || liste.State() != ado::adStateOpen || liste.complete())
                return;
            ado::Recordset gezeigt = liste;
            const bool weiter = gezeigt.continueWithKeys(schluessel_von(gelesen));
            // Only a list whose first rows no longer match is set anew. The source may be gone by
            // now, so it is asked first.
            if (!weiter && zeigend)
                zeigend->setRecordset(gezeigt);
            fertig(!weiter);
        });
    return liste;
}

QString anzahl_text(const ado::Recordset &liste, bool rest_folgt)
{
    if (liste.State() != ado::adStateOpen)
        return QStringLiteral("0");
    const qint64 zeilen = liste.fetchedCount();
    // A keyed list knows by itself whether IDs are missing, so `rest_folgt` counts only for the
    // other kind. With 200 rows known and more to come the text is "mindestens 200".
    const bool offen = liste.isKeyed() ? !liste.complete() : rest_folgt;
    return offen ? QStringLiteral("mindestens %1").arg(zeilen) : QString::number(zeilen);
}

} // namespace artikel
