/*
 * Keeps a registry of window factories by name and a fixed table of menu entries, and opens a
 * module window from an entry once its checks have passed. modul_oeffnen() runs module_pruefen()
 * on the entry's check bits, lets oeffnen() call the factory and carry out the opening bits, and
 * treats exceptions as the entry asks. A factory must be registered before its entry is chosen, or
 * nothing opens. Windows opened under a right are also remembered in a shared list, from which
 * nach_firmenwechsel_schliessen() closes those whose right is no longer granted.
 */
#include "main/shell/modulfenster.h"

#include "main/core/programmwerte.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "platform/forms/forms.h"

#include <QDebug>
#include <QHash>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <exception>
#include <vector>

namespace shell {

namespace {

// The registry is built on first use, so a module may register from a static initialiser, whatever
// order those run in.
QHash<QString, Fensterfabrik> &fabriken()
{
    static QHash<QString, Fensterfabrik> registry;
    return registry;
}

// The letters show the check bits contained: R pruefe_recht, C pruefe_mandant, E
// pruefe_mitarbeiter, O pruefe_bediener. The order of the bits has no effect; module_pruefen()
// fixes the order of the checks.
constexpr int RCEO = pruefe_recht | pruefe_mandant | pruefe_mitarbeiter | pruefe_bediener;
constexpr int REO = pruefe_recht | pruefe_mitarbeiter | pruefe_bediener;
constexpr int RCO = pruefe_recht | pruefe_mandant | pruefe_bediener;
constexpr int RC = pruefe_recht | pruefe_mandant;
constexpr int EO = pruefe_mitarbeiter | pruefe_bediener;
constexpr int IZV = oeffne_icon | oeffne_zeigen | oeffne_vorne;
constexpr int IZ = oeffne_icon | oeffne_zeigen;

// The narrow literals are read as UTF-8, which matters for names with umlauts such as
// "Menu_Zahlungseingänge". An entry that names no Fehlerart gets keine, so its exceptions reach
// the caller of modul_oeffnen().
Menueintrag eintrag(const char *menu, const QString &beschriftung, const char *fenster,
                    const char *recht, int pruefungen, int oeffnung,
                    Fehlerart fehler = Fehlerart::keine)
{
    return {QString::fromUtf8(menu),
            beschriftung,
            QString::fromUtf8(fenster),
            QString::fromUtf8(recht),
            pruefungen,
            oeffnung,
            fehler};
}

void information(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation, QStringLiteral("Information"));
}

} // namespace

void modulfenster_registrieren(const QString &fenster, Fensterfabrik fabrik)
{
    fabriken().insert(fenster, std::move(fabrik));
}

void modulfenster_entfernen(const QString &fenster)
{
    fabriken().remove(fenster);
}

// Tells only that the name is entered: an empty factory counts here, while modulfenster_laden()
// returns null for it.
bool modulfenster_registriert(const QString &fenster)
{
    return fabriken().contains(fenster);
}

QStringList registrierte_modulfenster()
{
    QStringList namen = fabriken().keys();
    namen.sort();
    return namen;
}

// Calls the factory registered under the name; an unknown name or an empty factory gives null. The
// menu name is handed on because one window can serve several entries: it is all that tells the
// factory which of the three "datenbank_explorer" entries was chosen.
forms::Form *modulfenster_laden(const QString &fenster, const QString &menueintrag)
{
    const auto gefunden = fabriken().constFind(fenster);
    if (gefunden == fabriken().constEnd() || !*gefunden)
        return nullptr;
    return (*gefunden)(menueintrag);
}

// Each pass goes over all loaded windows before the next begins, so an exact form name beats one
// that differs only in case, even when that one stands earlier in the list.
forms::Form *geladenes_fenster(const QString &fenster)
{
    const QList<forms::Form *> geladen = forms::loadedForms();
    for (forms::Form *form : geladen) {
        if (form->formName() == fenster)
            return form;
    }
    for (forms::Form *form : geladen) {
        if (form->formName().compare(fenster, Qt::CaseInsensitive) == 0)
            return form;
    }
    // A window whose name is no class name ("Zahlungseingänge") answers by its object name.
    for (forms::Form *form : geladen) {
        if (form->objectName() == fenster)
            return form;
    }
    return nullptr;
}

