#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundenexport_knoepfe.h"
#include "main/customers/kundenliste_fenster.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/customers/kundentest.h"

#include <QPushButton>
#include <QTest>
#include <utility>

using namespace kunden;

namespace {

// The customer window's list tab on four customers, opened as its menu entry opens it.
template<typename Art> class KundenlisteFenster : public kundentest::Kundendatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        kundentest::Kundendatenbank<Art>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        ASSERT_TRUE(kundentest::tabellen_anlegen(
            {QStringLiteral("Rechnung"), QStringLiteral("Lieferschein")}));
        KundenverwaltungUmgebung u;
        u.bediener_name = [] {
            return QStringLiteral("Anna");
        };
        kundenverwaltung_umgebung_setzen(std::move(u));
        // Name, Ku_NR, Ort, Kreditkarte_Nr
        const QVariantList zeilen[] = {
            {"Meier", 1001, "Köln", "4111 1111 1111 1234"},
            {"Bäcker", 1002, "Aachen", QVariant()},
            {"Zander", 1003, "Bonn", "98"},
            {"Müller", 1004, "Dresden", QVariant()},
        };
        for (const QVariantList &z : zeilen) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Kunden (Name, Ku_NR, Ort, Kreditkarte_Nr) VALUES (?, "
                               "?, ?, ?)"),
                z);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            ids << Public::Datenbank_Abfrage(
                       QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ?"), {z.at(1)})
                       .toLongLong();
        }
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Kundenverwaltung>())
            forms::instance<Kundenverwaltung>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kundenverwaltung_umgebung_setzen({});
        kundenliste_umgebung_setzen({});
        kundentest::Kundendatenbank<Art>::TearDown();
    }

    // IDs of the listed customers by name: Bäcker, Meier, Müller, Zander.
    QVector<qint64> nach_name() const { return {ids[1], ids[0], ids[3], ids[2]}; }

    QVector<qint64> ids; // Meier, Bäcker, Zander, Müller
    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(KundenlisteFenster, Datenbankarten, Artname);

// Opening lists every customer by name and shows the first; the shown customer follows the
// list's row, the record buttons and a search typed into the search box.
TYPED_TEST(KundenlisteFenster, ListeFolgtZeileKnoepfenUndSuchwort)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    ASSERT_NE(f->liste, nullptr);
    EXPECT_EQ(f->liste->gelistete_ids(), this->nach_name());
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("4 Datensätze"));
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[1]));
    EXPECT_EQ(f->Kundenname->text(), QStringLiteral("Bäcker"));
    EXPECT_EQ(f->grdDataGrid->model()->columnCount(), 13);

    f->grdDataGrid->setCurrentIndex(f->grdDataGrid->model()->index(2, 3));
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[3]));
    f->Command_weiter->click();
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[2]));
    f->Command_zurueck->click();
    f->Command_zurueck->click();
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[0]));

    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Name"));
    f->txt_Suchstring->setText(QStringLiteral("mü"));
    EXPECT_EQ(f->liste->gelistete_ids(), QVector<qint64>({this->ids[3]}));
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[3]));

    // Nothing found: no customer shown, edit and delete off.
    f->txt_Suchstring->setText(QStringLiteral("xyz"));
    EXPECT_TRUE(f->liste->gelistete_ids().isEmpty());
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("0 Datensätze"));
    EXPECT_EQ(f->ID_Nummer->text(), QStringLiteral("0000"));
    EXPECT_FALSE(f->cmd_bearbeite_DS->isEnabled());
    EXPECT_FALSE(f->cmd_loesche_DS->isEnabled());
    this->dialoge.expectMessage(nicht_markiert_text, forms::vbOK, nicht_markiert_titel);
    Q_EMIT f->grdDataGrid->DblClick();
    EXPECT_TRUE(this->dialoge.verify());
}

// A text that arrives while the search of the text before runs (a scanner types faster than
// the list answers) is searched when that search ends: the list and the selection the commands
// use end on what the box says.
TYPED_TEST(KundenlisteFenster, TextWaehrendDerSucheWirdDanachGesucht)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Ku_Nr"));
    QString nachgeschoben;
    KundenverwaltungUmgebung u;
    // Read by each search while it runs: the next text arrives there.
    u.bediener_name = [&] {
        if (!nachgeschoben.isEmpty())
            f->txt_Suchstring->setText(std::exchange(nachgeschoben, QString()));
        return QStringLiteral("Anna");
    };
    kundenverwaltung_umgebung_setzen(std::move(u));

    nachgeschoben = QStringLiteral("1003");
    f->txt_Suchstring->setText(QStringLiteral("100"));
    EXPECT_EQ(f->txt_Suchstring->text(), QStringLiteral("1003"));
    EXPECT_EQ(f->liste->gelistete_ids(), QVector<qint64>({this->ids[2]}));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1 Datensätze"));
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[2]));
    EXPECT_EQ(kunden::gelistete_ids(f->liste->auswahl().auswahl({QStringLiteral("ID")}).oeffnen()),
              QVector<qint64>({this->ids[2]}));

    EXPECT_TRUE(this->dialoge.verify());
}

// The buttons beside the view tabs take a click where they are drawn: no other control of the
// list tab lies over them.
TYPED_TEST(KundenlisteFenster, KnoepfeNebenDenAnsichtenSindNichtVerdeckt)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    const auto knoepfe = f->listenknoepfe->findChildren<QPushButton *>();
    ASSERT_FALSE(knoepfe.isEmpty());
    for (QPushButton *knopf : knoepfe) {
        const QPoint mitte = knopf->mapTo(f->Frame_Liste, knopf->rect().center());
        EXPECT_EQ(f->Frame_Liste->childAt(mitte), knopf) << knopf->objectName().toStdString();
    }
}

