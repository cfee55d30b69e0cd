#pragma once

// The supplier records (table Lieferanten, shared by all companies) without a window: the list
// query of the supplier window and the supplier picker, the number proposal, saving and deleting.

#include "platform/ado/connection.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace lieferanten {

// The record fields: txtFields index -> column.
const QMap<int, QString> &feldspalten();
constexpr int feld_nummer = 0;
constexpr int feld_name = 2;
constexpr int feld_mindest_bestellwert = 13;
constexpr int feld_plz = 14;
constexpr int feld_passwort = 19;
constexpr int feld_methode = 21;

// The search columns the supplier window and the picker offer; a search column must be one of
// them (it becomes part of the statement).
const QStringList &suchspalten_verwaltung(); // Lieferant_Nr, Name, E_Mail, Ort
const QStringList &suchspalten_suche(); // the same and Bundesland, Land, ID
inline const QString datumsspalte = QStringLiteral("timestamp1");

struct Listenabfrage
{
    QStringList spalten; // the view's columns
    QString suchwort; // trimmed; "" lists every row with ID <> 0
    QString suchspalte;
    QString datumsspalte; // "" for no date range
    QDate von, bis;
    qint64 nur_id = 0; // above 0: exactly that supplier, whatever the other fields say
};

// The SELECT with its bound values; none when a column is not one the caller allows.
struct Anweisung
{
    QString sql;
    QVariantList werte;
};
std::optional<Anweisung> listenabfrage(const Listenabfrage &abfrage, const QStringList &erlaubt);

// The proposal for a new supplier's number: the highest ID plus one (1 for an empty table).
qint64 nummer_vorschlagen();

// The label of a field in the supplier window ("Lieferant Nummer", "Mindest Bestellwert", ...).
QString feldbezeichnung(int feld);

// Why the fields cannot be stored as typed (German, naming the field); none when they can. Texts
// are stored as typed (the supplier number "L-100" too) and refused when longer than their
// column. The minimum order value is read by the one strict reader; its column holds whole
// amounts from 0 to 2147483647, so a value with cents or beyond is refused, never cut.
std::optional<QString> eingabe_abgelehnt(const QMap<int, QString> &felder);

// Saves the fields (index -> text) as a new row (id 0) or into row `id`; "" when it ran, else
// the refusal of eingabe_abgelehnt or the failure's description (logged). Texts are stored
// trimmed, an empty minimum order value as none. An empty server password keeps the stored one.
QString speichern(QMap<int, QString> felder, qint64 id);

// Deletes row `id`; "" when it ran, else the failure's description (logged).
QString loeschen(qint64 id);

// The supplier's ID and name, or none; with its address as the letter variables take it.
struct Lieferant
{
    qint64 id = 0;
    QString name;
    QHash<QString, QVariant> adresse; // by column (adressspalten); NULL: a null QVariant
};
inline const QStringList adressspalten = {"Anrede", "Name", "Strasse", "Ort", "PLZ",
                                          "Tel1",   "Tel2", "E_Mail",  "Land"};
std::optional<Lieferant> lieferant_lesen(qint64 id);

} // namespace lieferanten
