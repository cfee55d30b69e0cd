#include "main/documents/Seriendruck_Seitenauswahl.h"

#include "main/articles/fensterbau.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/serienrechnung.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"

Seriendruck_Seitenauswahl::Seriendruck_Seitenauswahl()
{
    using artikel::fensterbau::benannt;
    using artikel::fensterbau::knopf;
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Rechnung Seriendruck"));
    setMdiChild(false);
    setKeyPreview(true);
    resize(forms::twips(4800), forms::twips(1900));
    Label1 = benannt(new QLabel(QStringLiteral("Welche Datensätze sollen gedruckt werden?"), this),
                     "Label1");
    Label1->setGeometry(forms::twipsRect(240, 180, 4320, 285));
    txt_von = benannt(new QLineEdit(QStringLiteral("1"), this), "txt_von");
    txt_von->setGeometry(forms::twipsRect(240, 600, 1500, 315));
    Label2 = benannt(new QLabel(QStringLiteral("bis"), this), "Label2");
    Label2->setGeometry(forms::twipsRect(1860, 600, 600, 315));
    Label2->setAlignment(Qt::AlignCenter);
    txt_bis = benannt(new QLineEdit(QStringLiteral("1"), this), "txt_bis");
    txt_bis->setGeometry(forms::twipsRect(2580, 600, 1500, 315));
    cmd_ok = knopf(this, "cmd_ok", QStringLiteral("OK"), 240, 1140, 1800, 435);
    cmd_abbruch = knopf(this, "cmd_abbruch", QStringLiteral("Abbrechen"), 2280, 1140, 1800, 435);
    forms::onClick(cmd_ok, this, [this] { cmd_ok_Click(); });
    forms::onClick(cmd_abbruch, this, [this] { cmd_Abbruch_Click(); });
}

void Seriendruck_Seitenauswahl::Form_Load()
{
    txt_von->setFocus();
}

void Seriendruck_Seitenauswahl::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 27) {
        KeyAscii = 0;
        Unload();
    } else if (KeyAscii == 13 && focusWidget() == txt_von) {
        KeyAscii = 0;
        txt_bis->setFocus();
    } else if (KeyAscii == 13 && focusWidget() == txt_bis) {
        KeyAscii = 0;
        cmd_ok_Click();
    }
}

void Seriendruck_Seitenauswahl::cmd_ok_Click()
{
    if (Zielfenster == Rechnungsverwaltung::fenstername
        && forms::isInstanceLoaded<Rechnungsverwaltung>()) {
        auto *w = forms::instance<Rechnungsverwaltung>();
        w->seriendruck_von_seite = belege::seriendruck_von_lesen(txt_von->text());
        w->seriendruck_bis_seite = belege::seriendruck_bis_lesen(txt_bis->text());
    }
    Unload();
}

void Seriendruck_Seitenauswahl::cmd_Abbruch_Click()
{
    if (Zielfenster == Rechnungsverwaltung::fenstername
        && forms::isInstanceLoaded<Rechnungsverwaltung>()) {
        auto *w = forms::instance<Rechnungsverwaltung>();
        w->seriendruck_von_seite = 0;
        w->seriendruck_bis_seite = 0;
    }
    Unload();
}
