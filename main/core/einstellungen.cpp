/*
 * Keeps settings in two stores, the ini file and the configs table, and fills the program's global
 * values from them. A configs row is keyed by category, object, property, workstation and
 * AKT_MANDANT_ID, so the computer name and that number must be set before the table is used.
 * Window placement builds on the table: saving measures the outer frame in twips and writes only
 * when something changed, while loading fetches five values, chooses maximised, normal or a
 * geometry, and applies it. serverwerte_lesen supplies the connection values and so has to run
 * before a connection is made from them.
 */
#include "main/core/einstellungen.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/landeinstellung.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsource.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QWidget>
#include <utility>

namespace Public {

namespace {

// configs.Arbeitsplatz holds 50 characters.
QString configsArbeitsplatz()
{
    // Reading and writing both go through this cut. A name of 60 characters is stored as its first
    // 50 and would not be found again if it were compared uncut.
    return Hauptfenster::lbl_computer_name.left(50);
}

// The identity of a value. The workstation is compared for equality: a pattern match would let
// "_" and "%" in a computer name match other workstations' rows.
QString configsFilter(const QString &kategorie, const QString &objekt,
                      const QString &objekt_eigenschaft)
{
    // config_db_lesen and config_db_speichern share this condition, so a value is deleted under
    // exactly the key it is read by. A new key column has to go in here, into the INSERTs and into
    // the statements with bound values.
    return QLatin1String("Kategorie = ") + ado::sql_text(kategorie)
        + QLatin1String(" AND Objekt = ") + ado::sql_text(objekt)
        + QLatin1String(" AND Objekt_Eigenschaft = ") + ado::sql_text(objekt_eigenschaft)
        + QLatin1String(" AND Arbeitsplatz = ") + ado::sql_text(configsArbeitsplatz())
        + QLatin1String(" AND Mandant_ID = ") + QString::number(Hauptfenster::AKT_MANDANT_ID);
}

// The window as the user sees it (a form's MDI sub-window) and the name it is stored under.
QWidget &platzierterRahmen(QWidget &fenster)
{
    // The container is dereferenced unchecked, so a form must already have one when its placement
    // is saved or loaded.
    if (auto *form = qobject_cast<forms::Form *>(&fenster))
        return *form->container();
    return fenster;
}

// The result is the key of the stored placement: renaming a form or an object leaves its old rows
// unused. Windows with neither a form name nor an object name share one placement per class.
QString platzierungsFensterName(const QWidget &fenster)
{
    if (const auto *form = qobject_cast<const forms::Form *>(&fenster))
        return form->formName();
    if (!fenster.objectName().isEmpty())
        return fenster.objectName();
    return QString::fromLatin1(fenster.metaObject()->className());
}

int twipsZuPixel(double twips)
{
    // Rounded to whole twips first, since the conversion to pixels is given an int and a plain
    // cast would cut the fraction off.
    return forms::twips(int(text::roundCommercial(twips, 0)));
}

// A negative size and the minimised state are only deleted, never stored.
bool wird_gespeichert(const QString &objekt_eigenschaft, const QString &wert)
{
    // A Width of "-15" is refused and "0" is kept; of the states, "1" is refused while "0" and "2"
    // are kept. Left and Top may be negative, as on a screen to the left of the main one.
    const double zahl = text::Val(wert);
    if ((objekt_eigenschaft == QLatin1String("Width")
         || objekt_eigenschaft == QLatin1String("Height"))
        && zahl < 0)
        return false;
    return !(objekt_eigenschaft == QLatin1String("WindowState") && zahl == 1);
}

} // namespace

QString config_ini_lesen(const QString &sektion, const QString &schluessel)
{
    return ini::readString(ini::configPath(), sektion, schluessel);
}

void config_ini_schreiben(const QString &sektion, const QString &schluessel, const QString &wert)
{
    ini::writeString(ini::configPath(), sektion, schluessel, wert);
}

QString config_ini_datei_lesen(const QString &sektion, const QString &schluessel,
                               const QString &datei, const QString &ordner)
{
    QString pfad = ordner;
    // The slash is added only where it is missing, so a folder may be given with or without one.
    // An empty ordner would give a path from the root.
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    pfad += datei;
    return ini::readString(pfad, sektion, schluessel);
}

QString config_db_lesen(const QString &kategorie, const QString &objekt,
                        const QString &objekt_eigenschaft)
{
    return Datenbank_Abfrage(QLatin1String("SELECT Wert FROM configs WHERE ")
                             + configsFilter(kategorie, objekt, objekt_eigenschaft));
}

// Answers many questions of one category with one statement. The result has the length and order
// of the question, and a pair without a stored value stays empty. Objects and properties go into
// two separate lists, so the database returns their combinations: asked for (A, Left) and (B,
// Top), it may also send (A, Top) and (B, Left), which the comparison of both names below drops.
QStringList config_db_lesen(const QString &kategorie,
                            const QVector<std::pair<QString, QString>> &objekt_eigenschaft)
{
    QStringList objekte, eigenschaften;
    for (const auto &[objekt, eigenschaft] : objekt_eigenschaft) {
        if (!objekte.contains(objekt))
            objekte << objekt;
        if (!eigenschaften.contains(eigenschaft))
            eigenschaften << eigenschaft;
    }
    QStringList werte(objekt_eigenschaft.size());
    // Must come before the statement is built, because without names the lists would become IN (),
    // which is not valid SQL on common databases.
    if (objekt_eigenschaft.isEmpty())
        return werte;
    // One placeholder per name: three names give "?, ?, ?".
    const auto marken = [](const QStringList &namen) {
        return QStringList(namen.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    };
    // The values are bound by position, so they follow the placeholders: category, objects,
    // properties, workstation, AKT_MANDANT_ID. A change to the statement's order has to be
    // repeated here.
    QVariantList gebunden {kategorie};
    for (const QString &n : objekte + eigenschaften)
        gebunden << n;
    gebunden << configsArbeitsplatz() << Hauptfenster::AKT_MANDANT_ID;
    // As config_db_lesen: per value the last row that holds one. The names compare as the
    // database compares them, without regard to case.
    Datenbank_Abfrage_Zeilen(
        QStringLiteral("SELECT Objekt, Objekt_Eigenschaft, Wert FROM configs WHERE Kategorie = ? "
                       "AND Objekt IN (%1) AND Objekt_Eigenschaft IN (%2) AND Arbeitsplatz = ? "
                       "AND Mandant_ID = ?")
            .arg(marken(objekte), marken(eigenschaften)),
        gebunden, [&](ado::Recordset &rs) {
            const QVariant wert = rs.Fields(2).Value();
            if (wert.isNull())
                return;
            const QString objekt = rs.Fields(0).Value().toString();
            const QString eigenschaft = rs.Fields(1).Value().toString();
            // Runs on after a match, because a pair asked for twice appears once in the IN lists
            // but needs its value at both places.
            for (qsizetype i = 0; i < objekt_eigenschaft.size(); ++i) {
                if (objekt.compare(objekt_eigenschaft.at(i).first, Qt::CaseInsensitive) == 0
                    && eigenschaft.compare(objekt_eigenschaft.at(i).second, Qt::CaseInsensitive)
                        == 0)
                    werte[i] = forms::RecordSource::displayText(wert);
            }
        });
    return werte;
}

void config_db_speichern(const QString &kategorie, const QString &objekt,
                         const QString &objekt_eigenschaft, const QString &wert)
{
    // Deleting first serves new and existing values alike and leaves no second row under the same
    // key. For a value that is not stored it is the whole job: the old row goes, and the value
    // then reads as empty.
    Datenbank_schreiben(QLatin1String("DELETE FROM configs WHERE ")
                        + configsFilter(kategorie, objekt, objekt_eigenschaft));
    if (!wird_gespeichert(objekt_eigenschaft, wert))
        return;
    Datenbank_schreiben(
        QLatin1String("INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, Wert, "
                      "Arbeitsplatz, Mandant_ID) VALUES (")
        + ado::sql_text(kategorie) + QLatin1String(", ") + ado::sql_text(objekt)
        + QLatin1String(", ") + ado::sql_text(objekt_eigenschaft) + QLatin1String(", ")
        + ado::sql_text(wert) + QLatin1String(", ") + ado::sql_text(configsArbeitsplatz())
        + QLatin1String(", ") + QString::number(Hauptfenster::AKT_MANDANT_ID) + QLatin1Char(')'));
}

// Works in three stages: return if the stored values already match, else replace them all in one
// transaction, and if that fails save them one by one. The window's name serves as both category
// and object.
void fenster_position_speichern(QWidget &fenster)
{
    const QString name = platzierungsFensterName(fenster);
    const QWidget &rahmen = platzierterRahmen(fenster);
    // Frame size and pos() describe the outer rectangle, borders and title bar included;
    // fenster_position_anwenden takes the borders off again before it resizes.
    const QRect aussen = rahmen.frameGeometry();
    // Minimised is tested first, since a window can carry both states at once. It then counts as
    // 1, which wird_gespeichert keeps out of the table.
    const int zustand = rahmen.isMinimized() ? 1 : rahmen.isMaximized() ? 2 : 0;
    const std::pair<const char *, QString> werte[] = {
        {"Width", QString::number(forms::toTwips(aussen.width()))},
        {"Height", QString::number(forms::toTwips(aussen.height()))},
        {"Left", QString::number(forms::toTwips(rahmen.pos().x()))},
        {"Top", QString::number(forms::toTwips(rahmen.pos().y()))},
        {"WindowState", QString::number(zustand)},
    };
    // A window closed where it was: the stored values stand, and no commit is needed (a file
    // sync on Access). A value not stored reads as "".
    try {
        QVector<std::pair<QString, QString>> gefragt;
        for (const auto &[eigenschaft, wert] : werte)
            gefragt.append({name, QString::fromLatin1(eigenschaft)});
        const QStringList gespeichert = config_db_lesen(name, gefragt);
        bool gleich = true;
        // gefragt was filled in the order of werte, so one index serves both. A value that is not
        // stored has to read as empty: for a minimised window an old WindowState "2" counts as a
        // difference, so it gets deleted.
        for (qsizetype i = 0; i < gefragt.size(); ++i) {
            const QString &wert = werte[i].second;
            gleich = gleich
                && gespeichert.value(i)
                    == (wird_gespeichert(gefragt.at(i).second, wert) ? wert : QString());
        }
        if (gleich)
            return;
    } catch (const ado::Error &e) {
        // A failed comparison costs only the shortcut; the values are written below all the same.
        qWarning().noquote() << QStringLiteral("fenster_position_speichern %1:").arg(name)
                             << e.description;
    }
    // One transaction of two statements: every commit is a file sync on Access, and every
    // statement a round trip to MariaDB.
    try {
        const auto transaktion = transaktion_beginnen();
        QStringList loeschen, einfuegen;
        // The name stands twice for Kategorie and Objekt. The properties follow in the loop, and
        // workstation and AKT_MANDANT_ID only after it, as the DELETE has them behind the IN list.
        QVariantList geloescht {name, name}, eingefuegt;
        for (const auto &[eigenschaft, wert] : werte) {
            loeschen << QStringLiteral("?");
            geloescht << QString::fromLatin1(eigenschaft);
            // By now the property is in the delete list, so a refused value loses its old row and
            // gets no new one.
            if (!wird_gespeichert(QLatin1String(eigenschaft), wert))
                continue;
            einfuegen << QStringLiteral("(?, ?, ?, ?, ?, ?)");
            // Six values for the six placeholders of a row: a window in normal state gives five
            // rows and 30 values.
            eingefuegt << name << name << QString::fromLatin1(eigenschaft) << wert
                       << configsArbeitsplatz() << Hauptfenster::AKT_MANDANT_ID;
        }
        geloescht << configsArbeitsplatz() << Hauptfenster::AKT_MANDANT_ID;
        // An empty return text counts as success. Only then does the INSERT run, since otherwise
        // old and new rows could stand side by side.
        bool gespeichert =
            Datenbank_schreiben(QStringLiteral("DELETE FROM configs WHERE Kategorie = ? AND "
                                               "Objekt = ? AND Objekt_Eigenschaft IN (%1) AND "
                                               "Arbeitsplatz = ? AND Mandant_ID = ?")
                                    .arg(loeschen.join(QStringLiteral(", "))),
                                geloescht)
                .isEmpty();
        if (gespeichert && !einfuegen.isEmpty())
            gespeichert = Datenbank_schreiben(QStringLiteral("INSERT INTO configs (Kategorie, "
                                                             "Objekt, Objekt_Eigenschaft, Wert, "
                                                             "Arbeitsplatz, Mandant_ID) VALUES ")
                                                  + einfuegen.join(QStringLiteral(", ")),
                                              eingefuegt)
                              .isEmpty();
        if (gespeichert) {
            transaktion->Commit();
            return;
        }
        // Brings the deleted rows back before the values are tried singly, so the old placement is
        // not lost if those attempts fail as well.
        transaktion->Rollback();
    } catch (const ado::Error &e) {
        qWarning().noquote() << QStringLiteral("fenster_position_speichern %1:").arg(name)
                             << e.description;
    }
    // Value by value as ever, with the runner's message and its offer to repair.
    qWarning().noquote() << QStringLiteral(
                                "fenster_position_speichern %1: in einer Transaktion nicht "
                                "gespeichert, die Werte werden einzeln gespeichert")
                                .arg(name);
    for (const auto &[eigenschaft, wert] : werte)
        config_db_speichern(name, name, QLatin1String(eigenschaft), wert);
}

// The four measures count only together. With Top 300, Left 450, Width 9000 and Height 500 the
// height misses its limit, so all four give way to the standard size at 0, 0. The limits
// themselves do not pass: a Width of 2500 is too small. A value never stored reads as empty, hence
// as 0, and also leads to the standard size.
FensterPlatzierung
fenster_platzierung_bestimmen(const std::function<QString(const QString &eigenschaft)> &lesen)
{
    const auto zahl = [&lesen](const char *eigenschaft) {
        return text::Val(lesen(QLatin1String(eigenschaft)));
    };

    const double zustand = text::roundCommercial(zahl("WindowState"), 0);
    if (zustand == 2)
        return {FensterPlatzierung::Art::Maximiert};
    // A stored 1 opens the window in normal state rather than minimised. No measures go with it,
    // so position and size stay as they are.
    if (zustand == 1)
        return {FensterPlatzierung::Art::Normal};

    FensterPlatzierung ergebnis;
    ergebnis.top = zahl("Top");
    // Each value is asked for only when the one before it has passed, so a lesen that queries the
    // database for each call runs no needless statements.
    if (ergebnis.top > 0) {
        ergebnis.left = zahl("Left");
        if (ergebnis.left > 0) {
            ergebnis.width = zahl("Width");
            if (ergebnis.width > 2500) {
                ergebnis.height = zahl("Height");
                if (ergebnis.height > 600)
                    return ergebnis;
            }
        }
    }
    return {FensterPlatzierung::Art::Geometrie, 0, 0, Standard_Fenster_Breite,
            Standard_Fenster_Hoehe};
}

namespace {

const QStringList &positionseigenschaften()
{
    // The order is a contract: fenster_position_fragen asks in it, and fenster_position_anwenden
    // finds each answer by its index here. fenster_platzierung_bestimmen looks the values up by
    // these exact names.
    static const QStringList e = {QStringLiteral("WindowState"), QStringLiteral("Top"),
                                  QStringLiteral("Left"), QStringLiteral("Width"),
                                  QStringLiteral("Height")};
    return e;
}

} // namespace

QString fenster_position_kategorie(const QWidget &fenster)
{
    return platzierungsFensterName(fenster);
}

// Meant for config_db_lesen together with fenster_position_kategorie; the answers must reach
// fenster_position_anwenden in this same order.
QVector<std::pair<QString, QString>> fenster_position_fragen(const QWidget &fenster)
{
    const QString name = platzierungsFensterName(fenster);
    QVector<std::pair<QString, QString>> gefragt;
    for (const QString &e : positionseigenschaften())
        gefragt.append({name, e});
    return gefragt;
}

void fenster_position_laden(QWidget &fenster)
{
    // All five in one statement; the rule takes those it needs.
    fenster_position_anwenden(
        fenster,
        config_db_lesen(fenster_position_kategorie(fenster), fenster_position_fragen(fenster)));
}

void fenster_position_anwenden(QWidget &fenster, const QStringList &werte)
{
    const FensterPlatzierung platz = fenster_platzierung_bestimmen([&](const QString &eigenschaft) {
        // value() returns an empty text for an index outside the list, so a short or empty answer
        // ends in the standard size instead of a crash.
        return werte.value(positionseigenschaften().indexOf(eigenschaft));
    });

    QWidget &rahmen = platzierterRahmen(fenster);
    switch (platz.art) {
    case FensterPlatzierung::Art::Maximiert:
        // Only these two flags change; others, such as full screen or active, are kept.
        rahmen.setWindowState((rahmen.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    case FensterPlatzierung::Art::Normal:
        rahmen.setWindowState(rahmen.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return;
    case FensterPlatzierung::Art::Geometrie:
        break;
    }
    // Stored sizes are outer sizes; resize() sets the inner one.
    const QSize rand = rahmen.frameGeometry().size() - rahmen.geometry().size();
    // move() places the outer corner of a window, as pos() reported it when saving, so only the
    // size needs correcting. With borders 16 pixels wide in all, a stored outer width of 620
    // pixels becomes resize(604).
    rahmen.move(twipsZuPixel(platz.left), twipsZuPixel(platz.top));
    rahmen.resize(twipsZuPixel(platz.width) - rand.width(),
                  twipsZuPixel(platz.height) - rand.height());
}

// Needs the database for country and currency and the ini file for the two options on tax sums.
// The country record is read once and serves the currency names as well as firmenland.
void programmeinstellungen_laden()
{
    const QString sektion = QStringLiteral("Programmeinstellungen");
    // Country and currency are the company's, kept in its database.
    const Landeinstellung land = landeinstellung_lesen();
    Waehrung_Name = land.waehrung_name;
    Waehrung_Kurzname = land.waehrung_kurzname;
    mwst_saetze_laden();
    // text::Val turns an empty entry into 0, so an option without a value in the ini file stays at
    // 0.
    MwSt_Summe_Gesamtpreis_Lagerverkauf = text::Val(config_ini_lesen(
        sektion, QStringLiteral("Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf")));
    MwSt_Summe_Gesamtpreis_Kasse = text::Val(config_ini_lesen(
        sektion, QStringLiteral("Check_MwST_Summe_auf_Gesamtpreis_berechnen_Kasse")));
    Programm_Land = firmenland(land);
    // Only the short name has a fallback; Waehrung_Name stays empty when the company has stored
    // none.
    if (Waehrung_Kurzname.isEmpty())
        Waehrung_Kurzname = QStringLiteral("€");
}

void serverwerte_lesen()
{
    const QString e = QStringLiteral("Einstellungen");
    DB_Server = config_ini_lesen(e, QStringLiteral("txt_server"));
    DB_Port = portnummer(config_ini_lesen(e, QStringLiteral("txt_port")));
    DB_Socket = config_ini_lesen(e, QStringLiteral("txt_socket"));
    DB_TLS_CA = config_ini_lesen(e, QStringLiteral("txt_tls_ca")).trimmed();
    // Depends on DB_TLS_CA having been read just above. A certificate entry switches checking on
    // by itself, even if txt_tls_pruefen says "0"; without one only "1" does, blanks around it
    // ignored, and "true" does not.
    DB_TLS_Pruefen =
        config_ini_lesen(e, QStringLiteral("txt_tls_pruefen")).trimmed() == QLatin1String("1")
        || !DB_TLS_CA.isEmpty();
    DB_Online_TLS_CA = config_ini_lesen(e, QStringLiteral("txt_online_tls_ca")).trimmed();
    DB_User = config_ini_lesen(e, QStringLiteral("txt_user"));
    const Kennwortlesung passwort =
        datenbankpasswort_lesen(config_ini_lesen(e, datenbankpasswort_schluessel));
    // Unreadable: no password, so the server refuses the log-in; the log says why.
    DB_Passwort = passwort.text;
    // An unreadable password is logged but does not end the function, so the database name is
    // still filled in.
    if (!passwort.lesbar)
        fehler_protokollieren(0, passwort.meldung, QStringLiteral("Datenbankverbindung"));
    DB_Name = config_ini_lesen(e, QStringLiteral("txt_tabelle"));
}

} // namespace Public
