// What a counter sale stores, row by row and column by column: its lines, the customer's last
// prices, the serial numbers left and the heads, each compared with figures the test computes from
// the lines it entered.

#include "tests/main/sales/buchung/buchung_fixture.h"

#include <QTime>

namespace buchungstest {

// Books counter sales through verkauf_abschliessen and reads the tables back as text, once for
// each database kind in Datenbankarten. Each test fills the sale with hinzufuegen, completes it,
// and only then queries, because the expected rows describe the state after booking. zeilen()
// flattens a result into one string per row, and the tests build their expected rows in that same
// form, so a whole table is checked by comparing two string lists. The articles, the customer and
// the stock come from the Ladendaten fixture.
template<typename Art> class VerkaufZeilen : public Ladendaten<Art>
{
protected:
    // Every row of `sql` as text, one column by its kind: 't' text, 'z' whole number, 'g' amount
    // (stored form), 'd' date, 'u' time; NULL as "NULL". Columns joined by "|".
    static QStringList zeilen(const QString &sql, const char *arten)
    {
        QStringList ergebnis;
        // Each call opens its own connection, so the reading does not depend on one a test might
        // hold.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Rows keep the order the query delivers them in. A query that can return several rows
        // therefore needs an ORDER BY, or the list comparison depends on the database.
        for (ado::Recordset rs = v.Execute(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList w;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant x = rs.Fields(i).Value();
                // Tested before the kind, since a conversion would hide it: toLongLong() turns a
                // NULL into 0, which could not be told from a stored 0.
                if (x.isNull()) {
                    w << QStringLiteral("NULL");
                    continue;
                }
                // `arten` must hold one letter for each selected column, in the order of the
                // SELECT.
                switch (arten[i]) {
                case 'z':
                    w << QString::number(x.toLongLong());
                    break;
                case 'g':
                    w << text::Currency::fromVariant(x)->toText();
                    break;
                case 'd':
                    w << x.toDate().toString(Qt::ISODate);
                    break;
                case 'u':
                    // A time column can arrive as a full date and time or as a plain time. Taking
                    // only the time part gives the same text for both.
                    w << (x.typeId() == QMetaType::QDateTime ? x.toDateTime().time() : x.toTime())
                             .toString(QStringLiteral("hh:mm:ss"));
                    break;
                default:
                    w << x.toString();
                }
            }
            // A value containing "|" would read as two columns, so test data has to do without
            // that character.
            ergebnis << w.join(u'|');
        }
        return ergebnis;
    }
};
// The tests run once per type in the list. As the base class depends on that type, its members are
// reachable only through this->.
TYPED_TEST_SUITE(VerkaufZeilen, Datenbankarten, Artname);

// Four lines to Meier: Cola priced gross, the serial-numbered Heft, a free line and Cola again
// priced net at another rate (its last price is the one remembered). The rates' VAT is chosen
// to come out exactly on every line, so the expected totals are plain arithmetic.
TYPED_TEST(VerkaufZeilen, JedeGespeicherteZeileWieBerechnet)
{
    // The clock is pinned so that the stored date and time can be compared as 2027-03-04 and
    // 10:11:12. The lambda holds a copy of the moment, so it does not refer to a local of this
    // test.
    const QDateTime moment(QDate(2027, 3, 4), QTime(10, 11, 12));
    uhr::setzen([moment] { return moment; });
    // Amounts are kept as text and parsed by geld(), so no binary rounding enters the expected
    // figures. `satz` is a whole percentage.
    struct Eingabe
    {
        qint64 artikel;
        const char *menge, *brutto, *netto;
        int satz;
        const char *ean, *nr, *verknr, *name, *h1, *h2, *sn, *lager, *vpe, *einheit;
        const char *ek, *versand, *gebuehr, *provision, *beschaffung, *start;
    };
    // A gross price of "0" marks a line priced from its net price, and article 0 marks a free
    // line. The order matters: the last prices further down are picked by index.
    const Eingabe eingaben[] = {
        {this->cola, "2",    "11.9", "10",    19,    "4001",    "C-1",
         "V-1",      "Cola", "kalt", "Pfand", "",    "Lager 1", "Stück",
         "Flasche",  "4",    "1.5",  "0.3",   "0.2", "0.1",     "1"},
        {this->heft, "1",       "5.95",  "5", 19,  "",  "H-1", "",  "Heft", "", "",
         "SN-7",     "Lager 1", "Stück", "",  "2", "0", "0",   "0", "0",    "0"},
        {0,  "1", "11.9", "10", 19,  "",  "",  "",  "Montage", "vor Ort", "",
         "", "",  "",     "",   "0", "0", "0", "0", "0",       "0"},
        {this->cola, "3",       "0",     "10",      7,   "4001", "C-1", "",  "Cola", "", "",
         "",         "Lager 1", "Stück", "Flasche", "4", "0",    "0",   "0", "0",    "0"},
    };
    // In ten-thousandths.
    const auto z = [](const char *t) {
        return geld(t).tenThousandths();
    };
    // Uses toText() just as kind 'g' in zeilen() does, so both sides write an amount the same way.
    const auto g = [](qint64 zehntausendstel) {
        return text::Currency::fromTenThousandths(zehntausendstel).toText();
    };
    QStringList erwartet;
    for (const Eingabe &e : eingaben) {
        verkauf::TmpZeile t;
        t.art_id = static_cast<qint32>(e.artikel);
        t.menge = geld(e.menge);
        t.vk_brutto = geld(e.brutto);
        t.vk = geld(e.netto);
        t.mwst_satz = text::Currency::fromTenThousandths(qint64(e.satz) * 10000);
        t.ean = QString::fromUtf8(e.ean);
        t.artikel_nr = QString::fromUtf8(e.nr);
        t.verkartikel_nr = QString::fromUtf8(e.verknr);
        t.bezeichnung = QString::fromUtf8(e.name);
        t.hinweis1 = QString::fromUtf8(e.h1);
        t.hinweis2 = QString::fromUtf8(e.h2);
        t.einzelne_sn = QString::fromUtf8(e.sn);
        t.lagerort = QString::fromUtf8(e.lager);
        t.vpe = QString::fromUtf8(e.vpe);
        t.einheit = QString::fromUtf8(e.einheit);
        t.ek = geld(e.ek);
        t.versandkosten = geld(e.versand);
        t.angebotsgebuehr = geld(e.gebuehr);
        t.verkaufsprovision = geld(e.provision);
        t.beschaffungskosten = geld(e.beschaffung);
        t.startpreis = geld(e.start);
        this->hinzufuegen(t);

        // Price and quantity are both in ten-thousandths, so their product has to be divided by
        // 10000 once. First line: 119000 * 20000 / 10000 = 238000, which is 23.8 gross; 238000 *
        // 100 / 119 = 200000, which is 20 net, leaving 3.8 VAT.
        const qint64 menge = z(e.menge);
        qint64 brutto_einzel = z(e.brutto), brutto = 0, netto = 0;
        if (brutto_einzel != 0) {
            brutto = brutto_einzel * menge / 10000;
            netto = brutto * 100 / (100 + e.satz);
        } else {
            // Fourth line: 100000 * 30000 / 10000 = 300000, so 30 net; times 107 / 100 gives 32.1
            // gross and 2.1 VAT. The single gross price was entered as 0 but is expected in the
            // row as 10.7.
            netto = z(e.netto) * menge / 10000;
            brutto = netto * (100 + e.satz) / 100;
            brutto_einzel = z(e.netto) * (100 + e.satz) / 100;
        }
        // The values stand in the order of the SELECT below. A new column needs its value here,
        // its name there and its letter in the kind string, all at the same position.
        erwartet << QStringList {g(menge),
                                 t.ean,
                                 t.artikel_nr,
                                 t.verkartikel_nr,
                                 t.bezeichnung,
                                 t.hinweis1,
                                 t.hinweis2,
                                 QStringLiteral("NULL"),
                                 g(z(e.netto)),
                                 g(brutto_einzel),
                                 g(brutto),
                                 g(netto),
                                 QString::number(e.satz),
                                 g(brutto - netto),
                                 g(z(e.gebuehr)),
                                 g(z(e.provision)),
                                 g(z(e.versand)),
                                 g(z(e.beschaffung)),
                                 g(z(e.start)),
                                 QString::number(this->meier),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("2027-03-04"),
                                 QStringLiteral("10:11:12"),
                                 QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("1"),
                                 QStringLiteral("4"),
                                 QStringLiteral("KASSE_1_MIT_LAN"),
                                 QString::number(e.artikel),
                                 t.einzelne_sn,
                                 t.lagerort,
                                 g(z(e.ek)),
                                 t.vpe,
                                 t.einheit}
                        .join(u'|');
    }
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(this->abschluss());
    // Stops the test here if the sale was refused, as every later comparison would only fail as a
    // consequence; the message gives the reason.
    ASSERT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht) << e.meldung.toStdString();
    EXPECT_EQ(e.zeilen, 4);

