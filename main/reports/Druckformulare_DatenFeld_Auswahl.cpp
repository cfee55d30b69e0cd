/*
 * Lets the user edit one column of a print form at a time, writing every change into the editor
 * object handed to oeffnen(). That call stores the editor and the column number, which the other
 * methods read, and then fills the controls. Width changes, from the keyboard or the buttons, pass
 * through the text box and its change handler, so the limit is applied in one place. Heading and
 * data field are taken over together, on a list choice, a click into the heading or the save
 * button. When the owner window is destroyed the editor pointer is dropped and the window unloads.
 */
#include "main/reports/Druckformulare_DatenFeld_Auswahl.h"

#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/mdihost.h"
#include "platform/text/vb.h"

#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

using spaltenwahl::Kasten;

// Picture_Spalten_Edit has to be created first because it is the parent of the controls for data
// field and heading. Disabling it blocks them as a group, while the width controls sit directly on
// the window and stay usable. Qt deletes the children together with their parents.
Druckformulare_DatenFeld_Auswahl::Druckformulare_DatenFeld_Auswahl()
    : Picture_Spalten_Edit(new QWidget(this))
    , Label_Auswahl(new QLabel(QStringLiteral("Auswahl Datenfeld für aktuelle Spalte:"),
                               Picture_Spalten_Edit))
    , Artikel_KZ(new forms::ComboBox(Picture_Spalten_Edit))
    , Label_Ueberschrift(new QLabel(QStringLiteral("Spaltenüberschrift"), Picture_Spalten_Edit))
    , Label_Artikel_KZ(new QLineEdit(Picture_Spalten_Edit))
    , Label_Breite(new QLabel(QStringLiteral("Breite der Spalte:"), this))
    , txt_breite(new QLineEdit(QStringLiteral("1500"), this))
    , lbl_Hinweis(new QLabel(QStringLiteral("--:"), this))
    , cmd_kleiner(new QPushButton(QStringLiteral("kleiner"), this))
    , cmd_groesser(new QPushButton(QStringLiteral("größer"), this))
    , cmd_auto_breite(new QPushButton(QStringLiteral("automatisch anpassen"), this))
    , cmd_SPEICHERN_exit(new QPushButton(this))
{
    // A window of its own above all others, without caption and task-bar button.
    setMdiChild(false);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString());
    // The object names are UTF-8 because one of them contains an umlaut: the member cmd_groesser
    // is named cmd_größer.
    const std::initializer_list<std::pair<QWidget *, const char *>> namen = {
        {Picture_Spalten_Edit, "Picture_Spalten_Edit"},
        {Label_Auswahl, "Label_Auswahl"},
        {Artikel_KZ, "Artikel_KZ"},
        {Label_Ueberschrift, "Label_Ueberschrift"},
        {Label_Artikel_KZ, "Label_Artikel_KZ"},
        {Label_Breite, "Label_Breite"},
        {txt_breite, "txt_breite"},
        {lbl_Hinweis, "lbl_Hinweis"},
        {cmd_kleiner, "cmd_kleiner"},
        {cmd_groesser, "cmd_größer"},
        {cmd_auto_breite, "cmd_auto_breite"},
        {cmd_SPEICHERN_exit, "cmd_SPEICHERN_exit"}};
    for (const auto &[w, name] : namen)
        w->setObjectName(QString::fromUtf8(name));

    lbl_Hinweis->setWordWrap(true);
    lbl_Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_Hinweis->setGeometry(forms::twipsRect(120, 60, 5040, 690));
    Picture_Spalten_Edit->setGeometry(forms::twipsRect(120, 780, 5040, 1260));
    Label_Auswahl->setGeometry(forms::twipsRect(0, 0, 5040, 255));
    Artikel_KZ->setEditable(true);
    // A typed data field is accepted as text but does not become an entry of the list.
    Artikel_KZ->setInsertPolicy(QComboBox::NoInsert);
    Artikel_KZ->setToolTip(QStringLiteral("Datenauswahl für die aktuelle Spalte beim Ausdruck"));
    Artikel_KZ->setGeometry(forms::twipsRect(0, 255, 5040, 315));
    Label_Ueberschrift->setGeometry(forms::twipsRect(0, 660, 5040, 255));
    Label_Artikel_KZ->setToolTip(
        QStringLiteral("Hier Bezeichnung der Spalte eingeben. Veränderung der Spaltenlänge und "
                       "der Position mit der Maus."));
    Label_Artikel_KZ->setGeometry(forms::twipsRect(0, 915, 5040, 315));
    Label_Breite->setGeometry(forms::twipsRect(120, 2190, 1680, 255));
    // A width is a whole number of twips: letters are not taken.
    txt_breite->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    txt_breite->setGeometry(forms::twipsRect(1860, 2160, 960, 315));
    cmd_kleiner->setGeometry(forms::twipsRect(120, 2580, 1140, 375));
    cmd_groesser->setGeometry(forms::twipsRect(1320, 2580, 1140, 375));
    cmd_auto_breite->setGeometry(forms::twipsRect(2520, 2580, 2040, 375));
    cmd_SPEICHERN_exit->setToolTip(QStringLiteral("Speichern und Fenster schließen"));
    cmd_SPEICHERN_exit->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmd_SPEICHERN_exit->setGeometry(forms::twipsRect(4620, 2520, 540, 495));
    resize(forms::twipsRect(0, 0, 5280, 3120).size());
    setFixedSize(size());

    forms::onClick(Artikel_KZ, this, [this] {
        // An index below zero means that no entry is chosen, so there is nothing to take over.
        if (Artikel_KZ->ListIndex() >= 0)
            spalte_uebernehmen();
    });
    // QLineEdit has no click signal, so eventFilter() watches for the mouse press.
    Label_Artikel_KZ->installEventFilter(this);
    // Connected after the start text "1500" was set in the initialiser list, so that text is not
    // treated as a change.
    forms::onChange(txt_breite, this, [this] { txt_breite_Change(); });
    forms::onClick(cmd_kleiner, this, [this] { cmd_kleiner_Click(); });
    forms::onClick(cmd_groesser, this, [this] { cmd_groesser_Click(); });
    forms::onClick(cmd_auto_breite, this, [this] { cmd_auto_breite_Click(); });
    forms::onClick(cmd_SPEICHERN_exit, this, [this] { cmd_SPEICHERN_exit_Click(); });
}

