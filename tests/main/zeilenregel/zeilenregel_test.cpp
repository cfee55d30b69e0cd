// The same sale lines booked through every window that books them must be stored with the same
// figures: the till, the counter sale, a quote and its conversion into an invoice, and the
// quantity changed afterwards in an open invoice. The expected figures are worked out by hand
// from the prices (the comments show the steps); none comes from the program's line rule.

#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/rechnung_daten.h"
#include "main/documents/rechnung_posten.h"
#include "main/sales/angebot_daten.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/till/kasse_buchung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/ado/qt_print.h"

#include <gtest/gtest.h>
#include <vector>

namespace zeilenregel_test {

using posten::Basis;
using text::Currency;

// One sale line: quantity and unit price as the shop set them (German), which side the price
// is, the rate, and the stored figures worked out by hand.
struct Posten
{
    const char *menge;
    const char *preis;
    Basis basis;
    int satz;
    const char *brutto, *netto, *mwst;
};

// The sums of one rate over its stored lines.
struct Satzsumme
{
    int satz;
    const char *brutto, *netto, *mwst;
};

struct Fall
{
    const char *name;
    bool mwst_auf_gesamtpreis;
    std::vector<Posten> zeilen;
    std::vector<Satzsumme> saetze;
    // The position edit: the counter sale books line `geaendert` with quantity `gebucht`, the
    // open invoice's line then gets its quantity of the table.
    int geaendert;
    const char *gebucht;
};

Currency geld(const char *deutsch)
{
    return Currency::fromGermanText(QString::fromUtf8(deutsch)).value();
}

posten::Dezimal menge(const char *deutsch)
{
    return *posten::Dezimal::lesen(QString::fromUtf8(deutsch));
}

// A stored amount as the table writes it ("23,97"); one with more than cents shows all of it.
QString betrag(const Currency &c)
{
    return c.rounded(2) == c ? c.toGermanText(2, false) : c.toText();
}

QString figuren(const char *brutto, const char *netto, const char *mwst)
{
    return QString::fromUtf8(brutto) + u' ' + QString::fromUtf8(netto) + u' '
        + QString::fromUtf8(mwst);
}

// What a path left: each line's gross, net and VAT in the lines' order, and per rate the sums
// of its lines.
struct Gespeichert
{
    QStringList zeilen;
    QStringList saetze;
};

Gespeichert erwartet(const Fall &f)
{
    Gespeichert g;
    for (const Posten &p : f.zeilen)
        g.zeilen << figuren(p.brutto, p.netto, p.mwst);
    for (const Satzsumme &s : f.saetze)
        g.saetze << QString::number(s.satz) + QStringLiteral(" %: ")
                + figuren(s.brutto, s.netto, s.mwst);
    return g;
}

template<typename Art> class Zeilenregel : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_angebote_auftraege::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Public::buchungsschluessel_einrichten();
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1000, "
                                        "'Schnellkunde')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1001, 'Meier')"));
        kunde =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toLongLong();
    }
    void TearDown() override
    {
        Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = lagerverkauf_;
        Public::MwSt_Summe_Gesamtpreis_Kasse = kasse_;
        uhr::setzen({});
        ArtTestdatenbank<Art>::TearDown();
    }

    // The stored lines of `tabelle` where `nummernspalte` is `nummer`, in their order.
    static Gespeichert lesen(const QString &tabelle, const QString &nummernspalte, qint64 nummer)
    {
        Gespeichert g;
        std::map<qint64, std::array<Currency, 3>> saetze;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT VK_GESAMT, VK_GESAMT_netto, "
                                                          "MwSt, MwST_Satz FROM ")
                                               + tabelle + QStringLiteral(" WHERE ") + nummernspalte
                                               + QStringLiteral(" = ? AND Mandant_ID = 1 ORDER "
                                                                "BY ID"),
                                           {nummer});
             !rs.Eof(); rs.MoveNext()) {
            std::array<Currency, 3> z;
            for (int i = 0; i < 3; ++i)
                z[std::size_t(i)] = Currency::fromVariant(rs.Fields(i).Value()).value();
            g.zeilen << betrag(z[0]) + u' ' + betrag(z[1]) + u' ' + betrag(z[2]);
            const Currency satz = Currency::fromVariant(rs.Fields(3).Value()).value();
            auto &summe = saetze[satz.tenThousandths()];
            for (std::size_t i = 0; i < 3; ++i)
                summe[i] += z[i];
        }
        v.Close();
        for (const auto &[satz, s] : saetze)
            g.saetze << Currency::fromTenThousandths(satz).toText() + QStringLiteral(" %: ")
                    + betrag(s[0]) + u' ' + betrag(s[1]) + u' ' + betrag(s[2]);
        return g;
    }
    static QVector<qint64> zeilen_ids(qint64 rechnung_nr)
    {
        QVector<qint64> ids;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID FROM Verkauf WHERE "
                                                          "Rechnung_Nr = ? AND Mandant_ID = 1 "
                                                          "ORDER BY ID"),
                                           {rechnung_nr});
             !rs.Eof(); rs.MoveNext())
            ids << rs.Fields(0).Value().toLongLong();
        v.Close();
        return ids;
    }
    static Gespeichert verkauf(qint64 rechnung_nr)
    {
        return lesen(QStringLiteral("Verkauf"), QStringLiteral("Rechnung_Nr"), rechnung_nr);
    }

    // --- The paths ------------------------------------------------------------------------

    // The till: the sale paid by card, the lines without articles.
    qint64 kasse(const Fall &f) const
    {
        kasse::Buchung b;
        for (const Posten &p : f.zeilen) {
            kasse::Zeile z;
            z[kasse::sp_Artikel] = QString::fromUtf8(p.preis);
            z[kasse::sp_Verkaufsart] = QStringLiteral("Barverkauf");
            b.zeilen << z;
            posten::Zeile w;
            w.menge = menge(p.menge);
            w.preis = geld(p.preis);
            w.basis = p.basis;
            w.satz = posten::Dezimal::ganz(p.satz);
            b.werte << w;
        }
        b.mwst_auf_gesamtpreis = f.mwst_auf_gesamtpreis;
        b.mandant = 1;
        b.kunde = kunde;
        b.datum = QDate(2026, 12, 17);
        b.zeit = QTime(9, 30);
        b.schluessel = Public::buchungsschluessel_neu();
        b.zahlung.art = QStringLiteral("EC");
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        EXPECT_TRUE(e.gebucht) << e.meldung.toStdString();
        return e.rechnung_nr;
    }

    // The counter sale, as an open invoice; line `anders` (-1: none) with quantity `gebucht`.
    // A gross price comes with its net unit price to four places, as the window shows it; a net
    // price has no gross one.
    qint64 lagerverkauf(const Fall &f, int anders = -1, const char *gebucht = nullptr) const
    {
        const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
        EXPECT_TRUE(tabelle.has_value());
        if (!tabelle)
            return 0;
        for (int i = 0; i < int(f.zeilen.size()); ++i) {
            const Posten &p = f.zeilen.at(std::size_t(i));
            verkauf::TmpZeile z;
            z.bezeichnung = QString::fromUtf8(p.preis);
            z.menge = menge(i == anders ? gebucht : p.menge).als_currency();
            z.mwst_satz = Currency::fromTenThousandths(p.satz * Currency::Scale);
            if (p.basis == Basis::brutto) {
                z.vk_brutto = geld(p.preis);
                z.vk = netto_einzeln(p);
            } else {
                z.vk = geld(p.preis);
            }
            z.vpe.clear();
            verkauf::zeile_einfuegen(*tabelle, z);
        }
        verkauf::Verkaufsabschluss a;
        a.tmp_tabelle = *tabelle;
        a.schluessel = Public::buchungsschluessel_neu();
        a.verkauf_art = QStringLiteral("Lagerverkauf");
        a.kunden_id = kunde;
        a.mandant = 1;
        a.arbeitsplatz = QStringLiteral("KASSE_1");
        a.zahlungsziel = QDate(2027, 1, 31);
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht)
            << e.meldung.toStdString();
        return e.rechnung_nr;
    }

    // The quote `nummer` with the lines, each one added as the article search adds it.
    void angebot(const Fall &f, qint64 nummer) const
    {
        this->ausfuehren(QStringLiteral("INSERT INTO angebote_auftraege (Angebot_Nr, Ku_ID, "
                                        "Status, Mandant_ID) VALUES (%1, %2, 'ERSTELLT', 1)")
                             .arg(nummer)
                             .arg(kunde));
        for (const Posten &p : f.zeilen) {
            angebote::NeueZeile n;
            n.ansicht = *angebote::ansicht_aus(QStringLiteral("Angebote"));
            n.nummer = nummer;
            n.mandant = 1;
            n.kunde = kunde;
            n.zeile.zeile.menge = menge(p.menge);
            n.zeile.zeile.preis = geld(p.preis);
            n.zeile.zeile.basis = p.basis;
            n.zeile.zeile.satz = posten::Dezimal::ganz(p.satz);
            n.zeile.Artikel_Bezeichnung = QString::fromUtf8(p.preis);
            n.zeile.zeitpunkt = QDateTime(QDate(2026, 12, 17), QTime(9, 30));
            n.zeile.Mandant_ID = 1;
            n.zeile.Arbeitsplatz = QStringLiteral("KASSE_1");
            const angebote::Ergebnis e = angebote::zeile_einfuegen(n);
            EXPECT_TRUE(e.ok) << e.meldung.toStdString();
        }
    }
    qint64 umwandeln(qint64 nummer) const
    {
        angebote::Umwandlung u;
        u.ansicht = *angebote::ansicht_aus(QStringLiteral("Angebote"));
        u.nummer = nummer;
        u.mandant = 1;
        u.kunde = kunde;
        u.arbeitsplatz = QStringLiteral("KASSE_1");
        u.bonuspunkte = QStringLiteral("0");
        u.zahlung_art = QStringLiteral("Überweisung");
        u.schluessel = Public::buchungsschluessel_neu();
        const angebote::Umwandlungsergebnis e = angebote::umwandeln(u);
        EXPECT_TRUE(e.ok) << e.meldung.toStdString();
        return e.rechnung_nr;
    }

    // The net unit price of a gross one to four places, half away from zero, by hand.
    static Currency netto_einzeln(const Posten &p)
    {
        const qint64 brutto = geld(p.preis).tenThousandths();
        const qint64 nenner = 100 + p.satz;
        const qint64 z = brutto * 100;
        const qint64 q = z / nenner;
        const qint64 r = z % nenner;
        return Currency::fromTenThousandths(
            q + (2 * (r < 0 ? -r : r) >= nenner ? (z < 0 ? -1 : 1) : 0));
    }

    qint64 kunde = 0;

