/*
 * Turns an entered, scanned or handed-over code into a label, shows it and prints it, at once or
 * from a queue. cmdCreate_Click is the centre: depending on methode() it either draws the code
 * into bild_ or fills one or two rich-text lines, and when sofort_drucken_ is set it goes on to
 * cmdPrint_Click and etikett_drucken. gesperrt_ carries a failed article lookup from building to
 * printing, where it stops the label. ID_Nummer holds the article for the second line and must be
 * set after txtBarCode, because a changed text resets it to "0".
 */
#include "main/labels/barcode.h"

#include "main/articles/fensterbau.h"
#include "main/core/betraege.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/labels/barcode_einstellungen.h"
#include "main/labels/cBarCode.h"
#include "main/labels/etiketten_umgebung.h"
#include "main/labels/etikettendruck.h"
#include "main/labels/etikettzeile.h"
#include "platform/forms/reentryguard.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace barcodefenster_intern {

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

// frei decides whether the box takes typed text or just its list entries. setzen() reads that
// property later, so it also decides what happens to a stored value that is no longer in the list.
QComboBox *auswahl(QWidget *eltern, const char *name, bool frei)
{
    auto *c = benannt(new QComboBox(eltern), name);
    c->setEditable(frei);
    return c;
}

// These texts fill both alignment boxes and are stored as settings, and ausrichtung() and
// qt_ausrichtung() compare with the same literals. Changing an entry means changing it in those
// two functions as well.
const QStringList ausrichtungen = {QStringLiteral("Links"), QStringLiteral("Zentriert"),
                                   QStringLiteral("Rechts")};

// "Links", "Zentriert", "Rechts" as the rich-text alignment; -1 for any other text.
int ausrichtung(const QString &text)
{
    if (text == QLatin1String("Links"))
        return richtext::rtfLeft;
    if (text == QLatin1String("Rechts"))
        return richtext::rtfRight;
    if (text == QLatin1String("Zentriert"))
        return richtext::rtfCenter;
    return -1;
}

// Used for the printed page, while ausrichtung() serves the rich-text boxes. There is no "unknown"
// result here: an empty or foreign text gives left, so each paragraph of the page gets a definite
// alignment.
Qt::Alignment qt_ausrichtung(const QString &text)
{
    if (text == QLatin1String("Rechts"))
        return Qt::AlignRight;
    if (text == QLatin1String("Zentriert"))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// A fixed list takes only its own entries; the others take typed text too.
void setzen(QComboBox *c, const QString &text)
{
    // findText compares the whole text and its case by default. A text missing from a fixed list
    // leaves the current selection as it was, so callers that need to know whether it was accepted
    // must read currentText() afterwards.
    const int i = c->findText(text);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setCurrentText(text);
}

// The size of picBarCode converted from twips to pixels at 15 twips each: 8655 / 15 = 577 and 3255
// / 15 = 217, both without remainder. If the label's geometry changes, these two have to follow,
// or the picture no longer fills its frame.
constexpr int bild_breite = 8655 / 15;
constexpr int bild_hoehe = 3255 / 15;

// The environment's hook may be unset and may also return an empty name. Both cases end in the
// built-in font name, so callers can use the result without testing it.
QString barcode_font()
{
    const auto &f = etiketten::umgebung().barcode_font;
    const QString name = f ? f() : QString();
    return name.isEmpty() ? Public::Barcode_Schriftart_Name : name;
}

} // namespace barcodefenster_intern

namespace bfi = barcodefenster_intern;

