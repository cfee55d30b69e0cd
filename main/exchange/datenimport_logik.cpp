/*
 * Writes the records of a CSV file into a database table and words the messages around that run.
 * importieren first checks table and field names against the schema, then works through the
 * records in portions, each in its own transaction, and keeps its tally in a Zaehler that
 * abschlussmeldung later turns into text. umwandeln turns each cell into a value of the kind
 * feldart gives its field. Article stock is not written with the other columns but goes through
 * the function handed to bestandsbuchung_setzen, which has to be set before an import that changes
 * stock.
 */
#include "main/exchange/datenimport_logik.h"

#include "main/core/bezeichner.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/text/currency.h"

#include <cmath>

namespace datenimport {

namespace {

// Rows are committed in portions: a refused line skips only itself.
constexpr int portion = 500;

const QString modul = QStringLiteral("Datenimport");

// Secrets stored as the table's own window stores them.
bool geheim(const QString &tabelle, const QString &feld)
{
    // Both names are compared without regard to letter case, because importieren passes the field
    // as the header spells it and not as the schema does.
    return (tabelle.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0
            && feld.compare(QLatin1String("Login_PW"), Qt::CaseInsensitive) == 0)
        || (tabelle.compare(QLatin1String("Mandanten"), Qt::CaseInsensitive) == 0
            && feld.compare(QLatin1String("E_Mail_MAIL_PASSWORT"), Qt::CaseInsensitive) == 0);
}

// An article's sale prices are never below 0: a return is a cancellation.
bool verkaufspreis(const QString &tabelle, const QString &feld)
{
    // Columns missing here may hold negative numbers, for instance EK or Bestand. A further sale
    // price column has to be added, or importieren lets a price below 0 through.
    static const QStringList preise = {"VK",
                                       "VK2",
                                       "VK3",
                                       "VK4",
                                       "VK5",
                                       "VK_brutto",
                                       "VPE1_VK",
                                       "VPE2_VK",
                                       "VPE3_VK",
                                       "VPE1_VK_brutto",
                                       "VPE2_VK_brutto",
                                       "VPE3_VK_brutto"};
    return tabelle.compare(QLatin1String("Artikel"), Qt::CaseInsensitive) == 0
        && preise.contains(feld, Qt::CaseInsensitive);
}

} // namespace

Feldart feldart(const QString &feld)
{
    // A name in neither list is text and reaches the database as typed, for example
    // Kreditkarte_gueltig_bis. A new numeric or date column therefore needs an entry here, or its
    // cells are neither checked nor converted. VPE1 is text while VPE1_Menge is a number.
    static const QStringList zahlen = {"Bestand",
                                       "Mindest_Bestand",
                                       "EK",
                                       "VK",
                                       "VK2",
                                       "VK3",
                                       "VK4",
                                       "VK5",
                                       "VK_brutto",
                                       "MwST_Satz",
                                       "VPE1_VK",
                                       "VPE2_VK",
                                       "VPE3_VK",
                                       "VPE1_VK_brutto",
                                       "VPE2_VK_brutto",
                                       "VPE3_VK_brutto",
                                       "VPE1_Menge",
                                       "VPE2_Menge",
                                       "VPE3_Menge",
                                       "Pfand_brutto",
                                       "Pfand_MwST_Satz",
                                       "Ku_NR",
                                       "Kunde_Zahlung_ZIEL",
                                       "Preisgruppe"};
    static const QStringList daten = {"Geburtsdatum", "Eintrittsdatum", "Kunde_seit_Dat",
                                      "Artikel_Verfall", "Herstellungs_Datum"};
    if (feld.isEmpty() || zahlen.contains(feld))
        return Feldart::Zahl;
    if (daten.contains(feld))
        return Feldart::Datum;
    return Feldart::Text;
}

// An empty optional means the cell can't be read and makes importieren refuse the line. An
// optional that holds a null value is a valid result, as with an empty date cell. Text never
// fails.
std::optional<QVariant> umwandeln(const QString &feld, const QString &text)
{
    switch (feldart(feld)) {
    case Feldart::Zahl: {
        // An empty cell is 0; else the one reading of typed numbers ("1.234,50", "12,5", "12.5";
        // "1.234" is refused as ambiguous).
        const std::optional<text::Currency> c =
            text.isEmpty() ? text::Currency() : eingabe::zahl_lesen(text);
        if (!c)
            return std::nullopt;
        return c->toVariant();
    }
    case Feldart::Datum: {
        // An empty cell is no date at all, not the first day of the calendar.
        if (text.isEmpty())
            return QVariant(QMetaType(QMetaType::QDate));
        // Commas are taken for dots first, so "24,12,2020" reads like "24.12.2020".
        const std::optional<QDate> d = eingabe::datum_lesen(QString(text).replace(u',', u'.'));
        if (!d)
            return std::nullopt;
        return QVariant(*d);
    }
    case Feldart::Text:
        break;
    }
    return QVariant(text);
}

// One function object for the whole program, created at the first call. Until one is set it is
// empty, and bestand_buchen in importieren refuses to book.
Bestandsbuchung &bestandsbuchung()
{
    static Bestandsbuchung buchung;
    return buchung;
}

// Replaces the function set before; an import under way would use the new one from its next
// booking on.
void bestandsbuchung_setzen(Bestandsbuchung buchung)
{
    bestandsbuchung() = std::move(buchung);
}

QString vergleichsfeld_meldung(const QString &feld)
{
    return QStringLiteral("Die Spalte [") + feld
        + QStringLiteral("] wurde als Vergleichsspalte ausgewählt um bereits vorhandene "
                         "Datensätze mit den Daten der aktuellen CSV Datei zu aktualisieren. Die "
                         "Sie Spalte [")
        + feld
        + QStringLiteral("] muss dann auch in der Vorschau Tabelle CSV Datei mindestens einer "
                         "Spalte zugewiesen werden damit der Vergleich durchgeführt werden kann. "
                         "Klicken Sie hierzu in der Vorschau Tabelle auf den Kopf der "
                         "entsprechenden Spalte und wälhlen sie anschließend in der Auswahl Liste "
                         "das Feld [")
        + feld + QStringLiteral("] aus. Abbruch");
}

// The closing sentence that nothing was imported holds because importieren returns this message
// before its first portion starts.
QString spalten_meldung(int felderzahl, int zugeordnet)
{
    return QStringLiteral("Die erste Zeile der CSV Datei hat ") + QString::number(felderzahl)
        + QStringLiteral(" Felder, zugeordnet sind aber ") + QString::number(zugeordnet)
        + QStringLiteral(" Spalten. Bitte ordnen Sie nur Spalten zu, die in der Datei vorhanden "
                         "sind. Es wurde nichts importiert.");
}

// The gate of importieren: a table not named here is refused before the database is opened, even
// when tabellenfelder lists fields for it. tabelle_abgelehnt_meldung names the same two tables in
// its text and has to change along with this list.
const QStringList &importtabellen()
{
    static const QStringList tabellen = {QStringLiteral("Artikel"), QStringLiteral("Kunden")};
    return tabellen;
}

QString tabelle_abgelehnt_meldung(const QString &tabelle)
{
    return QStringLiteral("In die Tabelle ") + tabelle
        + QStringLiteral(" kann nicht importiert werden. Importiert werden nur Artikel und "
                         "Kunden.");
}

// Returns early, with nothing written, while names and mapping are being checked. Once the
// portions run, a bad line no longer ends the import: it is counted in the Zaehler and the next
// one follows. Ende::abgebrochen still leaves the finished portions stored.
Ergebnis importieren(const QVector<Satz> &saetze, int zeilen_anzahl, const Einstellungen &e,
                     const Rueckmeldung &r)
{
    Ergebnis ergebnis;
    Zaehler &z = ergebnis.zaehler;
    // Fills in ergebnis and returns a copy of it, so that a check can end the import in one
    // statement. It is used only ahead of the portion loop, where nothing has been written yet.
    const auto fehler = [&](const QString &meldung) {
        ergebnis.ende = Ende::fehler;
        ergebnis.meldung = meldung;
        return ergebnis;
    };

    // The company and the employees are never imported, whoever calls.
    if (!importtabellen().contains(e.tabelle.trimmed(), Qt::CaseInsensitive))
        return fehler(tabelle_abgelehnt_meldung(e.tabelle));
    // Names from the header, the combo boxes and profiles reach SQL only as the schema spells them.
    Public::Spaltenverzeichnis verzeichnis;
    // The schema is read once for the whole run. An unreachable database therefore shows up here,
    // before any record is touched.
    try {
        verzeichnis = Public::Spaltenverzeichnis::lesen({e.tabelle});
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, modul);
        return fehler(QStringLiteral("Die Datenbank konnte nicht geöffnet werden.\r\rFehler: ")
                      + f.description);
    }
    const std::optional<QString> tabelle = verzeichnis.tabelle(e.tabelle);
    if (!tabelle)
        return fehler(Public::unbekanntes_feld_meldung(e.tabelle, {e.tabelle}));
    // Keeps the order of e.felder. From here on one index c means the same column in e.felder,
    // spalten, the cells of a record and its converted values.
    QStringList spalten;
    for (const QString &f : e.felder) {
        const std::optional<QString> s = verzeichnis.spalte(f);
        if (!s)
            return fehler(Public::unbekanntes_feld_meldung(f, {e.tabelle}));
        spalten << *s;
    }
    // The choice to add counts only together with updating; in a plain insert run e.methode has no
    // effect.
    const bool addieren = e.aktualisieren && e.methode == Methode::addieren;
    std::optional<QString> vergleich, addition;
    if (e.aktualisieren) {
        vergleich = verzeichnis.spalte(e.vergleichsfeld);
        if (!vergleich)
            return fehler(Public::unbekanntes_feld_meldung(e.vergleichsfeld, {e.tabelle}));
        if (addieren && !e.additionsfeld.isEmpty()) {
            addition = verzeichnis.spalte(e.additionsfeld);
            if (!addition)
                return fehler(Public::unbekanntes_feld_meldung(e.additionsfeld, {e.tabelle}));
        }
    }
    // Positions among the mapped columns, or -1 when the field is not mapped. The comparison field
    // can be a valid column of the table and still be missing from the file's mapping, which the
    // checks below tell apart.
    const qsizetype vergleichsspalte = e.aktualisieren ? e.felder.indexOf(e.vergleichsfeld) : -1;
    const qsizetype additionsspalte = addition ? e.felder.indexOf(e.additionsfeld) : -1;
    // An article's stock column: written only by the stock booking.
    const auto ist_bestand = [&](const QString &spalte) {
        return tabelle->compare(QLatin1String("Artikel"), Qt::CaseInsensitive) == 0
            && spalte.compare(QLatin1String("Bestand"), Qt::CaseInsensitive) == 0;
    };
    // Stays -1 when no stock column is mapped. Code that uses it as an index has to test for that
    // first.
    qsizetype bestandsspalte = -1;
    for (qsizetype c = 0; c < spalten.size(); ++c)
        if (ist_bestand(spalten.at(c)))
            bestandsspalte = c;
    const bool bestand_addieren = addition && ist_bestand(*addition);
    // Without a mapped comparison column no line could be recognised as already stored. Updating
    // with insertion and adding stop here; the pure update goes on and counts its lines as not
    // found.
    if (e.aktualisieren && vergleichsspalte < 0
        && (e.methode == Methode::aktualisieren_oder_neu || addieren)) {
        ergebnis.ende = Ende::vergleichsfeld_fehlt;
        ergebnis.meldung = vergleichsfeld_meldung(e.vergleichsfeld);
        return ergebnis;
    }

