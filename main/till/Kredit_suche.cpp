/*
 * Finds the open credit of a sale and books what the customer pays on it. A search passes its
 * result to zeigen, which keeps the sum in gezeigt_, fills both money fields and switches the save
 * button. Saving hands kasse::kredit_bezahlen the typed amount together with gezeigt_, the sum the
 * operator saw, and turns its answer into a message or closes the window. The two functions at the
 * end open the window and set geld first, which decides whether a successful save also deals with
 * the cash drawer and a confirmation.
 */
#include "main/till/Kredit_suche.h"

#include "main/core/buchungslauf.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/documents/zahlung_daten.h"
#include "main/people/pws_pruefen.h"
#include "main/till/kasse_umgebung.h"
#include "platform/forms/keys.h"

#include <QKeyEvent>

// A text that could be read as more than one number gets the number field's own message; any other
// text gets the general one with an example amount.
QString Kredit_suche::keine_zahl(const QString &text)
{
    if (eingabe::zahl_mehrdeutig(text))
        return eingabe::zahlenfeld_meldung(QStringLiteral("bezahlt"), text);
    return QStringLiteral("Der bezahlte Betrag \"") + text
        + QStringLiteral("\" ist kein Betrag. Bitte geben Sie einen Betrag ein (z.B. 12,50).");
}

