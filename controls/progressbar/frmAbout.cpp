/*
 * Builds a fixed-size dialog in code, from positions given in twips. The constructor does the
 * whole work: it paints a gradient on a temporary surface, copies it into a label, places the
 * texts beside it and connects the button that closes the dialog. The widgets are children of the
 * dialog, which deletes them.
 */
#include "controls/progressbar/frmAbout.h"

#include "controls/progressbar/modGradient.h"
#include "controls/progressbar/zeichenflaeche.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int twips(int t)
{
    // 15 twips make one pixel at 96 dpi. The integer division drops a remainder, but the sizes
    // used here divide evenly, such as 4935 to 329.
    return t / 15;
}

QLabel *placedLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(twips(left), twips(top));
    // No layout manages these labels, so each has to take the size of its text here.
    label->adjustSize();
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(twips(4935), twips(1665));

    // A small gradient bar as the product picture.
    farbleiste::Zeichenflaeche picture({73, 17});
    // No columns are given, so the blend spans the full width: green at column 0, red at column
    // 72.
    modGradient::PaintLinearGradient(picture, farbleiste::rgb(0, 255, 0),
                                     farbleiste::rgb(255, 0, 0));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(picture.composed()));
    // 1095 by 255 twips is 73 by 17 pixels, exactly the size of the painted picture.
    Image1->setGeometry(twips(120), twips(120), twips(1095), twips(255));

    Label1 = placedLabel(this, "Label1", QStringLiteral("Farbleiste"), 1320, 120);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // placedLabel measured the text in the normal font; the bold one needs a new measurement.
    Label1->adjustSize();

    lblVersion = placedLabel(this, "lblVersion",
                             QStringLiteral("Version: ") + QString::number(farbleiste::versionMajor)
                                 + u'.' + QString::number(farbleiste::versionMinor) + u'.'
                                 + QString::number(farbleiste::versionRevision),
                             1320, 480);
    lblCopy = placedLabel(this, "lblCopy", QStringLiteral("Copyright © 2009 vexa"), 1320, 720);
    Label2 = placedLabel(this, "Label2", QString(), 1320, 960);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(3720), twips(1200), twips(975), twips(375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}
