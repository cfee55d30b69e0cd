#pragma once

// The outgoing-mail accounts of a company (table Mandanten_Mail_ACCOUNTS) and the company's
// older single set of mail settings (Mandanten). Used by the account window and the mail
// composer. Values are always bound; passwords are stored through the secret store.

#include "main/core/bezeichner.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace mailkonten {

inline const QString verwendung_default = QStringLiteral("Default");

// One account as the account window edits it; ssl and port as typed.
struct Konto
{
    QString name;
    QString verwendung;
    QString server;
    QString benutzer;
    QString passwort; // in clear
    QString auth;
    QString absender;
    QString ssl;
    QString port;
};

// An account as read back; `passwort_meldung` says why the password could not be read (this
// workstation lacks the key), and `passwort` is then empty.
struct GelesenesKonto
{
    Konto konto;
    QString eigene_adresse; // E_Mail
    QString passwort_meldung;
};

using Public::like_genau;

// The company's name, "" when there is no such row.
QString firmenname(int mandant_id);

// Id and name of the company's accounts in the order the database returns them.
std::vector<std::pair<qint64, QString>> konten_liste(int mandant_id);

// The account of the company with that id; nullopt when there is none.
std::optional<GelesenesKonto> konto_lesen(int mandant_id, qint64 id);

// "Default Konto" built from the company's older settings (SSL 0, port 25, use "Default").
Konto default_konto_aus_mandant(int mandant_id);

// Numeric value of an SSL or port text as the window stores it: leading digits, else 0.
int zahl_aus_text(const QString &text);

// Saves in one transaction: the use (empty: "Default") is taken from every account of the
// company that holds it (case ignored), then the account is inserted (id 0) or updated. Returns
// the account's id (the new one after an insert). Throws ado::Error or std::runtime_error (the
// secret store, an account gone); then nothing is stored.
qint64 konto_speichern(int mandant_id, qint64 id, Konto &konto);
// Why an account that another workstation deleted meanwhile is not stored (std::runtime_error).
inline const QString konto_geloescht_text =
    QStringLiteral("Es wurde inzwischen gelöscht, vermutlich an einem anderen Arbeitsplatz. Ihre "
                   "Eingaben bleiben erhalten.");

void konto_loeschen(qint64 id);

// The settings the composer sends with.
struct Sendekonto
{
    QString name; // "" for the company fallback
    QString server;
    QString benutzer;
    QString passwort;
    QString passwort_meldung; // see GelesenesKonto
    QString auth;
    QString absender; // the sender address, else the user name
    QString absender_spalte; // the sender address as stored
    QString eigene_adresse;
    QString ssl; // "" when not read (fallback)
    QString port; // "" when not read (fallback)
    bool gefunden = false; // false: nothing was read
};

// The id of the company's account for `verwendung` (case ignored), the last one when several;
// 0 when none.
qint64 konto_id_fuer_verwendung(int mandant_id, const QString &verwendung);
// The same for an account name.
qint64 konto_id_fuer_name(int mandant_id, const QString &name);
// The first account of the company for `verwendung`.
Sendekonto sendekonto_fuer_verwendung(int mandant_id, const QString &verwendung);
Sendekonto sendekonto_nach_id(int mandant_id, qint64 id);
// The company's older settings.
Sendekonto sendekonto_aus_mandant(int mandant_id);

// The composer's choice: the account `konto_id` when above 0, else the company's account for
// the use (empty: "Default"), then its "Default" account, then the older settings. `combo_text`
// is what the account choice shows afterwards ("" leaves it).
struct Wahl
{
    Sendekonto konto;
    QString combo_text;
};
Wahl konto_waehlen(int mandant_id, qint64 konto_id, const QString &verwendung);

} // namespace mailkonten