// With searches on Return only, typing does not search and Return does; a filter box searches
// on any key with the default setting.
TYPED_TEST(KundenlisteFenster, SuchenBeimTippenOderMitReturn)
{
    Kundenlistenumgebung u;
    u.suche_nach_return = [] {
        return 1;
    };
    kundenliste_umgebung_setzen(u);
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Ort"));
    f->txt_Suchstring->setText(QStringLiteral("bonn"));
    EXPECT_EQ(f->liste->gelistete_ids().size(), 4);
    QTest::keyClick(f->txt_Suchstring, Qt::Key_Return);
    EXPECT_EQ(f->liste->gelistete_ids(), QVector<qint64>({this->ids[2]}));

    kundenliste_umgebung_setzen({});
    f->txt_Suchstring->clear();
    QLineEdit *ort = f->liste->txt_suchfeld(10); // over column 10, Ort
    ort->setText(QStringLiteral("ln"));
    EXPECT_EQ(f->liste->gelistete_ids().size(), 4); // no key released yet
    QTest::keyRelease(ort, Qt::Key_N);
    EXPECT_EQ(f->liste->gelistete_ids(), QVector<qint64>({this->ids[0]}));
    EXPECT_EQ(f->liste->steuerung.txt_suchfeld.value(10), QStringLiteral("ln"));
}

// A view switch empties the boxes of the view left and lists the new view's columns; a card
// number shows masked in the grid; a header click sorts and every further click flips.
TYPED_TEST(KundenlisteFenster, AnsichtSortierungUndMaskierteKarte)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    f->liste->txt_suchfeld(10)->setText(QStringLiteral("o"));
    f->liste->SSTab1_Ansicht->setCurrentIndex(4);
    EXPECT_EQ(f->liste->LETZTE_SPALTE, 11);
    EXPECT_EQ(f->grdDataGrid->model()->columnCount(), 12);
    for (int i : f->liste->txt_suchfeld.indices())
        EXPECT_TRUE(f->liste->txt_suchfeld(i)->text().isEmpty()) << i;
    EXPECT_EQ(f->liste->gelistete_ids(), this->nach_name());
    QAbstractItemModel *m = f->grdDataGrid->model();
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Kreditkarte_Nr"));
    QStringList karten;
    for (int r = 0; r < m->rowCount(); ++r)
        karten << m->data(m->index(r, 3)).toString();
    EXPECT_EQ(lesbar(karten), lesbar(QStringList({"", "****1234", "", "****"})));

    // Sorted by the card column (masked), then the other way round.
    Q_EMIT f->grdDataGrid->HeadClick(3);
    EXPECT_EQ(f->liste->steuerung.SORTIER_RICHTUNG, QStringLiteral("vorwärts"));
    EXPECT_EQ(f->liste->gelistete_ids().mid(2),
              QVector<qint64>({this->ids[2], this->ids[0]})); // "****", "****1234"
    Q_EMIT f->grdDataGrid->HeadClick(2);
    EXPECT_EQ(f->liste->gelistete_ids(),
              QVector<qint64>({this->ids[2], this->ids[3], this->ids[0], this->ids[1]}));
    EXPECT_TRUE(this->dialoge.verify());
}

// A customer handed over by another window is the list, and the commands on the list get
// exactly its ID; the next search builds its own query again.
TYPED_TEST(KundenlisteFenster, UebergebenerKundeIstDieListe)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    f->erweiterte_suche({this->ids[2]});
    EXPECT_EQ(f->gelistete_ids(), QVector<qint64>({this->ids[2]}));
    EXPECT_EQ(f->ID_Nummer->text(), QString::number(this->ids[2]));
    EXPECT_EQ(f->liste->auswahl(), kunde_nach_id(this->ids[2], artikel::aktuelle_datenbankart()));
    EXPECT_TRUE(f->ERWEITERTE_SUCHE_IDS.isEmpty());
    f->liste->suche_start();
    EXPECT_EQ(f->gelistete_ids(), this->nach_name());
}

// The Delete key in the grid is the delete command's and never reaches the grid.
TYPED_TEST(KundenlisteFenster, EntfImRasterFragtNachDemLoeschen)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    this->dialoge.expectMessage(loeschen_frage, forms::vbNo, loeschen_titel);
    int taste = 46;
    Q_EMIT f->grdDataGrid->KeyDown(taste, 0);
    EXPECT_EQ(taste, 0);
    int andere = 65;
    Q_EMIT f->grdDataGrid->KeyDown(andere, 0);
    EXPECT_EQ(andere, 65);
    EXPECT_TRUE(this->dialoge.verify());
    EXPECT_EQ(f->liste->gelistete_ids().size(), 4);
}

// The wheel moves the scroll bar only after a click on a listed row, and stops at its ends.
TYPED_TEST(KundenlisteFenster, MausradErstNachKlickInsRaster)
{
    Kundenverwaltung *f = kundenverwaltung_oeffnen();
    QScrollBar *balken = f->VScroll_grid;
    balken->setValue(1);
    f->liste->Msg_Before(-120); // called by the hook only once the grid was clicked
    EXPECT_EQ(balken->value(), 2);
    f->liste->Msg_Before(120);
    f->liste->Msg_Before(120);
    EXPECT_EQ(balken->value(), 1);
    EXPECT_EQ(f->liste->MAUSRAD_RICHTUNG, 120);
    EXPECT_TRUE(f->liste->MAUSRAD_ZIEL.isEmpty());
    QTest::mousePress(f->grdDataGrid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->liste->MAUSRAD_ZIEL, QStringLiteral("grid"));
}

} // namespace
