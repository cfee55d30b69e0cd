/*
 * Builds the dialog in which a progress bar's settings are edited and moves values between its
 * widgets and the selected controls. SelectionChanged remembers the controls and fills the widgets
 * through seiteLaden; ApplyChanges reads the widgets back and hands the values to seiteAnwenden.
 * Seitenfelder carries the values in both directions, so felder and felderZeigen have to cover the
 * same members. The changed_ flag, raised by the widgets' signals, decides whether OK writes
 * anything.
 */
#include "controls/progressbar/PropertyPage1.h"

#include "controls/progressbar/eigenschaftsseite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace farbleiste;

namespace {

// 15 twips to the pixel.
constexpr int inPixel(int twips)
{
    // Integer division drops the fraction: 370 twips become 24 pixels.
    return twips / 15;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {inPixel(left), inPixel(top), inPixel(width), inPixel(height)};
}

// The widget belongs to its parent and keeps exactly this rectangle, as the page has no layout
// that would move it.
template<class W> W *platziert(QWidget *parent, const char *name, const QRect &rect)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(rect);
    return w;
}

// Labels size themselves to their text.
QLabel *beschriftung(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(inPixel(left), inPixel(top));
    label->adjustSize();
    return label;
}

} // namespace

PropertyPage1::PropertyPage1(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertyPage1"));
    setWindowTitle(QStringLiteral("Eigenschaften"));

    tabs = new QTabWidget(this);
    // Created without a parent; addTab below hands the page over to the tab widget, which then
    // owns it.
    seite = new QWidget;
    seite->setObjectName(QStringLiteral("Main Settings"));
    seite->setFixedSize(inPixel(5925), inPixel(3495));
    tabs->addTab(seite, QStringLiteral("Main Settings"));

    lblmax = beschriftung(seite, "lblmax", QStringLiteral("Max:"), 120, 120);
    txtmax = platziert<QLineEdit>(seite, "txtmax", twipsRect(120, 370, 2700, 330));
    lblValue = beschriftung(seite, "lblValue", QStringLiteral("Value:"), 90, 765);
    txtValue = platziert<QLineEdit>(seite, "txtValue", twipsRect(120, 1020, 2700, 330));
    Label1 = beschriftung(seite, "Label1", QStringLiteral("Styling:"), 120, 1440);
    Combo1 = platziert<QComboBox>(seite, "Combo1", twipsRect(120, 1680, 2655, 315));
    Label2 = beschriftung(seite, "Label2", QStringLiteral("UserStyle:"), 120, 2280);
    Combo2 = platziert<QComboBox>(seite, "Combo2", twipsRect(120, 2520, 2655, 315));
    chkEnabled = platziert<QCheckBox>(seite, "chkEnabled", twipsRect(3000, 360, 2700, 285));
    chkEnabled->setText(QStringLiteral("Enabled"));
    chkPercentage = platziert<QCheckBox>(seite, "chkPercentage", twipsRect(3000, 960, 2700, 285));
    chkPercentage->setText(QStringLiteral("Percentage"));
    setTabOrder(txtmax, txtValue);
    setTabOrder(txtValue, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, chkEnabled);
    setTabOrder(chkEnabled, chkPercentage);

    // Page created: the lists, with no entry shown yet.
    for (const Listeneintrag &e : stylingEintraege())
        Combo1->addItem(e.text);
    for (const Listeneintrag &e : userStyleEintraege())
        Combo2->addItem(e.text);
    // A combo box selects its first entry by itself when the list is filled, so the selection has
    // to be taken back. Done before the signals are connected, this does not mark the page as
    // changed.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdUebernehmen->setObjectName(QStringLiteral("cmdUebernehmen"));
    cmdUebernehmen->setEnabled(false);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdAbbrechen);
    knoepfe->addWidget(cmdUebernehmen);
    auto *rahmen = new QVBoxLayout(this);
    rahmen->addWidget(tabs);
    rahmen->addLayout(knoepfe);
    // Keeps the dialog at its size hint, so the user cannot resize it around the fixed page.
    rahmen->setSizeConstraint(QLayout::SetFixedSize);

    const auto geaendert = [this] {
        setChanged(true);
    };
    connect(txtmax, &QLineEdit::textChanged, this, geaendert);
    connect(txtValue, &QLineEdit::textChanged, this, geaendert);
    connect(Combo1, &QComboBox::currentIndexChanged, this, geaendert);
    // Unlike currentIndexChanged, activated also fires when the user picks the entry already
    // shown, so choosing it again marks the page changed too.
    connect(Combo1, &QComboBox::activated, this, geaendert);
    connect(Combo2, &QComboBox::currentIndexChanged, this, geaendert);
    connect(Combo2, &QComboBox::activated, this, geaendert);
    connect(chkEnabled, &QCheckBox::stateChanged, this, geaendert);
    connect(chkPercentage, &QCheckBox::stateChanged, this, geaendert);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (changed_)
            ApplyChanges();
        accept();
    });
    // Closes without writing the fields; what Übernehmen wrote earlier stays in the control.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUebernehmen, &QPushButton::clicked, this, &PropertyPage1::ApplyChanges);
}

// The one place that sets the flag, so that the button is enabled exactly while changed_ is true.
// It needs cmdUebernehmen, hence the connections come after the buttons in the constructor.
void PropertyPage1::setChanged(bool changed)
{
    changed_ = changed;
    cmdUebernehmen->setEnabled(changed);
}

void PropertyPage1::SelectionChanged(const QList<QObject *> &auswahl)
{
    // Held as QPointer, since a control can be deleted while the page is open; its entry then
    // turns null.
    auswahl_.clear();
    for (QObject *control : auswahl)
        auswahl_.append(control);
    // Loading starts from the values now shown, so a field that seiteLaden leaves alone is
    // displayed again unchanged.
    Seitenfelder f = felder();
    seiteLaden(f, auswahl);
    felderZeigen(f);
}

void PropertyPage1::ApplyChanges()
{
    QList<QObject *> auswahl;
    for (const QPointer<QObject> &control : auswahl_)
        auswahl.append(control.data()); // a vanished first control stays first, as nothing
    seiteAnwenden(felder(), auswahl);
    // Cleared after writing, so OK right after Übernehmen does not write a second time.
    setChanged(false);
}

// Max and Value are handed on as typed, without conversion or range check. A combo box with no
// selection yields an empty text.
Seitenfelder PropertyPage1::felder() const
{
    Seitenfelder f;
    f.percentage = chkPercentage->checkState() == Qt::Checked;
    f.enabled = chkEnabled->checkState() == Qt::Checked;
    f.value = txtValue->text();
    f.max = txtmax->text();
    f.styling = Combo1->currentText();
    f.userStyle = Combo2->currentText();
    return f;
}

void PropertyPage1::felderZeigen(const Seitenfelder &f)
{
    chkPercentage->setChecked(f.percentage);
    chkEnabled->setChecked(f.enabled);
    txtValue->setText(f.value);
    txtmax->setText(f.max);
    // findText gives -1 for a text that is not in the list, which leaves the box without a
    // selection.
    Combo1->setCurrentIndex(Combo1->findText(f.styling));
    Combo2->setCurrentIndex(Combo2->findText(f.userStyle));
}
