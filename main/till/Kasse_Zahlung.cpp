/*
 * Runs the till's payment dialog. zahlung_zeigen places it over a Kasse window, presets the total
 * as the amount given and shows it modally. Keyboard, keypad and money buttons all write into
 * txt_gegeben, and a change of that field recomputes the change due. cmd_drucken_Click then checks
 * the payment and copies it into the Kasse, has the sale booked there and issues the chosen
 * document, strictly in that order. The flags buchung_gestartet, verkauf_gebucht and
 * verkauf_abbrechen link these steps and decide what closing the window does to the till.
 */
#include "main/till/Kasse_Zahlung.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/documents/beleg_pdf.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/till/Kasse.h"
#include "main/till/Quittung.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_umgebung.h"
#include "main/till/kassenbon.h"
#include "main/till/kassenbon_seriell.h"
#include "main/till/kassenbon_vorlage.h"
#include "platform/forms/keys.h"
#include "platform/text/vb.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {

// These texts are shown in the combo box, stored in the ini file and compared literally in the
// handlers, so a changed spelling must change everywhere. The first entry is the fallback when the
// stored kind is unknown.
const QStringList belegarten = {QStringLiteral("BON"), QStringLiteral("Quittung"),
                                QStringLiteral("Rechnung"), QStringLiteral("BON-direct-print"),
                                QStringLiteral("ohne DRUCK abschließen")};

// Position and size are in twips, unlike the font sizes, which are in pixels. The parent widget
// owns the label.
QLabel *zahlungsbeschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                             int hoehe = 285)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

QPushButton *knopf(QWidget *eltern, const QString &text, const char *name, int links, int oben,
                   int breite = 1335, int hoehe = 495)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return b;
}

// The window's height and least width in twips; the money panel's width.
constexpr int hoehe = 7400;
constexpr int geldfeld_breite = 3600;
// 8400 + 3600 = 12000 twips: the input area on the left plus the money panel on the right.
constexpr int mindestbreite = 8400 + geldfeld_breite;