// The table is built once and not changed afterwards, so the pointers from menueintrag() stay
// valid. A check bit left out has its effect: given the right, "Menu_Mandatenverwaltung" can open
// while the company ID is 0, and "Menu_MitarbeiterVerwaltung" while there are no employees.
const std::vector<Menueintrag> &menueintraege()
{
    static const std::vector<Menueintrag> eintraege = {
        eintrag("Menu_Lagerverkauf", QStringLiteral("Lagerverkauf"), "Lagerverkauf",
                "PW_Lagerverkauf", RCEO, oeffne_zeigen_vor_icon | IZV, Fehlerart::allgemein),
        eintrag("Menu_Kasse", QStringLiteral("Kasse"), "Kasse", "PW_Kasse", RCEO, IZV,
                Fehlerart::allgemein),
        eintrag("Menu_ArtikelSuche", QStringLiteral("Artikel Suche"), "Artikelsuche", "", EO, IZ),
        eintrag("Menu_KundenSuche", QStringLiteral("Kunden Suche"), "KundenSuche", "", EO, IZ),
        eintrag("Menu_Lieferantensuche", QStringLiteral("Lieferantensuche"), "Lieferantensuche", "",
                EO, IZ),
        eintrag("Menu_Artikelverwaltung", QStringLiteral("Artikelverwaltung"), "Artikelverwaltung",
                "PW_Artikelverwaltung", RCEO, IZV),
        eintrag("Menu_Bestellung", QStringLiteral("Bestellung / Warenbewegungen"), "Bestellung",
                "PW_Bestellung", REO, IZV, Fehlerart::modulstart),
        eintrag("Mnu_Inventur", QStringLiteral("Inventur"), "Inventur", "PW_Zaehllisten", RCEO,
                oeffne_zeigen),
        eintrag("Menu_KundenVerwaltung", QStringLiteral("Kunden Verwaltung"), "KundenVerwaltung",
                "PW_Kundenverwaltung", REO, IZV),
        eintrag("Mnu_Kunden_Suche2", QStringLiteral("Kunden Suche"), "KundenSuche", "", EO, IZ),
        eintrag("Mnu_terminbuch", QStringLiteral("Terminbuch"), "Terminbuch", "PW_Terminbuch", RCEO,
                IZV),
        eintrag("Mnu_Tickets", QStringLiteral("Tickets"), "Ticketverwaltung", "PW_Terminbuch", RCO,
                IZV),
        eintrag("mnu_angebotauftraege", QStringLiteral("Angebote und Aufträge"), "angebotauftraege",
                "PW_Angebote_Auftraege", RCEO, IZV),
        eintrag("Menu_Rechnungssuche", QStringLiteral("Rechnungsverwaltung"), "Rechnungsverwaltung",
                "PW_Rechnungsverwaltung", RCEO, IZV),
        eintrag("mnu_Lieferscheinsuche", QStringLiteral("Lieferscheine"), "Lieferscheinverwaltung",
                "PW_Lieferscheinverwaltung", RCEO, IZV),
        eintrag("Menu_Zahlungseingänge", QStringLiteral("Zahlungseingänge"), "Zahlungseingänge",
                "PW_Zahlungseingaenge", RCEO, IZV),
        eintrag("Menu_ueberweisung", QStringLiteral("Überweisungen"), "Ueberweisung",
                "PW_Ueberweisungen", RCEO, IZV, Fehlerart::modulstart),
        eintrag("Menu_LieferantenPflege", QStringLiteral("Lieferantenverwaltung"), "Lieferanten",
                "PW_Lieferantenverwaltung", RCEO, IZV),
        eintrag("Menu_Mandatenverwaltung", QStringLiteral("Mandanten (Benutzer) Verwaltung"),
                "Mandatenverwaltung", "PW_Mandantenverwaltung", pruefe_recht, IZV),
        eintrag("Menu_MitarbeiterVerwaltung", QStringLiteral("MitarbeiterVerwaltung"),
                "MitarbeiterVerwaltung", "PW_Mitarbeiterverwaltung", RC, IZV),
        eintrag("Mnu_Rechnungsabschluss", QStringLiteral("Rechnungsabschluss"),
                "Rechnungsabschluss", "PW_Rechnungsabschluss", RCEO, IZV),
        eintrag("Mnu_Kassenbuch", QStringLiteral("Kassenbuch"), "Kassenbuch", "PW_Kassenbuch", RCEO,
                IZV),
        eintrag("Menu_Auswertungen", QStringLiteral("Auswertungen"), "Auswertungen",
                "PW_Auswertungen", RCEO, IZV),
        eintrag("Mnu_Anruferkennung", QStringLiteral("Anruferkennung"), "Capi_Anruferkennung", "",
                0, oeffne_normal | oeffne_vorne | oeffne_zeigen, Fehlerart::still),
        eintrag("Mnu_Taschenrechner", QStringLiteral("Taschenrechner"), "Taschenrechner", "", 0,
                oeffne_zeigen),
        eintrag("Mnu_E_Mail_Versand", QStringLiteral("E-Mail Versand"), "mail_send", "", 0, IZV),
        eintrag("Mnu_TextEditor", QStringLiteral("Text Editor"), "TextEditor", "", 0, IZV),
        eintrag("Mnu_Versandaufkleber", QStringLiteral("Versandaufkleber"), "Versandaufkleber", "",
                0, IZV),
        eintrag("Menu_barcode", QStringLiteral("Barcode Druck"), "barcode", "", 0, oeffne_zeigen),
        eintrag("Mnu_Angebotsgebuehr_Rechner", QStringLiteral("Angebotsgebühr Rechner"),
                "Angebotsgebuehr_Rechner", "", 0, oeffne_modal),
        eintrag("Mnu_Verkaufsprovision_Rechner", QStringLiteral("Verkaufsprovision Rechner"),
                "Verkaufsprovision_Rechner", "", 0, oeffne_modal),
        eintrag("Mnu_Konfiguration", QStringLiteral("Konfiguration"), "Konfiguration",
                "PW_Konfiguration", pruefe_recht, oeffne_zeigen, Fehlerart::allgemein),
        eintrag("Mnu_Datenimport", QStringLiteral("Datenimport"), "Datenimport", "PW_DB_Tools",
                pruefe_recht, oeffne_zeigen),
        eintrag("Menu_Mandant_Wechsel", QStringLiteral("Mandant Wechsel"), "frmLogin_Mandant", "",
                0, oeffne_zeigen, Fehlerart::still),
        eintrag("Menu_Dasi", QStringLiteral("Datensicherung"), "Datensicherung", "", 0,
                oeffne_zeigen),
        eintrag("mnu_Datenbank_admin", QStringLiteral("Datenbank Administration"), "Datenbank",
                "PW_DB_Tools", pruefe_recht, oeffne_zeigen),
        // The article tables handed to the explorer change what every article shows.
        eintrag("mnu_Lagerorte_edit", QStringLiteral("Artikel Lagerorte"), "datenbank_explorer",
                "PW_Artikelverwaltung", pruefe_recht, oeffne_zeigen),
        eintrag("mnu_artikel_kategorien_edit", QStringLiteral("Artikel Kategorien"),
                "datenbank_explorer", "PW_Artikelverwaltung", pruefe_recht, oeffne_zeigen),
        eintrag("mnu_Spalten_biblio_edit", QStringLiteral("weitere Bibliotheken"),
                "datenbank_explorer", "PW_Artikelverwaltung", pruefe_recht, oeffne_zeigen),
    };
    return eintraege;
}

