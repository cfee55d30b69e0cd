/*
 * Delivers a finished PDF the way the user chose: by e-mail, as a saved file, on a printer or in
 * the viewer, with an extra copy for the filing folder if one is set. pdf_ausgabe_verteilen steers
 * this; for direct printing it switches the printer, prints and switches back. Access to printers
 * goes through one replaceable set of functions, the Druckerumgebung. The printer to return to is
 * kept in gemerkter_drucker between drucker_umschalten and drucker_zuruecksetzen, so the two calls
 * belong together and must be given the same name.
 */
#include "main/documents/beleg_ausgabe.h"

#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/documents/PDF_VIEWER.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/pdf_ziel.h"
#include "main/letters/default_texte.h"
#include "main/letters/textvariablen.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <exception>

namespace public_drucker_tools {

namespace {

// Created at first use, so it does not depend on the order in which global objects are set up.
Druckerumgebung &umgebung()
{
    static Druckerumgebung u = standard_druckerumgebung();
    return u;
}

} // namespace

Druckerumgebung standard_druckerumgebung()
{
    Druckerumgebung u;
    u.installiert = [] {
        return Public::installierte_drucker();
    };
    u.aktueller = [] {
        return Public::aktueller_drucker();
    };
    u.setzen = [](const QString &name) {
        return Public::drucker_setzen(name);
    };
    u.ausfuehren = [](const QString &programm, const QStringList &argumente) {
        QProcess p;
        // Joins error output to normal output, so that readAll() below also puts the program's
        // error text into the log.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programm, argumente);
        // Blocks for up to two minutes. It also gives false when the program could not be started;
        // one that is still running is ended when p is destroyed on return.
        if (!p.waitForFinished(120000)) {
            Public::fehler_protokollieren(0, programm + QStringLiteral(": ") + p.errorString(),
                                          QStringLiteral("public_pdf_tools - pdf_drucken"),
                                          QStringLiteral("nein"));
            return false;
        }
        // A crash and a non-zero exit code both count as failure.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            Public::fehler_protokollieren(
                0,
                programm + QStringLiteral(" ") + argumente.join(QLatin1Char(' '))
                    + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed(),
                QStringLiteral("public_pdf_tools - pdf_drucken"), QStringLiteral("nein"));
            return false;
        }
        return true;
    };
    return u;
}

const Druckerumgebung &druckerumgebung()
{
    return umgebung();
}

// Returns the previous set, so a caller can put it back later. References obtained from
// druckerumgebung() see the new functions from then on.
Druckerumgebung druckerumgebung_setzen(Druckerumgebung u)
{
    return std::exchange(umgebung(), std::move(u));
}

// Makes the named printer the current one, or asks whether to print on the present one instead.
// False means that the user declined.
bool drucker_umschalten(const QString &druckername, const QString &abschnitt)
{
    // Remembered before any switch. A second call without a reset in between would remember the
    // switched printer and lose the first.
    gemerkter_drucker = umgebung().aktueller();
    if (druckername == gemerkter_drucker)
        return true;
    // The order matters: setzen is tried only with a name that is among the installed printers.
    if (!druckername.isEmpty() && umgebung().installiert().contains(druckername)
        && umgebung().setzen(druckername))
        return true;
    // Reached when the name is empty, not installed or could not be set. The remembered printer is
    // set again first, so a Yes prints on the printer the question speaks of.
    umgebung().setzen(gemerkter_drucker);
    const int antwort = forms::MsgBox(
        QStringLiteral("In der Konfiguration des aktuellen Druckformular [") + abschnitt
            + QStringLiteral("] wurde kein Standarddrucker hinterlegt. Soll der Druck trotzdem "
                             "ausgeführt werden?\r\rBei Bestätigung mit JA wird der Direktdruck "
                             "auf dem aktuellen Drucker ausgegeben und als Standard Drucker beim "
                             "aktuellen Drucklayout hinterlegt"),
        forms::vbYesNo, QStringLiteral("Direktdruck"));
    if (antwort != forms::vbYes)
        return false;
    // From now on the section names this printer, so the question does not come again while it
    // remains usable. Without a section there is no place to store it.
    if (!abschnitt.isEmpty())
        Public::config_ini_schreiben(abschnitt, QStringLiteral("StandardDrucker"),
                                     gemerkter_drucker);
    return true;
}

void drucker_zuruecksetzen(const QString &druckername)
{
    // Equal names mean that drucker_umschalten changed nothing, so there is nothing to undo.
    if (druckername != gemerkter_drucker)
        umgebung().setzen(gemerkter_drucker);
}

} // namespace public_drucker_tools

