/*
 * Tests the queue of labels and parcel slips in the table Druckausgabe, once for each database
 * kind. Orders enter it directly or from a list of customers, are listed through a filter by type,
 * name and printed state, and leave it by being marked or deleted. The tests look at the outcome
 * through the same list query the view uses. The customers in the fixture have gaps in their
 * addresses on purpose, so that the rules for missing parts can be checked.
 */
#include "main/core/datenbank.h"
#include "main/labels/druckausgabe.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/connection.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

namespace druckausgabe_test {

// The base class depends on the template parameter, which is why the tests reach inherited members
// through this->.
template<typename Art> class Druckausgabe : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Druckausgabe::tabellen()));
        pruef_DB_Kunden::kunden_tabellen_pruefen();
        // Name, second name, street, postcode, town, delivery name.
        kunde("Anna", "Bau GmbH", "Weg 1", "12345", "Ulm", "Lager Anna");
        // The gaps differ: Bert has a town without a postcode, Cora a postcode without a town.
        kunde("Bert", nullptr, "Gasse 2", nullptr, "Bonn", nullptr);
        kunde("Cora", nullptr, "Hof 3", "54321", nullptr, nullptr);
        // The first ID is read instead of assumed. The tests count on from it, so the three
        // customers have to be inserted in this order without others between them.
        erster =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Kunden")).toLongLong();
    }
    void kunde(const char *name, const char *name2, const char *strasse, const char *plz,
               const char *ort, const char *liefer)
    {
        // A null pointer becomes an invalid QVariant, which stores NULL; an empty string would be
        // a different value in the table.
        const auto w = [](const char *t) {
            return t ? QVariant(QString::fromUtf8(t)) : QVariant();
        };
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Kunden (Name, Name2, Strasse, PLZ, Ort, "
                                     "Name_Liefer_Adr) VALUES (?, ?, ?, ?, ?, ?)"),
                      {w(name), w(name2), w(strasse), w(plz), w(ort), w(liefer)}),
                  QString());
    }
    // The names of the rows the view lists, in its order.
    static QStringList gelistet(const etiketten::Listenfilter &f)
    {
        QString sql = etiketten::liste(f).sql;
        Public::Datenbank_Multi_Abfrage(sql, etiketten::liste(f).werte);
        QStringList namen;
        // The result sits in a recordset shared by the whole program, so the names are copied out
        // before another query can replace it. Field 2, counted from 0, is the recipient's name.
        for (ado::Recordset &r = Public::Multi_Abfrage_Recordset; !r.Eof(); r.MoveNext())
            namen << r.Fields(2).Value().toString();
        return namen;
    }
    // Looks the row up by name, so a test must not queue the same name twice.
    static qint64 id_von(const char *name)
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT ID FROM Druckausgabe WHERE Empfaenger_Name1 = ?"),
                   {QString::fromUtf8(name)})
            .toLongLong();
    }
    qint64 erster = 0;
};

TYPED_TEST_SUITE(Druckausgabe, Datenbankarten, Artname);

