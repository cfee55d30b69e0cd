/*
 * Turns a view number into checked column names and grid widths, and moves those widths to and
 * from the stored settings. Column names pass through one lookup built from the schema, so what
 * leaves `ansicht_spalten` has the schema's spelling. Widths are read in two steps, first the list
 * of (object, property) pairs and then the values in the same order, which lets
 * `oeffnungseinstellungen_lesen` put them into one larger read and cut the answer apart by
 * offsets. Stored widths are one higher than the real ones, and both directions have to keep to
 * that.
 */
#include "main/articles/listenansichten.h"

#include "main/core/einstellungen.h"
#include "main/schema/pruef_module.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QHash>
#include <limits>
#include <stdexcept>
#include <utility>

namespace artikel {

namespace {

// Guards the array lookups by view: `feste_spalten` and `je_ansicht_` are indexed without a
// further check, so this has to run first.
void ansicht_pruefen(int ansicht)
{
    if (ansicht < 0 || ansicht >= anzahl_ansichten)
        throw std::out_of_range("Artikelliste: keine Ansicht " + std::to_string(ansicht));
}

// The fixed column lists of views 0 to 3, as the list query names them.
const char *const feste_spalten[eigene_ansicht] = {
    "ID, Artikel_Nr, EAN, SN,Artikel_Bezeichnung, Bestand, VK_brutto, VK, EK, MwSt_Satz, Einheit",
    "ID, Artikel_Bezeichnung, Artikel_Info1, Artikel_Info2, Artikel_Info3, Artikel_Info4,"
    "Kategorie1,Kategorie2,Kategorie3",
    "ID, Artikel_Bezeichnung, Artikel_Verfall, Herstellungs_Datum, Herstellungs_Ort,"
    "Gewicht_brutto,Form,Farbe,Laenge,Breite,Hoehe",
    "ID, Bestand, Mindest_Bestand, Lieferant1,  Lieferant2,  Lieferant3, POS, Lagerartikel, "
    "Hauptlager",
};

// Lower-case name -> the description's spelling, for every column of Artikel.
const QHash<QString, QString> &spalten_von_artikel()
{
    // Built once, on the first lookup, and kept until the program ends.
    static const QHash<QString, QString> spalten = [] {
        QHash<QString, QString> h;
        // Entered by hand, so "ID" is found whether or not the description lists it. A later entry
        // under the same key would only replace the spelling.
        h.insert(QStringLiteral("id"), QStringLiteral("ID"));
        for (const schema::Tabelle &t : pruef_DB_Artikelverwaltung::tabellen())
            if (t.name.compare(QLatin1String("Artikel"), Qt::CaseInsensitive) == 0)
                for (const schema::Spalte &s : t.spalten)
                    h.insert(s.name.toLower(), s.name);
        return h;
    }();
    return spalten;
}

} // namespace

std::optional<QString> artikelspalte(const QString &name)
{
    // Trimming matters because the fixed lists and the stored list may have blanks after their
    // commas: " artikel_nr" finds "Artikel_Nr".
    const auto it = spalten_von_artikel().constFind(name.trimmed().toLower());
    if (it == spalten_von_artikel().constEnd())
        return std::nullopt;
    return *it;
}

int letzter_Spalten_Index(int ansicht)
{
    ansicht_pruefen(ansicht);
    // Views 0 and 2 list eleven columns (index 0 to 10), views 1 and 3 nine (0 to 8). The own view
    // gets 8 however many fields it has.
    return ansicht == 0 || ansicht == 2 ? 10 : 8;
}

QStringList ansicht_spalten(int ansicht, const QString &eigene_felder)
{
    ansicht_pruefen(ansicht);
    // ID is put in front here, so the own view has it at index 0 even when the stored list is
    // empty. "ean,,id" becomes "ID,ean,,id" and ends as ID, EAN: the empty part is skipped and the
    // second ID is dropped as a repeat.
    const QString liste = ansicht == eigene_ansicht ? QStringLiteral("ID,") + eigene_felder
                                                    : QString::fromLatin1(feste_spalten[ansicht]);
    QStringList spalten;
    for (const QString &teil : liste.split(QLatin1Char(','))) {
        if (teil.trimmed().isEmpty())
            continue;
        const std::optional<QString> spalte = artikelspalte(teil);
        if (!spalte) {
            qWarning().noquote() << "Artikelliste: Ansicht" << ansicht << "nennt die Spalte"
                                 << teil.trimmed()
                                 << "- die gibt es in Artikel nicht; sie wird weggelassen";
            continue;
        }
        // Compares the schema's spelling, so "ean" and "EAN" count as the same column.
        if (spalten.contains(*spalte)) {
            qWarning().noquote() << "Artikelliste: Ansicht" << ansicht << "nennt die Spalte"
                                 << *spalte << "mehrfach; sie wird nur einmal gezeigt";
            continue;
        }
        spalten << *spalte;
    }
    return spalten;
}

QString eigene_ansicht_objekt()
{
    return QStringLiteral("grdDataGrid_Ansicht_%1").arg(eigene_ansicht);
}

QString eigene_ansicht_lesen()
{
    return Public::config_db_lesen(fenster_artikelverwaltung, eigene_ansicht_objekt(),
                                   QStringLiteral("Felder"));
}

QString breiten_objekt(int ansicht, int spalte)
{
    return QStringLiteral("grdDataGrid_Ansicht_%1_SP%2").arg(ansicht).arg(spalte);
}

QVector<int> standardbreiten(int ansicht)
{
    ansicht_pruefen(ansicht);
    // The positions follow `feste_spalten`: in view 0 the 3000 at index 4 belongs to
    // Artikel_Bezeichnung. A column moved there has to move here too.
    switch (ansicht) {
    case 0:
        return {0, 800, 800, 800, 3000, 1000, 800, 800, 800, 800, 0};
    case 1:
        return {0, 1600, 2000, 1000, 1000, 1000, 1000, 1000, 1000};
    case 2:
        return {0, 1800, 1200, 1000, 1400, 700, 600, 600, 800, 800, 800};
    case 3:
        return {0, 1300, 1300, 1700, 1700, 1500, 600, 600, 1000};
    default:
        return {0};
    }
}

QVector<std::pair<QString, QString>> spaltenbreiten_fragen(int ansicht)
{
    ansicht_pruefen(ansicht);
    QVector<std::pair<QString, QString>> objekte;
    // Starts at column 1, so the pair at position k belongs to column k + 1. `spaltenbreiten_aus`
    // relies on this shift.
    for (int i = 1; i <= hoechster_breitenindex; ++i)
        objekte.append({breiten_objekt(ansicht, i), QStringLiteral("Width")});
    return objekte;
}

Spaltenbreiten spaltenbreiten_laden(int ansicht, int spaltenzahl)
{
    ansicht_pruefen(ansicht);
    // A grid without columns needs no widths, so the read is saved.
    if (spaltenzahl <= 0)
        return {};
    return spaltenbreiten_aus(
        ansicht, spaltenzahl,
        Public::config_db_lesen(fenster_artikelverwaltung, spaltenbreiten_fragen(ansicht)));
}

Spaltenbreiten spaltenbreiten_aus(int ansicht, int spaltenzahl, const QStringList &werte)
{
    ansicht_pruefen(ansicht);
    Spaltenbreiten b;
    b.breite.resize(qMax(spaltenzahl, 0));
    if (b.breite.isEmpty())
        return b;
    b.breite[0] = 0;
    for (int i = 1; i <= hoechster_breitenindex; ++i) {
        // The value of column i stands at i - 1. `value` gives an empty text past the end, so a
        // list that is too short does no harm.
        const std::optional<int> zahl = text::CInt(text::Val(werte.value(i - 1)));
        if (!zahl || *zahl <= 0)
            continue;
        // Set before the grid's size is looked at: a stored width for column 12 rules out the
        // defaults even in a grid of nine columns.
        b.gespeichert = true;
        // A stored 801 gives 800, and a stored 1 gives a width of 0.
        if (i < b.breite.size())
            b.breite[i] = *zahl - 1;
    }
    if (b.gespeichert)
        return b;
    // Reached only when no width was stored. Columns past the end of the defaults keep no value.
    const QVector<int> standard = standardbreiten(ansicht);
    for (int i = 0; i < standard.size() && i < b.breite.size(); ++i)
        b.breite[i] = standard.at(i);
    // Indexes 6, 7 and 8 are VK_brutto, VK and EK in the fixed list of view 0.
    if (ansicht == 0)
        for (int i : {6, 7, 8})
            if (i < b.breite.size())
                b.waehrungsspalten << i;
    return b;
}

const QStringList *Oeffnungseinstellungen::breitenwerte(int ansicht) const
{
    if (ansicht == 0)
        return &breiten[0];
    if (ansicht == eigene_ansicht)
        return &breiten[1];
    return nullptr;
}

Oeffnungseinstellungen
oeffnungseinstellungen_lesen(const QString &platz_kategorie,
                             const QVector<std::pair<QString, QString>> &platz)
{
    // The place shares the statement when it is stored under the window's own category.
    const bool mit_platz = platz_kategorie == fenster_artikelverwaltung;
    QVector<std::pair<QString, QString>> gefragt;
    if (mit_platz)
        gefragt = platz;
    // The offsets are taken while the list grows, so they fit with or without the place. With four
    // place pairs the fields stand at 4, the widths of view 0 at 5 to 28 and those of the own view
    // at 29 to 52.
    const qsizetype felder_an = gefragt.size();
    gefragt.append({eigene_ansicht_objekt(), QStringLiteral("Felder")});
    const qsizetype breiten_an = gefragt.size();
    gefragt += spaltenbreiten_fragen(0);
    gefragt += spaltenbreiten_fragen(eigene_ansicht);
    const QStringList werte = Public::config_db_lesen(fenster_artikelverwaltung, gefragt);

    Oeffnungseinstellungen o;
    // A place under another category takes a second read, and `felder_an` is then 0.
    o.platz = mit_platz ? werte.mid(0, felder_an) : Public::config_db_lesen(platz_kategorie, platz);
    o.eigene_felder = werte.value(felder_an);
    o.breiten[0] = werte.mid(breiten_an, hoechster_breitenindex);
    o.breiten[1] = werte.mid(breiten_an + hoechster_breitenindex, hoechster_breitenindex);
    return o;
}

const QVector<int> *Standardbreitenvorrat::finden(const Breitengrundlage &grundlage) const
{
    // A `Breitengrundlage` left at its initial view -1 finds nothing here, while `merken` throws
    // for it.
    if (grundlage.ansicht < 0 || grundlage.ansicht >= anzahl_ansichten)
        return nullptr;
    const std::optional<Eintrag> &e = je_ansicht_[grundlage.ansicht];
    // The pointer leads into the store: use it before the next `merken` for the same view.
    return e && e->grundlage == grundlage ? &e->breiten : nullptr;
}

void Standardbreitenvorrat::merken(const Breitengrundlage &grundlage, QVector<int> breiten)
{
    ansicht_pruefen(grundlage.ansicht);
    je_ansicht_[grundlage.ansicht] = Eintrag {grundlage, std::move(breiten)};
}

void spaltenbreiten_speichern(int ansicht, const QVector<int> &breiten)
{
    ansicht_pruefen(ansicht);
    for (int i = 0; i < breiten.size() && i <= hoechster_breitenindex; ++i) {
        const int breite = breiten.at(i);
        // A column passed over here is not written, so a width stored for it earlier stays.
        if (breite <= 0 || breite > std::numeric_limits<qint16>::max())
            continue;
        // The counterpart of the - 1 in `spaltenbreiten_aus`: 800 is stored as 801 and read back
        // as 800.
        Public::config_db_speichern(fenster_artikelverwaltung, breiten_objekt(ansicht, i),
                                    QStringLiteral("Width"), QString::number(breite + 1));
    }
}

} // namespace artikel
