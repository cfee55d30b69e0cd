#include "main/shell/geraete_anbindung.h"

#include "main/shell/scanner_seriell.h"
#include "main/shell/start_form.h"
#include "main/till/geraete_seriell.h"
#include "platform/forms/forms.h"

#include <QTimer>

namespace shell {

namespace {

Start_Form *hauptfenster()
{
    return forms::isInstanceLoaded<Start_Form>() ? forms::instance<Start_Form>() : nullptr;
}

void holen(geraete::Werte &w)
{
    const Start_Form *h = hauptfenster();
    if (!h)
        return;
    w.Kundendisplay_Modell = h->Kundendisplay_Modell;
    w.KundenDisplayPort = h->KundenDisplayPort;
    w.txt_Kundendisplay_zeilen_gesamt = h->txt_Kundendisplay_zeilen_gesamt;
    w.txt_Kundendisplay_Zeichen_nebeneinander = h->txt_Kundendisplay_Zeichen_nebeneinander;
    w.txt_Kundendisplay_lauftext_geschwindigkeit = h->txt_Kundendisplay_lauftext_geschwindigkeit;
    w.Kundendisplay_Zeile1 = h->Kundendisplay_Zeile1;
    w.Kundendisplay_Zeile2 = h->Kundendisplay_Zeile2;
    w.lauftext_intervall_ms = h->Timer_Kundendisplay_Lauftext->interval();
    w.Kassenlade_Port = h->Kassenlade_Port;
    w.KassenladeAnschluss = h->KassenladeAnschluss;
    w.KL_Settings = h->KL_Settings;
    w.KL_DTR = h->KL_DTR;
    w.KL_RTS = h->KL_RTS;
    w.Kassenlade_statusErgebnis = h->Kassenlade_statusErgebnis;
}

void geben(const geraete::Werte &w)
{
    Start_Form *h = hauptfenster();
    if (!h)
        return;
    h->Kundendisplay_Modell = w.Kundendisplay_Modell;
    h->KundenDisplayPort = w.KundenDisplayPort;
    h->txt_Kundendisplay_zeilen_gesamt = static_cast<qint16>(w.txt_Kundendisplay_zeilen_gesamt);
    h->txt_Kundendisplay_Zeichen_nebeneinander =
        static_cast<qint16>(w.txt_Kundendisplay_Zeichen_nebeneinander);
    h->txt_Kundendisplay_lauftext_geschwindigkeit =
        static_cast<qint16>(w.txt_Kundendisplay_lauftext_geschwindigkeit);
    h->Kundendisplay_Zeile1 = w.Kundendisplay_Zeile1;
    h->Kundendisplay_Zeile2 = w.Kundendisplay_Zeile2;
    // Setting the interval restarts a running timer: only when it really changes.
    if (h->Timer_Kundendisplay_Lauftext->interval() != w.lauftext_intervall_ms)
        h->Timer_Kundendisplay_Lauftext->setInterval(w.lauftext_intervall_ms);
    h->Kassenlade_Port = w.Kassenlade_Port;
    h->KassenladeAnschluss = w.KassenladeAnschluss;
    h->KL_Settings = w.KL_Settings;
    h->KL_DTR = w.KL_DTR;
    h->KL_RTS = w.KL_RTS;
    h->Kassenlade_statusErgebnis = w.Kassenlade_statusErgebnis;
}

} // namespace

void geraete_einrichten()
{
    auto geraete = std::make_shared<geraete::SerielleGeraete>();
    geraete->werte_holen = holen;
    geraete->werte_geben = geben;
    geraete->lauftext = [](bool an) {
        if (Start_Form *h = hauptfenster()) {
            if (an)
                h->Timer_Kundendisplay_Lauftext->start();
            else
                h->Timer_Kundendisplay_Lauftext->stop();
        }
    };
    const std::weak_ptr<geraete::SerielleGeraete> schwach = geraete;
    hauptfensterdienste().kundendisplay_init = [schwach] {
        const auto g = schwach.lock();
        return g ? g->einstellungen_laden() : QString();
    };
    hauptfensterdienste().kundendisplay_ausgabe = [schwach](const QString &zeile1,
                                                            const QString &zeile2) {
        if (const auto g = schwach.lock())
            g->zeilen_ausgeben(zeile1, zeile2);
    };
    kasse::umgebung().geraete = std::move(geraete);
    seriellen_scanner_registrieren();
}

} // namespace shell
