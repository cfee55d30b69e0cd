#include "main/core/bareingang.h"
#include "main/core/verbindung.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

using bareingang::Anteil;
using text::Currency;

Currency eur(const char *text)
{
    return *Currency::fromText(QString::fromLatin1(text));
}

template<typename DbArt> class Bareingang : public Belegdatenbank<DbArt>
{
public:
    // Invoice 5 of company 1, paid in cash: 19 % lines of 11,90 and 3,57 gross, a 7 % line of
    // 2,14 and one without a rate of 1,00.
    void daten_anlegen() override
    {
        Belegdatenbank<DbArt>::daten_anlegen();
        this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Status, "
                                        "Zahlung_Status, Zahlung_Art) VALUES (5, 1, 'OFFEN', "
                                        "'GEBUCHT', 'BAR')"));
        for (const auto &[brutto, mwst, satz] :
             {std::tuple {"11.90", "1.90", "19"}, std::tuple {"3.57", "0.57", "19"},
              std::tuple {"2.14", "0.14", "7"}})
            this->ausfuehren(
                QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, "
                               "VK_GESAMT, MwSt, MwST_Satz) VALUES (5, 1, %1, %2, "
                               "%3)")
                    .arg(QLatin1String(brutto), QLatin1String(mwst), QLatin1String(satz)));
        this->ausfuehren(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, VK_GESAMT, "
                                        "MwSt) VALUES (5, 1, 1, 0)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, VK_GESAMT, "
                                        "MwSt, MwST_Satz) VALUES (5, 2, 50, 0, 0)"));
    }

    template<typename F> auto mit(F f)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return f(v);
    }
};

TYPED_TEST_SUITE(Bareingang, Datenbankarten, Artname);

// The whole total gives each rate's stored figures; a part is shared by gross, the cents by the
// largest remainder, each share's VAT by the line rule (gross / 1.19 rounded once).
TYPED_TEST(Bareingang, AnteileDerRechnung)
{
    const std::optional<Currency> keiner;
    const Currency s19 = eur("19"), s7 = eur("7");
    const QVector<Anteil> ganz = {
        {keiner, eur("1"), {}}, {s7, eur("2.14"), eur("0.14")}, {s19, eur("15.47"), eur("2.47")}};
    this->mit([&](ado::Connection &v) {
        EXPECT_EQ(bareingang::anteile(v, 1, 5), ganz);
        EXPECT_EQ(bareingang::anteile(v, 1, 5, eur("18.61")), ganz);
        // 10,00 of 18,61 is 0,537 / 1,150 / 8,313: 0,53 / 1,14 / 8,31 and the two missing cents to
        // the largest remainders (7 %, then no rate). VAT: 1,15 - 1,07 and 8,31 - 6,98.
        EXPECT_EQ(bareingang::anteile(v, 1, 5, eur("10")),
                  (QVector<Anteil> {{keiner, eur("0.54"), {}},
                                    {s7, eur("1.15"), eur("0.08")},
                                    {s19, eur("8.31"), eur("1.33")}}));
        EXPECT_TRUE(bareingang::anteile(v, 1, 6).isEmpty());
        // A rate of returns takes its share negative, and the shares add up to the part:
        // invoice 7 holds 19 % for 30,00 and a 7 % return of -10,00; 5,00 of its 20,00.
        for (const auto &[brutto, mwst, satz] :
             {std::tuple {"30", "4.79", "19"}, std::tuple {"-10", "-0.65", "7"}})
            v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, VK_GESAMT, "
                                     "MwSt, MwST_Satz) VALUES (7, 1, %1, %2, %3)")
                          .arg(QLatin1String(brutto), QLatin1String(mwst), QLatin1String(satz)));
        EXPECT_EQ(
            bareingang::anteile(v, 1, 7, eur("5")),
            (QVector<Anteil> {{s7, eur("-2.50"), eur("-0.16")}, {s19, eur("7.50"), eur("1.20")}}));
        return 0;
    });
}

