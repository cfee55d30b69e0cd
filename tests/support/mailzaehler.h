#pragma once

// Counts the mails handed to the mail window while it lives, the other bindings kept; at its end
// the binding found before is back.

#include "main/core/email.h"

class Mailzaehler
{
public:
    Mailzaehler()
        : vorher_(public2::fensteranbindung())
    {
        public2::Fensteranbindung a = vorher_;
        a.mail_send_zeigen = [this](const public2::MailFensterUebergabe &) {
            ++mails;
            return true;
        };
        public2::fensteranbindung_setzen(a);
    }
    ~Mailzaehler() { public2::fensteranbindung_setzen(vorher_); }
    Mailzaehler(const Mailzaehler &) = delete;
    Mailzaehler &operator=(const Mailzaehler &) = delete;

    int mails = 0;

private:
    public2::Fensteranbindung vorher_;
};
