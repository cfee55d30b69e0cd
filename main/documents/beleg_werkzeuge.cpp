/*
 * Opens the windows of other modules for the customer, article or document number that a document
 * window is showing. The customer, article, payments and action-log windows are reached through
 * one shared set of hooks, read at each call, while the invoice and delivery-note managers are
 * fetched through forms::instance and have their filters set here. Missing hooks and customer
 * numbers are tested before the menu check, because that check may show the user a message of its
 * own. The button builder reads the same hooks once, so they must be set before a window builds
 * its buttons.
 */
#include "main/documents/beleg_werkzeuge.h"

#include "main/articles/fensterbau.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

namespace belege {

namespace {

// Built on first use, so it does not depend on the order in which other files initialise their
// statics. Until it is filled, its hooks are empty.
Werkzeugumgebung &werkzeuge_ref()
{
    static Werkzeugumgebung u;
    return u;
}

} // namespace

void fenster_zeigen(forms::Form *fenster)
{
    fenster->Show();
    if (QWidget *c = fenster->container())
        c->raise();
}

void werkzeugumgebung_setzen(Werkzeugumgebung umgebung)
{
    // Replaces the whole set: a hook left empty in `umgebung` becomes unset and is not merged with
    // the old one. References handed out by werkzeugumgebung() stay valid and see the new hooks.
    werkzeuge_ref() = std::move(umgebung);
}

const Werkzeugumgebung &werkzeugumgebung()
{
    return werkzeuge_ref();
}

bool menueintrag_erlaubt(const QString &menueintrag)
{
    const auto &pruefen = werkzeugumgebung().menueintrag_pruefen;
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first
    // and an unset one refuses.
    return pruefen && pruefen(menueintrag);
}

void aktion_status_oeffnen(qint64 kunde)
{
    if (werkzeugumgebung().aktion_status_zeigen)
        werkzeugumgebung().aktion_status_zeigen(kunde < 0 ? 0 : kunde);
}

void kunde_oeffnen(qint64 kunde)
{
    if (kunde <= 0 || !werkzeugumgebung().kunde_zeigen || !menueintrag_erlaubt(menue_kunden))
        return;
    werkzeugumgebung().kunde_zeigen(kunde);
}

void artikel_oeffnen(const QString &artikel_nr)
{
    if (artikel_nr.isEmpty()) {
        forms::MsgBox(artikel_fehlt_text, forms::vbExclamation);
        return;
    }
    if (!werkzeugumgebung().artikel_zeigen || !menueintrag_erlaubt(menue_artikel))
        return;
    werkzeugumgebung().artikel_zeigen(artikel_nr);
}

void zahlungen_des_kunden(qint64 kunde, const QString &name)
{
    if (kunde <= 0 || !werkzeugumgebung().zahlungen_zeigen || !menueintrag_erlaubt(menue_zahlungen))
        return;
    // Tested after the menu check, so a user without the right gets just the refusal. The customer
    // number serves only as a gate; the window is searched by name.
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("Es wurde kein gültiger Name ausgewählt."),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return;
    }
    werkzeugumgebung().zahlungen_zeigen(name);
}

namespace {

// Warns by itself, so callers just return. They test it before the menu check, which therefore
// never runs without a name.
bool name_gewaehlt(const QString &name)
{
    if (!name.isEmpty())
        return true;
    forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Namen an."), forms::vbExclamation,
                  QStringLiteral("Fehler"));
    return false;
}

} // namespace

void lieferscheine_des_kunden(const QString &name)
{
    if (!name_gewaehlt(name) || !menueintrag_erlaubt(menue_lieferscheine))
        return;
    auto *w = forms::instance<Lieferscheinverwaltung>();
    w->txt_Suchstring->setText(name);
    artikel::fensterbau::waehlen(w->Combo_suche_in_Spalte, QStringLiteral("Name"));
    w->txt_DATUM_bis_Change();
    fenster_zeigen(w);
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Belegverwaltung::tab_alle);
}

void rechnungen_des_kunden(const QString &name)
{
    if (!name_gewaehlt(name) || !menueintrag_erlaubt(menue_rechnungen))
        return;
    auto *w = forms::instance<Rechnungsverwaltung>();
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Belegverwaltung::tab_alle);
    artikel::fensterbau::waehlen(w->Combo_suche_in_Spalte, QStringLiteral("Name"));
    w->txt_Suchstring->setText(name);
    w->txt_DATUM_bis_Change();
    fenster_zeigen(w);
}

void rechnung_zeigen(qint64 nummer)
{
    auto *w = forms::instance<Rechnungsverwaltung>();
    {
        // One list load at the end, with every filter set.
        const QSignalBlocker a(w->txt_Suchstring), b(w->Check_Verkauf_Datum),
            c(w->Combo_suche_in_Spalte_Artikel_Rechnung), d(w->SSTab_LS_Status_Auswahl),
            e(w->txt_Suchstring_Artikel_Rechnung);
        w->txt_Suchstring->clear();
        w->Check_Verkauf_Datum->setChecked(false);
        for (int i : w->txt_suchfeld.indices()) {
            // Each box needs its own blocker, which lasts for one pass of the loop.
            const QSignalBlocker f(w->txt_suchfeld(i));
            w->txt_suchfeld(i)->clear();
        }
        artikel::fensterbau::waehlen(w->Combo_suche_in_Spalte_Artikel_Rechnung,
                                     rechnungen().nummer_eintrag);
        w->SSTab_LS_Status_Auswahl->setCurrentIndex(Belegverwaltung::tab_erstellt);
        w->txt_Suchstring_Artikel_Rechnung->setText(QString::number(nummer));
    }
    // Must stay outside the block: the blockers kept the filter changes silent, so without this
    // call the list would not follow the new filters.
    w->txt_DATUM_bis_Change();
    fenster_zeigen(w);
}

Seitenknoepfe seitenknoepfe_anlegen(QWidget *fenster, bool mit_zahlungen)
{
    using artikel::fensterbau::knopf;
    const Werkzeugumgebung &u = werkzeugumgebung();
    Seitenknoepfe k;
    // Running left edge: 1400 wide plus a gap of 50. With payments the buttons start at 8900,
    // 10350, 11800 and 13250; without them the later ones move up and leave no hole.
    int links = 8900;
    const auto anlegen = [&](const char *name, const QString &text, const QString &tipp, bool da) {
        QPushButton *b = knopf(fenster, name, text, links, 45, 1400, 360);
        b->setToolTip(tipp);
        // Decided once, while building: a hook set later does not enable an existing button.
        b->setEnabled(da);
        links += 1450;
        return b;
    };
    k.cmd_Aktion_Status =
        anlegen("cmd_Aktion_Status", QStringLiteral("Status"),
                QStringLiteral("letzte Statusmeldungen..."), bool(u.aktion_status_zeigen));
    if (mit_zahlungen)
        k.Command1 = anlegen("Command1", QStringLiteral("Zahlungen"),
                             QStringLiteral("Zahlungseingänge des aktuellen Kunden"),
                             bool(u.zahlungen_zeigen));
    k.cmd_Kundenverwaltung = anlegen("cmd_Kundenverwaltung", QStringLiteral("Kunde"),
                                     QStringLiteral("Kundenverwaltung"), bool(u.kunde_zeigen));
    k.cmd_texteditor = anlegen("cmd_texteditor", QStringLiteral("Brief"),
                               QStringLiteral("Textverarbeitung"), bool(u.texteditor_zeigen));
    return k;
}

} // namespace belege
