// The letter editor's templates: the strip with the template choice, the template menu, loading
// and saving from and to files or Default_texte.

#include "main/core/dateidialoge.h"
#include "main/core/formhilfen.h"
#include "main/letters/TextEditor.h"
#include "main/letters/briefablage.h"
#include "main/letters/textvorlagen.h"
#include "main/schema/programmversion.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace tv = textvorlagen;

namespace {

// The icon is used only when the text is empty, so the callers with "..." pass SP_CustomBase
// merely to fill the parameter. The geometry is in twips within the strip, and the callers' left
// edges lie 435 apart (2730, 3165, 3600, 4035): 405 for the button and a gap of 30.
QPushButton *kleiner_knopf(QWidget *eltern, const char *name, const QString &text,
                           const QString &tipp, int links, QStyle::StandardPixmap bild)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    k->setToolTip(tipp);
    if (text.isEmpty())
        k->setIcon(QApplication::style()->standardIcon(bild));
    k->setGeometry(forms::twipsRect(links, 30, 405, 375));
    return k;
}

// Keys of the type-ahead list: Enter takes the entry, Backspace goes back to the combo.
class Listentasten : public QObject
{
public:
    // The list is the parent, so the filter is deleted with it and the creator need not keep the
    // pointer.
    Listentasten(QListWidget *liste, std::function<void(int taste)> taste)
        : QObject(liste)
        , taste_(std::move(taste))
    {
        liste->installEventFilter(this);
    }

protected:
    // True swallows the key, so the list itself never reacts to Enter or Backspace. Every other
    // key, the arrows included, goes on to the list as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Backspace)
            return false;
        taste_(k);
        return true;
    }

private:
    std::function<void(int)> taste_;
};

} // namespace

