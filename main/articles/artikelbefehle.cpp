/*
 * Carries out the article window's commands on the boxes held in maske and hands back a Folge that
 * tells the window what to do next, such as which tab to show or whether to search the list again.
 * DATENSATZ_STATUS gates the work: new and edit start from RUHE, cancel and a stored save return
 * to it, and delete and browsing are refused outside it. Starting an edit keeps the box texts for
 * cancel and a start state for the unsaved-changes check, while the storing itself is left to
 * speicherung. Copy and delete go straight to the database and turn an ado::Error into a log entry
 * and a message.
 */
#include "main/articles/artikelbefehle.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <cmath>
#include <exception>
#include <limits>

namespace artikel {

namespace {

// Line break inside the message texts; two in a row leave an empty line.
const QString umbruch = QStringLiteral("\r");

// The columns a copy takes from its article; the codes and the stock it gets are fixed.
const QString kopierte_spalten = QStringLiteral(
    "Artikel_Bezeichnung, Hauptlager, Mindest_Bestand, Artikel_Info1, Artikel_Info2, "
    "Artikel_Info3, Artikel_Info4, EK, VK, MwSt_Satz, VK_brutto, Artikel_Verfall, "
    "Herstellungs_Datum, Herstellungs_Ort, Lieferant1, Lieferant2, Lieferant3, Kategorie1, "
    "Kategorie2, Kategorie3, Bild1");

// Reads the uses on a connection of its own that ends with the call, so no lock is held while the
// user thinks about the delete question. The answer can be out of date by then; artikel_loeschen
// makes the deciding check.
Verweise verweise_lesen(qint32 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    return artikel_verweise(v, id);
}

// Refused while an article is being edited, so the list cannot move on under an open edit. The end
// is tested before the move, so true means the cursor moved, which can be onto Eof or Bof itself.
bool blaettern(ado::Recordset &liste, Status status, bool vor)
{
    if (status != Status::RUHE)
        return false;
    try {
        if (vor ? liste.Eof() : liste.Bof())
            return false;
        vor ? liste.MoveNext() : liste.MovePrevious();
        return true;
    } catch (const ado::Error &) {
        return false; // no list yet
    }
}

} // namespace

// With no texts saved the boxes stay as they are.
void Artikelbefehle::Textfelder_wiederherstelen()
{
    if (const auto texte = Textfelder_Sicherung.wiederherstellen())
        maske.alle_setzen(*texte);
}

Folge Artikelbefehle::cmd_neu_DS_Click(const QString &Combo_MwST_Satz, const QString &lager)
{
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return {};
    maske.DATENSATZ_STATUS = Status::NEU;
    maske.ARTIKEL_ID = 0;
    maske.ID_Nummer.clear();
    speicherung.ALTER_HAUPT_BESTAND.clear();
    // Before the boxes are emptied: Cancel brings back the article shown before.
    Textfelder_sichern();
    for (int i = 0; i < anzahl_felder; ++i)
        maske.setzen(i, QString());

    // The defaults go in before anfang_merken, so a new article the user has not touched does not
    // count as unsaved.
    maske.setzen(feld::Hauptlager, lager);
    maske.setzen(feld::MwSt_Satz, Combo_MwST_Satz);
    maske.setzen(feld::Bestand, QStringLiteral("0"));
    maske.setzen(feld::Mindest_Bestand, QStringLiteral("0"));
    maske.setzen(feld::Lagerartikel, QStringLiteral("ja"));
    maske.setzen(feld::POS, QStringLiteral("ja"));
    anfang_merken();

    Folge f;
    f.unterlisten_leeren = true;
    f.nebenfelder = {
        {QStringLiteral("txt_Lager"), lager},
        {QStringLiteral("txt_Bestand_Lager"), QString()},
        {QStringLiteral("txt_Mindest_Bestand_Lager"), QString()},
        {QStringLiteral("Combo_Artikel_Bestandspflege"), QStringLiteral("ja")},
        {QStringLiteral("Combo_Artikel_Lagerkennzeichen"), QStringLiteral("ja")},
    };
    f.tab = tab_artikeluebersicht;
    f.fokus = QStringLiteral("txtFields(1)");
    return f;
}

// Loads the article afresh through the given reader before the edit starts, so the edit builds on
// the stored texts and not on what the window showed earlier. Without a reader, or when it returns
// nothing, the edit starts from the texts already in the boxes.
Folge Artikelbefehle::cmd_bearbeite_DS_Click(const Artikelleser &artikel_datensatz_laden)
{
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return {};
    const std::optional<qint32> id = maske.gezeigte_id();
    if (!id) {
        forms::MsgBox(nicht_markiert_text, forms::vbOKOnly | forms::vbExclamation,
                      nicht_markiert_titel);
        return {};
    }
    if (artikel_datensatz_laden) {
        if (const auto texte = artikel_datensatz_laden(*id)) {
            // Loading shows the stored prices; the price rules must not recompute them.
            maske.datensatz_laden_aktiv = true;
            maske.alle_setzen(*texte);
            maske.datensatz_laden_aktiv = false;
            maske.ARTIKEL_ID = *id;
        }
    }
    maske.DATENSATZ_STATUS = Status::BEARBEITEN;
    // These steps follow the loading, so cancel brings back the freshly loaded texts and the
    // change check compares against them.
    Textfelder_sichern();
    anfang_merken();
    // The save measures the typed stock against this value. With 5 here and 5 still stored, typing
    // 8 books a difference of 3; leaving the 5 books nothing, even if a sale has changed the
    // stored stock meanwhile.
    speicherung.ALTER_HAUPT_BESTAND = maske.txtFields.at(feld::Bestand);
    Folge f;
    f.lageroption_waehlen = true;
    return f;
}

// A plain comparison of all box texts with those at the start, so typing something and changing it
// back counts as unchanged.
bool Artikelbefehle::ungespeichert() const
{
    return maske.DATENSATZ_STATUS != Status::RUHE && anfang_ && *anfang_ != maske.txtFields;
}

bool Artikelbefehle::schliessen_erlaubt()
{
    if (!ungespeichert())
        return true;
    return forms::MsgBox(schliessen_frage, forms::vbYesNo | forms::vbQuestion, schliessen_titel)
        == forms::vbYes;
}

// The boxes are restored while the status still says an edit is running; RUHE follows last.
Folge Artikelbefehle::cmd_bearbeiten_ABBRUCH_Click()
{
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return {};
    Textfelder_wiederherstelen();
    maske.DATENSATZ_STATUS = Status::RUHE;
    return {};
}

// Shared by both save buttons. aktiv tells whether there was an edit to save, gespeichert whether
// it was stored; after a refusal or an exception the status stays as it was, so the user can
// correct the boxes and save again.
Artikelbefehle::Speicherausgang Artikelbefehle::speichern()
{
    Speicherausgang a;
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return a;
    a.aktiv = true;
    try {
        // Works on a copy because Datensatz_speichern rewrites the texts in place; the boxes get
        // the result through nach_p1 early on and through alle_setzen at the end.
        Artikelfelder texte = maske.txtFields;
        speicherung.nach_p1 = [this](const Artikelfelder &f) {
            maske.alle_setzen(f);
        };
        speicherung.getippte_zahlen = maske.getippt;
        const Artikelspeicherung::Ergebnis e = speicherung.Datensatz_speichern(
            status_text(maske.DATENSATZ_STATUS), texte, maske.ID_Nummer);
        // Dropped after the call and again in the handler below, so the callback does not outlive
        // this save.
        speicherung.nach_p1 = nullptr;
        // The save's own rewriting of the boxes runs no rules; once stored, nothing in them is
        // typed any more.
        maske.speichern_aktiv = true;
        if (e.gespeichert)
            maske.getippt.vergessen();
        maske.alle_setzen(texte);
        maske.speichern_aktiv = false;
        // Passed on before the early return, because a request to load again comes with a save
        // that was not stored.
        a.folge.neu_laden = e.neu_laden;
        if (!e.gespeichert)
            return a;
        a.gespeichert = true;
        speicherung.geladen.clear();
        maske.DATENSATZ_STATUS = Status::RUHE;
        maske.ARTIKEL_ID = e.artikel_id;
        maske.ID_Nummer = QString::number(e.artikel_id);
        a.folge.tab = tab_liste;
        a.folge.fokus = QStringLiteral("txt_Suchstring");
        a.folge.liste_suchen = true;
    } catch (const std::exception &e) {
        // An exception skips the resets above, so they are repeated here; a speichern_aktiv left
        // at true would keep the box rules switched off.
        speicherung.nach_p1 = nullptr;
        maske.speichern_aktiv = false;
        Public::fehler_protokollieren(0, QString::fromUtf8(e.what()), fenstername,
                                      QStringLiteral("ja"));
    }
    return a;
}

Folge Artikelbefehle::cmd_SPEICHERN_Click()
{
    return speichern().folge;
}

Folge Artikelbefehle::cmd_SPEICHERN_exit_Click()
{
    Speicherausgang a = speichern();
    // Closes when nothing was being edited or the save was stored; a refused or failed save keeps
    // the window open with its texts.
    a.folge.schliessen = !a.aktiv || a.gespeichert;
    return a.folge;
}

Folge Artikelbefehle::cmd_Kopie_DS_Click(const Kopieranzeige &anzeige)
{
    const std::optional<qint32> id = maske.gezeigte_id();
    if (!id) {
        forms::MsgBox(kein_artikel_text, forms::vbOKOnly);
        return {};
    }
    const QString eingabe = forms::InputBox(anzahl_frage, duplizieren_titel, QStringLiteral("1"));
    if (eingabe.trimmed().isEmpty())
        return {}; // cancelled
    // Fractions are cut off, so 2.9 gives 2 copies and 0.5 gives 0, which is refused. The upper
    // limit keeps the cast to int below defined.
    const double zahl = std::floor(text::Val(eingabe));
    if (!(zahl >= 1) || zahl > std::numeric_limits<int>::max()) {
        forms::MsgBox(anzahl_ungueltig_text, forms::vbOKOnly | forms::vbExclamation,
                      duplizieren_titel);
        return {};
    }
    const int anzahl = static_cast<int>(zahl);
    // The question starts at 52 copies: 51 - 1 = 50 is not above 50, 52 - 1 = 51 is.
    if (anzahl - 1 > 50
        && forms::MsgBox(viele_kopien_frage(anzahl), forms::vbYesNo, duplizieren_titel)
            != forms::vbYes)
        return {};
    if (anzeige.anfang)
        anzeige.anfang(anzahl);
    std::optional<ado::Error> fehler;
    try {
        artikel_duplizieren(*id, anzahl, anzeige.schritt);
    } catch (const ado::Error &e) {
        fehler = e;
    } catch (...) {
        // Other exceptions pass through to the caller, but the progress display is taken down
        // first.
        if (anzeige.ende)
            anzeige.ende();
        throw;
    }
    // The display goes before any message, so no box opens under it.
    if (anzeige.ende)
        anzeige.ende();
    if (fehler) {
        Public::fehler_protokollieren(fehler->number, fehler->description,
                                      QStringLiteral("cmd_Kopie_DS"));
        forms::MsgBox(kopie_fehler_text(fehler->description), forms::vbOKOnly | forms::vbCritical);
        return {};
    }
    // The edit state stays: a copy made while the article is edited must not end the edit.
    forms::MsgBox(kopien_erstellt_text(anzahl), forms::vbOKOnly | forms::vbInformation);
    Folge f;
    f.liste_suchen = true;
    return f;
}

Folge Artikelbefehle::cmd_loesche_DS_Click()
{
    const auto melden = [](const QString &text, int symbol) {
        forms::MsgBox(text, forms::vbOKOnly | symbol, artikel_loeschen_titel);
    };
    // Told with a message here, whereas new and edit return silently when another edit is open.
    if (maske.DATENSATZ_STATUS != Status::RUHE) {
        melden(loeschen_in_bearbeitung_text, forms::vbExclamation);
        return {};
    }
    const std::optional<qint32> id = maske.gezeigte_id();
    if (!id) {
        forms::MsgBox(kein_artikel_text, forms::vbOKOnly);
        return {};
    }
    const auto fehler = [&melden](const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("cmd_loesche_DS"));
        melden(loeschen_fehler_text(e.description), forms::vbCritical);
    };
    // Told before the question, not after it.
    try {
        if (const Verweise w = verweise_lesen(*id); !w.leer()) {
            melden(loeschen_verweise_text(w), forms::vbExclamation);
            return {};
        }
    } catch (const ado::Error &e) {
        fehler(e);
        return {};
    }
    if (forms::MsgBox(loeschen_frage, forms::vbYesNo, loeschen_titel) != forms::vbYes)
        return {};

