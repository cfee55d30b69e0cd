/*
 * Shows a receipt as text fields on a background picture, prints it as an image and lets the
 * operator rearrange its layout. Form_Load restores printer, picture, font size and field
 * positions, and beleg_fuellen supplies the values of a sale. The flag bearbeitung_ switches
 * between viewing and editing: it decides whether fields can be dragged, whether the window can be
 * resized and which buttons are visible, so it has to change before fenster_anpassen runs.
 * Positions are stored in twips and used on screen in pixels. Saving or resetting the layout
 * clears the sample texts and returns to viewing.
 */
#include "main/till/Quittung.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/bilddateien.h"
#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/till/Kasse.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/mdihost.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QFileInfo>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Joins three places that must use the same key: Form_Load registers the target,
// cmd_suche_Bild_Click opens the dialog, and Form_Unload removes the target.
const QString quittung_dialogschluessel = QStringLiteral("Quittung_Vorlage");
const char *const quittung_feldstil_normal = "QLineEdit { background: transparent; border: none; }";
// The border makes the extent of a field visible while it is being dragged.
const char *const quittung_feldstil_bearbeitung =
    "QLineEdit { background: transparent; border: 1px solid black; }";

// Tooltip and sample text of a layout field while the layout is edited, by field index.
struct QuittungMuster
{
    const char *tooltip;
    const char *muster; // nullptr: today's date
};
// The rows are matched to the fields by index alone, so their order must follow quittung::felder:
// net total, gross total, place, date, VAT rate, sender, recipient.
const std::array<QuittungMuster, quittung::anzahl_layoutfelder> quittung_muster {{
    {"Drag and Drop mit der Mause zum ändern der Position für die netto Summe auf dem "
     "Formular...",
     "0.00"},
    {"Drag and Drop mit der Mause zum ändern der Position für die brutto Summe auf dem "
     "Formular...",
     "0.00"},
    {"Drag and Drop mit der Mause zum ändern der Position auf dem Formular...", "Musterort"},
    {"Drag and Drop mit der Mause zum ändern der Position für das Datum auf dem Formular...",
     nullptr},
    {"Drag and Drop mit der Mause zum ändern der Position für die MwSt auf dem Formular...", "0"},
    {"Drag and Drop mit der Mause zum ändern der Position für die Firmenbezeichnung auf dem "
     "Formular...",
     "MusterFirma"},
    {"Drag and Drop mit der Mause zum ändern der Position für die MwSt für den Kundenname auf "
     "dem Formular...",
     "Kunde"},
}};

QPushButton *quittung_knopf(QWidget *eltern, const char *name, QStyle::StandardPixmap symbol,
                            const QString &tooltip)
{
    auto *knopf = new QPushButton(eltern);
    knopf->setObjectName(QLatin1String(name));
    knopf->setIcon(eltern->style()->standardIcon(symbol));
    knopf->setToolTip(tooltip);
    return knopf;
}

} // namespace

