#pragma once

// A rendered purchase order sent to its supplier by e-mail, from the current company's mail
// account (Mandanten.E_Mail_MAIL_*), with the supplier's text template when it has one.

#include "main/core/email.h"

#include <QString>

namespace bestellung {

struct Bestellmail
{
    public2::Email email;
    QString fehler; // why no mail can be sent; "" when it can
};

// Builds the mail of order `bestellung_nr` with the PDF file attached. A supplier without an
// e-mail address or a company without a mail server gives `fehler`.
Bestellmail bestellmail_bauen(qint64 bestellung_nr, qint64 lieferant_id, const QString &pdf_pfad);

// Builds and sends it: public2::email_erfolgstext, or why it was not sent.
QString bestellung_mailen(qint64 bestellung_nr, qint64 lieferant_id, const QString &pdf_pfad);

} // namespace bestellung
