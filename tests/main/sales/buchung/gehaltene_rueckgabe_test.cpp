// A return into an invoice held from the journal, and journal deletes that leave a document
// without lines. The cash a case expects is what its operations handed over at the drawer, by the
// test's own figures; the receipts and what a Z closing books of them must be that.

#include "main/core/bareingang.h"
#include "main/core/einstellungen.h"
#include "main/documents/belegzustand.h"
#include "main/documents/rechnung_posten.h"
#include "tests/main/sales/buchung/buchung_fixture.h"

namespace buchungstest {

template<typename Art> class GehalteneRechnung : public Ladendaten<Art>
{
protected:
    // The sum of `sql`'s single amount, 0 for none.
    static text::Currency summe(const QString &sql)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(sql);
        return rs.Eof() || rs.Fields(0).Value().isNull()
            ? text::Currency()
            : text::Currency::fromVariant(rs.Fields(0).Value()).value();
    }

    // What the next Z closing takes into the cash book: the receipts none booked yet.
    text::Currency kassenbuch_buchen()
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        text::Currency s;
        for (const bareingang::Anteil &a : bareingang::abrechnen(v, 1, ++zbon_))
            s += a.brutto;
        return s;
    }

    // The first line of article `artikel` in invoice `rechnung`, deleted in the journal.
    belege::Postenergebnis journal_loeschen(qint64 rechnung, qint64 artikel)
    {
        const qint64 zeile = this->zahl(QStringLiteral("SELECT MIN(ID) FROM Verkauf WHERE "
                                                       "Rechnung_Nr = %1 AND ART_ID = %2")
                                            .arg(rechnung)
                                            .arg(artikel));
        return belege::verkaufszeile_loeschen(belege::rechnungen(), rechnung, 1, zeile);
    }

    qint64 zbon_ = 0;
};
TYPED_TEST_SUITE(GehalteneRechnung, Datenbankarten, Artname);

using Ausgang = verkauf::Abschlussergebnis::Ausgang;

