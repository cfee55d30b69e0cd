/*
 * Works out the folder and name a document's PDF is written to, and manages the short-lived
 * folders below data/tmp for PDFs without a lasting place. pdf_ziel_festlegen picks the target by
 * output action, falls back to laufordner_anlegen when no folder is known, and leaves the result
 * both in its reference parameters and in the shared pdf_ziel_* variables, which pdf_ausgabe reads
 * after rendering. laufdatei_entfernen clears up after one run, alte_laufordner_entfernen what
 * stayed behind. Numbered names use nummern_praefix, which has to be determined beforehand.
 */
#include "main/documents/pdf_ziel.h"

#include "main/core/betraege.h"
#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/documents/beleg_pdf.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace public_pdf_tools {

namespace {

// Creating, recognising and sweeping run folders all rest on this prefix; after a change, folders
// already on disk under the old one would be neither recognised nor removed.
const QString laufpraefix = QStringLiteral("beleg-");

QString tmp_ordner()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp/");
}

} // namespace

QString laufordner_anlegen()
{
    // QTemporaryDir does not create missing parent folders, so data/tmp has to exist first.
    Public::verzeichnis_anlegen(tmp_ordner());
    QTemporaryDir lauf(tmp_ordner() + laufpraefix + QStringLiteral("XXXXXX"));
    if (!lauf.isValid()) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Kein Ordner für den Beleg in ") + tmp_ordner()
                                          + QStringLiteral(": ") + lauf.errorString(),
                                      QStringLiteral("public_pdf_tools - laufordner_anlegen"),
                                      QStringLiteral("nein"));
        return {};
    }
    // Otherwise the destructor of `lauf` would delete the folder on return, before the caller
    // could write into it.
    lauf.setAutoRemove(false);
    return lauf.path() + QLatin1Char('/');
}

// Judges by the path: the parent folder must carry the prefix and lie directly in data/tmp.
// ".../data/tmp/beleg-a1B2c3/x.pdf" passes; ".../data/tmp/x.pdf" does not, because its parent is
// "tmp".
bool ist_laufdatei(const QString &pfad)
{
    if (pfad.isEmpty())
        return false;
    const QFileInfo datei(pfad);
    const QFileInfo ordner(datei.absolutePath());
    return ordner.fileName().startsWith(laufpraefix)
        && QFileInfo(ordner.absolutePath()).canonicalFilePath()
        == QFileInfo(tmp_ordner()).canonicalFilePath();
}

void laufdatei_entfernen(const QString &pfad)
{
    if (!ist_laufdatei(pfad))
        return;
    QFile::remove(pfad);
    QDir().rmdir(QFileInfo(pfad).absolutePath()); // only when empty
}

int alte_laufordner_entfernen(const QDateTime &jetzt)
{
    const QDateTime grenze = jetzt.addDays(-1);
    int entfernt = 0;
    const QFileInfoList laeufe =
        QDir(tmp_ordner())
            .entryInfoList({laufpraefix + QLatin1Char('*')},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &lauf : laeufe) {
        // The folder's own time counts too, so an empty folder a run has just made stays. With
        // `jetzt` 10 May 12:00, one entry written 9 May 13:00 keeps the whole folder.
        bool alt = lauf.lastModified() < grenze;
        const QFileInfoList dateien =
            QDir(lauf.absoluteFilePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QFileInfo &d : dateien)
            alt = alt && d.lastModified() < grenze;
        if (!alt)
            continue;
        if (QDir(lauf.absoluteFilePath()).removeRecursively())
            ++entfernt;
        else
            Public::fehler_protokollieren(
                0, QStringLiteral("Alter Belegordner nicht entfernt: ") + lauf.absoluteFilePath(),
                QStringLiteral("public_pdf_tools - alte_laufordner_entfernen"),
                QStringLiteral("nein"));
    }
    return entfernt;
}

QString ablage_ordner(const QString &belegart, const QVariant &empfaenger_id)
{
    // The numeric value only: the id names a folder and must not climb out of the archive.
    const qint64 id = static_cast<qint64>(text::Val(empfaenger_id.toString()));
    // Any kind other than exactly "Bestellung" is filed under kunden. "Bestellung" with id 12
    // gives ".../data/lieferanten/Dokumentablage/12/".
    const QString bereich = belegart == QLatin1String("Bestellung") ? QStringLiteral("lieferanten")
                                                                    : QStringLiteral("kunden");
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/") + bereich
        + QStringLiteral("/Dokumentablage/") + QString::number(id) + QLatin1Char('/');
}

// "Rechnung", prefix "RE-", number "1001" and company 2 give "Rechnung_RE1001_M_2.pdf". The
// archive path does not contain the company, so without it in the name equal numbers of two
// companies would meet in one file.
QString nummerierter_name(const QString &belegart, const QString &belegnummer)
{
    return belegart + QLatin1Char('_') + Public::nur_buchstaben_und_ziffern(nummern_praefix)
        + belegnummer + QStringLiteral("_M_") + QString::number(Hauptfenster::AKT_MANDANT_ID)
        + QStringLiteral(".pdf");
}

