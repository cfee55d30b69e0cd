/*
 * Checks the form helpers in two ways: pure calculations (proportions, key filtering, picture
 * corner points) run through tables of inputs and expected results, and the functions that act on
 * widgets run against real Qt widgets with sent keys, mouse events and clipboard contents. Layout
 * tests fix the geometry first, call the helper, then read the widgets' positions back. Clipboard,
 * pointer, active window and the help icon flag are shared by the whole process, so a test that
 * depends on one of them sets it beforehand. The picture tests get a fresh temporary folder each
 * and judge files by their bytes, not their names.
 */
#include "main/core/formhilfen.h"
#include "tests/main/core/temp_programmordner.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// ---- FormResize

TEST(FormResize, AnteileFolgenDerInnenflaeche)
{
    // One control rectangle inside a window of size innenVorher, and the rectangle expected once
    // the window has size innenNachher.
    struct Fall
    {
        QRect vorher;
        QSize innenVorher;
        QSize innenNachher;
        QRect nachher;
    };
    // Horizontal values scale with the width and vertical ones with the height, independently.
    // First row: x 40 of 400 is a tenth, so 80 of 800; y 30 of 300 gives 60 of 600. In the fourth
    // row only the width changes, so y 10 and height 7 stay.
    const Fall faelle[] = {
        {{40, 30, 100, 20}, {400, 300}, {800, 600}, {80, 60, 200, 40}},
        {{40, 30, 100, 20}, {400, 300}, {200, 150}, {20, 15, 50, 10}},
        {{40, 30, 100, 20}, {400, 300}, {400, 300}, {40, 30, 100, 20}},
        {{33, 10, 67, 7}, {300, 90}, {450, 90}, {50, 10, 101, 7}}, // 49.5 and 100.5 round up
        {{0, 0, 400, 300}, {400, 300}, {1000, 700}, {0, 0, 1000, 700}},
    };
    for (const Fall &fall : faelle) {
        // The share is taken once from the old size and applied separately, which lets a form be
        // resized repeatedly from the same starting values without adding up rounding errors.
        const auto anteil = FormResize::anteil_erfassen(fall.vorher, fall.innenVorher);
        EXPECT_EQ(FormResize::anteil_anwenden(anteil, fall.innenNachher), fall.nachher)
            << fall.innenNachher.width() << "x" << fall.innenNachher.height();
    }
}

// A 400 x 300 window with one control for each case that resizing treats differently: a plain one,
// a frame, a child inside the frame, one of fixed height and one without an object name.
class FormResizeFenster : public ::testing::Test
{
protected:
    FormResizeFenster()
    {
        // Only the starting size is set here. Each test calls setForm itself, because that call
        // takes the present geometry as the reference.
        fenster.resize(400, 300);
        text->setObjectName(QStringLiteral("txt_Name"));
        text->setGeometry(40, 30, 100, 20);
        rahmen->setObjectName(QStringLiteral("Frame1"));
        rahmen->setGeometry(200, 100, 150, 100);
        imRahmen->setObjectName(QStringLiteral("Check1"));
        // Relative to the frame, not to the window, so its expected values must be scaled from
        // 10,20.
        imRahmen->setGeometry(10, 20, 50, 20);
        liste->setObjectName(QStringLiteral("Combo_Art"));
        liste->setGeometry(40, 200, 100, 24);
        // Minimum and maximum height both become 24, so Qt cuts a requested height of 48 back to
        // 24 while position and width still change.
        liste->setFixedHeight(24);
        ohneName->setGeometry(5, 5, 10, 10);
    }

    // Must stay the first member: the pointers below are initialised in order of declaration and
    // take it as parent. It also owns them and deletes them with itself, so the fixture has no
    // deletes.
    QWidget fenster;
    QLineEdit *text = new QLineEdit(&fenster);
    QGroupBox *rahmen = new QGroupBox(&fenster);
    // Needs rahmen to be set already, so it has to be declared after it.
    QLineEdit *imRahmen = new QLineEdit(rahmen);
    QComboBox *liste = new QComboBox(&fenster);
    QWidget *ohneName = new QWidget(&fenster);
};

