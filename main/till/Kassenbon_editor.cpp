/*
 * Edits receipt templates whose three parts live in separate files and are shown in three text
 * boxes, box() and teil_von() translating between part and box. Pressing a box makes it the target
 * in aktiver_teil and sets which menu actions are visible; the category list is built from that
 * visibility, and a click on a variable inserts it into the target box. Picking a category in the
 * context menu ends in the same list as picking it there directly. The name in Druckformular
 * decides which files are read and written, so the methods that change the boxes also take care of
 * what that field shows. Opening the window resets this state and then loads the standard
 * template.
 */
#include "main/till/Kassenbon_editor.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The buttons built here share one row and one size, so a caller chooses only the left edge. The
// constructor steps by 1260 twips from 5520 to 9300, which leaves 60 twips between buttons 1200
// wide.
QPushButton *vorlagen_knopf(QWidget *eltern, const QString &text, const char *name,
                            const QString &tipp, int links)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tipp);
    b->setGeometry(forms::twipsRect(links, 60, 1200, 375));
    return b;
}

} // namespace

QString Kassenbon::standard_geladen_meldung(const QString &modell)
{
    return QStringLiteral("Default Vorlage für Kassenbon für Druckermodell ") + modell
        + QStringLiteral(" wurde geladen,");
}