bool pdf_ziel_festlegen(QString &pdf_ordner, QString &pdf_dateiname, const QString &belegart,
                        const QString &belegnummer, const QVariant &empfaenger_id,
                        const QString &formularname, const QString &ausgabe_aktion)
{
    Q_UNUSED(formularname);
    // Cleared before the first exit, so that after a false return no earlier document's target is
    // left; pdf_ausgabe takes an empty pdf_ziel_datei as no output.
    pdf_ziel_datei.clear();
    pdf_ziel_ordner.clear();

    if (ausgabe_aktion == QLatin1String("speichern unter...")) {
        QString pfad = Public::speichern_dialog_anzeigen(
            QStringLiteral("PDF_Generator"), QStringLiteral("PDF-Dokument (*.pdf)|*.pdf"),
            QStringLiteral("PDF speichern unter"), Hauptfenster::Global_Arbeitspfad);
        if (pfad.isEmpty()) {
            forms::MsgBox(QStringLiteral("Bitte einen korrekten Dateinamen angeben!"),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("PDF speichern unter"));
            return false;
        }
        if (!pfad.endsWith(QLatin1String(".pdf")))
            pfad += QStringLiteral(".pdf");
        // Opening for writing proves the path usable before anything is rendered, and empties a
        // file already there. pdf_ausgabe rejects a target of size 0, so this placeholder alone
        // does not pass as a document.
        QFile leer(pfad);
        if (!leer.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Public::fehler_protokollieren(0,
                                          QStringLiteral("PDF-Ziel nicht anlegbar: ") + pfad
                                              + QStringLiteral(": ") + leer.errorString(),
                                          QStringLiteral("public_pdf_tools - pdf_ziel_festlegen"),
                                          QStringLiteral("nein"));
            forms::MsgBox(QStringLiteral("Die Datei ") + pfad
                              + QStringLiteral(" kann nicht angelegt werden."),
                          forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("PDF speichern unter"));
            return false;
        }
        leer.close();
        forms::DoEvents();
        const QFileInfo info(pfad);
        pdf_dateiname = info.fileName();
        pdf_ordner = info.absolutePath() + QLatin1Char('/');
    }

    if (ausgabe_aktion == QLatin1String("in Dokument Ablage speichern")) {
        pdf_ordner = ablage_ordner(belegart, empfaenger_id);
        Public::verzeichnis_anlegen(pdf_ordner);
        pdf_dateiname = nummerierter_name(belegart, belegnummer);
    }

    // Checked for every action and kind that gets here, although the key speaks of rechnung. The
    // copy has its own pair of variables and leaves the main target as it is.
    if (text::Val(Public::config_ini_lesen(QStringLiteral("Rechnungsverwaltung"),
                                           QStringLiteral("check_rechnung_PDF_EXPORT")))
        == 1) {
        ablage_kopie_ordner = ablage_ordner(belegart, empfaenger_id);
        Public::verzeichnis_anlegen(ablage_kopie_ordner);
        ablage_kopie_datei = nummerierter_name(belegart, belegnummer);
    } else {
        // Keeps the pair of an earlier document from being used for this one.
        ablage_kopie_ordner.clear();
        ablage_kopie_datei.clear();
    }

    if (ausgabe_aktion == QLatin1String("per E-Mail senden"))
        pdf_dateiname = nummerierter_name(belegart, belegnummer);

    // Still empty unless the caller passed a folder, as a serial print does, or a branch above set
    // one.
    if (pdf_ordner.isEmpty()) {
        pdf_ordner = laufordner_anlegen();
        if (pdf_ordner.isEmpty()) {
            forms::MsgBox(QStringLiteral("Im Ordner ") + tmp_ordner()
                              + QStringLiteral(" kann keine Datei für den Beleg angelegt werden."),
                          forms::vbExclamation | forms::vbOKOnly);
            return false;
        }
    }
    if (!pdf_ordner.endsWith(QLatin1Char('/')))
        pdf_ordner += QLatin1Char('/');
    // Without a number this name repeats from document to document; in a run folder that does no
    // harm.
    if (pdf_dateiname.isEmpty())
        pdf_dateiname = belegart + QStringLiteral("_M_")
            + QString::number(Hauptfenster::AKT_MANDANT_ID) + QStringLiteral(".pdf");
    if (!pdf_dateiname.endsWith(QLatin1String(".pdf")))
        pdf_dateiname += QStringLiteral(".pdf");

    pdf_ziel_datei = pdf_dateiname;
    pdf_ziel_ordner = pdf_ordner;
    return true;
}

} // namespace public_pdf_tools
