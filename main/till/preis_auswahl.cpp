/*
 * Shows the prices found for an article as numbered rows, with a last row for an own price, and
 * hands the choice back through the Public variables. The constructor builds a fixed set of hidden
 * panels; Form_Load fills the unit list and preise_anzeigen then fills, places and shows as many
 * panels as till::preiszeilen delivers. Switching the unit recalculates the unit price and runs
 * preise_anzeigen again. Mouse clicks, digit keys and Enter all end in uebernehmen, which writes
 * the result and closes the window. The input prices in Public must be set before the window is
 * shown.
 */
#include "main/till/preis_auswahl.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/preisfindung.h"
#include "main/till/preiszeilen.h"
#include "platform/text/vb.h"

#include <QKeyEvent>

namespace {

// Sizes are in twips. panelHoehe is also the distance from one row to the next, so rows touch
// without overlapping.
constexpr int panelHoehe = 855;
constexpr int panelBreite = 7200;
constexpr int ersteZeileOben = 1000;

// The number must match the digit that eventFilter accepts for the same row, which is the row
// index plus 1.
QString tastentipp(int nummer)
{
    return QStringLiteral("Hier klicken oder [") + QString::number(nummer)
        + QStringLiteral("] auf Tastatur drücken um diesen Preis zu übernehmen...");
}

QLabel *preisbeschriftung(QWidget *eltern, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, eltern);
    label->setGeometry(forms::twipsRect(left, top, width, 285));
    return label;
}

// The row panel's controls, placed the same in every panel.
struct Panelteile
{
    int nr = 120;
    int bezeichnung = 480;
    int info = 480;
    int netto = 3600;
    int brutto = 4800;
    int knopf = 6000;
};

} // namespace