    // ORDER BY ID also checks that the lines were stored in the order they were entered.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Menge, EAN, Artikel_Nr, VerkArtikel_Nr, "
                                          "Artikel_Bezeichnung, Artikel_Hinweis1, "
                                          "Artikel_Hinweis2, Int_Art_Art, VK, VK_brutto, "
                                          "VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, "
                                          "Angebotsgebuehr, Verkaufsprovision, Versandkosten, "
                                          "Beschaffungskosten, Startpreis, Kunde_ID, Rechnung_Nr, "
                                          "Lieferschein_Nr, Verkauf_Datum, Verkauf_Zeit, "
                                          "Verkauf_Art, Mandant_ID, Mitarbeiter_ID, Arbeitsplatz, "
                                          "ART_ID, EINZELNE_SN, Lagerort, EK, VPE, Einheit FROM "
                                          "Verkauf ORDER BY ID"),
                           "gtttttttgggggggggggzzzdutzztzttgtt"),
              erwartet);

    // The last price of each article sold, from its last line, as that line held it.
    const auto preis = [&](const Eingabe &x) {
        // The gross price is expected as entered, so Cola's is 0 here, although its row in Verkauf
        // holds the computed 10.7.
        return QStringList {QString::number(x.artikel), QString::number(this->meier), g(z(x.netto)),
                            g(z(x.brutto)), QString::number(x.satz)}
            .join(u'|');
    };
    // Index 3 is the later Cola line, whose net price of 10 at 7 % replaces the first one at 19 %.
    // The free line has no article and must leave no row. The query sorts by article ID, hence the
    // swap when Heft has the lower one.
    QStringList preise = {preis(eingaben[3]), preis(eingaben[1])};
    if (this->heft < this->cola)
        std::swap(preise[0], preise[1]);
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Art_ID, Ku_ID, VK_zuletzt_verwendet, "
                                          "VK_brutto_zuletzt_verwendet, "
                                          "MWsT_Satz_zuletzt_verwendet FROM Artikel_Kundenpreise "
                                          "ORDER BY Art_ID"),
                           "zzggg"),
              preise);

    // SN-7 was sold; O'Neil stays free.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT ARTIKEL_ID, SN FROM Artikel_EINZELNE_SN"), "zt"),
              QStringList {QString::number(this->heft) + QStringLiteral("|O'Neil")});

    // Without a WHERE clause, this also proves that the sale made exactly one invoice. Its date
    // and payment date follow the pinned clock, while the payment target does not.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                                          "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, "
                                          "Zahlung_ZIEL, Zahlung_Art, Bonuspunkte FROM Rechnung"),
                           "zztzdtddtz"),
              QStringList {QString::number(this->meier)
                           + QStringLiteral("|1|OFFEN|1|2027-03-04|GEBUCHT|2027-03-04|2030-01-31|"
                                            "Überweisung|3")});
    // The delivery note has to carry the number of the invoice made with it, here 1.
    EXPECT_EQ(
        this->zeilen(QStringLiteral("SELECT Ku_ID, Mandant_ID, Lieferschein_Nr, Status, "
                                    "Rechnung_Nr, Lieferschein_Datum FROM Lieferschein"),
                     "zzztzd"),
        QStringList {QString::number(this->meier) + QStringLiteral("|1|1|OFFEN|1|2027-03-04")});
}

