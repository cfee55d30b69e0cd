/*
 * Runs the mail account functions against a test database, once for each database kind in
 * Datenbankarten. The fixture sets up two companies: company 1 has the older mail columns of
 * Mandanten filled, company 2 has only a name. The tests write accounts through konto_speichern
 * and read them back through the module's own functions, or with plain SQL where the stored value
 * itself matters. Several checks depend on an account of one company staying out of reach of the
 * other.
 */
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/geheimnisse.h"
#include "main/letters/mailkonten.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <QFile>

namespace {

template<typename Art> class Mailkonten : public ArtTestdatenbank<Art>
{
protected:
    forms::ScriptedDialogs dialoge; // any box fails the test
    // The inserts come last because they need the Mandanten table with all the mail columns they
    // name.
    void daten_anlegen() override
    {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD"), Public::DB_Pfad);
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        // Company 1 gets a password in clear, alt'es once SQL has undone the doubled quote, and an
        // empty sender address. KontowahlNachVerwendungNameUndFirmenvorgabe relies on both.
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Mandanten (ID, Name, E_Mail, E_Mail_MAIL_SERVER, "
            "E_Mail_MAIL_BENUTZERNAME, E_Mail_MAIL_PASSWORT, E_Mail_MAIL_SERVER_AUTH, "
            "E_Mail_MAIL_ABS_MAIL_ADR) VALUES (1, 'Laden A', 'info@a.de', 'smtp.a.de', "
            "'nutzer@a.de', 'alt''es', 'LOGIN', '')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, Name) VALUES (2, 'Laden B')"));
    }

    // Everything but the purpose follows from the name: "Verkauf" gives server smtp.Verkauf.de and
    // user Verkauf, so a test can tell from the server which account it got. The password carries
    // a quote and both LIKE wildcards to show that it survives storage unchanged.
    static mailkonten::Konto konto(const QString &name, const QString &verwendung)
    {
        mailkonten::Konto k;
        k.name = name;
        k.verwendung = verwendung;
        k.server = QStringLiteral("smtp.") + name + QStringLiteral(".de");
        k.benutzer = name;
        k.passwort = QStringLiteral("o'neill%_");
        k.auth = QStringLiteral("LOGIN");
        k.absender = name + QStringLiteral("@laden.de");
        k.ssl = QStringLiteral("1");
        k.port = QStringLiteral("587");
        return k;
    }

    // Reads the purpose column directly. QString compares null and empty as equal, so a purpose
    // that was taken away matches QString() whichever of the two the database holds.
    static QString verwendung_von(qint64 id)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT KONTO_VERWENDUNG_BEVORZUGT FROM "
                                                        "Mandanten_Mail_ACCOUNTS WHERE ID = ?"),
                                         {id});
    }
};
TYPED_TEST_SUITE(Mailkonten, Datenbankarten, Artname);

TYPED_TEST(Mailkonten, NeuDannBearbeitenAendertDasselbeKonto)
{
    auto k = this->konto(QStringLiteral("Haupt"), QString());
    k.port = QStringLiteral("465abc");
    k.ssl = QString();
    // Id 0 asks for a new account. The account is passed as a changeable object, and the cleaned
    // values come back in it: "465abc" becomes "465", an empty ssl becomes "0" and an empty
    // purpose "Default".
    const qint64 id = mailkonten::konto_speichern(1, 0, k);
    ASSERT_GT(id, 0);
    EXPECT_EQ(k.verwendung, QStringLiteral("Default"));
    EXPECT_EQ(k.port, QStringLiteral("465"));
    EXPECT_EQ(k.ssl, QStringLiteral("0"));

    k.server = QStringLiteral("smtp.neu.de");
    // With a known id the same row is changed: the id comes back and the list still holds one
    // entry.
    EXPECT_EQ(mailkonten::konto_speichern(1, id, k), id);
    const auto liste = mailkonten::konten_liste(1);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], std::make_pair(id, QStringLiteral("Haupt")));

    const auto g = mailkonten::konto_lesen(1, id);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->konto.server, QStringLiteral("smtp.neu.de"));
    EXPECT_EQ(g->konto.passwort, QStringLiteral("o'neill%_"));
    EXPECT_EQ(g->konto.port, QStringLiteral("465"));
    EXPECT_FALSE(mailkonten::konto_lesen(2, id).has_value()); // another company's id
    // Never in clear in the table.
    const QString gespeichert = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT PASSWORT FROM Mandanten_Mail_ACCOUNTS WHERE ID = ?"), {id});
    EXPECT_TRUE(Public::ist_verschluesselt(gespeichert)) << gespeichert.toStdString();
}

TYPED_TEST(Mailkonten, VerwendungWandertOhneGrossKleinNurInnerhalbDerFirma)
{
    auto a = this->konto(QStringLiteral("A"), QStringLiteral("verkäufe"));
    auto b = this->konto(QStringLiteral("B"), QStringLiteral("Verkäufe"));
    auto fremd = this->konto(QStringLiteral("F"), QStringLiteral("Verkäufe"));
    auto muster = this->konto(QStringLiteral("M"), QStringLiteral("Ver%"));
    const qint64 ida = mailkonten::konto_speichern(1, 0, a);
    const qint64 idf = mailkonten::konto_speichern(2, 0, fremd);
    const qint64 idm = mailkonten::konto_speichern(1, 0, muster);
    // B has to be saved last, since this save is what takes the purpose from A. The two differ
    // only in case; F keeps its own because it belongs to company 2.
    const qint64 idb = mailkonten::konto_speichern(1, 0, b);
    EXPECT_EQ(this->verwendung_von(ida), QString());
    EXPECT_EQ(this->verwendung_von(idb), QStringLiteral("Verkäufe"));
    EXPECT_EQ(this->verwendung_von(idf), QStringLiteral("Verkäufe"));
    // "%" is no wildcard: "Ver%" took nothing from "verkäufe" and keeps its own.
    EXPECT_EQ(this->verwendung_von(idm), QStringLiteral("Ver%"));
}