// Members are initialised in the order the header declares them, so Picture_EndPreis has to stay
// declared before txt_netto and txt_brutto, which take it as their parent.
Preis_auswahl::Preis_auswahl()
    : Label(this, QStringLiteral("Label"))
    , Label1(this, QStringLiteral("Label1"))
    , lbl_akuelleartikelmenge(new QLabel(QStringLiteral("1"), this))
    , lbl_akuellekunde(new QLabel(QStringLiteral("SCHNELLKUNDE"), this))
    , Combo_VPE(new forms::ComboBox(this))
    , Picture_Preis(this, QStringLiteral("Picture_Preis"))
    , Label_PreisNR(this, QStringLiteral("Label_PreisNR"))
    , Label_Preis_Bezeichnung(this, QStringLiteral("Label_Preis_Bezeichnung"))
    , Preis_info1(this, QStringLiteral("Preis_info1"))
    , Label_netto(this, QStringLiteral("Label_netto"))
    , Label_brutto(this, QStringLiteral("Label_brutto"))
    , cmd_uebernehmen(this, QStringLiteral("cmd_uebernehmen"))
    , Picture_EndPreis(new QFrame(this))
    , txt_netto(new QLineEdit(QStringLiteral("0.00"), Picture_EndPreis))
    , txt_brutto(new QLineEdit(QStringLiteral("0.00"), Picture_EndPreis))
{
    setWindowTitle(QStringLiteral("Preisauswahl"));
    setMdiChild(false);
    resize(forms::twips(panelBreite + 240), forms::twips(1500));

    Label.add(0,
              preisbeschriftung(this,
                                QStringLiteral("Zu diesem Artikel existieren neben dem regulären "
                                               "Verkaufspreis weitere Preise!"),
                                120, 60, panelBreite));
    Label1.add(0, preisbeschriftung(this, QStringLiteral("Menge:"), 120, 400, 700));
    Label1.add(1, preisbeschriftung(this, QStringLiteral("Kunde:"), 1800, 400, 700));
    Label1.add(2, preisbeschriftung(this, QStringLiteral("VPE:"), 4800, 400, 600));
    lbl_akuelleartikelmenge->setObjectName(QStringLiteral("lbl_akuelleartikelmenge"));
    lbl_akuelleartikelmenge->setGeometry(forms::twipsRect(840, 400, 900, 285));
    lbl_akuellekunde->setObjectName(QStringLiteral("lbl_akuellekunde"));
    lbl_akuellekunde->setGeometry(forms::twipsRect(2520, 400, 2200, 285));
    Combo_VPE->setObjectName(QStringLiteral("Combo_VPE"));
    Combo_VPE->setGeometry(forms::twipsRect(5400, 360, 1800, 315));
    // Lets eventFilter see Enter and F1 while the unit list has the focus.
    Combo_VPE->installEventFilter(this);
    const Panelteile p;
    // Indexes 0 to 6 are the listed rows and 7 is the own price, so the two column headings take 8
    // and 9.
    Label_Preis_Bezeichnung.add(
        8, preisbeschriftung(this, QStringLiteral("netto"), p.netto, 720, 1000));
    Label_Preis_Bezeichnung.add(
        9, preisbeschriftung(this, QStringLiteral("brutto"), p.brutto, 720, 1000));

    // Adds the parts that the listed rows and the own-price row have in common. The button is
    // filtered so that digits and Enter work while it has the focus.
    const auto panelinhalt = [this, p](int k, QFrame *panel) {
        Label_PreisNR.add(k, preisbeschriftung(panel, QStringLiteral("1"), p.nr, 120, 300));
        auto *knopf = new QPushButton(QStringLiteral("übernehmen"), panel);
        knopf->setGeometry(forms::twipsRect(p.knopf, 120, 1095, 495));
        knopf->installEventFilter(this);
        cmd_uebernehmen.add(k, knopf);
    };
    // preiszeilen returns at most five rows, so seven panels are enough. A further kind of price
    // there must still fit in this range, because index 7 belongs to the own price.
    for (int k = 0; k < 7; ++k) {
        auto *panel = new QFrame(this);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setGeometry(
            forms::twipsRect(120, ersteZeileOben + k * panelHoehe, panelBreite, panelHoehe));
        Picture_Preis.add(k, panel);
        panelinhalt(k, panel);
        Label_Preis_Bezeichnung.add(
            k, preisbeschriftung(panel, QStringLiteral("Preis Art"), p.bezeichnung, 120, 3000));
        Preis_info1.add(k,
                        preisbeschriftung(panel, QStringLiteral("Preis_info1"), p.info, 450, 5400));
        Label_netto.add(k, preisbeschriftung(panel, QStringLiteral("0.00"), p.netto, 120, 1100));
        Label_brutto.add(k, preisbeschriftung(panel, QStringLiteral("0.00"), p.brutto, 120, 1100));
        panel->hide();
    }

    Picture_EndPreis->setObjectName(QStringLiteral("Picture_EndPreis"));
    Picture_EndPreis->setFrameShape(QFrame::StyledPanel);
    Picture_EndPreis->setGeometry(forms::twipsRect(120, ersteZeileOben, panelBreite, panelHoehe));
    panelinhalt(Eigener_Preis, Picture_EndPreis);
    Label_Preis_Bezeichnung.add(
        Eigener_Preis,
        preisbeschriftung(Picture_EndPreis, QStringLiteral("Preis:"), p.bezeichnung, 120, 3000));
    Preis_info1.add(Eigener_Preis,
                    preisbeschriftung(Picture_EndPreis,
                                      QStringLiteral("Geben Sie einen eigenen Preis ein:"), p.info,
                                      450, 3000));
    txt_netto->setObjectName(QStringLiteral("txt_netto"));
    txt_netto->setGeometry(forms::twipsRect(p.netto, 120, 1100, 315));
    txt_netto->setToolTip(
        QStringLiteral("Hier kann auch ein netto Einzelpreis selbst eingegeben werden."));
    txt_netto->installEventFilter(this);
    txt_brutto->setObjectName(QStringLiteral("txt_brutto"));
    txt_brutto->setGeometry(forms::twipsRect(p.brutto, 120, 1100, 315));
    txt_brutto->setToolTip(
        QStringLiteral("Hier kann auch ein brutto Einzelpreis selbst eingegeben werden."));
    txt_brutto->installEventFilter(this);
    // The form also filters its own events: a key that a focused child ignores is passed up to it,
    // so F1 still works there.
    installEventFilter(this);

    cmd_uebernehmen.on(&QPushButton::clicked, this, [this](int index) { uebernehmen(index); });
    forms::onClick(Combo_VPE, this, [this] { Combo_VPE_Click(); });
}

void Preis_auswahl::Form_Load()
{
    using namespace Public;
    // Filling and selecting in the unit list can raise clicks; while this flag is set,
    // Combo_VPE_Click ignores them and the prices passed in are not recalculated.
    laedt_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Starts the result at zero, so a window closed without a choice is recognised in Form_Unload.
    Preis_Auswahl_netto = QStringLiteral("0");
    Preis_Auswahl_brutto = QStringLiteral("0");
    txt_brutto->setText(till::preis_anzeigen(Preis_VK_brutto));
    txt_netto->setText(till::preis_anzeigen(Preis_VK_netto));
    // An empty or non-numeric article ID becomes 0 and skips the unit lookup.
    const qint64 artikel = static_cast<qint64>(text::Val(komma_zu_punkt(Preis_Artikel_ID)));
    if (artikel > 0) {
        for (const QString &spalte :
             {QStringLiteral("VPE1"), QStringLiteral("VPE2"), QStringLiteral("VPE3")}) {
            // The column name cannot be a bound parameter, so it is joined from the fixed list
            // above; the ID is bound.
            const QString einheit = Datenbank_Abfrage(
                QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM Artikel WHERE ID = ?"),
                {artikel});
            if (!einheit.isEmpty())
                Combo_VPE->AddItem(einheit);
        }
    }
    // The current unit goes in last, so the last index selects it.
    Combo_VPE->AddItem(Preis_VPE);
    Combo_VPE->setListIndex(Combo_VPE->ListCount() - 1);
    // Must be cleared before the user can switch the unit, or Combo_VPE_Click would keep returning
    // early.
    laedt_ = false;
    preise_anzeigen();
}

