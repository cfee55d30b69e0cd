#include "main/till/geraete_seriell.h"

#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/till/Kundendisplay_grafisch.h"
#include "main/till/geraete_befehle.h"
#include "main/till/kassenbon_vorlage.h"
#include "main/till/kundendisplay_grafisch_logik.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QThread>

namespace geraete {

namespace {

Q_LOGGING_CATEGORY(logGeraete, "vexa.till.geraete", QtInfoMsg)

const QString kasse_sektion = QStringLiteral("Kasse");

QString lesen(const char *schluessel)
{
    return Public::config_ini_lesen(kasse_sektion, QString::fromLatin1(schluessel));
}

int ganzzahl(double wert)
{
    return text::CInt(wert).value_or(0);
}

void warten_ohne_ereignisse(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

bool wahr(const QString &text, const char *leitung, int port)
{
    // Left empty (line settings typed by hand): the default every device's "Standard" sets.
    if (text.trimmed().isEmpty())
        return true;
    const auto wert = wahrheitswert(text);
    if (!wert)
        throw serial::CommError(serial::comInvalidPropertyValue,
                                QStringLiteral("Ungültiger Wert \"%1\" für %2 an COM%3.")
                                    .arg(text, QLatin1String(leitung))
                                    .arg(port));
    return *wert;
}

} // namespace

QString schnittstelle_pfad(int port)
{
    return Public::config_ini_lesen(QStringLiteral("Schnittstellen"),
                                    QStringLiteral("COM%1").arg(port));
}

void port_einrichten(serial::MSComm &port, int nummer, const QString &settings, const QString &dtr,
                     const QString &rts)
{
    port.setPortOpen(false);
    port.setCommPort(nummer);
    port.setSettings(settings);
    port.setDTREnable(wahr(dtr, "DTR", nummer));
    port.setRTSEnable(wahr(rts, "RTS", nummer));
}

QString nicht_geoeffnet_text(const QString &geraet, int port, const QString &grund)
{
    return QStringLiteral("%1 an COM%2 kann nicht geöffnet werden:\r%3\r\rBitte prüfen Sie den "
                          "Anschluss und die Einstellungen des Geräts.")
        .arg(geraet)
        .arg(port)
        .arg(grund);
}

QString port_pruefen(int nummer, const QString &settings, const QString &dtr, const QString &rts,
                     const std::function<QString(int port)> &pfad)
{
    if (nummer <= 0)
        return {};
    serial::MSComm port;
    try {
        serial::PortPaths pfade;
        pfade.setDevicePath(nummer, pfad ? pfad(nummer) : QString());
        port.setPortPaths(pfade);
        port_einrichten(port, nummer, settings, dtr, rts);
        port.setPortOpen(true);
        port.setPortOpen(false);
    } catch (const serial::CommError &e) {
        return e.description();
    }
    return {};
}

// --- Customer display and drawer ---------------------------------------------------------------

SerielleGeraete::SerielleGeraete(QObject *parent)
    : QObject(parent)
    , warten(warten_ohne_ereignisse)
    , MSComm_KD(new serial::MSComm(this))
    , MSComm_Kassenlade(new serial::MSComm(this))
{
    MSComm_KD->setObjectName(QStringLiteral("MSComm_KD"));
    MSComm_Kassenlade->setObjectName(QStringLiteral("MSComm_Kassenlade"));
}

void SerielleGeraete::holen()
{
    if (werte_holen)
        werte_holen(werte_);
}

void SerielleGeraete::geben()
{
    if (werte_geben)
        werte_geben(werte_);
}

bool SerielleGeraete::kundendisplay_aktiv() const
{
    Werte w = werte_;
    if (werte_holen)
        werte_holen(w);
    return w.Kundendisplay_Modell == modell_grafisch || w.KundenDisplayPort > 0;
}

QString SerielleGeraete::einstellungen_laden()
{
    holen();
    Werte &w = werte_;
    w.Kundendisplay_Modell = lesen("Combo_Kundendisplay_Modell");
    w.KundenDisplayPort = text::Val(lesen("txt_KundendisplayCOMport"));
    w.txt_Kundendisplay_zeilen_gesamt =
        ganzzahl(text::Val(lesen("txt_Kundendisplay_zeilen_gesamt")));
    w.txt_Kundendisplay_Zeichen_nebeneinander =
        ganzzahl(text::Val(lesen("txt_Kundendisplay_Zeichen_nebeneinander")));
    w.txt_Kundendisplay_lauftext_geschwindigkeit =
        ganzzahl(text::Val(lesen("txt_Kundendisplay_lauftext_geschwindigkeit")));
    w.Kundendisplay_Zeile1 =
        leerlaufzeile(lesen("txt_Kundendisplay_Zeile1"), w.txt_Kundendisplay_Zeichen_nebeneinander);
    w.Kundendisplay_Zeile2 = leerlaufzeile(lesen("txt_Kundendisplay_Lauftext"),
                                           w.txt_Kundendisplay_Zeichen_nebeneinander);
    w.lauftext_intervall_ms = lauftext_intervall(w.txt_Kundendisplay_lauftext_geschwindigkeit);

    if (w.Kundendisplay_Modell == modell_grafisch
        && kd_grafisch::monitore_lesen()->Monitors.size() == 1) {
        w.Kundendisplay_Modell = modell_deaktiviert;
        geben();
        forms::MsgBox(
            QStringLiteral(
                "Es wurde nur ein Bildschirm im System gefunden. Dieser wird schon für das "
                "Programm selbst verwendet. Ein grafisches Display per USB muss im System als "
                "zweiter Bildschirm in Windows erkannt werden um die Kundendisplay Ausgaben "
                "darauf darstellen zu können. Die Ausgabe wird vorerst deaktiviert."),
            forms::vbExclamation,
            QStringLiteral("grafisches Kundendisplay kann nicht angesprochen werden"));
    }

    QString fehler;
    if (w.KundenDisplayPort != 0) {
        const int port = ganzzahl(w.KundenDisplayPort);
        try {
            MSComm_KD->setPortOpen(false);
            serial::PortPaths pfade;
            pfade.setDevicePath(port, pfad ? pfad(port) : QString());
            MSComm_KD->setPortPaths(pfade);
            port_einrichten(*MSComm_KD, port, lesen("txt_KundendisplaySETTINGS"),
                            lesen("Combo_Kundendisplay_DTR"), lesen("Combo_Kundendisplay_RTS"));
            MSComm_KD->setRThreshold(1);
            MSComm_KD->setSThreshold(0);
            MSComm_KD->setPortOpen(true);
        } catch (const serial::CommError &e) {
            // The next output opens the port itself and reports there when it cannot.
            fehler = e.description();
            Public::fehler_protokollieren(e.number(),
                                          QStringLiteral("Kundendisplay an COM%1 (%2) nicht "
                                                         "eingerichtet: %3")
                                              .arg(port)
                                              .arg(MSComm_KD->devicePath(), fehler),
                                          QStringLiteral("Kundendisplay"));
        }
    }
    geben();
    return fehler;
}

void SerielleGeraete::kundendisplay_init()
{
    einstellungen_laden();
    if (lauftext)
        lauftext(true);
}

void SerielleGeraete::kundendisplay_ausgabe(const kasse::Anzeige &anzeige)
{
    // Sale data stand still; the idle text runs again at the next sale's start.
    if (lauftext)
        lauftext(false);
    holen();
    ausgeben(anzeige);
    geben();
}

void SerielleGeraete::zeilen_ausgeben(const QString &zeile1, const QString &zeile2)
{
    // The running text: the graphical display shows the two lines as left parts.
    holen();
    ausgeben({zeile1, zeile2, zeile1, QString(), zeile2, QString()});
    geben();
}

void SerielleGeraete::grafisches_display_abschalten()
{
    holen();
    werte_.Kundendisplay_Modell = modell_deaktiviert;
    geben();
}

void SerielleGeraete::grafisch_ausgeben(const kasse::Anzeige &anzeige)
{
    try {
        auto *fenster = forms::instance<Kundendisplay_grafisch>();
        // Shown without Form::Show: the till stays the active window.
        if (!fenster->Visible())
            fenster->show();
        fenster->fill_data(anzeige.text1, anzeige.wert1, anzeige.text2, anzeige.wert2);
    } catch (const std::exception &e) {
        werte_.Kundendisplay_Modell = modell_ausgefallen;
        geben();
        Public::fehler_protokollieren(
            0, QStringLiteral("Grafisches Kundendisplay: %1").arg(QString::fromUtf8(e.what())),
            QStringLiteral("Kundendisplay"));
        forms::MsgBox(QStringLiteral("Das grafische Kundendisplay kann nicht angesprochen werden. "
                                     "Wird nun bis zum Programmende deaktiviert."),
                      forms::vbInformation, QString());
    }
}

void SerielleGeraete::ausgeben(const kasse::Anzeige &anzeige)
{
    const QString &zeile1 = anzeige.zeile1;
    const QString &zeile2 = anzeige.zeile2;
    Werte &w = werte_;
    if (w.txt_Kundendisplay_Zeichen_nebeneinander == 0)
        w.txt_Kundendisplay_Zeichen_nebeneinander = 20;
    if (w.Kundendisplay_Modell == modell_grafisch) {
        grafisch_ausgeben(anzeige);
        return;
    }
    const int port = ganzzahl(w.KundenDisplayPort);
    // Without a port number there is no display to open (the callers test for one).
    if (port <= 0 && !MSComm_KD->PortOpen())
        return;
    try {
        if (!MSComm_KD->PortOpen()) {
            serial::PortPaths pfade;
            pfade.setDevicePath(port, pfad ? pfad(port) : QString());
            MSComm_KD->setPortPaths(pfade);
            MSComm_KD->setCommPort(port);
            MSComm_KD->setPortOpen(true);
        }
        for (const QByteArray &b : kundendisplay_schreibvorgaenge(
                 w.Kundendisplay_Modell, zeile1, zeile2, w.txt_Kundendisplay_Zeichen_nebeneinander))
            MSComm_KD->Output(b);
    } catch (const serial::CommError &e) {
        // Switched off before the message: the running text must not report it again meanwhile.
        w.KundenDisplayPort = 0;
        w.Kundendisplay_Modell = modell_ausgefallen;
        MSComm_KD->setPortOpen(false);
        if (lauftext)
            lauftext(false);
        geben();
        Public::fehler_protokollieren(e.number(),
                                      QStringLiteral("Kundendisplay an COM%1 (%2): %3")
                                          .arg(port)
                                          .arg(MSComm_KD->devicePath(), e.description()),
                                      QStringLiteral("Kundendisplay"));
        forms::MsgBox(QStringLiteral("Kundendisplay an %1 kann nicht angesprochen werden. Wird "
                                     "nun bis zum Programmende deaktiviert.")
                          .arg(port),
                      forms::vbInformation, QString());
    }
}

void SerielleGeraete::kundendisplay_aus()
{
    holen();
    if (werte_.Kundendisplay_Modell == modell_grafisch) {
        if (forms::isInstanceLoaded<Kundendisplay_grafisch>()) {
            Kundendisplay_grafisch *fenster = forms::instance<Kundendisplay_grafisch>();
            if (fenster->Visible())
                fenster->Unload();
        }
        if (lauftext)
            lauftext(false);
    } else if (werte_.KundenDisplayPort > 0) {
        if (lauftext)
            lauftext(false);
        ausgeben(kasse::Anzeige {});
        MSComm_KD->setPortOpen(false);
    }
    geben();
}

bool SerielleGeraete::kassenlade_vorhanden() const
{
    Werte w = werte_;
    if (werte_holen)
        werte_holen(w);
    return w.Kassenlade_Port > 0 && w.KassenladeAnschluss > 0;
}

void SerielleGeraete::kassenlade_fehler(const char *schritt, const serial::CommError &e)
{
    qCWarning(logGeraete) << "Kassenlade" << schritt << e.description();
    // The drawer is queried every few seconds: one log entry per run of failures is enough.
    if (!kassenlade_fehler_gemeldet_)
        Public::fehler_protokollieren(
            e.number(),
            QStringLiteral("Kassenlade an COM%1 (%2), %3: %4")
                .arg(MSComm_Kassenlade->CommPort())
                .arg(MSComm_Kassenlade->devicePath(), QLatin1String(schritt), e.description()),
            QStringLiteral("Kassenlade"));
    kassenlade_fehler_gemeldet_ = true;
}

void SerielleGeraete::kassenlade_einrichten()
{
    const Werte &w = werte_;
    const int port = ganzzahl(w.Kassenlade_Port);
    // Each step that fails is skipped; the next one still runs.
    const auto schritt = [this](const char *name, const std::function<void()> &tun) {
        try {
            tun();
        } catch (const serial::CommError &e) {
            kassenlade_fehler(name, e);
        }
    };
    schritt("schließen", [&] { MSComm_Kassenlade->setPortOpen(false); });
    schritt("Anschluss", [&] {
        serial::PortPaths pfade;
        pfade.setDevicePath(port, pfad ? pfad(port) : QString());
        MSComm_Kassenlade->setPortPaths(pfade);
        MSComm_Kassenlade->setCommPort(port);
    });
    schritt("Einstellungen", [&] { MSComm_Kassenlade->setSettings(w.KL_Settings); });
    schritt("Eingabeart", [&] { MSComm_Kassenlade->setInputMode(serial::comInputModeBinary); });
    schritt("DTR", [&] { MSComm_Kassenlade->setDTREnable(wahr(w.KL_DTR, "DTR", port)); });
    schritt("RTS", [&] { MSComm_Kassenlade->setRTSEnable(wahr(w.KL_RTS, "RTS", port)); });
    schritt("öffnen", [&] { MSComm_Kassenlade->setPortOpen(true); });
    if (!MSComm_Kassenlade->PortOpen())
        schritt("öffnen", [&] { MSComm_Kassenlade->setPortOpen(true); });
}

void SerielleGeraete::kassenlade_oeffnen()
{
    holen();
    const Werte &w = werte_;
    if (w.Kassenlade_Port > 0 && w.KassenladeAnschluss > 0) {
        kassenlade_einrichten();
        try {
            MSComm_Kassenlade->Output(kassenlade_oeffnen_befehl(ganzzahl(w.KassenladeAnschluss)));
            kassenlade_fehler_gemeldet_ = false;
        } catch (const serial::CommError &e) {
            kassenlade_fehler("Öffnen", e);
        }
    }
    // The pulse runs on after the bytes have gone; without an open port there is nothing to
    // wait for, so a missing drawer does not hold the sale.
    if (w.Kassenlade_Port > 0 && MSComm_Kassenlade->PortOpen()) {
        warten(1000);
        MSComm_Kassenlade->setPortOpen(false);
    }
    geben();
}

void SerielleGeraete::kassenlade_deaktivieren()
{
    holen();
    werte_.Kassenlade_Port = 0;
    geben();
}

QString SerielleGeraete::kassenlade_status_abfragen()
{
    // The reply wait lets events run, among them the drawer timers: a query inside a query
    // would close the port under the running one.
    if (abfrage_laeuft_)
        return werte_.Kassenlade_statusErgebnis;
    abfrage_laeuft_ = true;
    holen();
    Werte &w = werte_;
    const int anschluss = ganzzahl(w.KassenladeAnschluss);
    if (w.Kassenlade_Port > 0 && w.KassenladeAnschluss > 0) {
        kassenlade_einrichten();
        try {
            MSComm_Kassenlade->Output(kassenlade_abfrage_befehl(anschluss));
            kassenlade_fehler_gemeldet_ = false;
        } catch (const serial::CommError &e) {
            kassenlade_fehler("Statusabfrage", e);
        }
        if (kassenlade_abfrage_mit_antwort(anschluss)) {
            QByteArray antwort;
            const QDeadlineTimer frist(abfrage_wartezeit_ms);
            const forms::NestedLoop ereignisse;
            // Events run while waiting; a whole reply ends the wait early, and a port that did
            // not open cannot answer at all (no reply counts as closed without waiting).
            while (MSComm_Kassenlade->PortOpen() && antwort.size() < 3 && !frist.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                try {
                    antwort += MSComm_Kassenlade->Input().toByteArray();
                } catch (const serial::CommError &e) {
                    kassenlade_fehler("Lesen", e);
                    break;
                }
                if (antwort.size() < 3)
                    QThread::msleep(5);
            }
            if (const auto ergebnis = kassenlade_antwort_auswerten(antwort))
                w.Kassenlade_statusErgebnis = *ergebnis;
        }
    }
    if (w.Kassenlade_Port > 0)
        MSComm_Kassenlade->setPortOpen(false);
    geben();
    abfrage_laeuft_ = false;
    return w.Kassenlade_statusErgebnis;
}

// --- Receipt printer ----------------------------------------------------------------------------

Bondrucker::Bondrucker(QObject *parent)
    : QObject(parent)
    , MSComm_direct_print(new serial::MSComm(this))
{
    MSComm_direct_print->setObjectName(QStringLiteral("MSComm_direct_print"));
}

void Bondrucker::vorbereiten()
{
    directPrinter_Port = text::CInt(text::Val(lesen("txt_directPrinterCOMport"))).value_or(0);
    directPrinter_Modell = lesen("Combo_directPrinter_Drucker_Modell");
    if (directPrinter_Port <= 0)
        return;
    try {
        MSComm_direct_print->setPortOpen(false);
        serial::PortPaths pfade;
        pfade.setDevicePath(directPrinter_Port, pfad ? pfad(directPrinter_Port) : QString());
        MSComm_direct_print->setPortPaths(pfade);
        port_einrichten(*MSComm_direct_print, directPrinter_Port,
                        lesen("txt_directPrinterSETTINGS"), lesen("Combo_directPrinter_DTR"),
                        lesen("Combo_directPrinter_RTS"));
        MSComm_direct_print->setRThreshold(0);
        MSComm_direct_print->setSThreshold(0);
        // The port is opened only while a receipt is written: the till, the journal and the
        // closing window share the one printer.
    } catch (const serial::CommError &e) {
        // The print itself opens the port again and reports there.
        qCWarning(logGeraete) << "Bondrucker nicht eingerichtet:" << e.description();
    }
}

void Bondrucker::bon_seriell_ausgeben_kasse(const QString &text)
{
    ausgeben(text, true, false);
}

void Bondrucker::bon_seriell_ausgeben_journal(const QString &text)
{
    ausgeben(text, true, false);
}

void Bondrucker::bon_seriell_ausgeben_abschluss(const QString &text)
{
    // The closing text keeps the lone CRs it is stored with; a printer needs CR LF, as on the
    // sale receipt, or the lines print over each other.
    ausgeben(bonvorlage::zeilenenden_vereinheitlichen(text), false, true);
}

void Bondrucker::ausgeben(const QString &text, bool ereignisse, bool immer_melden)
{
    if (directPrinter_Port == 0)
        return;
    if (ereignisse)
        forms::DoEvents();
    try {
        if (!MSComm_direct_print->PortOpen())
            MSComm_direct_print->setPortOpen(true);
        const auto freigeben = qScopeGuard([this] { MSComm_direct_print->setPortOpen(false); });
        for (const QByteArray &b : bon_schreibvorgaenge(directPrinter_Modell, text))
            MSComm_direct_print->Output(b);
        fehler_gemeldet_ = false;
    } catch (const serial::CommError &e) {
        Public::fehler_protokollieren(e.number(),
                                      QStringLiteral("Bondrucker an COM%1 (%2): %3")
                                          .arg(directPrinter_Port)
                                          .arg(MSComm_direct_print->devicePath(), e.description()),
                                      QStringLiteral("Bondrucker"));
        // At the till the sale is booked already: one notice per run of failures, the next
        // receipt tries the printer again.
        if (immer_melden || !fehler_gemeldet_)
            forms::MsgBox(e.description() + QStringLiteral(" Drucker an ")
                              + QString::number(directPrinter_Port)
                              + QStringLiteral(" kann nicht angesprochen werden."),
                          forms::vbInformation, QString());
        fehler_gemeldet_ = true;
    }
}

} // namespace geraete
