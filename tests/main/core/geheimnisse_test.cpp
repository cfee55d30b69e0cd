/*
 * Checks how passwords are stored encrypted with a key file, and how several workstations share
 * that key. The first tests work with temporary folders: encrypting makes the key file when first
 * needed, reading sorts a stored value into a state, and the save rule decides whether a field is
 * kept, emptied or encrypted. The tests from Geheimschluessel on run once for each database kind
 * and add the database's record of the key, which the first store writes and later stores are
 * compared with. Refusals arrive as std::runtime_error, whose text the tests compare word for
 * word.
 */
#include "datenbank_arten.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "platform/ado/recordset.h"
#include "temp_programmordner.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Public::Geheimnis;
using Public::Geheimnisspeicher;
using Z = Geheimnis::Zustand;

TEST(Geheimnisspeicher, RoundTripMakesThePrivateKeyFileBesideConfigIniOnFirstNeed)
{
    // Has to exist before the store is created, because the program's key path is looked up in
    // this folder, as the first check shows.
    TempProgrammordner ordner;
    // The program's store also checks the database; here only the key file counts.
    const Geheimnisspeicher speicher(Geheimnisspeicher::programm().schluesseldatei());
    EXPECT_EQ(speicher.schluesseldatei(), ordner.datei(QStringLiteral("geheimschluessel.key")));
    EXPECT_FALSE(speicher.schluessel_vorhanden());
    // Empty in, empty out: a field without a password stays recognisable as empty and causes no
    // key file.
    EXPECT_EQ(speicher.verschluesseln(QString()), QString());
    EXPECT_FALSE(speicher.schluessel_vorhanden()) << "an empty secret needs no key";

    // Umlauts test the conversion to bytes and back, and the quote a character that is special in
    // SQL. The word DROP is looked for again in the stored value.
    const QString klar = QStringLiteral("Grüße'; DROP-geheim 42");
    const QString gespeichert = speicher.verschluesseln(klar);
    ASSERT_TRUE(speicher.schluessel_vorhanden());
    // The mask lists the rights that must be missing: all that is tested for group and others, and
    // execution for the owner. Any one of them left set makes the result unequal to the empty set.
    EXPECT_EQ(QFileInfo(speicher.schluesseldatei()).permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOwner),
              QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(speicher.schluesseldatei()).size(), 32);
    // The prefix is what tells an encrypted value from an old one in clear text.
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("vexa-geheim:1:")))
        << gespeichert.toStdString();
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("DROP")));
    // The euro sign takes three bytes in UTF-8, so such a text is a harder test of the column's
    // width than the same number of plain letters.
    EXPECT_LE(speicher.verschluesseln(QString(30, QChar(0x20AC))).size(), 255)
        << "30 characters fit a Text(255) column";
    EXPECT_LE(
        speicher.verschluesseln(QString(Public::geheimnis_hoechstlaenge, QChar(0x20AC))).size(),
        255)
        << "a full secret box fits a Text(255) column";
    // Each save has its own nonce; the same key reads both.
    const QString zweites = speicher.verschluesseln(klar);
    // Equal passwords therefore cannot be recognised by equal stored values, and stored values
    // must not be compared to see whether a password has changed.
    EXPECT_NE(zweites, gespeichert);
    for (const QString &wert : {gespeichert, zweites}) {
        // Read through the program's own store, which finds the same key file by itself.
        const Geheimnis g = Geheimnisspeicher::programm().lesen(wert);
        EXPECT_EQ(g.zustand, Z::Entschluesselt);
        EXPECT_EQ(g.text, klar);
    }
}

