/*
 * Shows the final-value fee of a sale price while the user types or switches the auction class.
 * Both inputs lead to verk_prov_errechnen, which asks gebuehren::verkaufsprovision with the rules
 * from the configuration and writes the result into the read-only box. The take-over button
 * computes once more from the price text instead of trusting the shown fee, then hands the result
 * to verkauf. A sale has to set verkauf before the modal window is shown, and unloading the window
 * drops it again.
 */
#include "main/marketplace/Verkaufsprovision_Rechner.h"

#include "main/core/eingabehilfen.h"
#include "main/marketplace/Einstellungen_Verk_PROV_Einstell_GEB.h"
#include "main/marketplace/gebuehrenrechnung.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>

namespace {

const QString vp_titel = QStringLiteral("Verkaufsprovision berechnen");

QLabel *vp_beschriftung(QWidget *eltern, const QString &text, QRect ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    return l;
}

} // namespace

Verkaufsprovision_Rechner::Verkaufsprovision_Rechner()
{
    setWindowTitle(vp_titel);
    setFixedSize(forms::twips(5100), forms::twips(3300));
    auto *art = new QGroupBox(QStringLiteral("Auktionsart"), this);
    art->setGeometry(forms::twipsRect(120, 60, 4860, 1200));
    // The three buttons share the group box as parent, which makes Qt treat them as exclusive:
    // checking one unchecks the others.
    const auto option = [art](const char *name, const QString &text, int top) {
        auto *o = new QRadioButton(text, art);
        o->setObjectName(QString::fromUtf8(name));
        o->setGeometry(forms::twipsRect(120, top, 4500, 285));
        return o;
    };
    option_verk_prov_normale_auktion =
        option("option_verk_prov_normale_auktion", QStringLiteral("Normale Auktion"), 270);
    option_verk_prov_autos =
        option("option_verk_prov_autos", QStringLiteral("Autos, Boote oder Flugzeuge"), 570);
    option_verk_prov_motorraeder =
        option("option_verk_prov_motorraeder", QStringLiteral("Motorräder"), 870);
    // Selected before the handlers are attached and before the text boxes exist, so the default
    // starts no computation.
    option_verk_prov_normale_auktion->setChecked(true);

    vp_beschriftung(this, QStringLiteral("Artikelpreis:"), forms::twipsRect(240, 1440, 2000, 285));
    txt_Art_preis = new QLineEdit(this);
    txt_Art_preis->setObjectName(QStringLiteral("txt_Art_preis"));
    txt_Art_preis->setGeometry(forms::twipsRect(2400, 1400, 2400, 330));
    vp_beschriftung(this, QStringLiteral("Verkaufsprovision*:"),
                    forms::twipsRect(240, 1860, 2000, 285));
    txt_verk_prov_geb = new QLineEdit(this);
    txt_verk_prov_geb->setObjectName(QStringLiteral("txt_verk_prov_geb"));
    txt_verk_prov_geb->setGeometry(forms::twipsRect(2400, 1820, 2400, 330));
    // The user cannot type a fee of their own; the content comes from verk_prov_errechnen.
    txt_verk_prov_geb->setReadOnly(true);

    Label16 = vp_beschriftung(this, QStringLiteral("* Alle Angaben ohne Gewähr"),
                              forms::twipsRect(120, 2820, 2300, 285));
    Label16->setObjectName(QStringLiteral("Label16"));
    cmd_Einstellungen = new QPushButton(QStringLiteral("Berechnung Grundlagen"), this);
    cmd_Einstellungen->setObjectName(QStringLiteral("cmd_Einstellungen"));
    cmd_Einstellungen->setGeometry(forms::twipsRect(2460, 2760, 1900, 400));
    cmd_uevergabe_verk_prov = new QPushButton(this);
    cmd_uevergabe_verk_prov->setObjectName(QStringLiteral("cmd_uevergabe_verk_prov"));
    cmd_uevergabe_verk_prov->setGeometry(forms::twipsRect(4380, 2760, 330, 400));
    cmd_uevergabe_verk_prov->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmd_uevergabe_verk_prov->setToolTip(QStringLiteral("Wert übernehmen"));
    cmd_abbruch_verk_prov = new QPushButton(this);
    cmd_abbruch_verk_prov->setObjectName(QStringLiteral("cmd_abbruch_verk_prov"));
    cmd_abbruch_verk_prov->setGeometry(forms::twipsRect(4710, 2760, 330, 400));
    cmd_abbruch_verk_prov->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmd_abbruch_verk_prov->setToolTip(QStringLiteral("Verkaufsprovision Rechner beenden"));

    // A change of class computes again with the price already in the box, since the same price can
    // give another fee.
    for (QRadioButton *o :
         {option_verk_prov_normale_auktion, option_verk_prov_autos, option_verk_prov_motorraeder})
        forms::onClick(o, this, [this] { verk_prov_errechnen(txt_Art_preis->text()); });
    forms::onChange(txt_Art_preis, this, [this] { verk_prov_errechnen(txt_Art_preis->text()); });
    forms::onClick(cmd_Einstellungen, this, [] { gebuehren::regeln_fenster_zeigen(); });
    forms::onClick(cmd_uevergabe_verk_prov, this, [this] { cmd_uevergabe_verk_prov_Click(); });
    forms::onClick(cmd_abbruch_verk_prov, this, [this] { Unload(); });
}

