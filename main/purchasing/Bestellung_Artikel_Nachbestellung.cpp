/*
 * Answers one question per call: may the sale take this article, and should it be queued for
 * reorder? The static entry point fills the form, shows it modally and returns a bool that the
 * buttons write through a pointer. Filling reads the article's supplier names, the queue counts
 * and the supplier list from the database. Radio button, drop-down, typed name and online query
 * all end in Lieferant_Fuer_Nachbest, the one field OK passes to the queue. A queue entry that
 * fails keeps the dialog open, so the answer is given only once the entry succeeded or the
 * quantity box was empty.
 */
#include "main/purchasing/Bestellung_Artikel_Nachbestellung.h"

#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/purchasing/einkauf_umgebung.h"
#include "main/purchasing/warteschlange.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QFont>

namespace {

QLabel *nb_beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

QLabel *nb_wert(QWidget *eltern, const QString &name, int links, int oben, int breite)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

// Builds the text from two counts: gesamt 7 and artikel 2 give "insgesamt 7 verschiedene Artikel
// ... (davon bereits 2 des akt. Artikel)". The flag only switches the middle part between "this
// supplier" and "no supplier".
QString nb_info(qint64 gesamt, qint64 artikel, bool ohne_lieferant)
{
    return QStringLiteral("insgesamt %1 verschiedene Artikel bereits zur Bestellung %2 "
                          "vorgeschlagen (davon bereits %3 des akt. Artikel)")
        .arg(gesamt)
        .arg(ohne_lieferant ? QStringLiteral("OHNE Zuordnung eines Lieferant")
                            : QStringLiteral("bei diesem Lieferant"))
        .arg(artikel);
}

// Reads one column of one article as text. A missing article and a Null column both come back as
// an empty string, so callers cannot tell the two apart.
QString nb_artikelwert(const QString &spalte, qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // A column name cannot be a bound parameter, so it is pasted into the SQL. Pass only names
    // fixed in the code here, never user input; the ID stays bound.
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(spalte), {id});
    return rs.Eof() || rs.Fields(0).Value().isNull() ? QString() : rs.Fields(0).Value().toString();
}