    try {
        // Checked again with the row locked: a sale may have come meanwhile.
        if (const auto w = artikel_loeschen(*id))
            melden(loeschen_verweise_text(*w), forms::vbExclamation);
    } catch (const ado::Error &e) {
        fehler(e);
    }
    // Reached after a delete, a refusal by the second check and a database error alike, so the
    // list is read again whichever way it ended.
    Folge f;
    f.tab = tab_liste;
    f.fokus = QStringLiteral("txt_Suchstring");
    f.liste_suchen = true;
    return f;
}

// Keeps a search text the user entered; otherwise takes the saved article's own value in the
// searched column, so the search can find it. With an empty search text and the column EAN, the
// text of the EAN box is returned; a column not in the table leaves the search empty.
QString suchtext_nach_speichern(const QString &txt_Suchstring, const QString &Combo_suche_in_Spalte,
                                const Artikelfelder &txtFields)
{
    if (!txt_Suchstring.isEmpty())
        return txt_Suchstring;
    const std::pair<const char *, int> spalten[] = {
        {"Artikel_Bezeichnung", feld::Artikel_Bezeichnung},
        {"Artikel_Nr", feld::Artikel_Nr},
        {"EAN", feld::EAN}};
    for (const auto &[spalte, f] : spalten)
        if (Combo_suche_in_Spalte == QLatin1String(spalte))
            return txtFields.at(f);
    return txt_Suchstring;
}

