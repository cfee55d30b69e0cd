#pragma once

// The end of a closing run: the company block of the closing text, and the A4 page of the closing
// (DataReport_Rechnungabschluss_002) filled from the closing window's sum labels, with the HTML
// copy of a Z closing.

#include "platform/ado/recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace report {
class DataReport;
}

namespace abschluss {

// The company's row of Mandanten.
struct Mandantenzeile
{
    QString name, strasse, plz, ort, bild1; // Null columns read as ""
};
// None when Mandanten has no row of that id. Throws ado::Error.
std::optional<Mandantenzeile> mandant_lesen(qint64 mandant);

// The block that ends every closing text (CR line breaks): rules around name and address; the
// rules alone without a company row.
QString mandantenblock(const std::optional<Mandantenzeile> &mandant);

// The caption of a closing window's sum label by the window's name of it; none when the window
// has no such label.
using Fensterlabel = std::function<std::optional<QString>(const QString &name)>;

// The payment-kind blocks of the report: with the check box ticked (value 1) the six per-rate
// amounts of each kind copied from the window's labels, otherwise (0, or 2 for greyed, which
// would show the figures of an earlier closing) the area covered.
void zahlungsarten_bloecke_fuellen(report::DataReport &bericht, int check_wert,
                                   const Fensterlabel &label);

struct Berichtsinhalt
{
    QString art; // "XBON", "ZBON", ...
    qint64 nummer = 0; // of this Z closing, or the one the next Z closing takes
    QString zeitraum_von, zeitraum_bis; // as the closing text shows them
    QDateTime jetzt;
    std::optional<Mandantenzeile> mandant;
    Fensterlabel label;
    int zahlungsarten = 0; // value of Check_Zahlungsmethode_show
    std::optional<ado::Recordset> positionen; // the sale lines to list; none: no line list
};

// Fills a report fresh from its design. Each assignment stands alone: one that fails (a control
// the design lacks, a picture that cannot be read) is passed over.
void bericht_fuellen(report::DataReport &bericht, const Berichtsinhalt &inhalt);

// Whether ZBON_LOKAL_SPEICHERN (Programmeinstellungen) reads as the number 1.
bool html_kopie_gewuenscht();
// "Mandant_1_zbon_15-12-2026_Nr13.html" in the folder: the .bon file's name with ".html".
QString html_dateiname(const QString &ordner, qint64 mandant, const QDate &datum, qint64 nr);
// Writes the report as HTML, creating the folder; false (logged) when it cannot.
bool html_kopie_schreiben(report::DataReport &bericht, const QString &datei);

} // namespace abschluss
