#include "main/shell/hauptmenu.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A module window standing in for the real ones: it records that its factory opened it.
class Modul : public forms::Form
{
};

} // namespace

class Kachelmenue : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every entry's window is a fake here, also where an earlier test of this process left
        // the program's real window registered (it would open without a database).
        for (const shell::Menueintrag &e : shell::menueintraege()) {
            registriert.push_back(e.fenster);
            shell::modulfenster_registrieren(
                e.fenster, [this, fenster = e.fenster](const QString &menue) {
                    geoeffnet << fenster + QLatin1Char('/') + menue;
                    auto *m = new Modul;
                    m->setMdiChild(false);
                    fenster_.push_back(m);
                    if (fenster == QLatin1String("Lagerverkauf")) {
                        auto *art = new QComboBox(m);
                        art->setObjectName(QStringLiteral("Combo_Verkauf_Art"));
                        art->addItems({"Verkauf", "Angebot", "Auftrag"});
                    }
                    return static_cast<forms::Form *>(m);
                });
        }
        menue = forms::instance<Hauptmenu>();
        menue->umgebung = offen();
    }
    void TearDown() override
    {
        menue->Unload();
        for (const QString &f : registriert)
            shell::modulfenster_entfernen(f);
        for (QPointer<forms::Form> &m : fenster_)
            delete m.data();
    }

    shell::Pruefumgebung offen()
    {
        shell::Pruefumgebung u;
        u.recht = [this](const QString &recht) {
            rechte << recht;
            return true;
        };
        u.mandant = [] {
            return 1;
        };
        u.mitarbeiter_anzahl = [this] {
            return mitarbeiter;
        };
        u.bediener = [this] {
            return bediener;
        };
        u.mitarbeiterverwaltung_zeigen = [this] {
            geoeffnet << QStringLiteral("MitarbeiterVerwaltung");
        };
        return u;
    }

    Hauptmenu *menue = nullptr;
    QStringList geoeffnet;
    QStringList rechte;
    int mitarbeiter = 1;
    int bediener = 5;
    std::vector<QString> registriert;
    std::vector<QPointer<forms::Form>> fenster_;
};

TEST_F(Kachelmenue, EveryTileOpensTheWindowOfItsMenuEntry)
{
    for (const Hauptmenu::KachelEintrag &k : Hauptmenu::kacheln()) {
        if (k.menue.isEmpty())
            continue;
        SCOPED_TRACE(k.steuerelement.toStdString());
        const shell::Menueintrag *eintrag = shell::menueintrag(k.menue);
        ASSERT_NE(eintrag, nullptr) << "kein Menüeintrag " << k.menue.toStdString();
        geoeffnet.clear();
        Kachel *kachel = menue->kachel(k.steuerelement);
        ASSERT_NE(kachel, nullptr);
        EXPECT_EQ(kachel->text(), k.beschriftung);
        Q_EMIT kachel->Click();
        EXPECT_EQ(geoeffnet, QStringList {eintrag->fenster + QLatin1Char('/') + k.menue});
    }
}

TEST_F(Kachelmenue, HoverSwitchesPanelsOnceAndDoubleClickActsAsTheTile)
{
    EXPECT_FALSE(menue->rahmen(QStringLiteral("Frame_Schriftverkehr"))->isHidden());
    const QString anfang = menue->pic_info->text();
    Q_EMIT menue->kachel(QStringLiteral("lbl_schriftverkehr"))->MouseMove();
    EXPECT_EQ(menue->pic_info->text(), anfang);

    Q_EMIT menue->kachel(QStringLiteral("lbl_fakturierung"))->MouseMove();
    EXPECT_FALSE(menue->rahmen(QStringLiteral("Frame_Fakturierung"))->isHidden());
    EXPECT_TRUE(menue->rahmen(QStringLiteral("Frame_Schriftverkehr"))->isHidden());
    EXPECT_TRUE(menue->pic_info->text().contains(QStringLiteral("Mahnwesen.\r\rNachdem")));

    Q_EMIT menue->kachel(QStringLiteral("lbl_weitereTools"))->DblClick();
    EXPECT_TRUE(geoeffnet.isEmpty());
    Q_EMIT menue->kachel(QStringLiteral("lbl_fakturierung"))->DblClick();
    EXPECT_EQ(geoeffnet, QStringList {QStringLiteral("Rechnungsverwaltung/Menu_Rechnungssuche")});
}

TEST_F(Kachelmenue, QuoteAndOrderTilesCheckAndPresetTheSalesType)
{
    Q_EMIT menue->kachel(QStringLiteral("Label_Auftrag"))->Click();
    ASSERT_EQ(fenster_.size(), 1u);
    EXPECT_EQ(
        fenster_.back()->findChild<QComboBox *>(QStringLiteral("Combo_Verkauf_Art"))->currentText(),
        QStringLiteral("Auftrag"));
    EXPECT_EQ(rechte, QStringList {QStringLiteral("PW_Lagerverkauf")});

    // No operator: the message and nothing opened; no employee: the employee window instead.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Bitte zuerst als Mitarbeiter (Bediener) anmelden!"),
                          forms::vbOK, QStringLiteral("Information"));
    dialoge.expectMessage(QStringLiteral("Bitte legen Sie zuerst in der Mitarbeiterverwaltung "
                                         "einen Mitarbeiter an."),
                          forms::vbOK, QStringLiteral("Information"));
    geoeffnet.clear();
    bediener = 0;
    Q_EMIT menue->kachel(QStringLiteral("Label_Angebot"))->Click();
    mitarbeiter = 0;
    Q_EMIT menue->kachel(QStringLiteral("Label_Angebot"))->Click();
    EXPECT_EQ(geoeffnet, QStringList {QStringLiteral("MitarbeiterVerwaltung")});
    EXPECT_TRUE(dialoge.verify());
}

// A tile whose window is not built yet is disabled like its menu entry, and a click that still
// reaches it asks for no password and shows nothing.
TEST_F(Kachelmenue, TilesOfWindowsNotBuiltAreDisabledAndRunNoChecks)
{
    for (const char *fenster : {"Kasse", "Lagerverkauf", "Rechnungsverwaltung"}) {
        shell::modulfenster_entfernen(QString::fromLatin1(fenster));
        registriert.push_back(QString::fromLatin1(fenster));
    }
    menue->Unload();
    menue = forms::instance<Hauptmenu>();
    menue->umgebung = offen();

    for (const Hauptmenu::KachelEintrag &k : Hauptmenu::kacheln()) {
        const bool gebaut = k.rahmen != QLatin1String("Frame_verkaufen")
            && k.steuerelement != QLatin1String("Label_Rechnungen");
        EXPECT_EQ(menue->kachel(k.steuerelement)->isEnabled(), gebaut)
            << k.steuerelement.toStdString();
    }

    forms::ScriptedDialogs dialoge; // any message fails the test
    for (const char *kachel : {"Label_Kasse", "Label_Lagerverkauf", "Label_Angebot",
                               "Label_Auftrag", "Label_Rechnungen"})
        Q_EMIT menue->kachel(QString::fromLatin1(kachel))->Click();
    Q_EMIT menue->kachel(QStringLiteral("lbl_verkaufen"))->DblClick();
    Q_EMIT menue->kachel(QStringLiteral("lbl_fakturierung"))->DblClick();
    EXPECT_TRUE(rechte.isEmpty());
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}
