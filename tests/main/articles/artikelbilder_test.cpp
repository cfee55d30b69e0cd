/*
 * Tests how article pictures are named, converted to JPEG, scanned and opened, and how the article
 * window uses these functions. The first tests call the picture functions directly on temporary
 * folders, with a shell script in place of the scanner program and PATH pointed at it. The later
 * ones run through a fixture that builds a database with one article, opens the real window and
 * clicks its buttons. Dialog answers are queued before the click that needs them, and verify()
 * closes such a test. The fixture also swaps the program's file opener for a harmless one and puts
 * the former one back in TearDown.
 */
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelbilder.h"
#include "main/articles/preiskalkulation.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/schnellhilfe.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/vb.h"
#include "tests/main/articles/artikelfenster.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The first bytes of a JPEG file.
bool ist_jpeg(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than three bytes yields fewer bytes from read(), so it compares unequal and
    // counts as no JPEG. The extension plays no part, which lets the tests tell a real conversion
    // from a renamed copy.
    return f.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}

// One opaque colour on 40 x 30 pixels. The size is checked again after conversion, and a single
// colour means that any pixel can be sampled without edge effects from the JPEG compression.
QImage testbild(QColor farbe = Qt::red)
{
    QImage bild(40, 30, QImage::Format_ARGB32);
    bild.fill(farbe);
    return bild;
}

// PATH for the test's time, put back afterwards.
class Suchpfad
{
public:
    // The old value is taken in the initialiser list, before the body overwrites it. The folder
    // replaces PATH rather than extending it, so a scanimage installed on the test machine cannot
    // be found.
    explicit Suchpfad(const QString &pfad)
        : alt_(qgetenv("PATH"))
    {
        qputenv("PATH", pfad.toLocal8Bit());
    }
    // Runs on an early return from a failed ASSERT as well, so a changed PATH does not leak into
    // the next test.
    ~Suchpfad() { qputenv("PATH", alt_); }

private:
    QByteArray alt_;
};

// A stand-in for scanimage: records its arguments and writes the prepared picture into the
// named output file, or fails like a scanner that is not there.
QString falscher_scanner(const QString &ordner, const QString &bild, bool scheitern)
{
    // The file name must be exactly this one, because the code under test looks the program up by
    // name on PATH. A second call for the same folder overwrites the script, which lets a test
    // switch from a working scanner to a failing one.
    const QString skript = ordner + QStringLiteral("/scanimage");
    QFile f(skript);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Each argument goes on its own line of the file "argumente" beside the script. This happens
    // before the outcome is decided, so a failing run leaves its arguments there too.
    QByteArray text =
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + ordner.toLocal8Bit() + "/argumente'\n";
    // Failure means exit status 1 and no output file. On success the loop strips the option name
    // from its argument, so --output-file=/tmp/x.png gives /tmp/x.png, and copies the picture
    // there byte for byte. cp has an absolute path because Suchpfad leaves no system folder on
    // PATH; printf and echo are built into the usual shells.
    if (scheitern)
        text += "echo 'scanimage: no SANE devices found' >&2\nexit 1\n";
    else
        text += "for a in \"$@\"; do case \"$a\" in --output-file=*) out=\"${a#--output-file=}\";; "
                "esac; done\n/bin/cp '"
            + bild.toLocal8Bit() + "' \"$out\"\n";
    f.write(text);
    // Closing flushes the text to disk, and Linux refuses to execute a file that is still open for
    // writing.
    f.close();
    // Without the execute bit the script could not be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return skript;
}

TEST(Artikelbilder, SlotsUndDateinamen)
{
    // The results are indices into the window's txtFields, which hold the picture paths: button 0
    // belongs to field 45, button 1 to 21 and button 2 to 22. The sequence is not continuous, so
    // it cannot be computed from the button number.
    EXPECT_EQ(artikel::bildnummer_von_knopf(0), 45);
    EXPECT_EQ(artikel::bildnummer_von_knopf(1), 21);
    EXPECT_EQ(artikel::bildnummer_von_knopf(2), 22);
    EXPECT_EQ(artikel::bild_suffix_von_knopf(0), QString());
    EXPECT_EQ(artikel::bild_suffix_von_knopf(1), QStringLiteral("_2"));
    EXPECT_EQ(artikel::bild_suffix_von_knopf(2), QStringLiteral("_3"));
    // Number 0, as before any slot was chosen, counts as the first picture and gets no suffix; the
    // second row of the table below expects the same of the file name.
    EXPECT_EQ(artikel::bild_suffix(0), QString());

    const QString a = QStringLiteral("/srv/vexa");
    struct Fall
    {
        qint32 id;
        int bildnummer;
        const char *name; // nullptr: no copy
    };
    // The file number is the article's ID plus one: ID 17 gives 18.jpg, and field 21 adds the
    // suffix to make 18_2.jpg. IDs of zero or less have no file name, and neither has the largest
    // qint32, where adding one would overflow.
    const Fall faelle[] = {
        {17, 45, "/srv/vexa/data/artikel/pics/18.jpg"},
        {17, 0, "/srv/vexa/data/artikel/pics/18.jpg"},
        {17, 21, "/srv/vexa/data/artikel/pics/18_2.jpg"},
        {17, 22, "/srv/vexa/data/artikel/pics/18_3.jpg"},
        {1, 45, "/srv/vexa/data/artikel/pics/2.jpg"},
        {0, 45, nullptr}, // an unsaved article
        {-3, 45, nullptr},
        {std::numeric_limits<qint32>::max(), 45, nullptr},
    };
    for (const Fall &f : faelle) {
        const std::optional<QString> name = artikel::bilddateiname(a, f.id, f.bildnummer);
        if (f.name)
            EXPECT_EQ(name, QString::fromUtf8(f.name)) << f.id << " " << f.bildnummer;
        else
            EXPECT_FALSE(name) << f.id;
    }
    // Without a working folder there is no name at all, rather than a path starting at the root.
    EXPECT_FALSE(artikel::bilddateiname(QString(), 17, 45));
}

