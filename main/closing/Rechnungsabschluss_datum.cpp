/*
 * Builds the period window, keeps its two date rows consistent while they change, and hands the
 * result to the closing window as texts. The constructor lays out the fields and connects the row
 * rules; Form_Load then shapes the window by ABSCHLUSSART, so that text has to be set before the
 * window loads. A change to a row's year or month leads on to its day, and a correction is itself
 * a change that runs the rules again until nothing is left to correct. Both rows share one table
 * of month lengths, which is refilled from a row's own year before its day is measured. Taking
 * over works out the end row itself for month and year closings; cancelling writes zero texts
 * instead.
 */
#include "main/closing/Rechnungsabschluss_datum.h"

#include "main/closing/Rechnungsabschluss.h"
#include "main/core/uhr.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// The month lists are filled with this form, and waehlen compares exactly, so a month to be chosen
// there has to go through here as well: 4 becomes "04".
QString zweistellig(int zahl)
{
    return QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
}

// The number a field's text begins with, rounded to a whole number (0 for none).
int ganze_zahl(const QString &text)
{
    const double wert = std::nearbyint(text::Val(text));
    // The bound keeps the cast within the range of int. The 0 for larger numbers is no month, so
    // laenge gives 0 and the day rule does nothing.
    return std::abs(wert) < 100000 ? static_cast<int>(wert) : 0;
}

// A year field's year: a whole number from 0 to 9999 (0: the current year); none otherwise.
std::optional<int> jahr_lesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool zahl = false;
    const int jahr = t.toInt(&zahl);
    // toInt accepts a leading plus sign, hence the separate test: "+2012" counts as unreadable, "
    // 2012 " is read as 2012.
    if (!zahl || jahr < 0 || jahr > 9999 || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return jahr;
}

} // namespace

int Rechnungsabschluss_datum::monatstage(int monat, int jahr)
{
    // QDate knows no year 0, so 0 is free to stand for the current year and has to be replaced
    // before a date is built from it.
    if (jahr == 0)
        jahr = uhr::heute().year();
    return monat >= 1 && monat <= 12 ? QDate(jahr, monat, 1).daysInMonth() : 0;
}

int Rechnungsabschluss_datum::letztes_jahr()
{
    // Not below the first year, so the year lists have at least one entry even when the clock
    // stands before 2007.
    return std::max(erstes_jahr, uhr::heute().year());
}

