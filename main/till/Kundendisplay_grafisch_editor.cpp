/*
 * Edits the look of the open customer display live and stores it on request. Selecting an object
 * shows the panels that fit it, filled from the stored records; a change in a panel passes through
 * uebernehmen and eigenschaft_uebernehmen to the matching widget of the display. Saving goes the
 * other way: it reads the values back from the display's widgets and writes them as records. The
 * objects, their permitted properties and the panel positions come from kd_grafisch, and without a
 * loaded display neither applying nor saving changes anything.
 */
#include "main/till/Kundendisplay_grafisch_editor.h"

#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/till/Kundendisplay_grafisch.h"
#include "main/till/kundendisplay_grafisch_logik.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"

#include <QStyle>

namespace {

// Builds a hidden property row with its title on the left; the controls added by the constructor
// begin at 1560 twips, just right of the 1500 wide title. The object name matters, because
// Listbox_aktuelles_objekt_Click finds the panel by it. The top of 720 is only a starting value
// that is replaced when the panel is shown.
QWidget *editor_panel(QWidget *eltern, const char *name, const char *titel, int hoehe)
{
    auto *p = new QWidget(eltern);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(forms::twipsRect(2880, 720, 4200, hoehe));
    auto *l = new QLabel(QString::fromUtf8(titel), p);
    l->setObjectName(QLatin1String(name) + QStringLiteral("_Titel"));
    l->setGeometry(forms::twipsRect(0, 0, 1500, hoehe));
    p->hide();
    return p;
}

} // namespace

// Members are initialised in the order of their declaration, so a Picture_ panel has to stay
// declared before the controls that take it as parent.
Kundendisplay_grafisch_editor::Kundendisplay_grafisch_editor()
    : Label_Objekte(new QLabel(QStringLiteral("Objekt auf KD Anzeige"), this))
    , Listbox_aktuelles_objekt(new QListWidget(this))
    , Label_Eigenschaften(new QLabel(QStringLiteral("Eigenschaften des Objekt anpassen"), this))
    , Label_Hinweis(new QLabel(QStringLiteral("Links ein Objekt auswählen,  um verschiedene "
                                              "Eigenschaften wie Textfarbe, Hintergrundfarbe, "
                                              "Bezeichnung ändern zu können."),
                               this))
    , Picture_textfarbe(editor_panel(this, "Picture_textfarbe", "Textfarbe", 375))
    , textfarbe_waehlen(new QPushButton(QStringLiteral("..."), Picture_textfarbe))
    , Picture_Hintergrundfarbe(
          editor_panel(this, "Picture_Hintergrundfarbe", "Hintergrundfarbe", 375))
    , hintergrund_waehlen(new QPushButton(QStringLiteral("..."), Picture_Hintergrundfarbe))
    , Picture_Bezeichnung(editor_panel(this, "Picture_Bezeichnung", "Bezeichnung", 375))
    , Text_bez(new QLineEdit(Picture_Bezeichnung))
    , Picture_Schriftart(editor_panel(this, "Picture_Schriftart", "Schrift", 375))
    , CmbFontName(new QComboBox(Picture_Schriftart))
    , CmbFontSize(new QComboBox(Picture_Schriftart))
    , Picture_Bild(editor_panel(this, "Picture_Bild", "Bild:", 255))
    , txt_firmenlogo(new QLineEdit(Picture_Bild))
    , cmd_suche_Bild(new QPushButton(QStringLiteral("..."), Picture_Bild))
    , cmd_SPEICHERN(new QPushButton(this))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Layout editieren"));
    setMdiChild(false);
    // The five Picture_ panels are absent here because editor_panel has already named them.
    const std::initializer_list<std::pair<QWidget *, const char *>> namen = {
        {Label_Objekte, "Label_Objekte"},
        {Listbox_aktuelles_objekt, "Listbox_aktuelles_objekt"},
        {Label_Eigenschaften, "Label_Eigenschaften"},
        {Label_Hinweis, "Label_Hinweis"},
        {textfarbe_waehlen, "textfarbe_waehlen"},
        {hintergrund_waehlen, "hintergrund_waehlen"},
        {Text_bez, "Text_bez"},
        {CmbFontName, "CmbFontName"},
        {CmbFontSize, "CmbFontSize"},
        {txt_firmenlogo, "txt_firmenlogo"},
        {cmd_suche_Bild, "cmd_suche_Bild"},
        {cmd_SPEICHERN, "cmd_SPEICHERN"},
        {cmd_bearbeiten_ABBRUCH, "cmd_bearbeiten_ABBRUCH"}};
    for (const auto &[w, name] : namen)
        w->setObjectName(QLatin1String(name));

    Label_Objekte->setGeometry(forms::twipsRect(120, 120, 2640, 255));
    Listbox_aktuelles_objekt->setGeometry(forms::twipsRect(120, 420, 2640, 3420));
    // Filled before the selection signal is connected, so adding the entries cannot start the
    // handler.
    Listbox_aktuelles_objekt->addItems(kd_grafisch::objekte());
    Label_Eigenschaften->setGeometry(forms::twipsRect(2880, 120, 4200, 255));
    Label_Hinweis->setGeometry(forms::twipsRect(2880, 375, 4200, 330));
    Label_Hinweis->setWordWrap(true);
    QFont klein = Label_Hinweis->font();
    klein.setPointSizeF(7);
    Label_Hinweis->setFont(klein);
    textfarbe_waehlen->setGeometry(forms::twipsRect(1560, 0, 600, 375));
    hintergrund_waehlen->setGeometry(forms::twipsRect(1560, 0, 600, 375));
    Text_bez->setGeometry(forms::twipsRect(1560, 0, 2600, 375));
    CmbFontName->setGeometry(forms::twipsRect(1560, 0, 1900, 375));
    CmbFontSize->setGeometry(forms::twipsRect(3500, 0, 660, 375));
    txt_firmenlogo->setGeometry(forms::twipsRect(1560, 0, 2100, 255));
    cmd_suche_Bild->setGeometry(forms::twipsRect(3720, 0, 440, 255));
    cmd_suche_Bild->setToolTip(QStringLiteral("neues Firmenlogo auswählen..."));
    cmd_SPEICHERN->setToolTip(QStringLiteral("Speichern"));
    cmd_SPEICHERN->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmd_SPEICHERN->setGeometry(forms::twipsRect(5760, 3360, 600, 480));
    cmd_bearbeiten_ABBRUCH->setToolTip(QStringLiteral("Abbruch"));
    cmd_bearbeiten_ABBRUCH->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmd_bearbeiten_ABBRUCH->setGeometry(forms::twipsRect(6480, 3360, 600, 480));
    resize(forms::twipsRect(0, 0, 7200, 3960).size());
    setFixedSize(size());

    // Reacts to the current row and not to a mouse click, so moving through the list with the
    // keyboard switches the panels too.
    connect(Listbox_aktuelles_objekt, &QListWidget::currentRowChanged, this, [this] {
        forms::guarded(QStringLiteral("Kundendisplay_grafisch_editor"),
                       [this] { Listbox_aktuelles_objekt_Click(); });
    });
    forms::onClick(textfarbe_waehlen, this, [this] { textfarbe_waehlen_Click(); });
    forms::onClick(hintergrund_waehlen, this, [this] { hintergrund_waehlen_Click(); });
    forms::onChange(Text_bez, this,
                    [this] { uebernehmen(QStringLiteral("Bezeichnung"), Text_bez->text()); });
    // activated is emitted only when the user picks an entry. The setCurrentIndex calls made on a
    // change of object therefore write nothing to the display; currentIndexChanged would.
    connect(CmbFontName, &QComboBox::activated, this, [this](int index) {
        forms::guarded(QStringLiteral("Kundendisplay_grafisch_editor"), [this, index] {
            uebernehmen(QStringLiteral("Schriftart"), CmbFontName->itemText(index));
        });
    });
    connect(CmbFontSize, &QComboBox::activated, this, [this](int index) {
        forms::guarded(QStringLiteral("Kundendisplay_grafisch_editor"), [this, index] {
            uebernehmen(QStringLiteral("Schriftgröße"), CmbFontSize->itemText(index));
        });
    });
    forms::onClick(cmd_suche_Bild, this, [this] { cmd_suche_Bild_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    // Closes without writing layout records.
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { Unload(); });
}

