#include "main/contacts/Aktion_Status_zeigen.h"
#include "main/contacts/Capi_Anruferkennung.h"
#include "main/contacts/Terminbuch.h"
#include "main/contacts/Ticketverwaltung.h"
#include "main/contacts/aktion_status.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/contacts/waehlhilfe.h"
#include "main/core/email.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kommunikation.h"
#include "main/customers/kontaktbereiche.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/letters/TextEditor.h"
#include "main/people/mitarbeiter_anmeldung.h"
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
    kontakte::umgebung().bediener_id = [] {
        return qint64 {Mitarbeiter::Bediener_ID};
    };
    kontakte::umgebung().kundensuche_zeigen = [](const QString &aufrufer, const QString &spalte,
                                                 const QString &text) {
        kundensuche::kundensuche_fuer_aufrufer(aufrufer, [&](KundenSuche &suche) {
            if (spalte.isEmpty())
                return;
            suche.Combo_suche_in_Spalte->setListIndex(
                suche.Combo_suche_in_Spalte->findText(spalte, Qt::MatchExactly));
            suche.txt_Suchstring->setText(text);
            suche.txt_Suchstring->setCursorPosition(text.size());
        });
    };
    kontakte::umgebung().texteditor_zeigen = [](qint64 kunde) {
        TextEditor *e = forms::instance<TextEditor>();
        e->Vorlage_Quelle = QStringLiteral("Datei");
        e->Editor_Vorlagen_ansicht_setzen();
        e->Show();
        fenster_nach_vorne(e);
        if (kunde > 0)
            e->KUNDE_ID = kunde;
    };
    kontakte::umgebung().kunde_bearbeiten = [](qint64 id, const QMap<int, QString> &felder) {
        Kundenverwaltung *k = kunden::kundenverwaltung_oeffnen();
        if (!k)
            return;
        k->SSTab1->setCurrentIndex(1);
        if (id > 0)
            k->erweiterte_suche({id});
        else
            k->cmd_neu_DS_Click();
        for (auto it = felder.cbegin(); it != felder.cend(); ++it)
            if (k->txtFields.exists(it.key()))
                k->txtFields(it.key())->setText(it.value());
    };

    // The appointment book: menu entry "Terminbuch", the customer window's "Neuen Termin" and
    // the customer search's take-over.
    modulfenster_registrieren(Terminbuch::fenstername, [](const QString &) -> forms::Form * {
        return forms::instance<Terminbuch>();
    });
    kundensuche::umgebung().terminbuch = []() -> kundensuche::Terminbuchempfaenger * {
        return forms::isInstanceLoaded<Terminbuch>() ? forms::instance<Terminbuch>() : nullptr;
    };
    kunden::Kontaktverweise termine = kunden::kontaktverweise();
    termine.termin_anlegen = [](const kunden::Terminkunde &k) {
        // The same right as the menu entry: the customer window is no way around it.
        if (!pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Terminbuch")))
            return;
        Terminbuch *t = forms::instance<Terminbuch>();
        t->Show();
        fenster_nach_vorne(t);
        t->txtFields(0, QString());
        t->txtFields(1, QString());
        t->cmd_neu_DS_Click();
        t->txtFields(106, k.Anrede);
        t->txtFields(107, k.Name);
        t->txtFields(108, k.Name2);
        t->txtFields(124, k.Name_spez_Name);
        t->KUNDEN_ID(kunden::kunden_id(k.KUNDEN_ID));
        t->txtFields(102, QString());
        t->txtFields(102, k.Bild1);
        const std::pair<int, QString> rest[] = {{109, k.Strasse}, {110, k.PLZ},    {111, k.Ort},
                                                {112, k.Land},    {113, k.E_Mail}, {114, k.Tel1}};
        for (const auto &[feld, text] : rest)
            t->txtFields(feld, text);
    };
    kunden::kontaktverweise_setzen(std::move(termine));

    // The ticket window: menu entry "Tickets" and the customer search's take-over.
    modulfenster_registrieren(Ticketverwaltung::fenstername, [](const QString &) -> forms::Form * {
        return forms::instance<Ticketverwaltung>();
    });
    kundensuche::umgebung().ticketverwaltung = []() -> kundensuche::Ticketempfaenger * {
        return forms::isInstanceLoaded<Ticketverwaltung>() ? forms::instance<Ticketverwaltung>()
                                                           : nullptr;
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