    // Every record must have the first one's fields: a separator in an unquoted value shifts
    // the rest of its line.
    z.felderzahl = saetze.isEmpty() ? 0 : int(saetze.first().felder.size());
    // Mapping fewer columns than the file has is fine, the rest is ignored. Mapping more is
    // refused: together with the field count check on every record, this keeps felder.at(c) within
    // range for each mapped column.
    if (!saetze.isEmpty() && e.felder.size() > z.felderzahl)
        return fehler(spalten_meldung(z.felderzahl, int(e.felder.size())));

    QStringList fragen;
    for (qsizetype c = 0; c < spalten.size(); ++c)
        fragen << QStringLiteral("?");
    // With EAN and VK mapped this gives INSERT INTO Artikel (EAN, VK) VALUES (?, ?). Only names
    // spelled by the schema are joined into the text; cell values are bound.
    const QString einfuegen = QStringLiteral("INSERT INTO ") + *tabelle + QStringLiteral(" (")
        + spalten.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + fragen.join(QStringLiteral(", ")) + u')';
    const bool vergleich_als_text = vergleich && feldart(e.vergleichsfeld) == Feldart::Text;
    // Text: equal (which an index serves) and LIKE with the value's wildcards escaped, so the
    // value matches only itself, letter case aside, on both kinds.
    QString bedingung;
    // The text form has two placeholders, the other form one, and wert further down must supply
    // just as many. An insert run leaves the condition empty, but then neither suchen nor rechnen
    // is executed.
    if (vergleich && vergleich_als_text)
        bedingung = QStringLiteral(" WHERE ") + *vergleich + QStringLiteral(" = ? AND ")
            + *vergleich + QStringLiteral(" LIKE ? ESCAPE '!'");
    else if (vergleich)
        bedingung = QStringLiteral(" WHERE ") + *vergleich + QStringLiteral(" = ?");
    const QString suchen = QStringLiteral("SELECT ID FROM ") + *tabelle + bedingung;
    // Adding to Mindest_Bestand gives UPDATE Artikel SET Mindest_Bestand = Mindest_Bestand + ?
    // followed by the condition, so the amount is bound first and the comparison values after it.
    // Stock does not take this way, it is booked.
    const QString rechnen = addition ? QStringLiteral("UPDATE ") + *tabelle
            + QStringLiteral(" SET ") + *addition + QStringLiteral(" = ") + *addition
            + (e.subtrahieren ? u'-' : u'+') + QStringLiteral(" ?") + bedingung
                                     : QString();

