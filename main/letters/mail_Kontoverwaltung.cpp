#include "main/letters/mail_Kontoverwaltung.h"

#include "main/core/formhilfen.h"
#include "main/core/geheimnisse.h"
#include "main/letters/Default_Texte_Uebersicht.h"
#include "main/letters/mailkonten.h"
#include "platform/ado/connection.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace {

// Fields of txtFields: index, caption, place in twips.
struct Feld
{
    int index;
    const char *beschriftung;
    int top;
    int laenge;
};
constexpr Feld felder[] = {
    {2, "Konto Name", 600, 30},
    {3, "Verwendung des Konto für:", 960, 30},
    {49, "Postausgang Server", 1320, 30},
    {50, "Benutzername", 1680, 30},
    {51, "Passwort", 2040, 30},
    {55, "Authentifizierung", 2400, 15},
    {56, "Abs.E-Mail Adresse", 2760, 30},
    {1, "Port", 3120, 30},
    {0, "Server erfordert Authentifizierung (SSL)", 3480, 30},
};

struct Hinweis
{
    const char *name;
    const char *text;
    int links, oben, breite, hoehe;
};
constexpr Hinweis hinweise[] = {
    {"lbl_Hinweis_Name", "Interne Bezeichnung des E-Konto um es leichter unterscheiden zu können",
     9060, 600, 5500, 330},
    {"lbl_Hinweis_Port", "Port ist standardmäßig 25. Bei SSL Verbindungen oft 465", 9060, 3120,
     5500, 330},
    {"lbl_Hinweis_SSL", "1 für SSL nutzen, 0 für kein SSL nutzen", 10980, 3480, 3600, 330},
    {"lbl_Hinweis_Provider", "Grundeinstellungen des Provider laden", 9060, 3960, 5500, 330},
    {"lbl_Hinweis_Verwendung",
     "Ein Konto muss die Verwendung [DEFAULT] haben. Dieses Konto wird standardmäßig zum Versand "
     "der E-Mails verwendet. Wenn weitere Konten mit Verwendung [Verkäufe], [Werbung], "
     "[Mitarbeiter], [Bestellung] angelegt, dann werden bei entsprechenden Schriftverkehr diese "
     "Sende Einstellungen bevorzugt verwendet. So Kann verschiedener Schriftverkehr mit "
     "unterschiedlichen E-Mail Konten gesdendet werden.",
     120, 4440, 14400, 1080},
    {"lbl_Hinweis_Vorlagen",
     "Beim Versand von Rechnungen, Lieferscheinen, Mahnungen, Bestellungen können vorgefertigte "
     "Textvorlagen als Anschreiben erstellt werden...",
     9720, 5580, 4860, 660},
};

struct Anbieter
{
    const char *name;
    const char *server;
    const char *endung; // "" appends nothing
    const char *port; // "" leaves the field
    const char *ssl;
};
constexpr Anbieter anbieter[] = {
    {"Freenet", "mx.freenet.de", "@freenet.de", "25", "1"},
    {"Gmx", "mail.gmx.net", "@gmx.de", "", ""},
    {"AOL", "smtp.aol.com", "", "", ""},
    {"Web.de", "smtp.web.de", "", "", ""},
    {"T-Online", "securesmtp.t-online.de", "@t-online.de", "", ""},
    {"1und1", "smtp.1und1.de", "@online.de", "", ""},
    {"Google", "smtp.gmail.com", "@gmail.com", "465", "1"},
};

} // namespace

