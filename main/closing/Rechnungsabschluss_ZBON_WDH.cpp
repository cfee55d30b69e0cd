/*
 * Lists the stored Z closings of the current company, shows the chosen one and prints it again.
 * The view chosen in the combo box decides the path: receipt texts are read through
 * abschluss::bon_lesen into the text pane, while A4 pages open in the browser pane that lies on
 * the same spot. Choosing a view rebuilds the file list and hides both panes, and a click on a
 * file or on the load button fills the matching one. A4 pages print from here, but a receipt text
 * is handed to the closing window, whose printer choice and print routine do the work.
 */
#include "main/closing/Rechnungsabschluss_ZBON_WDH.h"

#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/abschluss_berechnung.h"
#include "main/core/programmwerte.h"
#include "platform/printing/printer.h"

#include <QCollator>
#include <QDir>
#include <QPrinter>
#include <QSignalBlocker>

// Places everything by fixed coordinates without a layout, which is why the window size is fixed
// too. A control that is moved or resized needs its neighbours checked by hand: the text pane ends
// at 600 + 6240 = 6840 twips, level with the buttons at 6420 + 420.
Rechnungsabschluss_ZBON_WDH::Rechnungsabschluss_ZBON_WDH()
    : Combo_Bon_ansicht(new forms::ComboBox(this))
    , Listbox_externe_texte(new QListWidget(this))
    , cmd_OK(new QPushButton(QStringLiteral("Laden"), this))
    , cmd_drucken(new QPushButton(QStringLiteral("Drucken"), this))
    , RichTextBox1(new QPlainTextEdit(this))
    , WebBrowser(new forms::WebBrowserControl(this))
{
    setWindowTitle(QStringLiteral("Z-BON Wiederholung"));
    setMdiChild(false);
    setFixedSize(forms::twips(9600), forms::twips(7200));

    auto *ansicht = new QLabel(QStringLiteral("Ansicht:"), this);
    ansicht->setObjectName(QStringLiteral("Label3"));
    ansicht->setGeometry(forms::twipsRect(120, 150, 900, 240));
    Combo_Bon_ansicht->setObjectName(QStringLiteral("Combo_Bon_ansicht"));
    Combo_Bon_ansicht->setGeometry(forms::twipsRect(1080, 120, 2520, 315));
    // Editable means the text can be something other than the two formats, so the methods below
    // compare it with both instead of assuming one.
    Combo_Bon_ansicht->setEditable(true);
    Combo_Bon_ansicht->AddItem(bon_format);
    Combo_Bon_ansicht->AddItem(a4_format);
    Listbox_externe_texte->setObjectName(QStringLiteral("Listbox_externe_texte"));
    Listbox_externe_texte->setGeometry(forms::twipsRect(120, 600, 3480, 5700));
    Listbox_externe_texte->setToolTip(
        QStringLiteral("Klicken Sie auf eine Datei, um Sie zu öffnen..."));
    cmd_OK->setObjectName(QStringLiteral("cmd_OK"));
    cmd_OK->setGeometry(forms::twipsRect(120, 6420, 1500, 420));
    cmd_drucken->setObjectName(QStringLiteral("cmd_drucken"));
    cmd_drucken->setToolTip(QStringLiteral("Bon Drucken"));
    cmd_drucken->setGeometry(forms::twipsRect(1740, 6420, 1500, 420));
    auto *hinweis = new QLabel(
        QStringLiteral("Das Anzeigen eines gespeicherten Z-BON (im BON Format) kann einige Zeit "
                       "dauern, da der Inhalt erst entschlüsselt werden muss..."),
        this);
    hinweis->setWordWrap(true);
    hinweis->setGeometry(forms::twipsRect(3720, 120, 5760, 480));
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichTextBox1->setTabStopDistance(forms::twips(480));
    RichTextBox1->setGeometry(forms::twipsRect(3720, 600, 5760, 6240));
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // Copies the text pane's rectangle, so this has to follow that pane's setGeometry.
    WebBrowser->setGeometry(RichTextBox1->geometry());
    WebBrowser->hide();

    forms::onClick(Combo_Bon_ansicht, this, [this] { zbon_liste_laden(); });
    forms::onClick(cmd_OK, this, [this] { cmd_ok_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::on(Listbox_externe_texte, &QListWidget::itemClicked, this, [this] { cmd_ok_Click(); });
}

void Rechnungsabschluss_ZBON_WDH::Form_Load()
{
    {
        // The block ends before the explicit load below, so opening the window builds the list
        // once.
        const QSignalBlocker still(Combo_Bon_ansicht); // not a choice of the user
        Combo_Bon_ansicht->setCurrentText(bon_format);
    }
    zbon_liste_laden();
}

// Rebuilds the file list for the current view. The underscore after the company number in the
// pattern keeps similar numbers apart: for company 1, "Mandant_1_zbon_*.bon" does not match a name
// starting with "Mandant_12_zbon_".
void Rechnungsabschluss_ZBON_WDH::zbon_liste_laden()
{
    const QDir ordner(abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad));
    // Creates the folder with its parents when it is missing; the list is then just empty.
    QDir().mkpath(ordner.path());
    // The folder holds the reports of every company; only the current one's are listed.
    const QString anfang = QStringLiteral("Mandant_%1_zbon_").arg(Hauptfenster::AKT_MANDANT_ID);
    // A typed text that is neither format leaves muster_ as it was, so the previous view's files
    // are listed again. Form_Load sets the receipt format before the first load, so a pattern
    // exists by then.
    const QString ansicht = Combo_Bon_ansicht->currentText();
    if (ansicht == bon_format)
        muster_ = QStringList {anfang + QStringLiteral("*.bon")};
    else if (ansicht == a4_format)
        muster_ = QStringList {anfang + QStringLiteral("*.htm"), anfang + QStringLiteral("*.html")};
    RichTextBox1->hide();
    WebBrowser->hide();
    QStringList namen = ordner.entryList(muster_, QDir::Files);
    QCollator sortierung;
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(namen.begin(), namen.end(), sortierung);
    // Clearing also drops the current item, so a file has to be chosen again after each reload.
    Listbox_externe_texte->clear();
    Listbox_externe_texte->addItems(namen);
}

void Rechnungsabschluss_ZBON_WDH::cmd_ok_Click()
{
    const QString ansicht = Combo_Bon_ansicht->currentText();
    if (ansicht != bon_format && ansicht != a4_format) {
        forms::MsgBox(QStringLiteral("Bitte erst eine Bon Ansicht zur Anzeige wählen"),
                      forms::vbInformation, QString());
        return;
    }
    const QString ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
    const QListWidgetItem *gewaehlt = Listbox_externe_texte->currentItem();
    if (ansicht == a4_format) {
        RichTextBox1->hide();
        WebBrowser->show();
        // Without a choice the folder itself is shown.
        WebBrowser->Navigate(gewaehlt ? ordner + QLatin1Char('/') + gewaehlt->text() : ordner);
        return;
    }
    if (!gewaehlt)
        return;
    // When no text comes back, the method ends before touching the panes or geladen_, so the
    // earlier display stays.
    const std::optional<QString> text =
        abschluss::bon_lesen(ordner + QLatin1Char('/') + gewaehlt->text());
    if (!text)
        return;
    WebBrowser->hide();
    // geladen_ keeps the text exactly as read, because it is what gets printed. The line ends are
    // changed just in the copy for display: "A\rB" becomes "A\nB", which the text pane shows as
    // two lines.
    geladen_ = *text;
    QString anzeige = *text;
    anzeige.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    RichTextBox1->setPlainText(anzeige);
    RichTextBox1->show();
}

void Rechnungsabschluss_ZBON_WDH::cmd_drucken_Click()
{
    const QString ansicht = Combo_Bon_ansicht->currentText();
    if (ansicht == a4_format) {
        // Reloading the list hides the browser pane but does not reset its address, so both are
        // checked: a page from before the reload does not count as loaded.
        if (WebBrowser->isHidden() || WebBrowser->LocationURL().isEmpty()) {
            forms::MsgBox(QStringLiteral("Bitte zuerst einen Bon laden."), forms::vbInformation,
                          QString());
            return;
        }
        const QString drucker = forms::dialogs().printer(QString());
        if (drucker.isEmpty())
            return; // cancelled
        QPrinter p(QPrinter::HighResolution);
        // The page is sent only if the printer could be set up; a failure of either step ends in
        // the same message.
        if (!printing::setUpPrinter(p, drucker) || !WebBrowser->print(p))
            forms::MsgBox(QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar. Es wurde nichts "
                                         "gedruckt.")
                              .arg(drucker),
                          forms::vbExclamation, QStringLiteral("Drucken"));
        return;
    }
    if (ansicht != bon_format)
        return;
    if (geladen_.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte zuerst einen Bon laden."), forms::vbInformation,
                      QString());
        return;
    }
    auto *abschluss = forms::instance<Rechnungsabschluss>();
    if (forms::MsgBox(QStringLiteral("BON auf Drucker: ")
                          + abschluss->Combo_Drucker_Auswahl->currentText()
                          + QStringLiteral(" drucken?"),
                      forms::vbYesNo, QStringLiteral("Drucken"))
        != forms::vbYes)
        return;
    // The text must be handed over first, since the closing window prints the closing text it
    // currently holds. It replaces what was shown there.
    abschluss->abschlusstext_zeigen(geladen_);
    abschluss->cmd_drucken_Click();
}
