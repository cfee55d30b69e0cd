#include "main/letters/TextEditor.h"

#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/customers/Kundensuche.h"
#include "main/letters/Textvariablen_Auswahl.h"
#include "main/letters/briefablage.h"
#include "main/letters/fensterplatz.h"
#include "main/letters/textvariablen.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/printing/printer.h"
#include "platform/richtext/richtextbox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <algorithm>

namespace {

const QString speicherfehler = QStringLiteral("Dokument konnte nicht gespeichert werden!");

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const QString &tipp)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(tipp);
    return k;
}

} // namespace

TextEditor::TextEditor()
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Textverarbeitung"));
    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));
    QMenu *dokument = menu->addMenu(QStringLiteral("Dokument"));
    dokument->addAction(QStringLiteral("Dokument öffnen"), this, [this] { dokument_oeffnen(); });
    QAction *speichern = dokument->addAction(QStringLiteral("Dokument speichern"), this,
                                             [this] { dokument_speichern(); });
    speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    speichern->setShortcutContext(Qt::WindowShortcut);
    dokument->addAction(QStringLiteral("Dokument speichern unter..."), this,
                        [this] { dokument_speichern_unter(); });
    vorlagen_einbauen(menu->addMenu(QStringLiteral("Text Vorlage")));
    QMenu *tools = menu->addMenu(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("Kunden auswählen"), this, [this] { kunden_auswaehlen(); });
    tools->addAction(QStringLiteral("Variablen ausfüllen"), this,
                     [this] { variablen_ausfuellen(); });
    QMenu *uebergabe = menu->addMenu(QStringLiteral("Übergabe"));
    uebergabe->addAction(QStringLiteral("Dokument an E-Mail übergeben"), this,
                         [this] { an_email_uebergeben(false); });
    uebergabe->addAction(QStringLiteral("Dokument an E-Mail Übergeben & sofort senden"), this,
                         [this] { an_email_uebergeben(true); });
    uebergabe->addAction(QStringLiteral("Dokument an Outlook übergeben"), this,
                         [this] { mailto_aufrufen(); });
    uebergabe->addAction(QStringLiteral("Dokument an Zwischenablage übergeben"), this,
                         [this] { in_zwischenablage(); });
    uebergabe->addAction(QStringLiteral("Dokument drucken"), this, [this] { drucken(); });
    menu->setGeometry(forms::twipsRect(0, 0, 15000, 300));

    Menu_oben = new QWidget(this);
    auto *leiste = Menu_oben;
    leiste->setObjectName(QStringLiteral("Menu_oben"));
    leiste->setGeometry(forms::twipsRect(0, 300, 15000, 500));
    cmd_variablen_ausfuellen =
        knopf(leiste, "cmd_variablen_ausfuellen", QStringLiteral("Ausfüllen"),
              QStringLiteral("vorhandene Textvariablen jetzt mit Daten ausfüllen"));
    cmd_Uebergabe_an_E_Mail = knopf(leiste, "cmd_Uebergabe_an_E_Mail", QStringLiteral("E-Mail"),
                                    QStringLiteral("Text an E-Mail Client übergeben"));
    cmd_Uebergabe_an_E_Mail_sofort_send =
        knopf(leiste, "cmd_Uebergabe_an_E_Mail_sofort_send", QStringLiteral("Sofort senden"),
              QStringLiteral("Text an E-Mail Client übergeben und sofort senden"));
    cmd_drucken =
        knopf(leiste, "cmd_drucken", QStringLiteral("Drucken"), QStringLiteral("Drucken"));
    cmd_Versandaufkleber = knopf(leiste, "cmd_Versandaufkleber", QStringLiteral("Aufkleber"),
                                 QStringLiteral("Versandaufkleber drucken"));
    cmd_Kundenverwaltung = knopf(leiste, "cmd_Kundenverwaltung", QStringLiteral("Kunde"),
                                 QStringLiteral("Kundenverwaltung"));
    cmd_Aktion_Status = knopf(leiste, "cmd_Aktion_Status", QStringLiteral("Status"),
                              QStringLiteral("letzte Statusmeldungen..."));
    Command1 = knopf(leiste, "Command1", QStringLiteral("Zahlungen"),
                     QStringLiteral("Zahlungseingänge des aktuellen Kunden"));
    // Each button as wide as its caption, so the variable panel still fits beside the row.
    int links = forms::twips(120);
    for (QPushButton *k :
         {cmd_variablen_ausfuellen, cmd_Uebergabe_an_E_Mail, cmd_Uebergabe_an_E_Mail_sofort_send,
          cmd_drucken, cmd_Versandaufkleber, cmd_Kundenverwaltung, cmd_Aktion_Status, Command1}) {
        const int breite = std::max(k->sizeHint().width(), forms::twips(900));
        k->setGeometry(links, forms::twips(60), breite, forms::twips(375));
        links += breite + forms::twips(60);
    }

    auto *betreff_label = new QLabel(QStringLiteral("Betreff:"), this);
    betreff_label->setGeometry(forms::twipsRect(120, 900, 900, 285));
    txt_mail_betreff = new richtext::RichTextBox(this);
    txt_mail_betreff->setObjectName(QStringLiteral("txt_mail_betreff"));
    txt_mail_betreff->setToolTip(QStringLiteral("Für E-Mail Versand hier Betreff eingeben..."));
    txt_mail_betreff->setFontName(QStringLiteral("Times New Roman"));
    txt_mail_betreff->setGeometry(forms::twipsRect(1080, 870, 9000, 375));

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setGeometry(forms::twipsRect(120, 1320, 9960, 420));
    const char *zeichen[] = {"F", "K", "U", "S", "Links", "Mitte", "Rechts"};
    for (int i = 0; i < 7; ++i) {
        QAction *a = Toolbar2->addAction(QString::fromLatin1(zeichen[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, i] { public2::richtext_formatieren(txt_mail_textfeld, Toolbar2, i + 1); });
    }
    CmbFontName = new QComboBox;
    CmbFontName->setObjectName(QStringLiteral("CmbFontName"));
    CmbFontName->setMinimumWidth(forms::twips(2400));
    CmbFontSize = new QComboBox;
    CmbFontSize->setObjectName(QStringLiteral("CmbFontSize"));
    CmbFontSize->setEditable(true);
    Toolbar2->addWidget(CmbFontName);
    Toolbar2->addWidget(CmbFontSize);

    txt_mail_textfeld = new richtext::RichTextBox(this);
    txt_mail_textfeld->setObjectName(QStringLiteral("txt_mail_textfeld"));
    txt_mail_textfeld->setFontName(QStringLiteral("Times New Roman"));
    txt_mail_textfeld->setGeometry(forms::twipsRect(120, 1800, 9960, 6000));

    // The variable panel stands at the top right, above the column the picker opens in, so the
    // picker never covers the choice of the box it inserts into.
    Picture_UEBERSICHT = new QWidget(this);
    Picture_UEBERSICHT->setObjectName(QStringLiteral("Picture_UEBERSICHT"));
    Picture_UEBERSICHT->setGeometry(forms::twipsRect(8600, 330, panel_breite, 780));
    auto *einfuegen = new QLabel(QStringLiteral("einfügen in:"), Picture_UEBERSICHT);
    einfuegen->setGeometry(forms::twipsRect(60, 0, 1000, 285));
    const char *optionen[] = {"Betreffzeile", "Haupttext"};
    for (int i = 0; i < 2; ++i) {
        Option_Variable_einfuegen[i] =
            new QRadioButton(QString::fromLatin1(optionen[i]), Picture_UEBERSICHT);
        Option_Variable_einfuegen[i]->setObjectName(
            QStringLiteral("Option_Variable_einfuegen_%1").arg(i));
        Option_Variable_einfuegen[i]->setGeometry(forms::twipsRect(1080 + i * 1620, 0, 1560, 285));
    }
    Option_Variable_einfuegen[1]->setChecked(true);
    Command2 = new QPushButton(QStringLiteral("Textvariablen auswählen ..."), Picture_UEBERSICHT);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(forms::twipsRect(60, 345, 2760, 405));
    Picture_UEBERSICHT->raise();
    Picture_UEBERSICHT->installEventFilter(this);
    Picture_Vorlage_Auswahl->installEventFilter(this);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd_variablen_ausfuellen, &QPushButton::clicked, this,
            [this] { variablen_ausfuellen(); });
    connect(cmd_Uebergabe_an_E_Mail, &QPushButton::clicked, this,
            [this] { an_email_uebergeben(false); });
    connect(cmd_Uebergabe_an_E_Mail_sofort_send, &QPushButton::clicked, this,
            [this] { an_email_uebergeben(true); });
    connect(cmd_drucken, &QPushButton::clicked, this, [this] {
        text_dem_kunden_zuordnen();
        drucken();
    });
    connect(cmd_Kundenverwaltung, &QPushButton::clicked, this,
            [this] { kundenverwaltung_zeigen(); });
    connect(cmd_Aktion_Status, &QPushButton::clicked, this, [this] { aktionen_zeigen(); });
    connect(Command1, &QPushButton::clicked, this, [this] { zahlungen_zeigen(); });
    connect(cmd_Versandaufkleber, &QPushButton::clicked, this, [this] {
        const qint64 k = kunde_id(), r = rechnung_nr();
        if (k > 0)
            public2::versandaufkleber_fuer_kunde(qint32(k), qint32(r));
    });
    connect(CmbFontName, &QComboBox::textActivated, this,
            [this](const QString &name) { txt_mail_textfeld->setSelFontName(name); });
    // Only the user's choice or typing sets the size: filling the list must not set the body's
    // size to its first entry.
    const auto groesse_setzen = [this](const QString &t) {
        bool ok = false;
        const double groesse = QString(t).replace(u',', u'.').toDouble(&ok);
        if (ok)
            txt_mail_textfeld->setSelFontSize(groesse);
    };
    connect(CmbFontSize, &QComboBox::textActivated, this, groesse_setzen);
    connect(CmbFontSize->lineEdit(), &QLineEdit::textEdited, this, groesse_setzen);
    desktop_oeffnen = [](const QString &text) {
        Public::datei_mit_standardprogramm_oeffnen(text);
    };
    resize(forms::twips(13300), forms::twips(8600));
}

