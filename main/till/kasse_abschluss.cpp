// The till's side of completing a sale: the pending article committed, the booking with its
// payment, and the till emptied for the next sale.

#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/exchange/Datenexport_work.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/till/Kasse.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_kunde.h"

namespace {

const QString schnellkunde_fehlt =
    QStringLiteral("Schnellkunde nicht korrekt gewählt. Bitte wenden Sie sich an den Support");

bool schalter_an(const QString &text)
{
    return kasse::zahl(text) == 1;
}

} // namespace

void Kasse::Verkauf_abschliessen()
{
    if (details_offen_ && verkauf.hat_position())
        cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
    txt_Anzahl_Artikel->setText(QString::number(verkauf.zeilen().size()));
}

kasse::Buchung Kasse::buchung_aus_verkauf(QString *abbruch) const
{
    kasse::Buchung b;
    b.zeilen = verkauf.zeilen();
    b.werte = verkauf.werte();
    b.mwst_auf_gesamtpreis = verkauf.einstellungen.mwst_auf_gesamtpreis;
    b.kunde = static_cast<qint64>(kasse::zahl(txtFields(kasse::f_Kunde_ID)->text()));
    if (b.kunde == 0) {
        const kasse::Schnellkunde schnellkunde = kasse::schnellkunde_ermitteln();
        b.kunde = schnellkunde.id;
        if (abbruch)
            *abbruch = schnellkunde.meldung;
    }
    b.mandant = Hauptfenster::AKT_MANDANT_ID;
    b.mitarbeiter = Mitarbeiter::Bediener_ID;
    b.arbeitsplatz = Hauptfenster::lbl_computer_name;
    b.preisgruppe = Preisgruppe->currentText();
    b.bonuspunkte = kasse::zahl(txt_bonuspunkte->text());
    b.preise_merken = schalter_an(Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE);
    b.bestandspflege = schalter_an(
        Public::config_ini_lesen(QStringLiteral("Kasse"), QStringLiteral("Bestandspflege_Kasse")));
    kasse::Zahlung &z = b.zahlung;
    z.art = zahlung_art.isEmpty() ? QStringLiteral("BAR") : zahlung_art;
    z.summe = verkauf.summe();
    // The payment window refused what is no number; the credit is its own stored form.
    z.gegeben = kasse::betrag_lesen(zahlung_gegeben).value_or(z.summe);
    z.kreditsumme = text::Currency::fromText(Kreditsumme).value_or(text::Currency()).rounded(2);
    z.wechselgeld = kasse::rueckgeld(z.gegeben, z.summe, z.kreditsumme);
    return b;
}

bool Kasse::schluessel_klaeren(const kasse::Buchung &b, bool mit_zahlung)
{
    using Lage = kasse::Verkaufsschluessel::Lage;
    const kasse::Verkaufsschluessel::Pruefung p = verkaufsschluessel_.pruefen(b, mit_zahlung);
    switch (p.lage) {
    case Lage::buchen:
        if (p.nicht_gespeichert)
            forms::MsgBox(kasse::nicht_gespeichert_text, forms::vbInformation, fenstername);
        return true;
    case Lage::unklar:
        forms::MsgBox(kasse::noch_unklar_text, forms::vbExclamation, fenstername);
        return false;
    case Lage::gespeichert:
        break;
    }
    kasse::Buchungsergebnis e;
    e.gebucht = e.schon_gebucht = e.vor_der_aenderung = true;
    e.rechnung_nr = p.beleg.rechnung_nr;
    e.lieferschein_nr = p.beleg.lieferschein_nr;
    e.kreditnummer = p.beleg.kreditnummer;
    vor_der_aenderung_gebucht_zeigen(e);
    return false;
}

void Kasse::vor_der_aenderung_gebucht_zeigen(const kasse::Buchungsergebnis &e)
{
    forms::MsgBox(kasse::schon_gespeichert_text(e.rechnung_nr), forms::vbExclamation, fenstername);
    gebucht_zeigen(e);
}

