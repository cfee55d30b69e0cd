#include "main/admin/Datenquellen_Wahl.h"
#include "main/core/hinweis_fenster.h"
#include "main/documents/Seriendruck_Seitenauswahl.h"
#include "main/documents/Zahlungseingang_buchen.h"
#include "main/documents/lieferschein_rechnungszahlung.h"
#include "main/sales/angebotauftraege_dialoge.h"
#include "main/shell/fehlerprot.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/Kredit_suche.h"
#include "platform/forms/captionstyle.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/listenbreite.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/main/shell/textbreite_messung.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimeEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <map>

namespace {

// Windows the program shows without a menu entry; each is loaded as the program loads it.
struct WeiteresFenster
{
    const char *name;
    std::function<forms::Form *()> laden;
};

using textbreite::Messung;

// The measurement itself, on a window with one case of each kind.
TEST(TextbreiteMessung, FindetAbgeschnitteneTexteAufAllenSeitenUndInTabellenkoepfen)
{
    forms::Form fenster;
    fenster.resize(600, 1400);
    // One control below the other, so that none lies under another but where a case says so.
    int oben = 0;
    const auto platz = [&oben](QWidget *w, const char *name, int breite, int hoehe = 20) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(0, oben, breite, hoehe);
        oben += hoehe + 4;
        return w;
    };
    platz(new QLabel(QStringLiteral("Speichern unter"), &fenster), "lbl_eng", 40);
    platz(new QLabel(QStringLiteral("Speichern unter"), &fenster), "lbl_passt", 200);
    auto *umbruch = new QLabel(QStringLiteral("Ein langer Hinweis, der in drei Zeilen umbricht, "
                                              "aber nur Platz für eine hat."),
                               &fenster);
    umbruch->setWordWrap(true);
    platz(umbruch, "lbl_umbruch", 120);
    platz(new QPushButton(QStringLiteral("Abbrechen"), &fenster), "cmd_eng", 30, 25);
    platz(new QPushButton(QStringLiteral("&OK"), &fenster), "cmd_passt", 80, 25);
    platz(new QCheckBox(QStringLiteral("Preise mit Mehrwertsteuer drucken"), &fenster), "Check_eng",
          90);
    platz(new QRadioButton(QStringLiteral("Ja"), &fenster), "Option_passt", 60);
    // Two lines high: the caption wraps; it fits in two lines, not in three.
    platz(new QCheckBox(QStringLiteral("Preise mit Mehrwertsteuer drucken"), &fenster),
          "Check_zweizeilig", 150, 34);
    platz(new QRadioButton(QStringLiteral("Preise mit Mehrwertsteuer drucken, auch auf "
                                          "Lieferscheinen und Angeboten"),
                           &fenster),
          "Option_dreizeilig", 150, 34);
    auto *combo1 = new QComboBox(&fenster);
    combo1->setEditable(true);
    combo1->setEditText(QStringLiteral("Combo1"));
    platz(combo1, "Combo_Anrede", 100);
    auto *eng = new QComboBox(&fenster);
    eng->addItems({QStringLiteral("Bitte auswählen"), QStringLiteral("Kassenladenöffner Port 1")});
    platz(eng, "Combo_eng", 140);
    auto *herr = new QComboBox(&fenster);
    herr->addItem(QStringLiteral("Herr"));
    platz(herr, "Combo_passt", 100);
    // A narrow box whose open list shows every entry whole, entries added later too. Without
    // the chosen entry's tooltip, or with a list narrower than an entry, the entries are cut.
    const QStringList lang = {QStringLiteral("Bitte auswählen"),
                              QStringLiteral("Kassenladenöffner Port 1")};
    auto *ganz = new QComboBox(&fenster);
    platz(ganz, "Combo_liste_ganz", 60);
    ganz->setToolTip(QStringLiteral("Suche in dieser Spalte")); // a hint stays below the entry
    forms::ganze_eintraege_zeigen(ganz);
    ganz->addItems(lang);
    const QSignalBlocker still(ganz); // chosen without signals: read when the tooltip comes up
    ganz->setCurrentIndex(1);
    const int breit = QFontMetrics(ganz->view()->font()).horizontalAdvance(lang[1]);
    auto *ohne_tipp = new QComboBox(&fenster);
    platz(ohne_tipp, "Combo_liste_ohne_tipp", 60);
    ohne_tipp->addItems(lang);
    ohne_tipp->view()->setMinimumWidth(breit + 40);
    auto *schmal = new QComboBox(&fenster);
    platz(schmal, "Combo_liste_schmal", 60);
    schmal->addItems(lang);
    schmal->setToolTip(lang[0]);
    schmal->view()->setMinimumWidth(breit - 1);
    auto *reiter = new QTabWidget(&fenster);
    reiter->addTab(new QWidget, QStringLiteral("eins"));
    auto *zweite = new QWidget;
    platz(new QLabel(QStringLiteral("Kundennummer"), zweite), "lbl_seite2", 20);
    reiter->addTab(zweite, QStringLiteral("zwei"));
    platz(reiter, "SSTab1", 300, 200);
    auto *tabelle = new QTableWidget(1, 2, &fenster);
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Mitarbeiter_NR"), QStringLiteral("ID")});
    tabelle->setColumnWidth(0, 40);
    tabelle->setColumnWidth(1, 60);
    platz(tabelle, "grdDataGrid", 300, 100);
    auto *flex = new forms::FlexGrid(&fenster);
    flex->setCols(3);
    flex->setRows(3);
    flex->setTextMatrix(0, 1, QStringLiteral("Artikelbezeichnung"));
    flex->setColWidth(1, 600);
    flex->setTextMatrix(0, 2, QStringLiteral("Nr"));
    flex->setColWidth(2, 600);
    flex->setTextMatrix(2, 0, QStringLiteral("Summe netto"));
    flex->setColWidth(0, 300);
    platz(flex, "MSFlexGrid1", 300, 100);
    auto *englisch = new QDateEdit(QDate(2026, 12, 16), &fenster);
    englisch->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    platz(englisch, "txt_DATUM_von", 100);
    platz(new QDateEdit(QDate(2026, 12, 16), &fenster), "txt_DATUM_bis", 100);
    platz(new QTimeEdit(QTime(9, 5), &fenster), "txt_Zeit", 100);
    // A window inside this one is measured on its own.
    auto *innen = new forms::Form(&fenster);
    platz(innen, "innen", 300, 40);
    platz(new QLabel(QStringLiteral("Speichern unter"), innen), "lbl_innen", 10);
    // Labels under other controls: a box over the end of the text, a plain panel over the
    // text whose box lies beside it, and one whose box covers the text; a box beside the text
    // in the label's own room leaves it free.
    const auto daneben = [&fenster](QWidget *w, const char *name, const QWidget *neben, int links,
                                    int breite) {
        w->setParent(&fenster);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(links, neben->y(), breite, neben->height());
        return w;
    };
    QWidget *unter = platz(new QLabel(QStringLiteral("Neueinträge:"), &fenster), "lbl_unter", 200);
    daneben(new QLabel(QStringLiteral("0"), &fenster), "lbl_drauf", unter, 40, 40);
    QWidget *frei = platz(new QLabel(QStringLiteral("Neueinträge:"), &fenster), "lbl_frei", 300);
    daneben(new QLineEdit(&fenster), "txt_frei", frei, 200, 100);
    QWidget *durch = platz(new QLabel(QStringLiteral("Neueinträge:"), &fenster), "lbl_durch", 200);
    auto *leer = daneben(new QWidget, "Picture_leer", durch, 0, 300);
    (new QLineEdit(leer))->setGeometry(220, 0, 50, 20);
    QWidget *voll = platz(new QLabel(QStringLiteral("Neueinträge:"), &fenster), "lbl_voll", 200);
    auto *panel = daneben(new QWidget, "Picture_voll", voll, 0, 300);
    auto *box = new QLineEdit(panel);
    box->setObjectName(QStringLiteral("txt_voll"));
    box->setGeometry(10, 0, 50, 20);