Quittung::Quittung()
    : Menu_oben(new QWidget(this))
    , Combo_Drucker_Auswahl(new forms::ComboBox(Menu_oben))
    , cmd_drucken(quittung_knopf(Menu_oben, "cmd_drucken", QStyle::SP_DialogApplyButton,
                                 QStringLiteral("Drucken")))
    , cmd_bearbeite_DS(quittung_knopf(Menu_oben, "cmd_bearbeite_DS",
                                      QStyle::SP_FileDialogDetailedView, QStringLiteral("ändern")))
    , cmd_SPEICHERN(quittung_knopf(Menu_oben, "cmd_SPEICHERN", QStyle::SP_DialogSaveButton,
                                   QStringLiteral("Speichern")))
    , cmd_loesche_DS(quittung_knopf(Menu_oben, "cmd_loesche_DS", QStyle::SP_DialogResetButton,
                                    QStringLiteral("löschen")))
    , Picture_edit(new QWidget(Menu_oben))
    , Check_disable_print_Background_picture(
          new QCheckBox(QStringLiteral("Hintergrundbild nicht drucken"), Picture_edit))
    , cmd_suche_Bild(quittung_knopf(Picture_edit, "cmd_suche_Bild", QStyle::SP_DirOpenIcon,
                                    QStringLiteral("neues Firmenlogo auswählen...")))
    , CmbFontSize(new forms::ComboBox(Picture_edit))
    , txt_logo(new QLineEdit(Picture_edit))
    , picSource(new QWidget(this))
    , Image1(new QLabel(picSource))
    , Picture_zum_drucken(new QLabel(this))
    , Image_default_BG(new QLabel(this))
{
    setWindowTitle(titel);
    setMdiChild(false);
    Menu_oben->setObjectName(QStringLiteral("Menu_oben"));
    Menu_oben->setAutoFillBackground(true);
    QPalette band = Menu_oben->palette();
    band.setColor(QPalette::Window, QColor(220, 228, 240));
    Menu_oben->setPalette(band);
    Menu_oben->setGeometry(0, 0, forms::twips(7080), forms::twips(quittung::bereich_top));
    cmd_drucken->setGeometry(forms::twipsRect(60, 45, 480, 375));
    cmd_bearbeite_DS->setGeometry(forms::twipsRect(600, 45, 480, 375));
    // Shares the spot of cmd_bearbeite_DS. bearbeitung_anzeigen shows one of the two and hides the
    // other.
    cmd_SPEICHERN->setGeometry(forms::twipsRect(600, 45, 480, 375));
    cmd_loesche_DS->setGeometry(forms::twipsRect(1140, 45, 480, 375));
    Combo_Drucker_Auswahl->setObjectName(QStringLiteral("Combo_Drucker_Auswahl"));
    Combo_Drucker_Auswahl->setEditable(true);
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(1740, 75, 5220, 315));

    Picture_edit->setObjectName(QStringLiteral("Picture_edit"));
    Picture_edit->setGeometry(forms::twipsRect(0, 450, 7080, 390));
    Check_disable_print_Background_picture->setObjectName(
        QStringLiteral("Check_disable_print_Background_picture"));
    Check_disable_print_Background_picture->setGeometry(forms::twipsRect(60, 30, 2760, 315));
    CmbFontSize->setObjectName(QStringLiteral("CmbFontSize"));
    CmbFontSize->setToolTip(QStringLiteral("Schriftgröße"));
    CmbFontSize->setEditable(true);
    for (const char *groesse :
         {"06", "08", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30", "36"})
        CmbFontSize->addItem(QLatin1String(groesse));
    // The first entry added to an empty combo box becomes current by itself. The selection is
    // cleared before the text is set to 10.
    CmbFontSize->setCurrentIndex(-1);
    CmbFontSize->setEditText(QStringLiteral("10"));
    CmbFontSize->setGeometry(forms::twipsRect(2880, 30, 750, 315));
    cmd_suche_Bild->setGeometry(forms::twipsRect(3690, 15, 420, 345));
    txt_logo->setObjectName(QStringLiteral("txt_logo"));
    txt_logo->setToolTip(QStringLiteral("Bildpfad zum individuellen Quittung Logo"));
    txt_logo->setGeometry(forms::twipsRect(4170, 30, 2820, 315));

    picSource->setObjectName(QStringLiteral("picSource"));
    picSource->setAutoFillBackground(true);
    QPalette weiss = picSource->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    picSource->setPalette(weiss);
    picSource->setGeometry(forms::twipsRect(quittung::bereich_left, quittung::bereich_top,
                                            quittung::bereich_breite, quittung::bereich_hoehe));
    // One picture for two labels: Image1 shows it and may get a logo later, while the hidden
    // Image_default_BG keeps it for standardlayout_setzen.
    const QPixmap standard = QPixmap::fromImage(quittung::standardbild());
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the label, so resizing Image1 in resizeEvent scales the
    // background.
    Image1->setScaledContents(true);
    Image1->setPixmap(standard);
    Image1->setGeometry(forms::twipsRect(-15, -15, 6975, 4830));
    Image_default_BG->setObjectName(QStringLiteral("Image_default_BG"));
    Image_default_BG->setPixmap(standard);
    Image_default_BG->hide();
    Picture_zum_drucken->setObjectName(QStringLiteral("Picture_zum_drucken"));
    Picture_zum_drucken->hide();

    // The order must match quittung::felder, because index i links the description, felder_[i] and
    // the named member: index 0 is VK_GESAMT_netto, index 7 is Rechnungsnummer. Another entry in
    // felder also needs one here, or the loop would read past the end.
    QLineEdit **ziele[] = {&VK_GESAMT_netto, &VK_GESAMT,     &Absender_Ort,    &Datum,
                           &MwSt_Satz,       &Absender_Name, &Empfaenger_Name, &Rechnungsnummer};
    for (std::size_t i = 0; i < quittung::felder.size(); ++i) {
        const quittung::Feld &f = quittung::felder[i];
        // Created after Image1 under the same parent, so the field lies above the background
        // picture.
        auto *box = new QLineEdit(picSource);
        box->setObjectName(QLatin1String(f.name));
        box->setGeometry(forms::twipsRect(f.left, f.top, f.width, quittung::feld_hoehe));
        box->setAlignment((f.rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        box->setReadOnly(!f.eingabe);
        box->setStyleSheet(QLatin1String(quittung_feldstil_normal));
        // Only layout fields get the filter, and with it the ability to be dragged; the others
        // stay where the description puts them.
        if (int(i) < quittung::anzahl_layoutfelder)
            box->installEventFilter(this);
        felder_[i] = box;
        *ziele[i] = box;
    }
    VK_GESAMT->setCursor(Qt::CrossCursor);
    Image1->setCursor(Qt::ArrowCursor);
    Rechnungsnummer->raise();

    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_suche_Bild, this, [this] { cmd_suche_Bild_Click(); });
    forms::onClick(CmbFontSize, this, [this] { schriftgroesse_setzen(); });
    // Comes last, since it restyles the fields through felder_, which the loop above has to fill
    // first.
    bearbeitung_anzeigen(false);
}

void Quittung::Form_Load()
{
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
    Image1->move(forms::twips(-10), forms::twips(-10));
    Datum->setText(text::dateText(uhr::heute()));
    Public::druckerliste_laden(Combo_Drucker_Auswahl);
    // The printer list is loaded first, then the stored name is entered. The box is editable, so a
    // name that is not in the list is shown too.
    Combo_Drucker_Auswahl->setCurrentText(
        Public::config_ini_lesen(quittung::kategorie, quittung::drucker_schluessel));
    Picture_zum_drucken->resize(picSource->size());
    // The callback captures this window. Form_Unload has to remove it, or it would outlive the
    // window it writes to.
    Public::dateiziel_registrieren(Public::Dateidialog::Oeffnen, quittung_dialogschluessel,
                                   {[this](const QString &pfad) { txt_logo->setText(pfad); }, {}});

    const quittung::Layout layout = quittung::layout_lesen();
    txt_logo->setText(layout.logo);
    // With no path, or one that is not a file, the standard picture set by the constructor stays.
    if (!layout.logo.isEmpty() && QFileInfo(layout.logo).isFile())
        logo_laden();
    CmbFontSize->setEditText(layout.schriftgroesse);
    // Setting the text does not touch the fields; this call applies the size to them.
    schriftgroesse_setzen();
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i) {
        QLineEdit *box = felder_[i];
        const quittung::Platz &platz = layout.plaetze[i];
        // Left and top are independent: a coordinate without a stored value keeps the one from the
        // constructor.
        box->move(platz.left ? forms::twips(*platz.left) : box->x(),
                  platz.top ? forms::twips(*platz.top) : box->y());
    }
    Check_disable_print_Background_picture->setChecked(layout.hintergrund_nicht_drucken);
    // Placed at the end because loading a logo can change the area that the window size is derived
    // from.
    fenster_anpassen();
}

// Printer and background switch are stored at each closing, unlike the layout, which needs the
// save button. cancel is left untouched, so this method does not stop the closing.
void Quittung::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Public::config_ini_schreiben(quittung::kategorie, quittung::drucker_schluessel,
                                 Combo_Drucker_Auswahl->currentText());
    quittung::hintergrund_schalter_speichern(Check_disable_print_Background_picture->isChecked());
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen, quittung_dialogschluessel);
    // Only a receipt filled by the till sends the operator back to article entry, and only while
    // the till window is still loaded.
    if (Uebergabe_fenster == QLatin1String("Kasse") && forms::isInstanceLoaded<Kasse>())
        forms::instance<Kasse>()->Springe_zu_neu_artikel_Eingabe();
}

