/*
 * Drives the real customer window on a test database and checks what its tabs, photo field and
 * buttons do with the customer shown. The fixture stores a customer, shows it and replaces the
 * function that opens URLs, so opened addresses land in a list instead of on the desktop. The
 * button test replaces the program starter in the same way. Both replacements hand back the
 * previous function, which has to be put back afterwards.
 */
#include "main/core/aussenprogramme.h"
#include "main/core/dateien.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundendokumente_anbindung.h"
#include "main/customers/kundendokumente_panel.h"
#include "main/customers/notizen.h"
#include "platform/forms/listbox.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundentest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace {

// The customer window with a stored customer shown; what went to the desktop is recorded.
class Kundenfenster : public kundentest::Kundendatenbank<JetArt>
{
protected:
    // The base class prepares the database first. If that was broken off, nothing more is set up
    // and fenster stays null, which TearDown checks for.
    void SetUp() override
    {
        kundentest::Kundendatenbank<JetArt>::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        // Returning true reports the URL as opened. It is kept fully encoded, so the expected
        // texts contain %20 and %2C.
        oeffner_ = Public::dateioeffner_setzen([this](const QUrl &url) {
            geoeffnet << url.toString(QUrl::FullyEncoded);
            return true;
        });
        id = kunde(QStringLiteral("Müller"), 7);
        fenster = forms::instance<Kundenverwaltung>();
        fenster->kunde_zeigen(id);
    }
    void TearDown() override
    {
        // The window is unloaded while the recording opener and the database are still there; the
        // QPointer is null if the window has already been deleted.
        if (fenster)
            fenster->Unload();
        Public::dateioeffner_setzen(std::move(oeffner_));
        kundentest::Kundendatenbank<JetArt>::TearDown();
    }
    QString arbeit(const QString &relativ) const
    {
        return Hauptfenster::Global_Arbeitspfad + QLatin1Char('/') + relativ;
    }

    qint64 id = 0;
    QPointer<Kundenverwaltung> fenster;
    QStringList geoeffnet;
    Public::Oeffner oeffner_;
};

TEST_F(Kundenfenster, DokumentenreiterZeigtDieTexteDesKunden)
{
    const QString texte = arbeit(QStringLiteral("data/kunden/texte/"));
    QDir().mkpath(texte);
    // One file belongs to the customer and one to the number 100 higher. For ID 1 these are
    // 1_0_Brief.doc and 101_0_fremd.doc, and only the first may be listed.
    for (const QString &name :
         {QStringLiteral("%1_0_Brief.doc").arg(id), QStringLiteral("%1_0_fremd.doc").arg(id + 100)})
        QFile(texte + name).open(QIODevice::WriteOnly);
    auto *dokumente =
        fenster->SSTab_Notizen->widget(kunden::notiz_dokumente)->findChild<KundenDokumente *>();
    ASSERT_TRUE(dokumente);
    fenster->SSTab_Notizen->setCurrentIndex(kunden::notiz_dokumente);
    EXPECT_TRUE(dokumente->texte_ansicht_aktiv());
    ASSERT_EQ(dokumente->Listbox_externe_texte->ListCount(), 1);
    EXPECT_EQ(dokumente->Listbox_externe_texte->List(0), QStringLiteral("%1_0_Brief.doc").arg(id));
    EXPECT_EQ(kunden::dateien_kunden_id(*fenster), id);

    // Another customer shown while the documents stay in front: the list follows.
    const qint64 zweiter = kunde(QStringLiteral("Meier"), 8);
    QFile(texte + QStringLiteral("%1_0_Vertrag.doc").arg(zweiter)).open(QIODevice::WriteOnly);
    // Goes to the list and back, as a user would. Setting the inner tab to an index it already has
    // sends no change signal, so the new list must not depend on that signal alone.
    fenster->SSTab1->setCurrentIndex(kunden::tab_liste);
    fenster->kunde_zeigen(zweiter);
    fenster->SSTab1->setCurrentIndex(kunden::tab_notizen);
    fenster->SSTab_Notizen->setCurrentIndex(kunden::notiz_dokumente);
    ASSERT_EQ(dokumente->Listbox_externe_texte->ListCount(), 1);
    EXPECT_EQ(dokumente->Listbox_externe_texte->List(0),
              QStringLiteral("%1_0_Vertrag.doc").arg(zweiter));
}

