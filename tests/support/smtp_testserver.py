#!/usr/bin/python3
"""SMTP server for the mail tests, on 127.0.0.1 and a free port.

Runs aiosmtpd (Debian's python3-aiosmtpd) in one of three modes: plain, STARTTLS (required
before any mail) or implicit TLS. Offers AUTH PLAIN and LOGIN; with --user and --password only
that log-in is accepted. Every mail accepted is stored as <dir>/<n>.json with its envelope, the
log-in used, whether TLS was on, the raw message and the commands of its session up to DATA as
received (the command's name in capitals, a blank, its argument). A recipient named by --reject
gets 550. With --dsn the server offers delivery-status notifications (RFC 3461): DSN in its EHLO,
RET and ENVID on MAIL, NOTIFY and ORCPT on RCPT, each checked for its form; without, those
parameters are refused like any other it does not know. Every connection made counts in
<dir>/verbindungen, so a test can tell that none was made.

Prints "PORT <n>" on stdout once it listens; ends on SIGTERM or when stdin closes.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import re
import signal
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def zerlegen(daten):
    """Headers (decoded), text and HTML body and attachments, read by Python's MIME parser."""
    nachricht = email.message_from_bytes(daten, policy=email.policy.default)
    kopf = {}
    for name, wert in nachricht.items():
        kopf.setdefault(name.lower(), str(wert))
    text = nachricht.get_body(preferencelist=("plain",))
    html = nachricht.get_body(preferencelist=("html",))
    anhaenge = []
    for teil in nachricht.iter_attachments():
        anhaenge.append({
            "filename": teil.get_filename() or "",
            "content_type": teil.get_content_type(),
            "data": base64.b64encode(teil.get_payload(decode=True) or b"").decode("ascii"),
        })
    return {
        "headers": kopf,
        "text": text.get_content() if text is not None else "",
        "html": html.get_content() if html is not None else "",
        "attachments": anhaenge,
    }


# RFC 3461 xtext: printable ASCII but "+" and "=", which stand as "+" and two capital hex digits.
XTEXT = re.compile(r"^(?:[!-*,-<>-~]|\+[0-9A-F]{2})+$")
DSN_PARAMETER = {
    "MAIL": {
        "RET": lambda w: w in ("FULL", "HDRS"),
        "ENVID": lambda w: len(w) <= 100 and XTEXT.match(w) is not None,
    },
    "RCPT": {
        "NOTIFY": lambda w: w == "NEVER" or (
            w != "" and set(w.split(",")) <= {"SUCCESS", "FAILURE", "DELAY"}),
        "ORCPT": lambda w: ";" in w and XTEXT.match(w.split(";", 1)[1]) is not None,
    },
}


class Ablage:
    def __init__(self, ordner, abweisen, dsn):
        self.ordner = ordner
        self.abweisen = {a.lower() for a in abweisen}
        self.dsn = dsn
        self.nummer = 0
        self.verbindungen = 0

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if self.dsn:
            responses.insert(len(responses) - 1, "250-DSN")
        return responses

    def verbunden(self):
        self.verbindungen += 1
        ziel = os.path.join(self.ordner, "verbindungen")
        with open(ziel + ".tmp", "w", encoding="utf-8") as f:
            f.write(str(self.verbindungen))
        os.replace(ziel + ".tmp", ziel)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.abweisen:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.nummer += 1
        daten = envelope.original_content or envelope.content or b""
        eintrag = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "user": getattr(session, "anmeldename", ""),
            "mechanism": getattr(session, "verfahren", ""),
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "commands": list(server.befehle),
            "data": daten.decode("latin-1"),
        }
        eintrag.update(zerlegen(daten))
        ziel = os.path.join(self.ordner, "%04d.json" % self.nummer)
        with open(ziel + ".tmp", "w", encoding="utf-8") as f:
            json.dump(eintrag, f)
        os.replace(ziel + ".tmp", ziel)
        return "250 OK queued"


class ZaehlendesSMTP(SMTP):
    def __init__(self, ablage, **optionen):
        super().__init__(ablage, **optionen)
        self.ablage = ablage
        self.befehle = []
        for name, methode in list(self._smtp_methods.items()):
            self._smtp_methods[name] = self._mitschreiben(name, methode)

    def _mitschreiben(self, name, methode):
        async def aufruf(arg):
            self.befehle.append(name if arg is None else name + " " + arg)
            await methode(arg)

        return aufruf

    def connection_made(self, transport):
        self.ablage.verbunden()
        super().connection_made(transport)

    async def _mit_dsn(self, befehl, arg, weiter):
        """Hands the argument on without its DSN parameters; a malformed one gets 501."""
        if self.ablage.dsn and arg:
            teile = arg.split(" ")
            bleibt = [teile[0]]
            for teil in teile[1:]:
                name, _, wert = teil.partition("=")
                pruefen = DSN_PARAMETER[befehl].get(name.upper())
                if pruefen is None:
                    bleibt.append(teil)
                elif not pruefen(wert):
                    await self.push("501 5.5.4 Invalid %s parameter %s" % (befehl, teil))
                    return
            arg = " ".join(bleibt)
        await weiter(arg)

    async def smtp_MAIL(self, arg):
        await self._mit_dsn("MAIL", arg, super().smtp_MAIL)

    async def smtp_RCPT(self, arg):
        await self._mit_dsn("RCPT", arg, super().smtp_RCPT)


def anmeldepruefung(benutzer, passwort):
    def pruefen(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        name = auth_data.login.decode("utf-8", "replace")
        wort = auth_data.password.decode("utf-8", "replace")
        if benutzer is not None and (name != benutzer or wort != passwort):
            return AuthResult(success=False, handled=False)
        session.anmeldename = name
        session.verfahren = mechanism
        return AuthResult(success=True)

    return pruefen


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--mode", choices=["plain", "starttls", "tls"], default="plain")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--reject", action="append", default=[])
    p.add_argument("--only-mechanism", help="offer only this AUTH mechanism")
    p.add_argument("--dsn", action="store_true", help="offer delivery-status notifications")
    a = p.parse_args()

    kontext = None
    if a.mode != "plain":
        kontext = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        kontext.load_cert_chain(a.cert, a.key)

    ablage = Ablage(a.dir, a.reject, a.dsn)
    pruefen = anmeldepruefung(a.user, a.password)

    def protokoll():
        return ZaehlendesSMTP(
            ablage,
            hostname="127.0.0.1",
            tls_context=kontext if a.mode == "starttls" else None,
            require_starttls=a.mode == "starttls",
            auth_require_tls=False,
            authenticator=pruefen,
            auth_exclude_mechanism=[m for m in ("PLAIN", "LOGIN") if a.only_mechanism
                                    and m != a.only_mechanism.upper()],
            timeout=30,
        )

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(
        loop.create_server(
            protokoll, "127.0.0.1", 0, ssl=kontext if a.mode == "tls" else None
        )
    )
    port = server.sockets[0].getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()

    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_reader(sys.stdin.fileno(), lambda: loop.stop() if not sys.stdin.read(1) else None)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()