// Each control is created with the form as its parent, so Qt deletes it together with the form.
// Object names matter beyond lookup from outside: aktiver_teil stores the name of a text box and
// teil_von() compares against it.
Kassenbon::Kassenbon()
    : Label1(this, QStringLiteral("Label1"))
    , Druckformular(new forms::ComboBox(this))
    , ser_Druckausgabe1(new richtext::RichTextBox(this))
    , ser_Druckausgabe2(new richtext::RichTextBox(this))
    , ser_Druckausgabe3(new richtext::RichTextBox(this))
    , List_VAR_Kategorie(new forms::ListBox(this))
    , List_Variablen(new forms::ListBox(this))
    , cmd_feld_erzeugen(new QPushButton(QStringLiteral("neu"), this))
    , mnu_bearbeiten(new QMenu(QStringLiteral("Bearbeiten"), this))
{
    setWindowTitle(QStringLiteral("Kassenbon"));
    setFixedSize(forms::twips(11400), forms::twips(8880));
    // Labels come from the control array by index, so each call needs an index of its own; 0 to 2
    // are in use.
    const auto beschriftung = [this](int i, const QString &text, int links, int oben, int breite) {
        QLabel *l = Label1.Load(i);
        l->setParent(this);
        l->setText(text);
        l->setGeometry(forms::twipsRect(links, oben, breite, 285));
        l->show();
    };
    beschriftung(0, QStringLiteral("Druckvorlage Kassenbon:"), 120, 105, 2280);
    Druckformular->setObjectName(QStringLiteral("Druckformular"));
    // The field is editable so that a new template name can be typed; load and save therefore
    // check the name before building a path from it.
    Druckformular->setEditable(true);
    Druckformular->setGeometry(forms::twipsRect(2400, 60, 3000, 315));
    Druckformular->setCurrentText(bonvorlage::standard_name);
    load_vorlage = vorlagen_knopf(this, QStringLiteral("Laden"), "load_vorlage",
                                  QStringLiteral("Vorlage neu laden"), 5520);
    save_vorlage = vorlagen_knopf(this, QStringLiteral("Speichern"), "save_vorlage",
                                  QStringLiteral("Speichern"), 6780);
    Default_Kassenbon_laden =
        vorlagen_knopf(this, QStringLiteral("Standard"), "Default_Kassenbon_laden",
                       QStringLiteral("Default Vorlage für einen Standard Kassenbon laden"), 8040);
    cmd_bearbeiten_ABBRUCH =
        vorlagen_knopf(this, QStringLiteral("Schließen"), "cmd_bearbeiten_ABBRUCH",
                       QStringLiteral("Fenster schließen"), 9300);

    const std::pair<richtext::RichTextBox *, const char *> boxen[] = {
        {ser_Druckausgabe1, "ser_Druckausgabe1"},
        {ser_Druckausgabe2, "ser_Druckausgabe2"},
        {ser_Druckausgabe3, "ser_Druckausgabe3"}};
    // Tops and heights belong together and leave a gap of 120 twips: 600 + 2760 = 3360 before the
    // box at 3480, 3480 + 1800 = 5280 before the one at 5400, and 5400 + 3360 = 8760 inside the
    // form's 8880. Changing one height means moving the boxes below it.
    const int oben[] = {600, 3480, 5400};
    const int hoehe[] = {2760, 1800, 3360};
    for (int i = 0; i < 3; ++i) {
        richtext::RichTextBox *b = boxen[i].first;
        b->setObjectName(QString::fromLatin1(boxen[i].second));
        b->setGeometry(forms::twipsRect(120, oben[i], 7200, hoehe[i]));
        b->setFontName(QStringLiteral("Courier"));
        // Mouse presses in a scrolling text widget arrive at its viewport, not at the widget
        // itself, so the filter has to sit there; eventFilter() compares with the same viewport.
        b->viewport()->installEventFilter(this);
    }
    beschriftung(1, QStringLiteral("Auswahl Kategorie"), 7560, 600, 3600);
    List_VAR_Kategorie->setObjectName(QStringLiteral("List_VAR_Kategorie"));
    List_VAR_Kategorie->setGeometry(forms::twipsRect(7560, 900, 3600, 1500));
    beschriftung(2, QStringLiteral("Verfügbare Textvaraiblen"), 7560, 2520, 3600);
    List_Variablen->setObjectName(QStringLiteral("List_Variablen"));
    List_Variablen->setGeometry(forms::twipsRect(7560, 2820, 3600, 4500));
    cmd_feld_erzeugen->setObjectName(QStringLiteral("cmd_feld_erzeugen"));
    cmd_feld_erzeugen->setGeometry(forms::twipsRect(7560, 7440, 900, 375));

    mnu_bearbeiten->setObjectName(QStringLiteral("mnu_bearbeiten"));
    mnu_insert_new = mnu_bearbeiten->addMenu(QStringLiteral("einfügen"));
    mnu_insert_new->setObjectName(QStringLiteral("mnu_insert_new"));
    // The category is kept in the handler as a bare pointer. That works because the callers pass
    // string literals, which live as long as the program; a pointer into a temporary string would
    // dangle when the entry is chosen.
    const auto eintrag = [this](const char *name, const QString &text, const char *kategorie) {
        QAction *a = mnu_insert_new->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this,
                [this, kategorie] { menue_kategorie_waehlen(QString::fromLatin1(kategorie)); });
        return a;
    };
    mnu_kunde_insert = eintrag("mnu_kunde_insert", QStringLiteral("Kunde Textvariable"), "kunde");
    mnu_absender_insert = eintrag(
        "mnu_absender_insert", QStringLiteral("Absender (eigene Firmenstamm Infos)"), "absender");
    mnu_Rechnungsdaten_insert =
        eintrag("mnu_Rechnungsdaten_insert", QStringLiteral("Rechnungsdaten Textvariable"),
                "rechnungsdaten");
    mnu_Rechnungsdaten_Teil2 =
        eintrag("mnu_Rechnungsdaten_Teil2", QStringLiteral("Rechnungsdaten-Teil2"), "teil2");

    // Choosing a name loads that template at once, except while kassenbon_formulare_laden() is
    // rebuilding the list. Without the flag, refilling after a save could load a template over the
    // text in the boxes.
    forms::onClick(Druckformular, this, [this] {
        if (!fuellt_liste_)
            load_vorlage_Click();
    });
    forms::onClick(load_vorlage, this, [this] { load_vorlage_Click(); });
    forms::onClick(save_vorlage, this, [this] { save_vorlage_Click(); });
    forms::onClick(Default_Kassenbon_laden, this, [this] { Default_Kassenbon_laden_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { Unload(); });
    forms::onClick(cmd_feld_erzeugen, this, [this] { cmd_feld_erzeugen_Click(); });
    connect(List_VAR_Kategorie, &forms::ListBox::Click, this,
            [this] { List_VAR_Kategorie_Click(); });
    connect(List_Variablen, &forms::ListBox::Click, this, [this] { List_Variablen_Click(); });
}