// An amount as the user writes it: "5", "5,5", "0,05", "-1,2".
QString geldbetrag_text(const text::Currency &betrag)
{
    // Four decimals keep the full precision of the amount and guarantee a comma, at which the
    // stripping of zeros stops: 20 becomes "20,0000", then "20,", then "20", and never "2". 0,05
    // becomes "0,0500", then "0,05".
    QString t = betrag.toGermanText(4, false);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

// Uses the same pixel size that betraege_einpassen later passes on for fitting. The alignment is
// set to the right as well, so a caller wanting another one must set it afterwards.
void betrag_gross(QLabel *l)
{
    QFont f = l->font();
    f.setPixelSize(Kasse_Zahlung::betrag_schrift_px);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// An ambiguous number gets its own message, because telling the cashier that it is no number would
// not explain what to change.
QString Kasse_Zahlung::keine_zahl_hinweis(const QString &text)
{
    if (eingabe::zahl_mehrdeutig(text))
        return eingabe::zahlenfeld_meldung(QStringLiteral("gegeben"), text);
    return QStringLiteral("Der gegebene Betrag \"") + text
        + QStringLiteral("\" ist keine Zahl. Bitte geben Sie ihn als Zahl ein (z.B. 20,00).");
}

// Expects the shortfall as a positive text; zahlung_uebergeben negates the negative change before
// calling.
QString Kasse_Zahlung::kredit_frage(const QString &fehlbetrag)
{
    return QStringLiteral("Soll der Fehlbetrag von ") + fehlbetrag
        + QStringLiteral(" als Kredit für den Kunden übernommen werden?");
}

// Picture5 is the parent of both money arrays and must exist before them. Members are initialised
// in the order of their declaration in the class, not in the order of this list, so the
// declaration order has to keep Picture5 first.
Kasse_Zahlung::Kasse_Zahlung()
    : lbl_Zahlung_art(nullptr)
    , tast(this, QStringLiteral("tast"))
    , Picture5(new QWidget(this))
    , Image_money_coin(Picture5, QStringLiteral("Image_money_coin"))
    , Image_money_paper(Picture5, QStringLiteral("Image_money_paper"))
{
    setWindowTitle(titel);
    setMdiChild(false);
    fenster_breite = mindestbreite;
    setFixedSize(forms::twips(fenster_breite), forms::twips(hoehe));

    zahlungsbeschriftung(this, QStringLiteral("Zahlungsart"), 240, 180, 1800);
    lbl_Zahlung_art = zahlungsbeschriftung(this, QStringLiteral("BAR"), 2100, 120, 2400, 375);
    lbl_Zahlung_art->setObjectName(QStringLiteral("lbl_Zahlung_art"));
    betrag_gross(lbl_Zahlung_art);
    lbl_Zahlung_art->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Ties each button member to its object name and its visible text. The text is also what the
    // payment is recorded as: a click puts it into lbl_Zahlung_art, and zahlung_uebergeben tests
    // that label for "Kredit".
    const struct
    {
        QPushButton **knopf;
        const char *name;
        const char *text;
    } arten[] = {{&Bar, "Bar", "BAR"},
                 {&EC, "EC", "EC"},
                 {&Kreditkarte, "Kreditkarte", "Kreditkarte"},
                 {&Kreditverkauf, "Kreditverkauf", "Kredit"},
                 {&Paypal, "Paypal", "Paypal"},
                 {&Ueberweisung, "Ueberweisung", "Überweisung"}};
    // The step of 1320 is the button width of 1290 plus a gap of 30. The sixth button ends at 240
    // + 5 * 1320 + 1290 = 8130, just left of the money panel at 8280.
    int links = 240;
    for (const auto &a : arten) {
        const QString art = QString::fromUtf8(a.text);
        *a.knopf = knopf(this, art, a.name, links, 660, 1290);
        // The lambda holds its own copy of the text, since the table and the loop variable are
        // gone when the button is clicked.
        forms::onClick(*a.knopf, this, [this, art] { lbl_Zahlung_art->setText(art); });
        links += 1320;
    }

    zahlungsbeschriftung(this, QStringLiteral("Gesamt:"), 240, 1440, 1200, 375);
    txt_Summe_Gesamt = zahlungsbeschriftung(this, QStringLiteral("0,00"), 1500, 1440, 2400, 375);
    txt_Summe_Gesamt->setObjectName(QStringLiteral("txt_Summe_Gesamt"));
    betrag_gross(txt_Summe_Gesamt);
    zahlungsbeschriftung(this, QStringLiteral("gegeben:"), 240, 1980, 1200, 375);
    txt_gegeben = new QLineEdit(QStringLiteral("0,00"), this);
    txt_gegeben->setObjectName(QStringLiteral("txt_gegeben"));
    txt_gegeben->setGeometry(forms::twipsRect(1500, 1950, 2400, 435));
    txt_gegeben->setAlignment(Qt::AlignRight);
    txt_gegeben->setToolTip(QStringLiteral("Hier Wechselgeld eintippen"));
    {
        QFont f = txt_gegeben->font();
        f.setPixelSize(betrag_schrift_px);
        f.setBold(true);
        txt_gegeben->setFont(f);
    }
    zahlungsbeschriftung(this, QStringLiteral("zurück:"), 240, 2520, 1200, 375);
    txt_Wechselgeld = zahlungsbeschriftung(this, QStringLiteral("0,00"), 1500, 2520, 2400, 375);
    txt_Wechselgeld->setObjectName(QStringLiteral("txt_Wechselgeld"));
    betrag_gross(txt_Wechselgeld);
    // Connected only after txt_Wechselgeld exists, because the handler writes into it.
    forms::onChange(txt_gegeben, this, [this] { wechselgeld_berechnen(); });

    // The keypad: four rows of three, the key's text is its tool tip.
    const char *tasten[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "<---"};
    // One handler serves all twelve keys and finds the pressed one by its index. It reads the tool
    // tip, so the tool tip has to stay the plain key text.
    tast.on(&QPushButton::clicked, this,
            [this](int index, bool) { bildschirmtastatur_taste(tast(index)->toolTip()); });
    for (int i = 0; i < 12; ++i) {
        QPushButton *t = tast.Load(i);
        t->setText(QString::fromUtf8(tasten[i]));
        t->setToolTip(QString::fromUtf8(tasten[i]));
        // Column is i % 3 and row is i / 3. Key 11, "<---", lands in column 2 of row 3, at 5790 /
        // 2925 twips.
        t->setGeometry(forms::twipsRect(4440 + (i % 3) * 675, 1440 + (i / 3) * 495, 645, 465));
        // A key that took the focus would pull the cursor out of txt_gegeben with every tap.
        t->setFocusPolicy(Qt::NoFocus);
        t->show();
    }

    cmd_money_plus = knopf(this, QStringLiteral("+"), "cmd_money_plus", 6540, 1440, 645, 465);
    cmd_money_minus = knopf(this, QStringLiteral("-"), "cmd_money_minus", 6540, 1935, 645, 465);
    cmd_money_plus->setToolTip(QStringLiteral("Münzen und Scheine addieren"));
    cmd_money_minus->setToolTip(QStringLiteral("Münzen und Scheine abziehen"));
    for (QPushButton *b : {cmd_money_plus, cmd_money_minus})
        b->setFocusPolicy(Qt::NoFocus);
    forms::onClick(cmd_money_plus, this, [this] { geld_modus_setzen(false); });
    forms::onClick(cmd_money_minus, this, [this] { geld_modus_setzen(true); });

    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setGeometry(
        forms::twipsRect(mindestbreite - geldfeld_breite - 120, 120, geldfeld_breite, hoehe - 240));
    // Element 0 of each is the hidden template the buttons are copied from.
    for (auto *liste : {&Image_money_coin, &Image_money_paper}) {
        // Coins and notes form two columns in the panel: notes from 0 to 2200 and coins from 2300
        // to 3500 twips. The copies keep this horizontal place and only move down.
        const bool muenze = liste == &Image_money_coin;
        QPushButton *vorlage = liste->add(0, new QPushButton(Picture5));
        vorlage->setGeometry(
            forms::twipsRect(muenze ? 2300 : 0, 0, muenze ? 1200 : 2200, muenze ? 600 : 660));
        vorlage->setFocusPolicy(Qt::NoFocus);
        vorlage->hide();
        // The index of a money button is its value in cents, so the handler can pass it on
        // directly as the amount.
        liste->on(&QPushButton::clicked, this,
                  [this](int index, bool) { betrag_hinzufuegen(index); });
    }

    zahlungsbeschriftung(this, QStringLiteral("Beleg auswählen:"), 240, 3600, 1800);
    Combo_Kasse_Zahlung_Druck_art = new forms::ComboBox(this);
    Combo_Kasse_Zahlung_Druck_art->setObjectName(QStringLiteral("Combo_Kasse_Zahlung_Druck_art"));
    Combo_Kasse_Zahlung_Druck_art->setGeometry(forms::twipsRect(240, 3900, 2800, 315));
    Combo_Kasse_Zahlung_Druck_art->setToolTip(QStringLiteral("Beleg drucken"));
    for (const QString &a : belegarten)
        Combo_Kasse_Zahlung_Druck_art->AddItem(a);
    Rechnungsverwaltung_Formular = new forms::ComboBox(this);
    Rechnungsverwaltung_Formular->setObjectName(QStringLiteral("Rechnungsverwaltung_Formular"));
    Rechnungsverwaltung_Formular->setGeometry(forms::twipsRect(3120, 3900, 2000, 315));
    Rechnungsverwaltung_Formular->setToolTip(
        QStringLiteral("Rechnung Standardformular mit dem die Rechnung erzeugt werden soll"));
    Rechnungsverwaltung_Formular->AddItem(QStringLiteral("Rechnung_001"));
    Rechnungsverwaltung_Formular->AddItem(QStringLiteral("Rechnung_002"));
    Druckformular = new forms::ComboBox(this);
    Druckformular->setObjectName(QStringLiteral("Druckformular"));
    // Lies on exactly the same spot as Rechnungsverwaltung_Formular.
    // Combo_Kasse_Zahlung_Druck_art_Click shows at most one of the two, depending on the document
    // kind.
    Druckformular->setGeometry(forms::twipsRect(3120, 3900, 2000, 315));
    // Editable so that a stored template name can be shown even if the list does not contain it.
    Druckformular->setEditable(true);
    forms::onClick(Combo_Kasse_Zahlung_Druck_art, this,
                   [this] { Combo_Kasse_Zahlung_Druck_art_Click(); });
    forms::onClick(Druckformular, this, [this] {
        Public::config_ini_schreiben(QStringLiteral("Kasse"),
                                     QStringLiteral("Standard_Kassenbon_Druckformular"),
                                     Druckformular->currentText());
    });

    cmd_drucken = knopf(this, QStringLiteral("Abschließen"), "cmd_drucken", 240, 4560, 2400, 615);
    cmd_drucken->setToolTip(QStringLiteral("Verkauf abschließen und ggf. Beleg drucken..."));
    cmd_abbruch = knopf(this, QStringLiteral("Abbruch"), "cmd_abbruch", 2760, 4560, 1500, 615);
    cmd_abbruch->setToolTip(QStringLiteral("Verkauf abbrechen"));
    Label_Status = zahlungsbeschriftung(this, status_text, 240, 5400, 7800);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    Label_Status->hide();
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_abbruch, this, [this] { cmd_abbruch_Click(); });
    // Form_KeyDown depends on this to see Escape and Return while a field has the focus.
    setKeyPreview(true);
}

namespace {

// Violet is the same ramp with the green part left at 0.
QColor hintergrundband(int i, bool violett)
{
    return violett ? QColor(i, 0, i) : QColor(i, i, i);
}

} // namespace

void kasse::zahlungshintergrund_zeichnen(QPainter &maler, const QSize &groesse, bool violett)
{
    // Each band ends where the next one begins, as both use the same rounded division, so no gap
    // shows. At a height of 300, band 5 covers rows 5 and 6, while band 4 covers row 4 only. Below
    // 256 rows some bands would be empty; they get one row and are painted over by the following
    // band.
    const int h = groesse.height();
    for (int i = 0; i < 256; ++i) {
        const int oben = i * h / 256;
        const int unten = (i + 1) * h / 256;
        maler.fillRect(QRect(0, oben, groesse.width(), std::max(unten - oben, 1)),
                       hintergrundband(i, violett));
    }
}

QColor kasse::zahlungshintergrund_farbe(int y, int hoehe, bool violett)
{
    // Turns the row back into a band: row 150 of 300 gives 128. The clamp covers rows outside the
    // window, and a height of 0 gives band 0 instead of a division by zero. Rounding can differ
    // slightly from the painted bands.
    const int band = hoehe > 0 ? std::clamp(y * 256 / hoehe, 0, 255) : 0;
    return hintergrundband(band, violett);
}

// Only direct children are taken, because their geometry is relative to the form and so matches
// the rows of the gradient. Must run again whenever the background colour changes.
void Kasse_Zahlung::schriftfarben_setzen()
{
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QColor grund = kasse::zahlungshintergrund_farbe(l->geometry().center().y(), height(),
                                                              violetter_hintergrund_);
        QPalette farben = l->palette();
        // Labels on the dark upper part become white, those on the light lower part black. On
        // violet the grey value reaches at most 127, since green is missing, so there the text is
        // white at every height.
        farben.setColor(QPalette::WindowText, qGray(grund.rgb()) < 128 ? Qt::white : Qt::black);
        l->setPalette(farben);
    }
}

