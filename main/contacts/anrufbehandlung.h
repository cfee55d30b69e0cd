#pragma once

// What the caller identification does with the CAPI messages: listens for incoming calls, answers
// every indication so that the call goes on ringing at the telephones, keeps the call list
// (newest first) and writes each ended call to the call log. Each call is matched by its PLCI,
// so the end of one call never lands on another.

#include "platform/capi/capi.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace anruferkennung {

// One row of the call list: caller, MSN, date, time, end ("" while it runs).
struct Anruf
{
    QStringList felder;
    std::optional<quint32> plci; // none for calls read from the log
    QString zeile() const { return felder.mid(0, 4).join(QLatin1Char('\t')); }
};

struct Rueckrufe
{
    // The caller of a new call (the main window looks the customer up).
    std::function<void(const QString &anrufer)> anrufer_melden;
    // A new call is listed: show the window, put the line into the tray tip.
    std::function<void(const QString &zeile)> neuer_anruf;
    // The current date and time as the list shows them.
    std::function<QString()> datum;
    std::function<QString()> zeit;
};

class Anrufbehandlung
{
public:
    // `schnittstelle` may be nullptr (no CAPI here): the list works, no call arrives.
    Anrufbehandlung(capi::Schnittstelle *schnittstelle, QString protokolldatei, Rueckrufe r);
    ~Anrufbehandlung();

    // Reads the call log into the list, registers and listens.
    void starten();
    // Fetches and handles at most one message.
    void nachricht_holen();
    // Releases the registration.
    void beenden();

    const QVector<Anruf> &anrufe() const { return anrufe_; }

private:
    void verbindung_angezeigt(quint16 nummer, quint32 plci, const QByteArray &nach_plci);
    void verbindung_beendet(quint16 nummer, quint32 plci, const QByteArray &nach_plci);
    void senden(const QByteArray &nachricht);
    void protokollieren(const Anruf &anruf);

    capi::Schnittstelle *schnittstelle_;
    QString protokolldatei_;
    Rueckrufe r_;
    std::optional<quint32> anwendung_;
    QVector<Anruf> anrufe_;
};

// The lines of a call log (Windows-1252), newest first, as the list shows them.
QVector<Anruf> protokoll_lesen(const QByteArray &inhalt);

} // namespace anruferkennung
