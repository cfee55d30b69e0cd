#include "main/letters/mail_send_Adressauswahl.h"

#include "main/articles/fensterbau.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/letters/mail_send.h"
#include "platform/ado/engine.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using artikel::fensterbau::auswahlliste;
using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;
using artikel::fensterbau::knopf;
using artikel::fensterbau::waehlen;

const QString auswahl_sektion = QStringLiteral("KundenSuche");
const QString status_schluessel = QStringLiteral("Combo_Ku_Status_suche");
const QString auswahl_lauftext = QStringLiteral(" Adressen in einzelne Mails in Postausgang legen");

mail_send_Adressauswahl::Umgebung &auswahl_umgebung()
{
    static mail_send_Adressauswahl::Umgebung u;
    return u;
}

forms::ListView *adressliste(QWidget *eltern, const char *name, int links)
{
    auto *l = benannt(new forms::ListView(eltern), name);
    l->setGeometry(forms::twipsRect(links, 1320, 4920, 4140));
    l->ColumnHeaders.Add(QStringLiteral("Name"), 2300);
    l->ColumnHeaders.Add(QStringLiteral("E-Mail"), 2400);
    return l;
}

QLabel *erklaerung(QWidget *eltern, const QString &text, int oben)
{
    QLabel *l = beschriftung(eltern, text, 6060, oben, 5400, 600);
    l->setWordWrap(true);
    return l;
}

} // namespace

void mail_send_Adressauswahl::umgebung_setzen(Umgebung u)
{
    auswahl_umgebung() = std::move(u);
}