mail_Kontoverwaltung::mail_Kontoverwaltung()
    : Konto(new forms::ListView(this))
    , Combo1(new QComboBox(this))
    , Combo_mail_auth_Auswahl(new QComboBox(this))
    , Combo_SSL(new QComboBox(this))
    , Combo_mail_Provider_Liste(new QComboBox(this))
    , lbl_Mandant_Name(new QLabel(this))
    , cmd_neu_DS(new QPushButton(QStringLiteral("neu"), this))
    , cmd_bearbeite_DS(new QPushButton(QStringLiteral("ändern"), this))
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("Speichern"), this))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(QStringLiteral("Verwerfen"), this))
    , cmd_loesche_DS(new QPushButton(QStringLiteral("löschen"), this))
    , cmd_Default_Textvorlagen(new QPushButton(QStringLiteral("Vorlagen anzeigen..."), this))
{
    using forms::twipsRect;
    setWindowTitle(QStringLiteral("E-Mail Konto Verwaltung"));
    resize(forms::twips(14700), forms::twips(6600));
    auto *firma = new QLabel(QStringLiteral("Firma:"), this);
    firma->setGeometry(twipsRect(120, 120, 800, 255));
    lbl_Mandant_Name->setObjectName(QStringLiteral("lbl_Mandant_Name"));
    lbl_Mandant_Name->setGeometry(twipsRect(960, 120, 4000, 255));
    Konto->setObjectName(QStringLiteral("Konto"));
    Konto->setGeometry(twipsRect(120, 600, 2700, 3600));
    Konto->ColumnHeaders.Add(QStringLiteral("id"), 500);
    Konto->ColumnHeaders.Add(QStringLiteral("Konto"), 2000);
    for (const Feld &f : felder) {
        auto *l = new QLabel(QString::fromUtf8(f.beschriftung), this);
        l->setGeometry(twipsRect(3000, f.top, 3300, 255));
        auto *t = txtFields.add(f.index, new QLineEdit(this));
        t->setGeometry(twipsRect(6360, f.top, 2600, 285));
        t->setMaxLength(f.laenge);
    }
    txtFields(51)->setEchoMode(QLineEdit::Password);
    // Stored encrypted in a wider column: a longer password is never cut when it is loaded.
    txtFields(51)->setMaxLength(Public::geheimnis_hoechstlaenge);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(9060, 960, 1800, 315));
    Combo1->addItems({QStringLiteral("Default"), QStringLiteral("Verkäufe"),
                      QStringLiteral("Werbung"), QStringLiteral("Mitarbeiter"),
                      QStringLiteral("Bestellung")});
    Combo_mail_auth_Auswahl->setObjectName(QStringLiteral("Combo_mail_auth_Auswahl"));
    Combo_mail_auth_Auswahl->setGeometry(twipsRect(9060, 2400, 1800, 315));
    Combo_mail_auth_Auswahl->addItems({QStringLiteral("NONE"), QStringLiteral("POP"),
                                       QStringLiteral("PLAIN"), QStringLiteral("LOGIN")});
    Combo_SSL->setObjectName(QStringLiteral("Combo_SSL"));
    Combo_SSL->setGeometry(twipsRect(9060, 3480, 1800, 315));
    Combo_SSL->addItems({QStringLiteral("01"), QStringLiteral("00")});
    Combo_mail_Provider_Liste->setObjectName(QStringLiteral("Combo_mail_Provider_Liste"));
    Combo_mail_Provider_Liste->setGeometry(twipsRect(6360, 3960, 2600, 315));
    for (const Anbieter &a : anbieter)
        Combo_mail_Provider_Liste->addItem(QString::fromUtf8(a.name));
    Combo_mail_Provider_Liste->setCurrentIndex(-1);
    auto *provider = new QLabel(QStringLiteral("E-Mail Provider"), this);
    provider->setGeometry(twipsRect(3000, 3960, 3300, 255));
    // The notes beside the fields, and the rule of the uses below them.
    for (const Hinweis &h : hinweise) {
        auto *l = new QLabel(QString::fromUtf8(h.text), this);
        l->setObjectName(QString::fromLatin1(h.name));
        l->setWordWrap(true);
        l->setGeometry(twipsRect(h.links, h.oben, h.breite, h.hoehe));
    }
    int x = 120;
    for (QPushButton *b :
         {cmd_neu_DS, cmd_bearbeite_DS, cmd_SPEICHERN, cmd_bearbeiten_ABBRUCH, cmd_loesche_DS}) {
        b->setGeometry(twipsRect(x, 5640, 1300, 495));
        x += 1360;
    }
    cmd_Default_Textvorlagen->setGeometry(twipsRect(7200, 5640, 2400, 495));
    cmd_neu_DS->setObjectName(QStringLiteral("cmd_neu_DS"));
    cmd_bearbeite_DS->setObjectName(QStringLiteral("cmd_bearbeite_DS"));
    cmd_SPEICHERN->setObjectName(QStringLiteral("cmd_SPEICHERN"));
    cmd_bearbeiten_ABBRUCH->setObjectName(QStringLiteral("cmd_bearbeiten_ABBRUCH"));
    cmd_bearbeiten_ABBRUCH->setToolTip(QStringLiteral("Änderungen verwerfen"));
    cmd_loesche_DS->setObjectName(QStringLiteral("cmd_loesche_DS"));
    cmd_loesche_DS->setToolTip(QStringLiteral("das aktuelle E-Mail Konto löschen"));
    cmd_Default_Textvorlagen->setObjectName(QStringLiteral("cmd_Default_Textvorlagen"));

    forms::onClick(Konto, this, [this] { Konto_Click(); });
    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    // The general customer templates.
    forms::onClick(cmd_Default_Textvorlagen, this, [] {
        forms::instance<Default_Texte_Uebersicht>()->Fenster_Uebergabe(0, QStringLiteral("Kunde"));
    });
    forms::on(Combo1, &QComboBox::activated, this,
              [this] { txtFields(3)->setText(Combo1->currentText()); });
    forms::on(Combo_mail_auth_Auswahl, &QComboBox::activated, this,
              [this] { txtFields(55)->setText(Combo_mail_auth_Auswahl->currentText()); });
    forms::on(Combo_SSL, &QComboBox::activated, this,
              [this] { txtFields(0)->setText(QString::number(Combo_SSL->currentText().toInt())); });
    forms::on(Combo_mail_Provider_Liste, &QComboBox::activated, this,
              [this] { Combo_mail_Provider_Liste_Click(); });
    // Each list shows its field's stored value as one of its entries: the use in any case
    // ("DEFAULT" is "Default"), the SSL switch "1" as "01".
    Public::liste_folgt_feld(*Combo1, *txtFields(3), [this](const QString &wert) {
        return Combo1->findText(wert.trimmed(), Qt::MatchFixedString);
    });
    Public::liste_folgt_feld(*Combo_mail_auth_Auswahl, *txtFields(55));
    Public::liste_folgt_feld(*Combo_SSL, *txtFields(0), [this](const QString &wert) {
        bool zahl = false;
        const int n = wert.trimmed().toInt(&zahl);
        for (int i = 0; zahl && i < Combo_SSL->count(); ++i)
            if (Combo_SSL->itemText(i).toInt() == n)
                return i;
        return -1;
    });
}