// Starts each opening from the same state. The order counts: the actions are made visible before
// the category list reads them, and the template list is filled before the explicit load, because
// filling it does not load anything by itself.
void Kassenbon::Form_Load()
{
    // With no part pressed yet, teil_von() finds no target, so clicking a variable inserts nothing
    // until a box has been pressed.
    aktiver_teil.clear();
    menue_kategorie.clear();
    ser_Druckausgabe1->setText(QString());
    ser_Druckausgabe2->setText(QString());
    // A starting text for the footer that stays in view only if the load at the end puts nothing
    // in its place.
    ser_Druckausgabe3->setText(QStringLiteral("Verkaufsart:  <<Verkauf_Art>>"));
    Druckformular->setCurrentText(bonvorlage::standard_name);
    // Every category until a part is pressed, so the lists show what there is to insert.
    for (QAction *a : {mnu_absender_insert, mnu_kunde_insert, mnu_Rechnungsdaten_insert,
                       mnu_Rechnungsdaten_Teil2})
        a->setVisible(true);
    kategorien_liste_fuellen();
    List_Variablen->Clear();
    kassenbon_formulare_laden(bonvorlage::standard_name);
    load_vorlage_Click();
}

// The name to show is set while the flag is still up, so neither the refill nor the restored name
// counts as a choice by the user. The flag must be down again at the end, or picking a template
// would no longer load it.
void Kassenbon::kassenbon_formulare_laden(const QString &gezeigt)
{
    const QStringList namen = bonvorlage::formulare_auflisten(Hauptfenster::Global_Arbeitspfad);
    // Filling the list is no choice of a template.
    fuellt_liste_ = true;
    Druckformular->Clear();
    for (const QString &name : namen)
        Druckformular->AddItem(name);
    Druckformular->setCurrentText(gezeigt);
    fuellt_liste_ = false;
}

// Reads the parts in the order header, main, footer. A missing file and an unreadable one take
// different ways: the first leads to the printer's default, the second just ends the loading.
void Kassenbon::load_vorlage_Click()
{
    const QString arbeit = Hauptfenster::Global_Arbeitspfad;
    const QString name = Druckformular->currentText();
    // The name becomes part of file paths, so it is checked before the folder is created or a file
    // is touched.
    if (!bonvorlage::name_zulaessig(name)) {
        forms::MsgBox(bonvorlage::name_unzulaessig, forms::vbExclamation, QString());
        return;
    }
    bonvorlage::ordner_anlegen(arbeit);
    bool fehlt = false;
    try {
        for (const auto teil :
             {bonvorlage::Teil::kopf, bonvorlage::Teil::mitte, bonvorlage::Teil::fuss}) {
            const QString pfad = bonvorlage::datei(arbeit, name, teil);
            if (!QFile::exists(pfad)) {
                // One missing part is enough to stop, since the default is then requested for all
                // three boxes and not just for the gap.
                fehlt = true;
                break;
            }
            box(teil)->LoadFile(pfad);
        }
    } catch (const richtext::FileError &) {
        // Anything but a missing part ends loading; the boxes keep what was loaded.
    }
    // The font is set again after loading, also when a file error cut the loading short.
    for (richtext::RichTextBox *b : {ser_Druckausgabe1, ser_Druckausgabe2, ser_Druckausgabe3})
        b->setFontName(QStringLiteral("Courier"));
    if (!fehlt)
        return;
    // A missing template becomes the printer's default under that name, which the name box
    // keeps showing: the boxes now hold that template.
    Default_Kassenbon_laden_Click();
    // Default_Kassenbon_laden_Click() leaves the standard name in the field, so the requested
    // name, held in a local copy since the start, is put back here.
    Druckformular->setCurrentText(name);
    try {
        for (const auto teil :
             {bonvorlage::Teil::kopf, bonvorlage::Teil::mitte, bonvorlage::Teil::fuss})
            box(teil)->SaveFile(bonvorlage::datei(arbeit, name, teil));
    } catch (const richtext::FileError &) { }
}