mail_send_Adressauswahl::mail_send_Adressauswahl()
{
    setWindowTitle(QStringLiteral("E-Mail Adressauswahl"));
    resize(forms::twips(11600), forms::twips(8900));

    beschriftung(this, QStringLiteral("Suchwort"), 120, 120, 1500);
    txt_Suchstring = benannt(new QLineEdit(this), "txt_Suchstring");
    txt_Suchstring->setGeometry(forms::twipsRect(120, 375, 3600, 315));
    beschriftung(this, QStringLiteral("Feld"), 3840, 120, 1500);
    Combo_suche_in_Spalte = auswahlliste(this, "Combo_suche_in_Spalte", 3840, 375, 1800);
    beschriftung(this, QStringLiteral("Datum eingrenzen"), 5760, 120, 1800);
    Combo_suche_nach_Datum = auswahlliste(this, "Combo_suche_nach_Datum", 5760, 375, 1800);

    Check_kundenberater =
        benannt(new QCheckBox(QStringLiteral("Nur Kunden des akt.Mitarbeiter"), this),
                "Check_kundenberater");
    Check_kundenberater->setGeometry(forms::twipsRect(120, 840, 3600, 315));
    Check_kundenberater->setToolTip(
        QStringLiteral("Zeigt nur Kunden, deren eingetragener KUNDENBERATER gleich der aktuelle "
                       "Mitarbeiter ist."));
    beschriftung(this, QStringLiteral("Status:"), 3840, 870, 700);
    Combo_Ku_Status_suche = auswahlliste(this, "Combo_Ku_Status_suche", 4560, 840, 1080, true);
    txt_DATUM_von = benannt(new forms::DatePicker(this), "txt_DATUM_von");
    txt_DATUM_von->setGeometry(forms::twipsRect(5760, 840, 1500, 315));
    txt_DATUM_bis = benannt(new forms::DatePicker(this), "txt_DATUM_bis");
    txt_DATUM_bis->setGeometry(forms::twipsRect(7380, 840, 1500, 315));
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_bis})
        d->setValue(QDate(2006, 1, 22));

    Tabelle_Ergebnis = adressliste(this, "Tabelle_Ergebnis", 120);
    List_uebernommene_E_Mail_Adressen =
        adressliste(this, "List_uebernommene_E_Mail_Adressen", 6540);
    cmd_uebernehme_selektierte_Adr =
        knopf(this, "cmd_uebernehme_selektierte_Adr", QStringLiteral(">"), 5220, 1800, 1140, 450);
    cmd_uebernehme_alle_Adr =
        knopf(this, "cmd_uebernehme_alle_Adr", QStringLiteral(">>"), 5220, 2400, 1140, 450);
    cmd_entferne_selektierte_Adr =
        knopf(this, "cmd_entferne_selektierte_Adr", QStringLiteral("<"), 5220, 3000, 1140, 450);
    cmd_alle_selektierte_Adr =
        knopf(this, "cmd_alle_selektierte_Adr", QStringLiteral("<<"), 5220, 3600, 1140, 450);

    beschriftung(this, QStringLiteral("Gefundene Adressen:"), 120, 5580, 2000);
    lbl_gefundene_Adressen = benannt(beschriftung(this, QStringLiteral("0"), 2160, 5580, 1200),
                                     "lbl_gefundene_Adressen");
    beschriftung(this, QStringLiteral("Selektierte Adressen:"), 6540, 5580, 2000);
    lbl_uebernommene_Adressen = benannt(beschriftung(this, QStringLiteral("0"), 8580, 5580, 1200),
                                        "lbl_uebernommene_Adressen");

    cmd_uebernehmen = knopf(this, "cmd_uebernehmen",
                            QStringLiteral("Adressen in Empfänger Zeile einer einzelnen Mail..."),
                            120, 6000, 5760, 600);
    erklaerung(this,
               QStringLiteral("Sendet eine Mail. Jeder Empfänger sieht die anderen Mail Adressen "
                              "ebenfalls in der Empfängerliste."),
               6000);
    cmd_uebernehmenBCC =
        knopf(this, "cmd_uebernehmenBCC",
              QStringLiteral("Adressen in BCC Empfänger Zeile einer einzelnen Mail..."), 120, 6660,
              5760, 600);
    erklaerung(this,
               QStringLiteral("Sendet eine Mail. Die Empfänger sehen die anderen Mail Adressen "
                              "NICHT, da beim Versenden von Mails als Blindkopie die "
                              "Empfängerliste für jeden unsichtbar bleibt."),
               6660);
    cmd_uebernehmen_einzel_Mail = knopf(
        this, "cmd_uebernehmen_einzel_Mail",
        QStringLiteral("Adressen in einzelne Mails in Postausgang legen"), 120, 7320, 5760, 600);
    erklaerung(this,
               QStringLiteral("Sendet die Mail an jeden Empfänger einzeln. Bei Versand an mehrere "
                              "hundert Empfänger wird diese Variante nicht empfohlen."),
               7320);
    Label4 = benannt(beschriftung(this, QString(), 120, 8040, 10800, 480), "Label4");
    Label4->setWordWrap(true);
    Label_brivano = benannt(beschriftung(this, QStringLiteral("<u>hier</u>"), 10980, 8280, 500),
                            "Label_brivano");
    Label_brivano->setCursor(Qt::PointingHandCursor);
    Label_brivano->setStyleSheet(QStringLiteral("color:#0000c0"));

    forms::onChange(txt_Suchstring, this, [this] { suche_start(); });
    forms::on(Combo_suche_in_Spalte, &QComboBox::activated, this, [this] { suche_start(); });
    forms::on(Combo_suche_nach_Datum, &QComboBox::activated, this, [this] { suche_start(); });
    forms::on(Combo_Ku_Status_suche, &QComboBox::activated, this, [this] { suche_start(); });
    forms::onClick(Check_kundenberater, this, [this] { suche_start(); });
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_bis})
        forms::on(d, &forms::DatePicker::CloseUp, this, [this] { suche_start(); });
    forms::onClick(Tabelle_Ergebnis, this, [this] { cmd_uebernehme_selektierte_Adr_Click(); });
    forms::onClick(cmd_uebernehme_selektierte_Adr, this,
                   [this] { cmd_uebernehme_selektierte_Adr_Click(); });
    forms::onClick(cmd_uebernehme_alle_Adr, this, [this] { cmd_uebernehme_alle_Adr_Click(); });
    forms::onClick(cmd_entferne_selektierte_Adr, this,
                   [this] { cmd_entferne_selektierte_Adr_Click(); });
    forms::onClick(cmd_alle_selektierte_Adr, this, [this] { cmd_alle_selektierte_Adr_Click(); });
    forms::onClick(cmd_uebernehmen, this, [this] { cmd_uebernehmen_Click(); });
    forms::onClick(cmd_uebernehmenBCC, this, [this] { cmd_uebernehmenBCC_Click(); });
    forms::onClick(cmd_uebernehmen_einzel_Mail, this,
                   [this] { cmd_uebernehmen_einzel_Mail_Click(); });
    cmd_uebernehmen_einzel_Mail->installEventFilter(this);
    new artikel::fensterbau::Klick(Label_brivano, [this] { Label_brivano_Click(); });
}

