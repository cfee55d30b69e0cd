#pragma once

// The main window's caller label and its help entries: the customer lookup for the number of
// the last incoming call, and what the three help entries show.

#include <QString>
#include <QStringList>
#include <functional>

namespace anrufer {

inline const QString kein_anruf = QStringLiteral("kein Anruf erkannt");
inline const QString unbekannt = QStringLiteral("unbekannt");

struct Anruf
{
    QString beschriftung = unbekannt; // caption of lbl_letze_Anruf_Name
    QString name_id; // id of the customer found, "" when none
};

// Looks the customer up by number in the database of the configured kind: the first row whose
// Tel1, Tel2, mobil, Fax or delivery-address counterpart equals the number as text. A number that
// reads as 0 (hidden, unreadable) looks nothing up. Opening or querying the database throws
// ado::Error to the caller.
Anruf anruf_nachschlagen(const QString &nummer);

// The click on the caller label: opens the customer in the customer window through `oeffnen`
// (shows KundenVerwaltung, search column "ID", search text the id). Nothing when no customer is
// known.
void anrufer_kunde_oeffnen(const QString &name_id,
                           const std::function<void(const QString &id)> &oeffnen);
// Shows the customer window KundenVerwaltung, sets its search column Combo_suche_in_Spalte to
// `spalte` and its search text txt_Suchstring to the value. Nothing while the window is not built.
void kunde_in_kundenverwaltung_zeigen(const QString &wert,
                                      const QString &spalte = QStringLiteral("ID"));

// hilfe.pdf of the work folder.
QString hilfe_lokal_pfad();
// Where the local help is looked for, in this order: hilfe.pdf of the work folder, then the one
// shipped in the program folder.
QStringList hilfe_lokal_orte();
// The first of those that exists; "" when there is none.
QString hilfe_lokal_finden();
// The online help PDF on the maker's web server; the other product's while its skin is active.
QString hilfe_online_adresse(const QString &hersteller_url, const QString &branchen_skin);
// The maker's support-request form.
QString support_anfrage_adresse(const QString &hersteller_url);

// The help entries. The local help shows hilfe.pdf in the web view, maximised and in front; web
// addresses open in the desktop's web browser, as the web view shows no web pages. Instead of an
// empty window the user is told when there is no help file, no maker's address or no internet
// connection (support request).
void hilfe_lokal_zeigen();
void hilfe_online_zeigen(const QString &hersteller_url, const QString &branchen_skin);
void online_support_zeigen(const QString &hersteller_url);

} // namespace anrufer