bool Kasse::Datensatz_speichern()
{
    // Booked already (a second print after a failed document): its numbers stand in the labels.
    if (verkauf_gebucht_)
        return true;
    QString abbruch;
    kasse::Buchung b = buchung_aus_verkauf(&abbruch);
    if (!abbruch.isEmpty()) {
        // The server did not answer the walk-in look-up: the booking would only wait again.
        forms::MsgBox(abbruch, forms::vbCritical, fenstername);
        return false;
    }
    if (b.kunde == 0)
        forms::MsgBox(schnellkunde_fehlt, forms::vbOKOnly, QString());
    txtFields(kasse::f_Kunde_ID)->setText(QString::number(b.kunde));
    // The sale is booked on the day it is paid, also when the till stood open past midnight.
    const QDateTime jetzt = uhr::jetzt();
    b.datum = jetzt.date();
    b.zeit = QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second());
    // Kept until the sale is done: a second booking of it finds it stored.
    if (!schluessel_klaeren(b, true))
        return false;
    b.schluessel = verkaufsschluessel_.schluessel();
    b.aufgegeben = verkaufsschluessel_.aufgegeben();
    lbl_Verkaufsdatum->setText(b.datum.toString(QStringLiteral("dd.MM.yyyy")));
    lbl_Uhrzeit->setText(b.zeit.toString(QStringLiteral("hh:mm:ss")));

    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    verkaufsschluessel_.gesendet(b, e);
    if (!e.gebucht) {
        forms::MsgBox(e.meldung, forms::vbCritical, fenstername);
        return false;
    }
    // The sale as sent before its change was stored after all: as when the look found it.
    if (e.vor_der_aenderung) {
        vor_der_aenderung_gebucht_zeigen(e);
        return false;
    }
    // Sent again after a lost answer: the cashier hears that this sale was stored before.
    if (e.schon_gebucht)
        forms::MsgBox(kasse::bereits_gespeichert_text(e.rechnung_nr), forms::vbInformation,
                      fenstername);
    gebucht_zeigen(e);
    return true;
}

void Kasse::gebucht_zeigen(const kasse::Buchungsergebnis &e)
{
    verkauf_gebucht_ = true;
    lbl_Rechnungsnummer->setText(QString::number(e.rechnung_nr));
    lbl_Lieferscheinnummer->setText(QString::number(e.lieferschein_nr));
    Kreditnummer = e.kreditnummer;

    // Locked until the payment window ends the sale.
    cmd_neu_Verkaufsvorgang->setEnabled(true);
    cmd_SPEICHERN_und_weiterer_Artikel_neu->setEnabled(false);
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    schaltflaechen_sperre_setzen();
    textfelder_sperre_setzen();
    SCAN_EINGABE.clear();
    // Exports only when switched on; a failure goes to the error log, never into the sale.
    Datenexport_work::rechnung_csv_export(e.rechnung_nr, e.rechnung_nr);

    if (!e.kreditnummer.isEmpty())
        forms::MsgBox(QStringLiteral("Der offene Betrag wurde als Kredit angelegt. Der "
                                     "Kreditbetrag kann später in der [Kasse] oder in den "
                                     "[Zahlungseingängen] gefunden und aufgelöst werden unter:")
                          + QStringLiteral("\r\rKreditnummer: ") + e.kreditnummer
                          + QStringLiteral("\r\roder unter:\r\rRechnungsnummer: ")
                          + QString::number(e.rechnung_nr)
                          + QStringLiteral("\r\rDer Zahlung Status bleibt für diesen Verkauf "
                                           "offen und kann nach vollständiger Zahlung ebenfalls "
                                           "im Modul Zahlungseingänge gebucht werden."),
                      forms::vbOKOnly);
    if (!e.hinweis.isEmpty())
        forms::MsgBox(e.hinweis, forms::vbExclamation, fenstername);
}

void Kasse::cmd_beende_Zahlung_Click()
{
    SCAN_EINGABE.clear();
    for (QString &f : verkauf.feld)
        f.clear();
    verkauf.ARTIKEL_ID.clear();
    MSHFlexGrid1->Clear();
    details_zeigen(false);
    zahlung_art.clear();
    zahlung_gegeben.clear();
    Zahlung_Wechselgeld.clear();
    Kreditsumme = QStringLiteral("0");
    cmd_neu_Verkaufsvorgang_Click();
}