// Members are initialised in the order of their declaration in the class, not in the order written
// here. The frames that act as parents, such as Picture_intern_Barcode, must therefore be declared
// before the widgets placed in them. The parent also owns its child widgets and hides them with
// itself.
barcode::barcode()
    : txtBarCode(bfi::benannt(new QLineEdit(this), "txtBarCode"))
    , cmdCreate(
          bfi::benannt(new QPushButton(QStringLiteral("Bar Code generieren"), this), "cmdCreate"))
    , Check_drucke_bei_RETURN(bfi::benannt(
          new QCheckBox(QStringLiteral("Bar Code nach scannen mit [RETURN] drucken"), this),
          "Check_drucke_bei_RETURN"))
    , Option_Bar_Code_Modul_Wahl {new QRadioButton(
                                      QStringLiteral("Programm interne BarCode Generierung"), this),
                                  new QRadioButton(
                                      QStringLiteral("installierte Windows Bar Code Schriftart"),
                                      this)}
    , Picture_intern_Barcode(bfi::benannt(new QFrame(this), "Picture_intern_Barcode"))
    , picBarCode(bfi::benannt(new QLabel(Picture_intern_Barcode), "picBarCode"))
    , VScroll_hoehe(
          bfi::benannt(new QScrollBar(Qt::Vertical, Picture_intern_Barcode), "VScroll_hoehe"))
    , HScroll_breite(
          bfi::benannt(new QScrollBar(Qt::Horizontal, Picture_intern_Barcode), "HScroll_breite"))
    , Picture_Windows_Font_Bar_code(bfi::benannt(new QFrame(this), "Picture_Windows_Font_Bar_code"))
    , txt_mail_textfeld(bfi::benannt(new richtext::RichTextBox(Picture_Windows_Font_Bar_code),
                                     "txt_mail_textfeld"))
    , txt_mail_textfeld2(bfi::benannt(new richtext::RichTextBox(Picture_Windows_Font_Bar_code),
                                      "txt_mail_textfeld2"))
    , RichTextBox_temp(bfi::benannt(new richtext::RichTextBox(this), "RichTextBox_temp"))
    , CmbFontName(bfi::auswahl(Picture_Windows_Font_Bar_code, "CmbFontName", false))
    , CmbFontSize(bfi::auswahl(Picture_Windows_Font_Bar_code, "CmbFontSize", true))
    , CmbFontAlignment(bfi::auswahl(Picture_Windows_Font_Bar_code, "CmbFontAlignment", false))
    , BarCode_Font(bfi::benannt(
          new QCheckBox(QStringLiteral("BarCode"), Picture_Windows_Font_Bar_code), "BarCode_Font"))
    , Check_druck_2_zeile(
          bfi::benannt(new QCheckBox(QStringLiteral("2. Zeile auf Ausdruck generieren"),
                                     Picture_Windows_Font_Bar_code),
                       "Check_druck_2_zeile"))
    , Picture_zweite_zeile(
          bfi::benannt(new QFrame(Picture_Windows_Font_Bar_code), "Picture_zweite_zeile"))
    , Combo_bar_Code_auswahl(bfi::auswahl(Picture_zweite_zeile, "Combo_bar_Code_auswahl", true))
    , zeile2_Combo_Trennzeichen(
          bfi::auswahl(Picture_zweite_zeile, "zeile2_Combo_Trennzeichen", true))
    , txt_trennzeichen_benutzerdefiniert(
          bfi::benannt(new QLineEdit(Picture_zweite_zeile), "txt_trennzeichen_benutzerdefiniert"))
    , CMD_install_Bar_code_font(
          bfi::benannt(new QPushButton(QStringLiteral("Bar Code Schrift installieren"),
                                       Picture_Windows_Font_Bar_code),
                       "CMD_install_Bar_code_font"))
    , cmd_vormerken(bfi::benannt(new QPushButton(QStringLiteral("zum Drucken vormerken "), this),
                                 "cmd_vormerken"))
    , cmd_alle_drucken(
          bfi::benannt(new QPushButton(QStringLiteral("alle drucken"), this), "cmd_alle_drucken"))
    , cmdPrint(bfi::benannt(new QPushButton(QStringLiteral("drucken"), this), "cmdPrint"))
    , List_uebernommene_E_Mail_Adressen(
          bfi::benannt(new forms::ListView(this), "List_uebernommene_E_Mail_Adressen"))
    , Label_Anzahl(bfi::benannt(new QLabel(QStringLiteral("Anzahl"), this), "Label_Anzahl"))
    , Label_akt_Druck_Nr(bfi::benannt(new QLabel(this), "Label_akt_Druck_Nr"))
    , Combo_Drucker_Auswahl(bfi::auswahl(this, "Combo_Drucker_Auswahl", true))
    , txt_xpos(bfi::benannt(new QLineEdit(this), "txt_xpos"))
    , txt_ypos(nullptr)
    , txt_Skalierung(nullptr)
    , Picture_zoom(bfi::benannt(new QFrame(this), "Picture_zoom"))
    , Picture_Einzug_oben(bfi::benannt(new QFrame(this), "Picture_Einzug_oben"))
    , menu(bfi::benannt(new QMenuBar(this), "menu"))
    , mymenu(nullptr)
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Bar Code - Artikel Etikettendruck"));
    setFixedSize(forms::twips(14070), forms::twips(6660));
    // These two stay null through the initialiser list and are created here, when their parent
    // frames certainly exist. Nothing before this point may use them.
    txt_ypos = bfi::benannt(new QLineEdit(Picture_Einzug_oben), "txt_ypos");
    txt_Skalierung = bfi::benannt(new QLineEdit(Picture_zoom), "txt_Skalierung");

    mymenu = menu->addMenu(QStringLiteral("Barcode"));
    mymenu->setObjectName(QStringLiteral("mymenu"));
    mymenu->addAction(QStringLiteral("drucken"), this, [this] { cmdPrint_Click(); })
        ->setObjectName(QStringLiteral("mnu_drucken"));
    mymenu->addAction(QStringLiteral("speichern"), this, [this] { Mnu_speichern_Click(); })
        ->setObjectName(QStringLiteral("Mnu_speichern"));
    menu->addAction(QStringLiteral("Schließen"), this, [this] { Unload(); })
        ->setObjectName(QStringLiteral("mnu_exit"));
    menu->setGeometry(forms::twipsRect(0, 0, 14070, 330));

    // Entry and method.
    bfi::beschriftung(this, QStringLiteral("Eingabe:"), 120, 480, 900);
    txtBarCode->setGeometry(forms::twipsRect(1080, 450, 4500, 315));
    cmdCreate->setGeometry(forms::twipsRect(5700, 420, 2400, 375));
    Check_drucke_bei_RETURN->setGeometry(forms::twipsRect(1080, 840, 5000, 255));
    // The design's choice before the handlers: choosing it stores the method, which would
    // overwrite the stored one before the window loads it.
    Option_Bar_Code_Modul_Wahl[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        Option_Bar_Code_Modul_Wahl[i]->setObjectName(
            QStringLiteral("Option_Bar_Code_Modul_Wahl(%1)").arg(i));
        Option_Bar_Code_Modul_Wahl[i]->setGeometry(
            forms::twipsRect(120 + i * 4500, 1300, 4400, 255));
        // Both buttons share one handler without an index. methode_gewaehlt() asks methode() for
        // the current state, so it does not matter which of the two buttons reported the change.
        forms::onClick(Option_Bar_Code_Modul_Wahl[i], this, [this] { methode_gewaehlt(); });
    }
    Option_Bar_Code_Modul_Wahl[1]->setToolTip(
        QStringLiteral("empfohlen: Free 3 of 9 Extended Bar Code Font (Freeware)"));

    // The drawn label.
    Picture_intern_Barcode->setGeometry(forms::twipsRect(0, 2000, 9300, 3700));
    picBarCode->setGeometry(forms::twipsRect(120, 0, 8655, 3255));
    picBarCode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VScroll_hoehe->setGeometry(forms::twipsRect(8820, 0, 255, 3255));
    // The value is one less than the bar height, as bild_zeichnen() adds 1: the range 0 to 120
    // gives bars of 1 to 121 pixels at 100 percent, never a height of zero.
    VScroll_hoehe->setRange(0, 120);
    HScroll_breite->setGeometry(forms::twipsRect(120, 3300, 8655, 255));
    // Here too 1 is added on use, so positions 0 to 4 stand for narrow bars 1 to 5 pixels wide.
    HScroll_breite->setRange(0, 4);
    HScroll_breite->setPageStep(1);
    for (QScrollBar *s : {VScroll_hoehe, HScroll_breite})
        forms::on(s, &QScrollBar::valueChanged, this, [this] {
            // Form_Load sets both scroll bars from the settings. Without this test each of them
            // would start a build while the other fields still hold their old values.
            if (!laedt_)
                cmdCreate_Click();
        });

    // The two lines in a bar-code font.
    Picture_Windows_Font_Bar_code->setGeometry(forms::twipsRect(0, 2000, 9300, 4300));
    txt_mail_textfeld->setGeometry(forms::twipsRect(120, 0, 4800, 525));
    txt_mail_textfeld->setFontName(QStringLiteral("Times New Roman"));
    txt_mail_textfeld->setFontSize(9);
    txt_mail_textfeld2->setGeometry(forms::twipsRect(120, 540, 4800, 525));
    txt_mail_textfeld2->setFontName(QStringLiteral("Times New Roman"));
    txt_mail_textfeld2->setFontSize(9);
    // This box is never shown. etikett_drucken() uses its document as the page on which the
    // printed lines are put together.
    RichTextBox_temp->setFontName(QStringLiteral("Times New Roman"));
    RichTextBox_temp->setFontSize(9);
    RichTextBox_temp->setVisible(false);
    CmbFontName->setGeometry(forms::twipsRect(5040, 0, 2300, 315));
    CmbFontSize->setGeometry(forms::twipsRect(7400, 0, 700, 315));
    CmbFontAlignment->setGeometry(forms::twipsRect(8150, 0, 1100, 315));
    CmbFontAlignment->addItems(bfi::ausrichtungen);
    CmbFontAlignment->setToolTip(QStringLiteral("Ausrichtung auf dem Ausdruck"));
    BarCode_Font->setGeometry(forms::twipsRect(5040, 360, 1300, 255));
    Check_druck_2_zeile->setGeometry(forms::twipsRect(120, 1200, 4000, 255));
    CMD_install_Bar_code_font->setGeometry(forms::twipsRect(5040, 1140, 4200, 375));
    CMD_install_Bar_code_font->setToolTip(
        QStringLiteral("Bar Code Schriftart \"Free 3 of 9 Extended\" jetzt installieren"));
    Picture_zweite_zeile->setGeometry(forms::twipsRect(0, 1560, 9300, 1900));
    bfi::beschriftung(Picture_zweite_zeile, QStringLiteral("Druckausgabe zweite Zeile"), 120, 0,
                      4000);
    CmbFontName2 = bfi::auswahl(Picture_zweite_zeile, "CmbFontName2", false);
    CmbFontSize2 = bfi::auswahl(Picture_zweite_zeile, "CmbFontSize2", true);
    CmbFontAlignment2 = bfi::auswahl(Picture_zweite_zeile, "CmbFontAlignment2", false);
    BarCode_Font2 = bfi::benannt(new QCheckBox(QStringLiteral("BarCode"), Picture_zweite_zeile),
                                 "BarCode_Font2");
    CmbFontName2->setGeometry(forms::twipsRect(5040, 0, 2300, 315));
    CmbFontSize2->setGeometry(forms::twipsRect(7400, 0, 700, 315));
    CmbFontAlignment2->setGeometry(forms::twipsRect(8150, 0, 1100, 315));
    CmbFontAlignment2->addItems(bfi::ausrichtungen);
    BarCode_Font2->setGeometry(forms::twipsRect(5040, 360, 1300, 255));
    bfi::beschriftung(Picture_zweite_zeile, QStringLiteral("Druckdaten für Zeile 2:"), 120, 780,
                      2200);
    Combo_bar_Code_auswahl->setGeometry(forms::twipsRect(2400, 750, 4400, 315));
    Combo_bar_Code_auswahl->addItems(
        {QStringLiteral("wie Zeile 1"), QStringLiteral("Artikel_Nr"), QStringLiteral("SN"),
         QStringLiteral("EAN"), QStringLiteral("Artikel_Bezeichnung"),
         QStringLiteral("Artikel_Bezeichnung, vk_brutto"), QStringLiteral("Artikel_Nr, EAN"),
         QStringLiteral("Artikel_Nr, SN"), QStringLiteral("vk_brutto"), QStringLiteral("EK"),
         QStringLiteral("Artikel_Bezeichnung, Bestand"), QStringLiteral("Artikel_Nr, EAN, Bestand"),
         QStringLiteral("Artikel_Bezeichnung, Artikel_Nr, EAN, Bestand"),
         QStringLiteral("vk, vk_brutto")});
    // Adding entries to an empty combo box selects the first one. Index -1 takes that back, so
    // that no choice is shown until Form_Load sets the stored one.
    Combo_bar_Code_auswahl->setCurrentIndex(-1);
    bfi::beschriftung(Picture_zweite_zeile, QStringLiteral("Trennzeichen:"), 120, 1200, 2200);
    zeile2_Combo_Trennzeichen->setGeometry(forms::twipsRect(2400, 1170, 2400, 315));
    zeile2_Combo_Trennzeichen->addItems({QStringLiteral("Leerzeichen"),
                                         QStringLiteral("neue Zeile"),
                                         QStringLiteral("Benutzerdefiniert")});
    zeile2_Combo_Trennzeichen->setCurrentIndex(-1);
    zeile2_Combo_Trennzeichen->setToolTip(
        QStringLiteral("Wie sollen die Informationen ausgegeben werden, wenn mehrere "
                       "Arikelinformationen angezeigt werden sollen?"));
    txt_trennzeichen_benutzerdefiniert->setGeometry(forms::twipsRect(4900, 1170, 1200, 315));
    // The field for a custom separator is shown just while "Benutzerdefiniert" is selected. The
    // click handler below and Form_Load both apply the same test.
    txt_trennzeichen_benutzerdefiniert->setVisible(false);

    // Printer, offsets, queue.
    auto *drucker = new QLabel(QStringLiteral("Drucker Einstellungen"), this);
    drucker->setGeometry(forms::twipsRect(9480, 420, 4400, 255));
    bfi::beschriftung(this, QStringLiteral("Drucker:"), 9480, 720, 900);
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(10400, 690, 3500, 315));
    bfi::beschriftung(this, QStringLiteral("Einzug:"), 9480, 1110, 800);
    bfi::beschriftung(this, QStringLiteral("links"), 10300, 1110, 500);
    txt_xpos->setGeometry(forms::twipsRect(10850, 1080, 600, 315));
    txt_xpos->setToolTip(QStringLiteral("Einzug links in mm"));
    Picture_Einzug_oben->setGeometry(forms::twipsRect(11550, 1080, 1400, 330));
    bfi::beschriftung(Picture_Einzug_oben, QStringLiteral("oben"), 0, 30, 500);
    txt_ypos->setGeometry(forms::twipsRect(550, 0, 600, 315));
    txt_ypos->setToolTip(QStringLiteral("Einzug oben in mm"));
    Picture_zoom->setGeometry(forms::twipsRect(9480, 1470, 3400, 330));
    bfi::beschriftung(Picture_zoom, QStringLiteral("Zoom:"), 0, 30, 700);
    txt_Skalierung->setGeometry(forms::twipsRect(800, 0, 700, 315));
    txt_Skalierung->setToolTip(QStringLiteral("Skalierung des Ausdruck in %"));
    bfi::beschriftung(Picture_zoom, QStringLiteral("Prozent"), 1600, 30, 1000);
    cmdPrint->setGeometry(forms::twipsRect(9480, 1860, 2100, 375));
    cmdPrint->setToolTip(QStringLiteral("Bar Code/Etikett jetzt sofort auf ausgewählten Drucker "
                                        "drucken"));
    cmd_vormerken->setGeometry(forms::twipsRect(11700, 1860, 2200, 375));
    cmd_vormerken->setToolTip(QStringLiteral("Aktuelle Eingabe nicht sofort drucken, sondern zum "
                                             "späteren Druck vormerken..."));
    bfi::beschriftung(this, QStringLiteral("vorgemerkte Bar Codes zum Drucken"), 9480, 2340, 4400);
    List_uebernommene_E_Mail_Adressen->setGeometry(forms::twipsRect(9480, 2620, 4400, 2900));
    List_uebernommene_E_Mail_Adressen->ColumnHeaders.Add(QStringLiteral("Code"), 2800);
    List_uebernommene_E_Mail_Adressen->ColumnHeaders.Add(QStringLiteral("ID"), 1200);
    Label_Anzahl->setGeometry(forms::twipsRect(9480, 5580, 2000, 255));
    cmd_alle_drucken->setGeometry(forms::twipsRect(11700, 5550, 2200, 375));
    Label_akt_Druck_Nr->setGeometry(forms::twipsRect(9480, 5980, 4400, 255));

    QWidget *leisten_ort[] = {Picture_Windows_Font_Bar_code, Picture_zweite_zeile};
    for (int i = 0; i < 2; ++i) {
        // i is captured by value because the loop variable no longer exists when a button is
        // pressed. The index ties each toolbar to its text line: 0 for the first, 1 for the
        // second.
        Toolbar[i] =
            public2::formatierleiste(leisten_ort[i], QStringLiteral("Toolbar(%1)").arg(i),
                                     [this, i](int knopf) { Toolbar_ButtonClick(i, knopf); });
        Toolbar[i]->setGeometry(forms::twipsRect(6360, 330, 2900, 420));
    }

    forms::onClick(cmdCreate, this, [this] { cmdCreate_Click(); });
    // An article handed over belongs to its code only: a typed or scanned code drops it, and a
    // hand-over sets its article after the code.
    forms::on(txtBarCode, &QLineEdit::textChanged, this,
              [this] { ID_Nummer = QStringLiteral("0"); });
    forms::onClick(cmdPrint, this, [this] { cmdPrint_Click(); });
    forms::onClick(cmd_vormerken, this, [this] { cmd_vormerken_Click(); });
    forms::onClick(cmd_alle_drucken, this, [this] { cmd_alle_drucken_Click(); });
    forms::onClick(CMD_install_Bar_code_font, this, [this] { CMD_install_Bar_code_font_Click(); });
    forms::onClick(Check_druck_2_zeile, this, [this] { zweite_zeile_geklickt(); });
    forms::onClick(CmbFontName, this,
                   [this] { zeile_formatieren(txt_mail_textfeld, CmbFontName, nullptr, nullptr); });
    forms::onClick(CmbFontSize, this, [this] { groesse_geklickt(1); });
    forms::onClick(CmbFontAlignment, this, [this] {
        zeile_formatieren(txt_mail_textfeld, nullptr, nullptr, CmbFontAlignment);
    });
    forms::onClick(CmbFontName2, this, [this] {
        zeile_formatieren(txt_mail_textfeld2, CmbFontName2, nullptr, nullptr);
    });
    forms::onClick(CmbFontSize2, this, [this] { groesse_geklickt(2); });
    forms::onClick(CmbFontAlignment2, this, [this] {
        zeile_formatieren(txt_mail_textfeld2, nullptr, nullptr, CmbFontAlignment2);
    });
    forms::onClick(Combo_bar_Code_auswahl, this, [this] { cmdCreate_Click(); });
    forms::onChange(zeile2_Combo_Trennzeichen, this, [this] { cmdCreate_Click(); });
    forms::onClick(zeile2_Combo_Trennzeichen, this, [this] {
        txt_trennzeichen_benutzerdefiniert->setVisible(zeile2_Combo_Trennzeichen->currentText()
                                                       == QLatin1String("Benutzerdefiniert"));
        cmdCreate_Click();
    });
    forms::onChange(txtBarCode, this, [this] { schaltflaechen_freigeben(); });
    forms::on(List_uebernommene_E_Mail_Adressen, &QTreeWidget::itemClicked, this,
              [this] { zeile_zuruecknehmen(true); });
    // These three need events that the handlers above do not cover, such as key releases and loss
    // of focus. Their events pass through eventFilter() before the widgets see them.
    for (QObject *o :
         {static_cast<QObject *>(txtBarCode), static_cast<QObject *>(Combo_bar_Code_auswahl),
          static_cast<QObject *>(List_uebernommene_E_Mail_Adressen)})
        o->installEventFilter(this);
    // The code field is still empty here, so this starts the window with printing and queueing
    // disabled.
    schaltflaechen_freigeben();
}

