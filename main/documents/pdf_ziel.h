#pragma once

// The target file of a PDF document: folder and name by output action, and the archive copy.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace public_pdf_tools {

// The document archive folder of a recipient, ending with "/": customers below
// data/kunden/Dokumentablage, suppliers (kind "Bestellung") below data/lieferanten/Dokumentablage,
// so that a customer and a supplier with the same ID never share a folder.
QString ablage_ordner(const QString &belegart, const QVariant &empfaenger_id);

// Kind, "_", the prefix's letters and digits, number, "_M_", company, ".pdf".
QString nummerierter_name(const QString &belegart, const QString &belegnummer);

// A folder of its own below data/tmp for one document run ("beleg-XXXXXX/", ending with "/"),
// so that a run never finds, shows or prints the file of another run or of an earlier failed
// one. Empty when it cannot be made (logged).
QString laufordner_anlegen();
// True for a file in such a run folder.
bool ist_laufdatei(const QString &pfad);
// Removes a run's file once it is no longer shown, printed or mailed, and its run folder when
// nothing else is left in it. Other files are never touched.
void laufdatei_entfernen(const QString &pfad);

// Removes the run folders a crash or a still open viewer left behind: those whose files were all
// last written before `jetzt` minus a day, so that a document another program may still show
// stays. Returns how many were removed; failures are logged.
int alte_laufordner_entfernen(const QDateTime &jetzt);

// Sets pdf_ordner / pdf_dateiname and pdf_ziel_ordner / pdf_ziel_datei (and the archive-copy
// pair) for the action. "speichern unter..." asks for the file and creates it empty. Without a
// folder (show, print, mail) the file goes into a new run folder (laufordner_anlegen). False
// when no file was chosen or it cannot be created (the user was told); the caller then writes
// no document.
bool pdf_ziel_festlegen(QString &pdf_ordner, QString &pdf_dateiname, const QString &belegart,
                        const QString &belegnummer, const QVariant &empfaenger_id,
                        const QString &formularname, const QString &ausgabe_aktion);

} // namespace public_pdf_tools