TEST(Geheimnisspeicher, ReadsEmptyOldClearMissingKeyForeignKeyAndDamagedValues)
{
    TempProgrammordner ordner;
    // Creating a store makes no file yet; a.key and b.key appear with the first encryption below,
    // and fehlt.key never does.
    const Geheimnisspeicher a(ordner.datei(QStringLiteral("a.key")));
    const Geheimnisspeicher b(ordner.datei(QStringLiteral("b.key")));
    const Geheimnisspeicher ohne(ordner.datei(QStringLiteral("fehlt.key")));
    const QString von_a = a.verschluesseln(QStringLiteral("geheim"));
    // The result is not needed, only the key file it makes: the foreign key case wants a key that
    // exists but is a different one.
    b.verschluesseln(QStringLiteral("x"));
    QString beschaedigt = von_a;
    // One character in the middle of the ciphertext (the last ones may be padding bits only).
    const qsizetype mitte = beschaedigt.size() - 10;
    // Swaps in a character that surely differs: an A becomes Q, anything else becomes A. Both
    // remain valid in the encoding, so it is the decryption that has to notice the change.
    beschaedigt[mitte] = beschaedigt.at(mitte) == u'A' ? u'Q' : u'A';

    // A stored value, the store that reads it, and the state and text that should come out.
    struct Fall
    {
        const Geheimnisspeicher *speicher;
        QString gespeichert;
        Z zustand;
        QString text;
    };
    // Once the prefix is there, a value is never taken for clear text, not even when the rest is
    // too short or has invalid characters: it counts as unreadable. A value without the prefix is
    // returned as it is and needs no key, hence the second row with the store that has none.
    const Fall faelle[] = {
        {&a, QString(), Z::Leer, QString()},
        {&ohne, QStringLiteral("altes Klartext-PW"), Z::Klar, QStringLiteral("altes Klartext-PW")},
        {&a, von_a, Z::Entschluesselt, QStringLiteral("geheim")},
        {&ohne, von_a, Z::KeinSchluessel, QString()},
        {&b, von_a, Z::Unlesbar, QString()},
        {&a, beschaedigt, Z::Unlesbar, QString()},
        {&a, QStringLiteral("vexa-geheim:1:kurz"), Z::Unlesbar, QString()},
        {&a, QStringLiteral("vexa-geheim:1:%%%%"), Z::Unlesbar, QString()},
    };
    for (const Fall &f : faelle) {
        const Geheimnis g = f.speicher->lesen(f.gespeichert);
        EXPECT_EQ(g.zustand, f.zustand) << f.gespeichert.toStdString();
        EXPECT_EQ(g.text, f.text) << f.gespeichert.toStdString();
        // Readable means that the text can be relied on, and this includes the empty one. In the
        // two other states the text is empty too, so the state has to be asked, not the text.
        EXPECT_EQ(g.lesbar(),
                  f.zustand == Z::Leer || f.zustand == Z::Klar || f.zustand == Z::Entschluesselt);
    }
    EXPECT_FALSE(ohne.schluessel_vorhanden()) << "reading never makes a key";

    // A missing file and a wrong key lead to different advice, so each has its own message. These
    // stores know no workstation name, and the text therefore names none.
    EXPECT_EQ(Public::geheimnis_meldung(ohne.lesen(von_a), ohne),
              QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                             "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                             "sie von dem Arbeitsplatz, an dem das Kennwort gespeichert wurde.")
                  .arg(ordner.datei(QStringLiteral("fehlt.key"))));
    EXPECT_EQ(Public::geheimnis_meldung(b.lesen(von_a), b),
              QStringLiteral("Das gespeicherte Kennwort kann mit der Schlüsseldatei %1 nicht "
                             "gelesen werden: es wurde mit einem anderen Schlüssel gespeichert "
                             "oder ist beschädigt.")
                  .arg(ordner.datei(QStringLiteral("b.key"))));
}