// Borrows the icon of the window that is active while this one loads. With no active window the
// icon stays as it is.
void Verkaufsprovision_Rechner::Form_Load()
{
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());
}

// Forgets the sale on unloading, so that a later opening from the menu does not keep the take-over
// of an earlier sale. The cancel argument is left untouched: this handler never stops the closing.
void Verkaufsprovision_Rechner::Form_Unload(bool &)
{
    verkauf.vergessen();
}

// Normal is the fallback when neither vehicle button is checked, so the function has a result in
// every state of the buttons.
gebuehren::Auktionsart Verkaufsprovision_Rechner::auktionsart() const
{
    if (option_verk_prov_autos->isChecked())
        return gebuehren::Auktionsart::autos;
    if (option_verk_prov_motorraeder->isChecked())
        return gebuehren::Auktionsart::motorraeder;
    return gebuehren::Auktionsart::normal;
}

// Serves both as the handler of the inputs and as a call with a price from outside. That is why it
// writes the price into the box even when the text came from there.
QString Verkaufsprovision_Rechner::verk_prov_errechnen(const QString &preis)
{
    // Writing the price below can fire the change handler, which calls this function again. The
    // guard holds rechnet_ for the outer call, so the nested one returns an empty text without
    // touching the boxes.
    forms::ReentryGuard schutz(rechnet_);
    if (!schutz)
        return {};
    txt_Art_preis->setText(preis);
    const gebuehren::Provision p =
        gebuehren::verkaufsprovision(auktionsart(), preis, gebuehren::regeln_aus_config());
    switch (p.art) {
    case gebuehren::Provision::Art::berechnet:
        txt_verk_prov_geb->setText(p.text);
        return p.text;
    case gebuehren::Provision::Art::kein_band:
        // No band: the fee of an earlier price must not stay and be taken over.
        txt_verk_prov_geb->clear();
        return {};
    // With an empty or unreadable price the shown fee stays as it was. The take-over does not
    // depend on it, because it computes from the price text.
    case gebuehren::Provision::Art::ohne_preis:
    case gebuehren::Provision::Art::preis_ungueltig:
        break;
    }
    return {};
}

// Does nothing unless a sale is waiting for the fee. Otherwise it either explains why there is no
// fee and leaves the window open, or passes the fee on and closes the window if uebergeben reports
// success.
void Verkaufsprovision_Rechner::cmd_uevergabe_verk_prov_Click()
{
    if (!verkauf.LAGERVERKAUF_ACTIV)
        return;
    const QString preis = txt_Art_preis->text();
    const gebuehren::Provision p =
        gebuehren::verkaufsprovision(auktionsart(), preis, gebuehren::regeln_aus_config());
    // Stays empty when a fee was computed and also when the price is empty; in the latter case
    // uebergeben receives an empty text and its answer decides about closing. The ambiguous number
    // is tested before the general case because both carry the kind preis_ungueltig, and the
    // general message would otherwise hide the more precise one.
    QString grund;
    if (p.art == gebuehren::Provision::Art::kein_band)
        grund = QStringLiteral("Für den Artikelpreis \"") + preis
            + QStringLiteral(
                    "\" gibt es in den Berechnung Grundlagen keinen Preisbereich. Es wurde "
                    "keine Verkaufsprovision übernommen.");
    else if (p.art == gebuehren::Provision::Art::preis_ungueltig && eingabe::zahl_mehrdeutig(preis))
        grund = eingabe::zahlenfeld_meldung(QStringLiteral("Artikelpreis"), preis)
            + QStringLiteral(" Es wurde keine Verkaufsprovision übernommen.");
    else if (p.art == gebuehren::Provision::Art::preis_ungueltig)
        grund = QStringLiteral("Der Artikelpreis \"") + preis
            + QStringLiteral("\" ist kein gültiger Betrag. Es wurde keine Verkaufsprovision "
                             "übernommen.");
    if (!grund.isEmpty())
        forms::MsgBox(grund, forms::vbExclamation, vp_titel);
    else if (verkauf.uebergeben(p.text, vp_titel))
        Unload();
}

namespace marktplatz {

// Returns the window without showing it, which is left to the caller. No sale is set here, so the
// take-over button has no target.
Verkaufsprovision_Rechner *verkaufsprovision_rechner_laden()
{
    auto *f = forms::instance<Verkaufsprovision_Rechner>();
    f->txt_Art_preis->setText(QStringLiteral("1.00"));
    return f;
}

void verkaufsprovision_fuer_verkauf(const QString &preis, gebuehren::Uebernahme uebernahme)
{
    auto *f = forms::instance<Verkaufsprovision_Rechner>();
    f->txt_Art_preis->setText(preis);
    // Has to come before Show: the modal window runs until it is closed, and the take-over button
    // needs the target during that time. The callback is moved, so uebernahme must not be used
    // afterwards.
    f->verkauf.setzen(std::move(uebernahme));
    f->Show(forms::vbModal);
}

} // namespace marktplatz