void TextEditor::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    briefe::im_dokumentbereich(*this, QSize(forms::twips(15000), forms::twips(9200)));
    if (taskmanager)
        taskmanager(fenstername);
    KUNDE_ID = 0;
    LIEFERANT_ID = 0;
    Public::schriftarten_auflisten(txt_mail_textfeld, CmbFontName, CmbFontSize);
    Editor_Vorlagen_ansicht_setzen();
}

void TextEditor::Form_Unload(bool &)
{
    if (task_kill)
        task_kill(fenstername);
    Textvariablen_Auswahl::schliessen_fuer(this);
}

void TextEditor::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    anordnen();
}

void TextEditor::anordnen()
{
    const int rand = forms::twips(200);
    const int abstand = forms::twips(120);
    menu->resize(width(), menu->height());
    Menu_oben->resize(width(), Menu_oben->height());
    // The panel keeps the right end of the button row where the row leaves room for it. A
    // narrower window puts it below the row, beside the subject line, and the rows beneath it
    // give way: cut at the window's edge, its choice could not be reached.
    const int panel_links = width() - Picture_UEBERSICHT->width() - rand;
    const bool neben_knoepfen = panel_links >= Menu_oben->childrenRect().right() + rand;
    Picture_UEBERSICHT->move(std::max(panel_links, 0),
                             neben_knoepfen
                                 ? Menu_oben->y() + forms::twips(30)
                                 : Menu_oben->geometry().bottom() + 1 + forms::twips(30));
    // The subject line ends left of the panel.
    txt_mail_betreff->resize(
        std::max(Picture_UEBERSICHT->x() - txt_mail_betreff->x() - abstand, 50),
        txt_mail_betreff->height());
    int zeile = forms::twips(1290);
    if (!neben_knoepfen)
        zeile = std::max(zeile, Picture_UEBERSICHT->geometry().bottom() + 1 + forms::twips(60));
    Toolbar2->setGeometry(Toolbar2->x(), zeile + forms::twips(30), Toolbar2->sizeHint().width(),
                          Toolbar2->height());
    int unten = Toolbar2->geometry().bottom();
    // The template strip follows the formatting bar in its row, or starts the next row when the
    // window is too narrow for both.
    if (!Picture_Vorlage_Auswahl->isHidden()) {
        const int links = Toolbar2->geometry().right() + abstand;
        if (links + Picture_Vorlage_Auswahl->width() <= width() - rand)
            Picture_Vorlage_Auswahl->move(links, zeile);
        else
            Picture_Vorlage_Auswahl->move(Toolbar2->x(), Toolbar2->geometry().bottom() + 1);
        unten = std::max(unten, Picture_Vorlage_Auswahl->geometry().bottom());
    }
    txt_mail_textfeld->setGeometry(txt_mail_textfeld->x(), unten + 1 + forms::twips(60),
                                   std::max(width() - txt_mail_textfeld->x() - rand, 50),
                                   std::max(height() - unten - 1 - forms::twips(60) - rand, 50));
}