// --- Loading and closing -----------------------------------------------------------------------

void barcode::schriftlisten_fuellen()
{
    // Both font lists are read anew together, at loading and after a font installation, so that a
    // newly installed font can be selected for either line.
    Public::schriftarten_auflisten(txt_mail_textfeld, CmbFontName, CmbFontSize);
    Public::schriftarten_auflisten(txt_mail_textfeld, CmbFontName2, CmbFontSize2);
}

// Fills the window from the stored settings. Order matters: the font lists must be filled before
// setzen() can pick a font from them, and the sizes are applied once both fonts are chosen.
void barcode::Form_Load()
{
    // While this is set, the scroll bars do not rebuild the label and methode_gewaehlt() returns
    // at once. Otherwise loading would write a half-loaded choice back to the settings and build
    // the label several times.
    laedt_ = true;
    if (const auto &t = etiketten::umgebung().taskmanager)
        t(fenstername);
    ID_Nummer = QStringLiteral("0");
    Label_akt_Druck_Nr->clear();
    const etiketten::BarcodeEinstellungen e = etiketten::barcode_einstellungen_lesen();
    etiketten::druckerliste_laden(Combo_Drucker_Auswahl);
    if (!e.drucker.isEmpty())
        Combo_Drucker_Auswahl->setCurrentText(e.drucker);
    VScroll_hoehe->setValue(e.hoehe);
    HScroll_breite->setValue(e.breite);
    Check_drucke_bei_RETURN->setChecked(e.drucke_bei_return);
    txt_Skalierung->setText(e.skalierung);
    schriftlisten_fuellen();
    // A stored font wins over the configured standard. Without one the standard is selected, and
    // an installation is started after a notice if the system does not have that font.
    if (!e.schrift.isEmpty()) {
        bfi::setzen(CmbFontName, e.schrift);
    } else {
        const QString standard = bfi::barcode_font();
        bfi::setzen(CmbFontName, standard);
        if (!Public::schriftart_vorhanden(standard)) {
            forms::MsgBox(QStringLiteral(
                              "Die Standard Barcode Schrift Art wird nun versucht zu installieren. "
                              "In der Konfiguration kann auch eine andere Standard Schriftart für "
                              "den Bar Code Druck ausgewählt werden, wenn Sie eventuell bereits "
                              "eigene Schriftarten für den Bar Code Druck im System installiert "
                              "haben sollten."),
                          forms::vbInformation, QStringLiteral("Schriftart Installation"));
            Public::barcode_schriftart_installieren();
        }
    }
    // With nothing stored, the second line takes the font currently set in the first line's box,
    // not the bar-code font.
    bfi::setzen(CmbFontName2, e.schrift2.isEmpty() ? txt_mail_textfeld->FontName() : e.schrift2);
    bfi::setzen(CmbFontAlignment, e.ausrichtung);
    bfi::setzen(CmbFontAlignment2, e.ausrichtung2);
    Check_druck_2_zeile->setChecked(e.zweite_zeile);
    // Called directly, so that the second line's fields match the check box even if setChecked()
    // did not change its state.
    zweite_zeile_geklickt();
    bfi::setzen(Combo_bar_Code_auswahl, e.datenwahl);
    bfi::setzen(zeile2_Combo_Trennzeichen, e.trennwahl);
    txt_trennzeichen_benutzerdefiniert->setText(e.trenn_eigen);
    txt_trennzeichen_benutzerdefiniert->setVisible(zeile2_Combo_Trennzeichen->currentText()
                                                   == QLatin1String("Benutzerdefiniert"));
    BarCode_Font->setChecked(e.barcode_schrift);
    BarCode_Font2->setChecked(e.barcode_schrift2);
    // A stored size counts if it gives a number above 0. An empty entry falls back to the size the
    // box already has, so groesse_geklickt() below gets a usable number.
    if (text::Val(e.groesse) > 0)
        CmbFontSize->setCurrentText(e.groesse);
    else
        CmbFontSize->setCurrentText(QString::number(txt_mail_textfeld->FontSize()));
    groesse_geklickt(1);
    if (text::Val(e.groesse2) > 0)
        CmbFontSize2->setCurrentText(e.groesse2);
    else
        CmbFontSize2->setCurrentText(QString::number(txt_mail_textfeld2->FontSize()));
    groesse_geklickt(2);
    // A negative value means that no method was stored, and the choice made in the constructor
    // stays. Any other value is used as an index into the two buttons and so has to be 0 or 1.
    if (e.methode >= 0)
        Option_Bar_Code_Modul_Wahl[e.methode]->setChecked(true);
    // The flag must fall before the next call, since methode_gewaehlt() does nothing while it is
    // set. That one call then shows the right frame and builds the label from the loaded values.
    laedt_ = false;
    methode_gewaehlt();
    txt_ypos->setText(e.ypos);
    txt_xpos->setText(e.xpos);
    txtBarCode->setFocus();
}