// The return's page decides how the money goes back, in cash only for "BAR", whatever the held
// invoice was paid with; afterwards the cash follows the lines of each: more lines added from the
// return's journal row and a correction of the sale's line move cash only when the invoice was
// paid in cash, the return undone takes back only what went in cash.
TYPED_TEST(GehalteneRechnung, RueckgabeZahltWieIhreSeiteZeigt)
{
    struct Fall
    {
        const char *zahlung_status, *zahlung_art; // of the sale, its invoice held
        const char *rueckzahlung; // the return's page
    };
    const Fall faelle[] = {
        {"GEBUCHT", "EC", "BAR"}, // 10,00 out of the drawer: its receipt
        {"GEBUCHT", "BAR", "Überweisung"}, // nothing left the drawer: no receipt
        {"GEBUCHT", "BAR", "BAR"},
        {"OFFEN", "BAR", "BAR"}, // not paid yet, its money given back all the same
        {"OFFEN", "BAR", "EC"},
        {"GEBUCHT", "Überweisung", "EC"},
    };
    const text::Currency cola_preis = geld("11.9"), zurueck = geld("10");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.zahlung_status) + " " + f.zahlung_art + ", zurück "
                     + f.rueckzahlung);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        this->kassenbuch_buchen();
        text::Currency schublade, kassenbuch;
        const auto pruefen = [&](const char *schritt) {
            SCOPED_TRACE(schritt);
            EXPECT_EQ(this->summe(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang")).toText(),
                      schublade.toText());
            kassenbuch += this->kassenbuch_buchen();
            EXPECT_EQ(kassenbuch.toText(), schublade.toText());
        };
        const bool rechnung_bar = QLatin1String(f.zahlung_status) == QLatin1String("GEBUCHT")
            && QLatin1String(f.zahlung_art) == QLatin1String("BAR");
        const bool rueckgabe_bar = QLatin1String(f.rueckzahlung) == QLatin1String("BAR");

        // The sale: 2 Cola at 11,90, its invoice left open.
        this->hinzufuegen(this->zeile(this->cola, "2", "11.9", "10"));
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.rechnung_status = QStringLiteral("OFFEN");
        a.zahlung_status = QString::fromLatin1(f.zahlung_status);
        a.zahlung_art = QString::fromUtf8(f.zahlung_art);
        const verkauf::Abschlussergebnis verkauf = verkauf::verkauf_abschliessen(a);
        ASSERT_EQ(verkauf.ausgang, Ausgang::gebucht);
        if (rechnung_bar)
            schublade += cola_preis * 2;
        pruefen("Verkauf");

        // "Hinzufügen" in the journal, then "Storno": 1 Heft at 10,00 back, as its page shows;
        // the invoicing box it hides keeps the sale's payment.
        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        this->hinzufuegen(this->zeile(this->heft, "1", "10", "8.4"));
        a = this->abschluss(QStringLiteral("Storno"));
        a.rechnung_nr = verkauf.rechnung_nr;
        a.lieferschein_nr = verkauf.lieferschein_nr;
        a.zahlung_status = QString::fromLatin1(f.zahlung_status);
        a.zahlung_art = QString::fromUtf8(f.rueckzahlung);
        const verkauf::Abschlussergebnis rueckgabe = verkauf::verkauf_abschliessen(a);
        ASSERT_EQ(rueckgabe.ausgang, Ausgang::gebucht);
        EXPECT_EQ(rueckgabe.rechnung_nr, verkauf.rechnung_nr);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = %1")
                                 .arg(verkauf.rechnung_nr)),
                  2);
        if (rueckgabe_bar)
            schublade -= zurueck;
        EXPECT_EQ(this->summe(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE Anlass = "
                                             "'Storno'"))
                      .toText(),
                  (rueckgabe_bar ? -zurueck : text::Currency()).toText());
        pruefen("Rückgabe");

        // "Hinzufügen" on the return's line: 1 Cola more, paid as the invoice is.
        this->tabelle = *verkauf::tmp_tabelle_anlegen();
        this->hinzufuegen(this->zeile(this->cola, "1", "11.9", "10"));
        a = this->abschluss();
        a.rechnung_nr = verkauf.rechnung_nr;
        a.lieferschein_nr = rueckgabe.lieferschein_nr;
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
        if (rechnung_bar)
            schublade += cola_preis;
        pruefen("Nachtrag");

        // The sale's line corrected to 3 Cola.
        const qint64 cola_zeile = this->zahl(
            QStringLiteral("SELECT MIN(ID) FROM Verkauf WHERE ART_ID = %1").arg(this->cola));
        ASSERT_TRUE(belege::posten_aendern(belege::rechnungen(), verkauf.rechnung_nr, 1, cola_zeile,
                                           QStringLiteral("Menge"), QStringLiteral("3"))
                        .ok());
        if (rechnung_bar)
            schublade += cola_preis;
        pruefen("Menge geändert");

        // The return deleted in the journal: what went in cash comes back.
        const belege::Postenergebnis weg = this->journal_loeschen(verkauf.rechnung_nr, this->heft);
        ASSERT_TRUE(weg.ok()) << weg.meldung.toStdString();
        EXPECT_EQ(weg.storniert, 0);
        if (rueckgabe_bar)
            schublade += zurueck;
        pruefen("Rückgabe gelöscht");
        // No delivery note is left without lines.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein l WHERE NOT EXISTS "
                                            "(SELECT 1 FROM Verkauf v WHERE v.Lieferschein_Nr = "
                                            "l.Lieferschein_Nr)")),
                  0);
        this->bestand_gleich_protokoll();
    }
}

