#pragma once

// The five views of the article list (tab strip SSTab1_Ansicht): which columns of Artikel each
// shows, the user's own view, and the column widths kept per view, workstation and company in
// table configs. Logic only: the grid applies what spaltenbreiten_laden gives and hands its
// widths to spaltenbreiten_speichern.
//
// Column names reach the list query as SQL text, and the own view's names come from a stored
// text. So every name is checked against the description of Artikel first; a name Artikel
// lacks is dropped with a log line, never sent.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>
#include <utility>

namespace artikel {

inline const QString fenster_artikelverwaltung = QStringLiteral("Artikelverwaltung");

inline constexpr int anzahl_ansichten = 5;
inline constexpr int eigene_ansicht = 4;
// Highest column index whose width is stored.
inline constexpr int hoechster_breitenindex = 24;

// The column of Artikel of that name (letter case ignored) in the spelling of the table's
// description; no value for a name Artikel lacks. "ID" is a column.
std::optional<QString> artikelspalte(const QString &name);

// The highest index the filter boxes of a view cover: 10, 8, 10, 8, 8. Throws std::out_of_range
// for a view outside 0..4.
int letzter_Spalten_Index(int ansicht);

// The columns of a view, ID first: the fixed lists of views 0 to 3; for the own view (4) ID
// followed by `eigene_felder`, the stored comma list. Names Artikel lacks, a second ID and names
// listed twice are dropped, each with a log line; empty parts are skipped. Throws
// std::out_of_range for a view outside 0..4.
QStringList ansicht_spalten(int ansicht, const QString &eigene_felder = {});

// The configs object of the own view's field list ("grdDataGrid_Ansicht_4") and the stored list
// of this workstation and company ("" when none is stored).
QString eigene_ansicht_objekt();
QString eigene_ansicht_lesen();

// "grdDataGrid_Ansicht_" + view + "_SP" + column, the configs object of one width.
QString breiten_objekt(int ansicht, int spalte);

struct Spaltenbreiten
{
    // Width in twips by column index (as many as the grid has); no value: the width the grid
    // gives a new column. Column 0 (ID) is always 0.
    QVector<std::optional<int>> breite;
    // Columns that get the number format "Currency".
    QVector<int> waehrungsspalten;
    // True when at least one width of the view was stored (the defaults are then not used).
    bool gespeichert = false;
};

// The default widths of a view (twips by column index, none for the own view).
QVector<int> standardbreiten(int ansicht);

// spaltenbreiten_laden: the widths of view `ansicht` for a grid of `spaltenzahl` columns: the
// stored widths (stored value - 1, values up to 0 count as not stored) or, when the view has
// none, its default widths and in view 0 the currency format of the three prices.
Spaltenbreiten spaltenbreiten_laden(int ansicht, int spaltenzahl);
// The same in two steps, for a reader that asks for the widths together with other settings:
// the (object, property) pairs of the view's widths, and the widths from the values read for
// them, in their order.
QVector<std::pair<QString, QString>> spaltenbreiten_fragen(int ansicht);
Spaltenbreiten spaltenbreiten_aus(int ansicht, int spaltenzahl, const QStringList &werte);

// What the window reads of its settings as it opens, all in one statement: its place (the pairs
// the caller names, stored under `platz_kategorie`), the own view's fields and the widths of the
// two views it can open on, the first and the own one. Read once and used at once: the values
// of one opening.
struct Oeffnungseinstellungen
{
    QStringList platz;
    QString eigene_felder;
    std::array<QStringList, 2> breiten; // of view 0 and of the own view

    // The view the window opens on: the own one once it has fields.
    int ansicht() const { return eigene_felder.isEmpty() ? 0 : eigene_ansicht; }
    // The stored width values of view 0 or of the own view; none for another view.
    const QStringList *breitenwerte(int ansicht) const;
};
Oeffnungseinstellungen
oeffnungseinstellungen_lesen(const QString &platz_kategorie,
                             const QVector<std::pair<QString, QString>> &platz);

// What a view's default widths, once widened for the grid's titles and first rows, were worked
// out from: the view, the grid's and its titles' fonts (QFont::key), the columns, and which of
// them show. The texts of the first rows count too, but only those of the first load with rows:
// the loads after it (each search keystroke) keep the widths while the rest stays the same.
struct Breitengrundlage
{
    int ansicht = -1;
    QString schrift;
    QString kopfschrift;
    QStringList spalten;
    QVector<bool> gezeigt;
    bool operator==(const Breitengrundlage &) const = default;
};

// The widened default widths, one set per view: twips by column index, 0 where the view's
// default width stays.
class Standardbreitenvorrat
{
public:
    // The widths worked out for `grundlage`; null when there are none for it (yet).
    const QVector<int> *finden(const Breitengrundlage &grundlage) const;
    // Keeps `breiten` for `grundlage`, in place of what its view had before.
    void merken(const Breitengrundlage &grundlage, QVector<int> breiten);

private:
    struct Eintrag
    {
        Breitengrundlage grundlage;
        QVector<int> breiten;
    };
    std::array<std::optional<Eintrag>, anzahl_ansichten> je_ansicht_;
};

// spaltenbreiten_speichern: stores the widths (twips, by column index) of the grid's columns 0
// to 24 under view `ansicht`, each as width + 1. A width of 0 or less, or one beyond 16 bits, is
// not stored.
void spaltenbreiten_speichern(int ansicht, const QVector<int> &breiten);

} // namespace artikel
