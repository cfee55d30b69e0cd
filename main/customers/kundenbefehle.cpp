/*
 * Turns the clicks of the customer window into changes of the shared maske and a Folge that tells
 * the window what to do next. A record command starts only in RUHE; new and edit lead to NEU or
 * BEARBEITEN, and a successful save, a cancel or the unload leads back. While an entry is open,
 * three things belong together: the backup that a cancel restores, the start texts in anfang_ that
 * reveal unsaved changes, and a proposed number that must be either used or given back. Both
 * delete commands go through kunde_loeschen, one transaction for each customer.
 */
#include "main/customers/kundenbefehle.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

namespace kunden {

namespace {

// Empty until a source is set. It is returned by reference so that the setter can replace it, and
// as a local static it is ready at the first call, whatever the order of global initialisation.
std::function<qint64()> &schnellkunde_quelle()
{
    static std::function<qint64()> q;
    return q;
}

// The customer's own rows, which go with it. Documents, sales and transfers keep their customer
// ID: they are business records.
const char *const eigene_tabellen[] = {"Kunden_Ansprechpartner", "Terminkalender", "bonus",
                                       "Artikel_Kundenpreise", "Default_texte"};

} // namespace

// An empty function switches the ID check off again; the check by name stays.
void schnellkunde_id_quelle_setzen(std::function<qint64()> quelle)
{
    schnellkunde_quelle() = std::move(quelle);
}

bool ist_schnellkunde_id(qint64 id)
{
    // The source is asked again on each call, so a changed ID takes effect at once. Testing id > 0
    // first keeps a source that answers 0 from matching a customer without an ID.
    return schnellkunde_quelle() && id > 0 && schnellkunde_quelle()() == id;
}

QString geloescht_text(int anzahl)
{
    return QString::number(anzahl) + QStringLiteral(" Datensätze wurden gelöscht.");
}

QString nicht_geloescht_text(int anzahl)
{
    // Appended to geloescht_text, so it begins with the line breaks that set it apart.
    return QStringLiteral("\r\rNicht gelöscht: %1 (der Schnellkunde oder ein Fehler, siehe "
                          "Fehlerprotokoll).")
        .arg(anzahl);
}

QString loeschfehler_text(const QString &beschreibung)
{
    return QStringLiteral("Der Kunde konnte nicht gelöscht werden. Es wurde nichts geändert.")
        + QStringLiteral("\r\rFehler: ") + beschreibung;
}

bool kunde_loeschen(qint64 id)
{
    // Both refusals need no database, so they come before the transaction.
    if (id <= 0 || ist_schnellkunde_id(id))
        return false;
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // The stored name is read, not the shown one: it protects the walk-in customer even when no ID
    // source is set, and an empty result means the row is already gone.
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Name FROM Kunden WHERE ID = ?"), {id});
    if (rs.Eof() || ist_schnellkunde(rs.Fields(0).Value().toString()))
        return false;
    rs.Close();
    // Only the table name goes into the SQL text, and it comes from the fixed list above; the ID
    // is bound. A failing DELETE throws past the Commit, so no part of the deletion is committed
    // alone.
    for (const char *tabelle : eigene_tabellen)
        v.Execute(QStringLiteral("DELETE FROM %1 WHERE Ku_ID = ?").arg(QLatin1String(tabelle)),
                  {id});
    // The row count of this DELETE decides the result, not the SELECT before it.
    qint64 geloescht = 0;
    v.Execute(QStringLiteral("DELETE FROM Kunden WHERE ID = ?"), {id}, &geloescht);
    v.Close();
    transaktion->Commit();
    return geloescht > 0;
}

void Kundenbefehle::Textfelder_wiederherstelen()
{
    // Without a backup the boxes stay as they are.
    if (const auto texte = Textfelder_Sicherung.wiederherstellen())
        maske.alle_setzen(*texte);
}

Folge Kundenbefehle::cmd_neu_DS_Click()
{
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return {};
    maske.DATENSATZ_STATUS = Status::NEU;
    maske.caption = QStringLiteral("Kunden Verwaltung");
    // Must come before leeren(): a cancel brings back the customer shown until now from this
    // backup.
    Textfelder_sichern();
    maske.leeren();
    maske.kennwort_gespeichert = false;
    // The proposal is taken from the range at once, so two workstations never propose the same
    // number; a cancel gives it back.
    const Public::Nummer n = Public::nummer_vergeben(Public::kundennummern());
    // 0 means that no proposal is held; proposal_zurueckgeben and speichern rely on it.
    vorgeschlagene_nummer_ = n.ok() ? n.wert : 0;
    // Without a proposal the save takes the next number itself.
    maske.setzen(feld::Ku_Nr, n.ok() ? QString::number(n.wert) : QString());
    maske.setzen(feld::Kundenberater, bediener ? bediener() : QString());
    maske.lbl_Kundenberater.clear();
    // Taken after the number and the adviser are filled in, so a new entry the user has not
    // touched closes without a question.
    anfang_ = maske.txtFields;
    Folge f;
    f.tab = 1;
    f.fokus = QStringLiteral("txtFields(0)");
    return f;
}

Folge Kundenbefehle::cmd_bearbeite_DS_Click(const Kundenleser &lesen)
{
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return {};
    if (ist_schnellkunde(maske.txtFields.at(feld::Name))) {
        forms::MsgBox(schnellkunde_text, forms::vbInformation, schnellkunde_titel);
        return {};
    }
    const std::optional<qint64> id = maske.gezeigte_id();
    Public::Spaltenwerte geladen;
    // No shown ID, no reader and a row that is gone all give nullopt and so the same message.
    const std::optional<Kundenfelder> felder = id && lesen ? lesen(*id, &geladen) : std::nullopt;
    if (!felder) {
        forms::MsgBox(nicht_markiert_text, forms::vbExclamation, nicht_markiert_titel);
        return {};
    }
    // Checked again on the row just read, since the boxes may show an older name.
    if (ist_schnellkunde(felder->at(feld::Name)) || ist_schnellkunde_id(*id)) {
        forms::MsgBox(schnellkunde_text, forms::vbInformation, schnellkunde_titel);
        return {};
    }
    maske.alle_setzen(*felder);
    maske.geladen = geladen;
    maske.DATENSATZ_STATUS = Status::BEARBEITEN;
    // The order matters: the backup holds the fresh texts without the adviser stamp, so a cancel
    // removes the stamp, while anfang_ is taken after it, so the stamp alone does not count as a
    // change.
    Textfelder_sichern();
    maske.kundenberater_stempeln(bediener ? bediener() : QString());
    anfang_ = maske.txtFields;
    return {};
}

Folge Kundenbefehle::cmd_bearbeiten_ABBRUCH_Click()
{
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return {};
    // Does nothing after an edit, because only a new entry holds a proposal.
    proposal_zurueckgeben();
    Textfelder_wiederherstelen();
    maske.lbl_Kundenberater.clear();
    maske.DATENSATZ_STATUS = Status::RUHE;
    return {};
}

void Kundenbefehle::proposal_zurueckgeben()
{
    if (vorgeschlagene_nummer_ > 0)
        Public::nummer_zurueckgeben(Public::kundennummern(), vorgeschlagene_nummer_);
    // Set to 0 so that a second call cannot give the same number back twice.
    vorgeschlagene_nummer_ = 0;
}

Folge Kundenbefehle::speichern(bool &gespeichert)
{
    gespeichert = false;
    Folge f;
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return f;
    // The save works directly on maske.txtFields, so its prepared texts show in the boxes even
    // when it refuses.
    const Kundenspeicherung::Ergebnis e = speicherung.Datensatz_speichern(
        status_text(maske.DATENSATZ_STATUS), maske.txtFields, maske.ID_Nummer, maske.geladen);
    if (e.neu_geladen) {
        // Changed at another workstation: the stored customer, still being edited.
        maske.alle_setzen(*e.neu_geladen);
        maske.geladen = e.geladen;
        // Backup and start texts move to the reloaded customer: a cancel now returns to these
        // values, and the entry counts as unchanged. The state stays BEARBEITEN.
        Textfelder_sichern();
        anfang_ = maske.txtFields;
    }
    if (!e.gespeichert)
        return f; // the entry stays as it is, in its edit state
    gespeichert = true;
    maske.geladen = e.geladen;
    // Example: 1005 was proposed and the user saved 2000, so 1005 goes back to the range. If 1005
    // was saved, it is kept.
    const qint64 nummer = static_cast<qint64>(text::Val(maske.txtFields.at(feld::Ku_Nr)));
    // A proposal the user replaced by another number is offered again.
    if (vorgeschlagene_nummer_ > 0 && nummer != vorgeschlagene_nummer_)
        proposal_zurueckgeben();
    // A used proposal is dropped without being given back; otherwise a later cancel or unload
    // would release the number of a stored customer.
    vorgeschlagene_nummer_ = 0;
    maske.DATENSATZ_STATUS = Status::RUHE;
    maske.lbl_Kundenberater.clear();
    maske.ID_Nummer = QString::number(e.kunden_id);
    // With an empty search box the list is narrowed to the saved customer, by name or number. Any
    // other column leaves suchtext empty, and a search the user typed is kept.
    if (txt_Suchstring.isEmpty()) {
        if (Combo_suche_in_Spalte == QLatin1String("Name"))
            f.suchtext = maske.txtFields.at(feld::Name);
        else if (Combo_suche_in_Spalte == QLatin1String("Ku_Nr"))
            f.suchtext = maske.txtFields.at(feld::Ku_Nr);
    }
    f.liste_suchen = true;
    f.tab = 0;
    f.fokus = QStringLiteral("txt_Suchstring");
    return f;
}

Folge Kundenbefehle::cmd_SPEICHERN_Click()
{
    bool gespeichert = false;
    return speichern(gespeichert);
}

Folge Kundenbefehle::cmd_SPEICHERN_exit_Click()
{
    bool gespeichert = false;
    Folge f = speichern(gespeichert);
    // A refused save leaves the window open with the entry.
    f.schliessen = gespeichert;
    return f;
}

Folge Kundenbefehle::cmd_loesche_DS_Click()
{
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return {};
    const std::optional<qint64> id = maske.gezeigte_id();
    if (ist_schnellkunde(maske.txtFields.at(feld::Name)) || (id && ist_schnellkunde_id(*id))) {
        forms::MsgBox(schnellkunde_text, forms::vbInformation, schnellkunde_titel);
        return {};
    }
    if (!id) {
        forms::MsgBox(nicht_markiert_text, forms::vbExclamation, nicht_markiert_titel);
        return {};
    }
    if (forms::MsgBox(loeschen_frage, forms::vbYesNo | forms::vbQuestion, loeschen_titel)
        != forms::vbYes)
        return {};
    try {
        kunde_loeschen(*id);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("cmd_loesche_DS_Click"));
        forms::MsgBox(loeschfehler_text(e.description), forms::vbExclamation, loeschen_titel);
    }
    // Reached after a database error too, so the list is read again in either case.
    Folge f;
    f.tab = 0;
    f.fokus = QStringLiteral("txt_Suchstring");
    f.liste_suchen = true;
    return f;
}