TEST_F(Kundenfenster, FotoFeldZeigtDasBild)
{
    QImage bild(60, 40, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString pfad = arbeit(QStringLiteral("foto.png"));
    ASSERT_TRUE(bild.save(pfad, "png"));
    // Setting the text is all that happens here, so the picture has to follow the field's change
    // by itself.
    fenster->txtFields(kunden::feld::Bild1)->setText(pfad);
    EXPECT_FALSE(fenster->Bild1->pixmap().isNull());
    // A path without a file must clear the picture; otherwise the photo shown before would stay
    // beside the wrong path.
    fenster->txtFields(kunden::feld::Bild1)->setText(arbeit(QStringLiteral("fehlt.png")));
    EXPECT_TRUE(fenster->Bild1->pixmap().isNull());
}

TEST_F(Kundenfenster, KnoepfeReichenDieFelderWeiter)
{
    // Finds the field by its database column, so the test does not depend on field numbers.
    const auto setzen = [&](const char *spalte, const char *wert) {
        fenster->txtFields(kunden::feld_von_spalte(QLatin1String(spalte)))
            ->setText(QString::fromUtf8(wert));
    };
    setzen("Strasse", "Weg 1");
    setzen("PLZ", "12345");
    setzen("Ort", "Stadt");
    setzen("Tel1", "030 1234");
    setzen("Internet", "www.beispiel.de");
    QList<QStringList> gestartet;
    // No program is started: the call is noted as one list, the program first and its arguments
    // after it.
    Public::Programmstarter vorher =
        Public::programmstarter_setzen([&](const QString &p, const QStringList &a) {
            gestartet << (QStringList {p} + a);
            return true;
        });
    setzen("IP", "10.0.0.5");

    // Several buttons may share one name and differ in their "Index" property. With -1 the first
    // button of that name is taken; null means that none fits, which the callers check before they
    // click.
    const auto knopf = [&](const char *name, int index = -1) {
        for (QPushButton *k : fenster->findChildren<QPushButton *>(QLatin1String(name)))
            if (index < 0 || k->property("Index").toInt() == index)
                return k;
        return static_cast<QPushButton *>(nullptr);
    };
    ASSERT_TRUE(knopf("cmd_google_maps_rechnungsadresse", 0));
    knopf("cmd_google_maps_rechnungsadresse", 0)->click();
    ASSERT_TRUE(knopf("cmd_anrufen", 1));
    knopf("cmd_anrufen", 1)->click();
    ASSERT_TRUE(knopf("cmd_oeffne_explorer_internet"));
    knopf("cmd_oeffne_explorer_internet")->click();
    auto *fern =
        fenster->findChild<forms::ComboBox *>(QStringLiteral("Combo_IP_Adresse_externe_Anwendung"));
    ASSERT_TRUE(fern);
    // Choosing the first entry is enough to start the remote program with the address from the IP
    // field.
    fern->setCurrentIndex(0);
    // The recording starter refers to a local list, so it must not stay installed after this test.
    Public::programmstarter_setzen(std::move(vorher));

    EXPECT_EQ(geoeffnet,
              (QStringList {"https://www.google.de/maps?f=q&hl=de&geocode=&q=Weg%201%2C%2012345%20"
                            "Stadt",
                            "tel:0301234", "http://www.beispiel.de"}));
    EXPECT_EQ(gestartet, (QList<QStringList> {{"xfreerdp", "/v:10.0.0.5"}}));
}

} // namespace
