/*
 * Brings a customer's photo into the photo folder, by file dialog or scanner, and shows it in the
 * window, the viewer or the desktop's program. The target name comes from the customer ID alone,
 * so a new photo replaces the old one under the same path. The window's photo box is reached only
 * through the two functions of Fotofeld. The open dialog delivers its path through the target that
 * fotoziel_registrieren sets up, so that must run before foto_aus_datei.
 */
#include "main/customers/kundenbilder.h"

#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/customers/kundendokumente.h"
#include "platform/forms/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>

namespace kundenbilder {

namespace {

// Registration and dialog must use the same key, or the chosen path does not reach the photo box.
const QString schluessel = QStringLiteral("Kundenverwaltung");

} // namespace

std::optional<QString> fotodatei(const QString &arbeitspfad, qint32 kunden_id)
{
    const QString ordner = kundendokumente::fotoordner(arbeitspfad);
    if (ordner.isEmpty() || kunden_id <= 0)
        return std::nullopt;
    // Customer 123 gets 123.jpg in the photo folder.
    return ordner + QLatin1Char('/') + QString::number(kunden_id) + QStringLiteral(".jpg");
}

bool foto_uebernehmen(const QString &quelle, const QString &ziel)
{
    const QFileInfo q(quelle);
    // canonicalFilePath is empty for a file that does not exist.
    if (q.canonicalFilePath().isEmpty())
        return false;
    // Canonical paths also match when a link or a different spelling leads to the same file, which
    // is then not copied onto itself. A target not yet there gives an empty path and cannot match.
    if (q.canonicalFilePath() == QFileInfo(ziel).canonicalFilePath())
        return bilddatei_lesbar(ziel);
    // The format is found from the content: a PNG named .jpg is converted, not copied.
    const QByteArray format = QImageReader::imageFormat(quelle);
    if (format == "jpeg" || format == "jpg")
        return Public::bilddatei_kopieren(quelle, ziel);
    return bilddateien::bilddatei_als_jpeg_kopieren(quelle, ziel);
}

bool bilddatei_lesbar(const QString &pfad)
{
    // canRead does not decode the whole picture, so a file damaged further on can still pass.
    return !pfad.trimmed().isEmpty() && QFileInfo(pfad).isFile() && QImageReader(pfad).canRead();
}

bool bild_anzeigen(QLabel *box, const QString &pfad)
{
    // Cleared first, so a failure does not leave the previous customer's picture standing.
    box->clear();
    if (pfad.trimmed().isEmpty())
        return false;
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    const QImage geladen = leser.read();
    if (geladen.isNull())
        return false;
    // A picture of 4000 x 3000 in a box of 200 x 200 becomes 200 x 150; a small one is enlarged.
    box->setPixmap(QPixmap::fromImage(
        geladen.scaled(box->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void foto_aus_datei(const Fotofeld &feld, qint32 kunden_id)
{
    const QString vorher = feld.lesen();
    Public::datei_oeffnen_dialog(schluessel);
    // The dialog writes into the box itself, so a choice shows only as a changed text. A cancel,
    // or choosing the same path again, ends here.
    const QString gewaehlt = feld.lesen();
    if (gewaehlt == vorher || gewaehlt.trimmed().isEmpty())
        return;
    // On No the box keeps the chosen path, and the photo stays where it is.
    if (forms::MsgBox(bild_kopieren_frage, forms::vbYesNo) != forms::vbYes)
        return;
    const std::optional<QString> ziel = fotodatei(Hauptfenster::Global_Arbeitspfad, kunden_id);
    if (!ziel) {
        forms::MsgBox(foto_ohne_id_text, forms::vbExclamation, foto_ohne_id_titel);
        return;
    }
    Public::verzeichnis_anlegen(kundendokumente::fotoordner(Hauptfenster::Global_Arbeitspfad));
    if (!foto_uebernehmen(gewaehlt, *ziel)) {
        forms::MsgBox(bild_import_fehler_text, forms::vbExclamation, bild_import_fehler_titel);
        return;
    }
    // Set only after the copy succeeded; until then the box refers to the chosen file.
    feld.setzen(*ziel);
}

void foto_scannen(const Fotofeld &feld, qint32 kunden_id, const bilddateien::Scanquelle &quelle)
{
    // Checked before the scan, so nobody scans a picture that has no name to be stored under.
    const std::optional<QString> ziel = fotodatei(Hauptfenster::Global_Arbeitspfad, kunden_id);
    if (!ziel) {
        forms::MsgBox(foto_ohne_id_text, forms::vbExclamation, foto_ohne_id_titel);
        return;
    }
    Public::verzeichnis_anlegen(kundendokumente::fotoordner(Hauptfenster::Global_Arbeitspfad));
    Sanduhr sanduhr;
    const bilddateien::Scanergebnis ergebnis = bilddateien::bild_scannen(quelle, *ziel);
    // The wait cursor ends before the message boxes appear.
    sanduhr.aus();
    switch (ergebnis) {
    case bilddateien::Scanergebnis::Gespeichert:
        forms::MsgBox(scan_erfolg_text(*ziel), forms::vbOKOnly, scan_erfolg_titel);
        // The same name may hold a new picture: the box is set even when its text stays.
        feld.setzen(QString());
        feld.setzen(*ziel);
        break;
    case bilddateien::Scanergebnis::Abgebrochen:
        forms::MsgBox(scan_abbruch_text, forms::vbExclamation, scan_abbruch_titel);
        break;
    // Ends without a message, and the box stays unchanged.
    case bilddateien::Scanergebnis::Ohne_Auswahl:
        break;
    }
}

void foto_oeffnen(const QString &pfad)
{
    if (pfad.trimmed().isEmpty())
        return;
    if (!bilddatei_lesbar(pfad)) {
        qWarning("Kundenfoto nicht geöffnet (keine lesbare Bilddatei): %s", qPrintable(pfad));
        return;
    }
    Public::datei_mit_standardprogramm_oeffnen(pfad);
}

void foto_zeigen(const QString &pfad)
{
    auto *betrachter = forms::instance<bildbetrachter>();
    // A path that cannot be shown closes the viewer again, while an empty path opens it without a
    // picture. Picture and tooltip are cleared so that nothing from an earlier call remains.
    if (!Public::bild_einpassen(betrachter->bild1, pfad, true)) {
        betrachter->bild1->clear();
        betrachter->bild1->setToolTip(QString());
        if (!pfad.trimmed().isEmpty()) {
            betrachter->Unload();
            return;
        }
    } else {
        betrachter->bild1->setToolTip(pfad);
    }
    betrachter->Show(forms::vbModal);
}

void fotoziel_registrieren(const Fotofeld &feld)
{
    // The setter is captured by value, so feld itself need not outlive this call.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, schluessel,
        {[setzen = feld.setzen](const QString &pfad) { setzen(pfad); }, {}});
}

QString scan_erfolg_text(const QString &datei)
{
    return QStringLiteral("Bild wurde als ") + QDir::toNativeSeparators(datei)
        + QStringLiteral(" gespeichert.");
}

} // namespace kundenbilder
