/*
 * Builds the window for time-limited offer prices and carries every change through to the
 * database. A refresh turns the filter controls into a condition, loads the matching rows and
 * copies the selected row into the edit fields; saving and deleting work from those fields and
 * then reload the list with the same condition. ARTIKEL_ID holds the article, while the ID text
 * box holds the offer's ID for a chosen row but the article's ID after an article choice, so the
 * status text NEU or BEARBEITEN must be checked before that box is used. The enabled state of the
 * save button also serves as the flag that lets list rows into the fields.
 */
#include "main/articles/Angebotspreise_uebersicht.h"

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelwahl.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/bundle.h"
#include "main/core/datenbank.h"
#include "main/core/verkaufszeile.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <limits>
#include <stdexcept>

namespace artikel {

// Formats with two decimals first and then cuts from the right: 11.90 becomes "11,90" and then
// "11,9", while 0 goes from "0,00" through "0," to "0".
QString preis_kurztext(text::Currency betrag)
{
    QString t = betrag.rounded(2).toGermanText(2, false);
    // Zeros may go only behind a decimal comma; without this check a text such as "100" would
    // shrink to "1".
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        // When both decimals were zeros the comma is left at the end and has to go too.
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

namespace {

// The rate exactly; at -100 % or below a price has no other side.
posten::Dezimal satz_von(double mwst)
{
    // An empty result means the rate has no decimal form; it is refused in the same way as a rate
    // that is too low, so callers have one exception type to expect from here.
    const std::optional<posten::Dezimal> satz = posten::Dezimal::aus_double(mwst);
    if (!satz || *satz <= posten::Dezimal::ganz(-100))
        throw std::domain_error("Kein Steuersatz zum Umrechnen");
    return *satz;
}

} // namespace

text::Currency brutto_aus_netto(text::Currency netto, double mwst)
{
    // At 19 percent a net price of 0.99 gives 1.1781, which is rounded to 1.18.
    return posten::brutto_aus_netto(netto, posten::Dezimal::ganz(1), satz_von(mwst), 2);
}

text::Currency netto_aus_brutto(text::Currency brutto, double mwst)
{
    // The rounding makes this no strict inverse of brutto_aus_netto: at 19 percent a gross 0.03
    // gives net 0.0252, rounded to 0.03, and that net price gives gross 0.0357, rounded to 0.04.
    return posten::netto_aus_brutto(brutto, posten::Dezimal::ganz(1), satz_von(mwst), 2);
}

// Collects the raw texts and dates without checking them; angebot_lesen later turns them into an
// offer or an error text. In both time arrays index 0 is the hour and index 1 the minute, so the
// boxes must have been added in that order.
Angebotsfelder angebotsfelder_lesen(const QLineEdit *menge, const forms::DatePicker *von,
                                    const forms::ControlArray<QLineEdit> &von_zeit,
                                    const forms::DatePicker *bis,
                                    const forms::ControlArray<QLineEdit> &bis_zeit,
                                    const QLineEdit *netto, const QLineEdit *brutto)
{
    Angebotsfelder f;
    f.menge = menge->text();
    f.von = von->date();
    f.von_stunde = von_zeit(0)->text();
    f.von_minute = von_zeit(1)->text();
    f.bis = bis->date();
    f.bis_stunde = bis_zeit(0)->text();
    f.bis_minute = bis_zeit(1)->text();
    f.netto = netto->text();
    f.brutto = brutto->text();
    return f;
}

QString angebot_loeschen_frage(qint64 artikel_id)
{
    return QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden "
                          "(Artikel ID=%1)?")
        .arg(artikel_id);
}

QString nullpreis_frage(bool brutto)
{
    return QStringLiteral("Sind Sie sicher, dass für diesen Artikel ein angebotspreise mit %1 "
                          "Preis 0 gespeichert werden soll?")
        .arg(brutto ? QStringLiteral("Brutto") : QStringLiteral("Netto"));
}

QString angebot_fehler_text(const QString &beschreibung)
{
    return QStringLiteral("Die Angebotspreise konnten nicht gelesen oder gespeichert werden.\r\r"
                          "Fehler: ")
        + beschreibung;
}

// Works on the one default instance, so repeated calls bring the same window forward. The
// container is raised after Show so that the window ends up on top even when it was already open.
Angebotspreise_uebersicht *angebotspreise_uebersicht_oeffnen()
{
    auto *fenster = forms::instance<Angebotspreise_uebersicht>();
    fenster->Show();
    fenster->container()->raise();
    return fenster;
}

} // namespace artikel

