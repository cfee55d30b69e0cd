#pragma once

// Where the ticket window's parts lie for a window size, in twips. The search area and the list
// keep their height; the record area below them takes the rest of the window. In it the remark
// box and the subject take the width the window has beyond its designed width, the priority,
// the contact person and the document pane keep their size at the right edge, and the remark box
// and the document pane reach down to the remark navigation, which stays at the bottom. A window
// narrower than designed keeps the designed places (what does not fit is cut off); a lower one
// shortens the remark box and the document pane, so the navigation stays in sight, but never
// below a usable size.

#include <QRect>

namespace tickets {

struct Ticketlayout
{
    QRect Picture_Suchbereich;
    QRect grdDataGrid;
    QRect Picture_Bemerkungen;
    // Inside the record area.
    QRect Betreff;
    QRect Label_Prioritaet;
    QRect Combo_Prio;
    QRect Label_Ansprechpartner;
    QRect Combo_Ansprechpartner;
    QRect Ticket_Text_Beschreibung;
    QRect Picture_Navigation_Bemerkungen;
    QRect Label_Dokumente;
    QRect WebBrowser;
};

// The window's designed size.
inline constexpr int ticketfenster_breite = 14000;
inline constexpr int ticketfenster_hoehe = 9600;

// For the window's inner width and height (twips).
Ticketlayout ticketlayout(int breite, int hoehe);

} // namespace tickets