TYPED_TEST(Druckausgabe, AnsichtenFilterMarkierenUndLoeschen)
{
    using etiketten::Listenfilter;
    // The apostrophe in O'Brien would end a string literal in SQL, so this name shows that
    // inserting and filtering treat it as a value.
    for (const auto &[art, name] : {std::pair {"HERMES_PAKET", "O'Brien"},
                                    {"PAKETERIA", "Ede"},
                                    {"HERMES_PAKET", "Fritz Klein"}})
        ASSERT_EQ(etiketten::auftrag_anlegen(QString::fromUtf8(art), {QString::fromUtf8(name)}),
                  QString());
    // Written past auftrag_anlegen() to get an empty status, which is neither prepared nor
    // printed.
    this->ausfuehren(QStringLiteral("INSERT INTO Druckausgabe (Druckart, Empfaenger_Name1, "
                                    "STATUS) VALUES ('PAKETERIA', 'Ohne Status', '')"));
    // An empty filter lists the prepared rows of all types in the order they were queued.
    EXPECT_EQ(this->gelistet({}), QStringList({"O'Brien", "Ede", "Fritz Klein"}));
    EXPECT_EQ(this->gelistet({QStringLiteral("HERMES_PAKET")}),
              QStringList({"O'Brien", "Fritz Klein"}));
    // The name filter compares the whole name: "Fritz" does not find "Fritz Klein".
    EXPECT_EQ(this->gelistet({{}, QStringLiteral("Fritz")}), QStringList());
    EXPECT_EQ(this->gelistet({{}, QStringLiteral("O'Brien")}), QStringList({"O'Brien"}));

    // Marking needs the row's type.
    const qint64 obrien = this->id_von("O'Brien");
    // With the wrong type no row fits. That is not an error, so the result is an empty text and
    // nothing is marked.
    EXPECT_EQ(etiketten::als_gedruckt_markieren(QStringLiteral("PAKETERIA"), obrien), QString());
    EXPECT_EQ(this->gelistet({{}, {}, true}), QStringList());
    EXPECT_EQ(etiketten::als_gedruckt_markieren(QStringLiteral("HERMES_PAKET"), obrien), QString());
    EXPECT_EQ(this->gelistet({{}, {}, true}), QStringList({"O'Brien"}));
    EXPECT_EQ(this->gelistet({}), QStringList({"Ede", "Fritz Klein"}));

    // Deleting the printed view keeps the prepared rows; deleting a type's view keeps others.
    EXPECT_EQ(etiketten::ansicht_loeschen({}, true), QString());
    EXPECT_EQ(this->gelistet({{}, {}, true}), QStringList());
    // Takes 'Ede' but not 'Ohne Status', which has the same type and no prepared status; it is the
    // one row counted at the end.
    EXPECT_EQ(etiketten::ansicht_loeschen(QStringLiteral("PAKETERIA"), false), QString());
    EXPECT_EQ(this->gelistet({}), QStringList({"Fritz Klein"}));
    EXPECT_EQ(etiketten::auftrag_loeschen(this->id_von("Fritz Klein")), QString());
    EXPECT_EQ(this->gelistet({}), QStringList());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Druckausgabe")), "1")
        << "the row without a status is in neither view";
}

TYPED_TEST(Druckausgabe, KundenWerdenInListenfolgeInEinemZugEingereiht)
{
    const qint64 a = this->erster, b = a + 1, c = a + 2;
    // Customer a + 99 does not exist. It is left out without stopping the rest, and the return
    // value counts the three rows queued.
    EXPECT_EQ(etiketten::kunden_einreihen({c, a, b, a + 99}, false, QStringLiteral("PAKETERIA")),
              3);
    // The order is that of the list passed in, not that of the customer IDs.
    EXPECT_EQ(this->gelistet({}), QStringList({"Cora", "Anna", "Bert"}));
    etiketten::Empfaenger e;
    QString art;
    ASSERT_TRUE(etiketten::auftrag_lesen(this->id_von("Anna"), e, art).gefunden);
    EXPECT_EQ(art, "PAKETERIA");
    EXPECT_EQ(e.name2, "Bau GmbH");
    EXPECT_EQ(e.plz_ort, "12345 Ulm");
    // The same e is filled again without being cleared, so a field the read did not set would
    // still show Anna's value.
    ASSERT_TRUE(etiketten::auftrag_lesen(this->id_von("Bert"), e, art).gefunden);
    EXPECT_EQ(e.name2, "") << "not the previous customer's";
    // The town line hangs on the postcode: Bonn is dropped without one, while Cora's postcode
    // stays and keeps the space before the missing town.
    EXPECT_EQ(e.plz_ort, "") << "no postcode: no town line";
    ASSERT_TRUE(etiketten::auftrag_lesen(this->id_von("Cora"), e, art).gefunden);
    EXPECT_EQ(e.plz_ort, "54321 ");

    // With true the delivery name takes the place of the customer's name.
    ASSERT_TRUE(etiketten::kundenadresse(a, true, e).gefunden);
    EXPECT_EQ(e.name1, "Lager Anna");
    EXPECT_FALSE(etiketten::kundenadresse(a + 99, false, e).gefunden);

    // A failing insert queues nothing at all.
    int eingefuegt = 0;
    // Lets the first insert through and throws at the second, so one row has already been written
    // when the error comes. That row has to be undone too: the result is -1 and the list below is
    // empty.
    ado::setExecuteProbe([&eingefuegt](const QString &sql) {
        if (sql.startsWith(QLatin1String("INSERT INTO Druckausgabe")) && ++eingefuegt == 2)
            throw ado::Error(-2147467259, QStringLiteral("Platte voll"));
    });
    EXPECT_EQ(etiketten::kunden_einreihen({a, b, c}, false, QStringLiteral("HERMES_PAKET")), -1);
    // The probe is global and refers to the local counter, so it has to be removed before the test
    // ends.
    ado::setExecuteProbe({});
    EXPECT_EQ(this->gelistet({QStringLiteral("HERMES_PAKET")}), QStringList());
}

} // namespace druckausgabe_test