void Quittung::beleg_fuellen(const quittung::Belegwerte &werte)
{
    // The receipt is dated the day it is filled, not the day the window was opened: the window
    // stays open across sales, also past midnight.
    Datum->setText(text::dateText(uhr::heute()));
    Empfaenger_Name->setText(werte.empfaenger);
    MwSt_Satz->setText(werte.mwst_satz);
    Rechnungsnummer->setText(werte.rechnungsnummer);
    VK_GESAMT->setText(werte.vk_gesamt);
    // Marks the window as opened from the till; Form_Unload checks for this.
    Uebergabe_fenster = QStringLiteral("Kasse");
    Absender_Name->setText(werte.absender_name);
    Absender_Ort->setText(werte.absender_ort);
}

// Turns the text of the size box into a valid size and gives it to the layout fields. Code that
// changes the text has to call this afterwards.
void Quittung::schriftgroesse_setzen()
{
    const quittung::Schriftgroesse groesse = quittung::schriftgroesse(CmbFontSize->currentText());
    // Writes the text back only where the conversion has altered it.
    if (CmbFontSize->currentText() != groesse.text)
        CmbFontSize->setEditText(groesse.text);
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i) {
        QFont schrift = felder_[i]->font();
        schrift.setPointSize(groesse.punkte);
        felder_[i]->setFont(schrift);
    }
}