TEST(Artikelbilder, KopieIstEchtesJpegAuchAusBmp)
{
    QTemporaryDir ordner;
    const QString bmp = ordner.filePath(QStringLiteral("foto.bmp"));
    ASSERT_TRUE(testbild(Qt::blue).save(bmp, "BMP"));
    const QString ziel = ordner.filePath(QStringLiteral("18.jpg"));
    // The target starts out with BMP bytes under a .jpg name. If the function left an existing
    // file alone or merely copied the source, ist_jpeg would fail below.
    ASSERT_TRUE(QFile::copy(bmp, ziel)); // an old copy of the same name is replaced
    ASSERT_TRUE(artikel::bilddatei_als_jpeg_kopieren(bmp, ziel));
    EXPECT_TRUE(ist_jpeg(ziel));
    const QImage gelesen(ziel);
    ASSERT_FALSE(gelesen.isNull());
    EXPECT_EQ(gelesen.size(), QSize(40, 30));
    // JPEG is lossy, so the blue value may drift a little: 248 to 255 passes, 247 does not.
    EXPECT_LT(qAbs(gelesen.pixelColor(20, 15).blue() - 255), 8);

    // Transparency becomes white.
    QImage durchsichtig(10, 10, QImage::Format_ARGB32);
    // JPEG has no alpha channel, and a fully transparent pixel has zero in its colour channels.
    // Simply dropping the alpha would therefore give black; the lightness above 245 shows that the
    // picture was laid on white first.
    durchsichtig.fill(Qt::transparent);
    const QString png = ordner.filePath(QStringLiteral("leer.png"));
    ASSERT_TRUE(durchsichtig.save(png));
    ASSERT_TRUE(artikel::bilddatei_als_jpeg_kopieren(png, ziel));
    EXPECT_GT(QImage(ziel).pixelColor(5, 5).lightness(), 245);

    // No picture: the old file stays as it was.
    const QByteArray vorher = [&] {
        // Read after the second conversion, so the saved bytes are those of the white picture. The
        // file is closed when the lambda ends, before the next attempt to replace it.
        QFile f(ziel);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The name promises a JPEG but the content is a shell script, so the refusal has to come from
    // decoding the source and not from its extension.
    const QString text = ordner.filePath(QStringLiteral("kein_bild.jpg"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("#!/bin/sh\n");
    t.close();
    EXPECT_FALSE(artikel::bilddatei_als_jpeg_kopieren(text, ziel));
    // Comparing every byte catches a target that was opened for writing, and so emptied, before
    // the source turned out to be unreadable.
    QFile nachher(ziel);
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    EXPECT_EQ(nachher.readAll(), vorher);
    // A folder that cannot be written.
    EXPECT_FALSE(artikel::bilddatei_als_jpeg_kopieren(
        bmp, ordner.filePath(QStringLiteral("fehlt/ganz/18.jpg"))));
}

// Opening depends on two things together: where the file really lies once links and ".." are
// resolved, and whether it holds a picture. The cases below break one of them at a time where they
// can.
TEST(Artikelbilder, GeoeffnetWerdenNurBilderDesBildordners)
{
    QTemporaryDir arbeit;
    const QString pics = artikel::bildordner(arbeit.path());
    ASSERT_TRUE(QDir().mkpath(pics));
    const QString bild = pics + QStringLiteral("/18.jpg");
    ASSERT_TRUE(testbild().save(bild, "JPEG"));
    const QString skript = pics + QStringLiteral("/18_2.jpg");
    QFile s(skript);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\nrm -rf ~\n");
    s.close();
    const QString draussen = arbeit.filePath(QStringLiteral("draussen.jpg"));
    ASSERT_TRUE(testbild().save(draussen, "JPEG"));
    // The link lies inside the picture folder and leads to a genuine JPEG, so its content would
    // pass. It must be refused for the place it points to.
    ASSERT_TRUE(QFile::link(draussen, pics + QStringLiteral("/link.jpg")));
    // The path of pics2 begins with the path of pics. A plain prefix comparison without the
    // separator after the folder name would let pictures from here through.
    ASSERT_TRUE(QDir().mkpath(arbeit.filePath(QStringLiteral("data/artikel/pics2"))));
    const QString nachbar = arbeit.filePath(QStringLiteral("data/artikel/pics2/1.jpg"));
    ASSERT_TRUE(testbild().save(nachbar, "JPEG"));

    // Three steps up from data/artikel/pics lead to the working folder itself, where draussen.jpg
    // lies. A path that leaves the folder and comes back stays allowed, since only the resolved
    // place counts.
    const std::pair<QString, bool> faelle[] = {
        {bild, true},
        {pics + QStringLiteral("/../pics/18.jpg"), true},
        {skript, false}, // no picture, whatever its name
        {draussen, false},
        {pics + QStringLiteral("/../../../draussen.jpg"), false},
        {pics + QStringLiteral("/link.jpg"), false}, // leads out of the folder
        {nachbar, false}, // a folder whose name only begins like it
        {pics + QStringLiteral("/fehlt.jpg"), false},
        {pics, false},
        {QString(), false},
    };
    for (const auto &[pfad, erlaubt] : faelle)
        EXPECT_EQ(artikel::oeffnen_erlaubt(pfad, arbeit.path()), erlaubt) << pfad.toStdString();
    // The picture allowed above is refused when the working folder is empty, because there is then
    // no folder to measure it against.
    EXPECT_FALSE(artikel::oeffnen_erlaubt(bild, QString()));
}

TEST(Artikelbilder, ScanimageSchreibtInEineTemporaereDateiUndWirdAlsJpegUebernommen)
{
    QTemporaryDir ordner;
    const QString vorlage = ordner.filePath(QStringLiteral("vorlage.png"));
    ASSERT_TRUE(testbild(Qt::green).save(vorlage));
    // The script has to be in place before the source is determined, since the lookup searches
    // PATH at that moment. The prepared picture is a PNG, so a JPEG at the target proves that the
    // scan was converted and not just moved.
    falscher_scanner(ordner.path(), vorlage, false);
    const Suchpfad pfad(ordner.path());

    const artikel::Scanquelle quelle = artikel::scanquelle_ermitteln();
    EXPECT_EQ(quelle.scanimage, ordner.filePath(QStringLiteral("scanimage")));
    const QString ziel = ordner.filePath(QStringLiteral("18.jpg"));
    EXPECT_EQ(artikel::bild_scannen(quelle, ziel), artikel::Scanergebnis::Gespeichert);
    EXPECT_TRUE(ist_jpeg(ziel));
    QFile argumente(ordner.filePath(QStringLiteral("argumente")));
    ASSERT_TRUE(argumente.open(QIODevice::ReadOnly));
    // The final newline leaves an empty last entry, so two arguments give a list of three. The
    // size check guards the access to at(1).
    const QStringList args = QString::fromLocal8Bit(argumente.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(args.size(), 2);
    EXPECT_EQ(args.at(0), QStringLiteral("--format=png"));
    EXPECT_TRUE(args.at(1).startsWith(QStringLiteral("--output-file=")));
    // The scanner never writes the target itself, and its temporary file is gone.
    EXPECT_FALSE(args.at(1).contains(QStringLiteral("18.jpg")));
    // The prefix --output-file= is 14 characters long, so what remains is the bare path of the
    // temporary file.
    EXPECT_FALSE(QFile::exists(args.at(1).mid(14)));
}

TEST(Artikelbilder, ScannerFehlerUndDateiimportOhneScanner)
{
    QTemporaryDir ordner;
    const QString vorlage = ordner.filePath(QStringLiteral("vorlage.bmp"));
    ASSERT_TRUE(testbild().save(vorlage, "BMP"));
    const QString ziel = ordner.filePath(QStringLiteral("18.jpg"));
    {
        // The block ends the life of this Suchpfad before the next one is made, so each puts back
        // the PATH it found.
        falscher_scanner(ordner.path(), vorlage, true);
        const Suchpfad pfad(ordner.path());
        // A scanner that is present but fails counts as an aborted scan. The result differs from
        // Ohne_Auswahl, which stands for a file dialog closed without a choice.
        EXPECT_EQ(artikel::bild_scannen(artikel::scanquelle_ermitteln(), ziel),
                  artikel::Scanergebnis::Abgebrochen);
        EXPECT_FALSE(QFile::exists(ziel));
    }
    QTemporaryDir leer;
    // With an empty folder as PATH no scanimage is found, and the picture is then asked for with a
    // file dialog instead.
    const Suchpfad pfad(leer.path());
    forms::ScriptedDialogs dialoge;
    // The answers are used in this order: an empty path stands for Cancel in the first call, and
    // the second call picks the BMP, which must still arrive as a JPEG.
    dialoge.expectOpenFile(QString()).expectOpenFile(vorlage);
    const artikel::Scanquelle quelle = artikel::scanquelle_ermitteln();
    EXPECT_EQ(quelle.scanimage, QString());
    EXPECT_EQ(artikel::bild_scannen(quelle, ziel), artikel::Scanergebnis::Ohne_Auswahl);
    EXPECT_EQ(artikel::bild_scannen(quelle, ziel), artikel::Scanergebnis::Gespeichert);
    EXPECT_TRUE(ist_jpeg(ziel));
    EXPECT_EQ(dialoge.shown().at(0).title, QStringLiteral("Bild einlesen"));
    EXPECT_TRUE(dialoge.verify());
}

// --- The article window ------------------------------------------------------------------------

template<typename Art> class ArtikelbilderFenster : public ArtTestdatenbank<Art>
{
protected:
    // The tables are set up first because the INSERT and the window need them. There is exactly
    // one article, so the SELECT without a condition finds its ID; a test that adds more must not
    // repeat that query and expect this article. The prices fit together: 2 net at 19 percent
    // gives 2.38 gross.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Verkauf::tabellen()));
        pruef_DB_Bestellung::bestellung_tabellen_pruefen();
        // Datenbank_schreiben reports success with an empty string, so a failure shows its text in
        // the test output.
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EK, "
                                     "VK, MwSt_Satz, VK_brutto, Lagerartikel, POS) VALUES "
                                     "('A-1', 'Apfelsaft', 10, 2, 19, 2.38, 'ja', 'ja')")),
                  QString());
        id_ = Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel")).toInt();
        pics_ = artikel::bildordner(Hauptfenster::Global_Arbeitspfad);
    }

    // The order matters: the windows go first, while the database and the opener they may use
    // still exist, and the base class takes down its part last.
    void TearDown() override
    {
        artikelfenster_schliessen();
        if (forms::isInstanceLoaded<bildbetrachter>())
            forms::instance<bildbetrachter>()->Unload();
        // No event loop runs here, so objects marked with deleteLater would outlive the test. This
        // deletes them at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A test may have installed an opener that refers to its own local variables. These are
        // gone by now, so the former opener must return before anything else can call it.
        Public::dateioeffner_setzen(std::move(oeffner_));
        ArtTestdatenbank<Art>::TearDown();
    }

    Artikelverwaltung *bearbeiten()
    {
        Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
        f->cmd_bearbeite_DS->click();
        EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
        return f;
    }

    // The pictures lie in a temporary folder outside the picture folder, so the window treats them
    // as foreign files. The format is passed on its own and is not derived from the name.
    QString foto(const char *name, const char *format = "JPEG")
    {
        const QString pfad = quelle_.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(testbild().save(pfad, format));
        return pfad;
    }

    // Builds the expected path by the ID plus one rule without calling the code under test: ID 17
    // and "_3" give 18_3.jpg in the picture folder.
    QString kopie(const char *suffix) const
    {
        return pics_ + QLatin1Char('/') + QString::number(id_ + 1) + QString::fromUtf8(suffix)
            + QStringLiteral(".jpg");
    }

    forms::ScriptedDialogs dialoge;
    QTemporaryDir quelle_;
    // The initialiser installs an opener that does nothing and keeps the one it replaced. It runs
    // when the fixture is constructed, so no window can start a real picture viewer from a test.
    Public::Oeffner oeffner_ = Public::dateioeffner_setzen([](const QUrl &) { return false; });
    int id_ = 0;
    QString pics_;
};