// What a record's save writes: typed -> encrypted, empty -> kept (an old clear value encrypted
// now), new and empty -> "", and never a new key over an encrypted value without the key file.
// A box that showed the value (mail passwords): unchanged -> kept, emptied -> "", unreadable and
// left empty -> kept.
TEST(Geheimnisspeicher, SpeicherformEinesDatensatzes)
{
    TempProgrammordner ordner;
    const Geheimnisspeicher a(ordner.datei(QStringLiteral("a.key")));
    const Geheimnisspeicher ohne(ordner.datei(QStringLiteral("fehlt.key")));
    const QString von_a = a.verschluesseln(QStringLiteral("alt"));
    // What the save does with the column: leave it out, write an empty text, or write an encrypted
    // value.
    enum Ergebnis { Behalten, Leer, Verschluesselt };
    struct Fall
    {
        const Geheimnisspeicher *speicher;
        const char *eingabe;
        // True for a record not saved before, which has no stored value to keep.
        bool neu;
        QString gespeichert;
        Ergebnis ergebnis;
        const char *klar; // what the written value reads as
        // Rows that leave this out stand for a box that never showed the stored value, so an empty
        // box there says nothing about the user's wish.
        Geheimnisspeicher::Box box = Geheimnisspeicher::Box::nie_geladen;
    };
    const auto gezeigt = Geheimnisspeicher::Box::gezeigt;
    // The same input can mean different things: "" over von_a keeps the value if the box never
    // showed it, but empties it if the box did. With the store that has no key the box could not
    // show the value, so "" keeps it again. An unchanged "alt" is kept, while an unchanged
    // "klar-alt" is still encrypted, because it was stored in clear.
    const Fall faelle[] = {
        {&a, "neu", false, von_a, Verschluesselt, "neu"},
        {&a, "", false, von_a, Behalten, ""},
        {&a, "", false, QString(), Behalten, ""},
        {&a, "", false, QStringLiteral("klar-alt"), Verschluesselt, "klar-alt"},
        {&a, "", true, QString(), Leer, ""},
        {&a, "neu", true, QString(), Verschluesselt, "neu"},
        {&ohne, "", false, von_a, Behalten, ""}, // never empty over the stored one
        {&a, "alt", false, von_a, Behalten, "", gezeigt},
        {&a, "neu", false, von_a, Verschluesselt, "neu", gezeigt},
        {&a, "", false, von_a, Leer, "", gezeigt},
        {&a, "", false, QString(), Behalten, "", gezeigt},
        {&a, "klar-alt", false, QStringLiteral("klar-alt"), Verschluesselt, "klar-alt", gezeigt},
        {&a, "", true, QString(), Leer, "", gezeigt},
        {&a, "neu", true, QString(), Verschluesselt, "neu", gezeigt},
        {&ohne, "", false, von_a, Behalten, "", gezeigt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.eingabe) + " / " + f.gespeichert.toStdString());
        const std::optional<QString> w =
            f.speicher->speicherform(QString::fromUtf8(f.eingabe), f.neu, f.gespeichert, f.box);
        // No value means that the column is not written; an empty text is a value and overwrites
        // what is stored.
        switch (f.ergebnis) {
        case Behalten:
            EXPECT_FALSE(w.has_value());
            break;
        case Leer:
            EXPECT_EQ(w, std::optional<QString>(QString()));
            break;
        case Verschluesselt:
            // Ends the test if there is no value, because the next lines dereference it.
            ASSERT_TRUE(w.has_value());
            EXPECT_TRUE(Public::ist_verschluesselt(*w));
            EXPECT_EQ(f.speicher->lesen(*w).text, QString::fromUtf8(f.klar));
            break;
        }
    }
    // Without the key file a typed secret would need a new key the other workstations lack.
    try {
        // The stored value was encrypted with a key this folder does not have. Making a new one
        // here would leave values under two keys in the same database.
        ohne.speicherform(QStringLiteral("neu"), false, von_a);
        FAIL() << "no new key over an encrypted value";
    } catch (const std::runtime_error &e) {
        // The refusal to store uses the same text as the failed reading, so the user gets the same
        // advice either way.
        EXPECT_EQ(QString::fromUtf8(e.what()), Public::geheimnis_meldung(ohne.lesen(von_a), ohne));
    }
    // Covers the table rows with this store as well: none of them made a key file.
    EXPECT_FALSE(ohne.schluessel_vorhanden());
}

TEST(Geheimnisspeicher, ADamagedKeyFileIsNeverReplaced)
{
    TempProgrammordner ordner;
    const QString datei = ordner.datei(QStringLiteral("kaputt.key"));
    {
        // The inner block closes the file, so its bytes are on disk before the store looks at
        // them.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Seven bytes where a key file has 32.
        f.write("zu kurz");
    }
    const Geheimnisspeicher speicher(datei);
    try {
        // An existing file of the wrong length must lead to an error. Treating it like a missing
        // one would make a new key, and whatever was encrypted with the old one would be lost even
        // if the file could be restored.
        speicher.verschluesseln(QStringLiteral("x"));
        FAIL() << "a damaged key must not be used or replaced";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Die Schlüsseldatei %1 für gespeicherte Kennwörter ist "
                                 "beschädigt.")
                      .arg(datei));
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are untouched, so the file can still be examined or replaced by a good copy.
    EXPECT_EQ(f.readAll(), QByteArray("zu kurz"));
}

