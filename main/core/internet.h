#pragma once

// Whether the workstation reports a connection to the internet.

#include <optional>

namespace Public {

// True when the system reports any network connection that may reach the internet, and also
// when it cannot tell: the answer only decides whether a hint is shown, never whether a mail is
// tried (a local SMTP server needs no internet).
bool internet_verbunden();

// True when the system routes web requests through a proxy (the configured system proxy or the
// http_proxy/https_proxy environment); callers ask internet_verbunden first.
bool internet_ueber_proxy();

// Tests: fixes the answer of internet_verbunden; nullopt asks the system again.
void internet_verbunden_vorgeben(std::optional<bool> antwort);

} // namespace Public
