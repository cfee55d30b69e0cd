/*
 * Saves customers through Datensatz_speichern and compares the stored columns, the boxes after the
 * save and the dialogs with what each input should give. The typed tests run once per database
 * kind. beispiel supplies a full set of boxes, erwartet the value a column should then hold, and
 * zeile_pruefen compares the two column by column. Datensatz_speichern changes the boxes it is
 * handed, so stored rows are compared with a newly built set and not with the boxes passed in. The
 * plain tests at the end check date parsing and the mapping between boxes and columns without that
 * fixture.
 */
#include "main/core/geheimnisse.h"
#include "main/core/nummernvergabe.h"
#include "main/customers/kunden_speichern.h"
#include "main/customers/kundenkennwort.h"
#include "main/customers/kundenmaske.h"
#include "main/people/kennwort_hash.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundentest.h"

#include <QDate>
#include <QFile>

using namespace kunden;

namespace {

// Boxes with every written column filled; `b` gives a second set of values for an edit.
Kundenfelder beispiel(bool b)
{
    Kundenfelder f;
    for (const Kundenspalte &s : kundenspalten()) {
        QString &t = f.at(static_cast<std::size_t>(s.feld));
        switch (s.art) {
        // leftJustified is called with truncation, so it cuts as well as pads. For b = false a
        // text box with index 7, say, starts as A'ä7 and is cut to the three characters A'ä, the
        // same in each text box. For b = true it becomes B'ä7 filled with x up to s.laenge, so it
        // is the second set whose texts carry the box number that tells the columns apart.
        case Feldart::Text:
            // Quotes, umlauts and the longest text the box takes.
            t = QStringLiteral("%1'ä%2")
                    .arg(b ? u'B' : u'A')
                    .arg(s.feld)
                    .leftJustified(b ? s.laenge : 3, QLatin1Char('x'), true);
            break;
        // The long text carries line breaks and apostrophes, and in the second set 9000 more
        // characters, so a column that shortened it would fail the comparison in zeile_pruefen.
        case Feldart::Langtext:
            t = QStringLiteral("Zeile 1 %1\nZeile 2 'ü'\n").arg(b ? u'b' : u'a')
                + QString(b ? 9000 : 10, QLatin1Char('y'));
            break;
        // The generated text would not suit these kinds, so the loop leaves them empty. One that
        // isn't filled by the lines below stays empty, and the default branch of erwartet then
        // expects empty text back.
        case Feldart::Ganzzahl:
        case Feldart::Zahl:
        case Feldart::Datum:
        case Feldart::Kennwort:
            break;
        }
    }
    // Set after the loop, so these values replace the generated ones. Several are spelled
    // differently from their stored form: 00123 becomes 123, 3.4.71 becomes 3 April 1971, 14T
    // becomes 14, and 2.5 and 12,75 are both read as decimals. A change here needs the matching
    // change in erwartet.
    f.at(feld::Ku_Nr) = b ? QStringLiteral("00123") : QStringLiteral("4711");
    f.at(feld::Name) = b ? QStringLiteral("O'Brien") : QStringLiteral("Müller-Lüdenscheidt");
    f.at(feld::Geburtsdatum) = b ? QStringLiteral("29.02.2000") : QStringLiteral("3.4.71");
    f.at(feld::Preisgruppe) = b ? QStringLiteral("5") : QStringLiteral("2");
    f.at(feld::Pauschal_Rabatt) = b ? QStringLiteral("2.5") : QStringLiteral("12,75");
    f.at(feld::Kunde_Zahlung_ZIEL) = b ? QStringLiteral("14T") : QStringLiteral("30");
    f.at(feld::Preisgruppe_zuletzt_verwendet) = QStringLiteral("3");
    f.at(feld::Login_PW) = b ? QStringLiteral("neu'geheim") : QStringLiteral("geheim");
    return f;
}

// What each column holds after a save of beispiel(b).
QVariant erwartet(const Kundenspalte &s, bool b)
{
    // Source of the text values for the default branch. The type of the QVariant returned matters,
    // because zeile_pruefen picks its comparison by it: int, double, QDate or QString, and an
    // invalid QVariant for no comparison.
    const Kundenfelder f = beispiel(b);
    switch (s.feld) {
    case feld::Ku_Nr:
        return b ? 123 : 4711;
    case feld::Geburtsdatum:
        return b ? QDate(2000, 2, 29) : QDate(1971, 4, 3);
    case feld::Preisgruppe:
        return b ? 5 : 2;
    case feld::Pauschal_Rabatt:
        return b ? 2.5 : 12.75;
    case feld::Kunde_Zahlung_ZIEL:
        return b ? 14 : 30;
    case feld::Preisgruppe_zuletzt_verwendet:
        return QVariant(); // the sales windows write it
    case feld::Login_PW:
        return QVariant(); // a hash, checked on its own
    default:
        return f.at(static_cast<std::size_t>(s.feld));
    }
}

// The base class depends on Art, so its members have to be reached through this-> here and in the
// tests.
template<typename Art> class KundenSpeichern : public kundentest::Kundendatenbank<Art>
{
protected:
    // Compares each column of row id with erwartet(s, b). The EXPECT checks don't stop at the
    // first mismatch, so one run names all wrong columns through s.spalte.
    void zeile_pruefen(qint64 id, bool b)
    {
        for (const Kundenspalte &s : kundenspalten()) {
            const QVariant soll = erwartet(s, b);
            const QVariant ist = this->wert(id, QString::fromLatin1(s.spalte));
            // The expected value, not the one read, chooses the comparison. The check therefore
            // doesn't depend on the type a driver reports: 4711 passes whether it arrives as a
            // 32-bit or a 64-bit number.
            switch (soll.typeId()) {
            // erwartet returns an invalid QVariant for Login_PW and Preisgruppe_zuletzt_verwendet,
            // so this method says nothing about those two columns.
            case QMetaType::UnknownType:
                break;
            case QMetaType::Double:
                EXPECT_DOUBLE_EQ(ist.toDouble(), soll.toDouble()) << s.spalte;
                break;
            case QMetaType::Int:
                EXPECT_EQ(ist.toLongLong(), soll.toLongLong()) << s.spalte;
                break;
            case QMetaType::QDate:
                EXPECT_EQ(ist.toDate(), soll.toDate()) << s.spalte;
                break;
            default:
                EXPECT_EQ(ist.toString(), soll.toString()) << s.spalte;
            }
        }
    }

    // One instance serves all saves of a test, so whatever it keeps between calls, such as the
    // state behind speichern_laeuft, carries over to the next save. The fixture is built anew for
    // each test.
    Kundenspeicherung speicherung;
};

// Runs each TYPED_TEST of this suite once per type in Datenbankarten; Artname supplies the names
// under which the runs are reported.
TYPED_TEST_SUITE(KundenSpeichern, Datenbankarten, Artname);

// Every column through a new save, a reload into the boxes and an edit with other spellings:
// texts as typed (apostrophes, umlauts, line breaks, full length), numbers and the birthday in
// their stored form, the boxes showing what was stored.
TYPED_TEST(KundenSpeichern, JedeSpalteHinUndZurueck)
{
    forms::ScriptedDialogs dialoge;
    Kundenfelder a = beispiel(false);
    // The save changes a: afterwards the birthday has its stored spelling and the password box is
    // empty. That is why the row is checked against a set built afresh and not against a.
    const auto neu = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
    ASSERT_TRUE(neu.gespeichert);
    this->zeile_pruefen(neu.kunden_id, false);
    EXPECT_EQ(a.at(feld::Geburtsdatum), QStringLiteral("03.04.1971"));
    EXPECT_EQ(a.at(feld::Login_PW), QString()) << "the secret stays in no box";

    // Reads the row back over a connection of its own, so the boxes compared here come from the
    // database and not from a.
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    std::optional<Kundenfelder> gelesen = kunde_lesen(v, neu.kunden_id);
    ASSERT_TRUE(gelesen);
    // Text boxes must come back exactly as typed. Other kinds are formatted on reading, so some of
    // them are checked singly below: 3.4.71 returns as 03.04.1971, and 12,75 keeps its decimal
    // comma.
    for (const Kundenspalte &s : kundenspalten()) {
        const QString &t = gelesen->at(static_cast<std::size_t>(s.feld));
        if (s.art == Feldart::Text || s.art == Feldart::Langtext) {
            EXPECT_EQ(t, beispiel(false).at(static_cast<std::size_t>(s.feld))) << s.spalte;
        }
    }
    EXPECT_EQ(gelesen->at(feld::Ku_Nr), QStringLiteral("4711"));
    EXPECT_EQ(gelesen->at(feld::Geburtsdatum), QStringLiteral("03.04.1971"));
    EXPECT_EQ(gelesen->at(feld::Pauschal_Rabatt), QStringLiteral("12,75"));
    EXPECT_EQ(gelesen->at(feld::Login_PW), QString());

    // The second set goes into the same row, whose ID is handed over as text. The count of 1 at
    // the end shows that BEARBEITEN changed the row instead of adding one.
    Kundenfelder b = beispiel(true);
    const auto geaendert = this->speicherung.Datensatz_speichern(QStringLiteral("BEARBEITEN"), b,
                                                                 QString::number(neu.kunden_id));
    ASSERT_TRUE(geaendert.gespeichert);
    EXPECT_EQ(geaendert.kunden_id, neu.kunden_id);
    this->zeile_pruefen(neu.kunden_id, true);
    // An edit rewrites the boxes too: 00123 was stored as 123 and the box follows.
    EXPECT_EQ(b.at(feld::Ku_Nr), QStringLiteral("123"));
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden")), 1);
}

// A customer without a name (every box empty, or blanks only) is refused with one message and
// nothing is stored; the boxes stay as they were.
TYPED_TEST(KundenSpeichern, OhneNamenNichtGespeichert)
{
    // The first name is a null string, the second three blanks; both must count as empty. The
    // dialogs are created inside the loop, so verify covers one attempt at a time.
    for (const QString &name : {QString(), QStringLiteral("   ")}) {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("Bitte füllen Sie das Feld \"Name\" aus. Es darf nicht leer sein."),
            forms::vbOK, speichern_titel);
        Kundenfelder a;
        a.at(feld::Name) = name;
        a.at(feld::Ort) = QStringLiteral("Dresden");
        const auto neu = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
        EXPECT_FALSE(neu.gespeichert);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(a.at(feld::Name), name);
        // The refusal leaves the number box empty, whereas a NEU save that goes through fills it,
        // as NeueNummerAusDemNummernkreis shows.
        EXPECT_EQ(a.at(feld::Ku_Nr), QString());
        EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden")), 0);
    }
}

