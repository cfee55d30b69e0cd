/*
 * Computes fixed designed positions and stretches them by two numbers: `mehr`, the width beyond
 * the designed 14000, and `unten`, where the remark box and the document pane end. Rectangles from
 * Betreff on are relative to Picture_Bemerkungen, not to the window.
 */
#include "main/contacts/ticketlayout.h"

#include <algorithm>

namespace tickets {

namespace {

// The room below the remark box for its navigation.
constexpr int unter_der_bemerkung = 840;
constexpr int kleinste_hoehe = 600;

} // namespace

Ticketlayout ticketlayout(int breite, int hoehe)
{
    Ticketlayout l;
    l.Picture_Suchbereich = QRect(0, 0, std::max(breite, 1), 1695);
    l.grdDataGrid = QRect(120, 1680, std::max(1000, breite - 2 * 120 - 250), 2535);
    l.Picture_Bemerkungen = QRect(0, 4320, std::max(breite, 1), std::max(1000, hoehe - 4320 - 50));

    const int mehr = std::max(0, breite - ticketfenster_breite);
    // At height 9600 the record area is 5230 high and `unten` is 4390: the remark box gets 3830,
    // the document pane 3530, and both end at 4390; the navigation starts at 4430.
    const int unten = l.Picture_Bemerkungen.height() - unter_der_bemerkung;
    l.Betreff = QRect(1080, 100, 6000 + mehr, 315);
    l.Label_Prioritaet = QRect(7200 + mehr, 120, 900, 315);
    l.Combo_Prio = QRect(8120 + mehr, 100, 800, 315);
    l.Label_Ansprechpartner = QRect(9000 + mehr, 120, 1500, 315);
    l.Combo_Ansprechpartner = QRect(10520 + mehr, 100, 2400, 315);
    l.Ticket_Text_Beschreibung =
        QRect(1080, 560, 7000 + mehr, std::max(kleinste_hoehe, unten - 560));
    l.Picture_Navigation_Bemerkungen = QRect(
        1080, l.Ticket_Text_Beschreibung.y() + l.Ticket_Text_Beschreibung.height() + 40, 2400, 400);
    l.Label_Dokumente = QRect(8200 + mehr, 560, 3000, 315);
    l.WebBrowser = QRect(8200 + mehr, 860, 5300, std::max(kleinste_hoehe, unten - 860));
    return l;
}

} // namespace tickets