// Builds the template menu, the strip and the type-ahead list once for the form. It must have run
// before the form watches any object, because eventFilter reads Mail_Combo_Vorlage without a null
// check, and before the methods that set the marks or fill the combo.
void TextEditor::vorlagen_einbauen(QMenu *menue)
{
    menue->setObjectName(QStringLiteral("Mnu_Textvorlage"));
    // The inner lambda copies the member pointer, as it runs long after this helper has returned.
    // With the form as context, the connection ends when the form is destroyed.
    const auto eintrag = [&](QMenu *m, const char *name, const QString &text,
                             void (TextEditor::*schritt)()) {
        QAction *a = m->addAction(text, this, [this, schritt] { (this->*schritt)(); });
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    eintrag(menue, "Mnu_externe_Vorlage_oeffnen", QStringLiteral("externe Vorlage öffnen"),
            &TextEditor::externe_vorlage_oeffnen);
    eintrag(menue, "Mnu_Vorlage_speichern", QStringLiteral("Vorlage speichern"),
            &TextEditor::vorlage_speichern);
    eintrag(menue, "Mnu_Vorlage_speichern_unter", QStringLiteral("Vorlage speichern unter..."),
            &TextEditor::vorlage_speichern_unter);
    menue->addSeparator();
    eintrag(menue, "Mnu_Vorlage_loeschen", QStringLiteral("Vorlage löschen"),
            &TextEditor::vorlage_loeschen);
    QMenu *quellen = menue->addMenu(QStringLiteral("Volage Quelle..."));
    quellen->setObjectName(QStringLiteral("mnu_Vorlage_quelle"));
    // The marks follow at the next Editor_Vorlagen_ansicht_setzen, not at the click.
    mnu_vorlageQuelle_Datei = quellen->addAction(QStringLiteral("Datei(Default)"), this,
                                                 [this] { Vorlage_Quelle = tv::quelle_datei; });
    mnu_vorlageQuelle_Datei->setObjectName(QStringLiteral("mnu_vorlageQuelle_Datei"));
    mnu_VorlageQuelle_Datenbank = quellen->addAction(
        QStringLiteral("Datenbank"), this, [this] { Vorlage_Quelle = tv::quelle_datenbank; });
    mnu_VorlageQuelle_Datenbank->setObjectName(QStringLiteral("mnu_VorlageQuelle_Datenbank"));
    // Qt toggles a checkable action by itself when it is clicked. The second handler sets both
    // marks back to what the strip shows: with the strip in view, a click on "Datenbank" changes
    // Vorlage_Quelle, but "Datei" keeps its mark. The new source still counts at once for the next
    // load or save. isHidden is used because it does not depend on whether the form itself is on
    // screen.
    for (QAction *a : {mnu_vorlageQuelle_Datei, mnu_VorlageQuelle_Datenbank}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this] {
            mnu_vorlageQuelle_Datei->setChecked(!Picture_Vorlage_Auswahl->isHidden());
            mnu_VorlageQuelle_Datenbank->setChecked(Picture_Vorlage_Auswahl->isHidden());
        });
    }

    Picture_Vorlage_Auswahl = new QWidget(this);
    Picture_Vorlage_Auswahl->setObjectName(QStringLiteral("Picture_Vorlage_Auswahl"));
    Picture_Vorlage_Auswahl->setGeometry(forms::twipsRect(6600, 1290, 4500, 450));
    Mail_Combo_Vorlage = new QComboBox(Picture_Vorlage_Auswahl);
    Mail_Combo_Vorlage->setObjectName(QStringLiteral("Mail_Combo_Vorlage"));
    Mail_Combo_Vorlage->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the combo as an entry that has no stored
    // template behind it.
    Mail_Combo_Vorlage->setInsertPolicy(QComboBox::NoInsert);
    Mail_Combo_Vorlage->setToolTip(QStringLiteral("vorhandene Textvorlage auswählen..."));
    Mail_Combo_Vorlage->setGeometry(forms::twipsRect(0, 30, 2700, 375));
    Text_Vorlagen_Liste =
        kleiner_knopf(Picture_Vorlage_Auswahl, "Text_Vorlagen_Liste", QStringLiteral("..."),
                      QStringLiteral("Liste neu einlesen"), 2730, QStyle::SP_CustomBase);
    cmd_vorlage_laden =
        kleiner_knopf(Picture_Vorlage_Auswahl, "cmd_vorlage_laden", QString(),
                      QStringLiteral("Vorlage neu laden"), 3165, QStyle::SP_BrowserReload);
    vorl_oeffnen =
        kleiner_knopf(Picture_Vorlage_Auswahl, "vorl_öffnen", QStringLiteral("..."),
                      QStringLiteral("weitere Vorlagen..."), 3600, QStyle::SP_CustomBase);
    cmd_SPEICHERN = kleiner_knopf(
        Picture_Vorlage_Auswahl, "cmd_SPEICHERN", QString(),
        QStringLiteral("Den aktuellen Text als Text VORLAGE speichern um diesem später schnell "
                       "wieder verwenden zu können."),
        4035, QStyle::SP_DialogSaveButton);
    // A child of the form and not of the strip, which is only 450 twips high and would clip it.
    // The start position is directly below the strip: 1290 + 450 = 1740.
    List_textvorlage = new QListWidget(this);
    List_textvorlage->setObjectName(QStringLiteral("List_textvorlage"));
    List_textvorlage->setGeometry(forms::twipsRect(6600, 1740, 2700, 1500));
    List_textvorlage->hide();

    connect(Text_Vorlagen_Liste, &QPushButton::clicked, this, [this] { vorlagenliste_fuellen(); });
    connect(cmd_vorlage_laden, &QPushButton::clicked, this, [this] { Mail_Combo_Vorlage_Click(); });
    connect(vorl_oeffnen, &QPushButton::clicked, this, [this] { externe_vorlage_oeffnen(); });
    connect(cmd_SPEICHERN, &QPushButton::clicked, this, [this] { vorlage_speichern(); });
    // activated and textEdited come only from the user's action. Filling the combo or calling
    // setEditText in code therefore neither loads a template over the letter nor opens the
    // type-ahead list; code that wants the template loaded calls Mail_Combo_Vorlage_Click itself.
    connect(Mail_Combo_Vorlage, &QComboBox::activated, this,
            [this] { Mail_Combo_Vorlage_Click(); });
    connect(Mail_Combo_Vorlage->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { vorlage_tippen(t); });
    // The entry's text has to be in the combo before the load, since Mail_Combo_Vorlage_Click
    // reads its name from there. Without a current row nothing happens.
    const auto uebernehmen = [this] {
        if (QListWidgetItem *i = List_textvorlage->currentItem()) {
            Mail_Combo_Vorlage->setEditText(i->text());
            List_textvorlage->hide();
            Mail_Combo_Vorlage_Click();
        }
    };
    connect(List_textvorlage, &QListWidget::itemClicked, this, uebernehmen);
    new Listentasten(List_textvorlage, [this, uebernehmen](int taste) {
        if (taste == Qt::Key_Backspace) {
            List_textvorlage->hide();
            Mail_Combo_Vorlage->setFocus();
            // Puts the cursor behind the text without selecting it, so typing goes on there
            // instead of replacing the text. The Backspace that led here was swallowed and deletes
            // no character.
            Mail_Combo_Vorlage->lineEdit()->end(false);
        } else {
            uebernehmen();
        }
    });
    Mail_Combo_Vorlage->lineEdit()->installEventFilter(this);
}