// Collects the fields that Form_Load reads back. The method and the check box for the second line
// are not filled in here: methode_gewaehlt() and zweite_zeile_geklickt() write those two as soon
// as they change. A new setting needs a line here and one in Form_Load.
void barcode::Form_Unload(bool &)
{
    etiketten::BarcodeEinstellungen e;
    e.drucker = Combo_Drucker_Auswahl->currentText();
    e.hoehe = VScroll_hoehe->value();
    e.breite = HScroll_breite->value();
    e.drucke_bei_return = Check_drucke_bei_RETURN->isChecked();
    e.skalierung = txt_Skalierung->text();
    e.groesse = CmbFontSize->currentText();
    e.schrift = CmbFontName->currentText();
    e.groesse2 = CmbFontSize2->currentText();
    e.schrift2 = CmbFontName2->currentText();
    e.datenwahl = Combo_bar_Code_auswahl->currentText();
    e.trennwahl = zeile2_Combo_Trennzeichen->currentText();
    e.trenn_eigen = txt_trennzeichen_benutzerdefiniert->text();
    e.barcode_schrift = BarCode_Font->isChecked();
    e.barcode_schrift2 = BarCode_Font2->isChecked();
    e.ausrichtung = CmbFontAlignment->currentText();
    e.ausrichtung2 = CmbFontAlignment2->currentText();
    e.ypos = txt_ypos->text();
    e.xpos = txt_xpos->text();
    etiketten::barcode_einstellungen_schreiben(e);
    if (const auto &t = etiketten::umgebung().task_kill)
        t(fenstername);
}

