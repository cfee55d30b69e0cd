/*
 * Finds and stores the captions of the notes tabs and of the free-field page, and maps free fields
 * to record boxes. Tab captions come from the configs table first and config.ini second, while
 * free-field captions live in config.ini alone. Reading and renaming build their keys with the
 * same helpers, so a renamed caption is found again at the next read.
 */
#include "main/customers/notizen.h"

#include "main/core/einstellungen.h"
#include "main/customers/kundenzeile.h"

namespace kunden {

namespace {

// Names the config.ini section. The configs category is spelled "KundenVerwaltung" with a capital
// V, so the two spellings must not be merged, or captions already stored may no longer be found.
const QString notiz_sektion = QStringLiteral("Kundenverwaltung");

QString notizreiter_objekt(int tab)
{
    return QStringLiteral("SSTab_Notizen(%1)").arg(tab);
}

} // namespace

QString notizreiter_vorgabe(int tab)
{
    static const std::array<QString, notizreiter_anzahl> vorgaben = {
        QStringLiteral("Info 1"),
        QStringLiteral("Info 2"),
        QStringLiteral("Info 3"),
        QStringLiteral("Dokument Ablage"),
        QStringLiteral("Behandlungsübersicht"),
        QStringLiteral("Termine"),
    };
    return tab >= 0 && tab < notizreiter_anzahl ? vorgaben[tab] : QString();
}

QString notizreiter_beschriftung(int tab)
{
    const QString eigene = Public::config_db_lesen(
        QStringLiteral("KundenVerwaltung"), notizreiter_objekt(tab), QStringLiteral("TabCaption"));
    // A stored empty caption counts as none and falls through to config.ini.
    if (!eigene.isEmpty())
        return eigene;
    return Public::config_ini_lesen(notiz_sektion, notizreiter_objekt(tab));
}

// Uses the same category, object and property as the read in notizreiter_beschriftung; a change to
// one needs the same change to the other.
void notizreiter_beschriftung_speichern(int tab, const QString &beschriftung)
{
    Public::config_db_speichern(QStringLiteral("KundenVerwaltung"), notizreiter_objekt(tab),
                                QStringLiteral("TabCaption"), beschriftung);
}

QString behandlung_schluessel(int i)
{
    return QStringLiteral("Behandlung(%1)").arg(i);
}

// The position identifies a label, not its text: "Bemerkungen:" stands at 2, 6, 19 and 23.
const std::array<QString, behandlung_anzahl> &behandlung_vorgaben()
{
    static const std::array<QString, behandlung_anzahl> v = {
        QStringLiteral("Naildesign"),
        QStringLiteral("System:"),
        QStringLiteral("Bemerkungen:"),
        QStringLiteral("Maniküre"),
        QStringLiteral("Kosmetik Make-up"),
        QStringLiteral("Wachs -Enthaarung"),
        QStringLiteral("Bemerkungen:"),
        QStringLiteral("Basic:"),
        QStringLiteral("Komfort:"),
        QStringLiteral("Luxus:"),
        QStringLiteral("Lack:"),
        QStringLiteral("Handmassage:"),
        QStringLiteral("Ampulle:"),
        QStringLiteral("Hauttyp:"),
        QStringLiteral("normal"),
        QStringLiteral("Mischhaut"),
        QStringLiteral("trocken"),
        QStringLiteral("ölig"),
        QStringLiteral("fettend"),
        QStringLiteral("Bemerkungen:"),
        QStringLiteral("Hauttyp:"),
        QStringLiteral("normal"),
        QStringLiteral("trocken"),
        QStringLiteral("Bemerkungen:"),
    };
    return v;
}

QString info_beschriftung(int i)
{
    // The index with a sign position: a blank before a number that is not negative.
    return QStringLiteral("Info: ") + (i < 0 ? QString() : QStringLiteral(" "))
        + QString::number(i);
}

std::array<QString, behandlung_anzahl> behandlung_beschriftungen(bool branchen_skin)
{
    std::array<QString, behandlung_anzahl> b;
    for (int i = 0; i < behandlung_anzahl; ++i) {
        b[i] = Public::config_ini_lesen(notiz_sektion, behandlung_schluessel(i));
        if (!b[i].isEmpty())
            continue;
        // Opening the page can write config.ini. A preset stored here is found as a normal caption
        // next time, so it stays even when the page is later opened without the skin.
        if (branchen_skin) {
            b[i] = behandlung_vorgaben()[i];
            Public::config_ini_schreiben(notiz_sektion, behandlung_schluessel(i), b[i]);
        } else {
            b[i] = info_beschriftung(i);
        }
    }
    return b;
}

void behandlung_umbenennen(int i, const QString &beschriftung)
{
    Public::config_ini_schreiben(notiz_sektion, behandlung_schluessel(i), beschriftung);
}

int behandlungsfeld(int n)
{
    if (n < 1 || n > 28)
        return -1;
    // Goes through the column table because box numbers don't follow the field numbers: B5 is box
    // 58, but B6 is box 63 and B10 is box 59.
    return feld_von_spalte(QStringLiteral("B%1").arg(n));
}

} // namespace kunden