void Kundendisplay_grafisch_editor::Form_Load()
{
    // The pointer is borrowed and is set only if the display is already loaded. Otherwise it stays
    // null, and the methods that use it check for that.
    if (forms::isInstanceLoaded<Kundendisplay_grafisch>())
        anzeige = forms::instance<Kundendisplay_grafisch>();
    Public::schriftarten_auflisten(nullptr, CmbFontName, CmbFontSize);
}

// Name of the selected object, or an empty string as long as no row is current.
QString Kundendisplay_grafisch_editor::objekt() const
{
    const QListWidgetItem *eintrag = Listbox_aktuelles_objekt->currentItem();
    return eintrag ? eintrag->text() : QString();
}

void Kundendisplay_grafisch_editor::Listbox_aktuelles_objekt_Click()
{
    // All panels are hidden first, so those of the previous object do not stay next to the new
    // ones.
    for (QWidget *p : {Picture_textfarbe, Picture_Hintergrundfarbe, Picture_Bezeichnung,
                       Picture_Schriftart, Picture_Bild})
        p->hide();
    const QString name = objekt();
    // The rules supply the object name and the top of each panel for this object. The left edge
    // stays as it is, and twipsRect serves only to convert the top to pixels.
    for (const kd_grafisch::Panel &p : kd_grafisch::panels_fuer(name)) {
        if (auto *panel = findChild<QWidget *>(p.name)) {
            panel->move(panel->x(), forms::twipsRect(0, p.top, 0, 0).top());
            panel->show();
        }
    }
    // The stored values, not the live display's.
    const auto gespeichert = [&name](const char *eigenschaft) {
        // Property names such as Schriftgröße contain non-ASCII characters, hence the conversion
        // from UTF-8.
        return Public::config_db_lesen(kd_grafisch::kategorie, name,
                                       QString::fromUtf8(eigenschaft));
    };
    if (kd_grafisch::eigenschaft_erlaubt(name, QStringLiteral("Bezeichnung"))) {
        const QString bez = gespeichert("Bezeichnung");
        if (bez != Text_bez->text())
            Text_bez->setText(bez); // a change: goes to the display at once
    }
    if (kd_grafisch::eigenschaft_erlaubt(name, QStringLiteral("Schriftart"))) {
        // findText gives -1 for a value that is not in the list, and setCurrentIndex(-1) then
        // leaves the box without a selection instead of showing the previous object's font.
        CmbFontName->setCurrentIndex(CmbFontName->findText(gespeichert("Schriftart")));
        CmbFontSize->setCurrentIndex(CmbFontSize->findText(gespeichert("Schriftgröße")));
    }
    // This only shows the path. No change handler is connected to the field; a picture reaches the
    // display through cmd_suche_Bild_Click.
    if (kd_grafisch::eigenschaft_erlaubt(name, QStringLiteral("Bild")))
        txt_firmenlogo->setText(gespeichert("Bild"));
}