TEST_F(FormResizeFenster, DoppelteFlaecheVerdoppeltJedesSteuerelement)
{
    FormResize groesse;
    // Has to come before the window's resize: the shares are measured against 400 x 300, and a
    // later binding would take 800 x 600 as the starting size.
    groesse.setForm(&fenster);
    fenster.resize(800, 600);
    // Nothing here follows the window by itself; the controls move when Resize is called.
    groesse.Resize();

    EXPECT_EQ(text->geometry(), QRect(80, 60, 200, 40));
    EXPECT_EQ(rahmen->geometry(), QRect(400, 200, 300, 200));
    EXPECT_EQ(imRahmen->geometry(), QRect(20, 40, 100, 40)) << "twice its offset in the frame";
    EXPECT_EQ(liste->geometry(), QRect(80, 400, 200, 24)) << "fixed height kept, still moved";
    EXPECT_EQ(ohneName->geometry(), QRect(5, 5, 10, 10)) << "unnamed helpers are not controls";
}

TEST_F(FormResizeFenster, OhneBindungAendertResizeNichts)
{
    // setForm is left out on purpose: without a bound form Resize must do nothing, and the count
    // of captured controls is 0.
    FormResize groesse;
    fenster.resize(800, 600);
    groesse.Resize();
    EXPECT_EQ(text->geometry(), QRect(40, 30, 100, 20));
    EXPECT_EQ(groesse.anzahl(), 0);
}

TEST_F(FormResizeFenster, EinEntferntesSteuerelementWirdUebersprungen)
{
    FormResize groesse;
    groesse.setForm(&fenster);
    // Deleting a child also takes it off its parent's list, so the window does not delete it
    // again. The captured entry for it remains, and Resize must notice that the widget is gone
    // instead of using its old address.
    delete imRahmen;
    fenster.resize(800, 600);
    groesse.Resize();
    EXPECT_EQ(text->geometry(), QRect(80, 60, 200, 40));
}

// ---- number boxes

TEST(Zahleneingabe, TastenTabelle)
{
    using Check_Textformat::zahlentaste_pruefen;
    // A key pressed at a caret position in a text, and the character that should arrive in its
    // place.
    struct Fall
    {
        const char *text;
        int caret;
        int taste;
        // Whether a minus sign is allowed at all; even then it passes only with the caret at
        // position 0.
        bool minus;
        // Empty means whole numbers. With one character, point and comma both type that character,
        // once per text. With ",." each types itself, and only the comma is limited to one.
        const char *trenner;
        // The character to insert, which can differ from the key pressed; 0 means the key is
        // swallowed.
        int ergebnis;
    };
    // Control keys such as Backspace and Return must pass in each mode, or the box could not be
    // edited. The last two rows show that only the digits 0 to 9 count, not other characters that
    // Unicode treats as numeric.
    const Fall faelle[] = {
        {"", 0, '7', true, ".", '7'},
        {"12", 2, '.', true, ".", '.'},
        {"12", 2, ',', true, ".", '.'}, // a comma types the separator
        {"1.2", 3, '.', true, ".", 0}, // one separator only
        {"1.2", 3, ',', true, ".", 0},
        {"1.2", 1, '.', true, ".", 0}, // anywhere in the text
        {"12", 2, '.', true, ",", ','}, // a point types a comma separator
        // German: the comma is the decimal sign, once; points group as typed.
        {"12", 2, ',', true, ",.", ','},
        {"1", 1, '.', true, ",.", '.'},
        {"1.234", 5, '.', true, ",.", '.'},
        {"1.234,5", 7, ',', true, ",.", 0},
        {"12", 2, ';', true, ",.", 0},
        {"12", 2, ',', false, "", 0}, // whole numbers: no separator
        {"12", 2, '.', false, "", 0},
        {"12", 2, '5', false, "", '5'},
        {"", 0, '-', true, ".", '-'},
        {"-5", 0, '-', true, ".", '-'}, // a second minus at 0 passes too
        {"5", 1, '-', true, ".", 0},
        {"", 0, '-', false, ".", 0},
        {"12", 2, 8, false, "", 8}, // Backspace
        {"12", 2, 13, false, ".", 13}, // Return
        {"12", 2, 'a', true, ".", 0},
        {"12", 2, ' ', true, ".", 0},
        {"12", 2, 0x00BD, true, ".", 0}, // one half
        {"12", 2, 0x0663, true, ".", 0}, // Arabic-Indic three
    };
    for (const Fall &fall : faelle) {
        EXPECT_EQ(zahlentaste_pruefen(QString::fromUtf8(fall.text), fall.caret, fall.taste,
                                      fall.minus, QString::fromLatin1(fall.trenner)),
                  fall.ergebnis)
            << fall.text << " key " << fall.taste << " separator '" << fall.trenner << "'";
    }
}

