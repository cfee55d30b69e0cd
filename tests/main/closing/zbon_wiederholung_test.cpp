// The Z report repeat window's A4 view: the page a Z closing keeps beside its receipt copy is
// listed, shown and printed again.

#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/Rechnungsabschluss_ZBON_WDH.h"
#include "main/closing/abschlussbericht.h"
#include "main/reports/DataReport_Rechnungabschluss_002.h"
#include "platform/printing/printer.h"
#include "tests/main/closing/abschluss_fixture.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QTemporaryDir>
#include <QTextBrowser>

namespace zbon_wiederholung_test {

template<typename Art> class ZbonWiederholung : public abschluss_test::Abschluss<Art>
{
protected:
    void daten_anlegen() override
    {
        abschluss_test::Abschluss<Art>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen()));
    }
    void TearDown() override
    {
        if (forms::isInstanceLoaded<DataReport_Rechnungabschluss_002>())
            forms::instance<DataReport_Rechnungabschluss_002>()->Unload();
        if (forms::isInstanceLoaded<Rechnungsabschluss>())
            forms::instance<Rechnungsabschluss>()->Unload();
        abschluss_test::Abschluss<Art>::TearDown();
    }

    static QStringList eintraege(const QListWidget &liste)
    {
        QStringList namen;
        for (int i = 0; i < liste.count(); ++i)
            namen << liste.item(i)->text();
        return namen;
    }
};

TYPED_TEST_SUITE(ZbonWiederholung, Datenbankarten, Artname);

// A Z closing on the A4 page writes its HTML copy; the repeat window lists it in the view "A4
// Format" (the receipt copies and another company's pages stay out), shows that Z's page and
// prints it on the printer chosen.
TYPED_TEST(ZbonWiederholung, A4AnsichtZeigtUndDrucktDieSeiteDesZ)
{
    const QString s = QStringLiteral("Rechnungsabschluss");
    Public::config_ini_schreiben(s, QStringLiteral("Option_Druckansicht"), QStringLiteral("1"));
    Public::config_ini_schreiben(s, QStringLiteral("Option_Druckansicht_Detail"),
                                 QStringLiteral("0"));
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("ZBON_LOKAL_SPEICHERN"), QStringLiteral("1"));
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "23.80", "20.00"}});
    const QString ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
    const QString fremd = abschluss::html_dateiname(ordner, 2, QDate::currentDate(), 1);
    QDir().mkpath(ordner);
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>Laden Zwei</body></html>");
    f.close();

    forms::ScriptedDialogs dialoge;
    auto *abschluss = forms::instance<Rechnungsabschluss>();
    dialoge.expectMessage(Rechnungsabschluss::z_frage(), forms::vbYes,
                          QStringLiteral("Z-BON - durchführen"));
    dialoge.expectMessage(Rechnungsabschluss::z_erstellt(1));
    abschluss->cmd_Z_BON_Click();
    ASSERT_TRUE(dialoge.verify());
    const QString seite = abschluss::html_dateiname(ordner, 1, QDate::currentDate(), 1);
    ASSERT_TRUE(QFileInfo(seite).isFile());

    QTemporaryDir druckordner;
    const QString pdf = druckordner.filePath(QStringLiteral("z.pdf"));
    printing::PdfTestPrinter drucker(QStringLiteral("Z-Drucker"), pdf);
    bool geoeffnet = false;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            geoeffnet = true;
            auto &w = dynamic_cast<Rechnungsabschluss_ZBON_WDH &>(form);
            const QString bon =
                QFileInfo(abschluss::bon_dateiname(ordner, 1, QDate::currentDate(), 1)).fileName();
            EXPECT_EQ(this->eintraege(*w.Listbox_externe_texte), QStringList {bon});
            w.Combo_Bon_ansicht->setCurrentIndex(
                w.Combo_Bon_ansicht->findText(Rechnungsabschluss_ZBON_WDH::a4_format));
            EXPECT_EQ(this->eintraege(*w.Listbox_externe_texte),
                      QStringList {QFileInfo(seite).fileName()});
            EXPECT_FALSE(w.WebBrowser->isVisible());
            EXPECT_FALSE(w.RichTextBox1->isVisible());

            w.Listbox_externe_texte->setCurrentRow(0);
            w.cmd_OK->click();
            EXPECT_TRUE(w.WebBrowser->isVisible());
            EXPECT_FALSE(w.RichTextBox1->isVisible());
            EXPECT_EQ(QFileInfo(w.WebBrowser->LocationURL()).canonicalFilePath(),
                      QFileInfo(seite).canonicalFilePath());
            const QString gezeigt = w.WebBrowser->documentView()->toPlainText();
            EXPECT_TRUE(gezeigt.contains(QStringLiteral("23,80"))) << gezeigt.toStdString();

            dialoge.expectPrinter(QStringLiteral("Z-Drucker"));
            w.cmd_drucken->click();
            EXPECT_TRUE(dialoge.verify());
            const QStringList seiten = pdfwerkzeug::seiten(pdf);
            ASSERT_FALSE(seiten.isEmpty());
            EXPECT_TRUE(seiten.join(QLatin1Char('\n')).contains(QStringLiteral("23,80")));

            // The receipt view again lists the receipt copies.
            w.Combo_Bon_ansicht->setCurrentIndex(
                w.Combo_Bon_ansicht->findText(Rechnungsabschluss_ZBON_WDH::bon_format));
            EXPECT_EQ(this->eintraege(*w.Listbox_externe_texte), QStringList {bon});
            EXPECT_FALSE(w.WebBrowser->isVisible());
            w.Unload();
        });
        abschluss->cmd_zbon_wiederholung_Click();
    }
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace zbon_wiederholung_test
