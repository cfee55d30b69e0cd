#pragma once

// What the mail composer does with a mail: the checks before sending, the send itself, and the
// outbox of the current company (table E_MAIL_Postausgang). Messages go through
// forms::dialogs(); nothing here knows the window.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mailversand {

struct Entwurf
{
    QString an;
    QString kopie;
    QString blindkopie;
    QString betreff;
    QString text;
    QString html;
    QStringList anhaenge; // full paths
};

// The account fields of the composer as they stand, and its two switches.
struct Sendeeinstellungen
{
    QString server;
    QString port; // text of the port box
    QString auth;
    QString benutzer;
    QString passwort;
    QString absender;
    QString ssl; // "1" switches SSL on
    bool lesebestaetigung = false;
    bool zustellbericht = false;
};

// "" when the port box holds a port (empty is 25), else the German message.
QString port_pruefen(const QString &port);

// The checks of a send from the composer: server, sender, a recipient, the subject question,
// every attachment present and a usable port. False (after its message) when the mail must not
// go; nothing is sent then.
bool einzelmail_pruefen(const Entwurf &e, const Sendeeinstellungen &s);

// Hands the mail to the sender; its result text ("E-Mail wurde erfolgreich versendet." or why
// not). *hinweis gets the sender's note beside it (a delivery confirmation the server does not
// offer), "" when there is none.
QString senden(const Entwurf &e, const Sendeeinstellungen &s, QString *hinweis = nullptr);

bool erfolgreich(const QString &ergebnis);

// At the end of a send with failures: offers the transfer log. Returns nothing to decide: the
// window stays open after any failure.
void fehler_melden(const QString &protokoll);

// --- Outbox ---------------------------------------------------------------------------------

struct Postausgangszeile
{
    qint64 id = 0;
    QString name;
    Entwurf mail; // the attachments are the outbox's own copies
    QVariant mandant_id; // as stored (NULL for rows of older versions)
    QVariant zeitstempel; // timestamp1, the row's place in the list
};

// Thrown by ablegen when an attachment cannot be copied into the outbox; nothing is written then.
struct Ablagefehler : std::runtime_error
{
    explicit Ablagefehler(const QString &text)
        : std::runtime_error(text.toStdString())
        , meldung(text)
    { }
    QString meldung;
};

// The checks of a move into the outbox (sender, a To address, the subject question, every
// attachment present).
bool ablage_pruefen(const Entwurf &e, const QString &absender);
// Writes the mail for the company, texts as typed. The outbox keeps a copy of each attachment
// (data/Postausgang of the work folder) until the mail is sent or deleted, so a document of a
// run folder that is gone meanwhile still goes with it. Throws ado::Error or Ablagefehler; then
// nothing is written and no copy is left.
void ablegen(int mandant_id, const Entwurf &e, const QString &name = QStringLiteral("-"));
// The company's rows and the rows without a company, in the order written.
std::vector<Postausgangszeile> liste(int mandant_id);
// Deletes the row and the outbox's copies of its attachments (never a file outside the outbox).
void loeschen(qint64 id);
// Every row of the company (and the rows without a company), with their copies.
void alle_loeschen(int mandant_id);

// Sends the rows of `zeilen` one by one with the settings. Each row is taken out of the outbox
// before its mail goes (a row another workstation took meanwhile is skipped), so a sent mail is
// never sent again, also when the database is lost afterwards; a mail the server refused is put
// back as it was. A row that cannot be taken out is not sent. `protokollieren` gets each line of
// the log ("Sende E-Mail i/n:" and the result, then the sender's note where it has one); `weiter`
// is asked before each mail (false: the run stops). Never throws. Returns the number of failures.
int postausgang_senden(const std::vector<Postausgangszeile> &zeilen, const Sendeeinstellungen &s,
                       const std::function<void(const QString &)> &protokollieren,
                       const std::function<bool()> &weiter);

} // namespace mailversand
