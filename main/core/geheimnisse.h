#pragma once

// Secrets the program must read back (a customer's remote log-in, a supplier's online-server
// password, mail and online accounts): encrypted with libsodium's crypto_secretbox under one
// random key per installation. The key lives in a file beside config.ini (geheimschluessel.key,
// mode 0600), made on first need; every workstation of a shared database needs a copy of it.
// The database keeps the key's fingerprint and the workstation that made it (table
// Geheimschluessel): a workstation whose key file is missing or another never makes a key and
// never stores a secret, and names the workstation to copy the file from.
//
// A stored value is "vexa-geheim:1:" followed by Base64 of nonce and ciphertext. A value
// without that marker is an old clear value: it is read as it stands and encrypted on the next
// save. Without the key file nothing can be read back: the caller says so, shows nothing and
// must never write an empty secret over the stored one.
//
// The program's own log-in passwords are not secrets of this kind: they stay one-way hashes.

#include <QString>
#include <optional>

namespace ado {
class Connection;
}

namespace Public {

// What a stored value turned out to be.
struct Geheimnis
{
    enum class Zustand {
        Leer, // nothing stored
        Klar, // an old clear value: `text` holds it; store it anew to encrypt it
        Entschluesselt, // `text` holds the secret
        KeinSchluessel, // encrypted, and this workstation has no key file
        Unlesbar, // encrypted, but with another key or damaged
    };
    Zustand zustand = Zustand::Leer;
    QString text;

    bool lesbar() const
    {
        return zustand == Zustand::Leer || zustand == Zustand::Klar
            || zustand == Zustand::Entschluesselt;
    }
};

class Geheimnisspeicher
{
public:
    // The store with the key file at `schluesseldatei`, checked against nothing else.
    explicit Geheimnisspeicher(QString schluesseldatei);
    // The store of workstation `arbeitsplatz` with the key file at `schluesseldatei`, checked
    // against the fingerprint in the current database.
    Geheimnisspeicher(QString schluesseldatei, QString arbeitsplatz);
    // The program's store: the key file beside config.ini, this workstation, the current
    // database.
    static Geheimnisspeicher programm();

    // The stored form of `klartext` ("" for ""). Makes the key file when there is none yet and
    // the database knows no key either (and records its fingerprint). Throws std::runtime_error
    // (with a German text) when the key file cannot be made or read, or when it is missing or
    // another than the one the database knows (schluessel_meldung).
    QString verschluesseln(const QString &klartext) const;

    // Reads a stored value. Never throws.
    Geheimnis lesen(const QString &gespeichert) const;

    // How a window held a record's secret: never loaded into its box, or shown as read back.
    enum class Box { nie_geladen, gezeigt };

    // What a save writes for a record's secret, given the box as typed and the stored value; no
    // value: the stored one stays. A new record gets the typed text encrypted ("" for ""). For
    // a box never loaded: the typed text encrypted; an empty box keeps the stored value, except
    // that an old clear value is encrypted now. For a box shown as read back: an unchanged box
    // keeps it (an old clear value is encrypted now), an emptied one removes it, and a box left
    // empty because the value could not be read keeps it. Never a new key over an encrypted
    // value on a workstation without the key file: that throws std::runtime_error with
    // geheimnis_meldung, so the others keep reading their secrets. Throws as verschluesseln.
    std::optional<QString> speicherform(const QString &eingabe, bool neu,
                                        const QString &gespeichert,
                                        Box box = Box::nie_geladen) const;

    bool schluessel_vorhanden() const;
    const QString &schluesseldatei() const { return datei_; }

    // Why this workstation may not store a secret: its key file is missing or another than the
    // one whose fingerprint the database keeps; "" when it may (also when the database knows no
    // key yet). Reads the database; never makes a key. Throws ado::Error.
    QString schluessel_meldung() const;

    // The workstation that made the key the database knows, as it recorded itself; "" when the
    // database knows none, cannot be read (logged) or this store is checked against none.
    QString schluessel_arbeitsplatz() const;