Rechnungsabschluss_datum::Rechnungsabschluss_datum()
    : txt_Zeit_von(this, QStringLiteral("txt_Zeit_von"))
    , txt_Zeit_bis(this, QStringLiteral("txt_Zeit_bis"))
    , Option_Datum_Vorauswahl(this, QStringLiteral("Option_Datum_Vorauswahl"))
{
    setWindowTitle(QStringLiteral("Datumsauswahl"));
    setMdiChild(false);
    setFixedSize(forms::twips(5800), forms::twips(3600));

    const auto label = [](QWidget *eltern, const QString &text, int links, int oben, int breite) {
        auto *l = new QLabel(text, eltern);
        l->setGeometry(forms::twipsRect(links, oben, breite, 240));
        return l;
    };
    const auto feld = [](QWidget *eltern, const QString &name, const QString &text, int links,
                         int breite, int laenge) {
        auto *f = new QLineEdit(text, eltern);
        f->setObjectName(name);
        f->setGeometry(forms::twipsRect(links, 0, breite, 315));
        // A length of 0 sets no limit; the day fields use it, while month and year take 2 and 4
        // characters.
        if (laenge > 0)
            f->setMaxLength(laenge);
        return f;
    };
    // A list under its field: only its drop-down button shows beside the field.
    const auto liste = [](QLineEdit *f, const QString &name, const QStringList &eintraege) {
        auto *l = new forms::ComboBox(f->parentWidget());
        l->setObjectName(name);
        const QRect r = f->geometry();
        // The extra 300 twips are the strip where the button shows. The month list thus ends at
        // 1860 + 540 + 300 = 2700, just before the year field at 2760.
        l->setGeometry(r.x(), r.y(), r.width() + forms::twips(300), r.height());
        // Keeps the keyboard focus on the fields; the list is worked with the mouse.
        l->setFocusPolicy(Qt::NoFocus);
        for (const QString &e : eintraege)
            l->AddItem(e);
        // The list is created after the field and would otherwise cover it.
        f->raise();
        return l;
    };
    QStringList monate, jahre;
    for (int m = 1; m <= 12; ++m)
        monate << zweistellig(m);
    for (int j = erstes_jahr; j <= letztes_jahr(); ++j)
        jahre << QString::number(j);

    Label_Tag = label(this, QStringLiteral("Tag"), 1200, 1080, 600);
    Label_Tag->setObjectName(QStringLiteral("Label_Tag"));
    Label_Monat = label(this, QStringLiteral("Monat"), 1860, 1080, 800);
    Label_Monat->setObjectName(QStringLiteral("Label_Monat"));
    Label2 = label(this, QStringLiteral("Jahr"), 2760, 1080, 1000);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label_Uhrzeit = label(this, QStringLiteral("Uhrzeit"), 3960, 1080, 900);
    Label_Uhrzeit->setObjectName(QStringLiteral("Label_Uhrzeit"));

    // A row: its panel with day, month and year field, the two lists and the time panel.
    const QString jahr = QString::number(uhr::heute().year());
    // The suffix makes the object names of the two rows differ ("MONAT" and "MONAT_BIS"). The
    // Zeile is filled by position, so its values have to follow the order of the struct's members.
    const auto reihe = [&](const char *panel, int oben, const QString &titel, const char *endung,
                           const char *uhrzeit) {
        auto *p = new QFrame(this);
        p->setObjectName(QString::fromLatin1(panel));
        p->setGeometry(forms::twipsRect(0, oben, 5800, 315));
        label(p, titel, 120, 30, 1000);
        const QString e = QString::fromLatin1(endung);
        QLineEdit *tag = feld(p, QStringLiteral("TAG1") + e, QStringLiteral("01"), 1200, 540, 0);
        QLineEdit *monat = feld(p, QStringLiteral("MONAT") + e, QStringLiteral("01"), 1860, 540, 2);
        QLineEdit *j = feld(p, QStringLiteral("JAHR") + e, jahr, 2760, 780, 4);
        auto *zeit = new QFrame(p);
        zeit->setObjectName(QString::fromLatin1(uhrzeit));
        zeit->setGeometry(forms::twipsRect(3960, 0, 1700, 315));
        return std::tuple {p,
                           Zeile {tag, monat, j,
                                  liste(monat, QStringLiteral("ComboMonat") + e, monate),
                                  liste(j, QStringLiteral("ComboJAHR") + e, jahre)},
                           zeit};
    };
    const auto [picture1, von, uhr_von] =
        reihe("Picture1", 1350, QStringLiteral("Beginn:"), "", "Picture_Uhrzeit_von");
    // Copies the row's pointers into the public members, from which beginn() puts the same row
    // together again later; both sides must name the fields in the same order.
    std::tie(TAG1, MONAT, JAHR, ComboMonat, ComboJAHR) =
        std::tie(von.tag, von.monat, von.jahr, von.monatsliste, von.jahresliste);
    Picture_Uhrzeit_von = uhr_von;
    const auto [picture_bis, bis, uhr_bis] =
        reihe("Picture_Datum_BIS", 1800, QStringLiteral("Ende:"), "_BIS", "Picture_Uhrzeit_Bis");
    Picture_Datum_BIS = picture_bis;
    std::tie(TAG1_BIS, MONAT_BIS, JAHR_BIS, ComboMonat_BIS, ComboJAHR_BIS) =
        std::tie(bis.tag, bis.monat, bis.jahr, bis.monatsliste, bis.jahresliste);
    Picture_Uhrzeit_Bis = uhr_bis;

    // Index 0 is the hour and index 1 the minute; cmd_uebernehmen_Click reads them back by these
    // numbers.
    const auto zeit = [&](forms::ControlArray<QLineEdit> &a, QFrame *panel, const QString &h,
                          const QString &m) {
        QLineEdit *stunde = a.Load(0);
        stunde->setParent(panel);
        stunde->setText(h);
        stunde->setMaxLength(2);
        stunde->setGeometry(forms::twipsRect(0, 0, 420, 315));
        label(panel, QStringLiteral(":"), 450, 30, 120);
        QLineEdit *minute = a.Load(1);
        minute->setParent(panel);
        minute->setText(m);
        minute->setMaxLength(2);
        minute->setGeometry(forms::twipsRect(600, 0, 420, 315));
        label(panel, QStringLiteral("Uhr"), 1080, 30, 500);
        // Qt hides a widget when its parent changes, so each loaded field has to be shown again.
        stunde->show();
        minute->show();
    };
    // With the seconds added on taking over, these defaults span the whole day, 00:00:00 to
    // 23:59:59.
    zeit(txt_Zeit_von, Picture_Uhrzeit_von, QStringLiteral("00"), QStringLiteral("00"));
    zeit(txt_Zeit_bis, Picture_Uhrzeit_Bis, QStringLiteral("23"), QStringLiteral("59"));

    Picture_Datum_Vorauswahl = new QFrame(this);
    Picture_Datum_Vorauswahl->setObjectName(QStringLiteral("Picture_Datum_Vorauswahl"));
    Picture_Datum_Vorauswahl->setGeometry(forms::twipsRect(0, 60, 5800, 900));
    const char *wahl[] = {"Heute", "aktueller Monat", "aktuelles Jahr",
                          "eigenes Datum festlegen..."};
    for (int i = 0; i < 4; ++i) {
        QRadioButton *o = Option_Datum_Vorauswahl.Load(i);
        o->setParent(Picture_Datum_Vorauswahl);
        o->setText(QString::fromUtf8(wahl[i]));
        // Two columns and two rows: button 3 stands at 120 + 2640 = 2760 from the left and 60 +
        // 360 = 420 from the top.
        o->setGeometry(forms::twipsRect(120 + (i % 2) * 2640, 60 + (i / 2) * 360, 2520, 300));
        o->show();
    }
    // toggled also reports the button that is switched off; only the one switched on may fill the
    // fields.
    Option_Datum_Vorauswahl.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            Option_Datum_Vorauswahl_Click(index);
    });

    cmd_uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmd_uebernehmen->setObjectName(QStringLiteral("cmd_uebernehmen"));
    cmd_uebernehmen->setGeometry(forms::twipsRect(1200, 2640, 1800, 480));
    cmd_ABBRUCH = new QPushButton(QStringLiteral("Abbruch"), this);
    cmd_ABBRUCH->setObjectName(QStringLiteral("cmd_ABBRUCH"));
    cmd_ABBRUCH->setToolTip(QStringLiteral("Abbruch"));
    cmd_ABBRUCH->setGeometry(forms::twipsRect(3120, 2640, 1800, 480));
    forms::onClick(cmd_uebernehmen, this, [this] { cmd_uebernehmen_Click(); });
    forms::onClick(cmd_ABBRUCH, this, [this] { cmd_Abbruch_Click(); });

    // The rules of each row, whoever changes a field: the user or the picker itself.
    for (const Zeile &z : {beginn(), ende()}) {
        // The lambdas keep their own copy of the row, since z ends with the loop. The pointers in
        // it stay valid because the fields are children of this window.
        forms::onChange(z.tag, this, [this, z] { tagesregel(z); });
        forms::onChange(z.monat, this, [this, z] { monatsregel(z); });
        forms::onChange(z.jahr, this, [this, z] { jahresregel(z); });
        for (auto [liste, feld] :
             {std::pair {z.monatsliste, z.monat}, std::pair {z.jahresliste, z.jahr}})
            forms::on(liste, &QComboBox::activated, this,
                      [liste, feld] { feld->setText(liste->currentText()); });
    }
    // The rules are connected only after the fields got their first texts, so the table is filled
    // here once, for the current year.
    monatstage_berechnen(QString());
}

