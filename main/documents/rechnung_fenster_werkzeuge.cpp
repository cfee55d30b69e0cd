#include "main/documents/rechnung_fenster.h"
#include "platform/forms/recordsetsource.h"

namespace belege {

void Belegverwaltung::werkzeuge_anlegen()
{
    seitenknoepfe = seitenknoepfe_anlegen(this, true);
    forms::onClick(seitenknoepfe.cmd_Aktion_Status, this, [this] { cmd_Aktion_Status_Click(); });
    forms::onClick(seitenknoepfe.Command1, this, [this] { Command1_Click(); });
    forms::onClick(seitenknoepfe.cmd_Kundenverwaltung, this,
                   [this] { cmd_Kundenverwaltung_Click(); });
    // The letter: a delivery note hands its own number and the invoice made from it.
    forms::onClick(seitenknoepfe.cmd_texteditor, this, [this] {
        if (werkzeugumgebung().texteditor_zeigen)
            werkzeugumgebung().texteditor_zeigen(akt_ku_id_,
                                                 sorte_.lieferschein ? akt_rechnung_nr_ : akt_nr_,
                                                 sorte_.lieferschein ? akt_nr_ : 0);
    });

    Auktionswerte werte;
    werte.artikel_nr = [this] {
        return akt_VerkArtikel_Nr;
    };
    werte.bezeichnung = [this] {
        return akt_Artikel_Bezeichnung;
    };
    werte.kunde = [this] {
        return akt_ku_id_;
    };
    auktionsleiste = auktionsleiste_anlegen(Picture_DataGrid_Posten_Aktionen, 5300, 40, werte);
}

QString Belegverwaltung::akt_Name() const
{
    // The list's columns: ID, Ku_ID, status, number, (the note's invoice,) Ku_Nr, Name, ...
    const int spalte = sorte_.lieferschein ? 6 : 5;
    const int zeile = liste_->position();
    if (!grdDataGrid->recordSource() || zeile < 0 || zeile >= liste_->rowCount()
        || liste_->fieldCount() <= spalte)
        return {};
    return liste_->value(zeile, spalte).toString();
}

void Belegverwaltung::cmd_Aktion_Status_Click()
{
    aktion_status_oeffnen(akt_ku_id_);
}

void Belegverwaltung::cmd_Kundenverwaltung_Click()
{
    kunde_oeffnen(akt_ku_id_);
}

void Belegverwaltung::Command1_Click()
{
    zahlungen_des_kunden(akt_ku_id_, akt_Name());
}

} // namespace belege
