#pragma once

// The markers of the sale-mail import: how a marker is written into config.ini and read back
// ("#vbCr#" for a line end, "#vbSp#" for a blank, so a stored value holds neither), and the
// built-in markers of the platform's mails. Depends on QtCore and the code page only (the fuzz
// harness builds it alone).

#include <QString>

namespace Mail_Filter {

// The built-in marker (stored form) of a key "MAIL_Import_<prefix>_<field>_vor_var|_nach_var";
// every "-" of the key counts as "_". Exact, case-sensitive; "" for a key not in the table.
QString mail_filter_vorgabe(const QString &schluessel);

// A stored marker as the search uses it: "#vbCr#" becomes CR LF, then "#vbSp#" a blank.
QString marker_entschluesseln(const QString &gespeichert);

// Every line end (CR LF, a lone CR, a lone LF) as CR LF, as the import's searches and the
// markers' "#vbCr#" expect it: a mail copied on this system may end its lines with LF only.
QString mit_crlf(const QString &text);

// The stored form of a marked text: every line end (CR LF, a lone CR or a lone LF) becomes
// "#vbCr#", then every blank "#vbSp#".
QString marker_verschluesseln(const QString &marker);

// Why a stored form cannot be kept in config.ini unchanged (too long, or characters outside the
// file's code page), as a message for the user; "" when it can.
QString speicherfehler(const QString &gespeichert);

// The value to write for a stored form so that config.ini gives it back unchanged: in quotes
// when it would otherwise lose a tab at an end or a pair of enclosing quotes.
QString ini_wert(const QString &gespeichert);

} // namespace Mail_Filter
