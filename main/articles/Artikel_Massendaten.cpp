#include "main/articles/Artikel_Massendaten.h"

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/fensterbau.h"
#include "main/core/auswahllisten.h"
#include "main/core/fehlerprotokoll.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/mdihost.h"
#include "platform/text/vb.h"

#include <QPointer>
#include <QSignalBlocker>

namespace artikel::massenfenster_intern {

using fensterbau::auswahlliste;
using fensterbau::benannt;
using fensterbau::beschriftung;
using fensterbau::knopf;

QLabel *ueberschrift(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    QLabel *l = beschriftung(eltern, text, links, oben, breite, 285);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit *textbox(QWidget *eltern, const char *name, int links, int oben, int breite)
{
    auto *t = benannt(new QLineEdit(eltern), name);
    t->setGeometry(forms::twipsRect(links, oben, breite, 315));
    return t;
}

const QString ende = QStringLiteral("\r\rLetzte Chance um abzubrechen... Jetzt abbrechen?");

// The percentage or amount of a box, written back with "." as the decimal point: what was typed
// by the one rule of typed numbers ("2,5", "1.234,5"; "1.000" refused), the "2.5" an earlier run
// wrote back as the window's own. No value (and the box unchanged) for a text that is no number
// or empty.
std::optional<text::Currency> zahl_aus_box(QLineEdit *box, const eingabe::Getippte_zahlen &getippt,
                                           int feld)
{
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<text::Currency> zahl = getippt.lesen(feld, box->text().trimmed());
    if (!zahl)
        return std::nullopt;
    QString text = box->text().trimmed();
    if (text.contains(QLatin1Char('.')) && text.contains(QLatin1Char(',')))
        text = zahl->toText();
    else
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    box->setText(text);
    return zahl;
}

} // namespace artikel::massenfenster_intern

namespace mfi = artikel::massenfenster_intern;

Artikel_Massendaten::Artikel_Massendaten()
    : Option_Neuberechnung_art(this, QStringLiteral("Option_Neuberechnung_art"))
{
    setObjectName(artikel::massen_fenster);
    setWindowTitle(QStringLiteral("Artikel Massendatenverarbeitung"));
    setFixedSize(forms::twips(10500), forms::twips(8460));

    auto *hinweis = mfi::beschriftung(
        this,
        QStringLiteral("In der Massendatenverarbeitung werden ALLE in der Artikelverwaltung "
                       "aktuell angezeigten Datensätze verändert! Grenzen Sie die Auswahl der "
                       "Datensätze in der Artikelverwaltung vor dem Aufruf der "
                       "Massendatenverarbeitung durch Auswahl der entsprechenden Suchkriterien "
                       "weiter ein..."),
        120, 120, 10260, 600);
    hinweis->setWordWrap(true);
    auto *warnung = mfi::beschriftung(
        this,
        QStringLiteral("ACHTUNG: Es wird empfohlen vorab eine Datensicherung der Datenbank zu "
                       "machen um bei Flüchtigkeitsfehlern während der Eingabe die Änderungen "
                       "rückgängig machen zu können."),
        120, 780, 10260, 480);
    warnung->setWordWrap(true);
    warnung->setStyleSheet(QStringLiteral("color:#b00000"));
    Label_Bed_info = mfi::beschriftung(this, QStringLiteral("Bedingung"), 120, 1320, 10260, 450);
    Label_Bed_info->setObjectName(QStringLiteral("Label_Bed_info"));
    Label_Bed_info->setWordWrap(true);
    Label_Bed_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Bed_info->setFrameShape(QFrame::Panel);
    Label_Bed_info->setFrameShadow(QFrame::Sunken);

    mfi::ueberschrift(this, QStringLiteral("verschiedene Kennzeichen ändern "), 120, 1860, 6000);
    mfi::beschriftung(this,
                      QStringLiteral("Das Feld [Lagerartikel] von allen selektierten Artikeln "
                                     "setzen:"),
                      240, 2220, 6000);
    Combo_Lagerartikel_Frage =
        mfi::auswahlliste(this, "Combo_Lagerartikel_Frage", 6360, 2190, 1020);
    cmd_Artikel_Lagerartikel_setzen = mfi::knopf(this, "cmd_Artikel_Lagerartikel_setzen",
                                                 QStringLiteral("ausführen"), 7500, 2160, 1320);
    mfi::beschriftung(this,
                      QStringLiteral("Das Feld POS Bestandspflege von allen selektierten "
                                     "Artikeln setzen:"),
                      240, 2640, 6000);
    Combo_POS = mfi::auswahlliste(this, "Combo_POS", 6360, 2610, 1020);
    cmd_POS_Kennzeichen_setzen = mfi::knopf(this, "cmd_POS_Kennzeichen_setzen",
                                            QStringLiteral("ausführen"), 7500, 2580, 1320);
    for (forms::ComboBox *c : {Combo_Lagerartikel_Frage, Combo_POS}) {
        c->AddItem(QStringLiteral("ja"));
        c->AddItem(QStringLiteral("nein"));
    }

    mfi::ueberschrift(this, QStringLiteral("Artikel ändern:"), 120, 3120, 6000);
    mfi::beschriftung(this,
                      QStringLiteral("folgendes Feld von allen selektierten Artikeln mit einem "
                                     "neuen Wert belegen:"),
                      240, 3450, 7000);
    mfi::beschriftung(this, QStringLiteral("Feld:"), 240, 3840, 1080);
    Combo_Kategorie = mfi::auswahlliste(this, "Combo_Kategorie", 1320, 3810, 3240);
    for (const QString &feld : artikel::massen_feldliste())
        Combo_Kategorie->AddItem(feld);
    mfi::beschriftung(this, QStringLiteral("neuer Wert:"), 240, 4260, 1080);
    txt_Kategorie = mfi::textbox(this, "txt_Kategorie", 1320, 4230, 3240);
    combo_wert_Vorschlag = mfi::auswahlliste(this, "combo_wert_Vorschlag", 4680, 4230, 2700);
    combo_wert_Vorschlag->setToolTip(QStringLiteral("Vorschläge für den neuen Wert"));
    cmd_kategorie_setzen =
        mfi::knopf(this, "cmd_kategorie_setzen", QStringLiteral("ausführen"), 7500, 4200, 1320);

    mfi::ueberschrift(this, QStringLiteral("Artikelverkaufspreise verändern"), 120, 4740, 6000);
    auto *grundlage = mfi::beschriftung(
        this,
        QStringLiteral("Welches Verkaufspreis Feld dient als Berechnungsgrundlage für den neu zu "
                       "berechnenden Preis?"),
        240, 5070, 6000, 480);
    grundlage->setWordWrap(true);
    Combo_VK_Preis_Feld_Grundlage =
        mfi::auswahlliste(this, "Combo_VK_Preis_Feld_Grundlage", 6360, 5130, 3000);
    mfi::beschriftung(this,
                      QStringLiteral("Wie soll der aktuelle Preis (Berechnungsgrundlage) "
                                     "geändert und als neuer Preis gesetzt werden?"),
                      240, 5640, 9000);
    Option_Neuberechnung_art.add(
        0,
        new QRadioButton(QStringLiteral("Preisanpassung nach Prozentsatz Satz berechnen"), this));
    Option_Neuberechnung_art(0)->setGeometry(forms::twipsRect(240, 5940, 4560, 315));
    Option_Neuberechnung_art.add(
        1, new QRadioButton(QStringLiteral("Preisanpassung um festen Betrag ändern"), this));
    Option_Neuberechnung_art(1)->setGeometry(forms::twipsRect(4920, 5940, 4200, 315));

    Picture_Berechnung_prozent = mfi::benannt(new QFrame(this), "Picture_Berechnung_prozent");
    Picture_Berechnung_prozent->setGeometry(forms::twipsRect(240, 6330, 9000, 375));
    mfi::beschriftung(Picture_Berechnung_prozent,
                      QStringLiteral("Alle selektierten Artikel sollen"), 0, 45, 2640);
    txt_Prozentsatz_Preisberechnung =
        mfi::textbox(Picture_Berechnung_prozent, "txt_Prozentsatz_Preisberechnung", 2700, 15, 900);
    mfi::beschriftung(Picture_Berechnung_prozent, QStringLiteral("Prozent teurer/günstiger werden"),
                      3720, 45, 3000);
    Picture_Berechnung_festbetrag = mfi::benannt(new QFrame(this), "Picture_Berechnung_festbetrag");
    Picture_Berechnung_festbetrag->setGeometry(forms::twipsRect(240, 6330, 9000, 375));
    mfi::beschriftung(Picture_Berechnung_festbetrag,
                      QStringLiteral("Alle selektierten Artikel sollen"), 0, 45, 2640);
    txt_Festbetrag_Preisberechnung = mfi::textbox(Picture_Berechnung_festbetrag,
                                                  "txt_Festbetrag_Preisberechnung", 2700, 15, 900);
    mfi::beschriftung(Picture_Berechnung_festbetrag, QStringLiteral("€ teurer/günstiger werden"),
                      3720, 45, 3000);
    txt_Prozentsatz_Preisberechnung->setText(QStringLiteral("0"));
    txt_Festbetrag_Preisberechnung->setText(QStringLiteral("0"));

    auto *ziel = mfi::beschriftung(
        this,
        QStringLiteral("In welches Verkaufspreis Feld soll der neu berechtete Preis geschrieben "
                       "werden?"),
        240, 6840, 6000, 480);
    ziel->setWordWrap(true);
    Combo_VK_Preis_Feld_Ziel =
        mfi::auswahlliste(this, "Combo_VK_Preis_Feld_Ziel", 6360, 6900, 3000);
    for (forms::ComboBox *c : {Combo_VK_Preis_Feld_Grundlage, Combo_VK_Preis_Feld_Ziel}) {
        for (const artikel::Preisfeld &p : artikel::preisfelder())
            c->AddItem(p.eintrag);
    }
    cmd_Preisanpassung_vornehmen =
        mfi::knopf(this, "cmd_Preisanpassung_vornehmen", QStringLiteral("Preisanpassung vornehmen"),
                   6360, 7380, 3000);

    auto *loeschen = mfi::beschriftung(this, QStringLiteral("LÖSCHE alle selektierten Artikel"),
                                       240, 7980, 3000);
    loeschen->setStyleSheet(QStringLiteral("color:#b00000"));
    cmd_alle_loeschen =
        mfi::knopf(this, "cmd_alle_loeschen", QStringLiteral("alle angezeigten Artikel LÖSCHEN"),
                   3360, 7920, 3000);

    forms::onClick(cmd_alle_loeschen, this, [this] { cmd_alle_loeschen_Click(); });
    forms::onClick(cmd_Artikel_Lagerartikel_setzen, this,
                   [this] { cmd_Artikel_Lagerartikel_setzen_Click(); });
    forms::onClick(cmd_POS_Kennzeichen_setzen, this,
                   [this] { cmd_POS_Kennzeichen_setzen_Click(); });
    forms::onClick(cmd_kategorie_setzen, this, [this] { cmd_kategorie_setzen_Click(); });
    forms::onClick(Combo_Kategorie, this, [this] { Combo_Kategorie_Click(); });
    forms::onClick(combo_wert_Vorschlag, this, [this] { combo_wert_Vorschlag_Click(); });
    for (const auto &[feld, box] : {std::pair {0, txt_Prozentsatz_Preisberechnung},
                                    std::pair {1, txt_Festbetrag_Preisberechnung}})
        forms::on(box, &QLineEdit::textEdited, this, [this, feld = feld](const QString &text) {
            getippt_.eintippen(feld, text.trimmed());
        });
    for (int i : {0, 1})
        forms::onClick(Option_Neuberechnung_art(i), this,
                       [this, i] { Option_Neuberechnung_art_Click(i); });
    forms::onClick(cmd_Preisanpassung_vornehmen, this,
                   [this] { cmd_Preisanpassung_vornehmen_Click(); });

    Option_Neuberechnung_art(0)->setChecked(true);
    Picture_Berechnung_festbetrag->hide();
}

Artikel_Massendaten::~Artikel_Massendaten() = default;

qsizetype Artikel_Massendaten::anzahl() const
{
    return aenderung_ ? aenderung_->ids().size() : 0;
}

void Artikel_Massendaten::Form_Load()
{
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
    Combo_Lagerartikel_Frage->setListIndex(0);
    Combo_POS->setListIndex(0);
    if (!SQL_masse) {
        forms::MsgBox(QStringLiteral("Es wurde keine Bedingung von der Artikelverwaltung "
                                     "übergeben, welche Artikel geändert werden sollen! Das "
                                     "Fenster wird deshalb nun wieder beendet."),
                      forms::vbExclamation);
        Unload();
        return;
    }
    QVector<qint64> ids;
    try {
        ids = artikel::gelistete_ids(*SQL_masse);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      artikel::massen_fenster + QStringLiteral(".Form_Load"));
        forms::MsgBox(QStringLiteral("Die angezeigten Artikel konnten nicht gelesen werden. Das "
                                     "Fenster wird deshalb nun wieder beendet."),
                      forms::vbExclamation);
        Unload();
        return;
    }
    aenderung_ = std::make_unique<artikel::Massenaenderung>(std::move(ids), SQL_masse->art);
    aenderung_->recht = [] {
        const auto &recht = artikel::artikelverwaltung_umgebung().recht_pruefen;
        return !recht || recht(QStringLiteral("PW_Artikelverwaltung"));
    };
    setWindowTitle(
        QStringLiteral("Artikel Massendatenverarbeitung für %1 Datensätze").arg(anzahl()));
    const QString bedingung = artikel::bedingung_zum_zeigen(*SQL_masse);
    Label_Bed_info->setText(bedingung.isEmpty() ? QStringLiteral("alle Artikel") : bedingung);
    Label_Bed_info->setToolTip(Label_Bed_info->text());
}

