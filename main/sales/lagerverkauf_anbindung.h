#pragma once

// What the counter-sale window reaches in other areas through the program's wiring.

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>

namespace lagerverkauf {

// The windows of other areas that the after-sale tasks open (the invoice and delivery-note
// managers, the quotes and orders); the program connects them. Unset: the button does nothing
// more than its checks.
struct Belegsuche
{
    QString kunden_id; // the sale's customer; "" with a name search
    QString nummer; // the document number of the sale, "" or "0" for none
    QString name; // the customer name to search for instead of the ID
    bool direktdruck = false;
};
// A letter to the buyer: the sale's customer and numbers (0 for none) and the template file,
// "" when the chosen template has no file.
struct Brief
{
    qint64 kunden_id = 0;
    qint64 rechnung_nr = 0;
    qint64 ls_nr = 0;
    QString vorlage_name;
    QString vorlage_pfad;
};
struct Fensteranbindung
{
    std::function<void(const Belegsuche &)> rechnungen_zeigen;
    std::function<void(const Belegsuche &)> lieferscheine_zeigen;
    std::function<void(const QString &art)> angebote_zeigen; // "Angebote" or "Auftraege"
    std::function<void(qint64 kunden_id, qint64 rechnung_nr)> versandaufkleber;
    std::function<void(const QString &code)> etikett_zeigen; // the bar-code label window
    std::function<void(const Brief &)> texteditor_oeffnen;
    std::function<void(const QString &name)> zahlungen_zeigen; // the customer's payments
    std::function<void(qint64 kunden_id)> aktionen_zeigen; // the customer's action log
    // Opens a web page; unset: the desktop's browser.
    std::function<void(const QUrl &)> adresse_oeffnen;
    // The marketplace fee calculators, shown modally. Their take-over writes the fee through
    // the function handed over, which answers "" when written, else why not.
    using Gebuehruebernahme = std::function<QString(const QString &gebuehr)>;
    std::function<void(const QString &preis, Gebuehruebernahme)> verkaufsprovision_rechner;
    std::function<void(Gebuehruebernahme)> angebotsgebuehr_rechner;
    // The marker editor of the own mail format, not modal.
    std::function<void()> importfilter_festlegen;
};
Fensteranbindung &fensteranbindung();

} // namespace lagerverkauf