TEST(Zahleneingabe, EingefuegterTextTabelle)
{
    using Check_Textformat::eingefuegten_text_pruefen;
    // A pasted string together with the text and caret it meets, and what is left of it to insert.
    struct Fall
    {
        const char *text;
        int caret;
        const char *eingefuegt;
        bool minus;
        const char *trenner;
        const char *ergebnis;
    };
    // Characters are judged from left to right as if typed. "12a,5-3" with separator ".": 1 and 2
    // pass, a drops out, the comma becomes a point, 5 passes, the minus is no longer at the start,
    // 3 passes: "12.53". In "1.234,56" with ",", the point already takes the one separator as a
    // comma, so the real comma is dropped: "1,23456".
    const Fall faelle[] = {
        {"", 0, "12a,5-3", true, ".", "12.53"},
        {"", 0, "-12,50 €", true, ".", "-12.50"},
        {"1.5", 3, "2.7", true, ".", "27"}, // the text has its separator already
        {"", 0, "1.234,56", true, ",", "1,23456"},
        {"", 0, "Preis: 1.299,90 EUR", true, ",.", "1.299,90"},
        {"7,5", 3, "1.2,3", true, ",.", "1.23"}, // the text has its comma already
        {"", 0, "-7", false, "", "7"},
        {"5", 1, "-7", true, ".", "7"}, // minus only at the start
        {"", 0, "1\r\n2\t3\b", false, "", "123"},
        {"", 0, "DROP TABLE", true, ".", ""},
    };
    // The result holds only the cleaned insertion, never the text already in the box: "1.5" with
    // "2.7" pasted gives "27".
    for (const Fall &fall : faelle) {
        EXPECT_EQ(eingefuegten_text_pruefen(QString::fromUtf8(fall.text), fall.caret,
                                            QString::fromUtf8(fall.eingefuegt), fall.minus,
                                            QString::fromLatin1(fall.trenner)),
                  QString::fromUtf8(fall.ergebnis))
            << fall.eingefuegt;
    }
}

TEST(Zahleneingabe, FilterAmFeldFuerGetippteUndEingefuegteZeichen)
{
    QLineEdit box;
    // From here on the box filters what the user enters; minus is allowed and the separator is a
    // point.
    Check_Textformat::zahlenfilter_setzen(&box, true, QStringLiteral("."));

    // Key by key: the x is swallowed, the first comma becomes a point, and the second is refused
    // because the text already has its separator.
    QTest::keyClicks(&box, QStringLiteral("-1x2,5,"));
    EXPECT_EQ(box.text(), "-12.5");
    // Backspace must get through the filter. The separator left at the end is accepted as an
    // unfinished entry.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "-12.");

    // The box must be empty here, since a separator left from the typing above would make the
    // filter drop the pasted one too.
    box.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Preis: 1.299,90 EUR"));
    // Sent as a key combination instead of calling paste(), so that the filter sees it the way it
    // sees a user's paste. The point of "1.299,90" is kept and its comma dropped, which gives
    // "1.29990".
    QTest::keySequence(&box, QKeySequence::Paste);
    EXPECT_EQ(box.text(), "1.29990");

    box.setText(QStringLiteral("999"));
    // The selection covers the whole text; the cleaned "42" has to take its place and not be added
    // to "999".
    box.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("4a2"));
    QTest::keySequence(&box, QKeySequence::Paste);
    EXPECT_EQ(box.text(), "42") << "pasting over a selection replaces it";
    // Text dragged in with the mouse would arrive without a key press or a paste, so the box takes
    // no drops.
    EXPECT_FALSE(box.acceptDrops());

    // The filter reroutes the context menu's entry wired to paste(): there must be one.
    std::unique_ptr<QMenu> menue(box.createStandardContextMenu());
    // createStandardContextMenu leaves ownership of the menu to the caller, hence the unique_ptr;
    // the actions belong to the menu.
    const QList<QAction *> eintraege = menue->actions();
    // The predicate has a side effect: it removes the connection it finds. That does not matter,
    // because the menu is thrown away at the end of the test.
    EXPECT_EQ(std::count_if(eintraege.begin(), eintraege.end(),
                            [&box](QAction *a) {
                                // disconnect returns true only if such a connection existed, so it
                                // serves as the test for "this entry calls paste()".
                                return QObject::disconnect(a, SIGNAL(triggered()), &box,
                                                           SLOT(paste()));
                            }),
              1);
}

