#pragma once

// Single serial numbers of an article (table Artikel_EINZELNE_SN): the list, adding and removing
// one number with its stock effect, the text file of numbers to assign, and the CSV export.
//
// Stock keeping of counter sales (config.ini, Lagerverkauf, Bestandspflege_Lagerverkauf = 1)
// decides both ways: with it on, a number added raises the stock by one piece and a number
// removed lowers it, each stored at once in the transaction that adds or removes the number,
// with its stock-log row; with it off only the number changes.

#include "platform/ado/connection.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace artikel {

// Bestandspflege_Lagerverkauf is exactly 1.
bool bestandspflege_lagerverkauf();

struct Seriennummer
{
    QString artikel_id;
    QString sn;
    QString zeit; // the insert time as text, "" when none

    bool operator==(const Seriennummer &) const = default;
};

// The article's numbers, in the order of their number. Throws ado::Error.
QVector<Seriennummer> seriennummern(qint32 artikel_id);

// Where a number's stock piece goes: nothing (stock keeping off), or the store asked for ("" = none
// named); the piece is booked by the store rule of every booking (buchungslager).
using Bestandsziel = std::optional<QString>;
// The target for the switch and the article's stock option: none with stock keeping off; the
// chosen store with several stores; else none named.
Bestandsziel bestandsziel(bool pflege, bool mehrere_lager, const QString &lager);

enum class Snausgang {
    hinzugefuegt,
    vorhanden, // the article has that number already: nothing changed
    geloescht,
    nicht_gefunden, // the article does not have that number: nothing changed
};

struct Snergebnis
{
    Snausgang ausgang = Snausgang::vorhanden;
    bool bestand_geaendert = false;
    double gesamt_neu = 0; // the stored total and store stock afterwards, when changed
    double lager_neu = 0;
    QString lager; // the store the piece went into ("" = the total only)
};

// The longest number the column holds.
inline constexpr int sn_hoechstlaenge = 50;

// Adds or removes the number (stored as typed) for the saved article `artikel_id`, with the
// stock piece booked to `ziel`, in one transaction. Throws ado::Error (nothing changed then).
Snergebnis sn_hinzufuegen(qint32 artikel_id, const QString &sn, const Bestandsziel &ziel);
Snergebnis sn_loeschen(qint32 artikel_id, const QString &sn, const Bestandsziel &ziel);

// A number a sale sells, of its article.
struct Verkaufte_sn
{
    qint32 artikel_id = 0;
    QString sn;
};
// The numbers sold by a booking leave the free ones, in the booking's transaction `v`, as if sold
// one after the other in the given order: one locking read and one delete for the whole sale.
// Each number must still be there: of two workstations selling it at once the second finds none,
// as does a sale that names it twice, and the booking stops (throws Public::Buchungsabbruch with
// sn_nicht_im_bestand_text of the first number missing). Older data may hold a number twice: the
// sale takes all of them.
void seriennummern_verkaufen(ado::Connection &v, const QVector<Verkaufte_sn> &nummern);
// One number leaves the free ones of its article, in the booking's transaction `v`: true when it
// was there (all its rows go, older data may hold it twice), false when it was not.
bool seriennummer_nehmen(ado::Connection &v, qint32 artikel_id, const QString &sn);
// A number a cancellation takes back is free again, in the cancellation's transaction `v`; a
// number the article has again already (added by hand meanwhile) stays once.
void seriennummer_zurueckgeben(ado::Connection &v, qint32 artikel_id, const QString &sn);

// A serial number is any text but a blank one (letters and signs are part of many makers'
// numbers); it is kept as typed or scanned. The list assignment takes the file lines that are one.
bool sn_eingegeben(const QString &sn);

// The export: asks for a file name (no folders) and writes one line per number of the article,
// "SN;Zeit", to work folder/data/artikel/export/<name>.csv; a failed write is reported.
void sn_csv_exportieren(qint32 artikel_id);

// --- Texts -----------------------------------------------------------------------------------

inline const QString sn_vorhanden_text = QStringLiteral(
    "Diese einzelne Seriennummer existiert bereits im Bestand. Daher wird sie nicht hinzugefügt.");
QString sn_verknuepfe_text(const QString &sn);
inline const QString sn_leer_text =
    QStringLiteral("Es wurde keine gültige einzelne Seriennummer zum löschen angegeben.");
QString sn_zu_lang_text(int laenge);
// The question before an add: `anzahl` 0 for one number, else the size of the list.
QString sn_frage_text(bool pflege, bool mehrere_lager, const QString &lager, int anzahl);
inline const QString sn_lager_waehlen_text = QStringLiteral(
    "Bitte wählen Sie in der Registrierkarte [Artikel Bestände - Warenlager] erst ein Lager aus "
    "wo der Bestand nach hinzufügen der Seriennummer der Bestand erhöht werden soll!");
inline const QString sn_erst_bearbeiten_text =
    QStringLiteral("Bitte klicken Sie zuerst auf Datensatz bearbeiten, bevor Sie die "
                   "Seriennummern diesem Artikel zuordnen.");
QString sn_liste_frage_text(int anzahl);
inline const QString sn_liste_titel =
    QStringLiteral("Einzelne Seriennummern diesem Artikel zuordnen");
QString sn_datei_frage_text(const QString &pfad);
QString sn_datei_fehler_text(const QString &pfad, int nummer, const QString &beschreibung);
QString sn_fehler_text(const QString &beschreibung);
QString sn_nicht_im_bestand_text(const QString &sn);

} // namespace artikel