// The remote password: encrypted by the secret store, never in clear; an empty box keeps the
// stored one, a typed one replaces it, an old clear one is encrypted by the next save and a hash
// of an older version stays. It is shown only on request.
TYPED_TEST(KundenSpeichern, KennwortVerschluesseltUndNurAufAnfrageLesbar)
{
    forms::ScriptedDialogs dialoge;
    Kundenfelder a;
    a.at(feld::Name) = QStringLiteral("Kunde");
    a.at(feld::Login_PW) = QStringLiteral("Zu'gang");
    const auto neu = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
    ASSERT_TRUE(neu.gespeichert);
    EXPECT_EQ(a.at(feld::Login_PW), QString()) << "the secret never stays in the window";
    // Reads the column itself at each call, so it gives the ciphertext, the hash or the clear
    // value just as stored.
    const auto gespeichert = [&] {
        return this->wert(neu.kunden_id, QStringLiteral("Login_PW")).toString();
    };
    // Each call edits a copy of a, so the password box is the one value that differs between calls
    // and nothing typed in one call reaches the next.
    const auto speichern = [&](const QString &box) {
        Kundenfelder b = a;
        b.at(feld::Login_PW) = box;
        return this->speicherung
            .Datensatz_speichern(QStringLiteral("BEARBEITEN"), b, QString::number(neu.kunden_id))
            .gespeichert;
    };
    // Folds both outcomes into one string. The prefix keeps a shown password apart from a message,
    // even if their texts were the same.
    const auto anzeige = [&] {
        const Kennwortanzeige k = kennwort_anzeigen(neu.kunden_id);
        return k.gezeigt ? QStringLiteral("gezeigt: ") + k.text : k.meldung;
    };
    const QString verschluesselt = gespeichert();
    EXPECT_TRUE(Public::ist_verschluesselt(verschluesselt)) << verschluesselt.toStdString();
    // Looks for the part after the apostrophe, so clear text would be found even if the apostrophe
    // had been doubled or escaped.
    EXPECT_FALSE(verschluesselt.contains(QStringLiteral("gang")));
    EXPECT_EQ(anzeige(), QStringLiteral("gezeigt: Zu'gang"));

    // Comparing the ciphertext, not the shown password, proves that the stored value itself stays
    // as it was when the box is empty.
    ASSERT_TRUE(speichern(QString()));
    EXPECT_EQ(gespeichert(), verschluesselt);
    ASSERT_TRUE(speichern(QStringLiteral("anders")));
    EXPECT_EQ(anzeige(), QStringLiteral("gezeigt: anders"));

    // An old clear value: read as it stands, encrypted by the next save with an empty box.
    this->ausfuehren(QStringLiteral("UPDATE Kunden SET Login_PW = 'alt'"));
    EXPECT_EQ(anzeige(), QStringLiteral("gezeigt: alt"));
    ASSERT_TRUE(speichern(QString()));
    EXPECT_TRUE(Public::ist_verschluesselt(gespeichert()));
    EXPECT_EQ(anzeige(), QStringLiteral("gezeigt: alt"));

    // Without the key file nothing is shown, and a save with an empty box keeps the value.
    const QString stand = gespeichert();
    // The file is renamed and not deleted, so the same key is back at the end of this step. The
    // save with an empty box has to succeed while it is gone: keeping a password must not depend
    // on being able to read it.
    const QString schluessel = Public::Geheimnisspeicher::programm().schluesseldatei();
    ASSERT_TRUE(QFile::rename(schluessel, schluessel + QStringLiteral(".weg")));
    EXPECT_EQ(anzeige(),
              QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                             "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                             "sie vom Arbeitsplatz \"KASSE_1\".")
                  .arg(schluessel));
    ASSERT_TRUE(speichern(QString()));
    EXPECT_EQ(gespeichert(), stand);
    ASSERT_TRUE(QFile::rename(schluessel + QStringLiteral(".weg"), schluessel));

    // A hash of an older version cannot be shown and is kept until a new password is typed.
    const QString hash = people::kennwort_hash(QStringLiteral("x"));
    // Writes the hash straight into the column, because Datensatz_speichern would encrypt it like
    // a typed password. Datenbank_schreiben returns an empty string on success, hence the
    // comparison with QString().
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Kunden SET Login_PW = ?"), {hash}),
              QString());
    EXPECT_EQ(anzeige(), kennwort_nur_pruefwert_text);
    ASSERT_TRUE(speichern(QString()));
    EXPECT_EQ(gespeichert(), hash);

    // An empty column gives a message of its own; it must not look like a password that happens to
    // be empty.
    this->ausfuehren(QStringLiteral("UPDATE Kunden SET Login_PW = ''"));
    EXPECT_EQ(anzeige(), QStringLiteral("Für diesen Kunden ist kein Login Kennwort gespeichert."));
}

