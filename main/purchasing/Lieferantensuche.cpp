#include "main/purchasing/Lieferantensuche.h"

#include "main/core/einstellungen.h"
#include "main/purchasing/Lieferanten.h"
#include "main/purchasing/lieferanten_daten.h"
#include "main/purchasing/lieferantenliste.h"
#include "platform/forms/keys.h"

#include <QLabel>

namespace {

const QString ls_sektion = QStringLiteral("LieferantenSuche");

struct Suchansicht
{
    QStringList spalten;
    QVector<int> breiten;
};

const Suchansicht &ls_ansicht(int index)
{
    static const QStringList adresse = {"ID",      "Lieferant_Nr", "Anrede", "Name",
                                        "Strasse", "PLZ",          "Ort",    "Land"};
    // The number column is a little wider than the 900 twips of old, so that its title fits.
    static const Suchansicht ansichten[] = {
        {adresse, {0, 990, 600, 1300, 1000, 800, 1300, -1}},
        {{"ID", "Tel1", "Tel2", "mobil", "Fax", "E_Mail"}, {0, 1600, 1600, 1600, 1600, 3000}},
        {{"ID", "Name", "Lieferant_Info1", "Lieferant_Info2", "Lieferant_Info3"},
         {0, 1300, 2700, 2700, 2700}},
        {adresse, {0, 1200, 1200, 1200, 1200, 1200, 1200, 1200}},
        {{"ID"}, {0}},
    };
    return ansichten[std::clamp(index, 0, 4)];
}

QLabel *ls_label(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

} // namespace

Lieferantensuche::Lieferantensuche()
    : txt_Suchstring(new QLineEdit(this))
    , Combo_suche_in_Spalte(new forms::ComboBox(this))
    , Combo_suche_nach_Datum(new forms::ComboBox(this))
    , txt_DATUM_von(new forms::DatePicker(this))
    , txt_DATUM_bis(new forms::DatePicker(this))
    , cmd_uebernehmen(new QPushButton(QStringLiteral("&übernehmen"), this))
    , SSTab1_Ansicht(new QTabBar(this))
    , grdDataGrid(new forms::DataGrid(this))
    , Frame2(new QFrame(this))
    , txtFields(this, QStringLiteral("txtFields"))
{
    setWindowTitle(QStringLiteral("Lieferantensuche"));
    resize(forms::twips(10400), forms::twips(5400));
    ls_label(this, QStringLiteral("Suchwort"), 120, 120, 2400);
    txt_Suchstring->setObjectName(QStringLiteral("txt_Suchstring"));
    txt_Suchstring->setGeometry(forms::twipsRect(120, 390, 2400, 315));
    ls_label(this, QStringLiteral("Feld"), 2640, 120, 1800);
    Combo_suche_in_Spalte->setObjectName(QStringLiteral("Combo_suche_in_Spalte"));
    Combo_suche_in_Spalte->setGeometry(forms::twipsRect(2640, 390, 1800, 315));
    ls_label(this, QStringLiteral("Datum eingrenzen"), 4560, 120, 3000);
    Combo_suche_nach_Datum->setObjectName(QStringLiteral("Combo_suche_nach_Datum"));
    Combo_suche_nach_Datum->setGeometry(forms::twipsRect(4560, 390, 1300, 315));
    txt_DATUM_von->setObjectName(QStringLiteral("txt_DATUM_von"));
    txt_DATUM_von->setGeometry(forms::twipsRect(5940, 390, 1400, 315));
    txt_DATUM_bis->setObjectName(QStringLiteral("txt_DATUM_bis"));
    txt_DATUM_bis->setGeometry(forms::twipsRect(7440, 390, 1400, 315));
    cmd_uebernehmen->setObjectName(QStringLiteral("cmd_uebernehmen"));
    cmd_uebernehmen->setGeometry(forms::twipsRect(8940, 300, 1300, 435));
    SSTab1_Ansicht->setObjectName(QStringLiteral("SSTab1_Ansicht"));
    for (const char *t : {"Adresse", "Kontakt", "Vermerke", "Kompakt", "ohne"})
        SSTab1_Ansicht->addTab(QString::fromUtf8(t));
    SSTab1_Ansicht->setGeometry(forms::twipsRect(120, 840, 6000, 360));
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setGeometry(forms::twipsRect(120, 1200, 10100, 3900));
    quelle_ = new forms::RecordsetSource({}, this);
    grdDataGrid->setRecordSource(quelle_);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->hide();
    txtFields.add(0, new QLineEdit(Frame2));

    forms::onChange(txt_Suchstring, this, [this] { lieferantensuche_starten(); });
    forms::on(txt_Suchstring, &QLineEdit::returnPressed, this, [this] { grdDataGrid->setFocus(); });
    forms::onClick(Combo_suche_in_Spalte, this, [this] {
        if (laedt_)
            return;
        if (SSTab1_Ansicht->currentIndex() != 0)
            SSTab1_Ansicht->setCurrentIndex(0); // reloads
        else
            lieferantensuche_starten();
    });
    forms::onClick(Combo_suche_nach_Datum, this, [this] { lieferantensuche_starten(); });
    forms::on(txt_DATUM_von, &forms::DatePicker::Change, this,
              [this] { lieferantensuche_starten(); });
    forms::on(txt_DATUM_bis, &forms::DatePicker::Change, this,
              [this] { lieferantensuche_starten(); });
    forms::on(SSTab1_Ansicht, &QTabBar::currentChanged, this,
              [this] { lieferantensuche_starten(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { cmd_uebernehmen_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::KeyPress, this, [this](int &taste) {
        if (taste == 13) {
            taste = 0;
            cmd_uebernehmen_Click();
        }
    });
    forms::on(quelle_.data(), &forms::RecordSource::positionChanged, this, [this] {
        txtFields(0)->setText(QString::number(lieferanten::aktuelle_id(*quelle_)));
    });
    forms::onClick(cmd_uebernehmen, this, [this] { cmd_uebernehmen_Click(); });
}

QHash<QString, Lieferantensuche::Empfaenger> &Lieferantensuche::empfaenger()
{
    static QHash<QString, Empfaenger> e;
    return e;
}

void Lieferantensuche::Form_Load()
{
    txt_DATUM_von->setValue(QDate::currentDate());
    txt_DATUM_bis->setValue(QDate::currentDate().addDays(1));
    for (const QString &s : lieferanten::suchspalten_suche())
        Combo_suche_in_Spalte->AddItem(s);
    const QString spalte =
        Public::config_ini_lesen(ls_sektion, QStringLiteral("Combo_suche_in_Spalte"));
    const int gewaehlt =
        Combo_suche_in_Spalte->findText(spalte.isEmpty() ? QStringLiteral("Lieferant_Nr") : spalte);
    Combo_suche_in_Spalte->setListIndex(std::max(0, gewaehlt));
    Combo_suche_nach_Datum->AddItem(QString());
    Combo_suche_nach_Datum->AddItem(lieferanten::datumsspalte);
    laedt_ = false;
    lieferantensuche_starten();
}

void Lieferantensuche::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Public::config_ini_schreiben(ls_sektion, QStringLiteral("Combo_suche_in_Spalte"),
                                 Combo_suche_in_Spalte->currentText());
}

void Lieferantensuche::lieferantensuche_starten()
{
    if (laedt_ || !quelle_)
        return;
    const Suchansicht &a = ls_ansicht(SSTab1_Ansicht->currentIndex());
    lieferanten::Listenabfrage abfrage;
    abfrage.spalten = a.spalten;
    abfrage.suchwort = txt_Suchstring->text();
    abfrage.suchspalte = Combo_suche_in_Spalte->currentText();
    abfrage.datumsspalte = Combo_suche_nach_Datum->currentText();
    abfrage.von = txt_DATUM_von->Value().date();
    abfrage.bis = txt_DATUM_bis->Value().date();
    lieferanten::liste_fuellen(*quelle_, *grdDataGrid, abfrage, lieferanten::suchspalten_suche(),
                               a.breiten);
    txtFields(0)->setText(QString::number(lieferanten::aktuelle_id(*quelle_)));
}

void Lieferantensuche::cmd_uebernehmen_Click()
{
    const qint64 id = quelle_ ? lieferanten::aktuelle_id(*quelle_) : 0;
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return;
    }
    std::optional<lieferanten::Lieferant> l;
    try {
        l = lieferanten::lieferant_lesen(id);
    } catch (const ado::Error &) {
        l.reset();
    }
    if (!l)
        return;
    if (adressat_setzen)
        adressat_setzen(*l);
    if (aufrufer_.isEmpty()) {
        auto *fenster = forms::instance<Lieferanten>();
        fenster->Show();
        fenster->erweiterte_suche(l->id);
        return;
    }
    const auto e = empfaenger().constFind(aufrufer_);
    if (e == empfaenger().constEnd() || !*e)
        return;
    aufrufer_.clear();
    (*e)(l->id, l->name);
    Unload();
}