namespace {

// Hands the same pointer back with its own type, so a control can be created, named and assigned
// in one expression.
template<class T> T *benannt(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Positions and widths here and in the two helpers below are in twips; the height is fixed per
// kind of control. The parent passed in owns the new widget, as usual in Qt, so nobody deletes it
// by hand.
QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

QLineEdit *textbox(QWidget *eltern, const QString &name, int links, int oben, int breite,
                   const QString &text = {})
{
    auto *t = benannt(new QLineEdit(text, eltern), name);
    t->setGeometry(forms::twipsRect(links, oben, breite, 315));
    return t;
}

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text, int links, int oben,
                   int breite)
{
    auto *k = benannt(new QPushButton(text, eltern), name);
    k->setGeometry(forms::twipsRect(links, oben, breite, 375));
    return k;
}

// Shared end of the failed database steps that are caught in this window: the description goes to
// the log and to the user. It only reports, so the caller still has to return afterwards.
void zeigen(const ado::Error &e)
{
    qWarning("Angebotspreise: %s", qPrintable(e.description));
    forms::MsgBox(artikel::angebot_fehler_text(e.description), forms::vbExclamation,
                  artikel::angebot_speichern_titel);
}

} // namespace

// Creates the controls from top to bottom and connects the handlers last. That order matters: the
// start values set on the way, such as the combo indexes and the dates, would otherwise run
// handlers that use controls whose pointers are not yet set.
Angebotspreise_uebersicht::Angebotspreise_uebersicht()
    : txt_Zeit_von_Angebotspreise(this, QStringLiteral("txt_Zeit_von_Angebotspreise"))
    , txt_Zeit_bis_Angebotspreise(this, QStringLiteral("txt_Zeit_bis_Angebotspreise"))
{
    setObjectName(artikel::uebersicht_fenstername);
    setWindowTitle(QStringLiteral("Angebotspreise Gesamt Übersicht"));
    resize(forms::twips(15000), forms::twips(9200) - forms::twips(450));

    auto *titel =
        beschriftung(this, QStringLiteral("Zeitlich limitierte Angebotspreise"), 120, 90, 6000);
    titel->setStyleSheet(QStringLiteral("font-weight:bold"));

    // The filter.
    beschriftung(this, QStringLiteral("Anzeige aller bereits vorhandenen Angebotspreise filtern:"),
                 120, 450, 6000);
    Combo_suchspalte = benannt(new forms::ComboBox(this), QStringLiteral("Combo_suchspalte"));
    Combo_suchspalte->setGeometry(forms::twipsRect(120, 750, 2100, 315));
    for (const QString &s : artikel::angebot_suchspalten())
        Combo_suchspalte->AddItem(s);
    // The first entry is preselected so that the filter has a search column from the first refresh
    // on.
    Combo_suchspalte->setCurrentIndex(0);
    txt_suche = textbox(this, QStringLiteral("txt_suche"), 2300, 750, 3000);
    txt_suche->setToolTip(QStringLiteral(
        "Geben Sie hier ein Suchbegriff ein nachdem Sie in der Suchspalte festgelegt haben ob sie "
        "nach Artikelbezeichnung, EAN oder Artikel_Nr die Anzeige der bereits eingegebenen "
        "Angebotspreise filtern wollen."));
    beschriftung(this, QStringLiteral("Zeitraum:"), 5500, 780, 900);
    Combo_Zeitraum_suche =
        benannt(new forms::ComboBox(this), QStringLiteral("Combo_Zeitraum_suche"));
    Combo_Zeitraum_suche->setGeometry(forms::twipsRect(6400, 750, 2300, 315));
    for (const QString &z : artikel::angebot_zeitraeume())
        Combo_Zeitraum_suche->AddItem(z);
    Combo_Zeitraum_suche->setCurrentIndex(0);
    Combo_Zeitraum_suche->setToolTip(
        QStringLiteral("Filtern Sie die Anzeige der beits vorhandenen Angebotspreise nach einem "
                       "gewünschtem Zeitraum"));
    Command_suche = knopf(this, QStringLiteral("Command_suche"), QStringLiteral("aktualisieren"),
                          8900, 720, 1500);
    cmd_loesch_alle = knopf(this, QStringLiteral("cmd_loesch_alle"), QStringLiteral("alle löschen"),
                            10500, 720, 1500);
    cmd_loesch_alle->setToolTip(QStringLiteral("alle angezeigten Einträge löschen"));

    // The list.
    beschriftung(this, QStringLiteral("bereits vorhandene Angebotspreise"), 120, 1200, 4000)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    Tabelle_Angebotspreise =
        benannt(new forms::ListView(this), QStringLiteral("Tabelle_Angebotspreise"));
    Tabelle_Angebotspreise->setGeometry(forms::twipsRect(120, 1500, 14640, 4300));
    // The order is a contract with the overview query: field i of a record lands in column i. The
    // zero-width columns are not for the user but are read back from the row: 0 is the offer's ID,
    // 1 the article's ID, 7 and 9 the start and end time. Moving a column means changing the query
    // and the SubItems indexes in Tabelle_Angebotspreise_Click as well.
    const std::pair<const char *, int> spalten[] = {
        {"", 0},
        {"", 0},
        {"Artikel Bezeichnung", 2700},
        {"ArtNr", 1100},
        {"EAN", 1400},
        {"Verfügbare Menge", 1500},
        {"Start Datum", 1600},
        {"Start Zeit", 0},
        {"End Datum", 1600},
        {"End Zeit", 0},
        {"Netto Preis", 1000},
        {"Brutto Preis", 1000},
        {"Standard_VK", 1200},
        {"Standard_brutto", 1400},
    };
    // The headings are narrow literals with umlauts, hence the explicit decoding from UTF-8.
    for (const auto &[kopf, breite] : spalten)
        Tabelle_Angebotspreise->ColumnHeaders.Add(QString::fromUtf8(kopf), breite);

    // The offer being edited.
    const int y1 = 6000, y2 = 6420, y3 = 6840, y4 = 7260, y5 = 7800;
    beschriftung(this, QStringLiteral("Artikel:"), 120, y1 + 30, 1900);
    txt_Angebotspreise_Artikel_ID =
        textbox(this, QStringLiteral("txt_Angebotspreise_Artikel_ID"), 2040, y1, 900);
    // The box is filled by code only, because saving and deleting take the offer's ID from its
    // text.
    txt_Angebotspreise_Artikel_ID->setReadOnly(true);
    txt_Angebotspreise_Artikel_ID->setToolTip(QStringLiteral("Artikel ID"));
    cmd_Art_Angebotspreise_auswaehlen =
        knopf(this, QStringLiteral("cmd_Art_Angebotspreise_auswaehlen"), QStringLiteral("..."),
              3000, y1 - 30, 450);
    cmd_Art_Angebotspreise_auswaehlen->setToolTip(QStringLiteral("Artikel auswählen"));
    lbl_Angebotspreise_Artikel_Bez = benannt(new QLabel(QStringLiteral("-"), this),
                                             QStringLiteral("lbl_Angebotspreise_Artikel_Bez"));
    lbl_Angebotspreise_Artikel_Bez->setGeometry(forms::twipsRect(3550, y1 + 30, 3900, 255));
    beschriftung(this, QStringLiteral("MwSt. Satz:"), 7500, y1 + 30, 1000);
    MwSteuersatz = benannt(new QLabel(QStringLiteral("0"), this), QStringLiteral("MwSteuersatz"));
    MwSteuersatz->setGeometry(forms::twipsRect(8500, y1 + 30, 700, 255));
    lbl_Angebotspreise_Artikel_SAve_Status =
        benannt(new QLabel(QStringLiteral("(Neu)"), this),
                QStringLiteral("lbl_Angebotspreise_Artikel_SAve_Status"));
    lbl_Angebotspreise_Artikel_SAve_Status->setGeometry(forms::twipsRect(9200, y1 + 30, 1300, 255));
    lbl_Angebotspreise_Artikel_SAve_Status->setToolTip(
        QStringLiteral("Bearbeitung Status (NEU bzw. vorhandenen Datensatz ändern)"));

    beschriftung(this, QStringLiteral("max. verfügbare Menge:"), 120, y2 + 30, 1900);
    txt_Angebotspreise_Menge = textbox(this, QStringLiteral("txt_Angebotspreise_Menge"), 2040, y2,
                                       900, QStringLiteral("1"));
    txt_Angebotspreise_Menge->setToolTip(
        QStringLiteral("die maxdimale Menge dieses Artikel welcher mit diesem Verkauf innerhalb "
                       "des Angebot Zeitraums abverkauft werden darf."));

    beschriftung(this, QStringLiteral("Angebotzeitraum"), 120, y3 + 30, 1900)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    // Builds one end of the period: label, date picker and two time boxes, which it adds to the
    // array passed in. For the start, with links = 2040, the boxes sit at 4340 and 4820. The start
    // value is today at 00:00 for both ends.
    const auto zeitraum = [this](int links, const QString &text, const QString &name,
                                 forms::ControlArray<QLineEdit> &zeit) {
        beschriftung(this, text, links, y3 + 30, 700);
        auto *d = benannt(new forms::DatePicker(this), name);
        d->setGeometry(forms::twipsRect(links + 720, y3, 1500, 315));
        d->setValue(QDate::currentDate());
        for (int i = 0; i < 2; ++i) {
            auto *box = new QLineEdit(QStringLiteral("00"), this);
            box->setGeometry(forms::twipsRect(links + 2300 + i * 480, y3, 420, 315));
            // This limits the length, not the value: "99" can still be typed.
            box->setMaxLength(2);
            zeit.add(i, box);
        }
        beschriftung(this, QStringLiteral("Uhr"), links + 3280, y3 + 30, 400);
        return d;
    };
    txt_DATUM_von_Angebotspreise =
        zeitraum(2040, QStringLiteral("Beginn:"), QStringLiteral("txt_DATUM_von_Angebotspreise"),
                 txt_Zeit_von_Angebotspreise);
    txt_DATUM_bis_Angebotspreise =
        zeitraum(6000, QStringLiteral("Ende:"), QStringLiteral("txt_DATUM_bis_Angebotspreise"),
                 txt_Zeit_bis_Angebotspreise);

    beschriftung(this, QStringLiteral("netto Preis:"), 120, y4 + 30, 1900);
    vkNetto1 = textbox(this, QStringLiteral("vkNetto1"), 2040, y4, 1200);
    vkNetto1->setToolTip(QStringLiteral("netto Angebotspreis"));
    beschriftung(this, QStringLiteral("brutto Preis:"), 3400, y4 + 30, 1100);
    vkBrutto1 = textbox(this, QStringLiteral("vkBrutto1"), 4520, y4, 1200);
    vkBrutto1->setToolTip(
        QStringLiteral("optional: manuell festgelegter brutto Angebotspreis (wird bei Angabe dann "
                       "nicht automatisch aus netto Preis berechnet)"));

    cmd_art_Angebotspreise_neu_artikel =
        knopf(this, QStringLiteral("cmd_art_Angebotspreise_neu_artikel"),
              QStringLiteral("Neuen Angebotszeitraum hinzufügen"), 120, y5, 3600);
    cmd_art_Angebotspreise_neu_artikel->setToolTip(
        QStringLiteral("Neuen Angebotspreis für diesen Artikel innerhalb eines gewünschten "
                       "Zeitraum erstellen"));
    cmd_Angebotspreise_Artikel_save = knopf(this, QStringLiteral("cmd_Angebotspreise_Artikel_save"),
                                            QStringLiteral("Speichern"), 3840, y5, 1500);
    cmd_Angebotspreise_Artikel_loesch =
        knopf(this, QStringLiteral("cmd_Angebotspreise_Artikel_loesch"), QStringLiteral("Löschen"),
              5460, y5, 1500);
    // Nothing is chosen yet, so these three start locked. While the save button is disabled,
    // Tabelle_Angebotspreise_Click returns at once, which keeps the first refresh from filling the
    // edit fields.
    cmd_Art_Angebotspreise_auswaehlen->setEnabled(false);
    cmd_Angebotspreise_Artikel_save->setEnabled(false);
    cmd_Angebotspreise_Artikel_loesch->setEnabled(false);

    auto *erklaerung = new QLabel(
        QStringLiteral("Hier können dem Artikel Angebotspreise, welche im entsprechenden "
                       "Angebotszeitraum gültig sind. Dieser Preis tut den regulären "
                       "Verkaufspreis der Preisgruppe 1-5 überschreiben. Geben Sie die maximale "
                       "Menge des Artikel an der mit diesem Preis verkauft werden darf. Nach dem "
                       "Verkauf wird die verfügbare Restmenge automatisch verringert."),
        this);
    erklaerung->setWordWrap(true);
    erklaerung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    erklaerung->setGeometry(forms::twipsRect(10500, y2, 4260, 1700));

    // Handlers.
    forms::onClick(Command_suche, this, [this] { aktualisieren(); });
    forms::onClick(Combo_suchspalte, this, [this] { aktualisieren(); });
    forms::onClick(Combo_Zeitraum_suche, this, [this] { aktualisieren(); });
    // Every change of the search text queries the database again; there is no delay or minimum
    // length.
    forms::onChange(txt_suche, this, [this] { aktualisieren(); });
    forms::on(Tabelle_Angebotspreise, &forms::ListView::Click, this,
              [this] { Tabelle_Angebotspreise_Click(); });
    // Releasing the mouse over the list unlocks saving and deleting, and with that the copying of
    // rows into the fields. Once the save button is enabled, this handler does nothing more.
    forms::on(Tabelle_Angebotspreise, &forms::ListView::MouseUp, this, [this] {
        if (!cmd_Angebotspreise_Artikel_save->isEnabled())
            speichern_loeschen_freigeben();
    });
    // The flag tells preis_koppeln which field was changed: false for net, true for gross. The
    // other field is the one that gets rewritten.
    forms::onChange(vkNetto1, this, [this] { preis_koppeln(false); });
    forms::onChange(vkBrutto1, this, [this] { preis_koppeln(true); });
    forms::onClick(cmd_art_Angebotspreise_neu_artikel, this,
                   [this] { cmd_art_Angebotspreise_neu_artikel_Click(); });
    forms::onClick(cmd_Art_Angebotspreise_auswaehlen, this,
                   [this] { cmd_Art_Angebotspreise_auswaehlen_Click(); });
    forms::onClick(cmd_Angebotspreise_Artikel_save, this,
                   [this] { cmd_Angebotspreise_Artikel_save_Click(); });
    forms::onClick(cmd_Angebotspreise_Artikel_loesch, this,
                   [this] { cmd_Angebotspreise_Artikel_loesch_Click(); });
    forms::onClick(cmd_loesch_alle, this, [this] { cmd_loesch_alle_Click(); });
}