void Kasse_Zahlung::paintEvent(QPaintEvent *event)
{
    QPainter maler(this);
    // The background comes first, so that whatever the base form paints lies on top of it.
    kasse::zahlungshintergrund_zeichnen(maler, size(), violetter_hintergrund_);
    forms::Form::paintEvent(event);
}

// Puts flags, payment kind, add mode and money buttons back to their start, so nothing of an
// earlier payment carries over into this one.
void Kasse_Zahlung::Form_Load()
{
    const auto &skin = kasse::umgebung().branchen_skin;
    // Without a skin function the background stays grey. The label colours depend on this flag and
    // are therefore set after it.
    violetter_hintergrund_ = skin && skin() == QLatin1String("limora.skin");
    schriftfarben_setzen();
    buchung_gestartet = verkauf_gebucht = verkauf_abbrechen = false;
    bildschirmtastatur_benutzt = schonfragekreditVerneint = erster_betrag_gewaehlt = false;
    lbl_Zahlung_art->setText(QStringLiteral("BAR"));
    geld_modus_setzen(false);
    // Removes the buttons of an earlier load, which would otherwise occupy the same cent values as
    // the new ones. Element 0 stays, as it is the template for loading.
    for (auto *liste : {&Image_money_coin, &Image_money_paper})
        for (int index : liste->indices())
            if (index != 0)
                liste->Unload(index);
    // The next free position of each column starts at the top again, matching the emptied arrays.
    naechste_muenze_oben = naechster_schein_oben = 0;
    // Coins before notes; a country without a set keeps the panel empty.
    const QString land = Public::Programm_Land;
    // An unset country is treated like Germany and gets the euro set.
    if (land.isEmpty() || land == QLatin1String("Deutschland")
        || land == QLatin1String("Schweiz")) {
        for (int cent : {5, 10, 20, 50, 100, 200})
            geldschein_muenze_zeigen(cent, true);
        // The note of 5 is left out for Switzerland; all other values are shared by both
        // countries.
        for (int cent : {500, 1000, 2000, 5000, 10000, 20000})
            if (cent != 500 || land != QLatin1String("Schweiz"))
                geldschein_muenze_zeigen(cent, false);
    }
    const QString formular = Public::config_ini_lesen(
        QStringLiteral("Rechnungsverwaltung"), QStringLiteral("Rechnungsverwaltung_Formular"));
    const int f = Rechnungsverwaltung_Formular->findText(formular);
    Rechnungsverwaltung_Formular->setListIndex(f >= 0 ? f : 0);
    const QString art = Public::config_ini_lesen(QStringLiteral("Rechnungsverwaltung"),
                                                 QStringLiteral("Combo_Kasse_Zahlung_Druck_art"));
    const int a = belegarten.indexOf(art);
    // A missing or unknown kind falls back to "BON". The handler is then called directly to show
    // the matching template box; it also writes the kind back, so the fallback ends up in the ini
    // file.
    Combo_Kasse_Zahlung_Druck_art->setListIndex(a >= 0 ? a : 0);
    Combo_Kasse_Zahlung_Druck_art_Click();
}