// The serial numbers of a sale leave the free ones together, as if sold line by line: a number
// named twice, or one gone meanwhile, stops the whole sale with the first number missing, and
// nothing is stored. Older data holding a number twice loses both rows.
TYPED_TEST(VerkaufZeilen, SeriennummernDesGanzenVerkaufs)
{
    const struct
    {
        const char *name;
        QStringList frei; // Heft's numbers before the sale
        QStringList verkauft; // one line of Heft each
        const char *fehlt; // the number the message names; nullptr: booked
    } faelle[] = {
        {"zwei", {"A-1", "A-2", "A-3"}, {"A-3", "A-1"}, nullptr},
        {"doppelt im Bestand", {"A-1", "A-1", "A-2"}, {"A-1"}, nullptr},
        {"zweimal verkauft", {"A-1", "A-2"}, {"A-2", "A-1", "A-2"}, "A-2"},
        {"zweite fehlt", {"A-1", "A-3"}, {"A-1", "A-2", "A-3"}, "A-2"},
        {"Hochkomma", {"O'Neil", "A-1"}, {"O'Neil"}, nullptr},
    };
    // In "zweimal verkauft" the first line uses up the only A-2, so the third finds none. In
    // "zweite fehlt" A-1 is available, yet must still be there afterwards because A-2 is not.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        // The fixture brings serial numbers of its own. They have to go, because the check at the
        // end reads the whole table.
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN"));
        // Quotes are doubled for the SQL literal, so O'Neil is sent as 'O''Neil'. replace()
        // changes its string in place, hence the copy.
        for (const QString &sn : f.frei)
            this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) "
                                            "VALUES (%1, '%2')")
                                 .arg(this->heft)
                                 .arg(QString(sn).replace(u'\'', QStringLiteral("''"))));
        // A line without a serial number goes first, so a refused sale also has an ordinary line
        // that must not be stored.
        this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
        for (const QString &sn : f.verkauft) {
            verkauf::TmpZeile z = this->zeile(this->heft, "1", "2", "1.68");
            z.einzelne_sn = sn;
            this->hinzufuegen(z);
        }
        // Taken after the lines are entered and directly before completing, so that a difference
        // can only come from verkauf_abschliessen.
        const QString vorher = this->stand();
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(this->abschluss());
        QStringList bleibt;
        if (f.fehlt) {
            EXPECT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::fehlgeschlagen);
            EXPECT_EQ(e.meldung,
                      QStringLiteral("Seriennummer ") + QString::fromUtf8(f.fehlt)
                          + QStringLiteral(" ist nicht mehr im Bestand. Der Verkauf wurde nicht "
                                           "gebucht."));
            EXPECT_EQ(this->stand(), vorher);
            bleibt = f.frei;
        } else {
            EXPECT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht);
            // Drops every copy of a sold number: from A-1, A-1, A-2 with A-1 sold, only A-2
            // remains.
            for (const QString &sn : f.frei)
                if (!f.verkauft.contains(sn))
                    bleibt << sn;
        }
        // Sorted to match ORDER BY SN. This sort goes by character code, so new cases should use
        // numbers that the databases order the same way.
        std::sort(bleibt.begin(), bleibt.end());
        EXPECT_EQ(
            this->zeilen(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN ORDER BY SN"), "t"),
            bleibt);
        // Checked for booked and refused sales alike.
        this->bestand_gleich_protokoll();
    }
}