void Rechnungsabschluss_datum::monatstage_berechnen(const QString &jahr)
{
    // Empty text gives the current year. Text that is no year leaves the lengths of the last
    // readable one in place, so the day rule still has something to measure by.
    const std::optional<int> j = jahr_lesen(jahr);
    if (!j)
        return;
    for (int m = 1; m <= 12; ++m)
        monatstage_[m - 1] = monatstage(m, *j);
}

void Rechnungsabschluss_datum::monatsregel(const Zeile &z)
{
    // Only the upper limit is enforced. An empty field or a 0 is left alone, so the user can clear
    // the field and type a new month.
    if (text::Val(z.monat->text()) > 12) {
        z.monat->setText(QStringLiteral("12"));
        return; // the change runs this rule again
    }
    tagesregel(z);
}

void Rechnungsabschluss_datum::tagesregel(const Zeile &z)
{
    // Always by the row's own year: 29.02.2012 stays, whatever year the other row holds.
    monatstage_berechnen(z.jahr->text());
    const int l = laenge(ganze_zahl(z.monat->text()));
    // Writing the day runs this rule once more, and it ends there because the day now equals the
    // length. With no valid month the length is 0 and the day stays as typed.
    if (l > 0 && text::Val(z.tag->text()) > l)
        z.tag->setText(QString::number(l));
}