TEST(Zahleneingabe, TextAusDemProgrammBleibtUnberuehrt)
{
    // The filter is set for whole numbers without a minus, the strictest setting, and still a text
    // set by the program with comma, space and currency sign stays as it is. Stored values can
    // thus be shown unchanged.
    QLineEdit box;
    Check_Textformat::zahlenfilter_setzen(&box, false, QString());
    box.setText(QStringLiteral("12,50 €"));
    EXPECT_EQ(box.text(), "12,50 €");
}

// ---- Enter as Tab

TEST(EnterAlsTab, ReturnSpringtZumNaechstenFeld)
{
    QWidget fenster;
    auto *erstes = new QLineEdit(&fenster);
    auto *zweites = new QLineEdit(&fenster);
    // Keyboard focus needs a window that is shown and active; without these two calls the
    // assertion on hasFocus() below would stop the test.
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    erstes->setFocus();
    ASSERT_TRUE(erstes->hasFocus());

    // A key code other than 13 must leave the focus where it is.
    Public::enter_als_tab(65);
    EXPECT_TRUE(erstes->hasFocus());
    Public::enter_als_tab(13);
    EXPECT_TRUE(zweites->hasFocus());
    // Return moves on without leaving a character in the field it came from.
    EXPECT_TRUE(erstes->text().isEmpty());
}

// ---- windows and pictures

