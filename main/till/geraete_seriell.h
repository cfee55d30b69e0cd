#pragma once

// The till's serial devices: the customer pole display (kundendisplay_*), the cash drawer
// (kassenlade_*) and the receipt printer (Bondrucker). The settings are the main window's device
// values; the program hands them over before each operation and takes changes back
// (werte_holen / werte_geben), so the main window's running text and the settings window see the
// same state. A device that is missing or fails never stops a sale: the display and the printer
// report it once and are logged, the drawer is logged only.

#include "main/till/kasse_umgebung.h"
#include "platform/serial/mscomm.h"

#include <QObject>
#include <QString>
#include <functional>

namespace geraete {

// COM n as config.ini section "Schnittstellen", key "COM<n>" names it (a device path such as
// /dev/ttyUSB0); without a key the on-board /dev/ttyS<n-1>.
QString schnittstelle_pfad(int port);

// The device values of the main window (config.ini section Kasse).
struct Werte
{
    QString Kundendisplay_Modell;
    double KundenDisplayPort = 0;
    int txt_Kundendisplay_zeilen_gesamt = 0;
    int txt_Kundendisplay_Zeichen_nebeneinander = 0;
    int txt_Kundendisplay_lauftext_geschwindigkeit = 0;
    QString Kundendisplay_Zeile1;
    QString Kundendisplay_Zeile2;
    int lauftext_intervall_ms = 1500;

    double Kassenlade_Port = 0;
    double KassenladeAnschluss = 0;
    QString KL_Settings;
    QString KL_DTR;
    QString KL_RTS;
    QString Kassenlade_statusErgebnis;
};

// Sets up a port as the device settings say: close, port number, settings, DTR, RTS. Throws
// CommError at the first failing step (an unknown DTR/RTS text as an invalid value).
void port_einrichten(serial::MSComm &port, int nummer, const QString &settings, const QString &dtr,
                     const QString &rts);
// The user's message for a device whose port cannot be opened: the device with its article
// ("Der Scanner"), its port, the reason, and what to check.
QString nicht_geoeffnet_text(const QString &geraet, int port, const QString &grund);

// Opens COM `nummer` with these settings and closes it again: the reason when it cannot be
// opened, else "" (also for port 0 or less: no device).
QString port_pruefen(int nummer, const QString &settings, const QString &dtr, const QString &rts,
                     const std::function<QString(int port)> &pfad = schnittstelle_pfad);

class SerielleGeraete : public QObject, public kasse::Geraete
{
    Q_OBJECT

public:
    explicit SerielleGeraete(QObject *parent = nullptr);

    Werte &werte() { return werte_; }

    // The program's connection to the main window; unset in tests.
    std::function<void(Werte &)> werte_holen;
    std::function<void(const Werte &)> werte_geben;
    // Switches the main window's running-text timer on or off.
    std::function<void(bool an)> lauftext;
    // Where COM n is (tests point it at pseudo-terminals).
    std::function<QString(int port)> pfad = schnittstelle_pfad;
    // The waits of the drawer: after the opening command (no events run) and for the status
    // reply (events run; it ends early once a whole reply is in).
    std::function<void(int ms)> warten;
    int abfrage_wartezeit_ms = 500;

    // kasse::Geraete: the till's view (the till's calls also drive the running-text timer).
    bool kundendisplay_aktiv() const override;
    void kundendisplay_init() override;
    void kundendisplay_ausgabe(const kasse::Anzeige &anzeige) override;
    void kundendisplay_aus() override;
    bool kassenlade_vorhanden() const override;
    void kassenlade_oeffnen() override;
    QString kassenlade_status_abfragen() override;
    void kassenlade_deaktivieren() override;

    // The main window's view: reads the settings (and opens the display's port: the reason when
    // it cannot be opened, else ""), and shows two lines (the running text).
    QString einstellungen_laden();
    void zeilen_ausgeben(const QString &zeile1, const QString &zeile2);
    // The graphical display's own close button: model "deaktiviert" until the settings are read
    // again.
    void grafisches_display_abschalten();

    serial::MSComm *MSComm_KD;
    serial::MSComm *MSComm_Kassenlade;

private:
    void ausgeben(const kasse::Anzeige &anzeige);
    void grafisch_ausgeben(const kasse::Anzeige &anzeige);
    void kassenlade_einrichten();
    void kassenlade_fehler(const char *schritt, const serial::CommError &e);
    void holen();
    void geben();

    Werte werte_;
    bool abfrage_laeuft_ = false;
    bool kassenlade_fehler_gemeldet_ = false;
};

// The serial receipt printer of a window that prints receipts (MSComm_direct_print): set up
// from config.ini section Kasse, left open between receipts.
class Bondrucker : public QObject
{
    Q_OBJECT

public:
    explicit Bondrucker(QObject *parent = nullptr);

    int directPrinter_Port = 0;
    QString directPrinter_Modell;
    // Whether printing with the built-in receipt template was logged already.
    bool standardvorlage_gemeldet = false;
    std::function<QString(int port)> pfad = schnittstelle_pfad;

    // Reads port, model, settings, DTR and RTS of section Kasse and sets the port up (0: none).
    // The port is open only while a text is written, so one printer serves every window.
    void vorbereiten();
    // The payment window's and the journal's receipt, and the closing report (its line ends made
    // CR LF). The text comes with its German characters folded; failures are reported once and
    // logged.
    void bon_seriell_ausgeben_kasse(const QString &text);
    void bon_seriell_ausgeben_journal(const QString &text);
    void bon_seriell_ausgeben_abschluss(const QString &text);

    serial::MSComm *MSComm_direct_print;

private:
    void ausgeben(const QString &text, bool ereignisse, bool immer_melden);

    bool fehler_gemeldet_ = false;
};

} // namespace geraete