TYPED_TEST(Mailkonten, FehlgeschlagenesSpeichernLaesstDenDefaultStehen)
{
    auto d = this->konto(QStringLiteral("D"), QStringLiteral("Default"));
    const qint64 idd = mailkonten::konto_speichern(1, 0, d);
    auto neu = this->konto(QStringLiteral("N"), QString());
    // Only statements that begin with INSERT fail, so others the save may run first still go
    // through. N has no purpose and would become the new default, which is why D's purpose is at
    // stake.
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.startsWith(QLatin1String("INSERT")))
            throw ado::Error(-2147467259, QStringLiteral("Platte voll"));
    });
    EXPECT_THROW(mailkonten::konto_speichern(1, 0, neu), ado::Error);
    // The probe must be gone before anything else inserts. EXPECT_THROW, unlike ASSERT_THROW, lets
    // the test reach this line even when the save does not throw.
    ado::setExecuteProbe({});
    EXPECT_EQ(this->verwendung_von(idd), QStringLiteral("Default"));
    EXPECT_EQ(mailkonten::konten_liste(1).size(), 1u);
}

TYPED_TEST(Mailkonten, KontowahlNachVerwendungNameUndFirmenvorgabe)
{
    // No account: the company's older columns, with the user name as sender.
    mailkonten::Wahl w = mailkonten::konto_waehlen(1, 0, QString());
    EXPECT_TRUE(w.konto.gefunden);
    EXPECT_EQ(w.combo_text, QStringLiteral("Default"));
    EXPECT_EQ(w.konto.server, QStringLiteral("smtp.a.de"));
    EXPECT_EQ(w.konto.passwort, QStringLiteral("alt'es")); // an old clear value reads as it is
    EXPECT_EQ(w.konto.absender, QStringLiteral("nutzer@a.de"));
    EXPECT_EQ(w.konto.eigene_adresse, QStringLiteral("info@a.de"));
    EXPECT_EQ(w.konto.port, QString());

    auto d = this->konto(QStringLiteral("Haupt_1"), QStringLiteral("Default"));
    auto v = this->konto(QStringLiteral("Verkauf"), QStringLiteral("Verkäufe"));
    // Cleared so that the fallback to the user name can be checked on a stored account as well.
    v.absender.clear();
    mailkonten::konto_speichern(1, 0, d);
    const qint64 idv = mailkonten::konto_speichern(1, 0, v);

    // Id and purpose go in, combo text and server are expected. A matching purpose finds its
    // account, an empty or unknown one ("Werbung") falls back to the default account, and a given
    // id selects that account directly.
    struct Fall
    {
        qint64 id;
        QString verwendung;
        QString combo;
        QString server;
    } faelle[] = {
        {0, QStringLiteral("Verkäufe"), QStringLiteral("Verkauf"),
         QStringLiteral("smtp.Verkauf.de")},
        {0, QString(), QStringLiteral("Haupt_1"), QStringLiteral("smtp.Haupt_1.de")},
        {0, QStringLiteral("Werbung"), QStringLiteral("Haupt_1"),
         QStringLiteral("smtp.Haupt_1.de")},
        {idv, QString(), QStringLiteral("Verkauf"), QStringLiteral("smtp.Verkauf.de")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.verwendung.toStdString());
        w = mailkonten::konto_waehlen(1, f.id, f.verwendung);
        EXPECT_EQ(w.combo_text, f.combo);
        EXPECT_EQ(w.konto.server, f.server);
        EXPECT_EQ(w.konto.port, QStringLiteral("587"));
    }
    // Empty sender: the user name sends.
    EXPECT_EQ(mailkonten::konto_waehlen(1, idv, {}).konto.absender, QStringLiteral("Verkauf"));
    // Names: case ignored, "_" is no wildcard.
    EXPECT_EQ(mailkonten::konto_id_fuer_name(1, QStringLiteral("verkauf")), idv);
    EXPECT_EQ(mailkonten::konto_id_fuer_name(1, QStringLiteral("Haupt-1")), 0);
    // The name exists, but only in company 1. The answer 0 means no account, the same value
    // konto_speichern takes for a new one.
    EXPECT_EQ(mailkonten::konto_id_fuer_name(2, QStringLiteral("Verkauf")), 0);
}

TYPED_TEST(Mailkonten, OhneSchluesseldateiWirdDasKennwortNichtGelesen)
{
    auto k = this->konto(QStringLiteral("K"), QString());
    const qint64 id = mailkonten::konto_speichern(1, 0, k);
    const QString datei = Public::Geheimnisspeicher::programm().schluesseldatei();
    // The key file goes only after the save, so the row holds a password that can no longer be
    // read. The account itself must still load, with an empty password and a message naming the
    // file.
    ASSERT_TRUE(QFile::remove(datei));
    const auto g = mailkonten::konto_lesen(1, id);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->konto.passwort, QString());
    EXPECT_EQ(g->passwort_meldung,
              QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                             "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                             "sie vom Arbeitsplatz \"KASSE_1\".")
                  .arg(datei));
}

} // namespace
