#include "main/core/spaltentitel.h"

#include <gtest/gtest.h>

namespace {

// A database column's heading: known names in German words whatever their letter case, others
// word by word with their short words written out, names without "_" as they stand.
TEST(Spaltentitel, DeutscheWorteStattSpaltennamen)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"timestamp1", "Zeitstempel"},
        {"POSITION1", "Position"},
        {"Art_ID", "Artikel-ID"},
        {"ART_ID", "Artikel-ID"},
        {"VK_GESAMT_netto", "VK gesamt netto"},
        {"VK_Gesamt_brutto", "VK gesamt brutto"},
        {"Ku_NR", "Kd.-Nr."},
        {"Re_STATUS", "Rechnungsstatus"},
        {"Kto_Inhaber", "Kontoinhaber"},
        {"KTO", "Konto"},
        {"MwST", "MwSt."},
        {"Kreditkarte_gueltig_bis", "Kreditkarte gültig bis"},
        {"Empfaenger_Name1", "Empfänger Name1"},
        {"Bestand_neu_Ziellager", "Bestand neu Ziellager"},
        {"Soll_Menge", "Buchbestand"},
        {"gezählt_Menge", "gezählte Menge"},
        {"KorrekturGrund", "Korrekturgrund"},
        {"korrigiertBestimLager", "korrigiert im Lager"},
        {"BestellungNr", "Bestell-Nr."},
        {"LierantID", "Lieferanten-ID"},
        {"Lieferant1", "Lieferant 1"},
        {"ean", "EAN"},
        {"menge", "Menge"},
        {"Name", "Name"},
        {"EAN", "EAN"},
        {"_Notiz_", "Notiz"},
        {"", ""},
    };
    for (const auto &[feld, titel] : faelle)
        EXPECT_EQ(Public::spaltentitel(QString::fromUtf8(feld)).toStdString(), titel) << feld;
}

} // namespace