// Stores the choice at once, not only when the sale is completed, so it is kept even if the
// payment is cancelled.
void Kasse_Zahlung::Combo_Kasse_Zahlung_Druck_art_Click()
{
    const QString art = Combo_Kasse_Zahlung_Druck_art->currentText();
    Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                 QStringLiteral("Combo_Kasse_Zahlung_Druck_art"), art);
    Rechnungsverwaltung_Formular->setVisible(art == QLatin1String("Rechnung"));
    const bool direkt = art == QLatin1String("BON-direct-print");
    Druckformular->setVisible(direkt);
    if (direkt) {
        // No stored template keeps "kassenbon001", so a first receipt prints without a question.
        const QString vorlage = Public::config_ini_lesen(
            QStringLiteral("Kasse"), QStringLiteral("Standard_Kassenbon_Druckformular"));
        // Filling selects the last template of the list; the stored name then replaces that
        // selection in the edit field.
        kassenbon_formulare_laden();
        if (!vorlage.isEmpty())
            Druckformular->setEditText(vorlage);
    }
}

void Kasse_Zahlung::kassenbon_formulare_laden()
{
    // Filling is no choice of the cashier: choosing the last entry must not overwrite the
    // stored template.
    const QSignalBlocker still(Druckformular);
    Druckformular->Clear();
    for (const QString &name : bonvorlage::formulare_auflisten(Hauptfenster::Global_Arbeitspfad))
        Druckformular->AddItem(name);
    // Selects the last name. With no template found the index is -1, which means no selection.
    Druckformular->setListIndex(Druckformular->count() - 1);
}