qint64 TextEditor::kunde_id() const
{
    return Public_Textvariablen::nummer_von(KUNDE_ID);
}

qint64 TextEditor::vorlagen_person_id() const
{
    return Vorlage_Empfaenger_Typ == QLatin1String("Lieferant") ? LIEFERANT_ID : kunde_id();
}

qint64 TextEditor::rechnung_nr() const
{
    return Public_Textvariablen::nummer_von(RECHNUNG_NR);
}

void TextEditor::fuer(qint64 kunde_id, qint64 rechnung_nr, qint64 ls_nr)
{
    KUNDE_ID = kunde_id;
    RECHNUNG_NR = rechnung_nr;
    LS_NR = ls_nr;
}

void TextEditor::kunde_uebernehmen(const kundensuche::Briefempfaenger &k)
{
    kunde = k;
    KUNDE_ID = k.KUNDE_ID;
}

TextEditor::Kundenfenster &TextEditor::kundenfenster()
{
    static Kundenfenster fenster;
    return fenster;
}

void TextEditor::kundenverwaltung_zeigen()
{
    if (kunde_id() > 0 && kundenfenster().verwaltung)
        kundenfenster().verwaltung(kunde_id());
}

void TextEditor::aktionen_zeigen()
{
    if (kundenfenster().aktionen)
        kundenfenster().aktionen(std::max<qint64>(kunde_id(), 0));
}