private:
    double lagerverkauf_ = Public::MwSt_Summe_Gesamtpreis_Lagerverkauf;
    double kasse_ = Public::MwSt_Summe_Gesamtpreis_Kasse;
};

TYPED_TEST_SUITE(Zeilenregel, Datenbankarten, Artname);

// Per rate the VAT is computed once from the rate's total and shared out over its lines: each
// line's exact share rounded down, the cents still missing to the largest remainders. Without
// "MwSt auf Gesamtpreis" the gross line total is primary (net = gross / (1 + rate)), with it the
// net one (gross = net × (1 + rate)).
const std::vector<Fall> &faelle()
{
    static const std::vector<Fall> f = {
        // Gross primary. 19 %: 23,97 + 0,99 = 24,96; / 1,19 = 20,9748: net 20,97, VAT 3,99;
        // shares 23,97 × 19 / 119 = 3,8271 and 0,99 × 19 / 119 = 0,1581, 3,82 + 0,15 and two
        // cents missing: 3,83 and 0,16. 7 %: 0,375 × 12,90 = 4,8375: 4,84; 4,84 + 1,15 = 5,99;
        // / 1,07 = 5,5981: net 5,60, VAT 0,39; shares 0,3166 and 0,0752: 0,31 + 0,07, the cent
        // missing to the larger remainder: 0,32 (each line alone: 0,32 + 0,08 = 0,40).
        {"Bruttopreise",
         false,
         {{"3", "7,99", Basis::brutto, 19, "23,97", "20,14", "3,83"},
          {"0,375", "12,90", Basis::brutto, 7, "4,84", "4,52", "0,32"},
          {"1", "0,99", Basis::brutto, 19, "0,99", "0,83", "0,16"},
          {"1", "1,15", Basis::brutto, 7, "1,15", "1,08", "0,07"}},
         {{7, "5,99", "5,60", "0,39"}, {19, "24,96", "20,97", "3,99"}},
         1,
         "1"},
        // Net primary from gross prices. 19 %: 23,97 / 1,19 = 20,1428: 20,14; 0,99 / 1,19 =
        // 0,8319: 0,83; 20,97 × 1,19 = 24,9543: gross 24,95, VAT 3,98; shares 20,14 × 0,19 =
        // 3,8266 and 0,83 × 0,19 = 0,1577: 3,82 + 0,15 and the cent to 0,1577: 3,82, 0,16
        // (each line alone: 3,83 + 0,16 = 3,99). 7 %: 4,8375 / 1,07 = 4,5210: 4,52; 1,15 / 1,07
        // = 1,0748: 1,07; 5,59 × 1,07 = 5,9813: 5,98, VAT 0,39; shares 0,3164 and 0,0749: 0,32
        // and 0,07.
        {"Bruttopreise, MwSt auf Gesamtpreis",
         true,
         {{"3", "7,99", Basis::brutto, 19, "23,96", "20,14", "3,82"},
          {"0,375", "12,90", Basis::brutto, 7, "4,84", "4,52", "0,32"},
          {"1", "0,99", Basis::brutto, 19, "0,99", "0,83", "0,16"},
          {"1", "1,15", Basis::brutto, 7, "1,14", "1,07", "0,07"}},
         {{7, "5,98", "5,59", "0,39"}, {19, "24,95", "20,97", "3,98"}},
         0,
         "1"},
        // A return, gross primary. 19 %: 23,97 - 1,15 = 22,82; / 1,19 = 19,1765: net 19,18, VAT
        // 3,64; shares 3,8271 and -1,15 × 19 / 119 = -0,1836 rounded down: 3,82 and -0,19, the
        // cent missing to the larger remainder: 3,83. 7 %: 4,84 + 0,99 = 5,83; / 1,07 = 5,4486:
        // 5,45, VAT 0,38; shares 0,3166 and 0,0648: 0,31 + 0,06, the cent to the first: 0,32.
        {"Rücknahme",
         false,
         {{"3", "7,99", Basis::brutto, 19, "23,97", "20,14", "3,83"},
          {"-1", "1,15", Basis::brutto, 19, "-1,15", "-0,96", "-0,19"},
          {"0,375", "12,90", Basis::brutto, 7, "4,84", "4,52", "0,32"},
          {"1", "0,99", Basis::brutto, 7, "0,99", "0,93", "0,06"}},
         {{7, "5,83", "5,45", "0,38"}, {19, "22,82", "19,18", "3,64"}},
         1,
         "-2"},
        // A return, net primary. 19 %: 20,14 and -1,15 / 1,19 = -0,9664: -0,97; 19,17 × 1,19 =
        // 22,8123: gross 22,81, VAT 3,64; shares 3,8266 and -0,1843 rounded down: 3,82 and
        // -0,19, the cent to the first. 7 %: 4,52 and 0,99 / 1,07 = 0,9252: 0,93; 5,45 × 1,07 =
        // 5,8315: 5,83, VAT 0,38; shares 0,3164 and 0,0651: 0,32 and 0,06.
        {"Rücknahme, MwSt auf Gesamtpreis",
         true,
         {{"3", "7,99", Basis::brutto, 19, "23,97", "20,14", "3,83"},
          {"-1", "1,15", Basis::brutto, 19, "-1,16", "-0,97", "-0,19"},
          {"0,375", "12,90", Basis::brutto, 7, "4,84", "4,52", "0,32"},
          {"1", "0,99", Basis::brutto, 7, "0,99", "0,93", "0,06"}},
         {{7, "5,83", "5,45", "0,38"}, {19, "22,81", "19,17", "3,64"}},
         2,
         "1"},
        // Net prices, net primary. 19 %: 23,97 + 0,99 = 24,96; × 1,19 = 29,7024: 29,70, VAT
        // 4,74; shares 4,5543 and 0,1881: 4,55 + 0,18, the cent to 0,1881: 0,19. 7 %: 0,375 ×
        // 12,90 = 4,8375: 4,84; 4,84 + 1,15 = 5,99; × 1,07 = 6,4093: 6,41, VAT 0,42; shares
        // 0,3388 and 0,0805: 0,34 and 0,08.
        {"Nettopreise, MwSt auf Gesamtpreis",
         true,
         {{"3", "7,99", Basis::netto, 19, "28,52", "23,97", "4,55"},
          {"0,375", "12,90", Basis::netto, 7, "5,18", "4,84", "0,34"},
          {"1", "0,99", Basis::netto, 19, "1,18", "0,99", "0,19"},
          {"1", "1,15", Basis::netto, 7, "1,23", "1,15", "0,08"}},
         {{7, "6,41", "5,99", "0,42"}, {19, "29,70", "24,96", "4,74"}},
         0,
         "1"},
        // Net prices, gross primary. 3 × 7,99 × 1,19 = 28,5243: 28,52; 0,99 × 1,19 = 1,1781:
        // 1,18; 29,70 / 1,19 = 24,9580: net 24,96, VAT 4,74; shares 4,5536 and 0,1884: 4,55 and
        // 0,19. 0,375 × 12,90 × 1,07 = 5,1761: 5,18; 1,15 × 1,07 = 1,2305: 1,23; 6,41 / 1,07 =
        // 5,9907: 5,99, VAT 0,42; shares 0,3389 and 0,0805: 0,34 and 0,08.
        {"Nettopreise",
         false,
         {{"3", "7,99", Basis::netto, 19, "28,52", "23,97", "4,55"},
          {"0,375", "12,90", Basis::netto, 7, "5,18", "4,84", "0,34"},
          {"1", "0,99", Basis::netto, 19, "1,18", "0,99", "0,19"},
          {"1", "1,15", Basis::netto, 7, "1,23", "1,15", "0,08"}},
         {{7, "6,41", "5,99", "0,42"}, {19, "29,70", "24,96", "4,74"}},
         1,
         "1"},
    };
    return f;
}