Druckformulare_DatenFeld_Auswahl::~Druckformulare_DatenFeld_Auswahl() = default;

void Druckformulare_DatenFeld_Auswahl::Form_Load()
{
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
}

void Druckformulare_DatenFeld_Auswahl::oeffnen(spaltenwahl::Layouteditor &editor, QWidget *besitzer,
                                               int spalte)
{
    // A plain pointer that does not own the editor. The destroyed handler below clears it, and the
    // other methods test it before use.
    editor_ = &editor;
    // Reconnecting only for a different owner keeps repeated openings from piling up handlers. On
    // the first call the stored connection is empty, and disconnect then does nothing.
    if (besitzer != besitzer_) {
        disconnect(besitzer_weg_);
        besitzer_ = besitzer;
        if (besitzer)
            besitzer_weg_ = connect(besitzer, &QObject::destroyed, this, [this] {
                // Cleared before unloading, so that nothing running during Unload() can reach the
                // editor of a destroyed window.
                editor_ = nullptr;
                Unload();
            });
    }
    editor.nach_vorne(spalte);
    // Must be set before the controls are filled: setting the width text runs txt_breite_Change(),
    // which writes to column feld_Nr.
    feld_Nr = spalte;
    spaltenbezeichnungen_laden(editor.druckformular());
    check_eingabe_erlaubnis();
    // Only the first opening with an owner places the window; later ones leave it where the user
    // moved it.
    if (!platziert_ && besitzer) {
        platzieren(*besitzer);
        platziert_ = true;
    }
    Show();
    // A full-width row has no heading: the width box shows its data-field box's width.
    const Kasten breite_von =
        editor.vorhanden(Kasten::Titel, spalte) ? Kasten::Titel : Kasten::Feld;
    if (editor.vorhanden(breite_von, spalte))
        txt_breite->setText(QString::number(editor.breite(breite_von, spalte)));
    // Without a heading box the field is emptied, or it would still show the heading of the column
    // opened before.
    Label_Artikel_KZ->setText(
        editor.vorhanden(Kasten::Titel, spalte) ? editor.text(Kasten::Titel, spalte) : QString());
    if (editor.vorhanden(Kasten::Feld, spalte))
        Artikel_KZ->setEditText(editor.text(Kasten::Feld, spalte));
}

