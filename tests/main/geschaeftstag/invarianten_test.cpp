// The day's rules over a few rows and reports made for them, on both kinds of database: each
// rule expects what the operations reported, by its own arithmetic. The figures are worked out
// by hand.

#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/geschaeftstag/invarianten.h"

#include <gtest/gtest.h>

namespace {

using namespace geschaeftstag;

template<typename Art> class Invarianten : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen = pruef_DB_Rechnung::tabellen();
        tabellen << pruef_DB_Verkauf::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
    }

    void rechnung(qint64 nr, const char *zahlung_status, const char *zahlung_art)
    {
        this->zeile_einfuegen(QStringLiteral("Rechnung"),
                              {QStringLiteral("Mandant_ID"), QStringLiteral("Rechnung_Nr"),
                               QStringLiteral("Status"), QStringLiteral("Zahlung_Status"),
                               QStringLiteral("Zahlung_Art")},
                              {1, nr, QStringLiteral("OFFEN"), QLatin1String(zahlung_status),
                               QLatin1String(zahlung_art)});
    }
    // A line of one piece at 19 % of the sale `tag`.
    void zeile(qint64 nr, const char *tag, const char *brutto, const char *mwst)
    {
        this->zeile_einfuegen(QStringLiteral("Verkauf"),
                              {QStringLiteral("Mandant_ID"), QStringLiteral("Rechnung_Nr"),
                               QStringLiteral("Lieferschein_Nr"), QStringLiteral("Menge"),
                               QStringLiteral("VK_GESAMT"), QStringLiteral("MwST_Satz"),
                               QStringLiteral("MwSt"), QStringLiteral("Artikel_Hinweis2"),
                               QStringLiteral("Verkauf_Art")},
                              {1, nr, nr, 1, geld(brutto), 19, geld(mwst), QLatin1String(tag),
                               QStringLiteral("Verkauf")});
    }
    void eingang(qint64 nr, const char *anlass, const char *brutto, const char *mwst)
    {
        this->zeile_einfuegen(QStringLiteral("Bareingang"),
                              {QStringLiteral("Mandant_ID"), QStringLiteral("Rechnung_Nr"),
                               QStringLiteral("Zeitpunkt"), QStringLiteral("Anlass"),
                               QStringLiteral("Betrag"), QStringLiteral("MwST_Satz"),
                               QStringLiteral("Umsatzsteuer")},
                              {1, nr, QDateTime(QDate(2027, 1, 31), QTime(12, 0)),
                               QLatin1String(anlass), geld(brutto), 19, geld(mwst)});
    }
    static QVariant geld(const char *betrag)
    {
        return QVariant::fromValue(text::Currency::fromText(QLatin1String(betrag)).value());
    }

    // What the rule finds after the workstation reported `zeilen`.
    static QStringList befunde(Regel regel, const QStringList &zeilen)
    {
        Tagesprotokoll p;
        p.lesen(1, zeilen.join(QLatin1Char('\n')).toUtf8());
        const Bestaende start;
        QStringList t;
        for (const Befund &b : Tagespruefung(p, start, 0).pruefen(regel))
            t << b.text;
        return t;
    }
};

TYPED_TEST_SUITE(Invarianten, Datenbankarten, Artname);

// An open invoice paid in cash at the counter (11.90), 5.95 added from the journal, then the
// first sale's line deleted (11.90 paid back): the invoice keeps the cash of the added lines,
// though only their lines are left in it.
TYPED_TEST(Invarianten, BarBezahlteRechnungBehaeltIhrBarNachDemLoeschenDesVerkaufs)
{
    const QStringList tag = {
        QStringLiteral("plan T1 1 1 119000"),
        QStringLiteral("primaer T1 190000:119000"),
        QStringLiteral("beleg T1 Verkauf"),
        QStringLiteral("kassiert T1 BAR 119000 0"),
        QStringLiteral("gebucht T1 1 20"),
        QStringLiteral("plan T2 1 1 59500"),
        QStringLiteral("primaer T2 190000:59500"),
        QStringLiteral("beleg T2 Nachtrag"),
        QStringLiteral("gebucht T2 1 20"),
        QStringLiteral("vorgang 1 3 journal"),
        QStringLiteral("vorhaben zeile_weg:1 geloescht T1 1 190000:-119000 -"),
        QStringLiteral("ausgang gebucht"),
    };
    this->rechnung(20, "GEBUCHT", "BAR");
    this->zeile(20, "T2", "5.95", "0.95");
    this->eingang(20, "Verkauf", "11.90", "1.90");
    this->eingang(20, "Korrektur", "-11.90", "-1.90");
    // Had the added lines taken nothing, the day would say so.
    EXPECT_EQ(this->befunde(Regel::bareingang, tag),
              QStringList {QStringLiteral("Mandant 1 Rechnung 20: bar eingegangen 0, soll 5.95")});
    this->eingang(20, "Verkauf", "5.95", "0.95");
    EXPECT_EQ(this->befunde(Regel::bareingang, tag), QStringList());
}

// A counter sale of two articles with a discount each (4 lines, invoice 20, 23.80 - 2 x 1.79),
// whose two article lines two workstations deleted at once from the journal: the discount
// lines, which carry no tag, are left at the invoice, and that is what the day did. Had a
// discount line gone too, the sale would not be whole.
TYPED_TEST(Invarianten, VerkaufMitNurNochSeinenRabattzeilenIstGanz)
{
    const QStringList tag = {
        QStringLiteral("plan T1 1 4 202200"),
        QStringLiteral("beleg T1 Verkauf"),
        QStringLiteral("gebucht T1 1 20"),
        QStringLiteral("vorgang 2 5 journal"),
        QStringLiteral("vorhaben zeile_weg:1 geloescht T1 1 190000:-119000 -"),
        QStringLiteral("ausgang gebucht"),
        QStringLiteral("vorgang 4 7 journal"),
        QStringLiteral("vorhaben zeile_weg:3 geloescht T1 3 190000:-119000 -"),
        QStringLiteral("ausgang gebucht"),
    };
    this->rechnung(20, "OFFEN", "Überweisung");
    this->zeile(20, "", "-1.79", "-0.29");
    EXPECT_EQ(this->befunde(Regel::ganze_verkaeufe, tag),
              QStringList {QStringLiteral("Verkauf T1 als gebucht gemeldet (Nummer 20), fehlt")});
    this->zeile(20, "", "-1.79", "-0.29");
    EXPECT_EQ(this->befunde(Regel::ganze_verkaeufe, tag), QStringList());
}

} // namespace
