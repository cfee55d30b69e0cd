#include "main/marketplace/Datenimport_Lagerverkauf_Filter_Festlegen.h"

#include "main/marketplace/importmarker.h"
#include "platform/forms/forms.h"
#include "platform/forms/listenbreite.h"
#include "platform/richtext/richtextbox.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QStyle>
#include <tuple>

namespace {

const QString ife_titel = QStringLiteral("Import Filter Einstellungen");

QLabel *ife_beschriftung(QWidget *eltern, const QString &text, int left, int top, int width,
                         int height = 285)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QStringLiteral("Label"));
    l->setGeometry(forms::twipsRect(left, top, width, height));
    l->setWordWrap(height > 285);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

template<class W> W *ife_control(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(forms::twipsRect(left, top, width, height));
    return w;
}

QString ife_tipp(const char *wo)
{
    return QStringLiteral("Markieren Sie einen EINDEUTIGEN  Suchtext in der Vorlage, welcher sich "
                          "unmittelbar %1 der Variable befindet und klicken dann hier um diesen zu "
                          "übernehmen.")
        .arg(QString::fromUtf8(wo));
}

} // namespace

Datenimport_Lagerverkauf_Filter_Festlegen::Datenimport_Lagerverkauf_Filter_Festlegen()
{
    setWindowTitle(ife_titel);

    Label_mail_Import = ife_beschriftung(
        this,
        QStringLiteral("Beispiel Text jetzt aus der Zwischenablage einfügen. Dieses Beispiel "
                       "sollte den allgemeinen Aufbau der späteren Texte zum auslesen und "
                       "übertragen der Adressdaten entsprechen."),
        120, 120, 8280, 600);
    Label_mail_Import->setObjectName(QStringLiteral("Label_mail_Import"));
    Cmd_mail_import_html_container_insert_daten = ife_control(
        new QPushButton(this), "Cmd_mail_import_html_container_insert_daten", 8520, 120, 600, 540);
    Cmd_mail_import_html_container_insert_daten->setIcon(
        style()->standardIcon(QStyle::SP_DialogOpenButton));
    Cmd_mail_import_html_container_insert_daten->setToolTip(
        QStringLiteral("Daten aus der Zwischenablage einfügen"));
    txt_mail_Import_textfeld = ife_control(new richtext::RichTextBox(this),
                                           "txt_mail_Import_textfeld", 120, 780, 9000, 7800);
    txt_mail_Import_textfeld->setFontName(QStringLiteral("Times New Roman"));

    frm_mail_Import1[1] =
        ife_control(new QGroupBox(QStringLiteral("E-Mail Import Engine wählen"), this),
                    "frm_mail_Import1", 9300, 60, 5520, 720);
    Option_mail_Import = ife_control(
        new QRadioButton(QStringLiteral("Filter selbst definieren"), frm_mail_Import1[1]),
        "Option_mail_Import", 120, 330, 4200, 285);
    Option_mail_Import->setChecked(true);

    frm_mail_Import1[0] =
        ife_control(new QGroupBox(QStringLiteral("E-Mail Import Filter festlegen"), this),
                    "frm_mail_Import1", 9300, 900, 5520, 7680);
    QGroupBox *filter = frm_mail_Import1[0];
    frm_mail_Import_Auswahl =
        ife_control(new QGroupBox(QStringLiteral("Import Variablen definieren"), filter),
                    "frm_mail_Import_Auswahl", 120, 300, 5280, 3780);
    QGroupBox *auswahl = frm_mail_Import_Auswahl;
    Command_beispiel = ife_control(new QPushButton(QStringLiteral("Beispiel laden"), auswahl),
                                   "Command_beispiel", 120, 300, 1800, 375);
    const auto liste = [auswahl](const char *name, int left, int top, int width,
                                 const QStringList &eintraege, bool tippen) {
        auto *c = ife_control(new forms::ComboBox(auswahl), name, left, top, width, 315);
        c->setEditable(tippen);
        c->addItems(eintraege);
        return c;
    };
    Combo_mail_import_Verkaufsart =
        liste("Combo_mail_import_Verkaufsart", 120, 780, 2400, {QStringLiteral("Verkauf")}, false);
    Combo_mail_import_Auktionsart = liste("Combo_mail_import_Auktionsart", 2640, 780, 2520,
                                          {QStringLiteral("Benutzerdefiniert1")}, false);
    Combo_mail_import_textvariable =
        liste("Combo_mail_import_textvariable", 120, 1200, 5040, importmarker::variablen(), true);
    Combo_mail_import_textvariable->setCurrentIndex(-1);
    Combo_mail_import_textvariable->setEditText(QStringLiteral("Variable wählen"));
    forms::ganze_eintraege_zeigen(Combo_mail_import_textvariable);

    // A marker row: its label, its box and the ">" button that stores the marked text.
    const auto markerzeile = [auswahl](const char *wo, const char *box, const char *knopf,
                                       int top) {
        ife_beschriftung(
            auswahl, QStringLiteral("Suchwort %1 Variable festlegen:").arg(QString::fromUtf8(wo)),
            120, top, 4400);
        auto *t = ife_control(new QLineEdit(auswahl), box, 120, top + 300, 4440, 315);
        auto *k = ife_control(new QPushButton(QStringLiteral(">"), auswahl), knopf, 4680, top + 285,
                              480, 345);
        k->setToolTip(ife_tipp(wo));
        return std::pair {t, k};
    };
    std::tie(txt_mail_Import_textfeld_vor_var, Cmd_mail_import_vor_var) =
        markerzeile("vor", "txt_mail_Import_textfeld_vor_var", "Cmd_mail_import_vor_var", 1680);
    std::tie(txt_mail_Import_textfeld_nach_var, Cmd_mail_import_nach_var) =
        markerzeile("nach", "txt_mail_Import_textfeld_nach_var", "Cmd_mail_import_nach_var", 2460);
    QLabel *zuordnung =
        ife_beschriftung(auswahl, QStringLiteral("Zuordnung speichern"), 2760, 3240, 2400);
    zuordnung->setAlignment(Qt::AlignRight | Qt::AlignTop);

    ife_beschriftung(
        filter,
        QStringLiteral("Um beim späterem Import über einen Text aus der Zwischenablage einzelne "
                       "Daten wie Name, Strasse, Ort,usw. auslesen zu können um sie anschließend "
                       "gezielt in die entsprechendenTextfelder in der Verkaufsmaske zu "
                       "übertragen, müssen für jede auszulesene Textvariable jeweils ein "
                       "Suchwort unmittelbar davor und auch danach definiert werden."),
        120, 4260, 5280, 2400);

    forms::onClick(Cmd_mail_import_html_container_insert_daten, this,
                   [this] { Cmd_mail_import_html_container_insert_daten_Click(); });
    forms::onClick(Command_beispiel, this, [this] { Command_beispiel_Click(); });
    forms::onClick(Combo_mail_import_textvariable, this,
                   [this] { Combo_mail_import_textvariable_Click(); });
    forms::onClick(Cmd_mail_import_vor_var, this, [this] { marker_uebernehmen(true); });
    forms::onClick(Cmd_mail_import_nach_var, this, [this] { marker_uebernehmen(false); });
}

