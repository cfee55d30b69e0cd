// The period picker of the closing window: what it presets, the rules that keep a day within its
// month while the user types or picks, and what it hands the closing window.

#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/Rechnungsabschluss_datum.h"
#include "main/core/uhr.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <QCoreApplication>

namespace {

// The picker needs no table; the closing window it writes into reads its settings.
class Datumsauswahl : public ArtTestdatenbank<JetArt>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
    }
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Rechnungsabschluss_datum>())
            forms::instance<Rechnungsabschluss_datum>()->Unload();
        if (forms::isInstanceLoaded<Rechnungsabschluss>())
            forms::instance<Rechnungsabschluss>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Rechnungsabschluss_datum::ABSCHLUSSART.clear();
        EXPECT_TRUE(dialoge.verify());
        uhr::setzen({});
        ArtTestdatenbank<JetArt>::TearDown();
    }

    forms::ScriptedDialogs dialoge; // the picker asks nothing

    // The picker opened for the kind on the day.
    static Rechnungsabschluss_datum *oeffnen(const char *art, QDate heute)
    {
        uhr::setzen([heute] { return QDateTime(heute, QTime(10, 0)); });
        Rechnungsabschluss_datum::ABSCHLUSSART = QString::fromLatin1(art);
        return forms::instance<Rechnungsabschluss_datum>();
    }

    // What the picker handed over: start, end, times, and the two dates.
    static QString uebergeben()
    {
        const Rechnungsabschluss *r = forms::instance<Rechnungsabschluss>();
        return r->MONAT + QLatin1Char('/') + r->JAHR + QLatin1Char(' ') + r->TAG_BIS
            + QLatin1Char('/') + r->MONAT_BIS + QLatin1Char('/') + r->JAHR_BIS + QLatin1Char(' ')
            + r->UHRZEIT_VON + QLatin1Char('-') + r->UHRZEIT_BIS + QLatin1Char(' ')
            + r->INDIVIDUELL_DATUM + QLatin1Char('-') + r->INDIVIDUELL_DATUM_ENDE;
    }

    // Picks the entry in the list as the user does.
    static void waehlen(forms::ComboBox *liste, const QString &eintrag)
    {
        const int i = liste->findText(eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        liste->setCurrentIndex(i);
        Q_EMIT liste->activated(i);
    }
};

// The lists offer the twelve months and every year from the first to the current one; picking
// an entry writes it into its field, which then runs that field's rule.
TEST_F(Datumsauswahl, ListenSchreibenInIhrFeld)
{
    Rechnungsabschluss_datum *d = oeffnen("Individuell", QDate(2026, 3, 7));
    ASSERT_EQ(d->ComboMonat->count(), 12);
    EXPECT_EQ(d->ComboMonat->itemText(0), QStringLiteral("01"));
    EXPECT_EQ(d->ComboMonat->itemText(11), QStringLiteral("12"));
    EXPECT_EQ(d->ComboJAHR_BIS->itemText(0), QStringLiteral("2007"));
    EXPECT_EQ(d->ComboJAHR_BIS->itemText(d->ComboJAHR_BIS->count() - 1), QStringLiteral("2026"));
    EXPECT_FALSE(d->ComboJAHR->isEditable());

    d->TAG1->setText(QStringLiteral("31"));
    d->MONAT->setText(QStringLiteral("01"));
    waehlen(d->ComboMonat, QStringLiteral("04"));
    EXPECT_EQ(d->MONAT->text(), QStringLiteral("04"));
    EXPECT_EQ(d->TAG1->text(), QStringLiteral("30"));
    d->TAG1_BIS->setText(QStringLiteral("29"));
    waehlen(d->ComboJAHR_BIS, QStringLiteral("2024"));
    waehlen(d->ComboMonat_BIS, QStringLiteral("02"));
    EXPECT_EQ(d->TAG1_BIS->text(), QStringLiteral("29"));
    waehlen(d->ComboJAHR_BIS, QStringLiteral("2023"));
    EXPECT_EQ(d->TAG1_BIS->text(), QStringLiteral("28"));
    // Each row by its own year: the start row's year does not shorten the end row's February.
    waehlen(d->ComboJAHR_BIS, QStringLiteral("2012"));
    d->TAG1_BIS->setText(QStringLiteral("29"));
    waehlen(d->ComboJAHR, QStringLiteral("2013"));
    d->MONAT_BIS->setText(QStringLiteral("2"));
    EXPECT_EQ(d->TAG1_BIS->text(), QStringLiteral("29"));
    EXPECT_EQ(d->JAHR->text(), QStringLiteral("2013"));
}