bool mail_Kontoverwaltung::fuer_mandant_zeigen(int mandant_id, bool modal)
{
    if (mandant_id == 0) {
        forms::MsgBox(QStringLiteral("Bitte zuerst einen Mandant (Firma) in der "
                                     "Mandantenverwaltung anlegen. Danach können E-Mail "
                                     "Einstellungen zum versenden von Mails konfiguriert werden."),
                      forms::vbExclamation, QString());
        return false;
    }
    auto *f = forms::instance<mail_Kontoverwaltung>();
    f->setMANDANT_ID_BEARBEITEN(mandant_id);
    f->Show(modal ? forms::vbModal : forms::vbModeless);
    return true;
}

void mail_Kontoverwaltung::Form_Load()
{
    ansichtsmodus_setzen();
    cmd_neu_DS->setEnabled(true);
    cmd_bearbeite_DS->setEnabled(true);
    cmd_loesche_DS->setEnabled(true);
    laden();
}

void mail_Kontoverwaltung::setMANDANT_ID_BEARBEITEN(int mandant_id)
{
    const bool anders = mandant_id != mandant_;
    mandant_ = mandant_id;
    if (anders && isLoaded()) {
        // Another company: drop what was shown of the old one, unsaved input included.
        for (const Feld &f : felder)
            txtFields(f.index)->clear();
        konto_id_ = 0;
        ansichtsmodus_setzen();
        laden();
    }
}

