#include "main/admin/datenbereinigung_lauf.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"

namespace bereinigung {

namespace {

// What "leeren" deletes: the company's rows, the company's own record, or nothing (a table all
// companies share, or one without a company column).
enum class Zeilen { Alle, Firma, Datensatz, Behalten };

struct Tabelle
{
    const char *name;
    Zeilen firmenweise;
};

struct Gruppentabellen
{
    Gruppe gruppe;
    std::vector<Tabelle> tabellen;
};

const std::vector<Gruppentabellen> &gruppentabellen()
{
    static const std::vector<Gruppentabellen> t = {
        {Artikel,
         {{"Artikel", Zeilen::Alle},
          {"Artikel_Angebotpreise", Zeilen::Alle},
          {"Artikel_Bundle_ZUORDNUNGEN", Zeilen::Alle},
          {"Artikel_EINZELNE_SN", Zeilen::Alle},
          {"Artikel_Kategorie", Zeilen::Alle},
          {"Artikel_Kundenpreise", Zeilen::Alle},
          {"Artikel_Lager", Zeilen::Alle},
          {"Bestandsaenderungen", Zeilen::Alle},
          {"Lagerorte", Zeilen::Alle}}},
        {Kunden,
         {{"Kunden", Zeilen::Alle},
          {"Terminkalender", Zeilen::Firma},
          {"bonus", Zeilen::Alle},
          {"Aktion_Status", Zeilen::Firma}}},
        {Verkaeufe,
         {{"Verkauf", Zeilen::Firma},
          {"Rechnung", Zeilen::Firma},
          {"Lieferschein", Zeilen::Firma}}},
        {Angebote,
         {{"Angebote", Zeilen::Firma},
          {"angebote_auftraege", Zeilen::Firma},
          {"Auftraege", Zeilen::Firma}}},
        {Lieferanten, {{"Lieferanten", Zeilen::Alle}}},
        {Bestellungen,
         {{"Bestellung", Zeilen::Firma},
          {"Bestellung_Warteschlange", Zeilen::Firma},
          // No company column: a goods receipt cannot be told to belong to one company.
          {"Wareneingaenge", Zeilen::Behalten}}},
        {Tickets, {{"tickets", Zeilen::Firma}, {"ticket_Bemerkungen", Zeilen::Alle}}},
        {Mitarbeiter,
         {{"Mitarbeiter", Zeilen::Alle}, {"MA_log", Zeilen::Alle}, {"PWs", Zeilen::Alle}}},
        {Firma, {{"Mandanten", Zeilen::Datensatz}, {"Mandanten_Mail_ACCOUNTS", Zeilen::Firma}}},
    };
    return t;
}

} // namespace

std::vector<Gruppenlauf> befehle(const std::vector<Gruppe> &gruppen, Methode methode, int mandant)
{
    std::vector<Gruppenlauf> laeufe;
    for (const Gruppentabellen &g : gruppentabellen()) {
        if (std::find(gruppen.begin(), gruppen.end(), g.gruppe) == gruppen.end())
            continue;
        Gruppenlauf lauf {g.gruppe, {}, {}};
        for (const Tabelle &t : g.tabellen) {
            const QString name = QString::fromLatin1(t.name);
            if (methode == Methode::Loeschen) {
                lauf.befehle.push_back({QStringLiteral("DROP TABLE ") + name, {}});
                continue;
            }
            switch (t.firmenweise) {
            case Zeilen::Firma:
                lauf.befehle.push_back(
                    {QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE Mandant_ID=?"),
                     {mandant}});
                break;
            case Zeilen::Datensatz:
                lauf.befehle.push_back(
                    {QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE ID=?"),
                     {mandant}});
                break;
            case Zeilen::Alle:
            case Zeilen::Behalten:
                lauf.behalten << name;
                break;
            }
        }
        laeufe.push_back(std::move(lauf));
    }
    return laeufe;
}

Ergebnis ausfuehren(const std::vector<Gruppenlauf> &laeufe, Methode methode)
{
    Ergebnis ergebnis;
    const bool in_transaktion = methode == Methode::Leeren || !Public::ist_mysql();
    for (const Gruppenlauf &lauf : laeufe) {
        ergebnis.behalten << lauf.behalten;
        QString fehler;
        try {
            std::unique_ptr<ado::Transaktion> t;
            if (in_transaktion)
                t = Public::transaktion_beginnen();
            for (const Befehl &b : lauf.befehle) {
                fehler = Public::Datenbank_schreiben(b.sql, b.werte);
                if (!fehler.isEmpty()) {
                    fehler = b.sql + QStringLiteral(": ") + fehler;
                    if (t)
                        break;
                }
            }
            if (t && fehler.isEmpty())
                t->Commit();
        } catch (const ado::Error &e) {
            fehler = e.description;
        }
        if (!fehler.isEmpty()) {
            Public::fehler_protokollieren(0, fehler, QStringLiteral("Datenbereinigung"));
            ergebnis.fehler << fehler;
        }
    }
    return ergebnis;
}

QString abschlussmeldung(const Ergebnis &e)
{
    QString text = QStringLiteral("Datenbereinigung wurde abgeschlossen");
    if (!e.behalten.isEmpty())
        text += QStringLiteral("\r\rDiese Tabellen nutzen alle Firmen gemeinsam, sie wurden nicht "
                               "geleert: ")
            + e.behalten.join(QStringLiteral(", "));
    if (!e.fehler.isEmpty())
        text += QStringLiteral("\r\rFolgende Bereiche konnten NICHT bereinigt werden (Details im "
                               "Fehlerprotokoll):\r")
            + e.fehler.join(QLatin1Char('\r'));
    return text;
}

} // namespace bereinigung