// What was received adds up per invoice; a Z closing takes each row once, its company's only.
TYPED_TEST(Bareingang, ErhaltenUndAbrechnen)
{
    const QDateTime t(QDate(2027, 1, 31), QTime(23, 50));
    this->mit([&](ado::Connection &v) {
        bareingang::buchen(v, 1, 5, bareingang::anteile(v, 1, 5, eur("10")),
                           bareingang::anlass_kredit, t);
        // After the first part, the rest by rate: exactly what the lines hold less what came.
        EXPECT_EQ(bareingang::ausstehend(v, 1, 5),
                  (QVector<Anteil> {{std::nullopt, eur("0.46"), {}},
                                    {eur("7"), eur("0.99"), eur("0.06")},
                                    {eur("19"), eur("7.16"), eur("1.14")}}));
        bareingang::buchen(v, 1, 5, bareingang::anteile(v, 1, 5, eur("8.61")),
                           bareingang::anlass_kredit, t);
        bareingang::buchen(v, 2, 5, bareingang::anteile(v, 2, 5), bareingang::anlass_verkauf, t);
        EXPECT_TRUE(bareingang::ausstehend(v, 1, 5).isEmpty());
        const QVector<Anteil> erhalten = bareingang::erhalten(v, 1, 5);
        Currency summe;
        for (const Anteil &a : erhalten)
            summe += a.brutto;
        EXPECT_EQ(summe, eur("18.61"));
        EXPECT_EQ(bareingang::abrechnen(v, 1, 3), erhalten);
        EXPECT_TRUE(bareingang::abrechnen(v, 1, 4).isEmpty());
        bareingang::buchen(v, 1, 5, bareingang::negiert(erhalten), bareingang::anlass_storno, t);
        EXPECT_EQ(bareingang::abrechnen(v, 1, 4), bareingang::negiert(erhalten));
        EXPECT_EQ(bareingang::abrechnen(v, 2, 4),
                  (QVector<Anteil> {{eur("0"), eur("50"), eur("0")}}));
        return 0;
    });
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE ZBON_Nr IS NULL")),
              0);
}

// What is due in cash follows how each line's money moves: by its delivery note when the note was
// paid itself (a return paid back on a note of its own), else by its invoice, when that is paid
// in cash (the kind confirmed at the payment before the one planned).
TYPED_TEST(Bareingang, AusstehendNachZahlungsartDerZeile)
{
    struct Fall
    {
        const char *status, *art, *bestaetigt; // the invoice's payment; "" for no confirmed kind
        const char *notiz_art; // the return's own note, paid in this kind; "" for no payment
    };
    const Fall faelle[] = {
        {"GEBUCHT", "BAR", "", ""},
        {"GEBUCHT", "BAR", "", "EC"},
        {"GEBUCHT", "EC", "", "BAR"},
        {"OFFEN", "BAR", "", "BAR"},
        {"OFFEN", "BAR", "", ""},
        {"GEBUCHT", "Überweisung", "BAR", ""},
        {"GEBUCHT", "BAR", "Überweisung", ""},
        {"GEBUCHT", " bar ", "", " Bar"},
    };
    const auto bar = [](const char *art) {
        return QString::fromUtf8(art).trimmed().compare(QLatin1String("BAR"), Qt::CaseInsensitive)
            == 0;
    };
    const Currency verkauft = eur("11.90"), zurueck = eur("-2.38");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.status) + " " + f.art + "/" + f.bestaetigt + ", Rückgabe "
                     + f.notiz_art);
        for (const char *sql :
             {"DELETE FROM Rechnung WHERE Rechnung_Nr = 8", "DELETE FROM Lieferschein",
              "DELETE FROM Verkauf WHERE "
              "Rechnung_Nr = 8"})
            this->ausfuehren(QString::fromLatin1(sql));
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Status, "
                                 "Zahlung_Status, Zahlung_Art, Zahlung_Art_bestaetigt) VALUES "
                                 "(8, 1, 'OFFEN', ?, ?, ?)"),
                  {QString::fromLatin1(f.status), QString::fromUtf8(f.art),
                   *f.bestaetigt ? QVariant(QString::fromUtf8(f.bestaetigt)) : QVariant()});
        v.Execute(QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Mandant_ID, "
                                 "Rechnung_Nr) VALUES (1, 1, 8)"));
        v.Execute(QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Mandant_ID, "
                                 "Rechnung_Nr, Zahlung_Status, Zahlung_Art) VALUES (2, 1, 8, ?, "
                                 "?)"),
                  {*f.notiz_art ? QVariant(QStringLiteral("GEBUCHT")) : QVariant(),
                   *f.notiz_art ? QVariant(QString::fromUtf8(f.notiz_art)) : QVariant()});
        for (const auto &[lieferschein, brutto, mwst] :
             {std::tuple {1, "11.90", "1.90"}, std::tuple {2, "-2.38", "-0.38"}})
            v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, "
                                     "Mandant_ID, VK_GESAMT, MwSt, MwST_Satz) VALUES (8, %1, 1, "
                                     "%2, %3, 19)")
                          .arg(lieferschein)
                          .arg(QLatin1String(brutto), QLatin1String(mwst)));
        const bool rechnung_bar = QLatin1String(f.status) == QLatin1String("GEBUCHT")
            && bar(*f.bestaetigt ? f.bestaetigt : f.art);
        Currency soll;
        if (rechnung_bar)
            soll += verkauft;
        if (*f.notiz_art ? bar(f.notiz_art) : rechnung_bar)
            soll += zurueck;
        Currency ist;
        for (const Anteil &a : bareingang::ausstehend(v, 1, 8))
            ist += a.brutto;
        EXPECT_EQ(ist.toText(), soll.toText());
    }
}

} // namespace rechnungtest