void mail_Kontoverwaltung::laden()
{
    try {
        lbl_Mandant_Name->setText(mailkonten::firmenname(mandant_));
    } catch (const ado::Error &) {
        lbl_Mandant_Name->clear();
    }
    mailkonten_anzeigen();
}

void mail_Kontoverwaltung::mailkonten_anzeigen()
{
    Konto->ListItems.Clear();
    if (mandant_ == 0)
        return; // no company given yet
    try {
        auto liste = mailkonten::konten_liste(mandant_);
        if (liste.empty()) {
            // No account yet: the first one comes from the company's older settings, once.
            mailkonten::Konto k = mailkonten::default_konto_aus_mandant(mandant_);
            mailkonten::konto_speichern(mandant_, 0, k);
            liste = mailkonten::konten_liste(mandant_);
        }
        for (const auto &[id, name] : liste) {
            forms::ListItem *item = Konto->ListItems.Add(QString::number(id));
            item->setSubItems(1, name);
        }
    } catch (const ado::Error &f) {
        forms::MsgBox(QStringLiteral("Die E-Mail Konten können nicht gelesen werden: ")
                          + f.description,
                      forms::vbExclamation, QStringLiteral("Fehler"));
    } catch (const std::runtime_error &f) {
        forms::MsgBox(QString::fromUtf8(f.what()), forms::vbExclamation, QStringLiteral("Fehler"));
    }
}

void mail_Kontoverwaltung::Konto_Click()
{
    forms::ListItem *item = Konto->SelectedItem();
    if (Konto->ListItems.Count() == 0 || !item)
        return;
    konto_id_ = item->Text().toLongLong();
    cmd_loesche_DS->setEnabled(konto_id_ > 0);
    std::optional<mailkonten::GelesenesKonto> g;
    try {
        g = mailkonten::konto_lesen(mandant_, konto_id_);
    } catch (const ado::Error &) {
        return; // the fields keep their content
    }
    if (!g)
        return;
    const mailkonten::Konto &k = g->konto;
    txtFields(2)->setText(k.name);
    txtFields(3)->setText(k.verwendung);
    txtFields(49)->setText(k.server);
    txtFields(50)->setText(k.benutzer);
    txtFields(51)->setText(k.passwort);
    txtFields(55)->setText(k.auth);
    txtFields(56)->setText(k.absender);
    txtFields(1)->setText(k.port);
    txtFields(0)->setText(k.ssl);
    if (!g->passwort_meldung.isEmpty())
        forms::MsgBox(g->passwort_meldung
                          + QStringLiteral("\r\nBitte geben Sie das Kennwort neu ein, bevor Sie "
                                           "das Konto speichern."),
                      forms::vbExclamation, QStringLiteral("E-Mail Konto"));
}