// Common way in for text, font, colour and picture changes. The pair is kept in the two members
// because eigenschaft_uebernehmen takes no arguments and reads it from there.
void Kundendisplay_grafisch_editor::uebernehmen(const QString &eigenschaft, const QString &wert)
{
    aktuelle_eigenschaft = eigenschaft;
    aktueller_wert = wert;
    eigenschaft_uebernehmen();
}

void Kundendisplay_grafisch_editor::eigenschaft_uebernehmen()
{
    const QString name = objekt();
    // Drops the change when no display is open or when the property does not belong to the
    // selected object. With no selection the name passed to the check is empty.
    if (!anzeige || !kd_grafisch::eigenschaft_erlaubt(name, aktuelle_eigenschaft))
        return;
    // The window object stands for the display itself. findChild searches only below the display
    // and would not find it, so it is handled separately.
    QWidget *ziel =
        name == kd_grafisch::fenster_objekt ? anzeige : anzeige->findChild<QWidget *>(name);
    if (ziel)
        kd_grafisch::wert_setzen(*ziel, aktuelle_eigenschaft, aktueller_wert);
}

void Kundendisplay_grafisch_editor::farbe_waehlen(const QString &eigenschaft)
{
    const QColor farbe = forms::dialogs().color(QColor());
    // Cancel, and pure black (value 0), change nothing.
    if (!farbe.isValid() || kd_grafisch::farbe_als_wert(farbe) == QLatin1String("0"))
        return;
    // The colour travels as text, like the other properties, so one path serves them all.
    uebernehmen(eigenschaft, kd_grafisch::farbe_als_wert(farbe));
}

void Kundendisplay_grafisch_editor::textfarbe_waehlen_Click()
{
    farbe_waehlen(QStringLiteral("forecolor"));
}

void Kundendisplay_grafisch_editor::hintergrund_waehlen_Click()
{
    farbe_waehlen(QStringLiteral("backcolor"));
}

// Copies the chosen picture into the picture folder of the working path and applies the copy, so
// the display refers to that file and not to the place the operator picked it from.
void Kundendisplay_grafisch_editor::cmd_suche_Bild_Click()
{
    const QString quelle = forms::dialogs().openFile({});
    if (quelle.isEmpty())
        return;
    txt_firmenlogo->setText(quelle);
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    // The folder has to exist before the copy is written into it.
    Public::verzeichnis_anlegen(kd_grafisch::bildordner(arbeitspfad));
    const QString kopie = kd_grafisch::bildkopie(arbeitspfad, objekt());
    // If the copy fails, the display keeps its present picture, as uebernehmen is not reached.
    if (!Public::bilddatei_kopieren(quelle, kopie))
        return;
    uebernehmen(QStringLiteral("Bild"), kopie);
}

void Kundendisplay_grafisch_editor::cmd_SPEICHERN_Click()
{
    if (forms::MsgBox(speichern_frage, forms::vbYesNo, QString()) != forms::vbYes)
        return;
    // Without a display there is nothing to read from, and the window just closes.
    if (anzeige) {
        // The values come from the widgets of the display, not from the input fields, so changes
        // to several objects are stored in one go, whichever is selected.
        for (const QString &name : kd_grafisch::objekte()) {
            const QWidget *quelle =
                name == kd_grafisch::fenster_objekt ? anzeige : anzeige->findChild<QWidget *>(name);
            // An object the display has no widget for is skipped, and its records are not written.
            if (!quelle)
                continue;
            for (const QString &eigenschaft : kd_grafisch::eigenschaften()) {
                // The same rule that limits applying limits storing, so no record is written for a
                // property the object does not have.
                if (kd_grafisch::eigenschaft_erlaubt(name, eigenschaft))
                    Public::config_db_speichern(kd_grafisch::kategorie, name, eigenschaft,
                                                kd_grafisch::wert_lesen(*quelle, eigenschaft));
            }
        }
    }
    Unload();
}