void Angebotspreise_uebersicht::Form_Load()
{
    // The window is moved only when it sits in a separate frame; when it is its own container its
    // position stays.
    if (QWidget *rahmen = container(); rahmen && rahmen != this)
        rahmen->move(0, 0);
    container()->raise();
    // The task list hook is optional and is called only if it has been set. Form_Unload signs off
    // under the same window name, so both must keep using uebersicht_fenstername.
    if (artikel::artikelverwaltung_umgebung().taskmanager)
        artikel::artikelverwaltung_umgebung().taskmanager(artikel::uebersicht_fenstername);
    aktualisieren();
    Combo_suchspalte->setCurrentText(QStringLiteral("Artikel_Bezeichnung"));
}

// The cancel argument is left untouched, so nothing here stops the window from closing.
void Angebotspreise_uebersicht::Form_Unload(bool &)
{
    if (artikel::artikelverwaltung_umgebung().task_kill)
        artikel::artikelverwaltung_umgebung().task_kill(artikel::uebersicht_fenstername);
}

// Besides enabling the two buttons this switches on the transfer from list to fields, because the
// click handler tests the save button.
void Angebotspreise_uebersicht::speichern_loeschen_freigeben()
{
    cmd_Angebotspreise_Artikel_save->setEnabled(true);
    cmd_Angebotspreise_Artikel_loesch->setEnabled(true);
}

