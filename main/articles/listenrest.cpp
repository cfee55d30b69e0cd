#include "main/articles/listenrest.h"

namespace artikel {

void rest_nachladen(Public::Hintergrundabfrage &leser, const ado::Recordset &zeilen,
                    forms::RecordsetSource &quelle, Public::Hintergrundabfrage::Leser lesen,
                    std::function<void(const ado::Recordset &gezeigt)> fertig)
{
    leser.starten(std::move(lesen),
                  [zeilen, &quelle, fertig](const ado::Recordset &ganz, const QString &fehler) {
                      if (!fehler.isEmpty())
                          return;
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
                          if (gezeigt.RecordCount() > 0)
                              gezeigt.MoveFirst();
                          for (qint64 r = 0; aktuell.isValid() && r < gezeigt.RecordCount(); ++r)
                              if (gezeigt.value(r, schluessel) == aktuell) {
                                  gezeigt.setAbsolutePosition(r + 1);
                                  break;
                              }
                          quelle.setRecordset(gezeigt);
                      }
                      fertig(gezeigt);
                  });
}

} // namespace artikel
