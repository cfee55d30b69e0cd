#pragma once

// Puts the pictures, documents and communication pieces into the customer window: the documents
// panel on the notes strip's documents tab, the photo's handlers and "&öffnen" on the address
// tab, and the phone, e-mail, map, address and remote-control buttons next to their boxes. The
// window calls dokumente_einbauen once at the end of its construction.

#include <QtGlobal>

class Kundenverwaltung;
class KundenDokumente;

namespace kunden {

KundenDokumente *dokumente_einbauen(Kundenverwaltung &fenster);

// The shown customer's ID for new files: 0 while a new customer is entered or none is shown.
qint32 dateien_kunden_id(const Kundenverwaltung &fenster);

} // namespace kunden