artikel::Angebotsfelder Angebotspreise_uebersicht::felder() const
{
    return artikel::angebotsfelder_lesen(txt_Angebotspreise_Menge, txt_DATUM_von_Angebotspreise,
                                         txt_Zeit_von_Angebotspreise, txt_DATUM_bis_Angebotspreise,
                                         txt_Zeit_bis_Angebotspreise, vkNetto1, vkBrutto1);
}

// Runs on every change of a price field and computes the other one from the article's current
// rate. With a rate of 19, typing "10" as net writes "11,9" as gross, and typing "10" as gross
// writes "8,4" as net.
void Angebotspreise_uebersicht::preis_koppeln(bool brutto_geaendert)
{
    // The computed price written into the other field starts no computation back.
    if (koppelt_)
        return;
    // A rate or price that is no number computes nothing: the other field stays.
    const auto satz = artikel::feldzahl_lesen(MwSt_Satz, true);
    const auto preis =
        artikel::angebotsfeld_lesen((brutto_geaendert ? vkBrutto1 : vkNetto1)->text());
    if (!satz || !preis)
        return;
    const double mwst = satz->toDouble();
    // A rate of -100 % or below, or a price beyond the amounts' range, computes nothing.
    QString text;
    try {
        text = artikel::preis_kurztext(brutto_geaendert ? artikel::netto_aus_brutto(*preis, mwst)
                                                        : artikel::brutto_aus_netto(*preis, mwst));
    } catch (const std::exception &) {
        return;
    }
    // setText triggers the change handler of the other field before it returns, so the flag must
    // be set around the call. Without it a typed gross price of 0,03 would give net 0,03, which in
    // turn would overwrite the gross price with 0,04.
    koppelt_ = true;
    (brutto_geaendert ? vkNetto1 : vkBrutto1)->setText(text);
    koppelt_ = false;
}