void Preis_auswahl::Form_Activate()
{
    erste_zeile_fokussieren();
}

void Preis_auswahl::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    using namespace Public;
    // A net price of zero means no choice: both results become "0.00", even if a gross price was
    // taken over.
    if (text::Val(komma_zu_punkt(Preis_Auswahl_netto)) == 0) {
        Preis_Auswahl_netto = QStringLiteral("0.00");
        Preis_Auswahl_brutto = QStringLiteral("0.00");
    }
}

void Preis_auswahl::preise_anzeigen()
{
    using namespace Public;
    // A new unit may list fewer rows than the one before, so old panels are hidden before the new
    // rows are shown.
    for (int k = 0; k < 7; ++k)
        Picture_Preis(k)->hide();
    Picture_EndPreis->hide();
    zeilen_ = 0;

    lbl_akuelleartikelmenge->setText(Preis_Menge);
    lbl_akuellekunde->setText(
        Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden WHERE ID = ?"),
                          {static_cast<qint64>(text::Val(komma_zu_punkt(Preis_Kunden_ID)))}));

    const QString einheit = Combo_VPE->currentText();
    const QVector<till::Preiszeile> zeilen = till::preiszeilen(einheit);
    // The own-price boxes start from the unit price only if that unit really produced a row;
    // otherwise they fall back to the regular sales price.
    const bool vpeZeile = einheit != VPE_Stueck && !zeilen.isEmpty();
    txt_brutto->setText(till::preis_anzeigen(vpeZeile ? Preis_VPE_brutto : Preis_VK_brutto));
    txt_netto->setText(till::preis_anzeigen(vpeZeile ? Preis_VPE_netto : Preis_VK_netto));

    for (const till::Preiszeile &zeile : zeilen) {
        // The index counts from 0, the visible number and its key from 1.
        const int k = zeilen_;
        Label_PreisNR(k)->setText(QString::number(k + 1));
        Label_Preis_Bezeichnung(k)->setText(zeile.bezeichnung);
        Preis_info1(k)->setText(zeile.info);
        Label_netto(k)->setText(zeile.netto);
        Label_brutto(k)->setText(zeile.brutto);
        cmd_uebernehmen(k)->setToolTip(tastentipp(k + 1));
        Picture_Preis(k)->move(Picture_Preis(k)->x(),
                               forms::twips(ersteZeileOben + k * panelHoehe));
        Picture_Preis(k)->show();
        ++zeilen_;
    }

    // The own price follows directly below the last row. With 3 rows it starts at 1000 + 3 × 855 =
    // 3565, gets number 4, and the window becomes 3565 + 855 + 330 = 4750 twips high. With no rows
    // it moves up to 1000 as number 1.
    const int oben = ersteZeileOben + zeilen_ * panelHoehe;
    Picture_EndPreis->move(Picture_EndPreis->x(), forms::twips(oben));
    Label_PreisNR(Eigener_Preis)->setText(QString::number(zeilen_ + 1));
    cmd_uebernehmen(Eigener_Preis)->setToolTip(tastentipp(zeilen_ + 1));
    Picture_EndPreis->show();
    resize(width(), forms::twips(oben + panelHoehe + 330));
}

void Preis_auswahl::Combo_VPE_Click()
{
    using namespace Public;
    if (laedt_)
        return;
    const QString einheit = Combo_VPE->currentText();
    // Both values are reset first so that the price of the previous unit cannot remain. If
    // VPE_Wert_2 is still "0" after the call, preiszeilen lists no row for a packaging unit.
    Preis_VPE_brutto = QStringLiteral("0");
    VPE_Wert_2 = QStringLiteral("0");
    vpe_preis_ermitteln(einheit, Preis_VK_netto, Preis_VK_brutto, Preis_Artikel_ID);
    Preis_VPE_brutto = VPE_Wert_2;
    QString brutto = Preis_VPE_brutto;
    QString netto;
    QString satz = Preis_MwSt_Satz;
    QString menge = QStringLiteral("1");
    qint16 stellen = 2;
    // Only the gross price comes from the lookup; the net price is derived from it with the
    // article's VAT rate, for a quantity of 1 and two decimals.
    Preis_VPE_netto =
        netto_brutto_rechnen(QStringLiteral("suche_netto"), brutto, netto, satz, menge, stellen);
    // Has to be set before the rows are rebuilt, because preiszeilen uses it as the row's name and
    // in its info text.
    Preis_VPE_Bezeichnung = einheit;
    preise_anzeigen();
}