// Rebuilds the suggestions at each change of the typed text, from the entries the combo holds at
// that moment; neither files nor database are read. A match may lie anywhere in the entry and
// ignores case: "mahn" finds "2. Mahnung.vor".
void TextEditor::vorlage_tippen(const QString &text)
{
    List_textvorlage->clear();
    List_textvorlage->hide();
    if (text.isEmpty())
        return;
    // Row 0 is never suggested. When the list could not be read, the combo holds just the entry
    // tv::keine in that row, and typing offers nothing.
    for (int i = 1; i < Mail_Combo_Vorlage->count(); ++i) {
        const QString e = Mail_Combo_Vorlage->itemText(i);
        if (e.contains(text, Qt::CaseInsensitive))
            List_textvorlage->addItem(e);
    }
    if (List_textvorlage->count() == 0)
        return;
    // Worked out anew each time because anordnen can move the strip. The combo's x counts from the
    // strip and the list's from the form, hence the sum. QRect::bottom() is the last row inside: a
    // strip at y 100 with height 30 gives 129, so the list starts at 130.
    List_textvorlage->setGeometry(Picture_Vorlage_Auswahl->x() + Mail_Combo_Vorlage->x(),
                                  Picture_Vorlage_Auswahl->geometry().bottom() + 1,
                                  Mail_Combo_Vorlage->width(), List_textvorlage->height());
    List_textvorlage->show();
    // Siblings created later or raised earlier would otherwise cover the list.
    List_textvorlage->raise();
}

// Handles the objects the form watches. ShowToParent and HideToParent are sent when the strip's
// own state changes, even while the form is not yet visible, so the layout is right before the
// first display.
bool TextEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Down, Up or Enter in the combo move into the type-ahead list while it shows.
    if (watched == Mail_Combo_Vorlage->lineEdit() && event->type() == QEvent::KeyPress
        && !List_textvorlage->isHidden()) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Down || k == Qt::Key_Up || k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The key is used up by the move itself: Enter here only selects the first suggestion,
            // and a second Enter, now seen by Listentasten, loads it. Passed on, the arrow keys
            // would change the combo's own entry instead.
            List_textvorlage->setFocus();
            List_textvorlage->setCurrentRow(0);
            return true;
        }
    }
    // Shown or hidden, by the template source or by an opener, the strip's row changes.
    if (watched == Picture_Vorlage_Auswahl
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        anordnen();
    // The variable panel can be moved aside with the mouse.
    if (watched == Picture_UEBERSICHT && event->type() == QEvent::MouseMove
        && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        Public::fenster_ziehen(Picture_UEBERSICHT);
        return true;
    }
    // The strip's show and hide events also arrive here after anordnen, as they are only observed
    // and not swallowed.
    return Form::eventFilter(watched, event);
}

// Stores the default in the member, so later direct comparisons of Vorlage_Quelle see it too. Any
// other value is returned unchanged; the callers therefore test for both known sources and load or
// save nothing for the rest.
QString TextEditor::quelle()
{
    if (Vorlage_Quelle.isEmpty())
        Vorlage_Quelle = tv::quelle_datei;
    return Vorlage_Quelle;
}

void TextEditor::Editor_Vorlagen_ansicht_setzen()
{
    // An unknown source leaves marks and strip as they were. The strip belongs to the file source
    // only, and the menu's click handler reads the source back from its visibility, so the two
    // have to change together.
    const bool datei = Vorlage_Quelle == tv::quelle_datei;
    if (datei || Vorlage_Quelle == tv::quelle_datenbank) {
        mnu_vorlageQuelle_Datei->setChecked(datei);
        mnu_VorlageQuelle_Datenbank->setChecked(!datei);
        Picture_Vorlage_Auswahl->setVisible(datei);
    }
    vorlagenliste_fuellen();
}

