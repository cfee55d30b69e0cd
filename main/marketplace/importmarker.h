#pragma once

// The marker editor's work without its window: the variables it offers, its sample mail, the
// keys it builds and the store of a marked text as a marker of the user's mail format.

#include <QString>
#include <QStringList>

namespace importmarker {

// The variables of the editor's list, in order; the empty lines separate groups.
const QStringList &variablen();

// The built-in sample: ten lines joined by a lone CR, no line end after the last.
QString beispieltext();

// "MAIL_Import_" + art + "_" + format + "_" + variable + "_vor_var" (start) or "_nach_var".
QString schluessel(const QString &art, const QString &format, const QString &variable, bool vor);

// False for no variable: empty, "Variable" or "Variable wählen".
bool variable_gewaehlt(const QString &variable);

// Stores the marked text under the key, escaped, in section Programmeinstellungen of config.ini.
// "" when stored; else the message why nothing was stored.
QString speichern(const QString &schluessel, const QString &markiert);

// The stored form of the key, as the editor shows it.
QString gespeichert(const QString &schluessel);

} // namespace importmarker
