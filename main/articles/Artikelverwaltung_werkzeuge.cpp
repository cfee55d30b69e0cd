// The article window's article tools: the own view's editor and the stock booking without a
// purchase order. (The bulk change is reached through artikel::artikelverweise.)
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"
#include "main/articles/eigene_Ansicht_Editor.h"

void Artikelverwaltung::werkzeuge_einbauen()
{
    QWidget *lager = SSTab_Bestand_Kat->widget(0);
    Command_Artikel_Bestaende_buchen =
        new QPushButton(QStringLiteral("Artikel ohne Bestellung einbuchen"), lager);
    Command_Artikel_Bestaende_buchen->setObjectName(
        QStringLiteral("Command_Artikel_Bestaende_buchen"));
    Command_Artikel_Bestaende_buchen->setGeometry(forms::twipsRect(120, 3480, 4200, 420));
    forms::onClick(Command_Artikel_Bestaende_buchen, this,
                   [this] { Command_Artikel_Bestaende_buchen_Click(); });
    forms::onClick(cmd_Vorschau_Tabelle_Ansicht_editieren, this,
                   [this] { cmd_Vorschau_Tabelle_Ansicht_editieren_Click(); });
}

void Artikelverwaltung::cmd_Vorschau_Tabelle_Ansicht_editieren_Click()
{
    artikel::eigene_ansicht_bearbeiten();
    // A saved change shows at once.
    artikelliste_laden();
}

void Artikelverwaltung::Command_Artikel_Bestaende_buchen_Click()
{
    artikel::bestaende_buchen_oeffnen();
}