mail_send_Adressauswahl::~mail_send_Adressauswahl() = default;

void mail_send_Adressauswahl::Form_Load()
{
    Tabelle_Ergebnis->ListItems.Clear();
    List_uebernommene_E_Mail_Adressen->ListItems.Clear();
    zaehlen();
    const QString url =
        auswahl_umgebung().hersteller_url ? auswahl_umgebung().hersteller_url() : QString();
    Label4->setText(QStringLiteral("Tipp: Das Versenden von Mails mit kundenspezifischen Inhalten "
                                   "(also Mails mit ausgefüllten Textvariablen wie Namen und "
                                   "Adresse, etc.) ist mit den Zusatz Produkt Brivano von ")
                    + url + QStringLiteral(" möglich. Mehr Infos          klicken."));
    Label4->setVisible(!url.isEmpty());
    Label_brivano->setVisible(!url.isEmpty());
    laden_ = true;
    Combo_suche_in_Spalte->clear();
    for (const QString &s : adressauswahl::suchspalten())
        Combo_suche_in_Spalte->AddItem(s);
    waehlen(Combo_suche_in_Spalte, QStringLiteral("Ku_Nr"));
    Combo_suche_nach_Datum->clear();
    for (const QString &s : adressauswahl::datumsarten())
        Combo_suche_nach_Datum->AddItem(s);
    Combo_suche_nach_Datum->setListIndex(0);
    Combo_Ku_Status_suche->clear();
    for (const char *s : {"", "aktiv", "inaktiv"})
        Combo_Ku_Status_suche->AddItem(QString::fromLatin1(s));
    Combo_Ku_Status_suche->setEditText(
        Public::config_ini_lesen(auswahl_sektion, status_schluessel));
    laden_ = false;
    suche_start();
}

void mail_send_Adressauswahl::Form_Unload(bool &cancel)
{
    if (einzel_Mail_laeuft) {
        cancel = true; // the run ends first
        return;
    }
    Public::config_ini_schreiben(auswahl_sektion, status_schluessel,
                                 Combo_Ku_Status_suche->currentText());
}

void mail_send_Adressauswahl::paintEvent(QPaintEvent *)
{
    // 256 grey bands of 2/512 of the height each, lighter downwards, white from band 105.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double band = height() / 256.0;
    for (int k = 0; k < 256; ++k) {
        const int grau = std::min(255, 150 + k);
        p.fillRect(QRectF(0, k * band, width(), band + 1), QColor(grau, grau, grau));
    }
}

