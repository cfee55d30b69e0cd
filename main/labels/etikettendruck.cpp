/*
 * Turns a drawing callback into one finished print job. bild_drucken and text_drucken convert
 * their millimetres to twips and pass a small drawing function to drucken, which chooses between a
 * printer and a PDF file. etikettendrucker_waehlen settles the device name beforehand, and the
 * message functions at the end report failures that callers have caught. The flag for "already
 * reported" belongs to the caller, so nothing here remembers a print run.
 */
#include "main/labels/etikettendruck.h"

#include "main/core/drucker.h"
#include "main/labels/etiketten_umgebung.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"

#include <QComboBox>
#include <QImage>
#include <QTextDocument>

namespace etiketten {

// Built on the first call and shared from then on; the reference lets the program fill in the
// functions in place.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

double mm_zu_twips(double mm)
{
    // An inch is 1440 twips or 25.4 mm, so 10 mm gives about 566.9 twips.
    return mm * 1440.0 / 25.4;
}

QString etikettendrucker_waehlen(const QString &name)
{
    if (name.isEmpty())
        return {};
    // The PDF choice is this print's only: other windows keep printing on the printer.
    if (name == printing::pdfPrinterName)
        return name;
    // The current printer is read back instead of returning the name, so a name that could not be
    // set yields the printer that stayed current.
    Public::drucker_setzen(name);
    return Public::aktueller_drucker();
}

void druckerliste_laden(QComboBox *liste)
{
    Public::druckerliste_laden(liste);
    if (liste)
        liste->addItem(printing::pdfPrinterName);
}

void drucken(const QString &drucker, const std::function<void(printing::Printer &)> &ausgabe)
{
    // On this path a PrintError from opening, drawing or EndDoc goes straight to the caller.
    if (drucker != printing::pdfPrinterName) {
        printing::Printer p(drucker);
        ausgabe(p);
        p.EndDoc();
        return;
    }
    const QString titel = QStringLiteral("Etikettendruck");
    const QString pfad = Public::pdf_ziel_fragen(titel);
    if (pfad.isEmpty())
        return;
    printing::Printer p = printing::Printer::pdfFile(pfad);
    ausgabe(p);
    // A failure while finishing the file is logged and not passed on, because the user still has
    // to get the result message below. Errors thrown while drawing do reach the caller.
    try {
        p.EndDoc();
    } catch (const printing::PrintError &e) {
        qWarning("Etikettendruck: %s", qPrintable(e.description));
    }
    Public::pdf_ergebnis_melden(pfad, titel);
}

void bild_drucken(const QString &drucker, const QImage &bild, double x_mm, double y_mm)
{
    drucken(drucker, [&](printing::Printer &p) {
        p.PaintPicture(bild, mm_zu_twips(x_mm), mm_zu_twips(y_mm));
    });
}

void text_drucken(const QString &drucker, const QTextDocument &seite, double x_mm)
{
    drucken(drucker, [&](printing::Printer &p) { p.PrintDocument(seite, mm_zu_twips(x_mm), 0); });
}

void druckfehler_melden(const QString &ursache, bool &gemeldet)
{
    // Logged before the flag is tested, so each failed label leaves a log line although the
    // message box appears once.
    qWarning("Etikettendruck: %s", qPrintable(ursache));
    if (gemeldet)
        return;
    gemeldet = true;
    forms::MsgBox(QStringLiteral("Der Druck konnte nicht ausgeführt werden."), forms::vbCritical,
                  QStringLiteral("Fehler beim Drucken"));
}

QString lesefehler_text(const QString &was, const QString &fehler)
{
    return was
        + QStringLiteral(" konnte nicht aus der Datenbank gelesen werden. Das Etikett wird nicht "
                         "gedruckt.\r\rFehler: ")
        + fehler;
}

void lesefehler_melden(const QString &was, const QString &fehler)
{
    forms::MsgBox(lesefehler_text(was, fehler), forms::vbExclamation,
                  QStringLiteral("Etikettendruck"));
}

} // namespace etiketten
