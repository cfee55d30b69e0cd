#pragma once

// The receipt of a booked till sale ("BON"): what the payment window hands over, the texts read
// from the sale's lines, the customer and the company, and the output as a preview or straight
// to the receipt's printer.

#include "platform/ado/recordset.h"

#include <QString>
#include <optional>
#include <vector>

class DataReport_Kassenbon_0001;

namespace kasse {

// The payment and the sale as the payment window and the till show them after booking.
struct Bonangaben
{
    QString rechnungsnummer; // caption of the till's invoice number
    QString kunde_id; // the till's customer id text
    QString kunde_name; // the till's customer name text
    QString zahlungsart;
    QString gegeben; // as typed
    QString wechselgeld; // as shown
    QString kreditsumme = QStringLiteral("0");
    QString kreditnummer;
    qint64 mandant = 0;
    QString mitarbeiter;
    QString barcode_praefix;
};

// One VAT group of the foot; nullopt: the group is hidden.
struct Mwstgruppe
{
    QString mwst; // gross minus net, "##0.00"
    QString netto;
    QString satz; // the rate as printed ("16", "5,5")
};

// Everything the receipt shows besides its rows. Optional texts that are unset leave the
// report's own caption.
struct Bontexte
{
    QString rechnungsnummer;
    QString barcode_rechnungsnummer;
    QString mitarbeiter;
    QString zahlungsart;
    QString gegeben;
    QString wechselgeld;
    std::optional<Mwstgruppe> gruppe_a;
    std::optional<Mwstgruppe> gruppe_b;
    std::optional<Mwstgruppe> gruppe_0;
    // Lines at rates outside the VAT pair (a preset changed since the sale began): each rate
    // gets a line of its own below group 0, so the receipt lists all the VAT it charged.
    std::vector<Mwstgruppe> weitere;
    // Group 0 is shown by the receipt itself only when VAT is not hidden on forms.
    bool gruppe_0_zeigen = false;
    QString empfaenger_name;
    QString empfaenger_strasse;
    QString empfaenger_ort;
    std::optional<QString> ku_nr; // with its bar code
    QString barcode_ku_nr;
    QString absender_adresse;
};

// The sale's lines and the VAT split of invoice `rechnungsnummer` of the company; throws
// ado::Error when the database cannot be read.
struct Bonzeilen
{
    ado::Recordset zeilen;
    std::optional<Mwstgruppe> a;
    std::optional<Mwstgruppe> b;
    std::optional<Mwstgruppe> null;
    std::vector<Mwstgruppe> weitere;
};
Bonzeilen bonzeilen_lesen(qint64 rechnung_nr, qint64 mandant);

// The texts from the payment, the sale's lines, the customer row (a missing row or an
// unreadable one leaves its parts empty) and the company (Public::Mandant_*, reloaded).
Bontexte bontexte_bilden(const Bonangaben &angaben, const Bonzeilen &zeilen);

// Puts the texts into the report; a control that cannot be set is passed over.
void bon_fuellen(DataReport_Kassenbon_0001 &bericht, const Bontexte &texte);

// The whole receipt: read, fill, then the preview (modal) or, when the till prints directly and
// the receipt's printer is installed, straight to that printer. A database that cannot be read
// or a print that fails is reported to the user and logged; the sale stays booked either way.
void kassenbon_drucken(const Bonangaben &angaben);
// The message of a receipt that could not be printed.
QString nicht_gedruckt(const QString &grund);

} // namespace kasse