void Kasse_Zahlung::wechselgeld_berechnen()
{
    // A text that is no number counts as 0 here; printing refuses it.
    const text::Currency gegeben =
        kasse::betrag_lesen(txt_gegeben->text()).value_or(text::Currency());
    const text::Currency summe =
        kasse::betrag_lesen(txt_Summe_Gesamt->text()).value_or(text::Currency());
    // Negative while the amount given is too small: for a total of 17,35 an entry of 20,00 shows
    // "2,65" and an entry of 10,00 shows "-7,35".
    txt_Wechselgeld->setText((gegeben - summe).rounded(2).toGermanText(2, false));
    betraege_einpassen();
}

// Has to follow every change of these texts, as a longer amount may need a smaller font to fit its
// field.
void Kasse_Zahlung::betraege_einpassen()
{
    for (QWidget *feld :
         std::initializer_list<QWidget *> {txt_Summe_Gesamt, txt_gegeben, txt_Wechselgeld})
        Public::schrift_einpassen(feld, betrag_schrift_px);
}

void Kasse_Zahlung::bildschirmtastatur_taste(const QString &taste)
{
    // The first tap replaces the preset amount, later taps append: with "17,35" shown, the taps 2
    // and 0 give "2" and then "20". The flag stays set until the form is loaded again.
    if (!bildschirmtastatur_benutzt)
        txt_gegeben->clear();
    txt_gegeben->setFocus();
    if (taste == QLatin1String("<---")) {
        QString t = txt_gegeben->text();
        // Chopping an empty text leaves it empty, so backspace needs no check.
        t.chop(1);
        txt_gegeben->setText(t);
    } else {
        txt_gegeben->setText(txt_gegeben->text() + taste.toLower());
    }
    // A remaining selection would be overwritten by the next key typed on a real keyboard. With
    // the cursor at the end, keypad and keyboard can be mixed.
    txt_gegeben->deselect();
    txt_gegeben->end(false);
    bildschirmtastatur_benutzt = true;
}

void Kasse_Zahlung::geldschein_muenze_zeigen(int cent, bool muenze)
{
    forms::ControlArray<QPushButton> &liste = muenze ? Image_money_coin : Image_money_paper;
    // Index 0 belongs to the hidden template and can't stand for a value.
    if (cent == 0)
        return;
    // A reference to the counter of the chosen column, so the addition below moves the place for
    // the next coin or note.
    int &oben = muenze ? naechste_muenze_oben : naechster_schein_oben;
    QPushButton *b = liste.Load(cent);
    b->move(b->x(), oben);
    oben += b->height() + forms::twips(60);
    // Cents times 100 gives ten-thousandths: 5 cents are 500, that is 0,05, and 2000 cents are
    // 200000, that is 20.
    const text::Currency wert = text::Currency::fromTenThousandths(qint64(cent) * 100);
    // Values with a fraction show two decimals, whole ones none: 50 gives "0,50", 200 gives "2".
    b->setText((cent % 100 ? wert.toGermanText(2, false) : geldbetrag_text(wert))
               + (Public::Programm_Land == QLatin1String("Schweiz") ? QStringLiteral(" Fr.")
                                                                    : QStringLiteral(" €")));
    b->show();
}

// The yellow marking is itself the stored mode: minus_modus reads it back from the style sheet of
// the minus button. Any other style set on that button would switch the dialog to subtracting.
void Kasse_Zahlung::geld_modus_setzen(bool minus)
{
    const QString gelb = QStringLiteral("background-color: yellow;");
    cmd_money_plus->setStyleSheet(minus ? QString() : gelb);
    cmd_money_minus->setStyleSheet(minus ? gelb : QString());
}

bool Kasse_Zahlung::minus_modus() const
{
    return !cmd_money_minus->styleSheet().isEmpty();
}

