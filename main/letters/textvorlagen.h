#pragma once

// The letter editor's templates: files (body ".vor", subject ".btf" beside it) in the work
// folder's template folder plus the example in the program folder, and rows of Default_texte
// (plain subject and body, tied to a customer, a use and a recipient kind).

#include <QString>
#include <QStringList>
#include <optional>

namespace textvorlagen {

inline const QString keine = QStringLiteral("[KEINE]");
inline const QString beispiel = QStringLiteral("Briefvorlage1.vor");
inline const QString online = QStringLiteral("weitere Vorlagen online...");
inline const QString quelle_datei = QStringLiteral("Datei");
inline const QString quelle_datenbank = QStringLiteral("Datenbank");
// Vorlage_Bezeichnung holds at most this many characters.
constexpr int name_laenge = 30;

// The work folder's template folder, ending with "/"; vorlagen_ordner_anlegen makes its levels.
QString vorlagen_ordner();
void vorlagen_ordner_anlegen();

// The body file of an entry: the example in the program folder, else the entry in the template
// folder. Nothing for an entry that is no plain file name (a folder separator, "..", a wildcard).
std::optional<QString> vorlage_pfad(const QString &eintrag);

// The file entries: "[KEINE]", the template folder's "*.vor" files by name (the example's name
// left out), the example, "weitere Vorlagen online...".
QStringList datei_eintraege();

// The database entries: "[KEINE]" and "name (ID:n)" for the templates of the customer (all
// customers' and the general ones for 0) and the recipient kind, ordered by ID. Nothing when
// the query failed (logged only).
std::optional<QStringList> datenbank_eintraege(qint64 kunde_id, const QString &typ);

// The ID in an entry text: the number between the first "ID:" and the next ")", blanks around
// it allowed; 0 for none, for a number that is not above 0 and for text around the digits.
qint64 vorlage_id_ermitteln(const QString &eintrag);
// "name(ID:n)", as a new or chosen database template is shown.
QString eintrag_text(const QString &name, qint64 id);

struct Vorlagentext
{
    QString betreff, mitteilung;
};
// The row's subject and body (NULL as ""); nothing when there is no such row.
std::optional<Vorlagentext> datenbank_vorlage_lesen(qint64 id);
// Writes subject, body and use of the row in one transaction. False when any step failed
// (nothing is then changed; logged).
bool datenbank_vorlage_speichern(qint64 id, const Vorlagentext &text, const QString &verwendung);
// Inserts a new template; the ID of this very row, 0 when the insert failed (logged).
qint64 datenbank_vorlage_anlegen(qint64 kunde_id, const Vorlagentext &text, const QString &name,
                                 const QString &verwendung, const QString &typ);

} // namespace textvorlagen
