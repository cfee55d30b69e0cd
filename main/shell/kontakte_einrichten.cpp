#include "main/contacts/Aktion_Status_zeigen.h"
#include "main/contacts/Capi_Anruferkennung.h"
#include "main/contacts/aktion_status.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/contacts/waehlhilfe.h"
#include "main/core/email.h"
#include "main/customers/kommunikation.h"
#include "main/customers/kontaktbereiche.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/people/pws_pruefen.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/lagerverkauf_anbindung.h"
#include "main/shell/anrufer.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_einrichten.h"
#include "main/shell/start_form.h"

#include <QTabWidget>

namespace shell {

void kontakte_einrichten()
{
    kontakte::umgebung().skin = [] {
        return forms::isInstanceLoaded<Start_Form>() ? forms::instance<Start_Form>()->skin
                                                     : QString();
    };

    public2::Fensteranbindung a = public2::fensteranbindung();
    a.aktion_status_protokollieren = Modul_Aktion_Status::aktion_status_protokollieren;
    public2::fensteranbindung_setzen(std::move(a));

    // The action log: opened by the buttons of the customer, document, payment, counter-sale and
    // quote windows for their customer.
    modulfenster_registrieren(
        Aktion_Status_zeigen::fenstername,
        [](const QString &) -> forms::Form * { return forms::instance<Aktion_Status_zeigen>(); });
    const auto aktionen = [](qint64 kunde) {
        Aktion_Status_zeigen::fuer_kunde_zeigen(kunde);
    };
    kunden::Kontaktverweise verweise = kunden::kontaktverweise();
    verweise.aktion_status_zeigen = aktionen;
    kunden::kontaktverweise_setzen(std::move(verweise));
    belege::Werkzeugumgebung werkzeuge = belege::werkzeugumgebung();
    werkzeuge.aktion_status_zeigen = aktionen;
    belege::werkzeugumgebung_setzen(std::move(werkzeuge));
    lagerverkauf::fensteranbindung().aktionen_zeigen = aktionen;
    angebote::fensterumgebung().aktion_status_zeigen = aktionen;

    kommunikation::anbindung().telefonnummer_waehlen = waehlhilfe::telefonnummer_waehlen;

    // The caller identification: menu entry "Anruferkennung" and the start with
    // Check_Anruferkennung_aktiv; a window of its own above all others.
    modulfenster_registrieren(
        Capi_Anruferkennung::fenstername,
        [](const QString &) -> forms::Form * { return forms::instance<Capi_Anruferkennung>(); });
    kontakte::umgebung().anrufer_melden = [](const QString &anrufer) {
        if (!forms::isInstanceLoaded<Start_Form>())
            return;
        Start_Form *h = forms::instance<Start_Form>();
        h->letze_Anruf_Nr = anrufer;
        h->letze_Anruf_Nr_aktualisieren();
    };
    kontakte::umgebung().recht_pruefen = [](const QString &recht) {
        return pws_pruefen::modul_pw_pruefen(recht);
    };
    kontakte::umgebung().kunde_nach_telefon_zeigen = [](const QString &nummer) {
        // A visible customer window is closed first, so it opens on the caller.
        if (forms::Form *k = geladenes_fenster(QStringLiteral("KundenVerwaltung")))
            if (k->Visible())
                k->Unload();
        anrufer::kunde_in_kundenverwaltung_zeigen(nummer, QStringLiteral("Tel1"));
        if (forms::Form *k = geladenes_fenster(QStringLiteral("KundenVerwaltung")))
            if (auto *reiter = k->findChild<QTabWidget *>(QStringLiteral("SSTab1")))
                reiter->setCurrentIndex(0);
    };
}

} // namespace shell