// The year is not corrected itself, but it can shorten February: 29.02.2012 changed to 2013
// becomes 28.02.2013.
void Rechnungsabschluss_datum::jahresregel(const Zeile &z)
{
    monatsregel(z);
}

void Rechnungsabschluss_datum::waehlen(forms::ComboBox *liste, QLineEdit *feld,
                                       const QString &eintrag)
{
    const int i = liste->findText(eintrag, Qt::MatchExactly);
    // Leaves list and field both untouched, so they don't drift apart over an entry that cannot be
    // chosen.
    if (i < 0)
        return;
    liste->setListIndex(i);
    feld->setText(eintrag);
}

// Hour 7 and minute 5 with seconds "00" become "07:05:00". A time that does not exist, such as
// hour 24, is returned as typed, so the caller cannot count on a valid time.
QString Rechnungsabschluss_datum::uhrzeit(QLineEdit *stunden, QLineEdit *minuten,
                                          const char *sekunden)
{
    const QString text = stunden->text() + QLatin1Char(':') + minuten->text() + QLatin1Char(':')
        + QLatin1String(sekunden);
    const QTime zeit = QTime::fromString(text.trimmed(), QStringLiteral("H:m:s"));
    return zeit.isValid() ? zeit.toString(QStringLiteral("hh:mm:ss")) : text;
}

void Rechnungsabschluss_datum::Form_Load()
{
    // The flag is static and outlives the window, so a takeover from an earlier showing has to be
    // cleared here.
    Data_changed = false;
    const QDate heute = uhr::heute();
    JAHR->setText(QString::number(heute.year()));
    JAHR_BIS->setText(QString::number(heute.year()));
    monatstage_berechnen(QString());

    // These are the texts art_text gives for the closing kinds. With any other text both rows stay
    // visible, without times and preselection.
    const bool individuell = ABSCHLUSSART == QLatin1String("Individuell");
    const bool jahr = ABSCHLUSSART == QLatin1String("JBON");
    const bool monat = ABSCHLUSSART == QLatin1String("MBON");
    Picture_Datum_Vorauswahl->setVisible(individuell);
    Picture_Uhrzeit_von->setVisible(individuell);
    Picture_Uhrzeit_Bis->setVisible(individuell);
    Label_Uhrzeit->setVisible(individuell);
    // A month or year closing shows its start month and year, or its year, alone.
    Picture_Datum_BIS->setVisible(!jahr && !monat);
    for (QWidget *w : std::initializer_list<QWidget *> {TAG1, Label_Tag})
        w->setVisible(!jahr && !monat);
    for (QWidget *w : std::initializer_list<QWidget *> {MONAT, ComboMonat, Label_Monat})
        w->setVisible(!jahr);
    // Read-only stops typing but not setText, so taking over can still fill these fields.
    TAG1->setReadOnly(jahr || monat);
    TAG1_BIS->setReadOnly(jahr || monat);
    MONAT->setReadOnly(jahr);
    MONAT_BIS->setReadOnly(jahr || monat);
    JAHR_BIS->setReadOnly(jahr || monat);
    // The end row gets placeholders here; cmd_uebernehmen_Click replaces them with the real end of
    // the month or year.
    if (jahr || monat) {
        TAG1->setText(QStringLiteral("01"));
        TAG1_BIS->setText(QStringLiteral("01"));
        MONAT_BIS->setText(QStringLiteral("01"));
        MONAT->setText(monat ? QString::number(heute.month()) : QStringLiteral("01"));
    } else if (individuell) {
        for (QLineEdit *f : {TAG1, MONAT, TAG1_BIS, MONAT_BIS})
            f->setText(QStringLiteral("01"));
        // A free period starts out as today in both rows.
        Option_Datum_Vorauswahl_Click(0);
    }
}