// Refilling discards the text in the combo but leaves subject and body alone. A caller that wants
// a certain entry shown must set it afterwards.
void TextEditor::vorlagenliste_fuellen()
{
    const QString q = quelle();
    Mail_Combo_Vorlage->clear();
    if (q == tv::quelle_datei) {
        // Adding to an empty combo selects its first row, so the edit text is set after the
        // entries, not before.
        Mail_Combo_Vorlage->addItems(tv::datei_eintraege());
        Mail_Combo_Vorlage->setEditText(tv::keine);
        return;
    }
    if (q == tv::quelle_datenbank) {
        // The default is stored before the query because the recipient type is part of it and also
        // decides in vorlagen_person_id between supplier and customer.
        if (Vorlage_Empfaenger_Typ.isEmpty())
            Vorlage_Empfaenger_Typ = QStringLiteral("Kunde");
        const std::optional<QStringList> eintraege =
            tv::datenbank_eintraege(vorlagen_person_id(), Vorlage_Empfaenger_Typ);
        // No value means the entries could not be had: the combo then offers and shows only
        // tv::keine. A list, even an empty one, leaves the edit field blank.
        Mail_Combo_Vorlage->addItems(eintraege ? *eintraege : QStringList {tv::keine});
        Mail_Combo_Vorlage->setEditText(eintraege ? QString() : tv::keine);
        return;
    }
    Mail_Combo_Vorlage->addItem(tv::keine);
    Mail_Combo_Vorlage->setEditText(tv::keine);
}

std::optional<QString> TextEditor::vorlage_datei(const QString &eintrag)
{
    // The example lies in the program folder, so the template folder is not made for it. An empty
    // result tells the callers to neither load nor write.
    if (eintrag != tv::beispiel)
        tv::vorlagen_ordner_anlegen();
    return tv::vorlage_pfad(eintrag);
}

void TextEditor::vorlage_schreiben(const QString &pfad)
{
    // Success stays silent. The message also appears when only one of the two files failed, so the
    // other may already be written.
    if (!boxen_speichern(pfad))
        forms::MsgBox(QStringLiteral("Die Vorlage konnte nicht gespeichert werden."),
                      forms::vbExclamation, QStringLiteral("Speichern"));
}

// Treats the two boxes independently. An empty path skips its box, which externe_vorlage_oeffnen
// uses to keep the subject.
void TextEditor::boxen_laden(const QString &text_pfad, const QString &betreff_pfad)
{
    // A missing file leaves its box as it is.
    for (auto [box, datei] :
         {std::pair {txt_mail_textfeld, text_pfad}, std::pair {txt_mail_betreff, betreff_pfad}}) {
        if (datei.isEmpty() || !QFileInfo::exists(datei))
            continue;
        // Caught per file, so a body that cannot be read does not stop the subject from loading,
        // and no exception leaves the Qt slot that started the load.
        try {
            box->LoadFile(datei);
        } catch (const richtext::FileError &e) {
            qWarning().noquote() << "TextEditor: Vorlage nicht geladen -" << datei << e.what();
        }
    }
}

void TextEditor::Mail_Combo_Vorlage_Click()
{
    const QString eintrag = Mail_Combo_Vorlage->currentText();
    // Both boxes are emptied before the entry is looked at. Choosing tv::keine thus clears the
    // letter, and a template without a subject file ends with an empty subject rather than the one
    // of the template before.
    txt_mail_betreff->setText(QString());
    txt_mail_textfeld->setText(QString());
    if (eintrag == tv::keine)
        return;
    // This entry is a link and no template: after the notice the page opens through
    // desktop_oeffnen, which must be set by then, and the boxes stay empty. Without a base address
    // only the notice is shown.
    if (eintrag == tv::online) {
        forms::MsgBox(QStringLiteral("Es wird nun eine Verbindung über den Internet Explorer zum "
                                     "Web Site des Hersteller aufgebaut um weitere Beispiele für "
                                     "Textvorlagen anzuzeigen..."),
                      forms::vbInformation, QStringLiteral("Info"));
        if (!Datenbank_Update::Hersteller_URL.isEmpty())
            desktop_oeffnen(Datenbank_Update::Hersteller_URL
                            + QStringLiteral("/software/download/vexa/vorlagen/index.htm"));
        return;
    }
    const QString q = quelle();
    if (q == tv::quelle_datenbank) {
        // The combo's text is all there is to identify the record. If it gives no id, or the
        // record cannot be read, the boxes remain empty without a message.
        const qint64 id = tv::vorlage_id_ermitteln(eintrag);
        if (id == 0)
            return;
        if (const auto v = tv::datenbank_vorlage_lesen(id)) {
            txt_mail_textfeld->setText(v->mitteilung);
            txt_mail_betreff->setText(v->betreff);
        }
        return;
    }
    if (q != tv::quelle_datei)
        return;
    const std::optional<QString> pfad = vorlage_datei(eintrag);
    if (!pfad)
        return;
    DATEI_OEFFNEN = *pfad;
    DATEI_OEFFNEN_BETREFF = briefablage::betreff_pfad(*pfad);
    boxen_laden(DATEI_OEFFNEN, DATEI_OEFFNEN_BETREFF);
}

