#pragma once

// For tests of code that sends mail with its own settings: sends to the SMTP test server on
// 127.0.0.1 instead, and keeps the settings the program chose, so a test can check them.

#include "platform/mail/smtp.h"

#include <vector>

namespace smtptest {

class UmleitenderVersand : public mail::Sender
{
public:
    explicit UmleitenderVersand(quint16 port)
        : port_(port)
        , vorher_(mail::setSender(this))
    { }
    ~UmleitenderVersand() override { mail::setSender(vorher_); }

    mail::Result send(const mail::Config &config, const mail::Message &message) override
    {
        configs.push_back(config);
        mail::Config lokal = config;
        lokal.server = QStringLiteral("127.0.0.1");
        lokal.port = port_;
        lokal.useSsl = false; // the test server speaks no TLS
        return mail::SmtpSender().send(lokal, message);
    }

    std::vector<mail::Config> configs;

private:
    quint16 port_;
    mail::Sender *vorher_;
};

} // namespace smtptest
