#pragma once

// Table and column names that come from typed or stored text (a field list, a comparison field,
// a CSV header) reach a statement only as the schema listing of the chosen tables spells them.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

namespace Public {

class Spaltenverzeichnis
{
public:
    Spaltenverzeichnis() = default;

    // The columns of each table as the current database lists them; a table the listing does
    // not know adds nothing. Throws ado::Error when the database cannot be opened.
    static Spaltenverzeichnis lesen(const QStringList &tabellen);

    // A table with its listed columns (the table name as the listing gives it) and, where
    // known, each column's type code of the listing (ado::DataType, 130 for text).
    void hinzufuegen(const QString &tabelle, const QStringList &spalten,
                     const QVector<int> &typen = {});

    // "Spalte" or "Tabelle.Spalte" (blanks around it ignored, letter case too) as the listing
    // spells it; nothing when it is not a column of the chosen tables.
    std::optional<QString> spalte(const QString &feld) const;
    // The table as listed; nothing when it is not one of the chosen tables.
    std::optional<QString> tabelle(const QString &name) const;
    // The listing's type code of a column as spalte() finds it; nothing when unknown.
    std::optional<int> spaltentyp(const QString &feld) const;

    bool leer() const { return tabellen_.isEmpty(); }
    // The chosen tables that the listing knows, as it spells them.
    QStringList tabellen() const;

private:
    struct Tabelle
    {
        QString name;
        QStringList spalten;
        QVector<int> typen;
    };
    // Index of the table and of the column within it.
    std::optional<std::pair<qsizetype, qsizetype>> finden(const QString &feld) const;

    QVector<Tabelle> tabellen_;
};

// A comma-separated field list, each entry as the listing spells it; `abgelehnt` holds the
// first entry that is no column of the chosen tables (then `felder` is empty).
struct Feldliste
{
    QStringList felder;
    std::optional<QString> abgelehnt;
};
Feldliste felder_pruefen(const Spaltenverzeichnis &verzeichnis, const QString &liste);

// A typed text as a LIKE pattern (with ESCAPE '!') that matches only itself.
QString like_genau(const QString &text);

// What the user is told about a refused name.
QString unbekanntes_feld_meldung(const QString &feld, const QStringList &tabellen);

} // namespace Public
