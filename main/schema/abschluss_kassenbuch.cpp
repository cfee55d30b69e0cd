#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module_2.h"

namespace pruef_DB_Abschluss {

namespace {

QString mit_mandant(const char *name, int mandant)
{
    return QLatin1String(name) + QString::number(mandant);
}

} // namespace

// The Z reports of a company (one row each, its time in ZBON) and the X table, which nothing
// fills; its one column carries the company's ID like the table. A Z report also keeps the end
// of its period, the highest invoice number handed out then and the key of its booking (so a
// try after a lost answer finds it). Markiert = 1: the invoices it counted carry its number
// (Rechnung.ZBON_Nr); rows of older versions without it counted by number or time until the
// database revision carried them over to marks.
QVector<schema::Tabelle> tabellen(int mandant)
{
    return {
        schema::Tabelle {mit_mandant("XBON", mandant),
                         {{mit_mandant("XBON", mandant), schema::ZEITSTEMPEL}},
                         {}},
        schema::Tabelle {mit_mandant("ZBON", mandant),
                         {{"ZBON", schema::ZEITSTEMPEL},
                          {"Zeitraum_bis", "Date", "DATETIME"},
                          {"Rechnung_Nr_bis", "Integer"},
                          {"Markiert", "Integer"},
                          {"Schluessel", "Text(40)"}},
                         {}},
    };
}

void abschluss_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen(Hauptfenster::AKT_MANDANT_ID));
}

} // namespace pruef_DB_Abschluss

namespace pruef_DB_Kassenbuch {

namespace {

bool ganzzahl(ado::DataType typ)
{
    return typ == ado::DataType::Integer || typ == ado::DataType::SmallInt
        || typ == ado::DataType::TinyInt || typ == ado::DataType::BigInt;
}

// Cash books made before held the VAT rate as a whole number, which cut 8.1 % to 8 %: such a
// column becomes the decimal column of the description, on both kinds. Stored rates keep their
// values.
void mwst_satz_angleichen(ado::Connection &verbindung, const schema::Tabelle &tabelle)
{
    for (const schema::Spalte &spalte : tabelle.spalten) {
        if (spalte.name != QLatin1String("MwST_Satz"))
            continue;
        for (const ado::ColumnInfo &live : verbindung.engine().columns(tabelle.name)) {
            if (live.name.compare(spalte.name, Qt::CaseInsensitive) != 0 || !ganzzahl(live.type))
                continue;
            const schema::Datenbankart art = schema::art_von(verbindung);
            const QString typ = schema::spaltentyp(spalte, art);
            verbindung.Execute(art == schema::Datenbankart::MySQL
                                   ? QStringLiteral("ALTER TABLE `%1` MODIFY `%2` %3")
                                         .arg(tabelle.name, live.name, typ)
                                   : QStringLiteral("ALTER TABLE [%1] ALTER COLUMN [%2] %3")
                                         .arg(tabelle.name, live.name, typ));
        }
    }
}

} // namespace

// The cash book of a company. Amounts are money with four decimals on both kinds; the VAT rate
// is a decimal (8.1 %, 2.5 %), as Artikel.MwST_Satz.
schema::Tabelle tabelle(int mandant)
{
    return schema::Tabelle {QStringLiteral("Kassenbuch") + QString::number(mandant),
                            {
                                {"Buchungstag", schema::ZEITSTEMPEL},
                                {"Beleg_Nr", "Text(50)"},
                                {"Geschäftsvorfall", "Text(100)"},
                                {"Beleg_Art", "Text(100)"},
                                {"Einnahme_in_Kasse", "CURRENCY"},
                                {"Ausgabe_durch_Kasse", "CURRENCY"},
                                {"Umsatzsteuer", "CURRENCY"},
                                {"MwST_Satz", "DECIMAL(8,2)"},
                                {"STATUS", "Text(20)"},
                                {"Monat", "Text(11)"},
                                {"Jahr", "Text(11)"},
                                {"timestamp1", schema::ZEITSTEMPEL},
                            },
                            {}};
}

void kassenbuch_tabelle_pruefen()
{
    const schema::Tabelle kassenbuch = tabelle(Hauptfenster::AKT_MANDANT_ID);
    ado::Connection verbindung;
    try {
        Public::verbindung_oeffnen(verbindung);
    } catch (const ado::Error &fehler) {
        schema::fehler_zeigen(fehler);
        return;
    }
    try {
        schema::tabelle_pruefen(verbindung, kassenbuch);
        mwst_satz_angleichen(verbindung, kassenbuch);
        verbindung.Close();
    } catch (const ado::Error &fehler) {
        schema::fehler_zeigen(fehler);
    }
}

} // namespace pruef_DB_Kassenbuch