namespace public_pdf_tools {

namespace {

const QString ausgabemodul = QStringLiteral("public_pdf_tools - pdf_ausgabe_verteilen");

void protokollieren(const QString &text)
{
    Public::fehler_protokollieren(0, text, ausgabemodul, QStringLiteral("nein"));
}

// A run's file that was printed or mailed is not needed any more, unless the viewer shows it
// (its e-mail export copies the shown file into the same run folder).
void ausgegebene_laufdatei_entfernen(const QString &pfad)
{
    // QFileInfo compares the files the paths refer to, not their spelling, so the shown file is
    // recognised even if its path is written differently.
    if (forms::isInstanceLoaded<PDF_VIEWER>()
        && QFileInfo(forms::instance<PDF_VIEWER>()->lbl_pdf_file->text()) == QFileInfo(pfad))
        return;
    laufdatei_entfernen(pfad);
}

} // namespace

// Hands the file to lp for the current printer, so any switch has to come before this call. True
// means that lp took the job, not that the pages have been printed.
bool pdf_drucken(const QString &pdf_pfad)
{
    const public_drucker_tools::Druckerumgebung &u = public_drucker_tools::druckerumgebung();
    const QString drucker = u.aktueller();
    // Without a current printer the -d option is left out and lp uses its own default.
    QStringList argumente;
    if (!drucker.isEmpty())
        argumente << QStringLiteral("-d") << drucker;
    // An absolute path does not depend on the working folder and cannot be mistaken for an option,
    // even if the file name starts with a dash.
    argumente << QFileInfo(pdf_pfad).absoluteFilePath();
    if (QFileInfo(pdf_pfad).isFile() && u.ausfuehren(QStringLiteral("lp"), argumente))
        return true;
    protokollieren(QStringLiteral("Druck nicht übergeben: ") + pdf_pfad + QStringLiteral(" an ")
                   + drucker);
    forms::MsgBox(QStringLiteral("Das Dokument ") + pdf_pfad
                      + QStringLiteral(" konnte nicht an den Drucker ")
                      + (drucker.isEmpty() ? QString() : drucker + QLatin1Char(' '))
                      + QStringLiteral("übergeben werden."),
                  forms::vbExclamation | forms::vbOKOnly);
    return false;
}

void schriften_anbieten(const QString &fontordner)
{
    // The function itself may be unset. Without an address the download is skipped, and only the
    // folder is created and opened.
    const QString url = hersteller_url ? hersteller_url() : QString();
    if (!url.isEmpty())
        Public::datei_mit_standardprogramm_oeffnen(
            url + QStringLiteral("/software/download/vexa/update/pdffonts.zip"));
    Public::verzeichnis_anlegen(fontordner);
    QString verb;
    Public::datei_ausfuehren(fontordner, verb);
}

// Runs through separate steps that compare ausgabe_aktion with the exact menu texts. The result is
// false when sending, saving or printing failed or was declined; an action matching none of the
// texts only makes the filing copy and gives true.
bool pdf_ausgabe_verteilen(const QString &pdf_ordner, const QString &pdf_dateiname,
                           const QString &belegart, const QString &belegnummer,
                           const QString &empfaenger_id, const QString &formularname,
                           const QString &ausgabe_aktion, const QString &anzeige_modus)
{
    // The parts are simply joined, so pdf_ordner has to end with a separator.
    const QString pfad = pdf_ordner + pdf_dateiname;
    const QString abschnitt = QStringLiteral("DataReport_") + formularname;
    bool ausgegeben = true;

    if (ausgabe_aktion == QLatin1String("per E-Mail senden")) {
        // Without the mail window nothing is sent: the user is told, nothing is marked.
        if (!public2::mail_fenster_vorhanden()) {
            forms::MsgBox(kein_mailfenster_text, forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("per E-Mail senden"));
            ausgegebene_laufdatei_entfernen(pfad);
            return false;
        }
        // Any id: a recipient beyond 32767 gets the mail like every other.
        const auto id = static_cast<qint64>(text::Val(empfaenger_id));
        // Only an order goes to a supplier; every other kind of document goes to a customer. This
        // decides the table, the recipient type and thereby the default texts.
        const bool lieferant = belegart == QLatin1String("Bestellung");
        const QString tabelle =
            lieferant ? QStringLiteral("Lieferanten") : QStringLiteral("Kunden");
        const QString typ = lieferant ? QStringLiteral("Lieferant") : QStringLiteral("Kunde");
        QString nachricht = public_Default_texte_Tools::default_text_lesen(
            id, QStringLiteral("Mitteilung"), typ, belegart);
        QString betreff = public_Default_texte_Tools::default_text_lesen(
            id, QStringLiteral("Betreff"), typ, belegart);
        // The delivery-note variables describe a mailed note, the invoice ones an invoice.
        const bool rechnung =
            belegart == QLatin1String("Rechnung") || belegart == QLatin1String("Mahnung");
        if (rechnung || belegart == QLatin1String("Lieferschein")) {
            // The number that does not apply is passed as "0": reminder 1204 gives invoice "1204"
            // and delivery note "0", delivery note 88 gives "0" and "88". Other kinds skip the
            // replacement and keep their texts as read.
            const QString re_nr = rechnung ? belegnummer : QStringLiteral("0");
            const QString ls_nr = rechnung ? QStringLiteral("0") : belegnummer;
            try {
                betreff = textvariablen_ersetzen(tabelle, id, re_nr, ls_nr, betreff);
                nachricht = textvariablen_ersetzen(tabelle, id, re_nr, ls_nr, nachricht);
            } catch (const Public_Textvariablen::Lesefehler &f) {
                forms::MsgBox(f.meldung(QStringLiteral("Die E-Mail wurde nicht erstellt.")),
                              forms::vbExclamation | forms::vbOKOnly,
                              QStringLiteral("per E-Mail senden"));
                ausgegebene_laufdatei_entfernen(pfad);
                return false;
            }
        }
        // A mail without a default subject gets one such as "Rechnung_1204".
        if (betreff.isEmpty())
            betreff = belegart + QLatin1Char('_') + belegnummer;
        ausgegeben =
            public2::bericht_per_email(tabelle, id, betreff, {}, pfad, nachricht, belegart);
    }

    if (ausgabe_aktion == QLatin1String("speichern unter...")
        || ausgabe_aktion == QLatin1String("in Dokument Ablage speichern")) {
        // The file was already written to its place before this call, so saving here means
        // checking that it exists. Whether the user then opens it does not affect the result.
        if (QFileInfo(pfad).isFile()) {
            if (forms::MsgBox(QStringLiteral("Datei wurde erfolgreich gespeichert in: ") + pfad
                                  + QStringLiteral("\r\rDatei anzeigen?"),
                              forms::vbYesNo, QStringLiteral("Speichern"))
                == forms::vbYes) {
                QString verb;
                Public::datei_ausfuehren(pfad, verb);
            }
        } else {
            ausgegeben = false;
            forms::MsgBox(QStringLiteral("Datei wurde nicht erfolgreich gespeichert in: ") + pfad,
                          forms::vbExclamation | forms::vbOKOnly);
        }
    }

    // Made for any action that gets this far, and before the clean-up below, which may remove the
    // source file. A failed copy is logged and reported but leaves the result unchanged.
    if (!ablage_kopie_ordner.isEmpty() && !ablage_kopie_datei.isEmpty()) {
        const QString kopie = ablage_kopie_ordner + ablage_kopie_datei;
        QString fehler;
        // When both paths are the same, the file already lies in the filing folder and must not be
        // replaced by itself.
        if (kopie != pfad && !Public::datei_ersetzen(pfad, kopie, &fehler)) {
            protokollieren(QStringLiteral("Ablagekopie nicht angelegt: ") + fehler);
            forms::MsgBox(export_fehlgeschlagen_text(kopie), forms::vbExclamation | forms::vbOKOnly,
                          QStringLiteral("Exportieren"));
        }
    }

    const QString drucker = Public::standarddrucker_lesen(abschnitt);

    if (ausgabe_aktion == QLatin1String("Direktdruck")) {
        if (public_drucker_tools::drucker_umschalten(drucker, abschnitt)) {
            ausgegeben = pdf_drucken(pfad);
        } else {
            ausgegeben = false;
            forms::MsgBox(QStringLiteral("Der Zieldrucker ") + drucker
                              + QStringLiteral(" konnte nicht angesprochen werden."),
                          forms::vbExclamation | forms::vbOKOnly);
        }
        // Runs after a refusal too, and with the same name that was given to drucker_umschalten,
        // since the comparison in there relies on it.
        public_drucker_tools::drucker_zuruecksetzen(drucker);
    }
    // Printed, or mailed through the modal mail window: the run's file has done its work.
    if (ausgabe_aktion == QLatin1String("Direktdruck")
        || ausgabe_aktion == QLatin1String("per E-Mail senden"))
        ausgegebene_laufdatei_entfernen(pfad);

    // The viewer is given the path, not the contents, so the file is not removed for this action.
    if (ausgabe_aktion == QLatin1String("anzeigen"))
        PDF_VIEWER::Datei_laden_zeigen(pfad, abschnitt, anzeige_modus == QLatin1String("vbModal"),
                                       belegart, belegnummer, empfaenger_id);
    return ausgegeben;
}

} // namespace public_pdf_tools
