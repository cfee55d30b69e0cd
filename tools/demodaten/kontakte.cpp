/*
 * Fills the appointment book and the ticket list from two fixed tables, one loop for each. A row
 * names its customer by text, and kunde_namens turns that into the ID the records carry, so the
 * customers must be stored before this part runs. Both loops save under the first company and the
 * first employee in the context. A refused save, or a name without a customer, ends the part with
 * a Demofehler; what was saved by then is not taken back here.
 */
#include "main/contacts/terminbuch_daten.h"
#include "main/contacts/ticket_daten.h"
#include "tools/demodaten/demodaten.h"

#include <QDate>

namespace demodaten {

namespace {

qint64 kunde_namens(const char *name)
{
    // MIN(ID) yields one row even without a match, with NULL as its value, so an empty text stands
    // for "no such customer". If several customers share the name, the lowest ID is taken.
    const QString id = abfrage(QStringLiteral("SELECT MIN(ID) FROM Kunden WHERE Name = ?"),
                               {QString::fromUtf8(name)});
    if (id.isEmpty())
        throw Demofehler(QStringLiteral("Termine und Tickets: kein Kunde ")
                         + QString::fromUtf8(name));
    return id.toLongLong();
}

} // namespace

// Appointments of this and the next week, and support tickets of regular customers with their
// remarks, saved through the routines of the appointment book and the ticket window: open ones,
// one on follow-up, one closed.
void kontakte_anlegen(Kontext &kontext)
{
    if (kontext.firmen.isEmpty() || kontext.mitarbeiter.isEmpty())
        throw Demofehler(QStringLiteral("Termine und Tickets: keine Firma oder Mitarbeiter"));
    const int mandant = kontext.firmen.first().id;
    const qint64 bediener = kontext.mitarbeiter.first().id;
    const QDate heute = QDate::currentDate();

    const struct
    {
        // 2 and 2 run from the day after tomorrow to two days later; with 0 further days an
        // appointment ends on the day it begins.
        int tag, dauer; // days from today, further days
        // Times must be HH:MM with two digits each, as they are cut by position below: "09:30"
        // gives "09" and "30". With a null kunde, name and ku_id are not set.
        const char *von, *bis, *text, *notiz, *kunde;
    } termine[] = {
        {0, 0, "09:30", "10:15", "Beratung Geschenkkörbe", "Muster mitbringen", "Bäckerei Krümel"},
        {1, 0, "14:00", "15:30", "Lieferung Blumenerde", "Hintereingang", "Gärtnerei Sonnenblume"},
        {2, 2, "08:00", "17:00", "Inventur Lager", "alle Mitarbeiter", nullptr},
        {5, 0, "11:00", "11:30", "Rückruf wegen Angebot", "Fahrrad 'Stadtflitzer'", "Öztürk"},
        {8, 0, "16:00", "18:00", "Vertreterbesuch", "neue Kataloge", nullptr},
    };
    for (const auto &t : termine) {
        terminbuch::Eingabe e;
        e.datum = heute.addDays(t.tag);
        e.datum_ende = e.datum.addDays(t.dauer);
        const QString von = QString::fromLatin1(t.von), bis = QString::fromLatin1(t.bis);
        e.stunde_von = von.left(2);
        e.minute_von = von.right(2);
        e.stunde_bis = bis.left(2);
        e.minute_bis = bis.right(2);
        e.termintext = QString::fromUtf8(t.text);
        e.notiz = QString::fromUtf8(t.notiz);
        e.position = QStringLiteral("1");
        e.prioritaet = QStringLiteral("1");
        if (t.kunde) {
            e.name = QString::fromUtf8(t.kunde);
            e.ku_id = kunde_namens(t.kunde);
        }
        // Both calls return a message on failure and nothing on success; the check comes first so
        // that a faulty row is not handed to the save.
        if (const std::optional<QString> fehler = terminbuch::pruefen(e))
            throw Demofehler(QStringLiteral("Termine: ") + *fehler);
        if (const std::optional<QString> fehler =
                terminbuch::speichern(e, std::nullopt, mandant, bediener))
            throw Demofehler(QStringLiteral("Termine: ") + *fehler);
    }

    enum class Stand { offen, wiedervorlage, abgeschlossen };
    const struct
    {
        const char *kunde, *betreff, *ansprechpartner;
        int prioritaet;
        Stand stand;
        std::initializer_list<const char *> bemerkungen;
    } liste[] = {
        {"Bäckerei Krümel",
         "Kassenbon druckt keine Umlaute",
         "Frau Krümel",
         3,
         Stand::offen,
         {"Kundin ruft an: Bon zeigt \"B?ckerei\".", "Drucker auf Zeichensatz 1252 gestellt.",
          "Rückmeldung abwarten."}},
        {"Gärtnerei Sonnenblume",
         "Rabatt für Großabnehmer einrichten",
         "Herr Sommer",
         2,
         Stand::offen,
         {"10 % ab 50 Sack Erde gewünscht."}},
        {"D'Angelo",
         "Lieferung unvollständig",
         "Claude D'Angelo",
         1,
         Stand::offen,
         {"Es fehlen 2 Packungen Kopierpapier."}},
        {"Öztürk",
         "Ersatzteil bestellt",
         "Herr Öztürk",
         2,
         Stand::wiedervorlage,
         {"Schaltwerk beim Großhandel bestellt, Lieferung in 14 Tagen."}},
        {"Hübner",
         "Rechnung doppelt erhalten",
         "Frau Hübner",
         1,
         Stand::abgeschlossen,
         {"Zweite Rechnung storniert, Kundin informiert."}},
    };
    for (const auto &t : liste) {
        const qint64 kunde = kunde_namens(t.kunde);
        const std::optional<qint64> id = tickets::anlegen(kunde, mandant, bediener);
        if (!id)
            throw Demofehler(QStringLiteral("Tickets: ") + tickets::anlegefehler_text);
        tickets::Speichern s;
        s.ticket = *id;
        s.kopf.betreff = QString::fromUtf8(t.betreff);
        s.kopf.ansprechpartner = QString::fromUtf8(t.ansprechpartner);
        s.kopf.prioritaet = t.prioritaet;
        s.kopf.kunde_id = kunde;
        s.bediener = bediener;
        s.neue_bemerkung = true;
        // One save per remark: subject, contact and priority go along unchanged and only the text
        // differs, so the first ticket takes three calls. A row without remarks would never reach
        // speichern, and its subject would stay unsaved.
        for (const char *text : t.bemerkungen) {
            s.text = QString::fromUtf8(text);
            if (!tickets::speichern(s))
                throw Demofehler(QStringLiteral("Tickets: ") + tickets::speicherfehler_text);
        }
        // If the customer already has this contact, && skips the second call and no duplicate is
        // saved.
        if (!tickets::ansprechpartner_bekannt(kunde, s.kopf.ansprechpartner)
            && !tickets::ansprechpartner_speichern(kunde, s.kopf.ansprechpartner))
            throw Demofehler(QStringLiteral("Tickets: Ansprechpartner nicht gespeichert"));
        // An open ticket needs no further call and counts as set. The follow-up lies 14 days
        // ahead, matching the delivery time in its remark. Every other value ends in abschliessen,
        // so a new Stand needs its own branch here.
        const bool gesetzt = t.stand == Stand::offen
            || (t.stand == Stand::wiedervorlage
                    ? tickets::wiedervorlage_setzen(*id, heute.addDays(14))
                    : tickets::abschliessen(*id));
        if (!gesetzt)
            throw Demofehler(QStringLiteral("Tickets: ") + tickets::aenderungsfehler_text);
    }
    // The counts are fixed text; change them along with the tables above.
    kontext.zusammenfassung << QStringLiteral(
        "Termine und Tickets: 5 Termine dieser und nächster Woche, 3 offene Tickets mit "
        "Bemerkungen, 1 auf Wiedervorlage, 1 abgeschlossen");
}

} // namespace demodaten