    fenster.ensurePolished();
    for (QWidget *w : fenster.findChildren<QWidget *>())
        w->ensurePolished();
    Messung m(&fenster, QStringLiteral("Test"));
    m.alle();
    EXPECT_EQ(ganz->toolTip(), QStringLiteral("Kassenladenöffner Port 1\nSuche in dieser Spalte"));
    QStringList gefunden;
    for (const auto &[steuerelement, befund] : m.befunde)
        gefunden << steuerelement;
    EXPECT_EQ(gefunden.join(u' ').toStdString(),
              "Check_eng Combo_Anrede Combo_eng[1] Combo_liste_ohne_tipp[0] Combo_liste_schmal[0] "
              "MSFlexGrid1[1] MSFlexGrid1[Zeile 2] Option_dreizeilig "
              "cmd_eng grdDataGrid[0] lbl_drauf/lbl_unter lbl_eng lbl_seite2 lbl_umbruch "
              "lbl_unter/lbl_drauf "
              "lbl_voll/txt_voll txt_DATUM_von");
    const QFontMetrics fm(fenster.font());
    EXPECT_EQ(m.befunde.at(QStringLiteral("lbl_eng")).toStdString(),
              QStringLiteral("Test.lbl_eng: 'Speichern unter' needs %1 px, box 40 px")
                  .arg(fm.horizontalAdvance(QStringLiteral("Speichern unter")))
                  .toStdString());
    for (const auto &[hoch, ende] : {std::pair {"lbl_umbruch", " px high, box 20 px"},
                                     std::pair {"Option_dreizeilig", " px high, box 34 px"}}) {
        const QString befund = m.befunde.at(QString::fromLatin1(hoch));
        EXPECT_TRUE(befund.endsWith(QString::fromLatin1(ende))) << befund.toStdString();
    }
}