// The preparation of the boxes: delivery address, number, price group, discount, birthday.
TYPED_TEST(KundenSpeichern, VorbereitungDerFelder)
{
    struct Fall
    {
        const char *name;
        // Box index and text, laid over the defaults set in the loop below.
        std::vector<std::pair<int, const char *>> eingabe;
        // Column name and expected value; a null QVariant expects NULL in the column.
        std::vector<std::pair<const char *, QVariant>> gespeichert;
        const char *meldung; // nullptr: none
    };
    const QString gruppe_titel;
    // Price group 0 becomes 1 silently, while 7 and -1 become 1 with a message. An empty discount
    // is stored as 0, but an empty birthday as NULL. 00123abc keeps its leading digits and gives
    // 123.
    const std::vector<Fall> faelle = {
        {"leere Nummer, Preisgruppe 0, leerer Rabatt und Geburtstag",
         {{feld::Preisgruppe, "0"}},
         {{"Preisgruppe", 1}, {"Pauschal_Rabatt", 0.0}, {"Geburtsdatum", QVariant()}},
         nullptr},
        {"Nummer mit Nullen und Buchstaben",
         {{feld::Ku_Nr, "00123abc"}},
         {{"Ku_NR", 123}},
         nullptr},
        {"Preisgruppe 7",
         {{feld::Preisgruppe, "7"}},
         {{"Preisgruppe", 1}},
         "Die Einstellung für Preisgruppe des Kunden, nach welcher beim Verkauf der Netto Preis "
         "berechnet wird, darf nur zwischen 1 und 5 liegen Der aktuelle Wert wird auf 1 (Default "
         "Wert gesetzt."},
        {"Preisgruppe -1",
         {{feld::Preisgruppe, "-1"}},
         {{"Preisgruppe", 1}},
         "Die Einstellung für Preisgruppe des Kunden, nach welcher beim Verkauf der Netto Preis "
         "berechnet wird, darf nur zwischen 1 und 5 liegen Der aktuelle Wert wird auf 1 (Default "
         "Wert gesetzt."},
        {"Rabatt mit Prozent",
         {{feld::Pauschal_Rabatt, "2,5 %"}},
         {{"Pauschal_Rabatt", 2.5}},
         nullptr},
        {"Geburtstag ISO",
         {{feld::Geburtsdatum, "#1980-05-17#"}},
         {{"Geburtsdatum", QDate(1980, 5, 17)}},
         nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        forms::ScriptedDialogs dialoge;
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK, QString());
        Kundenfelder k;
        // A save without a name is refused, so the case name fills the box, cut to 30 characters.
        k.at(feld::Name) = QString::fromUtf8(f.name).left(30);
        // A default that a case can overwrite. Five of the six cases keep it, so number 1 is saved
        // several times in one database and the save must still go through.
        k.at(feld::Ku_Nr) = QStringLiteral("1");
        for (const auto &[i, t] : f.eingabe)
            k.at(static_cast<std::size_t>(i)) = QString::fromUtf8(t);
        const auto e = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), k, QString());
        ASSERT_TRUE(e.gespeichert);
        for (const auto &[spalte, soll] : f.gespeichert) {
            const QVariant ist = this->wert(e.kunden_id, QString::fromLatin1(spalte));
            if (soll.isNull())
                EXPECT_TRUE(ist.isNull()) << spalte;
            else if (soll.typeId() == QMetaType::QDate)
                EXPECT_EQ(ist.toDate(), soll.toDate()) << spalte;
            else
                EXPECT_DOUBLE_EQ(ist.toDouble(), soll.toDouble()) << spalte;
        }
    }
}