bool TextEditor::dateivorlage_laden(const QString &name)
{
    // The name is tested before it is joined to the folder, so one with path parts never reaches
    // the file lookup. On false the source, the combo and the boxes are unchanged.
    if (name == tv::beispiel || !briefablage::einfacher_dateiname(name)
        || !QFileInfo(tv::vorlagen_ordner() + name).isFile())
        return false;
    // Source and name come first because Mail_Combo_Vorlage_Click takes both from there, and
    // setEditText alone loads nothing.
    Vorlage_Quelle = tv::quelle_datei;
    Mail_Combo_Vorlage->setEditText(name);
    Mail_Combo_Vorlage_Click();
    return true;
}

namespace {

// A typed template name that names no plain file: the user is told, nothing is written.
bool dateiname_abgelehnt(const QString &name)
{
    // True means refused and already reported, so the callers just return.
    if (briefablage::einfacher_dateiname(name))
        return false;
    forms::MsgBox(QStringLiteral("Der Name \"") + name
                      + QStringLiteral("\" ist kein gültiger Vorlagenname. Bitte ohne \"/\", "
                                       "\"\\\", \"..\" und Platzhalterzeichen angeben."),
                  forms::vbExclamation, QStringLiteral("Vorlage speichern"));
    return true;
}

} // namespace

void TextEditor::vorlage_speichern()
{
    const QString eintrag = Mail_Combo_Vorlage->currentText();
    // Nothing is named that could be overwritten, so a name is asked for.
    if (eintrag.isEmpty() || eintrag == tv::keine) {
        vorlage_speichern_unter();
        return;
    }
    const QString q = quelle();
    if (q == tv::quelle_datenbank) {
        const qint64 id = tv::vorlage_id_ermitteln(eintrag);
        if (id == 0) {
            forms::MsgBox(QStringLiteral("Vorlage konnte nicht gespeichert werden (Datensatz ID "
                                         "konnte nicht ermittelt werden)"),
                          forms::vbExclamation, QStringLiteral("Speichern"));
            return;
        }
        // The record is found by its id and only texts and use are handed over; a new name needs
        // vorlage_speichern_unter.
        if (tv::datenbank_vorlage_speichern(
                id, {txt_mail_betreff->Text(), txt_mail_textfeld->Text()}, Vorlage_Verwendungsart))
            forms::MsgBox(QStringLiteral("Vorlage wurde gespeichert"), forms::vbInformation,
                          QStringLiteral("Speichern"));
        else
            forms::MsgBox(QStringLiteral("Die Vorlage konnte nicht gespeichert werden. Es wurde "
                                         "nichts geändert."),
                          forms::vbExclamation, QStringLiteral("Speichern"));
        return;
    }
    if (q != tv::quelle_datei)
        return;
    // The combo is editable, so the entry may be a typed name that is in no list. It is passed on
    // as typed, while vorlage_speichern_unter appends ".vor".
    if (eintrag != tv::beispiel && dateiname_abgelehnt(eintrag))
        return;
    if (const std::optional<QString> pfad = vorlage_datei(eintrag))
        vorlage_schreiben(*pfad);
}

