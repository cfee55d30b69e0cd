#pragma once

// Demo data for developers: a new program folder with config.ini, the full schema at its current
// revision and a believable shop, written through the program's own libraries so that the rows
// always fit the schema of this build.
//
// Each area adds its rows as one part (teile.cpp lists them in order); a part reads what the
// parts before it made from the Kontext and adds its own. Parts throw Demofehler on any failure.

#include "main/schema/tabellen_pruefung.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <QVector>
#include <stdexcept>

namespace demodaten {

struct Demofehler : std::runtime_error
{
    explicit Demofehler(const QString &text)
        : std::runtime_error(text.toStdString())
    { }
};

// The file that marks a folder made by this filler.
inline constexpr const char *demo_marke = ".vexa-demo";

struct Optionen
{
    QString ordner; // the new program folder; must be missing or empty
    // ODBC-style values of an empty MariaDB database ("server=...;port=...;uid=...;pwd=...;
    // database=..."); empty: the embedded database daten001.mdb in the folder.
    QString mariadb;
};

struct Firma
{
    int id = 0;
    int nummer = 0; // Mandant_NR
    QString name;
};

struct Mitarbeiter
{
    int id = 0;
    QString name;
    QString hinweis; // for the summary: passwords and rights worth knowing
};

// What the parts made so far.
struct Kontext
{
    QString ordner;
    QVector<Firma> firmen;
    QVector<Mitarbeiter> mitarbeiter;
    QStringList zusammenfassung; // lines for the summary at the end
};

struct Teil
{
    const char *name;
    void (*anlegen)(Kontext &kontext);
};

// The parts in the order they run.
const QVector<Teil> &teile();

void firmen_anlegen(Kontext &kontext);
void mitarbeiter_anlegen(Kontext &kontext);
void einstellungen_anlegen(Kontext &kontext);
void artikel_verkaeufe_anlegen(Kontext &kontext);
void kunden_anlegen(Kontext &kontext);
void angebote_anlegen(Kontext &kontext);
void ueberweisungen_anlegen(Kontext &kontext);
void kontakte_anlegen(Kontext &kontext);

enum Rueckgabe {
    Erfolg = 0,
    Fehlgeschlagen = 1,
    Aufruffehler = 2,
    OrdnerNichtLeer = 3, // nothing was changed
};

// The whole run; progress and the summary go to `aus`, failures to `fehler`. Needs a
// QApplication.
Rueckgabe ausfuehren(const Optionen &optionen, QTextStream &aus, QTextStream &fehler);

// Helpers for the parts.

// For a program routine that asks: its input boxes get these answers in order and its messages
// are collected until dialoge_abschliessen returns them (answers left over are a failure there).
void dialoge_beantworten(const QStringList &antworten);
QStringList dialoge_abschliessen();

// Runs an action statement with bound values through the program's write runner.
void schreiben(const QString &sql, const QVariantList &werte = {});
// The first column of a query through the program's runner, as text.
QString abfrage(const QString &sql, const QVariantList &werte = {});

// The column must be described in the schema and the text must fit it, as an input box of the
// program would let it through; demo data that the windows could not have typed are refused.
void spalte_pruefen(const QVector<schema::Tabelle> &beschreibungen, const QString &tabelle,
                    const QString &spalte, const QString &text);

} // namespace demodaten
