#pragma once

// The side tools of the document windows: they hand the current document's customer, article or
// number to another module's window. A tool that opens a module window first makes the checks of
// that window's own main-menu entry (its right first), so a side door opens nothing the menu
// would refuse.

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace forms {
class Form;
}

namespace belege {

// What the tools reach of other areas; the program sets it when it starts. An unset window hook
// means that window is not there: its button stays disabled.
struct Werkzeugumgebung
{
    // The checks of the main-menu entry (objectName) before it opens its window; they tell the
    // user themselves when they refuse. Unset: everything is refused.
    std::function<bool(const QString &menueintrag)> menueintrag_pruefen;
    // Aktion_Status_zeigen with its Ku_ID, shown not modal.
    std::function<void(qint64 kunde)> aktion_status_zeigen;
    // KundenVerwaltung.erweiterte_suche on exactly that customer.
    std::function<void(qint64 kunde)> kunde_zeigen;
    // Artikelverwaltung searching the article number in "Artikel_Nr", shown.
    std::function<void(const QString &artikel_nr)> artikel_zeigen;
    // Zahlungseingänge searching the customer's name, on its tab 0 "Alle".
    std::function<void(const QString &kunde_name)> zahlungen_zeigen;
    // The letter editor for the customer, invoice and delivery note (0 for none).
    std::function<void(qint64 kunde, qint64 rechnung, qint64 lieferschein)> texteditor_zeigen;
};
void werkzeugumgebung_setzen(Werkzeugumgebung umgebung);
const Werkzeugumgebung &werkzeugumgebung();

// The main-menu entries whose checks the tools make.
inline const QString menue_kunden = QStringLiteral("Menu_KundenVerwaltung");
inline const QString menue_artikel = QStringLiteral("Menu_Artikelverwaltung");
inline const QString menue_zahlungen = QStringLiteral("Menu_Zahlungseingänge");
inline const QString menue_rechnungen = QStringLiteral("Menu_Rechnungssuche");
inline const QString menue_lieferscheine = QStringLiteral("mnu_Lieferscheinsuche");

// Shows a document window (loaded when needed) in front of the others.
void fenster_zeigen(forms::Form *fenster);

// True when the entry's checks let the window open.
bool menueintrag_erlaubt(const QString &menueintrag);

// cmd_Aktion_Status: the customer's action log (customer 0 when none).
void aktion_status_oeffnen(qint64 kunde);
// cmd_Kundenverwaltung: nothing without a customer; else the customer window on that customer.
void kunde_oeffnen(qint64 kunde);
// cmd_aktuellen_Artikel_oeffnen: a warning without an article number; else the article window.
void artikel_oeffnen(const QString &artikel_nr);
// Command1: nothing without a customer; a warning without a name; else the payments window
// filtered to the name of the list row.
void zahlungen_des_kunden(qint64 kunde, const QString &name);
// The payments window's cmd_Lieferschein_anzeigen / cmd_Rechnung_anzeigen: the delivery-note or
// invoice manager filtered to the customer's name.
void lieferscheine_des_kunden(const QString &name);
void rechnungen_des_kunden(const QString &name);
// The invoice manager showing just that invoice among the created ones, whatever filters it had
// before. The caller has checked the operator's right.
void rechnung_zeigen(qint64 nummer);

// The buttons on a document window's banner; those whose window is not there are disabled.
struct Seitenknoepfe
{
    QPushButton *cmd_Aktion_Status = nullptr;
    QPushButton *Command1 = nullptr; // nullptr in the payments window
    QPushButton *cmd_Kundenverwaltung = nullptr;
    QPushButton *cmd_texteditor = nullptr;
};
Seitenknoepfe seitenknoepfe_anlegen(QWidget *fenster, bool mit_zahlungen);

inline const QString artikel_fehlt_text =
    QStringLiteral("Wählen Sie zuerst einen Artikel, indem Sie in eine Position in der "
                   "Artikelliste der aktuellen Rechnung anklicken!");

} // namespace belege
