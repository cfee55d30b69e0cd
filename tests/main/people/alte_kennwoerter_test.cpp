#include "main/people/kennwoerter.h"
#include "main/people/mandant_datensatz.h"
#include "main/people/pws_pruefen.h"
#include "main/people/verschluesselung.h"
#include "tests/main/people/personal_test.h"

namespace {

QString verschluesselt(const QString &kennwort)
{
    return Verschluesselung::text_verschluesseln(kennwort,
                                                 Verschluesselung::schluessel_kennwoerter());
}

// Passwords as older versions stored them: module passwords scrambled, the company password in
// clear. None of them may stay once it has been typed correctly or saved again.
template<typename Art> class AlteKennwoerter : public PersonalTestBasis<Art>
{
protected:
    using Basis = PersonalTestBasis<Art>;

    // Every stored PWs value, row by row.
    static QStringList pws_werte()
    {
        ado::Recordset rs = Basis::sql(QStringLiteral(
            "SELECT PW_Mandant_ID, PW_Mitarbeiter_ID, PW_Kasse, PW_Lagerverkauf FROM PWs "
            "ORDER BY ID"));
        QStringList werte;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < 4; ++i)
                werte << rs.Fields(i).Value().toString();
        return werte;
    }
    static QString kasse_in_zeile(int zeile) { return pws_werte().value(zeile * 4 + 2); }
};

TYPED_TEST_SUITE(AlteKennwoerter, Datenbankarten, Artname);

TYPED_TEST(AlteKennwoerter, RichtigeEingabeErsetztDenVerschluesseltenWertDurchEinenHash)
{
    if (!this->bereit())
        return;
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    const QString alt = QStringLiteral("alt#'[]ä");
    // An older row the later one hides, the row that counts, and a row of another company.
    this->pws_zeile(anna, kasse, verschluesselt(QStringLiteral("älter")));
    this->pws_zeile(anna, kasse, verschluesselt(alt));
    this->sql(QStringLiteral("UPDATE PWs SET PW_Lagerverkauf = ? WHERE ID = ?"),
              {verschluesselt(QStringLiteral("lager")),
               this->wert(QStringLiteral("SELECT MAX(ID) FROM PWs"))});
    this->pws_zeile(anna, kasse, verschluesselt(alt), 2);
    this->anmelden(anna);
    const QStringList vorher = this->pws_werte();

    // Wrong: refused, nothing changes.
    this->antworten.push_back(QStringLiteral("alt"));
    this->dialoge.expectMessage(falsch, forms::vbOK, QStringLiteral("Falsches Passwort"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(kasse));
    EXPECT_EQ(this->pws_werte(), vorher);

    // Right: both rows of the company now hold a hash of it; the other column and the other
    // company stay as they were.
    this->antworten.push_back(alt);
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(kasse));
    const QStringList nachher = this->pws_werte();
    ASSERT_EQ(nachher.size(), vorher.size());
    for (int zeile : {0, 1}) {
        const QString wert = this->kasse_in_zeile(zeile);
        EXPECT_TRUE(people::ist_kennwort_hash(wert)) << zeile;
        EXPECT_TRUE(people::kennwort_pruefen(alt, wert)) << zeile;
    }
    EXPECT_EQ(nachher.at(7), vorher.at(7)) << "PW_Lagerverkauf";
    EXPECT_EQ(nachher.mid(8), vorher.mid(8)) << "the other company";

    // The next check takes the hash and leaves it alone.
    this->antworten.push_back(alt);
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(kasse));
    EXPECT_EQ(this->pws_werte(), nachher);
}

TYPED_TEST(AlteKennwoerter, SpeichernHashtAuchUnberuehrteAlteWerte)
{
    if (!this->bereit())
        return;
    const int chefin = this->mitarbeiter_anlegen(QStringLiteral("Chefin"));
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    this->pws_zeile(anna, kasse, verschluesselt(QStringLiteral("kasse'1")));
    this->mit_kennwort_anmelden(chefin, QStringLiteral("chefin1"));

    people::Kennwortverwaltung tab;
    ASSERT_EQ(tab.oeffnen(anna), people::Kennwortverwaltung::Oeffnen::Geladen);
    tab.setzen(lager, QStringLiteral("lager1"));
    ASSERT_EQ(tab.speichern(anna, QStringLiteral("Anna")),
              people::Kennwortverwaltung::Speichern::Gespeichert);

    // Anna's row of the company: the untouched old value is a hash now, beside the new one.
    ado::Recordset rs = this->sql(QStringLiteral("SELECT PW_Kasse, PW_Lagerverkauf FROM PWs WHERE "
                                                 "PW_Mitarbeiter_ID = ? AND PW_Mandant_ID = 1"),
                                  {anna});
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    const QString kasse_wert = rs.Fields(0).Value().toString();
    EXPECT_TRUE(people::ist_kennwort_hash(kasse_wert));
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("kasse'1"), kasse_wert));
    EXPECT_TRUE(
        people::kennwort_pruefen(QStringLiteral("lager1"), rs.Fields(1).Value().toString()));
}

TYPED_TEST(AlteKennwoerter, KlaresMandantenKennwortWirdBeimErstenRichtigenHash)
{
    if (!this->bereit())
        return;
    this->sql(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Progr_PW) VALUES (?, ?, ?)"),
              {1, QStringLiteral("Firma"), QStringLiteral("Klar")});
    const qint64 id = this->wert(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toLongLong();
    const auto gespeichert = [this, id] {
        return this->wert(QStringLiteral("SELECT Progr_PW FROM Mandanten WHERE ID = ?"), {id})
            .toString();
    };

    EXPECT_FALSE(people::mandant_kennwort_pruefen(id, QStringLiteral("klar")));
    EXPECT_EQ(gespeichert(), QStringLiteral("Klar"));

    EXPECT_TRUE(people::mandant_kennwort_pruefen(id, QStringLiteral("Klar")));
    const QString hash = gespeichert();
    EXPECT_TRUE(people::ist_kennwort_hash(hash));
    EXPECT_TRUE(people::mandant_kennwort_pruefen(id, QStringLiteral("Klar")));
    EXPECT_FALSE(people::mandant_kennwort_pruefen(id, QStringLiteral("klar")));
    EXPECT_EQ(gespeichert(), hash);
}

} // namespace