void mail_send_Adressauswahl::suche_start()
{
    if (laden_)
        return;
    kundensuche::Suchsteuerung s;
    s.txt_Suchstring = txt_Suchstring->text();
    s.Combo_suche_in_Spalte = Combo_suche_in_Spalte->currentText();
    s.Combo_suche_nach_Datum = Combo_suche_nach_Datum->currentText();
    s.txt_DATUM_von = txt_DATUM_von->Value().date();
    s.txt_DATUM_bis = txt_DATUM_bis->Value().date();
    s.Check_kundenberater = Check_kundenberater->isChecked();
    s.bediener = auswahl_umgebung().bediener ? auswahl_umgebung().bediener()
                                             : Hauptfenster::lbl_Mitarbeiter_Name;
    s.Combo_Ku_Status_suche = Combo_Ku_Status_suche->currentText();
    std::optional<std::vector<adressauswahl::Adresse>> gefunden;
    try {
        gefunden = adressauswahl::suchen(s);
    } catch (const ado::Error &e) {
        artikel::fensterbau::suche_fehlgeschlagen(windowTitle(), e);
        return;
    }
    if (!gefunden)
        return; // the list stays as it was
    ergebnis_setzen(*gefunden);
}

void mail_send_Adressauswahl::ergebnis_setzen(const std::vector<adressauswahl::Adresse> &adressen)
{
    Tabelle_Ergebnis->ListItems.Clear();
    for (const adressauswahl::Adresse &a : adressen)
        Tabelle_Ergebnis->ListItems.Add(a.name)->setSubItems(1, a.mail);
    zaehlen();
}

void mail_send_Adressauswahl::zaehlen()
{
    lbl_gefundene_Adressen->setText(QString::number(Tabelle_Ergebnis->ListItems.Count()));
    lbl_uebernommene_Adressen->setText(
        QString::number(List_uebernommene_E_Mail_Adressen->ListItems.Count()));
}

void mail_send_Adressauswahl::gewaehlt_anhaengen(const forms::ListItem *eintrag)
{
    if (!eintrag || !adressauswahl::nehmbar(eintrag->SubItems(1)))
        return;
    List_uebernommene_E_Mail_Adressen->ListItems.Add(eintrag->text(0))
        ->setSubItems(1, eintrag->SubItems(1));
}

void mail_send_Adressauswahl::cmd_uebernehme_selektierte_Adr_Click()
{
    if (Tabelle_Ergebnis->ListItems.Count() > 0)
        gewaehlt_anhaengen(Tabelle_Ergebnis->SelectedItem());
    zaehlen();
}

void mail_send_Adressauswahl::cmd_uebernehme_alle_Adr_Click()
{
    for (int i = 1; i <= Tabelle_Ergebnis->ListItems.Count(); ++i)
        gewaehlt_anhaengen(Tabelle_Ergebnis->ListItems(i));
    zaehlen();
}

void mail_send_Adressauswahl::cmd_entferne_selektierte_Adr_Click()
{
    if (forms::ListItem *e = List_uebernommene_E_Mail_Adressen->SelectedItem())
        List_uebernommene_E_Mail_Adressen->ListItems.Remove(e->Index());
    zaehlen();
}

void mail_send_Adressauswahl::cmd_alle_selektierte_Adr_Click()
{
    List_uebernommene_E_Mail_Adressen->ListItems.Clear();
    zaehlen();
}

std::vector<adressauswahl::Adresse> mail_send_Adressauswahl::gewaehlt() const
{
    std::vector<adressauswahl::Adresse> l;
    for (int i = 1; i <= List_uebernommene_E_Mail_Adressen->ListItems.Count(); ++i) {
        const forms::ListItem *e = List_uebernommene_E_Mail_Adressen->ListItems(i);
        l.push_back({e->text(0), e->SubItems(1)});
    }
    return l;
}

void mail_send_Adressauswahl::in_zeile_uebernehmen(bool blindkopie)
{
    const std::vector<adressauswahl::Adresse> l = gewaehlt();
    if (!l.empty() && auswahl_umgebung().composer) {
        if (mail_send *m = auswahl_umgebung().composer())
            (blindkopie ? m->txtBCC : m->txtSendTo)->setText(adressauswahl::verbinden(l));
    }
    Unload();
}