void mail_Kontoverwaltung::cmd_SPEICHERN_Click()
{
    if (txtFields(2)->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte einen Namen für dieses Konto angeben. Dieser Name "
                                     "kann frei ausgedacht werden und soll der besseren "
                                     "Übersicht im Programm dienen."),
                      forms::vbExclamation, QStringLiteral(" "));
        txtFields(2)->setText(QStringLiteral("Konto Name"));
        txtFields(2)->setFocus();
        return;
    }
    mailkonten::Konto k;
    k.name = txtFields(2)->text();
    k.verwendung = txtFields(3)->text();
    k.server = txtFields(49)->text();
    k.benutzer = txtFields(50)->text();
    k.passwort = txtFields(51)->text();
    k.auth = txtFields(55)->text();
    k.absender = txtFields(56)->text();
    k.port = txtFields(1)->text();
    k.ssl = txtFields(0)->text();
    const bool neu = konto_id_ == 0;
    try {
        konto_id_ = mailkonten::konto_speichern(mandant_, konto_id_, k);
    } catch (const ado::Error &f) {
        forms::MsgBox(QStringLiteral("Das E-Mail Konto wurde nicht gespeichert: ") + f.description,
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    } catch (const std::runtime_error &f) {
        forms::MsgBox(QStringLiteral("Das E-Mail Konto wurde nicht gespeichert: ")
                          + QString::fromUtf8(f.what()),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    txtFields(3)->setText(k.verwendung);
    txtFields(1)->setText(k.port);
    txtFields(0)->setText(k.ssl);
    if (neu)
        mailkonten_anzeigen();
    ansichtsmodus_setzen();
}

void mail_Kontoverwaltung::cmd_neu_DS_Click()
{
    konto_id_ = 0;
    bearbeitungsmodus_setzen();
    // A new account starts empty: nothing of the account shown before, its password least.
    for (const Feld &f : felder)
        txtFields(f.index)->clear();
    txtFields(1)->setText(QStringLiteral("25"));
    txtFields(0)->setText(QStringLiteral("0"));
    txtFields(2)->setText(QStringLiteral("[NEUES E-MAIL KONTO]"));
    txtFields(2)->setFocus();
}

void mail_Kontoverwaltung::cmd_bearbeite_DS_Click()
{
    bearbeitungsmodus_setzen();
}

void mail_Kontoverwaltung::cmd_bearbeiten_ABBRUCH_Click()
{
    ansichtsmodus_setzen();
}

void mail_Kontoverwaltung::cmd_loesche_DS_Click()
{
    if (konto_id_ == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst das Konto in der Liste links anklicken um es "
                                     "zu löschen."),
                      forms::vbExclamation, QStringLiteral("E-Mail Konto löschen"));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Soll das aktuelle Konto wirklich gelöscht werden?"),
                      forms::vbYesNo, QStringLiteral(" "))
        != forms::vbYes)
        return;
    try {
        mailkonten::konto_loeschen(konto_id_);
    } catch (const ado::Error &f) {
        forms::MsgBox(f.description, forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    for (const Feld &f : felder)
        txtFields(f.index)->clear();
    konto_id_ = 0;
    mailkonten_anzeigen();
}

void mail_Kontoverwaltung::Combo_mail_Provider_Liste_Click()
{
    const int i = Combo_mail_Provider_Liste->currentIndex();
    if (i < 0 || i >= int(std::size(anbieter)))
        return;
    const Anbieter &a = anbieter[i];
    txtFields(49)->setText(QString::fromUtf8(a.server));
    if (*a.endung)
        txtFields(50)->setText(txtFields(50)->text() + QString::fromUtf8(a.endung));
    txtFields(55)->setText(QStringLiteral("LOGIN"));
    if (*a.port)
        txtFields(1)->setText(QString::fromUtf8(a.port));
    if (*a.ssl)
        txtFields(0)->setText(QString::fromUtf8(a.ssl));
}

void mail_Kontoverwaltung::ansichtsmodus_setzen()
{
    cmd_neu_DS->setEnabled(true);
    cmd_bearbeite_DS->setEnabled(true);
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    for (QComboBox *c : {Combo1, Combo_mail_auth_Auswahl, Combo_SSL, Combo_mail_Provider_Liste})
        c->setEnabled(false);
    for (const Feld &f : felder)
        txtFields(f.index)->setReadOnly(true);
}

void mail_Kontoverwaltung::bearbeitungsmodus_setzen()
{
    cmd_neu_DS->setEnabled(false);
    cmd_bearbeite_DS->setEnabled(false);
    cmd_SPEICHERN->setEnabled(true);
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    for (QComboBox *c : {Combo1, Combo_mail_auth_Auswahl, Combo_SSL, Combo_mail_Provider_Liste})
        c->setEnabled(true);
    for (const Feld &f : felder)
        txtFields(f.index)->setReadOnly(false);
}