const Menueintrag *menueintrag(const QString &menu)
{
    for (const Menueintrag &e : menueintraege()) {
        if (e.menu == menu)
            return &e;
    }
    return nullptr;
}

// Counts afresh on each call and keeps the number in Mitarbeiter::Anzahl_Mitarbeiter as well. When
// the query gives no result, 0 is stored and returned, which module_pruefen() treats as no
// employees.
int mitarbeiter_zaehlen()
{
    int anzahl = 0;
    if (auto rs = people::db_lesen(QStringLiteral("mitarbeiter_zaehlen"),
                                   QStringLiteral("select count(ID)   from Mitarbeiter")))
        anzahl = people::letzter_wert(*rs).toInt();
    Mitarbeiter::Anzahl_Mitarbeiter = anzahl;
    return anzahl;
}

// Binds the checks to the program's own state. The functions read it when they are called, not
// here, so an environment built once still sees a later change of company or operator.
Pruefumgebung standard_pruefumgebung()
{
    Pruefumgebung u;
    u.recht = [](const QString &recht) {
        return pws_pruefen::modul_pw_pruefen(recht);
    };
    u.mandant = [] {
        return Hauptfenster::AKT_MANDANT_ID;
    };
    u.mitarbeiter_anzahl = [] {
        return mitarbeiter_zaehlen();
    };
    u.bediener = [] {
        return pws_pruefen::aktueller_bediener();
    };
    u.erste_hinweise_zeigen = [] {
        if (forms::Form *f = modulfenster_laden(QStringLiteral("erste_hinweise")))
            f->Show();
    };
    // Opened directly: without employees nobody could pass its right check.
    u.mitarbeiterverwaltung_zeigen = [] {
        if (forms::Form *f = modulfenster_laden(QStringLiteral("MitarbeiterVerwaltung")))
            f->Show();
    };
    return u;
}

