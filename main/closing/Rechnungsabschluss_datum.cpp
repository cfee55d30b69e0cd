#include "main/closing/Rechnungsabschluss_datum.h"

#include "main/closing/Rechnungsabschluss.h"
#include "main/core/uhr.h"

#include <QDate>

namespace {

// The number a text begins with; 0 for none.
int zahl_am_anfang(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype ende = 0;
    while (ende < t.size() && t[ende].isDigit())
        ++ende;
    return t.left(ende).toInt();
}

QString zweistellig(int zahl)
{
    return QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
}

} // namespace

int Rechnungsabschluss_datum::monatstage(int monat, int jahr)
{
    if (jahr == 0)
        jahr = uhr::heute().year();
    return monat >= 1 && monat <= 12 ? QDate(jahr, monat, 1).daysInMonth() : 0;
}

Rechnungsabschluss_datum::Rechnungsabschluss_datum()
    : txt_Zeit_von(this, QStringLiteral("txt_Zeit_von"))
    , txt_Zeit_bis(this, QStringLiteral("txt_Zeit_bis"))
    , Option_Datum_Vorauswahl(this, QStringLiteral("Option_Datum_Vorauswahl"))
{
    setWindowTitle(QStringLiteral("Datumsauswahl"));
    setMdiChild(false);
    setFixedSize(forms::twips(5400), forms::twips(3600));

    const auto label = [](QWidget *eltern, const QString &text, int links, int oben, int breite) {
        auto *l = new QLabel(text, eltern);
        l->setGeometry(forms::twipsRect(links, oben, breite, 240));
        return l;
    };
    const auto feld = [](QWidget *eltern, const char *name, const QString &text, int links,
                         int breite, int laenge) {
        auto *f = new QLineEdit(text, eltern);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(forms::twipsRect(links, 0, breite, 315));
        if (laenge > 0)
            f->setMaxLength(laenge);
        return f;
    };
    label(this, QStringLiteral("Tag"), 1200, 1080, 600);
    label(this, QStringLiteral("Monat"), 1860, 1080, 700);
    label(this, QStringLiteral("Jahr"), 2640, 1080, 700);
    Label_Uhrzeit = label(this, QStringLiteral("Uhrzeit"), 3600, 1080, 900);
    Label_Uhrzeit->setObjectName(QStringLiteral("Label_Uhrzeit"));

    auto *beginn = new QFrame(this);
    beginn->setObjectName(QStringLiteral("Picture1"));
    beginn->setGeometry(forms::twipsRect(0, 1350, 5400, 315));
    label(beginn, QStringLiteral("Beginn:"), 120, 30, 1000);
    const int jahr = uhr::heute().year();
    TAG1 = feld(beginn, "TAG1", QStringLiteral("01"), 1200, 540, 0);
    MONAT = feld(beginn, "MONAT", QStringLiteral("01"), 1860, 540, 2);
    JAHR = feld(beginn, "JAHR", QString::number(jahr), 2640, 780, 4);
    Picture_Uhrzeit_von = new QFrame(beginn);
    Picture_Uhrzeit_von->setObjectName(QStringLiteral("Picture_Uhrzeit_von"));
    Picture_Uhrzeit_von->setGeometry(forms::twipsRect(3600, 0, 1700, 315));

    Picture_Datum_BIS = new QFrame(this);
    Picture_Datum_BIS->setObjectName(QStringLiteral("Picture_Datum_BIS"));
    Picture_Datum_BIS->setGeometry(forms::twipsRect(0, 1800, 5400, 315));
    label(Picture_Datum_BIS, QStringLiteral("Ende:"), 120, 30, 1000);
    TAG1_BIS = feld(Picture_Datum_BIS, "TAG1_BIS", QStringLiteral("01"), 1200, 540, 0);
    MONAT_BIS = feld(Picture_Datum_BIS, "MONAT_BIS", QStringLiteral("01"), 1860, 540, 2);
    JAHR_BIS = feld(Picture_Datum_BIS, "JAHR_BIS", QString::number(jahr), 2640, 780, 4);
    Picture_Uhrzeit_Bis = new QFrame(Picture_Datum_BIS);
    Picture_Uhrzeit_Bis->setObjectName(QStringLiteral("Picture_Uhrzeit_Bis"));
    Picture_Uhrzeit_Bis->setGeometry(forms::twipsRect(3600, 0, 1700, 315));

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
        stunde->show();
        minute->show();
    };
    zeit(txt_Zeit_von, Picture_Uhrzeit_von, QStringLiteral("00"), QStringLiteral("00"));
    zeit(txt_Zeit_bis, Picture_Uhrzeit_Bis, QStringLiteral("23"), QStringLiteral("59"));

    Picture_Datum_Vorauswahl = new QFrame(this);
    Picture_Datum_Vorauswahl->setObjectName(QStringLiteral("Picture_Datum_Vorauswahl"));
    Picture_Datum_Vorauswahl->setGeometry(forms::twipsRect(0, 60, 5400, 900));
    const char *wahl[] = {"Heute", "aktueller Monat", "aktuelles Jahr",
                          "eigenes Datum festlegen..."};
    for (int i = 0; i < 4; ++i) {
        QRadioButton *o = Option_Datum_Vorauswahl.Load(i);
        o->setParent(Picture_Datum_Vorauswahl);
        o->setText(QString::fromUtf8(wahl[i]));
        o->setGeometry(forms::twipsRect(120 + (i % 2) * 2640, 60 + (i / 2) * 360, 2520, 300));
        o->show();
    }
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
}