void Datenimport_Lagerverkauf_Filter_Festlegen::Form_Load()
{
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());
    resize(forms::twips(15000), forms::twips(9200));
    move(0, 0);
    Combo_mail_import_Verkaufsart->setListIndex(0);
    Combo_mail_import_Auktionsart->setListIndex(0);
}

void Datenimport_Lagerverkauf_Filter_Festlegen::Cmd_mail_import_html_container_insert_daten_Click()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        txt_mail_Import_textfeld->setText(text);
}

void Datenimport_Lagerverkauf_Filter_Festlegen::Command_beispiel_Click()
{
    txt_mail_Import_textfeld->setText(importmarker::beispieltext());
    Combo_mail_import_textvariable->setEditText(QStringLiteral("Name"));
    txt_mail_Import_textfeld_vor_var->setText(QStringLiteral("Name: "));
    txt_mail_Import_textfeld_nach_var->setText(QStringLiteral("  "));
}

void Datenimport_Lagerverkauf_Filter_Festlegen::Combo_mail_import_textvariable_Click()
{
    const QString variable = Combo_mail_import_textvariable->currentText();
    const auto zeigen = [&](QLineEdit *box, bool vor) {
        box->setText(importmarker::gespeichert(
            importmarker::schluessel(Combo_mail_import_Verkaufsart->currentText(),
                                     Combo_mail_import_Auktionsart->currentText(), variable, vor)));
    };
    zeigen(txt_mail_Import_textfeld_vor_var, true);
    zeigen(txt_mail_Import_textfeld_nach_var, false);
}

void Datenimport_Lagerverkauf_Filter_Festlegen::marker_uebernehmen(bool vor)
{
    const QString variable = Combo_mail_import_textvariable->currentText();
    if (!importmarker::variable_gewaehlt(variable)) {
        forms::MsgBox(QStringLiteral("Wählen Sie bitte erst eine Variable aus, welcher der Text "
                                     "zugeordnet werden soll!"),
                      forms::vbOKOnly, QString());
        return;
    }
    const QString markiert = txt_mail_Import_textfeld->SelText();
    const QString fehler = importmarker::speichern(
        importmarker::schluessel(Combo_mail_import_Verkaufsart->currentText(),
                                 Combo_mail_import_Auktionsart->currentText(), variable, vor),
        markiert);
    if (!fehler.isEmpty()) {
        forms::MsgBox(fehler, forms::vbExclamation, ife_titel);
        return;
    }
    // The marked text stays on the clipboard, as it did before it was stored.
    QGuiApplication::clipboard()->setText(markiert);
    (vor ? txt_mail_Import_textfeld_vor_var : txt_mail_Import_textfeld_nach_var)->setText(markiert);
}

namespace marktplatz {

void importfilter_festlegen(bool modal)
{
    forms::instance<Datenimport_Lagerverkauf_Filter_Festlegen>()->Show(modal ? forms::vbModal
                                                                             : forms::vbModeless);
}

} // namespace marktplatz