// The rules of a row as the user types: a month above 12 becomes 12, a day above its month's
// length that length; nothing is raised, and a month that is none leaves the day alone.
TEST_F(Datumsauswahl, TagBleibtInSeinemMonat)
{
    Rechnungsabschluss_datum *d = oeffnen("Individuell", QDate(2026, 3, 7));
    struct Schritt
    {
        const char *feld, *text, *tag, *monat;
    };
    const Schritt schritte[] = {
        {"TAG1", "31", "31", "03"},  {"MONAT", "04", "30", "04"}, {"TAG1", "31", "30", "04"},
        {"MONAT", "13", "30", "12"}, {"TAG1", "31", "31", "12"},  {"MONAT", "2", "28", "2"},
        {"JAHR", "2012", "28", "2"}, {"TAG1", "30", "29", "2"},   {"MONAT", "0", "29", "0"},
        {"TAG1", "40", "40", "0"},   {"MONAT", "-", "40", "-"},   {"MONAT", "06", "30", "06"},
        {"JAHR", "", "30", "06"},    {"TAG1", "0", "0", "06"},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(std::string(s.feld) + " " + s.text);
        d->findChild<QLineEdit *>(QString::fromLatin1(s.feld))
            ->setText(QString::fromLatin1(s.text));
        EXPECT_EQ(d->TAG1->text(), QString::fromLatin1(s.tag));
        EXPECT_EQ(d->MONAT->text(), QString::fromLatin1(s.monat));
    }
    // The end row by itself.
    d->TAG1_BIS->setText(QStringLiteral("31"));
    d->MONAT_BIS->setText(QStringLiteral("09"));
    EXPECT_EQ(d->TAG1_BIS->text(), QStringLiteral("30"));
    EXPECT_EQ(d->TAG1->text(), QStringLiteral("0"));
}

// A month closing: only the month and year show, the month preset without a leading zero, and
// the take-over hands the month's last day, by the year.
TEST_F(Datumsauswahl, MonatsabschlussNimmtDieMonatslaenge)
{
    Rechnungsabschluss_datum *d = oeffnen("MBON", QDate(2026, 5, 20));
    EXPECT_EQ(d->MONAT->text(), QStringLiteral("5"));
    EXPECT_EQ(d->JAHR->text(), QStringLiteral("2026"));
    for (QWidget *w :
         std::initializer_list<QWidget *> {d->TAG1, d->Label_Tag, d->Picture_Datum_BIS,
                                           d->Picture_Datum_Vorauswahl, d->Label_Uhrzeit})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    for (QWidget *w :
         std::initializer_list<QWidget *> {d->MONAT, d->ComboMonat, d->JAHR, d->ComboJAHR})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    waehlen(d->ComboMonat, QStringLiteral("02"));
    d->JAHR->setText(QStringLiteral("2012"));
    d->cmd_uebernehmen->click();
    EXPECT_TRUE(Rechnungsabschluss_datum::Data_changed);
    EXPECT_EQ(uebergeben(),
              QStringLiteral("02/2012 29/02/2012 00:00:00-23:59:59 01.02.2012-29.02.2012"));

    d = oeffnen("MBON", QDate(2026, 5, 20));
    EXPECT_FALSE(Rechnungsabschluss_datum::Data_changed);
    d->JAHR->setText(QStringLiteral("2013"));
    d->MONAT->setText(QStringLiteral("2"));
    d->cmd_uebernehmen->click();
    EXPECT_EQ(uebergeben(),
              QStringLiteral("2/2013 28/2/2013 00:00:00-23:59:59 01.2.2013-28.2.2013"));
}