void Rechnungsabschluss_datum::Form_Load()
{
    Data_changed = false;
    const QDate heute = uhr::heute();
    JAHR->setText(QString::number(heute.year()));
    JAHR_BIS->setText(QString::number(heute.year()));
    const bool individuell = ABSCHLUSSART == QLatin1String("Individuell");
    Picture_Datum_Vorauswahl->setVisible(individuell);
    Picture_Uhrzeit_von->setVisible(individuell);
    Picture_Uhrzeit_Bis->setVisible(individuell);
    Label_Uhrzeit->setVisible(individuell);
    Picture_Datum_BIS->setVisible(individuell);
    TAG1->setText(QStringLiteral("01"));
    TAG1->setEnabled(individuell);
    if (ABSCHLUSSART == QLatin1String("MBON")) {
        MONAT->setText(zweistellig(heute.month()));
    } else if (ABSCHLUSSART == QLatin1String("JBON")) {
        MONAT->setText(QStringLiteral("01"));
        MONAT->setEnabled(false);
    } else if (individuell) {
        MONAT->setText(QStringLiteral("01"));
        TAG1_BIS->setText(QStringLiteral("01"));
        MONAT_BIS->setText(QStringLiteral("01"));
        Option_Datum_Vorauswahl_Click(0);
    }
}

void Rechnungsabschluss_datum::Option_Datum_Vorauswahl_Click(int index)
{
    if (ABSCHLUSSART != QLatin1String("Individuell"))
        return;
    const QDate heute = uhr::heute();
    const QString jahr = QString::number(heute.year());
    const QString monat = zweistellig(heute.month());
    JAHR->setText(jahr);
    JAHR_BIS->setText(jahr);
    switch (index) {
    case 0:
        MONAT->setText(monat);
        TAG1->setText(QString::number(heute.day()));
        MONAT_BIS->setText(monat);
        TAG1_BIS->setText(QString::number(heute.day()));
        break;
    case 1:
        MONAT->setText(monat);
        TAG1->setText(QStringLiteral("1"));
        MONAT_BIS->setText(monat);
        TAG1_BIS->setText(QString::number(heute.daysInMonth()));
        break;
    case 2:
        MONAT->setText(QStringLiteral("01"));
        TAG1->setText(QStringLiteral("1"));
        MONAT_BIS->setText(monat);
        TAG1_BIS->setText(QString::number(heute.day()));
        break;
    default:
        break;
    }
}

void Rechnungsabschluss_datum::cmd_uebernehmen_Click()
{
    Rechnungsabschluss *r = forms::instance<Rechnungsabschluss>();
    const QString d = TAG1->text(), m = MONAT->text(), y = JAHR->text();
    const QString d2 = TAG1_BIS->text(), m2 = MONAT_BIS->text(), y2 = JAHR_BIS->text();
    r->JAHR = y;
    r->JAHR_BIS = y;
    r->UHRZEIT_VON = QStringLiteral("00:00:00");
    r->UHRZEIT_BIS = QStringLiteral("23:59:59");
    if (ABSCHLUSSART == QLatin1String("MBON")) {
        const QString l = QString::number(monatstage(zahl_am_anfang(m), zahl_am_anfang(y)));
        r->MONAT = m;
        r->TAG_BIS = l;
        r->MONAT_BIS = m;
        r->INDIVIDUELL_DATUM = QStringLiteral("01.") + m + QStringLiteral(".") + y;
        r->INDIVIDUELL_DATUM_ENDE = l + QStringLiteral(".") + m + QStringLiteral(".") + y;
    } else if (ABSCHLUSSART == QLatin1String("JBON")) {
        r->MONAT = QStringLiteral("01");
        r->TAG_BIS = QStringLiteral("31");
        r->MONAT_BIS = QStringLiteral("12");
        r->INDIVIDUELL_DATUM = QStringLiteral("01.01.") + y;
        r->INDIVIDUELL_DATUM_ENDE = QStringLiteral("31.12.") + y;
    } else {
        r->MONAT = m;
        r->TAG_BIS = d2;
        r->MONAT_BIS = m2;
        r->JAHR_BIS = y2;
        r->UHRZEIT_VON = zweistellig(zahl_am_anfang(txt_Zeit_von(0)->text())) + QStringLiteral(":")
            + zweistellig(zahl_am_anfang(txt_Zeit_von(1)->text())) + QStringLiteral(":00");
        r->UHRZEIT_BIS = zweistellig(zahl_am_anfang(txt_Zeit_bis(0)->text())) + QStringLiteral(":")
            + zweistellig(zahl_am_anfang(txt_Zeit_bis(1)->text())) + QStringLiteral(":59");
        r->INDIVIDUELL_DATUM = d + QStringLiteral(".") + m + QStringLiteral(".") + y;
        r->INDIVIDUELL_DATUM_ENDE = d2 + QStringLiteral(".") + m2 + QStringLiteral(".") + y2;
    }
    Data_changed = true;
    Unload();
}

void Rechnungsabschluss_datum::cmd_Abbruch_Click()
{
    Rechnungsabschluss *r = forms::instance<Rechnungsabschluss>();
    r->MONAT = QStringLiteral("0");
    r->JAHR = QStringLiteral("0");
    r->INDIVIDUELL_DATUM = QStringLiteral("00.0.0");
    Unload();
}
