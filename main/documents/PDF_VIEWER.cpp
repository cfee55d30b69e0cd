/*
 * Shows a PDF in a window beside a strip of buttons for exporting, printing and opening it
 * elsewhere. Datei_laden() is the way in: it stores the document's details, fills the printer
 * list, loads the file through anzeigen() and shows the window only if that worked. The path shown
 * in lbl_pdf_file is also the stored state, read again by the print, export, refresh and tool
 * actions. The export buttons differ only in the action text they leave in export_aktion_ for
 * export_ausfuehren(). Files of a run are given up for removal when another file replaces them or
 * the window closes.
 */
#include "main/documents/PDF_VIEWER.h"

#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/pdf_ziel.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/forms/geometry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <exception>

namespace {

// These texts are captions and markers at once: the click handlers recognise a choice by comparing
// the box's whole text with them, so lists and comparisons have to use the same constants.
const QString weitere_auswahl = QStringLiteral("erweitere Drucker Auswahl anzeigen");
const QString standard_viewer = QStringLiteral("mit Standard PDF Viewer anzeigen");
const QString verzeichnis = QStringLiteral("Verzeichnis der Datei anzeigen");

// Width of the strip with the buttons, twips.
constexpr int menu_breite = 3255;

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, QRect ort)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(ort);
    return b;
}

// The index is the key under which the control array finds the label again; anzeigen() hides the
// waiting text as Label(0).
QLabel *beschriftung(forms::ControlArray<QLabel> &feld, int index, QWidget *eltern,
                     const QString &text, QRect ort)
{
    auto *l = feld.add(index, new QLabel(text, eltern));
    l->setGeometry(ort);
    l->setVisible(true);
    return l;
}

} // namespace

PDF_VIEWER::PDF_VIEWER()
    : Label(this, QStringLiteral("Label"))
    , Label1(this, QStringLiteral("Label1"))
    , dokument_(new QPdfDocument(this))
{
    setWindowTitle(QStringLiteral("Belegdruck"));
    resize(forms::twips(11000), forms::twips(9000));

    Image_Menu_BG = new QLabel(this);
    Image_Menu_BG->setObjectName(QStringLiteral("Image_Menu_BG"));
    Image_Menu_BG->setGeometry(forms::twipsRect(0, 0, menu_breite, 9000));
    Image_Menu_BG->setAutoFillBackground(true);

    // The frame holds the export buttons and their heading, so Datei_laden() can hide the whole
    // group with one call.
    Picture_export = new QFrame(this);
    Picture_export->setObjectName(QStringLiteral("Picture_export"));
    Picture_export->setGeometry(forms::twipsRect(60, 120, 3135, 1815));
    beschriftung(Label1, 1, Picture_export, QStringLiteral("Export"),
                 forms::twipsRect(60, 0, 3000, 285));
    cmd_SPEICHERN_unter =
        knopf(Picture_export, "cmd_SPEICHERN_unter", QStringLiteral("&speichern unter..."),
              forms::twipsRect(60, 315, 3000, 435));
    cmd_Kundenverwaltung =
        knopf(Picture_export, "cmd_Kundenverwaltung",
              QStringLiteral("&in Dokumentablage speichern"), forms::twipsRect(60, 825, 3000, 435));
    cmd_Uebergabe_an_E_Mail =
        knopf(Picture_export, "cmd_Uebergabe_an_E_Mail", QStringLiteral("per &E-Mail senden"),
              forms::twipsRect(60, 1335, 3000, 435));

    beschriftung(Label1, 0, this, QStringLiteral("weitere Tools"),
                 forms::twipsRect(120, 2100, 3000, 285));
    Combo_weitere_Aktionen = new QComboBox(this);
    Combo_weitere_Aktionen->setObjectName(QStringLiteral("Combo_weitere_Aktionen"));
    Combo_weitere_Aktionen->setEditable(true);
    Combo_weitere_Aktionen->addItems({standard_viewer, verzeichnis});
    Combo_weitere_Aktionen->setEditText(QStringLiteral("mit Standard PDF Viewer anzeigen..."));
    Combo_weitere_Aktionen->setGeometry(forms::twipsRect(120, 2415, 3000, 315));
    cmd_weitere_tools = knopf(this, "cmd_weitere_tools", QStringLiteral("&ausführen"),
                              forms::twipsRect(120, 2790, 3000, 435));

    beschriftung(Label1, 4, this, QStringLiteral("Drucken"),
                 forms::twipsRect(120, 3420, 3000, 285));
    Combo_Drucker_Auswahl = new QComboBox(this);
    Combo_Drucker_Auswahl->setObjectName(QStringLiteral("Combo_Drucker_Auswahl"));
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(120, 3735, 3000, 315));
    cmd_drucken = knopf(this, "cmd_drucken", QStringLiteral("&Drucken"),
                        forms::twipsRect(120, 4110, 3000, 435));
    cmd_aktualisieren = knopf(this, "cmd_aktualisieren", QStringLiteral("&aktualisieren"),
                              forms::twipsRect(120, 4800, 3000, 435));

    // Despite its name this is Qt's PDF view, not a browser. It stays hidden until a document has
    // loaded; until then the waiting label stands in its place.
    WebBrowser = new QPdfView(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setDocument(dokument_);
    WebBrowser->setPageMode(QPdfView::PageMode::MultiPage);
    WebBrowser->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    WebBrowser->setGeometry(forms::twipsRect(menu_breite + 60, 60, 7500, 8000));
    WebBrowser->setVisible(false);
    beschriftung(Label, 0, this, QStringLiteral("Dokument wird geleden. Bitte warten..."),
                 forms::twipsRect(menu_breite + 600, 600, 5000, 285));

    // More than a display: later actions take the file's path from this text, so it must hold the
    // bare path with nothing added or shortened.
    lbl_pdf_file = new QLabel(QStringLiteral("-"), this);
    lbl_pdf_file->setObjectName(QStringLiteral("lbl_pdf_file"));
    lbl_pdf_file->setGeometry(forms::twipsRect(0, 8100, 11000, 285));

    connect(cmd_SPEICHERN_unter, &QPushButton::clicked, this,
            [this] { cmd_SPEICHERN_unter_Click(); });
    connect(cmd_Kundenverwaltung, &QPushButton::clicked, this,
            [this] { cmd_Kundenverwaltung_Click(); });
    connect(cmd_Uebergabe_an_E_Mail, &QPushButton::clicked, this,
            [this] { cmd_Uebergabe_an_E_Mail_Click(); });
    connect(cmd_weitere_tools, &QPushButton::clicked, this, [this] { cmd_weitere_tools_Click(); });
    connect(cmd_drucken, &QPushButton::clicked, this, [this] { cmd_drucken_Click(); });
    connect(cmd_aktualisieren, &QPushButton::clicked, this, [this] { cmd_aktualisieren_Click(); });
}