// Puts sample texts into the layout fields so that there is something to see and drag. They
// replace the present contents, which are not kept.
void Quittung::musterwerte_setzen()
{
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i) {
        const char *muster = quittung_muster[i].muster;
        felder_[i]->setText(muster ? QString::fromUtf8(muster) : text::dateText(uhr::heute()));
    }
}

void Quittung::felder_leeren()
{
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i)
        felder_[i]->clear();
}

// Image1 changes only after the file has been decoded, so an unreadable one leaves the present
// picture in place and gives false.
bool Quittung::bild_in_image1_laden(const QString &pfad)
{
    const QImage bild(pfad);
    if (bild.isNull())
        return false;
    Image1->setPixmap(QPixmap::fromImage(bild));
    return true;
}

// Keeps the hidden print label the same size as the visible area; resize picSource through here so
// that they do not drift apart.
void Quittung::bereich_anpassen(int breite, int hoehe)
{
    picSource->resize(breite, hoehe);
    Picture_zum_drucken->resize(picSource->size());
}

void Quittung::logo_laden()
{
    // An unreadable picture leaves both area and window as they are.
    if (!bild_in_image1_laden(txt_logo->text()))
        return;
    // The area shows the whole picture, less what lies above its top edge.
    bereich_anpassen(Image1->width(), Image1->y() + Image1->height());
    fenster_anpassen();
}

void Quittung::fenster_anpassen()
{
    // The window ends where the area ends: with its top at 30 and a height of 320 pixels the
    // window becomes 350 high.
    const QSize passend(picSource->width(), picSource->y() + picSource->height());
    if (bearbeitung_) {
        // setFixedSize from viewing mode has set both minimum and maximum. Both have to be
        // replaced before the resize, or the window would stay locked at its old size.
        setMinimumSize(forms::twips(3000), picSource->y() + forms::twips(1500));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(passend);
    } else {
        setFixedSize(passend);
    }
    Menu_oben->resize(width(), Menu_oben->height());
}