// All fourteen delivery boxes empty: the billing address is copied, title included, district
// not; one filled delivery box stops the copy.
TYPED_TEST(KundenSpeichern, LieferadresseAusRechnungsadresse)
{
    forms::ScriptedDialogs dialoge;
    Kundenfelder k;
    k.at(feld::Name) = QStringLiteral("Rechnung");
    k.at(feld::Ort) = QStringLiteral("Köln");
    k.at(feld::Titel) = QStringLiteral("Dr.");
    k.at(feld::Stadtteil) = QStringLiteral("Ehrenfeld");
    // These two delivery boxes are filled and the copy still happens, so neither takes part in the
    // check for an empty delivery address. The title is overwritten, Prof. becoming Dr., while the
    // district keeps its own value Nippes.
    k.at(feld::Titel_Liefer_Adr) = QStringLiteral("Prof.");
    k.at(feld::Stadtteil_Liefer_Adr) = QStringLiteral("Nippes");
    const auto e = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), k, QString());
    ASSERT_TRUE(e.gespeichert);
    EXPECT_EQ(this->wert(e.kunden_id, QStringLiteral("Name_Liefer_Adr")).toString(),
              QStringLiteral("Rechnung"));
    EXPECT_EQ(this->wert(e.kunden_id, QStringLiteral("Ort_Liefer_Adr")).toString(),
              QStringLiteral("Köln"));
    EXPECT_EQ(this->wert(e.kunden_id, QStringLiteral("Titel_Liefer_Adr")).toString(),
              QStringLiteral("Dr."));
    EXPECT_EQ(this->wert(e.kunden_id, QStringLiteral("Stadtteil_Liefer_Adr")).toString(),
              QStringLiteral("Nippes"));

    Kundenfelder l;
    l.at(feld::Name) = QStringLiteral("Rechnung");
    l.at(feld::Ort) = QStringLiteral("Köln");
    // The country alone is enough to stop the copy: the delivery name stays empty and the typed
    // country is stored.
    l.at(44) = QStringLiteral("Österreich"); // Land_Liefer_Adr
    const auto e2 = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), l, QString());
    ASSERT_TRUE(e2.gespeichert);
    EXPECT_EQ(this->wert(e2.kunden_id, QStringLiteral("Name_Liefer_Adr")).toString(), QString());
    EXPECT_EQ(this->wert(e2.kunden_id, QStringLiteral("Land_Liefer_Adr")).toString(),
              QStringLiteral("Österreich"));
}