class Textbreite : public ProgrammFenster
{
protected:
    static QStringList messen(forms::Form *f, const QString &name)
    {
        return textbreite::befunde(f, name);
    }

    using Fensterliste = std::vector<std::pair<QString, std::function<forms::Form *()>>>;

    // Every registered window and the windows the program shows without a menu entry, each
    // with how it is loaded.
    static Fensterliste alle_fenster(Start_Form *haupt)
    {
        Fensterliste fenster;
        for (const QString &name : shell::registrierte_modulfenster()) {
            fenster.emplace_back(name, [name] {
                vorbereiten(name);
                forms::Form *f = shell::modulfenster_laden(name);
                if (f)
                    f->Show();
                return f;
            });
        }
        const std::vector<WeiteresFenster> weitere = {
            {"Start_Form",
             [haupt] {
                 return static_cast<forms::Form *>(haupt);
             }},
            {"frmLogin_Mandant",
             [] {
                 vorbereiten(QStringLiteral("frmLogin_Mandant"));
                 return static_cast<forms::Form *>(forms::instance<frmLogin_Mandant>());
             }},
            {"Datenquellen_Wahl",
             [] {
                 return static_cast<forms::Form *>(forms::instance<Datenquellen_Wahl>());
             }},
            {"Hinweis_fenster",
             [] {
                 auto *h = forms::instance<Hinweis_fenster>();
                 h->Meldung = QStringLiteral("Bitte warten. Die Datenbank wird geprüft.");
                 h->Show();
                 return static_cast<forms::Form *>(h);
             }},
            {"Support_nachricht_hinweis",
             [] {
                 return static_cast<forms::Form *>(forms::instance<Support_nachricht_hinweis>());
             }},
            {"Kasse_Zahlung",
             [] {
                 return static_cast<forms::Form *>(forms::instance<Kasse_Zahlung>());
             }},
            {"Kredit_suche",
             [] {
                 return static_cast<forms::Form *>(forms::instance<Kredit_suche>());
             }},
            // The page choice of the invoice manager's serial print.
            {"Seriendruck_Seitenauswahl",
             [] {
                 return static_cast<forms::Form *>(forms::instance<Seriendruck_Seitenauswahl>());
             }},
            // The payment booking of the payments window.
            {"Zahlungseingang_buchen",
             [] {
                 return static_cast<forms::Form *>(forms::instance<Zahlungseingang_buchen>());
             }},
            // The payment question of a quote's or order's conversion.
            {"angebotauftraege_zahlung",
             [] {
                 return static_cast<forms::Form *>(forms::instance<angebotauftraege_zahlung>());
             }},
            // The payment question of an invoice made from delivery notes paid differently.
            {"Lieferscheinverwaltung_zahlung",
             [] {
                 auto *f = forms::instance<Lieferscheinverwaltung_zahlung>();
                 belege::Zahlungslage lage;
                 lage.lieferscheine = {{1,
                                        QStringLiteral("GEBUCHT"),
                                        QStringLiteral("Überweisung"),
                                        text::Currency::fromTenThousandths(12345678900),
                                        {}},
                                       {2,
                                        QStringLiteral("OFFEN"),
                                        QStringLiteral("Kreditkarte"),
                                        text::Currency::fromTenThousandths(98765432100),
                                        {}}};
                 f->vorbereiten(lage, QStringLiteral("GEBUCHT"));
                 return static_cast<forms::Form *>(f);
             }},
        };
        for (const WeiteresFenster &w : weitere) {
            if (!shell::modulfenster_registriert(QString::fromLatin1(w.name)))
                fenster.emplace_back(QString::fromLatin1(w.name), w.laden);
        }

        return fenster;
    }
};

