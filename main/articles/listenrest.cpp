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
                      if (!gezeigt.continueWith(ganz)) {
                          gezeigt = ganz;
                          if (gezeigt.RecordCount() > 0)
                              gezeigt.MoveFirst();
                          quelle.setRecordset(gezeigt);
                      }
                      fertig(gezeigt);
                  });
}

} // namespace artikel