void Quittung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    Menu_oben->resize(width(), Menu_oben->height());
    // While editing, the picture area follows the window: a height of 400 with the area's top at
    // 30 leaves 370, and at least 1 is kept. When viewing, the dependence is reversed and the
    // window follows the area.
    if (bearbeitung_) {
        bereich_anpassen(width(), std::max(1, height() - picSource->y()));
        Image1->resize(picSource->size());
    }
}

void Quittung::bearbeitung_anzeigen(bool an)
{
    // Set before anything else reacts to the mode; eventFilter, resizeEvent and fenster_anpassen
    // all read it.
    bearbeitung_ = an;
    // Ends a drag that may still be under way, so it cannot carry over into the next editing
    // session.
    gezogen_ = nullptr;
    Picture_edit->setVisible(an);
    cmd_loesche_DS->setVisible(an);
    cmd_SPEICHERN->setVisible(an);
    cmd_bearbeite_DS->setVisible(!an);
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i) {
        felder_[i]->setStyleSheet(
            QLatin1String(an ? quittung_feldstil_bearbeitung : quittung_feldstil_normal));
        felder_[i]->setToolTip(an ? QString::fromUtf8(quittung_muster[i].tooltip) : QString());
    }
}

void Quittung::cmd_bearbeite_DS_Click()
{
    bearbeitung_anzeigen(true);
    musterwerte_setzen();
    // Needs the new mode already set, as it is what makes the window resizable here.
    fenster_anpassen();
}

void Quittung::cmd_SPEICHERN_Click()
{
    std::array<std::pair<int, int>, quittung::anzahl_layoutfelder> plaetze;
    // Converts back from pixels to twips, the unit in which Form_Load expects the positions.
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i)
        plaetze[i] = {forms::toTwips(felder_[i]->x()), forms::toTwips(felder_[i]->y())};
    quittung::layout_speichern(txt_logo->text(), CmbFontSize->currentText(), plaetze);
    // Removes the sample texts, so that they cannot end up on a printed receipt.
    felder_leeren();
    bearbeitung_anzeigen(false);
    fenster_anpassen();
}

// Puts back the standard picture, area, positions and font size on screen only;
// cmd_loesche_DS_Click stores them by saving afterwards.
void Quittung::standardlayout_setzen()
{
    txt_logo->clear();
    Image1->setPixmap(Image_default_BG->pixmap());
    Image1->setGeometry(forms::twips(-10), forms::twips(-10), forms::twips(6975),
                        forms::twips(4830));
    bereich_anpassen(Image1->width(), Image1->y() + Image1->height());
    // Without a top the field moves sideways only: Datum goes to left 5280 at its present height,
    // while MwSt_Satz goes to 3360, 600.
    const auto platz = [](QLineEdit *box, int left, std::optional<int> top = std::nullopt) {
        box->move(forms::twips(left), top ? forms::twips(*top) : box->y());
    };
    platz(VK_GESAMT_netto, 5000);
    platz(VK_GESAMT, 5000);
    platz(Absender_Ort, 1800);
    platz(Datum, 5280);
    platz(MwSt_Satz, 3360, 600);
    platz(Empfaenger_Name, 120, 2580);
    platz(Absender_Name, 120, 1980);
    CmbFontSize->setEditText(QStringLiteral("12"));
    schriftgroesse_setzen();
    fenster_anpassen();
}

void Quittung::cmd_loesche_DS_Click()
{
    if (forms::MsgBox(standard_frage, forms::vbYesNo, standard_titel) != forms::vbYes)
        return;
    standardlayout_setzen();
    // Stores the standard layout at once and leaves editing mode along the same path as the save
    // button.
    cmd_SPEICHERN_Click();
}

