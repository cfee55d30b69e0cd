#include "main/people/mandant_datensatz.h"

#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "main/people/kennwort_hash.h"
#include "main/people/personen_db.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <cmath>
#include <utility>

namespace people {

namespace {

const QString mandant_modul = QStringLiteral("Mandatenverwaltung");

void mandant_protokollieren(const ado::Error &e, const QString &was)
{
    Public::fehler_protokollieren(e.number, was + QStringLiteral(": ") + e.description,
                                  mandant_modul);
}

bool mandant_hat_tabelle(const QStringList &tabellen, const QString &name)
{
    for (const QString &t : tabellen)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool mandant_hat_spalte(ado::Connection &verbindung, const QString &tabelle, const QString &spalte)
{
    for (const ado::ColumnInfo &c : verbindung.engine().columns(tabelle))
        if (c.name.compare(spalte, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qint64 mandant_zahl(const QVariant &wert)
{
    return wert.isNull() ? 0 : wert.toLongLong();
}

} // namespace

const std::vector<MandantFeld> &mandant_felder()
{
    static const std::vector<MandantFeld> felder = {
        {0, QStringLiteral("Mandant_Nr")},
        {52, QStringLiteral("Progr_PW")},
        {1, QStringLiteral("Anrede")},
        {2, QStringLiteral("Name")},
        {57, QStringLiteral("Name2")},
        {3, QStringLiteral("Strasse")},
        {53, QStringLiteral("PLZ")},
        {4, QStringLiteral("Ort")},
        {5, QStringLiteral("Tel1")},
        {6, QStringLiteral("Tel2")},
        {7, QStringLiteral("mobil")},
        {8, QStringLiteral("Fax")},
        {9, QStringLiteral("E_Mail")},
        {10, QStringLiteral("Mandant_Info1")},
        {11, QStringLiteral("Mandant_Info2")},
        {12, QStringLiteral("Mandant_Info3")},
        {13, QStringLiteral("Geburtsdatum")},
        {14, QStringLiteral("Anrede_Liefer_Adr")},
        {15, QStringLiteral("Name_Liefer_Adr")},
        {58, QStringLiteral("Name2_Liefer_Adr")},
        {16, QStringLiteral("Strasse_Liefer_Adr")},
        {54, QStringLiteral("PLZ_Liefer_Adr")},
        {17, QStringLiteral("Ort_Liefer_Adr")},
        {18, QStringLiteral("Tel1_Liefer_Adr")},
        {19, QStringLiteral("Tel2_Liefer_Adr")},
        {20, QStringLiteral("mobil_Liefer_Adr")},
        {21, QStringLiteral("Fax_Liefer_Adr")},
        {22, QStringLiteral("E_Mail_Liefer_Adr")},
        {23, QStringLiteral("Internet")},
        {24, QStringLiteral("FTP")},
        {25, QStringLiteral("SSH")},
        {26, QStringLiteral("TELNET")},
        {27, QStringLiteral("IP")},
        {28, QStringLiteral("Rechner_Name")},
        {29, QStringLiteral("Login_Name")},
        {30, QStringLiteral("Login_PW")},
        {31, QStringLiteral("STATUS")},
        {49, QStringLiteral("E_Mail_MAIL_SERVER")},
        {55, QStringLiteral("E_Mail_MAIL_SERVER_AUTH")},
        {50, QStringLiteral("E_Mail_MAIL_BENUTZERNAME")},
        {51, QStringLiteral("E_Mail_MAIL_PASSWORT")},
        {56, QStringLiteral("E_Mail_MAIL_ABS_MAIL_ADR")},
        {32, QStringLiteral("Kreditkarte_Nr")},
        {33, QStringLiteral("Kreditkarte_Institut")},
        {34, QStringLiteral("Kreditkarte_gueltig_bis")},
        {35, QStringLiteral("Kreditkarte_Limit")},
        {36, QStringLiteral("Kreditkarte_Inhaber")},
        {37, QStringLiteral("Bankname")},
        {38, QStringLiteral("KTO")},
        {39, QStringLiteral("BLZ")},
        {40, QStringLiteral("Kto_Inhaber")},
        {46, QStringLiteral("IBAN")},
        {48, QStringLiteral("BIC")},
        {47, QStringLiteral("STEUERNR")},
        {41, QStringLiteral("Bundesland")},
        {42, QStringLiteral("Land")},
        {43, QStringLiteral("Bundesland_Liefer_Adr")},
        {44, QStringLiteral("Land_Liefer_Adr")},
        {45, QStringLiteral("Bild1")},
        {63, QStringLiteral("SYNC_Methode")},
        {59, QStringLiteral("SYNC_server")},
        {60, QStringLiteral("SYNC_user")},
        {61, QStringLiteral("SYNC_passwort")},
        {62, QStringLiteral("SYNC_DB")},
    };
    return felder;
}

QString mandant_nr_text(const QString &text)
{
    const double wert = std::trunc(text::Val(text));
    return QString::number(qint64(wert));
}

void felder_vorbereiten(MandantFelder &felder)
{
    felder[feld_mandant_nr] = mandant_nr_text(felder.value(feld_mandant_nr));
    const QString datum = felder.value(feld_geburtsdatum);
    if (const auto gelesen = eingabe::datum_lesen(datum))
        felder[feld_geburtsdatum] = text::dateText(*gelesen);
    else if (datum.trimmed().isEmpty())
        felder[feld_geburtsdatum] = QString();
}

QString sync_zugang_id(const QString &kundennummer, qint64 id)
{
    const QString nummer = QString::number(id);
    const qsizetype platz = std::max<qsizetype>(0, 15 - 2 - nummer.size());
    return QLatin1Char('_') + kundennummer.trimmed().left(platz) + QLatin1Char('_') + nummer;
}

Speicherergebnis mandant_speichern(qint64 id, const MandantFelder &felder,
                                   const Kennwortaenderung &kennwort, const QString &kundennummer,
                                   const Public::Spaltenwerte &geladen)
{
    Speicherergebnis ergebnis;
    const QString datum = felder.value(feld_geburtsdatum);
    const std::optional<QDate> geburtsdatum = eingabe::datum_lesen(datum);
    if (!geburtsdatum && !datum.trimmed().isEmpty()) {
        ergebnis.fehler = eingabe::datumsfeld_meldung(QStringLiteral("Geburtsdatum"), datum);
        return ergebnis;
    }
    ado::Connection verbindung;
    bool transaktion = false;
    try {
        Public::verbindung_oeffnen(verbindung);

        QString gespeichert_kennwort;
        QString gespeichert_sync;
        if (id > 0) {
            ado::Recordset rs = verbindung.Execute(
                QStringLiteral("SELECT Progr_PW, SYNC_passwort FROM Mandanten WHERE ID = ?"), {id});
            if (!rs.Eof()) {
                if (kennwort.art == Kennwortaenderung::behalten)
                    gespeichert_kennwort = rs.Fields(0).Value().toString();
                gespeichert_sync = rs.Fields(1).Value().toString();
            }
        }

        Public::Spaltenwerte werte;
        for (const MandantFeld &f : mandant_felder()) {
            const QString text = felder.value(f.index);
            if (f.index == feld_mandant_nr) {
                werte.insert(f.spalte, mandant_nr_text(text).toLongLong());
            } else if (f.index == feld_geburtsdatum) {
                werte.insert(f.spalte, geburtsdatum ? QVariant(*geburtsdatum) : QVariant());
            } else if (f.index == feld_kennwort) {
                if (kennwort.art == Kennwortaenderung::setzen)
                    werte.insert(f.spalte, kennwort_hash(kennwort.neu));
                else if (kennwort.art == Kennwortaenderung::entfernen || id == 0)
                    werte.insert(f.spalte, QString());
                else if (!gespeichert_kennwort.isEmpty()
                         && !ist_kennwort_hash(gespeichert_kennwort))
                    werte.insert(
                        f.spalte,
                        kennwort_hash(gespeichert_kennwort)); // a value from before hashing
                // else kept as stored
            } else if (f.index == feld_mail_passwort) {
                // Shown as read back: unchanged, or unreadable and left empty, it stays.
                if (const std::optional<QString> w =
                        Public::Geheimnisspeicher::programm().speicherform(
                            text, id == 0, geladen.value(f.spalte).toString(),
                            Public::Geheimnisspeicher::Box::gezeigt))
                    werte.insert(f.spalte, *w);
            } else if (f.index == feld_sync_passwort) {
                // Never loaded into the window: an empty box keeps the stored one.
                if (const std::optional<QString> w =
                        Public::Geheimnisspeicher::programm().speicherform(text, id == 0,
                                                                           gespeichert_sync))
                    werte.insert(f.spalte, *w);
            } else {
                werte.insert(f.spalte, text);
            }
        }

        verbindung.BeginTrans();
        transaktion = true;
        if (id == 0) {
            id = Public::datensatz_einfuegen(verbindung, QStringLiteral("Mandanten"), werte);
            verbindung.Execute(
                QStringLiteral("UPDATE Mandanten SET SYNC_ZugangID = ? WHERE ID = ?"),
                {sync_zugang_id(kundennummer, id), id});
        } else {
            werte.insert(QStringLiteral("SYNC_ZugangID"), sync_zugang_id(kundennummer, id));
            const Public::Datensatzaenderung aenderung = Public::datensatz_aendern(
                verbindung, QStringLiteral("Mandanten"), id, geladen, werte);
            if (aenderung.art == Public::Datensatzaenderung::Art::Geloescht)
                throw ado::Error(
                    ado::hr::Fail,
                    QStringLiteral("Der Mandant mit der ID %1 existiert nicht mehr.").arg(id));
            if (aenderung.art == Public::Datensatzaenderung::Art::Geaendert) {
                verbindung.RollbackTrans();
                ergebnis.geaendert = true;
                return ergebnis;
            }
        }
        verbindung.CommitTrans();
        ergebnis.id = id;
    } catch (const ado::Error &e) {
        if (transaktion) {
            try {
                verbindung.RollbackTrans();
            } catch (const ado::Error &) {
                // The connection is gone; nothing was committed.
            }
        }
        mandant_protokollieren(e, QStringLiteral("Mandant speichern"));
        ergebnis.fehler =
            e.description.isEmpty() ? QStringLiteral("Unbekannter Fehler") : e.description;
    } catch (const std::runtime_error &e) {
        // The secret store: no key file, or it cannot be made (before the transaction).
        ergebnis.fehler = QString::fromUtf8(e.what());
        Public::fehler_protokollieren(0, QStringLiteral("Mandant speichern: ") + ergebnis.fehler,
                                      mandant_modul, QStringLiteral("nein"));
    }
    return ergebnis;
}

std::optional<MandantDaten> mandant_lesen(qint64 id)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset rs =
            verbindung.Execute(QStringLiteral("SELECT * FROM Mandanten WHERE ID = ?"), {id});
        if (rs.Eof())
            return std::nullopt;
        MandantDaten daten;
        for (const MandantFeld &f : mandant_felder()) {
            const QVariant wert = rs.Fields(f.spalte).Value();
            if (f.index == feld_kennwort) {
                daten.kennwort_gesetzt = !wert.toString().isEmpty();
                daten.felder[f.index] = QString();
            } else if (f.index == feld_sync_passwort) {
                daten.felder[f.index] = QString(); // never shown
            } else if (f.index == feld_geburtsdatum) {
                daten.felder[f.index] = datum_anzeigen(wert);
            } else if (f.index == feld_mail_passwort) {
                const Public::Mailpasswort pw = Public::mailpasswort_lesen(wert.toString());
                daten.felder[f.index] = pw.text;
                daten.mail_passwort_meldung = pw.meldung;
            } else {
                daten.felder[f.index] = forms::RecordSource::displayText(wert);
            }
        }
        daten.sync_zugang_id = rs.Fields(QStringLiteral("SYNC_ZugangID")).Value().toString();
        QStringList spalten;
        for (const MandantFeld &f : mandant_felder())
            if (f.index != feld_kennwort && f.index != feld_sync_passwort)
                spalten << f.spalte;
        daten.geladen = Public::spaltenwerte_aus(rs, spalten);
        return daten;
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant lesen"));
        return std::nullopt;
    }
}

namespace {

std::optional<QString> mandant_gespeichertes_kennwort(qint64 id)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset rs =
            verbindung.Execute(QStringLiteral("SELECT Progr_PW FROM Mandanten WHERE ID = ?"), {id});
        return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant Kennwort lesen"));
        return std::nullopt;
    }
}

} // namespace

bool mandant_hat_kennwort(qint64 id)
{
    const auto gespeichert = mandant_gespeichertes_kennwort(id);
    return !gespeichert || !gespeichert->isEmpty(); // unreadable: ask, and refuse below
}

bool mandant_kennwort_pruefen(qint64 id, const QString &eingabe)
{
    const auto gespeichert = mandant_gespeichertes_kennwort(id);
    if (!gespeichert)
        return false;
    if (gespeichert->isEmpty())
        return true;
    if (ist_kennwort_hash(*gespeichert))
        return kennwort_pruefen(eingabe, *gespeichert);
    if (eingabe != *gespeichert)
        return false;
    // An older database keeps the password in clear: store its hash instead, unless it was
    // changed meanwhile. A failure is logged; the entry was right anyway.
    try {
        const QString hash = kennwort_hash(eingabe);
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(
            QStringLiteral("UPDATE Mandanten SET Progr_PW = ? WHERE ID = ? AND Progr_PW = ?"),
            {hash, id, *gespeichert});
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant Kennwort ohne Hash"));
    } catch (const std::exception &e) {
        Public::fehler_protokollieren(
            0, QStringLiteral("Mandant Kennwort ohne Hash: ") + QString::fromLocal8Bit(e.what()),
            mandant_modul);
    }
    return true;
}

namespace {
qint64 vorgeschlagene_mandant_nr = 0; // handed out by the last "neu", until given back
} // namespace

Public::Nummer naechste_mandant_nr()
{
    const Public::Nummer nummer = Public::nummer_vergeben(Public::mandantennummern());
    vorgeschlagene_mandant_nr = nummer.wert;
    return nummer;
}

void mandant_nr_zurueckgeben()
{
    Public::nummer_zurueckgeben(Public::mandantennummern(),
                                std::exchange(vorgeschlagene_mandant_nr, 0));
}

Loeschpruefung mandant_loeschen_pruefen(qint64 id, qint64 aktueller_mandant)
{
    Loeschpruefung p;
    if (id == aktueller_mandant) {
        p.grund = Loeschpruefung::aktueller_mandant;
        return p;
    }
    static const QStringList geschaeftstabellen = {
        QStringLiteral("Rechnung"),       QStringLiteral("Lieferschein"),
        QStringLiteral("Verkauf"),        QStringLiteral("Angebote"),
        QStringLiteral("Auftraege"),      QStringLiteral("angebote_auftraege"),
        QStringLiteral("Terminkalender"), QStringLiteral("tickets"),
    };
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        const QStringList vorhanden = verbindung.engine().tables();
        for (const QString &t : geschaeftstabellen) {
            if (!mandant_hat_tabelle(vorhanden, t)
                || !mandant_hat_spalte(verbindung, t, QStringLiteral("Mandant_ID")))
                continue;
            ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + t
                                                       + QStringLiteral(" WHERE Mandant_ID = ?"),
                                                   {id});
            if (!rs.Eof() && mandant_zahl(rs.Fields(0).Value()) > 0)
                p.tabellen << t;
        }
        // The company's own cash book and Z reports.
        for (const QString &stamm : {QStringLiteral("Kassenbuch"), QStringLiteral("ZBON")}) {
            const QString t = stamm + QString::number(id);
            if (!mandant_hat_tabelle(vorhanden, t))
                continue;
            ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + t);
            if (!rs.Eof() && mandant_zahl(rs.Fields(0).Value()) > 0)
                p.tabellen << t;
        }
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant Löschprüfung"));
        p.grund = Loeschpruefung::nicht_pruefbar;
        return p;
    }
    if (!p.tabellen.isEmpty())
        p.grund = Loeschpruefung::hat_daten;
    return p;
}

QString mandant_loeschen(qint64 id)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(QStringLiteral("DELETE FROM Mandanten WHERE ID = ?"), {id});
        return {};
    } catch (const ado::Error &e) {
        mandant_protokollieren(e, QStringLiteral("Mandant löschen"));
        return e.description.isEmpty() ? QStringLiteral("Unbekannter Fehler") : e.description;
    }
}

} // namespace people