bool Command_weiter_Click(ado::Recordset &liste, Status status)
{
    return blaettern(liste, status, true);
}

bool Command_zurueck_Click(ado::Recordset &liste, Status status)
{
    return blaettern(liste, status, false);
}

// The order decides. At rest on the list a code is a search; during an edit the overview tab sends
// it to the EAN box and the stock tab to the serial numbers. Every other case falls to the last
// used box, if its number lies between 1 and anzahl_felder - 1; box 0 does not count as one. The
// -1 stands for no box.
Scannerentscheidung scanner_ziel(const QString &code, Status status, int tab, int letztes_feld_Nr)
{
    if (code.isEmpty())
        return {};
    const bool ruhe = status == Status::RUHE;
    if (ruhe && tab == tab_liste)
        return {Scannerziel::suche, -1};
    if (!ruhe && tab == tab_artikeluebersicht)
        return {Scannerziel::ean, feld::EAN};
    if (!ruhe && tab == tab_bestand)
        return {Scannerziel::seriennummer, -1};
    if (letztes_feld_Nr > 0 && letztes_feld_Nr < anzahl_felder)
        return {Scannerziel::feld, letztes_feld_Nr};
    return {};
}

// Makes all copies in one transaction: a throw at any copy, also out of fortschritt, leaves before
// Commit, so either all copies are stored or none. The IDs are returned in the order of insertion.
QVector<qint32> artikel_duplizieren(qint32 id, int anzahl, const Fortschritt &fortschritt)
{
    // The same column list serves both the INSERT and the SELECT, so each value lands in its own
    // column. The three codes start empty and the stock at 0, as a copy brings no goods with it.
    const QString sql = QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, SN, Bestand, ")
        + kopierte_spalten + QStringLiteral(") SELECT '', '', '', 0, ") + kopierte_spalten
        + QStringLiteral(" FROM Artikel WHERE ID = ?");
    QVector<qint32> ids;
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (int i = 0; i < anzahl; ++i) {
        // An INSERT fed by a SELECT that finds no article succeeds with 0 rows, so the count is
        // what reveals a deleted article.
        qint64 zeilen = 0;
        v.Execute(sql, {id}, &zeilen);
        if (zeilen != 1)
            throw ado::Error(ado::hr::Fail,
                             QStringLiteral("Der Artikel %1 ist nicht mehr gespeichert.").arg(id));
        // Read right after the insert on the same connection, before another insert could replace
        // it; the range check keeps the narrowing to qint32 exact.
        const qint64 neu = v.engine().lastInsertId();
        if (neu <= 0 || neu > std::numeric_limits<qint32>::max())
            throw ado::Error(
                ado::hr::Fail,
                QStringLiteral("Die neue Artikelzeile hat keine gültige ID (%1).").arg(neu));
        ids << static_cast<qint32>(neu);
        // Counts from 1, so the last report reads anzahl of anzahl; it comes before the commit,
        // when the copies are not final yet.
        if (fortschritt)
            fortschritt(i + 1, anzahl);
    }
    v.Close();
    transaktion->Commit();
    return ids;
}