// Writes the three boxes under the name in the field, which may be a new one. The first part that
// fails ends the saving with the error's own text, and the template list is then left as it was.
void Kassenbon::save_vorlage_Click()
{
    const QString arbeit = Hauptfenster::Global_Arbeitspfad;
    const QString name = Druckformular->currentText();
    if (!bonvorlage::name_zulaessig(name)) {
        forms::MsgBox(bonvorlage::name_unzulaessig, forms::vbExclamation, QString());
        return;
    }
    bonvorlage::ordner_anlegen(arbeit);
    try {
        for (const auto teil :
             {bonvorlage::Teil::kopf, bonvorlage::Teil::mitte, bonvorlage::Teil::fuss})
            box(teil)->SaveFile(bonvorlage::datei(arbeit, name, teil));
    } catch (const richtext::FileError &fehler) {
        forms::MsgBox(fehler.description(), forms::vbOKOnly, QString());
        return;
    }
    // The name stays: the next save goes to the template just saved, never to the till's
    // standard template behind the user's back.
    kassenbon_formulare_laden(name);
}

// Fills the boxes from the built-in template of the configured printer model and writes no file;
// saving is left to the user or to load_vorlage_Click(). On both ways out the field shows the
// standard name, so a caller that needs another name must set it afterwards.
void Kassenbon::Default_Kassenbon_laden_Click()
{
    const QString modell = Public::config_ini_lesen(
        QStringLiteral("Kasse"), QStringLiteral("Combo_directPrinter_Drucker_Modell"));
    const std::optional<bonvorlage::Vorlage> vorlage = bonvorlage::standard_vorlage(modell);
    // No template for the configured model means a message and untouched boxes.
    if (!vorlage) {
        forms::MsgBox(kein_modell_meldung, forms::vbInformation, QString());
        Druckformular->setCurrentText(bonvorlage::standard_name);
        return;
    }
    ser_Druckausgabe1->setText(vorlage->kopf);
    ser_Druckausgabe2->setText(vorlage->mitte);
    ser_Druckausgabe3->setText(vorlage->fuss);
    for (richtext::RichTextBox *b : {ser_Druckausgabe1, ser_Druckausgabe2, ser_Druckausgabe3})
        b->setFontName(QStringLiteral("Courier"));
    forms::MsgBox(standard_geladen_meldung(modell), forms::vbInformation, QString());
    Druckformular->setCurrentText(bonvorlage::standard_name);
}

// Makes the pressed box the target for insertions and narrows menu and list to the categories that
// bonvorlage allows for its part.
void Kassenbon::teil_MouseDown(richtext::RichTextBox *b, bool rechts)
{
    aktiver_teil = b->objectName();
    const std::optional<bonvorlage::Teil> teil = teil_von(aktiver_teil);
    if (!teil)
        return;
    const QStringList kategorien = bonvorlage::kategorien(*teil);
    mnu_absender_insert->setVisible(kategorien.contains(bonvorlage::kategorie_absender));
    mnu_kunde_insert->setVisible(kategorien.contains(bonvorlage::kategorie_kunde));
    mnu_Rechnungsdaten_insert->setVisible(
        kategorien.contains(bonvorlage::kategorie_rechnungsdaten));
    mnu_Rechnungsdaten_Teil2->setVisible(kategorien.contains(bonvorlage::kategorie_teil2));
    if (*teil == bonvorlage::Teil::fuss)
        List_Variablen->Clear();
    // Must follow the setVisible() calls, because the list is built from the visibility of the
    // actions. The menu opens last, so it already shows the narrowed choice.
    kategorien_liste_fuellen();
    if (rechts)
        OpenContextMenu(this, mnu_bearbeiten);
}

// The visible flag of the actions is the single record of which categories are on offer, so menu
// and list cannot disagree. An action's flag can be read while the menu is closed. A new category
// needs an action, a row here and a branch in cmd_feld_erzeugen_Click().
void Kassenbon::kategorien_liste_fuellen()
{
    List_VAR_Kategorie->Clear();
    const std::pair<QAction *, const QString &> eintraege[] = {
        {mnu_absender_insert, bonvorlage::kategorie_absender},
        {mnu_kunde_insert, bonvorlage::kategorie_kunde},
        {mnu_Rechnungsdaten_insert, bonvorlage::kategorie_rechnungsdaten},
        {mnu_Rechnungsdaten_Teil2, bonvorlage::kategorie_teil2}};
    for (const auto &[aktion, kategorie] : eintraege) {
        if (aktion->isVisible())
            List_VAR_Kategorie->AddItem(kategorie);
    }
}