// Every path stores the lines of each case with the same figures, the hand figures.
TYPED_TEST(Zeilenregel, JederWegSpeichertDieselbenZahlen)
{
    forms::ScriptedDialogs dialoge;
    qint64 angebot_nr = 100;
    for (const Fall &f : faelle()) {
        SCOPED_TRACE(f.name);
        Public::MwSt_Summe_Gesamtpreis_Kasse = f.mwst_auf_gesamtpreis ? 1 : 0;
        Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = f.mwst_auf_gesamtpreis ? 1 : 0;
        const Gespeichert soll = erwartet(f);
        const auto pruefen = [&soll](const char *weg, const Gespeichert &ist) {
            EXPECT_EQ(ist.zeilen, soll.zeilen) << weg;
            EXPECT_EQ(ist.saetze, soll.saetze) << weg;
        };

        pruefen("Kasse", this->verkauf(this->kasse(f)));
        pruefen("Lagerverkauf", this->verkauf(this->lagerverkauf(f)));

        // A quote takes no quantity of 0 or below: a return is no quote.
        bool mit_rueckgabe = false;
        for (const Posten &p : f.zeilen)
            mit_rueckgabe = mit_rueckgabe || QByteArray(p.menge).startsWith('-');
        if (!mit_rueckgabe) {
            this->angebot(f, angebot_nr);
            pruefen(
                "Angebot",
                this->lesen(QStringLiteral("Angebote"), QStringLiteral("Angebot_Nr"), angebot_nr));
            pruefen("Umwandlung", this->verkauf(this->umwandeln(angebot_nr)));
            ++angebot_nr;
        }

        // The open invoice gets the quantity of the table for its line booked otherwise.
        const qint64 offen = this->lagerverkauf(f, f.geaendert, f.gebucht);
        const qint64 posten_id = this->zeilen_ids(offen).value(f.geaendert);
        const belege::Postenergebnis r = belege::posten_aendern(
            belege::rechnungen(), offen, 1, posten_id, QStringLiteral("Menge"),
            QString::fromUtf8(f.zeilen.at(std::size_t(f.geaendert)).menge));
        EXPECT_TRUE(r.ok()) << r.meldung.toStdString();
        pruefen("Positionsänderung", this->verkauf(offen));
    }
    EXPECT_TRUE(dialoge.verify());
}

} // namespace zeilenregel_test
