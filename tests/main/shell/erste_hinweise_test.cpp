#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/shell/erste_hinweise.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

class ErsteHinweise : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD_APP"), QStringLiteral("1"));
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
        Hauptfenster::AKT_MANDANT_ID = 0;
    }
    void TearDown() override
    {
        if (forms::isInstanceLoaded<erste_hinweise>())
            forms::instance<erste_hinweise>()->Unload();
        JetTestdatenbank::TearDown();
    }

    static QVariant wert(const QString &sql)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        ado::Recordset rs = c.Execute(sql);
        if (rs.RecordCount() <= 0)
            return {};
        rs.MoveFirst();
        return rs.Fields(0).Value();
    }
    static QString ini(const QString &schluessel)
    {
        return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"), schluessel);
    }

    // Runs both pages of a fresh dialog with valid entries.
    static erste_hinweise *durchlaufen(forms::ScriptedDialogs &dialoge, bool schon_da)
    {
        auto *d = forms::instance<erste_hinweise>();
        d->txt_Firmen_name->setText(QStringLiteral("Blumen O'Hara"));
        d->txt_Firmen_plz->setText(QStringLiteral("01067"));
        d->txt_Firmen_ort->setText(QStringLiteral("Dresden"));
        if (schon_da) {
            dialoge.expectMessage(QStringLiteral("Es wurde schon eine Firma angelegt"));
            dialoge.expectMessage(QStringLiteral("Es wurde schon ein Mitarbeiter angelegt"));
        }
        d->cmd_save_mandant->click();
        EXPECT_FALSE(d->Picture_Mitarbeiter_create->isHidden());
        d->cmd_save_mitarbeiter->click();
        EXPECT_FALSE(d->Picture_konfiguration_zeigen->isHidden());
        return d;
    }
};

TEST_F(ErsteHinweise, StoresTheCompanyAsTypedTakesItsRealIdAndASecondRunChangesNothing)
{
    // An earlier row without a company number: the new company does not get ID 1.
    ausfuehren(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name) VALUES (0, 'alt')"));
    forms::ScriptedDialogs dialoge;
    durchlaufen(dialoge, false);

    const int id = wert(QStringLiteral("SELECT ID FROM Mandanten WHERE Mandant_NR = 1")).toInt();
    EXPECT_GT(id, 1);
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, id);
    EXPECT_EQ(wert(QStringLiteral("SELECT PLZ FROM Mandanten WHERE ID = %1").arg(id)).toString(),
              QStringLiteral("01067"));
    EXPECT_EQ(wert(QStringLiteral("SELECT Name FROM Mandanten WHERE ID = %1").arg(id)).toString(),
              QStringLiteral("Blumen O'Hara"));
    EXPECT_EQ(wert(QStringLiteral("SELECT Name FROM Mitarbeiter WHERE Mitarbeiter_NR = 1")),
              QStringLiteral("Mitarbeiter1"));
    forms::instance<erste_hinweise>()->Unload();

    durchlaufen(dialoge, true);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")).toInt(), 1);
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(ErsteHinweise, IncompleteCompanyDataAreRefusedWithoutARow)
{
    struct Fall
    {
        QString name, plz, ort;
    };
    for (const Fall &f : {Fall {"Ihre Firma", "01067", "Dresden"}, Fall {"", "01067", "Dresden"},
                          Fall {"Laden", "", "Dresden"}, Fall {"Laden", "01067", "Ort"},
                          Fall {"Laden", "01067", ""}}) {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Bitte geben Sie die Firmenbezeichnung"), forms::vbOK,
                              QStringLiteral("Firmenstamm Daten eingeben."));
        auto *d = forms::instance<erste_hinweise>();
        d->txt_Firmen_name->setText(f.name);
        d->txt_Firmen_plz->setText(f.plz);
        d->txt_Firmen_ort->setText(f.ort);
        d->cmd_save_mandant->click();
        EXPECT_FALSE(d->Picture_Mandant_create->isHidden());
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 0);
}

TEST_F(ErsteHinweise, AFailedWriteIsReportedAndThePageStays)
{
    ausfuehren(QStringLiteral("DROP TABLE Mandanten"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Firma konnte nicht gespeichert werden"));
    auto *d = forms::instance<erste_hinweise>();
    d->txt_Firmen_name->setText(QStringLiteral("Laden"));
    d->txt_Firmen_plz->setText(QStringLiteral("8001"));
    d->txt_Firmen_ort->setText(QStringLiteral("Zürich"));
    d->cmd_save_mandant->click();
    EXPECT_FALSE(d->Picture_Mandant_create->isHidden());
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, 0);
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(ErsteHinweise, CountryPresetsAreStoredPerCountry)
{
    struct Fall
    {
        QString land, option, satz1, satz2, waehrung, kurz;
    };
    const std::vector<Fall> faelle = {
        {"Deutschland", "3", "19", "7", "Euro", "€"},
        {"Schweiz", "3", "8", "2.5", "CHF", "Fr"},
        {"Österreich", "3", "20", "10", "Euro", "€"},
        {"anderes", "0", "", "", "Euro", "€"}, // nothing changed: the defaults, no rates
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.land.toStdString());
        for (const char *k : {"MwSt_Satz_1", "MwSt_Satz_2"})
            Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                         QString::fromLatin1(k), QString());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Die MwSt. Einstellungen wurden gespeichert"));
        auto *d = forms::instance<erste_hinweise>();
        if (f.land != QLatin1String("anderes")) {
            d->Combo_Land->setListIndex(1); // a real change even for the first entry
            d->Combo_Land->setListIndex(d->Combo_Land->findText(f.land));
        } else {
            d->Combo_Land->setListIndex(3);
        }
        EXPECT_EQ(d->Picture_mwst_satz_benutzerdef->isHidden(), f.option != QLatin1String("3"));
        d->cmd_save_MWSt->click();
        EXPECT_EQ(ini(QStringLiteral("Option_MwSt_Satz_Vorgabe")), f.option);
        EXPECT_EQ(ini(QStringLiteral("MwSt_Satz_1")), f.satz1);
        EXPECT_EQ(ini(QStringLiteral("MwSt_Satz_2")), f.satz2);
        EXPECT_EQ(ini(QStringLiteral("txt_währung_name")), f.waehrung);
        EXPECT_EQ(ini(QStringLiteral("txt_währung_Kurzname")), f.kurz);
        EXPECT_EQ(ini(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken")),
                  QStringLiteral("0"));
        d->Unload();
    }
}

TEST(ErsteSchritte, RestartReleasesThePortsBeforeTheNewInstanceStarts)
{
    QStringList ablauf;
    erste_schritte::Neustart n;
    n.schnittstellen_freigeben = [&] {
        ablauf << "freigeben";
    };
    n.starten = [&](const QString &programm, const QStringList &argumente) {
        EXPECT_FALSE(programm.isEmpty());
        EXPECT_TRUE(argumente.isEmpty());
        ablauf << "starten";
        return true;
    };
    n.fenster_entladen = [&](const QString &ausser) {
        EXPECT_EQ(ausser, QStringLiteral("erste_hinweise"));
        ablauf << "entladen";
        throw std::runtime_error("egal"); // the next step runs anyway
    };
    n.beenden = [&] {
        ablauf << "beenden";
    };
    erste_schritte::neu_starten(n, QStringLiteral("erste_hinweise"));
    EXPECT_EQ(ablauf, (QStringList {"freigeben", "starten", "entladen", "beenden"}));
}
