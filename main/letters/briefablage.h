#pragma once

// The rules of the letter editor's files: letter documents (body ".doc", subject ".btf" beside
// it), the customer's text folder, the storing setting and the mailto text.

#include <QDateTime>
#include <QString>
#include <optional>

namespace briefablage {

// The subject file of a body path: its last three characters replaced by "btf".
QString betreff_pfad(const QString &pfad);

// The body path for a name chosen in the save dialog: ".doc" added only when it is missing (in
// any case of letters), so "Brief.doc" stays "Brief.doc".
QString speichern_unter_pfad(const QString &gewaehlt);

// True when "Dokument speichern" can write to the document opened last (it ends in ".doc").
bool speicherbar(const QString &geoeffnet);

// The date-and-time name: 5 March 2024 at 14:07:33 gives "05_03_202414_07_33".
QString zeitname(const QDateTime &zeit);

// The folder of the customers' letters below the work folder, ending with "/".
QString kundentext_ordner();

// True for a plain file name of a folder: no "/", "\", "..", wildcards, control characters or
// surrounding blanks, not empty.
bool einfacher_dateiname(const QString &name);

// The file of a letter stored with the customer: folder, ID, "_", name, ".doc". Nothing for a
// name that would leave the folder or name no plain file ("/", "\", "..", wildcards, control
// characters, empty).
std::optional<QString> kundentext_pfad(qint64 kunde, const QString &name);

// What the settings of section "Texteditor" say about storing a letter with its customer.
enum class Ablage { ohne_frage, nach_frage, keine };
Ablage ablage_einstellung(const QString &schluessel0, const QString &schluessel1);

// "mailto:" address "?Subject=" subject "&Body=" body, subject and body percent-encoded so that
// "&", "?" or "#" in them cannot add header fields; an empty address gives a placeholder the
// user replaces.
QString mailto_text(const QString &adresse, const QString &betreff, const QString &text);
inline const QString mailto_platzhalter =
    QStringLiteral("bitte-Empfaenger-eintragen@example.invalid");

} // namespace briefablage
