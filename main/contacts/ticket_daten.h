#pragma once

// The support tickets behind the ticket window: the list query with its filters and sort, the
// reopening of due follow-ups, creating a ticket, its head and numbered remarks saved together,
// follow-up, closing, watching and deleting. Every value is bound.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace tickets {

inline const QStringList statusfilter = {QStringLiteral("Offene"),
                                         QStringLiteral("Wiedervorlage"),
                                         QStringLiteral("Abgeschlossene"),
                                         QStringLiteral("Bearbeiter des Ticket"),
                                         QStringLiteral("Ersteller des Ticket"),
                                         QStringLiteral("Beobachter des Ticket")};

// The list's filters as the search area holds them.
struct Filter
{
    QString spalte, suche; // Combo_spalte, txt_suche
    QString spalte2, suche2; // Combo_spalte2, txt_suche2
    QString status; // Combo_spalte3; empty is "Offene"
    qint64 kunde_id = 0; // chosen customer; 0 = none
    QString kundenname; // Kunde_Suche, used while no customer is chosen
    qint64 bediener = 0; // the operator, for the role filters
    QString sortier_spalte; // a column name of the list; empty: creation time
    QString sortier_richtung; // "ASC" or "DESC"; empty: "DESC"
};

struct Abfrage
{
    QString sql;
    QVariantList werte;
};
// The list: tickets.id, Kunden.ID, name, Tel1, plz, Ort, Betreff, Priorität, Ansprechpartner,
// E_Mail. Typed texts are matched inside their column as typed; a sort column that is none of
// the list's columns sorts by creation time.
Abfrage liste(const Filter &f);

// The sort after a click on a column heading: that column, the direction turned.
void sortierung_umschalten(Filter &f, const QString &spalte);

// Tickets on follow-up whose date is today or earlier become open again. False on a failure.
bool faellige_wiedervorlagen_oeffnen(QDate heute);

struct Kopf
{
    QString betreff, ansprechpartner;
    int prioritaet = 1;
    qint64 kunde_id = 0;
    qint64 beobachter = 0;
};
// The stored head of a ticket; nothing when it is gone or cannot be read.
std::optional<Kopf> kopf_lesen(qint64 ticket);

// A new open ticket of the customer for the company, created by the operator, with an empty
// subject and contact person and priority 1. Its ID from the insert; nothing on a failure.
std::optional<qint64> anlegen(qint64 kunde, int mandant, qint64 bediener);

// The text of remark n; "" when there is none. The highest remark number, 0 for none.
QString bemerkung_lesen(qint64 ticket, int nummer);
int hoechste_bemerkung(qint64 ticket);

struct Speichern
{
    qint64 ticket = 0;
    Kopf kopf;
    qint64 bediener = 0;
    QString text;
    // A new remark takes the next free number when it is saved; else remark `nummer` changes
    // (one that does not exist is saved as a new remark: the text is never lost).
    bool neue_bemerkung = false;
    int nummer = 0;
};
// Writes the head and the remark in one transaction. The number the remark was saved under;
// nothing when nothing was written (the ticket is gone, or a failure: logged).
std::optional<int> speichern(const Speichern &s);

// Follow-up with a date, closing and the watcher; false on a failure (logged).
bool wiedervorlage_setzen(qint64 ticket, QDate datum);
bool abschliessen(qint64 ticket);
bool beobachter_setzen(qint64 ticket, qint64 mitarbeiter);

enum class Loeschen { geloescht, hat_text, fehler };
// Deletes the ticket with its remarks unless a remark holds text.
Loeschen loeschen(qint64 ticket);

// The contact person is one of the customer's stored ones (LIKE, as typed).
bool ansprechpartner_bekannt(qint64 kunde, const QString &name);
bool ansprechpartner_speichern(qint64 kunde, const QString &name);

// The name of an employee; "" when unknown.
QString mitarbeitername(qint64 id);

inline const QString ansprechpartner_frage = QStringLiteral(
    "Es wird der Ansprechpartner beim aktuellen Ticket gespeichert. Dieser Name wurde beim "
    "aktuellen Kunden noch nicht als Ansprechpartner fest hinterlegt. Soll der Name nun als "
    "Ansprechpartner dieses Kunden mit hinzugefügt werden? Dann würde er in Zukunft in der Liste "
    "der verfügbaren Ansprechpartner mit zu Auswahl stehen.");
inline const QString loeschen_text_gesperrt =
    QStringLiteral("Dieses Ticket enthält Bemerkungen mit Text und kann deshalb nicht gelöscht "
                   "werden.");
inline const QString speicherfehler_text =
    QStringLiteral("Das Ticket konnte nicht gespeichert werden. Es wurde nichts gespeichert; Ihre "
                   "Eingaben bleiben erhalten.");
inline const QString anlegefehler_text = QStringLiteral("Das Ticket konnte nicht angelegt werden.");
inline const QString aenderungsfehler_text =
    QStringLiteral("Das Ticket konnte nicht geändert werden.");

} // namespace tickets
