/*
 * Keeps the run's printer choice in memory, resolves it for print jobs and pick lists, and loads
 * fonts into the running program. drucker_setzen stores a name that aktueller_drucker then prefers
 * over the system default, and both drucker_anwenden and druckerliste_laden go through that
 * lookup. A PDF job is framed by two calls: pdf_ziel_fragen settles the target path before it, and
 * pdf_ergebnis_melden afterwards judges the job by the file found there. The printer choice and
 * the program-file source are shared by the whole process and have no lock.
 */
#include "main/core/drucker.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"
#include "platform/ini/ini.h"
#include "platform/printing/printer.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QUrl>

namespace Public {

namespace {

// The printer chosen in this run; empty while the system default applies.
QString &gewaehlterDrucker()
{
    static QString name;
    return name;
}

// Empty until programmdatei_quelle_setzen fills it, so it has to be tested before use: calling an
// empty std::function throws.
std::function<bool(const QString &)> &programmdatei_quelle()
{
    static std::function<bool(const QString &)> quelle;
    return quelle;
}

} // namespace

QStringList installierte_drucker()
{
    return printing::installedPrinters();
}

// The chosen name is not compared with the installed printers again here, so a printer removed
// after the choice is still returned.
QString aktueller_drucker()
{
    if (!gewaehlterDrucker().isEmpty())
        return gewaehlterDrucker();
    return printing::defaultPrinterName();
}

bool drucker_setzen(const QString &geraetename, const QStringList &installiert)
{
    if (!installiert.contains(geraetename, Qt::CaseSensitive)
        && geraetename != printing::pdfPrinterName)
        return false;
    gewaehlterDrucker() = geraetename;
    return true;
}

bool drucker_setzen(const QString &geraetename)
{
    return drucker_setzen(geraetename, installierte_drucker());
}

QString standarddrucker_lesen(const QString &sektion)
{
    return config_ini_lesen(sektion, QStringLiteral("StandardDrucker"));
}

Druckerliste druckerliste_bilden(const QStringList &installiert, const QString &aktueller)
{
    Druckerliste liste;
    liste.eintraege << QString() << installiert;
    // Without a current printer auswahl has to stay -1; searching for the empty name would find
    // the blank entry at 0. With A and B installed and B current, auswahl is 2.
    if (!aktueller.isEmpty())
        liste.auswahl = int(liste.eintraege.indexOf(aktueller));
    return liste;
}

void druckerliste_laden(QComboBox *liste)
{
    if (!liste)
        return;
    const Druckerliste inhalt = druckerliste_bilden(installierte_drucker(), aktueller_drucker());
    {
        // Filling is not a choice of the user: only the selection below raises Click.
        const QSignalBlocker stumm(liste);
        liste->clear();
        liste->addItems(inhalt.eintraege);
        // addItems on an emptied combo box selects its first entry; -1 undoes that, so the box
        // stays without a choice when auswahl is -1.
        liste->setCurrentIndex(-1);
    }
    if (inhalt.auswahl >= 0)
        liste->setCurrentIndex(inhalt.auswahl);
}

void druckerliste_laden(QListWidget *liste)
{
    if (!liste)
        return;
    const Druckerliste inhalt = druckerliste_bilden(installierte_drucker(), aktueller_drucker());
    {
        // Ends with this block, so setCurrentRow below is signalled to connected slots while
        // clearing and filling are not.
        const QSignalBlocker stumm(liste);
        liste->clear();
        liste->addItems(inhalt.eintraege);
        liste->setCurrentRow(-1);
    }
    if (inhalt.auswahl >= 0)
        liste->setCurrentRow(inhalt.auswahl);
}

QString pdf_ziel_fragen(const QString &titel, const QString &im_druckdialog)
{
    QString pfad = im_druckdialog;
    // True when the print dialog supplied the path; the suffix and the replace question are then
    // skipped, but an existing file is still removed.
    const bool gefragt = !pfad.isEmpty();
    if (!gefragt) {
        forms::FileRequest anfrage;
        anfrage.title = titel + QStringLiteral(" - PDF-Datei speichern");
        anfrage.filter = QStringLiteral("*.pdf (PDF Dateien)|*.pdf");
        anfrage.initDir = Hauptfenster::Global_Arbeitspfad;
        pfad = forms::dialogs().saveFile(anfrage).trimmed();
        if (pfad.isEmpty())
            return {};
        // Added before the existence check, so that the replace question concerns the final name:
        // Liste becomes Liste.pdf, while Liste.PDF stays as it is.
        if (!pfad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            pfad += QStringLiteral(".pdf");
    }
    if (QFileInfo::exists(pfad)) {
        // No is the default button, so pressing Enter keeps the existing file.
        if (!gefragt
            && forms::MsgBox(QFileInfo(pfad).fileName()
                                 + QStringLiteral(" ist bereits vorhanden.\rSoll die Datei ersetzt "
                                                  "werden?"),
                             forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, titel)
                != forms::vbYes)
            return {};
        if (!QFile::remove(pfad)) {
            pdf_ergebnis_melden(pfad, titel);
            return {};
        }
    }
    return pfad;
}

bool pdf_ergebnis_melden(const QString &pfad, const QString &titel)
{
    const QFileInfo datei(pfad);
    // Only the file counts, not a status of the printer: one of 0 bytes is reported as not
    // written. The check can stand for the job's success because pdf_ziel_fragen returns a path
    // only when no old file is left there.
    if (datei.isFile() && datei.size() > 0) {
        forms::MsgBox(QStringLiteral("Die PDF-Datei wurde gespeichert:\r") + pfad,
                      forms::vbInformation, titel);
        return true;
    }
    forms::MsgBox(QStringLiteral("Die PDF-Datei ") + pfad
                      + QStringLiteral(" konnte nicht geschrieben werden. Bitte wählen Sie einen "
                                       "Ordner, in den Sie schreiben dürfen."),
                  forms::vbExclamation, titel);
    return false;
}

void drucker_anwenden(QPrinter &drucker)
{
    printing::setUpPrinter(drucker, aktueller_drucker());
}

bool schriftart_vorhanden(const QString &name)
{
    return !name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseSensitive);
}

bool schriftart_laden(const QString &pfad)
{
    // A negative result means that no font was loaded. The ID is not kept, so a loaded font stays
    // until the program ends.
    if (QFontDatabase::addApplicationFont(pfad) >= 0)
        return true;
    forms::MsgBox(QStringLiteral("Die Funktion ist gescheitert"),
                  forms::vbOKOnly | forms::vbCritical, QStringLiteral("Fehler"));
    return false;
}

void programmdatei_quelle_setzen(std::function<bool(const QString &datei)> quelle)
{
    programmdatei_quelle() = std::move(quelle);
}

void barcode_schriftart_installieren(std::function<bool(const QUrl &)> seite_oeffnen)
{
    const QString ordner = QDir::toNativeSeparators(ini::programFolder());
    const QString datei = QDir(ini::programFolder()).filePath(Barcode_Schriftart_Datei);

    // The source's answer is not used; the check of the file below decides whether it has arrived.
    if (!QFileInfo::exists(datei) && programmdatei_quelle())
        programmdatei_quelle()(Barcode_Schriftart_Datei);
    if (QFileInfo(datei).isFile()) {
        const int id = QFontDatabase::addApplicationFont(datei);
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(Barcode_Schriftart_Name))
            return;
        // Some other font under the bar-code font's name must not stand in for it.
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        forms::MsgBox(QStringLiteral("Die Funktion ist gescheitert"),
                      forms::vbOKOnly | forms::vbCritical, QStringLiteral("Fehler"));
        return;
    }