// Refusals write nothing and say why: an invalid birthday, a discount that is no number, an
// edit without a shown customer, a customer deleted meanwhile.
TYPED_TEST(KundenSpeichern, VerweigertOhneZuSchreiben)
{
    // The one row that must survive each refusal unchanged; the loop checks the count of 1 and
    // this name after each case.
    const qint64 id = this->kunde(QStringLiteral("Alt"), 5);
    struct Fall
    {
        const char *status;
        QString id_nummer;
        int feld;
        const char *text;
        QString meldung;
        QString titel;
    };
    // 31.02.1980 has the right form but names no real day, and gestern has no date form at all;
    // both get the same message with the input quoted. The ID 0000 stands for no customer shown.
    // id + 100 belongs to no row, which has the same effect as a customer deleted meanwhile.
    const Fall faelle[] = {
        {"NEU", QString(), feld::Geburtsdatum, "31.02.1980",
         QStringLiteral("\"31.02.1980\" ist kein gültiges Geburtsdatum. Bitte das Datum als "
                        "TT.MM.JJJJ eingeben (z.B. 17.05.1980) oder das Feld leer lassen."),
         speichern_titel},
        {"NEU", QString(), feld::Geburtsdatum, "gestern",
         QStringLiteral("\"gestern\" ist kein gültiges Geburtsdatum. Bitte das Datum als "
                        "TT.MM.JJJJ eingeben (z.B. 17.05.1980) oder das Feld leer lassen."),
         speichern_titel},
        {"NEU", QString(), feld::Pauschal_Rabatt, "zehn",
         QStringLiteral("\"zehn\" ist im Feld \"Pauschal Rabatt\" keine gültige Zahl. Bitte "
                        "z.B. 2,5 eingeben."),
         speichern_titel},
        {"BEARBEITEN", QStringLiteral("0000"), feld::Name, "Neu", kein_datensatz_text,
         kein_datensatz_titel},
        {"BEARBEITEN", QString::number(id + 100), feld::Name, "Neu", kunde_fehlt_text,
         speichern_titel},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(f.meldung, forms::vbOK, f.titel);
        Kundenfelder k;
        // A valid name, so the refusal can't come from the check for an empty one. The case's own
        // text is written after it and may replace it.
        k.at(feld::Name) = QStringLiteral("Neu");
        k.at(static_cast<std::size_t>(f.feld)) = QString::fromUtf8(f.text);
        const auto e =
            this->speicherung.Datensatz_speichern(QString::fromLatin1(f.status), k, f.id_nummer);
        EXPECT_FALSE(e.gespeichert);
        EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden")), 1);
        EXPECT_EQ(this->wert(id, QStringLiteral("Name")).toString(), QStringLiteral("Alt"));
        // A refusal must also end the running state, since the same speicherung is used for the
        // next case.
        EXPECT_FALSE(this->speicherung.speichern_laeuft());
    }
}