void Kasse_Zahlung::betrag_hinzufuegen(int cent)
{
    const text::Currency wert = text::Currency::fromTenThousandths(qint64(cent) * 100);
    // The first money button replaces the field, which holds the preset total, and does so in
    // minus mode too. Later ones calculate: 20 gives "20", then 10 gives "30", and 5 in minus mode
    // gives "25". A field that is no number counts as 0.
    if (!erster_betrag_gewaehlt) {
        txt_gegeben->setText(geldbetrag_text(wert));
        erster_betrag_gewaehlt = true;
    } else {
        const text::Currency bisher =
            kasse::betrag_lesen(txt_gegeben->text()).value_or(text::Currency());
        txt_gegeben->setText(geldbetrag_text(minus_modus() ? bisher - wert : bisher + wert));
    }
    txt_gegeben->setFocus();
    txt_gegeben->selectAll();
}

void Kasse_Zahlung::ueber_kasse_platzieren(const QWidget &kasse)
{
    // The till's width in pixels times 15 gives twips. Less the left offset of 1995, the dialog
    // ends at the till's right edge: 1200 pixels give 18000 - 1995 = 16005. At 900 pixels the
    // result, 11505, is too narrow and the minimum of 12000 applies.
    fenster_breite = std::max(mindestbreite, int(std::lround(kasse.width() * 15.0)) - 1995);
    setFixedSize(forms::twips(fenster_breite), forms::twips(hoehe));
    // The constructor placed the panel for the minimum width; here it follows the right edge.
    Picture5->move(forms::twips(fenster_breite - geldfeld_breite - 120), Picture5->y());
    move(kasse.mapToGlobal(QPoint(forms::twips(1995), forms::twips(2165))));
}

void Kasse_Zahlung::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Setting KeyCode to 0 marks the key as handled. Return in the amount field does not book: it
    // shows the amounts on an active customer display and moves on to the document choice.
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        cmd_abbruch_Click();
    } else if (KeyCode == forms::vbKeyReturn && txt_gegeben->hasFocus()) {
        KeyCode = 0;
        if (kasse::geraete().kundendisplay_aktiv())
            kasse::geraete().kundendisplay_ausgabe(kasse::zahlungsanzeige(
                kasse::betrag_lesen(txt_gegeben->text()).value_or(text::Currency()),
                kasse::betrag_lesen(txt_Wechselgeld->text()).value_or(text::Currency())));
        Combo_Kasse_Zahlung_Druck_art->setFocus();
    }
}

// Checks the payment and copies it into the Kasse. True means the sale may be booked; false means
// the cashier has been told why not. The values written before a refusal stay in the Kasse until
// the next attempt overwrites them. The caller must have checked that kasse is set.
bool Kasse_Zahlung::zahlung_uebergeben()
{
    const std::optional<text::Currency> gegeben = kasse::betrag_lesen(txt_gegeben->text());
    if (!gegeben) {
        forms::MsgBox(keine_zahl_hinweis(txt_gegeben->text()), forms::vbExclamation, titel);
        return false;
    }
    const text::Currency summe =
        kasse::betrag_lesen(txt_Summe_Gesamt->text()).value_or(text::Currency());
    const text::Currency wechsel = (*gegeben - summe).rounded(2);
    kasse->zahlung_art = lbl_Zahlung_art->text();
    kasse->zahlung_gegeben = txt_gegeben->text();
    kasse->Zahlung_Wechselgeld = wechsel.toGermanText(2, false);
    // Clears the credit of an earlier attempt, so that a payment now made in full carries none,
    // even under the kind "Kredit".
    kasse->Kreditsumme = QStringLiteral("0");
    if (wechsel >= text::Currency())
        return true;
    // A shortfall is either the customer's credit or no payment at all: it is never booked as
    // paid.
    if (lbl_Zahlung_art->text() != QLatin1String("Kredit")) {
        forms::MsgBox(fehlbetrag_hinweis, forms::vbExclamation, titel);
        return false;
    }
    // The shortfall is named as the amount missing; the credit keeps its sign (negative).
    if (forms::MsgBox(kredit_frage((-wechsel).toGermanText(2, false)), forms::vbYesNo, kredit_titel)
        != forms::vbYes) {
        schonfragekreditVerneint = true;
        forms::MsgBox(fehlbetrag_hinweis, forms::vbExclamation, titel);
        return false;
    }
    // Example: with a total of 50,00 and 30,00 given, the question names 20,00, while the credit
    // is stored as minus 20.
    kasse->Kreditsumme = wechsel.toText();
    // Nothing goes back when the shortfall is the customer's credit.
    const QString zurueck = kasse::rueckgeld(*gegeben, summe, wechsel).toGermanText(2, false);
    kasse->Zahlung_Wechselgeld = zurueck;
    // The label still showed the negative difference. cmd_Druck_Kassenbon_Click reads the change
    // from this label, so it has to be corrected before printing.
    txt_Wechselgeld->setText(zurueck);
    betraege_einpassen();
    return true;
}