// The supplier's ID by its exact name ("_" in a name is no wildcard); 0 for none.
qint64 nb_lieferant_id(const QString &name)
{
    if (name.isEmpty())
        return 0;
    // Val turns an empty query result into 0, which the callers treat as "no such supplier".
    return qint64(text::Val(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Lieferanten WHERE Name = ?"), {name})));
}

// The supplier keeps an online server the shop may query.
bool nb_online(qint64 lieferant_id)
{
    if (lieferant_id <= 0)
        return false;
    const QString methode = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT SYNC_Methode FROM Lieferanten WHERE ID = ?"), {lieferant_id});
    // An empty method counts as offline just like "deaktiviert", so a supplier without an entry
    // gets no online button.
    return !methode.isEmpty() && methode != QLatin1String("deaktiviert");
}

} // namespace

// The initializer list creates the named controls with this form as parent, so Qt deletes them
// with it. The body then places them, builds the five supplier rows and connects the signals.
// Article data comes later, in fuellen.
Bestellung_Artikel_Nachbestellung::Bestellung_Artikel_Nachbestellung()
    : lbl_Artikel(nb_wert(this, QStringLiteral("lbl_Artikel"), 1300, 120, 8900))
    , Label1(nb_wert(this, QStringLiteral("Label1"), 120, 480, 10000))
    , lbl_angeforderte_menge(
          nb_wert(this, QStringLiteral("lbl_angeforderte_menge"), 2200, 900, 1200))
    , lbl_bestand_im_lager(nb_wert(this, QStringLiteral("lbl_bestand_im_lager"), 2200, 1180, 1200))
    , lbl_mindest_bestand(nb_wert(this, QStringLiteral("lbl_mindest_bestand"), 2200, 1460, 1200))
    , fehlmenge(nb_wert(this, QStringLiteral("fehlmenge"), 2200, 2020, 1200))
    , in_bestellung(nb_wert(this, QStringLiteral("in_bestellung"), 2200, 1740, 1200))
    , lbl_Warnung(nb_wert(this, QStringLiteral("lbl_Warnung"), 3600, 900, 6600))
    , txt_Menge(new QLineEdit(QStringLiteral("1"), this))
    , Option_Lieferant_Auswahl(this, QStringLiteral("Option_Lieferant_Auswahl"))
    , Combo_Lieferant(new forms::ComboBox(this))
    , Label_Lieferant_Info(this, QStringLiteral("Label_Lieferant_Info"))
    , cmd_online_Anfage(this, QStringLiteral("cmd_online_Anfage"))
    , cmd_ok(new QPushButton(QStringLiteral("&OK - vormerken"), this))
    , nicht_bestellen(new QPushButton(QStringLiteral("ohne Bestellung übernehmen"), this))
    , cmd_Abbruch(new QPushButton(QStringLiteral("Abbruch"), this))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral("Artikel zur Bestellung vorschlagen"));
    setFixedSize(forms::twips(10400), forms::twips(7000));

    nb_beschriftung(this, QStringLiteral("Artikel:"), 120, 120, 1100);
    lbl_Artikel->setText(QStringLiteral("-"));
    QFont fett = Label1->font();
    fett.setBold(true);
    lbl_Artikel->setFont(fett);
    Label1->setText(QStringLiteral("Artikel Übernahme und ggf. zur Nachbestellung vorschlagen?"));
    Label1->setFont(fett);
    nb_beschriftung(this, QStringLiteral("angeforderte Menge:"), 120, 900, 2000);
    nb_beschriftung(this, QStringLiteral("Lager Bestand:"), 120, 1180, 2000);
    nb_beschriftung(this, QStringLiteral("Mindest Bestand:"), 120, 1460, 2000);
    nb_beschriftung(this, QStringLiteral("bereits in Bestellung:"), 120, 1740, 2000);
    nb_beschriftung(this, QStringLiteral("Fehlmenge:"), 120, 2020, 2000);
    // Replaces the one-line height nb_wert gave this label, because the word-wrapped warning needs
    // several lines.
    lbl_Warnung->setGeometry(forms::twipsRect(3600, 900, 6600, 1100));
    lbl_Warnung->setWordWrap(true);
    lbl_Warnung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nb_beschriftung(this, QStringLiteral("Menge zur Bestellung:"), 3600, 2060, 2000);
    txt_Menge->setObjectName(QStringLiteral("txt_Menge"));
    txt_Menge->setGeometry(forms::twipsRect(5700, 2020, 1200, 315));

    auto *kopf = nb_beschriftung(
        this, QStringLiteral(" Bestellvorschlag dieses Artikel bei folgenden Lieferant vormerken"),
        120, 2520, 10000);
    kopf->setFont(fett);
    nb_beschriftung(this, QStringLiteral("bei diesem Artikel zugeordneten Lieferanten:"), 240, 2820,
                    6000);
    // Rows 0 to 2 stand for the article's own suppliers, row 3 for a supplier from the drop-down
    // and row 4 for no supplier. These indexes carry the same meaning in fuellen and in the click
    // handlers.
    for (int i = 0; i <= 4; ++i) {
        // The first three rows are 560 twips apart (3120, 3680, 4240); rows 3 and 4 sit at fixed
        // heights below them.
        const int oben = i < 3 ? 3120 + i * 560 : (i == 3 ? 5000 : 5560);
        auto *option = new QRadioButton(this);
        // Row 3 is only 300 wide because the drop-down, which starts at 600, serves as its
        // caption.
        option->setGeometry(forms::twipsRect(240, oben, i == 3 ? 300 : 3000, 255));
        Option_Lieferant_Auswahl.add(i, option);
        auto *info = new QLabel(QStringLiteral("-"), this);
        info->setGeometry(forms::twipsRect(3360, oben, 5200, 500));
        info->setWordWrap(true);
        info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Label_Lieferant_Info.add(i, info);
        // Row 4 has no supplier to ask, so the online buttons exist for indexes 0 to 3 only; index
        // 4 must not be used on that array.
        if (i <= 3) {
            auto *online = new QPushButton(QStringLiteral("Online Anfrage"), this);
            online->setGeometry(forms::twipsRect(8700, oben - 30, 1500, 315));
            online->hide();
            cmd_online_Anfage.add(i, online);
        }
    }
    nb_beschriftung(this, QStringLiteral("bei einem anderen Lieferant"), 240, 4760, 3000);
    Option_Lieferant_Auswahl(4)->setText(QStringLiteral("Kein Lieferant auswählen"));
    Combo_Lieferant->setObjectName(QStringLiteral("Combo_Lieferant"));
    Combo_Lieferant->setGeometry(forms::twipsRect(600, 4970, 2640, 315));
    Combo_Lieferant->setEditable(true);

    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setGeometry(forms::twipsRect(120, 6240, 2700, 495));
    nicht_bestellen->setObjectName(QStringLiteral("nicht_bestellen"));
    nicht_bestellen->setGeometry(forms::twipsRect(3000, 6240, 3600, 495));
    cmd_Abbruch->setObjectName(QStringLiteral("cmd_Abbruch"));
    cmd_Abbruch->setGeometry(forms::twipsRect(8400, 6240, 1800, 495));

    // A change of choice makes two radio buttons toggle. Only the one switched on is handled,
    // otherwise the button switched off could overwrite the supplier just chosen.
    Option_Lieferant_Auswahl.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            Option_Lieferant_Auswahl_Click(index);
    });
    forms::on(Combo_Lieferant, &QComboBox::activated, this, [this] { Combo_Lieferant_Click(); });
    // This signal also fires when code changes the text, not just on typing. That is why fuellen
    // blocks the box's signals while it refills the list.
    forms::on(Combo_Lieferant, &QComboBox::editTextChanged, this, [this] {
        // Typing chooses "another supplier", and the typed name is the supplier.
        Option_Lieferant_Auswahl(3)->setChecked(true);
        // Set here as well, because setChecked emits nothing when option 3 is already on, as it is
        // from the second typed letter onwards.
        Lieferant_Fuer_Nachbest = Combo_Lieferant->currentText().trimmed();
    });
    forms::onClick(cmd_ok, this, [this] { cmd_ok_Click(); });
    cmd_online_Anfage.wire([this](int index, QPushButton *knopf) {
        forms::onClick(knopf, this, [this, index] { cmd_online_Anfage_Click(index); });
    });
    forms::on(txt_Menge, &QLineEdit::returnPressed, this, [this] { cmd_ok_Click(); });
    // Both this button and OK answer true; the difference is that nothing is queued here.
    forms::onClick(nicht_bestellen, this, [this] { antworten(true); });
    forms::onClick(cmd_Abbruch, this, [this] { antworten(false); });
}