Folge Kundenbefehle::cmd_alle_loesch_Click(const QVector<qint64> &ids)
{
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return {};
    if (forms::MsgBox(alle_loeschen_frage, forms::vbYesNo | forms::vbQuestion, loeschen_titel)
        != forms::vbYes)
        return {};
    int geloescht = 0;
    int uebrig = 0;
    // Each customer has its own transaction, so one failure neither stops the loop nor undoes
    // earlier deletions. Example: of 10 IDs, one is the walk-in customer and one throws; the
    // message reports 8 deleted and 2 not deleted.
    for (qint64 id : ids) {
        try {
            if (kunde_loeschen(id))
                ++geloescht;
            else
                ++uebrig;
        } catch (const ado::Error &e) {
            ++uebrig;
            Public::fehler_protokollieren(e.number, e.description,
                                          QStringLiteral("cmd_alle_loesch_Click"));
        }
    }
    Folge f;
    f.liste_suchen = true;
    f.meldung = geloescht_text(geloescht) + (uebrig > 0 ? nicht_geloescht_text(uebrig) : QString());
    return f;
}

bool Kundenbefehle::ungespeichert() const
{
    // The state is tested first because anfang_ keeps its texts after the entry has ended.
    return maske.DATENSATZ_STATUS != Status::RUHE && anfang_ && *anfang_ != maske.txtFields;
}

bool Kundenbefehle::schliessen_erlaubt()
{
    if (!ungespeichert())
        return true;
    // Yes only permits the closing; entladen() then ends the entry.
    return forms::MsgBox(schliessen_frage, forms::vbYesNo | forms::vbQuestion, schliessen_titel)
        == forms::vbYes;
}

void Kundenbefehle::entladen()
{
    // After a save or a cancel the state is RUHE, so a used number is not given back here.
    if (maske.DATENSATZ_STATUS == Status::NEU)
        proposal_zurueckgeben();
    maske.DATENSATZ_STATUS = Status::RUHE;
    maske.lbl_Kundenberater.clear();
}

} // namespace kunden