// The variables are cleared before the index is checked, so having no category selected leaves an
// empty list and not the previous one's entries.
void Kassenbon::List_VAR_Kategorie_Click()
{
    List_Variablen->Clear();
    const int i = List_VAR_Kategorie->ListIndex();
    if (i < 0)
        return;
    for (const QString &v : bonvorlage::variablen(List_VAR_Kategorie->List(i)))
        List_Variablen->AddItem(v);
}

// Inserts only if a variable, a category and a target part are all set and the category is allowed
// in that part; otherwise the click has no effect.
void Kassenbon::List_Variablen_Click()
{
    const int i = List_Variablen->ListIndex();
    const int k = List_VAR_Kategorie->ListIndex();
    const std::optional<bonvorlage::Teil> teil = teil_von(aktiver_teil);
    if (i < 0 || k < 0 || !teil || !bonvorlage::einfuegbar(List_VAR_Kategorie->List(k), *teil))
        return;
    // The variable goes in as a placeholder in double angle brackets: an entry Verkauf_Art becomes
    // <<Verkauf_Art>>, the form also used in Form_Load(). It takes the place of the box's current
    // selection.
    box(*teil)->setSelText(QStringLiteral("<<") + List_Variablen->List(i) + QStringLiteral(">>"));
}

// Translates the short key from the context menu into the category's list text and selects that
// row. An empty key, as before the first menu choice, does nothing, and neither does a category
// that is not in the list at the moment.
void Kassenbon::cmd_feld_erzeugen_Click()
{
    QString kategorie;
    if (menue_kategorie == QLatin1String("kunde"))
        kategorie = bonvorlage::kategorie_kunde;
    else if (menue_kategorie == QLatin1String("absender"))
        kategorie = bonvorlage::kategorie_absender;
    else if (menue_kategorie == QLatin1String("rechnungsdaten"))
        kategorie = bonvorlage::kategorie_rechnungsdaten;
    else if (menue_kategorie == QLatin1String("teil2"))
        kategorie = bonvorlage::kategorie_teil2;
    else
        return;
    for (int i = 0; i < List_VAR_Kategorie->ListCount(); ++i) {
        if (List_VAR_Kategorie->List(i) == kategorie) {
            List_VAR_Kategorie->setListIndex(i);
            return;
        }
    }
}

void Kassenbon::menue_kategorie_waehlen(const QString &kategorie)
{
    menue_kategorie = kategorie;
    cmd_feld_erzeugen_Click();
}

// The menu opens at the mouse pointer. popup() returns at once, so the choice arrives later
// through the triggered handlers of the entries.
void Kassenbon::OpenContextMenu(QWidget *form, QMenu *menu)
{
    menu->popup(form->mapToGlobal(form->mapFromGlobal(QCursor::pos())));
}

bool Kassenbon::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonPress) {
        for (richtext::RichTextBox *b : {ser_Druckausgabe1, ser_Druckausgabe2, ser_Druckausgabe3}) {
            if (objekt == b->viewport())
                teil_MouseDown(b,
                               static_cast<QMouseEvent *>(ereignis)->button() == Qt::RightButton);
        }
    }
    // The press is only observed and goes on to the base class, so the box can still place its
    // cursor or start a selection.
    return forms::Form::eventFilter(objekt, ereignis);
}

// The footer is the fall-through result, so the function returns a box for whatever value it is
// given.
richtext::RichTextBox *Kassenbon::box(bonvorlage::Teil teil) const
{
    switch (teil) {
    case bonvorlage::Teil::kopf:
        return ser_Druckausgabe1;
    case bonvorlage::Teil::mitte:
        return ser_Druckausgabe2;
    case bonvorlage::Teil::fuss:
        break;
    }
    return ser_Druckausgabe3;
}

// Reverse of box(), by object name. An empty or unknown name gives no part, which callers must
// check before they use the result.
std::optional<bonvorlage::Teil> Kassenbon::teil_von(const QString &name) const
{
    if (name == ser_Druckausgabe1->objectName())
        return bonvorlage::Teil::kopf;
    if (name == ser_Druckausgabe2->objectName())
        return bonvorlage::Teil::mitte;
    if (name == ser_Druckausgabe3->objectName())
        return bonvorlage::Teil::fuss;
    return std::nullopt;
}