void Quittung::cmd_suche_Bild_Click()
{
    const QString vorher = txt_logo->text();
    // The dialog hands over its result through the target registered in Form_Load, which writes to
    // txt_logo. Comparing the text before and after shows whether something was chosen; picking
    // the same file again counts as no change.
    Public::datei_oeffnen_dialog(quittung_dialogschluessel);
    const QString gewaehlt = txt_logo->text();
    if (gewaehlt == vorher || gewaehlt.trimmed().isEmpty())
        return;
    // The picture is tried out before the question about copying. If it cannot be read, the former
    // path returns, so a later save does not store the unusable one.
    if (QFileInfo(gewaehlt).isFile() && !bild_in_image1_laden(gewaehlt)) {
        txt_logo->setText(vorher);
        forms::MsgBox(QStringLiteral("Die gewählte Datei enthält kein lesbares Bild."),
                      forms::vbExclamation, titel);
        return;
    }
    // Without the copy, txt_logo keeps the chosen path and Image1 already shows the picture.
    if (forms::MsgBox(kopier_frage, forms::vbYesNo) != forms::vbYes)
        return;
    const QString ziel =
        quittung::logo_kopie_pfad(ini::programFolder(), Hauptfenster::AKT_MANDANT_ID);
    Public::verzeichnis_anlegen(QFileInfo(ziel).path());
    // When the copy fails, the chosen path stays in txt_logo instead of one to a file that was not
    // written.
    if (!bilddateien::bilddatei_als_jpeg_kopieren(gewaehlt, ziel))
        return;
    txt_logo->setText(ziel);
    if (QFileInfo(ziel).isFile())
        logo_laden();
}

// Draws the receipt area with its fields into an image of the same pixel size, which is what gets
// printed. The menu band lies outside picSource and so does not appear.
QImage Quittung::beleg_aufnehmen()
{
    const bool ohne_bild = Check_disable_print_Background_picture->isChecked();
    // isHidden tells whether the label itself was hidden. isVisible would also be false while a
    // parent is not shown, and the picture would then stay hidden after the capture.
    const bool bild_sichtbar = !Image1->isHidden();
    if (ohne_bild)
        Image1->hide();
    QImage beleg(picSource->size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before drawing.
    beleg.fill(Qt::white);
    picSource->render(&beleg);
    // Restores the previous state, so leaving out the background affects the print and not the
    // window.
    Image1->setVisible(bild_sichtbar);
    Picture_zum_drucken->setPixmap(QPixmap::fromImage(beleg));
    return beleg;
}

void Quittung::cmd_drucken_Click()
{
    // A failed print is said, not only logged: the customer is still waiting for the receipt.
    if (!quittung::beleg_drucken(beleg_aufnehmen(), Combo_Drucker_Auswahl->currentText()))
        forms::MsgBox(nicht_gedruckt, forms::vbExclamation, titel);
}

// Turns the text fields into draggable boxes while editing. Mouse events handled here return true,
// so the line edit neither places its cursor nor selects text; other events, such as key presses,
// go on as usual.
bool Quittung::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!bearbeitung_ || !box)
        return forms::Form::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *maus = static_cast<QMouseEvent *>(event);
        if (maus->button() == Qt::LeftButton) {
            gezogen_ = box;
            // Remembers where inside the field it was grabbed, so that this point stays under the
            // pointer.
            zieh_versatz_ = maus->position().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto *maus = static_cast<QMouseEvent *>(event);
        // The position is relative to the field, so it is mapped to the area first. A field at
        // 100, 50 grabbed at 5, 4 and dragged to local 15, 10 gives 115, 60 in the area; less the
        // offset it moves to 110, 56.
        if (gezogen_ == box && (maus->buttons() & Qt::LeftButton))
            box->move(box->mapTo(picSource, maus->position().toPoint()) - zieh_versatz_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        gezogen_ = nullptr;
        return true;
    // Swallowed, because a double click would otherwise select text in the field.
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return forms::Form::eventFilter(watched, event);
    }
}

namespace kasse {

void quittung_layout_bearbeiten()
{
    Quittung *quittung = forms::instance<Quittung>();
    // Clears a mark left by an earlier sale, so that closing the window does not jump to article
    // entry in the till.
    quittung->Uebergabe_fenster.clear();
    quittung->Show(forms::vbModal);
}

} // namespace kasse