void Artikel_Massendaten::Form_Activate()
{
    // A modal window stands over the main window, not in a corner of the screen.
    if (zentriert_ || !isWindow())
        return;
    zentriert_ = true;
    if (forms::MdiHost *haupt = forms::mdiHost())
        move(haupt->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

bool Artikel_Massendaten::bestaetigt(const QString &text) const
{
    return forms::MsgBox(text + mfi::ende, forms::vbYesNo) == forms::vbNo;
}

bool Artikel_Massendaten::ausfuehren(
    const std::function<artikel::Massenergebnis(artikel::Massenaenderung &)> &was)
{
    if (!aenderung_)
        return false;
    switch (was(*aenderung_)) {
    case artikel::Massenergebnis::ausgefuehrt:
        return true;
    case artikel::Massenergebnis::verweigert:
        return false; // the right check has told the user
    case artikel::Massenergebnis::preis_unter_null:
        forms::MsgBox(QStringLiteral("Die Preisänderung wurde nicht ausgeführt: Bei mindestens "
                                     "einem der selektierten Artikel wäre der Verkaufspreis "
                                     "kleiner als 0. Es wurde nichts geändert."),
                      forms::vbExclamation);
        return false;
    case artikel::Massenergebnis::fehlgeschlagen:
        break;
    }
    forms::MsgBox(QStringLiteral("Die Änderung konnte nicht ausgeführt werden. Es wurde nichts "
                                 "geändert; Einzelheiten stehen im Fehlerprotokoll."),
                  forms::vbExclamation);
    return false;
}

void Artikel_Massendaten::cmd_alle_loeschen_Click()
{
    if (!bestaetigt(QStringLiteral("ACHTUNG: Hiermit werden ALLE %1 selektierten Artikel "
                                   "GELÖSCHT!")
                        .arg(anzahl())))
        return;
    if (!aenderung_)
        return;
    const artikel::Loeschbericht bericht = aenderung_->loeschen();
    if (bericht.verweigert)
        return; // the right check has told the user
    forms::MsgBox(artikel::loeschbericht_text(bericht),
                  bericht.verwendet + bericht.fehler == 0 ? forms::vbInformation
                                                          : forms::vbExclamation);
}

void Artikel_Massendaten::flag_setzen(const QString &spalte, const QString &wert)
{
    if (!bestaetigt(QStringLiteral("Das ändern dieses Feldes aller  %1 selektierten Artikel per "
                                   "Massendatenverarbeitung sollte gut überlegt werden!")
                        .arg(anzahl())))
        return;
    if (ausfuehren([&](artikel::Massenaenderung &m) { return m.feld_setzen(spalte, wert); }))
        forms::MsgBox(QStringLiteral("fertig"), forms::vbInformation);
}

void Artikel_Massendaten::cmd_Artikel_Lagerartikel_setzen_Click()
{
    flag_setzen(QStringLiteral("Lagerartikel"), Combo_Lagerartikel_Frage->currentText());
}

void Artikel_Massendaten::cmd_POS_Kennzeichen_setzen_Click()
{
    flag_setzen(QStringLiteral("POS"), Combo_POS->currentText());
}

void Artikel_Massendaten::cmd_kategorie_setzen_Click()
{
    const QString feld = Combo_Kategorie->currentText();
    if (!artikel::massen_feldliste().contains(feld))
        return;
    flag_setzen(feld, txt_Kategorie->text());
}

void Artikel_Massendaten::Combo_Kategorie_Click()
{
    combo_wert_Vorschlag->Clear();
    const QString feld = Combo_Kategorie->currentText();
    if (feld == QLatin1String("Kategorie1") || feld == QLatin1String("Kategorie2")
        || feld == QLatin1String("Kategorie3")) {
        const QSignalBlocker b(combo_wert_Vorschlag);
        Public::kategorien_liste_laden(*combo_wert_Vorschlag, feld);
    } else if (feld == QLatin1String("ermaessigter_Steuersatz_erlaubt")) {
        combo_wert_Vorschlag->AddItem(QStringLiteral("ja"));
        combo_wert_Vorschlag->AddItem(QStringLiteral("nein"));
    }
    combo_wert_Vorschlag->setListIndex(-1);
    // The box takes what the column holds, so nothing typed is cut when it is stored.
    txt_Kategorie->setMaxLength(32767);
    schema::feld_begrenzen(txt_Kategorie, pruef_DB_Artikelverwaltung::tabellen(),
                           QStringLiteral("Artikel"), feld);
}

void Artikel_Massendaten::combo_wert_Vorschlag_Click()
{
    txt_Kategorie->setText(combo_wert_Vorschlag->currentText());
}

void Artikel_Massendaten::Option_Neuberechnung_art_Click(int index)
{
    Picture_Berechnung_prozent->setVisible(index == 0);
    Picture_Berechnung_festbetrag->setVisible(index == 1);
}

void Artikel_Massendaten::cmd_Preisanpassung_vornehmen_Click()
{
    const QString ziel = Combo_VK_Preis_Feld_Ziel->currentText();
    const QString basis = Combo_VK_Preis_Feld_Grundlage->currentText();
    if (ziel.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte in der zweiten Auswahl Box das Preisfeld angeben, in "
                                     "welche nach Neuberechnung die neuen Preise geschrieben "
                                     "werden sollen!"),
                      forms::vbOKOnly);
        return;
    }
    if (basis.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte in der ersten Auswahl Box das Preisfeld angeben, "
                                     "welches für die Neuberechnung der neuen Preise die "
                                     "Berechnungsgrundlage bieten soll!"),
                      forms::vbOKOnly);
        return;
    }
    QString hinweis;
    if (ziel == QLatin1String("VK bruttoPreis standard"))
        hinweis = QStringLiteral("\rBei Veränderung des Artikel Bruttopreis wird der vk "
                                 "Nettopreis ebenalls automatisch neu berechnet.");
    else if (ziel == QLatin1String("VK nettoPreis standard"))
        hinweis = QStringLiteral("\rBei Veränderung des Artikel Nettopreis wird der vk_brutto "
                                 "Bruttopreis ebenalls automatisch neu berechnet.");
    if (!bestaetigt(QStringLiteral("Das ändern der Verkaufspreise aller  %1 selektierten Artikel "
                                   "per Massendatenverarbeitung sollte gut überlegt werden!")
                        .arg(anzahl())
                    + hinweis))
        return;
    const std::optional<QString> zielspalte = artikel::preisspalte(ziel);
    const std::optional<QString> basisspalte = artikel::preisspalte(basis);
    if (!zielspalte || !basisspalte) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie beide Preisfelder aus der Liste."),
                      forms::vbExclamation);
        return;
    }

    const bool prozent = Option_Neuberechnung_art(0)->isChecked();
    QLineEdit *box = prozent ? txt_Prozentsatz_Preisberechnung : txt_Festbetrag_Preisberechnung;
    const std::optional<text::Currency> zahl = mfi::zahl_aus_box(box, getippt_, prozent ? 0 : 1);
    if (!zahl) {
        forms::MsgBox(eingabe::zahlenfeld_meldung(prozent ? QStringLiteral("Prozentsatz")
                                                          : QStringLiteral("Betrag"),
                                                  box->text()),
                      forms::vbExclamation);
        return;
    }
    if (prozent && *zahl == text::Currency::fromTenThousandths(-100 * text::Currency::Scale)
        && forms::MsgBox(QStringLiteral("Die Veränderung um -100 Prozent der Preise setzt alles "
                                        "auf 0! Wollen Sie wirklich fortfahren?"),
                         forms::vbYesNo)
            != forms::vbYes)
        return;
    if (forms::MsgBox(QStringLiteral("Sind sie ganz sicher, dass Sie wirklich ALLE %1 angezeigten "
                                     "Artikel ändern wollen?")
                          .arg(anzahl()),
                      forms::vbYesNo, QStringLiteral("angezeigte Artikel per Masse bearbeiten"))
        != forms::vbYes)
        return;
    const artikel::Preisart art = prozent ? artikel::Preisart::prozent : artikel::Preisart::betrag;
    if (ausfuehren([&](artikel::Massenaenderung &m) {
            return m.preise_aendern(*basisspalte, *zielspalte, art, zahl->toDouble());
        }))
        forms::MsgBox(QStringLiteral("Preisänderung wurde durchgeführt. Bitte prüfen..."),
                      forms::vbInformation);
}

namespace artikel {

void massendaten_bearbeiten(const Artikelauswahl &auswahl)
{
    QPointer<Artikel_Massendaten> fenster = new Artikel_Massendaten;
    fenster->SQL_masse = auswahl;
    fenster->Show(forms::vbModal);
    if (fenster && fenster->isLoaded())
        fenster->Unload();
}

Artikel_Massendaten *massendaten_fenster_laden()
{
    QPointer<Artikel_Massendaten> fenster = new Artikel_Massendaten;
    if (forms::isInstanceLoaded<Artikelverwaltung>())
        fenster->SQL_masse =
            forms::instance<Artikelverwaltung>()->Listen_Abfrage.SQL_Bedingung_Artikelliste;
    else
        fenster->SQL_masse = artikelliste_abfrage(Listensteuerung {}, aktuelle_datenbankart())
                                 .SQL_Bedingung_Artikelliste;
    fenster->Load();
    return fenster && fenster->isLoaded() ? fenster.data() : nullptr;
}

} // namespace artikel