// The journal deletes the last line of an open invoice: the invoice is cancelled in the same
// booking, its number kept, what it took in cash paid back and its goods in stock again; its
// delivery note goes. A failure on the way leaves everything as it was.
TYPED_TEST(GehalteneRechnung, LetzteZeileStorniertDieRechnung)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
    // 2 Cola at 11,90, paid in cash, the invoice open; then 1 Heft added from the journal.
    this->hinzufuegen(this->zeile(this->cola, "2", "11.9", "10"));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.rechnung_status = QStringLiteral("OFFEN");
    a.zahlung_art = QStringLiteral("BAR");
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(e.ausgang, Ausgang::gebucht);
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->heft, "1", "2.38", "2"));
    a.tmp_tabelle = this->tabelle;
    a.rechnung_nr = e.rechnung_nr;
    a.lieferschein_nr = e.lieferschein_nr;
    ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang, Ausgang::gebucht);
    const text::Currency genommen = geld("11.9") * 2 + geld("2.38");
    const QString bar = QStringLiteral("SELECT SUM(Betrag) FROM Bareingang");
    ASSERT_EQ(this->summe(bar).toText(), genommen.toText());
    const auto kopf = [&]() -> QString {
        return this->text(QStringLiteral("SELECT Status FROM Rechnung WHERE Rechnung_Nr = %1")
                              .arg(e.rechnung_nr))
            + QLatin1Char(' ')
            + this->text(
                QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Rechnung_Nr = %1")
                    .arg(e.rechnung_nr))
            + QLatin1Char(' ')
            + this->text(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE "
                                        "Lieferschein_Nr = %1")
                             .arg(e.lieferschein_nr));
    };

    // One line of two: the invoice stays open.
    belege::Postenergebnis r = this->journal_loeschen(e.rechnung_nr, this->heft);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.storniert, 0);
    EXPECT_EQ(kopf(), QStringLiteral("OFFEN GEBUCHT 1"));
    EXPECT_EQ(this->summe(bar).toText(), (genommen - geld("2.38")).toText());

    // The last one, failing at the cancellation: nothing changes.
    const auto alles = [&]() -> QString {
        return kopf() + QLatin1Char(' ') + this->summe(bar).toText() + QLatin1Char(' ')
            + this->text(QStringLiteral("SELECT COUNT(*) FROM Verkauf")) + QLatin1Char(' ')
            + this->text(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen"));
    };
    const QString vorher = alles();
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.startsWith(QLatin1String("UPDATE Rechnung SET Status = ?, Zahlung_Status = ?")))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
    });
    r = this->journal_loeschen(e.rechnung_nr, this->cola);
    ado::setExecuteProbe({});
    EXPECT_EQ(r.art, belege::Postenergebnis::Art::fehlgeschlagen);
    EXPECT_EQ(alles(), vorher);

    r = this->journal_loeschen(e.rechnung_nr, this->cola);
    ASSERT_TRUE(r.ok()) << r.meldung.toStdString();
    EXPECT_EQ(r.storniert, e.rechnung_nr);
    EXPECT_EQ(kopf(), QStringLiteral("STORNIERT STORNIERT 0"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 0);
    EXPECT_EQ(this->summe(bar).toText(), text::Currency().toText());
    EXPECT_EQ(
        this->dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        10);
    this->bestand_gleich_protokoll();
    // A cancelled invoice is never printed.
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        EXPECT_EQ(belegzustand::wechseln(v, belegzustand::Art::rechnung, e.rechnung_nr, 1,
                                         belegzustand::Wechsel::erstellen)
                      .art,
                  belegzustand::Ergebnis::Art::abgelehnt);
    }
    EXPECT_EQ(belege::leer_storniert_text(e.rechnung_nr),
              QStringLiteral("Die Position wurde gelöscht. Die Rechnung Nr. %1 hat damit keine "
                             "Position mehr und wurde deshalb storniert; ihre Nummer bleibt als "
                             "stornierte Rechnung erhalten.")
                  .arg(e.rechnung_nr));
}

} // namespace buchungstest