void Bestellung_Artikel_Nachbestellung::Form_Load()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

bool Bestellung_Artikel_Nachbestellung::vorschlagen(qint64 artikel_id, double angeforderte_menge,
                                                    const Bestellung_Tools::Bestandswerte &werte,
                                                    bool abbruch_ausblenden)
{
    // The answer lives on this stack frame and the form holds only its address. This works because
    // the modal Show does not return before the dialog is done.
    bool antwort = false; // the close box refuses
    auto *d = forms::instance<Bestellung_Artikel_Nachbestellung>();
    d->antwort_ = &antwort;
    d->cmd_Abbruch->setVisible(!abbruch_ausblenden);
    d->fuellen(artikel_id, angeforderte_menge, werte);
    d->Show(forms::vbModal);
    return antwort;
}

// Loads all figures and supplier rows for one article. The stock figures are set before the
// database is touched, so they show even if a query fails.
void Bestellung_Artikel_Nachbestellung::fuellen(qint64 artikel_id, double menge,
                                                const Bestellung_Tools::Bestandswerte &w)
{
    artikel_id_ = artikel_id;
    lbl_angeforderte_menge->setText(text::CStr(menge));
    lbl_bestand_im_lager->setText(text::CStr(w.Bestand));
    in_bestellung->setText(text::CStr(w.in_Bestellung));
    lbl_mindest_bestand->setText(text::CStr(w.Mindest_Bestand));
    // The shortage is what the request exceeds Differenz by, never below zero: 5 requested with a
    // Differenz of 3 gives 2, with a Differenz of 8 it gives 0. A negative Differenz adds up: 1
    // requested at -2 gives 3.
    const double fehlt = std::max(0.0, menge - w.Differenz);
    fehlmenge->setText(text::CStr(fehlt));
    // With a shortage, that amount becomes the suggested order quantity; otherwise the suggestion
    // is 1.
    if (menge > w.Differenz) {
        lbl_Warnung->setText(QStringLiteral("Achtung: Mindestbestand wird unterschritten!"));
        txt_Menge->setText(text::CStr(fehlt));
    } else {
        lbl_Warnung->setText(QStringLiteral("Lagerbestand ist: ") + text::CStr(w.Bestand)
                             + QStringLiteral("\nMindest Bestand festgelegt auf : ")
                             + text::CStr(w.Mindest_Bestand) + w.Hinweis);
        txt_Menge->setText(QStringLiteral("1"));
    }

    // Clears what an earlier article may have left in the rows. Rows 0 to 2 are also hidden and
    // reappear only for a supplier slot that is filled; option 4 keeps its fixed caption.
    for (int i = 0; i <= 4; ++i) {
        if (i <= 3)
            Option_Lieferant_Auswahl(i)->setText({});
        if (i <= 2)
            Option_Lieferant_Auswahl(i)->hide();
        Label_Lieferant_Info(i)->clear();
    }
    Lieferant_Fuer_Nachbest.clear();
    try {
        // Starts at "no supplier", which stays the preselection when all three supplier slots are
        // empty.
        int erste = 4;
        // Counts down so that erste ends on the lowest filled slot. With Lieferant1 empty and the
        // other two filled, erste goes from 4 to 2 to 1, and option 1 is preselected.
        for (int i = 2; i >= 0; --i) {
            const QString name =
                nb_artikelwert(QStringLiteral("Lieferant%1").arg(i + 1), artikel_id).trimmed();
            if (name.isEmpty())
                continue;
            erste = i;
            Option_Lieferant_Auswahl(i)->setText(name);
            Option_Lieferant_Auswahl(i)->show();
            const bestellung::Warteschlangenzahl z =
                bestellung::warteschlange_zaehlen(name, artikel_id);
            if (z.gesamt > 0)
                Label_Lieferant_Info(i)->setText(nb_info(z.gesamt, z.artikel, false));
            cmd_online_Anfage(i)->setVisible(nb_online(nb_lieferant_id(name)));
        }
        const bestellung::Warteschlangenzahl ohne =
            bestellung::warteschlange_zaehlen({}, artikel_id);
        if (ohne.gesamt > 0)
            Label_Lieferant_Info(4)->setText(nb_info(ohne.gesamt, ohne.artikel, true));
        Option_Lieferant_Auswahl(erste)->setChecked(true);
        // Called directly because setChecked emits no signal when the option was already on.
        // Lieferant_Fuer_Nachbest was emptied above and would then stay empty although a supplier
        // is shown as chosen.
        Option_Lieferant_Auswahl_Click(erste);

        const QString bezeichnung =
            nb_artikelwert(QStringLiteral("Artikel_Bezeichnung"), artikel_id);
        setWindowTitle(QStringLiteral("Artikel (") + bezeichnung
                       + QStringLiteral(") zur Bestellung vorschlagen"));
        lbl_Artikel->setText(bezeichnung);

        // Clearing and filling the box changes its edit text. Unblocked, the editTextChanged
        // handler would switch to option 3 and replace the preselected supplier. The signals are
        // released on the normal path and in the catch.
        Combo_Lieferant->blockSignals(true);
        Combo_Lieferant->clear();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral(
                 "SELECT Name FROM Lieferanten WHERE Name IS NOT NULL ORDER BY Name"));
             !rs.Eof(); rs.MoveNext())
            Combo_Lieferant->AddItem(rs.Fields(0).Value().toString());
        // Qt makes the first item added to an empty box the current one; -1 undoes that, so no
        // supplier appears chosen.
        Combo_Lieferant->setCurrentIndex(-1);
        Combo_Lieferant->blockSignals(false);
    } catch (const ado::Error &) {
        // The labels concerned stay empty; the sale can still be answered.
        Combo_Lieferant->blockSignals(false);
    }
    txt_Menge->setFocus();
    // With the text selected, the first digit typed replaces the suggested quantity.
    txt_Menge->selectAll();
}

