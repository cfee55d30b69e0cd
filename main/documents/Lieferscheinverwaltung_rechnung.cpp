/*
 * Turns the current delivery note, alone or with the customer's other open notes, into an invoice
 * and shows that invoice afterwards. cmd_Rechnung_aus_LS_erstellen_Click() gathers all answers in
 * one Rechnungsauftrag before anything is made: which notes to join, then the invoice status, then
 * the payment. A refusal or read error on the way ends it with no invoice made. On success the new
 * number goes into akt_rechnung_nr_, from which cmd_Rechnung_Click() later opens the invoice
 * manager.
 */
#include "main/core/buchungslauf.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/documents/lieferschein_rechnungszahlung.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

#include <QPointer>

QString Lieferscheinverwaltung::rechnungsstatus_fragen() const
{
    return forms::MsgBox(QStringLiteral("Soll der Rechnungsstatus für die neue Rechnungsnummer auf "
                                        "ERSTELLT [JA] oder auch OFFEN gesetzt [NEIN] werden?"),
                         forms::vbYesNo)
            == forms::vbYes
        ? QStringLiteral("ERSTELLT")
        : QStringLiteral("OFFEN");
}

// Needs a.lieferschein, a.weitere and a.mandant filled in, because the payment question depends on
// the full set of notes. When no question is needed, the order stays as it was and the result is
// true.
bool Lieferscheinverwaltung::zahlung_fragen(belege::Rechnungsauftrag &a)
{
    // a.weitere may hold the current note as well, since the caller copies the whole list of open
    // notes. With note 7 and weitere 7 and 9, the list becomes 7, 9.
    QList<qint64> notizen {a.lieferschein};
    for (qint64 l : std::as_const(a.weitere))
        if (!notizen.contains(l))
            notizen << l;
    belege::Zahlungslage lage;
    try {
        lage = belege::zahlungslage(notizen, a.mandant);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Zahlung der Lieferscheine nicht gelesen: ") + e.description,
            name_, QStringLiteral("nein"));
        forms::MsgBox(Public::meldung_mit_ursache(belege::rechnung_nicht_erstellt_text,
                                                  Public::fehlerursache(e)),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return false;
    }
    if (!lage.frage())
        return true;
    // The QPointer turns null if the window is destroyed while its modal loop runs; that counts as
    // a cancelled question.
    QPointer<Lieferscheinverwaltung_zahlung> zahlung =
        forms::instance<Lieferscheinverwaltung_zahlung>();
    zahlung->vorbereiten(lage, a.zahlung_status);
    zahlung->Show(forms::vbModal);
    if (!zahlung)
        return false;
    // The answers are copied out before Unload(), after which the window's fields are no longer
    // relied on.
    const bool gewaehlt = zahlung->gewaehlt;
    const QString art = zahlung->zahlung_art;
    const bool bezahlt = zahlung->bezahlt;
    zahlung->Unload();
    if (!gewaehlt)
        return false;
    a.zahlung_art = art;
    // Keeps the status in line with the answer: paid turns OFFEN into GEBUCHT, unpaid turns
    // GEBUCHT into OFFEN, and unpaid with MAHNUNG_1 leaves MAHNUNG_1.
    if (bezahlt)
        a.zahlung_status = QStringLiteral("GEBUCHT");
    else if (a.zahlung_status.trimmed() == QLatin1String("GEBUCHT"))
        a.zahlung_status = QStringLiteral("OFFEN");
    return true;
}