// Reloads with the condition of the last refresh; filter controls and clock are not read again. It
// also leaves the edit fields alone. An empty result counts as success; false means the query
// failed and the user has been told.
bool Angebotspreise_uebersicht::angebotspreise_uebersicht_laden()
{
    ado::Recordset r;
    try {
        r = artikel::angebote_lesen(artikel::uebersicht_abfrage(SQL_STRING_erweitert));
    } catch (const ado::Error &e) {
        zeigen(e);
        return false;
    }
    // Cleared only after the query has succeeded, so a failed reload after saving or deleting
    // leaves the old rows in place.
    Tabelle_Angebotspreise->ListItems.Clear();
    // The column count drives the copy, so the query must deliver at least as many fields as there
    // are columns, at present 14.
    const int spalten = Tabelle_Angebotspreise->ColumnHeaders.Count();
    while (!r.Eof()) {
        forms::ListItem *z = Tabelle_Angebotspreise->ListItems.Add(
            forms::RecordSource::displayText(r.Fields(0).Value()));
        for (int i = 1; i < spalten; ++i)
            z->setSubItems(i, forms::RecordSource::displayText(r.Fields(i).Value()));
        r.MoveNext();
    }
    return true;
}

// Full refresh: rebuilds the condition, loads, then copies the selected row. The list is emptied
// up front, so after a failed query no rows of the previous filter remain that "alle löschen"
// could delete.
void Angebotspreise_uebersicht::aktualisieren()
{
    Tabelle_Angebotspreise->ListItems.Clear();
    artikel::Angebotsfilter filter;
    filter.suchspalte = Combo_suchspalte->currentText();
    filter.suchtext = txt_suche->text();
    filter.zeitraum = Combo_Zeitraum_suche->currentText();
    SQL_STRING_erweitert = artikel::angebotsfilter_bedingung(filter, jetzt());
    if (!angebotspreise_uebersicht_laden())
        return;
    Tabelle_Angebotspreise_Click();
}