// Derives the supplier from the option. For rows 0 to 2 the caption is the trimmed name fuellen
// put there, so changing a caption also changes what gets queued.
void Bestellung_Artikel_Nachbestellung::Option_Lieferant_Auswahl_Click(int index)
{
    if (index <= 2)
        Lieferant_Fuer_Nachbest = Option_Lieferant_Auswahl(index)->text();
    else if (index == 3)
        Lieferant_Fuer_Nachbest = Combo_Lieferant->currentText().trimmed();
    else
        Lieferant_Fuer_Nachbest.clear();
}

void Bestellung_Artikel_Nachbestellung::Combo_Lieferant_Click()
{
    // Switches to option 3 and then sets the name itself, since no toggled signal comes when that
    // option was already on.
    Option_Lieferant_Auswahl(3)->setChecked(true);
    Lieferant_Fuer_Nachbest = Combo_Lieferant->currentText().trimmed();
    try {
        const bestellung::Warteschlangenzahl z =
            bestellung::warteschlange_zaehlen(Lieferant_Fuer_Nachbest, artikel_id_);
        // Unlike the rows for the article's own suppliers, this one also shows counts of 0.
        Label_Lieferant_Info(3)->setText(nb_info(z.gesamt, z.artikel, false));
    } catch (const ado::Error &) {
        Label_Lieferant_Info(3)->clear();
    }
    cmd_online_Anfage(3)->setVisible(nb_online(nb_lieferant_id(Lieferant_Fuer_Nachbest)));
}

