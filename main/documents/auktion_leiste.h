#pragma once

// The frame of seven marketplace buttons that each document window carries: the item page and a
// search for the current position line, and five pages of the selected document's buyer, whose
// member name is read afresh at every click.

#include <QString>
#include <functional>
#include <optional>

class QFrame;
class QPushButton;
class QWidget;

namespace belege {

struct Auktionsleiste
{
    QFrame *Frame_Ebay_Tools1 = nullptr;
    QPushButton *cmd_web_artikel = nullptr;
    QPushButton *cmd_web_artikel_suche = nullptr;
    QPushButton *cmd_web_user_bisherige_mitgliedsnamen = nullptr;
    QPushButton *cmd_web_user_bewertungen = nullptr;
    QPushButton *cmd_web_user_angebote = nullptr;
    QPushButton *cmd_web_user_mich_seite = nullptr;
    QPushButton *cmd_web_user_bewertung_abgeben = nullptr;
};

// What the buttons read of their window when clicked.
struct Auktionswerte
{
    std::function<QString()> artikel_nr; // akt_VerkArtikel_Nr
    std::function<QString()> bezeichnung; // akt_Artikel_Bezeichnung
    std::function<qint64()> kunde; // akt_Ku_ID
};

// Builds the frame at (links, oben) in twips and wires its buttons.
Auktionsleiste auktionsleiste_anlegen(QWidget *eltern, int links, int oben, Auktionswerte werte);

// The load step: the frame is shown only when Check_Zeige_Ebay_tools (Programmeinstellungen)
// reads as a number other than 0.
void auktionsleiste_einstellen(const Auktionsleiste &leiste);

// Name_spez_Name of the customer; none without a customer, row or name, or when the read fails.
std::optional<QString> mitgliedsname(qint64 kunde);

} // namespace belege