void Druckformulare_DatenFeld_Auswahl::platzieren(const QWidget &besitzer)
{
    // Half-way across the settings window, a little above its middle.
    const QPoint oben_links = besitzer.mapToGlobal(QPoint(0, 0));
    // The lower bound of 0 keeps the window from starting above the top of the screen coordinates
    // when the owner sits high or is small.
    move(oben_links.x() + besitzer.width() / 2,
         std::max(0, oben_links.y() + besitzer.height() / 2 - forms::twips(2300)));
}

void Druckformulare_DatenFeld_Auswahl::spaltenbezeichnungen_laden(const QString &druckformular)
{
    // Emptied first, because every opening loads the list again and would otherwise double the
    // entries.
    Artikel_KZ->Clear();
    for (const QString &name : spaltenwahl::spaltenbezeichnungen(druckformular))
        Artikel_KZ->AddItem(name);
}

void Druckformulare_DatenFeld_Auswahl::check_eingabe_erlaubnis()
{
    // Starts from the permitted state, since an earlier column may have left the controls
    // disabled. Without an editor nothing is blocked.
    lbl_Hinweis->setText(hinweis_erlaubt);
    Picture_Spalten_Edit->setEnabled(true);
    if (!editor_ || spaltenwahl::eingabe_erlaubt(*editor_, feld_Nr))
        return;
    lbl_Hinweis->setText(hinweis_gesperrt);
    Artikel_KZ->setEditText(QString());
    Label_Artikel_KZ->clear();
    Picture_Spalten_Edit->setEnabled(false);
}

void Druckformulare_DatenFeld_Auswahl::spalte_uebernehmen()
{
    // Passes heading and data field in one call, so whichever control triggers it, the other one's
    // current text is written as well.
    if (editor_)
        spaltenwahl::uebernehmen(*editor_, feld_Nr, Label_Artikel_KZ->text(),
                                 Artikel_KZ->currentText());
}

void Druckformulare_DatenFeld_Auswahl::txt_breite_Change()
{
    const double wert = text::Val(txt_breite->text());
    const int breite = spaltenwahl::breite_begrenzt(wert);
    // A value below the limit is replaced in the box, and setting the text runs this method again
    // with the corrected number. The early return leaves applying the width to that second run.
    if (wert < breite) {
        txt_breite->setText(QString::number(breite)); // runs this once more
        return;
    }
    if (editor_)
        spaltenwahl::breite_anwenden(*editor_, feld_Nr, breite);
}

void Druckformulare_DatenFeld_Auswahl::cmd_kleiner_Click()
{
    // The editor is not called here. The new text triggers txt_breite_Change(), which applies the
    // width and raises it again if the step went below the limit.
    txt_breite->setText(QString::number(text::Val(txt_breite->text()) - spaltenwahl::schritt));
}

void Druckformulare_DatenFeld_Auswahl::cmd_groesser_Click()
{
    txt_breite->setText(QString::number(text::Val(txt_breite->text()) + spaltenwahl::schritt));
}

void Druckformulare_DatenFeld_Auswahl::cmd_auto_breite_Click()
{
    if (!editor_)
        return;
    // Without a fitted width the box and the column keep their values.
    if (const auto breite = spaltenwahl::anpassen(*editor_, feld_Nr))
        txt_breite->setText(QString::number(*breite));
}

void Druckformulare_DatenFeld_Auswahl::cmd_SPEICHERN_exit_Click()
{
    // Comes before Unload() because it picks up a typed data field or heading that no click has
    // taken over yet.
    spalte_uebernehmen();
    Unload();
}

bool Druckformulare_DatenFeld_Auswahl::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the heading takes the column over with the heading typed so far.
    if (watched == Label_Artikel_KZ && event->type() == QEvent::MouseButtonPress)
        forms::guarded(fenstername, [this] { spalte_uebernehmen(); });
    // The event is passed on rather than consumed, so the click still sets the cursor in the
    // heading.
    return forms::Form::eventFilter(watched, event);
}