    const QUrl seite(config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                      QStringLiteral("BARCODE_FONT_URL")),
                     QUrl::StrictMode);
    // An empty entry gives an invalid QUrl, and a file: address fails the scheme test; both lead
    // to the hint without a page.
    const bool seite_zeigen = seite.isValid()
        && (seite.scheme() == QLatin1String("https") || seite.scheme() == QLatin1String("http"));

    // Not to be had from the update folder: the user copies the file into the program folder.
    const QString hinweis = QStringLiteral("Datei ") + datei
        + QStringLiteral(" wurde noch nicht im Programmordner ") + ordner
        + QStringLiteral(" gefunden. ")
        + (seite_zeigen ? QStringLiteral("Die Download Seite der Schriftart wird nun geöffnet. Die "
                                         "Datei muss nach dem Download von Ihnen manuell in das "
                                         "Programm Verzeichnis ")
                        : QStringLiteral("Sie muss von Ihnen manuell in das Programm Verzeichnis "))
        + ordner
        + QStringLiteral(" kopiert werden und anschließend nochmal auf die Schaltfläche "
                         "Schriftart installieren gedrückt werden.");
    forms::MsgBox(hinweis, forms::vbOKOnly | forms::vbInformation);

    if (!seite_zeigen)
        return;
    if (seite_oeffnen)
        seite_oeffnen(seite);
    else
        QDesktopServices::openUrl(seite);
}

void schriftarten_auflisten(QTextEdit *text, QComboBox *schriften, QComboBox *groessen)
{
    if (!schriften || !groessen)
        return;
    // Cleared first so that a repeated call adds no duplicates. Signals are not blocked here, so
    // connected slots run while the boxes are filled.
    schriften->clear();
    groessen->clear();
    schriften->addItems(QFontDatabase::families());
    for (int groesse = 1; groesse <= 69; groesse += 2)
        groessen->addItem(QString::number(groesse));
    if (!text)
        return;
    // What the cursor's format leaves open comes from the box's own font, and a font this
    // machine lacks is shown as the one that stands in for it on the screen.
    const QFont schrift = text->currentCharFormat().font().resolve(text->document()->defaultFont());
    QString name = schrift.family();
    if (schriften->findText(name) < 0)
        name = QFontInfo(schrift).family();
    schriften->setCurrentIndex(schriften->findText(name));
    if (schriften->isEditable())
        schriften->setEditText(name);
    // A font sized in pixels reports -1 points; QFontInfo then supplies the size in points.
    const double punkte =
        schrift.pointSizeF() > 0 ? schrift.pointSizeF() : QFontInfo(schrift).pointSizeF();
    const QString groesse = QString::number(qRound(punkte));
    // The list holds odd sizes only, so for 12 points findText gives -1: a fixed box shows no
    // size, an editable one shows 12. The edit text is set after the index because changing the
    // index replaces it.
    groessen->setCurrentIndex(groessen->findText(groesse));
    if (groessen->isEditable())
        groessen->setEditText(groesse);
}

} // namespace Public