// On 15.04. index 0 gives 15.04. to 15.04., index 1 gives 01.04. to 30.04., and index 2 gives
// 1.01. to 15.04. Index 3, the user's own date, returns early and keeps the fields as they are.
void Rechnungsabschluss_datum::Option_Datum_Vorauswahl_Click(int index)
{
    if (ABSCHLUSSART != QLatin1String("Individuell") || index < 0 || index > 2)
        return;
    const QDate heute = uhr::heute();
    const QString y = QString::number(heute.year());
    const QString m = zweistellig(heute.month());
    const QString t = QString::number(heute.day());
    // Year and month go in before the day, because a day is cut at once to the month then in the
    // field: 31 written while February still stood there would not survive until March is set.
    waehlen(ComboJAHR, JAHR, y);
    waehlen(ComboMonat, MONAT, index == 2 ? QStringLiteral("01") : m);
    TAG1->setText(index == 0 ? t : index == 1 ? QStringLiteral("01") : QStringLiteral("1"));
    waehlen(ComboJAHR_BIS, JAHR_BIS, y);
    waehlen(ComboMonat_BIS, MONAT_BIS, m);
    TAG1_BIS->setText(index == 1 ? QString::number(heute.daysInMonth()) : t);
    jahresregel(beginn());
    jahresregel(ende());
}

void Rechnungsabschluss_datum::cmd_uebernehmen_Click()
{
    Data_changed = true;
    // Settles the start row first, as the end row of a month closing is copied from it.
    monatsregel(beginn());
    Rechnungsabschluss *r = forms::instance<Rechnungsabschluss>();
    r->MONAT = MONAT->text();
    r->JAHR = JAHR->text();
    if (ABSCHLUSSART == QLatin1String("MBON") || ABSCHLUSSART == QLatin1String("JBON")) {
        const bool jahr = ABSCHLUSSART == QLatin1String("JBON");
        JAHR_BIS->setText(JAHR->text());
        if (jahr)
            MONAT->setText(QStringLiteral("01"));
        // February 2024 as a month closing ends on 29.2.2024; a year closing ends on 31.12. The
        // month is set before the day for the same reason as in the preselection.
        MONAT_BIS->setText(jahr ? QStringLiteral("12") : MONAT->text());
        monatstage_berechnen(JAHR_BIS->text());
        // A month outside 1 to 12 has no length: the day stays, the closing refuses the period.
        if (const int l = laenge(ganze_zahl(MONAT_BIS->text())); l > 0)
            TAG1_BIS->setText(QString::number(l));
        monatsregel(ende());
    } else if (ABSCHLUSSART == QLatin1String("Individuell")) {
        monatsregel(ende());
    }
    r->TAG_BIS = TAG1_BIS->text();
    r->MONAT_BIS = MONAT_BIS->text();
    r->JAHR_BIS = JAHR_BIS->text();
    // The end gets second 59 because it is meant inclusively: 23:59 covers the whole last minute.
    r->UHRZEIT_VON = uhrzeit(txt_Zeit_von(0), txt_Zeit_von(1), "00");
    r->UHRZEIT_BIS = uhrzeit(txt_Zeit_bis(0), txt_Zeit_bis(1), "59");
    // The start day is handed over only inside this text; there is no member of its own for it.
    // The parts are joined as they stand in the fields, without padding, for example "01.4.2024".
    r->INDIVIDUELL_DATUM =
        TAG1->text() + QLatin1Char('.') + MONAT->text() + QLatin1Char('.') + JAHR->text();
    r->INDIVIDUELL_DATUM_ENDE = TAG1_BIS->text() + QLatin1Char('.') + MONAT_BIS->text()
        + QLatin1Char('.') + JAHR_BIS->text();
    Unload();
}

// The zero texts replace month, year and start date; the end date and the times in the closing
// window keep their former values. Data_changed is not touched and so stays as Form_Load left it.
void Rechnungsabschluss_datum::cmd_Abbruch_Click()
{
    Rechnungsabschluss *r = forms::instance<Rechnungsabschluss>();
    r->MONAT = QStringLiteral("0");
    r->JAHR = QStringLiteral("0");
    r->INDIVIDUELL_DATUM = QStringLiteral("00.0.0");
    Unload();
}