void PDF_VIEWER::Form_Load()
{
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());
    // Four fifths of the usable screen height, and a width of 0.87 times that, close to an upright
    // page plus the strip. With 1040 pixels available the window becomes 832 high and 723 wide,
    // fractions being dropped.
    if (const QScreen *schirm = screen()) {
        const int hoehe = static_cast<int>(schirm->availableGeometry().height() * 0.8);
        resize(static_cast<int>(hoehe * 0.87), hoehe);
    }
    const QString aktion = Public::config_ini_lesen(QStringLiteral("PDF_VIEWER"),
                                                    QStringLiteral("Combo_weitere_Aktionen"));
    if (!aktion.isEmpty())
        Combo_weitere_Aktionen->setEditText(aktion);
}

void PDF_VIEWER::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Public::config_ini_schreiben(QStringLiteral("PDF_VIEWER"),
                                 QStringLiteral("Combo_weitere_Aktionen"),
                                 Combo_weitere_Aktionen->currentText());
    // A run's file shown here is not needed once the window closes.
    dokument_->close();
    // The document is closed first because Windows does not delete a file that is still open.
    public_pdf_tools::laufdatei_entfernen(lbl_pdf_file->text());
    // An empty path tells the next Datei_laden() on this window that no earlier file is left to
    // remove.
    lbl_pdf_file->clear();
}

// Stacks the view and the path line from the current height. In twips, at height 9000 with a path
// line of 285, the view runs from 60 to 8625 and the line from 8655 to 8940, leaving 60 below it.
// qMax keeps a very small window from giving a negative size. The resize() in the constructor does
// no harm before the children exist, because Qt delivers the event only when the window is shown.
void PDF_VIEWER::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    const int links = Image_Menu_BG->width() + forms::twips(60);
    const int unten = lbl_pdf_file->height() + forms::twips(90);
    WebBrowser->setGeometry(links, forms::twips(60), qMax(0, width() - links - forms::twips(90)),
                            qMax(0, height() - forms::twips(60) - unten));
    Image_Menu_BG->resize(Image_Menu_BG->width(), height());
    lbl_pdf_file->setGeometry(0, WebBrowser->geometry().bottom() + 1 + forms::twips(30), width(),
                              lbl_pdf_file->height());
}