void Bestellung_Artikel_Nachbestellung::cmd_online_Anfage_Click(int index)
{
    if (artikel_id_ == 0)
        return;
    Lieferant_Fuer_Nachbest = index == 3 ? Combo_Lieferant->currentText().trimmed()
                                         : Option_Lieferant_Auswahl(index)->text();
    const qint64 id = nb_lieferant_id(Lieferant_Fuer_Nachbest);
    // A name typed by hand may match no supplier exactly; its ID is then 0 and the click does
    // nothing.
    if (id <= 0)
        return;
    const einkauf::Umgebung &u = einkauf::umgebung();
    // Both hooks are optional. If a sign-in hook is set, it has to succeed before the article is
    // shown; without one the code goes straight on.
    if (u.online_abfrage_anmelden && !u.online_abfrage_anmelden(id))
        return;
    if (u.online_abfrage_artikel_zeigen)
        u.online_abfrage_artikel_zeigen(id, artikel_id_);
}

void Bestellung_Artikel_Nachbestellung::cmd_ok_Click()
{
    // An empty quantity skips the queue and lets the sale take the article, the same result as
    // "ohne Bestellung übernehmen".
    if (!txt_Menge->text().trimmed().isEmpty()) {
        // Letters are refused, never queued as 0 or as the digits in front of them.
        const auto menge =
            eingabe::zahl_oder_meldung(txt_Menge, QStringLiteral("Menge"), QStringLiteral("Menge"));
        if (!menge)
            return;
        // Returns an empty text on success. The supplier may be empty too, which queues the
        // article without one.
        const QString fehler = bestellung::warteschlange_eintragen(
            {artikel_id_, Lieferant_Fuer_Nachbest, Hauptfenster::lbl_Mitarbeiter_Name,
             posten::Dezimal::aus_currency(*menge)});
        // A quantity the queue rejects is the user's to correct, so the dialog stays open with the
        // number selected for retyping.
        if (fehler == bestellung::menge_ungueltig) {
            forms::MsgBox(fehler, forms::vbExclamation, QStringLiteral("Menge"));
            txt_Menge->setFocus();
            txt_Menge->selectAll();
            return;
        }
        if (!fehler.isEmpty()) {
            // Nothing was queued: the user decides again (retry, take without queuing, cancel).
            forms::MsgBox(QStringLiteral("Der Artikel konnte nicht zur Nachbestellung vorgemerkt "
                                         "werden. Bitte versuchen Sie es erneut."),
                          forms::vbCritical, QStringLiteral("Fehler"));
            return;
        }
    }
    antworten(true);
}

// The way out for all three buttons. The pointer is dropped before Unload, so a late second call
// cannot write to the caller's variable again.
void Bestellung_Artikel_Nachbestellung::antworten(bool bestaetigt)
{
    if (antwort_)
        *antwort_ = bestaetigt;
    antwort_ = nullptr;
    Unload();
}