// --- Building ----------------------------------------------------------------------------------

int barcode::methode() const
{
    // 0 is the drawn code, 1 the text in a bar-code font. The same numbers index the radio buttons
    // and are written to the settings, so they must not be swapped.
    return Option_Bar_Code_Modul_Wahl[1]->isChecked() ? 1 : 0;
}

// Replaces bild_ and the picture on screen. The image keeps its fixed size whatever the zoom, so a
// code wider than the frame is cut off at its edge. schmal arrives as the final bar width in
// pixels, already zoomed by the caller; in here zoom affects just the text size and the bar
// height.
void barcode::bild_zeichnen(int schmal, double zoom)
{
    bild_ = QImage(bfi::bild_breite, bfi::bild_hoehe, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white ground has to be painted before the bars.
    bild_.fill(Qt::white);
    QPainter p(&bild_);
    QFont schrift = font();
    // A QFont has its size either in points or in pixels and returns -1 for the other, hence the
    // two branches. At 100 percent the font stays untouched; at 50 percent a 9 point font becomes
    // 4.5 points.
    if (zoom != 100 && schrift.pointSizeF() > 0)
        schrift.setPointSizeF(schrift.pointSizeF() * zoom / 100);
    else if (zoom != 100 && schrift.pixelSize() > 0)
        schrift.setPixelSize(std::max(1, qRound(schrift.pixelSize() * zoom / 100)));
    p.setFont(schrift);
    p.setPen(Qt::black);
    cBarCode code;
    code.setBarcode(txtBarCode->text());
    code.setHdc(&p);
    // Position 59 at 50 percent gives (59 + 1) * 50 / 100 = 30 pixels. Position 0 at 40 percent
    // would round 0.4 down to 0, and the lower limit of 1 keeps the bars visible.
    code.setBarHeight(std::max(1, qRound((VScroll_hoehe->value() + 1) * zoom / 100)));
    code.setNarrowBarWidth(schmal);
    int links = 0;
    code.CreateBarCode(links, 0);
    // Painting is ended explicitly because the painter would otherwise still be active on bild_
    // while the image is converted for display.
    p.end();
    picBarCode->setPixmap(QPixmap::fromImage(bild_));
}

// Formats the whole line. A null pointer leaves that property alone, which lets each combo box
// change just its own. The same goes for an empty font name, a size of 0 or less and an alignment
// text that ausrichtung() answers with -1.
void barcode::zeile_formatieren(richtext::RichTextBox *box, QComboBox *name, QComboBox *groesse,
                                QComboBox *ausrichtung)
{
    // The setSel functions work on the selection, so the whole text is selected first. Setting the
    // start back to 0 at the end removes the highlighting again.
    box->selectAll();
    if (name && !name->currentText().isEmpty())
        box->setSelFontName(name->currentText());
    if (groesse && text::Val(groesse->currentText()) > 0)
        box->setSelFontSize(text::Val(groesse->currentText()));
    if (ausrichtung && bfi::ausrichtung(ausrichtung->currentText()) >= 0)
        box->setSelAlignment(bfi::ausrichtung(ausrichtung->currentText()));
    box->setSelStart(0);
}

void barcode::groesse_geklickt(int zeile)
{
    if (zeile == 1) {
        zeile_formatieren(txt_mail_textfeld, nullptr, CmbFontSize, nullptr);
        const double groesse = text::Val(CmbFontSize->currentText());
        if (groesse > 0) {
            const QRect r = txt_mail_textfeld->geometry();
            // The height is 25 twips per point: size 12 gives 300 twips, which is 20 pixels at 15
            // twips each. Fractions of a twip are cut off, so 9.5 gives 237. A size of 0 or less
            // leaves both boxes where they are.
            txt_mail_textfeld->resize(r.width(), forms::twips(static_cast<int>(groesse * 25)));
            txt_mail_textfeld2->move(txt_mail_textfeld2->x(), r.y() + txt_mail_textfeld->height());
        }
        zeile_formatieren(txt_mail_textfeld, CmbFontName, nullptr, nullptr);
    } else {
        zeile_formatieren(txt_mail_textfeld2, CmbFontName2, CmbFontSize2, nullptr);
    }
}

void barcode::Toolbar_ButtonClick(int zeile, int knopf)
{
    richtext::RichTextBox *box = zeile == 0 ? txt_mail_textfeld : txt_mail_textfeld2;
    box->selectAll();
    public2::richtext_formatieren(box, Toolbar[zeile], knopf);
    box->setSelStart(0);
}

// Rebuilds the label from the current fields and is called from nearly every handler, so it may
// run several times for one entry. It must therefore start from a clean state each time and not
// rely on what the last run left in the boxes.
void barcode::cmdCreate_Click()
{
    const QString c = txtBarCode->text();
    // A block belongs to one build. Left standing, a failed lookup for the previous code would
    // stop the next label too.
    gesperrt_.clear();
    if (methode() == 0) {
        bild_zeichnen(HScroll_breite->value() + 1);
    } else {
        // Both boxes are emptied first, so that no second line from an earlier build remains when
        // the check box is off.
        txt_mail_textfeld->setText({});
        txt_mail_textfeld2->setText({});
        // Code 39 needs an asterisk as its start and stop character, and a font does not add it by
        // itself: with the box checked, ABC becomes *ABC*. Each line has its own check box, so the
        // second can be plain text below a bar code.
        const QString m1 = BarCode_Font->isChecked() ? QStringLiteral("*") : QString();
        txt_mail_textfeld->setText(m1 + c + m1);
        // The new text gets font, size and alignment again, followed by the state of the toolbar.
        // Without these two calls the line would not reliably show the chosen format.
        zeile_formatieren(txt_mail_textfeld, CmbFontName, CmbFontSize, CmbFontAlignment);
        public2::formatierleiste_anwenden(txt_mail_textfeld, Toolbar[0]);
        if (Check_druck_2_zeile->isChecked()) {
            const QString k = Combo_bar_Code_auswahl->currentText();
            const QString m2 = BarCode_Font2->isChecked() ? QStringLiteral("*") : QString();
            // The article is looked up by its code just when none was handed over (an id of 0 or
            // empty) and the second line needs more than the code itself. A read error or a code
            // that fits several articles does not interrupt the build; the message goes into
            // gesperrt_ and appears when someone prints.
            if (text::Val(ID_Nummer) == 0 && !c.isEmpty() && k != QLatin1String("wie Zeile 1")) {
                const etiketten::Artikelfund fund = etiketten::artikel_zum_code(c);
                ID_Nummer = QString::number(fund.id);
                if (!fund.fehler.isEmpty())
                    gesperrt_ = etiketten::lesefehler_text(QStringLiteral("Der Artikel zum Code"),
                                                           fund.fehler);
                else if (fund.mehrdeutig)
                    gesperrt_ = etiketten::mehrdeutig_meldung(c);
            }
            // An id still at 0 after the lookup leads to the else branch, where the second line
            // repeats the code instead of article data.
            if (text::Val(ID_Nummer) != 0 && !etiketten::wie_zeile_1(k)) {
                const etiketten::Zeile2 z = etiketten::zeile2_aus_artikel(
                    static_cast<qint64>(text::Val(ID_Nummer)), k,
                    etiketten::trennzeichen(zeile2_Combo_Trennzeichen->currentText(),
                                            txt_trennzeichen_benutzerdefiniert->text()),
                    m2);
                txt_mail_textfeld2->setText(z.text);
                // An id is good for one build. The next one finds the article through the code
                // again, unless a caller has set a new id by then.
                ID_Nummer = QStringLiteral("0");
                if (!z.fehler.isEmpty())
                    gesperrt_ = etiketten::lesefehler_text(
                        QStringLiteral("Die zweite Zeile des Etiketts"), z.fehler);
            } else {
                txt_mail_textfeld2->setText(m2 + c + m2);
            }
            zeile_formatieren(txt_mail_textfeld2, CmbFontName2, CmbFontSize2, CmbFontAlignment2);
            public2::formatierleiste_anwenden(txt_mail_textfeld2, Toolbar[1]);
        }
    }
    // The flag is cleared before printing. A message box during printing can take the focus from
    // the code field, which calls this method again through eventFilter(), and a flag still set
    // would print a second label.
    if (sofort_drucken_) {
        sofort_drucken_ = false;
        cmdPrint_Click();
    }
}

void barcode::methode_gewaehlt()
{
    if (laedt_)
        return;
    // Zoom and top offset are hidden for the font method because etikett_drucken() passes them on
    // just for the drawn picture. The left offset applies to both methods and stays visible.
    const bool schrift = methode() == 1;
    Picture_zoom->setVisible(!schrift);
    Picture_Einzug_oben->setVisible(!schrift);
    if (schrift) {
        if (!Public::schriftart_vorhanden(Public::Barcode_Schriftart_Name))
            forms::MsgBox(QStringLiteral("Die Bar Code Schriftart ist noch nicht auf Ihren System "
                                         "installiert. Klicken Sie bitte auf die Schaltfläche Bar "
                                         "Code Schrift installieren um diese Funktion korrekt "
                                         "nutzen zu können."),
                          forms::vbInformation, QString());
        // With the built-in bar-code font the asterisks are switched on for that line. They are
        // never switched off here, so a box checked by hand for another font stays checked.
        if (CmbFontName->currentText() == Public::Barcode_Schriftart_Name)
            BarCode_Font->setChecked(true);
        if (CmbFontName2->currentText() == Public::Barcode_Schriftart_Name)
            BarCode_Font2->setChecked(true);
    }
    Picture_Windows_Font_Bar_code->setVisible(schrift);
    Picture_intern_Barcode->setVisible(!schrift);
    Public::config_ini_schreiben(etiketten::barcode_sektion,
                                 QStringLiteral("Option_Bar_Code_Modul_Wahl"),
                                 schrift ? QStringLiteral("1") : QStringLiteral("0"));
    // The two methods fill different targets, bild_ or the text boxes, so the one now visible has
    // to be built from the current code.
    cmdCreate_Click();
}

void barcode::zweite_zeile_geklickt()
{
    const bool an = Check_druck_2_zeile->isChecked();
    Picture_zweite_zeile->setVisible(an);
    txt_mail_textfeld2->setVisible(an);
    // Emptying the box keeps an old second line from reappearing when the check box is set again.
    // Its new text comes with the next cmdCreate_Click().
    if (!an)
        txt_mail_textfeld2->setText({});
    Public::config_ini_schreiben(etiketten::barcode_sektion, QStringLiteral("Check_druck_2_zeile"),
                                 an ? QStringLiteral("1") : QStringLiteral("0"));
}

void barcode::schaltflaechen_freigeben()
{
    const bool eingabe = !txtBarCode->text().isEmpty();
    cmd_vormerken->setEnabled(eingabe);
    cmdPrint->setEnabled(eingabe);
}

// Handles a released key in the code field, and also stands in for Return when a serial scanner
// delivers a code.
void barcode::txtBarCode_KeyUp(int taste)
{
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    // Must be set before cmdCreate_Click(), which prints at its end if it finds the flag. As
    // Return always leads to that call below, the request cannot remain pending for a later label.
    if (enter && Check_drucke_bei_RETURN->isChecked())
        sofort_drucken_ = true;
    schaltflaechen_freigeben();
    // If the hook exists and returns 1, the label is built on Return alone. In all other cases,
    // also without the hook, each released key rebuilds it.
    const auto &nur_return = etiketten::umgebung().suche_nach_return;
    if (!(nur_return && nur_return() == 1) || enter)
        cmdCreate_Click();
    if (enter) {
        // With the whole text selected and the focus kept, the next scan overwrites the old code
        // instead of being appended to it.
        txtBarCode->selectAll();
        txtBarCode->setFocus();
    }
}

// Treats a code from a serial scanner like typed text followed by Return. An empty code is ignored
// and leaves the current label as it is.
void barcode::serielle_scanner_daten_uebergabe(QString &code)
{
    if (code.isEmpty())
        return;
    txtBarCode->setText(code);
    // Lets waiting events run first, so that the focus read next is the current one.
    forms::DoEvents();
    QWidget *ziel = focusWidget();
    // Without a focused widget in this window, or with the code field focused, Return is handled
    // directly. If another field has the focus, that field receives the key instead.
    if (!ziel || ziel == txtBarCode || !isAncestorOf(ziel)) {
        txtBarCode_KeyUp(Qt::Key_Return);
        return;
    }
    // sendEvent() delivers at once and does not take ownership, so both events can live on the
    // stack. postEvent() would need them on the heap. Press and release are both sent because
    // widgets may react to either.
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(ziel, &druck);
    QApplication::sendEvent(ziel, &los);
}

// Adds behaviour to the watched widgets and then passes the event on, so that they still work
// normally. The context menu is the exception.
bool barcode::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    if (watched == txtBarCode) {
        // A held key also sends releases, marked as auto-repeat. Skipping them means one key press
        // builds or prints one label, however long Return is held down.
        if (art == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            txtBarCode_KeyUp(static_cast<QKeyEvent *>(event)->key());
        else if (art == QEvent::FocusOut) {
            schaltflaechen_freigeben();
            cmdCreate_Click();
        } else if (art == QEvent::Enter)
            txtBarCode->setFocus();
        else if (art == QEvent::ContextMenu) {
            mymenu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            // Returning true ends the event here; otherwise the field's own edit menu would open
            // as well.
            return true;
        }
    } else if (watched == Combo_bar_Code_auswahl && art == QEvent::FocusOut) {
        cmdCreate_Click();
    } else if (watched == List_uebernommene_E_Mail_Adressen && art == QEvent::KeyRelease) {
        // Covers moving through the list with the keyboard, which triggers no itemClicked. The
        // argument false makes a key without a selected row do nothing.
        zeile_zuruecknehmen(false);
    }
    return forms::Form::eventFilter(watched, event);
}

// --- Queue and printing ------------------------------------------------------------------------

void barcode::label_anzahl_setzen()
{
    Label_Anzahl->setText(
        QStringLiteral("Anzahl: %1").arg(List_uebernommene_E_Mail_Adressen->ListItems.Count()));
}

void barcode::cmd_vormerken_Click()
{
    if (txtBarCode->text().isEmpty())
        return;
    forms::ListItem *zeile = List_uebernommene_E_Mail_Adressen->ListItems.Add(txtBarCode->text());
    // A row queued by hand has no article id. An empty text counts as 0 later, so
    // cmdCreate_Click() looks the article up by its code when the row is printed.
    zeile->setSubItems(1, QString());
    label_anzahl_setzen();
}

// Brings a queued row back into the entry field and leaves it in the list. klick matters just when
// no row is selected: a click then drops the article and rebuilds the label from the current code,
// a key release changes nothing.
void barcode::zeile_zuruecknehmen(bool klick)
{
    QTreeWidgetItem *aktuell = List_uebernommene_E_Mail_Adressen->currentItem();
    if (!aktuell || !aktuell->isSelected()) {
        if (klick) {
            ID_Nummer.clear();
            cmdCreate_Click();
        }
        return;
    }
    // Code first, id second: the changed text resets ID_Nummer, so in the other order the row's
    // article would be lost.
    txtBarCode->setText(aktuell->text(0));
    ID_Nummer = aktuell->text(1);
    cmdCreate_Click();
}

// Prints the queue from top to bottom by putting each row into the entry field and building it
// like a scanned code. The rows stay in the list afterwards.
void barcode::cmd_alle_drucken_Click()
{
    // DoEvents() and message boxes let the user click again during the run. The guard turns such a
    // second call away, and druckt_ also tells cmdPrint_Click() that a run is active.
    forms::ReentryGuard lauf(druckt_);
    if (!lauf)
        return;
    auto &zeilen = List_uebernommene_E_Mail_Adressen->ListItems;
    const int n = zeilen.Count();
    // Up to 50 labels print without a question; from 51 on the user has to confirm.
    if (n > 50
        && forms::MsgBox(QStringLiteral("Sollen die %1 Etiketten nun wirklich alle an den Drucker "
                                        "gesendet werden?")
                             .arg(n),
                         forms::vbYesNo, QString())
            == forms::vbNo)
        return;
    // Reset once for the whole run. cmdPrint_Click() leaves the flag alone while druckt_ is set,
    // so a missing printer is reported once and not for every row.
    fehler_gemeldet_ = false;
    // List items count from 1. n is fixed at the start, so rows added while events are processed
    // wait for the next run, and the comparison with the current count ends the loop if the list
    // has become shorter.
    for (int i = 1; i <= n && i <= zeilen.Count(); ++i) {
        Label_akt_Druck_Nr->setText(QStringLiteral("Drucke %1/%2").arg(i).arg(n));
        forms::DoEvents();
        // The list may have changed during DoEvents(), so the index is tested again before the row
        // is read.
        if (i > zeilen.Count())
            break;
        txtBarCode->setText(zeilen(i)->Text());
        ID_Nummer = zeilen(i)->text(1);
        if (!txtBarCode->text().isEmpty()) {
            // The print request is set right before the build and just for a row with a code,
            // regardless of the check box for printing on Return.
            sofort_drucken_ = true;
            cmdCreate_Click();
        }
    }
    Label_akt_Druck_Nr->clear();
}

// The counterpart of cmd_vormerken_Click() for callers that know the article: the id is kept in
// the row's second column and spares the lookup by code, which could find several articles.
void barcode::etikett_vormerken(const QString &code, const QString &artikel_id)
{
    List_uebernommene_E_Mail_Adressen->ListItems.Add(code)->setSubItems(1, artikel_id);
    label_anzahl_setzen();
}

void barcode::cmdPrint_Click()
{
    // A single print starts with a fresh flag, so its error is shown again even if the last
    // attempt already reported one.
    if (!druckt_)
        fehler_gemeldet_ = false;
    if (Combo_Drucker_Auswahl->currentText().isEmpty()) {
        if (!fehler_gemeldet_)
            forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Drucker für die Etiketten "
                                         "aus."),
                          forms::vbExclamation, QStringLiteral("Etikettendruck"));
        fehler_gemeldet_ = true;
        return;
    }
    etikett_drucken();
}