// Works on the shared instance, so a second document takes the place of the first instead of
// opening another window.
void PDF_VIEWER::Datei_laden_zeigen(const QString &pdf_pfad, const QString &druckformular_abschnitt,
                                    bool modal_oeffnen, const QString &belegart,
                                    const QString &belegnummer, const QString &empfaenger_id)
{
    forms::instance<PDF_VIEWER>()->Datei_laden(pdf_pfad, druckformular_abschnitt, modal_oeffnen,
                                               belegart, belegnummer, empfaenger_id);
}

void PDF_VIEWER::Datei_laden(const QString &pdf_pfad, const QString &druckformular_abschnitt,
                             bool modal_oeffnen, const QString &belegart,
                             const QString &belegnummer, const QString &empfaenger_id)
{
    Load();
    // Another file replaces the one shown: a run's file shown before is not needed any more.
    const QString vorher = lbl_pdf_file->text();
    // Runs at whichever return is taken, including those for a missing or unreadable file, and
    // after a modal window has closed. The old path was read before the label is overwritten
    // below. Comparing as QFileInfo instead of text keeps a file that is loaded again under
    // another spelling of its path.
    const auto vorher_entfernen = qScopeGuard([&] {
        if (!vorher.isEmpty() && QFileInfo(vorher) != QFileInfo(pdf_pfad))
            public_pdf_tools::laufdatei_entfernen(vorher);
    });
    druckformular_abschnitt_ = druckformular_abschnitt;
    belegart_ = belegart;
    belegnummer_ = belegnummer;
    empfaenger_id_ = empfaenger_id;
    lbl_pdf_file->setText(pdf_pfad);
    // An export needs the recipient, the kind and the number of the document; if one is empty, the
    // whole group disappears.
    Picture_export->setVisible(!empfaenger_id.isEmpty() && !belegart.isEmpty()
                               && !belegnummer.isEmpty());

    druckerliste_fuellen();
    const QString drucker = druckformular_abschnitt.isEmpty()
        ? QString()
        : Public::standarddrucker_lesen(druckformular_abschnitt);
    // The form's own default printer is preselected if it is in the list. Otherwise the first
    // entry is taken, which also replaces the selection druckerliste_fuellen() has just made.
    const int stelle = Combo_Drucker_Auswahl->findText(drucker);
    Combo_Drucker_Auswahl->setCurrentIndex(stelle >= 0 ? stelle : 0);

    if (!QFileInfo(pdf_pfad).isFile()) {
        forms::MsgBox(QStringLiteral("Datei nicht gefunden"), forms::vbOKOnly);
        return;
    }
    if (!anzeigen()) {
        // No usable display: the desktop's PDF program gets the file.
        QString verb;
        Public::datei_ausfuehren(pdf_pfad, verb);
        return;
    }
    Show(modal_oeffnen ? forms::vbModal : forms::vbModeless);
}

// Loads whatever path stands in lbl_pdf_file, so the label has to be set before the call. It
// serves both the first display and the refresh button. A failure is logged and reported by the
// result alone; telling the user or finding another way is left to the caller.
bool PDF_VIEWER::anzeigen()
{
    dokument_->close();
    const QPdfDocument::Error fehler = dokument_->load(lbl_pdf_file->text());
    if (fehler != QPdfDocument::Error::None) {
        Public::fehler_protokollieren(
            0,
            QStringLiteral("PDF nicht lesbar: ") + lbl_pdf_file->text() + QStringLiteral(" (")
                + QString::number(static_cast<int>(fehler)) + QStringLiteral(")"),
            formName(), QStringLiteral("nein"));
        return false;
    }
    WebBrowser->setVisible(true);
    if (Label.exists(0))
        Label(0)->setVisible(false);
    return true;
}