void Kasse_Zahlung::cmd_drucken_Click()
{
    // The guard is tied to buchung_gestartet, so a second click during the booking returns here,
    // and cmd_abbruch_Click refuses on the same flag.
    forms::ReentryGuard guard(buchung_gestartet);
    if (!guard || !kasse)
        return;
    // Checked before the booking, so a sale is not completed for a receipt that no printer can
    // take. The cashier can still choose another document kind.
    if (Combo_Kasse_Zahlung_Druck_art->currentText() == QLatin1String("BON-direct-print")
        && kassenbon_seriell::drucker_port() <= 0) {
        kassenbon_seriell::kein_drucker_melden();
        return;
    }
    if (!verkauf_gebucht && !zahlung_uebergeben()) {
        txt_gegeben->setFocus();
        txt_gegeben->selectAll();
        return;
    }
    // Both buttons are locked while the booking runs; the branch for a sale that was not stored
    // unlocks them again.
    cmd_drucken->setEnabled(false);
    cmd_abbruch->setEnabled(false);
    Label_Status->show();
    // Painted now: no event runs until the booking is over, and a server that does not answer
    // keeps it waiting up to its bound.
    repaint();
    // Once booked, a second print only prints: the sale is never booked twice.
    if (!verkauf_gebucht)
        kasse->Verkauf_abschliessen();
    // A failed save has two outcomes, told apart by verkauf_ist_gebucht: either the sale is stored
    // after all and the dialog closes without a document, or nothing is stored and the dialog
    // stays open.
    if (!verkauf_gebucht && !kasse->Datensatz_speichern()) {
        if (kasse->verkauf_ist_gebucht()) {
            // The sale as it stood before a lost answer is stored, this payment is not: no
            // document for it; the till waits for the next sale.
            Unload();
            return;
        }
        // Nothing was stored: the sale stays in the till and may be tried again or cancelled.
        Label_Status->hide();
        cmd_drucken->setEnabled(true);
        cmd_abbruch->setEnabled(true);
        return;
    }
    // Set before any document is issued, so that another pass through this handler skips the
    // payment check and the booking.
    verkauf_gebucht = true;
    const QString art = Combo_Kasse_Zahlung_Druck_art->currentText();
    if (art == QLatin1String("BON"))
        cmd_Druck_Kassenbon_Click();
    else if (art == QLatin1String("Rechnung"))
        cmd_Rechnung_Vorschau_Click();
    else if (art == QLatin1String("Quittung"))
        cmd_Druck_Quittung_Click();
    else if (art == QLatin1String("BON-direct-print")) {
        auto *drucker = new geraete::Bondrucker(this);
        kassenbon_seriell::Verkauf v;
        v.mandant = Hauptfenster::AKT_MANDANT_ID;
        v.rechnungsnummer = kasse->lbl_Rechnungsnummer->text();
        v.kunde_id = kasse->txtFields(6)->text();
        v.mitarbeiter = Hauptfenster::lbl_Mitarbeiter_Name;
        v.waehrung = Public::Waehrung_Name;
        // The output is built first and sent in a second step. The template is handed over as a
        // function, so its name is read from the box when it is asked for.
        QString druckausgabe = kassenbon_seriell::kassenbon_seriell_drucken(
            *drucker, v, Hauptfenster::Global_Arbeitspfad,
            [this] { return Druckformular->currentText(); });
        kassenbon_seriell::kassenbon_seriell_senden(*drucker, druckausgabe);
    } else if (art != QLatin1String("ohne DRUCK abschließen"))
        kasse::geraete().beleg_ausgeben(art, kasse->lbl_Rechnungsnummer->text().toLongLong(),
                                        art == QLatin1String("Rechnung")
                                            ? Rechnungsverwaltung_Formular->currentText()
                                            : Druckformular->currentText());
    // Ends the sale in the till before closing. verkauf_abbrechen is false on this path, so
    // Form_Unload does not end it a second time.
    kasse->cmd_beende_Zahlung_Click();
    Unload();
}

void Kasse_Zahlung::cmd_Druck_Kassenbon_Click()
{
    // Sale and customer data come from the Kasse, payment kind and amounts from the labels and
    // field of this dialog. txtFields(6) holds the customer's number, txtFields(7) the name.
    kasse::Bonangaben a;
    a.rechnungsnummer = kasse->lbl_Rechnungsnummer->text();
    a.kunde_id = kasse->txtFields(6)->text();
    a.kunde_name = kasse->txtFields(7)->text();
    a.zahlungsart = lbl_Zahlung_art->text();
    a.gegeben = txt_gegeben->text();
    a.wechselgeld = txt_Wechselgeld->text();
    a.kreditsumme = kasse->Kreditsumme;
    a.kreditnummer = kasse->Kreditnummer;
    a.mandant = Hauptfenster::AKT_MANDANT_ID;
    a.mitarbeiter = Hauptfenster::lbl_Mitarbeiter_Name;
    // The prefix function is optional; without it the field keeps its default.
    if (const auto &praefix = berichte::umgebung().barcode_praefix)
        a.barcode_praefix = praefix();
    kasse::kassenbon_drucken(a);
}