// Two workstations on one database, each with its own program folder: the key's fingerprint
// and the workstation that made it are in the database, so a workstation without that key
// neither makes a second one nor stores a secret, and names the workstation to copy it from.
template<typename Art> class Geheimschluessel : public ArtTestdatenbank<Art>
{
protected:
    // Creates the table in which the key is recorded. The base class depends on the template
    // parameter, so its members have to be reached through this->.
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Geheimschluessel (ID AUTOINCREMENT, Nummer "
                                     "Integer, Fingerabdruck Text(64), Arbeitsplatz Text(50))"));
        // Refuses a second row with a Nummer that is already there, so the database itself guards
        // against two entries under one number.
        this->ausfuehren(QStringLiteral(
            "CREATE UNIQUE INDEX Geheimschluessel_Nummer ON Geheimschluessel (Nummer)"));
    }

    // All recorded keys as pairs of fingerprint and workstation, read over a connection of its own
    // and not through the store under test.
    static QVector<QStringList> eintraege()
    {
        QVector<QStringList> zeilen;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Fingerabdruck, Arbeitsplatz FROM Geheimschluessel"));
        for (; !rs.Eof(); rs.MoveNext())
            zeilen.append({rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString()});
        return zeilen;
    }

    // The message expected when this workstation has no key file but the database knows who has
    // one.
    static QString fehlt_meldung(const QString &datei, const QString &von)
    {
        return QStringLiteral("An diesem Arbeitsplatz fehlt die Schlüsseldatei %1 für "
                              "gespeicherte Kennwörter. Bitte kopieren Sie die Schlüsseldatei von "
                              "dem Arbeitsplatz \"%2\". Bis dahin kann an diesem Arbeitsplatz kein "
                              "Kennwort gespeichert werden.")
            .arg(datei, von);
    }

    // Returns the text of the refusal, or an empty text if encrypting succeeded, so a refusal that
    // fails to come shows up as a difference from the expected message.
    static QString verschluesseln_meldung(const Geheimnisspeicher &s, const QString &klar)
    {
        try {
            s.verschluesseln(klar);
        } catch (const std::runtime_error &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }

    // One folder for each workstation. The tests pass paths and workstation names explicitly, so
    // both can act side by side in one process.
    TempProgrammordner kasse_, buero_;
};
// Runs each TYPED_TEST below once for every type listed in Datenbankarten.
TYPED_TEST_SUITE(Geheimschluessel, Datenbankarten, Artname);