// No label, button, check box or option button holds text wider than its box with the
// program's font; no combo box shows a control name; no grid title is cut; every date box reads
// dd.MM.yyyy. Every registered
// window and the windows the program shows without a menu entry, all tab pages included.
TEST_F(Textbreite, TextePassenInIhreFelder)
{
    forms::ModalHookGuard hook([](forms::Form &f) { f.Hide(); });
    Start_Form *haupt = starten();
    ASSERT_TRUE(dialoge.verify());

    QStringList fehler;
    for (const auto &[name, laden] : alle_fenster(haupt)) {
        SCOPED_TRACE(name.toStdString());
        forms::Form *f = laden();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isLoaded()) << "unloaded itself while loading";
        fehler << messen(f, name);
        if (f != haupt)
            module_schliessen();
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " Befunde:\n"
                                  << fehler.join(u'\n').toStdString();
    EXPECT_TRUE(dialoge.verify());
}

// Windows opened one after another in the same main window, as from the menu: each after the
// largest one and after the invoice list, whose frames reach beyond the main window's room, so
// that it scrolls. Every label that shows a figure shows a wide one of its kind ("65623",
// "1.234.567,89 €"), and no label's or button's text is cut by its window or by a panel its
// window's resize rule made narrower.
TEST_F(Textbreite, FensterNachEinanderZeigenIhreZahlenGanz)
{
    forms::ModalHookGuard hook([](forms::Form &f) { f.Hide(); });
    Start_Form *haupt = starten();
    ASSERT_TRUE(dialoge.verify());
    Fensterliste fenster = alle_fenster(haupt);
    std::erase_if(fenster, [haupt](const auto &f) { return f.first == haupt->formName(); });

    // The largest frame among the windows in the main window.
    QString groesstes;
    qint64 flaeche = 0;
    for (const auto &[name, laden] : fenster) {
        forms::Form *f = laden();
        ASSERT_NE(f, nullptr) << name.toStdString();
        if (f->container() != f) {
            const QSize g = f->container()->size();
            if (qint64(g.width()) * g.height() > flaeche) {
                flaeche = qint64(g.width()) * g.height();
                groesstes = name;
            }
        }
        module_schliessen();
    }
    const QString rechnungen = QStringLiteral("Rechnungsverwaltung");
    QStringList vorgaenger = {rechnungen};
    if (!groesstes.isEmpty() && groesstes != rechnungen)
        vorgaenger << groesstes;
    const auto laden_nach_name = [&fenster](const QString &name) -> forms::Form * {
        for (const auto &[n, laden] : fenster)
            if (n == name)
                return laden();
        return nullptr;
    };

    const auto durchgang = [&](const QString &wie) {
        QStringList fehler;
        for (const QString &vorher : vorgaenger) {
            for (const auto &[name, laden] : fenster) {
                if (name == vorher)
                    continue;
                SCOPED_TRACE(
                    QString(wie + QStringLiteral(": ") + vorher + QStringLiteral(", dann ") + name)
                        .toStdString());
                forms::Form *erstes = laden_nach_name(vorher);
                ASSERT_NE(erstes, nullptr);
                forms::Form *f = laden();
                ASSERT_NE(f, nullptr);
                ASSERT_TRUE(f->isLoaded()) << "unloaded itself while loading";
                textbreite::breite_zahlen_einsetzen(f);
                fehler << messen(f, name + QStringLiteral(" nach ") + vorher);
                module_schliessen();
            }
        }
        EXPECT_TRUE(fehler.isEmpty()) << wie.toStdString() << ": " << fehler.size() << " Befunde:\n"
                                      << fehler.join(u'\n').toStdString();
    };
    durchgang(QStringLiteral("Hauptfenster %1x%2").arg(haupt->width()).arg(haupt->height()));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