    // Makes the database record this key file's fingerprint when it knows no key yet and the
    // key file is there; nothing otherwise (also for a store checked against none). Throws
    // ado::Error.
    void schluessel_vermerken() const;

private:
    QString datei_;
    QString arbeitsplatz_; // empty: no check against the database
};

// The fingerprint of a key file's content as the database keeps it; "" for a missing or damaged
// file. It reveals nothing of the key.
QString schluessel_fingerabdruck(const QString &schluesseldatei);

// True when a stored value carries the marker of an encrypted secret.
bool ist_verschluesselt(const QString &gespeichert);

inline const QString geheimschluessel_dateiname = QStringLiteral("geheimschluessel.key");

// The most characters a box for a secret takes: whatever they are, their stored form fits a
// Text(255) column (at most 3 bytes of UTF-8 per character).
inline constexpr int geheimnis_hoechstlaenge = 46;

// The workstation that made the key the database of `verbindung` knows (one the program may
// not use yet); "" when it knows none, has no table for it, or cannot be read.
QString schluessel_arbeitsplatz_lesen(ado::Connection &verbindung);

// The key a database knows: its fingerprint and the workstation that made it.
struct Schluesselvermerk
{
    QString fingerabdruck;
    QString arbeitsplatz;
};
// The key the database of `verbindung` knows; none when it knows none, has no table for it, or
// cannot be read (logged).
std::optional<Schluesselvermerk> schluesselvermerk_lesen(ado::Connection &verbindung);

// The German message for a value that cannot be read back (KeinSchluessel, Unlesbar); it names
// the workstation to copy the key file from when the database knows it.
QString geheimnis_meldung(const Geheimnis &g, const Geheimnisspeicher &speicher);

// Encrypts every secret an older version stored in clear (the mail passwords of the companies
// and their accounts, the online-server passwords of companies and suppliers, the customers'
// remote log-ins; a customer's password kept as a hash stays), all in one transaction, as the
// schema check's last step. Only where `speicher` may store (schluessel_meldung is ""):
// elsewhere nothing changes and the reason is logged. A table or column that is missing is
// passed over. Returns how many values it encrypted. Throws ado::Error and std::runtime_error
// as verschluesseln; nothing is written then.
int klare_geheimnisse_verschluesseln(const Geheimnisspeicher &speicher);

// A stored password read back for use.
struct Kennwortlesung
{
    bool lesbar = true;
    QString text; // the password when lesbar
    QString meldung; // why not, in German, when not lesbar
};
Kennwortlesung kennwort_lesen(const Geheimnisspeicher &speicher, const QString &gespeichert);

// Mail-account passwords (the accounts' PASSWORT and the company's E_Mail_MAIL_PASSWORT): every
// window and sender that uses one reads it through this; the windows show it, so they store it
// through Geheimnisspeicher::speicherform with Box::gezeigt.
using Mailpasswort = Kennwortlesung;
Mailpasswort mailpasswort_lesen(const QString &gespeichert);

// The key file beside config.ini.
QString geheimschluessel_pfad();

// The database password of this workstation (config.ini, Einstellungen, txt_passwort): the
// program needs it before it can ask any database, so it is kept through the key file alone. An
// old clear value is read as it stands; the data-source window stores it through
// speicherform with Box::gezeigt, which encrypts it at the next save.
Geheimnisspeicher datenbankpasswort_speicher();
inline const QString datenbankpasswort_schluessel = QStringLiteral("txt_passwort");
// What the data-source window writes for the password in its box (shown as read back), given the
// stored value; no value: the stored one stays. As speicherform with Box::gezeigt, except that a
// stored value this workstation cannot read is replaced by a typed password (encrypted with the
// key file there is, or a new one): the value belongs to this workstation alone. An empty box
// keeps it. Throws std::runtime_error as verschluesseln.
std::optional<QString> datenbankpasswort_speicherform(const QString &eingabe,
                                                      const QString &gespeichert);

// The database password of this workstation read back for use; the message (German) says which
// password it is and that it must be typed anew in the data-source window.
Kennwortlesung datenbankpasswort_lesen(const QString &gespeichert);

// Why the database password cannot be stored on this workstation for a database that knows the
// key `vermerk`: this workstation's key file is missing or another one, so a password sealed
// here would be unreadable once the database's key file is copied here. The German message asks
// to copy that file first; "" when the password can be stored (also when the database knows no
// key).
QString datenbankpasswort_schluesselhindernis(const std::optional<Schluesselvermerk> &vermerk);

// Seals an old clear database password in config.ini with `speicher`, where it may store
// (schluessel_meldung is ""): the value is written encrypted, the password stays the same. True
// when config.ini holds no clear password afterwards; else false with the reason in `grund`
// (also logged). Runs at every start once the database is open, and before a complete backup.
bool datenbankpasswort_versiegeln(const Geheimnisspeicher &speicher, QString *grund = nullptr);

// A database password sealed with `speicher`'s key file, for a database that knows no key yet:
// the database records this key, so the other workstations copy this file and never make their
// own. At a start on the database the program works with; failures are logged.
void datenbankpasswort_schluessel_vermerken(const Geheimnisspeicher &speicher);

} // namespace Public
