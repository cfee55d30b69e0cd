/*
 * Builds the fixed-size window for compacting a database and drives a run from it. A click
 * resolves the path in the text field, has the Verdichter test it, and starts DBCompact only when
 * the test finds nothing in the way. DBCompact runs the compaction on the GUI thread and turns the
 * outcome into a status line, a log entry and a message box.
 */
#include "compactor/db_compress.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

namespace dbverdichter {

namespace {

// Message boxes of this tool carry an empty title.
void hinweis(const QString &text, int icon)
{
    forms::MessageRequest request;
    request.text = forms::normalizeLineBreaks(text);
    request.style = forms::vbOKOnly | icon;
    forms::dialogs().message(request);
}

QLabel *textfeld(QWidget *eltern, const QString &name, const QString &text, QRect ort)
{
    // The label is a child of eltern, which deletes it.
    auto *l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setGeometry(ort);
    return l;
}

} // namespace

DB_Compress::DB_Compress(Dateien &dateien, const QString &configIni, const QString &programmordner,
                         QWidget *eltern)
    : QDialog(eltern)
    , m_verdichter(dateien)
    , m_programmordner(programmordner)
{
    using forms::twipsRect;
    setObjectName(QStringLiteral("DB_Compress"));
    setWindowTitle(texte::titel);
    setFixedSize(forms::twips(7455), forms::twips(3090));

    // Created first, so it lies beneath the widgets made after it; rect() already has the size
    // fixed above.
    bggrau = new QLabel(this);
    bggrau->setObjectName(QStringLiteral("bggrau(0)"));
    bggrau->setGeometry(rect());
    bggrau->setAutoFillBackground(true);
    QPalette grau = bggrau->palette();
    grau.setColor(QPalette::Window, QColor(212, 208, 200));
    bggrau->setPalette(grau);

    Label4 =
        textfeld(this, QStringLiteral("Label(4)"),
                 QStringLiteral("DatenbankKomprimierungstool. Es wird nach Anlegen von vielen "
                                "Datensätzen (z.B. nach dem Import von vielen Artikeln) die "
                                "Komprimierung der Datenbank empfohlen. Die Komprimierung der "
                                "Datenbank kann bei vielen Datensätzen eine Performance Steigerung "
                                "bewirken."),
                 twipsRect(120, 120, 7215, 900));
    Label2 = textfeld(this, QStringLiteral("Label(2)"), QStringLiteral("Datenbankdatei:"),
                      twipsRect(120, 1140, 1620, 255));
    Label2->setWordWrap(false);

    Datenbank_pfad = new QLineEdit(this);
    Datenbank_pfad->setObjectName(QStringLiteral("Datenbank_pfad"));
    Datenbank_pfad->setFrame(false);
    Datenbank_pfad->setGeometry(twipsRect(1800, 1120, 5535, 285));

    Label_Status = textfeld(this, QStringLiteral("Label_Status"), texte::statusVorgabe,
                            twipsRect(120, 1560, 5535, 1095));
    QFont fett(QStringLiteral("MS Sans Serif"));
    fett.setPointSizeF(8.25);
    fett.setBold(true);
    Label_Status->setFont(fett);
    QPalette rot = Label_Status->palette();
    rot.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Label_Status->setPalette(rot);

    Command1 = new QPushButton(QStringLiteral("&Start"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(5775, 1920, 1560, 495));
    connect(Command1, &QPushButton::clicked, this, &DB_Compress::Command1_Click);

    // Form_Load
    Datenbank_pfad->setText(datenbankPfadLesen(configIni, programmordner));
}

void DB_Compress::Command1_Click()
{
    // Read at the click, so a path edited by the user counts. With the program folder /opt/app,
    // the entry data\x.mdb becomes /opt/app/data/x.mdb.
    const QString pfad = pfadAufloesen(Datenbank_pfad->text(), m_programmordner);
    // Tested before the button is disabled, so the early returns leave it ready for another try.
    switch (m_verdichter.pruefen(pfad)) {
    case Startpruefung::PfadLeer:
        hinweis(texte::pfadLeer, forms::vbExclamation);
        return;
    case Startpruefung::SperrdateiVorhanden:
        hinweis(texte::sperrdatei, forms::vbExclamation);
        return;
    case Startpruefung::Frei:
        break;
    }
    Command1->setEnabled(false);
    // The minimum age of 0 days keeps a recent backup from skipping the run: one changed an hour
    // ago is about 0.04 days old, which is not below 0.
    DBCompact(pfad, 0);
}

bool DB_Compress::DBCompact(const QString &MDBPath, double IdleTime)
{
    Label_Status->setText(texte::statusBeginn);
    // The status line paints before the long step; the disabled button keeps clicks out.
    Command1->setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const Ergebnis ergebnis = m_verdichter.verdichten(MDBPath, IdleTime);
    switch (ergebnis.ausgang) {
    case Ausgang::Uebersprungen:
        break;
    // pruefen only looks for lock files, while verdichten takes the lock itself, so a database in
    // use can still be refused here. No file has been moved, and the status line returns to its
    // opening text.
    case Ausgang::InGebrauch:
        qWarning().noquote() << "Verdichten verweigert:" << ergebnis.fehler;
        Label_Status->setText(texte::statusVorgabe);
        hinweis(texte::sperrdatei, forms::vbExclamation);
        break;
    case Ausgang::Erfolg:
        qInfo().noquote() << "Datenbank verdichtet:" << MDBPath;
        Label_Status->setText(texte::statusErfolg);
        hinweis(texte::meldungErfolg, forms::vbInformation);
        break;
    // Both failures look the same to the user. Only the logged text tells whether the database
    // still lies under its backup name.
    case Ausgang::Fehlgeschlagen:
    case Ausgang::DatenbankUnterSicherungsname:
        qWarning().noquote() << "Verdichten fehlgeschlagen:" << ergebnis.fehler;
        Label_Status->setText(texte::statusFehler);
        hinweis(texte::meldungFehler, forms::vbInformation);
        break;
    }
    // The cases above leave by break and not by return, so that the button is enabled again after
    // any outcome.
    Command1->setEnabled(true);
    return ergebnis.erfolgreich();
}

} // namespace dbverdichter