// A sale of more lines than one statement takes: every line stored once, in its order, with its
// own figures.
TYPED_TEST(VerkaufZeilen, LangerVerkaufJedeZeileEinmal)
{
    // Has to stay above the number of lines one statement takes, or the splitting is no longer
    // exercised.
    constexpr int anzahl = 130;
    QStringList erwartet;
    for (int i = 1; i <= anzahl; ++i) {
        // i pieces at 1,19 gross: i × 1,19 gross, i × 1,00 net.
        verkauf::TmpZeile z = this->zeile(i % 2 ? this->cola : 0, "1", "1.19", "1");
        z.menge = text::Currency::fromTenThousandths(qint64(i) * 10000);
        z.bezeichnung = QStringLiteral("Zeile %1").arg(i);
        this->hinzufuegen(z);
        // arg() fills both places marked %1, so i serves as the number in the name and as the
        // quantity.
        erwartet << QStringLiteral("Zeile %1|%1|%2|%3")
                        .arg(i)
                        .arg(text::Currency::fromTenThousandths(qint64(i) * 11900).toText())
                        .arg(i % 2 ? this->cola : 0);
    }
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(this->abschluss());
    ASSERT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht) << e.meldung.toStdString();
    EXPECT_EQ(e.zeilen, anzahl);
    // Even lines are free ones and must come back with article 0, not NULL.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Artikel_Bezeichnung, Menge, VK_GESAMT, ART_ID "
                                          "FROM Verkauf ORDER BY ID"),
                           "tggz"),
              erwartet);
    // Cola sold on every odd line: 1 + 3 + ... + 129 pieces.
    qint64 cola = 0;
    for (int i = 1; i <= anzahl; i += 2)
        cola += i;
    // The 65 odd lines add up to 4225 pieces, so a starting stock of 10 ends at -4215: the sale is
    // booked although it exceeds the stock.
    EXPECT_DOUBLE_EQ(
        this->dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        10.0 - double(cola));
    this->bestand_gleich_protokoll();
}

} // namespace buchungstest