void mail_send_Adressauswahl::cmd_uebernehmen_Click()
{
    in_zeile_uebernehmen(false);
}

void mail_send_Adressauswahl::cmd_uebernehmenBCC_Click()
{
    in_zeile_uebernehmen(true);
}

void mail_send_Adressauswahl::cmd_uebernehmen_einzel_Mail_Click()
{
    const std::vector<adressauswahl::Adresse> l = gewaehlt();
    if (l.empty() || einzel_Mail_laeuft)
        return;
    mail_send *m = auswahl_umgebung().composer ? auswahl_umgebung().composer() : nullptr;
    if (!m)
        return;
    const mailversand::Entwurf entwurf = m->entwurf(); // To and attachments are the run's
    const QString ruhetext = cmd_uebernehmen_einzel_Mail->text();
    einzel_Mail_laeuft = true;
    const adressauswahl::Ablagelauf lauf = adressauswahl::einzelmails_ablegen(
        Hauptfenster::AKT_MANDANT_ID, l, entwurf, [this](int n, int gesamt) {
            if (n > 1)
                forms::DoEvents(); // the cancel key of the pass before
            if (!einzel_Mail_laeuft)
                return false;
            cmd_uebernehmen_einzel_Mail->setText(QStringLiteral(" %1/ %2").arg(n).arg(gesamt)
                                                 + auswahl_lauftext);
            return true;
        });
    einzel_Mail_laeuft = false;
    if (!lauf.fehler.isEmpty()) {
        cmd_uebernehmen_einzel_Mail->setText(ruhetext);
        // Each mail was its own write: the ones before the failure are in the outbox.
        const QString abgelegt = lauf.geschrieben == 0
            ? QStringLiteral("Es wurde keine E-Mail abgelegt.")
            : QStringLiteral("%1 E-Mails wurden abgelegt, die übrigen nicht.")
                  .arg(lauf.geschrieben);
        forms::MsgBox(QStringLiteral("Die E-Mails konnten nicht in den Postausgang gelegt "
                                     "werden. ")
                          + abgelegt + QStringLiteral("\r\n") + lauf.fehler,
                      forms::vbExclamation, QStringLiteral("Adressauswahl"));
        return;
    }
    forms::MsgBox(
        QStringLiteral(" %1 E-Mails wurden in den Postausgang abgelegt.").arg(lauf.geschrieben),
        forms::vbInformation, QStringLiteral("Adressauswahl"));
    Unload();
}

void mail_send_Adressauswahl::taste_waehrend_lauf()
{
    if (!einzel_Mail_laeuft)
        return;
    if (forms::MsgBox(QStringLiteral("Abbrechen?"), forms::vbYesNo, QString()) == forms::vbYes)
        einzel_Mail_laeuft = false;
}

bool mail_send_Adressauswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == cmd_uebernehmen_einzel_Mail && ereignis->type() == QEvent::KeyPress
        && einzel_Mail_laeuft) {
        forms::guarded(forms::moduleOf(this), [this] { taste_waehrend_lauf(); });
        return true;
    }
    return forms::Form::eventFilter(objekt, ereignis);
}

void mail_send_Adressauswahl::keyPressEvent(QKeyEvent *ereignis)
{
    if (einzel_Mail_laeuft) {
        forms::guarded(forms::moduleOf(this), [this] { taste_waehrend_lauf(); });
        return;
    }
    forms::Form::keyPressEvent(ereignis);
}

void mail_send_Adressauswahl::Label_brivano_Click()
{
    const QString url =
        auswahl_umgebung().hersteller_url ? auswahl_umgebung().hersteller_url() : QString();
    if (!url.isEmpty())
        Public::datei_mit_standardprogramm_oeffnen(url);
}
