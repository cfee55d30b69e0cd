#pragma once

// The customer's remote log-in password (Kunden.Login_PW): kept by the secret store
// (main/core/geheimnisse.h), so the shop can read it back to log in to the customer's systems.
// The window never loads it; it shows it only when asked, after the customer right was checked.

#include "platform/ado/connection.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kunden {

// What the save writes into Login_PW, on `verbindung` inside the save's transaction: the typed
// password encrypted; for an empty box nothing (the stored one stays), except that an old clear
// value is encrypted now. A new customer with an empty box gets "". Throws std::runtime_error
// when the key file cannot be made or read, ado::Error on a database failure.
std::optional<QVariant> kennwort_speicherform(ado::Connection &verbindung, qint64 id, bool neu,
                                              const QString &box);

// The stored password of customer `id` for the user: the text, or the German message why there
// is none to show. Never throws.
struct Kennwortanzeige
{
    bool gezeigt = false;
    QString text; // the password when gezeigt
    QString meldung; // else why not
};
Kennwortanzeige kennwort_anzeigen(qint64 id);

inline const QString kennwort_titel = QStringLiteral("Login Kennwort");
inline const QString kein_kennwort_text =
    QStringLiteral("Für diesen Kunden ist kein Login Kennwort gespeichert.");
inline const QString kennwort_nur_pruefwert_text =
    QStringLiteral("Das Login Kennwort dieses Kunden wurde von einer früheren Version nur als "
                   "Prüfwert gespeichert und kann nicht angezeigt werden. Bitte geben Sie es neu "
                   "ein.");

} // namespace kunden