void Preis_auswahl::eigenen_preis_umrechnen(bool von_netto)
{
    using namespace Public;
    // The box the cashier typed in is the source; the other value is passed empty and its box is
    // overwritten with the result.
    QString brutto = von_netto ? QString() : txt_brutto->text();
    QString netto = von_netto ? txt_netto->text() : QString();
    QString satz = Preis_MwSt_Satz;
    QString menge = QStringLiteral("1");
    qint16 stellen = 2;
    const QString ergebnis = netto_brutto_rechnen(von_netto ? QStringLiteral("suche_brutto")
                                                            : QStringLiteral("suche_netto"),
                                                  brutto, netto, satz, menge, stellen);
    (von_netto ? txt_brutto : txt_netto)->setText(punkt_zu_komma(ergebnis));
}

void Preis_auswahl::uebernehmen(int index)
{
    using namespace Public;
    // A listed row is first copied into the own-price boxes, so the lines below read the same two
    // fields for either kind of choice. For the own price they already hold the typed values.
    if (index != Eigener_Preis) {
        txt_brutto->setText(Label_brutto(index)->text());
        txt_netto->setText(Label_netto(index)->text());
    }
    Preis_Auswahl_netto = betrag_formatieren(txt_netto->text());
    Preis_Auswahl_brutto = betrag_formatieren(txt_brutto->text());
    Preis_Auswahl_VPE = Combo_VPE->currentText();
    Unload();
}

void Preis_auswahl::erste_zeile_fokussieren()
{
    // Without a listed row, panel 0 is hidden and the focus stays where it is.
    if (zeilen_ > 0)
        cmd_uebernehmen(0)->setFocus();
}

bool Preis_auswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Converting on release means the box already contains the typed character; on press it would
    // still hold the old text.
    if (ereignis->type() == QEvent::KeyRelease) {
        if (objekt == txt_netto || objekt == txt_brutto) {
            const auto *taste = static_cast<QKeyEvent *>(ereignis);
            // Enter is handled on press, which moves the focus from net to gross. Its release then
            // arrives at txt_brutto and would recalculate the net price from the rounded gross
            // price.
            if (taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter)
                forms::guarded(forms::moduleOf(this),
                               [&] { eigenen_preis_umrechnen(objekt == txt_netto); });
        }
        return false;
    }
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    const auto *taste = static_cast<QKeyEvent *>(ereignis);
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    if (taste->key() == Qt::Key_F1) {
        erste_zeile_fokussieren();
        return true;
    }
    if (objekt == Combo_VPE && enter) {
        erste_zeile_fokussieren();
        return true;
    }
    if (objekt == txt_netto && enter) {
        forms::guarded(forms::moduleOf(this), [&] { eigenen_preis_umrechnen(true); });
        txt_brutto->selectAll();
        txt_brutto->setFocus();
        return true;
    }
    if (objekt == txt_brutto && enter) {
        // Both calls share one guarded block, so an exception in the conversion also skips
        // uebernehmen and no half-converted price is taken.
        forms::guarded(forms::moduleOf(this), [&] {
            eigenen_preis_umrechnen(false);
            uebernehmen(Eigener_Preis);
        });
        return true;
    }
    // Digits choose a row only while a button has the focus; in the text boxes they remain part of
    // the price being typed.
    if (auto *knopf = qobject_cast<QPushButton *>(objekt)) {
        if (enter) {
            knopf->click();
            return true;
        }
        const int ziffer = taste->key() - Qt::Key_0;
        // With 2 rows, 1 and 2 take the listed prices, 3 takes the own price, and 4 to 7 are
        // swallowed without effect.
        if (ziffer >= 1 && ziffer <= 7) {
            if (ziffer <= zeilen_)
                cmd_uebernehmen(ziffer - 1)->click();
            else if (ziffer == zeilen_ + 1)
                cmd_uebernehmen(Eigener_Preis)->click();
            return true;
        }
    }
    return false;
}

namespace till {

void preisauswahl_einrichten()
{
    // Registers a callback, so the price finder needs no knowledge of this window. Show is modal
    // and returns after closing, when the result variables are filled.
    Public::preisauswahl_registrieren(
        [] { forms::instance<Preis_auswahl>()->Show(forms::vbModal); });
}

} // namespace till