// Copies the selected row into the edit fields and switches to changing an existing offer. Also
// called by aktualisieren, where a missing selection is normal and leaves the fields as they are.
void Angebotspreise_uebersicht::Tabelle_Angebotspreise_Click()
{
    if (!cmd_Angebotspreise_Artikel_save->isEnabled())
        return;
    forms::ListItem *z = Tabelle_Angebotspreise->SelectedItem();
    if (!z)
        return;
    // Takes fixed positions from the time text: "08:30" gives "08" and "30", and seconds behind
    // them are ignored. A shorter or empty text leaves the boxes partly or wholly empty.
    const auto zeit = [](const QString &t, forms::ControlArray<QLineEdit> &boxen) {
        boxen(0)->setText(t.mid(0, 2));
        boxen(1)->setText(t.mid(3, 2));
    };
    lbl_Angebotspreise_Artikel_Bez->setText(z->SubItems(2));
    txt_Angebotspreise_Artikel_ID->setText(z->Text());
    txt_Angebotspreise_Menge->setText(z->SubItems(5));
    // Ten characters hold a date without its time part. If the text is no date, the picker keeps
    // its previous value.
    if (const auto d = text::CDate(z->SubItems(6).left(10)))
        txt_DATUM_von_Angebotspreise->setValue(d->date());
    zeit(z->SubItems(7), txt_Zeit_von_Angebotspreise);
    if (const auto d = text::CDate(z->SubItems(8).left(10)))
        txt_DATUM_bis_Angebotspreise->setValue(d->date());
    zeit(z->SubItems(9), txt_Zeit_bis_Angebotspreise);
    // The stored prices as they are, even when the article's rate changed since.
    koppelt_ = true;
    vkNetto1->setText(z->SubItems(10));
    vkBrutto1->setText(z->SubItems(11));
    koppelt_ = false;
    // From here on ARTIKEL_ID names the article, while the ID box filled above names the offer;
    // mixing them up would change or delete the wrong record.
    ARTIKEL_ID = z->SubItems(1);
    // The rate is not part of the list row, so it is fetched from the article. It is kept as text
    // and read as a number only when a price is computed.
    MwSt_Satz =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MwSt_Satz FROM Artikel WHERE ID = ?"),
                                  {static_cast<qint64>(text::Val(ARTIKEL_ID))});
    MwSteuersatz->setText(MwSt_Satz);
    // This status makes the save step pass on the offer's ID, and it is the only one under which
    // deleting is allowed.
    Angebotspreise_Art_DATENSATZ_STATUS = QStringLiteral("BEARBEITEN");
    lbl_Angebotspreise_Artikel_SAve_Status->setText(QStringLiteral("(Bearbeiten)"));
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
    cmd_Angebotspreise_Artikel_loesch->setEnabled(true);
    // An existing offer keeps its article; another one can be picked only after starting a new
    // offer.
    cmd_Art_Angebotspreise_auswaehlen->setEnabled(false);
}