TYPED_TEST(Geheimschluessel, OhneDieSchluesseldateiWirdNichtsGespeichertBisSieKopiertIst)
{
    // The same file name in two folders: the workstations differ only in folder and name and share
    // the database.
    const QString datei_kasse = this->kasse_.datei(QStringLiteral("geheimschluessel.key"));
    const QString datei_buero = this->buero_.datei(QStringLiteral("geheimschluessel.key"));
    const Geheimnisspeicher kasse(datei_kasse, QStringLiteral("KASSE_1"));
    const Geheimnisspeicher buero(datei_buero, QStringLiteral("BUERO"));
    // An empty message means that storing is allowed.
    EXPECT_EQ(kasse.schluessel_meldung(), QString()) << "no key known yet";

    // The first store makes the key file and also enters its fingerprint and this workstation in
    // the database; the checks that follow depend on both.
    const QString von_kasse = kasse.verschluesseln(QStringLiteral("Postfach-Kennwort"));
    ASSERT_TRUE(kasse.schluessel_vorhanden());
    // The database gets only this fingerprint, 32 characters long, which is enough to compare
    // keys.
    const QString fingerabdruck = Public::schluessel_fingerabdruck(datei_kasse);
    EXPECT_EQ(fingerabdruck.size(), 32);
    EXPECT_EQ(this->eintraege(),
              (QVector<QStringList> {{fingerabdruck, QStringLiteral("KASSE_1")}}));

    // The office has no key file: it refuses, names the till, and makes none.
    const QString fehlt = this->fehlt_meldung(datei_buero, QStringLiteral("KASSE_1"));
    // The state can be asked beforehand, and the attempt to store gives the same text.
    EXPECT_EQ(buero.schluessel_meldung(), fehlt);
    EXPECT_EQ(this->verschluesseln_meldung(buero, QStringLiteral("neu")), fehlt);
    try {
        // The save of a record must come up against the same check as a direct encryption, or a
        // form could get round it.
        buero.speicherform(QStringLiteral("neu"), false, von_kasse,
                           Geheimnisspeicher::Box::gezeigt);
        // Notes the failure but lets the test go on, unlike FAIL(), so the checks below still run.
        ADD_FAILURE() << "stored without the key file";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), fehlt);
    }
    EXPECT_FALSE(buero.schluessel_vorhanden());
    EXPECT_EQ(buero.lesen(von_kasse).zustand, Z::KeinSchluessel);
    // Reading names the till as well.
    EXPECT_EQ(buero.schluessel_arbeitsplatz(), QStringLiteral("KASSE_1"));
    // Unlike the message of a store without a database, this one can name the workstation to copy
    // from.
    EXPECT_EQ(Public::geheimnis_meldung(buero.lesen(von_kasse), buero),
              QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                             "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                             "sie vom Arbeitsplatz \"KASSE_1\".")
                  .arg(datei_buero));
    {
        // So does a database the program does not use yet.
        ado::Connection v;
        // The function takes the open connection as an argument, so it can ask a database other
        // than the one in use.
        Public::verbindung_oeffnen(v);
        EXPECT_EQ(Public::schluessel_arbeitsplatz_lesen(v), QStringLiteral("KASSE_1"));
    }

    // A key of its own (made before the database knew one, or by hand) is refused the same way.
    Geheimnisspeicher(datei_buero).verschluesseln(QStringLiteral("x"));
    // The store made from the path alone leaves the database out of account, so it could create a
    // key although another is recorded there.
    ASSERT_TRUE(buero.schluessel_vorhanden());
    // Now a key file exists, but its fingerprint is not the recorded one: storing is still
    // refused, this time because the key does not match.
    EXPECT_EQ(this->verschluesseln_meldung(buero, QStringLiteral("neu")),
              QStringLiteral("Die Schlüsseldatei %1 dieses Arbeitsplatzes gehört nicht zu den "
                             "gespeicherten Kennwörtern. Bitte kopieren Sie die Schlüsseldatei "
                             "von dem Arbeitsplatz \"KASSE_1\". Bis dahin kann an diesem "
                             "Arbeitsplatz kein Kennwort gespeichert werden.")
                  .arg(datei_buero));
    // The common part of two messages: the advice to copy the file is added only while the key is
    // the wrong one.
    const QString unlesbar =
        QStringLiteral("Das gespeicherte Kennwort kann mit der Schlüsseldatei %1 nicht gelesen "
                       "werden: es wurde mit einem anderen Schlüssel gespeichert oder ist "
                       "beschädigt.")
            .arg(datei_buero);
    EXPECT_EQ(Public::geheimnis_meldung(buero.lesen(von_kasse), buero),
              unlesbar
                  + QStringLiteral(" Bitte kopieren Sie die Schlüsseldatei vom Arbeitsplatz "
                                   "\"KASSE_1\"."));
    // The refused attempts have not entered the office's own key.
    EXPECT_EQ(this->eintraege().size(), 1);

    // Copied over, both read what the other stored.
    ASSERT_TRUE(QFile::remove(datei_buero));
    ASSERT_TRUE(QFile::copy(datei_kasse, datei_buero));
    // The same store object now agrees, so the key file is looked at for each call and not just
    // once when the object is made.
    EXPECT_EQ(buero.schluessel_meldung(), QString());
    const QString von_buero = buero.verschluesseln(QStringLiteral("Büro-Kennwort"));
    EXPECT_EQ(kasse.lesen(von_buero).text, QStringLiteral("Büro-Kennwort"));
    EXPECT_EQ(buero.lesen(von_kasse).text, QStringLiteral("Postfach-Kennwort"));
    // With the right key a damaged value is no matter of copying.
    EXPECT_EQ(Public::geheimnis_meldung(buero.lesen(QStringLiteral("vexa-geheim:1:kurz")), buero),
              unlesbar);
    // The entry still names the workstation that made the key; storing from a second one with the
    // same key adds and changes nothing.
    EXPECT_EQ(this->eintraege(),
              (QVector<QStringList> {{fingerabdruck, QStringLiteral("KASSE_1")}}));
}

