#include "main/customers/kundenliste.h"

#include "main/schema/pruef_module.h"

#include <QDebug>
#include <QHash>
#include <stdexcept>

namespace kunden {

using artikel::bezeichner;
using artikel::enthaelt_muster;
using artikel::like_enthaelt;
using artikel::sql_richtung;
using artikel::umgekehrte_richtung;
using artikel::zeilen_begrenzen;

namespace {

const QString passwortspalte = QStringLiteral("Login_PW");
const QString kartenspalte = QStringLiteral("Kreditkarte_Nr");

[[noreturn]] void abfrage_verweigern(const QString &grund)
{
    qWarning().noquote() << "Kundenliste: keine Abfrage -" << grund;
    throw ado::Error(ado::hr::ErrorsInCommand, grund, QStringLiteral("Kundenliste"));
}

// Lower-case name -> the description's spelling, for every column of Kunden but the password.
const QHash<QString, QString> &spalten_von_kunden()
{
    static const QHash<QString, QString> spalten = [] {
        QHash<QString, QString> h;
        h.insert(QStringLiteral("id"), QStringLiteral("ID"));
        for (const schema::Tabelle &t : pruef_DB_Kunden::tabellen())
            if (t.name.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0)
                for (const schema::Spalte &s : t.spalten)
                    if (s.name.compare(passwortspalte, Qt::CaseInsensitive) != 0)
                        h.insert(s.name.toLower(), s.name);
        return h;
    }();
    return spalten;
}

QString tabelle(schema::Datenbankart art)
{
    return bezeichner(QStringLiteral("Kunden"), art);
}

// The column as the list reads it: the card number masked by the database.
QString ausdruck(const QString &spalte, schema::Datenbankart art)
{
    const QString s = bezeichner(spalte, art);
    if (!maskiert(spalte))
        return s;
    if (art == schema::Datenbankart::MySQL)
        return QStringLiteral("CASE WHEN CHAR_LENGTH(%1) > 4 THEN CONCAT('****', RIGHT(%1, 4)) "
                              "WHEN CHAR_LENGTH(%1) > 0 THEN '****' ELSE %1 END")
            .arg(s);
    return QStringLiteral("IIf(Len(%1) > 4, '****' & Right(%1, 4), IIf(Len(%1) > 0, '****', %1))")
        .arg(s);
}

// The name of a fixed list as Kunden spells it (letter case ignored); refused when the list
// lacks it.
QString aus_liste(const QString &name, const QStringList &liste, const char *steuerelement)
{
    for (const QString &eintrag : liste)
        if (eintrag.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            if (const std::optional<QString> spalte = listenspalte(eintrag))
                return *spalte;
    abfrage_verweigern(QStringLiteral("%1 enthält die unbekannte Spalte \"%2\"")
                           .arg(QLatin1String(steuerelement), name));
}

void ansicht_pruefen(int nr)
{
    if (nr < 0 || nr >= anzahl_ansichten)
        throw std::out_of_range("Kundenliste: keine Ansicht " + std::to_string(nr));
}

} // namespace

std::optional<QString> listenspalte(const QString &name)
{
    const auto it = spalten_von_kunden().constFind(name.trimmed().toLower());
    if (it == spalten_von_kunden().constEnd())
        return std::nullopt;
    return *it;
}

bool maskiert(const QString &spalte)
{
    return spalte.compare(kartenspalte, Qt::CaseInsensitive) == 0;
}

QVariant maskieren(const QVariant &wert)
{
    if (wert.isNull())
        return wert;
    const QString text = wert.toString();
    if (text.isEmpty())
        return text;
    return QString(QStringLiteral("****") + (text.size() > 4 ? text.right(4) : QString()));
}

Abfrage Kundenauswahl::auswahl(const QStringList &spalten) const
{
    if (spalten.isEmpty())
        abfrage_verweigern(QStringLiteral("keine Spalten gewählt"));
    QStringList namen;
    for (const QString &name : spalten) {
        const std::optional<QString> spalte = listenspalte(name);
        if (!spalte)
            abfrage_verweigern(
                QStringLiteral("die Spalte \"%1\" gibt es in der Kundenliste nicht").arg(name));
        namen << (maskiert(*spalte)
                      ? ausdruck(*spalte, art) + QStringLiteral(" AS ") + bezeichner(*spalte, art)
                      : bezeichner(*spalte, art));
    }
    return Abfrage {QStringLiteral("SELECT ") + namen.join(QLatin1String(", "))
                        + QStringLiteral(" FROM ") + tabelle(art) + bedingung + ordnung,
                    werte, art};
}

Kundenauswahl kunde_nach_id(qint64 id, schema::Datenbankart art)
{
    return Kundenauswahl {QStringLiteral(" WHERE ") + bezeichner(QStringLiteral("ID"), art)
                              + QStringLiteral(" = ?"),
                          QString(),
                          {id},
                          art};
}

Kundenauswahl kunden_nach_ids(const QVector<qint64> &ids, schema::Datenbankart art)
{
    const QString id = bezeichner(QStringLiteral("ID"), art);
    Kundenauswahl a;
    a.art = art;
    if (ids.isEmpty()) {
        a.bedingung = QStringLiteral(" WHERE 1 = 0");
    } else {
        QStringList marken;
        marken.fill(QStringLiteral("?"), ids.size());
        a.bedingung = QStringLiteral(" WHERE ") + id + QStringLiteral(" IN (")
            + marken.join(QLatin1String(", ")) + QLatin1Char(')');
        for (qint64 i : ids)
            a.werte << i;
    }
    a.ordnung = QStringLiteral(" ORDER BY ") + bezeichner(QStringLiteral("Name"), art)
        + QStringLiteral(", ") + id;
    return a;
}

QVector<qint64> gelistete_ids(const ado::Recordset &liste)
{
    QVector<qint64> ids;
    if (liste.State() != ado::adStateOpen)
        return ids;
    int spalte = -1;
    for (int c = 0; c < liste.FieldCount(); ++c)
        if (liste.Fields(c).Name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
            spalte = c;
            break;
        }
    if (spalte < 0)
        return ids;
    ids.reserve(liste.RecordCount());
    for (qint64 r = 0; r < liste.RecordCount(); ++r) {
        const QVariant id = liste.value(r, spalte);
        if (!id.isNull())
            ids << id.toLongLong();
    }
    return ids;
}

const QVector<Ansichtsspalte> &ansicht(int nr)
{
    ansicht_pruefen(nr);
    static const QVector<QVector<Ansichtsspalte>> ansichten = [] {
        const auto mit_kopf = [](QVector<Ansichtsspalte> spalten) {
            spalten.prepend({QStringLiteral("Name"), 0});
            spalten.prepend({QStringLiteral("KU_STATUS"), 0});
            spalten.prepend({QStringLiteral("ID"), 0});
            return spalten;
        };
        const auto je = [](int breite, std::initializer_list<const char *> namen) {
            QVector<Ansichtsspalte> s;
            for (const char *n : namen)
                s.append({QString::fromLatin1(n), breite});
            return s;
        };
        QVector<QVector<Ansichtsspalte>> a;
        a << mit_kopf({{QStringLiteral("Ku_NR"), 900},
                       {QStringLiteral("Anrede"), 600},
                       {QStringLiteral("Name"), 1300},
                       {QStringLiteral("Name2"), 1300},
                       {QStringLiteral("Name_Spez_Name"), 1300},
                       {QStringLiteral("Strasse"), 1000},
                       {QStringLiteral("PLZ"), 800},
                       {QStringLiteral("Ort"), 1800},
                       {QStringLiteral("Bundesland"), 1500},
                       {QStringLiteral("Land"), 1200}});
        a << mit_kopf({{QStringLiteral("Tel1"), 1600},
                       {QStringLiteral("Tel2"), 1600},
                       {QStringLiteral("mobil"), 1600},
                       {QStringLiteral("Fax"), 1600},
                       {QStringLiteral("E_Mail"), 4000}});
        a << mit_kopf({{QStringLiteral("Kunde_seit_Dat"), 1300},
                       {QStringLiteral("Kunde_Info1"), 2700},
                       {QStringLiteral("Kunde_Info2"), 2700},
                       {QStringLiteral("Kunde_Info3"), 2700}});
        QVector<Ansichtsspalte> liefer = {{QStringLiteral("Anrede_Liefer_Adr"), 1300}};
        liefer +=
            je(1200,
               {"Name_Liefer_Adr", "Name2_Liefer_Adr", "Name_Liefer_Adr_Spez_Name",
                "Strasse_Liefer_Adr", "PLZ_Liefer_Adr", "Ort_Liefer_Adr", "Tel1_Liefer_Adr",
                "Tel2_Liefer_Adr", "mobil_Liefer_Adr", "Fax_Liefer_Adr", "E_Mail_Liefer_Adr"});
        liefer += je(-1, {"Bundesland_Liefer_Adr", "Land_Liefer_Adr"});
        a << mit_kopf(liefer);
        a << mit_kopf(je(1200,
                         {"Kreditkarte_Nr", "Kreditkarte_Institut", "Kreditkarte_gueltig_bis",
                          "Kreditkarte_Limit", "Kreditkarte_Inhaber", "Bankname", "KTO", "BLZ",
                          "Kto_Inhaber"}));
        return a;
    }();
    return ansichten.at(nr);
}

QStringList ansicht_spalten(int nr)
{
    QStringList s;
    for (const Ansichtsspalte &a : ansicht(nr))
        s << a.name;
    return s;
}

int letzte_spalte(int nr)
{
    return int(ansicht(nr).size()) - 1;
}

QStringList suchspalten(bool online_daten, bool diverse_felder)
{
    QStringList s = {QStringLiteral("ALLE"),
                     QStringLiteral("Ku_Nr"),
                     QStringLiteral("Name"),
                     QStringLiteral("Name2"),
                     QStringLiteral("Name_Spez_Name"),
                     QStringLiteral("E_Mail"),
                     QStringLiteral("Strasse"),
                     QStringLiteral("Stadtteil"),
                     QStringLiteral("PLZ"),
                     QStringLiteral("Ort"),
                     QStringLiteral("Tel1"),
                     QStringLiteral("Bundesland"),
                     QStringLiteral("Land"),
                     QStringLiteral("ID")};
    if (online_daten)
        s += onlinespalten();
    if (diverse_felder)
        s += freie_spalten();
    return s;
}

const QStringList &onlinespalten()
{
    static const QStringList liste = {QStringLiteral("Internet"),   QStringLiteral("FTP"),
                                      QStringLiteral("SSH"),        QStringLiteral("TELNET"),
                                      QStringLiteral("IP"),         QStringLiteral("Rechner_Name"),
                                      QStringLiteral("Login_Name"), QStringLiteral("STATUS")};
    return liste;
}

const QStringList &freie_spalten()
{
    static const QStringList liste = {QStringLiteral("z1"), QStringLiteral("z2"),
                                      QStringLiteral("z3"), QStringLiteral("z4"),
                                      QStringLiteral("z5"), QStringLiteral("z6")};
    return liste;
}

const QStringList &datumsspalten()
{
    static const QStringList liste = {QStringLiteral("Geburtsdatum"),
                                      QStringLiteral("Kunde_seit_Dat"),
                                      QStringLiteral("timestamp1")};
    return liste;
}

const QStringList &alle_spalten()
{
    static const QStringList liste = {
        QStringLiteral("Anrede"),         QStringLiteral("Name"),       QStringLiteral("Name2"),
        QStringLiteral("Name_Spez_Name"), QStringLiteral("E_Mail"),     QStringLiteral("Strasse"),
        QStringLiteral("Stadtteil"),      QStringLiteral("PLZ"),        QStringLiteral("Ort"),
        QStringLiteral("Tel1"),           QStringLiteral("Bundesland"), QStringLiteral("Land")};
    return liste;
}

Kundenlistenabfrage kundenliste_abfrage(const Kundenlistensteuerung &s, schema::Datenbankart art)
{
    Kundenlistenabfrage q;
    q.LETZTE_SPALTE = letzte_spalte(s.ansicht);
    q.spalten = ansicht_spalten(s.ansicht);

    if (s.erweiterte_suche) {
        if (s.erweiterte_suche->art != art)
            abfrage_verweigern(QStringLiteral("die übergebene Auswahl gilt für die andere "
                                              "Datenbankart"));
        q.AKT_SUCHE_BEDINGUNG = *s.erweiterte_suche;
    } else {
        QStringList filter;
        QVariantList filterwerte;
        const auto enthaelt = [&](const QString &spalte, const QString &text) {
            filter << ausdruck(spalte, art) + like_enthaelt();
            filterwerte << enthaelt_muster(text);
        };

        const QString spalte_c =
            s.Combo_suche_in_Spalte.isEmpty() ? QStringLiteral("ALLE") : s.Combo_suche_in_Spalte;
        const QString suchtext = s.txt_Suchstring.trimmed();
        const bool alle = spalte_c == QLatin1String("ALLE");

        // The search column and the date column are checked first: a query with a column
        // outside their lists is not built at all.
        QString hauptbedingung;
        QVariantList hauptwerte;
        if (!alle) {
            const QString spalte =
                aus_liste(spalte_c, suchspalten(true, true).mid(1), "Combo_suche_in_Spalte");
            if (suchtext.isEmpty()) {
                hauptbedingung = bezeichner(QStringLiteral("ID"), art) + QStringLiteral(" <> 0");
            } else if (spalte_c == QLatin1String("ID")) {
                bool zahl = false;
                const qlonglong id = suchtext.toLongLong(&zahl);
                if (!zahl)
                    abfrage_verweigern(
                        QStringLiteral("die Suche nach ID braucht eine ganze Zahl, nicht \"%1\"")
                            .arg(suchtext));
                hauptbedingung = bezeichner(spalte, art) + QStringLiteral(" = ?");
                hauptwerte << id;
            } else {
                hauptbedingung = bezeichner(spalte, art) + like_enthaelt();
                hauptwerte << enthaelt_muster(suchtext);
            }
        }

        if (!s.Combo_suche_nach_Datum.isEmpty()) {
            const QString spalte =
                aus_liste(s.Combo_suche_nach_Datum, datumsspalten(), "Combo_suche_nach_Datum");
            if (s.txt_DATUM_von.isValid() && s.txt_DATUM_bis.isValid()) {
                filter << bezeichner(spalte, art) + QStringLiteral(" BETWEEN ? AND ?");
                filterwerte << s.txt_DATUM_von << s.txt_DATUM_bis;
            }
        }
        if (s.Check_kundenberater) {
            filter << bezeichner(QStringLiteral("Kundenberater"), art) + QStringLiteral(" = ?");
            filterwerte << s.mitarbeiter;
        }
        if (!s.Combo_Ku_Status_suche.isEmpty()) {
            // Begins with the status as typed: the contains-pattern without its leading "%".
            filter << bezeichner(QStringLiteral("KU_STATUS"), art) + like_enthaelt();
            filterwerte << enthaelt_muster(s.Combo_Ku_Status_suche).mid(1);
        }
        for (int i = 0; i <= q.LETZTE_SPALTE && i < q.spalten.size(); ++i) {
            const QString text = s.txt_suchfeld.value(i);
            if (!text.trimmed().isEmpty())
                enthaelt(q.spalten.at(i), text);
        }

        QStringList bedingungen;
        QVariantList werte;
        if (alle) {
            // Ku_NR only with an ID, or any of the twelve columns; an empty search text leaves
            // "%%", which every value but Null matches.
            const QString muster = enthaelt_muster(suchtext);
            QStringList oder = {QStringLiteral("(") + bezeichner(QStringLiteral("ID"), art)
                                + QStringLiteral(" <> 0 AND ")
                                + bezeichner(QStringLiteral("Ku_NR"), art) + like_enthaelt()
                                + QStringLiteral(")")};
            werte << muster;
            for (const QString &spalte : alle_spalten()) {
                oder << bezeichner(spalte, art) + like_enthaelt();
                werte << muster;
            }
            bedingungen << QStringLiteral("(") + oder.join(QStringLiteral(" OR "))
                    + QStringLiteral(")");
        } else {
            bedingungen << hauptbedingung;
            werte << hauptwerte;
        }
        bedingungen << filter;
        werte << filterwerte;

        // The order; ID last, so equal values come in the same order on both kinds.
        QString sortierung = bezeichner(QStringLiteral("Name"), art);
        QString sortierspalte = QStringLiteral("Name");
        if (!s.SORTIER_SPALTE.isEmpty()) {
            if (const std::optional<QString> spalte = listenspalte(s.SORTIER_SPALTE)) {
                sortierspalte = *spalte;
                sortierung = ausdruck(*spalte, art) + sql_richtung(s.SORTIER_RICHTUNG);
            } else {
                qWarning().noquote() << "Kundenliste: die Sortierspalte" << s.SORTIER_SPALTE
                                     << "gibt es in der Kundenliste nicht; sortiert wird nach "
                                        "Name";
            }
        }
        QString ordnung = QStringLiteral(" ORDER BY ") + sortierung;
        if (sortierspalte != QLatin1String("ID"))
            ordnung += QStringLiteral(", ") + bezeichner(QStringLiteral("ID"), art);

        q.AKT_SUCHE_BEDINGUNG =
            Kundenauswahl {QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" AND ")),
                           ordnung, werte, art};
    }

    q.AKT_SUCHE_SQL = q.AKT_SUCHE_BEDINGUNG.auswahl(q.spalten);
    q.listenabfrage = q.AKT_SUCHE_SQL;
    zeilen_begrenzen(q.listenabfrage, s.zeilenlimit, art);
    return q;
}

void kopfklick(Kundenlistensteuerung &steuerung, const QStringList &spalten, int spalte)
{
    if (spalte < 0 || spalte >= spalten.size())
        return;
    steuerung.SORTIER_SPALTE = spalten.at(spalte);
    steuerung.SORTIER_RICHTUNG = umgekehrte_richtung(steuerung.SORTIER_RICHTUNG);
}

} // namespace kunden