    // Remembered so that the caller's own setting comes back after each portion instead of a fixed
    // false.
    const bool meldung_vorher = Public::Fehlermeldung_aus;
    // One connection per portion (inside the transaction it runs on its session): one opened and
    // closed for every line cost a fifth of a large run.
    std::optional<ado::Connection> verbindung;
    // Opens the connection at the first statement that needs it and returns the same one
    // afterwards. After verbindung.reset() the next call opens a new one, which is how the import
    // goes on after a database error.
    const auto sitzung = [&]() -> ado::Connection & {
        if (!verbindung) {
            verbindung.emplace();
            Public::verbindung_oeffnen(*verbindung);
        }
        return *verbindung;
    };
    // At least 1: with 0 the inner loop would never advance i and the outer loop would never end.
    const int portion = std::max(e.portion, 1);
    // startzeile counts records from 1 and becomes an index: 1 gives 0, 3 gives 2, and 0 or a
    // negative number is treated like 1. A start behind the last record runs no portion at all.
    const qsizetype start = std::max(e.startzeile, 1) - 1;
    qsizetype i = start;
    while (i < saetze.size() && ergebnis.ende != Ende::abgebrochen) {
        // No window event runs while the portion's transaction is open: a booking made meanwhile
        // would join it and be lost with it.
        Public::Fehlermeldung_aus = true;
        // A failed start is logged and leaves the pointer empty. The lines are still processed,
        // beendet() then answers false, and the commit at the end of the portion is skipped.
        std::unique_ptr<ado::Transaktion> transaktion;
        try {
            transaktion = Public::transaktion_beginnen();
        } catch (const ado::Error &f) {
            Public::fehler_protokollieren(f.number, f.description, modul);
        }
        // A copy of the tally from before the portion, needed to take its rows out again when the
        // commit fails.
        const Zaehler vorher = z;
        const qsizetype erste = i;
        // Set when the server ended the portion's transaction (a deadlock victim): the portion
        // stops at that line, which is lost with the rows before it, and the next line starts a
        // new portion.
        bool verloren = false;
        const auto beendet = [&] {
            return transaktion && transaktion->endedByServer();
        };
        // A continue still advances i, so a refused or ignored line is not read twice. The break
        // on cancelling does not, and i then stands on the first record left untouched.
        for (int n = 0; n < portion && i < saetze.size() && !verloren; ++n, ++i) {
            // Cancelling takes effect between two lines. The portion begun is still committed
            // below, so the lines already written in it are kept.
            if (r.abbrechen && r.abbrechen()) {
                ergebnis.ende = Ende::abgebrochen;
                break;
            }
            const Satz &satz = saetze.at(i);
            // With five fields in the first record, an unquoted "Schrauben; verzinkt" makes six
            // and the line is skipped. An empty line has no field and ends up here as well.
            if (satz.felder.size() != z.felderzahl) {
                z.falsche_felderzahl << satz.zeile;
                ++z.fehler;
                continue;
            }
            // Logs the reason and keeps it with the line number for abschlussmeldung. The line
            // counts both in abgelehnt and in the total fehler. It doesn't leave the loop, so the
            // caller must make sure nothing more is written for the line.
            const auto ablehnen = [&](const QString &grund) {
                Public::fehler_protokollieren(0,
                                              QStringLiteral("Zeile ") + QString::number(satz.zeile)
                                                  + QStringLiteral(": ") + grund,
                                              modul);
                ++z.abgelehnt;
                ++z.fehler;
                z.abgelehnte_zeilen.append({satz.zeile, grund});
            };
            // The records keep their blanks. Trimming here makes a cell of blanks count as empty
            // in every test that follows.
            QStringList felder;
            for (const QString &f : satz.felder)
                felder << f.trimmed();
            QVariantList werte;
            std::optional<QString> unlesbar;
            // Stops at the first cell that can't be used, so werte then holds just the columns
            // before it. With EAN, Bestand and VK mapped and VK unreadable, werte has two entries
            // and Bestand can still be used; the adding branch relies on this.
            for (qsizetype c = 0; !unlesbar && c < e.felder.size(); ++c) {
                std::optional<QVariant> w = umwandeln(e.felder.at(c), felder.at(c));
                // An empty secret is not encrypted and so stays empty in the database.
                if (w && geheim(*tabelle, e.felder.at(c)) && !w->toString().isEmpty()) {
                    try {
                        w = Public::Geheimnisspeicher::programm().verschluesseln(w->toString());
                    } catch (const std::runtime_error &f) {
                        Public::fehler_protokollieren(0, QString::fromUtf8(f.what()), modul);
                        // Without a value the cell is treated as unreadable below, so the plain
                        // text does not go into the statement.
                        w.reset();
                    }
                }
                // Compares the converted amount with 0: "-0,01" in VK is refused, "0" and an empty
                // cell pass.
                if (w && verkaufspreis(*tabelle, e.felder.at(c))
                    && text::Currency::fromVariant(*w).value_or(text::Currency())
                        < text::Currency())
                    unlesbar = QStringLiteral("Der Verkaufspreis \"") + felder.at(c)
                        + QStringLiteral("\" im Feld ") + e.felder.at(c)
                        + QStringLiteral(" ist kleiner als 0.");
                else if (w)
                    werte << *w;
                else if (feldart(e.felder.at(c)) == Feldart::Zahl
                         && eingabe::zahl_mehrdeutig(felder.at(c)))
                    unlesbar = eingabe::zahlenfeld_meldung(e.felder.at(c), felder.at(c));
                else
                    unlesbar = QStringLiteral("Der Wert \"") + felder.at(c)
                        + QStringLiteral("\" im Feld ") + e.felder.at(c)
                        + QStringLiteral(" ist nicht lesbar.");
            }
            // A line's statements and stock bookings; a refusal rejects the line.
            const auto ausfuehren = [&](const std::function<void(ado::Connection &)> &schritte,
                                        int &zaehler) {
                // The counter rises only once every step has gone through, so a line whose stock
                // booking fails does not count as written.
                try {
                    schritte(sitzung());
                    ++zaehler;
                } catch (const ado::Error &f) {
                    // The connection is given up after any error, and the next sitzung() call
                    // opens a fresh one.
                    verbindung.reset();
                    // If the server has ended the transaction, the line is not listed as refused.
                    // It is lost with its portion, and the failure branch of the commit counts it
                    // through verloren.
                    if (beendet()) {
                        Public::fehler_protokollieren(f.number, f.description, modul);
                        verloren = true;
                        return;
                    }
                    ablehnen(QStringLiteral("Die Datenbank hat den Datensatz abgelehnt (")
                             + f.description + QStringLiteral(")."));
                }
            };
            const auto schreiben = [&](const QString &sql, const QVariantList &v, int &zaehler) {
                ausfuehren([&](ado::Connection &c) { c.Execute(sql, v); }, zaehler);
            };
            // With setzen the amount becomes the new stock; without it the amount is a change,
            // made negative when subtracting: 5 turns into -5. A change of 0 is not booked, while
            // setting the stock to 0 is.
            const auto bestand_buchen = [&](ado::Connection &c, qint64 id, const QVariant &menge,
                                            bool setzen) {
                const text::Currency zahl =
                    text::Currency::fromVariant(menge).value_or(text::Currency());
                if (!setzen && zahl == text::Currency())
                    return;
                // Thrown as a database error so that ausfuehren catches it and refuses this one
                // line, while the import goes on.
                if (!bestandsbuchung())
                    throw ado::Error(ado::hr::Fail,
                                     QStringLiteral("Der Bestand kann hier nicht gebucht werden"));
                bestandsbuchung()(c, id, e.subtrahieren && !setzen ? -zahl : zahl, setzen);
            };
            // A new article comes in without stock; its stock is booked onto it.
            const auto einfuegen_mit_bestand = [&](int &zaehler) {
                if (bestandsspalte < 0 || bestandsspalte >= werte.size()) {
                    schreiben(einfuegen, werte, zaehler);
                    return;
                }
                ausfuehren(
                    [&](ado::Connection &c) {
                        // The row goes in with stock 0 and the real amount is booked afterwards.
                        // Inserting the amount as well would bring stock into the table past the
                        // booking.
                        QVariantList ohne = werte;
                        ohne[bestandsspalte] = text::Currency().toVariant();
                        c.Execute(einfuegen, ohne);
                        // Has to be read straight after the INSERT, before another statement on
                        // this connection can change it.
                        const qint64 id = c.engine().lastInsertId();
                        // An article with stock 0 already has the right value, so no booking is
                        // made.
                        if (text::Currency::fromVariant(werte.at(bestandsspalte))
                                .value_or(text::Currency())
                            != text::Currency())
                            bestand_buchen(c, id, werte.at(bestandsspalte), true);
                    },
                    zaehler);
            };
            // Without updating there is no search for existing rows: every readable line becomes a
            // new row.
            if (!e.aktualisieren) {
                if (unlesbar)
                    ablehnen(*unlesbar);
                else
                    einfuegen_mit_bestand(z.neu);
                continue;
            }
            // With no method chosen, or adding with no field to add to, the line is left alone and
            // enters no counter.
            if (e.methode == Methode::keine || (addieren && !addition))
                continue;
            if (vergleichsspalte < 0) {
                ++z.ignoriert_nicht_gefunden; // method 1 without a mapped comparison field
                continue;
            }
            // An empty comparison value would match every stored row whose field is empty too and
            // overwrite them all with this line.
            if (felder.at(vergleichsspalte).isEmpty()) {
                ++z.ignoriert_leer;
                continue;
            }
            // When adding, only the amount is written, so an unreadable cell in a later column
            // does not refuse the line as long as the amount itself was converted. In the other
            // methods every mapped cell must be readable.
            if (unlesbar && !(addieren && additionsspalte >= 0 && additionsspalte < werte.size())) {
                ablehnen(*unlesbar);
                continue;
            }
            // Supplies the values for the placeholders of bedingung: for text the cell and its
            // escaped LIKE pattern, otherwise the one converted value.
            const QVariantList wert = vergleich_als_text
                ? QVariantList {felder.at(vergleichsspalte),
                                Public::like_genau(felder.at(vergleichsspalte))}
                : QVariantList {werte.value(vergleichsspalte)};
            bool gefunden = false;
            QVector<qint64> treffer;
            try {
                // Several rows can share the comparison value, so all their IDs are collected. The
                // UPDATE reaches them through its condition, but stock is booked by ID, one row at
                // a time.
                for (ado::Recordset rs = sitzung().Execute(suchen, wert); !rs.Eof(); rs.MoveNext())
                    treffer << rs.Fields(0).Value().toLongLong();
                gefunden = !treffer.isEmpty();
            } catch (const ado::Error &f) {
                Public::fehler_protokollieren(f.number, f.description, modul);
                verbindung.reset();
                // If the server has ended the transaction, nothing more is tried for this line;
                // verloren then also ends the loop over the portion.
                verloren = beendet();
                if (verloren)
                    continue;
            }
            // Adding never creates a row: a line without a match is counted as not found.
            if (addieren) {
                if (!gefunden)
                    ++z.ignoriert_nicht_gefunden;
                else if (additionsspalte < 0 || additionsspalte >= werte.size())
                    ablehnen(unlesbar.value_or(QStringLiteral("Das Feld ") + e.additionsfeld
                                               + QStringLiteral(" ist keiner Spalte "
                                                                "zugeordnet.")));
                else if (bestand_addieren)
                    ausfuehren(
                        [&](ado::Connection &c) {
                            // Each matching article gets the full amount, not a share of it. The
                            // counter still rises by one, because it counts lines of the file and
                            // not rows changed.
                            for (qint64 id : std::as_const(treffer))
                                bestand_buchen(c, id, werte.at(additionsspalte), false);
                        },
                        z.aktualisiert);
                else
                    schreiben(rechnen, QVariantList {werte.at(additionsspalte)} + wert,
                              z.aktualisiert);
            } else if (gefunden) {
                // An empty cell leaves the stored value: only the cells given are set; the
                // stock by the stock booking.
                QStringList setzen;
                // Filled in step with setzen, so that each value stands at the position of its
                // placeholder; the comparison values follow behind them.
                QVariantList neu;
                // Tests the cell and not the number: an empty cell leaves the stock alone, a "0"
                // sets it to 0.
                const bool mit_bestand =
                    bestandsspalte >= 0 && !felder.at(bestandsspalte).isEmpty();
                // With EAN, VK and Bestand mapped and the cells 4711, empty and 7, this yields SET
                // EAN = ? alone, and the 7 is booked afterwards. The comparison field is set too,
                // so the stored value takes on the file's spelling.
                for (qsizetype c = 0; c < spalten.size(); ++c)
                    if (!felder.at(c).isEmpty() && c != bestandsspalte) {
                        setzen << spalten.at(c) + QStringLiteral(" = ?");
                        neu << werte.at(c);
                    }
                ausfuehren(
                    [&](ado::Connection &c) {
                        // When nothing but stock is given the list is empty, and an UPDATE without
                        // a SET entry would be invalid SQL.
                        if (!setzen.isEmpty())
                            c.Execute(QStringLiteral("UPDATE ") + *tabelle + QStringLiteral(" SET ")
                                          + setzen.join(QStringLiteral(", ")) + bedingung,
                                      neu + wert);
                        if (mit_bestand)
                            for (qint64 id : std::as_const(treffer))
                                bestand_buchen(c, id, werte.at(bestandsspalte), true);
                    },
                    z.aktualisiert);
            } else if (e.methode == Methode::aktualisieren_oder_neu) {
                // The line is known to be readable here, since an unreadable one was refused
                // above. Unlike in an update, empty cells are written: 0 for numbers, no date,
                // empty text.
                einfuegen_mit_bestand(z.neu);
            } else {
                // The pure update leaves lines without a match out instead of inserting them.
                ++z.ignoriert_nicht_gefunden;
            }
        }
        // Closed first: a connection kept past the commit would write outside the next portion.
        verbindung.reset();
        // Runs after a cancelled portion and after a lost one as well. For a lost one the failing
        // commit is what corrects the tally.
        if (transaktion) {
            try {
                transaktion->Commit();
            } catch (const ado::Error &f) {
                // Nothing of the portion is stored: its rows leave the counts, and so does the line
                // whose statement the server ended the transaction with.
                const int geschrieben =
                    z.neu - vorher.neu + z.aktualisiert - vorher.aktualisiert + (verloren ? 1 : 0);
                Public::fehler_protokollieren(f.number,
                                              f.description + QStringLiteral(" (Zeilen ")
                                                  + QString::number(saetze.at(erste).zeile)
                                                  + QStringLiteral(" bis ")
                                                  + QString::number(saetze.at(i - 1).zeile)
                                                  + QStringLiteral(" nicht gespeichert)"),
                                              modul);
                // Only these two counters go back. Lines refused or ignored were not going to be
                // stored anyway, so their counts stay right. Example: neu rose from 500 to 700 and
                // aktualisiert by 100, so 300 lines move over to fehler, or 301 with a lost line.
                z.neu = vorher.neu;
                z.aktualisiert = vorher.aktualisiert;
                z.fehler += geschrieben;
                // A portion of nothing but refused or ignored lines loses nothing when its commit
                // fails, so it gets no entry.
                if (geschrieben > 0)
                    z.nicht_gespeichert << Portionsfehler {saetze.at(erste).zeile,
                                                           saetze.at(i - 1).zeile, geschrieben};
            }
            // The transaction object goes before the progress call below, so that whatever the
            // callback sets off runs outside it.
            transaktion.reset();
        }
        // Other windows' work meanwhile keeps its own messages.
        Public::Fehlermeldung_aus = meldung_vorher;
        if (r.fortschritt && i > erste)
            r.fortschritt(zeilen_anzahl > 0
                              ? int(std::lround(saetze.at(i - 1).zeile * 100.0 / zeilen_anzahl))
                              : 100,
                          z);
    }
    Public::Fehlermeldung_aus = meldung_vorher;
    return ergebnis;
}

} // namespace datenimport