// A database that knows no key yet, or has no table for it, names no workstation.
TYPED_TEST(Geheimschluessel, OhneEintragKeinArbeitsplatz)
{
    const Geheimnisspeicher buero(this->buero_.datei(QStringLiteral("geheimschluessel.key")),
                                  QStringLiteral("BUERO"));
    // The order matters: first the table is there but empty, then it is dropped, and both must
    // give an empty name instead of an error.
    for (const bool tabelle : {true, false}) {
        SCOPED_TRACE(tabelle);
        if (!tabelle)
            this->ausfuehren(QStringLiteral("DROP TABLE Geheimschluessel"));
        EXPECT_EQ(buero.schluessel_arbeitsplatz(), QString());
        // The same question once more over an open connection, since both ways have to cope with
        // the missing table.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        EXPECT_EQ(Public::schluessel_arbeitsplatz_lesen(v), QString());
    }
}

// An installation whose key file is older than the record: the first store records that key.
TYPED_TEST(Geheimschluessel, EineVorhandeneSchluesseldateiWirdEingetragen)
{
    const QString datei = this->kasse_.datei(QStringLiteral("geheimschluessel.key"));
    // Without a workstation name the store only makes the key file and leaves the table empty, as
    // in an installation from before the record.
    const QString alt = Geheimnisspeicher(datei).verschluesseln(QStringLiteral("alt"));
    const Geheimnisspeicher kasse(datei, QStringLiteral("KASSE_1"));
    // The recorded key is still unknown here, so the file at hand must be taken over and not
    // replaced.
    EXPECT_EQ(kasse.lesen(kasse.verschluesseln(QStringLiteral("neu"))).text, QStringLiteral("neu"));
    // Only readable if the first store kept the old key.
    EXPECT_EQ(kasse.lesen(alt).text, QStringLiteral("alt"));
    EXPECT_EQ(this->eintraege(),
              (QVector<QStringList> {
                  {Public::schluessel_fingerabdruck(datei), QStringLiteral("KASSE_1")}}));
}