void Kasse_Zahlung::cmd_Druck_Quittung_Click()
{
    quittung::Belegwerte werte;
    werte.empfaenger = kasse->txtFields(7)->text();
    werte.mwst_satz =
        quittung::mwst_saetze(static_cast<qint64>(text::Val(kasse->lbl_Rechnungsnummer->text())),
                              Hauptfenster::AKT_MANDANT_ID);
    werte.rechnungsnummer = kasse->lbl_Rechnungsnummer->text();
    werte.vk_gesamt = txt_Summe_Gesamt->text();
    // Must run before the sender's name and town are read, as it loads the values behind them.
    Public::mandant_daten_laden();
    werte.absender_name = Public::Mandant_Name;
    werte.absender_ort = Public::Mandant_Ort;
    Quittung *quittung = forms::instance<Quittung>();
    quittung->beleg_fuellen(werte);
    quittung->Show();
}

// Hands over only the invoice number, the customer number and the chosen form, no amounts. It is
// called after the booking.
void Kasse_Zahlung::cmd_Rechnung_Vorschau_Click()
{
    QString ordner, datei;
    QString belegart = QStringLiteral("Rechnung");
    QVariant nummer = text::Val(kasse->lbl_Rechnungsnummer->text());
    QVariant kunde = text::Val(kasse->txtFields(6)->text());
    public_pdf_tools::beleg_als_pdf_erstellen(
        ordner, datei, belegart, nummer, kunde, Rechnungsverwaltung_Formular->currentText(),
        QStringLiteral("anzeigen"), 0, QStringLiteral("vbModal"));
}

void Kasse_Zahlung::cmd_abbruch_Click()
{
    // Escape calls this method directly, so the disabled button alone would not stop a cancel
    // during the booking.
    if (buchung_gestartet)
        return;
    if (forms::MsgBox(abbruch_frage, forms::vbYesNo, abbruch_titel) != forms::vbYes)
        return;
    // The second question decides about the sale itself. Yes makes Form_Unload end it in the till;
    // No only closes the payment and leaves the articles there.
    verkauf_abbrechen =
        forms::MsgBox(verkauf_frage, forms::vbYesNo, verkauf_frage_titel) == forms::vbYes;
    Unload();
}

void Kasse_Zahlung::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    if (!kasse)
        return;
    // The sale is ended first and the cursor then goes to the entry of a new article, which
    // happens however the payment ended.
    if (verkauf_abbrechen)
        kasse->cmd_beende_Zahlung_Click();
    kasse->Springe_zu_neu_artikel_Eingabe();
}

namespace kasse {

void zahlung_zeigen(Kasse &k)
{
    // The drawer opens before the dialog appears, so also for a payment that is cancelled later.
    geraete().kassenlade_oeffnen();
    const QString summe = k.txt_Summe->text();
    if (geraete().kundendisplay_aktiv()) {
        Anzeige a;
        // Pads the sum to the right edge of a 20-character line: 11 characters of text plus 9 for
        // the sum. "17,35" gets 4 spaces in front; a sum longer than 9 characters gets none and
        // lengthens the line.
        a.zeile1 = QStringLiteral("zu zahlen: ")
            + QString(std::max<qsizetype>(0, 9 - summe.size()), QLatin1Char(' ')) + summe;
        a.text1 = QStringLiteral("zu zahlen:");
        a.wert1 = summe;
        geraete().kundendisplay_ausgabe(a);
    }
    auto *z = forms::instance<Kasse_Zahlung>();
    z->kasse = &k;
    z->ueber_kasse_platzieren(k);
    k.Kreditsumme = QStringLiteral("0");
    // The total goes in before the amount given, because setting the latter triggers the
    // calculation of the change, which reads the total.
    z->txt_Summe_Gesamt->setText(summe);
    z->betraege_einpassen();
    // The total as given, read exactly as the payment reads it.
    const std::optional<text::Currency> betrag = kasse::betrag_lesen(summe);
    // A total that can't be read is copied as it stands, so the payment check refuses it instead
    // of taking it as 0.
    z->txt_gegeben->setText(betrag ? betrag->toGermanText(2, false) : summe);
    z->txt_gegeben->selectAll();
    // The cashier types the amount given at once; Return in this field also shows it and the
    // change on the customer display.
    z->txt_gegeben->setFocus();
    // Comes last, as everything the cashier sees must be in place before the modal window takes
    // over.
    z->Show(forms::vbModal);
}

} // namespace kasse