namespace datenimport {

namespace {

// The count of lines to import, with VB's blank in the sign position.
QString anzahl_text(int zeilen_anzahl, int startzeile)
{
    const int n = zeilen_anzahl - startzeile + 1;
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

// Line numbers for a message: the first twenty, then how many more.
QString zeilenliste(const QVector<int> &zeilen)
{
    // For 23 lines the text ends with " und 3 weitere". The caller passes only lists that aren't
    // empty; otherwise just the word "Zeile " would remain.
    constexpr int gezeigt = 20;
    QStringList t;
    for (qsizetype i = 0; i < zeilen.size() && i < gezeigt; ++i)
        t << QString::number(zeilen.at(i));
    QString liste = QStringLiteral("Zeile ") + t.join(QStringLiteral(", "));
    if (zeilen.size() > gezeigt)
        liste += QStringLiteral(" und ") + QString::number(zeilen.size() - gezeigt)
            + QStringLiteral(" weitere");
    return liste;
}

} // namespace

// Returns the message of the first check that fails, or nothing when the import may start. The
// order counts: the later messages assume that a table and a first column have been chosen.
std::optional<QString> startpruefung(const QString &tabelle, const QStringList &kopf,
                                     bool aktualisieren, const QString &vergleichsfeld)
{
    if (tabelle.isEmpty())
        return QStringLiteral("Bitte erst eine Tabelle zum Import aus der Auswahl Liste wählen!");
    // value(0) also covers a header without any column, where at(0) would be out of range.
    if (kopf.value(0).isEmpty())
        return QStringLiteral("Bitte wählen Sie erst ein mindestens Datenbank Feld in der "
                              "Auswahlbox aus. Um die Daten aus den eingelesenen Spalten in die "
                              "Datenbank ")
            + tabelle
            + QStringLiteral(" hinzufügen zu können, muss jede angezeigte Spalte einem "
                             "Datenbankfeld der ")
            + tabelle
            + QStringLiteral(" Datenbank zugewiesen werden. Anderenfalls weiss der Importer nicht "
                             "wo die Inhalte gespeichert werden sollen.");
    // Compares each assigned column with all the others. The header EAN, VK, EAN stops at a = 0
    // and b = 2 and names columns 1 and 3. A field chosen twice would otherwise appear twice in
    // the column list of the INSERT.
    for (qsizetype a = 0; a < kopf.size() && a < max_spalten; ++a) {
        const QString &feld = kopf.at(a);
        // Unassigned columns share the same text and are no duplicates of each other.
        if (feld.isEmpty() || feld == feld_waehlen)
            continue;
        for (qsizetype b = 0; b < kopf.size() && b < max_spalten; ++b)
            if (b != a && kopf.at(b) == feld)
                return QStringLiteral("Die zu importierende Spalte Nr. ") + QString::number(a + 1)
                    + QStringLiteral(" (") + feld + QStringLiteral(") wurde in Spalte Nr. ")
                    + QString::number(b + 1)
                    + QStringLiteral(" ein noch ein weiteres Mal ausgewählt.\rEs dürfen keine "
                                     "Felder doppelt ausgewählt werden!");
    }
    // Checks only that a field was chosen. Whether it is also mapped to a column depends on the
    // method and is decided in importieren.
    if (aktualisieren && vergleichsfeld.isEmpty())
        return QStringLiteral("Bitte wählen Sie erst ein Datenbank Feld in der Auswahlbox aus, "
                              "welches zum vergleichen der bereits vorhandenen Datensätze "
                              "verwendet werden soll.");
    return std::nullopt;
}

QString startzeile_meldung(int zeilen_anzahl)
{
    return QStringLiteral("Die CSV Datei hat insgesamt ") + QString::number(zeilen_anzahl)
        + QStringLiteral(" Zeilen. Sie können den Import in die Datenbank nicht ab einer höheren "
                         "Zeile beginnen lassen, wenn die Datei selbst gar nicht so viele "
                         "Datensätze beinhaltet!");
}

QString bestaetigung(int zeilen_anzahl, int startzeile)
{
    QString t = QStringLiteral("Sollen die ") + anzahl_text(zeilen_anzahl, startzeile)
        + QStringLiteral(" Datensätze nun in die Datenbank integriert werden?\r\rDie Datei "
                         "enthält ")
        + QString::number(zeilen_anzahl) + QStringLiteral(" Zeilen\rImport Beginn ab Zeile ")
        + QString::number(startzeile) + u'\r';
    // Exactly 3000 lines bring no hint, 3001 do.
    if (zeilen_anzahl > 3000)
        t += QStringLiteral("\rBei dieser Anzahl von Datensätzen kann diese einige Zeit "
                            "benötigen!");
    return t;
}

// Each group of skipped lines gets its paragraph only when there is something to report. The two
// counts of ignored lines are also dropped after cancelling, while refused and unsaved lines are
// always told.
QString abschlussmeldung(int zeilen_anzahl, int startzeile, const QString &beginn,
                         const QString &ende, const Zaehler &z, bool abgebrochen)
{
    QString t = QStringLiteral("Datenbank Aktualisierung abgeschlossen.\r\rBenötigte Zeit zum "
                               "importieren von ")
        + anzahl_text(zeilen_anzahl, startzeile) + QStringLiteral(" Datensätzen: ") + beginn
        + QStringLiteral(" - ") + ende + QStringLiteral("\r\rNeueinträge in Datenbank: ")
        + QString::number(z.neu) + QStringLiteral("\rvorhandene Datensätze aktualisiert: ")
        + QString::number(z.aktualisiert);
    if (!abgebrochen && z.ignoriert_leer > 0)
        t += QStringLiteral("\rignorierte Datensätze: ") + QString::number(z.ignoriert_leer)
            + QStringLiteral(" weil Feldinhalt der Vergleichsspalte zur Vergleichssuche leer "
                             "war.");
    if (!abgebrochen && z.ignoriert_nicht_gefunden > 0)
        t += QStringLiteral("\rignorierte Datensätze: ")
            + QString::number(z.ignoriert_nicht_gefunden)
            + QStringLiteral(" weil keine Übereinstimmung in Datenbank gefunden um Datensatz zu "
                             "aktualiseren");
    // The number of fields expected is the one importieren took from the first record, so a wrong
    // first line makes all the others appear here.
    if (!z.falsche_felderzahl.isEmpty())
        t += QStringLiteral("\rnicht importierte Datensätze: ")
            + QString::number(z.falsche_felderzahl.size())
            + QStringLiteral(" weil sie nicht wie die erste Zeile ") + QString::number(z.felderzahl)
            + QStringLiteral(" Felder haben (ein Trennzeichen im Text ohne Anführungszeichen "
                             "oder eine fehlende Spalte): ")
            + zeilenliste(z.falsche_felderzahl);
    if (z.abgelehnt > 0) {
        t += QStringLiteral("\rnicht importierte Datensätze: ") + QString::number(z.abgelehnt)
            + QStringLiteral(" weil ein Wert nicht lesbar war oder die Datenbank sie abgelehnt "
                             "hat:");
        // Each line with its reason, so the file can be mended where it is wrong.
        constexpr qsizetype gezeigt = 20;
        // Lists at most twenty reasons so that the message stays readable: of 25 refused lines the
        // last 5 are only counted. The number in the heading comes from abgelehnt and covers all
        // of them.
        for (qsizetype i = 0; i < z.abgelehnte_zeilen.size() && i < gezeigt; ++i)
            t += QStringLiteral("\rZeile ") + QString::number(z.abgelehnte_zeilen.at(i).first)
                + QStringLiteral(": ") + z.abgelehnte_zeilen.at(i).second;
        if (z.abgelehnte_zeilen.size() > gezeigt)
            t += QStringLiteral("\rund ") + QString::number(z.abgelehnte_zeilen.size() - gezeigt)
                + QStringLiteral(" weitere (Einzelheiten im Fehlerprotokoll).");
    }
    for (const Portionsfehler &p : z.nicht_gespeichert)
        t += QStringLiteral("\rnicht gespeicherte Datensätze: ") + QString::number(p.zeilen)
            + QStringLiteral(" aus Zeile ") + QString::number(p.von) + QStringLiteral(" bis ")
            + QString::number(p.bis)
            + QStringLiteral(", weil die Datenbank das Speichern abgelehnt hat; sie sind nicht in "
                             "der Datenbank (Einzelheiten im Fehlerprotokoll).");
    return t;
}

} // namespace datenimport

namespace datenimport {

// The field names by table, built at the first call and shared by reference afterwards.
// importieren checks names against the database's schema and not against this map, so an entry
// here does not make a column importable by itself. Number and date fields must be spelled as in
// feldart, which compares names exactly; an entry with other letter case would be taken for text.
const QMap<QString, QStringList> &tabellenfelder()
{
    static const QMap<QString, QStringList> felder = {
        {QStringLiteral("Artikel"),
         {"EAN",
          "SN",
          "Artikel_Nr",
          "Artikel_Bezeichnung",
          "Artikel_Hinweis1",
          "Artikel_Hinweis2",
          "Einheit",
          "Bestand",
          "Mindest_Bestand",
          "Hauptlager",
          "EK",
          "VK",
          "VK2",
          "VK3",
          "VK4",
          "VK5",
          "VK_brutto",
          "MwST_Satz",
          "VPE1",
          "VPE2",
          "VPE3",
          "VPE1_VK",
          "VPE2_VK",
          "VPE3_VK",
          "VPE1_VK_brutto",
          "VPE2_VK_brutto",
          "VPE3_VK_brutto",
          "VPE1_Menge",
          "VPE2_Menge",
          "VPE3_Menge",
          "Pfand_Bezeichnung",
          "Pfand_brutto",
          "Pfand_MwST_Satz",
          "LAGERARTIKEL",
          "POS",
          "Artikel_Verfall",
          "Herstellungs_Datum",
          "Herstellungs_Ort",
          "Artikel_Info1",
          "Artikel_Info2",
          "Artikel_Info3",
          "Artikel_Info4",
          "Lieferant1",
          "Lieferant2",
          "Lieferant3",
          "Kategorie1",
          "Kategorie2",
          "Kategorie3",
          "Bild1",
          "Bild2",
          "Bild3",
          "Form",
          "Farbe"}},
        {QStringLiteral("Kunden"),
         {"Ku_NR",
          "Anrede",
          "Titel",
          "Name",
          "Name2",
          "Name_Spez_Name",
          "Strasse",
          "PLZ",
          "Ort",
          "Tel1",
          "Tel2",
          "mobil",
          "Fax",
          "E_Mail",
          "Bundesland",
          "Land",
          "Anrede_Liefer_Adr",
          "Titel_Liefer_Adr",
          "Name_Liefer_Adr",
          "Name2_Liefer_Adr",
          "Name_Liefer_Adr_Spez_Name",
          "Strasse_Liefer_Adr",
          "PLZ_Liefer_Adr",
          "Ort_Liefer_Adr",
          "Tel1_Liefer_Adr",
          "Tel2_Liefer_Adr",
          "mobil_Liefer_Adr",
          "Fax_Liefer_Adr",
          "E_Mail_Liefer_Adr",
          "Bundesland_Liefer_Adr",
          "Land_Liefer_Adr",
          "Geburtsdatum",
          "Internet",
          "FTP",
          "SSH",
          "TELNET",
          "IP",
          "Rechner_Name",
          "Login_Name",
          "Login_PW",
          "STATUS",
          "Kreditkarte_Nr",
          "Kreditkarte_Institut",
          "Kreditkarte_gueltig_bis",
          "Kreditkarte_Limit",
          "Kreditkarte_Inhaber",
          "Bankname",
          "KTO",
          "BLZ",
          "Kto_Inhaber",
          "Kunde_seit_Dat",
          "Kunde_Info1",
          "Kunde_Info2",
          "Kunde_Info3",
          "Bild1",
          "z1",
          "z2",
          "z3",
          "z4",
          "z5",
          "z6",
          "B1",
          "B2",
          "B3",
          "B4",
          "B5",
          "B6",
          "B7",
          "B8",
          "B9",
          "B10",
          "B11",
          "B12",
          "B13",
          "B14",
          "B15",
          "B16",
          "B17",
          "B18",
          "B19",
          "B20",
          "B21",
          "B22",
          "B23",
          "B24",
          "B25",
          "B26",
          "B27",
          "B28",
          "Kundenberater",
          "Preisgruppe",
          "Kunde_Zahlung_ZIEL"}},
        {QStringLiteral("Mandanten"),
         {"Anrede",
          "Name",
          "Strasse",
          "PLZ",
          "Ort",
          "Tel1",
          "Tel2",
          "mobil",
          "Fax",
          "E_Mail",
          "Bundesland",
          "Land",
          "Anrede_Liefer_Adr",
          "Name_Liefer_Adr",
          "Strasse_Liefer_Adr",
          "PLZ_Liefer_Adr",
          "Ort_Liefer_Adr",
          "Tel1_Liefer_Adr",
          "Tel2_Liefer_Adr",
          "mobil_Liefer_Adr",
          "Fax_Liefer_Adr",
          "E_Mail_Liefer_Adr",
          "Bundesland_Liefer_Adr",
          "Land_Liefer_Adr",
          "Geburtsdatum",
          "Internet",
          "FTP",
          "SSH",
          "TELNET",
          "IP",
          "Rechner_Name",
          "Login_Name",
          "Login_PW",
          "STATUS",
          "Kreditkarte_Nr",
          "Kreditkarte_Institut",
          "Kreditkarte_gueltig_bis",
          "Kreditkarte_Limit",
          "Kreditkarte_Inhaber",
          "Bankname",
          "KTO",
          "BLZ",
          "Kto_Inhaber",
          "IBAN",
          "BIC",
          "STEUERNR",
          "E_Mail_MAIL_SERVER",
          "E_Mail_MAIL_BENUTZERNAME",
          "E_Mail_MAIL_PASSWORT"}},
        {QStringLiteral("Mitarbeiter"), {"Anrede",       "Name",
                                         "Strasse",      "PLZ",
                                         "Ort",          "Tel1",
                                         "Tel2",         "mobil",
                                         "Fax",          "E_Mail",
                                         "Bundesland",   "Land",
                                         "Geburtsdatum", "Eintrittsdatum",
                                         "IP",           "Rechner_Name",
                                         "Login_Name",   "Login_PW",
                                         "STATUS",       "Bankname",
                                         "KTO",          "BLZ",
                                         "Kto_Inhaber",  "Woche_Arbeitszeit"}},
    };
    return felder;
}

} // namespace datenimport
