#pragma once

// What the list reports of the article and customer windows share (catalogues, article and
// customer statistic): their set-up when created and the rows of free texts in their layouts.

#include "platform/report/datareport.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace berichte {

// The steps of a list report's set-up; every step passes over what fails.
struct Listeneinrichtung
{
    // The window 12915 twips wide (else it keeps its designed width).
    bool breit = false;
    // Kopf_Freitext01..04 and Fuss_Freitext01..06 from the report's own section.
    bool freitexte = true;
    // Labels (section, control) that show the currency's short name, after `waehrung_vorsatz`.
    std::vector<std::pair<QString, QString>> waehrung;
    QString waehrung_vorsatz;
    // The company logo sized and aligned as set against the window's width.
    bool logo = true;
};

// Window at 0, 0 as high as the main window less 1900 twips, then the steps in this order: free
// texts, currency, logo.
void listenbericht_einrichten(report::DataReport &bericht, const Listeneinrichtung &e);

// Free-text labels `praefix` + two digits from `erste` on, at `links` and the given tops, 10260
// twips wide; 01 to 04 in 9.75 pt, the others in the report font.
void freitextzeilen(report::Section &abschnitt, const QString &praefix, double links,
                    std::initializer_list<double> oben, int erste = 1);

} // namespace berichte