// The status is set before the article choice opens. If that choice is cancelled, the window stays
// in NEU with the previous article, and saving then stores a further offer for it. Prices and
// period keep their values; only the quantity goes back to 1.
void Angebotspreise_uebersicht::cmd_art_Angebotspreise_neu_artikel_Click()
{
    lbl_Angebotspreise_Artikel_SAve_Status->setText(QStringLiteral("(Neu)"));
    Angebotspreise_Art_DATENSATZ_STATUS = QStringLiteral("NEU");
    cmd_art_Angebotspreise_neu_artikel->setEnabled(false);
    cmd_Art_Angebotspreise_auswaehlen->setEnabled(true);
    txt_Angebotspreise_Menge->setText(QStringLiteral("1"));
    if (!cmd_Angebotspreise_Artikel_save->isEnabled())
        speichern_loeschen_freigeben();
    cmd_Art_Angebotspreise_auswaehlen_Click();
}

void Angebotspreise_uebersicht::cmd_Art_Angebotspreise_auswaehlen_Click()
{
    if (!cmd_Angebotspreise_Artikel_save->isEnabled())
        speichern_loeschen_freigeben();
    const auto wahl =
        artikel::artikel_waehlen(QStringLiteral("Artikelverwaltung_Angebotspreise_Auswahl"));
    // Cancelling changes neither article nor rate; the buttons unlocked above stay enabled.
    if (!wahl)
        return;
    // Now the ID box shows the article's ID, not an offer's. Saving in status NEU ignores the box,
    // and deleting is refused in that status.
    txt_Angebotspreise_Artikel_ID->setText(QString::number(wahl->id));
    ARTIKEL_ID = QString::number(wahl->id);
    lbl_Angebotspreise_Artikel_Bez->setText(wahl->bezeichnung);
    // Assigning the rate computes nothing by itself; it is used at the next change of a price
    // field.
    MwSt_Satz = wahl->mwst_satz;
    MwSteuersatz->setText(wahl->mwst_satz);
}

// Checks in order: article, zero prices, status, then the fields as a whole. Every way out before
// the end returns false, so the caller reloads only after a real save.
bool Angebotspreise_uebersicht::angebotspreis_speichern_uebersicht()
{
    const qint64 artikel_id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    // Val gives 0 for an empty ARTIKEL_ID. The upper bound is there because the ID is narrowed to
    // 32 bits further down, where a larger number would turn into a different article.
    if (artikel_id <= 0 || artikel_id > std::numeric_limits<qint32>::max()) {
        forms::MsgBox(artikel::ungespeichert_text, forms::vbExclamation,
                      artikel::ungespeichert_titel);
        return false;
    }
    // Both fields keep "0.00": the coupling would write a computed "0" back into the other.
    koppelt_ = true;
    vkNetto1->setText(artikel::preisfeld_normalisieren(vkNetto1->text()));
    vkBrutto1->setText(artikel::preisfeld_normalisieren(vkBrutto1->text()));
    koppelt_ = false;
    // Net is asked about first, then gross, so two zero prices mean two questions, and one No ends
    // the save. A text that is no number does not equal zero and passes here; angebot_lesen deals
    // with it.
    for (const bool brutto : {false, true}) {
        const QString t = (brutto ? vkBrutto1 : vkNetto1)->text();
        if (artikel::angebotsfeld_lesen(t) == text::Currency()
            && forms::MsgBox(artikel::nullpreis_frage(brutto), forms::vbYesNo, QString())
                == forms::vbNo)
            return false;
    }
    const QString status = Angebotspreise_Art_DATENSATZ_STATUS;
    // Before a row was chosen or a new offer started the status is empty, and nothing is stored.
    if (status != QLatin1String("NEU") && status != QLatin1String("BEARBEITEN"))
        return false;
    const artikel::Angebotslesung lesung = artikel::angebot_lesen(felder());
    if (!lesung.angebot) {
        forms::MsgBox(lesung.fehler, forms::vbExclamation, artikel::angebot_speichern_titel);
        return false;
    }
    artikel::Angebotspreis a = *lesung.angebot;
    a.art_id = static_cast<qint32>(artikel_id);
    // A new offer goes out with ID 0 whatever the box shows, since after an article choice it
    // holds the article's ID.
    a.id = status == QLatin1String("NEU")
        ? 0
        : static_cast<qint64>(text::Val(txt_Angebotspreise_Artikel_ID->text()));
    // Without this a change with an empty or zero ID box would be passed on with 0, the value that
    // marks a new offer.
    if (status == QLatin1String("BEARBEITEN") && a.id <= 0)
        return false;
    try {
        const artikel::Angebotsspeicherung s = artikel::angebot_speichern(a);
        if (s.konflikt) {
            forms::MsgBox(artikel::ueberschneidung_text(*s.konflikt), forms::vbExclamation,
                          artikel::angebot_speichern_titel);
            return false;
        }
        if (s.id == 0)
            return false;
    } catch (const ado::Error &e) {
        zeigen(e);
        return false;
    }
    // The article window is touched only if it is already loaded, and its list is reloaded only
    // when it shows this very article.
    if (forms::isInstanceLoaded<Artikelverwaltung>()) {
        Artikelverwaltung *fenster = forms::instance<Artikelverwaltung>();
        if (static_cast<qint64>(text::Val(fenster->ARTIKEL_ID)) == artikel_id)
            fenster->angebotspreise_liste_laden();
    }
    return true;
}