// Picture3 has to stay declared before Restkreditsumme, txt_bezahlt and cmd_SPEICHERN in the
// class: members are initialised in the order of declaration, and these three take it as their
// parent.
Kredit_suche::Kredit_suche()
    : Label1(this, QStringLiteral("Label1"))
    , Suchfeld(new QLineEdit(this))
    , combo_Suche(new forms::ComboBox(this))
    , cmd_E_Mail_Adresse_auswaehlen(new QPushButton(QStringLiteral("Suchen"), this))
    , Picture3(new QFrame(this))
    , Restkreditsumme(new QLineEdit(QStringLiteral("0,00"), Picture3))
    , txt_bezahlt(new QLineEdit(Picture3))
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("Speichern"), Picture3))
{
    setWindowTitle(titel);
    setMdiChild(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(forms::twips(5400), forms::twips(2940));

    const auto beschriftung = [this](int i, QWidget *eltern, const QString &text, int links,
                                     int oben) {
        // The parent comes first because the position counts from its corner. Qt hides a widget
        // when its parent changes, hence the show() at the end.
        QLabel *l = Label1.Load(i);
        l->setParent(eltern);
        l->setText(text);
        l->setGeometry(forms::twipsRect(links, oben, 1800, 285));
        l->show();
    };
    beschriftung(0, this, QStringLiteral("Eingabe"), 120, 180);
    Suchfeld->setObjectName(QStringLiteral("Suchfeld"));
    Suchfeld->setGeometry(forms::twipsRect(1920, 150, 2400, 315));
    Suchfeld->setToolTip(QStringLiteral("Suche Starten mit [RETURN]"));
    beschriftung(1, this, QStringLiteral("Suche nach"), 120, 600);
    combo_Suche->setObjectName(QStringLiteral("combo_Suche"));
    combo_Suche->setGeometry(forms::twipsRect(1920, 570, 2400, 315));
    // These texts are more than captions: the chosen one is passed as it stands to kredit_suchen
    // and kredit_bezahlen, and the two ways in select an entry by the same text.
    combo_Suche->AddItem(QStringLiteral("Kreditnummer"));
    combo_Suche->AddItem(QStringLiteral("Rechnung_Nr"));
    combo_Suche->setCurrentText(QStringLiteral("Rechnung_Nr"));
    cmd_E_Mail_Adresse_auswaehlen->setObjectName(QStringLiteral("cmd_E_Mail_Adresse_auswaehlen"));
    cmd_E_Mail_Adresse_auswaehlen->setGeometry(forms::twipsRect(4410, 150, 855, 735));
    cmd_E_Mail_Adresse_auswaehlen->setToolTip(QStringLiteral("Suche starten"));

    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(forms::twipsRect(0, 1080, 5400, 1860));
    beschriftung(2, Picture3, QStringLiteral("offene Kreditsumme:"), 120, 180);
    Restkreditsumme->setObjectName(QStringLiteral("Restkreditsumme"));
    Restkreditsumme->setGeometry(forms::twipsRect(1920, 150, 2400, 315));
    Restkreditsumme->setAlignment(Qt::AlignRight);
    Restkreditsumme->setReadOnly(true);
    beschriftung(3, Picture3, QStringLiteral("bezahlt:"), 120, 600);
    txt_bezahlt->setObjectName(QStringLiteral("txt_bezahlt"));
    txt_bezahlt->setGeometry(forms::twipsRect(1920, 570, 2400, 315));
    txt_bezahlt->setAlignment(Qt::AlignRight);
    txt_bezahlt->setToolTip(QStringLiteral("Hier den Betrag ändern, wenn der Kunde nur einen "
                                           "Teil der offenen Kreditsumme bezahlt."));
    cmd_SPEICHERN->setObjectName(QStringLiteral("cmd_SPEICHERN"));
    cmd_SPEICHERN->setGeometry(forms::twipsRect(1920, 1020, 2400, 495));
    cmd_SPEICHERN->setToolTip(
        QStringLiteral("geänderte (Rest)Kreditsumme speichern und Fenster wieder schließen..."));
    // Stays off until zeigen gets a sum below zero.
    cmd_SPEICHERN->setEnabled(false);

    forms::onClick(cmd_E_Mail_Adresse_auswaehlen, this, [this] { suche_start(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    // Both fields send their keys through eventFilter, which handles typing in the search field
    // and Enter in either one.
    Suchfeld->installEventFilter(this);
    txt_bezahlt->installEventFilter(this);
}

// Replaces the "0,00" from the constructor with empty fields, so the window starts with nothing
// that could be saved.
void Kredit_suche::Form_Load()
{
    zeigen(std::nullopt);
}

// A key that produces text in the search field drops the sum shown, since it belonged to the
// former input; arrow keys carry no text and leave it. Enter carries text too, so it first clears
// and then searches anew. Returning true keeps the key from the field itself.
bool Kredit_suche::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        const bool zeichen = !taste->text().isEmpty();
        const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
        if (objekt == Suchfeld && zeichen) {
            zeigen(std::nullopt);
            if (enter) {
                suche_start();
                return true;
            }
        } else if (objekt == txt_bezahlt && enter && cmd_SPEICHERN->isEnabled()) {
            // Enter in the amount field counts as a click on the button, and just as little
            // happens while the button is off.
            cmd_SPEICHERN_Click();
            return true;
        }
    }
    return forms::Form::eventFilter(objekt, ereignis);
}

void Kredit_suche::suche_start()
{
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    // The prepared text is written back into the field, because the save later reads the field
    // again and must name the same credit as this search.
    Suchfeld->setText(kasse::kredit_suchtext(Suchfeld->text(), mandant));
    const std::optional<kasse::Kredit> k =
        kasse::kredit_suchen(combo_Suche->currentText(), Suchfeld->text(), mandant);
    // A credit found without a sum is shown like one that was not found: empty fields and no
    // saving.
    zeigen(k ? k->kreditsumme : std::nullopt);
}

void Kredit_suche::zeigen(std::optional<text::Currency> kreditsumme)
{
    // The sum itself is kept, not its display text, so the save can pass on exactly what was
    // found.
    gezeigt_ = kreditsumme;
    const QString offen = gezeigt_ ? belege::offener_betrag_text(*gezeigt_) : QString();
    Restkreditsumme->setText(offen);
    // Most customers settle the whole debt: it is offered, a part is typed over it.
    txt_bezahlt->setText(offen);
    // A debt is a sum below zero: -50.00 switches the button on, while 0.00, a positive sum or no
    // result switches it off.
    cmd_SPEICHERN->setEnabled(gezeigt_ && *gezeigt_ < text::Currency());
}

void Kredit_suche::cmd_SPEICHERN_Click()
{
    // The right is asked at each save, before a key is drawn or anything is booked; recht_pruefen
    // takes the place of the password module when it is set.
    const bool darf = recht_pruefen
        ? recht_pruefen()
        : pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Zahlungseingaenge"));
    if (!darf) {
        forms::MsgBox(kein_recht, forms::vbExclamation, meldungstitel);
        return;
    }
    // Under the key of an earlier save only the same payment counts as booked: one typed anew
    // after an unknown outcome is refused by the credit's guard when that one was stored (the
    // sum it was shown is gone), so the key given up need not go with it.
    const std::optional<text::Currency> betrag = eingabe::zahl_lesen(txt_bezahlt->text());
    // The key hangs on the search kind, search text, shown sum, amount and kind of money. The
    // amount goes in rounded to two places, so 20 and 20,00 count as the same payment; a text that
    // is no number goes in as typed, and a missing sum as an empty part.
    const QString &schluessel = schluessel_.fuer(QStringList {
        combo_Suche->currentText(), Suchfeld->text(), gezeigt_ ? gezeigt_->toText() : QString(),
        betrag ? betrag->rounded(2).toText() : txt_bezahlt->text(), QString::number(int(geld))}
                                                     .join(QLatin1Char('|')));
    kasse::Kreditzahlung gebucht;
    const kasse::Kreditspeicherung a = kasse::kredit_bezahlen(
        combo_Suche->currentText(), Suchfeld->text(), Hauptfenster::AKT_MANDANT_ID,
        txt_bezahlt->text(), gezeigt_, geld, schluessel, &gebucht);
    // The key holder learns the outcome before any branch returns. Whatever is neither stored nor
    // unknown counts as not booked.
    schluessel_.nach(a == kasse::Kreditspeicherung::gespeichert ? Public::Buchungsausgang::gebucht
                         : a == kasse::Kreditspeicherung::unbekannt
                         ? Public::Buchungsausgang::unbekannt
                         : Public::Buchungsausgang::nicht_gebucht);
    if (a == kasse::Kreditspeicherung::gespeichert) {
        // From the payments window the money comes with its payment booking, which says so.
        const bool an_der_kasse = geld == kasse::Kreditgeld::an_der_kasse;
        // After this call the code reads just locals and static values, so it does not depend on
        // the state of the closed window.
        Unload();
        if (!an_der_kasse)
            return;
        // The cash goes into the drawer as at a cash sale; an earlier try whose answer was lost
        // had not opened it.
        if (!gebucht.bar || *gebucht.bar > text::Currency())
            kasse::geraete().kassenlade_oeffnen();
        // The text is built from what was actually booked, not from the input field; without a
        // configured currency name the euro sign is used.
        forms::MsgBox(kasse::kreditzahlung_text(gebucht,
                                                Public::Waehrung_Kurzname.isEmpty()
                                                    ? QStringLiteral("€")
                                                    : Public::Waehrung_Kurzname),
                      forms::vbInformation, meldungstitel);
        return;
    }
    // The window stays open with its input and gezeigt_ unchanged, so the operator can correct the
    // amount or save the same payment again. Technical failures get the critical icon, the other
    // outcomes the exclamation mark.
    forms::MsgBox(meldung(a),
                  a == kasse::Kreditspeicherung::fehler || a == kasse::Kreditspeicherung::server_weg
                          || a == kasse::Kreditspeicherung::gesperrt
                      ? forms::vbCritical
                      : forms::vbExclamation,
                  meldungstitel);
}

// The switch has no default branch, so a compiler can warn when the enum gains a value.
// gespeichert is listed for completeness: the caller returns before asking for its text.
QString Kredit_suche::meldung(kasse::Kreditspeicherung a) const
{
    switch (a) {
    case kasse::Kreditspeicherung::keine_zahl:
        return keine_zahl(txt_bezahlt->text());
    case kasse::Kreditspeicherung::positiv:
        return positiv;
    case kasse::Kreditspeicherung::erhoeht:
        return erhoeht;
    case kasse::Kreditspeicherung::kein_kredit:
        return kein_kredit;
    case kasse::Kreditspeicherung::geaendert:
        return geaendert;
    case kasse::Kreditspeicherung::unbekannt:
        return unbekannt;
    case kasse::Kreditspeicherung::server_weg:
        return server_weg;
    case kasse::Kreditspeicherung::gesperrt:
        return gesperrt;
    case kasse::Kreditspeicherung::gespeichert:
    case kasse::Kreditspeicherung::fehler:
        break;
    }
    return nicht_gespeichert;
}

namespace kasse {

void kredit_suche_zeigen(const QString &text)
{
    auto *suche = forms::instance<Kredit_suche>();
    // Set on each call, so that a value from the other way in cannot carry over.
    suche->geld = Kreditgeld::an_der_kasse;
    if (!text.isEmpty()) {
        // Text and search kind must stand in the widgets before suche_start, which reads both from
        // there. With an empty text the fields stay as they are.
        suche->Suchfeld->setText(text);
        suche->combo_Suche->setCurrentText(QStringLiteral("Kreditnummer"));
        suche->suche_start();
    }
    suche->Show();
}

void kredit_aus_zahlung_zeigen(const QString &rechnung_nr)
{
    auto *suche = forms::instance<Kredit_suche>();
    suche->geld = Kreditgeld::mit_der_zahlung;
    suche->Suchfeld->setText(rechnung_nr);
    suche->combo_Suche->setCurrentText(QStringLiteral("Rechnung_Nr"));
    suche->suche_start();
    // Being modal, this returns once the window is closed, so the caller can go on with the
    // payment afterwards.
    suche->Show(forms::vbModal);
}

} // namespace kasse