QString viele_kopien_frage(int anzahl)
{
    return QStringLiteral("Soll der aktuelle Datensatz wirklich %1 Mal dupliziert werden?")
        .arg(anzahl);
}

QString kopien_fortschritt_text(int fertig, int gesamt)
{
    return QStringLiteral("\n\n%1 von insgesamt %2 Datensätzen wurden dupliziert. Bitte warten...")
        .arg(fertig)
        .arg(gesamt);
}

QString kopien_erstellt_text(int anzahl)
{
    return QStringLiteral("Die Kopie des aktuellen Datensatzes wurde %1 Mal erstellt.").arg(anzahl);
}

// The promise that no copy was stored rests on artikel_duplizieren committing once, after the last
// copy.
QString kopie_fehler_text(const QString &beschreibung)
{
    return QStringLiteral("Die Kopie des aktuellen Datensatzes konnte nicht erstellt werden. Es "
                          "wurde keine Kopie gespeichert.")
        + umbruch + umbruch + QStringLiteral("Fehler: ") + beschreibung;
}

// Used both when reading the uses fails and when the delete itself fails; nothing is deleted in
// either case.
QString loeschen_fehler_text(const QString &beschreibung)
{
    return QStringLiteral("Der Artikel konnte nicht gelöscht werden. Es wurde nichts gelöscht.")
        + umbruch + umbruch + QStringLiteral("Fehler: ") + beschreibung;
}

} // namespace artikel
