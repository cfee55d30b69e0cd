#include "main/documents/Rechnungsverwaltung.h"

#include "main/articles/fensterbau.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/rechnung_ausgabe.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/mindestgroesse.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QSignalBlocker>

using artikel::fensterbau::benannt;
using artikel::fensterbau::knopf;
using forms::twipsRect;

namespace {

// The help texts of the tab " Informationen", one label each.
QLabel *rechnung_hilfetext(QWidget *seite, int nummer, const QString &text, int oben, int hoehe,
                           bool fett = false)
{
    auto *l = new QLabel(text, seite);
    l->setObjectName(QStringLiteral("Label2(%1)").arg(nummer));
    l->setWordWrap(true);
    l->setGeometry(twipsRect(240, oben, 8000, hoehe));
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

Rechnungsverwaltung::Rechnungsverwaltung()
    : Belegverwaltung(belege::rechnungen(), fenstername)
{
    listenbreiten_ = {0, 0, 0, 1300, 1200, 2400, 2200, 2000};
    listenspalten_ = 7;

    Command_zurueck =
        knopf(Picture_Hauptliste, "Command_zurueck", QStringLiteral("<"), 7400, 40, 450, 345);
    Command_weiter =
        knopf(Picture_Hauptliste, "Command_weiter", QStringLiteral(">"), 7900, 40, 450, 345);

    txt_nu_kreis_jahr = benannt(new QLineEdit(Picture_Suche), "txt_nu_kreis_jahr");
    txt_nu_kreis_jahr->setGeometry(twipsRect(3000, 780, 900, 315));
    txt_nu_kreis_jahr->setToolTip(QStringLiteral("Jahreszahl vor Rechnung Nr."));
    Trennzeichen_Re_Form_Datum =
        benannt(new QLabel(QStringLiteral("-"), Picture_Suche), "Trennzeichen_Re_Form_Datum");
    Trennzeichen_Re_Form_Datum->setGeometry(twipsRect(3940, 780, 450, 315));
    Trennzeichen_Re_Form_Datum->setAlignment(Qt::AlignCenter);
    txt_nu_kreis_jahr->hide();
    Trennzeichen_Re_Form_Datum->hide();

    Rechnungsverwaltung_Formular = Formular;
    Formular->setObjectName(QStringLiteral("Rechnungsverwaltung_Formular"));
    Formular->AddItem(QStringLiteral("Rechnung_001"));
    Formular->AddItem(QStringLiteral("Rechnung_002"));
    Formular->setToolTip(QStringLiteral("Auswahl Standardformular zum Drucken der Rechnung"));
    for (const char *aktion : {"anzeigen", "Direktdruck", "per E-Mail senden", "speichern unter...",
                               "in Dokument Ablage speichern", "Seriendruck"})
        Combo_Report_Aktion->AddItem(QString::fromUtf8(aktion));
    Combo_Report_Aktion->setToolTip(QStringLiteral("Wie soll die Ausgabe der Rechnung erfolgen?"));
    cmd_Rechnung_Vorschau = cmd_Vorschau;
    cmd_Vorschau->setObjectName(QStringLiteral("cmd_Rechnung_Vorschau"));
    cmd_Vorschau->setText(QStringLiteral("Rechnung erstellen"));
    lbl_Anzahl_Offene_Rechnungen = lbl_Anzahl_Offene;
    lbl_Anzahl_Offene->setObjectName(QStringLiteral("lbl_Anzahl_Offene_Rechnungen"));

    lbl_rechnung_buchung_info = benannt(new QLabel(this), "lbl_rechnung_buchung_info");
    lbl_rechnung_buchung_info->setGeometry(twipsRect(8900, 6550, 5800, 900));
    lbl_rechnung_buchung_info->setWordWrap(true);
    lbl_rechnung_buchung_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    rechnung_hilfetext(Seite_Info, 0, QStringLiteral("Liste"), 240, 255, true);
    rechnung_hilfetext(Seite_Info, 1,
                       QStringLiteral("Die Ansicht der Rechnungen kann zwischen ALLE, ERSTELLT und "
                                      "OFFEN gewechselt werden. Die dadurch gefilterten Rechnungen "
                                      "können zusätzlich durch Eingrenzung nach Namen, Rechnung "
                                      "Nr. und Verkaufsdatum leichter gefunden werden."),
                       540, 700);
    rechnung_hilfetext(Seite_Info, 2,
                       QStringLiteral("Nach Auswahl einer Rechnung sehen Sie unten alle Artikel, "
                                      "welche sich auf der Rechnung befinden."),
                       1300, 500);
    rechnung_hilfetext(
        Seite_Info, 3,
        QStringLiteral("Lassen Sie sich eine Rechnung durch drücken der Schaltfläche "
                       "\"Rechnung erstellen\" anzeigen, drucken, per E-Mail senden "
                       "oder speichern. Eine offene Rechnung wird dabei erstellt und "
                       "ihr Umsatz gebucht."),
        1860, 700);
    rechnung_hilfetext(Seite_Info, 4, QStringLiteral("Statistik"), 2700, 255, true);
    rechnung_hilfetext(Seite_Info, 5,
                       QStringLiteral("Die Hauptregistrierkarte STATISTIK dient der Übersicht über "
                                      "erstellte Rechnungen getrennt nach Monaten für ein Jahr "
                                      "Ihrer Wahl."),
                       3000, 500);

    forms::onClick(Command_weiter, this, [this] { Command_weiter_Click(); });
    forms::onClick(Command_zurueck, this, [this] { Command_zurueck_Click(); });
    forms::onClick(cmd_Rechnung_Vorschau, this, [this] { cmd_Rechnung_Vorschau_Click(); });
    forms::on(txt_nu_kreis_jahr, &QLineEdit::textEdited, this, [this] { jahr_gewaehlt(); });
    seriendruck_anlegen();
    forms::mindestgroesse_aus_inhalt(this, forms::twips(60));
}

QString Rechnungsverwaltung::nur_offen_text() const
{
    return QStringLiteral("Es können nur Daten von Rechnungen geändert werden welche Rechnung "
                          "Status OFFEN besitzen und in der Liste OFFEN angezeigt werden.");
}

void Rechnungsverwaltung::status_tab_gewechselt(int tab)
{
    if (tab == tab_offen)
        lbl_rechnung_buchung_info->setText(
            QStringLiteral("Rechnung noch nicht erstellt. Umsatz noch nicht gebucht."));
    else if (tab == tab_erstellt)
        lbl_rechnung_buchung_info->setText(QStringLiteral("Rechnung bereits erstellt."));
    else
        lbl_rechnung_buchung_info->clear();
}

void Rechnungsverwaltung::suchspalte_gewechselt()
{
    const bool jahr = Combo_suche_in_Spalte_Artikel_Rechnung->currentText() == sorte_.nummer_eintrag
        && text::Val(
               Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                        QStringLiteral("check_nummernkreis_Datum_einbeziehen")))
            == 1;
    txt_nu_kreis_jahr->setVisible(jahr);
    Trennzeichen_Re_Form_Datum->setVisible(jahr);
    txt_Suchstring_Artikel_Rechnung->setGeometry(jahr ? twipsRect(4440, 780, 1260, 315)
                                                      : twipsRect(3000, 780, 2700, 315));
    if (jahr) {
        const int heute = uhr::heute().year();
        txt_nu_kreis_jahr->setText(QString::number(heute));
        if (belege::fensterumgebung().trennzeichen)
            Trennzeichen_Re_Form_Datum->setText(belege::fensterumgebung().trennzeichen());
        const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis), b3(Check_Verkauf_Datum);
        txt_DATUM_von->setValue(QDate(heute, 1, 1));
        txt_DATUM_bis->setValue(QDate(heute, 12, 31));
        Check_Verkauf_Datum->setChecked(true);
    }
    liste_laden();
}