void Lieferscheinverwaltung::cmd_Rechnung_aus_LS_erstellen_Click()
{
    if (akt_nr_ <= 0) {
        forms::MsgBox(auswahl_fehlt_text(), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        return;
    }
    if (akt_rechnung_nr_ > 0) {
        forms::MsgBox(belege::rechnung_schon_vorhanden_text, forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        return;
    }
    belege::Rechnungsauftrag a;
    a.lieferschein = akt_nr_;
    a.kunde = akt_ku_id_;
    a.mandant = Hauptfenster::AKT_MANDANT_ID;
    a.zahlung_status = Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText();
    a.zahlung_ziel = Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->isEnabled()
        ? txt_DATUM_Zahlungsziel->date()
        : uhr::heute();

    QList<belege::OffenerLieferschein> offene;
    try {
        // The list is not reloaded after an invoice: a note invoiced since (with others, or at
        // another workstation) is told before any question.
        if (const qint64 rechnung = belege::rechnung_des_lieferscheins(akt_nr_, a.mandant)) {
            // Takes over the number found, so that cmd_Rechnung can show that invoice at once.
            akt_rechnung_nr_ = rechnung;
            rechnungsknoepfe_setzen();
            forms::MsgBox(belege::rechnung_schon_vorhanden_text,
                          forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Fehler"));
            return;
        }
        offene = belege::offene_lieferscheine(a.kunde, a.mandant);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Offene Lieferscheine nicht gelesen: ") + e.description, name_,
            QStringLiteral("nein"));
        forms::MsgBox(Public::meldung_mit_ursache(belege::rechnung_nicht_erstellt_text,
                                                  Public::fehlerursache(e)),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    // Null when no other note is open, and then the question is skipped. offene has to stay
    // unchanged while weiterer is used. If the user answers no, a.weitere stays empty and the
    // invoice covers the current note alone.
    if (const belege::OffenerLieferschein *weiterer =
            belege::weiterer_lieferschein(offene, akt_nr_)) {
        const QString frage =
            QStringLiteral("Es existieren mehrere offene Lieferscheine zum aktuellen Kunden (")
            + weiterer->kunde_name
            + QStringLiteral(") aus denen noch keine Rechnung erstellt wurde.\r\rSollen alle "
                             "offenen Lieferscheine zu einer Rechnung zusammengefasst werden?");
        if (forms::MsgBox(frage, forms::vbYesNo) == forms::vbYes) {
            for (const belege::OffenerLieferschein &l : offene)
                a.weitere << l.nummer;
        }
    }
    // Asked once, for the invoice that will be made, whichever notes it joins.
    a.status = rechnungsstatus_fragen();
    if (!zahlung_fragen(a))
        return;
    const belege::Rechnungsergebnis e = belege::rechnung_aus_lieferscheinen(a);
    if (!e.ok()) {
        forms::MsgBox(e.meldung, forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Fehler"));
        return;
    }
    // The note counts as invoiced now; the list is not reloaded.
    akt_rechnung_nr_ = e.rechnung_nr;
    rechnungsknoepfe_setzen();
}

void Lieferscheinverwaltung::cmd_Rechnung_Click()
{
    if (akt_nr_ <= 0) {
        forms::MsgBox(auswahl_fehlt_text(), forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    if (akt_rechnung_nr_ <= 0) {
        forms::MsgBox(
            QStringLiteral("Es existiert noch keine Rechnung zum aktuellen Lieferschein."),
            forms::vbExclamation, QStringLiteral("Rechnung anzeigen"));
        return;
    }
    // The invoice manager opens only as its menu entry would open it.
    if (!belege::menueintrag_erlaubt(belege::menue_rechnungen))
        return;
    // Fixed before the output below, so the invoice opened is the one that belonged to the note at
    // the click.
    const qint64 rechnung = akt_rechnung_nr_;
    if (akt_status_.trimmed() != QLatin1String("ERSTELLT")) {
        if (forms::MsgBox(QStringLiteral("Die Rechnung kann lediglich angezeigt werden, wenn der "
                                         "Lieferschein Status nun auf ERSTELLT geändert wird\r\r"
                                         "Soll der Status nun gesetzt werden?"),
                          forms::vbYesNo, QStringLiteral("Lieferschein Status"))
            != forms::vbYes) {
            forms::MsgBox(QStringLiteral("Die Rechnungsanzeige wurde abgebrochen"),
                          forms::vbExclamation, QStringLiteral("Abbruch - Rechnung"));
            return;
        }
        // The status is not written separately here; it comes with the output. A yes therefore
        // also prints, shows, mails or saves the note, depending on the chosen action.
        lieferschein_ausgeben();
    }
    auto *rechnungen = forms::instance<Rechnungsverwaltung>();
    rechnungen->Re_Nr_Uebergabe(QString::number(rechnung));
    belege::fenster_zeigen(rechnungen);
}