void TextEditor::zahlungen_zeigen()
{
    // The name is read for the letter's customer: an earlier search's values may be of another.
    if (kunde_id() <= 0 || !kundenfenster().zahlungen)
        return;
    kundenfenster().zahlungen(
        kunde_id(),
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden WHERE ID = ?"),
                                  {kunde_id()}));
}

void TextEditor::protokollieren(const QString &status)
{
    const auto &f = public2::fensteranbindung().aktion_status_protokollieren;
    if (f)
        f(qint32(rechnung_nr()), qint32(kunde_id()), status);
}

void TextEditor::kunden_auswaehlen()
{
    kundensuche::kundensuche_fuer_aufrufer(QStringLiteral("Texteditor"));
}

bool TextEditor::variablen_ausfuellen()
{
    // Closed without a choice, the letter has no customer: its address values stay empty.
    if (kunde_id() <= 0)
        kunden_auswaehlen();
    const auto fuellen = [this](const QString &text) {
        return Public_Textvariablen::textvariablen_ersetzen(QStringLiteral("Kunden"), kunde_id(),
                                                            RECHNUNG_NR, LS_NR, text);
    };
    try {
        const QString betreff = fuellen(txt_mail_betreff->TextRTF());
        const QString text = fuellen(txt_mail_textfeld->TextRTF());
        txt_mail_betreff->setTextRTF(betreff);
        txt_mail_textfeld->setTextRTF(text);
    } catch (const Public_Textvariablen::Lesefehler &f) {
        forms::MsgBox(f.meldung(QStringLiteral("Die Textvariablen wurden nicht ausgefüllt; der "
                                               "Text bleibt unverändert.")),
                      forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Textvariablen"));
        return false;
    }
    txt_mail_textfeld->setFocus();
    return true;
}

void TextEditor::text_dem_kunden_zuordnen()
{
    const qint64 k = kunde_id();
    if (k <= 0)
        return;
    const briefablage::Ablage ablage = briefablage::ablage_einstellung(
        Public::config_ini_lesen(QStringLiteral("Texteditor"),
                                 QStringLiteral("Option_externe_Texte_speichern (0)")),
        Public::config_ini_lesen(QStringLiteral("Texteditor"),
                                 QStringLiteral("Option_externe_Texte_speichern (1)")));
    std::optional<QString> pfad;
    if (ablage == briefablage::Ablage::ohne_frage) {
        pfad = briefablage::kundentext_pfad(k, briefablage::zeitname(uhr::jetzt()));
    } else if (ablage == briefablage::Ablage::nach_frage) {
        if (forms::MsgBox(QStringLiteral("Soll der aktuelle Text dem aktuellen Kunden zugeordnet "
                                         "und somit abgespeichert werden?\r\n\r\n(Diese Texte "
                                         "sind dann später über die Kundenverwaltung nach Aufruf "
                                         "dieses Kunden unter dem Menupunkt Notiz - ext. Texte "
                                         "wieder anzeigbar)"),
                          forms::vbYesNo, QStringLiteral("automatische Textzuordnung zum Kunden"))
            != forms::vbYes)
            return;
        const QString name =
            forms::InputBox(QStringLiteral("Bitte geben Sie einen Namen an...\r\n\r\n"),
                            QStringLiteral("Datei speichern"),
                            uhr::heute().toString(QStringLiteral("dd_MM_yyyy"))
                                + QStringLiteral("_Neu_Textdokument"));
        if (name.trimmed().isEmpty())
            return;
        pfad = briefablage::kundentext_pfad(k, name);
        if (!pfad) {
            forms::MsgBox(QStringLiteral("Der Name \"") + name
                              + QStringLiteral("\" ist kein gültiger Dateiname. Bitte ohne \"/\", "
                                               "\"\\\", \"..\" und Platzhalterzeichen angeben."),
                          forms::vbExclamation, QStringLiteral("Datei speichern"));
            return;
        }
    }
    if (!pfad)
        return;
    try {
        Public::verzeichnis_anlegen(briefablage::kundentext_ordner());
        txt_mail_textfeld->SaveFile(*pfad);
    } catch (const richtext::FileError &e) {
        qWarning().noquote() << "TextEditor: Kundentext nicht gespeichert -" << *pfad << e.what();
        forms::MsgBox(speicherfehler, forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    protokollieren(QStringLiteral("Text gespeichert: ") + *pfad);
    if (ablage == briefablage::Ablage::nach_frage)
        forms::MsgBox(QStringLiteral("Textdokument wurde in ") + *pfad
                          + QStringLiteral(" gesichert."),
                      forms::vbInformation, QString());
}

void TextEditor::an_email_uebergeben(bool sofort_senden)
{
    if (!public2::mail_fenster_vorhanden()) {
        forms::MsgBox(QStringLiteral("Das Versenden per E-Mail ist in dieser Version noch nicht "
                                     "eingerichtet. Der Text wurde nicht übergeben."),
                      forms::vbExclamation);
        return;
    }
    const bool variablen = txt_mail_textfeld->Text().contains(QLatin1String("<$"));
    if (sofort_senden && variablen) {
        if (!variablen_ausfuellen())
            return;
        if (forms::MsgBox(QStringLiteral("Der aktuelle Text scheint noch nicht ausgefüllte "
                                         "Textvariablen zu beinhalten!\r\n\r\nDiese wurden nun "
                                         "automatisch mit Daten ausgefüllt. Es wird empfohlen, "
                                         "dass der Text vor dem Senden nochmals überprüft wird! "
                                         "Wollen Sie den Sendevorgang nocheinmal abbrechen?"),
                          forms::vbYesNo, QStringLiteral("Frage"))
            == forms::vbYes)
            return;
    } else if (variablen && kunde_id() > 0 && !variablen_ausfuellen()) {
        return;
    }
    text_dem_kunden_zuordnen();
    public2::MailFensterUebergabe u;
    if (rechnung_nr() > 0)
        u.verwendungArt = QStringLiteral("Verkäufe");
    u.text = txt_mail_textfeld->Text();
    u.betreff = txt_mail_betreff->Text();
    u.empfaenger = empfaenger_adresse();
    u.kunde_id = kunde_id();
    u.sofort_senden = sofort_senden;
    public2::fensteranbindung().mail_send_zeigen(u);
    protokollieren(QStringLiteral("Text an E-Mail übergeben - Betreff: ") + u.betreff);
}

QString TextEditor::empfaenger_adresse() const
{
    // The letter's customer, read afresh: the last search may have been for another.
    if (kunde_id() <= 0)
        return {};
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT E_Mail FROM Kunden WHERE ID = ?"),
                                     {kunde_id()});
}

void TextEditor::mailto_aufrufen()
{
    if (txt_mail_betreff->Text().isEmpty())
        txt_mail_betreff->setText(QStringLiteral("-"));
    desktop_oeffnen(briefablage::mailto_text(empfaenger_adresse(), txt_mail_betreff->Text(),
                                             txt_mail_textfeld->Text()));
}

void TextEditor::in_zwischenablage()
{
    QApplication::clipboard()->setText(txt_mail_textfeld->Text());
}

void TextEditor::dokument_oeffnen()
{
    const QString pfad = Public::oeffnen_dialog_anzeigen(
        fenstername, QStringLiteral("*.doc (Doc Dateien)|*.doc"),
        QStringLiteral("DOC Dokument öffnen"), Hauptfenster::Global_Arbeitspfad);
    if (pfad.isEmpty())
        return;
    DATEI_OEFFNEN = pfad;
    DATEI_OEFFNEN_BETREFF = briefablage::betreff_pfad(pfad);
    for (auto [box, datei] : {std::pair {txt_mail_textfeld, DATEI_OEFFNEN},
                              std::pair {txt_mail_betreff, DATEI_OEFFNEN_BETREFF}}) {
        try {
            box->LoadFile(datei);
        } catch (const richtext::FileError &e) {
            qWarning().noquote() << "TextEditor: nicht geladen -" << datei << e.what();
        }
    }
}

bool TextEditor::boxen_speichern(const QString &pfad)
{
    DATEI_SPEICHERN = pfad;
    DATEI_SPEICHERN_BETREFF = briefablage::betreff_pfad(pfad);
    try {
        txt_mail_textfeld->SaveFile(DATEI_SPEICHERN);
        txt_mail_betreff->SaveFile(DATEI_SPEICHERN_BETREFF);
    } catch (const richtext::FileError &e) {
        qWarning().noquote() << "TextEditor: nicht gespeichert -" << pfad << e.what();
        return false;
    }
    return true;
}

bool TextEditor::speichern_nach(const QString &pfad)
{
    if (!boxen_speichern(pfad)) {
        forms::MsgBox(speicherfehler, forms::vbExclamation, QStringLiteral("Fehler"));
        return false;
    }
    // Ctrl+S writes where the letter was saved last.
    DATEI_OEFFNEN = pfad;
    DATEI_OEFFNEN_BETREFF = DATEI_SPEICHERN_BETREFF;
    return true;
}

void TextEditor::speichern_gemeldet(const QString &pfad, const QString &meldung)
{
    if (!speichern_nach(pfad))
        return;
    forms::MsgBox(meldung, forms::vbInformation, QStringLiteral("Information"));
    protokollieren(QStringLiteral("Text gespeichert: ") + pfad);
}

void TextEditor::dokument_speichern()
{
    const QString pfad = DATEI_OEFFNEN.section(QChar(0), 0, 0).trimmed();
    if (!briefablage::speicherbar(pfad)) {
        dokument_speichern_unter();
        return;
    }
    speichern_gemeldet(pfad,
                       QStringLiteral("Dokument wurde erfolgreich gespeichert unter ") + pfad
                           + QStringLiteral(" ."));
}

void TextEditor::dokument_speichern_unter()
{
    const QString gewaehlt = Public::speichern_dialog_anzeigen(
        fenstername, QStringLiteral("*.doc (Doc Dateien)|*.doc"),
        QStringLiteral("DOC Dokument speichern"), Hauptfenster::Global_Arbeitspfad);
    if (gewaehlt.isEmpty())
        return;
    const QString pfad = briefablage::speichern_unter_pfad(gewaehlt.section(QChar(0), 0, 0));
    // The dialog asked about the name as typed; a ".doc" added to it may name another file.
    if (pfad != gewaehlt.trimmed() && QFileInfo::exists(pfad)
        && forms::MsgBox(
               QFileInfo(pfad).fileName()
                   + QStringLiteral(" ist bereits vorhanden.\rSoll die Datei ersetzt werden?"),
               forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
               QStringLiteral("DOC Dokument speichern"))
            != forms::vbYes)
        return;
    speichern_gemeldet(pfad,
                       QStringLiteral("Text wurde erfolgreich unter ") + pfad
                           + QStringLiteral(" gespeichert."));
}

void TextEditor::drucken()
{
    const forms::PrinterChoice wahl =
        forms::dialogs().choosePrinter(printing::defaultPrinterName());
    const QString &drucker = wahl.name;
    if (drucker.isEmpty())
        return;
    QTextDocument doc;
    const QTextCursor auswahl = txt_mail_textfeld->textCursor();
    if (auswahl.hasSelection())
        QTextCursor(&doc).insertFragment(auswahl.selection());
    else
        doc.setHtml(txt_mail_textfeld->document()->toHtml());
    QPrinter p;
    if (drucker == printing::pdfPrinterName) {
        // A shop without a printer keeps its letter as a PDF file it names.
        const QString titel = QStringLiteral("Drucken");
        const QString pfad = Public::pdf_ziel_fragen(titel, wahl.pdfFile);
        if (pfad.isEmpty())
            return;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pfad);
        printing::printText(doc, p);
        Public::pdf_ergebnis_melden(pfad, titel);
        return;
    }
    if (!printing::setUpPrinter(p, drucker)) {
        forms::MsgBox(QStringLiteral("Der Drucker ") + drucker
                          + QStringLiteral(" ist nicht verfügbar. Es wurde nichts gedruckt."),
                      forms::vbExclamation, QStringLiteral("Drucken"));
        return;
    }
    printing::printText(doc, p);
}

void TextEditor::Command2_Click()
{
    const bool betreff = Option_Variable_einfuegen[0]->isChecked();
    // The picker is a window of its own: it opens where it hides nothing of the letter the
    // user reads, beside the editor or below the line being written.
    const QWidget *fenster = container();
    QWidget *ziel = betreff ? static_cast<QWidget *>(txt_mail_betreff) : txt_mail_textfeld;
    // The cursor's rectangle is in the text box's viewport.
    const QWidget *zeilenort = betreff ? ziel : txt_mail_textfeld->viewport();
    const QRect zeile = betreff ? ziel->rect() : txt_mail_textfeld->cursorRect();
    const QRect zeile_global(zeilenort->mapToGlobal(zeile.topLeft()), zeile.size());
    auto *auswahl = forms::instance<Textvariablen_Auswahl>();
    const QScreen *schirm =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const QRect platz = briefe::neben_dem_fenster(
        QRect(fenster->mapToGlobal(QPoint(0, 0)), fenster->size()), zeile_global,
        QSize(auswahl->width(), fenster->height() - forms::twips(1680)),
        schirm->availableGeometry(), forms::twips(1500));
    auswahl->init_form(
        betreff ? QStringLiteral("txt_mail_betreff") : QStringLiteral("txt_mail_textfeld"), ziel,
        forms::toTwips(platz.left()), forms::toTwips(platz.top()), forms::toTwips(platz.height()));
    // Left open where it was, it gives way when it would cover the line now written in.
    if (auswahl->frameGeometry().intersects(zeile_global)) {
        // With the height of that place too: the height of its former place could reach below
        // the screen from a line further down.
        const int rahmen = auswahl->frameGeometry().height() - auswahl->height();
        auswahl->resize(auswahl->width(), std::max(platz.height() - rahmen, forms::twips(1500)));
        auswahl->move(platz.topLeft());
    }
}

TextEditor *texteditor_oeffnen(qint64 kunde_id, qint64 rechnung_nr, qint64 ls_nr)
{
    auto *e = forms::instance<TextEditor>();
    e->Vorlage_Quelle = QStringLiteral("Datei");
    e->Editor_Vorlagen_ansicht_setzen();
    e->Show();
    e->fuer(kunde_id, rechnung_nr, ls_nr);
    return e;
}

TextEditor *texteditor_datei_oeffnen(const QString &pfad)
{
    TextEditor *e = texteditor_oeffnen(0, 0, 0);
    e->DATEI_OEFFNEN = pfad;
    try {
        e->txt_mail_textfeld->LoadFile(pfad);
    } catch (const richtext::FileError &f) {
        qWarning().noquote() << "TextEditor: nicht geladen -" << pfad << f.what();
    }
    return e;
}