void Rechnungsverwaltung::jahr_gewaehlt()
{
    const double jahr = text::Val(txt_nu_kreis_jahr->text());
    if (jahr < 1900 || jahr > 9999)
        return;
    const int j = static_cast<int>(jahr);
    {
        const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis), b3(Check_Verkauf_Datum);
        txt_DATUM_von->setValue(QDate(j, 1, 1));
        txt_DATUM_bis->setValue(QDate(j, 12, 31));
        Check_Verkauf_Datum->setChecked(true);
    }
    liste_laden();
}

void Rechnungsverwaltung::Command_weiter_Click()
{
    if (liste() && liste()->position() < liste()->rowCount())
        liste()->setPosition(liste()->position() + 1);
}

void Rechnungsverwaltung::Command_zurueck_Click()
{
    if (liste() && liste()->position() >= 0)
        liste()->setPosition(liste()->position() - 1);
}

void Rechnungsverwaltung::Re_Nr_Uebergabe(const QString &Re_Nr)
{
    const QSignalBlocker b1(SSTab_LS_Status_Auswahl), b2(Combo_suche_in_Spalte_Artikel_Rechnung),
        b3(txt_Suchstring_Artikel_Rechnung), b4(txt_Suchstring), b5(Check_Verkauf_Datum);
    SSTab_LS_Status_Auswahl->setCurrentIndex(tab_alle);
    status_tab_gewechselt(tab_alle);
    txt_Suchstring->clear();
    Check_Verkauf_Datum->setChecked(false);
    artikel::fensterbau::waehlen(Combo_suche_in_Spalte_Artikel_Rechnung, sorte_.nummer_eintrag);
    txt_Suchstring_Artikel_Rechnung->setText(QString::number(belege::nummer_von(Re_Nr)));
    liste_laden();
}

void Rechnungsverwaltung::cmd_Rechnung_Vorschau_Click()
{
    if (akt_nr_ <= 0) {
        forms::MsgBox(auswahl_fehlt_text(), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        return;
    }
    const bool erstellt = akt_status_.trimmed() == QLatin1String("ERSTELLT");
    const qint64 nummer = akt_nr_;
    const QString brutto = lbl_Posten_Summe_brutto->text();
    const belege::Ausgabeergebnis e = rechnung_drucken_buchen();
    if (e.gebucht)
        lbl_rechnung_buchung_info->setText(QStringLiteral("Umsatz ") + brutto + QLatin1Char(' ')
                                           + Waehrung_Kurzname(0)->text()
                                           + QStringLiteral(" wurde gebucht (Rechnung ")
                                           + QString::number(nummer) + QStringLiteral(")."));
    else if (e.storniert)
        lbl_rechnung_buchung_info->setText(
            QStringLiteral("Die Rechnung ist storniert und wurde nur als Kopie ausgegeben. Umsatz "
                           "nicht gebucht."));
    else if (e.ausgegeben || erstellt)
        lbl_rechnung_buchung_info->setText(
            QStringLiteral("Rechnung wurde bereits erstellt und gebucht. Rechnung wird ledgiglich "
                           "nochmal angezeigt."));
    else
        lbl_rechnung_buchung_info->setText(QStringLiteral(
            "Die Rechnung wurde nicht ausgegeben und bleibt offen. Umsatz nicht gebucht."));
    liste_laden();
}