void TextEditor::vorlage_speichern_unter()
{
    const QString name =
        forms::InputBox(QStringLiteral("Bitte geben Sie einen Namen für die Textvorlage an...\r\r"),
                        QStringLiteral("Vorlage speichern"), QStringLiteral("Neue_Textvorlage"));
    if (name.isEmpty())
        return;
    const QString q = quelle();
    if (q == tv::quelle_datenbank) {
        // A name that is too long is refused, not cut, and before any further question. size()
        // counts UTF-16 units, so a character outside the basic plane counts as two.
        if (name.size() > tv::name_laenge) {
            forms::MsgBox(QStringLiteral("Der Name der Vorlage darf höchstens %1 Zeichen lang "
                                         "sein. Bitte wählen Sie einen kürzeren Namen.")
                              .arg(tv::name_laenge),
                          forms::vbExclamation, QStringLiteral("Vorlage speichern"));
            return;
        }
        // Asked only while no use is set. The answer stays in the member and applies to later
        // saves as well; an empty one becomes "Rechnung", any other is taken as typed.
        if (Vorlage_Verwendungsart.isEmpty()) {
            const QString art = forms::InputBox(
                QStringLiteral("Bitte geben Sie eine Verwendungsart für die Textvorlage "
                               "an...\r\rSie müssen hier eine der folgenden Eingaben machen: "
                               "Rechnung oder Lieferschein oder Mahnung"),
                QStringLiteral("Verwendungsart auswählen"), QStringLiteral("Rechnung"));
            Vorlage_Verwendungsart = art.isEmpty() ? QStringLiteral("Rechnung") : art;
        }
        if (Vorlage_Empfaenger_Typ.isEmpty())
            Vorlage_Empfaenger_Typ = QStringLiteral("Kunde");
        // Read after the recipient type has its value, since that decides whose id it is. 0 makes
        // a general template, which the closing message tells apart.
        const qint64 kunde = vorlagen_person_id();
        const qint64 id = tv::datenbank_vorlage_anlegen(
            kunde, {txt_mail_betreff->Text(), txt_mail_textfeld->Text()}, name,
            Vorlage_Verwendungsart, Vorlage_Empfaenger_Typ);
        if (id <= 0) {
            forms::MsgBox(QStringLiteral("Die Vorlage konnte nicht gespeichert werden."),
                          forms::vbExclamation, QStringLiteral("Speichern"));
            return;
        }
        forms::MsgBox(
            kunde != 0 ? QStringLiteral("Vorlage wurde für den aktuellen Kunden gespeichert.")
                       : QStringLiteral("Allgemeine Vorlage (ohne Kundenbezug) wurde gespeichert"),
            forms::vbInformation, QStringLiteral("Speichern"));
        // The refill clears the edit field, so the new entry is set after it. A following
        // vorlage_speichern then looks up the record from this text.
        vorlagenliste_fuellen();
        Mail_Combo_Vorlage->setEditText(tv::eintrag_text(name, id));
        return;
    }
    if (q != tv::quelle_datei)
        return;
    // The ending is the one the dialog in externe_vorlage_oeffnen filters for: "Neue_Textvorlage"
    // becomes "Neue_Textvorlage.vor". The test below sees the full file name.
    const QString datei = name + QStringLiteral(".vor");
    if (dateiname_abgelehnt(datei))
        return;
    if (const std::optional<QString> pfad = vorlage_datei(datei))
        vorlage_schreiben(*pfad);
    vorlagenliste_fuellen();
    Mail_Combo_Vorlage->setEditText(datei);
}

void TextEditor::vorlage_loeschen()
{
    const QString eintrag = Mail_Combo_Vorlage->currentText();
    if (eintrag.isEmpty() || eintrag == tv::keine)
        return;
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Textvorlage wirklich gelöscht werden?"),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    tv::vorlagen_ordner_anlegen();
    // Only a plain name of the template folder; the program folder's example stays.
    if (briefablage::einfacher_dateiname(eintrag)) {
        DATEI_SPEICHERN = tv::vorlagen_ordner() + eintrag;
        DATEI_SPEICHERN_BETREFF = briefablage::betreff_pfad(DATEI_SPEICHERN);
        // QFile::remove only returns false for a file that is not there, so a template without a
        // subject file needs no special case.
        QFile::remove(DATEI_SPEICHERN);
        QFile::remove(DATEI_SPEICHERN_BETREFF);
    }
    // Only the combo is reset; the boxes keep the deleted template's text, which can still be
    // saved again.
    vorlagenliste_fuellen();
}

void TextEditor::externe_vorlage_oeffnen()
{
    DATEI_OEFFNEN.clear();
    // Made before the dialog opens, as the dialog is given this folder.
    tv::vorlagen_ordner_anlegen();
    DATEI_OEFFNEN = Public::oeffnen_dialog_anzeigen(
        QStringLiteral("TextEditor_VORLAGE"), QStringLiteral("*.vor (Vorlage Dateien)|*.vor"),
        QStringLiteral("Text Vorlage Dokument öffnen"), tv::vorlagen_ordner());
    // A cancelled dialog changes no box. The combo is not touched either, so a following
    // vorlage_speichern goes to the entry named there and not to the file opened here.
    if (!DATEI_OEFFNEN.isEmpty())
        boxen_laden(DATEI_OEFFNEN, QString());
}