// A year closing shows only the year and hands 1 January to 31 December of it.
TEST_F(Datumsauswahl, JahresabschlussZeigtNurDasJahr)
{
    Rechnungsabschluss_datum *d = oeffnen("JBON", QDate(2026, 5, 20));
    for (QWidget *w : std::initializer_list<QWidget *> {d->TAG1, d->MONAT, d->ComboMonat,
                                                        d->Label_Monat, d->Picture_Datum_BIS})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(d->JAHR->isHidden());
    waehlen(d->ComboJAHR, QStringLiteral("2024"));
    d->cmd_uebernehmen->click();
    EXPECT_EQ(uebergeben(),
              QStringLiteral("01/2024 31/12/2024 00:00:00-23:59:59 01.01.2024-31.12.2024"));
}

// A free period starts as today; the quick choices set both rows; times are handed with their
// seconds, and a time that is none as it was typed.
TEST_F(Datumsauswahl, FreierZeitraumUndSchnellwahl)
{
    Rechnungsabschluss_datum *d = oeffnen("Individuell", QDate(2026, 4, 7));
    EXPECT_FALSE(d->Picture_Datum_Vorauswahl->isHidden());
    EXPECT_FALSE(d->Option_Datum_Vorauswahl(0)->isChecked());
    const auto zeilen = [d]() -> QString {
        return d->TAG1->text() + QLatin1Char('.') + d->MONAT->text() + QLatin1Char('.')
            + d->JAHR->text() + QLatin1Char('-') + d->TAG1_BIS->text() + QLatin1Char('.')
            + d->MONAT_BIS->text() + QLatin1Char('.') + d->JAHR_BIS->text();
    };
    EXPECT_EQ(zeilen(), QStringLiteral("7.04.2026-7.04.2026"));
    d->Option_Datum_Vorauswahl(1)->setChecked(true);
    EXPECT_EQ(zeilen(), QStringLiteral("01.04.2026-30.04.2026"));
    d->Option_Datum_Vorauswahl(2)->setChecked(true);
    EXPECT_EQ(zeilen(), QStringLiteral("1.01.2026-7.04.2026"));
    d->Option_Datum_Vorauswahl(3)->setChecked(true);
    EXPECT_EQ(zeilen(), QStringLiteral("1.01.2026-7.04.2026"));

    d->txt_Zeit_von(0)->setText(QStringLiteral("7"));
    d->txt_Zeit_von(1)->setText(QStringLiteral("5"));
    d->txt_Zeit_bis(0)->setText(QStringLiteral("18"));
    d->txt_Zeit_bis(1)->setText(QStringLiteral("5"));
    d->cmd_uebernehmen->click();
    EXPECT_EQ(uebergeben(),
              QStringLiteral("01/2026 7/04/2026 07:05:00-18:05:59 1.01.2026-7.04.2026"));

    d = oeffnen("Individuell", QDate(2026, 4, 7));
    d->txt_Zeit_bis(1)->setText(QStringLiteral("x"));
    d->cmd_uebernehmen->click();
    EXPECT_EQ(forms::instance<Rechnungsabschluss>()->UHRZEIT_BIS, QStringLiteral("23:x:59"));
}

// Cancel hands back the empty period and no confirmation.
TEST_F(Datumsauswahl, AbbruchGibtKeinenZeitraum)
{
    Rechnungsabschluss *r = forms::instance<Rechnungsabschluss>();
    r->TAG_BIS = QStringLiteral("9");
    Rechnungsabschluss_datum *d = oeffnen("MBON", QDate(2026, 5, 20));
    d->cmd_ABBRUCH->click();
    EXPECT_FALSE(Rechnungsabschluss_datum::Data_changed);
    EXPECT_EQ(r->MONAT, QStringLiteral("0"));
    EXPECT_EQ(r->JAHR, QStringLiteral("0"));
    EXPECT_EQ(r->INDIVIDUELL_DATUM, QStringLiteral("00.0.0"));
    EXPECT_EQ(r->TAG_BIS, QStringLiteral("9"));
}

} // namespace