// Returns a word, not a truth value, so a caller has to compare with "Richtig". Company ID 0 also
// opens the first hints window when the environment has a function for it.
QString mandant_pruefen(const Pruefumgebung &umgebung)
{
    if (umgebung.mandant() != 0)
        return QStringLiteral("Richtig");
    if (umgebung.erste_hinweise_zeigen)
        umgebung.erste_hinweise_zeigen();
    return QStringLiteral("Falsch");
}

// Runs the checks named by the bits in a fixed order and stops at the first failure. Example: with
// RCEO, a granted right and company ID 0, the hints window is requested, kein_mandant is returned
// and the employees are not counted. With no bits set nothing is asked and the result is offen.
// The two functions that show windows may be empty; the others are called without a test when
// their bit is set.
Pruefergebnis module_pruefen(int pruefungen, const QString &recht, const Pruefumgebung &umgebung)
{
    if ((pruefungen & pruefe_recht) && !umgebung.recht(recht))
        return Pruefergebnis::recht_verweigert;
    if ((pruefungen & pruefe_mandant) && mandant_pruefen(umgebung) != QLatin1String("Richtig"))
        return Pruefergebnis::kein_mandant;
    if ((pruefungen & pruefe_mitarbeiter) && umgebung.mitarbeiter_anzahl() == 0) {
        information(QStringLiteral(
            "Bitte legen Sie zuerst in der Mitarbeiterverwaltung einen Mitarbeiter an."));
        if (umgebung.mitarbeiterverwaltung_zeigen)
            umgebung.mitarbeiterverwaltung_zeigen();
        return Pruefergebnis::kein_mitarbeiter;
    }
    if ((pruefungen & pruefe_bediener) && umgebung.bediener() <= 0) {
        information(QStringLiteral("Bitte zuerst als Mitarbeiter (Bediener) anmelden!"));
        return Pruefergebnis::kein_bediener;
    }
    return Pruefergebnis::offen;
}