void barcode::etikett_drucken()
{
    const QString drucker =
        etiketten::etikettendrucker_waehlen(Combo_Drucker_Auswahl->currentText());
    try {
        // Thrown inside the try block on purpose of one path: a missing printer reaches the same
        // handler as an error raised while printing.
        if (drucker.isEmpty())
            throw printing::PrintError(QStringLiteral("Es ist kein Drucker eingerichtet."));
        // The last build could not determine the second line reliably. Printing stops with the
        // stored message instead of producing a label with the wrong article data.
        if (!gesperrt_.isEmpty()) {
            forms::MsgBox(gesperrt_, forms::vbExclamation, QStringLiteral("Etikettendruck"));
            return;
        }
        if (methode() == 0) {
            if (!code39_druckbar())
                return;
            // The zoom draws the code anew inside the picture's frame, the rest white: scaling the
            // picture would drop or widen single columns, and the scanner reads nothing.
            const double zoom = text::Val(txt_Skalierung->text());
            // The narrow bar, 1 to 5 pixels from the scroll bar, is converted to its zoomed width
            // in whole pixels. An empty result means that this zoom cannot be used; the user gets
            // a message and nothing is printed.
            const std::optional<int> schmal =
                etiketten::code39_gezoomt_schmal(HScroll_breite->value() + 1, zoom);
            if (!schmal) {
                forms::MsgBox(etiketten::code39_zoom_meldung(txt_Skalierung->text()),
                              forms::vbExclamation, QStringLiteral("Etikettendruck"));
                return;
            }
            if (zoom != 100)
                bild_zeichnen(*schmal, zoom);
            etiketten::bild_drucken(drucker, bild_, text::Val(txt_xpos->text()),
                                    text::Val(txt_ypos->text()));
            return;
        }
        if (txt_mail_textfeld->Text().isEmpty())
            return;
        // The page text: line 1, a paragraph break, line 2, each with its alignment.
        QTextDocument *seite = RichTextBox_temp->document();
        // The same hidden document serves every label, so the previous one has to be removed
        // first.
        seite->clear();
        QTextCursor cursor(seite);
        // Appends one line with its character formats. The start is noted before the insertion, so
        // the alignment covers exactly the inserted paragraphs, even if the line has several
        // because of the separator "neue Zeile". mergeBlockFormat() changes the alignment and
        // keeps their other properties.
        const auto anfuegen = [&cursor](const richtext::RichTextBox *zeile, const QString &art) {
            const int anfang = cursor.position();
            cursor.insertFragment(QTextDocumentFragment(zeile->document()));
            // The selection is made on a copy. cursor itself stays at the end without a selection;
            // otherwise the next insertion would replace the text just added.
            QTextCursor bereich(cursor);
            bereich.setPosition(anfang, QTextCursor::KeepAnchor);
            QTextBlockFormat f;
            f.setAlignment(bfi::qt_ausrichtung(art));
            bereich.mergeBlockFormat(f);
        };
        anfuegen(txt_mail_textfeld, CmbFontAlignment->currentText());
        if (Check_druck_2_zeile->isChecked() && !txt_mail_textfeld2->Text().isEmpty()) {
            // Alignment belongs to a paragraph. Without the break the second line would join the
            // first one's paragraph and change its alignment too.
            cursor.insertBlock();
            anfuegen(txt_mail_textfeld2, CmbFontAlignment2->currentText());
        }
        etiketten::text_drucken(drucker, *seite, text::Val(txt_xpos->text()));
    } catch (const printing::PrintError &e) {
        etiketten::druckfehler_melden(e.description, fehler_gemeldet_);
    }
}