// Each test below runs once for every database kind in the list, with a fresh fixture each time.
// Because the base class depends on the type parameter, the tests reach its members through
// this->.
TYPED_TEST_SUITE(ArtikelbilderFenster, Datenbankarten, Artname);

TYPED_TEST(ArtikelbilderFenster, SlotWahlZeigtBildOderWarnung)
{
    const QString da = this->foto("da.jpg");
    const QString weg = this->foto("weg.jpg");
    Artikelverwaltung *f = this->bearbeiten();
    // The three slots get three different states: field 45 names an existing file, field 21 stays
    // empty, and field 22 names a file that is deleted before its slot is shown.
    f->txtFields(45)->setText(da);
    f->txtFields(22)->setText(weg);
    QFile::remove(weg);

    EXPECT_TRUE(f->Bild_Nr(1)->isEnabled());
    f->Bild_Nr(1)->click(); // empty slot 2: no picture, no warning
    EXPECT_EQ(f->maske.Bildnummer, 21);
    EXPECT_EQ(f->Bild_Suffix, QStringLiteral("_2"));
    EXPECT_TRUE(f->Bild1->pixmap().isNull());
    EXPECT_TRUE(f->Image_Bild_nicht_gefunden_warnung->isHidden());
    f->Bild_Nr(2)->click(); // a deleted file: the warning, no picture, the path stays
    EXPECT_TRUE(f->Bild1->pixmap().isNull());
    EXPECT_FALSE(f->Image_Bild_nicht_gefunden_warnung->isHidden());
    EXPECT_EQ(f->txtFields(22)->text(), weg);
    // Returning to a good picture must also take away the warning left by the slot before.
    f->Bild_Nr(0)->click();
    EXPECT_FALSE(f->Bild1->pixmap().isNull());
    EXPECT_TRUE(f->Image_Bild_nicht_gefunden_warnung->isHidden());
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, GewaehltesBildWirdAlsJpegInDenBildordnerKopiert)
{
    const QString bmp = this->foto("scan.bmp", "BMP");
    Artikelverwaltung *f = this->bearbeiten();
    // The slot is chosen before the search, as the chosen path goes into the field of the current
    // slot. Slot 2 means field 22 and the suffix "_3".
    f->Bild_Nr(2)->click();
    this->dialoge.expectOpenFile(bmp).expectMessage(artikel::bild_kopieren_frage, forms::vbYes);
    f->cmd_suche_Bild->click();
    EXPECT_EQ(f->txtFields(22)->text(), this->kopie("_3"));
    EXPECT_TRUE(ist_jpeg(this->kopie("_3")));
    EXPECT_FALSE(f->Bild1->pixmap().isNull());
    EXPECT_EQ(this->dialoge.shown().at(0).title, QStringLiteral("Bilddatei öffnen"));
    EXPECT_EQ(this->dialoge.shown().at(1).buttonSet(), forms::vbYesNo);

    // The same file again asks nothing and copies nothing; No keeps the chosen path.
    this->dialoge.expectOpenFile(this->kopie("_3"));
    // The chosen file is already the slot's own copy. No question is queued for this click, so one
    // that appeared would be unexpected.
    f->cmd_suche_Bild->click();
    const QString anderes = this->foto("anderes.jpg");
    this->dialoge.expectOpenFile(anderes).expectMessage(artikel::bild_kopieren_frage, forms::vbNo);
    f->cmd_suche_Bild->click();
    EXPECT_EQ(f->txtFields(22)->text(), anderes);
    // Saved, the path reaches the article.
    f->cmd_SPEICHERN->click();
    // Field 22 is stored in the column Bild3, and the path from the refused copy is saved as it
    // was chosen.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Bild3 FROM Artikel")), anderes);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, NeuerArtikelBekommtKeineKopieUndKeinenScan)
{
    const QString foto = this->foto("foto.jpg");
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    f->cmd_neu_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("NEU"));
    // The same notice is queued twice, once for the picture search after Yes and once for the
    // scan. No second file dialog is queued, so the scan has to stop at the notice before it asks
    // for a source.
    this->dialoge.expectOpenFile(foto)
        .expectMessage(artikel::bild_kopieren_frage, forms::vbYes)
        .expectMessage(QStringLiteral("Bilder können erst in das Bildverzeichnis übernommen "
                                      "werden, wenn der Artikel gespeichert ist.\n\nBitte "
                                      "speichern Sie den neu angelegten Artikel zuerst."),
                       forms::vbOK, QStringLiteral("Bild speichern"))
        .expectMessage(QStringLiteral("Bilder können erst in das Bildverzeichnis übernommen "
                                      "werden, wenn der Artikel gespeichert ist.\n\nBitte "
                                      "speichern Sie den neu angelegten Artikel zuerst."),
                       forms::vbOK, QStringLiteral("Bild speichern"));
    f->cmd_suche_Bild->click();
    EXPECT_EQ(f->txtFields(45)->text(), foto); // the reference stays
    f->bild_scannen_2->click();
    EXPECT_FALSE(QDir(this->pics_).exists() && !QDir(this->pics_).isEmpty());
    // An unsaved article with ID 0 would get this name if the ID plus one rule were applied to it
    // without a check.
    EXPECT_FALSE(QFile::exists(this->pics_ + QStringLiteral("/1.jpg")));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, ScanInDenGewaehltenSlot)
{
    QTemporaryDir bin;
    const QString vorlage = this->foto("vorlage.png", "PNG");
    falscher_scanner(bin.path(), vorlage, false);
    const Suchpfad pfad(bin.path());
    Artikelverwaltung *f = this->bearbeiten();
    this->dialoge.expectMessage(QStringLiteral("Bild wurde als ") + this->kopie("")
                                    + QStringLiteral(" gespeichert."),
                                forms::vbOK, QStringLiteral("Speichern erfolgreich"));
    // No slot button was clicked, so the scan goes to the first picture, field 45, whose file name
    // has no suffix.
    f->bild_scannen_2->click();
    EXPECT_EQ(f->txtFields(45)->text(), this->kopie(""));
    EXPECT_TRUE(ist_jpeg(this->kopie("")));
    EXPECT_FALSE(f->Bild1->pixmap().isNull());

    // The failing script replaces the working one in the same folder. That the next click reports
    // an abort shows that the script is run anew for each scan.
    falscher_scanner(bin.path(), vorlage, true);
    f->Bild_Nr(1)->click();
    this->dialoge.expectMessage(
        QStringLiteral("Scanvorgang wurde abgebrochen.\nEs wurde kein Bild gespeichert."),
        forms::vbOK, QStringLiteral("Fehler..."));
    f->bild_scannen_2->click();
    EXPECT_EQ(f->txtFields(21)->text(), QString());
    // Entry 0 is the success message of the first scan, entry 1 the abort.
    EXPECT_EQ(this->dialoge.shown().at(1).icon(), forms::vbExclamation);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, OeffnenNurImBildordner)
{
    QList<QUrl> geoeffnet;
    // The former opener need not be kept here: the fixture already holds the original and restores
    // it in TearDown. The list is captured by reference and must exist as long as clicks can reach
    // this opener.
    Public::dateioeffner_setzen([&](const QUrl &url) {
        geoeffnet << url;
        return true;
    });
    const QString draussen = this->foto("draussen.jpg");
    Artikelverwaltung *f = this->bearbeiten();
    f->cmd_oeffne_artikel_bild->click(); // empty: nothing
    // Setting the text directly skips the question about copying, so the field holds a path
    // outside the picture folder, as an article saved after No would.
    f->txtFields(45)->setText(draussen);
    this->dialoge.expectMessage(QStringLiteral("Geöffnet werden nur Bilddateien aus dem "
                                               "Bildverzeichnis des Programms:\n")
                                    + this->pics_,
                                forms::vbOK, QStringLiteral("Bild öffnen"));
    f->cmd_oeffne_artikel_bild->click();
    EXPECT_TRUE(geoeffnet.isEmpty());

    this->dialoge.expectOpenFile(draussen).expectMessage(artikel::bild_kopieren_frage,
                                                         forms::vbYes);
    // The same picture now comes in through the search and is copied after Yes. The field then
    // names the copy, and that is what may be opened.
    f->txtFields(45)->clear();
    f->cmd_suche_Bild->click();
    f->cmd_oeffne_artikel_bild->click();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.at(0), QUrl::fromLocalFile(this->kopie("")));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, KlickAufsBildZeigtDenBetrachter)
{
    Artikelverwaltung *f = this->bearbeiten();
    QTest::mouseClick(f->Bild1, Qt::LeftButton); // no picture: no viewer
    EXPECT_FALSE(forms::isInstanceLoaded<bildbetrachter>());
    f->txtFields(45)->setText(this->foto("foto.jpg"));
    QTest::mouseClick(f->Bild1, Qt::LeftButton);
    // An ASSERT, because the next line uses the viewer and makes sense only if the click has
    // opened it.
    ASSERT_TRUE(forms::isInstanceLoaded<bildbetrachter>());
    EXPECT_FALSE(forms::instance<bildbetrachter>()->bild1->pixmap().isNull());
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, NettoPreisKalkulationUndEkUebernahme)
{
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    EXPECT_FALSE(f->Cmd_VK_netto_Kalkulation->isEnabled()); // at rest
    f->cmd_bearbeite_DS->click();
    ASSERT_TRUE(f->Cmd_VK_netto_Kalkulation->isEnabled());
    f->txtFields(artikel::feld::EK)->setText(QStringLiteral("10,00"));
    this->dialoge.expectInput(QStringLiteral("25"),
                              QStringLiteral("Kalkulation - Aufschlag in Prozent eingeben\n\n( "
                                             "111 )"),
                              QStringLiteral("VK Netto Kalkulation"));
    f->Cmd_VK_netto_Kalkulation->click();
    // 10.00 plus 25 percent is 12.50. With 19 percent tax that is 14.875 gross, rounded to 14.88;
    // the tolerance of 0.001 below would not accept the unrounded value.
    EXPECT_EQ(f->txtFields(artikel::feld::VK)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(this->dialoge.shown().at(0).defaultText, QStringLiteral("0"));
    // The gross price follows.
    EXPECT_NEAR(text::Val(f->txtFields(artikel::feld::VK_brutto)
                              ->text()
                              .replace(QLatin1Char(','), QLatin1Char('.'))),
                14.88, 0.001);
    // The empty answer stands for Cancel. It must not be taken as a mark-up of zero, which would
    // set the price to 10,00.
    this->dialoge.expectInput(QString(), artikel::kalkulation_frage);
    f->Cmd_VK_netto_Kalkulation->click(); // Cancel: the price stays
    EXPECT_EQ(f->txtFields(artikel::feld::VK)->text(), QStringLiteral("12,50"));
    // Letters in the mark-up: a warning, the price stays.
    this->dialoge.expectInput(QStringLiteral("25abc"), artikel::kalkulation_frage);
    this->dialoge.expectMessage(QStringLiteral("Im Feld \"Aufschlag\" steht \"25abc\". Das ist "
                                               "keine Zahl. Bitte geben Sie dort eine Zahl wie "
                                               "12,5 oder 1.234,50 ein."),
                                forms::vbOK, QStringLiteral("VK Netto Kalkulation"));
    f->Cmd_VK_netto_Kalkulation->click();
    EXPECT_EQ(f->txtFields(artikel::feld::VK)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(this->dialoge.shown().back().icon(), forms::vbExclamation);
    this->dialoge.expectInput(QStringLiteral("12,5"), artikel::kalkulation_frage);
    f->Cmd_VK_netto_Kalkulation->click();
    // The mark-up applies to the purchase price and not to the last result: 10.00 plus 12.5
    // percent is 11.25, while 12.50 as the base would give 14.06.
    EXPECT_EQ(f->txtFields(artikel::feld::VK)->text(), QStringLiteral("11,25"));

    // The dot in this entry is taken as a decimal point, and the field shows the value with a
    // comma and all three decimals.
    f->txt_neuEK->setCurrentText(QStringLiteral("8.456"));
    this->dialoge.expectMessage(QStringLiteral("Der neue Wert wurde in das EK Feld in der "
                                               "Registrierkarte Preis -> EK übertragen. Bitte "
                                               "speichern Sie die Änderung, indem Sie auf "
                                               "Datensatz speichern klicken..."),
                                forms::vbOK, QStringLiteral("Hinweis"));
    f->cmd_Wareneingang_EK_als_EK_setzen->click();
    EXPECT_EQ(f->txtFields(artikel::feld::EK)->text(), QStringLiteral("8,456"));
    EXPECT_EQ(this->dialoge.shown().back().icon(), forms::vbInformation);
    f->txt_neuEK->setCurrentText(QStringLiteral("8x"));
    this->dialoge.expectMessage(QStringLiteral("Im Feld \"neuer EK\" steht \"8x\". Das ist keine "
                                               "Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                                               "1.234,50 ein."),
                                forms::vbOK, QStringLiteral("Hinweis"));
    f->cmd_Wareneingang_EK_als_EK_setzen->click();
    // The entry is refused as a whole. Reading just the leading digit would have put 8 into the
    // field.
    EXPECT_EQ(f->txtFields(artikel::feld::EK)->text(), QStringLiteral("8,456"));
    // Nothing is saved by either.
    EXPECT_EQ(text::Val(Public::Datenbank_Abfrage(QStringLiteral("SELECT EK FROM Artikel"))
                            .replace(QLatin1Char(','), QLatin1Char('.'))),
              10);
    EXPECT_TRUE(this->dialoge.verify());
}

// The two flags are tied in one direction each: no stock article means no stock keeping, and stock
// keeping requires a stock article. Starting from ja/ja, stock flag first, the steps run through
// nein/nein, ja/nein, nein/nein, ja/ja and ja/nein. The pair nein/ja must never come about.
TYPED_TEST(ArtikelbilderFenster, LagerkennzeichenUndBestandspflegeHaengenZusammen)
{
    Artikelverwaltung *f = this->bearbeiten();
    const auto pos = [f] {
        return f->txtFields(artikel::feld::POS)->text();
    };
    const auto lager = [f] {
        return f->txtFields(artikel::feld::Lagerartikel)->text();
    };
    f->Combo_Artikel_Lagerkennzeichen->setCurrentText(QStringLiteral("nein"));
    EXPECT_EQ(lager(), QStringLiteral("nein"));
    EXPECT_EQ(pos(), QStringLiteral("nein"));
    EXPECT_EQ(f->Combo_Artikel_Bestandspflege->currentText(), QStringLiteral("nein"));
    f->Combo_Artikel_Lagerkennzeichen->setCurrentText(QStringLiteral("ja")); // only its own
    EXPECT_EQ(lager(), QStringLiteral("ja"));
    EXPECT_EQ(pos(), QStringLiteral("nein"));
    // Brings both flags back to "nein", so that the next step has a stock flag to pull along.
    f->Combo_Artikel_Lagerkennzeichen->setCurrentText(QStringLiteral("nein"));
    f->Combo_Artikel_Bestandspflege->setCurrentText(QStringLiteral("ja"));
    EXPECT_EQ(pos(), QStringLiteral("ja"));
    EXPECT_EQ(lager(), QStringLiteral("ja"));
    EXPECT_EQ(f->Combo_Artikel_Lagerkennzeichen->currentText(), QStringLiteral("ja"));
    f->Combo_Artikel_Bestandspflege->setCurrentText(QStringLiteral("nein")); // only its own
    EXPECT_EQ(pos(), QStringLiteral("nein"));
    EXPECT_EQ(lager(), QStringLiteral("ja"));
    EXPECT_TRUE(this->dialoge.verify());
}

// The stock flags' lists hold "ja" and "nein" and show the shown article's stored flags, or
// nothing for a flag stored empty; a new article shows the presets.
TYPED_TEST(ArtikelbilderFenster, LagerlistenZeigenDieKennzeichenDesArtikels)
{
    // Written before the window is opened, so that the articles are there when it loads its list.
    // A-3 has empty flags, which neither list entry matches.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                  "INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Lagerartikel, POS) "
                  "VALUES ('A-2', 'Dienstleistung', 'nein', 'nein'), ('A-3', 'Alt', '', '')")),
              QString());
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    for (const forms::ComboBox *c :
         {f->Combo_Artikel_Lagerkennzeichen, f->Combo_Artikel_Bestandspflege}) {
        ASSERT_EQ(c->count(), 2);
        EXPECT_EQ(c->itemText(0), QStringLiteral("ja"));
        EXPECT_EQ(c->itemText(1), QStringLiteral("nein"));
    }
    // Field and list are compared separately, as a list could keep the previous article's entry
    // while the field has already moved on.
    const auto zeigt = [f](const QString &lager, const QString &pos) {
        EXPECT_EQ(f->txtFields(artikel::feld::Lagerartikel)->text(), lager);
        EXPECT_EQ(f->txtFields(artikel::feld::POS)->text(), pos);
        EXPECT_EQ(f->Combo_Artikel_Lagerkennzeichen->currentText(), lager);
        EXPECT_EQ(f->Combo_Artikel_Bestandspflege->currentText(), pos);
    };
    // Through the list in its order, and back to the first.
    const QMap<QString, QString> flag = {{"A-1", "ja"}, {"A-2", "nein"}, {"A-3", ""}};
    QStringList gezeigt;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            f->Command_weiter->click();
        const QString nummer = f->txtFields(artikel::feld::Artikel_Nr)->text();
        SCOPED_TRACE(nummer.toStdString());
        // For an unknown number flag.value() would return an empty string and pass for the
        // expected flag of A-3, so the number is checked first.
        ASSERT_TRUE(flag.contains(nummer));
        gezeigt << nummer;
        zeigt(flag.value(nummer), flag.value(nummer));
    }
    // The test does not rely on the window's order. Sorted, the three numbers show that each
    // article came up exactly once.
    gezeigt.sort();
    EXPECT_EQ(gezeigt, QStringList({"A-1", "A-2", "A-3"}));
    f->Command_zurueck->click();
    zeigt(flag.value(f->txtFields(artikel::feld::Artikel_Nr)->text()),
          flag.value(f->txtFields(artikel::feld::Artikel_Nr)->text()));
    f->cmd_neu_DS->click();
    zeigt(QStringLiteral("ja"), QStringLiteral("ja"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, AuswahlenSchreibenNurInOffeneFelder)
{
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    const int ermaessigt = artikel::feld::ermaessigter_Steuersatz_erlaubt;
    const QString vorher = f->txtFields(ermaessigt)->text();
    // At rest the list can still be changed, but the choice must not reach the field of an article
    // that is not being edited.
    f->Combo_ermaessigter_steuersatz->setCurrentText(QStringLiteral("nein"));
    EXPECT_EQ(f->txtFields(ermaessigt)->text(), vorher);
    // The label leads to the tab with index 4, and it does so without edit mode.
    QTest::mouseClick(f->lbl_EK_verknuepfung, Qt::LeftButton);
    EXPECT_EQ(f->SSTab1->currentIndex(), 4);

    f->cmd_bearbeite_DS->click();
    // Both values are set in turn, so at least one of them differs from what the field held
    // before.
    f->Combo_ermaessigter_steuersatz->setCurrentText(QStringLiteral("ja"));
    EXPECT_EQ(f->txtFields(ermaessigt)->text(), QStringLiteral("ja"));
    f->Combo_ermaessigter_steuersatz->setCurrentText(QStringLiteral("nein"));
    EXPECT_EQ(f->txtFields(ermaessigt)->text(), QStringLiteral("nein"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelbilderFenster, DatumNurBeimBearbeiten)
{
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    const QString vorher = f->txtFields(artikel::feld::Artikel_Verfall)->text();
    f->DTPicker_Artikel_Verfall->setValue(QDate(2027, 3, 31));
    this->dialoge.expectMessage(artikel::datum_gesperrt_text);
    // The signal is emitted by hand because no calendar was opened. Setting the value alone does
    // not bring up the queued message; the closing of the calendar is what triggers the transfer
    // or its refusal.
    Q_EMIT f->DTPicker_Artikel_Verfall->CloseUp();
    EXPECT_EQ(f->txtFields(artikel::feld::Artikel_Verfall)->text(), vorher);

    f->cmd_bearbeite_DS->click();
    f->DTPicker_Artikel_Herstellungs_Datum->setValue(QDate(2026, 1, 5));
    Q_EMIT f->DTPicker_Artikel_Herstellungs_Datum->CloseUp();
    // Day and month are padded to two digits, so 5 January 2026 becomes 05.01.2026.
    EXPECT_EQ(f->txtFields(artikel::feld::Herstellungs_Datum)->text(),
              QStringLiteral("05.01.2026"));
    EXPECT_TRUE(this->dialoge.verify());
}

} // namespace