// A new customer without a number takes the next one of the range, above every stored number,
// also one a concurrent writer stored meanwhile.
TYPED_TEST(KundenSpeichern, NeueNummerAusDemNummernkreis)
{
    forms::ScriptedDialogs dialoge;
    this->kunde(QStringLiteral("Alt"), 1041);
    Kundenfelder a;
    a.at(feld::Name) = QStringLiteral("Erster");
    auto e = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
    ASSERT_TRUE(e.gespeichert);
    EXPECT_EQ(a.at(feld::Ku_Nr), QStringLiteral("1042"));
    // Counting on from the last number handed out would give 1043. The expected 2001 shows that
    // the stored numbers are looked at again at the second save.
    this->kunde(QStringLiteral("Andere Kasse"), 2000);
    Kundenfelder b;
    b.at(feld::Name) = QStringLiteral("Zweiter");
    e = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), b, QString());
    ASSERT_TRUE(e.gespeichert);
    EXPECT_EQ(this->wert(e.kunden_id, QStringLiteral("Ku_NR")).toLongLong(), 2001);
}

TEST(Kundenzeile, DatumLesen)
{
    // Two-digit years are placed in a century: 24 gives 2024 and 95 gives 1995. A day that doesn't
    // exist, a date followed by a time and a bare year are refused.
    struct
    {
        const char *text;
        // There are three outcomes: no value for an empty box, an invalid QDate for refused text,
        // and a valid date. A caller has to test for both of the first two, since refused text has
        // a value as well.
        std::optional<QDate> datum; // invalid QDate: refused
    } const faelle[] = {
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"17.05.1980", QDate(1980, 5, 17)},
        {"1.2.24", QDate(2024, 2, 1)},
        {"1.2.95", QDate(1995, 2, 1)},
        {"#2024-02-29#", QDate(2024, 2, 29)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"29.02.2023", QDate()},
        {"31.02.1980", QDate()},
        {"17.5.1980 12:00", QDate()},
        {"1980", QDate()},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        const auto d = datum_lesen(QString::fromUtf8(f.text));
        // Once both sides agree on having a value, the dates can be compared. Two invalid QDate
        // values are equal, so the refused cases go through the same comparison.
        ASSERT_EQ(d.has_value(), f.datum.has_value());
        if (d) {
            EXPECT_EQ(*d, *f.datum);
        }
    }
}