// A control handed to the drag keeps its grip point under the pointer, stays inside its
// container, and stops following at the release.
TEST(FensterZiehen, KontrolleFolgtDerMausImBehaelter)
{
    QWidget behaelter;
    behaelter.resize(400, 300);
    auto *panel = new QWidget(&behaelter);
    // The size matters for the limits below: in a container of 400 x 300 an 80 x 40 panel can go
    // no further than 320,260.
    panel->setGeometry(100, 50, 80, 40);
    new QLabel(QStringLiteral("Beschriftung"), panel); // children do not count as a drag running
    behaelter.show();

    // Builds a mouse event from a global position. The local position is worked out anew each
    // time, because the panel has moved since the last event.
    auto bewegen = [&](QEvent::Type art, QPoint global) {
        // At a release the button is named as the cause but no longer counts as held, so the set
        // of pressed buttons is empty.
        QMouseEvent e(
            art, panel->mapFromGlobal(global), panel->mapFromGlobal(global), global, Qt::LeftButton,
            art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the position can be checked directly after the call
        // without running an event loop.
        QCoreApplication::sendEvent(panel, &e);
    };
    const QPoint griff = behaelter.mapToGlobal(QPoint(110, 60)); // 10,10 inside the panel
    // fenster_ziehen gets only the control and no point, so the pointer must already be at the
    // grip when it is called.
    QCursor::setPos(griff);
    Public::fenster_ziehen(panel);
    Public::fenster_ziehen(panel); // a second hand-over while dragging changes nothing

    struct Schritt
    {
        QPoint maus, panel;
    };
    // The panel's corner is the pointer less the grip of 10,10: 200,100 gives 190,90. At 5,5 that
    // would be -5,-5 and is held at 0,0; at 395,295 it would be 385,285 and is held at 320,260.
    const Schritt schritte[] = {
        {{200, 100}, {190, 90}},
        {{5, 5}, {0, 0}}, // kept inside at the top left
        {{395, 295}, {320, 260}}, // and at the bottom right
    };
    for (const Schritt &s : schritte) {
        bewegen(QEvent::MouseMove, behaelter.mapToGlobal(s.maus));
        EXPECT_EQ(panel->pos(), s.panel) << s.maus.x() << "," << s.maus.y();
    }
    bewegen(QEvent::MouseButtonRelease, behaelter.mapToGlobal(QPoint(395, 295)));
    // Objects given to deleteLater() normally go when the event loop runs, and none runs here.
    // This carries out such deletions now, so the next move meets the state a running program
    // would have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A move after the release, to a spot that would put the panel at 190,90 if it were still
    // being dragged.
    bewegen(QEvent::MouseMove, behaelter.mapToGlobal(QPoint(200, 100)));
    EXPECT_EQ(panel->pos(), QPoint(320, 260));
}

TEST(RundeEcken, RadiusNullGibtEckigeRegion)
{
    // For the region helper radius 0 means square corners, unlike form_runde_ecken at the end of
    // this test.
    const QSize groesse(100, 60);
    EXPECT_EQ(Public::runde_region(groesse, 0), QRegion(0, 0, 100, 60));
    const QRegion rund = Public::runde_region(groesse, 10);
    // Opposite corner pixels are cut off, while the centre and the middle of the top edge stay
    // inside: only the corners are rounded.
    EXPECT_FALSE(rund.contains(QPoint(0, 0)));
    EXPECT_FALSE(rund.contains(QPoint(99, 59)));
    EXPECT_TRUE(rund.contains(QPoint(50, 30)));
    EXPECT_TRUE(rund.contains(QPoint(50, 0)));

    QWidget fenster;
    fenster.resize(groesse);
    Public::form_runde_ecken(&fenster, 0);
    // Comparing with the region for radius 10 proves both that the mask was set and that the 0 was
    // replaced.
    EXPECT_EQ(fenster.mask(), rund) << "radius 0 means 10 for windows";
}

TEST(BildDrehen, EckpunkteTabelle)
{
    // Source size, target size, four angles in degrees, and where three corners of the source land
    // in the target: top left, top right and bottom left. The fourth follows from them, since the
    // picture stays a parallelogram.
    struct Fall
    {
        QSize quelle;
        QSize ziel;
        // As the rows show, a turns clockwise, b enlarges by its tangent (45 gives exactly 1) and
        // d shrinks the height by its cosine. c is 0 in every row.
        int a, b, c, d;
        std::array<QPoint, 3> punkte;
    };
    // The picture is centred in the target. First row: half of 100 x 50 around 50,50 gives 0,25 as
    // top left. A quarter turn takes that corner's offset -50,-25 to 25,-50, hence 75,0. With 46
    // degrees the half width becomes about 51.8, so the left edge lies at -1.8, rounded to -2.
    const Fall faelle[] = {
        {{100, 50}, {100, 100}, 0, 45, 0, 0, {QPoint(0, 25), QPoint(100, 25), QPoint(0, 75)}},
        // a quarter turn clockwise, same size
        {{100, 50}, {100, 100}, 90, 45, 0, 0, {QPoint(75, 0), QPoint(75, 100), QPoint(25, 0)}},
        // tan 46 degrees enlarges by about 3.6 %
        {{100, 100}, {100, 100}, 0, 46, 0, 0, {QPoint(-2, -2), QPoint(102, -2), QPoint(-2, 102)}},
        // a vertical tilt of 60 degrees halves the height
        {{100, 100}, {100, 100}, 0, 45, 0, 60, {QPoint(0, 25), QPoint(100, 25), QPoint(0, 75)}},
    };
    for (const Fall &fall : faelle) {
        EXPECT_EQ(
            Public::bild_drehen_punkte(fall.quelle, fall.ziel, fall.a, fall.b, fall.c, fall.d),
            fall.punkte)
            << fall.a << "/" << fall.b << "/" << fall.d;
    }
}

TEST(BildDrehen, ZeichnetGedrehtInDasZiel)
{
    QImage quelle(100, 50, QImage::Format_RGB32);
    quelle.fill(Qt::red);
    QLabel quellBild;
    quellBild.setPixmap(QPixmap::fromImage(quelle));
    QLabel ziel;
    ziel.resize(100, 100);
    // After a quarter turn the 100 x 50 picture covers x 25 to 75 over the full height of the
    // target, so 50,5 lies inside and 5,50 outside.
    Public::bild_drehen(&quellBild, &ziel, 90, 45, 0, 0);

    const QImage ergebnis = ziel.pixmap().toImage();
    // An assertion that ends the test, because the pixel checks below are only meaningful in a
    // picture of this size.
    ASSERT_EQ(ergebnis.size(), QSize(100, 100));
    EXPECT_EQ(QColor(ergebnis.pixel(50, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(ergebnis.pixel(50, 5)), QColor(Qt::red)) << "now tall";
    EXPECT_NE(QColor(ergebnis.pixel(5, 50)), QColor(Qt::red)) << "and narrow";
    // The source label only supplies the picture; the helper hides it.
    EXPECT_TRUE(quellBild.isHidden());
}

// Gives each picture test its own temporary folder and a way to write small picture files whose
// name and real format can disagree.
class Bilddateien : public ::testing::Test
{
protected:
    // Writes a 20 x 10 picture and returns its path. The format is given explicitly and so
    // overrides the suffix: "b.jpg" can hold a PNG.
    QString bildSchreiben(const QString &name, const char *format)
    {
        QImage bild(20, 10, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        const QString pfad = ordner.datei(name);
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand
        // in a function that returns a path.
        EXPECT_TRUE(bild.save(pfad, format));
        return pfad;
    }
    static QByteArray inhalt(const QString &pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    TempProgrammordner ordner;
};

TEST_F(Bilddateien, KopieBehaeltDasFormatDerDatei)
{
    const QString jpeg = bildSchreiben(QStringLiteral("foto.jpg"), "JPEG");
    const QString png = bildSchreiben(QStringLiteral("scan.png"), "PNG");
    const QString ziel = ordner.datei(QStringLiteral("17.jpg"));

    ASSERT_TRUE(Public::bilddatei_kopieren(jpeg, ziel));
    // Equal bytes show that the file is copied as it is; decoding and saving it again would change
    // a JPEG's content.
    EXPECT_EQ(inhalt(ziel), inhalt(jpeg));
    EXPECT_EQ(QImageReader::imageFormat(ziel), "jpeg") << "not a bitmap under a .jpg name";

    ASSERT_TRUE(Public::bilddatei_kopieren(png, ziel)); // replaces the earlier copy
    // The target now holds PNG data under the name 17.jpg, which the label check below relies on.
    EXPECT_EQ(inhalt(ziel), inhalt(png));

    QLabel bild;
    EXPECT_TRUE(Public::bild_einpassen(&bild, ziel, false)) << "the content decides, not the name";
    // With the last argument false the label takes on the size of the picture instead of
    // stretching it.
    EXPECT_EQ(bild.size(), QSize(20, 10));
}

TEST_F(Bilddateien, KeinBildWirdNichtKopiert)
{
    // A valid picture already lies at the target, so a refused copy can be seen to leave it alone.
    const QString ziel = bildSchreiben(QStringLiteral("17.jpg"), "JPEG");
    const QByteArray vorher = inhalt(ziel);
    QFile text(ordner.datei(QStringLiteral("notiz.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    // Closed before the copy, so that the text is written to disk and not still in the buffer.
    text.close();

    EXPECT_FALSE(Public::bilddatei_kopieren(text.fileName(), ziel));
    // A source that does not exist is refused with false too, not with an exception.
    EXPECT_FALSE(Public::bilddatei_kopieren(ordner.datei(QStringLiteral("fehlt.jpg")), ziel));
    EXPECT_EQ(inhalt(ziel), vorher);
}

TEST_F(Bilddateien, SpeichernBehaeltDasFormatDerErsetztenDatei)
{
    // 10 x 20, the reverse of what bildSchreiben makes, so the size check at the end of the loop
    // tells a replaced file from an untouched one.
    QImage gedreht(10, 20, QImage::Format_RGB32);
    gedreht.fill(Qt::green);
    struct Fall
    {
        QString ziel;
        const char *vorhanden; // format of the file already there, nullptr for none
        QByteArray erwartet;
    };
    // If a file is already there, the format of its content is kept; otherwise the suffix decides,
    // and without a suffix it is PNG.
    const Fall faelle[] = {
        {QStringLiteral("a.jpg"), "JPEG", "jpeg"},
        {QStringLiteral("b.jpg"), "PNG", "png"}, // the picture's own format, whatever the name
        {QStringLiteral("c.jpg"), nullptr, "jpeg"},
        {QStringLiteral("d.bmp"), nullptr, "bmp"},
        {QStringLiteral("e"), nullptr, "png"},
    };
    for (const Fall &fall : faelle) {
        const QString pfad =
            fall.vorhanden ? bildSchreiben(fall.ziel, fall.vorhanden) : ordner.datei(fall.ziel);
        ASSERT_TRUE(Public::bild_speichern(gedreht, pfad)) << fall.ziel.toStdString();
        EXPECT_EQ(QImageReader::imageFormat(pfad), fall.erwartet) << fall.ziel.toStdString();
        EXPECT_EQ(QImage(pfad).size(), QSize(10, 20));
    }
}

TEST_F(Bilddateien, EinpassenGestrecktUndFehlendeDatei)
{
    const QString png = bildSchreiben(QStringLiteral("scan.png"), "PNG");
    QLabel bild;
    bild.resize(60, 40);
    ASSERT_TRUE(Public::bild_einpassen(&bild, png, true));
    // The picture of 20 x 10 fills the label's 60 x 40, so its proportions are not kept, and the
    // label's own size stays.
    EXPECT_EQ(bild.pixmap().size(), QSize(60, 40));
    EXPECT_EQ(bild.size(), QSize(60, 40));

    EXPECT_FALSE(Public::bild_einpassen(&bild, ordner.datei(QStringLiteral("fehlt.jpg")), true));
    // A failed load also takes the previous picture away, so the label does not go on showing the
    // wrong one.
    EXPECT_TRUE(bild.pixmap().isNull());
}

// ---- rich-text tool bar

TEST(RichtextFormatieren, FettUmschaltenUeberGemischteAuswahl)
{
    // Starts from a selection that is partly bold, because there the toggle has to choose a
    // direction.
    QTextEdit text;
    text.setPlainText(QStringLiteral("Hallo Welt"));
    QTextCursor cursor(text.document());
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(fett); // "Hallo" bold, " Welt" not
    // The first setPosition moves anchor and caret together, the second moves only the caret, so
    // the selection covers all ten characters.
    cursor.setPosition(0);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);

    QToolBar leiste;
    // Command n belongs to the action at index n - 1, which is why command 1 is checked at at(0)
    // and command 6 at at(5).
    for (int i = 1; i <= 7; ++i)
        leiste.addAction(QString::number(i));

    public2::richtext_formatieren(&text, &leiste, 1);
    // charFormat() describes the character before the cursor, so at position 10 it tells about the
    // last letter, which was not bold. The cursor stays valid and is read again after the second
    // call.
    QTextCursor ende(text.document());
    ende.setPosition(10);
    EXPECT_EQ(ende.charFormat().fontWeight(), QFont::Bold) << "the whole selection is bold";
    EXPECT_TRUE(leiste.actions().at(0)->isChecked());

    // Now the whole selection is bold, so the same command takes it away and unchecks its action.
    public2::richtext_formatieren(&text, &leiste, 1);
    EXPECT_NE(ende.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(leiste.actions().at(0)->isChecked());

    // Two alignments in a row: the second must replace the first and also uncheck its action,
    // since the three at index 4 to 6 exclude each other.
    public2::richtext_formatieren(&text, &leiste, 7);
    public2::richtext_formatieren(&text, &leiste, 6);
    EXPECT_EQ(text.alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(leiste.actions().at(4)->isChecked());
    EXPECT_TRUE(leiste.actions().at(5)->isChecked());
    EXPECT_FALSE(leiste.actions().at(6)->isChecked());
}

// ---- list windows

TEST(Suchfelder, StehenUeberDenSpalten)
{
    QWidget fenster;
    fenster.resize(800, 400);
    auto *raster = new QTableView(&fenster);
    raster->setGeometry(20, 60, 700, 300);
    QStandardItemModel modell(3, 5);
    modell.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"),
                                      QStringLiteral("Ort"), QStringLiteral("PLZ"),
                                      QStringLiteral("Tel")});
    // The view does not own the model, which lives on the stack and leaves the scope before the
    // window does.
    raster->setModel(&modell);
    raster->setColumnWidth(1, 150);
    forms::ControlArray<QLineEdit> felder(&fenster, QStringLiteral("txt_Filter"));
    // Box 0 is the template: its height and vertical position serve for the others, and it is
    // itself hidden.
    auto *vorlage = felder.add(0, new QLineEdit(&fenster));
    vorlage->setGeometry(0, 35, 50, 20);
    // Shown before the boxes are placed, so that the grid is laid out and isVisible() can become
    // true for its children.
    fenster.show();

    // Only box 0 exists at this point; boxes 1 to 3 are created by the call, each for the column
    // with its own number.
    public3::suchfelder_an_spalten_ausrichten(3, felder, raster);

    EXPECT_TRUE(felder(0)->isHidden());
    for (int i = 1; i <= 3; ++i) {
        // Column positions count from the viewport's edge, which lies right of the row header and
        // the frame, so they must be mapped into the window before comparing with a box.
        const int spaltenKante =
            raster->viewport()->mapTo(&fenster, QPoint(raster->columnViewportPosition(i), 0)).x();
        EXPECT_TRUE(felder(i)->isVisible()) << i;
        // Each box begins 8 px into its column and is 1 px narrower than it: 149 for the 150 px
        // column 1.
        EXPECT_EQ(felder(i)->x(), spaltenKante + 8) << i;
        EXPECT_EQ(felder(i)->y(), 35) << i;
        EXPECT_EQ(felder(i)->width(), raster->columnWidth(i) - 1) << i;
    }
    EXPECT_EQ(felder(1)->toolTip(), "Suchbegriff eingeben, um Anzeige zu filtern nach Name");
    // The model has a column 4, but only three boxes were asked for.
    EXPECT_FALSE(felder.exists(4));
}

// A grid narrower than its columns: the row of boxes ends at the grid's inner edge, before and
// after the grid is scrolled sideways.
TEST(Suchfelder, ReichenNieUeberDasRaster)
{
    QWidget fenster;
    fenster.resize(800, 400);
    auto *raster = new QTableView(&fenster);
    raster->setGeometry(20, 60, 400, 300);
    // Without the row header column 0 starts right at the inner edge, which keeps the expected
    // positions below simple.
    raster->verticalHeader()->hide();
    QStandardItemModel modell(3, 6);
    raster->setModel(&modell);
    // Six columns of 150 px make 900 px in a grid 400 px wide, so some columns are cut off and
    // others are out of sight.
    for (int i = 0; i < 6; ++i)
        raster->setColumnWidth(i, 150);
    forms::ControlArray<QLineEdit> felder(&fenster, QStringLiteral("txt_Filter"));
    felder.add(0, new QLineEdit(&fenster))->setGeometry(0, 35, 50, 20);
    fenster.show();

    public3::suchfelder_an_spalten_ausrichten(5, felder, raster);
    const int innen = 20 + raster->frameWidth(); // the grid's inner left edge in the window
    const int rechts = 20 + 400 - raster->frameWidth();
    // Column 1 spans 150..300 of the columns, column 2 300..450: the grid shows 0..400 less the
    // frame; each box starts 8 px into its column.
    EXPECT_TRUE(felder(1)->isVisible());
    EXPECT_EQ(felder(1)->geometry(), QRect(innen + 158, 35, 149, 20));
    EXPECT_TRUE(felder(2)->isVisible());
    EXPECT_EQ(felder(2)->x(), innen + 308);
    // rechts is the first pixel past the inner area, while QRect::right() is the last pixel
    // inside, hence the 1. At its full 149 px box 2 would end near 457 and is therefore shortened.
    EXPECT_EQ(felder(2)->geometry().right(), rechts - 1);
    // Box 3 would start at 450 + 8 = 458, beyond the visible 400, so it and those after it are
    // hidden.
    for (int i = 3; i <= 5; ++i)
        EXPECT_TRUE(felder(i)->isHidden()) << i;

    // Scrolled to the far right: the columns that went out of sight on the left lose their box.
    raster->horizontalScrollBar()->setValue(raster->horizontalScrollBar()->maximum());
    // The boxes are placed afresh by the call; the existing ones are moved, shown or hidden.
    public3::suchfelder_an_spalten_ausrichten(5, felder, raster);
    for (int i = 1; i <= 5; ++i) {
        const QRect r = felder(i)->geometry();
        // Read from the view after scrolling, so the check holds whether the scroll bar counts
        // pixels or columns.
        const int kante =
            raster->viewport()->mapTo(&fenster, QPoint(raster->columnViewportPosition(i), 0)).x();
        // What counts is the left edge of the box: a column partly scrolled out on the left loses
        // its box even though some of it can still be seen.
        EXPECT_EQ(felder(i)->isVisible(), kante + 8 >= innen && kante + 8 < rechts) << i;
        if (felder(i)->isVisible()) {
            EXPECT_EQ(r.x(), kante + 8) << i;
            EXPECT_LE(r.right(), rechts - 1) << i;
        }
    }
    EXPECT_TRUE(felder(1)->isHidden());
    EXPECT_TRUE(felder(5)->isVisible());
}

TEST(HilfeSymbole, UmschaltenGiltFuerAlleFenster)
{
    // The flag is global and would otherwise carry over whatever value an earlier test left.
    public3::Hilfe_Symbole_sichtbar = false;
    QWidget artikel;
    QWidget kunden;
    forms::ControlArray<QLabel> artikelHilfe(&artikel, QStringLiteral("help"));
    forms::ControlArray<QLabel> kundenHilfe(&kunden, QStringLiteral("help"));
    for (int i = 0; i < 3; ++i)
        artikelHilfe.add(i, new QLabel(&artikel))->hide();
    kundenHilfe.add(0, new QLabel(&kunden))->hide();
    auto *anderes = new QLabel(&artikel);
    // Starts with the same letters as the array's name but does not belong to it, so a plain
    // comparison of the beginning would wrongly show it.
    anderes->setObjectName(QStringLiteral("helper"));
    anderes->hide();

    // Turns the flag from false to true and applies it to this window. isHidden() is checked and
    // not isVisible(), because the windows themselves are never shown.
    public3::hilfe_symbole_umschalten(artikel);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(artikelHilfe(i)->isHidden()) << i;
    EXPECT_TRUE(anderes->isHidden());

    public3::hilfe_symbole_umschalten(kunden); // the shared flag turns them off
    EXPECT_TRUE(kundenHilfe(0)->isHidden());
    EXPECT_FALSE(public3::Hilfe_Symbole_sichtbar);
}

} // namespace
