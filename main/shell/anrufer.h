#pragma once

// The main window's caller label and its help entries: the customer lookup for the number of
// the last incoming call, and the addresses the help entries show in the web view.

#include <QString>
#include <functional>

class QWidget;

namespace anrufer {

inline const QString kein_anruf = QStringLiteral("kein Anruf erkannt");
inline const QString unbekannt = QStringLiteral("unbekannt");

struct Anruf
{
    QString beschriftung = unbekannt; // caption of lbl_letze_Anruf_Name
    QString name_id; // id of the customer found, "" when none
};

// Looks the customer up by number in the Access file DB_Pfad, whatever the configured kind: the
// first row whose Tel1, Tel2, mobil, Fax or delivery-address counterpart equals the number as
// text. A number that reads as 0 (hidden, unreadable) looks nothing up. Opening or querying the
// database throws ado::Error to the caller.
Anruf anruf_nachschlagen(const QString &nummer);

// The click on the caller label: opens the customer in the customer window through `oeffnen`
// (shows KundenVerwaltung, search column "ID", search text the id). Nothing when no customer is
// known.
void anrufer_kunde_oeffnen(const QString &name_id,
                           const std::function<void(const QString &id)> &oeffnen);

// hilfe.pdf of the work folder.
QString hilfe_lokal_pfad();
// The online help PDF on the maker's web server; the other product's while its skin is active.
QString hilfe_online_adresse(const QString &hersteller_url, const QString &branchen_skin);
// The maker's support-request form.
QString support_anfrage_adresse(const QString &hersteller_url);

// The help entries. Failures are ignored; only the support request tells about a missing
// internet connection. `hauptfenster` places the web view of the support request.
void hilfe_lokal_zeigen();
void hilfe_online_zeigen(const QString &hersteller_url, const QString &branchen_skin);
void online_support_zeigen(const QString &hersteller_url, QWidget *hauptfenster);

} // namespace anrufer