void PDF_VIEWER::druckerliste_fuellen()
{
    const public_drucker_tools::Druckerumgebung &u = public_drucker_tools::druckerumgebung();
    const Public::Druckerliste liste = Public::druckerliste_bilden(u.installiert(), u.aktueller());
    Combo_Drucker_Auswahl->clear();
    Combo_Drucker_Auswahl->addItems(liste.eintraege);
    // Appended after the printers, so that liste.auswahl still points at the right entry.
    Combo_Drucker_Auswahl->addItem(weitere_auswahl);
    Combo_Drucker_Auswahl->setCurrentIndex(liste.auswahl);
}

void PDF_VIEWER::cmd_aktualisieren_Click()
{
    // Reads the file from disk again under the same path, which picks up a changed content.
    anzeigen();
}

// The printer is switched for the length of one print and then reset, so the order of the three
// calls matters. An empty name from the printer dialog means nothing was chosen; in that case, or
// when switching fails, nothing is printed and there is nothing to reset.
void PDF_VIEWER::cmd_drucken_Click()
{
    QString drucker = Combo_Drucker_Auswahl->currentText();
    if (drucker == weitere_auswahl) {
        drucker = forms::dialogs().printer(public_drucker_tools::druckerumgebung().aktueller());
        if (drucker.isEmpty())
            return;
    }
    if (!public_drucker_tools::drucker_umschalten(drucker, druckformular_abschnitt_))
        return;
    public_pdf_tools::pdf_drucken(lbl_pdf_file->text());
    public_drucker_tools::drucker_zuruecksetzen(drucker);
}

void PDF_VIEWER::cmd_SPEICHERN_unter_Click()
{
    export_aktion_ = QStringLiteral("speichern unter...");
    export_ausfuehren();
}

void PDF_VIEWER::cmd_Kundenverwaltung_Click()
{
    export_aktion_ = QStringLiteral("in Dokument Ablage speichern");
    export_ausfuehren();
}

void PDF_VIEWER::cmd_Uebergabe_an_E_Mail_Click()
{
    export_aktion_ = QStringLiteral("per E-Mail senden");
    export_ausfuehren();
}

void PDF_VIEWER::export_ausfuehren()
{
    try {
        const QString gezeigt = lbl_pdf_file->text();
        QString ordner = Public::ordner_von_datei(gezeigt);
        QString name = QFileInfo(gezeigt).fileName();
        // Folder and name go in as those of the shown file and may come back as the chosen target.
        // A false result ends the export before any file is written.
        if (!public_pdf_tools::pdf_ziel_festlegen(ordner, name, belegart_, belegnummer_,
                                                  empfaenger_id_, druckformular_abschnitt_,
                                                  export_aktion_))
            return;
        // Joined without a separator, so ordner has to end with one.
        const QString ziel = ordner + name;
        QString fehler;
        // If the target is the shown file itself, the copy is skipped: replacing a file with
        // itself could destroy the only copy.
        if (QFileInfo(ziel).absoluteFilePath() != QFileInfo(gezeigt).absoluteFilePath()
            && !Public::datei_ersetzen(gezeigt, ziel, &fehler)) {
            // Nothing goes out: an old file of that name would pass for the export.
            Public::fehler_protokollieren(0, QStringLiteral("PDF-Export: ") + fehler, formName(),
                                          QStringLiteral("nein"));
            forms::MsgBox(public_pdf_tools::export_fehlgeschlagen_text(ziel),
                          forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Exportieren"));
            return;
        }
        // Runs only once the file stands at the target, because it is told folder and name of the
        // target and not the path shown.
        public_pdf_tools::pdf_ausgabe_verteilen(ordner, name, belegart_, belegnummer_,
                                                empfaenger_id_, druckformular_abschnitt_,
                                                export_aktion_, {});
    } catch (const std::exception &e) {
        // Stops exceptions here because this runs from a button's click, and Qt does not support
        // exceptions passing through its event loop.
        Public::fehler_protokollieren(0, QString::fromLocal8Bit(e.what()), formName(),
                                      QStringLiteral("nein"));
    }
}

void PDF_VIEWER::cmd_weitere_tools_Click()
{
    const QString aktion = Combo_weitere_Aktionen->currentText();
    const QString pfad = lbl_pdf_file->text();
    QString verb;
    if (aktion == standard_viewer)
        Public::datei_ausfuehren(pfad, verb);
    else if (aktion == verzeichnis) {
        const QString ordner = Public::ordner_von_datei(pfad);
        // Without a folder there is nothing to open, so the call is left out.
        if (!ordner.isEmpty())
            Public::datei_ausfuehren(ordner, verb);
    }
}