// What older versions stored in clear is encrypted once, where this workstation holds the key
// the database knows; hashes, empty and encrypted values stay as they are.
TYPED_TEST(Geheimschluessel, KlareGeheimnisseWerdenEinmalVerschluesselt)
{
    // Both password columns in one table, to show that each field is handled for itself and not
    // the row as a whole.
    this->anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT, E_Mail_MAIL_PASSWORT "
                                 "Text(255), SYNC_passwort Text(255))"));
    this->anlegen(QStringLiteral(
        "CREATE TABLE Mandanten_Mail_ACCOUNTS (ID AUTOINCREMENT, PASSWORT Text(255))"));
    this->anlegen(QStringLiteral("CREATE TABLE Kunden (ID AUTOINCREMENT, Login_PW Text(255))"));
    // No Lieferanten table: passed over.
    const Geheimnisspeicher kasse(this->kasse_.datei(QStringLiteral("geheimschluessel.key")),
                                  QStringLiteral("KASSE_1"));
    // Carries no encryption prefix and so could be mistaken for clear text. It must stay as it is,
    // because a hash is compared and never read back.
    const QString hash = QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA");
    // Also makes the till's key and records it, which is why the office below counts as a
    // workstation without the key.
    const QString verschluesselt = kasse.verschluesseln(QStringLiteral("schon"));
    // The quote in the value shows whether it gets through reading and writing back undamaged.
    this->zeile_einfuegen(QStringLiteral("Mandanten"),
                          {QStringLiteral("E_Mail_MAIL_PASSWORT"), QStringLiteral("SYNC_passwort")},
                          {QStringLiteral("mail'alt"), QString()});
    this->zeile_einfuegen(QStringLiteral("Mandanten"),
                          {QStringLiteral("E_Mail_MAIL_PASSWORT"), QStringLiteral("SYNC_passwort")},
                          {verschluesselt, QStringLiteral("sync-alt")});
    // The inserts run in the order of the list, and the queries below rely on that: ID 1 holds the
    // clear value, ID 2 the empty one.
    for (const QString &w : {QStringLiteral("konto-alt"), QString()})
        this->zeile_einfuegen(QStringLiteral("Mandanten_Mail_ACCOUNTS"),
                              {QStringLiteral("PASSWORT")}, {w});
    for (const QString &w : {hash, QStringLiteral("kunde-alt")})
        this->zeile_einfuegen(QStringLiteral("Kunden"), {QStringLiteral("Login_PW")}, {w});

    // The office without the key changes nothing.
    const Geheimnisspeicher buero(this->buero_.datei(QStringLiteral("geheimschluessel.key")),
                                  QStringLiteral("BUERO"));
    // Returns the number of values encrypted. Without the recorded key it is 0, and neither a key
    // file nor a changed value may result.
    EXPECT_EQ(Public::klare_geheimnisse_verschluesseln(buero), 0);
    EXPECT_FALSE(buero.schluessel_vorhanden());
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT PASSWORT FROM Mandanten_Mail_ACCOUNTS WHERE ID = 1")),
              QStringLiteral("konto-alt"));

    // The four clear values are mail'alt, sync-alt, konto-alt and kunde-alt; the hash, the two
    // empty ones and the one already encrypted do not count.
    EXPECT_EQ(Public::klare_geheimnisse_verschluesseln(kasse), 4);
    const auto wert = [](const char *sql) {
        return Public::Datenbank_Abfrage(QString::fromUtf8(sql));
    };
    // One query for each stored value. Either klar is filled and the value must have been
    // encrypted, or bleibt gives the unchanged content.
    const struct
    {
        const char *sql;
        QString klar; // what the stored value reads as; empty: stored as it was
        QString bleibt;
    } faelle[] = {
        {"SELECT E_Mail_MAIL_PASSWORT FROM Mandanten WHERE ID = 1", QStringLiteral("mail'alt"), {}},
        {"SELECT SYNC_passwort FROM Mandanten WHERE ID = 1", {}, QString()},
        {"SELECT E_Mail_MAIL_PASSWORT FROM Mandanten WHERE ID = 2", {}, verschluesselt},
        {"SELECT SYNC_passwort FROM Mandanten WHERE ID = 2", QStringLiteral("sync-alt"), {}},
        {"SELECT PASSWORT FROM Mandanten_Mail_ACCOUNTS WHERE ID = 1",
         QStringLiteral("konto-alt"),
         {}},
        {"SELECT PASSWORT FROM Mandanten_Mail_ACCOUNTS WHERE ID = 2", {}, QString()},
        {"SELECT Login_PW FROM Kunden WHERE ID = 1", {}, hash},
        {"SELECT Login_PW FROM Kunden WHERE ID = 2", QStringLiteral("kunde-alt"), {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.sql);
        const QString gespeichert = wert(f.sql);
        if (f.klar.isEmpty()) {
            EXPECT_EQ(gespeichert, f.bleibt);
        } else {
            // Checked separately, because reading would also return a value that was still in
            // clear and the comparison below alone would not notice.
            EXPECT_TRUE(Public::ist_verschluesselt(gespeichert)) << gespeichert.toStdString();
            EXPECT_EQ(kasse.lesen(gespeichert).text, f.klar);
        }
    }
    // Encrypted values are recognised and passed over, so the function can be called again without
    // encrypting anything twice.
    EXPECT_EQ(Public::klare_geheimnisse_verschluesseln(kasse), 0) << "once";
}

} // namespace