namespace {

// Rethrows the stored exception so that its type can be caught and its text read. The pointer must
// not be null; the callers pass std::current_exception() from inside a handler.
QString fehlertext(const std::exception_ptr &fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void allgemeiner_fehler(const QString &beschreibung)
{
    forms::MsgBox(QStringLiteral("Es gab ein Fehler bei der Ausführung des Programmes. Bei "
                                 "wiederholten Fehlern und bei Fehlern während des Ladens von "
                                 "Windows Bibliotheken hilft ggf. eine Neuinstallation einer "
                                 "aktuellen Komplett Installation.")
                      + QStringLiteral("\r") + beschreibung,
                  forms::vbInformation, QStringLiteral("Fehler"));
}

void modulstart_fehler(const QString &beschreibung)
{
    forms::MsgBox(
        QStringLiteral(
            "Das Programm Modul konnte nicht korrekt gestartet werden. Eine Installation einer "
            "aktuellen Komplettversion kann helfen den Fehler zu beseitigen. Bei Windows 7 kann "
            "es zu Problemen mit der angeforderten Programmbibliothek kommen. Bitte ändern Sie "
            "kurzfristig die Eigenschaften der Programm Verknüpfung auf [Kompatiblitätsmodus "
            "Windows XP SP2], starten das Programm erneut und rufen dieses Programm Modul erneut "
            "auf. Nach erfolgreichem Aufruf beenden Sie sofort wieder das Programm und "
            "deaktivieren wieder die Programm Abwärtskompatiblität")
            + QStringLiteral("\r\rFehlerbschreibung: \r") + beschreibung,
        forms::vbExclamation);
}

// A window with the right it was opened under. The window is not owned, and the pointer turns null
// when it is destroyed. One window can stand in the list several times under different rights.
struct Rechtsfenster
{
    QPointer<forms::Form> fenster;
    QString recht;
};

std::vector<Rechtsfenster> &rechtsfenster()
{
    static std::vector<Rechtsfenster> liste;
    return liste;
}

// Creates the window and carries out the opening bits in the order of the code below. Example:
// "Menu_Lagerverkauf" has oeffne_zeigen_vor_icon | IZV, so its window is shown, given the icon,
// shown again and brought to the front. False means that there was no window to open.
bool oeffnen(const Menueintrag &eintrag, const QIcon &icon)
{
    forms::Form *fenster = modulfenster_laden(eintrag.fenster, eintrag.menu);
    if (!fenster)
        return false;
    // Recorded before the window is shown, so a modal one is already in the list while it is open.
    // Entries without a right, such as "Menu_barcode", are not recorded here, so a change of
    // company does not close their windows.
    if ((eintrag.pruefungen & pruefe_recht) && !eintrag.recht.isEmpty())
        unter_recht_geoeffnet(fenster, eintrag.recht);
    const int o = eintrag.oeffnung;
    // The modal bit rules out the steps below, and the window is not touched again after Show().
    if (o & oeffne_modal) {
        fenster->Show(forms::vbModal);
        return true;
    }
    if (o & oeffne_zeigen_vor_icon)
        fenster->Show();
    if (o & oeffne_icon)
        fenster->setWindowIcon(icon);
    // Clears only the minimised and maximised flags; other state flags of the container stay.
    if (o & oeffne_normal)
        fenster->container()->setWindowState(fenster->container()->windowState()
                                             & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (o & oeffne_zeigen)
        fenster->Show();
    if (o & oeffne_vorne)
        fenster_nach_vorne(fenster);
    return true;
}

} // namespace

void unter_recht_geoeffnet(forms::Form *fenster, const QString &recht)
{
    if (!fenster)
        return;
    auto &liste = rechtsfenster();
    // Entries of destroyed or unloaded windows go first, so the list does not keep growing as
    // windows come and go. The rest is compared by window and right, so opening the same window
    // again under the same right adds nothing.
    std::erase_if(liste,
                  [](const Rechtsfenster &r) { return !r.fenster || r.fenster->isUnloaded(); });
    for (const Rechtsfenster &r : liste)
        if (r.fenster == fenster && r.recht.compare(recht, Qt::CaseInsensitive) == 0)
            return;
    liste.push_back({fenster, recht});
}

// Asks gewaehrt for the right of each remembered window, keeps the entries it grants and unloads
// the windows it refuses. A window remembered under two rights is unloaded even if only one of
// them is refused.
void nach_firmenwechsel_schliessen(const std::function<bool(const QString &recht)> &gewaehrt)
{
    // Closing a window may open or close others: the list is read first.
    std::vector<Rechtsfenster> liste;
    // The swap leaves the shared list empty. Windows opened while others close are added there and
    // do not disturb the loops over the local list.
    liste.swap(rechtsfenster());
    std::vector<QPointer<forms::Form>> schliessen;
    for (const Rechtsfenster &r : liste) {
        if (!r.fenster || r.fenster->isUnloaded())
            continue;
        if (gewaehrt(r.recht)) {
            rechtsfenster().push_back(r);
            continue;
        }
        qInfo().noquote() << "Firmenwechsel: Fenster" << r.fenster->formName()
                          << "geschlossen, Recht" << r.recht << "gilt in der neuen Firma nicht";
        schliessen.push_back(r.fenster);
    }
    for (const QPointer<forms::Form> &f : schliessen) {
        // Unloading one window can take another one with it, so the pointer is tested just before
        // use and once more after Unload().
        if (f && !f->isUnloaded())
            f->Unload();
        // A window that refused to close (unsaved changes) is tried again at the next change.
        if (f && !f->isUnloaded())
            for (const Rechtsfenster &r : liste)
                if (r.fenster == f)
                    rechtsfenster().push_back(r);
    }
}

// Only Recht::Offen counts as granted; any other value gives false. With no operator logged in the
// right is not read at all.
bool ohne_nachfrage_gewaehrt(const QString &recht)
{
    const int bediener = pws_pruefen::aktueller_bediener();
    return bediener > 0 && pws_pruefen::recht_lesen(bediener, recht) == pws_pruefen::Recht::Offen;
}

// Needs a window that is not null. raise() changes only the stacking order, so a subwindow of an
// MDI area is also made the active one there. A subwindow without an area is just raised.
void fenster_nach_vorne(forms::Form *fenster)
{
    QWidget *c = fenster->container();
    c->raise();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(c); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

// Returns true only when a window was opened: a refused check, a missing factory and a caught
// exception all give false. The entry's Fehlerart decides which exceptions are caught. allgemein
// and still cover both the checks and the opening, the first with a message, the second without;
// modulstart covers only the opening, and keine nothing.
bool modul_oeffnen(const Menueintrag &eintrag, const Pruefumgebung &umgebung, const QIcon &icon)
{
    const auto pruefen_und_oeffnen = [&] {
        if (module_pruefen(eintrag.pruefungen, eintrag.recht, umgebung) != Pruefergebnis::offen)
            return false;
        // Example: for "Menu_Bestellung" an exception while the window is created brings the start
        // message, but one thrown while the employees are counted goes on to the caller.
        if (eintrag.fehler != Fehlerart::modulstart)
            return oeffnen(eintrag, icon);
        try {
            return oeffnen(eintrag, icon);
        } catch (...) {
            modulstart_fehler(fehlertext(std::current_exception()));
            return false;
        }
    };
    switch (eintrag.fehler) {
    case Fehlerart::allgemein:
        try {
            return pruefen_und_oeffnen();
        } catch (...) {
            allgemeiner_fehler(fehlertext(std::current_exception()));
            return false;
        }
    case Fehlerart::still:
        try {
            return pruefen_und_oeffnen();
        } catch (...) {
            return false;
        }
    case Fehlerart::keine:
    case Fehlerart::modulstart:
        break;
    }
    return pruefen_und_oeffnen();
}

} // namespace shell