TEST(Kundenzeile, SpaltenUndFelder)
{
    // Every box once, in index order, each with its own column.
    QSet<QString> spalten;
    for (int i = 0; i < anzahl_felder; ++i) {
        const Kundenspalte *s = spalte_von_feld(i);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->feld, i);
        // Kept in lower case, so two column names that differ just in their capitals count as one
        // and make the size check below fail. The look-up in upper case must still find the box,
        // so feld_von_spalte has to ignore case.
        spalten.insert(QString::fromLatin1(s->spalte).toLower());
        EXPECT_EQ(feld_von_spalte(QString::fromLatin1(s->spalte).toUpper()), i);
    }
    EXPECT_EQ(spalten.size(), anzahl_felder);
    // An index without a box gives a null pointer, so a caller has to check the result before
    // using it.
    EXPECT_EQ(spalte_von_feld(100), nullptr);
    // Fixed pairs catch a shifted table, which the loop above can't notice because it compares the
    // table with itself. From B6 to B19 is 13 columns, as is 63 to 76.
    EXPECT_EQ(feld_von_spalte(QStringLiteral("B6")), 63);
    EXPECT_EQ(feld_von_spalte(QStringLiteral("B19")), 76);
    EXPECT_EQ(feldname(92), QStringLiteral("Kunde Zahlung ZIEL"));
    for (int i : {10, 11, 12, 65, 66, 78, 81, 91})
        EXPECT_TRUE(mehrzeilig(i)) << i;
    EXPECT_FALSE(mehrzeilig(2));
}

} // namespace