void Angebotspreise_uebersicht::cmd_Angebotspreise_Artikel_save_Click()
{
    // A quantity of zero is only pointed out; saving goes on afterwards.
    if (artikel::angebotsfeld_lesen(txt_Angebotspreise_Menge->text()) == text::Currency())
        forms::MsgBox(artikel::mengenhinweis_text, forms::vbInformation, QString());
    // Also catches the state after a deletion, which sets ARTIKEL_ID to "0".
    if (text::Val(ARTIKEL_ID) == 0) {
        forms::MsgBox(artikel::angebot_kein_artikel_text, forms::vbExclamation, QString());
        return;
    }
    if (!angebotspreis_speichern_uebersicht())
        return;
    if (!angebotspreise_uebersicht_laden())
        return;
    cmd_Art_Angebotspreise_auswaehlen->setEnabled(false);
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
}

void Angebotspreise_uebersicht::angebotspreis_loeschen_uebersicht(qint64 artikel_id)
{
    // Nothing chosen, or the offer was just deleted: ends without a message.
    if (artikel_id == 0)
        return;
    // Only an offer chosen in the list: after an article choice the ID box holds the article.
    if (Angebotspreise_Art_DATENSATZ_STATUS != QLatin1String("BEARBEITEN")) {
        forms::MsgBox(artikel::kein_angebot_gewaehlt_text, forms::vbInformation, QString());
        return;
    }
    if (forms::MsgBox(artikel::angebot_loeschen_frage(artikel_id), forms::vbYesNo,
                      artikel::angebot_loeschen_titel)
        == forms::vbNo)
        return;
    try {
        // Takes the offer's ID from the box and the article's ID from the parameter.
        artikel::angebot_loeschen(
            static_cast<qint64>(text::Val(txt_Angebotspreise_Artikel_ID->text())),
            static_cast<qint32>(artikel_id));
    } catch (const ado::Error &e) {
        zeigen(e);
        return;
    }
    // Clearing both IDs makes a second delete or a save stop at its article check instead of using
    // the deleted offer.
    txt_Angebotspreise_Artikel_ID->setText(QStringLiteral("0"));
    ARTIKEL_ID = QStringLiteral("0");
    cmd_Angebotspreise_Artikel_loesch->setEnabled(false);
    // Loads without aktualisieren, which would go on to copy a selected row into the fields and
    // enable the delete button again.
    angebotspreise_uebersicht_laden();
}

void Angebotspreise_uebersicht::cmd_Angebotspreise_Artikel_loesch_Click()
{
    angebotspreis_loeschen_uebersicht(static_cast<qint64>(text::Val(ARTIKEL_ID)));
    // Runs whatever the outcome, even after a No, so a new offer can be started from here in any
    // case.
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
}

// Deletes the rows shown, one by one by offer ID, and not whatever the filter would match now. An
// offer added elsewhere since the last load is therefore left alone.
void Angebotspreise_uebersicht::angebotspreise_alle_loeschen()
{
    const int anzahl = Tabelle_Angebotspreise->ListItems.Count();
    if (anzahl == 0)
        return;
    if (forms::MsgBox(artikel::alle_loeschen_frage, forms::vbYesNo, artikel::angebot_loeschen_titel)
        == forms::vbNo)
        return;
    // ListItems counts from 1. The list itself is not changed inside the loop, so count and
    // positions stay valid until the reload.
    for (int i = 1; i <= anzahl; ++i)
        Public::Datenbank_schreiben(
            QStringLiteral("DELETE FROM Artikel_Angebotpreise WHERE ID = ?"),
            {static_cast<qint64>(text::Val(Tabelle_Angebotspreise->ListItems(i)->Text()))});
    angebotspreise_uebersicht_laden();
}

void Angebotspreise_uebersicht::cmd_loesch_alle_Click()
{
    angebotspreise_alle_loeschen();
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
}
