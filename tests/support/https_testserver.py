#!/usr/bin/python3
"""HTTPS server for the download tests, on 127.0.0.1 and a free port.

Serves the files of --dir over TLS with the given certificate. A file _regeln.json in that folder
changes single answers, read again at every request:
  {"/pfad": {"status": 404}}          answers that status with a short error page
  {"/pfad": {"abschneiden": 100}}     announces the whole length, sends 100 bytes, closes
  {"/pfad": {"ohne_laenge": true}}    announces no length, sends the whole file, closes
Every request's path is appended to _anfragen.log. Prints "PORT <n>" on stdout once it listens;
ends when stdin closes.
"""

import argparse
import http.server
import json
import os
import ssl
import sys
import threading


class Bearbeiter(http.server.BaseHTTPRequestHandler):
    ordner = "."

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        pfad = self.path.split("?", 1)[0]
        with open(os.path.join(self.ordner, "_anfragen.log"), "a", encoding="utf-8") as log:
            log.write(pfad + "\n")
        regeln = {}
        try:
            with open(os.path.join(self.ordner, "_regeln.json"), encoding="utf-8") as f:
                regeln = json.load(f)
        except FileNotFoundError:
            pass
        regel = regeln.get(pfad, {})
        if "status" in regel:
            seite = b"<html><body>Fehler</body></html>"
            self.send_response(regel["status"])
            self.send_header("Content-Length", str(len(seite)))
            self.end_headers()
            self.wfile.write(seite)
            return
        name = os.path.basename(pfad)
        datei = os.path.join(self.ordner, name)
        if not name or name.startswith("_") or not os.path.isfile(datei):
            self.send_error(404)
            return
        with open(datei, "rb") as f:
            inhalt = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if "ohne_laenge" not in regel:
            self.send_header("Content-Length", str(len(inhalt)))
        self.end_headers()
        if "ohne_laenge" in regel:
            self.wfile.write(inhalt)
            self.wfile.flush()
            self.close_connection = True
            return
        if "abschneiden" in regel:
            self.wfile.write(inhalt[: regel["abschneiden"]])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(inhalt)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    a = p.parse_args()
    Bearbeiter.ordner = a.dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Bearbeiter)
    kontext = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    kontext.load_cert_chain(a.cert, a.key)
    server.socket = kontext.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
