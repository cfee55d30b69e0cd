/*
 * Lets the user choose and order the columns of a list view. The left list holds the table's
 * columns, the right one the chosen columns; the right list is itself the working state, and the
 * buttons change nothing else. The left list is filled first, because stored names are checked
 * against it. Saving joins the right list with commas into one configuration value. Tabelle,
 * Formular and VorschautabelleObjekt must be set before Form_Load runs, as
 * eigene_ansicht_editor_laden does.
 */
#include "main/articles/eigene_Ansicht_Editor.h"

#include "main/articles/listenansichten.h"
#include "main/core/auswahllisten.h"
#include "main/core/einstellungen.h"
#include "platform/forms/mdihost.h"

#include <QPointer>
#include <QStyle>

namespace ansichtseditor_intern {

// Hands back the pointer it was given, typed as before, so a widget can be created and named
// within the constructor's initializer list.
template<class T> T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace ansichtseditor_intern

namespace aei = ansichtseditor_intern;

eigene_Ansicht_Editor::eigene_Ansicht_Editor()
    : lbl_verfuegbar(new QLabel(QStringLiteral("verfügbare Felder"), this))
    , lbl_angezeigt(new QLabel(QStringLiteral("angezeigte Felder"), this))
    , Combo_spalte(aei::benannt(new forms::ListBox(this), "Combo_spalte"))
    , List_uebernommene_Felder(aei::benannt(new forms::ListBox(this), "List_uebernommene_Felder"))
    , cmd_uebernehme_Feld(aei::benannt(new QPushButton(this), "cmd_uebernehme_Feld"))
    , cmd_entferne_Feld(aei::benannt(new QPushButton(this), "cmd_entferne_Feld"))
    , cmd_artikel_loeschen(aei::benannt(new QPushButton(this), "cmd_artikel_loeschen"))
    , cmd_schiebe_hoch(aei::benannt(new QPushButton(this), "cmd_schiebe_hoch"))
    , cmd_schiebe_runter(aei::benannt(new QPushButton(this), "cmd_schiebe_runter"))
    , cmd_SPEICHERN_exit(aei::benannt(new QPushButton(this), "cmd_SPEICHERN_exit"))
{
    setObjectName(QStringLiteral("eigene_Ansicht_Editor"));
    setWindowTitle(QStringLiteral("eigene Tabellenvorschau editieren"));
    // 8700 x 4335 twips outside, less the frame.
    setFixedSize(forms::twips(8580), forms::twips(3885));
    lbl_verfuegbar->setObjectName(QStringLiteral("lbl_verfuegbar"));
    lbl_verfuegbar->setGeometry(forms::twipsRect(120, 120, 3300, 255));
    Combo_spalte->setGeometry(forms::twipsRect(120, 420, 3300, 3300));
    lbl_angezeigt->setObjectName(QStringLiteral("lbl_angezeigt"));
    lbl_angezeigt->setGeometry(forms::twipsRect(4260, 120, 3300, 255));
    List_uebernommene_Felder->setGeometry(forms::twipsRect(4260, 420, 3300, 3300));

    // One row per button. The rectangles are x, y, width and height in twips, not pixels, and are
    // converted in the loop below.
    const struct
    {
        QPushButton *knopf;
        QStyle::StandardPixmap bild;
        QRect ort;
        const char *tipp;
    } knoepfe[] = {
        {cmd_uebernehme_Feld, QStyle::SP_ArrowRight, {3540, 1320, 600, 450}, "Feld übernehmen"},
        {cmd_entferne_Feld, QStyle::SP_ArrowLeft, {3540, 1890, 600, 450}, "Feld entfernen"},
        {cmd_schiebe_hoch,
         QStyle::SP_ArrowUp,
         {7680, 420, 780, 450},
         "Eintrag eine Zeile nach oben verschieben"},
        {cmd_schiebe_runter,
         QStyle::SP_ArrowDown,
         {7680, 930, 780, 450},
         "Eintrag eine Zeile nach unten verschieben"},
        {cmd_artikel_loeschen, QStyle::SP_TrashIcon, {7680, 1560, 780, 450}, "Feld entfernen"},
        {cmd_SPEICHERN_exit,
         QStyle::SP_DialogSaveButton,
         {7680, 3270, 780, 450},
         "Speichern und Fenster schließen"},
    };
    for (const auto &k : knoepfe) {
        k.knopf->setIcon(style()->standardIcon(k.bild));
        k.knopf->setGeometry(forms::twipsRect(k.ort.x(), k.ort.y(), k.ort.width(), k.ort.height()));
        // The tips contain umlauts and "ß", so the bytes are read as UTF-8.
        k.knopf->setToolTip(QString::fromUtf8(k.tipp));
    }

    forms::onClick(cmd_uebernehme_Feld, this, [this] { cmd_uebernehme_Feld_Click(); });
    forms::on(Combo_spalte, &forms::ListBox::DblClick, this,
              [this] { cmd_uebernehme_Feld_Click(); });
    forms::onClick(cmd_entferne_Feld, this, [this] { cmd_entferne_Feld_Click(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_entferne_Feld_Click(); });
    // Key 46 takes the same path as both remove buttons; without a selected entry the handler does
    // nothing.
    forms::on(List_uebernommene_Felder, &forms::ListBox::KeyUp, this, [this](int &taste, int) {
        if (taste == 46)
            cmd_entferne_Feld_Click();
    });
    forms::onClick(cmd_schiebe_hoch, this, [this] { cmd_schiebe_hoch_Click(); });
    forms::onClick(cmd_schiebe_runter, this, [this] { cmd_schiebe_runter_Click(); });
    forms::onClick(cmd_SPEICHERN_exit, this, [this] { cmd_SPEICHERN_exit_Click(); });
}

void eigene_Ansicht_Editor::Form_Load()
{
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
    // Must come before felder_liste_laden: with an empty left list spalte() finds no name, and
    // every stored column would be left out.
    if (!Tabelle.isEmpty())
        Public::spalten_liste_laden(*Combo_spalte, Tabelle);
    felder_liste_laden();
}

// Centres the window on the first activation only; later ones leave it where the user has moved
// it.
void eigene_Ansicht_Editor::Form_Activate()
{
    // A modal window stands over the main window, not in a corner of the screen.
    if (zentriert_ || !isWindow())
        return;
    zentriert_ = true;
    // move() takes the top left corner, hence half the size is subtracted: centre (960, 540) and a
    // window of 400 x 200 give (760, 440).
    if (forms::MdiHost *haupt = forms::mdiHost())
        move(haupt->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Returns the table's own spelling, so a stored "ean" becomes "EAN"; empty when the table has no
// such column.
QString eigene_Ansicht_Editor::spalte(const QString &name) const
{
    for (int i = 0; i < Combo_spalte->ListCount(); ++i) {
        if (Combo_spalte->List(i).compare(name, Qt::CaseInsensitive) == 0)
            return Combo_spalte->List(i);
    }
    return {};
}

void eigene_Ansicht_Editor::felder_liste_laden()
{
    // Cleared before the check for missing names, so an editor without Formular or
    // VorschautabelleObjekt shows an empty list and not an old one.
    List_uebernommene_Felder->Clear();
    if (Formular.isEmpty() || VorschautabelleObjekt.isEmpty())
        return;
    const QString gespeichert =
        Public::config_db_lesen(Formular, VorschautabelleObjekt, QStringLiteral("Felder"));
    QStringList gezeigt;
    // With the columns ID, EAN and VK in the table, "EAN,,ean,ID,VK" gives EAN and VK: the empty
    // part is skipped, "ean" is a repeat and ID is left out. Parts are not trimmed, so a blank
    // after a comma makes the name unknown.
    for (const QString &teil : gespeichert.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A stored name the table lacks never reaches the list again; nor does a second ID.
        const QString name = spalte(teil);
        // contains() compares case, which is enough here because name already has the table's
        // spelling.
        if (name.isEmpty() || name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
            || gezeigt.contains(name)) {
            // Only a log entry: the stored value keeps the dropped name until the user saves.
            qWarning().noquote() << "eigene_Ansicht_Editor:" << Formular << VorschautabelleObjekt
                                 << "nennt die Spalte" << teil
                                 << "- nicht in der Tabelle oder doppelt, ausgelassen";
            continue;
        }
        gezeigt << name;
        List_uebernommene_Felder->AddItem(name);
    }
}

void eigene_Ansicht_Editor::cmd_uebernehme_Feld_Click()
{
    const int gewaehlt = Combo_spalte->ListIndex();
    if (gewaehlt < 0)
        return;
    const QString name = Combo_spalte->List(gewaehlt);
    // The list window shows ID first by itself.
    if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return;
    for (int i = 0; i < List_uebernommene_Felder->ListCount(); ++i) {
        // An exact comparison suffices, since both lists hold names in the table's spelling.
        if (List_uebernommene_Felder->List(i) == name) {
            forms::MsgBox(QStringLiteral("Es dürfen keine Felder doppelt verwendet werden!"),
                          forms::vbExclamation);
            return;
        }
    }
    List_uebernommene_Felder->AddItem(name);
}

void eigene_Ansicht_Editor::cmd_entferne_Feld_Click()
{
    const int gewaehlt = List_uebernommene_Felder->ListIndex();
    if (gewaehlt < 0)
        return;
    List_uebernommene_Felder->RemoveItem(gewaehlt);
    // With the selection cleared, a second click removes nothing until the user has picked another
    // entry.
    List_uebernommene_Felder->setListIndex(-1);
}

// Both indexes must be valid; the two callers check that. Of EAN, VK, Bestand, moving entry 2 to 1
// leaves EAN, Bestand, VK with entry 1 selected. The selection follows the moved name, so repeated
// clicks carry it further.
void eigene_Ansicht_Editor::tauschen(int von, int nach)
{
    // Both texts are read before either is written, or one name would be lost.
    const QString a = List_uebernommene_Felder->List(von);
    const QString b = List_uebernommene_Felder->List(nach);
    List_uebernommene_Felder->item(von)->setText(b);
    List_uebernommene_Felder->item(nach)->setText(a);
    List_uebernommene_Felder->setListIndex(nach);
}

void eigene_Ansicht_Editor::cmd_schiebe_hoch_Click()
{
    const int gewaehlt = List_uebernommene_Felder->ListIndex();
    // Leaves out the first entry and also -1, no selection.
    if (gewaehlt > 0)
        tauschen(gewaehlt, gewaehlt - 1);
}

void eigene_Ansicht_Editor::cmd_schiebe_runter_Click()
{
    const int gewaehlt = List_uebernommene_Felder->ListIndex();
    // The test for >= 0 is needed: -1 is also below the last index and would be swapped with entry
    // 0.
    if (gewaehlt >= 0 && gewaehlt < List_uebernommene_Felder->ListCount() - 1)
        tauschen(gewaehlt, gewaehlt + 1);
}

void eigene_Ansicht_Editor::cmd_SPEICHERN_exit_Click()
{
    QStringList felder;
    for (int i = 0; i < List_uebernommene_Felder->ListCount(); ++i)
        felder << List_uebernommene_Felder->List(i);
    const QString wert = felder.join(QLatin1Char(','));
    // The commas count too: "EAN,VK" has 6 characters. The check stands before the write, so a
    // list that is too long leaves the stored one as it was and the window open for changes.
    if (wert.size() > hoechstlaenge) {
        // The database would cut the list in the middle of a name.
        forms::MsgBox(QStringLiteral("Die gewählten Felder sind zusammen länger als %1 Zeichen "
                                     "und können so nicht gespeichert werden. Bitte entfernen "
                                     "Sie einige Felder.")
                          .arg(hoechstlaenge),
                      forms::vbExclamation);
        return;
    }
    // Without the table's columns nothing was shown, so nothing is stored over the old list.
    if (!Formular.isEmpty() && !VorschautabelleObjekt.isEmpty() && Combo_spalte->ListCount() > 0)
        Public::config_db_speichern(Formular, VorschautabelleObjekt, QStringLiteral("Felder"),
                                    wert);
    // Reached even when nothing was stored: only the length check above keeps the window open.
    Hide();
    forms::DoEvents();
    Unload();
    forms::DoEvents();
}

namespace artikel {

// The three names are set before Load, because Form_Load reads them. The editor comes back loaded
// but not shown; showing and unloading it is up to the caller.
eigene_Ansicht_Editor *eigene_ansicht_editor_laden()
{
    auto *editor = new eigene_Ansicht_Editor;
    editor->Tabelle = QStringLiteral("Artikel");
    editor->VorschautabelleObjekt = eigene_ansicht_objekt();
    editor->Formular = fenster_artikelverwaltung;
    editor->Load();
    return editor;
}

void eigene_ansicht_bearbeiten()
{
    // A QPointer turns null when the window is deleted while it is shown, so the check after Show
    // does not touch a dead object. After a save the window is already unloaded and isLoaded()
    // keeps it from being unloaded twice.
    QPointer<eigene_Ansicht_Editor> editor = eigene_ansicht_editor_laden();
    editor->Show(forms::vbModal);
    // Closed in another way than by saving: nothing is kept.
    if (editor && editor->isLoaded())
        editor->Unload();
}

} // namespace artikel