// Tests the code for characters that Code 39 cannot show and reports them itself, so callers
// simply stop on false. It is used for the drawn method, before printing and before saving.
bool barcode::code39_druckbar()
{
    const QString code = txtBarCode->text();
    if (etiketten::code39_fremde_zeichen(code).isEmpty())
        return true;
    forms::MsgBox(etiketten::code39_meldung(code), forms::vbExclamation,
                  QStringLiteral("Etikettendruck"));
    return false;
}

// Writes the last drawn picture under a fixed name, replacing an earlier file. If nothing has been
// drawn yet, bild_ is null, save() returns false and the error message appears.
void barcode::Mnu_speichern_Click()
{
    if (methode() == 0 && !code39_druckbar())
        return;
    const QString datei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/barcode.bmp");
    if (!bild_.save(datei, "BMP")) {
        qWarning("barcode.bmp nicht geschrieben: %s", qPrintable(datei));
        forms::MsgBox(QStringLiteral("Das Bild konnte nicht in %1 gespeichert werden.").arg(datei),
                      forms::vbExclamation, QString());
        return;
    }
    forms::MsgBox(QStringLiteral("Bild wurde in %1 gespeichert.").arg(datei), forms::vbInformation,
                  QString());
}

void barcode::CMD_install_Bar_code_font_Click()
{
    // The question comes up just when the configuration names a different font. Answering no
    // selects that font and leaves size and asterisks as they are.
    const QString standard = bfi::barcode_font();
    if (standard != Public::Barcode_Schriftart_Name
        && forms::MsgBox(QStringLiteral("Soll die standard Programm Barcode Schriftart [ja] "
                                        "geladen werden oder die bereits selbst eingestellte "
                                        "Voreinstellung aus der Konfiguration [nein] übernommen "
                                        "werden?"),
                         forms::vbYesNo,
                         QStringLiteral("Defaultschriftart für Bar Code Druck "
                                        "installieren"))
            == forms::vbNo) {
        bfi::setzen(CmbFontName, standard);
        return;
    }
    if (Public::schriftart_vorhanden(Public::Barcode_Schriftart_Name))
        forms::MsgBox(QStringLiteral("Default BarCode Schriftart ist bereits im Windows System "
                                     "installiert. Setze lediglich diese Schriftart als Standard "
                                     "Schrift für den Barcode Druck."),
                      forms::vbInformation, QStringLiteral("Schriftart Installation"));
    else
        Public::barcode_schriftart_installieren();
    Public::warten(2);
    // The list has to be read again before the selection: CmbFontName is a fixed list, and
    // setzen() would ignore a font it does not contain yet.
    schriftlisten_fuellen();
    bfi::setzen(CmbFontName, Public::Barcode_Schriftart_Name);
    CmbFontSize->setCurrentText(QStringLiteral("23"));
    // Reads the selection back, because setzen() reports no failure. The asterisks are switched on
    // just if the bar-code font was really selected.
    if (CmbFontName->currentText() == Public::Barcode_Schriftart_Name)
        BarCode_Font->setChecked(true);
}

namespace etiketten {

// Prints without further input through the queue. The id travels with the row, so the second line
// uses exactly this article. All rows in the list are printed, not just the new one, and closing
// comes last because the run needs the window's fields.
void wareneingang_etikett_drucken(const QString &code, qint64 artikel_id)
{
    auto *fenster = forms::instance<barcode>();
    fenster->etikett_vormerken(code, QString::number(artikel_id));
    fenster->Show();
    fenster->cmd_alle_drucken_Click();
    fenster->Unload();
}

void etikett_zeigen(const QString &code, const std::optional<QString> &artikel_id, bool modal)
{
    auto *fenster = forms::instance<barcode>();
    // The text comes before the id, since changing it resets ID_Nummer to "0". Without an id that
    // 0 stays, and the article is looked up by its code if the second line needs it.
    fenster->txtBarCode->setText(code);
    if (artikel_id)
        fenster->ID_Nummer = *artikel_id;
    // Built before Show(), because a modal window returns from that call when it is closed, too
    // late to fill it.
    fenster->cmdCreate_Click();
    fenster->Show(modal ? forms::vbModal : forms::vbModeless);
}

} // namespace etiketten
